// The program ended by the system rather than the inspector: SIGTERM, SIGINT
// and SIGHUP, the session's log-off and a quit of the application. With the
// motor running on the simulated rig, every way switches it off before the
// program ends, from every window and state of a test; nobody is asked where
// nobody can answer. And the hourglass while the program waits for the rig.
#include "support/durchlauf.h"
#include "support/zeitbuch.h"
#include "support/ui/endestufen.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/messfenster.h"
#include "support/ui/treiber.h"
#include "support/messdaten.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "measurement/dynmessung.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "measurement/frmSetScale.h"
#include "platform/database.h"
#include "shell/schema.h"
#include "platform/waits.h"
#include "platform/ui/qtmessages.h"
#include "platform/ui/wartezeiger.h"
#include "platform/ui/window.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "shell/frmLogin.h"
#include "shell/frmSplash.h"
#include "kernel/state.h"
#include "shell/ui/programmende.h"
#include "shell/ui/runningin.h"
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <csignal>
#include <functional>
#include <optional>
#include <QElapsedTimer>
#include <QFile>

namespace {
constexpr double kFaktor = 0.05;
// The measuring window's tests: at 60 1/min a frame every 600 ms.
constexpr double kMessFaktor = 0.1;

using endestufen::protokoll;

// Asks the scripted service and notes the pointer each box came under
// (the override cursor's shape, -1 for none).
class ZeigerBeiMeldung : public MessageService {
public:
    explicit ZeigerBeiMeldung(ScriptedMessages& s) : m_s(s) {}
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        zeiger << (QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
        return m_s.msgBox(prompt, style, title);
    }
    bool inputBox(const QString& p, const QString& t, const QString& v, QString& a) override
    {
        return m_s.inputBox(p, t, v, a);
    }
    QString fileDialog(const FileDialogRequest& r) override { return m_s.fileDialog(r); }
    QList<int> zeiger;

private:
    ScriptedMessages& m_s;
};

// Counts the time-outs of the rig that run out from its making on: the
// ticks of the echo's and the other waits' timer (Timer1) and of the
// standstill's (tiDrehzahl). A wait that ends at its time-out ends at its
// timer's first tick; Timer1 ticks again each interval while a wait sleeps on.
struct Zeitabläufe {
    Zeitabläufe()
    {
        QObject::connect(&Timer1(), &QTimer::timeout, &kontext, [this] { ++timer1; });
        QObject::connect(&tiDrehzahl(), &QTimer::timeout, &kontext, [this] { ++drehzahl; });
    }
    QObject kontext;
    int timer1 = 0;
    int drehzahl = 0;
};

bool gefragtZuBeenden()
{
    for (const QString& z : protokoll())
        if (z.contains(QStringLiteral("wirklich beenden")))
            return true;
    return false;
}
}  // namespace

class TestProgrammende : public QObject {
    Q_OBJECT
    int programmEnde = 0;

    // The main window with the motor running right at 60 1/min.
    static bool motorLäuft(RigBühne& b)
    {
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        gDrehrichtung = kDrehrichtungRechts;
        if (!fnc_pbMotein_Click() || gMotorEin != kWahr)
            return false;
        // The rig has read the whole command, its last ">" too: what it
        // reads from here on came after.
        return RigSimulator::waitFor([&] { return b.sim.motorSpeed() > 59.9 && b.rx().endsWith(">>>"); }, 10000);
    }

