/*
 * Test helpers that insert fixed rows into the global database through gDatenbank and read table
 * contents back as comparable strings. Each insert helper writes one row, except blutdruck, which
 * writes seven. The archiv flag goes through t() to pick the table: the permanent table for
 * archived protocols, its "_temp" working twin for open ones. grundbestand combines the helpers
 * into one complete open protocol 57, and zeilen turns any table, or one protocol's rows of it,
 * into pipe-joined lines. gDatenbank must point at an open database before any helper runs; the
 * tests open it in init().
 */
#pragma once
// Rows for the report tests: customers, devices, tolerances, a working
// standard, protocols (open or archived) with their steps, safety check and
// blood-pressure rows.
#include "kernel/state.h"
#include "platform/database.h"
#include <QString>
#include <QStringList>

namespace berichtdaten {

// Dereferences the global pointer without a check, so it is only usable between opening and
// closing the database.
inline Datenbank& db() { return *gDatenbank; }
// Suffix for the table name, e.g. t(false) turns "Protokoll%1" into "Protokoll_temp" and t(true)
// into "Protokoll".
inline QString t(bool archiv) { return archiv ? QString() : QStringLiteral("_temp"); }

inline void kunde(int id, const QString& name, const QString& ort = QStringLiteral("Ulm"))
{
    // Street and postal code are fixed; only the town varies, which lets tests tell apart two
    // customers of one name.
    db().execute(QStringLiteral("INSERT INTO Kunden (KundenID, Name, Straße, PLZ, Ort) VALUES (?1, ?2, 'Hauptstr. 1', '89073', ?3)"),
                 {id, name, ort});
}
inline void gerät(int id, int kunde)
{
    // Every device gets the same type, maker and numbers, which the report tests expect back as
    // "Ergo 900|Radwerk|SN-4711|ID-17".
    db().execute(QStringLiteral("INSERT INTO Ergometer (KundenID, GerätID, Gerätetyp, Hersteller, Seriennr, IdentNr)"
                                " VALUES (?1, ?2, 'Ergo 900', 'Radwerk', 'SN-4711', 'ID-17')"),
                 {kunde, id});
}
// klasse is a QVariant so a Null GKlasse can be stored; the description is built from the id, e.g.
// id 1 gives "Tol 1".
inline void toleranz(int id, const QVariant& klasse, double prozent = 5, double watt = 3, double grenz = 2)
{
    db().execute(QStringLiteral("INSERT INTO Toleranzen (ID, Bezeichnung, Prozent, Watt, GrenzAbw, GKlasse, Messverfahren)"
                                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, 'DIN 100')"),
                 {id, QStringLiteral("Tol %1").arg(id), prozent, watt, grenz, klasse});
}
inline void normal(int nk)
{
    db().execute(QStringLiteral("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr, Normal, kalibriertVon, kalibriertBis,"
                                " KalScheinNr) VALUES (?1, 'N-08', 'Drehmomentnormal', 'PTB', '2027-06-30', 'KS-12')"),
                 {nk});
}
inline void protokoll(int nr, const QString& name, int kunde, int gerät, const QVariant& tol, bool archiv = false,
                      const QString& datum = QStringLiteral("2026-12-01"), int nk = 1)
{
    // tol is a QVariant so a protocol can be stored with no tolerance (Null); direction 1,
    // inspector "Anna" and method "DIN 100" are fixed for every protocol.
    db().execute(QStringLiteral("INSERT INTO Protokoll%1 (ProtokollID, ProtokollName, Prüfername, GerätID, KundenID,"
                                " Drehrichtung, PrüfungsArt, NK_ID, Messverfahren, ErstellDatum)"
                                " VALUES (?1, ?2, 'Anna', ?3, ?4, 1, ?5, ?6, 'DIN 100', ?7)")
                     .arg(t(archiv)),
                 {nr, name, gerät, kunde, tol, nk, datum});
}
// One stored step: set speed and power, rig speed, torque, power, ergometer speed, verdicts.
inline void schritt(int nr, const QString& s, const QString& sollN, const QString& sollP, const QString& istN,
                    const QString& istP, const QString& ergoN, const QString& ohne, const QString& mit,
                    double muProz, bool archiv = false)
{
    // Measured values are passed as strings with a decimal comma, as stored; the torque column is
    // fixed at '9,55' for every step.
    db().execute(QStringLiteral("INSERT INTO Messwerte%1 (Protokollid, Prüfschritt, Soll_n, Soll_P, IST_n_tamrix,"
                                " IST_D_tamrix, IST_P_tamrix, IST_n_ergom, MU_ohne, MU_mit, MU_Proz)"
                                " VALUES (?1, ?2, ?3, ?4, ?5, '9,55', ?6, ?7, ?8, ?9, ?10)")
                     .arg(t(archiv)),
                 {nr, s, sollN, sollP, istN, istP, ergoN, ohne, mit, muProz});
}
inline void stk(int nr, bool archiv = false)
{
    // No column list, so the literal values must stand in the table's own column order; only the
    // protocol number varies.
    db().execute(QStringLiteral("INSERT INTO SecControl%1 VALUES (?1, 'STK-N1', 'K-5', 'VDE-Labor', '2027-01-31',"
                                " 'KS-99', 'DIN VDE 0751', '0,12', '45,0', '0,21', '0,3', '2,0', '0,5', '0,01', '1,5',"
                                " '0,02')")
                     .arg(t(archiv)),
                 {nr});
}
inline void blutdruck(int nr, bool archiv = false)
{
    // Seven rows for a = 0, 50, …, 300; the third value is a + 1 and the fourth a − 1, except 0 at
    // a = 0, e.g. a = 50 gives "51" and "49".
    for (int a = 0; a <= 300; a += 50)
        db().execute(QStringLiteral("INSERT INTO Blutdruck%1 VALUES (?1, ?2, ?3, ?4, '1', 'BD-N2', 'K-7', 'Eichamt',"
                                    " '2027-03-31', 'KS-33')")
                         .arg(t(archiv)),
                     {nr, a, QString::number(a + 1), QString::number(a == 0 ? 0 : a - 1)});
}

// A table's rows of a protocol, whole and in column order ("NULL" for Null).
inline QStringList zeilen(const QString& tabelle, int nr = -1)
{
    QStringList aus;
    // A negative nr reads the whole table; otherwise only rows whose ProtokollID equals nr.
    const QString wo = nr < 0 ? QString() : QStringLiteral(" WHERE ProtokollID = ?1");
    // The table name is spliced into the SQL text, so it must be a plain identifier; only the
    // number is bound.
    const auto rs = db().openSnapshot(QStringLiteral("SELECT * FROM %1%2").arg(tabelle, wo),
                                      nr < 0 ? Params{} : Params{nr});
    for (const auto& z : rs.rows()) {
        QStringList felder;
        for (const QVariant& v : z)
            felder << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        // Fields are joined with '|', so each row compares as one string and a change in any
        // column or in column order shows.
        aus << felder.join(QLatin1Char('|'));
    }
    return aus;
}

// Customer 1 "Reha Nord" with device 1, a medical tolerance (ID 1), the
// standard NK 1, and protocol 57 "Halle - Gerät 3" with two power steps,
// one speed step, a safety check and the blood-pressure rows.
inline void grundbestand()
{
    // Tolerance 2 exists but protocol 57 uses tolerance 1; the steps are stored out of their
    // numeric order (2, 1, 3) so sorting in the reports is exercised.
    kunde(1, QStringLiteral("Reha Nord"));
    gerät(1, 1);
    toleranz(1, QStringLiteral("Medizinische Geräte"));
    toleranz(2, QStringLiteral("Stationary Devices"));
    normal(1);
    protokoll(57, QStringLiteral("Halle - Gerät 3"), 1, 1, 1);
    // Step 2 carries "?" as its second verdict, which the reports keep unchanged in both
    // languages.
    schritt(57, QStringLiteral("2"), QStringLiteral("60"), QStringLiteral("100"), QStringLiteral("60,1"),
            QStringLiteral("103,5"), QStringLiteral("0"), QStringLiteral("ja"), QStringLiteral("?"), 1.5);
    schritt(57, QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("60,2"),
            QStringLiteral("51,25"), QStringLiteral("0"), QStringLiteral("ja"), QStringLiteral("ja"), 2);
    // Step 3 has set power 0 and an ergometer speed of 80, and the results table lists it as the
    // speed step (group 2).
    schritt(57, QStringLiteral("3"), QStringLiteral("80"), QStringLiteral("0"), QStringLiteral("81,5"),
            QStringLiteral("0,4"), QStringLiteral("80"), QStringLiteral("ja"), QStringLiteral("nein"), 1);
    stk(57);
    blutdruck(57);
}

}  // namespace berichtdaten
