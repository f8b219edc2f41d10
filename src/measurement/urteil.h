#pragma once
// The verdict of a stored step: the deviation against the tolerance, once
// alone (within or outside) and once with the rig's measurement uncertainty
// (within, undecided, outside).
//  - Power step (kind text "Leistungsmessung" or "Power Measurement", in
//    either language): deviation |set power - rig power|, limit the larger
//    of set power x percent and the minimum in W; the ergometer's speed is 0.
//  - Any other kind is a speed step: deviation |rig speed - ergometer speed|,
//    limit the permitted deviation in 1/min.
//  - The uncertainty comes from a band table: the first row whose upper
//    bound is not below the set-point (read by its leading number) gives a
//    percent; for a power step the first row of the table gives an amount
//    in W instead. No matching row: no uncertainty.
//  - Values are read in whole hundredths as the boxes show them (a third
//    decimal is cut off); the deviation is a whole number of hundredths, and
//    it is compared with the exact uncertainty and limit in decimal
//    arithmetic: a deviation equal to its limit always passes (in doubles,
//    3 % of 230 W is 6.8999...), and a limit of 1,665 W or an uncertainty of
//    1,275 1/min is never rounded to whole hundredths before the comparison.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

// One row of an uncertainty table: upper bound of the set-point band and the
// band's uncertainty (W in the first row of the power table, else percent).
// Null where the table holds no value.
struct MUBand {
    QVariant obergrenze;
    QVariant unsicherheit;
};

enum class UrteilMitMU { Ja, Unentschieden, Nein };

struct SchrittWerte {
    QString messArt;      // txtMessArt
    QString sollN;        // txtSoll_n
    QString sollP;        // txtSoll_P
    QString istNTamrix;   // txtIST_n_tamrix
    QString istPTamrix;   // txtIST_P_tamrix
    QString istNErgom;    // txtIST_n_ergom
};

struct Toleranzwerte {
    double prozent = 0;   // Prozent of the tolerance
    double watt = 0;      // minimum deviation allowed, W
    int grenzAbw = 0;     // speed deviation allowed, 1/min
};

struct SchrittUrteil {
    bool leistungsschritt = false;
    int ergebnisOhneMU = 0;               // -1 within the limit, 0 outside
    UrteilMitMU ergebnisMitMU = UrteilMitMU::Nein;
    QVariant muProzent;                   // percent; Null when it cannot be given (0 W in the W band)
    // For the display and the tests: the values judged, in hundredths
    // (uncertainty and limit rounded, halves away from zero) ...
    long long abweichungH = 0, unsicherheitH = 0, grenzeH = 0;
    // ... and the uncertainty and the limit as judged (W or 1/min).
    double unsicherheit = 0, grenze = 0;
};

bool fnc_IstLeistungsschritt(const QString& messArt);

// The recipe tolerance's Prozent, Watt and GrenzAbw as the verdict takes
// them: the two doubles as stored, the permitted speed deviation as a 16-bit
// whole number rounded to the nearest, halves to even (2,7 gives 3, 2,5
// gives 2), never cut. Raises 94 for a Null, 13 for a value that is no
// number and 6 when GrenzAbw lies outside -32768 to 32767.
Toleranzwerte fnc_ToleranzAusZeile(const QVariant& prozent, const QVariant& watt, const QVariant& grenzAbw);

class Datenbank;
// The tolerance of a normal test: the name (Bezeichnung) and the values of
// the Toleranzen row with that ID, read as fnc_ToleranzAusZeile reads them
// (and raising as it does); none when there is no such row.
struct MessToleranz {
    QString bezeichnung;
    Toleranzwerte werte;
};
std::optional<MessToleranz> fnc_MessToleranzLesen(Datenbank& db, int32_t toleranzID);

// The hundredths reading of a box: the regional number times 100, written
// as the classic conversion writes it (15 significant digits, regional
// decimal mark; so "0,29" stays 0.29) and read back by its leading number,
// cut to a whole number, divided by 100.
// Raises 13 when the text is no regional number.
double fnc_HundertstelLesen(const QString& text);

// Judges the step. Raises AppError (the caller reports 3018) when a box the
// step needs holds no number or the matching band has no uncertainty.
SchrittUrteil fnc_UrteileSchritt(const SchrittWerte& w, const Toleranzwerte& t,
                                 const std::vector<MUBand>& bänderLeistung,
                                 const std::vector<MUBand>& bänderDrehzahl);

// The stored words: "ja"/"nein"/"?" (German, language 1), "yes"/"no"/"?" otherwise.
QString fnc_UrteilWortOhneMU(int ergebnisOhneMU, int sprache);
QString fnc_UrteilWortMitMU(UrteilMitMU e, int sprache);

// The rows of MU_Leistung or MU_Drehzahl in their stored order, read by
// column position (1 the bound, 2 the uncertainty).
std::vector<MUBand> fnc_LeseMUBänder(Datenbank& db, const QString& tabelle);
