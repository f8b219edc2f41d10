/*
 * Builds the rig bench: the simulator starts in env's temporary ports folder, and its noise and
 * six-round pacing are turned off. The database is opened optionally, and the program's two comm
 * objects are set to ports 1 and 4. The destructor closes both ports, stops the timers and clears
 * the rig display before the database closes. beimEmpfang replaces the simulator's receive
 * callback with one that queues `f` once.
 */
#include "support/rigbuehne.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "shell/dbconnection.h"
#include "kernel/state.h"
#include "platform/waits.h"
#include <QCoreApplication>
#include <QTimer>

RigBühne::RigBühne(double zeitFaktor, bool mitDatenbank) : env(zeitFaktor), m_datenbank(mitDatenbank)
{
    // env is declared before sim, so its folder exists when the simulator links ports in it; the
    // database is opened only when this start succeeded.
    ok = sim.start(env.pfad("ports"), 1, 4);
    sim.setTimeFactor(zeitFaktor);
    sim.setNoise(0);
    // A "6" frame a second (scaled), whatever the speed: the tests' fast pace.
    // A test that needs the rig's own pace (one per six rounds) turns
    // sim.setSixRounds(true) on again.
    sim.setSixRounds(false);
    if (mitDatenbank)
        ok = ok && fnc_OpenDatabase() == 0;
    gSprache = 1;
    gAppAktiv = kWahr;
    MSComm1().setCommPort(1);
    MSComm1().setSettings("4800,N,8,1");
    MSComm2().setCommPort(4);
}

void RigBühne::volleFristen()
{
    setzeZeitFaktor(1.0);
}

RigBühne::~RigBühne()
{
    MSComm1().setPortOpen(false);
    MSComm2().setPortOpen(false);
    Timer1().stop();
    tiDrehzahl().stop();
    rigAnzeige() = RigAnzeige{};
    if (m_datenbank)
        fnc_CloseDatabase();
}

void beimEmpfang(RigSimulator& sim, RigSimulator::Port port, char zeichen, std::function<void()> f)
{
    sim.setReceiveCallback([port, zeichen, f = std::move(f), geplant = false](RigSimulator::Port p,
                                                                                const QByteArray& bytes) mutable {
        // geplant belongs to this callback. After the first matching chunk, every later one is
        // ignored, so `f` is queued once even if the byte comes again.
        if (p != port || !bytes.contains(zeichen) || geplant)
            return;
        geplant = true;
        // A zero-delay single shot on the application object makes `f` run from the event loop
        // after the receive callback has returned, not inside it.
        QTimer::singleShot(0, QCoreApplication::instance(), f);
    });
}
