/*
 * Builds a fixed-size dialog with a question and three buttons. The two Ja buttons only write the
 * next step and a print request into global state for other windows to act on, and frmBericht
 * turns a request 6 into 7 when it loads.
 */
#include "reports/frmBerichtSichern.h"
#include "kernel/state.h"
#include "platform/ui/controls.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmBerichtSichern::frmBerichtSichern()
{
    setObjectName(QStringLiteral("frmBerichtSichern"));
    setWindowTitle(QStringLiteral("Protokoll Drucken und Sichern"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* haupt = new QVBoxLayout(this);
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Soll das Protokoll jetzt gedruckt werden?"));
    haupt->addWidget(Label1);
    auto* knöpfe = new QHBoxLayout;
    vbYes = fnc_Knopf(this, "vbYes", QStringLiteral("Ja"));
    vbSec = fnc_Knopf(this, "vbSec", QStringLiteral("Ja mit Sichern"));
    vbNo = fnc_Knopf(this, "vbNo", QStringLiteral("Nein"));
    knöpfe->addWidget(vbYes);
    knöpfe->addWidget(vbSec);
    knöpfe->addWidget(vbNo);
    haupt->addLayout(knöpfe);
    connect(vbYes, &QPushButton::clicked, this, [this] { vbYes_Click(); });
    connect(vbSec, &QPushButton::clicked, this, [this] { vbSec_Click(); });
}

void frmBerichtSichern::vbYes_Click()
{
    gNächsterSchritt = kSchrittBericht;
    gDruckAntwort = 6;
}

void frmBerichtSichern::vbSec_Click()
{
    gNächsterSchritt = kSchrittBericht;
    gDruckAntwort = 11;
    // Of the three buttons, only this one closes the dialog.
    Unload();
}
