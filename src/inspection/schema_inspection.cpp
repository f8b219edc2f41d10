#include "inspection/schema_inspection.h"
#include "recipes/schema_recipes.h"

namespace {

// The columns of the report rows, in the order of the view and its buffer.
const char* const kBerichtSpalten =
    " ProtokollID, SerienNr, Gerätetyp, Messkopf, Kunde, Prüfer, Prüfdatum, kalibriertBis,"
    " GeräteableitI, SchutzleiterR, IsolationsR, auf0, auf50, auf100, auf150, auf200, auf250, auf300, Ablassrate,"
    " Prüfschritt, Soll_n, Soll_P, Ist_n_tamrix, Ist_D_tamrix, Ist_P_tamrix, Ist_n_ergom, Toleranz";

void schritt9Endprüfung(Datenbank& db)
{
    // One header per serial number; every value is stored as typed (text).
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS EP ("
        " EP_ID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " SerienNr TEXT COLLATE DE,"
        " Prüfer TEXT COLLATE DE,"
        " kalibriertBis TEXT COLLATE DE,"
        " Prüfdatum TEXT COLLATE DE,"
        " Messkopf TEXT COLLATE DE,"
        " Kunde TEXT COLLATE DE,"
        " Gerätetyp TEXT COLLATE DE,"
        " GeräteableitI TEXT COLLATE DE,"
        " SchutzleiterR TEXT COLLATE DE,"
        " IsolationsR TEXT COLLATE DE,"
        " auf0 TEXT COLLATE DE, auf50 TEXT COLLATE DE, auf100 TEXT COLLATE DE, auf150 TEXT COLLATE DE,"
        " auf200 TEXT COLLATE DE, auf250 TEXT COLLATE DE, auf300 TEXT COLLATE DE,"
        " Ablassrate TEXT COLLATE DE)"));
    // Serial numbers are looked up as names compare (case ignored).
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS EP_SerienNr ON EP (SerienNr)"));

    // The judged steps; the step number is text and sorts as text.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS EP_Messwerte ("
        " ProtokollID INTEGER,"
        " Prüfschritt TEXT COLLATE DE,"
        " Soll_n TEXT COLLATE DE,"
        " Soll_P TEXT COLLATE DE,"
        " Ist_n_tamrix TEXT COLLATE DE,"
        " Ist_D_tamrix TEXT COLLATE DE,"
        " Ist_P_tamrix TEXT COLLATE DE,"
        " Ist_n_ergom TEXT COLLATE DE,"
        " Toleranz TEXT COLLATE DE)"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS EP_Messwerte_ProtokollID ON EP_Messwerte (ProtokollID)"));

    // The report rows: header and steps of a protocol, one row per step.
    db.execute(QStringLiteral(
        "CREATE VIEW IF NOT EXISTS EP_Bericht AS SELECT"
        " m.ProtokollID AS ProtokollID, e.SerienNr AS SerienNr, e.Gerätetyp AS Gerätetyp, e.Messkopf AS Messkopf,"
        " e.Kunde AS Kunde, e.Prüfer AS Prüfer, e.Prüfdatum AS Prüfdatum, e.kalibriertBis AS kalibriertBis,"
        " e.GeräteableitI AS GeräteableitI, e.SchutzleiterR AS SchutzleiterR, e.IsolationsR AS IsolationsR,"
        " e.auf0 AS auf0, e.auf50 AS auf50, e.auf100 AS auf100, e.auf150 AS auf150, e.auf200 AS auf200,"
        " e.auf250 AS auf250, e.auf300 AS auf300, e.Ablassrate AS Ablassrate,"
        " m.Prüfschritt AS Prüfschritt, m.Soll_n AS Soll_n, m.Soll_P AS Soll_P, m.Ist_n_tamrix AS Ist_n_tamrix,"
        " m.Ist_D_tamrix AS Ist_D_tamrix, m.Ist_P_tamrix AS Ist_P_tamrix, m.Ist_n_ergom AS Ist_n_ergom,"
        " m.Toleranz AS Toleranz"
        " FROM EP e JOIN EP_Messwerte m ON m.ProtokollID = e.EP_ID"));
    // The report buffer: the view's columns in the view's order.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS EP_Bericht5 ("
        " ProtokollID INTEGER, SerienNr TEXT COLLATE DE, Gerätetyp TEXT COLLATE DE, Messkopf TEXT COLLATE DE,"
        " Kunde TEXT COLLATE DE, Prüfer TEXT COLLATE DE, Prüfdatum TEXT COLLATE DE, kalibriertBis TEXT COLLATE DE,"
        " GeräteableitI TEXT COLLATE DE, SchutzleiterR TEXT COLLATE DE, IsolationsR TEXT COLLATE DE,"
        " auf0 TEXT COLLATE DE, auf50 TEXT COLLATE DE, auf100 TEXT COLLATE DE, auf150 TEXT COLLATE DE,"
        " auf200 TEXT COLLATE DE, auf250 TEXT COLLATE DE, auf300 TEXT COLLATE DE, Ablassrate TEXT COLLATE DE,"
        " Prüfschritt TEXT COLLATE DE, Soll_n TEXT COLLATE DE, Soll_P TEXT COLLATE DE,"
        " Ist_n_tamrix TEXT COLLATE DE, Ist_D_tamrix TEXT COLLATE DE, Ist_P_tamrix TEXT COLLATE DE,"
        " Ist_n_ergom TEXT COLLATE DE, Toleranz TEXT COLLATE DE)"));

    // Final-inspection recipes. The name is unique as names compare (case
    // ignored); the class text is compared exactly by the verdict, so it has
    // no case-blind collation. LetzterAufruf: -1 the recipe used last, else 0.
    db.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS EP_Rezeptnamen ("
        " RezeptID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " RezName TEXT COLLATE DE,"
        " Toleranz TEXT,"
        " LetzterAufruf INTEGER NOT NULL DEFAULT 0)"));
    db.execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS EP_Rezeptnamen_RezName ON EP_Rezeptnamen (RezName)"));
    fnc_SchrittTabelleAnlegen(db, QStringLiteral("EP_Rezepte"));
    db.execute(QStringLiteral(
        "CREATE UNIQUE INDEX IF NOT EXISTS EP_Rezepte_Schritt ON EP_Rezepte (RezeptID, Prüfschritt)"));
}

}  // namespace

QString fnc_EPBerichtSpalten() { return QString::fromUtf8(kBerichtSpalten).trimmed(); }

SchemaSchritt schemaSchritt_Endprüfung()
{
    return {9, QStringLiteral("Endprüfung: EP, EP_Messwerte, EP_Bericht, EP_Bericht5, EP_Rezeptnamen, EP_Rezepte"),
            schritt9Endprüfung};
}
