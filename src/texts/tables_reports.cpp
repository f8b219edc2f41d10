/*
 * Holds the caption tables of the two report windows and the PDF printer dialog. Each is built
 * once, on its first call, in a function-local static and handed out by reference. The thirteen
 * shared rows come from one builder; the second report window copies them and appends its three
 * extra rows, so a change to a shared row reaches both windows.
 */
#include "texts/tables_reports.h"

namespace {
constexpr auto C = TextArt::Caption;

// The thirteen texts both report windows share.
TextTabelle gemeinsam()
{
    return {
        {"", -1, C, "Drucken des Protokolls", "Printing The Protocol"},
        {"OKButton", -1, C, "&Druck", "&Print"},
        {"pbSichern", -1, C, "&Sichern", "&Save"},
        {"CancelButton", -1, C, "&Beenden", "&Cancel"},
        {"rbDruck1", -1, C, "Deckblatt", "Cover Sheet"},
        {"rbDruck2", 0, C, "Messergebnisse ohne Konformität", "Measuring Results without Conformity"},
        {"rbDruck2", 1, C, "Messergebnisse mit Konformität", "Measuring Results with Conformity"},
        {"rbDruck3", -1, C, "STK", "EST"},
        {"rbDruck4", -1, C, "Messergebnisse Blutdruck", "Blood Pressure"},
        {"cbVorschau", -1, C, "Vorschau", "Preview"},
        {"cbKomplett", -1, C, "Komplett", "Complete"},
        {"fraDruck", -1, C, "Drucken", "To Print"},
        {"Label1", -1, C, "Protokoll-Name", "Protocol Name"},
    };
}
}  // namespace

const TextTabelle& texte_frmBericht()
{
    // gemeinsam() builds a fresh vector on each call, so this static is a separate copy from the
    // one held by texte_frmBericht1.
    static const TextTabelle t = gemeinsam();
    return t;
}

const TextTabelle& texte_frmBericht1()
{
    // The lambda runs once; the three extra rows follow the thirteen shared ones, giving sixteen
    // rows.
    static const TextTabelle t = [] {
        TextTabelle r = gemeinsam();
        r.push_back({"pbDelete", -1, C, "&Löschen", "&Delete"});
        r.push_back({"pbDeleteExt", -1, C, "&Erweitertes Löschen", "Delete &Extended"});
        r.push_back({"Label2", -1, C, "Kunde", "Customer"});
        return r;
    }();
    return t;
}

// pbok reads "&OK" in both languages; laCurrentPrinter is written by the window.
const TextTabelle& texte_frmPrinterPDF()
{
    static const TextTabelle t{
        {"", -1, C, "Auswahl des PDF-Druckers", "PDF Printer"},
        {"Label1", -1, C, "Auswahl des PDF-Ablageordners", "Save PDF files in:"},
        {"Label2", 0, C, "Der Ordner muss mit den Druckeinstellungen übereinstimmen!",
         "Folder must correspond with the printer settings!"},
    };
    return t;
}
