#include "devices/modcom.h"
#include "texts/meldungen_devices.h"
#include "devices/messwerte.h"
#include "devices/rigports.h"
#include "devices/rigprotokoll.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "platform/messages.h"
#include "platform/waits.h"
#include "kernel/state.h"

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace {
int g_beeps = 0;
bool g_abgelehnt = false;
bool g_portFehlerGemeldet = false;   // the last motor command ended with a port error, told
int g_einmalTiefe = 0;               // RigPortEinmalMelden living now
int g_endeMotorAus = 0;              // EndeMotorAus living now
bool g_einmalGemeldet = false;       // port 1's failure told in their sequence

// A motor command went through: the controller took it, the motor's state is known.
void motorZustandBekannt()
{
    if (!std::exchange(gMotorUnbekannt, false))
        return;
    if (rigAnzeige().motorBekannt)
        rigAnzeige().motorBekannt();
}

const FehlerForm& rigFehler(const char* code)
{
    // "Error 5007-" under "Error", the same in both languages.
    static std::map<QString, FehlerForm> formen;
    const QString c = QString::fromLatin1(code);
    auto it = formen.find(c);
    if (it == formen.end()) {
        const QString prefix = QStringLiteral("Error ") + c + QLatin1Char('-');
        it = formen.emplace(c, FehlerForm{prefix, QStringLiteral("Error"), prefix, QStringLiteral("Error")}).first;
    }
    return it->second;
}

void melde(const char* code, const AppError& e)
{
    const bool portFehler = fnc_IstPortFehler(e);
    const bool inDieserFolge = portFehler && g_einmalTiefe > 0 && g_einmalGemeldet;
    if (portFehler && (inDieserFolge || e.bereitsGemeldet() || sprachGesetzt())) {
        // Told in this sequence, as it happened, or now: the routines that
        // then run into the closed port say nothing more.
        MSComm1().fehlerGemeldet();
        g_einmalGemeldet = g_einmalTiefe > 0;
    }
    if (inDieserFolge) {
        fnc_Fehlermeldung(rigFehler(code), AppError(e).alsGemeldet());
        return;
    }
    if ((e.nummer() == fehler::kUngueltigerPort || e.nummer() == fehler::kPortBereitsOffen) && !e.bereitsGemeldet()
        && sprachGesetzt()) {
        // Port 1 cannot be opened, or its device is another program's: the
        // description names the port and what to do.
        const MeldungGeräte key = e.nummer() == fehler::kUngueltigerPort ? MeldungGeräte::RigPortNichtZuÖffnen
                                                                          : MeldungGeräte::RigPortBelegt;
        const QString text = meldungsText(meldungsZeile(key), gSprache, {QString::number(MSComm1().CommPort_())});
        fnc_Fehlermeldung(rigFehler(code), e.nummer(), text);
        return;
    }
    fnc_Fehlermeldung(rigFehler(code), e);
}

void schreibe(const QString& text)
{
    MSComm1().Output(text);
}

void starteTimer1(int ms)
{
    fnc_TimerStarten(Timer1(), skaliert(ms));
}
}  // namespace

RigAnzeige& rigAnzeige()
{
    static RigAnzeige a;
    return a;
}

void fnc_Beep()
{
    ++g_beeps;
    if (rigAnzeige().beep)
        rigAnzeige().beep();
}

int fnc_BeepZähler() { return g_beeps; }

// ---------------------------------------------------------------------------

RigSperre::RigSperre(RigZweck zweck)
{
    // Once the end has begun, only what the end still sends starts: the
    // stop of a stream and the end's own motor-off. A routine that already
    // holds the rig goes on (a stream's loop stops its stream).
    if (gEndeBegonnen && zweck == RigZweck::Befehl && g_endeMotorAus == 0 && !MSComm1().belegt()) {
        g_abgelehnt = true;
        qWarning("tamrix408: the program is ending: no command goes to the rig but the motor-off");
        return;
    }
    m_austausch.emplace(MSComm1());
    if (!m_austausch->frei()) {
        // Started from an event inside another routine's wait.
        g_abgelehnt = true;
        if (zweck == RigZweck::StromStopp || gEndeBegonnen)
            qWarning("tamrix408: the rig is busy with another exchange: %s refused",
                     zweck == RigZweck::StromStopp ? "a stream's stop" : "a command");
        else
            fnc_Meldung(MeldungGeräte::ControllerBeschäftigt);
        return;
    }
    g_abgelehnt = false;
}

