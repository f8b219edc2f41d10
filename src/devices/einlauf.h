#pragma once
// The running-in countdown's arithmetic and the check of the running-in
// parameters, without any window.
#include <QString>

constexpr double kEinlaufMinutenMax = 32767;
struct EinlaufZeit {
    int min = 0;
    int sek = 0;
};
// mm.ss form: 10.3 is 10 min 30 s, 10.75 is 10 min 75 s (seconds are not
// limited to 59). Read from the decimal digits, so 10.29 gives 29 s and not
// the 28 that 10.29 * 100 = 1028.999.. would give.
EinlaufZeit fnc_EinlaufLaden(double einlzeit2);
// One tick of the countdown. Returns true when the running-in is over with
// this tick (the time then stays at 00:00).
bool fnc_EinlaufTick(EinlaufZeit& z);
// "09:59": minutes and seconds with at least two digits.
QString fnc_EinlaufAnzeige(const EinlaufZeit& z);
// Minutes and seconds part (0..59) of the running time between two times of day.
void fnc_Laufzeit(double sekunden, double& min, double& sek);

// The running-in parameters as the dialog reads them: the leading number of
// each text with the regional decimal mark (the dialog shows them in the
// user's format; under "C" and English settings "." as the decimal point).
struct EinlaufParameter {
    bool zeitOk = false;
    bool lastOk = false;
    double zeit = 0;   // minutes in mm.ss form, 0 < zeit <= 60
    double last = 0;   // W, 0 <= last < 800
};
EinlaufParameter fnc_EinlaufParameterPrüfen(const QString& zeitText, const QString& lastText);
