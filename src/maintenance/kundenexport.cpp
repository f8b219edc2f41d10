/*
 * Writes a query's rows into a spreadsheet sheet named by language, then shows the workbook. Row 0
 * takes up to nine captions, and each record fills its own row with fields 0 to 8: field 4 is
 * written as a date when it parses, and nulls are left blank. An engine error while reading stops
 * with its message. Otherwise the filled rows get a grey frame and fitted columns before display.
 */
#include "maintenance/kundenexport.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/spreadsheet.h"
#include "texts/fehlertexte.h"

QString fnc_ExportVorlage(int sprache)
{
    return sprache == 1 ? QStringLiteral("KundenSort") : sprache == 2 ? QStringLiteral("CustomerOrder") : QString();
}

QString fnc_ExportBlatt(int sprache)
{
    return sprache == 1 ? QStringLiteral("Kunden") : sprache == 2 ? QStringLiteral("Customers") : QString();
}

bool fnc_ExportExcel(Datenbank& db, const QString& sql, const Params& params, int sprache, const QStringList& köpfe,
                     const QString& pfad, QString* fehler, const std::function<void(int)>& fortschritt)
{
    Arbeitsmappe& mappe = fnc_OpenExcelWorkbook(pfad);
    Tabellenblatt& blatt = mappe.blatt(fnc_ExportBlatt(sprache));
    blatt.aktivieren();
    for (int j = 0; j < 9 && j < köpfe.size(); ++j)
        blatt.schreibeText(0, j, köpfe.at(j));
    // Counts records and names their sheet row at once: the first record goes to row 1, below the
    // captions.
    int zeile = 0;
    try {
        for (auto c = db.openForwardOnly(sql, params); !c.EOF_(); c.MoveNext()) {
            ++zeile;
            // With 1200 rows the callback hears 500 and 1000 only.
            if (fortschritt && zeile % 500 == 0)
                fortschritt(zeile);
            for (int j = 0; j < 9; ++j) {
                const QVariant v = c.field(j);
                if (j == 4) {
                    // The calibration date as a date value.
                    const QDate d = leseDatum(v);
                    if (d.isValid()) {
                        blatt.schreibeDatum(zeile, j, d);
                        continue;
                    }
                }
                if (!v.isNull())
                    blatt.schreibeText(zeile, j, v.toString());
            }
        }
    } catch (const AppError& e) {
        // Inside the message's brackets: without a full stop of its own.
        if (fehler)
            *fehler = fnc_FehlerTextImSatz(e, gSprache);
        return false;
    }
    if (zeile > 0) {
        // Rows 0 to zeile and columns 0 to 8; an empty result keeps only the captions, unframed.
        blatt.rahmen(0, 0, zeile, 8, 0xC0C0C0);
        blatt.spaltenbreitenAnpassen();
    }
    blatt.auswählen(0, 0);
    if (!fnc_ExcelAnzeigen()) {
        // The writer's or the system's reason by its kind, inside the brackets too.
        if (const std::optional<AppError> e = fnc_ExcelFehler(); e && fehler)
            *fehler = fnc_FehlerTextImSatz(*e, gSprache);
        return false;
    }
    return true;
}
