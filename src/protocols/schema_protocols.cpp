// A protocol has at most one safety row: the key makes the database hold to it.
#include "protocols/schema_protocols.h"

namespace {

void schritt6Prüfprotokolle(Datenbank& db)
{
    // A file written before the key may hold a protocol's safety row twice
    // (every save updated all of them alike). The row a save has written is
    // kept, the newest of them; a bare row goes when a written one exists.
    db.execute(QStringLiteral(
        "DELETE FROM SecControl_temp WHERE ProtokollID IS NOT NULL AND rowid NOT IN ("
        " SELECT (SELECT s2.rowid FROM SecControl_temp s2 WHERE s2.ProtokollID = s1.ProtokollID"
        "         ORDER BY (s2.NormalNr_STK IS NULL), s2.rowid DESC LIMIT 1)"
        " FROM SecControl_temp s1 WHERE s1.ProtokollID IS NOT NULL GROUP BY s1.ProtokollID)"));
    db.execute(QStringLiteral("DROP INDEX IF EXISTS SecControl_temp_ProtokollID"));
    db.execute(QStringLiteral("CREATE UNIQUE INDEX SecControl_temp_ProtokollID ON SecControl_temp (ProtokollID)"));
}

}  // namespace

SchemaSchritt schemaSchritt_Prüfprotokolle()
{
    return {6, QStringLiteral("Prüfprotokolle: ein Sicherheitsprotokoll je Protokoll"), schritt6Prüfprotokolle};
}
