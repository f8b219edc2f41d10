#pragma once
// The rig's frames as the tests write them to the port.
#include <QByteArray>

// A "6" frame: FF FF, then n 1/min, M N m (two bytes each) and P W (three
// bytes), in hundredths, high byte first.
QByteArray sechserRahmen(double n, double m, double p);
