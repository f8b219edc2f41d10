// A failing rig port is told once, in the program's language: the port
// object's errors carry a description in the language of the box, a motor
// command that meets a port that cannot be opened names the port and what to
// do, and a port that fails inside a motor command is told by the warning
// alone, without the caller's box after it.
#include "support/ui/fensterbuehne.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/schnittstelle.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/serial.h"
#include "rigsim.h"
#include "shell/frmDesktop.h"
#include "shell/ui/runningin.h"
#include "support/testsupport.h"
#include "support/transporte.h"

#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTimer>
#include <QPushButton>
#include <QtTest>
#include <optional>

using Port = RigSimulator::Port;

namespace {
constexpr double kFaktor = 0.05;

template <class T>
T* dc(const char* name)
{
    return form<frmDesktop>().control<T>(QString::fromLatin1(name));
}

// The running-in runs: the motor turns at 60 1/min.
bool einlaufen(FensterBühne& b)
{
    form<frmDesktop>().Show();
    gAppAktiv = kWahr;
    gEinlzeit2 = 10;
    gDrehrichtung = 1;
    dc<QPushButton>("pbMotein")->setEnabled(true);
    return fnc_pbMotein_Click() && b.env.msg().count() == 0;
}

QString boxen(TestUmgebung& env)
{
    QStringList l;
    for (const auto& f : env.msg().asked())
        l << f.title + ": " + f.prompt;
    return l.join(" | ");
}
}  // namespace

