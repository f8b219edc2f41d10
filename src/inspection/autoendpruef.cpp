#include "inspection/autoendpruef.h"
#include "devices/ergometer.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include <algorithm>
#include <cmath>

namespace {

// Whole hundredths of a value.
long long hundertstel(double v) { return std::llround(v * 100.0); }

// A number as the boxes show it, read through the regional number service.
double boxZahl(const QString& text)
{
    if (const auto v = fnc_ZahlLesen(text))
        return *v;
    throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Typen unverträglich: \"%1\"").arg(text));
}

// The row written by a call that failed after its insertion (a later step
// of the routine raised): the measuring cycle calls again for the same step,
// and that call replaces the row instead of storing one measurement twice.
// Rows of earlier runs of the protocol are never touched.
struct OffeneZeile {
    bool offen = false;
    int32_t protokoll = 0;
    QString schritt;
    qint64 rowid = 0;
};
OffeneZeile& offeneZeile()
{
    static OffeneZeile z;
    return z;
}

const QString kMesswerteSpalten = QStringLiteral(
    "ProtokollID, Prüfschritt, Soll_n, Soll_P, Ist_n_tamrix, Ist_D_tamrix, Ist_P_tamrix, Ist_n_ergom");

// The boxes' numbers are stored without group separators.
Params werte(EPMessfenster& f)
{
    return {gEP_ID,
            f.prSchritt(),
            fnc_ZahlZumSpeichern(f.sollN()),
            fnc_ZahlZumSpeichern(f.sollP()),
            fnc_ZahlZumSpeichern(f.istN()),
            fnc_ZahlZumSpeichern(f.istD()),
            fnc_ZahlZumSpeichern(f.istP()),
            fnc_ZahlZumSpeichern(f.istErgom())};
}

}  // namespace

std::optional<EPToleranzKlasse> fnc_EPToleranzKlasse(const QString& t)
{
    if (t == QStringLiteral("medizinische Geräte"))
        return EPToleranzKlasse{EPToleranzKlasse::Urteil, 0.05, 3, 2};
    if (t == QStringLiteral("stationäre Trainingsgeräte"))
        return EPToleranzKlasse{EPToleranzKlasse::Urteil, 0.10, 5, 5};
    if (t == QStringLiteral("Toleranz 3%") || t == QStringLiteral("Tolerance 3%"))
        return EPToleranzKlasse{EPToleranzKlasse::Urteil, 0.03, 3, 0};
    if (t == QStringLiteral("ohne Toleranzen") || t == QStringLiteral("without Tolerances"))
        return EPToleranzKlasse{EPToleranzKlasse::OhneUrteil, 0, 0, 0};
    return std::nullopt;
}

int fnc_EPUrteil(const QString& sollP, const QString& istP, const QString& istN, const QString& istErgom,
                 double prozent, int minWatt, int drehzahlTol)
{
    const long long soll = hundertstel(boxZahl(sollP));
    const long long ist = hundertstel(boxZahl(istP));
    // Limits in hundredths as well, so that a deviation equal to the limit passes exactly.
    // The percentage limit exactly: 5 % of 60,1 W is 3,005 W, not 3,01 W.
    // Deviation and limits in billionths of a hundredth.
    const __int128 milliarde = 1'000'000'000;
    const __int128 abw = __int128(std::llabs(soll - ist)) * milliarde;
    const __int128 prozentGrenze = __int128(soll) * std::llround(prozent * 1e9);
    const __int128 grenze = std::max(prozentGrenze, __int128(minWatt) * 100 * milliarde);
    bool ok = abw <= grenze;
    if (drehzahlTol != 0) {
        // The leading number, with the decimal separator the boxes show.
        const long long n = hundertstel(fnc_RegionalFührend(istN));
        const long long e = hundertstel(fnc_RegionalFührend(istErgom));
        ok = ok && std::llabs(n - e) <= (long long)drehzahlTol * 100;
    }
    return ok ? -1 : 0;
}

void fnc_CheckEPToleranz(EPMessfenster& f, double prozent, int minWatt, int drehzahlTol)
{
    try {
        gEPErgebnis = fnc_EPUrteil(f.sollP(), f.istP(), f.istN(), f.istErgom(), prozent, minWatt, drehzahlTol);
    } catch (const AppError& e) {
        // A step that cannot be judged is stored as out of tolerance, never
        // with the verdict of the step before.
        gEPErgebnis = 0;
        fnc_Fehlermeldung(QStringLiteral("3018"), e);
    }
}

