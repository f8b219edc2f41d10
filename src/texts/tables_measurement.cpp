/*
 * Holds the German and English texts of the measurement windows, one static table per window, each
 * built on its first call and returned by reference. texte_frmMessen is the largest table. It
 * mixes button captions, tooltips for the same buttons, labels, frames and the column heads of two
 * grids: DBGrid1 with nine heads numbered 0 to 8 and DBGrid2 with eight numbered 0 to 7. The other
 * five tables hold captions only, and no table depends on another or on any call order.
 */
#include "texts/tables_measurement.h"

namespace {
constexpr auto C = TextArt::Caption;
constexpr auto T = TextArt::ToolTip;
// H serves only the two grid-head blocks of texte_frmMessen; no other table in this file uses T or
// H.
constexpr auto H = TextArt::ColumnHeader;
}  // namespace

const TextTabelle& texte_frmMessen()
{
    // pbPlus and pbMinus have tooltip rows but no caption rows. Their German tooltips name a step
    // of 0,1, written with a decimal comma, while the English ones give no step size. The two
    // grids share heads 0 to 6. DBGrid1 then splits its last column into 7 and 8, without and with
    // MU, where DBGrid2 has a single Toleranz head at 7.
    static const TextTabelle t{
        {"", -1, C, "Messwerte", "Measuring Values"},
        {"pbAbbrechen", -1, C, "&Beenden", "&Terminate"},
        {"pbFirst", -1, C, "zum &Ersten", "&First"},
        {"pbPrevious", -1, C, "zum &Vorherigen", "&Previous"},
        {"pbNext", -1, C, "zum &Nächsten", "&Next"},
        {"pbLast", -1, C, "zum &Letzten", "&Last"},
        {"pbAusführen", -1, C, "A&usführen", "&Execute"},
        {"pbMessen", -1, C, "Aktueller &Prüfschritt", "&Actual test step"},
        {"pbFreieEing", -1, C, "&Freie Eingabe", "Free &input"},
        {"pbDynMess", -1, C, "&Dynamische Messung", "&Dynamic measurement"},
        {"pbSpeichern", -1, C, "&Speichern", "&Save"},
        {"pbÜbernehmen", -1, C, "Überne&hmen", "Take &over"},
        {"pbDrehzNull", -1, C, "Dreh&zahl Null", "No. of revs &zero"},
        {"pbMessenStart", -1, C, "&Messen starten", "Start &measure"},
        {"pbAbbrechen", -1, T, "Abbrechen der MTK", "Discontinue the MTC"},
        {"pbFirst", -1, T, "Zum ersten Prüfschritt des Rezeptes", "First Test Step of the Recipe"},
        {"pbPrevious", -1, T, "Zum vorherigen Prüfschritt des Rezeptes", "Previous test step of the recipe"},
        {"pbNext", -1, T, "Zum nächsten Prüfschritt des Rezeptes", "Next test step of the recipe"},
        {"pbLast", -1, T, "Zum Letzten Prüfschritt des Rezeptes", "Last test step of the recipe"},
        {"pbAusführen", -1, T, "Ausführen des aktuellen Prüfschritts", "Execute the actual test step"},
        {"pbMessen", -1, T, "Zurück zum aktuellen Prüfschritt eines Rezeptes", "Back to the actual text step of the recipe"},
        {"pbFreieEing", -1, T, "Zur Freien Eingabe eines Prüfschritts", "Free input of a test step"},
        {"pbDynMess", -1, T, "Zur dynamischen Messung", "Dynamic measurement"},
        {"pbSpeichern", -1, T, "Speichern des aktuellen Messwertes", "Save the actual measuring value"},
        {"pbÜbernehmen", -1, T, "Zum Übernehmen des Korrekturfaktors beim Messen", "Take over the correction factor for measuring"},
        {"pbPlus", -1, T, "Zum Erhöhen der Drehzahl um 0,1", "To Increment the Number of Revolutions"},
        {"pbMinus", -1, T, "Zum Erniedrigen der Drehzahl um 0,1", "To Decrement the Number of Revolutions"},
        {"pbMessenStart", -1, T, "Zum Starten der Sechs-Runden-Messung", "Start 6-Rounds-Measurement"},
        {"label3", -1, C, "Rezeptname:", "Recipe Name:"},
        {"Label1", -1, C, "zul. Grenzabweichung:", "Tolerance:"},
        {"Frame1", -1, C, "Prüfschritt", "Test Step"},
        {"lbDrehzahl", -1, C, "Drehzahl", "Number of Revolutions"},
        {"Label2", -1, C, "1/min", "rpm"},
        {"lbLeistung", -1, C, "Leistung", "Power"},
        {"lbPrArt", -1, C, "Prüfart", "Test Type"},
        {"Frame2", -1, C, "Korrekturfaktor", "Correction Factor"},
        {"fraMesswerte", -1, C, "Aktuelle Messwerte", "Actual Measuring Value"},
        {"Label5", -1, C, "Drehzahl", "Number of Revs"},
        {"Label13", -1, C, "in 1/min", "in rpm"},
        {"Label6", -1, C, "Drehmoment", "Torque"},
        {"Label14", -1, C, "in N m", "in N m"},   // English keeps the layout text, the same
        {"Label7", -1, C, "Leistung", "Power"},
        {"Label15", -1, C, "in W", "in W"},
        {"Label17", -1, C, "Drehzahl", "Number of Revs"},
        {"Label16", -1, C, "in 1/min", "in rpm"},
        {"Label22", -1, C, "Messschritte", "Steps"},
        {"fraAnzeigen", -1, C, "Anzeige der gespeicherten Messwerte", "Saved Measuring Values"},
        {"Label10", -1, C, "Sollwerte", "Desired Value"},
        {"Label9", -1, C, "Messwerte Normal", "Measuring Values Working Standard"},
        {"Label11", -1, C, "Ergometer", "Ergometer"},
        {"Label12", -1, C, "Einhaltung der zul. Grenzabweichung", "Valuation"},
        {"Label18", -1, C, "Messwerte tamrix", "Measuring Values tamrix"},
        {"Label19", -1, C, "Bewertung", "Valuation"},
        {"DBGrid1", 0, H, "Prüfschritt", "Test Step"},
        {"DBGrid1", 1, H, "Drehzahl", "No.of Revs"},
        {"DBGrid1", 2, H, "Leistung", "Power"},
        {"DBGrid1", 3, H, "Drehzahl", "No.of Revs"},
        {"DBGrid1", 4, H, "Drehmoment", "Torque"},
        {"DBGrid1", 5, H, "Leistung", "Power"},
        {"DBGrid1", 6, H, "Drehzahl", "No.of Revs"},
        {"DBGrid1", 7, H, "ohne Berück. MU", "without MU"},
        {"DBGrid1", 8, H, "mit Berück. MU", "with MU"},
        {"DBGrid2", 0, H, "Prüfschritt", "Test Step"},
        {"DBGrid2", 1, H, "Drehzahl", "No.of Revs"},
        {"DBGrid2", 2, H, "Leistung", "Power"},
        {"DBGrid2", 3, H, "Drehzahl", "No.of Revs"},
        {"DBGrid2", 4, H, "Drehmoment", "Torque"},
        {"DBGrid2", 5, H, "Leistung", "Power"},
        {"DBGrid2", 6, H, "Drehzahl", "No.of Revs"},
        {"DBGrid2", 7, H, "Toleranz", "Tolerance"},
    };
    return t;
}

