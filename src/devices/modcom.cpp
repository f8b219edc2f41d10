#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/rigprotokoll.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "platform/messages.h"
#include "platform/waits.h"
#include "kernel/state.h"

#include <QDeadlineTimer>
#include <map>

namespace {
int g_beeps = 0;
int g_sperrTiefe = 0;    // rig routines running (nested direct calls count too)
int g_warteTiefe = 0;    // rig waits in progress (events run inside them)
bool g_abgelehnt = false;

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
    fnc_Fehlermeldung(rigFehler(code), e);
}

void schreibe(const QString& text)
{
    MSComm1().Output(text);
}

void starteTimer1(int ms)
{
    Timer1().stop();
    Timer1().setInterval(skaliert(ms));
    Timer1().start();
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

RigSperre::RigSperre()
{
    if (g_sperrTiefe > 0 && g_warteTiefe > 0) {
        // Started from an event inside another routine's wait.
        g_abgelehnt = true;
        if (gSprache == 1)
            MsgBox(QStringLiteral("Der Controller ist noch mit einem anderen Befehl beschäftigt.\r"
                                  "Bitte warten Sie, bis dieser beendet ist."),
                   mb::Exclamation, QStringLiteral("Meldung"));
        else if (gSprache == 2)
            MsgBox(QStringLiteral("The controller is still busy with another command.\r"
                                  "Please wait until it has finished."),
                   mb::Exclamation, QStringLiteral("Message"));
        return;
    }
    g_abgelehnt = false;
    m_frei = true;
    ++g_sperrTiefe;
}

RigSperre::~RigSperre()
{
    if (m_frei)
        --g_sperrTiefe;
}

bool RigSperre::belegt() { return g_sperrTiefe > 0; }

bool fnc_LetzterAufrufAbgelehnt() { return g_abgelehnt; }

namespace {
struct WarteMarke {
    WarteMarke() { ++g_warteTiefe; }
    ~WarteMarke() { --g_warteTiefe; }
};
}  // namespace

void fnc_RigWarte(const std::function<bool()>& fertig)
{
    WarteMarke m;
    warteBis(fertig, -1, 5);
}

void fnc_KurzePause()
{
    WarteMarke m;
    pause(kKurzePauseMs);
}

void fnc_LangePause()
{
    WarteMarke m;
    pause(kLangePauseMs);
}

void fnc_StopPause()
{
    WarteMarke m;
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
        melde("5005", e);
        return false;
    }
}

bool fnc_SendRigCommand(const QString& befehl)
{
    RigSperre sperre;
    if (!sperre.frei())
        return false;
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
        melde("5006", e);
        return false;
    }
}

// ---------------------------------------------------------------------------

namespace {
void keineKommunikation()
{
    if (gSprache == 1)
        MsgBox(QStringLiteral("1 - Keine Kommunikation mit dem Controller möglich!"), mb::Critical,
               QStringLiteral("Fehlermeldung"));
    else if (gSprache == 2)
        MsgBox(QStringLiteral("Communication with the controller is not possible!"), mb::Critical,
               QStringLiteral("Error Message"));
}

void motorEinFreigeben()
{
    if (rigAnzeige().motorEinFreigeben)
        rigAnzeige().motorEinFreigeben();
}
}  // namespace

