// The rig link's cost: how fast the stream parsers take bytes, and how much
// CPU the program burns while it waits on a rig that says nothing (it should
// sleep, not spin: the counter cpu_per_wall is CPU time over wall time, beside
// an idle bare Qt program's).
#include "devices/messwerte.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/rigprotokoll.h"
#include "platform/waits.h"
#include "bench_leerlauf.h"
#include "rigsim.h"
#include "kernel/state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <unistd.h>

namespace {
QByteArray messwertStrom(int frames)
{
    QByteArray b;
    const QByteArray frame = QByteArray::fromHex("FFFF17700638002713");   // 60 1/min, 15.92 N m, 100.03 W
    for (int i = 0; i < frames; ++i)
        b += frame;
    return b;
}

// The application object is made by the benchmark program's main.
QCoreApplication& app()
{
    return *QCoreApplication::instance();
}
}  // namespace

static void BM_MesswertParser(benchmark::State& state)
{
    const QByteArray bytes = messwertStrom(1000);
    for (auto _ : state) {
        MesswertParser p;
        int frames = 0;
        for (char c : bytes)
            frames += p.feed(uint8_t(c)) == MesswertParser::Frame;
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_MesswertParser);

static void BM_OffsetSampleParser(benchmark::State& state)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += QByteArray::fromHex("FFFA01ADB0");
    for (auto _ : state) {
        OffsetSampleParser p;
        int n = 0;
        for (char c : bytes)
            n += p.feed(uint8_t(c)).has_value();
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OffsetSampleParser);

static void BM_DrehzahlStromParser(benchmark::State& state)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += QByteArray::fromHex("FFFB0834");
    for (auto _ : state) {
        DrehzahlStromParser p;
        int n = 0;
        for (char c : bytes)
            n += p.feed(uint8_t(c)).has_value();
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DrehzahlStromParser);

// The simulator on pseudo-terminals in a working folder of its own (the
// program's port links live there); the folder is left again at the end.
struct SimulatorBank {
    QTemporaryDir dir;
    QString alt = QDir::currentPath();
    RigSimulator sim;
    bool gestartet = false;
    SimulatorBank()
    {
        app();
        QDir::setCurrent(dir.path());
        gestartet = sim.start(dir.filePath("ports"), 1, 4);
    }
    ~SimulatorBank() { QDir::setCurrent(alt); }
};

// A line on a pseudo-terminal that nobody answers, linked as ports/com1 in
// a working folder of its own: a silent rig that costs the measuring process
// nothing of its own.
struct StummeLeitung {
    QTemporaryDir dir;
    QString alt = QDir::currentPath();
    int master = -1;
    bool bereit = false;
    StummeLeitung()
    {
        app();
        QDir::setCurrent(dir.path());
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        const char* name = (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) ? ptsname(master) : nullptr;
        bereit = name && QDir().mkpath(dir.filePath("ports"))
                 && ::symlink(name, QFile::encodeName(dir.filePath("ports/com1")).constData()) == 0;
    }
    ~StummeLeitung()
    {
        if (master >= 0)
            ::close(master);
        QDir::setCurrent(alt);
    }
};

// Three echo tries against a rig that never answers, in real time (3 x 2 s):
// the program should sleep through them. cpu_per_wall is its CPU time over
// wall time, idle_cpu_per_wall that of an idle bare Qt program beside it for
// the same time (the baseline). 0: a line nobody answers; 1: the simulator
// in this process, silenced (what the device tests pay for it).
static void BM_WartenAufStummenRig(benchmark::State& state)
{
    std::unique_ptr<StummeLeitung> leitung;
    std::unique_ptr<SimulatorBank> bank;
    if (state.range(0) == 0) {
        leitung = std::make_unique<StummeLeitung>();
        if (!leitung->bereit) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
    } else {
        bank = std::make_unique<SimulatorBank>();
        if (!bank->gestartet) {
            state.SkipWithError("simulator did not start");
            return;
        }
        bank->sim.faults(RigSimulator::Port::Rig).silent = true;
    }
    setzeZeitFaktor(1.0);
    gAppAktiv = kWahr;
    gSprache = 0;
    MSComm1().setCommPort(1);
    fnc_OpenRigPort();
    double cpu = 0, wand = 0, leer = 0;
    for (auto _ : state) {
        LeerlaufProgramm leerlauf;
        leerlauf.starte(6000);
        const double c0 = fnc_CpuSekunden();
        const auto w0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(fnc_SendRigCommand(QStringLiteral("E-2100")));
        wand += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        cpu += fnc_CpuSekunden() - c0;
        leer += leerlauf.cpuJeWand();
    }
    state.counters["cpu_per_wall"] = wand > 0 ? cpu / wand : 0;
    state.counters["idle_cpu_per_wall"] = leer / double(state.iterations());
    MSComm1().setPortOpen(false);
    Timer1().stop();
}
BENCHMARK(BM_WartenAufStummenRig)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The six-round value stream at the full rate of the line (9600 baud, 8N1:
// 960 bytes/s, one 9-byte frame every 9.4 ms, here every 9 ms) against the
// simulator, in real time: the CPU the program spends per second of stream
// (cpu_per_wall) while it parses the frames and writes the live boxes. Each
// iteration receives 100 frames, about 0.9 s.
static void BM_MesswertStromVolleRate(benchmark::State& state)
{
    SimulatorBank bank;
    if (!bank.gestartet) {
        state.SkipWithError("simulator did not start");
        return;
    }
    RigSimulator& sim = bank.sim;
    sim.setTimeFactor(1.0);
    sim.setNoise(0);
    sim.setMotor(60.0);
    sim.setErgoLoad(100);
    sim.setSixRounds(false);   // the fixed period below, not one frame per six rounds
    sim.setStreamPeriodMs(RigSimulator::Stream::Values, 9);
    setzeZeitFaktor(1.0);
    gAppAktiv = kWahr;
    gSprache = 0;
    gEPModus = 0;
    MSComm1().setCommPort(1);
    fnc_OpenRigPort();
    double cpu = 0, wand = 0;
    long long frames = 0;
    for (auto _ : state) {
        int n = 0;
        MesswertAnzeige a;
        QString text;
        a.drehzahl = a.moment = [&](const QString& t) { text = t; };
        a.leistung = [&](const QString& t) {
            text = t;
            if (++n == 100)
                gMessZustand = 1;
        };
        gMessZustand = 0;
        fnc_StartMesswertStream();
        const double c0 = fnc_CpuSekunden();
        const auto w0 = std::chrono::steady_clock::now();
        frames += fnc_ReceiveMesswerte(a);
        wand += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        cpu += fnc_CpuSekunden() - c0;
        MSComm1().Output(QStringLiteral("-"));   // the stream ends
        RigSimulator::waitFor([&] { return sim.stream() == RigSimulator::Stream::None; }, 1000);
    }
    state.counters["cpu_per_wall"] = wand > 0 ? cpu / wand : 0;
    state.counters["frames_per_s"] = wand > 0 ? double(frames) / wand : 0;
    MSComm1().setPortOpen(false);
    Timer1().stop();
}
BENCHMARK(BM_MesswertStromVolleRate)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
