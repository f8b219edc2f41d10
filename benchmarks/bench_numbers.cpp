// Throughput of the number readings every typed value and stream frame goes through.
#include "platform/numbers.h"
#include <benchmark/benchmark.h>

static void BM_Val(benchmark::State& state)
{
    const QString t = QStringLiteral("  1234.5678 W");
    for (auto _ : state)
        benchmark::DoNotOptimize(Val(t));
}
BENCHMARK(BM_Val);

static void BM_Format(benchmark::State& state)
{
    double v = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format(v, QStringLiteral("0.00"), QChar(',')));
        v += 0.37;
    }
}
BENCHMARK(BM_Format);
