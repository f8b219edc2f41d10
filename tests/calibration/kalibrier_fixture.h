#pragma once
// Shared set-up of the calibration tests: the working standard of the
// simulated rig as the database's Normalkalibrierdaten row, and the lever-arm
// reference row (ID 1).
#include "kernel/state.h"
#include "platform/database.h"
#include "rigsim.h"

inline void normalZeileEinfügen(Datenbank& db, const RigSimStandard& s)
{
    db.execute(QStringLiteral("INSERT INTO Normalkalibrierdaten (SerienNr, Normal, kalibriertVon, kalibriertBis,"
                              " KalScheinNr, Offset, Gain_R, Gain_L, VK1_R, VK1_L, HebelarmNr, GrenzwStreubreite,"
                              " AnzahlStreu) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)"),
               {s.serienNr, s.normal, s.kalibriertVon.toString(Qt::ISODate), s.kalibriertBis.toString(Qt::ISODate),
                s.kalScheinNr, s.offset, s.gainR, s.gainL, s.vk1R, s.vk1L, s.hebelarmNr, s.grenzwStreubreite,
                s.anzahlStreu});
}

inline void referenzZeileEinfügen(Datenbank& db, double rechts = 98.1, double links = -98.1)
{
    db.execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Erdschwere, Rechts, Links, Streu_R,"
                              " Streu_L, NK_ID) VALUES (1, 'Werk', 9.8108, ?1, ?2, 0, 0, 1)"),
               {rechts, links});
}
