// The calibration's cost: the sample recogniser over a whole correction stream,
// and the history workbook built from ten years of monthly calibrations (read
// Historie, fill both sheets, write the file).
#include "calibration/historie_export.h"
#include "devices/rigprotokoll.h"
#include "gendata.h"
#include "kernel/state.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

static void BM_Probenerkennung(benchmark::State& state)
{
    QByteArray strom;
    for (int i = 0; i < 176; ++i)
        strom += QByteArray::fromHex("FFFA0186A0");
    for (auto _ : state) {
        OffsetSampleParser p(kTagOffset);
        int n = 0;
        for (char c : strom)
            n += p.feed(uint8_t(c)).has_value();
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * strom.size());
}
BENCHMARK(BM_Probenerkennung);

static void BM_HistorieMappe(benchmark::State& state)
{
    QTemporaryDir dir;
    GenUmfang u;
    u.kunden = 10;
    u.protokolle = 10;
    const QString pfad = dir.filePath("Tamrix408.mdb");
    fnc_TestdatenDatei(pfad, u);
    auto db = Datenbank::open(pfad);
    for (auto _ : state) {
        Arbeitsmappe m;
        fnc_HistorieMappeFüllen(m, fnc_HistorieLesen(*db), 1);
        benchmark::DoNotOptimize(m.speichern(dir.filePath("h.xlsx")));
    }
}
BENCHMARK(BM_HistorieMappe)->Unit(benchmark::kMillisecond);
