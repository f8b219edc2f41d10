// Ports that guard themselves: one exchange at a time on each port, a device
// failure ends the exchange at once, messages wait until the wait is over,
// and a traffic log plays back through the real protocol code.
#include "support/rigbuehne.h"
#include "support/testsupport.h"
#include "support/transporte.h"
#include "devices/ergometer.h"
#include "devices/messwerte.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/rigprotokoll.h"
#include "kernel/state.h"
#include "platform/waits.h"
#include "rigsim.h"

#include <QFile>
#include <QTimer>
#include <QtTest>

using Port = RigSimulator::Port;

namespace {
// Records, with each message, how many waits were running when it was shown.
class WarteZeugeMessages : public ScriptedMessages {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        wartenBeiMeldung.push_back(fnc_LaufendeWarten());
        return ScriptedMessages::msgBox(prompt, style, title);
    }
    std::vector<int> wartenBeiMeldung;
};

// Port 1 and 2 on scripted transports, the program state as for a run.
struct SkriptBühne {
    explicit SkriptBühne(double faktor, TransportFactory f) : env(faktor), einsatz(std::move(f))
    {
        gSprache = 1;
        gAppAktiv = kWahr;
        MSComm1().setCommPort(1);
        MSComm1().setSettings("4800,N,8,1");
        MSComm2().setCommPort(4);
    }
    ~SkriptBühne()
    {
        MSComm1().setPortOpen(false);
        MSComm2().setPortOpen(false);
        Timer1().stop();
        tiDrehzahl().stop();
        rigAnzeige() = RigAnzeige{};
    }
    TestUmgebung env;
    TransportEinsatz einsatz;
};

void später(int ms, std::function<void()> f)
{
    QTimer::singleShot(ms, QCoreApplication::instance(), std::move(f));
}

// Runs `f` once the ergometer's query has reached the simulator: inside the
// read's wait for the reply, which waits for its delay.
void nachDerAbfrage(RigSimulator& sim, std::function<void()> f)
{
    beimEmpfang(sim, Port::Ergo, 'D', std::move(f));
}
}  // namespace

