/*
 * Builds the printed final-inspection protocol from the rows buffered in EP_Bericht5 as an HTML
 * text document, in German or English. The header and the safety and blood-pressure values are
 * read from the first buffered row; the view repeats its header's values on every step row. The
 * step table gets one row per buffered row. fnc_EPBerichtZeigen builds the document and sends it
 * to the print preview.
 */
#include "inspection/ui/bericht_ep.h"
#include "inspection/endpruef.h"
#include "platform/numbers.h"
#include "platform/ui/druckausgabe.h"
#include <QTextDocument>

namespace {

// Both texts are UTF-8 literals; only sprache 1 picks the German one, so 0, 2 or any other value
// gives English.
QString t(int sprache, const char* de, const char* en) { return QString::fromUtf8(sprache == 1 ? de : en); }

// Escaped so that a stored text holding markup characters such as < or & prints as typed and does
// not break the table.
QString zelle(const QVariant& v) { return v.toString().toHtmlEscaped(); }

// Values are stored as the boxes' texts, on whatever workstation: numbers
// print in the user's regional format (with the decimals they were stored
// with), the test date as the regional short date; other texts as stored.
QString wertZelle(const QVariant& v) { return v.isNull() ? QString() : fnc_RegionalWertText(v.toString()).toHtmlEscaped(); }
QString datumZelle(const QVariant& v) { return fnc_RegionalDatumText(v).toHtmlEscaped(); }

}  // namespace

