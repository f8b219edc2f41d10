#pragma once
// The reference lines of the two live charts (speed and power) and the data
// the charts are handed.
//  - Speed lines: 0 and set speed + 2 (1/min).
//  - Power lines: -1 W and set power + band, the band being the larger of
//    the tolerance's percent of the set power and its minimum in W.
#include <QString>

struct ChartGrenzen {
    double maxDrehzahl = 0, minDrehzahl = 0, maxLeistung = 0, minLeistung = -1;
    bool operator==(const ChartGrenzen&) const = default;
};

// The power band: pct > 0 is taken as percent (written back as a fraction),
// 0 or below unchanged; the set power is read by its leading number (a
// decimal comma ends it).
double fnc_CalcLeistungsGrenze(double& pct, double watt, const QString& sollP);

// The lines for the set-point texts of a step (a decimal comma read as a point).
ChartGrenzen fnc_ChartGrenzen(const QString& sollN, const QString& sollP, double tolProzent, double tolWatt);

// The lines of the older final-inspection window, by the recipe's class
// (exact texts): "ohne Toleranzen" no lines at all (0, -1, 0, 0); otherwise the
// speed line; the power line only for "medizinische Geräte" (5 %, at least
// 3 W) and "stationäre Trainingsgeräte" (10 %, at least 5 W).
ChartGrenzen fnc_ChartGrenzenEP(const QString& sollN, const QString& sollP, const QString& klasse);
// Its power band: the larger of the set power times the fraction (taken as
// it is) and the floor in W.
double fnc_CalcLeistungsGrenzeEP(double anteil, double watt, const QString& sollP);

// Sets the program-wide lines (gChartMax.../gChartMin...).
void fnc_SetChartGrenzen(const ChartGrenzen& g);

// Refills the label and line rows of both chart arrays from the lines; the
// value rows stay.
void fnc_ResetChartDaten();

// The value axis's tick interval for a span: a tenth, halves to even, at least 1
// in size (0 becomes 1); a negative span gives a negative interval.
int fnc_CalcTickInterval(int spanne);

// The tick interval a range typed into the scale dialog gives: from the span
// end - begin (a range across 0 keeps its full span).
int fnc_SkalaTickInterval(int beginn, int ende);

// What a plot applies to a chart from its reference lines: the value axis
// from the whole part (floor) of the lower line to that of the upper line, the
// tick interval from their span to the nearest whole number.
struct ChartAchse {
    int unten = 0, oben = 0, tick = 1;
    bool operator==(const ChartAchse&) const = default;
};
ChartAchse fnc_ChartAchse(double minLinie, double maxLinie);

// Copies the first `gemessen` points of the rolling buffer into the value
// rows of both chart arrays; the cells after them are left empty, so the
// charts draw no point where nothing was measured (not the buffer's zeros).
void fnc_ChartWerteKopieren(int gemessen = 560);
