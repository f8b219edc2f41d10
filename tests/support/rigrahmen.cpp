/*
 * Builds a "6" frame by rounding each value to hundredths and appending its low 16 or 24 bits,
 * high byte first.
 */
#include "support/rigrahmen.h"

#include <cmath>

QByteArray sechserRahmen(double n, double m, double p)
{
    const auto u = [](double v) { return quint32(std::lround(v * 100)); };
    QByteArray b("\xFF\xFF", 2);
    b.append(char(u(n) >> 8)).append(char(u(n)));
    b.append(char(u(m) >> 8)).append(char(u(m)));
    b.append(char(u(p) >> 16)).append(char(u(p) >> 8)).append(char(u(p)));
    return b;
}
