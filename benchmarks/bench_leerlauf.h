#pragma once
// The baseline of the CPU figures: an idle bare Qt program (an application
// object whose event loop sleeps), run as a process of its own beside the
// measurement, for the same time, on the same machine.
#include <string>
#include <thread>
#include <sys/types.h>

// It is spawned and read outside the event loop (a thread that sleeps in a
// blocking read), so that the measured process spends nothing on it while
// the measurement runs.
class LeerlaufProgramm {
public:
    ~LeerlaufProgramm();
    // Starts the benchmark program itself as the idle program for `ms`.
    void starte(int ms);
    // Waits for its end; the CPU time it spent over its wall time, from
    // its event loop's start to its end (its start-up is not counted).
    double cpuJeWand();

private:
    pid_t m_pid = -1;
    std::thread m_leser;
    std::string m_ausgabe;
    int m_status = -1;
};

// CPU seconds (user and system) of this process so far.
double fnc_CpuSekunden();
