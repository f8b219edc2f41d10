// Once the program's end has begun nothing starts. While the end's motor-off
// waits for its echo, the windows are activated as the window system or the
// inspector would (a click on the main window and then on the measuring
// window), or a notice's own time runs out and hands back to the measuring
// window; the last resort's box is read while that happens. No measuring
// cycle, set-point or stream starts from it, and no byte lands inside the
// motor-off: the rig reads exactly the stop of the stream that ran and the
// motor-off, and its motor stands. For every way of ending: the signals, the
// session's quit, the last resort after an error nobody caught, and the
// inspector's exit answered Yes (which ends the loop that holds the rig
// first, instead of having its motor-off refused by it).
// Time limit: 200 s
#include "support/messdaten.h"
#include "support/durchlauf.h"
#include "support/ui/endestufen.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/messfenster.h"
#include "support/ui/treiber.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "inspection/ui/ep_anbindung.h"
#include "kernel/state.h"
#include "measurement/dynmessung.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "measurement/frmSetScale.h"
#include "platform/messages.h"
#include "platform/ui/window.h"
#include "platform/waits.h"
#include "shell/frmDesktop.h"
#include "shell/ui/programmende.h"
#include "shell/ui/runningin.h"
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <functional>

using Port = RigSimulator::Port;

namespace {
// The measuring window at 60 1/min: a frame every 600 ms.
constexpr double kFaktor = 0.1;
const QByteArray kMotorAus("-*E-0000+>>>");

// A click on the main window and then on the measuring window, as the window
// system delivers them: each window becomes the active one in turn. Runs
// from the event loop inside the program's wait; `fertig` turns true once
// the measuring window is the active one (or after 2 s, should it never be).
void hauptfensterDannMessfenster(bool& fertig)
{
    if (!istGeladen<frmDesktop>() || !istGeladen<frmMessen>()) {
        fertig = true;
        return;
    }
    QPointer<QWidget> haupt = &form<frmDesktop>();
    QPointer<QWidget> messen = &form<frmMessen>();
    haupt->activateWindow();
    auto runde = std::make_shared<std::function<void(int)>>();
    *runde = [runde, haupt, messen, &fertig](int n) {
        if (!haupt || !messen || n > 2000) {
            fertig = true;
            return;
        }
        if (QApplication::activeWindow() == messen) {
            fertig = true;
            return;
        }
        if (QApplication::activeWindow() == haupt || n > 1000)
            messen->activateWindow();
        QTimer::singleShot(1, qApp, [runde, n] { (*runde)(n + 1); });
    };
    QTimer::singleShot(0, qApp, [runde] { (*runde)(0); });
}

using endestufen::protokoll;

// The lines of the log that tell of a command that some code tried to send
// to the rig and that was refused: a window started work of its own.
QStringList abgelehnt()
{
    QStringList l;
    for (const QString& z : protokoll())
        if (z.contains(QStringLiteral("beschäftigt")) || z.contains(QStringLiteral("refused"))
            || z.contains(QStringLiteral("no command goes to the rig")))
            l << z;
    return l;
}

bool motorSteht(RigBühne& b)
{
    return RigSimulator::waitFor([&] { return std::abs(b.sim.motorSpeed()) < 0.01; }, 10000);
}
}  // namespace

