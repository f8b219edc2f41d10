#pragma once
// The baseline of the CPU figures: an idle bare Qt program (an application
// object whose event loop sleeps), run as a process of its own beside the
// measurement, for the same time, on the same machine.
#include <QProcess>

class LeerlaufProgramm {
public:
    // Starts the benchmark program itself as the idle program for `ms`.
    void starte(int ms);
    // Waits for its end; the CPU time it spent over its wall time, from
    // its event loop's start to its end (its start-up is not counted).
    double cpuJeWand();

private:
    QProcess m_prozess;
};

// CPU seconds (user and system) of this process so far.
double fnc_CpuSekunden();
