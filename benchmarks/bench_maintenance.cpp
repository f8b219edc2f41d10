// The database maintenance on ten years' volume (tools/gendata): the update's
// migration beside plain SQLite copying the same rows (attach, INSERT ...
// SELECT per table) in the same run; deleting 10,000 archived protocols with
// their rows; each filter choice and the reset of the customer query.
#include "gendata.h"
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "maintenance/filterliste.h"
#include "maintenance/frmSort.h"
#include "platform/messages.h"
#include "platform/ui/window.h"
#include "shell/schema.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Wartungsdaten {
    QTemporaryDir dir;
    QString livePfad, cdPfad, neuPfad;
    std::unique_ptr<Datenbank> db;
    Wartungsdaten()
    {
        livePfad = dir.filePath(QStringLiteral("Tamrix408.mdb"));
        cdPfad = dir.filePath(QStringLiteral("cd.mdb"));
        neuPfad = dir.filePath(kUpdateLeerDatei);
        fnc_TestdatenDatei(livePfad);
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
    }
    void neueDatei()
    {
        QFile::remove(neuPfad);
        QFile::copy(cdPfad, neuPfad);
    }
};

Wartungsdaten& daten()
{
    static Wartungsdaten d;
    return d;
}

}  // namespace

// The update's copying: calibration merge, path 301 and ToDo in one
// transaction, columns by name.
static void BM_UpdateMigration(benchmark::State& state)
{
    auto& d = daten();
    for (auto _ : state) {
        state.PauseTiming();
        d.neueDatei();
        state.ResumeTiming();
        if (!fnc_CopyTableContent(*d.db, d.neuPfad, QStringLiteral("301")))
            state.SkipWithError("migration failed");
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
        d.db->execute(QStringLiteral("DROP TABLE neu.ToDo"));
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

// The customer query's window: one choice in a slot (0 postcode ... 4 type)
// with its refills and the grid, and the reset.
static void BM_KundenabfrageWahl(benchmark::State& state)
{
    daten();
    Fenster::setProgramEndHandler([] {});
    auto& f = form<frmSort>();
    const int slot = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        f.pbBack_Click();
        state.ResumeTiming();
        f.listeClick(slot, 1);
    }
    f.Unload();
}
BENCHMARK(BM_KundenabfrageWahl)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

static void BM_KundenabfrageZurücksetzen(benchmark::State& state)
{
    daten();
    Fenster::setProgramEndHandler([] {});
    auto& f = form<frmSort>();
    for (auto _ : state) {
        state.PauseTiming();
        f.listeClick(0, 1);
        state.ResumeTiming();
        f.pbBack_Click();
    }
    f.Unload();
}
BENCHMARK(BM_KundenabfrageZurücksetzen)->Unit(benchmark::kMillisecond);

