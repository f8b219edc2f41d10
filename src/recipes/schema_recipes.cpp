// Recipe tables. Rezepte and the edit buffer ÄndRez_temp carry the same seven
// columns in the same order; rows move between them with explicit column
// lists, never by position.
#include "recipes/schema_recipes.h"

// The seven step columns, shared by the steps, the buffer and the
// final-inspection steps.
void fnc_SchrittTabelleAnlegen(Datenbank& db, const QString& name)
{
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS \"%1\" ("
        " RezeptID INTEGER,"
        " Prüfschritt INTEGER,"           // 1..N without gaps within a recipe
        " Drehzahl REAL,"                 // 1/min
        " Leistung REAL,"                 // W
        " Prüfart TEXT COLLATE DE,"       // '1' power, '2' speed, '0' none
        " SSCode TEXT COLLATE DE,"        // final-inspection step layout; empty here
        " MessSchritte INTEGER"
        ")").arg(name));
}

namespace {

void schritt4Rezepte(Datenbank& db)
{
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Rezeptnamen ("
        " RezeptID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " RezName TEXT COLLATE DE,"
        " ToleranzID INTEGER,"            // ID of the tolerance row
        " Toleranz TEXT COLLATE DE"       // class name of an older layout; read by the update only
        ")"));
    // A name is unique as names compare (the DE collation of the column).
    db.execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Rezeptnamen_RezName ON Rezeptnamen (RezName)"));

    fnc_SchrittTabelleAnlegen(db, QStringLiteral("Rezepte"));
    // No step number twice within a recipe.
    db.execute(QStringLiteral(
        "CREATE UNIQUE INDEX IF NOT EXISTS Rezepte_Schritt ON Rezepte (RezeptID, Prüfschritt)"));
    // The buffer has no key.
    fnc_SchrittTabelleAnlegen(db, QStringLiteral("ÄndRez_temp"));
}

}  // namespace

SchemaSchritt schemaSchritt_Rezepte()
{
    return {4, QStringLiteral("Rezepte: Rezeptnamen, Rezepte, ÄndRez_temp"), schritt4Rezepte};
}
