#pragma once
// Time and waiting.
//  - uhr(): the program's clock; tests can set it.
//  - warteBis(): a wait that lets events through until a condition holds or a
//    time-out ends it. It sleeps in the event loop and tests the condition
//    after every event that woke it (a port's incoming data, a timer tick, a
//    click) and at its deadline; nothing wakes it on a fixed beat.
//  - Wecker: a deadline of a routine's own (a quiet time, a reply time-out)
//    that wakes the wait it runs in when it passes, and never before.
//  - pause(): a short timed pause that lets events through (in place of the
//    counted busy loops between commands).
//  - zeitFaktor(): a scale applied to every time-out and pause; tests set it
//    below 1 to run the program's waits faster.
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <functional>
#include <memory>

QDateTime jetzt();
QDate heute();
void setzeUhr(const QDateTime& fest);   // invalid: the real clock again

double zeitFaktor();
void setzeZeitFaktor(double f);
int skaliert(int ms);   // ms * zeitFaktor(), at least 1

// Returns true when the condition held, false when `timeoutMs` ended the wait
// (timeoutMs < 0: no time-out). The time-out is scaled. The condition is
// tested after each wake-up; a condition that can turn true without any event
// (a clock read in it) needs a Wecker for that moment, or `pollMs` > 0 to be
// tested at least that often.
bool warteBis(const std::function<bool()>& bedingung, int timeoutMs = -1, int pollMs = 0);
// A deadline that wakes the waits when it passes: abgelaufen() turns true only
// once the time is over (a precise clock), and the Wecker's timer event then
// ends the sleep of whatever wait runs, so the wait tests its condition.
class QTimer;
class Wecker {
public:
    Wecker();
    ~Wecker();
    Wecker(const Wecker&) = delete;
    Wecker& operator=(const Wecker&) = delete;
    // Sets the deadline `ms` from now (scaled).
    void stelle(int ms);
    void stelleAuf(const QDeadlineTimer& frist);   // a deadline as it is (forever: none)
    void aus();                      // no deadline: never expires
    bool abgelaufen() const;         // set and passed

private:
    void weckerStarten();
    QDeadlineTimer m_frist{QDeadlineTimer::Forever};
    std::unique_ptr<QTimer> m_timer;
};

// Lets events through for `ms` (scaled).
void pause(int ms);
// Processes pending events once, without waiting.
void DoEvents();
// How many waits (warteBis, pause) are running now, one inside another. Code
// that runs from an event inside such a wait has its caller on the stack.
int fnc_LaufendeWarten();
