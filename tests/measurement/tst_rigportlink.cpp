// The rig's port is its link ports/com1 for the whole run. The rig's program
// ends in the middle of a test and takes its link with it: the rig commands
// pressed meanwhile find a port that cannot be opened and say so in one box,
// no other device of this machine is ever asked for in its place, and once
// the rig is back on the same link the next command reaches it, without a
// restart of the program.
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/state.h"
#include "calibration/frmNachStatNPK.h"
#include "calibration/frmStatMessen.h"
#include "calibration/frmVorStatNPK.h"
#include "calibration/kalibrier_fixture.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/numbers.h"
#include "platform/ui/window.h"
#include "shell/frmDesktop.h"
#include "shell/ui/runningin.h"
#include "support/messdaten.h"
#include "support/pty_paar.h"
#include "support/transporte.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/kurzehinweise.h"
#include "support/ui/messfenster.h"
#include "support/ui/treiber.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

using Port = RigSimulator::Port;
using namespace messfenster;

namespace {
// 60 1/min: the rig sends a frame every 600 ms. No test here waits for a
// time-out (the port fails at once, or cannot be opened): the program's
// time-outs run at their own length (volleFristen), so that a busy machine
// does not run out the watch or an echo wait on the rig that answers.
constexpr double kFaktor = 0.1;
constexpr int kFristMs = 40000;

// While it lives, the ports may open only the simulator's links: any other
// device asked for is a line with nothing attached, and noted.
struct NurSimulatorLinks {
    PtyPaar keinGerät;
    std::shared_ptr<GeraeteWache> wache = std::make_shared<GeraeteWache>();
    TransportEinsatz einsatz{GeraeteWache::fabrik(wache)};

    explicit NurSimulatorLinks(const RigSimulator& sim)
    {
        wache->erlaubt = {sim.linkPath(Port::Rig), sim.linkPath(Port::Ergo)};
        wache->ersatz = keinGerät.slavePfad();
    }
};

// The stage of a test whose rig link comes to lead elsewhere: the window's
// stage, the ports kept to the simulator's links, and a terminal that
// another program may open and read.
struct TerminalBühne {
    FensterBühne b{kFaktor, true};
    const QString rigLink = b.sim.linkPath(Port::Rig);
    NurSimulatorLinks links{b.sim};
    PtyPaar terminal;
    std::unique_ptr<FremderLeser> anderes;

    // Why the stage could not be set up; empty when it was.
    QString fehler() const
    {
        if (!b.ok)
            return b.sim.errorString();
        if (!links.keinGerät.ok())
            return links.keinGerät.fehler();
        return terminal.ok() ? QString() : terminal.fehler();
    }
    // The rig's program has ended: another program opens the terminal and
    // reads it, and the rig's link is made to lead there; whether both are.
    bool linkZumTerminal()
    {
        anderes = std::make_unique<FremderLeser>(terminal.slavePfad());
        return anderes->ok() && QFile::link(terminal.slavePfad(), rigLink);
    }
    // Why the other program could not open the terminal.
    QString fehlerDesAnderen() const { return anderes ? anderes->fehler() : QString(); }
};

// The description of the rig's port in the error box of a rig routine: in
// use by another program, or not to be opened.
const QString kBelegt = QStringLiteral(" 8005 Die Schnittstelle COM1 zum Prüfstand ist bereits geöffnet: ein anderes "
                                       "Programm benutzt sie.\rBitte beenden Sie das andere Programm oder prüfen Sie "
                                       "die Schnittstellenparameter.");
const QString kHängt = QStringLiteral(" 8002 Die Schnittstelle COM1 zum Prüfstand lässt sich nicht öffnen.\r"
                                      "Bitte prüfen Sie das Kabel zum Prüfstand und die Schnittstellenparameter.");

// How the measuring window is opened on the port that cannot be opened:
// directly; directly with the port gone while the protocol is chosen; by the
// static correction of the main window's test start; or not at all (the test
// start's correction meets the port first); or directly and the protocol
// choice cancelled.
enum class Öffnen { Direkt, Protokollwahl, Übergabe, Teststart, Abgebrochen };

QStringList boxen(RigBühne& b)
{
    QStringList l;
    for (const auto& f : b.env.msg().asked())
        l << f.title + ": " + f.prompt;
    return l;
}

// Where a driver stood when it stopped, for a failed check.
QString stand(RigBühne& b, int phase)
{
    return QString("phase %1; boxes: %2").arg(phase).arg(boxen(b).join(" | "));
}

// The measuring data laid out, the rig sending like the controller at 100 W,
// the main window shown and the measuring window opened.
void messenAmRig(RigBühne& b)
{
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 100);
    form<frmDesktop>().Show();
    gAppAktiv = kWahr;
    fnc_MessenZeigen();
}

