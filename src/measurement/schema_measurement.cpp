// The uncertainty bands of the rig, one table for power steps and one for
// speed steps. The verdict reads them by column position in stored order:
// 1 the upper bound of the set-point band, 2 the uncertainty (W in the
// first row of the power table, percent elsewhere). They start empty: no
// band means no uncertainty; the rig's bands are entered by its calibration
// service.
#include "measurement/schema_measurement.h"

namespace {

void schritt7Messunsicherheit(Datenbank& db)
{
    for (const char* t : {"MU_Leistung", "MU_Drehzahl"})
        db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (ID INTEGER PRIMARY KEY, Bis REAL, MU REAL)")
                       .arg(QString::fromUtf8(t)));
}

}  // namespace

SchemaSchritt schemaSchritt_Messunsicherheit()
{
    return {7, QStringLiteral("Messunsicherheit: Bänder für Leistungs- und Drehzahlschritte"), schritt7Messunsicherheit};
}
