// Only a value measured now can be stored: the measuring window while the
// rig's port fails in the middle of a step (the program's port closed, the
// rig's program ended, the rig back on the same link, a link that points
// nowhere). The values are old at once, Ausführen opens the port anew, and
// the old value is never stored.
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/state.h"
#include "measurement/dynmessung.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "support/messdaten.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/kurzehinweise.h"
#include "support/ui/messfenster.h"
#include "support/ui/treiber.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>

using Port = RigSimulator::Port;

namespace {
// 60 1/min: the rig sends a frame every 600 ms. No test here waits for a
// time-out (a port fails at once, or cannot be opened): the program's
// time-outs run at their own length (volleFristen), the values overdue 10 s
// after a frame, so that a busy machine does not run out the watch or an
// echo wait on the rig that answers.
constexpr double kFaktor = 0.1;
}  // namespace

using namespace messfenster;

class TstRigPortFailure : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void portAusfall_data();
    void portAusfall();
    void ergometerPortAusfall();
    void ausfallInDerDynamischenMessung_data();
    void ausfallInDerDynamischenMessung();
};

// The rig's port fails while the step is measured: the values are old at
// once (grey, not storable), Ausführen opens the port anew and measures the
// step again when the rig is back, and the old value is never stored.
void TstRigPortFailure::portAusfall_data()
{
    QTest::addColumn<int>("fall");
    QTest::addColumn<QString>("gespeichert");
    // What Ausführen shows: nothing when the rig answers; when its port
    // cannot be opened, the port's error alone (no "Fehler" / "Motor ein",
    // no "Fehler im Gerät oder in der Kommunikation" beside it).
    QTest::addColumn<QStringList>("boxen");
    const QStringList portFehler{"Error: Error 5007- 8002 Die Schnittstelle COM1 zum Prüfstand lässt sich nicht "
                                 "öffnen.\rBitte prüfen Sie das Kabel zum Prüfstand und die Schnittstellenparameter."};
    QTest::newRow("the program's port closed") << 0 << "60,00/20,69/130,00" << QStringList();
    QTest::newRow("the rig gone") << 1 << "" << portFehler;
    QTest::newRow("the rig back on the same link") << 2 << "60,00/20,69/130,00" << QStringList();
    QTest::newRow("the link points nowhere") << 3 << "" << portFehler;
}

void TstRigPortFailure::portAusfall()
{
    QFETCH(int, fall);
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 100);
    const QString link = b.sim.linkPath(Port::Rig);
    fnc_MessenZeigen();
    int phase = 0;
    Blick nachAusfall;
    bool ausführenBereit = false;
    bool altGespeichert = false;
    QStringList boxen;
    auto boxenMerken = [&] {
        for (const auto& f : b.env.msg().asked())
            boxen << f.title + ": " + f.prompt;
    };
    bool wegenAusfall = false;
    QElapsedTimer seitAusfall;
    Treiber treiber([&] {
        frmMessen* m = imFenster();
        if (!m)
            return false;
        if (phase == 0 && m->isEnabled() && m->pbSpeichern->isEnabled() && !grau(*m)) {
            phase = 1;
            b.sim.setErgoLoad(130);
            switch (fall) {
            case 0: MSComm1().setPortOpen(false); break;
            case 1: b.sim.stop(); break;   // the rig's program ended
            case 2: b.sim.restart(3000); break;
            case 3:
                b.sim.stop();
                QFile::link(b.env.pfad("nirgends"), link);
                break;
            }
            seitAusfall.start();
            return false;
        }
        // Looked at once the window has heard of it: the values grey for the
        // failure, not storable. A window that never hears of it is looked
        // at after ten seconds.
        if (phase == 1 && (grau(*m) || seitAusfall.elapsed() > 10000)) {
            phase = 2;
            nachAusfall = {true, grau(*m), m->pbSpeichern->isEnabled(), werte(*m)};
            wegenAusfall = m->aktualität().grund() == Aktualität::Grund::PortAusfall;
            ausführenBereit = m->pbAusführen->isEnabled() && m->sollwerteWarten();
            return false;
        }
        if (phase == 1 || phase == 2) {
            altGespeichert = altGespeichert || m->pbSpeichern->isEnabled();
        }
        // Ausführen once the rig is back (or right away where it stays gone).
        // A rig that stays gone leaves a link to nowhere: no device of this
        // machine is ever opened in its place.
        if (phase == 2 && m->isEnabled() && (fall != 2 || b.sim.isRunning()) && seitAusfall.elapsed() > 150) {
            phase = 3;
            if (fall == 1)
                QFile::link(b.env.pfad("nirgends"), link);
            b.env.msg().clear();
            if (m->pbAusführen->isEnabled())
                m->pbAusführen->click();
            return false;
        }
        if (phase == 3 && m->isEnabled() && m->pbSpeichern->isEnabled()) {
            phase = 4;
            boxenMerken();
            m->pbSpeichern->click();
            return false;
        }
        // Where the rig stays gone: once the step's set-up has failed and its
        // cycle has ended.
        const bool eingerichtetOhneRig = gMessZustand == kMessZustandFehler && !m->zyklus().läuft() && m->isEnabled();
        if ((phase == 4 && m->laPrSchritt->text() == "2" && m->isEnabled())
            || (phase == 3 && (fall == 1 || fall == 3) && (eingerichtetOhneRig || seitAusfall.elapsed() > 10000))) {
            if (phase == 3)
                boxenMerken();
            phase = 5;
            if (m->pbAbbrechen->isEnabled())
                m->pbAbbrechen->click();
            else
                m->Unload();
            return true;
        }
        return false;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 30000);
    QVERIFY(nachAusfall.gesehen);
    QVERIFY(nachAusfall.grau);
    QVERIFY(wegenAusfall);
    QVERIFY(!nachAusfall.speicherbar);
    QCOMPARE(nachAusfall.werte, QString("60,00/15,92/100,00"));   // the last values, shown grey
    QVERIFY(ausführenBereit);
    QVERIFY(!altGespeichert);
    QTEST(gespeichert(), "gespeichert");
    QTEST(boxen, "boxen");
}

