// The database maintenance on ten years' volume (tools/gendata): the update's
// migration beside plain SQLite copying the same rows (attach, INSERT ...
// SELECT per table) in the same run; deleting 10,000 archived protocols with
// their rows; each filter choice and the reset of the customer query, each
// beside plain SQLite running the same statements (the floor), in CPU time
// of the process; the bulk deletion's opening, the customer query's closing
// and the full export.
#include "gendata.h"
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "maintenance/filterliste.h"
#include "maintenance/frmDeleteExtended.h"
#include "maintenance/frmSort.h"
#include "maintenance/kundenexport.h"
#include "platform/spreadsheet.h"
#include <QDateEdit>
#include <QSignalBlocker>
#include <sqlite3.h>
#include "platform/messages.h"
#include "platform/ui/window.h"
#include "shell/schema.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

struct Wartungsdaten {
    QTemporaryDir dir;
    QString livePfad, cdPfad, neuPfad, leerPfad;
    std::unique_ptr<Datenbank> db;
    UpdateCDInhalt cd;
    bool cdGelesen = false;
    Wartungsdaten()
    {
        livePfad = dir.filePath(QStringLiteral("Tamrix408.mdb"));
        cdPfad = dir.filePath(QStringLiteral("cd.mdb"));
        neuPfad = dir.filePath(kUpdateLeerDatei);
        leerPfad = dir.filePath(QStringLiteral("leer.mdb"));
        fnc_TestdatenDatei(livePfad);
        {
            // The update's new file: the program's own schema, nothing else.
            auto leer = Datenbank::open(leerPfad, true);
            fnc_SchemaAnwenden(*leer);
        }
        {
            auto cd = Datenbank::open(cdPfad, true);
            fnc_SchemaAnwenden(*cd);
            cd->execute(QStringLiteral("CREATE TABLE ToDo (Funktion TEXT, ja INTEGER)"));
            cd->execute(QStringLiteral("INSERT INTO ToDo VALUES ('301', -1)"));
        }
        db = Datenbank::open(livePfad);
        gDatenbank = db.get();
        gSprache = 1;
        setMessageService(std::make_shared<ScriptedMessages>());
        fnc_UpdateSchemaSetzen(&schemaSchritte);
        cdGelesen = fnc_UpdateDateiLesen(cdPfad, schemaSchritte(), cd);
    }
    void neueDatei()
    {
        QFile::remove(neuPfad);
        QFile::copy(leerPfad, neuPfad);
    }
};

Wartungsdaten& daten()
{
    static Wartungsdaten d;
    return d;
}

}  // namespace

// The update's copying: calibration merge, path 301 and ToDo in one
// transaction, columns by name, and the check of the new file before it is
// marked ready (every carried row against the live one, the file's
// integrity, foreign keys, the schema). Its floor is the plain copy below.
static void BM_UpdateMigration(benchmark::State& state)
{
    auto& d = daten();
    for (auto _ : state) {
        state.PauseTiming();
        d.neueDatei();
        state.ResumeTiming();
        if (!d.cdGelesen || !fnc_CopyTableContent(*d.db, d.neuPfad, d.cd, schemaSchritte())) {
            state.SkipWithError("migration failed");
            break;
        }
    }
}
BENCHMARK(BM_UpdateMigration)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same tables copied by plain SQLite, attach and INSERT ...
// SELECT * per table in one transaction.
static void BM_UpdateKopierenSQLite(benchmark::State& state)
{
    auto& d = daten();
    QStringList tabellen = fnc_Pfad301Tabellen();
    tabellen << fnc_KalibrierTabellen();
    for (auto _ : state) {
        state.PauseTiming();
        d.neueDatei();
        state.ResumeTiming();
        d.db->execute(QStringLiteral("ATTACH DATABASE ?1 AS neu"), {d.neuPfad});
        d.db->execute(QStringLiteral("BEGIN"));
        for (const QString& t : tabellen) {
            if (!d.db->hasTable(t))
                continue;
            d.db->execute(QStringLiteral("DELETE FROM neu.\"%1\"").arg(t));
            d.db->execute(QStringLiteral("INSERT INTO neu.\"%1\" SELECT * FROM main.\"%1\"").arg(t));
        }
        d.db->execute(QStringLiteral("COMMIT"));
        d.db->execute(QStringLiteral("DETACH DATABASE neu"));
    }
}
BENCHMARK(BM_UpdateKopierenSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);

