// The protocol chooser of the safety and blood-pressure checks on a database
// of ten years' volume: the numbering over both protocol tables, the list of
// the device's protocols under way and the prefill from the newest check.

#include "gendata.h"
#include "kernel/state.h"
#include "measurement/protokollnummer.h"
#include "platform/messages.h"
#include "platform/ui/window.h"
#include "protocols/frmBlutdruckAbfrage.h"
#include "protocols/frmSecControl.h"
#include "protocols/pruefprotokolle.h"
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Prüfdatenbank {
    QTemporaryDir dir;
    std::unique_ptr<Datenbank> db;
    Prüfdatenbank()
    {
        const QString pfad = dir.filePath("Tamrix408.mdb");
        GenUmfang u;
        fnc_TestdatenDatei(pfad, u);
        db = Datenbank::open(pfad);
        gDatenbank = db.get();
        gSprache = 1;
        setMessageService(std::make_shared<ScriptedMessages>());
        // A device with protocols under way.
        const Recordset rs = db->openSnapshot(QStringLiteral(
            "SELECT KundenID, GerätID FROM Protokoll_temp GROUP BY KundenID, GerätID ORDER BY count(*) DESC LIMIT 1"));
        gKundenID = rs.field(0).toInt();
        gGerätID = rs.field(1).toInt();
    }
};

Prüfdatenbank& daten()
{
    static Prüfdatenbank d;
    return d;
}

}  // namespace

// The three readings of the chooser, without the window.
static void BM_AuswahlLogik(benchmark::State& state)
{
    auto& d = daten();
    const Prüfart art = state.range(0) == 1 ? Prüfart::Blutdruck : Prüfart::SecControl;
    for (auto _ : state) {
        const int32_t nr = fnc_NächsteProtokollNr(*d.db);
        benchmark::DoNotOptimize(fnc_ProtokolleUnterwegs(*d.db, gKundenID, gGerätID));
        const Zuweisungen z = fnc_PrefillWerte(*d.db, art, nr);
        if (z.fehler || z.werte.empty()) {
            state.SkipWithError("no prefill");
            break;
        }
        benchmark::DoNotOptimize(z);
    }
}
BENCHMARK(BM_AuswahlLogik)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The main window's "STK" until the chooser's prefill has filled the safety
// window: window loaded and shown, chooser loaded (numbering) and activated
// (list), the prefill; then Cancel.
static void BM_AuswahlÖffnen(benchmark::State& state)
{
    (void)qobject_cast<QApplication*>(QCoreApplication::instance());
    daten();
    Fenster::setProgramEndHandler([] {});
    for (auto _ : state) {
        auto& f = form<frmSecControl>();
        f.Show();
        f.setEnabled(false);
        auto& wahl = form<frmBlutdruckAbfrage>();
        wahl.Show();
        wahl.Label2->setText(QStringLiteral("2"));
        wahl.fnc_PrefillFromLastProtokoll(Prüfart::SecControl);
        state.PauseTiming();
        wahl.pbexit_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AuswahlÖffnen)->Unit(benchmark::kMillisecond);