bool fnc_EPBerichtDokument(Datenbank& db, QTextDocument& doc, int sprache)
{
    // Single-character step labels get a leading '0' for sorting only, so "1", "2", "10" sort as
    // "01", "02", "10" instead of "1", "10", "2". Longer labels sort as stored text.
    const Recordset rs = db.openSnapshot(QStringLiteral(
        "SELECT * FROM EP_Bericht5 ORDER BY CASE WHEN length(Prüfschritt) = 1 THEN '0' || Prüfschritt"
        " ELSE Prüfschritt END"));
    // An empty buffer leaves the document untouched and reports false, so nothing is put out.
    if (rs.RecordCount() == 0)
        return false;
    // The header fields come from the first row; every row of the buffer carries the same header
    // columns.
    const auto& k = rs.rows()[0];
    // Columns are found by name in the field list, so the report does not depend on the buffer's
    // column order.
    auto spalte = [&](const char* name) { return k[size_t(rs.fieldNames().indexOf(QString::fromUtf8(name)))]; };
    auto feld = [&](const char* name) { return zelle(spalte(name)); };
    auto wert = [&](const char* name) { return wertZelle(spalte(name)); };

    QString h;
    h += QStringLiteral("<h2>%1</h2>").arg(t(sprache, "Endprüfprotokoll für Ergometer", "Final test protocol for ergometers"));
    h += QStringLiteral("<table cellspacing='0' cellpadding='3'>");
    const std::pair<const char*, std::pair<const char*, const char*>> kopf[] = {
        {"Gerätetyp", {"Gerätetyp", "Device type"}},
        {"SerienNr", {"Serien-Nr.", "Serial No."}},
        {"Messkopf", {"Messkopf-Nr.", "Measuring head No."}},
        {"Kunde", {"Kunde", "Customer"}},
        {"Prüfer", {"Prüfer", "Inspector"}},
        {"Prüfdatum", {"Prüfdatum", "Date of test"}},
        {"kalibriertBis", {"kalibriert bis", "Calibrated until"}},
    };
    for (const auto& [name, text] : kopf) {
        // Only the test date is reformatted as a regional short date; the other header fields
        // print escaped, as stored.
        const bool datum = qstrcmp(name, "Prüfdatum") == 0;
        h += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                 .arg(t(sprache, text.first, text.second), datum ? datumZelle(spalte(name)) : feld(name));
    }
    h += QStringLiteral("</table>");

    h += QStringLiteral("<h3>%1</h3><table border='1' cellspacing='0' cellpadding='3'>")
             .arg(t(sprache, "Sicherheitstechnische Kontrolle", "Electrical safety testing"));
    const std::pair<const char*, std::pair<const char*, const char*>> sicherheit[] = {
        {"IsolationsR", {"Ableitstrom [µA]", "Leakage current [µA]"}},
        {"SchutzleiterR", {"Schutzleiterwiderstand [Ohm]", "Protective conductor resistance [Ohm]"}},
        {"GeräteableitI", {"Patientenableitstrom [µA]", "Patient leakage current [µA]"}},
    };
    for (const auto& [name, text] : sicherheit)
        h += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(t(sprache, text.first, text.second), wert(name));
    h += QStringLiteral("</table>");

    h += QStringLiteral("<h3>%1</h3><table border='1' cellspacing='0' cellpadding='3'><tr><td>%2</td>")
             .arg(t(sprache, "Blutdruckmesswerte", "Measured values of blood pressure"),
                  t(sprache, "Anzeige des Normals [mmHg]", "Display on the working standard [mmHg]"));
    const char* stufen[] = {"auf0", "auf50", "auf100", "auf150", "auf200", "auf250", "auf300"};
    // i * 50 gives the column heads 0, 50, … 300, in the same order as the auf0 … auf300 values in
    // the row below.
    for (int i = 0; i < 7; ++i)
        h += QStringLiteral("<td>%1</td>").arg(i * 50);
    h += QStringLiteral("</tr><tr><td>%1</td>").arg(t(sprache, "Anzeige des Prüflings [mmHg]",
                                                     "Display of the unit under test [mmHg]"));
    for (const char* s : stufen)
        h += QStringLiteral("<td>%1</td>").arg(wert(s));
    h += QStringLiteral("</tr></table><p>%1: %2</p>")
             .arg(t(sprache, "Ablassrate [mmHg/sek]", "Deflation rate [mmHg/sec]"), wert("Ablassrate"));

    h += QStringLiteral("<h3>%1</h3><table border='1' cellspacing='0' cellpadding='3'><tr>")
             .arg(t(sprache, "Prüfschritte", "Test steps"));
    const std::pair<const char*, const char*> köpfe[] = {
        {"Prüfschritt", "Test step"},         {"Soll n [1/min]", "Set n [1/min]"},
        {"Soll P [W]", "Set P [W]"},          {"Ist n Normal [1/min]", "Actual n standard [1/min]"},
        {"Ist M Normal [Nm]", "Actual M standard [Nm]"}, {"Ist P Normal [W]", "Actual P standard [W]"},
        {"Ist n Ergometer [1/min]", "Actual n ergometer [1/min]"}, {"Ergebnis", "Result"}};
    for (const auto& [de, en] : köpfe)
        h += QStringLiteral("<th>%1</th>").arg(t(sprache, de, en));
    h += QStringLiteral("</tr>");
    // The step label and the verdict are texts; the others are values.
    const char* spalten[] = {"Prüfschritt", "Soll_n", "Soll_P", "Ist_n_tamrix", "Ist_D_tamrix", "Ist_P_tamrix",
                             "Ist_n_ergom", "Toleranz"};
    // Each buffered row becomes one table row, in the order set by the query's step sort.
    for (const auto& z : rs.rows()) {
        h += QStringLiteral("<tr>");
        for (const char* s : spalten) {
            const QVariant& v = z[size_t(rs.fieldNames().indexOf(QString::fromUtf8(s)))];
            const bool text = qstrcmp(s, "Prüfschritt") == 0 || qstrcmp(s, "Toleranz") == 0;
            h += QStringLiteral("<td>%1</td>").arg(text ? zelle(v) : wertZelle(v));
        }
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table>");
    doc.setHtml(h);
    return true;
}

bool fnc_EPBerichtZeigen(Datenbank& db, int sprache)
{
    QTextDocument doc;
    if (!fnc_EPBerichtDokument(db, doc, sprache))
        return false;
    // Shown in the print preview with the localized title; the page pattern receives the current
    // page and the page count.
    return fnc_DokumentAusgeben(doc, DruckZiel::Vorschau, t(sprache, "Endprüfprotokoll", "Final test protocol"), {},
                                t(sprache, "Seite %1 von %2", "Page %1 of %2"));
}
