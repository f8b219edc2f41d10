/*
 * Holds the static text tables of the splash, login, main, motor-direction and port-settings
 * windows. Each is built once, on its first call, in a function-local static and returned by
 * reference for the text procedures and the table checker. Three helpers build the main-window
 * texts that depend on state, with German for 1 and English for 2. For any other language the
 * first two return a null QString, while the direction translator returns its input unchanged.
 */
#include "texts/tables_shell.h"
#include "platform/numbers.h"

namespace {
// Short aliases keep each row on one line; the third column selects which property of the control
// the row sets.
constexpr auto C = TextArt::Caption;
constexpr auto T = TextArt::ToolTip;
}  // namespace

const TextTabelle& texte_frmSplash()
{
    static const TextTabelle t = {
        {"lblTagline", -1, C, "Messen und Kalibrieren mit", "Measure And Calibrate With"},
    };
    return t;
}

const TextTabelle& texte_frmLogin()
{
    static const TextTabelle t = {
        {"", -1, C, "Anmeldung", "Registration"},
        {"pbCancel", -1, C, "&Abbrechen", "&Cancel"},
        {"pbOK", -1, C, "&OK", "&OK"},
        {"lblLabels", 0, C, "Prüfername", "Inspector's Name"},
    };
    return t;
}

// One control may appear in several rows of different kinds, as pbKunde does once as caption and
// once as tool tip. Each row is applied on its own and sets a different property, so the order
// between them does not matter.
const TextTabelle& texte_frmDesktop()
{
    // The mnuExtras row has neither language set, so applying the table never touches that menu's
    // title, yet the table checker still requires a control of that name to exist in the window.
    static const TextTabelle t = {
        // Command buttons (pbReset and pbEndprüf stay invisible, captioned all the same).
        {"pbKunde", -1, C, "&Kunde", "&Customer"},
        {"pbGerät", -1, C, "&Gerät", "&Unit"},
        {"pbBeenden", -1, C, "&Beenden", "E&xit"},
        {"pbBlutdruck", -1, C, "B&lutdruck", "&BP"},
        {"pbDrehR", -1, C, "Dre&hrichtung", "Direction Of Rot&ation"},
        {"pbMessen", -1, C, "&TKE", "&FCE"},
        {"pbMotaus", -1, C, "Motor &AUS", "Motor &OFF"},
        {"pbMotein", -1, C, "Motor &EIN", "Motor O&N"},
        {"pbProtokoll", -1, C, "&Protokoll", "&Protocol"},
        {"pbReset", -1, C, "&Reset", "Reset"},
        {"pbRezept", -1, C, "Re&zept", "&Recipe"},
        {"pbSecControl", -1, C, "&STK", "&EST"},
        {"pbEndprüf", -1, C, "&Endprüfung", "Final &Test"},
        // Tool tips.
        {"pbKunde", -1, T, "Zum Wählen und Bearbeiten der Kundendaten", "To select customer data"},
        {"pbGerät", -1, T, "Zum Wählen und Bearbeiten der Gerätedaten des gewählten Kunden", "To select a unit under test"},
        {"pbBeenden", -1, T, "Zum Beenden des Programms", "Exit tamrix 408"},
        {"pbBlutdruck", -1, T, "Erfassen des Blutdruck-Protokolls", "Input mask for blood pressure protocols"},
        {"pbDrehR", -1, T, "Zum Wählen der Motordrehrichtung", "To select the direction of rotation for the motor"},
        {"pbMessen", -1, T, "Zum Starten der Sechs-Runden-Messung", "To start Six-Round-Measuring"},
        {"pbMotaus", -1, T, "Zum Ausschalten des Motors", "To switch off the motor"},
        {"pbMotein", -1, T, "Zum Einschalten des Motors", "To switch on the motor"},
        {"pbProtokoll", -1, T, "Zum Drucken der Protokolle", "To print a protocol"},
        {"pbRezept", -1, T, "Zum Wählen eines Rezeptes", "To select a recipe"},
        {"pbSecControl", -1, T, "Erfassen des Protokolls 'Sicherheitstechnische Kontrolle'",
         "Input mask for 'Electrical Safety Testing'-protocols"},
        // Menus, in the order of the menu bar.
        {"mnuDatei", -1, C, "&Datei", "&File"},
        {"mnuProtokoll", -1, C, "Protokoll", "Protocol"},
        {"mnuBeenden", -1, C, "Beenden", "E&xit"},
        {"mnuSettings", -1, C, "&Einstellungen", "&Settings"},
        {"mnuPDF", -1, C, "PDF-Drucker", "PDF Printer"},
        {"mnuSSParameter", -1, C, "Schnittstellen&parameter", "Interface Parameters"},
        {"mnuEinlaufen", -1, C, "Parameter im Einlaufen", "Running-in parameters"},
        {"mnuStammdaten", -1, C, "Sta&mmdaten", "Master &Data"},
        {"mnuKunden", -1, C, "Kundendaten", "Customer Data"},
        {"mnuGerät", -1, C, "Gerätedaten", "Unit Data"},
        {"mnuRezept", -1, C, "Rezeptdaten", "Recipe Data"},
        {"mnuVerwaltung", -1, C, "&Verwaltung", "Mana&gement"},
        {"mnuProtVerw", -1, C, "Protokolle", "Protocols"},
        {"mnuToleranzen", -1, C, "Spezifikation KE", "Specification KE"},
        {"mnuRezepte", -1, C, "Rezepteditor", "Recipe Editor"},
        {"mnuStartMessen", -1, C, "&TKE", "&Measure"},
        {"mnuKalibrierung", -1, C, "&Kalibrierung", "C&alibration"},
        {"mnuSprache", -1, C, "Spra&che", "&Language"},
        {"mnuDeutsch", -1, C, "Deutsch", "German"},
        {"mnuEnglisch", -1, C, "Englisch", "English"},
        {"mnuExtras", -1, C, nullptr, nullptr},   // keeps "&Extras" in both languages
        {"mnuRoute", -1, C, "Kundendatenbank", "Customer Database"},
        {"mnuUpdate", -1, C, "Datenbank-Update", "Database Update"},
        {"mnuHelp", -1, C, "&?", "&?"},
        // Labels and frames.
        {"Label1", -1, C, "Prüfer", "Inspector"},
        {"Label2", -1, C, "Kunde", "Customer"},
        {"Label3", -1, C, "Gerät", "Unit under test"},
        {"Label4", -1, C, "Geräte-Ident-Nr.", "Unit, Id-No."},
        {"Label5", -1, C, "Einlaufzeit", "Running-in time"},
        {"Label6", -1, C, "Normal", "Working standard"},
        {"Label7", -1, C, "Rezept", "Recipe"},
        {"Label8", -1, C, "Datum", "Date"},
        {"Label11", -1, C, "gestattet die Prüfung, Justage und messtechnische Kontrolle an Kurbelergometern.",
         "permits the testing, adjustment, and diagnosis of defects in Foot Crank Ergometers."},
        {"Label13", -1, C, "Treffen Sie alle notwendigen Vorbereitungen zur Messung und beachten Sie die Bedienanleitung.",
         "Make all necessary preparations for the measurement and observe the contents of the Operating Instructions."},
        {"Label14", -1, C, "Achtung!", "Attention!"},
        {"Label15", -1, C, "Während der Messung darf sich niemand im Bereich rotierender Teile aufhalten.",
         "All persons must keep a safe distance from rotating parts during performance of the measurement."},
        {"Label17", -1, C, "Drehrichtung des Motors", "Direction Of Rotation Of The Motor"},
        {"txtRezName", -1, C, "kalibriert bis", "Calibrated until"},
        {"fraAuswahl", -1, C, "Ausgewählt", "Selected data"},
        {"Frame1", -1, C, "Einlaufen von Normal und Ergometer", "Running-in of working standard and ergometer"},
    };
    return t;
}

