/*
 * Builds and runs the bulk-deletion window over FilterFenster with the deletion configuration. The
 * constructor creates four filter lists, labels and the delete button, binds each list to a filter
 * slot, and places them with the base's pickers, grid and buttons before the base's handlers are
 * wired. The nachAbfrage override narrows the customer-key column and shows a count of the listed
 * protocols that the database computes through listenZahl. pbDelete_Click recounts, asks once,
 * reads every protocol ID through the grid's own statement and parameters, and passes them all to
 * fnc_ProtokolleLöschen in one call before going back through pbBack_Click.
 */
#include "maintenance/frmDeleteExtended.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "maintenance/ui/settexts_maintenance.h"
#include "platform/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "texts/fehlertexte.h"
#include "texts/meldungen_maintenance.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// A cell that leseDatum reads as a valid date is shown in the regional short form; any other
// value, whether text or unreadable, is shown as its plain string.
QString datumText(const QVariant& v)
{
    const QDate d = leseDatum(v);
    return d.isValid() ? fnc_RegionalDatum(d) : v.toString();   // the user's short date
}
}  // namespace

frmDeleteExtended::frmDeleteExtended() : FilterFenster(fnc_KonfigErweitertesLöschen())
{
    setObjectName("frmDeleteExtended");
    setWindowTitle(QStringLiteral("erweitertes Löschen"));
    resize(780, 540);
    // pbOK, pbBack, dtpVon, dtpBis, DBGrid1 and the two sort buttons are used below but not
    // created in this constructor, so grundControls is called before any of them is touched.
    grundControls();
    pbOK->setText(QStringLiteral("&Beenden"));
    cmbID = fnc_Liste(this, "cmbID");
    fnc_EditierbareListe(cmbID);
    // One entry per archived protocol: the box is sized by a protocol's
    // text, not by measuring every entry, and its list by one line.
    cmbID->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbID->setMinimumContentsLength(24);
    if (auto* l = qobject_cast<QListView*>(cmbID->view()))
        l->setUniformItemSizes(true);
    cmbKunde = fnc_Liste(this, "cmbKunde");
    cmbIdent = fnc_Liste(this, "cmbIdent");
    cmbTyp = fnc_Liste(this, "cmbTyp");
    laOrt = fnc_Label(this, "laOrt", QStringLiteral("Protokollnummer"));
    laKunde = fnc_Label(this, "laKunde", QStringLiteral("Kunde"));
    laHerst = fnc_Label(this, "laHerst", QStringLiteral("Identnummer"));
    laTyp = fnc_Label(this, "laTyp", QStringLiteral("Gerätetyp"));
    Label6 = fnc_Label(this, "Label6", QStringLiteral("Kalibrierdatum"));
    Label7 = fnc_Label(this, "Label7", QStringLiteral("von: "));
    Label8 = fnc_Label(this, "Label8", QStringLiteral("bis:"));
    laAnzProt = fnc_Label(this, "laAnzProt", QString());
    pbDelete = fnc_Knopf(this, "pbDelete", QStringLiteral("&Löschen"));
    // The numbers index the configuration's six slots (0 to 5) and must match the slots set up in
    // fnc_KonfigErweitertesLöschen; this window gives no list to slot 0, and slot 5 is the date
    // slot.
    setzeListe(1, cmbID, laOrt);
    setzeListe(2, cmbKunde, laKunde);
    setzeListe(3, cmbIdent, laHerst);
    setzeListe(4, cmbTyp, laTyp);
    // Seven columns: index 1 holds the calibration date, shown through datumText, and index 6
    // holds the customer key, which nachAbfrage narrows to 3 pixels.
    DBGrid1->setSpalten({QStringLiteral("Protokoll-Nr"), QStringLiteral("Kalibrierdatum"), QStringLiteral("Kunde"),
                         QStringLiteral("IdentNr"), QStringLiteral("Gerätetyp"), QStringLiteral("Hersteller"),
                         QStringLiteral("KundenID")});
    DBGrid1->setSpaltenFormat(1, datumText);
    DBGrid1->setSpaltenkopf(6, QStringLiteral("KundenID"));

    auto* rahmen = new QGroupBox(this);
    auto* g = new QGridLayout(rahmen);
    // Each label goes in an even row of the grid and its control in the odd row beneath it, so
    // zeile 0 uses rows 0 and 1 and zeile 1 uses rows 2 and 3. The date row therefore goes in row
    // 4, spanning both columns.
    auto zelle = [&](QLabel* l, QWidget* w, int zeile, int spalte) {
        g->addWidget(l, zeile * 2, spalte);
        g->addWidget(w, zeile * 2 + 1, spalte);
    };
    zelle(laKunde, cmbKunde, 0, 0);
    zelle(laTyp, cmbTyp, 1, 0);
    zelle(laOrt, cmbID, 0, 1);
    zelle(laHerst, cmbIdent, 1, 1);
    auto* datum = new QHBoxLayout;
    datum->addWidget(Label6);
    datum->addWidget(Label7);
    datum->addWidget(dtpVon);
    datum->addWidget(Label8);
    datum->addWidget(dtpBis);
    datum->addStretch();
    g->addLayout(datum, 4, 0, 1, 2);
    auto* oben = new QHBoxLayout;
    oben->addWidget(rahmen, 1);
    auto* knöpfe = new QVBoxLayout;
    knöpfe->addWidget(pbOK);
    knöpfe->addWidget(pbBack);
    knöpfe->addWidget(pbDelete);
    knöpfe->addStretch();
    oben->addLayout(knöpfe);
    auto* unten = new QHBoxLayout;
    unten->addWidget(laAnzProt);
    unten->addStretch();
    unten->addWidget(pbAufsteigend);
    unten->addWidget(pbAbsteigend);
    auto* v = new QVBoxLayout(this);
    v->addLayout(oben);
    v->addWidget(DBGrid1, 1);
    v->addLayout(unten);
    verbinden();
    connect(pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
}

void frmDeleteExtended::Form_Load()
{
    fnc_SetTexts_frmDeleteExtended();
    laden();
}

void frmDeleteExtended::nachAbfrage()
{
    // The customer key's column is there but practically hidden.
    DBGrid1->ansicht()->horizontalHeader()->setMinimumSectionSize(1);
    DBGrid1->ansicht()->setColumnWidth(6, 3);
    // The grid reads its rows as it shows them; the database counts them.
    int n = 0;
    // If the count fails, error B1_07 is shown and the caption keeps its previous text.
    try {
        n = listenZahl();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(fehlerForm(QStringLiteral("B1_07")), fnc_FehlerInSprache(e, gSprache));
        return;
    }
    // German and English only: another language leaves the count as it is.
    const MeldungZeile& z =
        meldungsZeile(n == 1 ? MeldungWartung::AnzahlProtokolleEins : MeldungWartung::AnzahlProtokolle);
    if (const int sprache = meldungsSprache(z, gSprache))
        laAnzProt->setText(meldungsText(z, sprache, {QString::number(n)}));
}

int frmDeleteExtended::listenZahl()
{
    // A missing database is raised as an AppError, so each caller's catch handles it together with
    // a failing statement.
    if (!gDatenbank)
        throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
    // zählAbfrage gives either the configured count statement with the WHERE clause or a count
    // over the grid's statement, using the same bound parameters as the grid.
    const auto [sql, p] = filter().zählAbfrage();
    return gDatenbank->scalar(sql, p).toInt();
}

void frmDeleteExtended::meldeSchliessFehler(const AppError& e)
{
    // The base reports a failure on closing through this hook, with error code 13005 given in
    // German and English.
    fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 13005-"), QStringLiteral("!! Achtung Fehler !!"),
                                 QStringLiteral("Error 13005-"), QStringLiteral("!! Error !!")},
                      fnc_FehlerInSprache(e, gSprache));
}

