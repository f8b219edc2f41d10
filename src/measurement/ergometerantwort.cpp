/*
 * Turns the ergometer's speed reply into a digit string, or sets a transfer-error flag.
 */
#include "measurement/ergometerantwort.h"

ErgometerAntwort fnc_ErgometerAntwortLesen(const QByteArray& antwort)
{
    ErgometerAntwort a;
    int wert = 0;
    const int stellen[] = {100, 10, 1};
    for (int i = 0; i < std::min<int>(4, int(antwort.size())); ++i) {
        const char c = antwort.at(i);
        if (i == 0) {
            if (c != 'n') {
                a.übertragungsfehler = true;
                a.wert = QStringLiteral("000");
                return a;
            }
            continue;
        }
        // A non-digit adds nothing but keeps its place: "n1x5" gives 105, "n7" gives 700, and an
        // empty reply gives "0" with no error.
        if (c >= '0' && c <= '9')
            wert += stellen[i - 1] * (c - '0');
    }
    a.wert = QString::number(wert);
    return a;
}
