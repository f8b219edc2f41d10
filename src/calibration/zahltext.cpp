/*
 * Thin wrappers that show numbers in the regional format and read them back.
 */
#include "calibration/zahltext.h"
#include "platform/numbers.h"

QString fnc_ZahlRegional(double wert, const QString& muster) { return fnc_RegionalFormat(wert, muster); }

double fnc_ZahlAusAnzeige(const QString& text)
{
    if (const auto v = fnc_ZahlLesen(text))
        return *v;
    return fnc_RegionalFührend(text);
}
