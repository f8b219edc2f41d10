#pragma once
// A test bench for the device tests: a temporary working folder, the rig and
// ergometer simulator linked as ports/com1 and ports/com4, port 1 and 2 set
// up as the program's defaults, and (optionally) the database. The "6" stream
// runs at the fast pace of one frame a second (scaled), not the rig's one per
// six rounds (sim.setSixRounds(true) brings that back). Everything is
// put back when it goes. Window tests use FensterBühne (support/ui/), which
// also unloads the windows before the ports close.
#include "rigsim.h"
#include "support/testsupport.h"
#include <functional>

class RigBühne {
public:
    explicit RigBühne(double zeitFaktor, bool mitDatenbank = false);
    ~RigBühne();
    QByteArray rx() const { return sim.received(RigSimulator::Port::Rig); }
    // The program's time-outs and pauses at their own length again, while the
    // simulator keeps the test's pace. A test of the good path (the rig
    // answers, the stream comes) then fails for lateness only where a real
    // rig's time-out would, not because a busy machine took longer than a
    // scaled-down time-out between two of the simulator's bytes.
    void volleFristen();

    TestUmgebung env;
    RigSimulator sim;
    bool ok = false;

private:
    bool m_datenbank;
};

// Runs `f` once, from the event loop, as soon as the byte `zeichen` has
// reached the simulator on `port`: inside the program's wait for the answer,
// however late this process runs, and before the answer (`f` itself waits for
// nothing). It takes the simulator's receive callback.
void beimEmpfang(RigSimulator& sim, RigSimulator::Port port, char zeichen, std::function<void()> f);
