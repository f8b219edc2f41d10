/*
 * Builds the customer query window over FilterFenster with the customer-query configuration. It
 * has five filter lists, pickers for the next calibration date and a nine-column grid, all wired
 * by the base's verbinden, plus an Excel export button. pbExcel_Click exports the grid's full
 * statement with its parameters, so rows the grid has not read yet are included, into a new file
 * made from the language's template. During the export it shows a wait cursor and a progress
 * dialog that appears only after a delay, and afterwards it reports where the file was written and
 * whether a program opened it.
 */
#include "maintenance/frmSort.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "maintenance/kundenexport.h"
#include "maintenance/ui/settexts_maintenance.h"
#include "platform/numbers.h"
#include "platform/spreadsheet.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "texts/fehlertexte.h"
#include "texts/meldungen_maintenance.h"
#include <QApplication>
#include <QComboBox>
#include <QProgressDialog>
#include <algorithm>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A cell that leseDatum reads as a valid date is shown in the regional short form; any other value
// is shown as its plain string.
QString datumText(const QVariant& v)
{
    const QDate d = leseDatum(v);
    return d.isValid() ? fnc_RegionalDatum(d) : v.toString();   // the user's short date
}
}  // namespace

frmSort::frmSort() : FilterFenster(fnc_KonfigKundenabfrage())
{
    setObjectName("frmSort");
    setWindowTitle(QStringLiteral("Kundendatenbank"));
    resize(790, 540);
    grundControls();
    cmbPLZ = fnc_Liste(this, "cmbPLZ");
    cmbOrt = fnc_Liste(this, "cmbOrt");
    cmbKunde = fnc_Liste(this, "cmbKunde");
    cmbHersteller = fnc_Liste(this, "cmbHersteller");
    cmbTyp = fnc_Liste(this, "cmbTyp");
    laPLZ = fnc_Label(this, "laPLZ", QStringLiteral("PLZ"));
    laOrt = fnc_Label(this, "laOrt", QStringLiteral("Ort"));
    laKunde = fnc_Label(this, "laKunde", QStringLiteral("Kunde"));
    laHerst = fnc_Label(this, "laHerst", QStringLiteral("Hersteller"));
    laTyp = fnc_Label(this, "laTyp", QStringLiteral("Typ"));
    laNextCal = fnc_Label(this, "laNextCal", QStringLiteral("Nächste Kalibrierung"));
    laVon = fnc_Label(this, "laVon", QStringLiteral("von: "));
    laTo = fnc_Label(this, "laTo", QStringLiteral("bis:"));
    pbExcel = fnc_Knopf(this, "pbExcel", QStringLiteral("Export &Excel"));
    // Here slots 0 to 4 each get a list, and these numbers must match fnc_KonfigKundenabfrage;
    // slot 5 is the date slot.
    setzeListe(0, cmbPLZ, laPLZ);
    setzeListe(1, cmbOrt, laOrt);
    setzeListe(2, cmbKunde, laKunde);
    setzeListe(3, cmbHersteller, laHerst);
    setzeListe(4, cmbTyp, laTyp);
    // Nine columns, with the calibration date at index 4 shown through datumText. pbExcel_Click
    // reads exactly these nine headers.
    DBGrid1->setSpalten({QStringLiteral("Kunde"), QStringLiteral("Straße"), QStringLiteral("PLZ"), QStringLiteral("Ort"),
                         QStringLiteral("Kalibrierdatum"), QStringLiteral("Nächste Kalibrierung"),
                         QStringLiteral("Hersteller"), QStringLiteral("Gerätetyp"), QStringLiteral("IdentNr")});
    DBGrid1->setSpaltenFormat(4, datumText);

    auto* rahmen = new QGroupBox(this);
    auto* g = new QGridLayout(rahmen);
    // Labels go in even grid rows with their lists below them: postcode, town and maker are in the
    // first pair of rows, customer and type in the second, and the date row is row 4, spanning all
    // three columns.
    auto zelle = [&](QLabel* l, QWidget* w, int zeile, int spalte) {
        g->addWidget(l, zeile * 2, spalte);
        g->addWidget(w, zeile * 2 + 1, spalte);
    };
    zelle(laPLZ, cmbPLZ, 0, 0);
    zelle(laOrt, cmbOrt, 0, 1);
    zelle(laKunde, cmbKunde, 1, 0);
    zelle(laHerst, cmbHersteller, 0, 2);
    zelle(laTyp, cmbTyp, 1, 2);
    auto* datum = new QHBoxLayout;
    datum->addWidget(laNextCal);
    datum->addWidget(laVon);
    datum->addWidget(dtpVon);
    datum->addWidget(laTo);
    datum->addWidget(dtpBis);
    datum->addStretch();
    g->addLayout(datum, 4, 0, 1, 3);
    auto* oben = new QHBoxLayout;
    oben->addWidget(rahmen, 1);
    auto* knöpfe = new QVBoxLayout;
    knöpfe->addWidget(pbOK);
    knöpfe->addWidget(pbBack);
    knöpfe->addStretch();
    oben->addLayout(knöpfe);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(pbAufsteigend);
    unten->addWidget(pbAbsteigend);
    unten->addWidget(pbExcel);
    auto* v = new QVBoxLayout(this);
    v->addLayout(oben);
    v->addWidget(DBGrid1, 1);
    v->addLayout(unten);
    verbinden();
    connect(pbExcel, &QPushButton::clicked, this, [this] { pbExcel_Click(); });
}