// The step's values have come in: the window free, Speichern enabled, the
// rig's boxes not old.
bool werteDa(frmMessen& m) { return m.isEnabled() && m.pbSpeichern->isEnabled() && !grau(m); }

// A driver's first phase: once values come in, the rig's program ends and
// its link goes with it (`phase` then 1); whether it did now.
bool rigEndetBeiWerten(RigBühne& b, frmMessen& m, int& phase)
{
    if (phase != 0 || !werteDa(m))
        return false;
    phase = 1;
    b.env.msg().clear();
    b.sim.stop();
    return true;
}

// A driver's last phases once the rig is back (from `phase` 3): Ausführen
// measures the step, its values are kept in `gemessen` and Speichern stores
// them (`vorDemSpeichern` done just before the click), then Beenden at step 2.
// The driver's answer: whether it is done.
bool misstAmZurückgekehrtenRig(frmMessen& m, int& phase, QString& gemessen,
                              const std::function<void()>& vorDemSpeichern = {})
{
    if (phase == 3 && m.isEnabled() && m.pbAusführen->isEnabled()) {
        phase = 4;
        m.pbAusführen->click();
        return false;
    }
    if (phase == 4 && werteDa(m)) {
        phase = 5;
        gemessen = werte(m);
        if (vorDemSpeichern)
            vorDemSpeichern();
        m.pbSpeichern->click();
        return false;
    }
    return phase == 5 && beiSchritt2Beenden(m, phase);
}

// The step's values at the rig set like the controller at 100 W, as the
// window shows them ("n/M/P").
QString werteBei100W()
{
    return QStringList{fnc_RegionalFormat(60, "0.00"), fnc_RegionalFormat(15.92, "0.00"),
                       fnc_RegionalFormat(100, "0.00")}
        .join("/");
}
}  // namespace

// Under each locale: rigZurueckAmSelbenLink fremdesTerminalAmLink oeffnenOhnePort
class TstRigPortLink : public QObject {
    Q_OBJECT
    int programmEnde = 0;

private slots:
    void init()
    {
        programmEnde = 0;
        Fenster::setProgramEndHandler([this] { ++programmEnde; });
    }
    void cleanup()
    {
        Fenster::unloadAll();
        fnc_SetRegionalLocale(QLocale::c());
    }
    void rigZurueckAmSelbenLink();
    void fremdesTerminalAmLink();
    void beendenOhneRig_data();
    void beendenOhneRig();
    void oeffnenOhnePort_data();
    void oeffnenOhnePort();
};

