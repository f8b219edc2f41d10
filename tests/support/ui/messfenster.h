#pragma once
// The measuring window against the simulated rig, as the tests of its stream
// and its ports drive it: the protocol chosen, the rig's boxes looked at, the
// stored step read back, the rig sending as the controller does, and a
// final-inspection recipe of one step.
#include "platform/messages.h"
#include "support/rigbuehne.h"

#include <QString>
#include <functional>

class frmMessen;
class Treiber;
struct EndprüfungAnbindung;

namespace messfenster {

// Answers the protocol dialog with a new protocol `name` when it shows;
// whether it did.
bool protokollWählen(const QString& name = QStringLiteral("Aktuell"));
// The measuring window while it is loaded.
frmMessen* fenster();
// How a driver's round begins: the protocol dialog answered with `name` when
// it shows (the round then does nothing more), else the measuring window while
// it is loaded; nullptr when the round does nothing.
frmMessen* imFenster(const QString& name = QStringLiteral("Aktuell"));
// The same, the measuring window only while it is enabled.
frmMessen* imFreienFenster(const QString& name = QStringLiteral("Aktuell"));
// A driver's last step once step 1 is stored: when the window shows step 2
// and is enabled, `phase` goes one on and Beenden is clicked; whether it was
// (the driver is then done).
bool beiSchritt2Beenden(frmMessen& m, int& phase);
// What a test's driver does when its limit passes: the chart window and the
// measuring window are unloaded, so the receive loop and the dynamic
// measurement end and the test's wait returns (and fails).
void schließenBeiFrist();
// Waits (at most `wartenMs`) until the measuring window is gone: ended by
// the driver `t`, or closed when its limit passed. True when the driver ended
// it before its limit.
bool vorDerFristZu(const Treiber& t, int wartenMs);
// The rig's three boxes (speed, torque, power) all marked as old.
bool grau(frmMessen& m);
// The rig's three boxes as "n/M/P".
QString werte(frmMessen& m);
// Step 1's stored rows as "n/M/P", several joined by " | ".
QString gespeichert();
// How many messages so far begin with `anfang`.
int gefragt(RigBühne& b, const QString& anfang);

// No noise and a motor at its speed at once.
void ruhigerRig(RigSimulator& sim);
// The rig sends as the controller does: one frame per six rounds, exact
// values, the motor at its speed at once, the brake at `last` W.
void rigWieController(RigSimulator& sim, double last);

// A message service that hands every box (its prompt and title) to the test,
// which may look at the window or keep the box open a while, and then to the
// test's script.
class Schauer : public MessageService {
public:
    using Anschauen = std::function<void(const QString& prompt, const QString& title)>;
    Schauer(ScriptedMessages& s, Anschauen f) : m_s(s), m_f(std::move(f)) {}
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        m_f(prompt, title);
        return m_s.msgBox(prompt, style, title);
    }
    bool inputBox(const QString& p, const QString& t, const QString& v, QString& a) override
    {
        return m_s.inputBox(p, t, v, a);
    }
    QString fileDialog(const FileDialogRequest& r) override { return m_s.fileDialog(r); }

private:
    ScriptedMessages& m_s;
    Anschauen m_f;
};

// What the window showed at the moment a test looks at it.
struct Blick {
    bool gesehen = false;
    bool grau = false;
    bool speicherbar = false;
    QString werte;
};

// The final inspection of recipe 4 with one step (the speed `drehzahl`, 50 W,
// SSCode W050[13], `messSchritte` readings) of the test `prüfart` under the
// tolerance `toleranz`, with a second interface; the program's answers for
// the serial number, the recipe's name and the direction given. Storing and
// the rest of the binding are the caller's.
EndprüfungAnbindung& endprüfungEinrichten(const QString& drehzahl, int prüfart, int messSchritte,
                                           const QString& toleranz);

}  // namespace messfenster
