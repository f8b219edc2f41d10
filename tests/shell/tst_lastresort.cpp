// An error that no handler catches, thrown from a clicked button, ends at the
// top of the event dispatch: the runtime-error message, the motor off on the
// simulated rig when it runs, and the orderly end of the program. The test
// runs under the program's own application object.
#include "support/rigbuehne.h"
#include "support/sprachwoerter.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/ui/anwendung.h"
#include "platform/ui/window.h"
#include "shell/frmDesktop.h"
#include "shell/ui/programmende.h"
#include "shell/ui/runningin.h"
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

namespace {
constexpr double kFaktor = 0.05;

// A window whose button's click handler throws what the test asks for.
class frmWirft : public Fenster {
public:
    frmWirft()
    {
        setObjectName("frmWirft");
        pbWirf = new QPushButton(QStringLiteral("Wirf"), this);
        pbWirf->setObjectName("pbWirf");
        pbWirf->resize(120, 30);
        connect(pbWirf, &QPushButton::clicked, this, [this] { pbWirf_Click(); });
    }
    void pbWirf_Click()
    {
        ++klicks;
        if (wurf)
            wurf();
    }
    QPushButton* pbWirf;
    std::function<void()> wurf;
    int klicks = 0;
};
}  // namespace

class TestLetzteInstanz : public QObject {
    Q_OBJECT
    int programmEnde = 0;

    // Clicks the button as the inspector would (through the event dispatch).
    static void klicke(frmWirft& f)
    {
        QTest::mouseClick(f.pbWirf, Qt::LeftButton);
    }

private slots:
    void init()
    {
        programmEnde = 0;
        Fenster::setProgramEndHandler([this] { ++programmEnde; });
        fnc_ProgrammEndeEinrichten(0);   // the tests run events without a loop
        Anwendung::setLetzteInstanz(fnc_LetzteInstanz);
    }
    void cleanup()
    {
        Anwendung::setLetzteInstanz(nullptr);
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fenster::setProgramEndHandler(nullptr);
        gMotorEin = kFalsch;
    }

