#pragma once
// The step engine of the two step editors: the new-recipe window works on the
// steps of Rezepte at once, the change window on the edit buffer ÄndRez_temp.
// Both keep a recipe's steps numbered 1..N without gaps; every change that
// takes more than one statement runs in one transaction.
//
// The field rules are plain functions of the typed texts:
//  - numbers are read as whole texts in the regional number format; the new
//    window removes the dots first;
//  - speed: new window 0 < n <= 120, change window 0 <= n <= 120; power 0..600;
//  - torque = power / speed * 60 / 2 / 3.14 (0 at speed 0), read from the
//    texts with a comma turned into a point; above 60 N m is refused;
//  - a save (and an insert-before) passes completeness, both ranges and the
//    torque, so only numbers the checks accepted are stored.
#include "platform/database.h"
#include <QString>
#include <optional>

enum class SchrittTabelle { Rezepte, Puffer };
// The table's name in statements.
QString fnc_SchrittTabellenName(SchrittTabelle t);

// Which window's rules apply.
enum class SchrittFenster { NeuRezept, ÄndRez };

struct Schritt {
    int nr = 0;
    double drehzahl = 0;
    double leistung = 0;
    int prüfart = 0;   // 1 power, 2 speed, 0 none
};

// ---- Kinds ----------------------------------------------------------------------------
// The whole text: the power text of either language 1, the speed text 2, else 0.
int fnc_PrüfartAusText(const QString& text);
// The first letter: "L" or "P" 1, "D" or "S" 2, anything else 0.
int fnc_PrüfartAusAnfang(const QString& text);
// A kind shortcut key of the language (1 German, 2 English): the item it puts
// into the kind box, an empty text for any other key (the box is emptied), a
// null text when the language sets nothing.
QString fnc_PrüfartTaste(const QString& taste, int sprache);

// ---- Field checks -----------------------------------------------------------------------
enum class Feldbefund { Gut, Leer, KeineZahl, Bereich };
// The regional reading of a field as the window reads it (the new window
// without dots); nullopt when it is no number.
std::optional<double> fnc_SchrittZahl(const QString& text, SchrittFenster f);
Feldbefund fnc_DrehzahlBefund(const QString& text, SchrittFenster f);
Feldbefund fnc_LeistungBefund(const QString& text, SchrittFenster f);

// A number as the step fields show it: in the regional format, no group separators.
QString fnc_SchrittZahlText(const QVariant& wert);

// The torque of a step in N m from the two texts (comma turned into a point,
// the leading number read); 0 at speed 0.
double fnc_Drehmoment(const QString& drehzahl, const QString& leistung);
bool fnc_DrehmomentZulässig(const QString& drehzahl, const QString& leistung);

struct SchrittEingabe {
    QString drehzahl, leistung, prüfart;
};
// Completeness: speed, power and a kind text of the language. `fehlend` is the
// German list of what is missing (" die Drehzahl", ", Leistung", " und Prüfart").
bool fnc_SchrittVollständig(const SchrittEingabe& e, int sprache, QString* fehlend = nullptr);

enum class SchrittBefund { Gut, Unvollständig, DrehzahlKeineZahl, DrehzahlBereich, LeistungKeineZahl,
                           LeistungBereich, Drehmoment };
struct SchrittPrüfung {
    SchrittBefund befund = SchrittBefund::Gut;
    QString fehlend;     // with Unvollständig
    double drehzahl = 0, leistung = 0;
};
// The checks of a save, in order: completeness, speed range, power range, torque.
SchrittPrüfung fnc_SchrittPrüfen(const SchrittEingabe& e, SchrittFenster f, int sprache);

// ---- Statements -------------------------------------------------------------------------
// The highest step number of the recipe, 0 when it has none.
int fnc_HöchsterSchritt(Datenbank& db, SchrittTabelle t, int32_t rezeptID);
bool fnc_SchrittVorhanden(Datenbank& db, SchrittTabelle t, int32_t rezeptID, int nr);
// Writes the step: its row when the number exists, else a new row (the number
// must then be the next one). Returns true when a row was added.
bool fnc_SchrittSpeichern(Datenbank& db, SchrittTabelle t, int32_t rezeptID, const Schritt& s);
// Inserts the step before step s.nr: steps s.nr..max move up by one, from the
// top, then the step is added as s.nr. One transaction. s.nr may be max + 1.
void fnc_SchrittEinfügen(Datenbank& db, SchrittTabelle t, int32_t rezeptID, const Schritt& s);
// Deletes step k and moves k+1..max down by one, from the bottom. One transaction.
// Returns the highest number before the delete.
int fnc_SchrittLöschen(Datenbank& db, SchrittTabelle t, int32_t rezeptID, int k);