// Deleting 10,000 archived protocols with their measured values and checks,
// each iteration on a fresh copy of the ten-year file.
static void BM_Löschen10000Protokolle(benchmark::State& state)
{
    auto& d = daten();
    const QString kopie = d.dir.filePath(QStringLiteral("löschen.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(kopie);
        QFile::copy(d.livePfad, kopie);
        auto db = Datenbank::open(kopie);
        std::vector<qint64> ids;
        for (auto c = db->openForwardOnly(QStringLiteral("SELECT ProtokollID FROM Protokoll ORDER BY ProtokollID LIMIT 10000"));
             !c.EOF_(); c.MoveNext())
            ids.push_back(c.field(0).toLongLong());
        state.ResumeTiming();
        fnc_ProtokolleLöschen(*db, ids);
    }
}
BENCHMARK(BM_Löschen10000Protokolle)->Unit(benchmark::kMillisecond)->Iterations(3);

// The customer query's window: one choice in a slot (0 postcode ... 4 type,
// 5 the date range) with its refills and the grid, and the reset.
namespace {

frmSort& kundenabfrage()
{
    daten();
    Fenster::setProgramEndHandler([] {});
    setzeTabellenÖffner([](const QString&) -> std::optional<AppError> { return std::nullopt; });
    auto& f = form<frmSort>();
    if (!f.isShown())
        f.Show();
    return f;
}

// A choice as the user makes it: entry 1 of a list, or a date range of one
// year inside the data's range.
void wählen(frmSort& f, int slot)
{
    if (slot < 5) {
        f.listeClick(slot, 1);
        return;
    }
    const QDate bis = f.dtpBis->date();
    {
        const QSignalBlocker a(f.dtpVon);
        f.dtpVon->setDate(bis.addYears(-1));
    }
    f.dtp_Change(f.dtpVon);
}

// The statements the window runs for its state: the fill of every unchosen
// list, the date range (when unchosen), and the grid's first page.
std::vector<std::pair<QString, Params>> anweisungen(const FilterListe& fl)
{
    std::vector<std::pair<QString, Params>> r;
    for (int k = 0; k < 6; ++k) {
        if (fl.FilterOrder[k] != 0 || fl.konfig().plätze[k].art == SlotArt::Keiner)
            continue;
        r.push_back(k == 5 ? fl.datumsAbfrage() : fl.füllAbfrage(k));
    }
    auto g = fl.gitterAbfrage();
    g.first += QStringLiteral(" LIMIT 201 OFFSET 0");
    r.push_back(g);
    return r;
}

// Plain SQLite: prepare, bind, step every row reading every column, finalize.
void rohAusführen(sqlite3* h, const std::vector<std::pair<QString, Params>>& a)
{
    // TAMRIX_BENCH_ANWEISUNGEN=1 prints each statement's CPU time once.
    static bool zeigen = qEnvironmentVariableIsSet("TAMRIX_BENCH_ANWEISUNGEN");
    for (const auto& [sql, params] : a) {
        timespec t0{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t0);
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            throw AppError(3000, QString::fromUtf8(sqlite3_errmsg(h)));
        for (int i = 0; i < int(params.size()); ++i) {
            const QVariant& v = params[size_t(i)];
            if (v.isNull())
                sqlite3_bind_null(st, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            else {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        }
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
        sqlite3_finalize(st);
        if (zeigen) {
            timespec t1{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t1);
            std::fprintf(stderr, "%8.2f ms  %s\n", (t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6,
                         qPrintable(sql.left(220)));
        }
    }
    zeigen = false;
}

}  // namespace

static void BM_KundenabfrageWahl(benchmark::State& state)
{
    auto& f = kundenabfrage();
    const int slot = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        f.pbBack_Click();
        state.ResumeTiming();
        wählen(f, slot);
    }
    state.counters["Zeilen"] = f.dataSort.RecordCount();
}
BENCHMARK(BM_KundenabfrageWahl)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_KundenabfrageWahlSQLite(benchmark::State& state)
{
    auto& f = kundenabfrage();
    const int slot = int(state.range(0));
    f.pbBack_Click();
    wählen(f, slot);
    const auto a = anweisungen(f.filter());
    for (auto _ : state)
        rohAusführen(daten().db->handle(), a);
}
BENCHMARK(BM_KundenabfrageWahlSQLite)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_KundenabfrageZurücksetzen(benchmark::State& state)
{
    auto& f = kundenabfrage();
    for (auto _ : state) {
        state.PauseTiming();
        f.listeClick(0, 1);
        state.ResumeTiming();
        f.pbBack_Click();
    }
}
BENCHMARK(BM_KundenabfrageZurücksetzen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_KundenabfrageZurücksetzenSQLite(benchmark::State& state)
{
    auto& f = kundenabfrage();
    f.pbBack_Click();
    const auto a = anweisungen(f.filter());
    for (auto _ : state)
        rohAusführen(daten().db->handle(), a);
}
BENCHMARK(BM_KundenabfrageZurücksetzenSQLite)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A reset after the whole list was read (scrolled to its end): the next
// choice does not wait for the rows read before to be freed.
static void BM_KundenabfrageWahlNachGanzerListe(benchmark::State& state)
{
    auto& f = kundenabfrage();
    for (auto _ : state) {
        state.PauseTiming();
        f.pbBack_Click();
        f.dataSort.MoveLast();
        state.ResumeTiming();
        wählen(f, 3);
    }
}
BENCHMARK(BM_KundenabfrageWahlNachGanzerListe)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

// A sort by a column of the devices or protocols has no index to follow: the
// database sorts every row (busy cursor).
static void BM_KundenabfrageSortDatum(benchmark::State& state)
{
    auto& f = kundenabfrage();
    for (auto _ : state) {
        state.PauseTiming();
        f.pbBack_Click();
        f.DBGrid1_HeadClick(4);
        state.ResumeTiming();
        f.pbAbsteigend_Click();
    }
}
BENCHMARK(BM_KundenabfrageSortDatum)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

// Opening the customer query and closing it again.
static void BM_KundenabfrageÖffnenSchliessen(benchmark::State& state)
{
    daten();
    Fenster::setProgramEndHandler([] {});
    if (istGeladen<frmSort>())
        form<frmSort>().Unload();
    for (auto _ : state) {
        auto& f = form<frmSort>();
        f.Show();
        f.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_KundenabfrageÖffnenSchliessen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

// Opening the bulk deletion over every archived protocol, and closing it.
static void BM_ErweitertesLöschenÖffnenSchliessen(benchmark::State& state)
{
    daten();
    Fenster::setProgramEndHandler([] {});
    for (auto _ : state) {
        fnc_DeleteExtendedZeigen();
        form<frmDeleteExtended>().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ErweitertesLöschenÖffnenSchliessen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

// The floor of the opening: the statements the window runs as it loads (the
// fill of each list, the date range, the count of the list and its first
// page) in plain SQLite.
static void BM_ErweitertesLöschenÖffnenSQLite(benchmark::State& state)
{
    daten();
    Fenster::setProgramEndHandler([] {});
    fnc_DeleteExtendedZeigen();
    auto a = anweisungen(form<frmDeleteExtended>().filter());
    a.push_back(form<frmDeleteExtended>().filter().zählAbfrage());
    form<frmDeleteExtended>().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto _ : state)
        rohAusführen(daten().db->handle(), a);
}
BENCHMARK(BM_ErweitertesLöschenÖffnenSQLite)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

// The full export of the unfiltered list (about 90,000 rows).
static void BM_KundenabfrageExportAlles(benchmark::State& state)
{
    auto& f = kundenabfrage();
    f.pbBack_Click();
    const QString pfad = daten().dir.filePath(QStringLiteral("export.xlsx"));
    QStringList köpfe;
    for (int j = 0; j < 9; ++j)
        köpfe << QStringLiteral("K%1").arg(j);
    for (auto _ : state) {
        QFile::remove(pfad);
        QString fehler;
        if (!fnc_ExportExcel(*gDatenbank, f.dataSort.RecordSource(), f.dataSort.parameter(), 1, köpfe, pfad, &fehler)) {
            state.SkipWithError(qPrintable(fehler));
            break;
        }
    }
}
BENCHMARK(BM_KundenabfrageExportAlles)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(2);
