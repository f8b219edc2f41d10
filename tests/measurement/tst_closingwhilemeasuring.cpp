// The measuring window closed while a loop of its own runs: during the
// dynamic measurement (by its close box or by Beenden), and in the final
// inspection during the cycle that its first showing runs. The loop ends,
// the rig's stream stops, the motor goes to speed 0, no further cycle
// starts, and the window is gone once the loop has returned.
#include "kernel/state.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "platform/numbers.h"
#include "support/messdaten.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/kurzehinweise.h"
#include "support/ui/messfenster.h"
#include "support/ui/treiber.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using Port = RigSimulator::Port;
using namespace messfenster;

namespace {
// The "6" stream sends a frame every 20 ms, the "c" stream one every 10 ms.
// Nothing here waits for a time-out: the program's time-outs run at their
// own length (volleFristen), so that a busy machine does not run out an
// echo wait of the motor commands the tests count.
constexpr double kFaktor = 0.02;
constexpr int kFristMs = 20000;

// No noise, the motor at its speed at once, a "6" frame every 20 ms.
void schnellerRig(RigSimulator& sim)
{
    ruhigerRig(sim);
    sim.setSixRounds(false);
    sim.setStreamPeriodMs(RigSimulator::Stream::Values, 1000);   // 20 ms
}
}  // namespace

class TstClosingWhileMeasuring : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void dynamischeMessungSchliessen_data();
    void dynamischeMessungSchliessen();
    void endpruefungSchliessenImErstenZyklus();
};

// The chart window is open and its stream runs when the measuring window is
// closed (its close box) or ended (Beenden): the dynamic measurement ends,
// "-" stops the stream, the chart window closes, the motor goes to speed 0
// (the close box: once, by the closing; Beenden: by the end of the cycle and
// again by the window's closing after the notice), and no new cycle starts
// (no motor command to the step's speed, no "6").
void TstClosingWhileMeasuring::dynamischeMessungSchliessen_data()
{
    QTest::addColumn<bool>("beenden");
    QTest::addColumn<QStringList>("motorBefehle");
    QTest::newRow("Schliessfeld") << false << QStringList{"E-0000"};
    QTest::newRow("Beenden") << true << QStringList{"E-0000", "E-0000"};
}

void TstClosingWhileMeasuring::dynamischeMessungSchliessen()
{
    QFETCH(bool, beenden);
    QFETCH(QStringList, motorBefehle);
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    fnc_MessTestdatenAnlegen();
    schnellerRig(b.sim);
    b.sim.setStreamPeriodMs(RigSimulator::Stream::Dynamic, 500);   // 10 ms
    b.sim.setDynRipple(0, 0);
    for (auto& p : gDynMesswerte)
        p = {0.0, 0.0};
    fnc_MessenZeigen();
    QPointer<frmMessen> fenster = messfenster::fenster();
    int phase = 0;
    qsizetype befehleVorher = 0, bytesVorher = 0;
    bool chartOffenBeimSchliessen = false;
    // The driver runs (and keeps its limit) until the window is gone.
    Treiber treiber([&] {
        if (phase == 2)
            return fenster.isNull();
        frmMessen* m = imFenster();
        if (!m)
            return false;
        if (phase == 0 && m->isEnabled() && m->pbDynMess->isEnabled() && !m->txtIST_P_tamrix->text().isEmpty()) {
            phase = 1;
            m->pbDynMess->click();
            return false;
        }
        if (phase == 1 && istGeladen<frmGraphLite>() && gDynMesswerte[0][0] > 0
            && b.sim.stream() == RigSimulator::Stream::Dynamic) {
            phase = 2;
            chartOffenBeimSchliessen = true;
            befehleVorher = b.sim.executedCommands().size();
            bytesVorher = b.rx().size();
            if (beenden)
                m->pbAbbrechen->click();
            else
                m->close();   // the close box
        }
        return false;
    }, kFristMs, schließenBeiFrist);
    // Deleted only once the cycle and the dynamic measurement have unwound.
    QTRY_VERIFY_WITH_TIMEOUT(fenster.isNull() || treiber.fristAbgelaufen(), kFristMs + 5000);
    QVERIFY2(!treiber.fristAbgelaufen(), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(chartOffenBeimSchliessen);
    QVERIFY(!istGeladen<frmGraphLite>());
    QVERIFY(!istGeladen<frmMessen>());
    // A little time for a cycle that would start late.
    QTest::qWait(300);
    QCOMPARE(b.sim.stream(), RigSimulator::Stream::None);
    // The last motor command's ">>>" gets no answer: the simulator reads it when it runs.
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().mid(befehleVorher), motorBefehle, 10000);
    const QByteArray danach = b.rx().mid(bytesVorher);
    QVERIFY2(danach.startsWith('-'), danach.constData());
    QVERIFY2(!danach.contains('6'), danach.constData());
    QCOMPARE(gMessZustand, kMessZustandBeenden);
    QCOMPARE(gMessenAktiv, kFalsch);
}

// The final inspection runs its first cycle inside the window's first
// showing; the window closed (its close box) during that cycle is gone once
// the cycle has returned, its motor at speed 0.
void TstClosingWhileMeasuring::endpruefungSchliessenImErstenZyklus()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    fnc_MessTestdatenAnlegen();
    schnellerRig(b.sim);
    // Many readings: the step is never stored, the cycle runs until closed.
    auto& ep = endprüfungEinrichten("50", 1, 100000, "Klasse A");
    int mitDaten = 0;
    ep.schließenMitDaten = [&] { ++mitDaten; };
    ep.storeEPPrüfschritt = [] {};
    QPointer<frmMessen> fenster;
    bool geschlossen = false;
    bool gezeigt = false;
    qsizetype befehleVorher = 0;
    // The driver runs (and keeps its limit) until the window is gone.
    Treiber treiber([&] {
        if (geschlossen)
            return fenster.isNull();
        frmMessen* m = messfenster::fenster();
        if (!m || m->txtIST_P_tamrix->text().isEmpty() || !m->zyklus().imEmpfang())
            return false;
        fenster = m;
        befehleVorher = b.sim.executedCommands().size();
        geschlossen = true;
        m->close();   // the close box
        return false;
    }, kFristMs, schließenBeiFrist);
    // Shown as the program shows it, from an event (the static correction's
    // last dialog); the cycle runs inside the showing.
    QTimer::singleShot(0, [&] {
        fnc_MessenZeigen();
        gezeigt = true;
    });
    {
        QEventLoop schleife;
        QTimer prüfen;
        QObject::connect(&prüfen, &QTimer::timeout, [&] {
            if ((gezeigt && fenster.isNull()) || treiber.fristAbgelaufen())
                schleife.quit();
        });
        prüfen.start(10);
        schleife.exec();
    }
    QVERIFY2(!treiber.fristAbgelaufen(), geschlossen ? "the window stayed after its closing" : "never closed");
    QVERIFY(!istGeladen<frmMessen>());
    // The closing's motor command runs once the cycle has unwound.
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().mid(befehleVorher), QStringList{"E-0000"}, 10000);
    QCOMPARE(gMessZustand, kMessZustandBeenden);
    fnc_EndprüfungAnbindung() = EndprüfungAnbindung{};
}

QTEST_MAIN(TstClosingWhileMeasuring)
#include "tst_closingwhilemeasuring.moc"
