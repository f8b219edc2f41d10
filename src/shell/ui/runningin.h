#pragma once
// The main window's motor, direction and running-in controls. The main
// window's handlers (pbDrehR_Click, pbMotein_Click, pbMotaus_Click,
// tiEinlauf_Timer) call these; they reach the main window's controls
// (pbMotein, pbMotaus, pbDrehR, lbDrehrichtung, lbEinlauf, the timer
// tiEinlauf) through its DesktopZugriff (kernel/desktop.h).
#include <QString>

// Shows the direction dialog frmMotorDrehR.
void fnc_pbDrehR_Click();
// Motor EIN: presence test of port 1 (absent: warning and the port dialog),
// motor on at 60 1/min in gDrehrichtung, countdown from gEinlzeit2 started.
// True when the motor runs.
bool fnc_pbMotein_Click();
// Motor AUS: countdown stopped, motor to speed 0. True when the controller
// took the command (the motor really stops); false leaves Motor AUS usable
// for a repeat.
bool fnc_pbMotaus_Click();
// One second of the running-in countdown (tiEinlauf, 1000 ms).
void fnc_tiEinlauf_Timer();
// Loads the countdown from gEinlzeit2 and starts tiEinlauf (also for other
// windows that run the same countdown).
void fnc_EinlaufStarten(int minuten, int sekunden);
void fnc_EinlaufStoppen();

// Used by the direction dialog.
void fnc_DrehRichtungAufruferSperren(bool sperren);
void fnc_DrehRichtungBestätigt();
// The direction word the main window shows: "Rechtslauf"/"Linkslauf" in
// German, "Right"/"Left" otherwise; "" for no direction.
QString fnc_DrehRichtungText(int richtung, int sprache);

// While the final-inspection window is loaded, the motor-off sequence acts on
// its motor buttons and enables it (instead of the main window).
void fnc_RigAnzeigenEndprüfung();
