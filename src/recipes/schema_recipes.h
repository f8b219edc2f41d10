#pragma once
// Schema step of the recipes: the recipe headers, their steps and the edit
// buffer of the change window.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Rezepte();

// Creates a table with the seven step columns (RezeptID, Prüfschritt,
// Drehzahl, Leistung, Prüfart, SSCode, MessSchritte) when it is missing: the
// step tables and the edit buffer share them, so whole rows move between them.
void fnc_SchrittTabelleAnlegen(Datenbank& db, const QString& name);

// Schema step: speed, power and readings of stored steps that an older
// version kept as the typed text ("62,5", "2,0") become numbers, in Rezepte,
// EP_Rezepte and ÄndRez_temp. Applied once, in one transaction.
SchemaSchritt schemaSchritt_SchrittZahlen();
// How such an old text is read: typed under the regional format the program
// was built for, so a comma is the decimal mark and a point before it groups
// thousands ("1.234,5"); a text with points alone has a decimal point
// ("62.5"). nullopt when the text is no number: it is then kept as it is.
std::optional<double> fnc_AlteSchrittZahl(const QString& text);
