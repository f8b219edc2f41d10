/*
 * Stores, lists and checks a protocol's measured steps in Messwerte_temp. It also decides, when a
 * measuring window closes, whether the protocol's Protokoll_temp row stays. fnc_SchreibeMesswert
 * calls fnc_ExistsMesswert inside its transaction to choose between update and insert.
 * fnc_ProtokollBeimSchließen combines the two "has" checks before it deletes anything.
 */
#include "measurement/messwerte.h"
#include "platform/database.h"
#include "platform/datensteuerung.h"
#include "platform/numbers.h"

bool fnc_ExistsMesswert(Datenbank& db, int32_t protokollID, const QString& prüfschritt)
{
    // COLLATE BINARY compares the step text byte for byte, so "fr" does not match "FR". LIMIT 1
    // stops at the first row, since only existence counts.
    return !db.scalar(QStringLiteral("SELECT 1 FROM Messwerte_temp WHERE Protokollid = ?1"
                                     " AND Prüfschritt = ?2 COLLATE BINARY LIMIT 1"),
                      {protokollID, prüfschritt})
                .isNull();
}

void fnc_SchreibeMesswert(Datenbank& db, const MesswertZeile& gezeigt)
{
    // The boxes' numbers without group separators (a set-point typed as
    // "1.000" is stored as "1000"), so that they read back alike everywhere.
    MesswertZeile z = gezeigt;
    // These six fields are normalised; the verdict fields and the percent are written as given.
    for (QString* t : {&z.sollN, &z.sollP, &z.istNTamrix, &z.istDTamrix, &z.istPTamrix, &z.istNErgom})
        *t = fnc_ZahlZumSpeichern(*t);
    Transaktion t(db);
    // "FR" rows skip the lookup and always insert, so each free-input store adds a row. A recipe
    // step already present is updated; its Soll_n and Soll_P keep what was first written.
    if (z.prüfschritt != kFreieEingabeSchritt && fnc_ExistsMesswert(db, z.protokollID, z.prüfschritt)) {
        db.execute(QStringLiteral("UPDATE Messwerte_temp SET IST_n_tamrix = ?1, IST_P_tamrix = ?2, IST_D_tamrix = ?3,"
                                  " IST_n_ergom = ?4, MU_ohne = ?5, MU_mit = ?6, MU_Proz = ?7"
                                  " WHERE Prüfschritt = ?8 COLLATE BINARY AND Protokollid = ?9"),
                   {z.istNTamrix, z.istPTamrix, z.istDTamrix, z.istNErgom, z.muOhne, z.muMit, z.muProz,
                    z.prüfschritt, z.protokollID});
    } else {
        db.execute(QStringLiteral("INSERT INTO Messwerte_temp (Protokollid, Prüfschritt, Soll_n, Soll_P, IST_n_tamrix,"
                                  " IST_D_tamrix, IST_P_tamrix, IST_n_ergom, MU_ohne, MU_mit, MU_Proz)"
                                  " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"),
                   {z.protokollID, z.prüfschritt, z.sollN, z.sollP, z.istNTamrix, z.istDTamrix, z.istPTamrix,
                    z.istNErgom, z.muOhne, z.muMit, z.muProz});
    }
    t.commit();
}

// The CASE puts a one-character step before longer ones: "9" sorts as "09", ahead of "10". "FR"
// sorts after the digit labels, and MDat then rowid order its rows.
void fnc_MesswerteAnzeigen(DatenSteuerung& d, int32_t protokollID)
{
    // A one-character label sorts as if it had a leading 0 (1..9 before
    // 10..99); "FR" rows follow, oldest first.
    d.setRecordSource(QStringLiteral("SELECT * FROM Messwerte_temp WHERE Protokollid = ?1"
                                     " ORDER BY CASE WHEN length(Prüfschritt) = 1 THEN '0' || Prüfschritt"
                                     " ELSE Prüfschritt END, MDat, rowid"),
                      {protokollID});
    d.Refresh();
}

bool fnc_ProtokollHatMesswerte(Datenbank& db, int32_t protokollID)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM Messwerte_temp WHERE Protokollid = ?1 LIMIT 1"), {protokollID}).isNull();
}

bool fnc_ProtokollHatPrüfungen(Datenbank& db, int32_t protokollID)
{
    // The LIMIT applies to the whole UNION ALL, so one row from either table is enough.
    return !db.scalar(QStringLiteral("SELECT 1 FROM Blutdruck_temp WHERE ProtokollID = ?1"
                                     " UNION ALL SELECT 1 FROM SecControl_temp WHERE ProtokollID = ?1 LIMIT 1"),
                      {protokollID})
                .isNull();
}

ProtokollBeimSchließen fnc_ProtokollBeimSchließen(Datenbank& db, int32_t protokollID)
{
    // Measured values are checked first, so a protocol with both kinds of rows reports
    // MitMesswerten.
    if (fnc_ProtokollHatMesswerte(db, protokollID))
        return ProtokollBeimSchließen::MitMesswerten;
    if (fnc_ProtokollHatPrüfungen(db, protokollID))
        return ProtokollBeimSchließen::MitPrüfungen;
    // The delete runs only when neither table holds a row for the protocol; it touches
    // Protokoll_temp alone.
    db.execute(QStringLiteral("DELETE FROM Protokoll_temp WHERE ProtokollID = ?1"), {protokollID});
    return ProtokollBeimSchließen::Gelöscht;
}
