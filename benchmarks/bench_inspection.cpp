// The final inspection on ten years' data (30,000 headers, 600,000 judged
// steps): saving a header (the serial-number look-up, then insert or
// overwrite with the check for stored steps), storing a judged step (with the
// replacement of a repeated one), and the report buffer refilled.

#include "gendata.h"
#include "inspection/autoendpruef.h"
#include "inspection/endpruef.h"
#include "kernel/state.h"
#include "platform/messages.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct EPDatenbank {
    QTemporaryDir dir;
    std::unique_ptr<Datenbank> db;
    EPDatenbank()
    {
        const QString pfad = dir.filePath("Tamrix408.mdb");
        GenUmfang u;
        fnc_TestdatenDatei(pfad, u);
        db = Datenbank::open(pfad);
        gDatenbank = db.get();
        gSprache = 1;
        setMessageService(std::make_shared<ScriptedMessages>());
    }
};

EPDatenbank& daten()
{
    static EPDatenbank d;
    return d;
}

EPKopf kopf(const QString& serienNr)
{
    EPKopf k;
    k.serienNr = serienNr;
    k.prüfer = QStringLiteral("Weiß");
    k.kalibriertBis = QStringLiteral("März 2027");
    k.prüfdatum = QStringLiteral("15.03.2025");
    k.messkopf = QStringLiteral("MK 12");
    k.kunde = QStringLiteral("Praxis Müller");
    k.gerätetyp = QStringLiteral("Ergo X");
    k.zusatz.text[0] = QStringLiteral("8");
    k.zusatz.text[3] = QStringLiteral("0");
    return k;
}

struct Fenster : EPMessfenster {
    QString schritt;
    bool ende = false;
    QString prSchritt() const override { return schritt; }
    QString sollN() const override { return QStringLiteral("60.0"); }
    QString sollP() const override { return QStringLiteral("100.0"); }
    QString istN() const override { return QStringLiteral("60.20"); }
    QString istD() const override { return QStringLiteral("15.90"); }
    QString istP() const override { return QStringLiteral("99.10"); }
    QString istErgom() const override { return QStringLiteral("60"); }
    QString messArt() const override { return QStringLiteral("Drehzahlmessung"); }
    void setIstErgom(const QString&) override {}
    void anzeigeLeeren() override {}
    void messwerteZeigen(const QString&, const Params&, const QString&) override {}
    void rezeptWeiter() override {}
    bool rezeptEnde() const override { return false; }
    void rezeptZurück() override {}
    void meldungZeigen() override {}
};

}  // namespace

// A header saved as the window saves it: look-up by serial number, then an
// overwrite of an existing one (with its stored-steps check) or an insert.
static void BM_EPKopfSpeichern(benchmark::State& state)
{
    auto& d = daten();
    const bool vorhanden = state.range(0) == 1;
    int n = 0;
    for (auto _ : state) {
        const QString nr = vorhanden ? QStringLiteral("SN%1").arg(1000001 + (n * 7919) % 30000)
                                     : QStringLiteral("NEU-%1").arg(n);
        ++n;
        const EPKopf k = kopf(nr);
        if (const auto id = fnc_EPIDZuSerienNr(*d.db, nr))
            benchmark::DoNotOptimize(fnc_UpdateEP(*d.db, k, *id));
        else
            benchmark::DoNotOptimize(fnc_InsertEP(*d.db, k));
    }
}
BENCHMARK(BM_EPKopfSpeichern)->Arg(0)->Arg(1)->ArgNames({"vorhanden"})->Unit(benchmark::kMicrosecond);

// One judged step stored under a protocol of the ten years.
static void BM_EPSchrittSpeichern(benchmark::State& state)
{
    daten();   // the ten years of data, made once
    gRezeptToleranz = QStringLiteral("medizinische Geräte");
    gEP_ID = 15000;
    Fenster f;
    int n = 0;
    for (auto _ : state) {
        f.schritt = QString::number(21 + n++ % 40);
        fnc_StoreEPPrüfschritt(f);
    }
}
BENCHMARK(BM_EPSchrittSpeichern)->Unit(benchmark::kMicrosecond);

// The report buffer of one protocol refilled.
static void BM_EPBerichtFüllen(benchmark::State& state)
{
    auto& d = daten();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(fnc_EPBerichtFüllen(*d.db, 1 + (n++ * 7919) % 30000));
}
BENCHMARK(BM_EPBerichtFüllen)->Unit(benchmark::kMicrosecond);
