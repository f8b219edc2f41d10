#pragma once
// The recipe tables: headers (Rezeptnamen), steps (Rezepte) and the edit
// buffer (ÄndRez_temp) of the change window, with the statements the recipe
// windows run on them. Every change of several statements is one transaction;
// rows move between buffer and steps by named columns.
#include "platform/database.h"
#include <optional>

// A recipe's header joined with its tolerance (no row when the tolerance is gone).
struct RezeptKopf {
    int32_t rezeptID = 0;
    QString name;   // as stored
    int32_t toleranzID = 0;
    QString bezeichnung;
    QString messverfahren;
};

QStringList fnc_RezeptNamen(Datenbank& db);   // in the order the table gives them
int fnc_RezeptAnzahl(Datenbank& db);
std::optional<RezeptKopf> fnc_RezeptKopf(Datenbank& db, const QString& name);
// Whether a recipe of this name exists, as the database compares names.
bool fnc_RezeptNameVorhanden(Datenbank& db, const QString& name);
// The names of every tolerance, in the order the table gives them.
QStringList fnc_ToleranzNamen(Datenbank& db);
// The ID of the (first) tolerance of exactly this name.
std::optional<int32_t> fnc_ToleranzIDVon(Datenbank& db, const QString& bezeichnung);
// Stores a new header and returns its RezeptID.
int32_t fnc_RezeptKopfEinfügen(Datenbank& db, const QString& name, int32_t toleranzID);
void fnc_RezeptToleranzSetzen(Datenbank& db, int32_t rezeptID, int32_t toleranzID);
// Removes a recipe: its steps, then its header; one transaction.
void fnc_RezeptLöschen(Datenbank& db, int32_t rezeptID);
// Copies the steps of one recipe into another that has none, with the
// source's numbers; the kind by the first letter of its text (power stays
// power, every other kind becomes speed). One transaction; returns the count.
// Raises 5 when the target already has steps.
int fnc_SchritteKopieren(Datenbank& db, int32_t quellID, int32_t zielID);

// The step grid's statement: step, speed, power and the kind text of the
// language under `kindSpalte`, ordered by step number; an empty statement for
// another language. With `zweiLeer` the kind texts end in two blanks.
struct SchrittAbfrage {
    QString sql;
    Params params;
};
SchrittAbfrage fnc_SchrittAbfrage(const QString& tabelle, int32_t rezeptID, int sprache,
                                  const QString& kindSpalte = QStringLiteral("Messart"), bool zweiLeer = false);

// ---- The edit buffer -------------------------------------------------------------------
// Empties the buffer and fills it with the recipe's steps; one transaction.
void fnc_PufferFüllen(Datenbank& db, int32_t rezeptID);
// Replaces the recipe's steps by the buffer's rows of that recipe and empties
// the buffer; one transaction: on failure Rezepte and the buffer stay as they were.
void fnc_PufferÜbernehmen(Datenbank& db, int32_t rezeptID);
// Empties the buffer.
void fnc_PufferVerwerfen(Datenbank& db);

// A tolerance shortcut key of the change window's tolerance box (1 German:
// M, S, O; 2 English: M, S, W): the name it puts into the box, an empty text
// for any other key (the box is emptied), a null text for another language.
QString fnc_ToleranzTaste(const QString& taste, int sprache);

// ---- Cancel of the new-recipe window in the step phase ---------------------------------
enum class NeuAbbruch {
    Schließen,          // the recipe stays as stored
    RezeptLöschen,      // steps and header go
    SchrittSpeichern,   // the step on screen is checked and saved, then the window closes
};
// Whether Cancel asks the discard question: always with stored steps,
// without them only when the step fields hold something.
bool fnc_NeuAbbruchFragt(bool mitSchritten, bool felderLeer);
// What Cancel does; `jaGeantwortet`: the question was asked and answered Yes.
NeuAbbruch fnc_NeuAbbruch(bool mitSchritten, bool felderLeer, bool jaGeantwortet);

// ---- The recipe list -------------------------------------------------------------------
// OK, change and delete are offered only while the recipe shown last is the
// one the list's text names (as the database compares names).
bool fnc_ListeBietetAn(const QString& listenText, const QString& gezeigt);
