// Start-up as the user feels it: from the creation of the splash window (the
// database opened, the settings read) to the login window on the screen, on a
// database of ten years' volume in the working folder. The splash's fixed
// 2000 ms timer is excluded: its handler is called as soon as the splash is
// shown, so the figure is the program's own work; add 2000 ms for the wall time.
#include "gendata.h"
#include "kernel/state.h"
#include "platform/messages.h"
#include "platform/ui/window.h"
#include "shell/dbconnection.h"
#include "shell/frmLogin.h"
#include "shell/frmSplash.h"
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {
bool gezeigt(QWidget& w) { return w.windowHandle() && w.windowHandle()->isExposed(); }

void warteBisGezeigt(QWidget& w)
{
    while (!gezeigt(w))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}
}  // namespace

static void BM_StartBisAnmeldung(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString alt = QDir::currentPath();
    fnc_TestdatenDatei(dir.filePath(kDatenbankDatei));
    QDir::setCurrent(dir.path());
    setMessageService(std::make_shared<ScriptedMessages>());
    Fenster::setProgramEndHandler([] {});
    for (auto _ : state) {
        auto& splash = form<frmSplash>();   // Form_Load: database, settings, texts
        splash.Show();
        warteBisGezeigt(splash);
        splash.tiFormVisible_Timer();       // the 2000 ms timer, not waited for
        warteBisGezeigt(form<frmLogin>());
        QCoreApplication::processEvents();
        state.PauseTiming();
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        state.ResumeTiming();
    }
    QDir::setCurrent(alt);
}
BENCHMARK(BM_StartBisAnmeldung)->Unit(benchmark::kMillisecond)->Iterations(20);
