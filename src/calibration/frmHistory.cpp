/*
 * Shows the Historie table in a grid with regional date and number formats, and lets the user
 * delete one row or export the whole table. While the window is loaded, Form_Load disables the
 * calibration window (if it is loaded) and the desktop's windows, and Form_QueryUnload enables
 * them again, so the two must stay paired. Delete and export read the global database, which may
 * be null. AppError exceptions are shown as message 5010, or 13005 when closing.
 */
#include "calibration/frmHistory.h"
#include "calibration/frmKalibrierung.h"
#include "calibration/historie_export.h"
#include "calibration/kalibrierung.h"
#include "calibration/ui/settexts_calibration.h"
#include "calibration/zahltext.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/spreadsheet.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "texts/fehlertexte.h"
#include "texts/meldungen_calibration.h"
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds a column formatter that copies the pattern into the closure. Null cells stay empty; any
// other value is read as a double and formatted through fnc_ZahlRegional, e.g. with "0.000".
std::function<QString(const QVariant&)> zahl(const char* muster)
{
    const QString m = QString::fromLatin1(muster);
    return [m](const QVariant& v) { return v.isNull() ? QString() : fnc_ZahlRegional(v.toDouble(), m); };
}

// Text in the form yyyy-MM-dd HH:mm:ss is shown as the regional date, with the time added only
// when it is not midnight. Text that does not parse is shown unchanged, and null is shown empty.
QString datumText(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QDateTime t = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        return v.toString();
    return fnc_RegionalDatum(t.date()) + (t.time() == QTime(0, 0) ? QString() : t.toString(QStringLiteral(" HH:mm:ss")));
}

const FehlerForm k5010{QStringLiteral("Fehler 5010-"), QStringLiteral("!! Fehler !!"), QStringLiteral("Error 5010-"),
                       QStringLiteral("!! ERROR !!")};
}  // namespace

frmHistory::frmHistory()
{
    setObjectName("frmHistory");
    setWindowTitle(QStringLiteral("Kalibrierhistorie"));
    // Integer division gives 635 by 279.
    resize(9525 / 15, 4185 / 15);
    dbgHistory = fnc_Gitter(this, "dbgHistory");
    dbgHistory->setCaption(QStringLiteral("Hebelarmkalibrierung"));
    dbgHistory->setSpalten({QString::fromUtf8("Prüfer"), QStringLiteral("Prdatum"), QStringLiteral("Erdschwere"),
                            QStringLiteral("Nm_rechts"), QStringLiteral("Streu_R"), QStringLiteral("Nm_links"),
                            QStringLiteral("Streu_L")});
    // The indexes follow setSpalten. 1 is the date, 2 is Erdschwere with four decimals, 3 and 5
    // are the Nm columns with three, and 4 and 6 are the scatter columns with four. Column 0, the
    // Prüfer, is shown as stored.
    dbgHistory->setSpaltenFormat(1, datumText);
    dbgHistory->setSpaltenFormat(2, zahl("0.0000"));
    dbgHistory->setSpaltenFormat(3, zahl("0.000"));
    dbgHistory->setSpaltenFormat(4, zahl("0.0000"));
    dbgHistory->setSpaltenFormat(5, zahl("0.000"));
    dbgHistory->setSpaltenFormat(6, zahl("0.0000"));
    pbDSLöschen = fnc_Knopf(this, "pbDSLöschen", QStringLiteral("&Datensatz Löschen"));
    pbExcel = fnc_Knopf(this, "pbExcel", QStringLiteral("Export &Excel"));
    pbExit = fnc_Knopf(this, "pbExit", QStringLiteral("OK"));
    for (QPushButton* b : {pbDSLöschen, pbExcel, pbExit}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    auto* v = new QVBoxLayout(this);
    v->addWidget(dbgHistory, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(pbDSLöschen);
    h->addWidget(pbExcel);
    h->addStretch();
    h->addWidget(pbExit);
    v->addLayout(h);
    connect(pbDSLöschen, &QPushButton::clicked, this, [this] { pbDSLöschen_Click(); });
    connect(pbExcel, &QPushButton::clicked, this, [this] { pbExcel_Click(); });
    connect(pbExit, &QPushButton::clicked, this, [this] { pbExit_Click(); });
}

void frmHistory::Form_Load()
{
    fnc_SetTexts_frmHistory();
    // The other windows are disabled before the query runs, so a failing query still leaves them
    // disabled until the window closes.
    if (istGeladen<frmKalibrierung>())
        form<frmKalibrierung>().setEnabled(false);
    fnc_Desktop().fensterFreigeben(false);
    pbExcel->setEnabled(true);
    try {
        dataHistory.setDatenbank(gDatenbank);
        dataHistory.setRecordSource(QStringLiteral("SELECT * FROM Historie"));
        dataHistory.Refresh();
        dbgHistory->setDatenquelle(&dataHistory);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(k5010, e);
    }
}

void frmHistory::pbDSLöschen_Click()
{
    try {
        const QVariant id = dataHistory.field(0);   // 3021 without a current row
        // The reference row is refused before the user is asked to confirm.
        if (id.toLongLong() == kReferenzID) {
            fnc_Meldung(MeldungKalibrierung::ReferenzNichtLöschbar);
            return;
        }
        if (fnc_Meldung(MeldungKalibrierung::DatensatzLöschen) != mb::OK)
            return;
        if (!gDatenbank)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
        // Field 0 is read again after the confirmation; the refresh then reloads the grid without
        // the deleted row.
        fnc_HistorieLöschen(*gDatenbank, dataHistory.field(0));
        dataHistory.Refresh();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(k5010, e);
    }
}

void frmHistory::pbExcel_Click()
{
    // The button stays disabled after one click until the next Form_Load enables it again.
    pbExcel->setEnabled(false);
    if (!gDatenbank)
        return;
    QString datei, fehler;
    const ExportErgebnis e = fnc_ExportHistorie(*gDatenbank, gSprache, &datei, &fehler);
    // Only Fehler and Geöffnet produce a message; any other result ends silently.
    if (e == ExportErgebnis::Fehler) {
        fnc_Meldung(MeldungKalibrierung::ExportFehlgeschlagen, datei, fehler);
    } else if (e == ExportErgebnis::Geöffnet) {
        // Where the file is, and whether a program took it.
        const QString pfad = QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath());
        // If no error comes back, the saved message shows the native path. If an error comes back,
        // the not-opened message shows the path together with the error's text.
        const std::optional<AppError> nichtGeöffnet = fnc_ExcelÖffnenFehler();
        if (!nichtGeöffnet)
            fnc_Meldung(MeldungKalibrierung::ExportGespeichert, pfad);
        else
            fnc_Meldung(MeldungKalibrierung::ExportNichtGeöffnet, pfad,
                        fnc_FehlerTextFür(meldungsZeile(MeldungKalibrierung::ExportNichtGeöffnet), *nichtGeöffnet));
    }
}

void frmHistory::pbExit_Click() { Unload(); }

void frmHistory::Form_QueryUnload(bool& cancel)
{
    // When fnc_ActivateExcel returns 0, closing is cancelled and the other windows stay disabled.
    // Otherwise they are enabled again, mirroring Form_Load.
    if (fnc_ActivateExcel() == 0) {
        cancel = true;
        return;
    }
    try {
        if (istGeladen<frmKalibrierung>())
            form<frmKalibrierung>().setEnabled(true);
        fnc_Desktop().fensterFreigeben(true);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 13005-"), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR 13005-"), QStringLiteral(" !! Attention !!")},
                          e);
    }
}
