#include "shell/ui/programmende.h"
#include "devices/modcom.h"
#include "platform/messages.h"
#include "platform/systemsignale.h"
#include "platform/waits.h"
#include "platform/ui/window.h"
#include "shell/frmDesktop.h"
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSessionManager>
#include <QThread>
#include <QTimer>

namespace {
bool g_endeLäuft = false;
int g_ruheEbene = 1;

// The end closes and deletes the windows; it must not run from an event
// inside a wait or a dialog whose caller (a window's code) is still on the
// stack. At rest, only the event loop itself is below.
bool inRuhe()
{
    return QThread::currentThread()->loopLevel() <= g_ruheEbene && fnc_LaufendeWarten() == 0
           && Fenster::modalDepth() == 0 && !RigSperre::belegt();
}

// While the system ends the program nobody answers: every message goes to
// the log and takes its default answer.
class NurProtokoll : public MessageService {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        qWarning("tamrix408: %s: %s", qUtf8Printable(title), qUtf8Printable(QString(prompt).replace('\r', ' ')));
        return defaultAnswer(style);
    }
    bool inputBox(const QString&, const QString&, const QString&, QString& antwort) override
    {
        antwort.clear();
        return false;
    }
    QString fileDialog(const FileDialogRequest&) override { return QString(); }
};

// Dialogs of the message layer that are open now return (as if closed by
// their close box); the program's own windows go with the main window.
void offeneDialogeSchließen()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (d && d->isVisible() && d->isModal() && !dynamic_cast<Fenster*>(d))
            d->reject();
    }
}

void beenden()
{
    // Not from inside a wait or a dialog: a rig exchange waiting for its
    // answer would refuse the motor-off command, and the windows it closes
    // are still at work below. Time-outs end the waits, closed dialogs return.
    if (!inRuhe()) {
        QTimer::singleShot(20, qApp, beenden);
        return;
    }
    if (istGeladen<frmDesktop>()) {
        if (!form<frmDesktop>().SystemEnde() && istGeladen<frmDesktop>())
            QTimer::singleShot(20, qApp, beenden);   // its own close is under way
        return;
    }
    // Before the main window (splash, login) there is nothing to switch off.
    // With no window left the program is ending already.
    if (fenster_detail::loadedCount() > 0)
        Fenster::endProgram();
}

void systemEnde(const QString& grund)
{
    if (g_endeLäuft)
        return;
    g_endeLäuft = true;
    qWarning("tamrix408: ended by the system (%s)", qUtf8Printable(grund));
    setMessageService(std::make_shared<NurProtokoll>());
    offeneDialogeSchließen();
    QTimer::singleShot(0, qApp, beenden);
}
}  // namespace

void fnc_EndeDurchSystem(int signal)
{
    systemEnde(QStringLiteral("signal %1").arg(signal));
}

bool fnc_EndeDurchSystemLäuft() { return g_endeLäuft; }

bool fnc_SitzungsEnde(bool fragenErlaubt)
{
    if (!istGeladen<frmDesktop>())
        return true;
    if (!fragenErlaubt || !inRuhe()) {
        // Nobody may be asked, or a command of the program is at work: as
        // for a signal. The log-off is not held up.
        systemEnde(QStringLiteral("log-off"));
        return true;
    }
    form<frmDesktop>().Unload();
    return !istGeladen<frmDesktop>();
}

void fnc_AnwendungEndet()
{
    if (istGeladen<frmDesktop>())
        form<frmDesktop>().SystemEnde();
}

void fnc_ProgrammEndeEinrichten(int ruheEbene)
{
    g_endeLäuft = false;
    g_ruheEbene = ruheEbene;
    fnc_SystemSignaleAbfangen([](int sig) { fnc_EndeDurchSystem(sig); });
    static bool verbunden = false;
    if (verbunden || !qApp)
        return;
    verbunden = true;
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& sm) {
        const bool fragen = sm.allowsInteraction();
        const bool ende = fnc_SitzungsEnde(fragen);
        if (fragen)
            sm.release();
        if (!ende)
            sm.cancel();
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { fnc_AnwendungEndet(); });
}
