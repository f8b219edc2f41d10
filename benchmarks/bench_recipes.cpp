// The recipe list on the ten-year database with its 500 recipes: opening the
// list and showing the 40-step recipe "Rezept 0001", and the commit of a
// change of that recipe through the edit buffer.
#include "gendata.h"
#include "kernel/state.h"
#include "platform/messages.h"
#include "platform/ui/window.h"
#include "recipes/frmRezepte.h"
#include "recipes/rezepte.h"
#include "recipes/schritte.h"
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Rezeptdatenbank {
    QTemporaryDir dir;
    std::unique_ptr<Datenbank> db;
    Rezeptdatenbank()
    {
        const QString pfad = dir.filePath("Tamrix408.mdb");
        fnc_TestdatenDatei(pfad);
        db = Datenbank::open(pfad);
        gDatenbank = db.get();
        gSprache = 1;
        setMessageService(std::make_shared<ScriptedMessages>());
    }
};

Rezeptdatenbank& daten()
{
    static Rezeptdatenbank d;
    gDatenbank = d.db.get();
    return d;
}

}  // namespace

// The list opened in editor mode until it is on the screen, then the 40-step
// recipe picked and shown.
static void BM_RezeptlisteÖffnenUndZeigen(benchmark::State& state)
{
    daten();
    Fenster::setProgramEndHandler([] {});
    for (auto _ : state) {
        gRezeptAuswahl = 0;
        auto& f = form<frmRezepte>();
        f.Show();
        while (!f.windowHandle() || !f.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const int i = f.cmbRezeptname->findText(QStringLiteral("Rezept 0001"));
        f.cmbRezeptname->setCurrentIndex(i);
        f.cmbRezeptname_Click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        f.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RezeptlisteÖffnenUndZeigen)->Unit(benchmark::kMillisecond);

// Fill the buffer with the 40 steps, change one, commit: the replacement of
// the recipe's steps in one transaction.
static void BM_RezeptÄnderungÜbernehmen(benchmark::State& state)
{
    auto& d = daten();
    const auto kopf = fnc_RezeptKopf(*d.db, QStringLiteral("Rezept 0001"));
    if (!kopf) {
        state.SkipWithError("no recipe");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        fnc_PufferFüllen(*d.db, kopf->rezeptID);
        fnc_SchrittSpeichern(*d.db, SchrittTabelle::Puffer, kopf->rezeptID, {1, double(40 + n++ % 50), 0, 2});
        fnc_PufferÜbernehmen(*d.db, kopf->rezeptID);
    }
}
BENCHMARK(BM_RezeptÄnderungÜbernehmen)->Unit(benchmark::kMillisecond);
