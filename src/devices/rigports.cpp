#include "devices/rigports.h"
#include "shell/state.h"

CommPort& MSComm1()
{
    static CommPort p;
    return p;
}

CommPort& MSComm2()
{
    static CommPort p;
    return p;
}

QTimer& Timer1()
{
    static QTimer* t = [] {
        auto* t = new QTimer;
        t->setObjectName("Timer1");
        t->setInterval(2000);
        QObject::connect(t, &QTimer::timeout, [] {
            gTimeoutRig = kWahr;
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
        QObject::connect(t, &QTimer::timeout, [] {
            gTimeoutDrehzahl = kWahr;
        });
        return t;
    }();
    return *t;
}