// Final inspection: port 2 fails while the ergometer's speed is read after
// each frame (its link points nowhere). The speed shown from before is old
// (grey); a reading without it is none, so the step is never stored with it.
void TstRigPortFailure::ergometerPortAusfall()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 50);
    auto& ep = endprüfungEinrichten("60", 2, 3, "medizinische Geräte");
    QStringList gespeichert;
    ep.storeEPPrüfschritt = [&] {
        auto& m = form<frmMessen>();
        gespeichert << m.lblMessSchritte->text() + " " + m.txtIST_n_ergom->text();
        m.fnc_ClearEPMesswerte();
    };
    const QString link = b.sim.linkPath(Port::Ergo);
    int phase = 0;
    bool ergometerGrau = false;
    QString zählerDanach;
    int framesDanach = 0;
    qint64 restVorher = -1;
    Treiber treiber([&] {
        frmMessen* m = fenster();
        if (!m)
            return false;
        if (phase == 0 && m->lblMessSchritte->text() == "2/3") {
            phase = 1;
            MSComm2().setPortOpen(false);
            QFile::remove(link);
            QFile::link(b.env.pfad("nirgends"), link);
            restVorher = m->aktualität().restMs();
            return false;
        }
        // Three more frames taken: each puts the time until the rig's values
        // are overdue up again (two between two rounds count as one).
        if (phase == 1) {
            const qint64 rest = m->aktualität().restMs();
            framesDanach += rest > restVorher ? 1 : 0;
            restVorher = rest;
        }
        if (phase == 1 && framesDanach >= 3) {
            phase = 2;
            ergometerGrau = m->txtIST_n_ergom->property("veraltet").toBool();
            zählerDanach = m->lblMessSchritte->text();
            m->Unload();
            return true;
        }
        return false;
    }, 30000, schließenBeiFrist);
    // The final inspection's first cycle runs inside the window's showing.
    fnc_MessenZeigen();
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 30000);
    fnc_EndprüfungAnbindung() = EndprüfungAnbindung{};
    gEPModus = 0;
    QCOMPARE(phase, 2);
    QVERIFY(ergometerGrau);
    QCOMPARE(zählerDanach, QString("2/3"));
    QCOMPARE(gespeichert, QStringList());
}

// The rig's port fails during the dynamic measurement (its program ends
// while the "c" stream runs), where no loop of the six-round values runs.
// The window then stands as after a failure while the step is measured: one
// box, the values shown before old at once (greyed, not storable), the chart
// window closed, Ausführen offered, and nothing sent to the rig until a
// command. Ausführen opens the port anew and measures the step again once
// the rig is back, and the window ends normally, the motor switched off.
// The program's time-outs run at their own length: the values would be
// overdue only some 10 s after their frame, so a greying seen with the
// failure's box is the failure's own.
void TstRigPortFailure::ausfallInDerDynamischenMessung_data()
{
    QTest::addColumn<bool>("zurück");
    QTest::newRow("the rig back after a restart") << true;
    QTest::newRow("the rig gone") << false;
}