// The rig's program ends while a step is measured; "Aktueller Prüfschritt"
// is pressed while it is away, and gets the one box of the port that cannot
// be opened. The rig comes back on the same link: Ausführen measures the
// step, Motor AUS in the main window and the motor-off at the program's exit
// reach it. Only the simulator's links were ever asked for.
void TstRigPortLink::rigZurueckAmSelbenLink()
{
    fnc_ResetRegionalLocale();
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    const QString rigLink = b.sim.linkPath(Port::Rig);
    NurSimulatorLinks links(b.sim);
    QVERIFY2(links.keinGerät.ok(), qPrintable(links.keinGerät.fehler()));
    messenAmRig(b);

    int phase = 0;
    bool linkWeg = false, messenBereit = false, zurück = false, grauVorDerRückkehr = false;
    QStringList beimAusfall, beimBefehl;
    QString gemessen;
    qsizetype befehleVorDerRückkehr = -1;
    QElapsedTimer seitBefehl;
    Treiber treiber(
        [&] {
            frmMessen* m = imFenster();
            if (!m)
                return false;
            // Values come in: the rig's program ends, its link goes with it.
            if (rigEndetBeiWerten(b, *m, phase)) {
                linkWeg = !QFileInfo(rigLink).isSymLink() && !QFileInfo::exists(rigLink);
                return false;
            }
            // The failure told, the window free again: a rig command.
            if (phase == 1 && b.env.msg().count() > 0 && m->isEnabled() && grau(*m)) {
                phase = 2;
                beimAusfall = boxen(b);
                b.env.msg().clear();
                messenBereit = m->pbMessen->isEnabled();
                seitBefehl.start();
                m->pbMessen->click();
                return false;
            }
            // The command's step set up without the rig, its box come and
            // gone: the rig comes back on the same link.
            if (phase == 2 && m->isEnabled() && !m->zyklus().läuft() && b.env.msg().count() > 0
                && seitBefehl.elapsed() > 500) {
                phase = 3;
                beimBefehl = boxen(b);
                b.env.msg().clear();
                grauVorDerRückkehr = grau(*m);
                befehleVorDerRückkehr = b.sim.executedCommands().size();
                zurück = b.sim.start(b.env.pfad("ports"), 1, 4);
                return false;
            }
            return misstAmZurückgekehrtenRig(*m, phase, gemessen);
        },
        kFristMs, schließenBeiFrist);
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), kFristMs + 10000);
    QVERIFY2(!treiber.fristAbgelaufen() && phase == 6, qPrintable(stand(b, phase)));
    // The window is gone; its closing's motor-off runs once the cycle has
    // unwound, posted after it, and must have reached the rig before the main
    // window's commands below (one of them would otherwise find the rig busy
    // with it): the step measured, the next step's speed, Beenden's motor-off
    // and the closing's.
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().mid(befehleVorDerRückkehr),
                              (QStringList{"E-2100", "E-2450", "E-0000", "E-0000"}), 10000);
    QVERIFY(linkWeg);
    QVERIFY2(beimAusfall.size() == 1, qPrintable(beimAusfall.join(" | ")));
    QVERIFY2(beimAusfall.front().startsWith("Kommunikationsfehler: Die Verbindung zum Prüfstand ist unterbrochen."),
             qPrintable(beimAusfall.front()));
    QVERIFY(messenBereit);
    // The one box of the command: the port that cannot be opened, named.
    QCOMPARE(beimBefehl, QStringList{"Error: Error 5007-" + kHängt});
    QVERIFY(grauVorDerRückkehr);
    QVERIFY2(zurück, qPrintable(b.sim.errorString()));
    // The step measured anew at the rig that came back, and stored.
    const QString erwartet = werteBei100W();
    QCOMPARE(gemessen, erwartet);
    QCOMPARE(gespeichert(), QString(erwartet).remove(fnc_RegionalGruppe()));
    QCOMPARE(b.env.msg().count(), 0);

    // Motor AUS in the main window, then on again and the program's exit.
    QVERIFY(istGeladen<frmDesktop>());
    qsizetype vorher = b.sim.executedCommands().size();
    QVERIFY(fnc_pbMotaus_Click());
    // The ">>>" gets no answer: the simulator reads it when it runs.
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().mid(vorher), QStringList{"E-0000"}, 10000);
    gDrehrichtung = kDrehrichtungRechts;
    QVERIFY(fnc_pbMotein_Click());
    QVERIFY(RigSimulator::waitFor([&] { return b.sim.motorSpeed() > 59.9; }, 10000));
    vorher = b.sim.executedCommands().size();
    b.env.msg().answer(mb::Yes);   // end the program
    form<frmDesktop>().pbBeenden->click();
    QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().mid(vorher), QStringList{"E-0000"}, 10000);
    QVERIFY(RigSimulator::waitFor([&] { return std::abs(b.sim.motorSpeed()) < 0.01; }, 10000));
    QVERIFY2(b.env.msg().count() == 1, qPrintable(boxen(b).join(" | ")));   // the exit's question alone

    // The rig's port was its link and nothing else.
    QCOMPARE(links.wache->fremde(), QStringList());
    QVERIFY2(links.wache->gefragt.count(rigLink) >= 2, qPrintable(links.wache->gefragt.join(" ")));
}

