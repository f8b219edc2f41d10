/*
 * Holds the lever-arm calibration rules and database steps. They choose the sequence action from
 * the step and the situation, and check the g entry. They read the reference torques, record which
 * sides are filled and accepted, and decide whether to save or which side to repeat. They also
 * insert and delete calibration rows.
 */
#include "calibration/kalibrierung.h"
#include "kernel/statecodes.h"
#include "platform/errors.h"
#include "platform/numbers.h"

KalAktion fnc_KalibrierAktion(int schritt, const KalLage& lage)
{
    // While busy, no step leads to an action; an unknown step gives none either.
    if (lage.beschäftigt)
        return KalAktion::Keine;
    switch (schritt) {
    case kKalibrierSchrittBereit: return KalAktion::StartAnbieten;
    case kKalibrierSchrittEinlaufen:
        // The motor runs and the countdown counts: nothing goes out again.
        return lage.motorLäuft ? KalAktion::Keine : KalAktion::Starten;
    case kKalibrierSchrittNullpunkt:
        return lage.korrekturOffen ? KalAktion::Keine : KalAktion::Nullpunkt;
    case kKalibrierSchrittMontage: return KalAktion::Montage;
    case kKalibrierSchrittBetriebsart: return KalAktion::Betriebsart;
    case kKalibrierSchrittErsteSeite:
    case kKalibrierSchrittZweiteSeite: return KalAktion::FokusAbbrechen;
    case kKalibrierSchrittFertig: return KalAktion::Beenden;
    case kKalibrierSchrittAbgebrochen: return KalAktion::Abgebrochen;
    default: return KalAktion::Keine;
    }
}

ErdschwereEingabe fnc_ErdschwerePrüfen(const QString& eingabe)
{
    ErdschwereEingabe e;
    // A decimal comma is accepted: " 9,81 " becomes "9.81".
    const QString text = fnc_CommaToDot(eingabe).trimmed();
    if (text.isEmpty() || !IsNumeric(text)) {
        e.fehler = ErdschwereFehler::KeineZahl;
        return e;
    }
    const double g = Val(text);
    // Both limits are inclusive, and the factor relates the normal value to the entered g.
    if (g < kErdschwereMin || g > kErdschwereMax) {
        e.fehler = ErdschwereFehler::AusserhalbBereich;
        return e;
    }
    e.fehler = ErdschwereFehler::Keiner;
    e.g = g;
    e.faktor = kErdschwereNorm / g;
    return e;
}

Referenzmomente fnc_ReferenzLesen(Datenbank& db)
{
    Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM Hebelarmkalibrierung WHERE ID = ?1"), {kReferenzID});
    rs.MoveFirst();   // 3021 without the reference row
    // Fields 4 and 5 are taken by position in the row.
    if (rs.field(4).isNull() || rs.field(5).isNull())
        throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Invalid use of Null (reference torques)"));
    return {rs.field(4).toDouble(), rs.field(5).toDouble()};
}

void fnc_PrüfungVermerken(MomentKalStand& s, int seite, int code)
{
    // A side value other than these two is ignored, and code 0 leaves the state unchanged.
    if (seite != kSeiteRechts && seite != kSeiteLinks)
        return;
    if (code == 0)
        return;
    s.seite[seite].gefüllt = true;
    // Code 1 accepts the side; any other nonzero code marks it as filled but rejected.
    s.seite[seite].akzeptiert = code == 1;
}

bool fnc_Speicherbar(const MomentKalStand& s)
{
    // Every side must be both filled and accepted.
    for (const SeitenStand& x : s.seite)
        if (!x.gefüllt || !x.akzeptiert)
            return false;
    return true;
}

int fnc_ZuWiederholendeSeite(const MomentKalStand& s)
{
    // Until both sides are filled, nothing is repeated. After that, the right side is checked
    // before the left, and -1 means both are accepted.
    if (!s.seite[kSeiteRechts].gefüllt || !s.seite[kSeiteLinks].gefüllt)
        return -1;
    for (int seite : {kSeiteRechts, kSeiteLinks})
        if (!s.seite[seite].akzeptiert)
            return seite;
    return -1;
}

qint64 fnc_HebelarmSpeichern(Datenbank& db, const HebelarmDatensatz& d)
{
    const QVariant nk = db.scalar(QStringLiteral("SELECT MAX(NK_ID) FROM Normalkalibrierdaten"));
    // Without any working standard row, MAX returns null, and nothing is inserted.
    if (nk.isNull())
        throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Invalid use of Null (no working standard)"));
    db.execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (Prüfer, Erdschwere, Rechts, Links, Streu_R, Streu_L,"
                              " NK_ID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
               {d.prüfer, runde(d.erdschwere, 4), d.rechts, d.links, d.streuR, d.streuL, nk.toLongLong()});
    return db.lastInsertId();
}

void fnc_HistorieLöschen(Datenbank& db, const QVariant& id)
{
    db.execute(QStringLiteral("DELETE FROM Hebelarmkalibrierung WHERE ID = ?1"), {id});
}