void TstRigPortFailure::ausfallInDerDynamischenMessung()
{
    QFETCH(bool, zurück);
    // 60 1/min: a frame every 3 s.
    constexpr double kDynFaktor = 0.5;
    constexpr qint64 kGrenzeMs = 45000;
    FensterBühne b(kDynFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kDynFaktor);   // the notices at the test's pace
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 100);
    const QString link = b.sim.linkPath(Port::Rig);
    for (auto& p : gDynMesswerte)
        p = {0.0, 0.0};
    fnc_MessenZeigen();
    int phase = 0;
    QElapsedTimer uhr, seitAusfall;
    uhr.start();
    qsizetype befehleVorher = 0;
    struct {
        bool gesehen = false, grau = false, speicherbar = true, portAusfall = false;
    } beimAusfall;
    QStringList boxen;
    bool ausführenBereit = false, grauDanach = false, nichtsGesendet = false, neuGemessen = false;
    Treiber treiber([&] {
        frmMessen* m = imFenster();
        if (!m)
            return false;
        // A state that never comes ends the test here, under every loop of the window.
        if (uhr.elapsed() > kGrenzeMs) {
            m->Unload();
            return true;
        }
        // Right after a frame: its values stay current some 10 s.
        if (phase == 0 && m->isEnabled() && m->pbDynMess->isEnabled() && m->pbSpeichern->isEnabled() && !grau(*m)
            && m->aktualität().restMs() > 4000) {
            phase = 1;
            m->pbDynMess->click();
            return false;
        }
        if (phase == 1 && gMessZustand == kMessZustandDynMessung && gDynMesswerte[0][0] > 0) {
            phase = 2;
            b.env.msg().clear();
            befehleVorher = b.sim.executedCommands().size();
            if (zurück)
                b.sim.restart(1000);   // gone for 500 ms
            else
                b.sim.stop();
            // While the rig is away its link points nowhere, so no device of
            // this machine is opened in its place; the rig's return replaces it.
            QFile::link(b.env.pfad("nirgends"), link);
            seitAusfall.start();
            return false;
        }
        if (phase == 2 && b.env.msg().count() > 0 && !beimAusfall.gesehen) {
            beimAusfall = {true, grau(*m), m->pbSpeichern->isEnabled(),
                           m->aktualität().grund() == Aktualität::Grund::PortAusfall};
        }
        // Settled: the chart window gone, the rig back (or gone for good).
        if (phase == 2 && beimAusfall.gesehen && !istGeladen<frmGraphLite>() && m->isEnabled()
            && (!zurück || b.sim.isRunning()) && seitAusfall.elapsed() > 1500) {
            phase = 3;
            for (const auto& f : b.env.msg().asked())
                boxen << f.title + ": " + f.prompt;
            ausführenBereit = m->pbAusführen->isEnabled() && m->sollwerteWarten();
            grauDanach = grau(*m);
            nichtsGesendet = b.sim.executedCommands().size() == befehleVorher;
            if (zurück)
                m->pbAusführen->click();
            else
                m->pbAbbrechen->click();
            return !zurück;
        }
        if (phase == 3 && m->isEnabled() && m->pbSpeichern->isEnabled() && !grau(*m)) {
            phase = 4;
            neuGemessen = true;
            m->pbSpeichern->click();
            return false;
        }
        if (phase == 4 && beiSchritt2Beenden(*m, phase))
            return true;
        return false;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), kGrenzeMs + 10000);
    QVERIFY2(phase >= 3, qPrintable(QString("phase %1").arg(phase)));
    QVERIFY(beimAusfall.gesehen);
    QVERIFY(beimAusfall.grau);
    QVERIFY(!beimAusfall.speicherbar);
    QVERIFY(beimAusfall.portAusfall);
    QVERIFY2(boxen.size() == 1, qPrintable(boxen.join(" | ")));
    QVERIFY2(boxen.front().startsWith("Kommunikationsfehler: Die Verbindung zum Prüfstand ist unterbrochen."),
             qPrintable(boxen.front()));
    QVERIFY(grauDanach);
    QVERIFY(ausführenBereit);
    QVERIFY(nichtsGesendet);
    if (!zurück)
        return;
    QCOMPARE(phase, 5);
    QVERIFY(neuGemessen);
    QCOMPARE(gespeichert(), QString("60,00/15,92/100,00"));
    // The step set up again and the motor off at the end, both at the rig;
    // no box beyond the failure's own.
    // The motor-off's ">>>" gets no answer: the simulator reads it when it runs.
    QTRY_VERIFY_WITH_TIMEOUT(b.sim.executedCommands().size() > befehleVorher + 1
                                 && b.sim.executedCommands().last() == QString("E-0000"),
                             10000);
    QCOMPARE(b.sim.executedCommands().at(befehleVorher), QString("E-2100"));
    QVERIFY(!fnc_MotorZustandUnbekannt());
    QCOMPARE(b.env.msg().count(), 1);
}

QTEST_MAIN(TstRigPortFailure)
#include "tst_rigportfailure.moc"
