// The simulator as the program sees it: bytes written to the link, bytes read
// back. Each test opens the slave link with plain POSIX calls and talks to the
// simulator running in this process's event loop.
#include "rigsim.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using Port = RigSimulator::Port;
using Stream = RigSimulator::Stream;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// The limit of a read that awaits a reply: it ends as soon as the reply is
// in, and no load delays a reply that long.
constexpr int kAntwortMs = 10000;
// The limit for the simulator's program to start, to come up or to end.
constexpr int kProgrammMs = 30000;

// One end of a line, as a program would hold it. `gelesen` tells how many
// bytes the simulator in this process has read from the line so far (none
// for a simulator that runs as a program of its own).
class Line {
public:
    explicit Line(const QString& path, std::function<qsizetype()> gelesen = {}) : m_gelesen(std::move(gelesen))
    {
        open(path);
    }
    ~Line() { close(); }
    void open(const QString& path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd >= 0) {
            termios t{};
            tcgetattr(m_fd, &t);
            cfmakeraw(&t);
            tcsetattr(m_fd, TCSANOW, &t);
        }
    }
    void close()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    bool ok() const { return m_fd >= 0; }
    // Returns once the simulator has read the bytes (before the next write
    // and before what the test looks at next), however late this process runs.
    void write(const QByteArray& b)
    {
        const qsizetype vorher = m_gelesen ? m_gelesen() : 0;
        QVERIFY(::write(m_fd, b.constData(), size_t(b.size())) == b.size());
        if (m_gelesen)
            QVERIFY(RigSimulator::waitFor([&] { return m_gelesen() >= vorher + b.size(); }, kAntwortMs));
        else
            RigSimulator::waitFor([] { return false; }, 3);   // the other process's turn
    }
    // Everything that arrives until `n` bytes are there or `ms` pass.
    QByteArray read(int n, int ms)
    {
        QByteArray got;
        RigSimulator::waitFor([&] {
            drain(got);
            return n > 0 && got.size() >= n;
        }, ms);
        drain(got);
        return got;
    }
    // Everything that arrives within `ms`.
    QByteArray readFor(int ms) { return read(-1, ms); }

private:
    void drain(QByteArray& got)
    {
        char buf[4096];
        for (;;) {
            const ssize_t k = ::read(m_fd, buf, sizeof buf);
            if (k > 0) got.append(buf, int(k));
            else break;
        }
    }
    int m_fd = -1;
    std::function<qsizetype()> m_gelesen;
};

// The frames of one tag in a byte run, each without its two start bytes.
QList<QByteArray> frames(const QByteArray& bytes, char second, int payload)
{
    QList<QByteArray> out;
    int i = bytes.indexOf(QByteArray("\xFF") + second);
    while (i >= 0 && i + 2 + payload <= bytes.size()) {
        out.append(bytes.mid(i + 2, payload));
        i += 2 + payload;
        if (i + 1 < bytes.size() && (quint8(bytes[i]) != 0xFF || bytes[i + 1] != second)) break;
    }
    return out;
}

// The pace of a "6" stream, counted as the simulator sends it: the frames
// it has sent when a timer of the test falls due `fristMs` after the stream
// started, and the frames in all in the stream's time (`dauer`: from before
// the command went out until the "-" was taken, so at least as long as the
// stream ran). The stream's own timer ticks that fell due before the test's
// timer run before it in the same event loop, however late this process
// runs, and each sends every frame due by the simulator's clock by then.
struct Tempo {
    int beiFrist = -1;
    int gesamt = 0;
    qint64 dauer = 0;
    QByteArray gelesen;   // what reached the line
};

Tempo tempo(Line& rig, const RigSimulator& sim, int fristMs)
{
    Tempo t;
    const auto gesendet = [&sim] { return int(frames(sim.sent(Port::Rig), char(0xFF), 7).size()); };
    QElapsedTimer seit;
    seit.start();
    rig.write("6");
    QTimer frist;
    frist.setSingleShot(true);
    frist.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frist, &QTimer::timeout, [&] { t.beiFrist = gesendet(); });
    frist.start(fristMs);
    RigSimulator::waitFor([&] {
        t.gelesen += rig.readFor(0);
        return t.beiFrist >= 0;
    }, fristMs + kAntwortMs);
    rig.write("-");
    t.dauer = seit.elapsed();
    t.gesamt = gesendet();
    const int fehlt = t.gesamt * 9 - int(t.gelesen.size());
    if (fehlt > 0)
        t.gelesen += rig.read(fehlt, kAntwortMs);
    return t;
}

}  // namespace

class TestRigSim : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<RigSimulator> sim;
    std::unique_ptr<Line> rig, ergo;

    void loadAndExecute(const QByteArray& cmd)
    {
        rig->write("-");
        rig->write("*" + cmd);
        rig->write("+");
        QCOMPARE(rig->read(cmd.size(), kAntwortMs), cmd);
        rig->write(">");
        rig->write(">");
        rig->write(">");
    }