    // An AppError and any other exception: the message with the error's
    // number (51 for an exception that carries none) and description under
    // the program's name, in the program's language; with the motor running
    // it is switched off, then the main window closes without its question
    // and the program ends.
    void fehlerAusKnopf_data()
    {
        QTest::addColumn<bool>("appError");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("motor");
        QTest::addColumn<QString>("meldung");
        const QString app = QStringLiteral("Tabelle 'X' fehlt.");
        const QString std = QStringLiteral("vector::at");
        QTest::newRow("AppError, deutsch, Motor läuft")
            << true << 1 << true << QStringLiteral("Laufzeitfehler '3078':\n\n") + app;
        QTest::newRow("AppError, englisch, Motor steht")
            << true << 2 << false << QStringLiteral("Run-time error '3078':\n\n") + app;
        QTest::newRow("std::runtime_error, deutsch, Motor steht")
            << false << 1 << false << QStringLiteral("Laufzeitfehler '51':\n\n") + std;
        QTest::newRow("std::runtime_error, englisch, Motor läuft")
            << false << 2 << true << QStringLiteral("Run-time error '51':\n\n") + std;
        QTest::newRow("AppError, Sprache 0: deutsch")
            << true << 0 << false << QStringLiteral("Laufzeitfehler '3078':\n\n") + app;
        // A port error's description in the language of the box.
        QTest::newRow("Schnittstellenfehler, deutsch")
            << true << 1 << false << QStringLiteral("Laufzeitfehler '8018':\n\nNur bei geöffneter Schnittstelle möglich");
        QTest::newRow("Schnittstellenfehler, englisch")
            << true << 2 << false << QStringLiteral("Run-time error '8018':\n\nOperation valid only when the port is open");
    }
    void fehlerAusKnopf()
    {
        QFETCH(bool, appError);
        QFETCH(int, sprache);
        QFETCH(bool, motor);
        QFETCH(QString, meldung);
        RigBühne b(kFaktor, true);
        QVERIFY(b.ok);
        b.volleFristen();   // the rig answers: motor on and off within its own time-outs
        gSprache = int16_t(sprache);
        gProduktName = QStringLiteral("Prüfstand 7");
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        gDrehrichtung = kDrehrichtungRechts;
        if (motor) {
            QVERIFY(fnc_pbMotein_Click());
            QVERIFY(RigSimulator::waitFor([&] { return b.sim.motorSpeed() > 59.9; }, 10000));
        }
        b.env.msg().clear();

        auto& f = form<frmWirft>();
        const bool port = meldung.contains("8018");
        f.wurf = [appError, port] {
            if (port) {
                MSComm1().setPortOpen(false);
                MSComm1().Output(QStringLiteral("-"));   // the port object's error, English
            }
            if (appError)
                throw AppError(fehler::kTabelleNichtGefunden, QStringLiteral("Tabelle 'X' fehlt."));
            throw std::runtime_error("vector::at");
        };
        f.Show();
        klicke(f);
        QCOMPARE(f.klicks, 1);

        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        QCOMPARE(b.env.msg().count(), 1);   // no question, only the error
        QCOMPARE(b.env.msg().last().prompt, meldung);
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Prüfstand 7"));
        QCOMPARE(b.env.msg().last().style & 0xF0, int(mb::Critical));
        if (motor) {
            // The motor-off's ">>>" gets no answer: the simulator reads it when it runs.
            QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands(), (QStringList{"E-2100", "E-0000"}), 10000);
            QVERIFY(RigSimulator::waitFor([&] { return std::abs(b.sim.motorSpeed()) < 0.01; }, 10000));
        } else {
            QVERIFY(b.sim.executedCommands().isEmpty());
        }
        QVERIFY(!istGeladen<frmDesktop>());
        QVERIFY(!istGeladen<frmWirft>());
        QVERIFY(!gDatenbank);
    }

    // An error of the database engine (its words are English) reaches the
    // message described in the message's language, with no word of the other.
    void engineFehlerInSeinerSprache_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("deutsch") << 1 << "Laufzeitfehler '3078':\n\nDie Tabelle Ablage fehlt in der Datenbank.";
        QTest::newRow("englisch") << 2 << "Run-time error '3078':\n\nThe table Ablage is missing in the database.";
        QTest::newRow("Sprache 0: deutsch") << 0 << "Laufzeitfehler '3078':\n\nDie Tabelle Ablage fehlt in der Datenbank.";
    }
    void engineFehlerInSeinerSprache()
    {
        QFETCH(int, sprache);
        QFETCH(QString, meldung);
        RigBühne b(kFaktor, true);
        QVERIFY(b.ok);
        QVERIFY(gDatenbank);
        gSprache = int16_t(sprache);
        form<frmDesktop>().Show();
        b.env.msg().clear();
        auto& f = form<frmWirft>();
        f.wurf = [] { gDatenbank->openSnapshot(QStringLiteral("SELECT * FROM Ablage")); };
        f.Show();
        klicke(f);
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        QCOMPARE(b.env.msg().count(), 1);
        const QString prompt = b.env.msg().last().prompt;
        QCOMPARE(prompt, meldung);
        QVERIFY2(fremdeWorte(prompt, sprache).isEmpty(), qPrintable(prompt));
    }

    // A second error while the first is handled (from an event that runs
    // inside the last resort) is only logged; the program ends once.
    void zweiterFehlerNurImLog()
    {
        RigBühne b(kFaktor, true);
        QVERIFY(b.ok);
        gSprache = 1;
        form<frmDesktop>().Show();
        auto& f = form<frmWirft>();
        f.wurf = [] { throw AppError(fehler::kUngueltigerAufruf, QStringLiteral("erster")); };
        f.Show();
        bool zweiterGeklickt = false;
        QPointer<frmWirft> zeiger(&f);
        b.env.msg().clear();
        // While the first error is handled, the button is clicked again and
        // throws again.
        Anwendung::setLetzteInstanz([&](const AppError& fehler) {
            if (zeiger && !zweiterGeklickt) {
                zweiterGeklickt = true;
                zeiger->wurf = [] { throw std::runtime_error("zweiter"); };
                klicke(*zeiger);
            }
            fnc_LetzteInstanz(fehler);
        });
        klicke(f);
        QVERIFY(zweiterGeklickt);
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        QCOMPARE(b.env.msg().count(), 1);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Laufzeitfehler '5':\n\nerster"));
        QTest::qWait(50);
        QCOMPARE(programmEnde, 1);
    }
};

int main(int argc, char** argv)
{
    Anwendung app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestLetzteInstanz t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_lastresort.moc"
