// What the dynamic measurement costs: the chart window shows the rig's "c"
// stream (the simulator as a process of its own, with its ripple) at the
// controller's default rate (20 frames per second) and at 200. Counters:
// cpu_per_wall, the program's CPU time over wall time while the stream runs
// (goal at the default rate: below 0.02 of one core), idle_cpu_per_wall the
// same of an idle bare Qt program beside it over the same 5 s (the baseline),
// redraws_per_s of the charts.
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/state.h"
#include "measurement/chartdaten.h"
#include "measurement/dynmessung.h"
#include "measurement/frmGraphLite.h"
#include "platform/messages.h"
#include "platform/waits.h"
#include "bench_leerlauf.h"
#include "rigsim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

static void BM_DynamischeMessung(benchmark::State& state)
{
    const int rate = int(state.range(0));
    QTemporaryDir dir;
    const QString alt = QDir::currentPath();
    QDir::setCurrent(dir.path());
    setMessageService(std::make_shared<ScriptedMessages>());
    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + "/../tools/rigsim/rigsim",
              {"--ports", dir.filePath("ports"), "--quiet"});
    const bool da = sim.waitForStarted(5000) && RigSimulator::waitFor([&] {
        return QFileInfo(dir.filePath("ports/com1")).isSymLink();
    }, 5000);
    if (!da) {
        state.SkipWithError("simulator did not start");
        sim.kill();
        sim.waitForFinished();
        QDir::setCurrent(alt);
        return;
    }
    sim.write(QStringLiteral("dyn-rate %1\nload 100\n").arg(rate).toLatin1());
    sim.waitForBytesWritten(1000);
    gSprache = 1;
    gAppAktiv = kWahr;
    MSComm1().setCommPort(1);
    MSComm1().setSettings("4800,N,8,1");
    gDrehrichtung = kDrehrichtungRechts;
    fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("60"));
    fnc_SetChartGrenzen(fnc_ChartGrenzen("60", "100", 5, 10));
    fnc_ResetChartDaten();

    double cpu = 0, wand = 0, leer = 0;
    long redraws = 0;
    for (auto _ : state) {
        LeerlaufProgramm leerlauf;
        gMessZustand = kMessZustandDynMessung;
        form<frmGraphLite>().Show();
        double c0 = 0;
        long r0 = 0;
        std::chrono::steady_clock::time_point w0;
        // Measured from 1 s into the stream for 5 s, then the chart window's Beenden.
        QTimer::singleShot(1000, [&] {
            leerlauf.starte(5000);
            c0 = fnc_CpuSekunden();
            r0 = fnc_DynPlotZähler();
            w0 = std::chrono::steady_clock::now();
        });
        QTimer::singleShot(6000, [&] {
            wand += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
            cpu += fnc_CpuSekunden() - c0;
            redraws += fnc_DynPlotZähler() - r0;
            form<frmGraphLite>().pbBeenden_Click();
        });
        DynAnzeige a;
        a.plot = [](int gemessen) { fnc_PlotMessdaten(gemessen); };
        a.schließen = [] {
            if (istGeladen<frmGraphLite>())
                form<frmGraphLite>().Unload();
        };
        fnc_RunDynMessung(a);
        leer += leerlauf.cpuJeWand();
    }
    state.counters["cpu_per_wall"] = wand > 0 ? cpu / wand : 0;
    state.counters["idle_cpu_per_wall"] = leer / double(state.iterations());
    state.counters["redraws_per_s"] = wand > 0 ? redraws / wand : 0;
    state.counters["frames_per_s_sent"] = rate;
    MSComm1().setPortOpen(false);
    Fenster::unloadAll();
    sim.closeWriteChannel();
    sim.terminate();
    if (!sim.waitForFinished(3000))
        sim.kill();
    QDir::setCurrent(alt);
}
BENCHMARK(BM_DynamischeMessung)->Arg(20)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);
