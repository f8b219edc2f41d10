/*
 * A dialog chooses the motor direction, right or left, into gDrehrichtung. Form_Load sets the
 * texts, widens the window to fit its title, locks the callers with
 * fnc_DrehRichtungAufruferSperren(true) and clears both buttons; Form_Unload unlocks them again.
 * Form_Activate preselects any direction already held in gDrehrichtung. The two click handlers
 * keep the buttons exclusive by hand, light the matching label and enable OK. OK confirms the
 * direction, while Abbrechen clears it, stops measuring and disables the motor-on commands.
 */
#include "shell/frmMotorDrehR.h"
#include "inspection/frmEndprüf.h"
#include "texts/meldungen_shell.h"
#include "platform/ui/controls.h"
#include "kernel/desktop.h"
#include "platform/messages.h"
#include "kernel/state.h"
#include "platform/ui/bildschirm.h"
#include "shell/ui/runningin.h"
#include "shell/ui/settexts_shell.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

frmMotorDrehR::frmMotorDrehR()
{
    setObjectName("frmMotorDrehR");
    setWindowTitle(QStringLiteral("Drehrichtung des Motors"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = new QGroupBox(QStringLiteral("Motor"), this);
    Frame1->setObjectName("Frame1");
    obRechts = new QRadioButton(Frame1);
    obRechts->setObjectName("obRechts");
    obLinks = new QRadioButton(Frame1);
    obLinks->setObjectName("obLinks");
    // Both may be clear at once.
    auto* gruppe = new QButtonGroup(this);
    // The group is not exclusive, so Form_Load can clear both buttons. The click handlers keep
    // only one of them checked.
    gruppe->setExclusive(false);
    laRechts = fnc_Label(Frame1, "laRechts", QStringLiteral("Rechtslauf"));
    laLinks = fnc_Label(Frame1, "laLinks", QStringLiteral("Linkslauf"));
    for (QLabel* l : {laRechts, laLinks}) {
        l->setStyleSheet(QStringLiteral("QLabel { color: red; } QLabel:disabled { color: grey; }"));
        // Both labels start grey (disabled). Only the label of the chosen direction is enabled and
        // turns red.
        l->setEnabled(false);
    }
    auto* g = new QGridLayout(Frame1);
    g->addWidget(obRechts, 0, 0);
    g->addWidget(laRechts, 0, 1);
    g->addWidget(obLinks, 1, 0);
    g->addWidget(laLinks, 1, 1);
    g->setColumnStretch(1, 1);   // the word stands right beside its button

    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    // OK stays disabled until a direction is chosen, either by a click or by Form_Activate.
    pbOK->setEnabled(false);
    pbOK->setAutoDefault(true);
    pbOK->setDefault(true);
    pbAbbrechen = fnc_Knopf(this, "pbAbbrechen", QStringLiteral("&Abbrechen"));
    setCancelButton(pbAbbrechen);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbOK);
    h->addWidget(pbAbbrechen);
    v->addLayout(h);

    connect(obRechts, &QRadioButton::clicked, this, [this] { obRechts_Click(); });
    connect(obLinks, &QRadioButton::clicked, this, [this] { obLinks_Click(); });
    connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Click(); });
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] { pbAbbrechen_Click(); });
}

void frmMotorDrehR::Form_Load()
{
    fnc_SetTexts_frmMotorDrehR();
    // Wide enough for the whole caption in the title bar.
    setMinimumWidth(fnc_TitelleistenBreite(windowTitle()));
    fnc_DrehRichtungAufruferSperren(true);
    // Both buttons are cleared on each load. Form_Activate then restores a stored direction, so
    // reopening the dialog shows the previous choice.
    obRechts->setChecked(false);
    obLinks->setChecked(false);
}

void frmMotorDrehR::Form_Activate()
{
    // Any other value, such as kDrehrichtungKeine, leaves both buttons clear and OK disabled.
    if (gDrehrichtung == kDrehrichtungRechts)
        obRechts_Click();
    else if (gDrehrichtung == kDrehrichtungLinks)
        obLinks_Click();
}

void frmMotorDrehR::obRechts_Click()
{
    obRechts->setChecked(true);
    obLinks->setChecked(false);
    // The direction is stored as soon as it is clicked, not only on OK. Abbrechen sets it back to
    // none.
    gDrehrichtung = kDrehrichtungRechts;
    laRechts->setEnabled(true);
    laLinks->setEnabled(false);
    pbOK->setEnabled(true);
    pbOK->setFocus();
}

void frmMotorDrehR::obLinks_Click()
{
    obLinks->setChecked(true);
    obRechts->setChecked(false);
    gDrehrichtung = kDrehrichtungLinks;
    laLinks->setEnabled(true);
    laRechts->setEnabled(false);
    pbOK->setEnabled(true);
    pbOK->setFocus();
}

void frmMotorDrehR::pbOK_Click()
{
    fnc_DrehRichtungBestätigt();
    Unload();
}

void frmMotorDrehR::pbAbbrechen_Click()
{
    gDrehrichtung = kDrehrichtungKeine;
    fnc_Meldung(MeldungShell::KeineDrehrichtung);
    gMessenAktiv = kFalsch;
    fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMotein, false);
    // gEPModus is nonzero while the final-inspection window is loaded. Its motor-on button is
    // disabled too, so neither window can start the motor without a direction.
    if (gEPModus != 0 && fnc_EndprüfGeladen())
        fnc_Endprüf().pbMotein->setEnabled(false);
    Unload();
}

void frmMotorDrehR::Form_Unload(bool&)
{
    // This undoes the lock on the callers that Form_Load set.
    fnc_DrehRichtungAufruferSperren(false);
}
