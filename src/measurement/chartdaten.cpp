/*
 * Computes the speed and power reference lines of the live charts from the set-point texts and
 * tolerances. It stores them in the program-wide line globals and fills the line rows of both
 * chart arrays from them. It also derives the axis ranges and tick intervals, and copies the
 * measured points into the value rows.
 */
#include "measurement/chartdaten.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include <cmath>

double fnc_CalcLeistungsGrenze(double& pct, double watt, const QString& sollP)
{
    // Example: pct 10, watt 5, sollP "120" gives c = 12, so 12 is returned and pct is left at 0.1.
    if (pct > 0)
        pct = pct / 100.0;
    const double c = Val(sollP) * pct;
    return c >= watt ? c : watt;
}

ChartGrenzen fnc_ChartGrenzen(const QString& sollN, const QString& sollP, double tolProzent, double tolWatt)
{
    ChartGrenzen g;
    // Example: "60,5" reads as 60.5, which puts the line at 62.5.
    g.maxDrehzahl = Val(fnc_CommaToDot(sollN)) + 2;
    g.minDrehzahl = 0;
    double pct = tolProzent;   // the tolerance itself stays as read
    g.maxLeistung = Val(fnc_CommaToDot(sollP)) + fnc_CalcLeistungsGrenze(pct, tolWatt, sollP);
    g.minLeistung = -1;
    return g;
}

double fnc_CalcLeistungsGrenzeEP(double anteil, double watt, const QString& sollP)
{
    const double c = Val(sollP) * anteil;
    return c >= watt ? c : watt;
}

ChartGrenzen fnc_ChartGrenzenEP(const QString& sollN, const QString& sollP, const QString& klasse)
{
    // The fields are max speed, min speed, max power and min power. "ohne Toleranzen" returns them
    // as set here; an unknown class returns them with only the speed line set.
    ChartGrenzen g{0, 0, 0, -1.0};
    if (klasse == QStringLiteral("ohne Toleranzen"))
        return g;
    g.maxDrehzahl = Val(fnc_CommaToDot(sollN)) + 2;
    double anteil = 0, watt = 0;
    if (klasse == QStringLiteral("medizinische Geräte")) {
        anteil = 0.05;
        watt = 3;
    } else if (klasse == QStringLiteral("stationäre Trainingsgeräte")) {
        anteil = 0.10;
        watt = 5;
    } else {
        return g;
    }
    g.maxLeistung = Val(fnc_CommaToDot(sollP)) + fnc_CalcLeistungsGrenzeEP(anteil, watt, sollP);
    return g;
}

void fnc_SetChartGrenzen(const ChartGrenzen& g)
{
    gChartMaxDrehzahl = g.maxDrehzahl;
    gChartMinDrehzahl = g.minDrehzahl;
    gChartMaxLeistung = g.maxLeistung;
    gChartMinLeistung = g.minLeistung;
}

void fnc_ResetChartDaten()
{
    // Rows 2 and 3 get the same max and min value in all 560 cells, so the charts draw them as
    // flat lines; row 0 is cleared.
    for (size_t i = 0; i < 560; ++i) {
        gChartDrehzahl[0][i] = QString();
        gChartDrehzahl[2][i] = gChartMaxDrehzahl;
        gChartDrehzahl[3][i] = gChartMinDrehzahl;
        gChartLeistung[0][i] = QString();
        gChartLeistung[2][i] = gChartMaxLeistung;
        gChartLeistung[3][i] = gChartMinLeistung;
    }
}

int fnc_CalcTickInterval(int spanne)
{
    // Example: span 25 gives 2.5, which rounds to 2; span 35 gives 4; span 4 gives 0, which
    // becomes 1.
    const int i = int(std::nearbyint(spanne / 10.0));   // halves to even (default rounding mode)
    return i == 0 ? 1 : i;
}

int fnc_SkalaTickInterval(int beginn, int ende) { return fnc_CalcTickInterval(ende - beginn); }

ChartAchse fnc_ChartAchse(double minLinie, double maxLinie)
{
    ChartAchse a;
    a.tick = fnc_CalcTickInterval(fnc_IntBegrenzt(std::nearbyint(maxLinie - minLinie)));
    a.unten = fnc_IntBegrenzt(std::floor(minLinie));
    a.oben = fnc_IntBegrenzt(std::floor(maxLinie));
    return a;
}

void fnc_ChartWerteKopieren(int gemessen)
{
    for (size_t i = 0; i < 560; ++i) {
        if (int(i) < gemessen) {
            gChartDrehzahl[1][i] = gDynMesswerte[i][0];
            gChartLeistung[1][i] = gDynMesswerte[i][1];
        } else {
            gChartDrehzahl[1][i] = QVariant();
            gChartLeistung[1][i] = QVariant();
        }
    }
}