// The rig's program ends while a step is measured, and its link then leads
// to a terminal that another program has open and reads (the next terminal
// took the number of the rig's pseudo-terminal). Ausführen and Motor AUS find
// the port in use: one box each that names the port, and not a byte reaches
// that terminal. The rig comes back on the link: Ausführen measures the step,
// and Motor AUS reaches the rig.
void TstRigPortLink::fremdesTerminalAmLink()
{
    fnc_ResetRegionalLocale();
    TerminalBühne bühne;
    QVERIFY2(bühne.fehler().isEmpty(), qPrintable(bühne.fehler()));
    auto& [b, rigLink, links, terminal, anderes] = bühne;
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    messenAmRig(b);

    int phase = 0;
    bool amTerminal = false, zurück = false;
    QStringList beiAusführen, beiMotorAus;
    qsizetype befehleVorDerRückkehr = -1;
    QString gemessen;
    QElapsedTimer seitBefehl;
    Treiber treiber(
        [&] {
            frmMessen* m = imFenster();
            if (!m)
                return false;
            // Values come in: the rig's program ends, its link goes with it.
            if (rigEndetBeiWerten(b, *m, phase))
                return false;
            // The failure told: the link now leads to another program's terminal.
            if (phase == 1 && b.env.msg().count() > 0 && m->isEnabled() && m->pbAusführen->isEnabled()) {
                phase = 2;
                amTerminal = bühne.linkZumTerminal();
                b.env.msg().clear();
                seitBefehl.start();
                m->pbAusführen->click();
                return false;
            }
            // Ausführen's box come and gone: Motor AUS in the main window.
            if (phase == 2 && m->isEnabled() && !m->zyklus().läuft() && b.env.msg().count() > 0
                && seitBefehl.elapsed() > 500) {
                phase = 3;
                beiAusführen = boxen(b);
                b.env.msg().clear();
                fnc_pbMotaus_Click();
                beiMotorAus = boxen(b);
                b.env.msg().clear();
                // The rig comes back on its link.
                befehleVorDerRückkehr = b.sim.executedCommands().size();
                zurück = b.sim.start(b.env.pfad("ports"), 1, 4);
                return false;
            }
            return misstAmZurückgekehrtenRig(*m, phase, gemessen, [] {
                gDruckAntwort = 0;   // set again by the window's closing
            });
        },
        kFristMs, schließenBeiFrist);
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), kFristMs + 10000);
    QVERIFY2(!treiber.fristAbgelaufen() && phase == 6, qPrintable(stand(b, phase)));
    QVERIFY2(amTerminal, qPrintable(bühne.fehlerDesAnderen()));
    // One box each, the port in use, named.
    QCOMPARE(beiAusführen, QStringList{"Error: Error 5007-" + kBelegt});
    QCOMPARE(beiMotorAus, QStringList{"Error: Error 5007-" + kBelegt});
    // Nothing reached the other program's terminal.
    QCOMPARE(terminal.liesAlles(100), QByteArray());
    // The step measured at the rig that came back, and stored; its speed is
    // the first command that rig executes.
    QVERIFY2(zurück, qPrintable(b.sim.errorString()));
    const QString erwartet = werteBei100W();
    QCOMPARE(gemessen, erwartet);
    QCOMPARE(gespeichert(), QString(erwartet).remove(fnc_RegionalGruppe()));
    QVERIFY2(b.sim.executedCommands().value(befehleVorDerRückkehr) == "E-2100",
             qPrintable(b.sim.executedCommands().join(" ")));
    // The closing's work done (it runs once the step's cycle has unwound; its
    // last act keeps the protocol with its values): Motor AUS in the main
    // window reaches the rig, without a box.
    QTRY_COMPARE_WITH_TIMEOUT(gDruckAntwort, 6, 10000);
    // The closing's motor-off ends with ">>>", which gets no answer: the
    // commands are counted once the rig has read it.
    QTRY_VERIFY_WITH_TIMEOUT(b.rx().endsWith(">>>"), 10000);
    const qsizetype vorher = b.sim.executedCommands().size();
    QVERIFY(fnc_pbMotaus_Click());
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().mid(vorher), QStringList{"E-0000"}, 10000);
    QVERIFY(RigSimulator::waitFor([&] { return std::abs(b.sim.motorSpeed()) < 0.01; }, 10000));
    QVERIFY2(b.env.msg().count() == 0, qPrintable(boxen(b).join(" | ")));
    QCOMPARE(terminal.liesAlles(100), QByteArray());
    QCOMPARE(links.wache->fremde(), QStringList());
}

