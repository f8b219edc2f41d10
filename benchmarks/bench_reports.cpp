// The reports on a database of ten years' volume: archiving one protocol
// (goal < 50 ms), a measuring-results report filled and written as a PDF
// file (goal < 1 s), and opening the two report windows (goal < 10 ms of
// their own CPU), beside raw SQLite running the statements of their lists.

#include "gendata.h"
#include "kernel/state.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/ui/druckausgabe.h"
#include "platform/ui/window.h"
#include "reports/berichte.h"
#include "reports/frmBericht.h"
#include "reports/frmBericht1.h"
#include "reports/ui/berichtsdokumente.h"
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

struct Berichtsdatenbank {
    QTemporaryDir dir;
    std::unique_ptr<Datenbank> db;
    int32_t offen = 0;   // an open protocol with measured values
    Berichtsdatenbank()
    {
        const QString pfad = dir.filePath("Tamrix408.mdb");
        GenUmfang u;
        fnc_TestdatenDatei(pfad, u);
        db = Datenbank::open(pfad);
        gDatenbank = db.get();
        gSprache = 1;
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        setMessageService(std::make_shared<ScriptedMessages>());
        offen = db->scalar(QStringLiteral("SELECT max(p.ProtokollID) FROM Protokoll_temp p"
                                          " WHERE EXISTS (SELECT 1 FROM Messwerte_temp m WHERE m.Protokollid = p.ProtokollID)"))
                    .toInt();
    }
};

Berichtsdatenbank& daten()
{
    static Berichtsdatenbank d;
    return d;
}

// Puts an archived protocol back into the working tables (outside the timing).
void zurück(Datenbank& db, int32_t n)
{
    Transaktion t(db);
    for (const char* basis : {"Protokoll", "Messwerte", "SecControl", "Blutdruck"}) {
        const QString dauer = QString::fromUtf8(basis);
        db.execute(QStringLiteral("INSERT INTO %1_temp SELECT * FROM %1 WHERE ProtokollID = ?1").arg(dauer), {n});
        db.execute(QStringLiteral("DELETE FROM %1 WHERE ProtokollID = ?1").arg(dauer), {n});
    }
    t.commit();
}

}  // namespace

static void BM_ProtokollArchivieren(benchmark::State& state)
{
    auto& d = daten();
    for (auto _ : state) {
        fnc_ArchiveProtokoll(*d.db, d.offen);
        state.PauseTiming();
        zurück(*d.db, d.offen);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProtokollArchivieren)->Unit(benchmark::kMillisecond);

static void BM_MessergebnisseAlsPdf(benchmark::State& state)
{
    auto& d = daten();
    const QString datei = d.dir.filePath(QStringLiteral("bericht.pdf"));
    for (auto _ : state) {
        fnc_FillBericht2(*d.db, BerichtQuelle::Offen, d.offen, true, 1);
        auto doc = fnc_BerichtDokument(*d.db, BerichtArt::Messergebnisse, d.offen, 1,
                                       fnc_GetGKlasse(*d.db, BerichtQuelle::Offen, d.offen));
        if (!fnc_DokumentAusgeben(*doc, DruckZiel::Pdf, QStringLiteral("Messergebnisse"), datei)) {
            state.SkipWithError("PDF not written");
            break;
        }
    }
}
BENCHMARK(BM_MessergebnisseAlsPdf)->Unit(benchmark::kMillisecond);

// Opening (load and first activation) and closing a report window: 0 the
// window for open protocols, 1 the one for archived protocols.
static void BM_BerichtsfensterÖffnen(benchmark::State& state)
{
    (void)qobject_cast<QApplication*>(QCoreApplication::instance());
    daten();
    Fenster::setProgramEndHandler([] {});
    for (auto _ : state) {
        if (state.range(0) == 0) {
            form<frmBericht>().Show();
            state.PauseTiming();
            form<frmBericht>().Unload();
        } else {
            form<frmBericht1>().Show();
            state.PauseTiming();
            form<frmBericht1>().Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BerichtsfensterÖffnen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The baseline of the report windows: raw SQLite running the statements of
// their lists on the same file, every row stepped and every column read (0
// the open protocols, 1 the archive's customers and the first one's protocols).
static void BM_BerichtslistenRohSQLite(benchmark::State& state)
{
    auto& d = daten();
    sqlite3* roh = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(d.dir.filePath("Tamrix408.mdb")).constData(), &roh, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        sqlite3_close(roh);
        return;
    }
    auto lauf = [roh](const char* sql, int parameter) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(roh, sql, -1, &st, nullptr);
        if (parameter >= 0)
            sqlite3_bind_int(st, 1, parameter);
        int erste = -1;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
            if (erste < 0)
                erste = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
        return erste;
    };
    for (auto _ : state) {
        if (state.range(0) == 0) {
            lauf("SELECT ProtokollID, ProtokollName, ErstellDatum FROM Protokoll_temp ORDER BY ProtokollID DESC", -1);
        } else {
            const int kunde = lauf("SELECT k.KundenID, k.Name FROM Kunden k"
                                   " WHERE EXISTS (SELECT 1 FROM Protokoll p WHERE p.KundenID = k.KundenID)"
                                   " ORDER BY k.Name, k.KundenID",
                                   -1);
            lauf("SELECT ProtokollID, ProtokollName FROM Protokoll WHERE KundenID = ?1 ORDER BY ProtokollID", kunde);
        }
    }
    sqlite3_close(roh);
}
BENCHMARK(BM_BerichtslistenRohSQLite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
