// Clock, time factor and the waits that let events through. A wait sleeps in
// the event dispatcher (WaitForMoreEvents) and is woken by events: a port's
// incoming data, a timer, a click, or the Wecker of its deadline. It never
// spins a core and wakes on no fixed beat.
#include "platform/waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {
QDateTime g_festeUhr;
double g_zeitFaktor = 1.0;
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

// ---------------------------------------------------------------------------
// What the program asks of the clock

namespace {
std::function<void(const Zeitwunsch&)>& zeitbuch()
{
    static std::function<void(const Zeitwunsch&)> hook;
    return hook;
}

void eintragen(Zeitart art, qint64 ms, const QString& wer = QString())
{
    if (zeitbuch())
        zeitbuch()(Zeitwunsch{art, ms, wer});
}
}  // namespace

void fnc_ZeitbuchEinrichten(std::function<void(const Zeitwunsch&)> hook) { zeitbuch() = std::move(hook); }

void fnc_TimerStarten(QTimer& timer, int ms)
{
    timer.stop();
    timer.setInterval(ms);
    eintragen(Zeitart::Timer, ms, timer.objectName());
    timer.start();
}

// ---------------------------------------------------------------------------
// Wecker

namespace {
// The timers of Weckers that have gone, kept for the next ones: a pause or a
// reply time-out per command then costs no new timer object.
std::vector<QTimer*>& freieWeckerTimer()
{
    // Never destroyed: a Wecker that lives in static storage may go after
    // the thread's own objects.
    thread_local auto* frei = new std::vector<QTimer*>;
    return *frei;
}
}  // namespace

Wecker::Wecker() = default;

Wecker::~Wecker()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer->disconnect();
    freieWeckerTimer().push_back(m_timer.release());
}

void Wecker::stelle(int ms)
{
    eintragen(Zeitart::Wecker, skaliert(ms));
    stelleAuf(QDeadlineTimer(skaliert(ms), Qt::PreciseTimer));
}

void Wecker::stelleAuf(const QDeadlineTimer& frist)
{
    m_frist = frist;
    if (m_timer)
        m_timer->stop();
    if (!m_frist.isForever())
        weckerStarten();
}

void Wecker::aus()
{
    stelleAuf(QDeadlineTimer(QDeadlineTimer::Forever));
}

bool Wecker::abgelaufen() const
{
    return !m_frist.isForever() && m_frist.hasExpired();
}

// The timer only has to fire: its event ends the sleep of the wait that runs.
// A tick that comes before the deadline (a timer rounds to whole ms) sets it
// again for the rest, so the deadline is never lost and never early.
void Wecker::weckerStarten()
{
    if (QCoreApplication::instance() == nullptr)
        return;
    if (!m_timer) {
        auto& frei = freieWeckerTimer();
        if (frei.empty()) {
            m_timer = std::make_unique<QTimer>();
            m_timer->setSingleShot(true);
            m_timer->setTimerType(Qt::PreciseTimer);
        } else {
            m_timer.reset(frei.back());
            frei.pop_back();
        }
        QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
            if (!m_frist.isForever() && !m_frist.hasExpired())
                weckerStarten();
        });
    }
    const qint64 restNs = std::max<qint64>(0, m_frist.remainingTimeNSecs());
    const qint64 restMs = std::clamp<qint64>((restNs + 999999) / 1000000, 0, 2147483647);
    m_timer->start(int(restMs));
}

// ---------------------------------------------------------------------------
// Waits

