/*
 * Runs the new-protocol dialog. Loading disables the measuring window, takes the next number into
 * gProtokollID and shows it. OK creates the Protokoll_temp row from that number, the typed name
 * and the current set-up globals, then sets the state to measure. Abbrechen sets the end state
 * instead. Either way the unload re-enables the measuring window. m_nummerVergeben links load and
 * OK: without a number from the load, OK creates nothing.
 */
#include "measurement/frmProtokollNr_1.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "measurement/protokollnummer.h"
#include "measurement/protokollwahl.h"
#include "measurement/ui/settexts_measurement.h"
#include "platform/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/ereignisse.h"
#include "texts/meldungen_measurement.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QColor kHellorange(255, 224, 192);
}

frmProtokollNr_1::frmProtokollNr_1()
{
    setObjectName("frmProtokollNr_1");
    setWindowTitle(QStringLiteral("Prüfprotokoll"));
    auto* g = new QGridLayout(this);
    lbProtokollNr = fnc_Label(this, "lbProtokollNr", QStringLiteral("Protokoll-Nr.:"));
    lbProtokollID = fnc_Label(this, "lbProtokollID", QString());
    QFont f = lbProtokollID->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    lbProtokollID->setFont(f);
    lbProtoName = fnc_Label(this, "lbProtoName", QStringLiteral("Protokollname: "));
    txtProtoName = fnc_Feld(this, "txtProtoName");
    QPalette p = txtProtoName->palette();
    p.setColor(QPalette::Base, kHellorange);
    txtProtoName->setPalette(p);
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    g->addWidget(lbProtokollNr, 0, 0);
    g->addWidget(lbProtokollID, 0, 1);
    g->addWidget(lbProtoName, 1, 0);
    g->addWidget(txtProtoName, 1, 1);
    g->addWidget(pbOK, 2, 0);
    g->addWidget(pbexit, 2, 1);
    setCancelButton(pbexit);
    // Enter in the name box only moves the focus to OK, so confirming takes a second key press.
    Ereignisse::an(txtProtoName)->keyPress = [this](QKeyEvent* k) { txtProtoName_KeyPress(k); };
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
}

void frmProtokollNr_1::Form_Load()
{
    try {
        if (frmMessen* m = fnc_GeladenesMessfenster())
            m->setEnabled(false);
        fnc_SetTexts_frmProtokollNr_1();
        // If the numbering raises (database error or overflow), gProtokollID keeps its old value
        // and m_nummerVergeben stays false, so pbok_Click refuses to create a protocol.
        const int32_t nr = fnc_NächsteProtokollNr(*gDatenbank);
        gProtokollID = nr;
        lbProtokollID->setText(QString::number(nr));
        m_nummerVergeben = true;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1020"), e);
    }
}

void frmProtokollNr_1::txtProtoName_KeyPress(QKeyEvent* k)
{
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && pbOK->isEnabled())
        pbOK->setFocus();
}

void frmProtokollNr_1::pbok_Click()
{
    try {
        if (!m_nummerVergeben) {
            fnc_Meldung(MeldungMessen::ProtokollOhneNummer);
            return;
        }
        // An empty name is stored as a single space, so gProtokollText in Form_Unload then reads,
        // for number 12, "12 -  ".
        if (txtProtoName->text().isEmpty())
            txtProtoName->setText(QStringLiteral(" "));
        Prüfaufbau a;
        a.kundenID = gKundenID;
        a.gerätID = gGerätID;
        a.drehrichtung = gDrehrichtung;
        a.toleranzID = gToleranzID;
        a.messverfahren = gMessverfahren;
        fnc_NeuesProtokollAnlegen(*gDatenbank, gProtokollID, txtProtoName->text(), gPrüfer, a);
        // The state is set only after the insert succeeded; if the insert raises, the state is
        // unchanged and the dialog stays open.
        gMessZustand = kMessZustandMessen;
        Unload();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1021"), e);
    }
}

void frmProtokollNr_1::pbexit_Click()
{
    gMessZustand = kMessZustandBeenden;
    Unload();
}

void frmProtokollNr_1::Form_Unload(bool& /*cancel*/)
{
    // Clearing the protocol choice lets the measuring cycle's next activation run a cycle, since
    // it skips cycles while gProtokollWahl is not 0.
    gProtokollWahl = 0;
    if (!fnc_GeladenesMessfenster())
        return;
    frmMessen& m = *fnc_GeladenesMessfenster();
    m.setEnabled(true);
    // After Abbrechen the state is the end state, so neither gProtokollText nor the measuring
    // window's title changes.
    if (gMessZustand == kMessZustandMessen) {
        gProtokollText = QString::number(gProtokollID) + QStringLiteral(" - ") + txtProtoName->text();
        if (sprachGesetzt())
            m.setWindowTitle(m.windowTitle() + tr2("         Prüfprotokoll: ", "         Test Protocol: ") + gProtokollText);
    }
}