class TstPortVerkehr : public QObject {
    Q_OBJECT
private slots:
    // A second click during an ergometer read is refused, so its bytes never
    // come between the query and its reply.
    void zweiterAustauschAufPort2WirdAbgelehnt()
    {
        RigBühne b(1.0);   // the program's time-outs as they are, see austauschProPort
        QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
        b.sim.setTimeFactor(0.05);
        b.sim.faults(Port::Ergo).replyDelayMs = 1000;   // the reply after 50 ms
        b.sim.setMotor(60.0);
        bool gesendet = true;
        std::optional<QString> zweiteLesung = QStringLiteral("x");
        // The second click comes once the query is out, before the reply.
        nachDerAbfrage(b.sim, [&] {
            gesendet = fnc_ErgometerSenden(QStringLiteral("W200[13]"));
            zweiteLesung = fnc_ReadErgometerDrehzahl();
        });
        const auto lesung = fnc_ReadErgometerDrehzahl();
        QVERIFY(lesung.has_value());
        QVERIFY(!gesendet);
        QVERIFY(!zweiteLesung.has_value());
        // Both refused, each told; nothing of theirs on the line.
        QCOMPARE(b.env.msg().count(), 2);
        QVERIFY(b.env.msg().last().prompt.startsWith(QStringLiteral("Das Ergometer ist noch mit einem anderen")));
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Meldung"));
        RigSimulator::waitFor([] { return false; }, 30);
        QCOMPARE(b.sim.received(Port::Ergo), QByteArray("D\r"));
        // Afterwards port 2 is free again.
        QVERIFY(fnc_ErgometerSenden(QStringLiteral("W200[13]")));
        // All that came on port 2: nothing of the refused calls in between.
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.received(Port::Ergo), QByteArray("D\rW200\r"), 10000);
        QVERIFY(!MSComm2().belegt());
    }

    // The holds of the two ports are apart: a rig routine started during an
    // ergometer read's wait runs, but a rig routine started inside that
    // ergometer read, itself inside a rig exchange, is refused.
    void austauschProPort()
    {
        // The program's time-outs as they are (the ergometer's reply 5 s, the
        // rig's echo 2 s), far beyond what a loaded machine delays; the
        // simulator answers at its fast pace (the ergometer after 50 ms).
        RigBühne b(1.0);
        QVERIFY(b.ok);
        b.sim.setTimeFactor(0.05);
        b.sim.faults(Port::Ergo).replyDelayMs = 1000;
        // The rig routine starts once the ergometer's query is out, while
        // the read waits for the reply.
        bool motor = false, währendDerLesung = false;
        nachDerAbfrage(b.sim, [&] {
            währendDerLesung = MSComm2().belegt();
            motor = fnc_SendMotorCommand("E", 1, "60");
        });
        QVERIFY(fnc_ReadErgometerDrehzahl().has_value());
        QVERIFY(währendDerLesung);
        QVERIFY(motor);
        QCOMPARE(b.env.msg().count(), 0);

        {
            PortAustausch rig(MSComm1());   // a rig exchange runs ...
            QVERIFY(rig.frei());
            bool zweiter = true;
            später(20, [&] { zweiter = fnc_SendMotorCommand("E", 1, "60"); });
            QVERIFY(fnc_ReadErgometerDrehzahl().has_value());   // ... and reads the ergometer
            QVERIFY(!zweiter);
            QVERIFY(fnc_LetzterAufrufAbgelehnt());
            // A routine the holder calls itself shares the port.
            QVERIFY(fnc_SendMotorCommand("E", 1, "00"));
        }
        QVERIFY(!RigSperre::belegt());
    }

    // A write the driver refuses, or a device that goes, ends the exchange at
    // once with the port error: no three tries, no "no communication". The
    // ergometer's port tells its failure once, in the program's language,
    // and the reading adds no box of its own.
    void portFehlerSofort_data()
    {
        QTest::addColumn<int>("routine");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("nBytes");
        QTest::addColumn<QString>("meldung");
        const int schreib = int(PortStoerung::Schreibfehler), weg = int(PortStoerung::GeraetWeg);
        // "-" and "*E-2100" go out, "+" fails.
        QTest::newRow("motor command, write error") << 0 << schreib << 8
                                                    << "Error 5007- 8020 Fehler beim Schreiben auf die Schnittstelle";
        QTest::newRow("motor command, device gone") << 0 << weg << 8
                                                    << "Error 5007- 8020 Fehler beim Lesen von der Schnittstelle";
        QTest::newRow("ergometer read, write error")
            << 1 << schreib << 0
            << "Die Verbindung zum Ergometer ist unterbrochen.\rBitte prüfen Sie das Kabel zum Ergometer.\r"
               "Steht die Verbindung wieder, kann der Prüfschritt neu gemessen werden.";
        // Gone in the middle of the waits: the first try of the reset.
        QTest::newRow("reset, gone while waiting") << 2 << weg << 100
                                                   << "Fehler 4001 -  8020 Fehler beim Lesen von der Schnittstelle";
        QTest::newRow("mode query, gone while waiting") << 3 << weg << 100
                                                        << "Fehler 4000 -  8020 Fehler beim Lesen von der Schnittstelle";
    }
    void portFehlerSofort()
    {
        QFETCH(int, routine);
        QFETCH(int, art);
        QFETCH(int, nBytes);
        QFETCH(QString, meldung);
        auto gerät = std::make_shared<FehlerGeraet>();
        gerät->nBytes = nBytes;
        gerät->art = PortStoerung(art);
        // Time-outs scaled to five seconds and more (echo 5 s, ergometer
        // 12.5 s, reset 50 s, query 25 s), far beyond what a loaded machine
        // delays the failure by.
        SkriptBühne b(2.5, [gerät] { return std::make_unique<FehlerTransport>(gerät); });
        gDrehrichtung = 1;
        if (routine >= 2)
            später(20, [gerät, art] { gerät->gemeldet = PortStoerung(art); });   // the device goes
        // A time-out of the rig's routines is a tick of Timer1.
        int ticks = 0;
        QObject kontext;
        connect(&Timer1(), &QTimer::timeout, &kontext, [&ticks] { ++ticks; });
        switch (routine) {
        case 0: QVERIFY(!fnc_SendMotorCommand("E", 1, "60")); break;
        case 1: QVERIFY(!fnc_ReadErgometerDrehzahl().has_value()); break;
        case 2: QVERIFY(!fnc_ResetRig()); break;
        case 3: QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartKeineAntwort); break;
        }
        // Ended by the failure, before the routine's first time-out: the
        // rig's timer never ticked, the ergometer's deadline never passed.
        QCOMPARE(ticks, 0);
        QCOMPARE(gTimeoutErgometer, 0);
        // A failure's message may come from the event loop: one, and only one.
        QTRY_COMPARE_WITH_TIMEOUT(b.env.msg().count(), 1, 10000);
        QTest::qWait(50);
        QCOMPARE(b.env.msg().count(), 1);
        QCOMPARE(b.env.msg().last().prompt, meldung);
        QVERIFY(!MSComm1().PortOpen());
        QVERIFY(!MSComm2().PortOpen());
        // Nothing tried after the failure.
        if (routine == 0)
            QCOMPARE(gerät->geschrieben, QByteArray("-*E-2100"));
        QVERIFY(!Timer1().isActive());
    }

    // A message of a rig routine is shown after its wait has returned, not
    // from inside the wait (where every event of the program runs under it).
    void meldungNachDemWarten_data()
    {
        QTest::addColumn<int>("routine");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("reset") << 0 << "Kein Reset möglich!";
        QTest::newRow("mode query") << 1 << "Keine Daten empfangen!";
        QTest::newRow("lever arm") << 2 << "Nach 15 Sek kein Empfang";
        QTest::newRow("value stream") << 3 << "Nach 18 Sek kein Empfang";
    }
    void meldungNachDemWarten()
    {
        QFETCH(int, routine);
        QFETCH(QString, meldung);
        auto stumm = std::make_shared<FehlerGeraet>();
        stumm->nBytes = 1 << 20;   // takes everything, answers nothing
        SkriptBühne b(0.005, [stumm] { return std::make_unique<FehlerTransport>(stumm); });
        auto zeuge = std::make_shared<WarteZeugeMessages>();
        setMessageService(zeuge);
        fnc_OpenRigPort();
        HebelarmAnzeige hebel;
        MesswertAnzeige werte;
        gAnzahlStreu = 10;
        gMessZustand = 0;
        switch (routine) {
        case 0: QVERIFY(!fnc_ResetRig()); break;
        case 1: QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartKeineAntwort); break;
        case 2: QCOMPARE(fnc_MeasureHebelarm(hebel).code, kHebelarmAbbruch); break;
        case 3:
            später(20, [] { gTimeoutRig = kWahr; });
            QCOMPARE(fnc_ReceiveMesswerte(werte), 0);
            break;
        }
        QCOMPARE(zeuge->count(), 1);
        QCOMPARE(zeuge->last().prompt, meldung);
        QCOMPARE(zeuge->wartenBeiMeldung, std::vector<int>{0});
    }

    // A log of a motor run and the motor-off sequence, as TAMRIX_PORTLOG
    // writes it, plays back through the motor routines.
    void portlogAbspielen()
    {
        const QString quellen = qEnvironmentVariable("TAMRIX_SOURCE_DIR");
        QFile datei(quellen.isEmpty() ? QFINDTESTDATA("data/motor_ein_aus.log")
                                      : quellen + QStringLiteral("/tests/devices/data/motor_ein_aus.log"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QString fehler;
        auto zustand = ReplayTransport::ausLog(datei.readAll(), 1, &fehler);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QCOMPARE(zustand->bloecke.size(), size_t(28));
        SkriptBühne b(0.05, [zustand] { return std::make_unique<ReplayTransport>(zustand); });
        gDrehrichtung = 1;
        QStringList info;
        rigAnzeige().statMessenInfo = [&](const QString& t) { info << t; };
        QVERIFY(fnc_SendMotorCommand("E", 1, "60"));
        QVERIFY(fnc_StopMotor());
        QVERIFY2(zustand->abweichung.isEmpty(), qPrintable(zustand->abweichung));
        QVERIFY(zustand->fertig());
        QCOMPARE(info, QStringList{"beenden"});   // the standstill came from the stream
        QCOMPARE(b.env.msg().count(), 0);
    }

    // What the program logs with the log switched on plays back the same way;
    // a program that writes something else is caught.
    void portlogAufnehmenUndAbspielen()
    {
        QByteArray log;
        {
            RigBühne b(0.05);
            QVERIFY(b.ok);
            // Recorded with the rig's own time-outs: a busy machine leaves
            // no repeat in the log.
            b.volleFristen();
            setzeVerkehrsLog(b.env.pfad("ports.log"));
            gDrehrichtung = 2;
            QVERIFY(fnc_SendMotorCommand("E", 2, "60"));
            QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartHebelarm);
            setzeVerkehrsLog(QString());
            QFile f(b.env.pfad("ports.log"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            log = f.readAll();
        }
        QVERIFY2(log.startsWith("# port log "), log.constData());
        QVERIFY2(log.contains(" COM1 > 2A 45 20 32 31 30 30\n"), log.constData());

        for (const bool anders : {false, true}) {
            auto zustand = ReplayTransport::ausLog(log, 1);
            SkriptBühne b(0.05, [zustand] { return std::make_unique<ReplayTransport>(zustand); });
            if (!anders) {
                QVERIFY(fnc_SendMotorCommand("E", 2, "60"));
                QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartHebelarm);
                QVERIFY2(zustand->abweichung.isEmpty(), qPrintable(zustand->abweichung));
                QVERIFY(zustand->fertig());
            } else {
                fnc_SendMotorCommand("E", 1, "60");   // the other direction
                QVERIFY(zustand->abweichung.contains(QStringLiteral("expects 2a 45 20 32 31 30 30")));
            }
        }
    }
};

QTEST_MAIN(TstPortVerkehr)
#include "tst_porttraffic.moc"
