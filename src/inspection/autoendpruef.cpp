#include "inspection/autoendpruef.h"
#include "devices/ergometer.h"
#include "devices/rigports.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"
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

const QString kMesswerteSpalten = QStringLiteral(
    "ProtokollID, Prüfschritt, Soll_n, Soll_P, Ist_n_tamrix, Ist_D_tamrix, Ist_P_tamrix, Ist_n_ergom");

Params werte(EPMessfenster& f)
{
    return {gEP_ID, f.prSchritt(), f.sollN(), f.sollP(), f.istN(), f.istD(), f.istP(), f.istErgom()};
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
    const long long abw = std::llabs(soll - ist);
    const long long prozentGrenze = std::llround(double(soll) * prozent);
    const long long grenze = std::max(prozentGrenze, (long long)minWatt * 100);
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
            // A step is stored once per protocol: a repeated call for the
            // same step (the cycle's second call after a failure further on)
            // replaces the row instead of adding one.
            Transaktion t(*gDatenbank);
            gDatenbank->execute(QStringLiteral("DELETE FROM EP_Messwerte WHERE ProtokollID = ?1 AND Prüfschritt = ?2"),
                                {gEP_ID, schritt});
            gDatenbank->execute(a.sql, a.params);
            t.commit();
        }
        f.messwerteZeigen(fnc_EPMesswerteSQL(), {gEP_ID}, schritt);
        f.rezeptWeiter();
        fnc_ClearEPMesswerte(f);
        if (f.rezeptEnde()) {
            f.rezeptZurück();
            MSComm1().Output(QStringLiteral("-"));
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
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3016"), e);
    }
}
