// The rig's calibration tables. Both are read by column position, so the
// columns stand in a fixed order; new columns may only ever be appended.
#include "shell/schema_calibration.h"

namespace {

void schritt2Kalibrierung(Datenbank& db)
{
    // The working standard: one row per calibration of the standard; the row
    // with the highest NK_ID is the one in force.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Normalkalibrierdaten ("
        " NK_ID INTEGER PRIMARY KEY AUTOINCREMENT,"   // 0
        " SerienNr TEXT COLLATE DE,"                  // 1 serial number of the standard
        " Normal TEXT COLLATE DE,"                    // 2 designation
        " kalibriertVon TEXT,"                        // 3 start of the calibration's validity (date)
        " kalibriertBis TEXT,"                        // 4 end of the calibration's validity (date)
        " KalScheinNr TEXT COLLATE DE,"               // 5 calibration certificate
        " Offset REAL,"                               // 6 zero reference, sample units
        " Gain_R REAL,"                               // 7 gain reference, right-hand rotation
        " Gain_L REAL,"                               // 8 gain reference, left-hand rotation
        " VK1_R REAL,"                                // 9 scale factor N m per 50 samples, right
        " VK1_L REAL,"                                // 10 scale factor, left
        " HebelarmNr TEXT COLLATE DE,"                // 11 lever arm
        " GrenzwStreubreite REAL,"                    // 12 spread limit of the lever-arm readings
        " AnzahlStreu INTEGER"                        // 13 lever-arm readings per side
        ")"));

    // Lever-arm calibrations: the row with ID 1 holds the reference torques;
    // the row with the highest ID is the last calibration.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Hebelarmkalibrierung ("
        " ID INTEGER PRIMARY KEY AUTOINCREMENT,"      // 0
        " Prüfer TEXT COLLATE DE,"                    // 1 inspector
        " Prdatum TEXT DEFAULT (datetime('now','localtime')),"   // 2 date and time of the calibration
        " Erdschwere REAL,"                           // 3 local g in m/s²
        " Rechts REAL,"                               // 4 right-hand torque, N m (reference in row 1)
        " Links REAL,"                                // 5 left-hand torque, N m (reference in row 1)
        " Streu_R REAL,"                              // 6 spread right, N m
        " Streu_L REAL,"                              // 7 spread left, N m
        " NK_ID INTEGER"                              // 8 working-standard calibration in force
        ")"));
}

}  // namespace

SchemaSchritt schemaSchritt_Kalibrierung()
{
    return {2, QStringLiteral("Kalibrierung: Normalkalibrierdaten, Hebelarmkalibrierung"), schritt2Kalibrierung};
}