private slots:
    void init()
    {
        sim = std::make_unique<RigSimulator>();
        sim->setTimeFactor(0.01);
        sim->setNoise(0);
        sim->setSixRounds(false);   // the "6" stream at its fixed period, which the counts below assume
        QVERIFY2(sim->start(m_dir.filePath("ports")), qPrintable(sim->errorString()));
        QVERIFY(QFileInfo(m_dir.filePath("ports/com1")).isSymLink());
        QVERIFY(QFileInfo(m_dir.filePath("ports/com4")).isSymLink());
        rig = std::make_unique<Line>(m_dir.filePath("ports/com1"), [this] { return sim->received(Port::Rig).size(); });
        ergo = std::make_unique<Line>(m_dir.filePath("ports/com4"), [this] { return sim->received(Port::Ergo).size(); });
        QVERIFY(rig->ok() && ergo->ok());
    }
    void cleanup()
    {
        rig.reset();
        ergo.reset();
        sim.reset();
        QVERIFY(!QFileInfo::exists(m_dir.filePath("ports/com1")) && !QFileInfo(m_dir.filePath("ports/com1")).isSymLink());
    }

    // Load, echo, execute: the echo is the command's own characters, nothing
    // before or after; "*" itself gets no answer; three ">" execute it once.
    void motorCommand_data()
    {
        QTest::addColumn<QByteArray>("cmd");
        QTest::addColumn<double>("rpm");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("direction");
        QTest::newRow("E right 60") << QByteArray("E-2100") << 60.0 << true << 1;
        QTest::newRow("E left 60") << QByteArray("E 2100") << -60.0 << true << 2;
        QTest::newRow("E right 130") << QByteArray("E-4550") << 130.0 << true << 1;
        QTest::newRow("E five digits") << QByteArray("E-10000") << 10000 / 35.0 << true << 1;
        QTest::newRow("E speed 0") << QByteArray("E-0000") << 0.0 << true << 1;
        QTest::newRow("A off") << QByteArray("A-0000") << 0.0 << false << 1;
    }
    void motorCommand()
    {
        QFETCH(QByteArray, cmd);
        QFETCH(double, rpm);
        QFETCH(bool, on);
        QFETCH(int, direction);
        rig->write("-");
        rig->write("*" + cmd);
        QCOMPARE(rig->readFor(30), QByteArray());
        QCOMPARE(sim->loadedCommand(), QString::fromLatin1(cmd));
        rig->write("+");
        QCOMPARE(rig->read(cmd.size(), kAntwortMs), cmd);
        QCOMPARE(rig->readFor(30), QByteArray());   // nothing after the echo
        QVERIFY(sim->executedCommands().isEmpty());
        rig->write(">");
        rig->write(">");
        rig->write(">");
        QCOMPARE(sim->executedCommands(), QStringList{QString::fromLatin1(cmd)});
        QCOMPARE(sim->motorOn(), on);
        QCOMPARE(sim->direction(), direction);
        QVERIFY(RigSimulator::waitFor([&] { return qFuzzyCompare(1 + sim->motorSpeed(), 1 + rpm); }, 10000));
        QCOMPARE(rig->readFor(20), QByteArray());   // execute has no answer
        QCOMPARE(sim->received(Port::Rig), "-*" + cmd + "+>>>");
    }

    // The ramp takes time: 60 1/min are not there at once, but within its
    // time, and "E" with speed 0 brings the motor back to rest. Right after a
    // command the speed has moved no further than the ramp allows in the time
    // since before the command went out (a second real from 0 to 60): a
    // loaded machine can only let it move on further meanwhile.
    void motorRampsAndStops()
    {
        sim->setTimeFactor(0.2);
        sim->setRampRate(12);   // 0 -> 60 in 5 s, scaled 1 s real
        // 1/min per real ms; the simulator's clock counts whole ms and may
        // count one more than has passed.
        const double proMs = 12.0 / 1000.0 / 0.2;
        QElapsedTimer seit;
        seit.start();
        loadAndExecute("E-2100");
        const double hoch = sim->motorSpeed();
        const qint64 hochNach = seit.elapsed();
        QVERIFY2(hoch <= proMs * double(hochNach + 1), qPrintable(QStringLiteral("%1 after %2 ms").arg(hoch).arg(hochNach)));
        QVERIFY(RigSimulator::waitFor([&] { return sim->motorSpeed() == 60; }, 10000));
        seit.restart();
        loadAndExecute("E-0000");
        const double runter = sim->motorSpeed();
        const qint64 runterNach = seit.elapsed();
        QVERIFY2(runter >= 60 - proMs * double(runterNach + 1),
                 qPrintable(QStringLiteral("%1 after %2 ms").arg(runter).arg(runterNach)));
        QVERIFY(RigSimulator::waitFor([&] { return sim->motorSpeed() == 0; }, 10000));
        QVERIFY(sim->motorOn());
        loadAndExecute("A-0000");
        QVERIFY(!sim->motorOn());
    }

    // "-" drops a loaded command: no echo, and ">" does nothing.
    void abortDropsLoadedCommand()
    {
        rig->write("*E-2100");
        rig->write("-");
        rig->write("+");
        QCOMPARE(rig->readFor(40), QByteArray());
        rig->write(">");
        QVERIFY(sim->executedCommands().isEmpty());
        // the "-" inside a command is its sign, not an abort
        rig->write("*A-0000+");
        QCOMPARE(rig->read(6, kAntwortMs), QByteArray("A-0000"));
    }

    // Mode query, reset and serial number: exact answers.
    void shortReplies()
    {
        rig->write("#");
        QCOMPARE(rig->read(1, kAntwortMs), hex("07"));
        QCOMPARE(rig->readFor(20), QByteArray());
        sim->setBetriebsart(0);
        rig->write("#");
        QCOMPARE(rig->read(1, kAntwortMs), hex("00"));

        sim->setMotor(60);
        rig->write("r");
        QCOMPARE(rig->read(3, kAntwortMs), QByteArray("Ok1"));
        QCOMPARE(rig->readFor(20), QByteArray());
        QCOMPARE(sim->resetCount(), 1);
        QVERIFY(!sim->motorOn());

        rig->write("N");
        QCOMPARE(rig->read(8, kAntwortMs), rigsimStandard().serienNr.toLatin1());
        QCOMPARE(rig->readFor(20), QByteArray());
    }

    // The reset answers only after the controller's restart time, timed from
    // before the "r" went out: a loaded machine can only make it later.
    void resetTakesItsTime()
    {
        sim->setTimeFactor(1);
        sim->setResetDelayMs(150);
        QElapsedTimer seit;
        seit.start();
        rig->write("r");
        QCOMPARE(rig->read(3, kAntwortMs), QByteArray("Ok1"));
        QVERIFY2(seit.elapsed() >= 150, qPrintable(QString::number(seit.elapsed())));
    }

    // Every stream: its tag, its layout, its scaling, and it ends at "-".
    void streams_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<double>("rpm");
        // 60 1/min right, 100 W: torque 100 / (2 pi) = 15.915 N m
        QTest::newRow("g speed 60*35") << QByteArray("g") << 0xFB << hex("0834") << 60.0;
        QTest::newRow("g standstill") << QByteArray("g") << 0xFB << hex("0000") << 0.0;
        QTest::newRow("6 values") << QByteArray("6") << 0xFF << hex("1770" "0638" "002710") << 60.0;
        QTest::newRow("6 at rest") << QByteArray("6") << 0xFF << hex("0000" "0000" "000000") << 0.0;
        QTest::newRow("f zero 10000.0") << QByteArray("f") << 0xFA << hex("0186A0") << 0.0;
        QTest::newRow("t gain right 15000.0") << QByteArray("t") << 0xFD << hex("0249F0") << 0.0;
        QTest::newRow("c dynamic tenths") << QByteArray("c") << 0xFE << hex("0258" "009F") << 60.0;
    }
    void streams()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, tag);
        QFETCH(QByteArray, payload);
        QFETCH(double, rpm);
        sim->setMotor(rpm);
        loadAndExecute(rpm > 0 ? "E-2100" : "E-0000");   // direction right
        sim->setMotor(rpm);
        sim->setErgoLoad(100);
        rig->write(command);
        const QByteArray got = rig->read(5 * (payload.size() + 2), kAntwortMs);
        QCOMPARE(quint8(got[0]), quint8(0xFF));
        QCOMPARE(quint8(got[1]), quint8(tag));
        const QList<QByteArray> f = frames(got, char(tag), int(payload.size()));
        QVERIFY2(f.size() >= 3, qPrintable(rigsimHex(got)));
        for (const QByteArray& one : f) QCOMPARE(rigsimHex(one), rigsimHex(payload));
        QCOMPARE(got.size() % (payload.size() + 2), 0);   // whole frames, nothing between
        rig->write("-");
        rig->readFor(20);
        QCOMPARE(sim->stream(), Stream::None);
        QCOMPARE(rig->readFor(60), QByteArray());
    }

    // While a stream runs the controller listens for "-" only.
    void streamIgnoresOtherCommands()
    {
        rig->write("g");
        rig->read(8, kAntwortMs);
        rig->write("#");
        const QByteArray more = rig->readFor(30);
        QVERIFY(!more.contains('\x07'));
        rig->write("-");
        rig->readFor(20);
        rig->write("#");
        QCOMPARE(rig->read(1, kAntwortMs), hex("07"));
    }

    // The "6" stream comes at its own pace: about one frame per period. At
    // 3.5 periods two have gone out at least, and never more than one a
    // period in the stream's time.
    void valueStreamRate()
    {
        sim->setTimeFactor(0.1);   // 1000 ms -> 100 ms
        sim->setMotor(60);
        const Tempo t = tempo(*rig, *sim, 350);
        QVERIFY2(t.beiFrist >= 2, qPrintable(QString::number(t.beiFrist)));
        QVERIFY2(t.gesamt <= t.dauer / 100 + 1, qPrintable(QStringLiteral("%1 in %2 ms").arg(t.gesamt).arg(t.dauer)));
        QCOMPARE(int(frames(t.gelesen, char(0xFF), 7).size()), t.gesamt);   // whole on the line
    }

    // Six-round mode: one frame per six rounds, so twice the speed gives
    // about twice the frames; the event log follows the ergometer's display.
    // At least `min` by 600 ms after the stream started, and never more than
    // one per six rounds in the stream's time.
    void sixRoundStreamFollowsSpeed_data()
    {
        QTest::addColumn<double>("rpm");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("msProFrame");
        // time factor 0.02: 60 1/min -> 120 ms, 120 1/min -> 60 ms per frame
        QTest::newRow("60") << 60.0 << 3 << 120;
        QTest::newRow("120") << 120.0 << 7 << 60;
    }
    void sixRoundStreamFollowsSpeed()
    {
        QFETCH(double, rpm);
        QFETCH(int, min);
        QFETCH(int, msProFrame);
        QStringList events;
        sim->setEventCallback([&](const QString& e) { events << e; });
        sim->setTimeFactor(0.02);
        sim->setSixRounds(true);
        sim->setMotor(rpm);
        const Tempo t = tempo(*rig, *sim, 600);
        sim->setEventCallback({});
        QVERIFY2(t.beiFrist >= min, qPrintable(QString::number(t.beiFrist)));
        QVERIFY2(t.gesamt <= t.dauer / msProFrame + 1, qPrintable(QStringLiteral("%1 in %2 ms").arg(t.gesamt).arg(t.dauer)));
        QCOMPARE(int(frames(t.gelesen, char(0xFF), 7).size()), t.gesamt);
        QVERIFY2(events.contains(QString("ergometer display %1 1/min").arg(int(rpm))), qPrintable(events.join('|')));
    }

    // A stream tail: after "-" the rest of a frame still arrives, then nothing.
    void streamTailAfterStop()
    {
        sim->setStreamTail(4);
        sim->setMotor(60);
        rig->write("6");
        rig->read(9, kAntwortMs);
        rig->write("-");
        rig->readFor(5);
        QTRY_COMPARE_WITH_TIMEOUT(sim->stream(), Stream::None, kAntwortMs);
        rig->readFor(50);   // whatever was still under way
        rig->write("6");
        QByteArray f = rig->read(9, kAntwortMs);
        rig->write("-");
        // The tail comes once the controller has taken the "-".
        QByteArray nach = rig->read(4, kAntwortMs);
        nach += rig->readFor(60);
        QVERIFY2(nach.size() >= 4 && nach.size() % 9 == 4, qPrintable(rigsimHex(nach)));
        QCOMPARE(quint8(nach.right(4)[0]), quint8(0xFF));
        QCOMPARE(rig->readFor(60), QByteArray());
    }

    // Motor to speed 0, then the "g" stream shows values falling below 500.
    // The ramp down waits until the stream has shown the speed it starts
    // from: however late this process runs, the first frame is not already
    // the standstill.
    void standstillVisibleInSpeedStream()
    {
        sim->setTimeFactor(0.2);
        loadAndExecute("E-2100");
        QVERIFY(RigSimulator::waitFor([&] { return sim->motorSpeed() == 60; }, 10000));
        sim->setRampRate(0);   // the motor holds its speed
        loadAndExecute("E-0000");
        rig->write("-");
        rig->write("g");
        QByteArray all = rig->read(4, kAntwortMs);
        QVERIFY(!frames(all, char(0xFB), 2).isEmpty());
        sim->setRampRate(120);
        RigSimulator::waitFor([&] {
            all += rig->readFor(5);
            const auto f = frames(all, char(0xFB), 2);
            return !f.isEmpty() && (quint8(f.last()[0]) * 256 + quint8(f.last()[1])) == 0;
        }, 10000);
        const auto f = frames(all, char(0xFB), 2);
        QVERIFY(f.size() >= 2);
        QVERIFY(quint8(f.first()[0]) * 256 + quint8(f.first()[1]) > 500);
        QCOMPARE(quint8(f.last()[0]) * 256 + quint8(f.last()[1]), 0);
        rig->write("-");
    }

    // The lever arm moves the zero samples by torque * 50 / VK1 of the direction.
    void leverArmSamples_data()
    {
        QTest::addColumn<QByteArray>("cmd");
        QTest::addColumn<int>("side");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("right, VK1_R 1.0: 14905.0") << QByteArray("E-0000") << int(RigSimulator::Hebelarm::Right) << hex("02463A");
        QTest::newRow("left, VK1_L 1.002: 5104.8") << QByteArray("E 0000") << int(RigSimulator::Hebelarm::Left) << hex("00C768");
    }
    void leverArmSamples()
    {
        QFETCH(QByteArray, cmd);
        QFETCH(int, side);
        QFETCH(QByteArray, payload);
        loadAndExecute(cmd);
        sim->setHebelarm(RigSimulator::Hebelarm(side), 98.1);
        rig->write("f");
        const auto f = frames(rig->read(25, kAntwortMs), char(0xFA), 3);
        rig->write("-");
        QVERIFY(!f.isEmpty());
        QCOMPARE(rigsimHex(f.first()), rigsimHex(payload));
    }

    // "p" + 3 bytes and "w" + 2 bytes: no answer; payload bytes are data even
    // when they look like commands.
    void correctionFrames()
    {
        rig->write(hex("7000303A" "773039"));
        QCOMPARE(rig->readFor(30), QByteArray());
        QCOMPARE(sim->zeroCorrection(), 12346);
        QCOMPARE(sim->scaleCorrection(), 12345);
        rig->write(hex("702D2A2B" "772B3E"));
        QCOMPARE(sim->zeroCorrection(), 0x2D2A2B);
        QCOMPARE(sim->scaleCorrection(), 0x2B3E);
        QVERIFY(sim->loadedCommand().isEmpty());
        QVERIFY(sim->executedCommands().isEmpty());
        rig->write(hex("70FFFFFF"));
        QCOMPARE(sim->zeroCorrection(), 0xFFFFFF);
        rig->write("#");
        QCOMPARE(rig->read(1, kAntwortMs), hex("07"));
    }

    // Port 2: "W" lines set the load without an answer, "D" answers n + three
    // digits + CR; the load drives torque and power of the rig.
    void ergometer()
    {
        sim->setMotor(60);
        ergo->write("W150\r");
        QCOMPARE(ergo->readFor(30), QByteArray());
        QCOMPARE(sim->ergoLoad(), 150.0);
        ergo->write("D\r");
        QCOMPARE(ergo->read(5, kAntwortMs), QByteArray("n060\r"));
        ergo->write("W050\r");
        QCOMPARE(sim->ergoLoadHistory(), (QList<int>{150, 50}));
        QCOMPARE(qRound(sim->powerNow() * 100), 5000);
        QCOMPARE(qRound(sim->torqueNow() * 1000), qRound(50 / (2 * M_PI) * 1000));
        ergo->write("W7.5\r");   // not a load: ignored
        QCOMPARE(sim->ergoLoad(), 50.0);
        ergo->write("D");        // no CR yet: no answer
        QCOMPARE(ergo->readFor(30), QByteArray());
        ergo->write("\r");
        QCOMPARE(ergo->read(5, kAntwortMs), QByteArray("n060\r"));
        sim->setErgoSpeedFactor(1.1);
        sim->setMotor(130);
        ergo->write("D\r");
        QCOMPARE(ergo->read(5, kAntwortMs), QByteArray("n143\r"));
        sim->setMotor(0);
        ergo->write("D\r");
        QCOMPARE(ergo->read(5, kAntwortMs), QByteArray("n000\r"));
        // the rig's "6" frame carries the ergometer's power
        sim->setMotor(60);
        ergo->write("W200\r");
        rig->write("6");
        const auto f = frames(rig->read(18, kAntwortMs), char(0xFF), 7);
        rig->write("-");
        QVERIFY(!f.isEmpty());
        QCOMPARE(rigsimHex(f.first().mid(4)), rigsimHex(hex("004E20")));   // 200.00 W
    }

    // Fault knobs on the replies.
    void splitReply()
    {
        sim->setTimeFactor(1);
        sim->faults(Port::Rig).chunkSize = 3;
        // The second piece a second after the first: the first is read
        // alone unless this process runs that late, and the whole reply is
        // never there before the gap has passed (timed from before the
        // command went out, so a loaded machine can only make it later).
        sim->faults(Port::Rig).chunkGapMs = 1000;
        QElapsedTimer seit;
        seit.start();
        rig->write("*E-2100+");
        QByteArray antwort = rig->read(3, kAntwortMs);
        QCOMPARE(antwort.left(3), QByteArray("E-2"));
        if (antwort.size() < 6)
            antwort += rig->read(6 - int(antwort.size()), kAntwortMs);
        QCOMPARE(antwort, QByteArray("E-2100"));
        QVERIFY2(seit.elapsed() >= 1000, qPrintable(QString::number(seit.elapsed())));
        const auto log = sim->log(Port::Rig);
        QVERIFY(!log.isEmpty());
    }
    // The reply never comes before its delay (timed from before the command
    // went out, so a loaded machine can only make it later). That the delay
    // scales is shown by the order of timers in this one event loop, which
    // load cannot change: the scaled reply has gone out before a timer of the
    // unscaled delay, started as the simulator takes the command, fires.
    void delayedReply()
    {
        sim->setTimeFactor(1);
        sim->faults(Port::Rig).replyDelayMs = 120;
        QElapsedTimer t;
        t.start();
        rig->write("#");
        QCOMPARE(rig->read(1, kAntwortMs), hex("07"));
        QVERIFY2(t.elapsed() >= 120, qPrintable(QString::number(t.elapsed())));

        sim->setTimeFactor(0.1);   // the delay scales: 12 ms now
        sim->clearLog();
        int gesendetBeiUngeskaliert = -1;
        QTimer ungeskaliert;
        ungeskaliert.setSingleShot(true);
        connect(&ungeskaliert, &QTimer::timeout, [&] { gesendetBeiUngeskaliert = int(sim->sent(Port::Rig).size()); });
        sim->setReceiveCallback([&](Port, const QByteArray&) { ungeskaliert.start(120); });
        t.restart();
        rig->write("#");
        QCOMPARE(rig->read(1, kAntwortMs), hex("07"));
        QVERIFY2(t.elapsed() >= 12, qPrintable(QString::number(t.elapsed())));
        QVERIFY(RigSimulator::waitFor([&] { return gesendetBeiUngeskaliert >= 0; }, 10000));
        sim->setReceiveCallback({});
        QCOMPARE(gesendetBeiUngeskaliert, 1);
    }
    void droppedExtraCorruptSilent()
    {
        RigSimulator::Faults& f = sim->faults(Port::Rig);
        f.dropByteIndex = 2;
        rig->write("*E-2100+");
        QCOMPARE(rig->read(5, kAntwortMs), QByteArray("E-100"));
        QCOMPARE(rig->readFor(30), QByteArray());   // the byte is gone, not late
        rig->write("+");   // one shot: the next echo is whole
        QCOMPARE(rig->read(6, kAntwortMs), QByteArray("E-2100"));

        f.extraBytes = "\r";
        f.extraForReplies = 1;
        rig->write("+");
        QCOMPARE(rig->read(7, kAntwortMs), QByteArray("E-2100\r"));
        rig->write("r");
        QCOMPARE(rig->read(3, kAntwortMs), QByteArray("Ok1"));
        QCOMPARE(rig->readFor(30), QByteArray());   // the extra byte went with one reply only

        f.corruptEchoes = 1;
        rig->write("*E-2100+");   // the reset dropped the loaded command
        const QByteArray bad = rig->read(6, kAntwortMs);
        QCOMPARE(bad.size(), 6);
        QVERIFY(bad != "E-2100");
        rig->write("+");
        QCOMPARE(rig->read(6, kAntwortMs), QByteArray("E-2100"));

        f.silentFor = {'+'};
        rig->write("+");
        QCOMPARE(rig->readFor(40), QByteArray());
        rig->write("#");
        QCOMPARE(rig->read(1, kAntwortMs), hex("07"));
        f.silentFor.clear();
        f.silent = true;
        rig->write("#N6");
        QCOMPARE(rig->readFor(60), QByteArray());
        rig->write("-");
        f.silent = false;
        rig->write("N");
        QCOMPARE(rig->read(8, kAntwortMs), QByteArray("TN-20417"));

        // the ergometer port has its own knobs
        sim->faults(Port::Ergo).silentFor = {'D'};
        ergo->write("D\r");
        QCOMPARE(ergo->readFor(40), QByteArray());
    }
    void streamStopsAfterFrames()
    {
        sim->faults(Port::Rig).streamStopAfterFrames = 4;
        rig->write("f");
        QByteArray got = rig->read(4 * 5, kAntwortMs);
        got += rig->readFor(100);   // and nothing after them
        QCOMPARE(got.size(), 4 * 5);
        QCOMPARE(sim->stream(), Stream::Offset);
        rig->write("-");
        QCOMPARE(sim->stream(), Stream::None);
    }

    // Damaged frames: byte k left out or changed (XOR 5A) in a share of the
    // frames, evenly spread, after the first ones of each stream, as many as
    // asked; only in the streams named ("6" and "c" unless told otherwise).
    void streamFrameFaults_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<int>("size");   // bytes of a whole frame
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("byte");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("damaged");   // which of the first eight frames
        QTest::newRow("6: power byte lost in every other") << '6' << 9 << true << 8 << 0.5 << 0 << -1 << QList<int>{1, 3, 5, 7};
        QTest::newRow("6: speed byte changed in every third after two")
            << '6' << 9 << false << 3 << 1.0 / 3 << 2 << -1 << QList<int>{4, 7};
        QTest::newRow("c: speed byte lost, three frames") << 'c' << 6 << true << 2 << 1.0 << 0 << 3 << QList<int>{0, 1, 2};
        QTest::newRow("c: start byte changed") << 'c' << 6 << false << 1 << 0.5 << 0 << -1 << QList<int>{1, 3, 5, 7};
        QTest::newRow("g stays whole") << 'g' << 4 << true << 2 << 1.0 << 0 << -1 << QList<int>{};
    }
    void streamFrameFaults()
    {
        QFETCH(char, letter);
        QFETCH(int, size);
        QFETCH(bool, drop);
        QFETCH(int, byte);
        QFETCH(double, rate);
        QFETCH(int, skip);
        QFETCH(int, limit);
        QFETCH(QList<int>, damaged);
        auto& f = sim->faults(Port::Rig);
        (drop ? f.streamDropByte : f.streamCorruptByte) = byte;
        f.streamFaultRate = rate;
        f.streamFaultSkip = skip;
        f.streamFaultFrames = limit;
        sim->setMotor(60);
        rig->write(QByteArray(1, letter));
        const QByteArray got = rig->read(8 * size + 2, kAntwortMs);
        rig->write("-");
        QVERIFY(got.size() >= 8 * size);
        // A whole frame to compare with (noise off, steady motor: all alike).
        int whole = 0;
        while (damaged.contains(whole))
            ++whole;
        int at = 0;
        for (int k = 0; k < whole; ++k)
            at += damaged.contains(k) && drop ? size - 1 : size;
        const QByteArray ref = got.mid(at, size);
        QCOMPARE(quint8(ref[0]), quint8(0xFF));
        at = 0;
        for (int k = 0; k < 8; ++k) {
            QByteArray expected = ref;
            if (damaged.contains(k)) {
                if (drop)
                    expected.remove(byte, 1);
                else
                    expected[byte] = char(quint8(expected[byte]) ^ 0x5A);
            }
            QVERIFY2(got.mid(at, expected.size()) == expected,
                     qPrintable(QString("frame %1: %2").arg(k).arg(rigsimHex(got.mid(at, size)))));
            at += int(expected.size());
        }
        if (limit >= 0)
            QCOMPARE(sim->framesDamaged(), limit);
    }
    // A frame cut short: the frames damaged end after their first k bytes,
    // the others stay whole.
    void streamFrameCut()
    {
        auto& f = sim->faults(Port::Rig);
        f.streamCutAfter = 4;
        f.streamFaultSkip = 1;
        f.streamFaultFrames = 2;
        sim->setMotor(60);
        rig->write("6");
        // Frames that fell due together (this process ran late) come in one
        // read: the first four frames are looked at.
        const QByteArray got = rig->read(9 + 4 + 4 + 9, kAntwortMs);
        rig->write("-");
        QVERIFY2(got.size() >= 26, qPrintable(rigsimHex(got)));
        const QByteArray ganz = got.left(9);
        QCOMPARE(got.mid(9, 4), ganz.left(4));
        QCOMPARE(got.mid(13, 4), ganz.left(4));
        QCOMPARE(got.mid(17, 9), ganz);
        QCOMPARE(sim->framesDamaged(), 2);
    }

    // Silence between whole frames: after two frames nothing for the pause,
    // then the stream goes on with whole frames. What the rig has sent as it
    // speaks again is the two frames; the third comes no earlier than three
    // periods and the pause after the stream started (timed from before the
    // "6" went out, so a loaded machine can only make it later; the
    // simulator's clock counts whole ms and may count one more than has
    // passed).
    void streamFallsSilentBetweenFrames()
    {
        sim->setTimeFactor(0.1);   // a "6" frame every 100 ms
        sim->setMotor(60);
        sim->faults(Port::Rig).streamPauseAfterFrames = 2;
        sim->faults(Port::Rig).streamPauseMs = 5000;   // 500 ms
        QStringList events;
        qsizetype beimSprechen = -1;
        sim->setEventCallback([&](const QString& e) {
            events << e;
            if (e.startsWith(QStringLiteral("stream 6 speaks again")))
                beimSprechen = sim->sent(Port::Rig).size();
        });
        QElapsedTimer seit;
        seit.start();
        rig->write("6");
        const QByteArray drei = rig->read(27, kAntwortMs);
        const qint64 dritterDa = seit.elapsed();
        rig->write("-");
        sim->setEventCallback({});
        QVERIFY2(events.contains(QStringLiteral("stream 6 silent after 2 frames")), qPrintable(events.join('|')));
        QCOMPARE(beimSprechen, 18);
        QVERIFY2(drei.size() >= 27, qPrintable(rigsimHex(drei)));
        QCOMPARE(quint8(drei[0]), quint8(0xFF));
        QCOMPARE(drei.mid(9, 9), drei.left(9));
        QCOMPARE(drei.mid(18, 9), drei.left(9));
        QVERIFY2(dritterDa >= 3 * 100 + 500 - 1, qPrintable(QString::number(dritterDa)));
    }

    // Bytes meant for a program that has closed the line are lost, not kept
    // for the next one who opens it.
    void closedLineLosesReplies()
    {
        sim->setTimeFactor(1);
        sim->faults(Port::Rig).replyDelayMs = 60;
        rig->write("#");
        rig->close();
        RigSimulator::waitFor([] { return false; }, 150);
        rig->open(m_dir.filePath("ports/com1"));
        QCOMPARE(rig->readFor(40), QByteArray());
        sim->faults(Port::Rig).replyDelayMs = 0;
        rig->write("#");
        QCOMPARE(rig->read(1, kAntwortMs), hex("07"));
        QCOMPARE(sim->received(Port::Rig), QByteArray("##"));
    }

    // With both lines closed the simulator sleeps: nothing wakes this
    // process while nobody has a line open, and the next open is noticed at
    // once all the same (the first command after it is answered).
    void closedLinesSleep()
    {
        rig->close();
        ergo->close();
        // Let the simulator notice both hang-ups.
        RigSimulator::waitFor([] { return false; }, 50);
        int durchläufe = 0;
        const auto verbindung = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                                        [&] { ++durchläufe; });
        QEventLoop schlaf;
        QTimer::singleShot(300, &schlaf, &QEventLoop::quit);
        schlaf.exec();
        disconnect(verbindung);
        // The quitting timer's own wake-up; a line looked at every few ms
        // would be a hundred.
        QVERIFY2(durchläufe <= 5, qPrintable(QString::number(durchläufe)));
        rig->open(m_dir.filePath("ports/com1"));
        rig->write("#");
        QCOMPARE(rig->read(1, kAntwortMs), hex("07"));
    }

    void receiveLogAndCallback()
    {
        QByteArray seen;
        sim->setReceiveCallback([&](Port p, const QByteArray& b) { if (p == Port::Ergo) seen += b; });
        ergo->write("W100\r");
        QVERIFY(RigSimulator::waitFor([&] { return !seen.isEmpty(); }, 10000));
        QCOMPARE(seen, QByteArray("W100\r"));
        const auto log = sim->log(Port::Ergo);
        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().ms >= 0);
        sim->clearLog();
        QVERIFY(sim->received(Port::Ergo).isEmpty());
    }

    // A second start on the same folder replaces stale links; a plain file in
    // the way makes start fail and leaves nothing behind.
    void startErrors()
    {
        RigSimulator other;
        QTemporaryDir d;
        QFile blocker(d.filePath("com4"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!other.start(d.path()));
        QVERIFY(other.errorString().contains("com4"));
        QVERIFY(!QFileInfo(d.filePath("com1")).isSymLink());
        QVERIFY(QFile::remove(d.filePath("com4")));
        QVERIFY(QFile::link("/nonexistent", d.filePath("com1")));
        QVERIFY2(other.start(d.path(), 1, 4), qPrintable(other.errorString()));
        QCOMPARE(QFile::symLinkTarget(d.filePath("com1")), other.slavePath(Port::Rig));
        QVERIFY(other.start(d.path(), 3, 2));   // restart with other numbers
        QVERIFY(!QFileInfo(d.filePath("com1")).isSymLink());
        QVERIFY(QFileInfo(d.filePath("com3")).isSymLink());
        other.stop();
        QVERIFY(!QFileInfo(d.filePath("com3")).isSymLink());
    }

    // The program's own way in: QSerialPort on the link, opened, closed and
    // opened again (as the presence test and the rig routines do).
    void qSerialPortOnLink()
    {
        rig.reset();
        for (int round = 0; round < 2; ++round) {
            QSerialPort port;
            port.setPortName(QFileInfo(m_dir.filePath("ports/com1")).absoluteFilePath());
            port.setBaudRate(9600);
            QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
            port.write("-*E 2100+");
            QVERIFY(port.flush() || port.bytesToWrite() == 0);
            QByteArray got;
            RigSimulator::waitFor([&] { got += port.readAll(); return got.size() >= 6; }, kAntwortMs);
            QCOMPARE(got, QByteArray("E 2100"));
            port.write(">>>");
            port.flush();
            QVERIFY(RigSimulator::waitFor([&] { return sim->executedCommands().size() == round + 1; }, 10000));
            port.close();
        }
        QCOMPARE(sim->direction(), 2);
    }

    // The program: links appear, it answers, SIGTERM removes them.
    void programLifecycle()
    {
        QTemporaryDir d;
        const QString dir = d.filePath("sub/ports");
        QProcess p;
        p.start(RIGSIM_EXECUTABLE, {"--ports", dir, "--rig-port", "2", "--ergo-port", "5", "--time-factor", "0.01"});
        QVERIFY(p.waitForStarted(kProgrammMs));
        QVERIFY(RigSimulator::waitFor([&] { return QFileInfo(dir + "/com2").isSymLink() && QFileInfo(dir + "/com5").isSymLink(); }, kProgrammMs));
        {
            Line l(dir + "/com2");
            QVERIFY(l.ok());
            l.write("#");
            QCOMPARE(l.read(1, kAntwortMs), hex("07"));
            Line e(dir + "/com5");
            e.write("D\r");
            QCOMPARE(e.read(5, kAntwortMs), QByteArray("n000\r"));
        }
        p.terminate();
        QVERIFY(p.waitForFinished(kProgrammMs));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!QFileInfo(dir + "/com2").isSymLink());
        QVERIFY(!QFileInfo(dir + "/com5").isSymLink());
        const QString printed = QString::fromLocal8Bit(p.readAllStandardOutput());
        QVERIFY2(printed.contains("23") && printed.contains("44 0D"), qPrintable(printed));
    }
    // The program's "6" stream keeps the rig's pace, one frame per six rounds
    // (at 60 1/min every 6 s), unless the fast pace of one frame a second is
    // asked for by option or by command. Time factor 0.05: 300 ms against
    // 50 ms per frame. The program runs as a process of its own, as late as
    // the machine lets it: the frames are counted against the time since
    // before the "6" went out, which is at least the stream's. At the rig's
    // pace no more come than one per 300 ms of it (counted over 1.5 s at
    // least, until two are there); the fast pace shows once more have come
    // than that pace could give.
    void programKeepsTheRigsPace_data()
    {
        QTest::addColumn<QStringList>("optionen");
        QTest::addColumn<QByteArray>("befehl");
        QTest::addColumn<bool>("schnell");
        QTest::newRow("the rig's pace") << QStringList{} << QByteArray() << false;
        QTest::newRow("--fast-values") << QStringList{"--fast-values"} << QByteArray() << true;
        QTest::newRow("six-rounds off") << QStringList{} << QByteArray("six-rounds off\n") << true;
        QTest::newRow("six-rounds on again") << QStringList{"--fast-values"} << QByteArray("six-rounds on\n") << false;
    }
    void programKeepsTheRigsPace()
    {
        QFETCH(QStringList, optionen);
        QFETCH(QByteArray, befehl);
        QFETCH(bool, schnell);
        QVERIFY(RigSimulator().sixRounds());   // the library's default too
        QTemporaryDir d;
        QProcess p;
        p.start(RIGSIM_EXECUTABLE, QStringList{"--ports", d.path(), "--time-factor", "0.05", "--no-noise"} + optionen);
        QVERIFY(p.waitForStarted(kProgrammMs));
        QVERIFY(RigSimulator::waitFor([&] { return QFileInfo(d.filePath("com1")).isSymLink(); }, kProgrammMs));
        QByteArray ausgabe;
        if (!befehl.isEmpty()) {
            p.write(befehl);
            QVERIFY(RigSimulator::waitFor([&] {
                ausgabe += p.readAllStandardOutput();
                return ausgabe.contains("ok six rounds");
            }, kAntwortMs));
        }
        {
            Line l(d.filePath("com1"));
            QVERIFY(l.ok());
            l.write("*E-2100+");
            QCOMPARE(l.read(6, kAntwortMs), QByteArray("E-2100"));
            l.write(">");
            QVERIFY(RigSimulator::waitFor([&] {
                ausgabe += p.readAllStandardOutput();
                return ausgabe.contains("execute 'E-2100'");
            }, kAntwortMs));
            RigSimulator::waitFor([] { return false; }, 100);   // the ramp to 60 1/min: 25 ms
            QElapsedTimer seit;
            seit.start();
            l.write("6");
            QByteArray got;
            qsizetype n = 0;
            qint64 dauer = 0;
            // Read on, then the time: every frame counted was sent before it.
            const auto lies = [&] {
                got += l.readFor(0);
                dauer = seit.elapsed();
                n = frames(got, char(0xFF), 7).size();
            };
            const auto höchstensRigTempo = [&] { return n <= dauer / 300 + 1; };
            if (schnell) {
                // Nominal 30 frames in 1.5 s.
                RigSimulator::waitFor([&] {
                    lies();
                    return n >= 15 && !höchstensRigTempo();
                }, kProgrammMs);
                QVERIFY2(n >= 15 && !höchstensRigTempo(), qPrintable(QStringLiteral("%1 in %2 ms").arg(n).arg(dauer)));
            } else {
                // Nominal 5 frames in 1.5 s.
                RigSimulator::waitFor([&] {
                    lies();
                    return dauer >= 1500 && n >= 2;
                }, kProgrammMs);
                QVERIFY2(n >= 2 && höchstensRigTempo(), qPrintable(QStringLiteral("%1 in %2 ms").arg(n).arg(dauer)));
            }
            l.write("-");
            QCOMPARE(quint8(frames(got, char(0xFF), 7).constLast()[0]), quint8(0x17));   // 60.00 1/min = 17 70
        }
        p.terminate();
        QVERIFY(p.waitForFinished(kProgrammMs));
    }
    void programFailsWithoutLinks()
    {
        QTemporaryDir d;
        QFile f(d.filePath("com1"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QProcess p;
        p.start(RIGSIM_EXECUTABLE, {"--ports", d.path(), "--quiet"});
        QVERIFY(p.waitForFinished(kProgrammMs));
        QVERIFY(p.exitCode() != 0);
        QVERIFY(!p.readAllStandardError().isEmpty());
        QVERIFY(!QFileInfo(d.filePath("com4")).isSymLink());
        p.start(RIGSIM_EXECUTABLE, {"--ports", d.filePath("com1/below")});   // a file in the way
        QVERIFY(p.waitForFinished(kProgrammMs));
        QVERIFY(p.exitCode() != 0);
    }

    // The standard the database is seeded with matches what the rig streams.
    void standardMatchesStreams()
    {
        const RigSimStandard s = rigsimStandard();
        QVERIFY(!s.serienNr.isEmpty());
        QVERIFY(s.kalibriertBis > s.kalibriertVon);
        QVERIFY(s.anzahlStreu > 1 && s.anzahlStreu < 182);
        QVERIFY(s.vk1R * 10000 <= 65535 && s.vk1L * 10000 <= 65535);
        QVERIFY(s.offset > 9000 && s.offset < 11000);
        // with noise on, 25 zero samples average within a few mN m of Offset
        sim->setNoise(1);
        rig->write("f");
        const auto f = frames(rig->read(40 * 5, kAntwortMs), char(0xFA), 3);
        rig->write("-");
        QVERIFY(f.size() >= 25);
        double sum = 0;
        for (int i = 0; i < 25; ++i)
            sum += (quint8(f[i][0]) * 65536 + quint8(f[i][1]) * 256 + quint8(f[i][2])) / 10.0;
        const double driftMilliNm = (sum / 25 - s.offset) / 50 * s.vk1L * 1000;
        QVERIFY2(std::fabs(driftMilliNm) < 20, qPrintable(QString::number(driftMilliNm)));
    }
};

QTEST_GUILESS_MAIN(TestRigSim)
#include "tst_rigsim.moc"
