// Master data and protocol tables. Column order is part of the contract:
// readers take Kunden, Ergometer, SecControl* and Blutdruck* by position, and
// archiving copies whole rows between a working table and its permanent twin,
// so both twins are created from one definition.
#include "masterdata/schema_masterdata.h"

namespace {

// Each index name starts with the table name, so the working and permanent twins get separate
// indexes. IF NOT EXISTS lets the step run again on an existing database.
void protokollTabelle(Datenbank& db, const QString& name)
{
    // ErstellDatum is filled with the local date when an insert leaves it out.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS %1 ("
        " ProtokollID INTEGER PRIMARY KEY,"       // given by the numbering rule, not by the database
        " ProtokollName TEXT COLLATE DE,"
        " Prüfername TEXT COLLATE DE,"
        " GerätID INTEGER,"
        " KundenID INTEGER,"
        " Drehrichtung INTEGER,"
        " PrüfungsArt INTEGER,"                   // ID of the tolerance row
        " NK_ID INTEGER,"
        " Messverfahren TEXT COLLATE DE,"
        " ErstellDatum TEXT DEFAULT (date('now','localtime'))"
        ")").arg(name));
    // These indexes serve the protocol selections by KundenID and GerätID used when counting and
    // deleting.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_KundenID ON %1 (KundenID)").arg(name));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_GeraetID ON %1 (GerätID)").arg(name));
}

void messwerteTabelle(Datenbank& db, const QString& name)
{
    // The protocol column is spelled Protokollid here, and statements on these tables use that
    // spelling.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS %1 ("
        " Protokollid INTEGER,"
        " Prüfschritt TEXT COLLATE DE,"           // step number as text, or "FR"
        " Soll_n TEXT COLLATE DE,"
        " Soll_P TEXT COLLATE DE,"
        " IST_n_tamrix TEXT COLLATE DE,"
        " IST_D_tamrix TEXT COLLATE DE,"
        " IST_P_tamrix TEXT COLLATE DE,"
        " IST_n_ergom TEXT COLLATE DE,"
        " MU_ohne TEXT COLLATE DE,"
        " MU_mit TEXT COLLATE DE,"
        " MU_Proz REAL,"
        " MDat TEXT DEFAULT (datetime('now','localtime'))"
        ")").arg(name));
    // This index serves the deletes that select measurement rows through a ProtokollID subquery.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_Protokollid ON %1 (Protokollid)").arg(name));
}

void secControlTabelle(Datenbank& db, const QString& name)
{
    // The numbered comments give the column positions that the readers rely on.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS %1 ("
        " ProtokollID INTEGER,"                   // 0
        " NormalNr_STK TEXT COLLATE DE,"          // 1
        " KennNr_STK TEXT COLLATE DE,"            // 2
        " kalibriertVon_STK TEXT COLLATE DE,"     // 3
        " kalibriertBis_STK TEXT COLLATE DE,"     // 4
        " KalScheinNr_STK TEXT COLLATE DE,"       // 5
        " Messverfahren_STK TEXT COLLATE DE,"     // 6
        " SchutzleiterR TEXT COLLATE DE,"         // 7
        " IsolationsR TEXT COLLATE DE,"           // 8
        " GeräteableitI TEXT COLLATE DE,"         // 9
        " SchutzleiterR_GW TEXT COLLATE DE,"      // 10
        " IsolationsR_GW TEXT COLLATE DE,"        // 11
        " GeräteableitI_GW TEXT COLLATE DE,"      // 12
        " SchutzleiterR_MU TEXT COLLATE DE,"      // 13
        " IsolationsR_MU TEXT COLLATE DE,"        // 14
        " GeräteableitI_MU TEXT COLLATE DE"       // 15
        ")").arg(name));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_ProtokollID ON %1 (ProtokollID)").arg(name));
}

// One row per protocol and level; the key makes a plain scan return a
// protocol's rows by ascending level, as the readers expect.
void blutdruckTabelle(Datenbank& db, const QString& name)
{
    // A second row with the same ProtokollID and Normalanzeige is rejected by the composite key,
    // so each level appears at most once per protocol.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS %1 ("
        " ProtokollID INTEGER NOT NULL,"          // 0
        " Normalanzeige INTEGER NOT NULL,"        // 1
        " auf TEXT COLLATE DE,"                   // 2
        " ab TEXT COLLATE DE,"                    // 3
        " MU TEXT COLLATE DE,"                    // 4
        " NormalNr_BD TEXT COLLATE DE,"           // 5
        " KennNr_BD TEXT COLLATE DE,"             // 6
        " kalibriertVon_BD TEXT COLLATE DE,"      // 7
        " kalibriertBis_BD TEXT COLLATE DE,"      // 8
        " kalScheinNr_BD TEXT COLLATE DE,"        // 9
        " PRIMARY KEY (ProtokollID, Normalanzeige)"
        ") WITHOUT ROWID").arg(name));
}

void schritt3Stammdaten(Datenbank& db)
{
    // AUTOINCREMENT keeps SQLite from reusing the ID of a deleted customer, so a new customer
    // never takes over an old ID.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Kunden ("
        " KundenID INTEGER PRIMARY KEY AUTOINCREMENT,"   // 0
        " Name TEXT COLLATE DE,"                          // 1
        " Straße TEXT COLLATE DE,"                        // 2
        " PLZ TEXT COLLATE DE,"                           // 3
        " Ort TEXT COLLATE DE"                            // 4
        ")"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS Kunden_Name ON Kunden (Name)"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS Kunden_Ort ON Kunden (Ort)"));

    // KundenID comes before GerätID, and readers depend on that position.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Ergometer ("
        " KundenID INTEGER,"                              // 0
        " GerätID INTEGER PRIMARY KEY AUTOINCREMENT,"     // 1
        " Gerätetyp TEXT COLLATE DE,"                     // 2
        " Hersteller TEXT COLLATE DE,"                    // 3
        " Seriennr TEXT COLLATE DE,"                      // 4
        " IdentNr TEXT COLLATE DE"                        // 5
        ")"));
    // This index fits lookups of one customer's device by ident number, and it leads with KundenID
    // for the per-customer list.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS Ergometer_Kunde_Ident ON Ergometer (KundenID, IdentNr)"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS Ergometer_Kunde_Typ ON Ergometer (KundenID, Gerätetyp)"));

    // The protocol column PrüfungsArt holds the ID of a row in this table.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Toleranzen ("
        " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " Bezeichnung TEXT COLLATE DE,"
        " Prozent REAL,"
        " Watt REAL,"
        " GrenzAbw REAL,"
        " GKlasse TEXT COLLATE DE,"
        " Messverfahren TEXT COLLATE DE"
        ")"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS Toleranzen_Bezeichnung ON Toleranzen (Bezeichnung)"));

    // Each pair is created by one function, so the working and permanent tables have identical
    // columns for whole-row copies.
    for (const char* t : {"Protokoll_temp", "Protokoll"})
        protokollTabelle(db, QString::fromUtf8(t));
    for (const char* t : {"Messwerte_temp", "Messwerte"})
        messwerteTabelle(db, QString::fromUtf8(t));
    for (const char* t : {"SecControl_temp", "SecControl"})
        secControlTabelle(db, QString::fromUtf8(t));
    for (const char* t : {"Blutdruck_temp", "Blutdruck"})
        blutdruckTabelle(db, QString::fromUtf8(t));
}

}  // namespace

// The step is registered with number 3, its description and the function that creates the tables.
SchemaSchritt schemaSchritt_Stammdaten()
{
    return {3, QStringLiteral("Stammdaten und Protokolltabellen"), schritt3Stammdaten};
}
