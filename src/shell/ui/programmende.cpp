#include "shell/ui/programmende.h"
#include "devices/modcom.h"
#include "platform/messages.h"
#include "platform/systemsignale.h"
#include "platform/waits.h"
#include "platform/ui/window.h"
#include "shell/frmDesktop.h"
#include "kernel/state.h"
#include "texts/meldungen_devices.h"
#include "texts/fehlertexte.h"
#include "texts/meldungen_shell.h"
#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QThread>
#include <QTimer>
#include <functional>
#include <utility>

namespace {
// How often the end looks whether the code at work has unwound.
constexpr int kRuheTaktMs = 20;

// Runs `f` after the end's beat, from the event loop: a timer of its own
// ("Ruhe"), started through the ledger of what the program asks of the clock.
void späterNochmal(std::function<void()> f)
{
    auto* t = new QTimer(qApp);
    t->setObjectName(QStringLiteral("Ruhe"));
    t->setSingleShot(true);
    QObject::connect(t, &QTimer::timeout, t, [t, f = std::move(f)] {
        t->deleteLater();
        f();
    });
    fnc_TimerStarten(*t, kRuheTaktMs);
}

bool g_endeLäuft = false;
int g_ruheEbene = 1;
// gAppAktiv as it was when the end came: the end's own motor-off runs with it.
int g_appAktivVorher = 0;

// The end closes and deletes the windows; it must not run from an event
// inside a wait or a dialog whose caller (a window's code) is still on the
// stack. At rest, only the event loop itself is below.
bool inRuhe()
{
    return QThread::currentThread()->loopLevel() <= g_ruheEbene && fnc_LaufendeWarten() == 0
           && !RigSperre::belegt();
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

// Dialogs that run their own event loop and are open now return (as if
// closed by their close box): message boxes, input boxes, file dialogs, the
// print preview, a menu. The program's own windows go with the main window.
void offeneDialogeSchließen()
{
    for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (d && d->isVisible() && d->isModal() && !dynamic_cast<Fenster*>(d))
            d->reject();
    }
}

// The end once the code that was at work has unwound. How long the end takes
// at most: the waits end at once (fnc_WartenBeenden) and the loops that watch
// gAppAktiv leave at their next pass; what still runs as they unwind are the
// pauses between a command's bytes (at most 100 ms each) and a command being
// framed, which gives up after its three tries without waiting. Then the
// motor-off, the one exchange that still waits for the rig: a silent rig
// gets its three echo waits of 2 s, some 6.3 s with the pauses. The database
// is closed and swapped after it. All in all well under 10 s.
void beenden()
{
    if (!inRuhe()) {
        // A dialog opened by the code below while it unwound closes too.
        offeneDialogeSchließen();
        späterNochmal(beenden);
        return;
    }
    // From here on the end's own commands wait for the rig as always.
    fnc_WartenBeenden(false);
    if (std::exchange(g_appAktivVorher, 0) != 0 && istGeladen<frmDesktop>())
        gAppAktiv = kWahr;
    if (istGeladen<frmDesktop>()) {
        if (!form<frmDesktop>().SystemEnde() && istGeladen<frmDesktop>())
            späterNochmal(beenden);   // its own close is under way
        return;
    }
    // Before the main window (splash, login) there is nothing to switch off.
    // With no window left the program is ending already.
    if (fenster_detail::loadedCount() > 0)
        Fenster::endProgram();
}

// The inspector's exit, confirmed while a routine was at work: once it has
// unwound, the close without the exit question. The end by the system,
// should it come meanwhile, takes over.
bool g_bestätigtWartet = false;

void beendenBestätigt()
{
    if (g_endeLäuft) {
        g_bestätigtWartet = false;
        return;
    }
    if (!inRuhe()) {
        späterNochmal(beendenBestätigt);
        return;
    }
    g_bestätigtWartet = false;
    fnc_WartenBeenden(false);
    if (std::exchange(g_appAktivVorher, 0) != 0 && istGeladen<frmDesktop>())
        gAppAktiv = kWahr;
    if (istGeladen<frmDesktop>())
        form<frmDesktop>().BeendenBestätigt();
}

void systemEnde(const QString& grund)
{
    if (g_endeLäuft)
        return;
    g_endeLäuft = true;
    gEndeBegonnen = true;
    qWarning("tamrix408: ended by the system (%s)", qUtf8Printable(grund));
    setMessageService(std::make_shared<NurProtokoll>());
    // Whatever runs below this event ends as at the main window's closing:
    // the loops that watch gAppAktiv (the value streams, the rig's waits),
    // every other wait, and the dialogs. The motor-off then runs at rest.
    if (istGeladen<frmDesktop>() && gAppAktiv != 0) {
        g_appAktivVorher = gAppAktiv;
        gAppAktiv = kFalsch;
    }
    fnc_WartenBeenden(true);
    offeneDialogeSchließen();
    QTimer::singleShot(0, qApp, beenden);
}
}  // namespace

