// One measuring cycle at a time: activations during a cycle restart the
// receive loop or are remembered, a closing unwinds the cycle first, and no
// call chain grows with the steps.
#include "kernel/state.h"
#include "measurement/messzyklus.h"
#include <QtTest>

namespace {
// The window's side, recorded: each action appends a letter.
struct Bühne {
    QString spur;
    int maxTiefe = 0;
    // What the receive loop does on its n-th run (from 0); then it returns
    // when the state is above 0 or abbrechen() holds.
    std::function<void(int n)> imEmpfang;
    std::function<void()> inEndeAktionen;
    std::function<bool()> erste = [] { return false; };
    bool einrichtenGelingt = true;
    int empfangsläufe = 0;
    std::unique_ptr<Messzyklus> z;

    Bühne()
    {
        Messzyklus::Aktionen a;
        a.schließen = [this] { spur += 'C'; };
        a.ersteAktivierung = [this] { spur += 'F'; return erste(); };
        a.einrichten = [this] {
            spur += 'S';
            return einrichtenGelingt;
        };
        a.empfangen = [this](const std::function<bool()>& abbrechen) {
            spur += 'R';
            maxTiefe = std::max(maxTiefe, z->tiefe());
            const int n = empfangsläufe++;
            if (imEmpfang)
                imEmpfang(n);
            // The loop ends on its own only when the state rose or it is told to.
            QVERIFY(gMessZustand > kMessZustandMessen || abbrechen());
        };
        a.endeAktionen = [this] {
            spur += 'E';
            if (inEndeAktionen)
                inEndeAktionen();
        };
        a.nachSchließen = [this] { spur += 'M'; };
        z = std::make_unique<Messzyklus>(std::move(a));
    }
};
}  // namespace

class TstCycle : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fnc_ResetState();
        gProtokollWahl = 0;
        gMessZustand = kMessZustandMessen;
        gAppAktiv = kWahr;
    }
    void fuenfzigSchritte();
    void gemerkteAktivierung();
    void aktivierungAusserhalbZustandNull();
    void schliessenImEmpfang();
    void schliessenOhneZyklus();
    void beendenUndFehler_data();
    void beendenUndFehler();
    void ersteAktivierung();
    void ruhezustand();
    void einrichtenScheitert();
    void programmEnde_data();
    void programmEnde();
};

// Once the program ends, no step is set up any more: not by an activation,
// not by the restart of a running receive loop, not by an activation
// remembered during the end actions. Nothing of the cycle runs after it
// (no end actions: the end switches the motor off itself).
void TstCycle::programmEnde_data()
{
    QTest::addColumn<int>("wann");
    QTest::addColumn<QString>("spur");
    QTest::newRow("before the activation") << 0 << "";
    QTest::newRow("in the receive loop, then the next step") << 1 << "SR";
    QTest::newRow("in the end actions, then the chart window closes") << 2 << "SRE";
}
void TstCycle::programmEnde()
{
    QFETCH(int, wann);
    QFETCH(QString, spur);
    Bühne b;
    if (wann == 0)
        gAppAktiv = 0;
    b.imEmpfang = [&](int n) {
        if (n > 0)
            return;
        if (wann == 1) {
            gAppAktiv = 0;
            b.z->aktivieren();   // the notice of a store closes: the next step
            QVERIFY(b.z->neustartAngefordert());
        } else {
            gMessZustand = kMessZustandDynMessung;
        }
    };
    b.inEndeAktionen = [&] {
        if (wann != 2 || gMessZustand == kMessZustandMessen)
            return;
        gAppAktiv = 0;
        gMessZustand = kMessZustandMessen;
        b.z->aktivieren();
    };
    b.z->aktivieren();
    QCOMPARE(b.spur, spur);
    QCOMPARE(gMessenAktiv, kFalsch);
    QVERIFY(!b.z->läuft());
    b.z->aktivieren();
    QCOMPARE(b.spur, spur);
}

// A failed set-up has reported itself: the cycle ends there, receives
// nothing and runs no end actions (so the error is told once), the state
// stays, no cycle counts as active; the next activation tries again.
void TstCycle::einrichtenScheitert()
{
    Bühne b;
    b.einrichtenGelingt = false;
    b.z->aktivieren();
    QCOMPARE(b.spur, QString("S"));
    QCOMPARE(gMessZustand, kMessZustandMessen);
    QCOMPARE(gMessenAktiv, kFalsch);
    QVERIFY(!b.z->läuft());
    b.einrichtenGelingt = true;
    b.imEmpfang = [&](int) { gMessZustand = kMessZustandBereit; };
    b.z->aktivieren();
    QCOMPARE(b.spur, QString("SSRE"));
}

