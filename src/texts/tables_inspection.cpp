/*
 * Holds the German and English texts of one window as a single constant table. Each row gives a
 * control name, an index, a text kind and then the German and English strings. The same control
 * name appears once per kind, so pbOK has both a caption row and a tooltip row and a name alone
 * does not pick a row. The table is built on the first call of its function and returned by
 * reference, so callers share one copy for the whole run and no call order is needed.
 */
#include "texts/tables_inspection.h"

namespace {
// C and T are short aliases for the two text kinds used below. The unnamed namespace keeps them
// private to this file, so the other table files can declare the same letters without a clash.
constexpr auto C = TextArt::Caption;
constexpr auto T = TextArt::ToolTip;
}  // namespace

// The level heads 0..300 keep their numbers, and the English deflation-rate
// label keeps the German word, as the window has always shown them.
const TextTabelle& texte_frmEndprüf()
{
    // A function-local static is built once, on the first call, and C++ makes that start
    // thread-safe. Every later call returns the same object, so the reference handed out stays
    // valid for the life of the program.
    static const TextTabelle t{
        {"", -1, C, "Endprüfprotokoll für Ergometer", "Final test protocol for ergometers"},
        {"pbOK", -1, C, "&Speichern", "&Save"},
        {"pbEingNeu", -1, C, "&Neue Eingabe", "&New input"},
        {"pbDrehR", -1, C, "&Drehrichtung", "&Direction of rotation"},
        {"pbMotein", -1, C, "Motor &EIN", "Motor O&N"},
        {"pbMotaus", -1, C, "Motor &AUS", "Motor &OFF"},
        {"pbRezept", -1, C, "Re&zepteditor", "&Recipe"},
        {"pbProtokoll", -1, C, "&Protokolle", "&Protocols"},
        {"pbMessen", -1, C, "&Messen", "&Measuring"},
        {"pbBeenden", -1, C, "&Beenden", "E&xit"},
        {"pbOK", -1, T, "Kopfdaten des aktuellen Protokolls werden gespeichert.",
         "Header data of the current protocol is saved."},
        {"pbEingNeu", -1, T, "Alle Textfelder werden gelöscht", "All text fields are deleted."},
        {"pbDrehR", -1, T, "Zum Wählen der Motordrehrichtung", "To select the direction of rotation for the motor"},
        {"pbMotein", -1, T, "Zum Einschalten des Motors", "To switch on the motor"},
        {"pbMotaus", -1, T, "Zum Ausschalten des Motors", "To switch off the motor"},
        {"pbRezept", -1, T, "Zum Erstellen eines Prüfrezeptes", "To create a test recipe"},
        {"pbProtokoll", -1, T, "Zur Vorschau der gespeicherten Protokolle", "Preview the saved protocols"},
        {"pbMessen", -1, T, "Zum Starten der Endprüfung mit dem gewählten Prüfrezept",
         "To start the final test with the selected test recipe"},
        {"pbBeenden", -1, T, "Zum Beenden der Endprüfung", "To exit the final test"},
        {"Frame1", -1, C, "Endprüfprotokoll", "Final test protocol"},
        {"Label4", -1, C, "Gerätetyp", "Device type"},
        {"Label3", -1, C, "Serien-Nr.", "Serial No."},
        {"Label11", -1, C, "Messkopf-Nr.", "Measuring head No."},
        {"lbKundenname", -1, C, "Kunde", "Customer"},
        {"lbPrüfer", -1, C, "Prüfer", "Inspector"},
        {"lbPrüDatum", -1, C, "Prüfdatum", "Date of test"},
        {"lbKalibriertBis", -1, C, "kalibriert bis", "Calibrated until"},
        {"frBlutdruck", -1, C, "Blutdruckmesswerte", "Measured values of blood pressure"},
        {"Label7", -1, C, "Anzeige des Prüflings [mmHg]", "Display of the unit under test [mmHg]"},
        {"Label8", -1, C, "Messwerte", "Measuring values"},
        {"Label9", -1, C, "Anzeige des Normals [mmHg]", "Display on the working standard [mmHg]"},
        {"lbAblass", -1, C, "Ablassrate [mmHg/sek]", "Ablassrate [mmHg/sec]"},
        {"frSecControl", -1, C, "Sicherheitstechnische Kontrolle", "Electrical safety testing"},
        {"Label18", -1, C, "Ableitstrom [µA]", "Leakage current [µA]"},
        {"Label19", -1, C, "Schutzleiterwiderstand [Ohm]", "Protective conductor resistance [Ohm]"},
        {"Label17", -1, C, "Patientenableitstrom [µA]", "Patient leakage current [µA]"},
        {"lbRezepte", -1, C, "Rezeptauswahl", "Recipe selection"},
        {"Frame3", -1, C, "Einlaufen von Normal und Ergometer", "Running-in of working standard and ergometer"},
        {"Label2", -1, C, "Drehrichtung", "Direction of rotation"},
        {"Label14", -1, C, "Einlaufzeit", "Running-in time"},
    };
    // The const reference gives callers read-only access to the rows without copying them.
    return t;
}