bool fnc_SendMotorCommand(const QString& buchstabe, int richtung, const QString& sollwert)
{
    RigSperre sperre;
    if (!sperre.frei())
        return false;
    try {
        // A set speed the command cannot carry never reaches the wire.
        const auto ziffern = fnc_MotorZiffern(sollwert);
        if (!ziffern) {
            if (gSprache == 1)
                MsgBox(QStringLiteral("Die Solldrehzahl \"%1\" kann nicht an den Motor gesendet werden.\r"
                                      "Erlaubt sind 0 bis 285,71 1/min.").arg(sollwert),
                       mb::Critical, QStringLiteral("Fehlermeldung"));
            else if (gSprache == 2)
                MsgBox(QStringLiteral("The set speed \"%1\" cannot be sent to the motor.\r"
                                      "Allowed are 0 to 285.71 1/min.").arg(sollwert),
                       mb::Critical, QStringLiteral("Error Message"));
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
            return true;
        }
        keineKommunikation();
        motorEinFreigeben();
        return false;
    } catch (const AppError& e) {
        melde("5007", e);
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
        tiDrehzahl().stop();
        tiDrehzahl().setInterval(skaliert(kStillstandTimeoutMs));
        tiDrehzahl().start();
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
            if (ende == StillstandEnde::Stillstand && (gSprache == 1 || gSprache == 2))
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
                    if (gSprache == 1)
                        MsgBox(QStringLiteral("Der Motor stand nach 12 Sekunden noch nicht still.\r"
                                              "Er wurde trotzdem ausgeschaltet."),
                               mb::Exclamation, QStringLiteral("Meldung"));
                    else if (gSprache == 2)
                        MsgBox(QStringLiteral("The motor had not come to a standstill after 12 seconds.\r"
                                              "It was switched off all the same."),
                               mb::Exclamation, QStringLiteral("Message"));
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

int fnc_QueryBetriebsart()
{
    RigSperre sperre;
    if (!sperre.frei())
        return kBetriebsartKeineAntwort;
    try {
        Timer1().stop();
        Timer1().setInterval(skaliert(kBetriebsartTimeoutMs));
        fnc_OpenRigPort();
        MSComm1().discardInput();
        schreibe(QStringLiteral("#"));
        fnc_KurzePause();
        gTimeoutRig = kFalsch;
        Timer1().start();
        int versuche = 0;
        int ergebnis = kBetriebsartKeineAntwort;
        // The answer is exactly one byte: a byte counts once nothing else
        // has followed it for a short quiet time, however the driver split
        // the bytes into reads.
        QByteArray antwort;
        QDeadlineTimer ruhe;
        bool fertig = false;
        fnc_RigWarte([&] {
            if (MSComm1().InBufferCount() > 0) {
                antwort += MSComm1().Input();
                ruhe = QDeadlineTimer(skaliert(kBetriebsartRuheMs));
            }
            if (antwort.size() == 1 && ruhe.hasExpired()) {
                Timer1().stop();
                ergebnis = uint8_t(antwort[0]) == 7 ? kBetriebsartHebelarm : kBetriebsartAndere;
                fertig = true;
                return true;
            }
            if (antwort.size() > 1 && ruhe.hasExpired())
                antwort.clear();   // more than one byte: no answer of the right form
            if (gTimeoutRig != 0 && !(antwort.size() == 1 && !ruhe.hasExpired())) {
                gTimeoutRig = kFalsch;
                Timer1().stop();
                ++versuche;
                schreibe(QStringLiteral("-"));
                fnc_KurzePause();
                if (versuche >= 2) {
                    if (gSprache == 1)
                        MsgBox(QStringLiteral("Keine Daten empfangen!"), mb::Exclamation, QStringLiteral("Meldung"));
                    else if (gSprache == 2)
                        MsgBox(QStringLiteral("No data received!"), mb::Exclamation, QStringLiteral("Message"));
                    fertig = true;
                    return true;
                }
                MSComm1().discardInput();
                antwort.clear();
                schreibe(QStringLiteral("#"));
                fnc_KurzePause();
                Timer1().start();
            }
            if (gAppAktiv == 0) {
                Timer1().stop();
                fertig = true;
            }
            return fertig;
        });
        return ergebnis;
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
        Timer1().stop();
        Timer1().setInterval(skaliert(kResetTimeoutMs));
        fnc_OpenRigPort();
        MSComm1().discardInput();
        schreibe(QStringLiteral("r"));
        fnc_KurzePause();
        gTimeoutRig = kFalsch;
        Timer1().start();
        int versuche = 0;
        QByteArray text;
        bool ok = false;
        fnc_RigWarte([&] {
            if (MSComm1().InBufferCount() > 0) {
                text += MSComm1().Input();
                if (fnc_ResetAntwort(text)) {
                    Timer1().stop();
                    ok = true;
                    return true;
                }
            }
            if (gTimeoutRig != 0) {
                gTimeoutRig = kFalsch;
                Timer1().stop();
                ++versuche;
                schreibe(QStringLiteral("-"));
                fnc_KurzePause();
                schreibe(QStringLiteral("-"));
                fnc_KurzePause();
                if (rigAnzeige().statMessenInfo)
                    rigAnzeige().statMessenInfo(QString::number(versuche) + QStringLiteral(" Timeout"));
                if (versuche >= 2) {
                    if (gSprache == 1)
                        MsgBox(QStringLiteral("Kein Reset möglich!"), mb::Exclamation, QStringLiteral("Meldung"));
                    else if (gSprache == 2)
                        MsgBox(QStringLiteral("'Reset' is not possible!"), mb::Exclamation, QStringLiteral("Message"));
                    Timer1().stop();
                    return true;
                }
                MSComm1().discardInput();
                text.clear();
                schreibe(QStringLiteral("r"));
                fnc_KurzePause();
                Timer1().start();
            }
            if (gAppAktiv == 0) {
                Timer1().stop();
                return true;
            }
            return false;
        });
        return ok;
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
        qWarning("tamrix408: motor off at the end failed: %s", qUtf8Printable(e.beschreibung()));
        return false;
    }
}