void frmDeleteExtended::pbDelete_Click()
{
    int n = 0;
    try {
        n = listenZahl();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(fehlerForm(QStringLiteral("B1_07")), fnc_FehlerInSprache(e, gSprache));
        return;
    }
    // An empty list has nothing to delete: nothing is asked.
    if (n == 0 || (gSprache != 1 && gSprache != 2))
        return;
    // One protocol gets its own question; for several protocols the question carries the count.
    const int antwort = n == 1 ? fnc_Meldung(MeldungWartung::LöschenFrageEins)
                               : fnc_Meldung(MeldungWartung::LöschenFrageViele, QString::number(n));
    // Any answer other than Yes leaves everything in place.
    if (antwort != mb::Yes)
        return;
    std::vector<qint64> ids;
    // Reserves room for the counted number of IDs.
    ids.reserve(size_t(n));
    try {
        if (!gDatenbank)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
        // Every listed protocol, also those the grid has not read yet.
        for (auto c = gDatenbank->openForwardOnly(dataSort.RecordSource(), dataSort.parameter()); !c.EOF_();
             c.MoveNext())
            ids.push_back(c.field(QStringLiteral("ProtokollID")).toLongLong());
        // The deletion runs as a single call. When it raises, the error's text and number are
        // stored in the globals before the failure message is shown, and the grid is not
        // refreshed.
        fnc_ProtokolleLöschen(*gDatenbank, ids);
    } catch (const AppError& e) {
        gFehlerText = e.beschreibung();
        gFehlerNr = e.nummer();
        fnc_Meldung(MeldungWartung::LöschenFehlgeschlagen, fnc_FehlerText(e, gSprache));
        return;
    }
    fnc_Meldung(MeldungWartung::ProtokolleGelöscht);
    // After the success message the window runs its back handler, just as if the back button had
    // been clicked.
    pbBack_Click();
}

void fnc_DeleteExtendedZeigen()
{
    // form<> gives the window's single instance. raise and activateWindow bring the window to the
    // front when it is already open.
    auto& f = form<frmDeleteExtended>();
    f.Show();
    f.raise();
    f.activateWindow();
}
