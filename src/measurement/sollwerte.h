#pragma once
// The inspector's input between cycles of the measuring window: moving
// through the recipe, the kind of a free step by key, the typed set-points
// and their ranges, the speed trim with its correction factor, and the
// range of a chart typed into the scale dialog.
#include <QString>
#include <optional>

class DatenSteuerung;

// ---- Moving through the recipe -----------------------------------------------------
enum class Navigation { Erster, Vorheriger, Nächster, Letzter };
struct NavigationsErgebnis {
    bool laden = true;   // false: the move did nothing (first/last of no rows)
    bool piep = false;   // the move ran past an end and was put back there
};
// First/last: only with rows. Previous: unless before the first row; past
// the first row back to it with a beep. Next: unless after the last row;
// past the last row back to it with a beep. Raises the data control's errors.
NavigationsErgebnis fnc_Navigieren(DatenSteuerung& d, Navigation n);

// ---- The kind of a free step by key ---------------------------------------------------
// The kind text a key names (upper-cased first) in the language: German 2/D
// speed, 1/L power; English S/2 speed, P/1 power. Nothing for any other key.
std::optional<QString> fnc_MessArtZurTaste(const QString& taste, int sprache);

// ---- Typed set-points -------------------------------------------------------------------
constexpr double kSollDrehzahlMax = 130;   // 1/min
constexpr double kSollLeistungMax = 800;   // W
enum class SollwertUrteil { Ok, KeineZahl, Bereich };
// A set-point text as the user writes numbers: empty is accepted; a text
// that is no number, or a value below 0 or above `max`, is refused.
SollwertUrteil fnc_PrüfeSollwert(const QString& text, double max);
// A set-point as the step drives, stores and lists it: one decimal in the
// user's regional format, as a recipe step's set-points are loaded ("75"
// typed in free input is "75,0" in German, "75.0" in English). A text that
// is no number (an empty one) stays as it is.
QString fnc_SollwertText(const QString& text);

// ---- Speed trim --------------------------------------------------------------------------
struct Trimm {
    double drehzahl = 0;    // the stepped speed
    double faktor = 1;      // the correction factor after the step
};
// The speed text read by its leading number (a comma read as a point), plus
// `schritt`; the factor is the new speed over the recipe speed, unchanged
// when that is 0.
Trimm fnc_SollDrehzahlTrimm(const QString& text, double schritt, double drehzahlRezept, double faktor);

// ---- Range of a chart -------------------------------------------------------------------
enum class SkalaUrteil { Ok, BeginnKeineZahl, BeginnBereich, EndeKeineZahl, EndeBereich };
struct SkalaEingabe {
    SkalaUrteil urteil = SkalaUrteil::Ok;
    double beginn = 0, ende = 0;
};
// The limit of a chart's range: 130 for the speed chart (1), 600 for any other.
int fnc_SkalaGrenze(int chart);
// Begin from -1 to the limit, end from 0 to the limit, read as the user
// writes numbers; the begin is checked first, and a refused begin hides the
// end's check. No test that the begin lies below the end.
SkalaEingabe fnc_PrüfeSkala(const QString& beginn, const QString& ende, int chart);
// A whole number, halves to the even neighbour (12.5 gives 12, 13.5 gives 14).
int fnc_RundeGerade(double wert);