EndeMotorAus::EndeMotorAus() { ++g_endeMotorAus; }
EndeMotorAus::~EndeMotorAus() { --g_endeMotorAus; }

bool fnc_StromStoppen()
{
    RigSperre sperre(RigZweck::StromStopp);
    if (!sperre.frei())
        return false;
    MSComm1().Output(QStringLiteral("-"));
    return true;
}

bool RigSperre::belegt() { return MSComm1().belegt(); }

bool fnc_LetzterAufrufAbgelehnt() { return g_abgelehnt; }

bool fnc_LetzterAufrufGemeldet() { return g_abgelehnt || g_portFehlerGemeldet; }

RigPortEinmalMelden::RigPortEinmalMelden()
{
    if (g_einmalTiefe++ == 0)
        g_einmalGemeldet = false;
}

RigPortEinmalMelden::~RigPortEinmalMelden() { --g_einmalTiefe; }

void fnc_RigWarte(const std::function<bool()>& fertig)
{
    // A wait bounded by one of the rig's time-out timers can take seconds (an
    // echo 2 s, the mode 10 s, a reset 20 s, the standstill 12 s, a sample
    // stream 15 s): the hourglass shows it. The value streams of the
    // measuring window run without such a timer; their window stays live.
    std::optional<Wartezeiger> zeiger;
    if (Timer1().isActive() || tiDrehzahl().isActive())
        zeiger.emplace();
    warteBis(fertig);
}

void fnc_KurzePause()
{
    pause(kKurzePauseMs);
}

void fnc_LangePause()
{
    pause(kLangePauseMs);
}

void fnc_StopPause()
{
    pause(kStopPauseMs);
}

// ---------------------------------------------------------------------------

void fnc_OpenRigPort()
{
    try {
        if (!MSComm1().PortOpen())
            MSComm1().setPortOpen(true);
    } catch (const AppError& e) {
        melde("5011", e);
    }
}

bool fnc_CheckTimeout()
{
    try {
        if (gTimeoutRig != 0) {
            gTimeoutRig = kFalsch;
            Timer1().stop();
            return true;
        }
        return false;
    } catch (const AppError& e) {
        melde("5004", e);
        return false;
    }
}

bool fnc_WaitEcho(const QString& muster)
{
    try {
        gTimeoutRig = kFalsch;
        starteTimer1(kEchoTimeoutMs);
        QString empfangen;
        bool treffer = false;
        fnc_RigWarte([&] {
            if (MSComm1().InBufferCount() > 0) {
                empfangen += fnc_BytesToHex(MSComm1().Input());
                if (empfangen == muster) {
                    treffer = true;
                    return true;
                }
            }
            return fnc_CheckTimeout() || gAppAktiv == 0;
        });
        return treffer;
    } catch (const AppError& e) {
        if (e.nummer() == fehler::kPortFehler)
            throw;
        melde("5005", e);
        return false;
    }
}

bool fnc_SendRigCommand(const QString& befehl)
{
    RigSperre sperre;
    if (!sperre.frei())
        return false;
    // The hourglass stays from the first try to the last: between two echo
    // waits the pointer does not flick back.
    Wartezeiger zeiger;
    try {
        const QString muster = fnc_EchoMuster(befehl);
        for (int versuch = 0; versuch < 3;) {
            schreibe(QStringLiteral("*") + befehl);
            MSComm1().discardInput();
            fnc_KurzePause();
            schreibe(QStringLiteral("+"));
            fnc_KurzePause();
            if (fnc_WaitEcho(muster)) {
                Timer1().stop();
                return true;
            }
            ++versuch;
            schreibe(QStringLiteral("-"));
            fnc_KurzePause();
            schreibe(QStringLiteral("-"));
            fnc_KurzePause();
        }
        return false;
    } catch (const AppError& e) {
        if (e.nummer() == fehler::kPortFehler)
            throw;
        melde("5006", e);
        return false;
    }
}

// ---------------------------------------------------------------------------

namespace {
void keineKommunikation()
{
    fnc_Meldung(MeldungGeräte::KeineKommunikationController);
}

void motorEinFreigeben()
{
    // While the motor's state is unknown (port 1 failed as it might turn)
    // Motor EIN stays off: only Motor AUS is offered until a command goes through.
    if (gMotorUnbekannt)
        return;
    if (rigAnzeige().motorEinFreigeben)
        rigAnzeige().motorEinFreigeben();
}
}  // namespace

