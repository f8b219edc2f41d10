#pragma once
// Final-inspection recipes: headers (EP_Rezeptnamen: name, tolerance class,
// last-used mark) and steps (EP_Rezepte: speed, power, the ergometer's load
// command SSCode, readings per step), their field rules and the statements of
// the list, the change window (on the edit buffer ÄndRez_temp) and the
// new-recipe window. Changes of several statements run in one transaction.
#include "platform/database.h"
#include <QString>
#include <QStringList>
#include <optional>

// ---- Classes -------------------------------------------------------------------------
// The four classes the recipe windows offer, in their order (German in both
// languages, stored as shown).
const QStringList& fnc_EPKlassen();
bool fnc_EPKlasseGültig(const QString& text);
// The class a shortcut letter puts into the class box (M, S, O, T, either
// case); a null text for any other key.
QString fnc_EPKlassenTaste(const QString& taste);

// ---- Step fields ----------------------------------------------------------------------
// The load command of a step from the power text: "W" + the text padded with
// zeros to three characters + "[13]"; "" for an empty text or more than three
// characters.
QString fnc_BuildSSCode(const QString& leistung);

enum class EPBefund { Gut, Leer, KeineZahl, Bereich };
enum class EPFenster { ÄndRez, NeuRezept };
// Speed: a regional number, 0..130 in the change window, above 0 up to 130
// in the new-recipe window.
EPBefund fnc_EPDrehzahlBefund(const QString& text, EPFenster f);
// Power: a regional number 0..800 that gives a load command: a whole number
// of one to three digits (a fraction or a longer text is out of range, since
// the ergometer could not be given it).
EPBefund fnc_EPLeistungBefund(const QString& text);
// Readings per step: a regional number whose leading value is above 0.
EPBefund fnc_EPMessSchritteBefund(const QString& text);
// A field's text as the step tables store it: speed, power and readings are
// numbers, read in the regional format where they are typed ("62,5" in German
// and "62.5" in English both store 62.5); an empty field stores Null; a text
// that is no number (which the field checks never pass) is kept as it is.
QVariant fnc_EPFeldWert(const QString& text);
// The torque of a step: power / speed * 60 / 2 / 3.14 N m (texts read as
// leading numbers after a comma became a point; 0 at speed 0); 70 N m passes.
double fnc_EPDrehmoment(const QString& drehzahl, const QString& leistung);
bool fnc_EPDrehmomentZulässig(const QString& drehzahl, const QString& leistung);
// Completeness: the German or English list of what is missing ("" when complete).
QString fnc_EPFehlendeAngaben(const QString& drehzahl, const QString& leistung, const QString& messSchritte,
                              int sprache);

// ---- Headers ---------------------------------------------------------------------------
struct EPRezeptKopf {
    int32_t rezeptID = 0;
    QString name;       // as stored
    QString toleranz;
};
QStringList fnc_EPRezeptNamen(Datenbank& db);                                 // table order
std::optional<EPRezeptKopf> fnc_EPRezeptKopf(Datenbank& db, const QString& name);  // case ignored
// The stored names the text matches as a pattern.
QStringList fnc_EPRezeptSuche(Datenbank& db, const QString& text);
// Whether a header of this name exists (case ignored): the duplicate check.
bool fnc_CheckRezName(Datenbank& db, const QString& name);
// Inserts a header (not used last) and returns its RezeptID.
int32_t fnc_EPRezeptKopfEinfügen(Datenbank& db, const QString& name, const QString& toleranz);
void fnc_EPToleranzSetzen(Datenbank& db, int32_t rezeptID, const QString& toleranz);
// Steps, then header; one transaction.
void fnc_EPRezeptLöschen(Datenbank& db, int32_t rezeptID);

// ---- Steps of EP_Rezepte (the new-recipe window) ---------------------------------------
struct EPSchritt {
    int nr = 0;
    QString drehzahl, leistung, ssCode, messSchritte;
};
int fnc_EPHöchsterSchritt(Datenbank& db, int32_t rezeptID, bool puffer = false);
bool fnc_EPSchrittVorhanden(Datenbank& db, int32_t rezeptID, int nr, bool puffer = false);
// Writes the step: its row when the number exists, else a new row (Prüfart 2).
void fnc_EPSchrittSchreiben(Datenbank& db, int32_t rezeptID, const EPSchritt& s);
// The grid's statement: the five step columns of a recipe (or of the buffer),
// by step number.
QString fnc_EPSchrittSQL(bool puffer);

// ---- The edit buffer (the change window) -----------------------------------------------
// Empties the buffer and copies the recipe's steps into it; one transaction.
void fnc_EPPufferFüllen(Datenbank& db, int32_t rezeptID);
// Replaces the recipe's steps by the buffer's rows and empties the buffer;
// one transaction (all steps replaced or none).
void fnc_EPPufferÜbernehmen(Datenbank& db, int32_t rezeptID);
// Empties the buffer.
void fnc_PufferVerwerfenEP(Datenbank& db);
// Writes a field's text into the buffer row of step `nr`; `spalte` is one of
// Drehzahl, Leistung, MessSchritte, SSCode.
void fnc_UpdateÄndRezFeld(Datenbank& db, int32_t rezeptID, int nr, const QString& spalte, const QString& wert);
// Adds a new step to the buffer (Prüfart 2, the code built from the power).
void fnc_EPPufferSchrittAnfügen(Datenbank& db, int32_t rezeptID, const EPSchritt& s);
