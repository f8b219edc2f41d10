#pragma once
// Schema step of the recipes: the recipe headers, their steps and the edit
// buffer of the change window.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Rezepte();

// Creates a table with the seven step columns (RezeptID, Prüfschritt,
// Drehzahl, Leistung, Prüfart, SSCode, MessSchritte) when it is missing: the
// step tables and the edit buffer share them, so whole rows move between them.
void fnc_SchrittTabelleAnlegen(Datenbank& db, const QString& name);
