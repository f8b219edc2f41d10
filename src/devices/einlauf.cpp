#include "devices/einlauf.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

EinlaufZeit fnc_EinlaufLaden(double einlzeit2)
{
    EinlaufZeit z;
    if (!std::isfinite(einlzeit2) || einlzeit2 < 0)
        return z;
    // The minutes are a 16-bit count, as the running-in minutes of the
    // settings; a longer time counts from the largest.
    einlzeit2 = std::min(einlzeit2, kEinlaufMinutenMax + 0.59);
    z.min = int(std::floor(einlzeit2));
    // Hundredths of the time, rounded away from the binary error, then cut
    // to whole seconds as the mm.ss form means them.
    const double hundertstel = std::floor(einlzeit2 * 100.0 + 1e-6);
    z.sek = int(hundertstel) - 100 * z.min;
    return z;
}

bool fnc_EinlaufTick(EinlaufZeit& z)
{
    if (z.sek > 0) {
        --z.sek;
        return false;
    }
    z.sek = 59;
    --z.min;
    if (z.min < 0) {
        z.min = 0;
        z.sek = 0;
        return true;
    }
    return false;
}

QString fnc_EinlaufAnzeige(const EinlaufZeit& z)
{
    return QStringLiteral("%1:%2").arg(z.min, 2, 10, QLatin1Char('0')).arg(z.sek, 2, 10, QLatin1Char('0'));
}

void fnc_Laufzeit(double sekunden, double& min, double& sek)
{
    if (sekunden < 0)
        sekunden += 24 * 3600;   // over midnight
    const long long s = static_cast<long long>(std::floor(sekunden));
    min = double((s / 60) % 60);
    sek = double(s % 60);
}

EinlaufParameter fnc_EinlaufParameterPrüfen(const QString& zeitText, const QString& lastText)
{
    EinlaufParameter p;
    // The leading number with the regional decimal mark: the boxes show the
    // values in the user's format, so a time shown as "10,3" under German
    // settings reads 10.3 again (a "," ends the number elsewhere).
    p.zeit = fnc_RegionalFührend(zeitText);
    p.last = fnc_RegionalFührend(lastText);
    p.zeitOk = p.zeit > 0 && p.zeit <= 60;
    p.lastOk = p.last >= 0 && p.last < 800;
    return p;
}
