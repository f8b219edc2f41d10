#pragma once
// The ergometer under test on port 2: a text protocol without framing. "D"+CR
// asks the speed ("n" + three digits comes back), "W" + three digits + CR sets
// the load in watts (no reply). Stored command texts carry "[13]" style codes,
// expanded by fnc_Transformation just before they are written.
#include "platform/serial.h"
#include <QString>
#include <optional>

// One port-2 exchange at a time: every routine that talks to the ergometer
// holds port 2 for its whole run (see PortAustausch). One started from an
// event inside another one's wait is refused: the refusal is shown (gSprache
// 1/2), and the routine returns its failure value without touching the port.
class ErgometerSperre {
public:
    ErgometerSperre();
    ErgometerSperre(const ErgometerSperre&) = delete;
    ErgometerSperre& operator=(const ErgometerSperre&) = delete;
    bool frei() const { return m_austausch.frei(); }

private:
    PortAustausch m_austausch;
};

// Expands the "[n]" codes; an invalid text is reported ("Fehler mSI 4 - ")
// and gives "" (so nothing is sent).
QString fnc_Transformation(const QString& text);

constexpr int kErgometerTimeoutMs = 5000;
// Quiet time on the line before a query goes out (about 50 characters at 4800
// baud): input that arrives before it is dropped.
constexpr int kErgometerRuheMs = 100;
// One speed query. Whatever waits or still arrives before the query goes out
// is dropped, so a late reply to an earlier query is never taken for this
// one's; the query goes out once the line is quiet, within its 5 s. The reply
// is assembled over as many reads as it takes, until its four bytes are in or
// the 5 s pass; the speed goes to the display
// hook (rigAnzeige().ergometerDrehzahl) and is returned. No complete reply:
// the no-communication message, nothing written, nullopt. A reply whose first
// byte is not "n" gives "000". A letter in place of a digit: "Fehler mSI 1 - ".
// An invalid port number (8002) clears gSecondInterfaceVorhanden. Refused
// (nullopt, nothing written) while another port-2 exchange waits.
std::optional<QString> fnc_ReadErgometerDrehzahl();
// Whether the last speed query ended because port 2 failed (it could not be
// opened, was closed, or its device failed or went away): the speed shown
// from before is no longer current.
bool fnc_ErgometerPortGestört();

// Writes an expanded stored command to port 2 (opened when closed); input is
// discarded first when `verwerfen`; the port is closed after when
// `schliessen`. False when nothing could be written (error reported;
// 8002 clears gSecondInterfaceVorhanden without a message; refused while
// another port-2 exchange waits).
bool fnc_ErgometerSenden(const QString& gespeichert, bool verwerfen = true, bool schliessen = false);
