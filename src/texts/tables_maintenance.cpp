/*
 * Supplies the fixed German and English texts of three maintenance windows, each from its own
 * function holding one static table. Two of the tables mix captions, tooltips and numbered column
 * heads of a grid. In those heads the number after the control name counts the grid's columns from
 * 0, while every other row carries -1. The tables share no state; each is built on its first call
 * and then returned by reference for the life of the program.
 */
#include "texts/tables_maintenance.h"

namespace {
constexpr auto C = TextArt::Caption;
constexpr auto T = TextArt::ToolTip;
// H is used only for the DBGrid1 column heads; C and T cover all other rows.
constexpr auto H = TextArt::ColumnHeader;
}  // namespace

const TextTabelle& texte_frmSort()
{
    // pbBack has both a caption row and a tooltip row. laVon and laTo keep a trailing space after
    // the colon in both languages, so trimming the strings would change what the window shows.
    static const TextTabelle t{
        {"", -1, C, "Kundendatenbank", "Customer Database"},
        {"pbOK", -1, C, "&OK", "&OK"},
        {"pbBack", -1, C, "&Zurücksetzen", "&Set Back"},
        {"pbAbsteigend", -1, T, "absteigende Sortierung der markierten Spalte", "marked column sort downwards"},
        {"pbAufsteigend", -1, T, "aufsteigende Sortierung der markierten Spalte", "marked column sort upwards"},
        {"pbExcel", -1, T, "Export der Tabelle nach Excel", "export table to Excel"},
        {"pbBack", -1, T, "alles anzeigen", "show all"},
        {"laPLZ", -1, C, "PLZ", "Zip Code"},
        {"laOrt", -1, C, "Ort", "City/Town"},
        {"laKunde", -1, C, "Kunde", "Customer"},
        {"laHerst", -1, C, "Hersteller", "Manufacturer"},
        {"laTyp", -1, C, "Typ", "Type"},
        {"laNextCal", -1, C, "Nächste Kalibrierung", "Next Calibration"},
        {"laVon", -1, C, "von: ", "from: "},
        {"laTo", -1, C, "bis: ", "until: "},
        {"DBGrid1", 0, H, "Kunde", "Customer"},
        {"DBGrid1", 1, H, "Straße", "Street"},
        {"DBGrid1", 2, H, "PLZ", "ZIP Code"},
        {"DBGrid1", 3, H, "Ort", "City/Town"},
        {"DBGrid1", 4, H, "Kalibrierdatum", "Date Of Cal."},
        {"DBGrid1", 5, H, "Nächste Kalibrierung", "Next Calibration"},
        {"DBGrid1", 6, H, "Hersteller", "Manufacturer"},
        {"DBGrid1", 7, H, "Gerätetyp", "Type"},
        {"DBGrid1", 8, H, "Identnummer", "ID Number"},
    };
    return t;
}

const TextTabelle& texte_frmDeleteExtended()
{
    // The grid here has six heads, 0 to 5, against nine in texte_frmSort, and its columns come in
    // a different order. For that reason each window keeps its own head rows instead of sharing
    // one list.
    static const TextTabelle t{
        {"", -1, C, "Erweitertes Löschen", "Delete Extended"},
        {"pbOK", -1, C, "&Beenden", "E&xit"},
        {"pbBack", -1, C, "&Zurücksetzen", "&Set Back"},
        {"pbDelete", -1, C, "&Löschen", "&Delete"},
        {"pbAbsteigend", -1, T, "absteigende Sortierung der markierten Spalte", "marked column sort downwards"},
        {"pbAufsteigend", -1, T, "aufsteigende Sortierung der markierten Spalte", "marked column sort upwards"},
        {"pbBack", -1, T, "alles anzeigen", "show all"},
        {"pbDelete", -1, T, "Der Inhalt der Tabelle wird gelöscht.", "Table content will be deleted."},
        {"laKunde", -1, C, "Kunde", "Customer"},
        {"laOrt", -1, C, "Protokollnummer", "Protokolnumber"},
        {"laTyp", -1, C, "Gerätetyp", "Type"},
        {"laHerst", -1, C, "Identnummer", "ID Number"},
        {"Label6", -1, C, "Kalibrierdatum", "Date Of Cal."},
        {"Label7", -1, C, "von: ", "from: "},
        {"Label8", -1, C, "bis: ", "until: "},
        {"DBGrid1", 0, H, "Protokoll", "Protokol"},
        {"DBGrid1", 1, H, "Kalibrierdatum", "Date Of Cal."},
        {"DBGrid1", 2, H, "Kunde", "Customer"},
        {"DBGrid1", 3, H, "IdentNr", "ID Number"},
        {"DBGrid1", 4, H, "Gerätetyp", "Type"},
        {"DBGrid1", 5, H, "Hersteller", "Manufacturer"},
    };
    return t;
}

const TextTabelle& texte_frmRefresh()
{
    static const TextTabelle t{
        {"", -1, C, "Datenbank-Update", "Database update"},
        {"pbUpdateDb", -1, C, "Datenbank &aktualisieren", "&Update database"},
        {"LaDBleer", -1, C, "Neue Datenbank (Update-CD)", "New database (update disc)"},
    };
    return t;
}