class TestEndeStartetNichts : public QObject {
    Q_OBJECT
    int programmEnde = 0;

private slots:
    void initTestCase() { endestufen::protokollMitschreiben(); }
    void init()
    {
        programmEnde = 0;
        protokoll().clear();
        Fenster::setProgramEndHandler([this] { ++programmEnde; });
        fnc_ProgrammEndeEinrichten(0);   // the tests run events without a loop
    }
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fenster::setProgramEndHandler(nullptr);
        fnc_EndprüfungAnbindung() = EndprüfungAnbindung{};
    }

    void spaeteAktivierung_data()
    {
        QTest::addColumn<QString>("ende");      // SIGTERM, SIGINT, SIGHUP, quit, letzte, beenden
        QTest::addColumn<QString>("zustand");   // messen, diagramm, skala, hinweis, endpruefung
        QTest::addColumn<QByteArray>("rig");    // what the rig reads from the end on
        const QByteArray stopp("-");
        QTest::newRow("SIGTERM, measuring window receiving") << "SIGTERM" << "messen" << stopp + kMotorAus;
        QTest::newRow("SIGINT, measuring window receiving") << "SIGINT" << "messen" << stopp + kMotorAus;
        QTest::newRow("SIGHUP, measuring window receiving") << "SIGHUP" << "messen" << stopp + kMotorAus;
        QTest::newRow("quit, measuring window receiving") << "quit" << "messen" << stopp + kMotorAus;
        QTest::newRow("SIGTERM, dynamic chart open") << "SIGTERM" << "diagramm" << stopp + kMotorAus;
        QTest::newRow("SIGTERM, the chart's scale dialog open") << "SIGTERM" << "skala" << stopp + kMotorAus;
        // The stream runs on under the notice, into the next step.
        QTest::newRow("SIGTERM, step notice showing") << "SIGTERM" << "hinweis" << stopp + kMotorAus;
        QTest::newRow("quit, step notice showing") << "quit" << "hinweis" << stopp + kMotorAus;
        QTest::newRow("SIGTERM, final inspection receiving") << "SIGTERM" << "endpruefung" << stopp + kMotorAus;
        // The error comes while the stream runs: the stream's loop ends, then
        // the box and the last resort's own motor-off (the command tried once).
        QTest::newRow("last resort, step notice showing") << "letzte" << "hinweis" << stopp + kMotorAus;
        QTest::newRow("exit, measuring window receiving") << "beenden" << "messen" << stopp + kMotorAus;
        QTest::newRow("exit, dynamic chart open") << "beenden" << "diagramm" << stopp + kMotorAus;
        QTest::newRow("exit, step notice showing") << "beenden" << "hinweis" << stopp + kMotorAus;
        QTest::newRow("exit, final inspection receiving") << "beenden" << "endpruefung" << stopp + kMotorAus;
    }
    void spaeteAktivierung()
    {
        using namespace messfenster;
        QFETCH(QString, ende);
        QFETCH(QString, zustand);
        QFETCH(QByteArray, rig);
        FensterBühne b(kFaktor, true);
        QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
        fnc_MessTestdatenAnlegen();
        rigWieController(b.sim, 100);
        for (auto& p : gDynMesswerte)
            p = {0.0, 0.0};
        const bool endprüfung = zustand == "endpruefung";
        if (endprüfung) {
            // A step that stores itself only after many frames: the window
            // receives while the end comes.
            auto& ep = endprüfungEinrichten("60", 1, 1000, QStringLiteral("ohne Toleranzen"));
            ep.storeEPPrüfschritt = [] {};
        }
        // The good path runs with the rig's own time-outs.
        b.volleFristen();
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        gDrehrichtung = kDrehrichtungRechts;
        QVERIFY(fnc_pbMotein_Click());
        QVERIFY(RigSimulator::waitFor([&] { return b.sim.motorSpeed() > 59.9 && b.rx().endsWith(">>>"); }, 10000));
        b.env.msg().clear();
        // The inspector's exit is answered Yes; every other box (none is
        // expected) takes its default.
        if (ende == "beenden")
            b.env.msg().answer(mb::Yes);
        // The last resort's box is read while the notice's time runs out.
        bool boxGelesen = false;
        setMessageService(std::make_shared<Schauer>(b.env.msg(), [&](const QString& prompt, const QString&) {
            if (ende != "letzte" || !prompt.startsWith(QStringLiteral("Laufzeitfehler")))
                return;
            boxGelesen = true;
            if (istGeladen<frmMeldung>())
                form<frmMeldung>().Timer1->start(0);
            QTest::qWait(300);
        }));

        // Should the end not come, the test ends what runs itself after 30 s, and fails.
        Notbremse notbremse(30000, endestufen::wasLäuftBeenden);
        fnc_MessenZeigen();

        int phase = 0;
        bool begonnen = false;
        bool aktiviert = false;
        qsizetype rigVorEnde = 0;
        qsizetype ergoVorEnde = 0;
        auto endeBeginnen = [&] {
            // The motor-off's echo comes a second after its "+": inside its
            // echo wait (2 s), there the late activation comes.
            b.sim.faults(Port::Rig).replyDelayMs = int(1000 / kFaktor);
            if (zustand == "hinweis" && ende != "letzte") {
                beimEmpfang(b.sim, Port::Rig, '+', [&] {
                    aktiviert = true;
                    if (istGeladen<frmMeldung>())
                        form<frmMeldung>().Timer1->start(0);
                });
            } else if (ende != "letzte") {
                beimEmpfang(b.sim, Port::Rig, '+', [&] { hauptfensterDannMessfenster(aktiviert); });
            }
            rigVorEnde = b.rx().size();
            ergoVorEnde = b.sim.received(Port::Ergo).size();
            begonnen = true;
            if (ende == "SIGTERM")
                ::raise(SIGTERM);
            else if (ende == "SIGINT")
                ::raise(SIGINT);
            else if (ende == "SIGHUP")
                ::raise(SIGHUP);
            else if (ende == "quit") {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(qApp, &quit);
            } else if (ende == "letzte") {
                fnc_LetzteInstanz(AppError(fehler::kUngueltigerAufruf, QStringLiteral("Test")));
                aktiviert = true;
            } else {
                form<frmDesktop>().pbBeenden_Click();
            }
        };
        Treiber treiber([&] {
            if (begonnen)
                return true;
            frmMessen* m = imFenster();
            if (!m)
                return false;
            const bool empfängt = m->isEnabled() && RigSperre::belegt() && !m->txtIST_n_tamrix->text().isEmpty();
            if (zustand == "messen" && empfängt && m->pbSpeichern->isEnabled()) {
                endeBeginnen();
            } else if (endprüfung && empfängt) {
                endeBeginnen();
            } else if (zustand == "hinweis") {
                if (phase == 0 && empfängt && m->pbSpeichern->isEnabled()) {
                    phase = 1;
                    m->pbSpeichern->click();
                } else if (phase == 1 && istGeladen<frmMeldung>() && form<frmMeldung>().isVisible()) {
                    // The notice holds on until the test lets its time run out.
                    form<frmMeldung>().Timer1->stop();
                    endeBeginnen();
                }
            } else if (zustand == "diagramm" || zustand == "skala") {
                endestufen::diagrammRunde(*m, zustand, empfängt && m->pbSpeichern->isEnabled(), phase, endeBeginnen);
            }
            return begonnen;
        });
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 35000);
        notbremse.zurück();   // the end came: the brake has nothing more to do
        QVERIFY2(!notbremse.abgelaufen(), qPrintable(QStringLiteral("the end did not come: the test ended what ran; the rig read ")
                                    + QString::fromLatin1(b.rx().mid(rigVorEnde))));
        QVERIFY(begonnen);
        QVERIFY(aktiviert);
        if (ende == "letzte")
            QVERIFY(boxGelesen);
        // The end's last bytes (">>>") get no answer: the simulator reads them when it runs.
        QTRY_COMPARE_WITH_TIMEOUT(b.rx().mid(rigVorEnde), rig, 10000);
        QVERIFY(motorSteht(b));
        QCOMPARE(b.sim.executedCommands().last(), QStringLiteral("E-0000"));
        // No set-point went to the ergometer either.
        QCOMPARE(b.sim.received(Port::Ergo).mid(ergoVorEnde), QByteArray());
        QVERIFY(!istGeladen<frmDesktop>());
        QVERIFY(!istGeladen<frmMessen>());
        QCOMPARE(fnc_LaufendeWarten(), 0);
        // The inspector was asked once, whether to end; the motor went off,
        // so nobody asks whether to end with the motor running.
        QStringList gefragt;
        for (const auto& f : b.env.msg().asked())
            gefragt << f.prompt;
        if (ende == "beenden")
            QCOMPARE(gefragt, QStringList{QStringLiteral("Wollen Sie das Programm wirklich beenden?")});
        else if (ende == "letzte")
            QCOMPARE(gefragt.size(), 1);
        QTest::qWait(100);
        QCOMPARE(programmEnde, 1);
        // Nothing even tried to start: no command was refused for the end.
        QCOMPARE(abgelehnt(), QStringList());
    }
};

QTEST_MAIN(TestEndeStartetNichts)
#include "tst_endstartsnothing.moc"
