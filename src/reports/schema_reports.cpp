// The report work tables and their queries.
//  - Bericht1 (cover sheet), Bericht2 (measuring results), Bericht3 (safety
//    check), Bericht4 (blood pressure): emptied and refilled for one protocol
//    before each report; only the report windows write them.
//  - Bericht1neu..Bericht4neu read the protocols under way (the _temp
//    tables), Bericht1alt..Bericht4alt the archived ones. Each carries the
//    protocol number in ProtokollID.
//  - Bericht3 and Bericht4 carry the customer and the device of the
//    protocol; Bericht2 carries the set speed (SollN) after its first fifteen
//    columns, whose order readers rely on.
//  - Bericht2neu/-alt deliver a step with the protocol's tolerance; the
//    computed columns of Bericht2 (group, means, limits, deviations) are
//    worked out by the fill with the verdict's own number readings, since the
//    measured values are texts with a decimal comma.
#include "reports/schema_reports.h"

namespace {

// Builds the cover-sheet view Bericht1<endung>. The ending "neu" reads Protokoll_temp and any
// other ending reads Protokoll, so this builder picks its own source table, unlike the other
// three. All joins are LEFT joins, so a protocol with no customer, device, tolerance or standard
// still gives one row, with nulls in those columns. Firmenname comes from a subquery on the first
// System row: it is the same on every row, and null when System is empty.
QString bericht1Sicht(const QString& endung)
{
    // The two arguments fill %1 (the view's ending) and %2 (the protocol table). For example,
    // "alt" gives CREATE VIEW Bericht1alt ... FROM Protokoll p.
    return QStringLiteral(
               "CREATE VIEW IF NOT EXISTS Bericht1%1 AS SELECT"
               " p.ProtokollID AS ProtokollID, p.ProtokollName AS ProtokollName, p.ErstellDatum AS ErstellDatum,"
               " p.Prüfername AS Prüfername, (SELECT Firmenname FROM System LIMIT 1) AS Firmenname,"
               " k.Name AS KundenName, k.Straße AS Straße, k.PLZ AS PLZ, k.Ort AS Ort,"
               " e.Gerätetyp AS Gerätetyp, e.Hersteller AS Hersteller, e.Seriennr AS Seriennr, e.IdentNr AS IdentNr,"
               " p.Drehrichtung AS Drehrichtung, t.Bezeichnung AS Toleranz, t.Prozent AS Prozent, t.Watt AS Watt,"
               " t.GrenzAbw AS GrenzAbw, t.GKlasse AS GKlasse, p.Messverfahren AS Messverfahren,"
               " n.SerienNr AS NormalSerienNr, n.Normal AS Normal, n.kalibriertVon AS kalibriertVon,"
               " n.kalibriertBis AS kalibriertBis, n.KalScheinNr AS KalScheinNr"
               " FROM %2 p"
               " LEFT JOIN Kunden k ON k.KundenID = p.KundenID"
               " LEFT JOIN Ergometer e ON e.GerätID = p.GerätID"
               " LEFT JOIN Toleranzen t ON t.ID = p.PrüfungsArt"
               " LEFT JOIN Normalkalibrierdaten n ON n.NK_ID = p.NK_ID")
        .arg(endung, endung == QLatin1String("neu") ? QStringLiteral("Protokoll_temp") : QStringLiteral("Protokoll"));
}

// Builds Bericht2<endung> with one row per measured-value row. It uses an inner JOIN to the
// protocol, so measured values whose Protokollid matches no protocol are left out. The tolerance
// is LEFT joined and may be null. Zeile is the source row's rowid. The arguments fill %1 ending,
// %2 the measured-value table and %3 the protocol table, in that order.
QString bericht2Sicht(const QString& endung, const QString& protokolle, const QString& messwerte)
{
    return QStringLiteral(
               "CREATE VIEW IF NOT EXISTS Bericht2%1 AS SELECT"
               " p.ProtokollID AS ProtokollID, p.ProtokollName AS ProtokollName, p.Drehrichtung AS Drehrichtung,"
               " m.Prüfschritt AS Prüfschritt, m.Soll_n AS Soll_n, m.Soll_P AS Soll_P,"
               " m.IST_n_tamrix AS IST_n_tamrix, m.IST_P_tamrix AS IST_P_tamrix, m.IST_n_ergom AS IST_n_ergom,"
               " m.MU_ohne AS MU_ohne, m.MU_mit AS MU_mit, m.MU_Proz AS MU_Proz,"
               " t.Prozent AS Prozent, t.Watt AS Watt, t.GrenzAbw AS GrenzAbw, m.rowid AS Zeile"
               " FROM %2 m JOIN %3 p ON p.ProtokollID = m.Protokollid"
               " LEFT JOIN Toleranzen t ON t.ID = p.PrüfungsArt")
        .arg(endung, messwerte, protokolle);
}

// Builds Bericht3<endung> from the safety-check table, with the protocol LEFT joined: a safety row
// with no protocol keeps its values and gets a null ProtokollName. Columns listed without AS keep
// their source names, which match the Bericht3 work table's columns.
QString bericht3Sicht(const QString& endung, const QString& protokolle, const QString& sec)
{
    return QStringLiteral(
               "CREATE VIEW IF NOT EXISTS Bericht3%1 AS SELECT"
               " s.ProtokollID AS ProtokollID, p.ProtokollName AS ProtokollName,"
               " s.NormalNr_STK, s.KennNr_STK, s.kalibriertVon_STK, s.kalibriertBis_STK, s.KalScheinNr_STK,"
               " s.Messverfahren_STK, s.SchutzleiterR, s.IsolationsR, s.GeräteableitI,"
               " s.SchutzleiterR_GW, s.IsolationsR_GW, s.GeräteableitI_GW,"
               " s.SchutzleiterR_MU, s.IsolationsR_MU, s.GeräteableitI_MU"
               " FROM %2 s LEFT JOIN %3 p ON p.ProtokollID = s.ProtokollID")
        .arg(endung, sec, protokolle);
}

// Builds Bericht4<endung> from the blood-pressure table in the same way as Bericht3. The protocol
// is LEFT joined only for its name.
QString bericht4Sicht(const QString& endung, const QString& protokolle, const QString& bd)
{
    return QStringLiteral(
               "CREATE VIEW IF NOT EXISTS Bericht4%1 AS SELECT"
               " b.ProtokollID AS ProtokollID, p.ProtokollName AS ProtokollName, b.Normalanzeige, b.auf, b.ab, b.MU,"
               " b.NormalNr_BD, b.KennNr_BD, b.kalibriertVon_BD, b.kalibriertBis_BD, b.kalScheinNr_BD"
               " FROM %2 b LEFT JOIN %3 p ON p.ProtokollID = b.ProtokollID")
        .arg(endung, bd, protokolle);
}

// Schema step 8 creates the four work tables and then the eight views. Every statement uses IF NOT
// EXISTS, so running the step on a database that already has them leaves the existing tables and
// views unchanged.
void schritt8Berichte(Datenbank& db)
{
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Bericht1 (ProtokollID INTEGER, ProtokollName TEXT COLLATE DE,"
        " ErstellDatum TEXT, Prüfername TEXT COLLATE DE, Firmenname TEXT COLLATE DE, KundenName TEXT COLLATE DE,"
        " Straße TEXT COLLATE DE, PLZ TEXT COLLATE DE, Ort TEXT COLLATE DE, Gerätetyp TEXT COLLATE DE,"
        " Hersteller TEXT COLLATE DE, Seriennr TEXT COLLATE DE, IdentNr TEXT COLLATE DE, Drehrichtung INTEGER,"
        " Toleranz TEXT COLLATE DE, Prozent REAL, Watt REAL, GrenzAbw REAL, GKlasse TEXT COLLATE DE,"
        " Messverfahren TEXT COLLATE DE, NormalSerienNr TEXT COLLATE DE, Normal TEXT COLLATE DE,"
        " kalibriertVon TEXT, kalibriertBis TEXT, KalScheinNr TEXT COLLATE DE)"));
    // Bericht2 has exactly fifteen columns here: ProtokollID through Konform. Gruppe, the means,
    // ZulAbw, RelAbw, TolAusN and TamrixMW2 are not in the Bericht2 views; the fill computes them.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Bericht2 (ProtokollID INTEGER, ProtokollName TEXT COLLATE DE,"
        " Drehrichtung INTEGER, Gruppe INTEGER, Prüfschritt TEXT COLLATE DE, ErgometerMW REAL, TamrixMW REAL,"
        " ZulAbw REAL, RelAbw REAL, TolAusN REAL, TamrixMW2 REAL, MU_ohne TEXT COLLATE DE, MU_mit TEXT COLLATE DE,"
        " MU_Proz REAL, Konform TEXT COLLATE DE)"));
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Bericht3 (ProtokollID INTEGER, ProtokollName TEXT COLLATE DE,"
        " NormalNr_STK TEXT COLLATE DE, KennNr_STK TEXT COLLATE DE, kalibriertVon_STK TEXT COLLATE DE,"
        " kalibriertBis_STK TEXT COLLATE DE, KalScheinNr_STK TEXT COLLATE DE, Messverfahren_STK TEXT COLLATE DE,"
        " SchutzleiterR TEXT COLLATE DE, IsolationsR TEXT COLLATE DE, GeräteableitI TEXT COLLATE DE,"
        " SchutzleiterR_GW TEXT COLLATE DE, IsolationsR_GW TEXT COLLATE DE, GeräteableitI_GW TEXT COLLATE DE,"
        " SchutzleiterR_MU TEXT COLLATE DE, IsolationsR_MU TEXT COLLATE DE, GeräteableitI_MU TEXT COLLATE DE)"));
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Bericht4 (ProtokollID INTEGER, ProtokollName TEXT COLLATE DE,"
        " Normalanzeige INTEGER, auf TEXT COLLATE DE, ab TEXT COLLATE DE, MU TEXT COLLATE DE,"
        " NormalNr_BD TEXT COLLATE DE, KennNr_BD TEXT COLLATE DE, kalibriertVon_BD TEXT COLLATE DE,"
        " kalibriertBis_BD TEXT COLLATE DE, kalScheinNr_BD TEXT COLLATE DE)"));
    // Runs twice. With neu the suffix is _temp, giving Protokoll_temp, Messwerte_temp,
    // SecControl_temp and Blutdruck_temp, and the views end in "neu". With alt the suffix is
    // empty, so the permanent tables are read and the views end in "alt".
    for (const bool neu : {true, false}) {
        const QString endung = neu ? QStringLiteral("neu") : QStringLiteral("alt");
        const QString t = neu ? QStringLiteral("_temp") : QString();
        const QString protokolle = QStringLiteral("Protokoll") + t;
        db.execute(bericht1Sicht(endung));
        db.execute(bericht2Sicht(endung, protokolle, QStringLiteral("Messwerte") + t));
        db.execute(bericht3Sicht(endung, protokolle, QStringLiteral("SecControl") + t));
        db.execute(bericht4Sicht(endung, protokolle, QStringLiteral("Blutdruck") + t));
    }
}

