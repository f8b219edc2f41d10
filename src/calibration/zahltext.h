#pragma once
// Numbers as the calibration windows show them: a Format pattern ("0.000")
// with the decimal separator of the workstation's regional settings.
#include <QString>

QString fnc_ZahlRegional(double wert, const QString& muster);
// The number a box shows, read back in the regional format (its leading
// number when the whole text is none).
double fnc_ZahlAusAnzeige(const QString& text);