const TextTabelle& texte_frmProtokollNr()
{
    // The three ob rows carry no & in either language, unlike the pbexit button caption.
    static const TextTabelle t{
        {"", -1, C, "Prüfprotokoll", "Test Protocol"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"obNeu", -1, C, "neu", "New"},
        {"obVorhanden", -1, C, "vorhanden", "Existing"},
        {"obLetztes", -1, C, "letztes", "Last"},
        {"Label1", -1, C, "Protokoll-Name", "Protocol Name"},
    };
    return t;
}

const TextTabelle& texte_frmProtokollNr_1()
{
    // lbProtoName keeps a trailing space after its colon in both languages, while lbProtokollNr
    // has none.
    static const TextTabelle t{
        {"", -1, C, "Prüfprotokoll", "Test Protocol"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"lbProtoName", -1, C, "Protokollname: ", "Protocol Name: "},
        {"lbProtokollNr", -1, C, "Protokoll-Nr.:", "Protocol Number:"},
    };
    return t;
}

const TextTabelle& texte_frmMeldung()
{
    // Neither label carries an &, so these rows define no access keys.
    static const TextTabelle t{
        {"", -1, C, "Meldung", "Message"},
        {"laMeldung1", -1, C, "Achtung!", "Attention!"},
        {"laMeldung2", -1, C, "Nächster Prüfschritt!", "Next Test Step!"},
    };
    return t;
}

const TextTabelle& texte_frmGraphLite()
{
    // Here pbBeenden's German caption &Beenden becomes &Cancel in English, while texte_frmMessen
    // renders the same German caption as &Terminate.
    static const TextTabelle t{
        {"", -1, C, "Messdaten", "Measuring Data"},
        {"pbBeenden", -1, C, "&Beenden", "&Cancel"},
        {"fraDrehzahl", -1, C, "Drehzahl", "Number Of Revolutions"},
        {"Label1", -1, C, "1/min", "rpm"},
        {"fraLeistung", -1, C, "Leistung", "Power"},
        {"Label6", -1, C, "Legende:", "Legend:"},
        {"Label3", -1, C, "Max. Toleranz", "Max. Tolerance"},
        {"Label4", -1, C, "Min. Toleranz", "Min. Tolerance"},
        {"Label5", -1, C, "Ist - Wert", "Actual Value"},
    };
    return t;
}

const TextTabelle& texte_frmSetScale()
{
    // The button row is named CancelButton rather than with a pb prefix, and its caption has no &
    // in either language.
    static const TextTabelle t{
        {"", -1, C, "Eingabe Skalierung", "Input Scale"},
        {"Frame1", -1, C, "Skalierung", "Scale"},
        {"Label1", -1, C, "Beginn", "Begin"},
        {"Label2", -1, C, "Ende", "End"},
        {"CancelButton", -1, C, "Abbrechen", "Cancel"},
    };
    return t;
}
