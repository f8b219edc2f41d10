#pragma once
// How the program ends when the system asks for it rather than the
// inspector: a signal (SIGTERM at shut-down or log-off, SIGHUP, SIGINT), the
// desktop session logging off, or a quit of the application that did not go
// through the main window. Every way is a close of the main window: the motor
// off first when it runs, then the usual end (database closed, files swapped).
#include "platform/errors.h"
#include <QString>
#include <cstdint>

// Catches the signals, follows the session manager and the application's
// quit. Called once by the program after the application object exists;
// calling it again (tests) starts afresh. `ruheEbene` is the event-loop level
// (QThread::loopLevel) at which no window's code is on the stack: 1 in the
// program (its main loop), 0 where events run without a loop (tests).
void fnc_ProgrammEndeEinrichten(int ruheEbene = 1);

// A signal asked the program to end: message boxes answer by themselves from
// now on (written to the log, nobody is there to click), open dialogs are
// closed, and whatever is at work ends as at the main window's closing: the
// loops see gAppAktiv at 0, every wait returns at once. As soon as that code
// has unwound, the main window closes without its question, the motor off
// first through the motor command (gAppAktiv as before for it), then the
// database closed and swapped; within some 7 s even with a silent rig. Before
// the main window exists the program simply ends. Repeated signals change
// nothing.
void fnc_EndeDurchSystem(int signal);

// The session logs off and lets the program ask (`fragenErlaubt`): the close
// runs as from the close box, with the exit question. True when the program
// ends; false when the inspector kept it (the log-off is then cancelled).
// Without a question, or while a command is at work, nothing happens yet (the
// session may only be saving itself); its end comes as a quit or a signal.
bool fnc_SitzungsEnde(bool fragenErlaubt);

// The application is told to quit (the session manager's end of the
// session) while the main window is there: the close as for a signal, the
// motor off first. True when the quit has to wait for it.
bool fnc_AnwendungSollEnden();

// The application's event loop has ended while the main window is still
// loaded: the close without question, motor off first, at once.
void fnc_AnwendungEndet();

// The last resort for an error that no handler caught (installed on the
// application object by the program): the program's end begins (nothing
// starts any more), what is at work below ends as at the end by the system,
// and as soon as no window's code is at work, the runtime-error message ("Laufzeitfehler 'N':" / "Run-time error
// 'N':", a blank line, the description) under the program's name, the motor
// off on port 1 when it runs (tried once), and the main window closes
// without its question; the program ends. Only the first error is handled;
// later ones go to the log.
void fnc_LetzteInstanz(const AppError& fehler);

// Whether no window's code is at work below the current event: no wait runs,
// no routine holds the rig, only the event loop is below.
bool fnc_ProgrammInRuhe();

// The inspector's exit, answered Yes, while a routine of the program is at
// work below it (a value stream's loop holds the rig): that code ends as at
// the system's end (gAppAktiv 0 for the loops, every wait returns), and once
// it has unwound the main window closes without asking again
// (frmDesktop::BeendenBestätigt): the motor off first, and the question
// whether to end all the same when it does not stop.
void fnc_BeendenNachRuhe();
