#pragma once
// The program's database schema: every step, in order. Each subsystem adds its
// tables as a new step at the end of schemaSchritte() (schema.cpp); a step is
// never changed once it has shipped.
#include "platform/database.h"

std::vector<SchemaSchritt> schemaSchritte();
// Creates the file when missing and brings it to the newest version.
void fnc_SchemaAnwenden(Datenbank& db);