// Only the title, the cancel button and the two direction labels are listed; other controls of the
// dialog keep the texts they already show.
const TextTabelle& texte_frmMotorDrehR()
{
    static const TextTabelle t = {
        {"", -1, C, "Drehrichtung des Motors", "Direction Of Rotation Of The Motor"},
        {"pbAbbrechen", -1, C, "&Abbrechen", "&Cancel"},
        {"laLinks", -1, C, "Linkslauf", "Left-Handed"},
        {"laRechts", -1, C, "Rechtslauf", "Right-Handed"},
    };
    return t;
}

// Captions only: the title, the labels and two buttons. There are no list rows, so applying this
// table never changes the entries of the filled lists.
const TextTabelle& texte_frmInterface()
{
    static const TextTabelle t = {
        {"", -1, C, "Schnittstellenparameter einstellen", "Interface Parameters"},
        {"lbBaud", -1, C, "Baud", "Baud"},
        {"lbDatenbits", -1, C, "Datenbits", "Data Bits"},
        {"lbParitaet", -1, C, "Parität", "Parity"},
        {"lbStopbits", -1, C, "Stoppbits", "Stop Bits"},
        {"pbOK", -1, C, "&OK", "&OK"},
        {"pbExit", -1, C, "&Abbrechen", "&Cancel"},
    };
    return t;
}

// Joins the standard's name and serial number with a language-specific label. For example, sprache
// 2 with normal "N1" and serienNr "123" gives "N1 Serial No. 123"; empty inputs are joined as they
// are, leaving the bare label with its blanks.
QString fnc_TextNormal(int sprache, const QString& normal, const QString& serienNr)
{
    if (sprache == 1)
        return normal + QStringLiteral(" SerienNr. ") + serienNr;
    if (sprache == 2)
        return normal + QStringLiteral(" Serial No. ") + serienNr;
    // Any sprache other than 1 or 2 yields a null QString, not an empty one, so callers can tell
    // it apart with isNull().
    return QString();
}

// Prefixes the due date with a language-specific sentence; the date's format is left to
// fnc_RegionalDatum.
QString fnc_TextHebelarmFällig(int sprache, const QDate& fällig)
{
    if (sprache == 1)
        return QStringLiteral("Nächste Hebelarmkalibrierung fällig am ") + fnc_RegionalDatum(fällig);
    if (sprache == 2)
        return QStringLiteral("Next lever arm calibration: ") + fnc_RegionalDatum(fällig);
    // Null QString for an unknown language, as in fnc_TextNormal.
    return QString();
}

// Translates only into the target language: with 1 it maps the English words to German, with 2 the
// German words to English. A word already in the target language matches nothing and falls
// through, so a second call on an already translated label leaves it unchanged.
QString fnc_DrehrichtungÜbersetzen(const QString& wort, int sprache)
{
    if (sprache == 1) {
        if (wort == QLatin1String("Right"))
            return QStringLiteral("Rechtslauf");
        if (wort == QLatin1String("Left"))
            return QStringLiteral("Linkslauf");
    } else if (sprache == 2) {
        // For example, sprache 2 with "Rechtslauf" gives "Right", while "Right" itself comes back
        // as "Right".
        if (wort == QLatin1String("Rechtslauf"))
            return QStringLiteral("Right");
        if (wort == QLatin1String("Linkslauf"))
            return QStringLiteral("Left");
    }
    // Reached for any other word, including other spellings, and for any sprache other than 1 or
    // 2.
    return wort;
}
