/*
 * Holds the German and English texts of six recipe windows, each in its own function with one
 * static table that is built on its first call and returned by reference. Each grid begins with
 * the German heads Prüfschritt, Drehzahl in 1/min and Leistung in W at 0 to 2. Head 3 is Prüfart
 * in the three plain recipe windows and SSCode in the two final-inspection ones, which add
 * Messschritte at 4. The step-navigation buttons recur under different control names from window
 * to window, so rows cannot be copied across without renaming.
 */
#include "texts/tables_recipes.h"

namespace {
constexpr auto C = TextArt::Caption;
// H marks the grid column heads, whose index counts columns from 0; every other row has -1.
constexpr auto H = TextArt::ColumnHeader;
}

const TextTabelle& texte_frmRezepte()
{
    // The English captions put the access key on other letters than the German ones, for example
    // C&hange Recipe against Rezept &ändern. Within this table no two English keys coincide.
    static const TextTabelle t{
        {"", -1, C, "Rezepteditor", "Recipe Editor"},
        {"pbÄndRez", -1, C, "Rezept &ändern", "C&hange Recipe"},
        {"pbDelete", -1, C, "Rezept &löschen", "&Delete Recipe"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbNeuRezept", -1, C, "Neues &Rezept", "&New Recipe"},
        {"lbRezeptname", -1, C, "Rezeptauswahl", "Recipes"},
        {"lbToleranz", -1, C, "Spezifikation:", "Specification:"},
        {"DBGridRez", 0, H, "Prüfschritt", "Test Step"},
        {"DBGridRez", 1, H, "Drehzahl in 1/min", "No.of Rev. in rpm"},
        {"DBGridRez", 2, H, "Leistung in W", "Power in W"},
        {"DBGridRez", 3, H, "Prüfart", "Test Type"},
    };
    return t;
}

const TextTabelle& texte_frmNeuRezept()
{
    // pbFirst, pbLast, pbNext and pbPrevious use the same names as the measuring window, while
    // texte_frmÄndRez uses pbLetzter and pbVorheriger for the last and previous steps. The English
    // of lbPrSchritt here is Test Step rather than Number.
    static const TextTabelle t{
        {"", -1, C, "Neues Rezept hinzufügen", "New Recipe"},
        {"pbSave", -1, C, "&Speichern", "&Save"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbAddNew", -1, C, "Ne&u", "&New"},
        {"pbEinfuegen", -1, C, "E&infügen", "&Insert"},
        {"pbLoeschen", -1, C, "&Löschen", "&Delete"},
        {"pbFirst", -1, C, "zum &Ersten", "&First Test Step"},
        {"pbLast", -1, C, "zum &Letzten", "&Last Test Step"},
        {"pbNext", -1, C, "zum &Nächsten", "Ne&xt Test Step"},
        {"pbPrevious", -1, C, "zum &Vorherigen", "&Precious Test Step"},
        {"pbRezSave", -1, C, "Ü&bernehmen", "Take &Over"},
        {"pbKopie", -1, C, "Rezept &kopieren", "&Recipe copy"},
        {"Frame1", -1, C, "Prüfschritt", "Test Step"},
        {"Label1", -1, C, "1/min", "rpm"},
        {"lbRezName", -1, C, "Rezeptname", "Recipe Name"},
        {"lbPrSchritt", -1, C, "Nummer", "Test Step"},
        {"lbDrehzahl", -1, C, "Drehzahl", "Number Of Revolutions"},
        {"lbLeistung", -1, C, "Leistung", "Power"},
        {"lbPrArt", -1, C, "Prüfart", "Test Type"},
        {"lbToleranz", -1, C, "Spezifikation", "Specification"},
        {"DBGrid1", 0, H, "Prüfschritt", "Test Step"},
        {"DBGrid1", 1, H, "Drehzahl in 1/min", "No. Rev. in rpm"},
        {"DBGrid1", 2, H, "Leistung in W", "Power in W"},
        {"DBGrid1", 3, H, "Prüfart", "Test Type"},
    };
    return t;
}

const TextTabelle& texte_frmÄndRez()
{
    // This table has no row with an empty control name. Its Label1 carries the Spezifikation text
    // that texte_frmNeuRezept keeps in lbToleranz.
    static const TextTabelle t{
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbFirst", -1, C, "Zum &Ersten", "&First Step"},
        {"pbLetzter", -1, C, "Zum &Letzten", "&Last Step"},
        {"pbNeu", -1, C, "Ne&u", "Ne&w"},
        {"pbEinfuegen", -1, C, "E&infügen", "&Insert"},
        {"pbLoeschen", -1, C, "&Löschen", "&Delete"},
        {"pbNext", -1, C, "Zum &Nächsten", "&Next Step"},
        {"pbOK", -1, C, "&OK", "&OK"},
        {"pbSpeichern", -1, C, "&Speichern", "&Save"},
        {"pbVorheriger", -1, C, "Zum &Vorherigen", "&Previous Step"},
        {"Label1", -1, C, "Spezifikation", "Specification"},
        {"Label2", -1, C, "1/min", "rpm"},
        {"label3", -1, C, "Rezeptname", "Recipe Name"},
        {"lbDrehzahl", -1, C, "Drehzahl", "No. Of Rev."},
        {"lbLeistung", -1, C, "Leistung", "Power"},
        {"lbPrArt", -1, C, "Prüfart", "Test Type"},
        {"lbPrSchritt", -1, C, "Nummer", "Number"},
        {"DBGridRez1", 0, H, "Prüfschritt", "Test Step"},
        {"DBGridRez1", 1, H, "Drehzahl in 1/min", "No. Rev. in rpm"},
        {"DBGridRez1", 2, H, "Leistung in W", "Power in W"},
        {"DBGridRez1", 3, H, "Prüfart", "Test Type"},
    };
    return t;
}

const TextTabelle& texte_frmEPRezepte()
{
    static const TextTabelle t{
        {"", -1, C, "Rezepteditor", "Recipe Editor"},
        {"lbRezeptname", -1, C, "Rezeptauswahl", "Recipe Name"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbNeuRezept", -1, C, "Neues &Rezept", "Ne&w Recipe"},
        {"pbÄndRez", -1, C, "Rezept än&dern", "&Change Recipe"},
        {"pbDelete", -1, C, "Rezept lö&schen", "&Delete Recipe"},
        {"DBGridRez", 0, H, "Prüfschritt", "Test Step"},
        {"DBGridRez", 1, H, "Drehzahl in 1/min", "No.of Revs in rpm"},
        {"DBGridRez", 2, H, "Leistung in W", "Power in W"},
        {"DBGridRez", 3, H, "SSCode", "Code"},
        {"DBGridRez", 4, H, "Messschritte", "Steps"},
    };
    return t;
}

const TextTabelle& texte_frmEPÄndRez()
{
    // The only two tooltip rows in this file sit at the end and name TextArt::ToolTip directly,
    // because no T alias is declared here. They explain the SSCode and Messschritte captions of
    // the same table.
    static const TextTabelle t{
        {"", -1, C, "Rezept ändern", "Change Recipe"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbFirst", -1, C, "Zum &Ersten", "&First Step"},
        {"pbVorheriger", -1, C, "Zum &Vorherigen", "&Previous Step"},
        {"pbNext", -1, C, "Zum &Nächsten", "&Next Step"},
        {"pbLetzter", -1, C, "Zum &Letzten", "&Last Step"},
        {"pbSpeichern", -1, C, "&Speichern", "&Save"},
        {"pbNeu", -1, C, "Ne&u", "Ne&w"},
        {"label3", -1, C, "Rezeptname", "Recipe Name"},
        {"Label1", -1, C, "Toleranz", "Tolerance"},
        {"lbPrSchritt", -1, C, "Prüfschritt", "Test Step"},
        {"lbDrehzahl", -1, C, "Drehzahl", "No. of Revs"},
        {"lbLeistung", -1, C, "Leistung", "Power"},
        {"lbSSCode", -1, C, "SSCode", "Code"},
        {"laMessSchritte", -1, C, "Messschritte", "Steps"},
        {"Label2", -1, C, "1/min", "rpm"},
        {"DBGridRez1", 0, H, "Prüfschritt", "Test Step"},
        {"DBGridRez1", 1, H, "Drehzahl in 1/min", "No.of Revs in rpm"},
        {"DBGridRez1", 2, H, "Leistung in W", "Power in W"},
        {"DBGridRez1", 3, H, "SSCode", "Code"},
        {"DBGridRez1", 4, H, "Messschritte", "Steps"},
        {"lbSSCode", -1, TextArt::ToolTip, "Schnittstellencode zum Senden und Empfangen von Daten vom Ergometer",
         "Interface code for sending and receiving data from Ergometer"},
        {"laMessSchritte", -1, TextArt::ToolTip, "Anzahl der Messschritte bis zum Speichern",
         "Number of measuring steps until saving"},
    };
    return t;
}

const TextTabelle& texte_frmEPNeuRezept()
{
    // All six rows are captions, and their English texts are lower case throughout, unlike every
    // other table here. There is no grid and no row with an empty control name.
    static const TextTabelle t{
        {"pbSave", -1, C, "&Speichern", "&save"},
        {"pbexit", -1, C, "&Abbrechen", "&cancel"},
        {"lbRezName", -1, C, "Rezeptname", "prescription"},
        {"lbPrSchritt", -1, C, "Prüfschritt", "step"},
        {"lbDrehzahl", -1, C, "Drehzahl", "revolutions"},
        {"lbLeistung", -1, C, "Leistung", "power"},
    };
    return t;
}