QString fnc_EPUrteilText(int ergebnis, int sprache)
{
    if (ergebnis == -1)
        return QStringLiteral("OK");
    return sprache == 1 ? QStringLiteral("Außer Toleranz") : QStringLiteral("Out of tolerance");
}

EPAnweisung fnc_BuildEPMesswerteSQL(EPMessfenster& f)
{
    Params p = werte(f);
    p.push_back(fnc_EPUrteilText(gEPErgebnis, gSprache));
    return {QStringLiteral("INSERT INTO EP_Messwerte (%1, Toleranz) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
                .arg(kMesswerteSpalten),
            p};
}

EPAnweisung fnc_BuildEPMesswerteSQLOhneToleranz(EPMessfenster& f)
{
    const QString art = f.messArt();
    if (art == QStringLiteral("Leistungsmessung") || art == QStringLiteral("Power Measurement"))
        f.setIstErgom(QStringLiteral("0"));
    return {QStringLiteral("INSERT INTO EP_Messwerte (%1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)").arg(kMesswerteSpalten),
            werte(f)};
}

QString fnc_EPMesswerteSQL()
{
    return QStringLiteral("SELECT * FROM EP_Messwerte WHERE ProtokollID = ?1"
                          " ORDER BY CASE WHEN length(Prüfschritt) = 1 THEN '0' || Prüfschritt ELSE Prüfschritt END");
}

void fnc_ClearEPMesswerte(EPMessfenster& f) { f.anzeigeLeeren(); }

void fnc_StoreEPPrüfschritt(EPMessfenster& f)
{
    try {
        const auto klasse = fnc_EPToleranzKlasse(gRezeptToleranz);
        if (!klasse)
            throw AppError(fehler::kDatenbankFehler,
                           QStringLiteral("Ungültige SQL-Anweisung; 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' oder"
                                          " 'UPDATE' erwartet."));
        EPAnweisung a;
        if (klasse->art == EPToleranzKlasse::Urteil) {
            fnc_CheckEPToleranz(f, klasse->prozent, klasse->minWatt, klasse->drehzahlTol);
            a = fnc_BuildEPMesswerteSQL(f);
        } else {
            a = fnc_BuildEPMesswerteSQLOhneToleranz(f);
        }
        const QString schritt = f.prSchritt();
        if (gEPModus == kWahr) {   // outside the final inspection no row is written
            // Rows are only added: a second run of the protocol keeps the
            // first run's rows. Only the row of a call that failed after
            // its insertion is replaced by the cycle's repeated call.
            OffeneZeile& o = offeneZeile();
            Transaktion t(*gDatenbank);
            if (o.offen && o.protokoll == gEP_ID && o.schritt == schritt)
                gDatenbank->execute(QStringLiteral("DELETE FROM EP_Messwerte WHERE rowid = ?1 AND ProtokollID = ?2"
                                                   " AND Prüfschritt = ?3"),
                                    {o.rowid, gEP_ID, schritt});
            gDatenbank->execute(a.sql, a.params);
            const qint64 rowid = gDatenbank->lastInsertId();
            t.commit();
            o = {true, gEP_ID, schritt, rowid};
        }
        f.messwerteZeigen(fnc_EPMesswerteSQL(), {gEP_ID}, schritt);
        f.rezeptWeiter();
        fnc_ClearEPMesswerte(f);
        if (f.rezeptEnde()) {
            f.rezeptZurück();
            fnc_StromStoppen();
            CommPort& p2 = MSComm2();
            if (!p2.PortOpen())
                p2.setPortOpen(true);
            p2.discardInput();
            p2.Output(fnc_Transformation(QString::fromLatin1(kEPLastNull)));
            p2.setPortOpen(false);
            gRezeptEnde = kWahr;
            gMessZustand = kMessZustandBeenden;
            f.meldungZeigen();
        } else {
            gKommFehler = 0;
            gMessZustand = kMessZustandMessen;
            f.meldungZeigen();
        }
        offeneZeile().offen = false;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3016"), e);
    }
}