void TstCycle::fuenfzigSchritte()
{
    Bühne b;
    // Each store leaves state 0 and the notice's closing re-activates the
    // window while the stream runs; the 50th store reaches the recipe's end.
    b.imEmpfang = [&](int n) {
        if (n < 50)
            b.z->aktivieren();
        else
            gMessZustand = kMessZustandBereit;
    };
    b.z->aktivieren();
    QCOMPARE(b.spur, QString("SR").repeated(51) + "E");   // one end action, no "-" between steps
    QCOMPARE(b.maxTiefe, 1);
    QCOMPARE(gMessenAktiv, kFalsch);
    QVERIFY(!b.z->läuft());
}

void TstCycle::gemerkteAktivierung()
{
    Bühne b;
    // The dynamic measurement: the button sets 3, the loop ends; in the end
    // actions the chart window closes (state 0) and activates twice.
    b.imEmpfang = [&](int n) {
        if (n == 0)
            gMessZustand = kMessZustandDynMessung;
        else
            gMessZustand = kMessZustandBereit;
    };
    bool einmal = true;
    b.inEndeAktionen = [&] {
        if (!einmal)
            return;
        einmal = false;
        gMessZustand = kMessZustandMessen;
        b.z->aktivieren();
        b.z->aktivieren();
    };
    b.z->aktivieren();
    // One new cycle for the current step after the first has ended.
    QCOMPARE(b.spur, QString("SRESRE"));
    QCOMPARE(b.maxTiefe, 1);
}

void TstCycle::aktivierungAusserhalbZustandNull()
{
    Bühne b;
    // Beenden during the loop: state 4, and an activation (the notice's
    // closing) before the loop has ended: remembered, then the window closes.
    b.imEmpfang = [&](int) {
        gMessZustand = kMessZustandBeenden;
        b.z->aktivieren();
    };
    b.z->aktivieren();
    QCOMPARE(b.spur, QString("SREC"));
}

void TstCycle::schliessenImEmpfang()
{
    Bühne b;
    b.imEmpfang = [&](int) {
        b.z->aktivieren();                 // a restart asked for ...
        gMessZustand = kMessZustandBeenden;
        b.z->aktivieren();                 // ... and an activation remembered
        QVERIFY(b.z->schließen());         // the close box: the cycle runs
        QCOMPARE(b.spur, QString("SR"));   // nothing of the closing yet
    };
    b.z->aktivieren();
    // No end actions, no restart, the remembered activation dropped; the
    // closing's own work after the cycle has unwound.
    QCOMPARE(b.spur, QString("SRM"));
    b.z->aktivieren();
    QCOMPARE(b.spur, QString("SRM"));
}

void TstCycle::schliessenOhneZyklus()
{
    Bühne b;
    gMessZustand = kMessZustandBereit;
    b.z->aktivieren();
    QCOMPARE(b.spur, QString("E"));
    QVERIFY(!b.z->schließen());   // the caller closes itself
    b.z->aktivieren();
    QCOMPARE(b.spur, QString("E"));
}

void TstCycle::beendenUndFehler_data()
{
    QTest::addColumn<int>("zustand");
    QTest::newRow("beenden") << kMessZustandBeenden;
    QTest::newRow("fehler") << kMessZustandFehler;
}

void TstCycle::beendenUndFehler()
{
    QFETCH(int, zustand);
    Bühne b;
    gMessZustand = zustand;
    b.z->aktivieren();
    QCOMPARE(b.spur, QString("C"));
}

void TstCycle::ersteAktivierung()
{
    Bühne b;
    gProtokollWahl = kWahr;
    gMessZustand = kMessZustandBereit;
    b.z->aktivieren();   // normal mode: the protocol choice opens, nothing more
    QCOMPARE(b.spur, QString("F"));
    // The choice's OK: state 0, its closing activates the window.
    gProtokollWahl = 0;
    gMessZustand = kMessZustandMessen;
    b.imEmpfang = [&](int) { gMessZustand = kMessZustandBereit; };
    b.z->aktivieren();
    QCOMPARE(b.spur, QString("FSRE"));
    // Final inspection: the first activation goes on into the cycle.
    Bühne ep;
    gProtokollWahl = kWahr;
    ep.erste = [] {
        gProtokollWahl = 0;
        gMessZustand = kMessZustandMessen;
        return true;
    };
    ep.imEmpfang = [&](int) { gMessZustand = kMessZustandBereit; };
    ep.z->aktivieren();
    QCOMPARE(ep.spur, QString("FSRE"));
}

void TstCycle::ruhezustand()
{
    // An activation in state 6 or 8: no set-up, only the end actions ("-").
    for (int z : {kMessZustandBereit, kMessZustandNeuGeladen}) {
        Bühne b;
        gMessZustand = z;
        b.z->aktivieren();
        QCOMPARE(b.spur, QString("E"));
    }
}

QTEST_APPLESS_MAIN(TstCycle)
#include "tst_cycle.moc"
