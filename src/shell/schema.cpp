// The program's database schema, step by step.
#include "shell/schema.h"
#include "calibration/schema_historie.h"
#include "shell/schema_calibration.h"
#include "masterdata/schema_masterdata.h"
#include "measurement/schema_measurement.h"
#include "recipes/schema_recipes.h"
#include "protocols/schema_protocols.h"
#include "reports/schema_reports.h"
#include "inspection/schema_inspection.h"
#include "maintenance/schema_maintenance.h"

namespace {

// Inserts the default row when the table has none (a file that already holds
// its settings keeps them).
void standardZeile(Datenbank& db, const QString& tabelle, const QString& insert, const Params& werte)
{
    if (db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabelle)).toInt() == 0)
        db.execute(insert, werte);
}

// A port table: one row of port number and settings text, 4800 baud by default.
void portTabelle(Datenbank& db, const QString& tabelle, int standardPort)
{
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 ("
                              " PortNr INTEGER,"
                              " Parameter TEXT COLLATE DE)")
                   .arg(tabelle));
    standardZeile(db, tabelle, QStringLiteral("INSERT INTO %1 (PortNr, Parameter) VALUES (?1, ?2)").arg(tabelle),
                  {standardPort, QStringLiteral("4800,N,8,1")});
}

// Settings: table System (one row, read by position at start), and the two
// port tables Interface (port 1, the rig) and SecondInterface (port 2, the
// ergometer), each one row of port number and settings text.
//
// The start-up reads System by position: 0 company name, 1 product name,
// 2 running-in minutes of the lever-arm calibration, 3 Einlzeit2, 6 language,
// 8 EinlW. Positions 4, 5 and 7 are read by nobody; they are kept as spare
// columns so that the positions stay where the start-up expects them.
void schritt1Einstellungen(Datenbank& db)
{
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS System ("
        " Firmenname TEXT COLLATE DE,"      // 0
        " Produktname TEXT COLLATE DE,"     // 1
        " KalEinlaufMin INTEGER,"           // 2 running-in minutes of the lever-arm calibration
        " Einlzeit2 REAL,"                  // 3 running-in time mm.ss of the main window's countdown
        " Reserve4 TEXT COLLATE DE,"        // 4 spare
        " Reserve5 TEXT COLLATE DE,"        // 5 spare
        " Sprache INTEGER,"                 // 6 UI language: 1 German, 2 English
        " Reserve7 TEXT COLLATE DE,"        // 7 spare
        " EinlW REAL,"                      // 8 running-in load in W
        " DruckerPDF TEXT COLLATE DE,"      // device name of the PDF printer
        " PDFOrdner TEXT COLLATE DE,"       // folder the PDF printer writes into
        " Version TEXT COLLATE DE"          // layout version of the database
        ")"));
    standardZeile(db, QStringLiteral("System"),
                  QStringLiteral("INSERT INTO System (Firmenname, Produktname, KalEinlaufMin, Einlzeit2,"
                                 " Sprache, EinlW, DruckerPDF, PDFOrdner, Version)"
                                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                  {QStringLiteral("Ergometer-Kalibrierdienst"), QStringLiteral("tamrix 408p"), 10, 10.0, 1,
                   0.0, QString(""), QString(""), QStringLiteral("3.0.4")});

    portTabelle(db, QStringLiteral("Interface"), 1);
    portTabelle(db, QStringLiteral("SecondInterface"), 4);
}

}  // namespace

std::vector<SchemaSchritt> schemaSchritte()
{
    std::vector<SchemaSchritt> s;
    s.push_back({1, QStringLiteral("Einstellungen: System, Interface, SecondInterface"), schritt1Einstellungen});
    s.push_back(schemaSchritt_Kalibrierung());
    s.push_back(schemaSchritt_Stammdaten());
    s.push_back(schemaSchritt_Rezepte());
    s.push_back(schemaSchritt_Historie());
    s.push_back(schemaSchritt_Prüfprotokolle());
    s.push_back(schemaSchritt_Messunsicherheit());
    s.push_back(schemaSchritt_Berichte());
    s.push_back(schemaSchritt_Endprüfung());
    s.push_back(schemaSchritt_SchrittZahlen());
    s.push_back(schemaSchritt_Wartung());
    s.push_back(schemaSchritt_BerichteKunde());
    // A new step is appended here, in ascending version order.
    return s;
}

void fnc_SchemaAnwenden(Datenbank& db) { migrate(db, schemaSchritte()); }
