// The real serial code against the simulated rig and ergometer, over
// pseudo-terminals: the simulator runs in this process's event loop and links
// its terminals as ports/com1 and ports/com4 of the test's working folder, just
// where the program looks for its ports. The simulator runs at a twentieth
// of the rig's pace. Tests of a time-out scale the program's time-outs down
// as well; tests of the good path keep them at their own length
// (volleFristen), so that a busy machine cannot run them out.
#include "support/rigbuehne.h"
#include "support/beimschreiben.h"
#include "support/durchlauf.h"
#include "support/zeitbuch.h"
#include "devices/ergometer.h"
#include "devices/messwerte.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/errorreport.h"
#include "platform/waits.h"
#include "rigsim.h"
#include "kernel/state.h"
#include "support/pty_paar.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <ctime>

using Port = RigSimulator::Port;

namespace {
constexpr double kFaktor = 0.05;   // 2 s echo wait -> 100 ms

// One simulator and one test folder per test.
struct Bühne : RigBühne {
    Bühne() : RigBühne(kFaktor) {}
};

// Milliseconds of the monotonic clock the timers run on.
double monoMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Returns at a moment from which `ms` later lies 3 ms past a whole second
// of that clock. A timer of `ms` started now whose time-out were rounded to
// the whole second (as coarse timers may do) would fire 3 ms early.
void richteAus(int ms)
{
    const double jetzt = monoMs();
    double ziel = std::floor((jetzt + ms) / 1000.0) * 1000.0 + 3.0 - ms;
    while (ziel < jetzt + 5.0)
        ziel += 1000.0;
    if (ziel - jetzt > 2.0)
        QThread::usleep(static_cast<unsigned long>((ziel - jetzt - 2.0) * 1000.0));
    while (monoMs() < ziel) {
    }
}

// Runs `f` after `ms` (real time) from the event loop, as a click would.
void später(int ms, std::function<void()> f)
{
    QTimer::singleShot(ms, QCoreApplication::instance(), std::move(f));
}
}  // namespace

class TstRigVerkehr : public QObject {
    Q_OBJECT
private slots:
    void motorBefehlGenaueBytes()
    {
        Bühne b;
        QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
        b.volleFristen();
        QVERIFY(fnc_SendMotorCommand("E", 1, "60"));
        QVERIFY(RigSimulator::waitFor([&] { return b.rx().endsWith(">>>"); }, 10000));
        QCOMPARE(b.rx(), QByteArray("-*E-2100+>>>"));
        QCOMPARE(b.sim.executedCommands(), QStringList{"E-2100"});
        QVERIFY(RigSimulator::waitFor([&] { return std::abs(b.sim.motorSpeed() - 60.0) < 0.01; }, 10000));
        QVERIFY(!Timer1().isActive());

        // Left: a blank as the sign, and a comma set-point.
        b.sim.clearLog();
        QVERIFY(fnc_SendMotorCommand("E", 2, "60,5"));
        QVERIFY(RigSimulator::waitFor([&] { return b.rx().endsWith(">>>"); }, 10000));
        QCOMPARE(b.rx(), QByteArray("-*E 2117+>>>"));
    }