bool fnc_SendMotorCommand(const QString& buchstabe, int richtung, const QString& sollwert)
{
    g_portFehlerGemeldet = false;
    RigSperre sperre;
    if (!sperre.frei())
        return false;
    try {
        // A set speed the command cannot carry never reaches the wire.
        const auto ziffern = fnc_MotorZiffern(sollwert);
        if (!ziffern) {
            fnc_Meldung(MeldungGeräte::SolldrehzahlUngültig, sollwert);
            motorEinFreigeben();
            return false;
        }
        if (!MSComm1().PortOpen())
            MSComm1().setPortOpen(true);
        schreibe(QStringLiteral("-"));
        fnc_LangePause();
        const QString befehl = fnc_MotorBefehl(buchstabe, richtung, *ziffern);
        if (fnc_SendRigCommand(befehl)) {
            schreibe(QStringLiteral(">"));
            fnc_LangePause();
            schreibe(QStringLiteral(">"));
            fnc_LangePause();
            schreibe(QStringLiteral(">"));
            motorZustandBekannt();
            return true;
        }
        keineKommunikation();
        motorEinFreigeben();
        return false;
    } catch (const AppError& e) {
        // The port's error is the one message of this failure (or its
        // failure was told as it happened): the caller adds no box.
        melde("5007", e);
        g_portFehlerGemeldet = fnc_IstPortFehler(e);
        return false;
    }
}

StillstandEnde fnc_WaitStandstill()
{
    RigSperre sperre;
    if (!sperre.frei())
        return StillstandEnde::Fehler;
    try {
        tiDrehzahl().stop();
        gTimeoutDrehzahl = kFalsch;
        schreibe(QStringLiteral("-"));
        fnc_KurzePause();
        schreibe(QStringLiteral("g"));
        fnc_KurzePause();
        fnc_TimerStarten(tiDrehzahl(), skaliert(kStillstandTimeoutMs));
        DrehzahlStromParser parser;
        StillstandEnde ende = StillstandEnde::Fehler;
        bool entschieden = false;
        fnc_RigWarte([&] {
            if (MSComm1().InBufferCount() > 0) {
                const QByteArray bytes = MSComm1().Input();
                for (char c : bytes) {
                    parser.feed(uint8_t(c));
                    if (parser.stillstand()) {
                        ende = StillstandEnde::Stillstand;
                        entschieden = true;
                        return true;
                    }
                    if (gTimeoutDrehzahl != 0)
                        break;
                }
            }
            if (gTimeoutDrehzahl != 0) {
                ende = StillstandEnde::Zeitablauf;
                entschieden = true;
            } else if (gAppAktiv == 0) {
                ende = StillstandEnde::Schliessen;
                entschieden = true;
            }
            return entschieden;
        });
        if (rigAnzeige().statMessenInfo) {
            if (ende == StillstandEnde::Stillstand && sprachGesetzt())
                rigAnzeige().statMessenInfo(tr2("beenden", "Terminate"));
            else if (ende == StillstandEnde::Zeitablauf)
                rigAnzeige().statMessenInfo(QStringLiteral("Timer"));
        }
        return ende;
    } catch (const AppError& e) {
        melde("5009", e);
        return StillstandEnde::Fehler;
    }
}

bool fnc_StopMotor()
{
    RigSperre sperre;
    if (!sperre.frei())
        return false;
    // The port opened first, then by the motor commands: a port that cannot
    // be opened is told once.
    RigPortEinmalMelden einmal;
    bool ergebnis = false;
    try {
        fnc_OpenRigPort();
        if (fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("00"))) {
            const StillstandEnde ende = fnc_WaitStandstill();
            if (fnc_SendMotorCommand(QStringLiteral("A"), gDrehrichtung, QStringLiteral("00"))) {
                if (rigAnzeige().motorAusgeschaltet)
                    rigAnzeige().motorAusgeschaltet();
                schreibe(QStringLiteral("-"));
                fnc_StopPause();
                ergebnis = ende == StillstandEnde::Stillstand;
                if (ende == StillstandEnde::Zeitablauf) {
                    // Switched off without a seen standstill: the caller must
                    // not take this for a motor at rest.
                    fnc_Meldung(MeldungGeräte::MotorNichtStill);
                }
            }
        }
        Timer1().stop();
        gTimeoutRig = kFalsch;
    } catch (const AppError& e) {
        melde("5010", e);
        ergebnis = false;
    }
    if (rigAnzeige().aufruferFreigeben)
        rigAnzeige().aufruferFreigeben();
    return ergebnis;
}

