#pragma once
// The ergometer's speed reply as the developer's check shows it: "n" and up
// to three digits, hundreds first; bytes after the fourth are not read.
#include <QByteArray>
#include <QString>

struct ErgometerAntwort {
    bool übertragungsfehler = false;   // the first byte is no "n"
    QString wert;                      // "000" after a transfer error
};
ErgometerAntwort fnc_ErgometerAntwortLesen(const QByteArray& antwort);