namespace {
int g_laufendeWarten = 0;
bool g_wartenBeendet = false;

struct WarteZähler {
    WarteZähler() { ++g_laufendeWarten; }
    ~WarteZähler() { --g_laufendeWarten; }
};

// Sleeps in the event dispatcher until at least one event has been handled
// (port data, a timer, a click, the deadline's Wecker). Without an
// application object there is no dispatcher: the thread then sleeps a short
// while, at most until the deadline.
void schlafe(const QDeadlineTimer& frist, int pollMs, QEventLoop::ProcessEventsFlags flags)
{
    if (QCoreApplication::instance() == nullptr) {
        qint64 ms = pollMs > 0 ? pollMs : 5;
        if (!frist.isForever())
            ms = std::clamp<qint64>(frist.remainingTime(), 1, ms);
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
}

// `beendbar`: the wait ends at once while the program's end has ended the
// waits (every wait does but a pause). `flags`: the events it lets through.
bool warteIntern(const std::function<bool()>& bedingung, QDeadlineTimer frist, int pollMs, bool beendbar,
                 QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
{
    if (bedingung())
        return true;
    WarteZähler zähler;
    if (beendbar && g_wartenBeendet) {
        // Ended: what is due runs once more (a loop that comes back to its
        // wait still lets events through), then the wait sleeps no more.
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return bedingung();
    }

    Wecker fristWecker;
    fristWecker.stelleAuf(frist);
    // Only for a caller that asked for it: a beat for conditions that no
    // event announces.
    std::optional<QTimer> takt;
    if (pollMs > 0 && QCoreApplication::instance() != nullptr) {
        takt.emplace();
        QObject::connect(&*takt, &QTimer::timeout, &*takt, [] {});
        takt->start(pollMs);
    }

    for (;;) {
        if (!frist.isForever() && frist.hasExpired())
            return bedingung();
        schlafe(frist, pollMs, flags);
        if (bedingung())
            return true;
        if (beendbar && g_wartenBeendet)
            return false;   // ended by the event just handled
    }
}
}  // namespace

bool warteBis(const std::function<bool()>& bedingung, int timeoutMs, int pollMs)
{
    if (timeoutMs >= 0)
        eintragen(Zeitart::Frist, skaliert(timeoutMs));
    const QDeadlineTimer frist = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                               : QDeadlineTimer(skaliert(timeoutMs), Qt::PreciseTimer);
    return warteIntern(bedingung, frist, pollMs, true);
}

void pause(int ms)
{
    eintragen(Zeitart::Pause, skaliert(ms));
    warteIntern([] { return false; }, QDeadlineTimer(skaliert(ms), Qt::PreciseTimer), 0, false);
}

void pauseOhneEingaben(int ms)
{
    eintragen(Zeitart::Pause, std::max(ms, 1));
    warteIntern([] { return false; }, QDeadlineTimer(std::max(ms, 1), Qt::PreciseTimer), 0, false,
                QEventLoop::ExcludeUserInputEvents);
}

int fnc_LaufendeWarten() { return g_laufendeWarten; }

void fnc_WartenBeenden(bool an) { g_wartenBeendet = an; }

bool fnc_WartenBeendet() { return g_wartenBeendet; }

// ---------------------------------------------------------------------------
// Wait cursor

namespace {
int g_wartezeiger = 0;

std::function<void(bool)>& wartezeigerHook()
{
    static std::function<void(bool)> h;
    return h;
}
}  // namespace

Wartezeiger::Wartezeiger()
{
    if (g_wartezeiger++ == 0 && wartezeigerHook())
        wartezeigerHook()(true);
}

Wartezeiger::~Wartezeiger()
{
    if (--g_wartezeiger == 0 && wartezeigerHook())
        wartezeigerHook()(false);
}

bool Wartezeiger::aktiv() { return g_wartezeiger > 0; }

void fnc_WartezeigerEinrichten(std::function<void(bool)> zeigen)
{
    // A pointer shown by the hook that goes is put back by it first.
    if (g_wartezeiger > 0 && wartezeigerHook())
        wartezeigerHook()(false);
    wartezeigerHook() = std::move(zeigen);
    if (g_wartezeiger > 0 && wartezeigerHook())
        wartezeigerHook()(true);
}

void DoEvents()
{
    if (QCoreApplication::instance() == nullptr)
        return;
    // Its caller is on the stack as a wait's is.
    WarteZähler zähler;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
