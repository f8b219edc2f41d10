// Recipe tables. Rezepte and the edit buffer ÄndRez_temp carry the same seven
// columns in the same order; rows move between them with explicit column
// lists, never by position.
#include "recipes/schema_recipes.h"
#include <QLocale>
#include <cmath>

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

std::optional<double> fnc_AlteSchrittZahl(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.contains(QLatin1Char(','))) {
        // "1.234,5": the points group, the comma is the decimal mark.
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {

void schritt10SchrittZahlen(Datenbank& db)
{
    const QStringList spalten{QStringLiteral("Drehzahl"), QStringLiteral("Leistung"), QStringLiteral("MessSchritte")};
    for (const QString& tabelle : {QStringLiteral("Rezepte"), QStringLiteral("EP_Rezepte"), QStringLiteral("ÄndRez_temp")}) {
        for (const QString& spalte : spalten) {
            const Recordset rs = db.openSnapshot(
                QStringLiteral("SELECT rowid, \"%2\" FROM \"%1\" WHERE typeof(\"%2\") = 'text'").arg(tabelle, spalte));
            for (const auto& z : rs.rows()) {
                const QString text = z[1].toString();
                QVariant wert;
                if (!text.trimmed().isEmpty()) {
                    const auto v = fnc_AlteSchrittZahl(text);
                    if (!v)
                        continue;   // no number: kept as it was typed
                    wert = *v;
                }
                db.execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?1 WHERE rowid = ?2").arg(tabelle, spalte),
                           {wert, z[0]});
            }
        }
    }
}

}  // namespace

SchemaSchritt schemaSchritt_SchrittZahlen()
{
    return {10, QStringLiteral("Rezeptschritte: Drehzahl, Leistung und Messschritte als Zahlen"), schritt10SchrittZahlen};
}
