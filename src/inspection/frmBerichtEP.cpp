/*
 * Report window for the final-inspection protocol whose serial number is in the final-inspection
 * window. A run looks that protocol up by serial number. When it has steps, the run fills the
 * report buffer and picks the report file for the language. The ID found is kept in mEP_ID, and
 * both the run and the delete use it. Closing resets the shared report globals. After a confirmed
 * print outside final-inspection mode, closing also calls the archive step.
 */
#include "inspection/frmBerichtEP.h"
#include "inspection/endpruef.h"
#include "inspection/frmEndprüf.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/messages.h"
#include "platform/ui/controls.h"
#include "texts/meldungen_inspection.h"
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Builds the German and English title parts of an error message around the given code, such as
// B_9.
FehlerForm bForm(const char* code)
{
    return FehlerForm{QStringLiteral("Fehler %1 - ").arg(QLatin1String(code)), QStringLiteral("!! Achtung Fehler !!"),
                      QStringLiteral("ERROR %1 - ").arg(QLatin1String(code)), QStringLiteral(" !! Attention !!")};
}
// Raises AppError when no database is open, so each caller's try block reports it under its own B_
// code.
Datenbank& db()
{
    if (!gDatenbank)
        throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
    return *gDatenbank;
}
}  // namespace

frmBerichtEP::frmBerichtEP()
{
    setObjectName(QStringLiteral("frmBerichtEP"));
    setWindowTitle(QStringLiteral("Drucken des Protokolls"));
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Protokoll-Name"));
    fraDruck = new QGroupBox(QStringLiteral("Drucken"), this);
    fraDruck->setObjectName(QStringLiteral("fraDruck"));
    rbDruck2 = new QRadioButton(QStringLiteral("Messergebnisse"), fraDruck);
    rbDruck2->setObjectName(QStringLiteral("rbDruck2"));
    rbDruck2->setChecked(true);
    rbDruck2->setEnabled(false);
    rbDruckEP = new QRadioButton(QStringLiteral("Endprüfprotokoll"), fraDruck);
    rbDruckEP->setObjectName(QStringLiteral("rbDruckEP"));
    rbDruckEP->hide();
    auto* fl = new QVBoxLayout(fraDruck);
    fl->addWidget(rbDruck2);
    fl->addWidget(rbDruckEP);
    cbVorschau = new QCheckBox(QStringLiteral("Vorschau"), this);
    cbVorschau->setObjectName(QStringLiteral("cbVorschau"));
    OKButton = fnc_Knopf(this, "OKButton", QStringLiteral("&Druck"));
    OKButton->setEnabled(false);
    CancelButton = fnc_Knopf(this, "CancelButton", QStringLiteral("&Beenden"));
    pbDelete = fnc_Knopf(this, "pbDelete", QStringLiteral("&Löschen"));
    pbDelete->hide();
    pbDelete->setEnabled(false);
    LaKeineMesswerte = fnc_Label(this, "LaKeineMesswerte", QString());
    setCancelButton(CancelButton);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(fraDruck);
    v->addWidget(cbVorschau);
    v->addWidget(LaKeineMesswerte);
    auto* h = new QHBoxLayout;
    for (QPushButton* b : {OKButton, CancelButton, pbDelete})
        h->addWidget(b);
    v->addLayout(h);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    connect(cbVorschau, &QCheckBox::clicked, this, [this] { cbVorschau_Click(); });
}

// Resets the shared measurement state and the print answer. mGedruckt and mKeineProtokolle start
// at 0 on every load.
void frmBerichtEP::Form_Load()
{
    gMessZustand = kMessZustandBereit;
    gNächsterSchritt = 0;
    gDruckAntwort = 7;
    mGedruckt = 0;
    mKeineProtokolle = 0;
}

void frmBerichtEP::Form_Activate()
{
    // A value of -1 means there is nothing to report: the message is shown and the window closes
    // at once.
    if (mKeineProtokolle == -1) {
        fnc_Meldung(MeldungEndprüfung::BerichtKeineProtokolle);
        Unload();
    }
}

// Only clicks update mZiel, so it keeps its default of 1 (printer) until the box is first clicked.
void frmBerichtEP::cbVorschau_Click() { mZiel = cbVorschau->isChecked() ? 0 : 1; }

void frmBerichtEP::protokollSuchen()
{
    // Without a loaded final-inspection window the serial number is empty. Either way, the number
    // also becomes the shared report name.
    const QString nr = fnc_EndprüfGeladen() ? fnc_Endprüf().txtSerNr->text() : QString();
    gBerichtProtokollName = nr;
    // When no header matches, mEP_ID keeps whatever value it held before.
    if (const auto id = fnc_EPIDZuSerienNr(db(), nr))
        mEP_ID = *id;
}

// The run: the report buffer of the protocol and the layout of the language;
// the report itself is not run.
void frmBerichtEP::OKButton_Click()
{
    try {
        protokollSuchen();
        // A protocol without stored steps ends the run with no message.
        if (!fnc_EPHatMesswerte(db(), mEP_ID))
            return;
        fnc_FillEPBericht5();
        // gSprache 1 selects the German layout and any other value the English one. Both files are
        // looked up in the current working directory.
        mBerichtDatei = QDir::currentPath() +
                        (gSprache == 1 ? QStringLiteral("/endpruefprotokoll.rpt") : QStringLiteral("/eng_endpruefprotokoll.rpt"));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(bForm("B_9"), e);
    }
}

// The buffer holds the report rows of the protocol (the same rows the
// final-inspection window's report uses).
void frmBerichtEP::fnc_FillEPBericht5()
{
    try {
        fnc_EPBerichtFüllen(db(), mEP_ID);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(bForm("B_11"), e);
    }
}

void frmBerichtEP::pbDelete_Click()
{
    try {
        if (fnc_Meldung(MeldungEndprüfung::BerichtLöschen) != mb::Yes)
            return;
        Transaktion t(db());
        // The steps are deleted before their header, and commit is reached only when both deletes
        // succeeded. Only then is the label cleared and delete disabled again.
        db().execute(QStringLiteral("DELETE FROM EP_Messwerte WHERE ProtokollID = ?1"), {mEP_ID});
        db().execute(QStringLiteral("DELETE FROM EP WHERE EP_ID = ?1"), {mEP_ID});
        t.commit();
        LaKeineMesswerte->clear();
        pbDelete->setEnabled(false);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(bForm("B_10"), e);
    }
}

// The archive step copies the protocol's steps into an archive and removes
// them from it again: neither table changes in the end, so nothing is written.
void frmBerichtEP::fnc_ArchiveEPProtokoll()
{
    try {
        // Works on gBerichtProtokollID rather than mEP_ID. Form_Unload resets that ID to 0 right
        // after this call.
        fnc_EPHatMesswerte(db(), gBerichtProtokollID);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(bForm("B_7"), e);
    }
}

void frmBerichtEP::CancelButton_Click() { Unload(); }

void frmBerichtEP::Form_Unload(bool&)
{
    // The archive step needs three things: mGedruckt marked -1, a Yes to the question, and
    // gEPModus 0. Because of short-circuiting, the question is only asked when the print mark is
    // set.
    if (mGedruckt == -1 && fnc_Meldung(MeldungEndprüfung::BerichtInOrdnung) == mb::Yes && gEPModus == 0)
        fnc_ArchiveEPProtokoll();
    // Reset on every close, whatever happened before. The name becomes a single blank, not an
    // empty text.
    gBerichtProtokollID = 0;
    gBerichtProtokollName = QStringLiteral(" ");
}
