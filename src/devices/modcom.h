#pragma once
// The rig controller on port 1: opening the port, the load/echo/execute
// framing, the motor commands and the standstill wait, the mode query and the
// reset. Every routine that talks to the rig holds the rig lock (RigSperre)
// while it runs: its waits let window events through, and a second rig routine
// started from such an event (a second click) is refused with a message instead
// of writing its bytes between those of the first.
//
// The routines touch no window. What they show in windows (the status label of
// the static correction, the motor buttons) goes through the display hooks of
// rigAnzeige(), which the window side connects (devices/ui/rigdisplay.h).
#include "platform/messages.h"
#include "platform/serial.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// ---- Display hooks ----------------------------------------------------------------
struct RigAnzeige {
    std::function<void(const QString&)> statMessenInfo;  // status label of the static correction
    std::function<void()> motorEinFreigeben;             // a motor command failed: Motor EIN usable again
    std::function<void()> motorAusgeschaltet;            // motor-off sequence done: EIN on, AUS off
    std::function<void()> aufruferFreigeben;             // end of the motor-off sequence: caller window on
    std::function<void(const QString&)> ergometerDrehzahl;  // speed read from the ergometer
    std::function<void()> beep;                          // the system beep
    // Port 1 failed while the motor may turn: the countdown stops, and the
    // windows show the motor as unknown, not as running.
    std::function<void()> motorUnbekannt;
    // A motor command went through after that: the motor's state is known
    // again, the windows show the direction again.
    std::function<void()> motorBekannt;
    // The final inspection's wrappers of these hooks are in place.
    bool endprüfungVerbunden = false;
};
RigAnzeige& rigAnzeige();

// The system beep (through the hook); counted, so tests can see it.
void fnc_Beep();
int fnc_BeepZähler();

// Port 1's device failed (pulled, the other end gone, a write refused): told
// by the port as soon as it happens. While the motor may turn (gMotorEin set)
// the motor's state becomes unknown, the motorUnbekannt hook runs, and the
// inspector gets the one message of this failure (posted, shown from the event
// loop); the result is then true, and the errors that follow from the failure
// show no further box. At rest nothing is shown here (the next use of the
// port tells) and the result is false.
bool fnc_RigPortGestört(const AppError& ausfall);
// Port 2's device failed: the inspector gets the one message of this failure
// (posted, shown from the event loop) while the program runs; the result
// tells whether it was told.
bool fnc_ErgometerPortGestört(const AppError& ausfall);
// Whether the motor's state is unknown: port 1 failed while it might turn,
// and no motor command has gone through since.
bool fnc_MotorZustandUnbekannt();
// The direction label's text while the motor's state is unknown, in the
// language `sprache` (1 German, else English).
QString fnc_MotorUnbekanntText(int sprache);
QString fnc_MotorUnbekanntText();   // in gSprache's language

// ---- One rig exchange at a time -----------------------------------------------------
// What an exchange does on the rig: a command of its own, or only the stop
// of a running value stream ("-").
enum class RigZweck { Befehl, StromStopp };

// Held by every rig routine for its whole run: the exchange hold on port 1
// (PortAustausch). A routine called directly by another (the motor-off
// sequence calls the motor command) shares it; a routine started from an
// event that a wait or pause of the running one let through is refused.
// Once the program's end has begun (gEndeBegonnen) no new exchange starts
// but the stop of a stream and the end's own motor-off (EndeMotorAus); a
// routine already holding the rig goes on with what it calls.
class RigSperre {
public:
    explicit RigSperre(RigZweck zweck = RigZweck::Befehl);
    RigSperre(const RigSperre&) = delete;
    RigSperre& operator=(const RigSperre&) = delete;
    // False when another exchange is waiting on the rig, or the program is
    // ending; the refusal has been told (a command refused by another
    // exchange in a box, gSprache 1/2, the rest in the log) and the routine
    // must return at once.
    bool frei() const { return m_austausch && m_austausch->frei(); }
    static bool belegt();   // an exchange runs now

private:
    std::optional<PortAustausch> m_austausch;
};

// The end's own motor-off: while one lives, a rig routine may start although
// the program's end has begun.
class EndeMotorAus {
public:
    EndeMotorAus();
    ~EndeMotorAus();
    EndeMotorAus(const EndeMotorAus&) = delete;
    EndeMotorAus& operator=(const EndeMotorAus&) = delete;
};

