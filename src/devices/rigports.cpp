#include "devices/rigports.h"
#include "devices/messwerte.h"
#include "devices/modcom.h"
#include "kernel/state.h"
#include "texts/meldungen_devices.h"

CommPort& MSComm1()
{
    static CommPort& p = []() -> CommPort& {
        static CommPort q;
        // A failure while the motor may turn is told when it happens.
        // The values of a running stream are old at once, before any message.
        q.setStoerungsMelder([](const AppError& ausfall) {
            fnc_MesswertePortAusfall();
            return fnc_RigPortGestört(ausfall);
        });
        return q;
    }();
    return p;
}

CommPort& MSComm2()
{
    // Until the port-2 dialog stores other settings: COM4 at 4800 baud.
    static CommPort& p = [] () -> CommPort& {
        static CommPort q;
        q.setCommPort(4);
        q.setSettings(QStringLiteral("4800,N,8,1"));
        q.setStoerungsMelder([](const AppError& ausfall) {
            fnc_MesswerteErgometerAusfall();
            return fnc_ErgometerPortGestört(ausfall);
        });
        return q;
    }();
    return p;
}

QTimer& Timer1()
{
    static QTimer* t = [] {
        auto* t = new QTimer;
        t->setObjectName("Timer1");
        t->setInterval(2000);
        // A protocol time-out never ends before its time (a coarse timer
        // may fire up to 5 % early and miss a reply that is still in time).
        t->setTimerType(Qt::PreciseTimer);
        // Beeps at every tick; raises the flag again at every interval
        // until the waiting routine stops the timer. After the main window
        // has gone it stops itself and leaves the flag alone.
        QObject::connect(t, &QTimer::timeout, [t] {
            fnc_Beep();
            if (gAppAktiv != 0)
                gTimeoutRig = kWahr;
            else
                t->stop();
        });
        return t;
    }();
    return *t;
}

QTimer& tiDrehzahl()
{
    static QTimer* t = [] {
        auto* t = new QTimer;
        t->setObjectName("tiDrehzahl");
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t, &QTimer::timeout, [t] {
            gTimeoutDrehzahl = kWahr;
            t->stop();
        });
        return t;
    }();
    return *t;
}
