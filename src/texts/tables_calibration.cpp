/*
 * Supplies the German and English texts of the rig-calibration windows. Seven static TextTabelle
 * tables hold rows keyed by control name, and a set of functions pick the few texts that depend on
 * the language number and the calibration step. Each texte_ function builds its table once and
 * returns it by reference. The fnc_ functions treat sprache 1 as German and 2 as English; for any
 * other value, and for steps they do not handle, they return a null QString or a DialogText of two
 * null strings. fnc_TextVorStatNPK and fnc_VorStatNPKLinks test the same case, so the step-4 text
 * and its left alignment go together.
 */
#include "texts/tables_calibration.h"

namespace {
// C tags a row as a control's caption and H as a grid column's header. Only frmHistory's table
// uses H.
constexpr auto C = TextArt::Caption;
constexpr auto H = TextArt::ColumnHeader;

// Decodes a literal's bytes as UTF-8, so the umlauts and ß in the step texts keep their letters in
// the returned QString.
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// Row fields: control name, column index (-1 for a text that does not belong to a column),
// TextArt, German, English. The row with an empty name is the window's own caption.
const TextTabelle& texte_frmVorStatNPK()
{
    // lblTitle is chosen by the lever-arm step (fnc_TextVorStatNPK).
    static const TextTabelle t = {
        {"", -1, C, "Vorbereitung der statischen Nullpunktkorrektur", "Preparation For The Static Zero-Point Correction"},
        {"pbOK", -1, C, "&Weiter", "&Continue"},
        {"Label1", -1, C, "Achtung!", "Attention!"},
    };
    return t;
}

const TextTabelle& texte_frmStatMessen()
{
    // Like every table here, it is built on the first call and never changed, so the reference
    // returned below stays valid to the end of the program.
    static const TextTabelle t = {
        {"", -1, C, "Statische Nullpunktkorrektur und Verstärkungskontrolle", "Static Zero-Point And Amplifier Correction"},
        {"pbAbbrechen", -1, C, "&Abbrechen", "&Cancel"},
        {"pbReset", -1, C, "&Reset", "&Reset"},
        {"pbWeiter", -1, C, "&Weiter", "C&ontinue"},
        {"Label3", -1, C, "Referenzwert", "Reference Value"},
        {"Label4", -1, C, "Messwert", "Measuring Value"},
        {"Label5", -1, C, "Differenz", "Difference"},
        {"laMeldung", -1, C, "Statische Nullpunkt-Korrektur beendet", "Static zero-point correction is terminated."},
    };
    return t;
}

const TextTabelle& texte_frmNachStatNPK()
{
    static const TextTabelle t = {
        {"", -1, C, "Ende der statischen Nullpunktkorrektur", "End Of The Static Zero-point Correction"},
        {"pbOK", -1, C, "&Weiter", "&Continue"},
        {"Label1", -1, C, "Achtung!", "Attention!"},
        {"lblTitle", -1, C,
         "\r\rVor Beginn der Messung ist die Kreuzgelenkwelle am Normal anzukoppeln und auszurichten.",
         "\r\rBefore beginning the measurement, the universal joint shaft has to be coupled to the normal, and aligned"},
    };
    return t;
}

const TextTabelle& texte_frmKalibrierung()
{
    static const TextTabelle t = {
        {"", -1, C, "Hebelarmkalibrierung", "Lever Arm Calibration"},
        {"pbAbbrechen", -1, C, "&Abbrechen", "&Cancel"},
        {"Label1", -1, C, "Motor-Drehrichtung", "Direction Of Rotation Of The Motor"},
        {"Label2", -1, C, "Einlaufen", "Running-in"},
        {"Label3", -1, C, "Statische Nullpunkt-Korrektur", "Static Zero-Point Correction"},
        {"Label4", -1, C, "Hebelarmkalibrierung 1. Seite", "Lever Arm Calibration Side 1"},
        {"Label5", -1, C, "Rest-Einlaufzeit", "Remaining Running-in Time "},
        {"Label6", -1, C, "Hebelarmkalibrierung 2. Seite", "Lever Arm Calibration Side 2"},
        {"Frame1", -1, C, "Programmfortschritt", "State Of The Program"},
    };
    return t;
}

const TextTabelle& texte_frmOberfl()
{
    static const TextTabelle t = {
        {"", -1, C, "Fallbeschleunigung", "Surficial Gravity"},
        {"pbAbbrechen", -1, C, "&Abbrechen", "&Cancel"},
        {"pbWeiter", -1, C, "&Weiter", "C&ontinue"},
        {"Label1", -1, C, "Bitte geben Sie die am Messort gültige Fallbeschleunigung g ein:",
         "Please enter the surficial gravity g valid for the place of measurement:"},
    };
    return t;
}

const TextTabelle& texte_frmMomentKal()
{
    static const TextTabelle t = {
        {"", -1, C, "Hebelarmkalibrierung", "Lever Arm Calibration"},
        {"pbAbbrechen", -1, C, "&Abbrechen", "&Cancel"},
        {"pbReset", -1, C, "&Reset", "&Reset"},
        {"pbWeiter", -1, C, "&Wechseln", "C&hange"},
        {"pbWiederholen", -1, C, "Wieder&holen", "Re&peat"},
        {"Label1", -1, C, "Links", "Left"},
        {"Label3", -1, C, "Referenzwert", "Reference Value"},
        {"Label9", -1, C, "Messwert", "Measuring Value"},
        {"Label11", -1, C, "Differenz", "Difference"},
        {"laStreu", -1, C, "Streubreite", "Spread"},
        {"Label7", -1, C, "Rechts", "Right"},
        {"Label8", -1, C, "Moment", "Moment"},
        {"Frame1", -1, C, "Relative Abweichung Rechts", "Relative Tolerance - Right"},
        {"Frame2", -1, C, "Relative Abweichung Links", "Relative Tolerance - Left"},
    };
    return t;
}

const TextTabelle& texte_frmHistory()
{
    // dbgHistory gets one ColumnHeader row per column, numbered 0 to 6 in the second field. The
    // English headers put their unit on a second line with \r, while the German ones stay on one
    // line.
    static const TextTabelle t = {
        {"", -1, C, "Kalibrierhistorie", "Calibration History"},
        {"pbDSLöschen", -1, C, "&Datensatz löschen", "&Delete Data Record"},
        {"pbExcel", -1, C, "&Export Excel", "&Export Excel"},
        {"pbExit", -1, C, "&OK", "&OK"},
        {"dbgHistory", 0, H, "Prüfer", "Inspector"},
        {"dbgHistory", 1, H, "Datum", "Date"},
        {"dbgHistory", 2, H, "Fallbeschleunigung in m/s²", "Surficial Gravity\rin m/s²"},
        {"dbgHistory", 3, H, "Rechts in N m", "Right\rin N m"},
        {"dbgHistory", 4, H, "Streubreite in N m", "Std.Deviation\rin N m"},
        {"dbgHistory", 5, H, "Links in N m", "Left\rin N m"},
        {"dbgHistory", 6, H, "Streubreite in N m", "Std.Deviation\rin N m"},
    };
    return t;
}

// Example: sprache 2 with step 4 gives the six English lines, and sprache 1 with step 0 gives the
// German uncoupling note. Sprache 3, or step 1 in either language, gives a null QString.
QString fnc_TextVorStatNPK(int sprache, int kalibrierSchritt)
{
    if (sprache != 1 && sprache != 2)
        return QString();
    // Only 1 and 2 pass the check above, so de being false means English.
    const bool de = sprache == 1;
    if (kalibrierSchritt == 0)
        return de ? u("\rVor Durchführung der statischen Nullpunktkorrektur ist die Kreuzgelenkwelle am Normal abzukoppeln.")
                  : u("Before implementing the static zero-point correction, the universal joint shaft has to be "
                      "uncoupled from the normal");
    if (kalibrierSchritt == 4)
        return de ? u("1.Modus Hebelarmkalibrierung einschalten. \r"
                      "2.Mit Break-Taste Markierung am Sechskant\r"
                      "    senkrecht nach oben positionieren\r"
                      "3.Hebelarm für Linkskalibrierung 30 s an\r"
                      "    Sechskant waagerecht anhängen\r"
                      "4.Hebelarm abkoppeln")
                  : u("1.Switch on mode Lever Arm Calibration. \r"
                      "2.Align the mark on hexagon in vertical position\r"
                      "    with the help of the 'Break' button.\r"
                      "3.Mount the lever arm for the left-handed calib.\r"
                      "    on the hexagon in horizontal position for 30 s.\r"
                      "4.Uncouple the lever arm.");
    return QString();
}

bool fnc_VorStatNPKLinks(int sprache, int kalibrierSchritt)
{
    // Mirrors the step-4 branch of fnc_TextVorStatNPK. It is true exactly when that function
    // returns the six-line text, and false for the step-0 note and for every null result.
    return (sprache == 1 || sprache == 2) && kalibrierSchritt == 4;
}

QString fnc_VorStatNPKEntwurf()
{
    // Builds one line with no \r: the four English steps joined by runs of 15, 8, 24 and 10
    // spaces.
    return u("1. Switch on mode Lever Arm Calibration.") + QString(15, QLatin1Char(' ')) +
           u("2. Align the mark on hexagon in vertical position") + QString(8, QLatin1Char(' ')) +
           u("with the help of the 'Break' button.") + QString(24, QLatin1Char(' ')) +
           u("3. Mount the lever arm for the left-handed calib.") + QString(10, QLatin1Char(' ')) +
           u("on the hexagon in horizontal positions for 30 s. 4. Uncouple the lever arm.");
}

// Only steps 5 and 8 have texts. The first string is the short heading and the second the mounting
// instruction, with \r breaking it into lines.
DialogText fnc_TextNachStatNPKSchritt(int sprache, int kalibrierSchritt)
{
    if (sprache != 1 && sprache != 2)
        return {};
    const bool de = sprache == 1;
    if (kalibrierSchritt == 5)
        return de ? DialogText{u("Vorbereitung der Hebelarmkalibrierung"),
                               u("Montieren Sie den Hebelarm für Linkskalibrierung, wie in der Bedienungsanleitung "
                                 "beschrieben.\rBitte achten Sie auf eine waagerechte Ausrichtung des Hebelarms!")}
                  : DialogText{u("Preparations For The Lever Arm Calibration"),
                               u("Mount the lever arm for left-handed calibration as described in the Operating "
                                 "Instructions.\rMake sure the lever arm is in horizontal position!")};
    if (kalibrierSchritt == 8)
        return de ? DialogText{u("Vorbereitung der Hebelarmkalibrierung"),
                               u("Montieren Sie den Hebelarm auf der anderen Seite.\r"
                                 "Bitte achten Sie auf eine waagerechte Ausrichtung des Hebelarms!")}
                  : DialogText{u("Preparation For The Lever Arm Calibration"),
                               u("Mount lever arm on the other side.\rMake sure the lever arm is in horizontal position!")};
    // Any other step, for example 6, returns a DialogText whose two strings are both null.
    return {};
}

// Tests the language by equality alone, so sprache 0 or 3 falls through to two null strings.
DialogText fnc_TextNachStatNPKWiederholen(int sprache)
{
    if (sprache == 1)
        return {u("Vorbereitung der Hebelarmkalibrierung"),
                u("Montieren Sie den Hebelarm wie in der Bedienungsanleitung beschrieben.\r"
                  "Bitte achten Sie auf eine waagerechte Ausrichtung des Hebelarms!")};
    if (sprache == 2)
        return {u("Preparations For The Lever Arm Calibration"),
                u("Mount the lever arm as described in the Operating Instructions.\r"
                  "Make sure the lever arm is in horizontal position!")};
    return {};
}

// The same language rule applies: 1 gives German, 2 gives English, and anything else gives an
// empty DialogText.
DialogText fnc_TextToleranz(int sprache)
{
    if (sprache == 1)
        return {u("Toleranzüberschreitung"),
                u("Gerät ausschalten, wieder einschalten,\rEinlaufzeit einhalten und statische Korrektur "
                  "wiederholen.\r\rBei erneuter Toleranzüberschreitung Hotline anrufen.")};
    if (sprache == 2)
        return {u("Tolerance Exeeded"),
                u("Switch the unit under test off, then switch it on again!\rAwait the end of running-in time and "
                  "repeat the static correction.\r\rIn case of deviations, please call the service!")};
    return {};
}

// Only English gets a text. Sprache 1 and every other value get a null QString, so no English
// label replaces the design text.
QString fnc_TextKalibrierungHistorie(int sprache)
{
    return sprache == 2 ? QStringLiteral("&History") : QString();
}

// As above, a text comes back only for sprache 2; every other value returns a null QString.
QString fnc_TextHistorieGitterTitel(int sprache)
{
    return sprache == 2 ? QStringLiteral("Lever Arm Calibration") : QString();
}