// The rig's program ends while a step is measured and takes its link with
// it; the measuring window's Beenden then switches the motor off: the one
// box of that is the port that cannot be opened, in the program's language
// (then the closing's own notice of the empty protocol), and no other device
// is asked for.
void TstRigPortLink::beendenOhneRig_data()
{
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("deutsch") << 1
                             << QStringList{"Error: Error 5007-" + kHängt,
                                            "Beenden: Protokoll enthält keine Daten und wird gelöscht!"};
    QTest::newRow("englisch") << 2
                              << QStringList{"Error: Error 5007- 8002 The interface COM1 to the rig cannot be opened.\r"
                                             "Please check the cable to the rig and the interface parameters.",
                                             "Message: Protocol does not contain data and is deleted!"};
}

void TstRigPortLink::beendenOhneRig()
{
    QFETCH(int, sprache);
    QFETCH(QStringList, erwartet);
    fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    NurSimulatorLinks links(b.sim);
    QVERIFY2(links.keinGerät.ok(), qPrintable(links.keinGerät.fehler()));
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 100);
    gSprache = sprache;
    fnc_MessenZeigen();
    int phase = 0;
    QStringList beimAusfall;
    Treiber treiber(
        [&] {
            frmMessen* m = imFenster();
            if (!m)
                return false;
            if (rigEndetBeiWerten(b, *m, phase))
                return false;
            if (phase == 1 && b.env.msg().count() > 0 && m->isEnabled()) {
                phase = 2;
                beimAusfall = boxen(b);
                b.env.msg().clear();
                m->pbAbbrechen->click();
                return true;
            }
            return false;
        },
        kFristMs, schließenBeiFrist);
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), kFristMs + 10000);
    QVERIFY(!treiber.fristAbgelaufen());
    QCOMPARE(phase, 2);
    QVERIFY2(beimAusfall.size() == 1, qPrintable(beimAusfall.join(" | ")));
    // The closing's work runs once the click has unwound: the motor-off,
    // then the empty protocol deleted with its notice, the closing's last box.
    QTRY_VERIFY_WITH_TIMEOUT(boxen(b).contains(erwartet.last()), 10000);
    QCOMPARE(boxen(b), erwartet);
    QCOMPARE(links.wache->fremde(), QStringList());
}

// The measuring window opened on a rig port that cannot be opened: another
// program has the rig's line open, or the rig's link points to nothing. The
// window is opened directly (the port gone before, or while the protocol is
// chosen), or by the main window's test start whose static correction hands
// over to it (the port gone just before the hand-over); or the test start
// meets the port itself. The one box names the port; the routines that then
// run into the closed port (the first cycle's motor command and value
// stream, its end; the closing's motor-off when the protocol choice is
// cancelled) say nothing more, nothing reaches the other program's line and
// nothing is stored. The window stays open in state 5, as after any motor
// that does not start; Ausführen then is a command of its own with its own
// box, and once the rig is back on its link it measures the step there. The
// test start's correction ends cancelled.
void TstRigPortLink::oeffnenOhnePort_data()
{
    QTest::addColumn<bool>("belegt");
    QTest::addColumn<int>("weg");
    QTest::newRow("in use, directly") << true << int(Öffnen::Direkt);
    QTest::newRow("dangling, directly") << false << int(Öffnen::Direkt);
    QTest::newRow("in use, at the protocol choice") << true << int(Öffnen::Protokollwahl);
    QTest::newRow("dangling, at the protocol choice") << false << int(Öffnen::Protokollwahl);
    QTest::newRow("in use, hand-over") << true << int(Öffnen::Übergabe);
    QTest::newRow("dangling, hand-over") << false << int(Öffnen::Übergabe);
    QTest::newRow("in use, protocol cancelled") << true << int(Öffnen::Abgebrochen);
    QTest::newRow("dangling, protocol cancelled") << false << int(Öffnen::Abgebrochen);
    QTest::newRow("in use, test start") << true << int(Öffnen::Teststart);
    QTest::newRow("dangling, test start") << false << int(Öffnen::Teststart);
}

