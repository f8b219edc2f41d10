// Clock, time factor and the waits that let events through. A wait sleeps in
// the event dispatcher (WaitForMoreEvents) and is woken by events or by a poll
// timer, so it never spins a core.
#include "platform/waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
QDateTime g_festeUhr;
double g_zeitFaktor = 1.0;

// One pass: process what is pending, else sleep until an event arrives. A
// poll timer running during the wait guarantees a wake-up at least every
// `pollMs`. Without an application object there is no dispatcher to sleep
// in: the thread then simply sleeps.
void schlafeImEventLoop(int ms)
{
    if (QCoreApplication::instance() == nullptr) {
        QThread::msleep(static_cast<unsigned long>(std::max(1, ms)));
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
}  // namespace

QDateTime jetzt()
{
    return g_festeUhr.isValid() ? g_festeUhr : QDateTime::currentDateTime();
}

QDate heute()
{
    return jetzt().date();
}

void setzeUhr(const QDateTime& fest)
{
    g_festeUhr = fest;
}

double zeitFaktor()
{
    return g_zeitFaktor;
}

void setzeZeitFaktor(double f)
{
    g_zeitFaktor = (f > 0 && std::isfinite(f)) ? f : 1.0;
}

int skaliert(int ms)
{
    if (ms <= 0)
        return 1;
    const double s = std::round(double(ms) * g_zeitFaktor);
    return s < 1 ? 1 : (s > 2147483647.0 ? 2147483647 : int(s));
}

namespace {
int g_laufendeWarten = 0;

struct WarteZähler {
    WarteZähler() { ++g_laufendeWarten; }
    ~WarteZähler() { --g_laufendeWarten; }
};

bool warteIntern(const std::function<bool()>& bedingung, QDeadlineTimer frist, int pollMs)
{
    if (bedingung())
        return true;
    WarteZähler zähler;
    pollMs = std::max(1, pollMs);

    // Wake-up timers: they only have to exist, their events end each sleep of
    // the dispatcher: one every `pollMs`, one at the deadline.
    QTimer wecker;
    wecker.setTimerType(Qt::PreciseTimer);
    QTimer fristWecker;
    fristWecker.setTimerType(Qt::PreciseTimer);
    fristWecker.setSingleShot(true);
    if (QCoreApplication::instance() != nullptr) {
        QObject::connect(&wecker, &QTimer::timeout, [] {});
        QObject::connect(&fristWecker, &QTimer::timeout, [] {});
        wecker.start(pollMs);
        if (!frist.isForever())
            fristWecker.start(int(std::clamp<qint64>(frist.remainingTime(), 0, 2147483647)));
    }

    for (;;) {
        if (frist.hasExpired())
            return bedingung();
        int schlaf = pollMs;
        if (!frist.isForever())
            schlaf = int(std::clamp<qint64>(frist.remainingTime(), 1, pollMs));
        schlafeImEventLoop(schlaf);
        if (bedingung())
            return true;
    }
}
}  // namespace

bool warteBis(const std::function<bool()>& bedingung, int timeoutMs, int pollMs)
{
    const QDeadlineTimer frist = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                               : QDeadlineTimer(skaliert(timeoutMs), Qt::PreciseTimer);
    return warteIntern(bedingung, frist, pollMs);
}

void pause(int ms)
{
    const int dauer = skaliert(ms);
    warteIntern([] { return false; }, QDeadlineTimer(dauer, Qt::PreciseTimer), dauer);
}

int fnc_LaufendeWarten() { return g_laufendeWarten; }

void DoEvents()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}