// ---------------------------------------------------------------------------

namespace {

// What the bytes of a pass make of the answer.
enum class Rückmeldung {
    Offen,       // no whole answer yet
    Fertig,      // the answer is whole
    Verworfen,   // a whole reply of the wrong form: it is dropped, the wait goes on
};
enum class Anfrageausgang { Antwort, KeineAntwort, Ende };

// A command to the rig that is sent once more after a time-out. The caller
// gathers the reply (`lesen`, in the wait), judges it (`rückmeldung`), may
// hold off a time-out while a reply is still coming (`zeitablaufHalten`),
// drops what it gathered (`leeren`, before a new try and after a reply of
// the wrong form) and says what ends a timed-out try (`nachZeitablauf`, with
// the number of time-outs so far).
struct RigAnfrage {
    QString befehl;
    int timeoutMs = 0;
    std::function<void()> lesen;
    std::function<Rückmeldung()> rückmeldung;
    std::function<bool()> zeitablaufHalten = [] { return false; };
    std::function<void()> leeren;
    std::function<void(int)> nachZeitablauf;
};

// Sends the command on the opened rig port and waits (events let through)
// until the answer is whole, the second time-out has passed, or the program
// ends. Raises the port's error with Timer1 still running (the caller stops it).
Anfrageausgang fnc_AnfrageMitWiederholung(const RigAnfrage& a)
{
    Timer1().stop();
    fnc_OpenRigPort();
    MSComm1().discardInput();
    schreibe(a.befehl);
    fnc_KurzePause();
    gTimeoutRig = kFalsch;
    fnc_TimerStarten(Timer1(), skaliert(a.timeoutMs));
    int versuche = 0;
    for (;;) {
        fnc_RigWarte([&] {
            a.lesen();
            if (a.rückmeldung() != Rückmeldung::Offen)
                return true;
            if (gTimeoutRig != 0 && !a.zeitablaufHalten())
                return true;
            return gAppAktiv == 0;
        });
        // The bytes of a pass count before its time-out.
        switch (a.rückmeldung()) {
        case Rückmeldung::Fertig: Timer1().stop(); return Anfrageausgang::Antwort;
        case Rückmeldung::Verworfen: a.leeren(); continue;
        case Rückmeldung::Offen: break;
        }
        if (gTimeoutRig != 0) {
            gTimeoutRig = kFalsch;
            Timer1().stop();
            ++versuche;
            a.nachZeitablauf(versuche);
            if (versuche >= 2)
                return Anfrageausgang::KeineAntwort;
            MSComm1().discardInput();
            a.leeren();
            schreibe(a.befehl);
            fnc_KurzePause();
            fnc_TimerStarten(Timer1(), skaliert(a.timeoutMs));
            continue;
        }
        if (gAppAktiv == 0) {
            Timer1().stop();
            return Anfrageausgang::Ende;
        }
    }
}

}  // namespace

int fnc_QueryBetriebsart()
{
    RigSperre sperre;
    if (!sperre.frei())
        return kBetriebsartKeineAntwort;
    try {
        // The answer is exactly one byte: a byte counts once nothing else
        // has followed it for a short quiet time, however the driver split
        // the bytes into reads.
        QByteArray antwort;
        Wecker ruhe;
        RigAnfrage a;
        a.befehl = QStringLiteral("#");
        a.timeoutMs = kBetriebsartTimeoutMs;
        a.lesen = [&] {
            if (MSComm1().InBufferCount() > 0) {
                antwort += MSComm1().Input();
                ruhe.stelle(kBetriebsartRuheMs);
            }
        };
        a.rückmeldung = [&] {
            if (antwort.isEmpty() || !ruhe.abgelaufen())
                return Rückmeldung::Offen;
            return antwort.size() == 1 ? Rückmeldung::Fertig : Rückmeldung::Verworfen;
        };
        // A time-out counts unless a single byte is still in its quiet time.
        a.zeitablaufHalten = [&] { return antwort.size() == 1 && !ruhe.abgelaufen(); };
        a.leeren = [&] {
            antwort.clear();
            ruhe.aus();
        };
        a.nachZeitablauf = [](int) {
            schreibe(QStringLiteral("-"));
            fnc_KurzePause();
        };
        switch (fnc_AnfrageMitWiederholung(a)) {
        case Anfrageausgang::Antwort: return uint8_t(antwort[0]) == 7 ? kBetriebsartHebelarm : kBetriebsartAndere;
        case Anfrageausgang::KeineAntwort: fnc_Meldung(MeldungGeräte::KeineDaten); break;
        case Anfrageausgang::Ende: break;
        }
        return kBetriebsartKeineAntwort;
    } catch (const AppError& e) {
        Timer1().stop();
        fnc_Fehlermeldung(QStringLiteral("4000"), e);
        return kBetriebsartKeineAntwort;
    }
}

