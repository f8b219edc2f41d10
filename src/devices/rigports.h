#pragma once
// The two serial ports and the time-out timers the device routines use: port 1
// (`MSComm1`) to the rig controller, port 2 (`MSComm2`) to the ergometer.
// They belong to the program, not to a window, so the device routines need no
// window to run; the main window applies port 1's settings at its load.
#include "platform/serial.h"
#include <QTimer>

CommPort& MSComm1();
CommPort& MSComm2();
QTimer& Timer1();       // time-out timer of the rig routines (sets gTimeoutRig)
QTimer& tiDrehzahl();   // time-out timer of the speed stream (sets gTimeoutDrehzahl)