void TstRigPortLink::oeffnenOhnePort()
{
    QFETCH(bool, belegt);
    QFETCH(int, weg);
    fnc_ResetRegionalLocale();
    TerminalBühne bühne;
    QVERIFY2(bühne.fehler().isEmpty(), qPrintable(bühne.fehler()));
    auto& [b, rigLink, links, terminal, anderes] = bühne;
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    // The rig's program ends; its link then leads to the other program's
    // terminal, or to nothing.
    auto portWeg = [&] {
        b.sim.stop();
        if (belegt)
            return bühne.linkZumTerminal();
        return QFile::link(b.env.pfad("nirgends"), rigLink);
    };
    normalZeileEinfügen(*gDatenbank, rigsimStandard());
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 100);
    frmDesktop& haupt = form<frmDesktop>();
    haupt.Show();
    gAppAktiv = kWahr;
    const bool späterWeg = weg == int(Öffnen::Übergabe) || weg == int(Öffnen::Protokollwahl);
    if (!späterWeg)
        QVERIFY2(portWeg(), qPrintable(bühne.fehlerDesAnderen()));
    b.env.msg().clear();

    int phase = 0;
    bool portZu = false, fertig = false;
    auto runde = [&] {
        if (weg == int(Öffnen::Übergabe) && phase < 3) {
            // The correction against the rig: uncouple, measure, couple.
            if (phase == 0 && istGeladen<frmVorStatNPK>() && form<frmVorStatNPK>().isVisible()) {
                phase = 1;
                form<frmVorStatNPK>().pbOK->click();
            } else if (phase == 1 && istGeladen<frmNachStatNPK>() && form<frmNachStatNPK>().isVisible()) {
                phase = 2;
                portZu = portWeg();
            } else if (phase == 1 && istGeladen<frmStatMessen>() && form<frmStatMessen>().pbWeiter->isEnabled()) {
                form<frmStatMessen>().pbWeiter->click();
            } else if (phase == 2 && !MSComm1().PortOpen()) {
                // The port has seen its device go: the hand-over.
                phase = 3;
                form<frmNachStatNPK>().pbOK->click();
            }
            return false;
        }
        if (weg == int(Öffnen::Protokollwahl) && phase < 2) {
            // The window loaded at the rig; the rig goes while the
            // protocol is chosen, and the protocol is chosen once the
            // port has seen its device go.
            const bool wahl = istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible();
            if (phase == 0 && wahl) {
                phase = 1;
                portZu = portWeg();
            } else if (phase == 1 && wahl && !MSComm1().PortOpen()) {
                phase = 2;
                protokollWählen();
            }
            return false;
        }
        if (weg == int(Öffnen::Teststart))
            return !istGeladen<frmStatMessen>();
        if (weg == int(Öffnen::Abgebrochen)) {
            if (phase == 0 && istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible()) {
                phase = 1;
                form<frmProtokollNr>().pbexit->click();
            }
            return phase == 1 && !istGeladen<frmMessen>();
        }
        // The protocol chosen, the first cycle run and ended.
        frmMessen* m = imFenster();
        return m && gProtokollWahl == 0 && m->isEnabled() && !m->zyklus().läuft();
    };
    Treiber treiber([&] { return fertig = runde(); }, kFristMs, schließenBeiFrist);
    if (weg == int(Öffnen::Direkt) || weg == int(Öffnen::Protokollwahl) || weg == int(Öffnen::Abgebrochen)) {
        fnc_MessenZeigen();
    } else {
        haupt.txtKunde->setText("Meier");
        haupt.txtGerät->setText("Ergo 1");
        haupt.txtGerätID->setText("ID-7");
        haupt.txtRezept->setText("R1");
        haupt.DesktopButton_Freigeben();
        gEingelaufen = kWahr;
        QVERIFY(haupt.pbMessen->isEnabled());
        haupt.pbMessen->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(fertig || treiber.fristAbgelaufen(), kFristMs + 10000);
    QVERIFY2(!treiber.fristAbgelaufen(), qPrintable(stand(b, phase)));
    // Boxes still on their way would show now.
    QTest::qWait(300);
    const QString portBox = QStringLiteral("Error: Error %1-").arg(weg == int(Öffnen::Teststart) ? "5011" : "5007")
                            + (belegt ? kBelegt : kHängt);
    if (weg == int(Öffnen::Teststart)) {
        QCOMPARE(boxen(b), (QStringList{portBox, "Fehler: Die Nullpunkt-Korrektur wurde abgebrochen!"}));
        QVERIFY(!istGeladen<frmMessen>());
    } else if (weg == int(Öffnen::Abgebrochen)) {
        // The closing's motor-off meets the port told of already; the empty
        // protocol's notice is the closing's own.
        QCOMPARE(boxen(b), (QStringList{portBox, "Beenden: Protokoll enthält keine Daten und wird gelöscht!"}));
        QCOMPARE(gMessZustand, kMessZustandBeenden);
    } else {
        QCOMPARE(boxen(b), QStringList{portBox});
        QVERIFY(istGeladen<frmMessen>());
        if (späterWeg)
            QVERIFY(phase >= 2 && portZu);
    }
    if (weg != int(Öffnen::Abgebrochen))
        QCOMPARE(gMessZustand, kMessZustandFehler);
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Messwerte_temp").toInt(), 0);
    QCOMPARE(terminal.liesAlles(100), QByteArray());
    QCOMPARE(links.wache->fremde(), QStringList());
    if (!istGeladen<frmMessen>())
        return;

    // Ausführen while the port still cannot be opened: a command of its own,
    // with its own one box.
    b.env.msg().clear();
    bool geklickt = false, erneutFertig = false;
    QStringList beiAusführen;
    QElapsedTimer seitKlick;
    Treiber erneut(
        [&] {
            frmMessen* m = fenster();
            if (!m || !m->isEnabled())
                return false;
            if (!geklickt && m->pbAusführen->isEnabled()) {
                geklickt = true;
                seitKlick.start();
                m->pbAusführen->click();
                return false;
            }
            // Its cycle has met the port (state 5 again) and ended.
            if (!geklickt || gMessZustand != kMessZustandFehler || m->zyklus().läuft() || seitKlick.elapsed() < 500)
                return false;
            beiAusführen = boxen(b);
            return erneutFertig = true;
        },
        kFristMs, schließenBeiFrist);
    QTRY_VERIFY_WITH_TIMEOUT(erneutFertig || erneut.fristAbgelaufen(), kFristMs + 10000);
    QVERIFY(!erneut.fristAbgelaufen());
    QCOMPARE(beiAusführen, QStringList{"Error: Error 5007-" + (belegt ? kBelegt : kHängt)});

    // The rig back on its link: Ausführen measures the step there, Speichern
    // stores it and Beenden closes the window, without a box.
    if (anderes)
        QVERIFY(anderes->beende());
    QVERIFY(QFile::remove(rigLink));
    QVERIFY2(b.sim.start(b.env.pfad("ports"), 1, 4), qPrintable(b.sim.errorString()));
    b.env.msg().clear();
    phase = 3;
    QString gemessen;
    Treiber zurück(
        [&] {
            frmMessen* m = fenster();
            return m && misstAmZurückgekehrtenRig(*m, phase, gemessen);
        },
        kFristMs, schließenBeiFrist);
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), kFristMs + 10000);
    QVERIFY2(!zurück.fristAbgelaufen() && phase == 6, qPrintable(stand(b, phase)));
    QCOMPARE(gemessen, werteBei100W());
    QVERIFY2(b.env.msg().count() == 0, qPrintable(boxen(b).join(" | ")));
    QCOMPARE(terminal.liesAlles(100), QByteArray());
}

QTEST_MAIN(TstRigPortLink)
#include "tst_rigportlink.moc"
