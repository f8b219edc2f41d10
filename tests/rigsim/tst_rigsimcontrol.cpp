// Moving the simulated rig from outside: the command lines, the arm's torque
// by the local gravity, the arm that follows a calibration by itself, and the
// program reading its commands from the FIFO beside the links.
#include "rigsim.h"
#include "rigsim_steuerung.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

class TestRigsimControl : public QObject {
    Q_OBJECT

private slots:
    // Each row is one command line and whether its reply should begin with "ok"; the rows pair an
    // accepted form with a rejected neighbour, such as "mode 3" against "mode 300", or
    // "stream-drop 8" against "stream-drop 9".
    void commands_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("ok");
        QTest::newRow("arm left") << "arm left" << true;
        // Padding inside and around the words is tolerated, so the line is split on runs of
        // whitespace rather than single spaces.
        QTest::newRow("arm off") << "  arm   off " << true;
        QTest::newRow("arm up") << "arm up" << false;
        QTest::newRow("mode") << "mode 3" << true;
        QTest::newRow("mode out of range") << "mode 300" << false;
        QTest::newRow("drift") << "zero-drift -4.5" << true;
        QTest::newRow("gain drift") << "gain-drift 2" << true;
        QTest::newRow("g") << "g 9.81" << true;
        QTest::newRow("g no number") << "g x" << false;
        QTest::newRow("auto") << "auto on" << true;
        QTest::newRow("unknown") << "fly" << false;
        // An empty line is not an error; it is answered as accepted.
        QTest::newRow("empty line") << "" << true;
        QTest::newRow("load") << "load 150" << true;
        QTest::newRow("load negative") << "load -5" << false;
        QTest::newRow("power factor") << "power-factor 1.03" << true;
        QTest::newRow("power factor zero") << "power-factor 0" << false;
        QTest::newRow("ergo offset") << "ergo-offset -1.5" << true;
        QTest::newRow("power error") << "power-error 100 0.94" << true;
        QTest::newRow("power error clear") << "power-error clear" << true;
        QTest::newRow("power error factor zero") << "power-error 100 0" << false;
        QTest::newRow("power error no load") << "power-error x 1.1" << false;
        QTest::newRow("display") << "display" << true;
        QTest::newRow("stream drop") << "stream-drop 8" << true;
        QTest::newRow("stream drop rate count") << "stream-drop 2 0.25 10" << true;
        QTest::newRow("stream drop past the frame") << "stream-drop 9" << false;
        QTest::newRow("stream drop rate above 1") << "stream-drop 2 1.5" << false;
        QTest::newRow("stream corrupt") << "stream-corrupt 7 0.5" << true;
        QTest::newRow("stream cut") << "stream-cut 4 0.5 3" << true;
        // A cut after 0 bytes is refused, while 4 and 6 are accepted elsewhere, so the cut
        // position must be at least 1.
        QTest::newRow("stream cut of nothing") << "stream-cut 0" << false;
        QTest::newRow("stream cut past the frame") << "stream-cut 9" << false;
        QTest::newRow("stream pause") << "stream-pause 3 25000" << true;
        QTest::newRow("stream pause no time") << "stream-pause 3" << false;
        QTest::newRow("stream faults off") << "stream-faults off" << true;
    }
    // The stream knobs reach the model's faults, and "off" takes them all back.
    void streamKnobsReachTheFaults()
    {
        RigSimulator sim;
        RigSimSteuerung s(sim);
        // A const reference into the model, so each later QCOMPARE sees the values the commands
        // have just written.
        const auto& f = sim.faults(RigSimulator::Port::Rig);
        s.befehl(QStringLiteral("stream-drop 5 0.25 7"));
        QCOMPARE(f.streamDropByte, 5);
        QCOMPARE(f.streamFaultRate, 0.25);
        QCOMPARE(f.streamFaultFrames, 7);
        // Given only a byte, the rate falls back to 1.0 and the frame count to -1 instead of
        // keeping 0.25 and 7 from the line before.
        s.befehl(QStringLiteral("stream-corrupt 3"));
        QCOMPARE(f.streamCorruptByte, 3);
        QCOMPARE(f.streamFaultRate, 1.0);
        QCOMPARE(f.streamFaultFrames, -1);
        s.befehl(QStringLiteral("stream-cut 6 0.5 2"));
        QCOMPARE(f.streamCutAfter, 6);
        QCOMPARE(f.streamFaultRate, 0.5);
        QCOMPARE(f.streamFaultFrames, 2);
        s.befehl(QStringLiteral("stream-pause 4 18000"));
        QCOMPARE(f.streamPauseAfterFrames, 4);
        QCOMPARE(f.streamPauseMs, 18000);
        // Only the four positions are checked to return to -1; the rate and frame count are not
        // compared after "off".
        s.befehl(QStringLiteral("stream-faults off"));
        QCOMPARE(f.streamDropByte, -1);
        QCOMPARE(f.streamCorruptByte, -1);
        QCOMPARE(f.streamCutAfter, -1);
        QCOMPARE(f.streamPauseAfterFrames, -1);
    }
    void commands()
    {
        QFETCH(QString, zeile);
        QFETCH(bool, ok);
        RigSimulator sim;
        RigSimSteuerung s(sim);
        // Only the "ok" prefix is judged, so the rest of each reply can change without breaking
        // this test.
        QCOMPARE(s.befehl(zeile).startsWith(QStringLiteral("ok")), ok);
    }

    void modeAndDriftsReachTheModel()
    {
        RigSimulator sim;
        RigSimSteuerung s(sim);
        s.befehl(QStringLiteral("mode 3"));
        QCOMPARE(int(sim.betriebsart()), 3);
        // The ergometer's load and display, as its console sets them.
        s.befehl(QStringLiteral("load 150"));
        QCOMPARE(sim.ergoLoad(), 150.0);
        s.befehl(QStringLiteral("power-factor 1.03"));
        QCOMPARE(sim.ergoPowerFactor(), 1.03);
        // The display reading is the motor speed plus the ergo offset: 60 + 2 gives "ok display 62
        // 1/min".
        sim.setMotor(60);
        s.befehl(QStringLiteral("ergo-offset 2"));
        QCOMPARE(s.befehl(QStringLiteral("display")), QStringLiteral("ok display 62 1/min"));
    }

    // A brake error that depends on the set load: one run gives both verdicts.
    void powerErrorDependsOnLoad()
    {
        RigSimulator sim;
        RigSimSteuerung s(sim);
        // Without noise the power equals the model's exact value, so a tolerance of 1e-6 suffices.
        sim.setNoise(0);
        sim.setMotor(60);
        // The factor applies only at the named load: at 100 the power is 100 × 0.94 = 94, at 40 it
        // stays 40, and after "clear" 100 gives 100 again.
        s.befehl(QStringLiteral("power-error 100 0.94"));
        sim.setErgoLoad(100);
        QVERIFY(qAbs(sim.powerNow() - 94.0) < 1e-6);
        sim.setErgoLoad(40);
        QVERIFY(qAbs(sim.powerNow() - 40.0) < 1e-6);
        s.befehl(QStringLiteral("power-error clear"));
        sim.setErgoLoad(100);
        QVERIFY(qAbs(sim.powerNow() - 100.0) < 1e-6);
    }

    // A wrong g shows: the arm's torque is reference × g ÷ 9.8108.
    void armTorqueFollowsGravity()
    {
        RigSimulator sim;
        RigSimSteuerung s(sim);
        // With the default g the torque equals the 98.1 reference exactly; after "g 9.8" it
        // becomes 98.1 × 9.8 ÷ 9.8108 ≈ 97.992.
        QCOMPARE(s.armMoment(), 98.1);
        s.befehl(QStringLiteral("g 9.8"));
        QVERIFY(qAbs(s.armMoment() - 98.1 * 9.8 / 9.8108) < 1e-12);
        // A new reference keeps the g already set, so 50 turns into about 49.945.
        s.befehl(QStringLiteral("torque 50"));
        QVERIFY(qAbs(s.armMoment() - 50 * 9.8 / 9.8108) < 1e-12);
    }

    // Left once the correction frames arrived, right after the first lever-arm
    // stream, off after the second; a motor start in between takes it off.
    void armFollowsTheCalibration()
    {
        RigSimulator sim;
        sim.setNoise(0);
        RigSimSteuerung s(sim);
        s.setAutomatik(true);
        // A stream that arrives before any correction leaves the arm off.
        s.ereignis(QStringLiteral("stream f stop after 176 frames"));   // the correction's own stream
        QCOMPARE(phase(sim), RigSimulator::Hebelarm::None);
        s.ereignis(QStringLiteral("zero correction 100000 (00 01 86 A0)"));
        s.ereignis(QStringLiteral("scale correction 10000 (27 10)"));
        // After the scale correction the arm is Left and carries the 98.1 reference torque.
        QCOMPARE(phase(sim), RigSimulator::Hebelarm::Left);
        QCOMPARE(sim.hebelarmTorque(), 98.1);
        s.ereignis(QStringLiteral("stream f stop after 21 frames"));
        QCOMPARE(phase(sim), RigSimulator::Hebelarm::Right);
        s.ereignis(QStringLiteral("stream f stop after 21 frames"));
        QCOMPARE(phase(sim), RigSimulator::Hebelarm::None);
        // A correction before a test: the motor start takes the arm off again.
        s.ereignis(QStringLiteral("scale correction 10000 (27 10)"));
        QCOMPARE(phase(sim), RigSimulator::Hebelarm::Left);
        // The motor start event takes the arm off even though no lever-arm stream followed.
        s.ereignis(QStringLiteral("execute 'E-2100': 60.00 1/min right"));
        QCOMPARE(phase(sim), RigSimulator::Hebelarm::None);
    }

    void programReadsTheFifo()
    {
        QTemporaryDir d;
        QProcess p;
        // The ports and the FIFO are created in the temporary folder; the time factor of 0.01
        // shortens the simulated waits, and noise is off.
        p.start(RIGSIM_EXECUTABLE, {"--ports", d.path(), "--time-factor", "0.01", "--no-noise"});
        QVERIFY(p.waitForStarted(30000));
        const QString fifo = d.filePath("control");
        // Opening a FIFO for writing blocks until a reader exists, so the test waits until the
        // program has created it.
        QVERIFY(RigSimulator::waitFor([&] { return QFileInfo::exists(fifo); }, 30000));
        {
            QFile f(fifo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("mode 3\n");
        }
        // O_NONBLOCK makes each read in the polling loop return at once instead of hanging when no
        // byte has come.
        const int fd = ::open(QFile::encodeName(d.filePath("com1")).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        termios t{};
        tcgetattr(fd, &t);
        // Raw mode passes the single bytes through unchanged by line editing or translation.
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
        QByteArray antwort;
        QByteArray ausgabe;
        // The program's "ok mode 3" on stdout shows the FIFO line has been handled, so the query
        // below sees the new mode.
        QVERIFY(RigSimulator::waitFor([&] {
            ausgabe += p.readAllStandardOutput();
            return ausgabe.contains("ok mode 3");
        }, 10000));
        QVERIFY(::write(fd, "#", 1) == 1);
        QVERIFY(RigSimulator::waitFor([&] {
            char c;
            if (::read(fd, &c, 1) == 1)
                antwort.append(c);
            return !antwort.isEmpty();
        }, 10000));
        ::close(fd);
        // The reply to "#" is expected to be the single byte 3, the mode written through the FIFO.
        QCOMPARE(antwort, QByteArray("\x03"));
        p.terminate();
        QVERIFY(p.waitForFinished(30000));
        // A normal termination removes the FIFO from the folder.
        QVERIFY(!QFileInfo::exists(fifo));
    }

private:
    static RigSimulator::Hebelarm phase(const RigSimulator& sim) { return sim.hebelarm(); }
};

QTEST_GUILESS_MAIN(TestRigsimControl)
#include "tst_rigsimcontrol.moc"