namespace {
bool g_letzteInstanz = false;

void letzteInstanzAusführen(const AppError& fehler)
{
    // Like the end by the system, not from inside a wait or a dialog: their
    // callers are still at work below.
    if (!inRuhe()) {
        späterNochmal([fehler] { letzteInstanzAusführen(fehler); });
        return;
    }
    // What was at work has unwound: the box and the motor-off wait as always
    // (unless the system's end has come meanwhile and ends it its way).
    if (!g_endeLäuft) {
        fnc_WartenBeenden(false);
        if (std::exchange(g_appAktivVorher, 0) != 0 && istGeladen<frmDesktop>())
            gAppAktiv = kWahr;
    }
    const QString titel = gProduktName.isEmpty() ? QStringLiteral("Tamrix 408") : gProduktName;
    const MeldungZeile& z = meldungsZeile(MeldungShell::Laufzeitfehler);
    const int sprache = meldungsSprache(z, gSprache);
    // The error's description in the language of the box (the platform's own is English).
    const QString beschreibung = fnc_FehlerTextFür(z, fehler);
    MsgBox(meldungsText(z, sprache, {QString::number(fehler.nummer()), beschreibung}), z.stil, titel);
    // From here on nobody is asked: what the end still has to say goes to the log.
    setMessageService(std::make_shared<NurProtokoll>());
    if (gMotorEin != kFalsch) {
        EndeMotorAus ende;
        if (!fnc_MotorAusNotfall())
            qWarning("tamrix408: the motor could not be switched off at the end of the program");
        // Tried once: the close of the main window does not try again.
        gMotorEin = kFalsch;
    }
    if (istGeladen<frmDesktop>())
        form<frmDesktop>().SystemEnde();
    else
        Fenster::endProgram();
}
}  // namespace

void fnc_LetzteInstanz(const AppError& fehler)
{
    if (g_letzteInstanz)
        return;
    g_letzteInstanz = true;
    // The program ends: from now on no window starts work of its own. What
    // is at work below (a value stream's loop, a wait for the rig) ends as
    // at the end by the system, so that the box and the motor-off come.
    gEndeBegonnen = true;
    if (!inRuhe() && istGeladen<frmDesktop>() && gAppAktiv != 0) {
        g_appAktivVorher = gAppAktiv;
        gAppAktiv = kFalsch;
        fnc_WartenBeenden(true);
    }
    letzteInstanzAusführen(fehler);
}

bool fnc_ProgrammInRuhe() { return inRuhe(); }

void fnc_BeendenNachRuhe()
{
    if (g_endeLäuft || g_bestätigtWartet)
        return;
    g_bestätigtWartet = true;
    gEndeBegonnen = true;
    // The loops that watch gAppAktiv end, and every wait returns at once.
    if (istGeladen<frmDesktop>() && gAppAktiv != 0) {
        g_appAktivVorher = gAppAktiv;
        gAppAktiv = kFalsch;
    }
    fnc_WartenBeenden(true);
    QTimer::singleShot(0, qApp, beendenBestätigt);
}

void fnc_EndeDurchSystem(int signal)
{
    systemEnde(QStringLiteral("signal %1").arg(signal));
}

bool fnc_SitzungsEnde(bool fragenErlaubt)
{
    // Without a question, or while a command of the program is at work,
    // nothing happens now: the session may only be saving itself, and at its
    // real end the program is told to quit (or gets a signal).
    if (!istGeladen<frmDesktop>() || !fragenErlaubt || !inRuhe())
        return true;
    form<frmDesktop>().Unload();
    return !istGeladen<frmDesktop>();
}

bool fnc_AnwendungSollEnden()
{
    if (!istGeladen<frmDesktop>())
        return false;
    systemEnde(QStringLiteral("quit"));
    return true;
}

void fnc_AnwendungEndet()
{
    if (istGeladen<frmDesktop>())
        form<frmDesktop>().SystemEnde();
}

namespace {
// The application is told to quit (the session's end): while the main window
// is there, the quit waits for its close.
class QuitFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return o == qApp && e->type() == QEvent::Quit && fnc_AnwendungSollEnden();
    }
};
}  // namespace

void fnc_ProgrammEndeEinrichten(int ruheEbene)
{
    g_endeLäuft = false;
    g_letzteInstanz = false;
    g_bestätigtWartet = false;
    g_ruheEbene = ruheEbene;
    g_appAktivVorher = 0;
    fnc_WartenBeenden(false);
    fnc_SystemSignaleAbfangen([](int sig) { fnc_EndeDurchSystem(sig); });
    static bool verbunden = false;
    if (verbunden || !qApp)
        return;
    verbunden = true;
#if QT_CONFIG(sessionmanager)
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& sm) {
        if (!istGeladen<frmDesktop>())
            return;
        const bool fragen = sm.allowsInteraction();
        const bool weiter = fnc_SitzungsEnde(fragen);
        if (fragen)
            sm.release();
        if (!weiter)
            sm.cancel();
    });
#endif
    qApp->installEventFilter(new QuitFilter(qApp));
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { fnc_AnwendungEndet(); });
}
