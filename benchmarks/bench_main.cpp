// The benchmark program's entry: one application object for every benchmark,
// headless unless a display is given, then Google Benchmark's own run.
// `benchmarks --idle-ms N` runs the idle bare Qt program of the CPU figures'
// baseline instead (bench_leerlauf.h).
#include "bench_leerlauf.h"

#include <QApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Sums user and system time of the whole process from getrusage, seconds plus microseconds, so
// callers measure by taking the difference of two readings.
double fnc_CpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Spawns this same executable with --idle-ms and the duration, with its standard output on a pipe
// that a thread reads to the end before reaping the child. If the pipe or the spawn fails, no
// thread starts and m_pid stays -1.
void LeerlaufProgramm::starte(int ms)
{
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return;
    const QByteArray programm = QFile::encodeName(QCoreApplication::applicationFilePath());
    const std::string dauer = std::to_string(ms);
    char* argv[] = {const_cast<char*>(programm.constData()), const_cast<char*>("--idle-ms"),
                    const_cast<char*>(dauer.c_str()), nullptr};
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    const int fehler = posix_spawn(&m_pid, programm.constData(), &aktionen, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(rohr[1]);
    if (fehler != 0) {
        m_pid = -1;
        ::close(rohr[0]);
        return;
    }
    // The read only returns 0 once every write end is closed, which is why the parent closed its
    // copy first. EINTR retries, and other errors stop the loop.
    m_leser = std::thread([this, fd = rohr[0]] {
        char puffer[256];
        for (ssize_t n; (n = ::read(fd, puffer, sizeof puffer)) != 0;) {
            if (n < 0 && errno != EINTR)
                break;
            if (n > 0)
                m_ausgabe.append(puffer, size_t(n));
        }
        ::close(fd);
        ::waitpid(m_pid, &m_status, 0);
    });
}

LeerlaufProgramm::~LeerlaufProgramm()
{
    if (m_leser.joinable())
        m_leser.join();
}

// Joins the reader, which has already waited for the child, then expects "cpu wall" as output. It
// returns -1 on a failed spawn, a non-zero exit, a malformed line or a zero wall time; for example
// "0.012000 5.000000" gives 0.0024.
double LeerlaufProgramm::cpuJeWand()
{
    if (m_pid < 0)
        return -1;
    if (m_leser.joinable())
        m_leser.join();
    if (!WIFEXITED(m_status) || WEXITSTATUS(m_status) != 0)
        return -1;
    const QList<QByteArray> teile = QByteArray::fromStdString(m_ausgabe).trimmed().split(' ');
    if (teile.size() != 2 || teile[1].toDouble() <= 0)
        return -1;
    return teile[0].toDouble() / teile[1].toDouble();
}

namespace {
// Headless means no display variable is set. main then picks Qt's offscreen platform before any
// application object exists.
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
    // A zero-delay timer fires only once the loop runs, so the application's start-up is outside
    // both measurements.
    QTimer::singleShot(0, [&] {
        cpu0 = fnc_CpuSekunden();
        wand.start();
        QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    });
    app.exec();
    // This is the line cpuJeWand parses: CPU seconds, then wall seconds.
    std::printf("%.6f %.6f\n", fnc_CpuSekunden() - cpu0, double(wand.nsecsElapsed()) / 1e9);
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (headless())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // This is checked before the benchmark library sees the arguments, since it would report the
    // flag as unrecognized.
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
