#pragma once
// Time and waiting.
//  - uhr(): the program's clock; tests can set it.
//  - warteBis(): a wait that lets events through until a condition holds or a
//    time-out ends it. It sleeps in the event loop between events and wakes at
//    least every `pollMs` to test the condition, so it uses next to no CPU.
//  - pause(): a short timed pause that lets events through (in place of the
//    counted busy loops between commands).
//  - zeitFaktor(): a scale applied to every time-out and pause; tests set it
//    below 1 to run the program's waits faster.
#include <QDate>
#include <QDateTime>
#include <functional>

QDateTime jetzt();
QDate heute();
void setzeUhr(const QDateTime& fest);   // invalid: the real clock again

double zeitFaktor();
void setzeZeitFaktor(double f);
int skaliert(int ms);   // ms * zeitFaktor(), at least 1

// Returns true when the condition held, false when `timeoutMs` ended the wait
// (timeoutMs < 0: no time-out). The time-out is scaled.
bool warteBis(const std::function<bool()>& bedingung, int timeoutMs = -1, int pollMs = 5);
// Lets events through for `ms` (scaled).
void pause(int ms);
// Processes pending events once, without waiting.
void DoEvents();
// How many waits (warteBis, pause) are running now, one inside another. Code
// that runs from an event inside such a wait has its caller on the stack.
int fnc_LaufendeWarten();