void frmSort::Form_Load()
{
    fnc_SetTexts_frmSort();
    laden();
}

void frmSort::pbExcel_Click()
{
    const QString vorlage = fnc_ExportVorlage(gSprache);
    // With no template for the language, or no open database, nothing is written and no message is
    // shown.
    if (vorlage.isEmpty() || !gDatenbank)
        return;
    QStringList köpfe;
    // The headers are taken as the grid currently shows them, so the export's headers follow the
    // texts set for the language.
    for (int j = 0; j < 9; ++j)
        köpfe << DBGrid1->spaltenkopf(j);
    const QString pfad = fnc_NeuerExcelPfad(vorlage);
    QString fehler;
    // A long list takes seconds: the busy cursor at once, after a second a
    // dialog that counts the rows written.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog fortschritt(this);
    fortschritt.setWindowTitle(pbExcel->text().remove(QLatin1Char('&')));
    fortschritt.setCancelButton(nullptr);
    fortschritt.setMinimumDuration(1000);
    fortschritt.setWindowModality(Qt::WindowModal);
    int gesamt = 0;
    try {
        // A failing count leaves gesamt at 0, and the export itself then reports the failure.
        gesamt = dataSort.gesamtZahl();
    } catch (const AppError&) {
        // The export reports what fails.
    }
    // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1.
    fortschritt.setRange(0, std::max(gesamt, 1));
    fortschritt.setValue(0);   // the dialog shows once a second has passed
    const MeldungZeile& zeilenText = meldungsZeile(MeldungWartung::ExportFortschritt);
    const bool ok = fnc_ExportExcel(*gDatenbank, dataSort.RecordSource(), dataSort.parameter(), gSprache, köpfe, pfad,
                                    &fehler, [&](int zeilen) {
                                        fortschritt.setLabelText(
                                            meldungsText(zeilenText, meldungsSprache(zeilenText, gSprache),
                                                         {QString::number(zeilen), QString::number(gesamt)}));
                                        // The value is kept within the range; for example, 1200
                                        // rows written against a count of 1000 give 1000, and any
                                        // rows written against a count of 0 give 1.
                                        fortschritt.setValue(std::min(zeilen, std::max(gesamt, 1)));
                                    });
    // The dialog is hidden and the cursor restored before any message box, so no message appears
    // under the wait cursor.
    fortschritt.reset();
    QApplication::restoreOverrideCursor();
    if (!ok) {
        fnc_Meldung(MeldungWartung::ExportFehler, pfad, fehler);
        return;
    }
    // Where the file is, and whether a program took it.
    const QString datei = QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath());
    // A value present means no program took the file; its error text is then added to the message,
    // which still names where the file is.
    const std::optional<AppError> nichtGeöffnet = fnc_ExcelÖffnenFehler();
    if (!nichtGeöffnet)
        fnc_Meldung(MeldungWartung::ExportGespeichert, datei);
    else
        fnc_Meldung(MeldungWartung::ExportNichtGeöffnet, datei,
                    fnc_FehlerTextFür(meldungsZeile(MeldungWartung::ExportNichtGeöffnet), *nichtGeöffnet));
}
