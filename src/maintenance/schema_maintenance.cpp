#include "maintenance/schema_maintenance.h"

namespace {

void schritt11Wartung(Datenbank& db)
{
    for (const char* s : {
             // The distinct dates of a device, the earliest and latest of a
             // customer, of all protocols.
             "CREATE INDEX IF NOT EXISTS Protokoll_Geraet_Datum ON Protokoll (GerätID, ErstellDatum)",
             "CREATE INDEX IF NOT EXISTS Protokoll_Kunde_Datum ON Protokoll (KundenID, ErstellDatum)",
             "CREATE INDEX IF NOT EXISTS Protokoll_Datum ON Protokoll (ErstellDatum)",
             // The sort columns of the customer's side and the device lists.
             "CREATE INDEX IF NOT EXISTS Kunden_PLZ ON Kunden (PLZ)",
             "CREATE INDEX IF NOT EXISTS Kunden_Strasse ON Kunden (Straße)",
             "CREATE INDEX IF NOT EXISTS Ergometer_Hersteller ON Ergometer (Hersteller)",
             "CREATE INDEX IF NOT EXISTS Ergometer_Typ ON Ergometer (Gerätetyp)",
         })
        db.execute(QString::fromUtf8(s));
}

}  // namespace

SchemaSchritt schemaSchritt_Wartung()
{
    return {11, QStringLiteral("Wartung: Indizes der Kundenabfrage"), schritt11Wartung};
}
