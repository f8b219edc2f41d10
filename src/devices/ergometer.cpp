/*
 * Talks to the ergometer on port 2: it expands stored command codes, reads the speed in one
 * guarded query and writes stored commands. Each port routine first takes an ErgometerSperre and
 * gives up while another port-2 exchange holds the port. Port errors arrive as AppError and are
 * reported under the codes mSI 1 and mSI 4; the invalid-port number instead only marks the second
 * interface absent. A file-scope flag records whether the last speed query ended in a port
 * failure.
 */
#include "devices/ergometer.h"
#include "texts/meldungen_devices.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/rigprotokoll.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "platform/messages.h"
#include "platform/waits.h"
#include "kernel/state.h"


QString fnc_Transformation(const QString& text)
{
    try {
        return fnc_TransformationText(text);
    } catch (const AppError& e) {
        // The failure is reported as mSI 4, and the empty result makes fnc_ErgometerSenden write
        // nothing.
        fnc_Fehlermeldung(QStringLiteral("mSI 4"), e);
        return QString();
    }
}

ErgometerSperre::ErgometerSperre() : m_austausch(MSComm2())
{
    // Started from an event inside another port-2 routine's wait.
    if (!m_austausch.frei() && sprachGesetzt())
        MsgBox(tr2("Das Ergometer ist noch mit einem anderen Befehl beschäftigt.\r"
                   "Bitte warten Sie, bis dieser beendet ist.",
                   "The ergometer is still busy with another command.\r"
                   "Please wait until it has finished."),
               mb::Exclamation, tr2("Meldung", "Message"));
}

namespace {
bool g_portGestört = false;
}  // namespace

bool fnc_ErgometerPortGestört() { return g_portGestört; }

std::optional<QString> fnc_ReadErgometerDrehzahl()
{
    // The flag is cleared before the lock is tried, so a refused or successful query never leaves
    // an earlier failure standing.
    g_portGestört = false;
    ErgometerSperre sperre;
    if (!sperre.frei())
        return std::nullopt;
    CommPort& port = MSComm2();
    try {
        if (!port.PortOpen())
            port.setPortOpen(true);
        port.discardInput();
        // gTimeoutErgometer is shared state: the lambda sets it once the 5 s pass, and it ends
        // both waiting phases below.
        gTimeoutErgometer = kFalsch;
        Wecker frist;
        frist.stelle(kErgometerTimeoutMs);
        auto abgelaufen = [&] {
            if (frist.abgelaufen())
                gTimeoutErgometer = kWahr;
            return gTimeoutErgometer != 0;
        };
        // Old input never counts: what is still coming in (the rest of a
        // reply to an earlier query that gave up) is dropped as well, until
        // the line has been quiet for a moment. Only then the query goes out.
        Wecker ruhe;
        ruhe.stelle(kErgometerRuheMs);
        warteBis([&] {
            if (port.InBufferCount() > 0) {
                port.discardInput();
                // Each new arrival restarts the quiet time, so a steady stream holds the query
                // back until the 5 s run out.
                ruhe.stelle(kErgometerRuheMs);
            }
            return ruhe.abgelaufen() || abgelaufen();
        });
        ErgoAntwortParser antwort;
        if (!abgelaufen()) {
            port.Output(fnc_TransformationText(QStringLiteral("D[13]")));
            // The reply counts when its four bytes are in, however many
            // reads they took.
            warteBis([&] {
                if (port.InBufferCount() > 0) {
                    // Feeding stops at the first byte that decides the reply; the remaining bytes
                    // of that read are not passed to the parser.
                    for (char c : port.Input())
                        if (antwort.feed(uint8_t(c)) != ErgoAntwortParser::Offen)
                            break;
                }
                return antwort.stand() != ErgoAntwortParser::Offen || abgelaufen();
            });
        }
        // The Fehler state (a letter where a digit belongs) becomes a type-mismatch AppError,
        // which the handler below reports as mSI 1.
        if (antwort.stand() == ErgoAntwortParser::Fehler)
            throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Type mismatch"));
        // Falsch (first byte not "n") still counts as a reply, so its text goes to the display
        // hook and is returned like a good one.
        if (antwort.stand() == ErgoAntwortParser::Fertig || antwort.stand() == ErgoAntwortParser::Falsch) {
            const QString text = antwort.text();
            if (rigAnzeige().ergometerDrehzahl)
                rigAnzeige().ergometerDrehzahl(text);
            return text;
        }
        fnc_Meldung(MeldungGeräte::KeineKommunikationErgometer);
        // The timeout flag is reset so the next query does not start in a timed-out state.
        gTimeoutErgometer = kFalsch;
        return std::nullopt;
    } catch (const AppError& e) {
        // Only error numbers 8000 to 8099 count as a port failure for fnc_ErgometerPortGestört.
        g_portGestört = e.nummer() >= 8000 && e.nummer() < 8100;
        if (e.nummer() == fehler::kUngueltigerPort) {
            gSecondInterfaceVorhanden = kFalsch;
            return std::nullopt;
        }
        fnc_Fehlermeldung(QStringLiteral("mSI 1"), e);
        return std::nullopt;
    }
}

bool fnc_ErgometerSenden(const QString& gespeichert, bool verwerfen, bool schliessen)
{
    const QString text = fnc_Transformation(gespeichert);
    if (text.isEmpty())
        return false;
    ErgometerSperre sperre;
    if (!sperre.frei())
        return false;
    CommPort& port = MSComm2();
    try {
        if (!port.PortOpen())
            port.setPortOpen(true);
        // Input is dropped before the write unless the caller asks to keep it; closing the port
        // afterwards is optional.
        if (verwerfen)
            port.discardInput();
        port.Output(text);
        if (schliessen)
            port.setPortOpen(false);
        return true;
    } catch (const AppError& e) {
        if (e.nummer() == fehler::kUngueltigerPort) {
            gSecondInterfaceVorhanden = kFalsch;
            return false;
        }
        fnc_Fehlermeldung(QStringLiteral("mSI 1"), e);
        return false;
    }
}