bool fnc_ResetRig()
{
    RigSperre sperre;
    if (!sperre.frei())
        return false;
    try {
        QByteArray text;
        RigAnfrage a;
        a.befehl = QStringLiteral("r");
        a.timeoutMs = kResetTimeoutMs;
        a.lesen = [&] {
            if (MSComm1().InBufferCount() > 0)
                text += MSComm1().Input();
        };
        a.rückmeldung = [&] { return fnc_ResetAntwort(text) ? Rückmeldung::Fertig : Rückmeldung::Offen; };
        a.leeren = [&] { text.clear(); };
        a.nachZeitablauf = [](int versuche) {
            schreibe(QStringLiteral("-"));
            fnc_KurzePause();
            schreibe(QStringLiteral("-"));
            fnc_KurzePause();
            if (rigAnzeige().statMessenInfo)
                rigAnzeige().statMessenInfo(QString::number(versuche) + QStringLiteral(" Timeout"));
        };
        switch (fnc_AnfrageMitWiederholung(a)) {
        case Anfrageausgang::Antwort: return true;
        case Anfrageausgang::KeineAntwort: fnc_Meldung(MeldungGeräte::KeinReset); break;
        case Anfrageausgang::Ende: break;
        }
        return false;
    } catch (const AppError& e) {
        Timer1().stop();
        fnc_Fehlermeldung(QStringLiteral("4001"), e);
        return false;
    }
}

// ---------------------------------------------------------------------------

bool fnc_MotorAusNotfall()
{
    RigSperre sperre;
    if (!sperre.frei())
        return false;
    try {
        if (!MSComm1().PortOpen())
            MSComm1().setPortOpen(true);
        // The motor-off command as Motor AUS sends it (speed 0 in the chosen
        // direction), framed as always, but tried once.
        const QString befehl =
            fnc_MotorBefehl(QStringLiteral("E"), gDrehrichtung, fnc_MotorZiffern(QStringLiteral("00")).value());
        schreibe(QStringLiteral("-"));
        fnc_LangePause();
        schreibe(QStringLiteral("*") + befehl);
        MSComm1().discardInput();
        fnc_KurzePause();
        schreibe(QStringLiteral("+"));
        fnc_KurzePause();
        if (!fnc_WaitEcho(fnc_EchoMuster(befehl))) {
            Timer1().stop();
            schreibe(QStringLiteral("-"));
            return false;
        }
        Timer1().stop();
        for (int i = 0; i < 3; ++i) {
            schreibe(QStringLiteral(">"));
            if (i < 2)
                fnc_LangePause();
        }
        return true;
    } catch (const AppError& e) {
        qWarning("tamrix408: motor off at the end failed: %s",
                 qUtf8Printable(fnc_PortFehlerText(e, gSprache)));
        return false;
    }
}

QString fnc_MotorUnbekanntText(int sprache)
{
    return sprache == 1 ? QStringLiteral("Motor unbekannt") : QStringLiteral("Motor unknown");
}

QString fnc_MotorUnbekanntText()
{
    return fnc_MotorUnbekanntText(gSprache);
}

bool fnc_ErgometerPortGestört(const AppError& ausfall)
{
    if (gAppAktiv == 0)
        return false;
    qWarning("tamrix408: port 2 failed: %s",
             qUtf8Printable(fnc_PortFehlerText(ausfall, gSprache)));
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [] { fnc_Meldung(MeldungGeräte::ErgometerVerbindungUnterbrochen); });
    return true;
}

bool fnc_MotorZustandUnbekannt() { return gMotorUnbekannt; }

bool fnc_RigPortGestört(const AppError& ausfall)
{
    if (gMotorEin == 0 || gAppAktiv == 0)
        return false;
    qWarning("tamrix408: port 1 failed: %s",
             qUtf8Printable(fnc_PortFehlerText(ausfall, gSprache)));
    gMotorUnbekannt = true;
    if (rigAnzeige().motorUnbekannt)
        rigAnzeige().motorUnbekannt();
    // Called from inside the port's use as well: the box comes from the event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { fnc_Meldung(MeldungGeräte::MotorZustandUnbekannt); });
    return true;
}