// A printed check names what was tested: the safety and the blood-pressure
// reports carry the customer and the device as the cover sheet does; the
// measuring results carry the set speed of each step.
const char* const kKundeGerät = " k.Name AS KundenName, e.Gerätetyp AS Gerätetyp, e.Hersteller AS Hersteller,"
                                " e.Seriennr AS Seriennr, e.IdentNr AS IdentNr";
// The join refers to the alias p. It must therefore follow a FROM or JOIN that names the protocol
// table p. Both joins are LEFT, so a missing customer or device gives nulls rather than dropping
// the row.
const char* const kKundeGerätJoin = " LEFT JOIN Kunden k ON k.KundenID = p.KundenID"
                                    " LEFT JOIN Ergometer e ON e.GerätID = p.GerätID";

// Same as bericht3Sicht, but the five customer and device columns are added at the end (%4) along
// with their joins (%5). Their order, KundenName, Gerätetyp, Hersteller, Seriennr, IdentNr, is the
// order in which step 12 appends them to Bericht3. There is no IF NOT EXISTS, so the old view must
// be dropped first.
QString bericht3SichtMitKunde(const QString& endung, const QString& protokolle, const QString& sec)
{
    return QStringLiteral(
               "CREATE VIEW Bericht3%1 AS SELECT"
               " s.ProtokollID AS ProtokollID, p.ProtokollName AS ProtokollName,"
               " s.NormalNr_STK, s.KennNr_STK, s.kalibriertVon_STK, s.kalibriertBis_STK, s.KalScheinNr_STK,"
               " s.Messverfahren_STK, s.SchutzleiterR, s.IsolationsR, s.GeräteableitI,"
               " s.SchutzleiterR_GW, s.IsolationsR_GW, s.GeräteableitI_GW,"
               " s.SchutzleiterR_MU, s.IsolationsR_MU, s.GeräteableitI_MU,%4"
               " FROM %2 s LEFT JOIN %3 p ON p.ProtokollID = s.ProtokollID%5")
        .arg(endung, sec, protokolle, QString::fromUtf8(kKundeGerät), QString::fromUtf8(kKundeGerätJoin));
}