class TstPortAusfallMeldungen : public QObject {
    Q_OBJECT
private slots:
    // Each error the port object raises, reported by a routine's trap: the
    // description in the box's language, never the English one in German.
    void beschreibungInDerSprache_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        const QStringList de = {"8002 Ungültige Schnittstellennummer", "8005 Die Schnittstelle ist bereits geöffnet",
                                "8018 Nur bei geöffneter Schnittstelle möglich", "380 Ungültiger Eigenschaftswert",
                                "8020 Fehler beim Lesen von der Schnittstelle",
                                "8007 Die Baudrate wird vom Gerät nicht unterstützt",
                                "8008 Die angegebene Anzahl der Datenbits ist ungültig",
                                "8015 Die Schnittstellenparameter lassen sich nicht einstellen",
                                "8020 Fehler beim Schreiben auf die Schnittstelle"};
        const QStringList en = {"8002 Invalid Port Number", "8005 Port already open",
                                "8018 Operation valid only when the port is open", "380 Invalid property value",
                                "8020 Error reading comm device", "8007 The device's baud rate is unsupported",
                                "8008 The specified byte size is invalid", "8015 Could not set comm state",
                                "8020 Error writing comm device"};
        const char* namen[] = {"no such port", "open twice", "closed port", "settings text", "rig gone",
                               "baud rate", "data bits", "stop bits", "write refused"};
        for (int i = 0; i < de.size(); ++i) {
            QTest::addRow("%s, de", namen[i]) << i << 1 << "Fehler 3014 -  " + de[i];
            QTest::addRow("%s, en", namen[i]) << i << 2 << "ERROR 3014 -  " + en[i];
        }
    }
    void beschreibungInDerSprache()
    {
        QFETCH(int, fall);
        QFETCH(int, sprache);
        QFETCH(QString, text);
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        gSprache = sprache;
        gMotorEin = kFalsch;
        const QString einstellungen = MSComm1().Settings();
        auto geraet = std::make_shared<FehlerGeraet>();   // takes no byte, then fails
        std::optional<TransportEinsatz> einsatz;
        try {
            switch (fall) {
            case 0:
                MSComm1().setCommPort(99);   // no port of that number here
                MSComm1().setPortOpen(true);
                break;
            case 1:
                MSComm1().setPortOpen(true);
                MSComm1().setPortOpen(true);
                break;
            case 2: MSComm1().Output(QStringLiteral("-")); break;
            case 3: MSComm1().setSettings(QStringLiteral("4800;N;8;1")); break;
            case 4:
                MSComm1().setPortOpen(true);
                b.sim.stop();
                QVERIFY(RigSimulator::waitFor([] { return !MSComm1().PortOpen(); }, 10000));
                MSComm1().Input();
                break;
            case 5:
            case 6:
            case 7:
                // Settings this machine's driver cannot apply, opened on the rig's line.
                MSComm1().setSettings(fall == 5 ? QStringLiteral("192,N,8,1")
                                      : fall == 6 ? QStringLiteral("4800,N,4,1")
                                                  : QStringLiteral("4800,N,8,1.5"));
                MSComm1().setPortOpen(true);
                break;
            case 8:
                einsatz.emplace([geraet] { return std::make_unique<FehlerTransport>(geraet); });
                MSComm1().setPortOpen(true);
                MSComm1().Output(QStringLiteral("-"));
                break;
            }
            QFAIL("no error");
        } catch (const AppError& e) {
            fnc_Fehlermeldung(QStringLiteral("3014"), e);
        }
        MSComm1().setPortOpen(false);
        MSComm1().setCommPort(1);
        MSComm1().setSettings(einstellungen);
        QCOMPARE(b.env.msg().count(), 1);
        QCOMPARE(b.env.msg().last().prompt, text);
    }

    // Settings this machine's driver cannot apply are refused when the port
    // dialog stores them: the box says why in the program's language, each
    // kind of refusal in either language.
    void einstellungInDerSprache_data()
    {
        QTest::addColumn<QString>("baud");
        QTest::addColumn<QString>("datenbits");
        QTest::addColumn<QString>("parität");
        QTest::addColumn<QString>("stoppbits");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        const QString de = "Diese Schnittstellenparameter lassen sich an diesem Rechner nicht einstellen (%1).\r"
                           "Bitte wählen Sie andere Einstellungen.";
        const QString en = "These interface parameters cannot be set on this computer (%1).\rPlease choose other settings.";
        struct Fall {
            const char* name;
            const char *baud, *datenbits, *parität, *stoppbits, *de, *en;
        };
        const Fall fälle[] = {
            {"baud rate", "192", "8", "Keine", "1", "die Baudrate 192 wird nicht unterstützt",
             "baud rate 192 is not supported"},
            {"data bits", "4800", "4", "Keine", "1", "4 Datenbits werden nicht unterstützt", "4 data bits are not supported"},
            {"stop bits", "4800", "8", "Keine", "1,5", "1,5 Stoppbits werden nicht unterstützt",
             "1.5 stop bits are not supported"},
            {"mark parity", "4800", "8", "Markierung", "1",
             "die Paritäten Markierung und Leerzeichen werden nicht unterstützt", "mark and space parity are not supported"},
            {"space parity", "9600", "7", "Leerzeichen", "2",
             "die Paritäten Markierung und Leerzeichen werden nicht unterstützt", "mark and space parity are not supported"},
            {"settings text", "4800", "8", "Ohne", "1", "\"4800,,8,1\"", "\"4800,,8,1\""},
        };
        for (const Fall& f : fälle) {
            QTest::addRow("%s, de", f.name) << f.baud << f.datenbits << f.parität << f.stoppbits << 1
                                            << de.arg(QString::fromUtf8(f.de));
            QTest::addRow("%s, en", f.name) << f.baud << f.datenbits << f.parität << f.stoppbits << 2
                                            << en.arg(QString::fromUtf8(f.en));
        }
    }
    void einstellungInDerSprache()
    {
        QFETCH(QString, baud);
        QFETCH(QString, datenbits);
        QFETCH(QString, parität);
        QFETCH(QString, stoppbits);
        QFETCH(int, sprache);
        QFETCH(QString, text);
        TestUmgebung env;
        gSprache = sprache;
        QCOMPARE(fnc_SaveInterface("1", baud, datenbits, parität, stoppbits), Speichern::NichtAnwendbar);
        QCOMPARE(fnc_SaveSecondInterface("4", baud, datenbits, parität, stoppbits), Speichern::NichtAnwendbar);
        QCOMPARE(env.msg().count(), 2);
        for (const auto& frage : env.msg().asked())
            QCOMPARE(frage.prompt, text);
    }

    // Motor AUS after the rig has gone: the failure's warning (and the log's
    // line, with the port's error in the program's language), then one box
    // for the command, naming the port that cannot be opened; no box of
    // Motor AUS after it. With the rig back on the same link, Motor AUS goes
    // through without a box.
    void befehlOhnePort_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("warnung");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("log");
        QTest::newRow("de") << 1 << "Die Verbindung zum Prüfstand ist unterbrochen.\r"
                            << "Error 5007- 8002 Die Schnittstelle COM1 zum Prüfstand lässt sich nicht öffnen.\r"
                               "Bitte prüfen Sie das Kabel zum Prüfstand und die Schnittstellenparameter."
                            << "Fehler beim (Lesen von der|Schreiben auf die) Schnittstelle";
        QTest::newRow("en") << 2 << "The connection to the rig is lost.\r"
                            << "Error 5007- 8002 The interface COM1 to the rig cannot be opened.\r"
                               "Please check the cable to the rig and the interface parameters."
                            << "Error (reading|writing) comm device";
    }
    void befehlOhnePort()
    {
        QFETCH(int, sprache);
        QFETCH(QString, warnung);
        QFETCH(QString, text);
        QFETCH(QString, log);
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        b.volleFristen();   // the motor commands' echoes within the rig's own 2 s
        gSprache = sprache;
        QVERIFY2(einlaufen(b), qPrintable(boxen(b.env)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^tamrix408: port 1 failed: " + log + "$"));
        const QString link = b.env.pfad("ports/com1");
        b.sim.stop();
        QFile::remove(link);
        QVERIFY(QFile::link(b.env.pfad("nirgends"), link));   // a link to nowhere, as a pulled adapter leaves it
        QVERIFY(RigSimulator::waitFor([&] { return b.env.msg().count() > 0; }, 10000));
        QCOMPARE(b.env.msg().count(), 1);
        QVERIFY2(b.env.msg().last().prompt.startsWith(warnung), qPrintable(b.env.msg().last().prompt));

        for (int i = 0; i < 2; ++i) {
            b.env.msg().clear();
            QVERIFY(!fnc_pbMotaus_Click());
            RigSimulator::waitFor([] { return false; }, 50);   // nothing posted after it either
            QVERIFY2(b.env.msg().count() == 1, qPrintable(boxen(b.env)));
            QCOMPARE(b.env.msg().last().prompt, text);
            QCOMPARE(b.env.msg().last().title, QStringLiteral("Error"));
            QCOMPARE(mb::icon(b.env.msg().last().style), int(mb::Critical));
            QVERIFY(dc<QPushButton>("pbMotaus")->isEnabled());
        }

        // The rig is back on the same link.
        QFile::remove(link);
        QVERIFY(b.sim.start(b.env.pfad("ports")));
        QVERIFY(RigSimulator::waitFor([&] { return QFileInfo(link).isSymLink(); }, 10000));
        b.env.msg().clear();
        QVERIFY(fnc_pbMotaus_Click());
        QCOMPARE(b.env.msg().count(), 0);
    }

    // The motor-off at the program's end that cannot reach the rig says why
    // in the log, in the program's language: the rig's port names no device
    // that can be opened, or the driver refuses the command's first byte.
    void motorAusAmEndeImLog_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<QString>("log");
        QTest::newRow("no such port, de") << 1 << false << "Ungültige Schnittstellennummer";
        QTest::newRow("no such port, en") << 2 << false << "Invalid Port Number";
        QTest::newRow("no such port, language 0") << 0 << false << "Invalid Port Number";
        QTest::newRow("write refused, de") << 1 << true << "Fehler beim Schreiben auf die Schnittstelle";
        QTest::newRow("write refused, en") << 2 << true << "Error writing comm device";
    }
    void motorAusAmEndeImLog()
    {
        QFETCH(int, sprache);
        QFETCH(bool, offen);
        QFETCH(QString, log);
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        gSprache = sprache;
        gMotorEin = kFalsch;   // at rest: the failure itself is not told
        auto geraet = std::make_shared<FehlerGeraet>();   // takes no byte, then fails
        std::optional<TransportEinsatz> einsatz;
        if (offen)
            einsatz.emplace([geraet] { return std::make_unique<FehlerTransport>(geraet); });
        else
            MSComm1().setCommPort(99);   // no port of that number here
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^tamrix408: motor off at the end failed: " + log + "$"));
        QVERIFY(!fnc_MotorAusNotfall());
        MSComm1().setPortOpen(false);
        MSComm1().setCommPort(1);
        QCOMPARE(b.env.msg().count(), 0);
    }

    // The port fails inside Motor AUS itself (the rig ends while the command
    // waits for its echo): the warning that the motor may still turn is the
    // one box; Motor AUS adds none.
    void ausfallImMotorBefehl_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("warnung");
        QTest::addColumn<QString>("titel");
        QTest::newRow("de") << 1 << "Die Verbindung zum Prüfstand ist unterbrochen.\r" << "Kommunikationsfehler";
        QTest::newRow("en") << 2 << "The connection to the rig is lost.\r" << "Communication Error";
    }
    void ausfallImMotorBefehl()
    {
        QFETCH(int, sprache);
        QFETCH(QString, warnung);
        QFETCH(QString, titel);
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        // The rig's own time-outs: the echo's wait ends with the rig's going,
        // however late this process runs.
        b.volleFristen();
        gSprache = sprache;
        QVERIFY2(einlaufen(b), qPrintable(boxen(b.env)));
        b.sim.faults(Port::Rig).silentFor.insert('+');   // the echo never comes
        // The rig goes once the echo is asked for, in the wait for it.
        beimEmpfang(b.sim, Port::Rig, '+', [&b] { b.sim.stop(); });
        QVERIFY(!fnc_pbMotaus_Click());
        // The warning is posted; nothing comes after it.
        QVERIFY2(RigSimulator::waitFor([&] { return b.env.msg().count() > 0; }, 10000), qPrintable(boxen(b.env)));
        RigSimulator::waitFor([] { return false; }, 100);
        QVERIFY2(b.env.msg().count() == 1, qPrintable(boxen(b.env)));
        QVERIFY2(b.env.msg().last().prompt.startsWith(warnung), qPrintable(b.env.msg().last().prompt));
        QCOMPARE(b.env.msg().last().title, titel);
        QVERIFY(dc<QPushButton>("pbMotaus")->isEnabled());
    }
};

QTEST_MAIN(TstPortAusfallMeldungen)
#include "tst_portfailuremessages.moc"