// Stops a running value stream: "-" on port 1 through the rig's exchange.
// False when another exchange holds the rig (its own commands begin with
// their stop) and nothing was written; that goes to the log. A port error
// is raised as by the port's output.
bool fnc_StromStoppen();
// Waits while letting events through until `fertig` returns true. It sleeps
// until something happens (port 1's data, a timer tick that raises a time-out
// flag, a click) and then asks `fertig`; the caller's time-outs come from the
// flags the timers raise. `fertig` only looks and reads: messages are shown by
// the caller after the wait has returned.
void fnc_RigWarte(const std::function<bool()>& fertig);

// ---- Pauses between commands (scaled like every wait) -------------------------------
constexpr int kKurzePauseMs = 10;
constexpr int kLangePauseMs = 50;
constexpr int kStopPauseMs = 100;
void fnc_KurzePause();
void fnc_LangePause();
void fnc_StopPause();

// ---- Time-outs (unscaled; the timers run them scaled) -------------------------------
constexpr int kEchoTimeoutMs = 2000;
constexpr int kStillstandTimeoutMs = 12000;
constexpr int kBetriebsartTimeoutMs = 10000;
constexpr int kResetTimeoutMs = 20000;
constexpr int kHebelarmTimeoutMs = 15000;
// Quiet time after the one mode byte before it counts as the whole answer.
constexpr int kBetriebsartRuheMs = 100;

// ---- Framing -------------------------------------------------------------------------
void fnc_OpenRigPort();                             // opens port 1 when closed ("Error 5011-")
bool fnc_CheckTimeout();                            // clears a raised gTimeoutRig, stops Timer1
// The echo wait and the framing report their errors as the others do, except
// a port error (8020: the device failed or went): it ends the whole exchange
// at once and is reported by the routine that runs it (the motor command).
bool fnc_WaitEcho(const QString& muster);           // 2000 ms for the exact echo
bool fnc_SendRigCommand(const QString& befehl);     // "*"+cmd, "+", echo; three tries

// ---- Motor ----------------------------------------------------------------------------
// "E" (run at the set speed; "00" = speed 0) or "A" (off) with the direction
// (1 right, other left) and the set speed in 1/min as typed. True when the
// controller echoed the command and the execute characters went out. A set
// speed the command cannot carry (negative, 285.72 1/min and more) is refused
// with a message before anything is written. On false the inspector has been
// told and Motor EIN is usable again, unless the motor's state is unknown.
bool fnc_SendMotorCommand(const QString& buchstabe, int richtung, const QString& sollwert);

enum class StillstandEnde { Stillstand, Zeitablauf, Schliessen, Fehler };
// Reads the speed stream ("g") until the motor stands (value below 500), the
// 12 s of tiDrehzahl pass, or the main window closes.
StillstandEnde fnc_WaitStandstill();
// Speed 0, standstill, motor off. True only when both commands went through
// and the motor came to a standstill; when it did not within 12 s the motor is
// switched off all the same, the inspector is told, and the result is false.
bool fnc_StopMotor();
// The motor off when the program ends after an error nobody caught: the
// motor-off command of Motor AUS (speed 0) tried once, with the echo time-out
// and no repeat; shows nothing (a port error goes to the log). True when the
// controller echoed it.
bool fnc_MotorAusNotfall();

// ---- Mode query and reset ---------------------------------------------------------------
constexpr int kBetriebsartKeineAntwort = 0;
constexpr int kBetriebsartHebelarm = 1;
constexpr int kBetriebsartAndere = 2;
int fnc_QueryBetriebsart();
bool fnc_ResetRig();
// Result of a refused call (the lock was held): the routines return their
// failure value; this tells whether the last call was refused.
bool fnc_LetzterAufrufAbgelehnt();
// Whether the failure of the last motor command has been told already: it was
// refused, or it ended with a port error (reported by the command itself, or
// told as the port failed). Its caller then shows no box of its own.
bool fnc_LetzterAufrufGemeldet();

// A sequence of rig routines in which port 1's failure is told once. While
// one lives (they nest; the outermost counts), a routine that meets a port
// error after the inspector has been told of one in this sequence (the port
// cannot be opened, is in use by another program, or failed) shows no box,
// and its caller none either (fnc_LetzterAufrufGemeldet). Apart from that:
// once port 1's failure has been told, the routines that then run into the
// closed port (8018) show nothing, until it is opened again.
class RigPortEinmalMelden {
public:
    RigPortEinmalMelden();
    ~RigPortEinmalMelden();
    RigPortEinmalMelden(const RigPortEinmalMelden&) = delete;
    RigPortEinmalMelden& operator=(const RigPortEinmalMelden&) = delete;
};
