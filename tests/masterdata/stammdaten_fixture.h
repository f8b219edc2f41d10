#pragma once
// Rows for the master-data tests: a protocol with rows in every table that
// hangs on it, and counts over all protocol tables.
#include "platform/database.h"
#include "kernel/state.h"

inline const char* const kProtokollTabellen[] = {"Protokoll_temp", "Messwerte_temp", "SecControl_temp",
                                                 "Blutdruck_temp", "Protokoll", "Messwerte", "SecControl",
                                                 "Blutdruck"};

// A protocol `nr` of customer/device, working (temp) or archived, with
// measured values, a safety check and seven blood-pressure rows as asked.
inline void protokoll(int nr, int kunde, int gerät, bool temp, bool mw = true, bool sec = true, bool bd = true)
{
    const QString s = temp ? QStringLiteral("_temp") : QString();
    auto& db = *gDatenbank;
    db.execute(QStringLiteral("INSERT INTO Protokoll%1 (ProtokollID, ProtokollName, Prüfername, GerätID, KundenID,"
                              " Drehrichtung, PrüfungsArt, NK_ID, Messverfahren) VALUES (?1,'P','Anna',?2,?3,1,1,1,'M')")
                   .arg(s),
               {nr, gerät, kunde});
    if (mw)
        for (int i = 1; i <= 3; ++i)
            db.execute(QStringLiteral("INSERT INTO Messwerte%1 (Protokollid, Prüfschritt, Soll_n, MU_Proz)"
                                      " VALUES (?1, ?2, '60', 0.5)").arg(s),
                       {nr, QString::number(i)});
    if (sec)
        db.execute(QStringLiteral("INSERT INTO SecControl%1 (ProtokollID, NormalNr_STK) VALUES (?1, 'N1')").arg(s), {nr});
    if (bd)
        for (int stufe = 0; stufe <= 300; stufe += 50)
            db.execute(QStringLiteral("INSERT INTO Blutdruck%1 (ProtokollID, Normalanzeige) VALUES (?1, ?2)").arg(s),
                       {nr, stufe});
}

// Rows of a table that belong to the given protocol numbers.
inline int zeilen(const char* tabelle, const QList<int>& nummern)
{
    QStringList l;
    for (int n : nummern)
        l << QString::number(n);
    return gDatenbank
        ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ProtokollID IN (%2)")
                     .arg(QString::fromUtf8(tabelle), l.join(',')))
        .toInt();
}

inline int gesamt(const char* tabelle)
{
    return gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(tabelle))).toInt();
}
