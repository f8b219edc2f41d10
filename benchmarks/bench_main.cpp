// The benchmark program's entry: one application object for every benchmark,
// headless unless a display is given, then Google Benchmark's own run.
// `benchmarks --idle-ms N` runs the idle bare Qt program of the CPU figures'
// baseline instead (bench_leerlauf.h).
#include "bench_leerlauf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

double fnc_CpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

void LeerlaufProgramm::starte(int ms)
{
    m_prozess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--idle-ms"), QString::number(ms)});
}

double LeerlaufProgramm::cpuJeWand()
{
    // The measured wait runs an event loop, in which the idle program may
    // already have ended; waitForFinished() is false for a finished process.
    if (m_prozess.state() != QProcess::NotRunning && !m_prozess.waitForFinished(600000))
        return -1;
    if (m_prozess.exitStatus() != QProcess::NormalExit)
        return -1;
    const QList<QByteArray> teile = m_prozess.readAllStandardOutput().trimmed().split(' ');
    if (teile.size() != 2 || teile[1].toDouble() <= 0)
        return -1;
    return teile[0].toDouble() / teile[1].toDouble();
}

namespace {
bool headless()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
           && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int leerlauf(int argc, char** argv, int ms)
{
    QApplication app(argc, argv);
    QElapsedTimer wand;
    double cpu0 = 0;
    QTimer::singleShot(0, [&] {
        cpu0 = fnc_CpuSekunden();
        wand.start();
        QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    });
    app.exec();
    std::printf("%.6f %.6f\n", fnc_CpuSekunden() - cpu0, double(wand.nsecsElapsed()) / 1e9);
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (headless())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--idle-ms") == 0)
        return leerlauf(argc, argv, std::atoi(argv[2]));
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