// The blood-pressure counterpart of bericht3SichtMitKunde: the same five trailing columns in the
// same order as the columns step 12 appends to Bericht4. It also has no IF NOT EXISTS.
QString bericht4SichtMitKunde(const QString& endung, const QString& protokolle, const QString& bd)
{
    return QStringLiteral(
               "CREATE VIEW Bericht4%1 AS SELECT"
               " b.ProtokollID AS ProtokollID, p.ProtokollName AS ProtokollName, b.Normalanzeige, b.auf, b.ab, b.MU,"
               " b.NormalNr_BD, b.KennNr_BD, b.kalibriertVon_BD, b.kalibriertBis_BD, b.kalScheinNr_BD,%4"
               " FROM %2 b LEFT JOIN %3 p ON p.ProtokollID = b.ProtokollID%5")
        .arg(endung, bd, protokolle, QString::fromUtf8(kKundeGerät), QString::fromUtf8(kKundeGerätJoin));
}

// Schema step 12 issues ten ALTERs, five columns each for Bericht3 and Bericht4, and then one for
// Bericht2. It needs the work tables from step 8 to exist. SQLite's ADD COLUMN fails on a name
// that is already present, so these columns must not exist yet.
void schritt12KundeUndSollDrehzahl(Datenbank& db)
{
    for (const char* tabelle : {"Bericht3", "Bericht4"})
        for (const char* spalte : {"KundenName", "Gerätetyp", "Hersteller", "Seriennr", "IdentNr"})
            db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT COLLATE DE")
                           .arg(QString::fromUtf8(tabelle), QString::fromUtf8(spalte)));
    // SollN becomes Bericht2's sixteenth column, after the fifteen whose order readers rely on.
    // The Bericht2 views are not changed by this step.
    db.execute(QStringLiteral("ALTER TABLE Bericht2 ADD COLUMN SollN REAL"));
    for (const bool neu : {true, false}) {
        const QString endung = neu ? QStringLiteral("neu") : QStringLiteral("alt");
        const QString t = neu ? QStringLiteral("_temp") : QString();
        const QString protokolle = QStringLiteral("Protokoll") + t;
        // An SQLite view cannot be altered, so it is dropped and created again. IF EXISTS lets the
        // drop succeed even when the view is absent.
        db.execute(QStringLiteral("DROP VIEW IF EXISTS Bericht3%1").arg(endung));
        db.execute(QStringLiteral("DROP VIEW IF EXISTS Bericht4%1").arg(endung));
        db.execute(bericht3SichtMitKunde(endung, protokolle, QStringLiteral("SecControl") + t));
        db.execute(bericht4SichtMitKunde(endung, protokolle, QStringLiteral("Blutdruck") + t));
    }
}

}  // namespace

// Returns step 12, its description and the function that applies it.
SchemaSchritt schemaSchritt_BerichteKunde()
{
    return {12, QStringLiteral("Berichte: Kunde und Gerät auf Sicherheits- und Blutdruckbericht, Solldrehzahl der"
                               " Messergebnisse"),
            schritt12KundeUndSollDrehzahl};
}

// Returns step 8, its description and the function that creates the work tables and views.
SchemaSchritt schemaSchritt_Berichte()
{
    return {8, QStringLiteral("Berichte: Arbeitstabellen Bericht1 bis Bericht4 und ihre Abfragen"), schritt8Berichte};
}
