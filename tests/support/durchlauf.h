#pragma once
// How late a wait ends is the machine's business: a loaded machine runs a
// process late by any amount, so no bound on the wall clock tells a slow
// wait from a busy machine. What no load can change is the order of the
// event loop's passes. EndeImDurchlauf checks that a wait ends in the very
// pass of the event loop that brought the event ending it (its timer's
// tick, its deadline), instead of sleeping on until something else wakes it.
//
// Call ereignis() from the handler of that event and zurück() as soon as the
// wait has returned. ereignis() posts a check to the next pass of the event
// loop: a wait that is still running then has slept on past its event. The
// check then also ends the waits (fnc_WartenBeenden), so that such a wait
// unwinds instead of hanging the test; zurück() allows them again.
#include <QObject>
#include <QTimer>
#include <functional>

class EndeImDurchlauf {
public:
    EndeImDurchlauf() = default;
    EndeImDurchlauf(const EndeImDurchlauf&) = delete;
    EndeImDurchlauf& operator=(const EndeImDurchlauf&) = delete;
    ~EndeImDurchlauf();

    void ereignis();
    void zurück();
    bool gekommen() const { return m_gekommen; }             // the event came before the wait returned
    bool weitergeschlafen() const { return m_weitergeschlafen; }

private:
    QObject m_kontext;
    bool m_zurück = false;
    bool m_gekommen = false;
    bool m_weitergeschlafen = false;
    bool m_beendet = false;
};

// A deadline the test sets itself, of the length a routine's own deadline
// has: started once the routine's deadline is set (from inside its wait),
// it comes at or after it. Its tick is the event by which the routine's
// deadline has passed for certain.
class Vergleichsfrist {
public:
    explicit Vergleichsfrist(EndeImDurchlauf& ende);
    void starte(int ms);   // only the first call counts
    bool gestartet() const { return m_gestartet; }

private:
    QTimer m_timer;
    bool m_gestartet = false;
};

// The test's own limit for a wait that never ends: far beyond any lateness,
// it only keeps a fault from hanging the test. When it passes with the wait
// still running, it ends the waits and runs `ausserdem` (a routine that ends
// on the program's end, say) so that the routine unwinds; abgelaufen() then
// says so.
class Notbremse {
public:
    explicit Notbremse(int ms, std::function<void()> ausserdem = {});
    ~Notbremse();
    void zurück() { m_zurück = true; }
    bool abgelaufen() const { return m_abgelaufen; }

private:
    QTimer m_timer;
    bool m_zurück = false;
    bool m_abgelaufen = false;
};
