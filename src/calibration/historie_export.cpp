/*
 * Exports the lever-arm calibration history. fnc_ExportHistorie reads the rows of Historie through
 * fnc_HistorieLesen and stops early when there are none. It then makes a new path, opens a
 * workbook and fills it through fnc_HistorieMappeFüllen, which calls blattFüllen once per side.
 * The workbook is then handed to the spreadsheet program. Each sheet's chart axis comes from
 * fnc_AchsenSkalierung, applied to that side's largest and smallest absolute torque.
 */
#include "calibration/historie_export.h"
#include "platform/numbers.h"
#include "texts/fehlertexte.h"
#include <QFile>
#include <cmath>

namespace {
// Colour 15 of the workbook palette: grey.
constexpr unsigned kGrau = 0xC0C0C0;

// floor rounds down, not towards zero: -0.0305 becomes floor(-30.5) = -31, so the result is
// -0.031.
double abschneiden(double x)
{
    // Cut to 1/1000; the tiny lift keeps 19.79 from becoming 19.789.
    return std::floor(x * 1000.0 + 1e-7) / 1000.0;
}

// Date values are passed through unchanged. Text is tried as "yyyy-MM-dd HH:mm:ss", then as ISO,
// then as a date only, which becomes midnight of that day. Text that matches none of these is
// returned unchanged.
QVariant datum(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v;
    const QString t = v.toString();
    QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    if (d.isValid())
        return d;
    const QDate nur = leseDatum(v);
    return nur.isValid() ? QVariant(QDateTime(nur, QTime(0, 0))) : v;
}

void blattFüllen(Tabellenblatt& b, const std::vector<HistorieZeile>& zeilen, bool rechts, int sprache)
{
    // Any language code other than 2 gives German texts.
    const bool de = sprache != 2;
    b.schreibeText(0, 0, de ? (rechts ? QStringLiteral("Hebelarmkalibrierung rechts")
                                      : QStringLiteral("Hebelarmkalibrierung links"))
                            : (rechts ? QStringLiteral("Lever arm calibration, right")
                                      : QStringLiteral("Lever arm calibration, left")),
                   ZellStil{.fett = true});
    const QStringList köpfe = de ? QStringList{QStringLiteral("Datum"), QStringLiteral("Moment in N m"),
                                               QStringLiteral("Streubreite in N m"),
                                               QString::fromUtf8("Fallbeschleunigung in m/s²"),
                                               QStringLiteral("Hebelarm"), QString::fromUtf8("Prüfer")}
                                 : QStringList{QStringLiteral("Date"), QStringLiteral("Torque in N m"),
                                               QStringLiteral("Std.Deviation in N m"),
                                               QString::fromUtf8("Surficial gravity in m/s²"),
                                               QStringLiteral("Lever arm"), QStringLiteral("Inspector")};
    for (int s = 0; s < köpfe.size(); ++s)
        b.schreibeText(1, s, köpfe[s], ZellStil{.fett = true});
    b.spaltenbreite(0, 0, 18);
    b.spaltenbreite(1, 4, 14);
    b.spaltenbreite(5, 5, 16);

    const int n = int(zeilen.size());
    double größte = 0, kleinste = 0;
    for (int k = 0; k < n; ++k) {
        const HistorieZeile& z = zeilen[size_t(k)];
        // Data starts below the title row and the heading row, at index 2.
        const int r = k + 2;
        const QVariant moment = rechts ? z.nmRechts : z.nmLinks;
        b.schreibe(r, 0, datum(z.prdatum), ZellStil{.formatNummer = ZellStil::kKurzdatumZeit});
        // A null torque leaves its cell empty and is not counted in the extremes.
        if (!moment.isNull()) {
            // The absolute value is taken, so the sign of the reading has no effect on the cell or
            // the axis.
            const double a = std::abs(moment.toDouble());
            b.schreibeZahl(r, 1, a, ZellStil{.zahlenformat = QStringLiteral("0.000")});
            // The row with index 0 sets both extremes; later rows can only widen them.
            if (k == 0 || a > größte)
                größte = k == 0 ? a : std::max(größte, a);
            if (k == 0 || a < kleinste)
                kleinste = k == 0 ? a : std::min(kleinste, a);
        }
        b.schreibe(r, 2, rechts ? z.streuR : z.streuL, ZellStil{.zahlenformat = QStringLiteral("0.0000")});
        b.schreibe(r, 3, z.erdschwere, ZellStil{.zahlenformat = QStringLiteral("0.0000")});
        b.schreibe(r, 4, z.hebelarmNr);
        b.schreibe(r, 5, z.prüfer);
    }
    // A3:F(n+2): grey, solid, thin lines in the automatic colour.
    b.füllen(2, 0, n + 1, 5, kGrau);
    b.rahmen(2, 0, n + 1, 5, ZellStil::kAutomatisch);

    // When no row has a torque, both extremes stay 0.
    const AchsenGrenzen achse = fnc_AchsenSkalierung(größte, kleinste);
    BlattDiagramm d;
    d.art = BlattDiagramm::Art::Linie;
    // There is one series over the data rows, plotting the torque column against the date column.
    d.reihen.push_back({b.name(), 2, n + 1, 0, 1});
    d.zeile = n + 3;   // the top of row n + 4; row n + 3 stays empty
    d.spalte = 0;
    d.yMin = achse.min;
    d.yMax = achse.max;
    d.xKreuzung = achse.min;
    d.legende = false;
    b.diagramm(d);
}
}  // namespace