    static bool motorSteht(RigBühne& b)
    {
        return RigSimulator::waitFor([&] { return std::abs(b.sim.motorSpeed()) < 0.01; }, 10000);
    }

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
        fnc_WartezeigerEinrichten({});
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A signal with the motor running: motor off ("E-0000"), then the usual
    // end: main window gone, database closed, the program ended, no question.
    void signalSchaltetMotorAus_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalSchaltetMotorAus()
    {
        QFETCH(int, signal);
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        b.volleFristen();
        QVERIFY(motorLäuft(b));
        Zeitbuch buch;
        ::raise(signal);
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        // All the end asks of the clock is the motor-off's: its pauses and
        // its echo wait, and no lingering after it.
        QCOMPARE(buch.zeilen, (QStringList{pauseZeile(kLangePauseMs), pauseZeile(kKurzePauseMs),
                                           pauseZeile(kKurzePauseMs), timerZeile("Timer1", kEchoTimeoutMs),
                                           pauseZeile(kLangePauseMs), pauseZeile(kLangePauseMs)}));
        // The motor-off's ">>>" gets no answer: the simulator reads it when it runs.
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands(), (QStringList{"E-2100", "E-0000"}), 10000);
        QVERIFY(motorSteht(b));
        QVERIFY(!istGeladen<frmDesktop>());
        QCOMPARE(gAppAktiv, 0);
        QVERIFY(!gDatenbank);
        QVERIFY(!gefragtZuBeenden());
        QCOMPARE(b.env.msg().count(), 0);
        // A second signal while (or after) ending changes nothing.
        ::raise(signal);
        QTest::qWait(50);
        QCOMPARE(programmEnde, 1);
    }

    // A second signal while the end's motor-off waits for its echo (the
    // rig answers late within the wait): the motor-off is not cut short.
    // The rig gets it once and executes it, and the program ends once.
    void zweitesSignalWaehrendDesMotorAus_data()
    {
        QTest::addColumn<int>("zweites");
        QTest::newRow("SIGTERM twice") << SIGTERM;
        QTest::newRow("SIGTERM, then SIGINT") << SIGINT;
    }
    void zweitesSignalWaehrendDesMotorAus()
    {
        QFETCH(int, zweites);
        FensterBühne b(kMessFaktor, true);
        QVERIFY(b.ok);
        b.volleFristen();
        QVERIFY(motorLäuft(b));
        const qsizetype vorher = b.rx().size();
        // The echo wait lasts its own 2 s here; the echo comes after 120 ms
        // of it, well inside however late this process runs.
        QCOMPARE(skaliert(kEchoTimeoutMs), kEchoTimeoutMs);
        b.sim.faults(RigSimulator::Port::Rig).replyDelayMs = 1200;
        // The second signal once the rig has read the motor-off and its "+",
        // while its echo has not yet come.
        bool gesendet = false;
        bool echoOffen = false;
        QTimer blick;
        connect(&blick, &QTimer::timeout, [&] {
            if (gesendet || !b.rx().mid(vorher).contains("*E-0000+"))
                return;
            gesendet = true;
            echoOffen = b.sim.executedCommands().size() == 1 && gMotorEin == kWahr;
            ::raise(zweites);
        });
        blick.start(2);
        ::raise(SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        blick.stop();
        QVERIFY(gesendet);
        QVERIFY(echoOffen);
        QTRY_COMPARE_WITH_TIMEOUT(b.rx().mid(vorher), QByteArray("-*E-0000+>>>"), 10000);
        QCOMPARE(b.sim.executedCommands(), (QStringList{"E-2100", "E-0000"}));
        QVERIFY(motorSteht(b));
        QVERIFY(!istGeladen<frmDesktop>());
        QVERIFY(!gDatenbank);
        QTest::qWait(50);
        QCOMPARE(programmEnde, 1);
    }

    // The signal comes while Motor EIN waits for the rig: the motor-off
    // command would be refused inside that wait, so the end waits for the
    // exchange and then switches the motor off.
    void signalWaehrendEinesMotorbefehls()
    {
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        b.volleFristen();
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        gDrehrichtung = kDrehrichtungRechts;
        bool imBefehl = false;
        QTimer::singleShot(0, [&] {
            imBefehl = RigSperre::belegt();
            ::raise(SIGTERM);
        });
        QVERIFY(fnc_pbMotein_Click());
        QVERIFY(imBefehl);
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands(), (QStringList{"E-2100", "E-0000"}), 10000);
        QVERIFY(motorSteht(b));
        QVERIFY(!istGeladen<frmDesktop>());
    }

    // The inspector ends the program while the motor runs and the rig is
    // gone (its process ended, the link left pointing nowhere) or silent
    // (the line there, nobody answering). The motor-off command fails; the
    // inspector gets one box for it, the question whether to end all the
    // same (No preselected), in the program's language: no box of the
    // motor command's own, no "Error" alone, no text of the system's. The
    // window waits no longer than the motor command's three echo time-outs.
    void beendenOhneRig_data()
    {
        QTest::addColumn<bool>("weg");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("titel");
        const QString de = QStringLiteral("Der Motor konnte nicht ausgeschaltet werden und läuft möglicherweise noch!\r"
                                          "Wollen Sie das Programm trotzdem beenden?");
        const QString en = QStringLiteral("The motor could not be switched off and may still be running!\r"
                                          "Do you still want to terminate the program?");
        QTest::newRow("rig gone, German") << true << 1 << de << "Programmende";
        QTest::newRow("rig gone, English") << true << 2 << en << "End Of Program";
        QTest::newRow("rig silent, German") << false << 1 << de << "Programmende";
        QTest::newRow("rig silent, English") << false << 2 << en << "End Of Program";
    }
    void beendenOhneRig()
    {
        QFETCH(bool, weg);
        QFETCH(int, sprache);
        QFETCH(QString, frage);
        QFETCH(QString, titel);
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        gSprache = sprache;
        // The motor starts with the rig's own time-outs; the exit's
        // motor-off runs out its scaled ones.
        b.volleFristen();
        QVERIFY(motorLäuft(b));
        setzeZeitFaktor(kFaktor);
        if (weg) {
            const QString link = b.env.pfad("ports/com1");
            b.sim.stop();
            QFile::remove(link);
            QVERIFY(QFile::link(b.env.pfad("abgezogen"), link));
            // The failure's own message has come and gone.
            QTRY_COMPARE_WITH_TIMEOUT(b.env.msg().count(), 1, 10000);
        } else {
            b.sim.faults(RigSimulator::Port::Rig).silent = true;
        }
        b.env.msg().clear();
        b.env.msg().answer(mb::Yes);   // the exit question
        b.env.msg().answer(mb::Yes);   // end all the same
        const qsizetype vorher = b.rx().size();
        Zeitabläufe zeitabläufe;
        Zeitbuch buch;
        QElapsedTimer uhr;
        uhr.start();
        form<frmDesktop>().pbBeenden->click();
        const qint64 dauer = uhr.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        QStringList boxen;
        for (const auto& f : b.env.msg().asked())
            boxen << f.title + ": " + f.prompt;
        QVERIFY2(b.env.msg().count() == 2, qPrintable(boxen.join(" | ")));
        QCOMPARE(b.env.msg().asked()[1].prompt, frage);
        QCOMPARE(b.env.msg().asked()[1].title, titel);
        QCOMPARE(b.env.msg().asked()[1].style, int(mb::Exclamation | mb::YesNo | mb::DefaultButton2));
        // Three tries of the 2000 ms echo wait at most, each ended at its
        // time-out's first tick; a silent rig gets all three. A rig that is
        // gone ends the exchange by the port's error, no echo wait runs out.
        if (weg) {
            QCOMPARE(zeitabläufe.timer1, 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(b.rx().mid(vorher), "-" + QByteArray("*E-0000+--").repeated(3), 10000);
            QCOMPARE(zeitabläufe.timer1, 3);
            const int echo = skaliert(kEchoTimeoutMs);
            QVERIFY2(dauer >= 3 * echo, qPrintable(QString::number(dauer)));
        }
        // All the exit asks of the clock is the motor command's: its pauses
        // and its echo waits, nothing before the question, nothing after it.
        QStringList soll;
        if (!weg) {
            const QStringList versuch{pauseZeile(kKurzePauseMs), pauseZeile(kKurzePauseMs),
                                      timerZeile("Timer1", kEchoTimeoutMs), pauseZeile(kKurzePauseMs),
                                      pauseZeile(kKurzePauseMs)};
            soll = QStringList{pauseZeile(kLangePauseMs)} + versuch + versuch + versuch;
        }
        QCOMPARE(buch.zeilen, soll);
        QCOMPARE(zeitabläufe.drehzahl, 0);
        QVERIFY(!istGeladen<frmDesktop>());
    }

    // Real boxes: Enter answers each with its default button. At the exit
    // with the rig silent the exit question takes Yes, the question whether
    // to end all the same No, and the program stays.
    void enterBeantwortetJedeBox()
    {
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        b.volleFristen();
        QVERIFY(motorLäuft(b));
        setzeZeitFaktor(kFaktor);   // the exit's motor-off runs out its scaled time-outs
        b.sim.faults(RigSimulator::Port::Rig).silent = true;
        setMessageService(std::make_shared<QtMessages>([] { return int(gSprache); }));
        QStringList gesehen;
        bool alleFrei = true;
        QTimer enter;
        connect(&enter, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            gesehen << box->windowTitle() + ": " + box->text();
            alleFrei = alleFrei && box->isEnabled();
            QTest::keyClick(box, Qt::Key_Return);
        });
        enter.start(20);
        form<frmDesktop>().pbBeenden->click();
        enter.stop();
        QCOMPARE(gesehen, (QStringList{"Programmende: Wollen Sie das Programm wirklich beenden?",
                                       "Programmende: Der Motor konnte nicht ausgeschaltet werden und läuft "
                                       "möglicherweise noch!\rWollen Sie das Programm trotzdem beenden?"}));
        QVERIFY(alleFrei);
        QVERIFY(istGeladen<frmDesktop>());
        QCOMPARE(programmEnde, 0);
        QVERIFY(form<frmDesktop>().isEnabled());
        gMotorEin = kFalsch;
    }

    // Real message boxes open when the signal comes: they are closed, nothing
    // waits for a click, the motor goes off and the program ends.
    void signalBeiOffenemDialog_data()
    {
        QTest::addColumn<bool>("abschlussfrage");
        QTest::newRow("a question of some command") << false;
        QTest::newRow("the exit question itself") << true;
    }
    void signalBeiOffenemDialog()
    {
        QFETCH(bool, abschlussfrage);
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        b.volleFristen();
        QVERIFY(motorLäuft(b));
        setMessageService(std::make_shared<QtMessages>([] { return int(gSprache); }));
        bool dialogOffen = false;
        QTimer::singleShot(50, [&] {
            dialogOffen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            ::raise(SIGTERM);
        });
        // Should the program fail to close them, the test closes the boxes
        // after 10 s itself, and fails.
        bool zugemacht = false;
        QTimer notbremse;
        connect(&notbremse, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                zugemacht = true;
                w->close();
            }
        });
        notbremse.start(10000);
        if (abschlussfrage)
            form<frmDesktop>().pbBeenden->click();
        else
            MsgBox(QStringLiteral("Wollen Sie die Daten speichern?"), mb::Question | mb::YesNo, QStringLiteral("Frage"));
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 20000);
        notbremse.stop();
        QVERIFY2(!zugemacht, "the program left a box open: the test closed it");
        QVERIFY(dialogOffen);
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands(), (QStringList{"E-2100", "E-0000"}), 10000);
        QVERIFY(motorSteht(b));
        QVERIFY(!istGeladen<frmDesktop>());
        QVERIFY(!QApplication::activeModalWidget());
        QTest::qWait(100);
        QCOMPARE(programmEnde, 1);   // ended once
    }

    // Before the main window exists (splash, login) a signal just ends the program.
    void signalVorDemHauptfenster()
    {
        TestUmgebung env;
        form<frmSplash>().Show();
        form<frmSplash>().tiFormVisible_Timer();
        QVERIFY(istGeladen<frmLogin>());
        ::raise(SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        QVERIFY(!istGeladen<frmLogin>());
        QVERIFY(!istGeladen<frmSplash>());
        QVERIFY(!istGeladen<frmDesktop>());
        fnc_CloseDatabase();
    }

    // The session ends. Where it lets the program ask, the close runs with
    // the exit question (No keeps the program and the motor, and cancels the
    // log-off). A session that only saves itself without a question changes
    // nothing. The session manager's end (the application told to quit) and
    // an event loop that ends with the main window still there switch the
    // motor off and end without a question.
    void sitzungsEnde_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("ende");
        QTest::addColumn<bool>("gefragt");
        QTest::newRow("log-off, may ask, Yes") << "fragen" << int(mb::Yes) << true << true;
        QTest::newRow("log-off, may ask, No") << "fragen" << int(mb::No) << false << true;
        QTest::newRow("session saved, no questions") << "speichern" << 0 << false << false;
        QTest::newRow("told to quit") << "quit" << 0 << true << false;
        QTest::newRow("event loop ended") << "ende" << 0 << true << false;
    }
    void sitzungsEnde()
    {
        QFETCH(QString, weg);
        QFETCH(int, antwort);
        QFETCH(bool, ende);
        QFETCH(bool, gefragt);
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        b.volleFristen();
        QVERIFY(motorLäuft(b));
        b.env.msg().clear();
        if (antwort)
            b.env.msg().answer(antwort);
        if (weg == "fragen") {
            QCOMPARE(fnc_SitzungsEnde(true), ende);
        } else if (weg == "speichern") {
            QVERIFY(fnc_SitzungsEnde(false));   // the session goes on
        } else if (weg == "quit") {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        } else {
            fnc_AnwendungEndet();
        }
        if (ende)
            QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        const bool wurdeGefragt = b.env.msg().count() > 0 || gefragtZuBeenden();
        QCOMPARE(wurdeGefragt, gefragt);
        if (gefragt)
            QCOMPARE(b.env.msg().asked().front().prompt, QStringLiteral("Wollen Sie das Programm wirklich beenden?"));
        QCOMPARE(istGeladen<frmDesktop>(), !ende);
        if (ende) {
            QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands(), (QStringList{"E-2100", "E-0000"}), 10000);
            QVERIFY(motorSteht(b));
            QVERIFY(!gDatenbank);
        } else {
            QCOMPARE(b.sim.executedCommands(), QStringList{"E-2100"});
            QVERIFY(b.sim.motorOn());
            QTest::qWait(50);
            QCOMPARE(programmEnde, 0);
            QVERIFY(istGeladen<frmDesktop>());
            QVERIFY(fnc_pbMotaus_Click());
        }
    }

    // A signal in every state of a test: whatever runs ends by itself (the
    // value stream's loop, the dynamic measurement's loop, the wait for the
    // chart's scale dialog, a message box of the program), the motor goes off
    // through the motor command, the database is closed (swapped when an
    // update is due) and the program ends, without anybody clicking.
    // With the rig silent, the end still sends the motor-off as always (three
    // echo waits) and ends right after them. From the signal on the rig gets
    // nothing but the stop of a running stream ("-") and the motor-off
    // ("-", then "*E-0000" "+" and its three ">"; without an echo each try
    // ends with "--"): no new cycle, no set speed, no stream started.
    void signalInJedemZustand_data()
    {
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<bool>("stumm");
        QTest::addColumn<QByteArray>("rig");   // what the rig reads after the signal
        const QByteArray motorAus("-*E-0000+>>>");
        const QByteArray stopp("-");
        QTest::newRow("main window idle, an update due") << "ruhe" << false << motorAus;
        QTest::newRow("protocol dialog open") << "protokoll" << false << motorAus;
        QTest::newRow("measuring window receiving") << "messen" << false << stopp + motorAus;
        QTest::newRow("measuring window receiving, rig silent")
            << "messen" << true << stopp + "-" + QByteArray("*E-0000+--").repeated(3);
        QTest::newRow("its message box open") << "meldung" << false << stopp + motorAus;
        QTest::newRow("dynamic chart open") << "diagramm" << false << stopp + motorAus;
        QTest::newRow("the chart's scale dialog open") << "skala" << false << stopp + motorAus;
    }
    void signalInJedemZustand()
    {
        using namespace messfenster;
        QFETCH(QString, zustand);
        QFETCH(bool, stumm);
        QFETCH(QByteArray, rig);
        FensterBühne b(kMessFaktor, true);
        QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
        fnc_WartezeigerVerbinden();
        fnc_MessTestdatenAnlegen();
        rigWieController(b.sim, 100);
        if (zustand == "meldung")
            b.sim.faults(RigSimulator::Port::Rig).streamStopAfterFrames = 2;   // the watch's box comes
        for (auto& p : gDynMesswerte)
            p = {0.0, 0.0};
        if (zustand == "ruhe") {
            auto leer = Datenbank::open(b.env.pfad("Tamrix408_empty.mdb"), true);
            fnc_SchemaAnwenden(*leer);
            leer->execute("INSERT INTO Kunden (KundenID, Name) VALUES (4711, 'Markierung')");
        }
        // The motor starts with the rig's own time-outs; the measuring
        // window then waits at the rig's scaled pace.
        b.volleFristen();
        QVERIFY(motorLäuft(b));
        setzeZeitFaktor(kMessFaktor);
        if (zustand == "ruhe")
            gDatenbankUpdate = kWahr;
        // Real boxes: the end must close them itself.
        setMessageService(std::make_shared<QtMessages>([] { return int(gSprache); }));
        // Should the end not come, the test ends what runs (the loops below
        // this test's own wait) after 20 s itself, and fails.
        Notbremse notbremse(20000, endestufen::wasLäuftBeenden);
        if (zustand != "ruhe")
            fnc_MessenZeigen();

        int phase = 0;
        bool gesendet = false;
        QString box;
        QElapsedTimer seitSignal;
        qsizetype rigVorSignal = 0;
        qsizetype befehleVorher = 0;
        bool sanduhrBeimSignal = true;
        std::optional<Zeitabläufe> zeitabläufe;
        std::optional<Zeitbuch> buch;
        auto signal = [&] {
            if (stumm) {
                // The end's motor-off runs out its scaled echo waits.
                b.sim.faults(RigSimulator::Port::Rig).silent = true;
            } else {
                // The end's motor-off waits with the rig's own time-outs, and
                // the echo comes inside the echo wait, not already in the
                // pause before it, as a real controller's does.
                b.volleFristen();
                b.sim.faults(RigSimulator::Port::Rig).replyDelayMs = 1000;
            }
            zeitabläufe.emplace();
            buch.emplace();
            // The value streams and the windows' own dialogs show no hourglass.
            sanduhrBeimSignal = QApplication::overrideCursor() != nullptr;
            rigVorSignal = b.rx().size();
            befehleVorher = b.sim.executedCommands().size();
            gesendet = true;
            seitSignal.start();
            ::raise(SIGTERM);
        };
        Treiber treiber([&] {
            if (gesendet)
                return true;
            if (zustand == "ruhe") {
                signal();
                return true;
            }
            if (zustand == "protokoll") {
                // Once the rig has read the whole motor-off with which the
                // measuring window opens.
                if (istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible() && b.rx().endsWith("*E-0000+>>>"))
                    signal();
                return gesendet;
            }
            frmMessen* m = imFenster();
            if (!m)
                return false;
            const bool misst = m->isEnabled() && m->pbSpeichern->isEnabled() && !grau(*m);
            if (zustand == "messen" && misst) {
                signal();
            } else if (zustand == "meldung") {
                auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (mb && mb->isVisible()) {
                    box = mb->text();
                    signal();
                }
            } else {
                endestufen::diagrammRunde(*m, zustand, misst, phase, signal);
            }
            return gesendet;
        });
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 25000);
        notbremse.zurück();   // the end came: the brake has nothing more to do
        const qint64 dauer = seitSignal.elapsed();
        QVERIFY(gesendet);
        QVERIFY2(!notbremse.abgelaufen(), "the end did not come: the test ended what ran");
        QVERIFY(!sanduhrBeimSignal);
        QVERIFY(!QApplication::overrideCursor());
        if (zustand == "meldung")
            QCOMPARE(box, QStringLiteral("Keine Daten bei ca. 3 x 6 Runden!"));
        QVERIFY(!istGeladen<frmDesktop>());
        QVERIFY(!istGeladen<frmMessen>());
        QVERIFY(!istGeladen<frmGraphLite>());
        QCOMPARE(gAppAktiv, 0);
        QVERIFY(!gDatenbank);
        QCOMPARE(fnc_LaufendeWarten(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!gefragtZuBeenden());
        // The end's last bytes (">>>", or "--" of a try without echo) get no
        // answer: the simulator reads them when it runs.
        QTRY_COMPARE_WITH_TIMEOUT(b.rx().mid(rigVorSignal), rig, 10000);
        const QByteArray nachSignal = b.rx().mid(rigVorSignal);
        if (stumm) {
            // The motor command as always: three tries, each with its echo
            // wait, each ended at its time-out's first tick.
            QCOMPARE(nachSignal.count("*E-0000+"), 3);
            const int echo = skaliert(kEchoTimeoutMs);
            QVERIFY2(dauer >= 3 * echo, qPrintable(QString::number(dauer)));
            QCOMPARE(zeitabläufe->timer1, 3);
        } else {
            const QStringList befehle = b.sim.executedCommands();
            QCOMPARE(befehle.mid(befehleVorher).count("E-0000"), 1);
            QCOMPARE(befehle.last(), QStringLiteral("E-0000"));
            QVERIFY(motorSteht(b));
            // The motor-off answers at once: the end does not wait out a time-out.
            QCOMPARE(zeitabläufe->timer1, 0);
        }
        QCOMPARE(zeitabläufe->drehzahl, 0);
        // While what ran unwinds, the end looks for rest every 20 ms. Below
        // the dynamic measurement it looks again at least once: its stream's
        // stop pauses after the "-" while the end first looks.
        const QStringList ruhe = buch->mit(QStringLiteral("Ruhe "));
        if (zustand == "diagramm" || zustand == "skala")
            QVERIFY(!ruhe.isEmpty());
        for (const QString& z : ruhe)
            QCOMPARE(z, QStringLiteral("Ruhe 20"));
        if (zustand == "ruhe") {
            QVERIFY(!QFile::exists(b.env.pfad("Tamrix408_empty.mdb")));
            QVERIFY(!QFile::exists(b.env.pfad("ToDelete.mdb")));
            auto neu = Datenbank::open(b.env.pfad("Tamrix408.mdb"));
            QCOMPARE(neu->scalar("SELECT Name FROM Kunden WHERE KundenID = 4711").toString(), QString("Markierung"));
        }
        QTest::qWait(100);
        QCOMPARE(programmEnde, 1);   // ended once
    }

    // A wait for the rig that can take seconds shows the hourglass, from the
    // first echo wait of a command to its last, and the pointer is back
    // before the box that follows: after a silent rig's time-outs, after a
    // rig that went during the wait (the port's error ends the wait), and
    // after a wait that the main window's closing ended early.
    void sanduhrBeimWartenAufDenRig_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("ende");
        QTest::newRow("exit, rig silent") << "beenden" << "stumm";
        QTest::newRow("Motor AUS, rig silent") << "motoraus" << "stumm";
        QTest::newRow("Motor AUS, the rig goes in the echo wait") << "motoraus" << "weg";
        QTest::newRow("Motor AUS, the main window closes in the echo wait") << "motoraus" << "schliessen";
        QTest::newRow("mode query, rig silent") << "betriebsart" << "stumm";
        QTest::newRow("standstill, rig silent") << "stillstand" << "stumm";
    }
    void sanduhrBeimWartenAufDenRig()
    {
        QFETCH(QString, routine);
        QFETCH(QString, ende);
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        fnc_WartezeigerVerbinden();
        b.volleFristen();
        QVERIFY(motorLäuft(b));
        // The program's waits at a quarter of their length (the echo wait 0.5 s).
        setzeZeitFaktor(0.25);
        QVERIFY(!QApplication::overrideCursor());
        b.sim.faults(RigSimulator::Port::Rig).silent = true;
        b.env.msg().clear();
        b.env.msg().answer(mb::Yes);   // the exit question
        b.env.msg().answer(mb::Yes);   // end all the same
        // The pointer each box is shown under.
        auto zeiger = std::make_shared<ZeigerBeiMeldung>(b.env.msg());
        setMessageService(zeiger);
        const int echo = skaliert(kEchoTimeoutMs);
        // What ends the wait early: the rig goes, or the main window closes,
        // in an echo wait (its timer runs) once half of one has passed since
        // the first began, however late this process runs.
        std::function<void()> mittendrin;
        if (ende == "weg")
            mittendrin = [&] { b.sim.stop(); };
        else if (ende == "schliessen")
            mittendrin = [] { gAppAktiv = kFalsch; };
        bool ausgelöst = false;
        QElapsedTimer seitEchowarten;
        // Looks at the pointer while a wait's time-out runs (the echo's or
        // the other waits' Timer1, the standstill's tiDrehzahl): the
        // hourglass each time.
        int imWarten = 0, sanduhr = 0;
        QTimer blick;
        connect(&blick, &QTimer::timeout, [&] {
            if (Timer1().isActive() || tiDrehzahl().isActive()) {
                ++imWarten;
                if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
                    ++sanduhr;
            }
            if (!mittendrin || ausgelöst || !Timer1().isActive())
                return;
            if (!seitEchowarten.isValid()) {
                seitEchowarten.start();
            } else if (seitEchowarten.elapsed() >= echo / 2) {
                ausgelöst = true;
                mittendrin();
            }
        });
        blick.start(5);
        QElapsedTimer uhr;
        uhr.start();
        if (routine == "beenden")
            form<frmDesktop>().pbBeenden->click();
        else if (routine == "motoraus")
            QVERIFY(!fnc_pbMotaus_Click());
        else if (routine == "betriebsart")
            QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartKeineAntwort);
        else
            QCOMPARE(fnc_WaitStandstill(), StillstandEnde::Zeitablauf);
        const qint64 dauer = uhr.elapsed();
        blick.stop();
        // Seen during the waits.
        QVERIFY2(imWarten > 0 && sanduhr == imWarten, qPrintable(QStringLiteral("%1 of %2").arg(sanduhr).arg(imWarten)));
        QCOMPARE(ausgelöst, bool(mittendrin));
        QVERIFY2(dauer >= echo / 2, qPrintable(QString::number(dauer)));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!Wartezeiger::aktiv());
        // Every box came under the usual pointer (-1: no override cursor);
        // a standstill wait that times out shows none.
        if (routine != "stillstand")
            QTRY_VERIFY_WITH_TIMEOUT(!zeiger->zeiger.isEmpty(), 10000);
        QTest::qWait(50);
        for (int z : zeiger->zeiger)
            QCOMPARE(z, -1);
        QVERIFY(!QApplication::overrideCursor());
        gMotorEin = kFalsch;
    }
};

QTEST_MAIN(TestProgrammende)
#include "tst_programend.moc"
