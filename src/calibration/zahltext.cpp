#include "calibration/zahltext.h"
#include "platform/numbers.h"
#include <QLocale>

QString fnc_ZahlRegional(double wert, const QString& muster)
{
    const QString dp = QLocale().decimalPoint();
    return Format(wert, muster, dp.isEmpty() ? QChar('.') : dp.at(0));
}

double fnc_ZahlAusAnzeige(const QString& text)
{
    return Val(fnc_CommaToDot(text));
}