// Example of the narrow case: größte 1.02 and kleinste 1.00 give oben 1.025, unten 0.995 and
// spanne 0.03. Then rand is 0.01, and the axis runs from 0.99 to 1.03. Example of the wide case: 2
// and 1 give spanne 1.01, so rand is 1.01 and the axis runs from 0.49 to 2.51.
AchsenGrenzen fnc_AchsenSkalierung(double größte, double kleinste)
{
    const double oben = größte + 0.005;
    const double unten = kleinste - 0.005;
    const double spanne = oben - unten;
    const double rand = spanne < 0.04 ? 0.04 - spanne : spanne;
    return {abschneiden(unten - rand / 2), abschneiden(oben + rand / 2)};
}

std::vector<HistorieZeile> fnc_HistorieLesen(Datenbank& db)
{
    std::vector<HistorieZeile> zeilen;
    Recordset rs;
    try {
        rs = db.openSnapshot(QStringLiteral("SELECT * FROM Historie"));
    } catch (const AppError&) {
        // An empty list is returned only when neither a table nor a view named Historie exists;
        // any other open failure is rethrown.
        if (!db.tableNames().contains(QStringLiteral("Historie")) &&
            db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = 'Historie'"))
                    .toInt() == 0)
            return zeilen;   // no query Historie: no rows
        throw;
    }
    const QStringList namen = rs.fieldNames();
    // Field names are matched without regard to case.
    auto feld = [&](const char* name) -> QVariant {
        for (const QString& n : namen)
            if (n.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
                return rs.field(n);
        return {};   // a field missing from the query leaves its column empty
    };
    // The empty case is checked before MoveFirst is called.
    if (rs.RecordCount() == 0)
        return zeilen;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        zeilen.push_back({feld("Prdatum"), feld("Erdschwere"), feld("Nm_rechts"), feld("Streu_R"), feld("Nm_links"),
                          feld("Streu_L"), feld("HebelarmNr"), feld("Prüfer")});
    return zeilen;
}

void fnc_HistorieMappeFüllen(Arbeitsmappe& mappe, const std::vector<HistorieZeile>& zeilen, int sprache)
{
    // An empty history adds no sheets at all.
    if (zeilen.empty())
        return;
    const bool en = sprache == 2;
    Tabellenblatt& r = mappe.blatt(en ? QStringLiteral("Right") : QStringLiteral("Rechts"));
    Tabellenblatt& l = mappe.blatt(en ? QStringLiteral("Left") : QStringLiteral("Links"));
    blattFüllen(r, zeilen, true, sprache);
    blattFüllen(l, zeilen, false, sprache);
    // The Left sheet is left active, with B3, the first torque, selected.
    l.aktivieren();
    l.auswählen(2, 1);   // B3
}

ExportErgebnis fnc_ExportHistorie(Datenbank& db, int sprache, QString* datei, QString* fehler)
{
    QString pfad;
    try {
        const std::vector<HistorieZeile> zeilen = fnc_HistorieLesen(db);
        // An empty history returns before any path is made, so no file is created.
        if (zeilen.empty())
            return ExportErgebnis::Leer;
        pfad = fnc_NeuerExcelPfad(sprache == 2 ? QStringLiteral("LeverArmCalibration")
                                               : QStringLiteral("Hebelarmkalibrierung"));
        // The path is reported as soon as it is known, even when a later step fails.
        if (datei)
            *datei = pfad;
        Arbeitsmappe& mappe = fnc_OpenExcelWorkbook(pfad);
        fnc_HistorieMappeFüllen(mappe, zeilen, sprache);
        // In this branch the written file is kept; fehler is filled only when fnc_ExcelFehler
        // reports an error.
        if (!fnc_ExcelAnzeigen()) {
            if (const std::optional<AppError> e = fnc_ExcelFehler(); e && fehler)
                *fehler = fnc_FehlerText(*e, sprache);
            return ExportErgebnis::Fehler;
        }
        return ExportErgebnis::Geöffnet;
    } catch (const AppError& e) {
        // The file is removed only if a path was already made.
        if (!pfad.isEmpty())
            QFile::remove(pfad);
        if (fehler)
            *fehler = fnc_FehlerText(e, sprache);
        return ExportErgebnis::Fehler;
    }
}
