// The customer window and a customer's deletion on a database of ten years'
// volume (2,000 customers, 10,000 devices, 100,000 protocols, 1,000,000
// measured values), generated once per run into a temporary file.
#include "gendata.h"
#include "masterdata/frmKunden.h"
#include "masterdata/stammdaten.h"
#include "platform/messages.h"
#include "platform/ui/window.h"
#include "kernel/state.h"
#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <memory>

namespace {

struct Zehnjahresdatenbank {
    QTemporaryDir dir;
    std::unique_ptr<Datenbank> db;
    Zehnjahresdatenbank()
    {
        const QString pfad = dir.filePath("Tamrix408.mdb");
        fnc_TestdatenDatei(pfad);
        db = Datenbank::open(pfad);
        gDatenbank = db.get();
        gSprache = 1;
        setMessageService(std::make_shared<ScriptedMessages>());
    }
};

Zehnjahresdatenbank& daten()
{
    static Zehnjahresdatenbank d;
    return d;
}

// The application object is made by the benchmark program's main.
QApplication& anwendung()
{
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

}  // namespace

// Opening the customer window until it is on the screen: both lists filled
// from Kunden, the window shown and painted.
static void BM_KundenfensterÖffnen(benchmark::State& state)
{
    anwendung();
    daten();
    Fenster::setProgramEndHandler([] {});
    for (auto _ : state) {
        auto& f = form<frmKunden>();
        f.Show();
        while (!f.windowHandle() || !f.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
        state.PauseTiming();
        f.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KundenfensterÖffnen)->Unit(benchmark::kMillisecond);

// The customer name list of the windows: as it was sorted before (stored
// order, then the German sort in C++) and as it is read now (sorted by the
// database from the index on the names).
static void BM_KundenNamenSortiertCpp(benchmark::State& state)
{
    auto& d = daten();
    for (auto _ : state)
        benchmark::DoNotOptimize(fnc_DeutschSortiert(fnc_KundenNamen(*d.db)));
}
BENCHMARK(BM_KundenNamenSortiertCpp)->Unit(benchmark::kMillisecond);

static void BM_KundenNamenSortiertSql(benchmark::State& state)
{
    auto& d = daten();
    for (auto _ : state)
        benchmark::DoNotOptimize(fnc_KundenNamenSortiert(*d.db));
}
BENCHMARK(BM_KundenNamenSortiertSql)->Unit(benchmark::kMillisecond);

// All 10,000 device rows with their six columns: into a snapshot, through the
// forward-only cursor, and raw through the SQLite API (the floor).
namespace {
const QString kAlleGeräte =
    QStringLiteral("SELECT KundenID, GerätID, Gerätetyp, Hersteller, Seriennr, IdentNr FROM Ergometer ORDER BY GerätID");
}

static void BM_GeräteZeilenSnapshot(benchmark::State& state)
{
    auto& d = daten();
    for (auto _ : state) {
        Recordset rs = d.db->openSnapshot(kAlleGeräte);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_GeräteZeilenSnapshot)->Unit(benchmark::kMillisecond);

static void BM_GeräteZeilenCursor(benchmark::State& state)
{
    auto& d = daten();
    for (auto _ : state) {
        int n = 0;
        for (Cursor c = d.db->openForwardOnly(kAlleGeräte); !c.EOF_(); c.MoveNext()) {
            benchmark::DoNotOptimize(c.text(5));
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_GeräteZeilenCursor)->Unit(benchmark::kMillisecond);

static void BM_GeräteZeilenRoh(benchmark::State& state)
{
    auto& d = daten();
    const QByteArray sql = kAlleGeräte.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d.db->handle(), sql.constData(), int(sql.size()), &st, nullptr);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 5));
            ++n;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_GeräteZeilenRoh)->Unit(benchmark::kMillisecond);

// The question's counts and the deletion of one customer with its five
// devices and about fifty protocols, each iteration another customer.
static void BM_KundeLöschen(benchmark::State& state)
{
    auto& d = daten();
    int32_t kunde = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fnc_ZähleKundenDaten(*d.db, kunde));
        fnc_KundeLöschenMitProtokollen(*d.db, kunde);
        kunde += 7;
    }
}
BENCHMARK(BM_KundeLöschen)->Unit(benchmark::kMillisecond)->Iterations(50);

// The device question and deletion.
static void BM_GerätLöschen(benchmark::State& state)
{
    auto& d = daten();
    int32_t gerät = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fnc_ZähleGerätProtokolle(*d.db, gerät));
        fnc_GerätLöschenMitProtokollen(*d.db, gerät);
        gerät += 11;
    }
}
BENCHMARK(BM_GerätLöschen)->Unit(benchmark::kMillisecond)->Iterations(50);
