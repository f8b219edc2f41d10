// The calibration history reads its rows through the view Historie: the key
// first (the delete rule takes it by position), then the fields the grid and
// the export read by name, the lever arm of the working standard each
// calibration was made with, in the order of the calibrations.
#include "calibration/schema_historie.h"

namespace {
void schritt5Historie(Datenbank& db)
{
    db.execute(QStringLiteral(
        "CREATE VIEW IF NOT EXISTS Historie AS SELECT"
        " h.ID AS ID,"
        " h.Prüfer AS Prüfer,"
        " h.Prdatum AS Prdatum,"
        " h.Erdschwere AS Erdschwere,"
        " h.Rechts AS Nm_rechts,"
        " h.Streu_R AS Streu_R,"
        " h.Links AS Nm_links,"
        " h.Streu_L AS Streu_L,"
        " n.HebelarmNr AS HebelarmNr"
        " FROM Hebelarmkalibrierung h LEFT JOIN Normalkalibrierdaten n ON n.NK_ID = h.NK_ID"
        " ORDER BY h.ID"));
}
}  // namespace

SchemaSchritt schemaSchritt_Historie()
{
    return {5, QStringLiteral("Kalibrierung: Abfrage Historie"), schritt5Historie};
}
