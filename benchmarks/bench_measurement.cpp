// What the measuring window costs while it shows the rig's "6" stream as the
// controller sends it (one frame per six rounds): the program should sleep
// between frames. The counter cpu_per_wall is CPU time over wall time of the
// program's process while the step runs; the simulator runs as a process of
// its own (tools/rigsim), as the rig is a device of its own.
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/waits.h"
#include "rigsim.h"
#include "shell/dbconnection.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include "support/messdaten.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

namespace {
double cpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}
}  // namespace

static void BM_SechsRundenImMessfenster(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString alt = QDir::currentPath();
    QDir::setCurrent(dir.path());
    auto antworten = std::make_shared<ScriptedMessages>();
    setMessageService(antworten);
    const double zeitFaktor = 0.1;   // 60 1/min: a frame every 600 ms
    setzeZeitFaktor(zeitFaktor);
    {
        QProcess sim;
        sim.start(QCoreApplication::applicationDirPath() + "/../tools/rigsim/rigsim",
                  {"--ports", dir.filePath("ports"), "--time-factor", QString::number(zeitFaktor), "--quiet"});
        const bool da = sim.waitForStarted(5000) && RigSimulator::waitFor([&] {
            return QFileInfo(dir.filePath("ports/com1")).isSymLink() && QFileInfo(dir.filePath("ports/com4")).isSymLink();
        }, 5000);
        if (!da || fnc_OpenDatabase() != 0) {
            state.SkipWithError("simulator or database did not start");
            sim.kill();
            sim.waitForFinished();
            QDir::setCurrent(alt);
            return;
        }
        gSprache = 1;
        gAppAktiv = kWahr;
        MSComm1().setCommPort(1);
        MSComm1().setSettings("4800,N,8,1");
        MSComm2().setCommPort(4);
        fnc_MessTestdatenAnlegen(MessTestdaten{QStringLiteral("(1, 1, 60, 100, 1)")});
        gPrüfer = "Bench";

        double cpu = 0, wand = 0;
        int frames = 0;
        int gesehen = 0;   // values the window showed
        for (auto _ : state) {
            fnc_MessenZeigen();
            QObject::connect(form<frmMessen>().txtIST_P_tamrix, &QLineEdit::textChanged, [&] { ++gesehen; });
            int vorher = 0;
            double c0 = 0;
            std::chrono::steady_clock::time_point w0;
            // The protocol dialog answered; the step runs inside the click
            // until Beenden, 4.5 s later.
            QTimer::singleShot(0, [&] {
                auto& p = form<frmProtokollNr>();
                p.obNeu->click();
                p.txtNeu->setText("Bench");
                // Measured once the step runs (motor up, stream started).
                QTimer::singleShot(1500, [&] {
                    c0 = cpuSekunden();
                    w0 = std::chrono::steady_clock::now();
                    vorher = gesehen;
                });
                QTimer::singleShot(4500, [&] {
                    wand += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
                    cpu += cpuSekunden() - c0;
                    frames += gesehen - vorher;
                    if (istGeladen<frmMessen>())
                        form<frmMessen>().pbAbbrechen->click();
                });
                p.pbOK->click();
            });
            RigSimulator::waitFor([] { return !istGeladen<frmMessen>(); }, 20000);
            RigSimulator::waitFor([] { return false; }, 50);   // the closing's work
        }
        state.counters["cpu_per_wall"] = wand > 0 ? cpu / wand : 0;
        state.counters["values_per_s"] = wand > 0 ? frames / wand : 0;
        MSComm1().setPortOpen(false);
        MSComm2().setPortOpen(false);
        Fenster::unloadAll();
        fnc_CloseDatabase();
        sim.closeWriteChannel();
        sim.terminate();
        if (!sim.waitForFinished(3000))
            sim.kill();
    }
    setzeZeitFaktor(1.0);
    QDir::setCurrent(alt);
}
BENCHMARK(BM_SechsRundenImMessfenster)->Iterations(1)->Unit(benchmark::kSecond);
