/*
 * Collects the local gravitational acceleration g for the lever-arm calibration. Weiter is enabled
 * only while the field holds text, and Enter only moves the focus to it. Both buttons close
 * through Unload, and the close check then decides the outcome. If Abbrechen has set the step to
 * none, the dialog closes without a check. Otherwise the text is validated, g and its factor are
 * stored in globals, and the step moves to the operating-mode stage. An invalid entry keeps the
 * dialog open with a message and an empty field.
 */
#include "calibration/frmOberfl.h"
#include "calibration/kalibrierung.h"
#include "calibration/ui/settexts_calibration.h"
#include "kernel/errorreport.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/ui/controls.h"
#include "texts/meldungen_calibration.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmOberfl::frmOberfl()
{
    setObjectName("frmOberfl");
    setWindowTitle(QStringLiteral("Fallbeschleunigung"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = fnc_Label(this, "Label1", QString::fromUtf8("Bitte geben Sie die am Messort gültige Fallbeschleunigung g ein:"));
    Label1->setWordWrap(true);
    txtOberfl = fnc_Feld(this, "txtOberfl");
    QFont f = txtOberfl->font();
    f.setPointSize(26);
    txtOberfl->setFont(f);
    Label2 = fnc_Label(this, "Label2", QString::fromUtf8("m/s²"));
    pbWeiter = fnc_Knopf(this, "pbWeiter", QStringLiteral("&Weiter"));
    pbWeiter->setEnabled(false);
    pbAbbrechen = fnc_Knopf(this, "pbAbbrechen", QStringLiteral("&Abbrechen"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    auto* e = new QHBoxLayout;
    e->addWidget(txtOberfl, 1);
    e->addWidget(Label2);
    v->addLayout(e);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbWeiter);
    h->addWidget(pbAbbrechen);
    v->addLayout(h);
    connect(txtOberfl, &QLineEdit::textChanged, this, [this] { txtOberfl_Change(); });
    connect(txtOberfl, &QLineEdit::returnPressed, this, [this] { txtOberfl_KeyPress_Enter(); });
    connect(pbWeiter, &QPushButton::clicked, this, [this] { pbWeiter_Click(); });
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] { pbAbbrechen_Click(); });
}

void frmOberfl::Form_Load()
{
    fnc_SetTexts_frmOberfl();
    // The field is cleared on every load so an earlier entry does not carry over. clear() emits
    // textChanged only when the text actually changes, so the button is disabled explicitly as
    // well.
    txtOberfl->clear();
    pbWeiter->setEnabled(false);
}

// This checks only for emptiness, so even a blank or non-numeric text enables Weiter; the value
// itself is checked when the window closes.
void frmOberfl::txtOberfl_Change() { pbWeiter->setEnabled(!txtOberfl->text().isEmpty()); }

void frmOberfl::txtOberfl_KeyPress_Enter()
{
    // Enter does not close the dialog; with a disabled button it does nothing.
    if (pbWeiter->isEnabled())
        pbWeiter->setFocus();
}

void frmOberfl::pbWeiter_Click() { Unload(); }

void frmOberfl::pbAbbrechen_Click()
{
    // With the step at none, Form_QueryUnload skips the check, so a cancel closes whatever the
    // field holds.
    gKalibrierSchritt = kKalibrierSchrittKeiner;
    Unload();
}

void frmOberfl::Form_QueryUnload(bool& cancel)
{
    // Any close that reaches this point with a step set gets the same check as Weiter.
    if (gKalibrierSchritt == kKalibrierSchrittKeiner)
        return;
    try {
        const ErdschwereEingabe e = fnc_ErdschwerePrüfen(txtOberfl->text());
        if (e.fehler != ErdschwereFehler::Keiner) {
            fnc_Meldung(e.fehler == ErdschwereFehler::KeineZahl ? MeldungKalibrierung::KeineZahl
                                                                : MeldungKalibrierung::AusserhalbBereich);
            txtOberfl->clear();
            txtOberfl->setFocus();
            // Cancelling the close keeps the dialog open for a new entry.
            cancel = true;
            return;
        }
        gErdschwere = e.g;
        gErdschwereFaktor = e.faktor;
        // Set before the close: the sequence window acts on it when it is active again.
        gKalibrierSchritt = kKalibrierSchrittBetriebsart;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4050"), e);
        cancel = true;
    }
}