    void sollwertDenDerBefehlNichtTraegt_data()
    {
        QTest::addColumn<QString>("soll");
        QTest::newRow("negative") << "-60";
        QTest::newRow("five digits") << "300";
    }
    void sollwertDenDerBefehlNichtTraegt()
    {
        QFETCH(QString, soll);
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        bool freigegeben = false;
        rigAnzeige().motorEinFreigeben = [&] { freigegeben = true; };
        QVERIFY(!fnc_SendMotorCommand("E", 1, soll));
        QCOMPARE(b.env.msg().count(), 1);
        QVERIFY(b.env.msg().last().prompt.contains(soll));
        QVERIFY(freigegeben);
        // Nothing on the wire: the mode query after it is the first the rig
        // reads, and its answer shows that the rig has read all before it.
        QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartHebelarm);
        QCOMPARE(b.rx(), QByteArray("#"));
    }

    void dreiFehlgeschlageneVersuche()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.sim.faults(Port::Rig).silentFor.insert('+');
        const int beeps = fnc_BeepZähler();
        QElapsedTimer t;
        t.start();
        QVERIFY(!fnc_SendMotorCommand("E", 1, "60"));
        // Three tries of 100 ms (scaled 2 s) each.
        QVERIFY2(t.elapsed() >= 3 * 100, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("1 - Keine Kommunikation mit dem Controller möglich!"));
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Fehlermeldung"));
        // The closing "--" gets no answer: the simulator reads it when it runs.
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("-*E-2100+--*E-2100+--*E-2100+--"), 10000);
        QVERIFY(fnc_BeepZähler() - beeps >= 3);
        QVERIFY(b.sim.executedCommands().isEmpty());
    }

    void echoMitZusatzbyteTrifftNie()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.sim.faults(Port::Rig).extraBytes = "X";
        b.sim.faults(Port::Rig).extraForReplies = -1;
        fnc_OpenRigPort();
        QVERIFY(!fnc_SendRigCommand("E-2100"));
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("*E-2100+--*E-2100+--*E-2100+--"), 10000);
    }

    void geteiltesEcho()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        b.sim.faults(Port::Rig).chunkSize = 3;
        b.sim.faults(Port::Rig).chunkGapMs = 400;   // 20 ms apart, within the 100 ms
        fnc_OpenRigPort();
        QVERIFY(fnc_SendRigCommand("E-2100"));
        QCOMPARE(b.rx().count('+'), 1);
    }

    void zeitablaufFlagBrichtNaechsteWarteNichtAb()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        gTimeoutRig = kWahr;   // left raised by an earlier wait
        QVERIFY(fnc_ResetRig());
        gTimeoutRig = kWahr;
        QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartHebelarm);
    }

    void stillstandUndMotorAus()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        gDrehrichtung = 1;
        QVERIFY(fnc_SendMotorCommand("E", 1, "60"));
        // The motor starts at the first ">": the log is cleared once the
        // simulator has read all three.
        QVERIFY(RigSimulator::waitFor([&] { return b.rx().endsWith(">>>"); }, 10000));
        QVERIFY(RigSimulator::waitFor([&] { return b.sim.motorSpeed() > 59.9; }, 10000));
        QStringList info;
        bool aus = false, freigegeben = false;
        rigAnzeige().statMessenInfo = [&](const QString& t) { info << t; };
        rigAnzeige().motorAusgeschaltet = [&] { aus = true; };
        rigAnzeige().aufruferFreigeben = [&] { freigegeben = true; };
        b.sim.clearLog();
        QVERIFY(fnc_StopMotor());
        QCOMPARE(info, QStringList{"beenden"});
        QVERIFY(aus && freigegeben);
        // The switch-off's ">>>" and the closing "-" get no answer: the
        // simulator reads them when it runs.
        QTRY_VERIFY2_WITH_TIMEOUT(b.rx().startsWith("-*E-0000+>>>-g-*A-0000+>>>-"), b.rx().constData(), 10000);
        QCOMPARE(b.sim.executedCommands(), (QStringList{"E-0000", "A-0000"}));
        QVERIFY(!b.sim.motorOn());
        QCOMPARE(b.env.msg().count(), 0);
    }

    void keinStillstandWirdGemeldet()
    {
        Bühne b;
        QVERIFY(b.ok);
        gDrehrichtung = 1;
        b.sim.faults(Port::Rig).silentFor.insert('g');   // the speed stream never comes
        // The two motor commands wait for their echoes with the rig's own
        // time-outs; only the standstill's 12 s are scaled: from the speed
        // stream's request until the standstill wait has given up.
        b.volleFristen();
        BeimSchreiben schalter([](const QByteArray& bytes) {
            if (bytes == "g")
                setzeZeitFaktor(kFaktor);
        });
        QStringList info;
        bool aus = false;
        rigAnzeige().statMessenInfo = [&](const QString& t) {
            info << t;
            b.volleFristen();
        };
        rigAnzeige().motorAusgeschaltet = [&] { aus = true; };
        QElapsedTimer t;
        t.start();
        QVERIFY(!fnc_StopMotor());
        QVERIFY2(t.elapsed() >= 12000 * kFaktor, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(info, QStringList{"Timer"});
        // Switched off all the same, and told.
        QVERIFY(aus);
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().value(1), QStringLiteral("A-0000"), 10000);
        QCOMPARE(b.sim.executedCommands().size(), 2);
        QCOMPARE(b.env.msg().count(), 1);
        QVERIFY(b.env.msg().last().prompt.contains("12 Sekunden"));
    }

    // Every time-out of the rig and the ergometer, scaled to 500 ms, never
    // ends before its time, even where a timer could be rounded to a nearby
    // wake-up. How late it ends is left to the load of the machine; what is
    // checked instead is on the time-out's own events, which no load can
    // reorder: the rig's time-outs run their timer at the nominal interval
    // and end on its first tick (a periodic Timer1 would tick again one
    // interval later), and a routine that returns at its time-out returns
    // in the very pass of the event loop that brought it, without sleeping
    // once more. For the ergometer's deadline, which has no timer of its
    // own to watch, the test starts one of the same length once the query
    // is on the line: the deadline lies at or before it.
    void zeitablaufNieZuFrueh_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("nominalMs");   // unscaled
        QTest::addColumn<double>("faktor");   // scaled to 500 ms
        QTest::newRow("echo 2 s") << 0 << 2000 << 0.25;
        QTest::newRow("mode query 10 s") << 1 << 10000 << 0.05;
        QTest::newRow("reset 20 s") << 2 << 20000 << 0.025;
        QTest::newRow("standstill 12 s") << 3 << 12000 << 1.0 / 24.0;
        QTest::newRow("lever arm 15 s") << 4 << 15000 << 1.0 / 30.0;
        QTest::newRow("ergometer 5 s") << 5 << 5000 << 0.1;
    }
    void zeitablaufNieZuFrueh()
    {
        QFETCH(int, fall);
        QFETCH(int, nominalMs);
        QFETCH(double, faktor);
        RigBühne b(faktor);
        QVERIFY(b.ok);
        const int soll = skaliert(nominalMs);
        QCOMPARE(soll, 500);
        b.sim.faults(Port::Rig).silent = true;
        b.sim.faults(Port::Ergo).silent = true;
        fnc_OpenRigPort();
        gAnzahlStreu = 10;
        gDrehrichtung = 1;
        // These end with their time-out; the others on the first tick of
        // Timer1, which beeps: the routine then ends as if the program
        // closed, so the repeats need not be waited for.
        const bool endetMitZeitablauf = fall == 0 || fall == 3 || fall == 5;
        QElapsedTimer t;
        qint64 ende = -1;
        rigAnzeige().beep = [&] {
            if (endetMitZeitablauf)
                return;
            if (ende < 0)
                ende = t.nsecsElapsed();
            gAppAktiv = 0;
        };

        // The time-out's event: the first tick of the routine's timer, or for
        // the ergometer the test's own deadline of the same length.
        EndeImDurchlauf imDurchlauf;
        Vergleichsfrist ergometerFrist(imDurchlauf);
        QObject kontext;
        int ticks = 0;
        int intervallAmTick = -1;
        bool piepteMitErstemTick = false;
        if (fall == 5) {
            // The query goes out once the deadline is set.
            b.sim.setReceiveCallback([&](Port p, const QByteArray& bytes) {
                if (p == Port::Ergo && bytes.contains('D'))
                    ergometerFrist.starte(soll);
            });
        } else {
            QTimer* zeitgeber = fall == 3 ? &tiDrehzahl() : &Timer1();
            QObject::connect(zeitgeber, &QTimer::timeout, &kontext, [&, zeitgeber] {
                if (++ticks > 1)
                    return;
                intervallAmTick = zeitgeber->interval();
                piepteMitErstemTick = ende >= 0;
                if (endetMitZeitablauf)
                    imDurchlauf.ereignis();
            });
        }
        Notbremse notbremse(20 * soll, [] { gAppAktiv = 0; });

        HebelarmAnzeige hebel;
        richteAus(soll);
        t.start();
        switch (fall) {
        case 0: QVERIFY(!fnc_WaitEcho(fnc_EchoMuster("E-2100"))); break;
        case 1: QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartKeineAntwort); break;
        case 2: QVERIFY(!fnc_ResetRig()); break;
        case 3: QCOMPARE(fnc_WaitStandstill(), StillstandEnde::Zeitablauf); break;
        case 4: QCOMPARE(fnc_MeasureHebelarm(hebel).code, kHebelarmAbbruch); break;
        case 5: QVERIFY(!fnc_ReadErgometerDrehzahl()); break;
        }
        if (endetMitZeitablauf)
            ende = t.nsecsElapsed();
        notbremse.zurück();
        imDurchlauf.zurück();
        QVERIFY2(!notbremse.abgelaufen(), "the time-out never ended the routine");
        QVERIFY(ende > 0);
        QVERIFY2(ende >= qint64(soll) * 1000000,
                 qPrintable(QStringLiteral("ended after %1 ms of %2").arg(double(ende) / 1e6).arg(soll)));
        if (fall != 5) {
            // The ergometer returns at its deadline, before the test's own
            // or in its pass; the rig's routines wait for their timer.
            QVERIFY2(ticks >= 1, "the routine ended before its time-out's tick");
            QCOMPARE(intervallAmTick, soll);
        }
        if (endetMitZeitablauf)
            QVERIFY2(!imDurchlauf.weitergeschlafen(), "the routine slept on after its time-out");
        else
            QVERIFY2(piepteMitErstemTick, "the time-out did not come with the timer's first tick");
    }

    void betriebsart_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("lever arm") << 7 << kBetriebsartHebelarm;
        QTest::newRow("other") << 0 << kBetriebsartAndere;
    }
    void betriebsart()
    {
        QFETCH(int, modus);
        QFETCH(int, ergebnis);
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        b.sim.setBetriebsart(quint8(modus));
        QCOMPARE(fnc_QueryBetriebsart(), ergebnis);
        QCOMPARE(b.rx(), QByteArray("#"));
        QVERIFY(!Timer1().isActive());
    }

    void betriebsartZweiBytesDannWiederholung()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.sim.faults(Port::Rig).extraBytes = "\x01";
        b.sim.faults(Port::Rig).extraForReplies = 1;   // first answer 7 + extra byte
        QElapsedTimer t;
        t.start();
        QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartHebelarm);
        QVERIFY2(t.elapsed() >= 10000 * kFaktor, qPrintable(QString::number(t.elapsed())));   // waited for the repeat
        QCOMPARE(b.rx(), QByteArray("#-#"));
    }

    void betriebsartEinByteSpaeterGefolgt()
    {
        // 7 and a second byte arriving in separate reads is still two bytes.
        Bühne b;
        QVERIFY(b.ok);
        b.sim.faults(Port::Rig).extraBytes = "\x07";
        b.sim.faults(Port::Rig).extraForReplies = 1;
        b.sim.faults(Port::Rig).chunkSize = 1;
        b.sim.faults(Port::Rig).chunkGapMs = 20;   // 1 ms apart
        b.sim.setBetriebsart(0);
        // The time-out that brings the repeat is scaled; the quiet time that
        // ends an answer is the rig's own from the query on, so that the
        // second byte comes within it however late this process runs.
        BeimSchreiben schalter([&b](const QByteArray& bytes) {
            if (bytes == "#")
                b.volleFristen();
        });
        // Two bytes 0, 7: thrown away; the repeat gets 0 alone -> other mode.
        QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartAndere);
        QCOMPARE(b.rx(), QByteArray("#-#"));
    }

    void betriebsartOhneAntwort()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.sim.faults(Port::Rig).silent = true;
        QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartKeineAntwort);
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("#-#-"), 10000);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Keine Daten empfangen!"));
    }

    void reset()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        b.sim.setResetDelayMs(100);
        b.sim.faults(Port::Rig).chunkSize = 1;   // "O", "k", "1" in three reads
        b.sim.faults(Port::Rig).chunkGapMs = 40;
        QVERIFY(fnc_ResetRig());
        QCOMPARE(b.rx(), QByteArray("r"));
        QCOMPARE(b.sim.resetCount(), 1);
    }

    void resetMitZeilenende_data()
    {
        QTest::addColumn<QByteArray>("zusatz");   // after "Ok1"
        QTest::addColumn<int>("stück");           // >0: the answer in pieces of this size
        QTest::newRow("CR") << QByteArray("\r") << 0;
        QTest::newRow("CR LF") << QByteArray("\r\n") << 0;
        QTest::newRow("LF, byte by byte") << QByteArray("\n") << 1;
    }
    void resetMitZeilenende()
    {
        // A controller that ends its "Ok1" with a line end has reset.
        QFETCH(QByteArray, zusatz);
        QFETCH(int, stück);
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        b.sim.setResetDelayMs(10);
        b.sim.faults(Port::Rig).extraBytes = zusatz;
        b.sim.faults(Port::Rig).extraForReplies = -1;
        b.sim.faults(Port::Rig).chunkSize = stück;
        QStringList info;
        rigAnzeige().statMessenInfo = [&](const QString& t) { info << t; };
        const int beeps = fnc_BeepZähler();
        QVERIFY(fnc_ResetRig());
        QCOMPARE(info, QStringList());
        QCOMPARE(b.rx(), QByteArray("r"));
        QCOMPARE(b.env.msg().count(), 0);
        QCOMPARE(fnc_BeepZähler(), beeps);
        QVERIFY(!Timer1().isActive());
    }

    void resetMitFremdemZeichen()
    {
        // Anything else after "Ok1" is no reset answer: two time-outs, the message.
        RigBühne b(0.01);   // 20 s -> 200 ms
        QVERIFY(b.ok);
        b.sim.setResetDelayMs(10);
        b.sim.faults(Port::Rig).extraBytes = "X";
        b.sim.faults(Port::Rig).extraForReplies = -1;
        QStringList info;
        rigAnzeige().statMessenInfo = [&](const QString& t) { info << t; };
        QVERIFY(!fnc_ResetRig());
        QCOMPARE(info, (QStringList{"1 Timeout", "2 Timeout"}));
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("r--r--"), 10000);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Kein Reset möglich!"));
    }

    void zweiterAufrufWaehrendEinerWartetWirdAbgelehnt()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        b.sim.setResetDelayMs(200);   // 10 ms
        b.sim.faults(Port::Rig).replyDelayMs = 1000;   // echo after 50 ms
        bool zweiter = true;
        später(10, [&] { zweiter = fnc_SendMotorCommand("E", 1, "60"); });
        QVERIFY(fnc_ResetRig());
        QVERIFY(!zweiter);
        QVERIFY(fnc_LetzterAufrufAbgelehnt());
        QVERIFY(b.env.msg().last().prompt.contains("beschäftigt"));
        QCOMPARE(b.rx(), QByteArray("r"));   // nothing of the second on the wire
        // Afterwards the rig is free again; its whole traffic shows that
        // nothing of the second call went out meanwhile.
        QVERIFY(fnc_SendMotorCommand("E", 1, "60"));
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("r-*E-2100+>>>"), 10000);
    }

    void sechsRundenStrom()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.sim.setMotor(60.0);
        b.sim.setErgoLoad(100);
        b.sim.setStreamPeriodMs(RigSimulator::Stream::Values, 200);   // 10 ms
        fnc_OpenRigPort();
        QStringList n, m, p;
        int fertig = 0;
        MesswertAnzeige a;
        a.drehzahl = [&](const QString& t) { n << t; };
        a.moment = [&](const QString& t) { m << t; };
        a.leistung = [&](const QString& t) {
            p << t;
            if (p.size() == 5)
                gMessZustand = 1;   // the store button
        };
        a.frameFertig = [&] { ++fertig; };
        gMessZustand = 0;
        fnc_StartMesswertStream();
        QCOMPARE(fnc_ReceiveMesswerte(a), 5);
        QCOMPARE(fertig, 5);
        QCOMPARE(n.last(), QStringLiteral("60,00"));
        QCOMPARE(p.last(), QStringLiteral("100,00"));
        QCOMPARE(m.last(), QStringLiteral("15,92"));   // 100 W / (2 pi 60/60)
    }

    void wacheMisstZeitSeitLetztemFrame()
    {
        // The 18 s watch starts with the stream and again at every frame
        // taken, and nothing else restarts it: not a read, not a frame start,
        // not the bytes of a damaged frame. The loop's end stops it.
        TestUmgebung env{kFaktor};
        gAppAktiv = kWahr;
        gEPModus = 0;
        PtyPaar pty;
        QVERIFY2(pty.ok() && pty.verlinkeAlsPort(1), qPrintable(pty.fehler()));
        MSComm1().setCommPort(1);
        MSComm1().setSettings("4800,N,8,1");
        MSComm1().setPortOpen(true);
        auto schließen = qScopeGuard([] { MSComm1().setPortOpen(false); });
        // Two frames of 60.00 1/min, 15.92 N m, 100.03 W (split over two
        // reads); then a frame that lost its last byte, whose next frame loses
        // its start; then bytes of no frame and a frame start. Each piece is
        // written once the loop has taken the one before: the first frame,
        // the damaged one; the loop ends once it has read the frame start
        // and the line has gone quiet after it.
        const QByteArray gut = QByteArray::fromHex("FFFF17700638002713");
        const QList<QByteArray> stücke = {gut + gut.left(2),
                                          gut.mid(2) + gut.left(8) + gut + QByteArray::fromHex("0102"),
                                          QByteArray::fromHex("FFFF1770")};
        int geschrieben = 0;
        auto schreibeNächstes = [&] { pty.schreibe(stücke[geschrieben++]); };
        QStringList wache;
        QStringList leistung;
        QList<int> verworfen;
        MesswertAnzeige a;
        a.wache = [&](bool an) { wache << (an ? QStringLiteral("an") : QStringLiteral("aus")); };
        a.leistung = [&](const QString& t) {
            leistung << t;
            wache << "frame";
            if (geschrieben == 1)
                schreibeNächstes();
        };
        a.verworfen = [&](int anzahl) {
            verworfen << anzahl;
            wache << "verworfen";
            if (geschrieben == 2)
                schreibeNächstes();
        };
        a.unvollständig = [&] {
            if (geschrieben == 3)
                gMessZustand = 1;
        };
        gMessZustand = 0;
        // The first piece comes from the loop's wait, after the old input
        // has been dropped.
        QTimer::singleShot(0, QCoreApplication::instance(), schreibeNächstes);
        Notbremse notbremse(10000, [] { gMessZustand = 1; });
        const int frames = fnc_ReceiveMesswerte(a);
        notbremse.zurück();
        QVERIFY2(!notbremse.abgelaufen(), qPrintable(wache.join(' ')));
        QCOMPARE(frames, 2);
        QCOMPARE(leistung, (QStringList{"100,03", "100,03"}));
        QCOMPARE(verworfen, QList<int>{1});
        QCOMPARE(wache, (QStringList{"an", "frame", "an", "frame", "an", "verworfen", "aus"}));
    }

    void fehlerberichte_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        // The number keeps a place for its sign: a blank before it.
        QTest::newRow("rig port, de") << 0 << 1 << "Error 5011- 8002 " << "Error";
        QTest::newRow("rig port, en") << 0 << 2 << "Error 5011- 8002 " << "Error";
        QTest::newRow("expansion, de") << 1 << 1 << "Fehler mSI 4 -  5 " << "!! Achtung Fehler !!";
        QTest::newRow("expansion, en") << 1 << 2 << "ERROR mSI 4 -  5 " << " !! Attention !!";
        QTest::newRow("spread, de") << 2 << 1 << "Fehler 13004- 11 " << "!! Achtung Fehler !!";
        QTest::newRow("spread, en") << 2 << 2 << "Error 13004- 11 " << "!! Error !!";
        QTest::newRow("negative number") << 3 << 1 << "Fehler X - -5 neg" << "!! Achtung Fehler !!";
    }
    void fehlerberichte()
    {
        QFETCH(int, fall);
        QFETCH(int, sprache);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        TestUmgebung env{kFaktor};
        gSprache = sprache;
        switch (fall) {
        case 0:
            MSComm1().setCommPort(99);   // no port of that number here
            fnc_OpenRigPort();
            QVERIFY(!MSComm1().PortOpen());
            break;
        case 1: QCOMPARE(fnc_Transformation("W]"), QString()); break;
        case 2: QCOMPARE(fnc_CalcStreubreite({1.0}, 1.0), 0.0); break;
        case 3: fnc_Fehlermeldung(QStringLiteral("X"), AppError(-5, QStringLiteral("neg"))); break;
        }
        QCOMPARE(env.msg().count(), 1);
        QVERIFY2(env.msg().last().prompt.startsWith(text), qPrintable(env.msg().last().prompt));
        QCOMPARE(env.msg().last().title, titel);
        QCOMPARE(mb::icon(env.msg().last().style), int(mb::Critical));
        MSComm1().setCommPort(1);
    }

    void endpruefungZaehltFrames()
    {
        // Frames arrive three to a read: the reading counter still counts
        // each frame once.
        Bühne b;
        QVERIFY(b.ok);
        b.sim.setMotor(60.0);
        b.sim.setStreamPeriodMs(RigSimulator::Stream::Values, 600);   // 30 ms
        b.sim.faults(Port::Rig).chunkSize = 27;
        gEPModus = kWahr;
        gSecondInterfaceVorhanden = kWahr;
        gMessSchritte = 4;
        gMessZustand = 0;
        QStringList zähler;
        int gespeichert = 0, ergo = 0;
        MesswertAnzeige a;
        a.messSchritte = [&](int z, int g) { zähler << QStringLiteral("%1/%2").arg(z).arg(g); };
        a.ergometerLesen = [&] { ++ergo; };
        a.schrittSpeichern = [&] { ++gespeichert; };
        fnc_OpenRigPort();
        fnc_StartMesswertStream();
        QCOMPARE(fnc_ReceiveMesswerte(a), 4);
        QCOMPARE(zähler, (QStringList{"1/4", "2/4", "3/4", "4/4"}));
        QCOMPARE(ergo, 4);
        QCOMPARE(gespeichert, 1);
        QCOMPARE(gMessZustand, 1);
    }

    void hebelarmMessung()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        const RigSimStandard s = b.sim.standard();
        gAnzahlStreu = 10;
        gOffsetMittel = s.offset;
        gNormalVK1 = s.vk1R;
        gErdschwereFaktor = 1.0;
        gReferenzRechts = 98.1;
        gReferenzLinks = -98.1;
        gGrenzwStreubreite = 0.05;
        b.sim.setMotor(0.0, false);
        b.sim.setMotor(1.0);   // direction right for the sample's VK1
        b.sim.setMotor(0.0);
        b.sim.setHebelarm(RigSimulator::Hebelarm::Right, 98.1);
        // The samples come apart (10 ms here), as a trickle would.
        b.sim.setStreamPeriodMs(RigSimulator::Stream::Offset, 200);
        fnc_OpenRigPort();
        QStringList info;
        HebelarmErgebnis gefüllt;
        HebelarmAnzeige a;
        // The 15 s run over the whole measurement: no sample sets them anew,
        // so what is left of them shrinks by the time that passes.
        RestFrist frist;
        a.info = [&](const QString& t) {
            info << t;
            frist.probe();
        };
        a.seiteFüllen = [&](const HebelarmErgebnis& e) { gefüllt = e; };
        Zeitbuch buch;
        const HebelarmErgebnis e = fnc_MeasureHebelarm(a);
        QCOMPARE(buch.zeilen, (QStringList{pauseZeile(kKurzePauseMs), timerZeile("Timer1", kHebelarmTimeoutMs),
                                           pauseZeile(kKurzePauseMs), pauseZeile(kKurzePauseMs)}));
        QVERIFY2(!frist.neuGestellt(), "a sample set the measurement's 15 s anew");
        QCOMPARE(e.code, kHebelarmFertig);
        QCOMPARE(e.proben, 10);
        QVERIFY(std::abs(e.mittel - 98.1) < 0.01);
        QVERIFY(e.streu < 0.001);
        QCOMPARE(int(gefüllt.urteil.seite), int(HebelarmUrteil::Rechts));
        QCOMPARE(info.first(), QStringLiteral("1 Messwerte "));
        QCOMPARE(info.last(), QStringLiteral("10 Messwerte "));
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("f-"), 10000);   // the closing "-" gets no answer
        QCOMPARE(b.env.msg().count(), 0);

        // Far from the reference: the limit message, result 2.
        gReferenzRechts = 90.0;
        QCOMPARE(fnc_MeasureHebelarm(a).code, kHebelarmGrenzwert);
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Grenzwertüberschreitung"));
        QVERIFY(b.env.msg().last().prompt.contains("Der Messwert liegt"));
        QVERIFY(!b.env.msg().last().prompt.contains("Streubreite"));

        // No arm: invalid, not returned as done.
        b.sim.setHebelarm(RigSimulator::Hebelarm::None);
        QCOMPARE(fnc_MeasureHebelarm(a).code, kHebelarmGrenzwert);
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Ungültige Messung"));
    }

    void hebelarmMitEinerProbe()
    {
        // One sample has no spread: reported with 13004, and not a result
        // the calibration may keep (no side filled, the torques untouched).
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        const RigSimStandard s = b.sim.standard();
        gAnzahlStreu = 1;
        gOffsetMittel = s.offset;
        gNormalVK1 = s.vk1R;
        gErdschwereFaktor = 1.0;
        gReferenzRechts = 98.1;
        gReferenzLinks = -98.1;
        gGrenzwStreubreite = 0.05;
        gMomentRechts = 11.0;
        gMomentLinks = -12.0;
        b.sim.setMotor(1.0);   // direction right for the sample's VK1
        b.sim.setMotor(0.0);
        b.sim.setHebelarm(RigSimulator::Hebelarm::Right, 98.1);
        b.sim.setStreamPeriodMs(RigSimulator::Stream::Offset, 20);
        fnc_OpenRigPort();
        bool gefüllt = false;
        HebelarmAnzeige a;
        a.seiteFüllen = [&](const HebelarmErgebnis&) { gefüllt = true; };
        const HebelarmErgebnis e = fnc_MeasureHebelarm(a);
        QCOMPARE(e.proben, 1);
        QCOMPARE(e.code, kHebelarmAbbruch);
        QVERIFY(!gefüllt);
        QCOMPARE(gMomentRechts, 11.0);
        QCOMPARE(gMomentLinks, -12.0);
        QCOMPARE(b.env.msg().count(), 1);
        QVERIFY2(b.env.msg().last().prompt.startsWith("Fehler 13004- 11 "), qPrintable(b.env.msg().last().prompt));
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("f-"), 10000);   // the stream was stopped
        QVERIFY(!Timer1().isActive());
    }

    void hebelarmOhneDaten()
    {
        Bühne b;
        QVERIFY(b.ok);
        gAnzahlStreu = 10;
        b.sim.faults(Port::Rig).silent = true;
        fnc_OpenRigPort();
        HebelarmAnzeige a;
        QCOMPARE(fnc_MeasureHebelarm(a).code, kHebelarmAbbruch);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Nach 15 Sek kein Empfang"));
        QVERIFY(!Timer1().isActive());
    }

    void ergometerAbfrage_data()
    {
        QTest::addColumn<int>("stück");
        QTest::addColumn<QByteArray>("zusatz");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("whole") << 0 << QByteArray() << "60";
        QTest::newRow("n then 060") << 1 << QByteArray() << "60";
        QTest::newRow("split 2") << 2 << QByteArray() << "60";
    }
    void ergometerAbfrage()
    {
        QFETCH(int, stück);
        QFETCH(QString, erwartet);
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        b.sim.setMotor(60.0);
        b.sim.faults(Port::Ergo).chunkSize = stück;
        b.sim.faults(Port::Ergo).chunkGapMs = 200;   // 10 ms between pieces
        QString box;
        rigAnzeige().ergometerDrehzahl = [&](const QString& t) { box = t; };
        const auto n = fnc_ReadErgometerDrehzahl();
        QVERIFY(n.has_value());
        QCOMPARE(*n, erwartet);
        QCOMPARE(box, erwartet);
        QCOMPARE(b.sim.received(Port::Ergo), QByteArray("D\r"));
        QCOMPARE(b.env.msg().count(), 0);
    }

    void ergometerStummUndFalsch()
    {
        Bühne b;
        QVERIFY(b.ok);
        QString box = "alt";
        rigAnzeige().ergometerDrehzahl = [&](const QString& t) { box = t; };
        b.sim.faults(Port::Ergo).silent = true;
        QElapsedTimer t;
        t.start();
        QVERIFY(!fnc_ReadErgometerDrehzahl());
        QVERIFY2(t.elapsed() >= 5000 * kFaktor, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(box, QStringLiteral("alt"));
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Keine Kommunikation mit dem Ergometer!!"));
        QCOMPARE(gTimeoutErgometer, 0);

        // A reply that stops after "n1": no complete reply, box unchanged.
        // The reply comes: the ergometer's own 5 s to wait for it.
        b.volleFristen();
        b.sim.faults(Port::Ergo).silent = false;
        b.sim.setMotor(123.0);
        b.sim.faults(Port::Ergo).dropByteIndex = 2;   // "n13\r": still four bytes, but CR in a digit place
        QVERIFY(!fnc_ReadErgometerDrehzahl());
        QCOMPARE(box, QStringLiteral("alt"));
        QVERIFY(b.env.msg().last().prompt.startsWith("Fehler mSI 1 - "));
    }

    void ergometerSpaeteAntwort_data()
    {
        // The ergometer answers the first query only after its 5 s have
        // passed; the late reply is in before the next query starts, or it
        // comes in while the next query starts.
        QTest::addColumn<bool>("beimStart");   // comes once the next query has begun
        QTest::newRow("in before the next query") << false;
        QTest::newRow("arriving as the next query starts") << true;
    }
    void ergometerSpaeteAntwort()
    {
        // A reply that comes after its query gave up is never the answer to
        // the next query: old input is dropped before each query.
        QFETCH(bool, beimStart);
        TestUmgebung env{0.3};   // 5 s -> 1.5 s
        gSprache = 1;
        gAppAktiv = kWahr;
        PtyPaar ergometer;
        QVERIFY2(ergometer.ok() && ergometer.verlinkeAlsPort(4), qPrintable(ergometer.fehler()));
        MSComm2().setCommPort(4);
        // The ergometer: answers "D" after 25 ms with the speed of the moment,
        // once it is awake.
        bool wach = false;
        QByteArray gehört;
        QSocketNotifier ohr(ergometer.masterFd(), QSocketNotifier::Read);
        connect(&ohr, &QSocketNotifier::activated, this, [&] {
            gehört += ergometer.liesAlles(0);
            if (wach && gehört.endsWith("D\r"))
                später(25, [&] { ergometer.schreibe("n123\r"); });
        });

        QVERIFY(!fnc_ReadErgometerDrehzahl());
        QCOMPARE(env.msg().last().prompt, QStringLiteral("Keine Kommunikation mit dem Ergometer!!"));
        wach = true;
        // The next query is answered: it waits with the ergometer's own 5 s,
        // and drops old input until the line has been quiet for its own time.
        setzeZeitFaktor(1.0);
        if (!beimStart) {
            QVERIFY(ergometer.schreibe("n060\r"));
        } else {
            // From the first pass of the next query's wait: the query has
            // begun and dropped what was waiting, and has not yet gone out.
            QTimer::singleShot(0, this, [&] { ergometer.schreibe("n060\r"); });
        }
        const auto n = fnc_ReadErgometerDrehzahl();
        QVERIFY(n.has_value());
        QCOMPARE(*n, QStringLiteral("123"));
        QCOMPARE(gehört, QByteArray("D\rD\r"));
        QCOMPARE(env.msg().count(), 1);
        MSComm2().setPortOpen(false);
    }

    void ergometerLastBefehl()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        QVERIFY(fnc_ErgometerSenden("W050[13]"));
        QVERIFY(RigSimulator::waitFor([&] { return b.sim.ergoLoad() == 50; }, 10000));
        QVERIFY(fnc_ErgometerSenden("W000[13]", true, true));
        QVERIFY(RigSimulator::waitFor([&] { return b.sim.ergoLoad() == 0; }, 10000));
        QVERIFY(!MSComm2().PortOpen());
        QVERIFY(!fnc_ErgometerSenden("W]"));   // expansion error: nothing sent
        QVERIFY(b.env.msg().last().prompt.startsWith("Fehler mSI 4 - "));
    }
};

QTEST_GUILESS_MAIN(TstRigVerkehr)
#include "tst_rigtraffic.moc"
