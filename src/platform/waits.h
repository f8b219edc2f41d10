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
#include <QString>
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
// Lets events through for `ms`, not scaled (the beat of a poll for what no
// event announces, a lock another program holds), but no user input: keys
// and clicks wait until the caller goes on, so that no command starts under
// it, while windows paint and timers run.
void pauseOhneEingaben(int ms);
// Processes pending events once, without waiting.
void DoEvents();
// How many waits (warteBis, pause, DoEvents) are running now, one inside
// another. Code that runs from an event inside such a wait has its caller on
// the stack.
int fnc_LaufendeWarten();

// The end of the program: while set, every warteBis returns at once with its
// condition's answer, the ones running now as soon as the event that set it
// has been handled, and those that start meanwhile after letting the events
// that are due through once. Pauses keep their lengths: they are the spacing between
// the bytes of a command that is still being framed. The program's end sets
// it so that the code at work below the event unwinds, and clears it before
// its own commands wait for the rig again.
void fnc_WartenBeenden(bool an);
bool fnc_WartenBeendet();

// ---- What the program asks of the clock -------------------------------------------
// Every pause, every wait's time-out, every deadline a routine sets on a
// Wecker and every start of a timer that bounds a wait (fnc_TimerStarten) is
// told, as asked (scaled, in ms), to the ledger's hook while one is set.
// What a routine asks of the clock no load changes: the tests check the
// lengths of its pauses and time-outs by it, not by how long it took.
enum class Zeitart { Pause, Frist, Wecker, Timer };
struct Zeitwunsch {
    Zeitart art;
    qint64 ms;
    QString wer;   // the timer's object name (Timer), else empty
};
void fnc_ZeitbuchEinrichten(std::function<void(const Zeitwunsch&)> hook);   // empty: none
// Starts `timer` with the interval `ms` (already scaled) and tells the ledger.
void fnc_TimerStarten(QTimer& timer, int ms);

// The wait cursor: while at least one Wartezeiger lives, the pointer shows
// that the program is waiting (through the hook the window side installs;
// without a hook nothing shows). Nested ones count as one; the last to go
// puts the pointer back, also when its scope is left by an exception.
class Wartezeiger {
public:
    Wartezeiger();
    ~Wartezeiger();
    Wartezeiger(const Wartezeiger&) = delete;
    Wartezeiger& operator=(const Wartezeiger&) = delete;
    // Whether one lives now.
    static bool aktiv();
};
// The hook: called with true when the first Wartezeiger comes, with false
// when the last one goes. A later call replaces it; an empty one removes it.
void fnc_WartezeigerEinrichten(std::function<void(bool an)> zeigen);
