// The serial port object: settings text, device lookup, and the real
// transport against a pseudo-terminal.
#include "platform/dateibenutzer.h"
#include "platform/serial.h"
#include "platform/waits.h"
#include "shell/programmstart.h"
#include "support/pty_paar.h"
#include "support/testsupport.h"
#include "support/transporte.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QTimer>
#include <QThread>
#include <QtTest>
#include <cerrno>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SerialSettings)

namespace {
// Runs `f` and returns the error number it raised (0 when none).
template <typename F>
int32_t fehlerVon(F&& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.nummer();
    }
    return 0;
}

// CPU time this process has used so far, in ms.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Lets events run for `ms` without any wake-up of its own; returns the CPU
// time the process used meanwhile, as a share of the time passed.
double cpuAnteilImLeerlauf(int ms)
{
    const double cpu0 = cpuMs();
    QElapsedTimer wand;
    wand.start();
    QEventLoop ruhe;
    QTimer::singleShot(ms, &ruhe, &QEventLoop::quit);
    ruhe.exec();
    return (cpuMs() - cpu0) / double(std::max<qint64>(1, wand.elapsed()));
}

SerialSettings einstellung(int baud, char parity, int daten, double stop)
{
    SerialSettings s;
    s.baud = baud;
    s.parity = parity;
    s.dataBits = daten;
    s.stopBits = stop;
    return s;
}

// The pseudo-terminal is open and linked as port 1 in the working folder.
bool alsPort1(PtyPaar& pty) { return pty.ok() && pty.verlinkeAlsPort(1); }

QByteArray alleBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

// A scripted transport that records what it is asked.
struct Skript {
    QString geoeffnet;
    QByteArray geschrieben;
    QByteArray eingang;
    bool offen = false;
};

class SkriptTransport : public SerialTransport {
public:
    explicit SkriptTransport(Skript* s) : m_s(s) {}
    bool open(const QString& device, const SerialSettings&, QString*) override
    {
        m_s->geoeffnet = device;
        m_s->offen = true;
        return true;
    }
    void close() override { m_s->offen = false; }
    bool isOpen() const override { return m_s->offen; }
    void write(const QByteArray& b) override { m_s->geschrieben += b; }
    QByteArray readAll() override { return std::exchange(m_s->eingang, QByteArray()); }
    int bytesAvailable() override { return int(m_s->eingang.size()); }
    void discardInput() override { m_s->eingang.clear(); }

private:
    Skript* m_s;
};
}  // namespace

class TstSerial : public QObject {
    Q_OBJECT
private slots:
    void einstellungenLesen_data();
    void einstellungenLesen();
    void einstellungenSchreiben();
    void geraetZurPortnummer();
    void portBleibtSeinLink_data();
    void portBleibtSeinLink();
    void nurComNIstEinPort_data();
    void nurComNIstEinPort();
    void linksBeimProgrammstart();
    void geraetEinesAnderenProgramms();
    void simulatorLinieIstFrei();

    void rundreiseUeberPty();
    void eingangOhneEreignisschleife();
    void reihenfolgeDerAusgaben();
    void verwerfen();
    void zweiPortsGetrennt();
    void einstellungenAmOffenenPort();
    void fehlerNummern();
    void nichtAnwendbareEinstellungen_data();
    void nichtAnwendbareEinstellungen();
    void protokoll();
    void geskripteterTransport();
    void aufgelegteLeitung_data();
    void aufgelegteLeitung();
};

void TstSerial::einstellungenLesen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<SerialSettings>("erwartet");
    QTest::addColumn<bool>("anwendbar");
    const SerialSettings egal;
    // Valid and applicable here.
    QTest::newRow("4800,N,8,1") << "4800,N,8,1" << true << einstellung(4800, 'N', 8, 1) << true;
    QTest::newRow("9600,E,7,2") << "9600,E,7,2" << true << einstellung(9600, 'E', 7, 2) << true;
    QTest::newRow("klein o") << "19200,o,8,1" << true << einstellung(19200, 'O', 8, 1) << true;
    QTest::newRow("blanks") << " 4800 , n , 8 , 1 " << true << einstellung(4800, 'N', 8, 1) << true;
    QTest::newRow("5 bits") << "300,N,5,1" << true << einstellung(300, 'N', 5, 1) << true;
    QTest::newRow("115200") << "115200,N,8,1" << true << einstellung(115200, 'N', 8, 1) << true;
    // Valid for the classic control, but not for this machine's driver.
    QTest::newRow("4 bits") << "4800,N,4,1" << true << einstellung(4800, 'N', 4, 1) << false;
    QTest::newRow("1.5 stop") << "4800,N,5,1.5" << true << einstellung(4800, 'N', 5, 1.5) << false;
    QTest::newRow("mark") << "4800,M,8,1" << true << einstellung(4800, 'M', 8, 1) << false;
    QTest::newRow("space klein") << "4800,s,7,1" << true << einstellung(4800, 'S', 7, 1) << false;
    QTest::newRow("7200 baud") << "7200,N,8,1" << true << einstellung(7200, 'N', 8, 1) << false;
    QTest::newRow("14400 baud") << "14400,N,8,1" << true << einstellung(14400, 'N', 8, 1) << false;
    QTest::newRow("krumme baud") << "1234,N,8,1" << true << einstellung(1234, 'N', 8, 1) << false;
    // Malformed.
    QTest::newRow("leer") << "" << false << egal << false;
    QTest::newRow("drei felder") << "4800,N,8" << false << egal << false;
    QTest::newRow("fuenf felder") << "4800,N,8,1,1" << false << egal << false;
    QTest::newRow("leere paritaet") << "4800,,8,1" << false << egal << false;
    QTest::newRow("paritaet wort") << "4800,Keine,8,1" << false << egal << false;
    QTest::newRow("paritaet X") << "4800,X,8,1" << false << egal << false;
    QTest::newRow("baud text") << "schnell,N,8,1" << false << egal << false;
    QTest::newRow("baud dezimal") << "4800.5,N,8,1" << false << egal << false;
    QTest::newRow("stop komma") << "4800,N,8,1,5" << false << egal << false;
    QTest::newRow("stop text") << "4800,N,8,eins" << false << egal << false;
    QTest::newRow("semikolon") << "4800;N;8;1" << false << egal << false;
    // Out of range.
    QTest::newRow("baud 0") << "0,N,8,1" << false << egal << false;
    QTest::newRow("baud negativ") << "-4800,N,8,1" << false << egal << false;
    QTest::newRow("3 bits") << "4800,N,3,1" << false << egal << false;
    QTest::newRow("9 bits") << "4800,N,9,1" << false << egal << false;
    QTest::newRow("0 stop") << "4800,N,8,0" << false << egal << false;
    QTest::newRow("3 stop") << "4800,N,8,3" << false << egal << false;
    QTest::newRow("baud riesig") << "99999999999,N,8,1" << false << egal << false;
}

void TstSerial::einstellungenLesen()
{
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    QFETCH(SerialSettings, erwartet);
    QFETCH(bool, anwendbar);
    const auto s = parseSerialSettings(text);
    QCOMPARE(s.has_value(), gueltig);
    if (!gueltig)
        return;
    QCOMPARE(s->baud, erwartet.baud);
    QCOMPARE(s->parity, erwartet.parity);
    QCOMPARE(s->dataBits, erwartet.dataBits);
    QCOMPARE(s->stopBits, erwartet.stopBits);
    QCOMPARE(serialSettingsMangel(*s) == SettingsMangel::Keiner, anwendbar);
}

void TstSerial::einstellungenSchreiben()
{
    QCOMPARE(formatSerialSettings(einstellung(4800, 'N', 8, 1)), QStringLiteral("4800,N,8,1"));
    QCOMPARE(formatSerialSettings(einstellung(9600, 'E', 7, 2)), QStringLiteral("9600,E,7,2"));
    QCOMPARE(formatSerialSettings(einstellung(110, 'M', 5, 1.5)), QStringLiteral("110,M,5,1.5"));
    for (const char* t : {"4800,N,8,1", "300,O,7,2", "75,S,5,1.5"})
        QCOMPARE(formatSerialSettings(*parseSerialSettings(QString::fromLatin1(t))), QString::fromLatin1(t));
}

void TstSerial::geraetZurPortnummer()
{
    TestUmgebung umgebung;
    QCOMPARE(devicePathForPort(1), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(devicePathForPort(4), QStringLiteral("/dev/ttyS3"));

    QVERIFY(QDir().mkpath(QStringLiteral("ports")));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), QStringLiteral("ports/com2")));
    QCOMPARE(devicePathForPort(2), umgebung.pfad(QStringLiteral("ports/com2")));
    QCOMPARE(devicePathForPort(1), QStringLiteral("/dev/ttyS0"));   // only com2 is linked
    // A link whose device is gone still names the port (opening then fails).
    QVERIFY(QFile::link(umgebung.pfad(QStringLiteral("fehlt")), QStringLiteral("ports/com3")));
    QCOMPARE(devicePathForPort(3), umgebung.pfad(QStringLiteral("ports/com3")));
}

// Port 3 at three moments: when the program starts, at a look in between
// (a port opened, say), and now. "link": ports/com3 is there; "tot": it
// points to nothing; "": there is none. Once the link has been there, port 3
// is that link for good: while it is missing or points nowhere, opening
// fails with 8002 and no device at all is asked for, never /dev/ttyS2.
void TstSerial::portBleibtSeinLink_data()
{
    QTest::addColumn<QString>("beimStart");
    QTest::addColumn<QString>("dazwischen");   // "-": no look in between
    QTest::addColumn<QString>("jetzt");
    QTest::addColumn<bool>("amLink");          // else /dev/ttyS2
    QTest::addColumn<bool>("oeffenbar");
    QTest::newRow("link at start, still there") << "link" << "-" << "link" << true << true;
    QTest::newRow("link at start, vanished") << "link" << "-" << "" << true << false;
    QTest::newRow("link at start, now dangling") << "link" << "-" << "tot" << true << false;
    QTest::newRow("link at start, vanished, back") << "link" << "" << "link" << true << true;
    QTest::newRow("dangling link at start") << "tot" << "-" << "tot" << true << false;
    QTest::newRow("dangling link at start, then removed") << "tot" << "-" << "" << true << false;
    QTest::newRow("no link at start, none since") << "" << "-" << "" << false << true;
    QTest::newRow("no link at start, none seen, one now") << "" << "-" << "link" << true << true;
    QTest::newRow("no link at start, dangling now") << "" << "-" << "tot" << true << false;
    QTest::newRow("no link at start, seen later, vanished") << "" << "link" << "" << true << false;
}

void TstSerial::portBleibtSeinLink()
{
    QFETCH(QString, beimStart);
    QFETCH(QString, dazwischen);
    QFETCH(QString, jetzt);
    QFETCH(bool, amLink);
    QFETCH(bool, oeffenbar);
    TestUmgebung umgebung;
    QVERIFY(QDir().mkpath(QStringLiteral("ports")));
    const QString link = umgebung.pfad(QStringLiteral("ports/com3"));
    QFile geraet(umgebung.pfad(QStringLiteral("geraet")));
    QVERIFY(geraet.open(QIODevice::WriteOnly));
    geraet.close();
    auto stelle = [&](const QString& was) {
        QFile::remove(link);
        if (was == QLatin1String("link"))
            return QFile::link(geraet.fileName(), link);
        if (was == QLatin1String("tot"))
            return QFile::link(umgebung.pfad(QStringLiteral("abgezogen")), link);
        return !QFileInfo(link).isSymLink();
    };
    QVERIFY(stelle(beimStart));
    portLinksMerken();
    if (dazwischen != QLatin1String("-")) {
        QVERIFY(stelle(dazwischen));
        portGeraet(3);
    }
    QVERIFY(stelle(jetzt));

    const PortGeraet g = portGeraet(3);
    QCOMPARE(g.pfad, amLink ? link : QStringLiteral("/dev/ttyS2"));
    QCOMPARE(g.oeffenbar, oeffenbar);
    QCOMPARE(devicePathForPort(3), g.pfad);

    Skript skript;
    TransportEinsatz einsatz([&] { return std::make_unique<SkriptTransport>(&skript); });
    CommPort port;
    port.setCommPort(3);
    QCOMPARE(fehlerVon([&] { port.setPortOpen(true); }), oeffenbar ? 0 : fehler::kUngueltigerPort);
    QCOMPARE(port.PortOpen(), oeffenbar);
    QCOMPARE(skript.geoeffnet, oeffenbar ? g.pfad : QString());
    port.setPortOpen(false);
}

// Only "comN" with N written as the port number is port N's link: a "com03",
// "com+3" or "COM3" in the ports folder at the start is no port, and port 3
// stays the machine's own /dev/ttyS2.
void TstSerial::nurComNIstEinPort_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"com03", "com003", "com+3", "COM3", "com3.alt", "com 3"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstSerial::nurComNIstEinPort()
{
    QFETCH(QString, name);
    TestUmgebung umgebung;
    QVERIFY(QDir().mkpath(QStringLiteral("ports")));
    QFile geraet(umgebung.pfad(QStringLiteral("geraet")));
    QVERIFY(geraet.open(QIODevice::WriteOnly));
    geraet.close();
    QVERIFY(QFile::link(geraet.fileName(), QStringLiteral("ports/") + name));
    portLinksMerken();
    const PortGeraet g = portGeraet(3);
    QCOMPARE(g.pfad, QStringLiteral("/dev/ttyS2"));
    QVERIFY(g.oeffenbar);
}

// The links of the working folder the program starts in are its ports from
// the program's start on: ports/com1 (the rig's) and ports/com3 there at the
// start and gone before the first look are still ports 1 and 3 (they cannot
// be opened, and are never /dev/ttyS0 or /dev/ttyS2), and ports/com02 is no
// link of port 2. This test starts itself in such a folder; the child runs
// the program's start and looks.
void TstSerial::linksBeimProgrammstart()
{
    if (qEnvironmentVariableIsSet("TAMRIX_TEST_PORTSTART")) {
        fnc_Programmstart();
        for (int nummer : {1, 3}) {
            const QString link = QDir::current().absoluteFilePath(QStringLiteral("ports/com%1").arg(nummer));
            QVERIFY(QFile::remove(link));
            const PortGeraet g = portGeraet(nummer);
            QCOMPARE(g.pfad, link);
            QVERIFY(!g.oeffenbar);
        }
        QCOMPARE(portGeraet(2).pfad, QStringLiteral("/dev/ttyS1"));
        QVERIFY(portGeraet(2).oeffenbar);
        return;
    }
    TestUmgebung umgebung;
    QVERIFY(QDir().mkpath(QStringLiteral("ports")));
    QFile geraet(umgebung.pfad(QStringLiteral("geraet")));
    QVERIFY(geraet.open(QIODevice::WriteOnly));
    geraet.close();
    for (const char* name : {"com1", "com3", "com02"})
        QVERIFY(QFile::link(geraet.fileName(), QStringLiteral("ports/") + QLatin1String(name)));
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAMRIX_TEST_PORTSTART"), QStringLiteral("1"));
    kind.setProcessEnvironment(env);
    kind.setWorkingDirectory(umgebung.pfad());
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("linksBeimProgrammstart")});
    QVERIFY(kind.waitForFinished(30000));
    const QString ausgabe = QString::fromLocal8Bit(kind.readAll());
    QVERIFY2(kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0, qPrintable(ausgabe));
    QVERIFY2(ausgabe.contains(QStringLiteral("PASS   : TstSerial::linksBeimProgrammstart()")), qPrintable(ausgabe));
}

// The line linked as port 1 is a terminal another program has open and reads
// (one that took the number of a pseudo-terminal that has gone): the port is
// in use, 8005, it stays closed and nothing reaches that program's line. Once
// that program has ended, the port opens, no other program can open the line
// while we have it, and our bytes go out.
void TstSerial::geraetEinesAnderenProgramms()
{
    TestUmgebung umgebung;
    PtyPaar pty;
    QVERIFY2(alsPort1(pty), qPrintable(pty.fehler()));
    FremderLeser anderes(pty.slavePfad());
    QVERIFY2(anderes.ok(), qPrintable(anderes.fehler()));

    // Whoever opens the line from now on: the other program already has it.
    const int geöffnet = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(geöffnet >= 0);
    auto schließeWache = qScopeGuard([&] { ::close(geöffnet); });
    QVERIFY(inotify_add_watch(geöffnet, QFile::encodeName(pty.slavePfad()).constData(), IN_OPEN) >= 0);

    CommPort port;
    port.setCommPort(1);
    for (int versuch = 0; versuch < 2; ++versuch) {
        try {
            port.setPortOpen(true);
            QFAIL("opened a line another program has open");
        } catch (const AppError& e) {
            QCOMPARE(e.nummer(), fehler::kPortBereitsOffen);
            QCOMPARE(e.beschreibung(), QStringLiteral("Port already open"));
        }
        QVERIFY(!port.PortOpen());
        QCOMPARE(fehlerVon([&] { port.Output(QStringLiteral("-")); }), fehler::kPortNichtOffen);
    }
    QCOMPARE(pty.liesAlles(200), QByteArray());
    // Not even opened: its settings and modem lines are the other program's.
    char ereignisse[4096];
    QCOMPARE(::read(geöffnet, ereignisse, sizeof ereignisse), ssize_t(-1));

    QVERIFY(anderes.beende());
    port.setPortOpen(true);
    QVERIFY(port.PortOpen());
    const int fd = ::open(QFile::encodeName(pty.slavePfad()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        QCOMPARE(errno, EBUSY);   // not root: refused
    } else {
        int exklusiv = 0;         // root may open it all the same: the flag tells
        const int rc = ::ioctl(fd, TIOCGEXCL, &exklusiv);
        ::close(fd);
        QCOMPARE(rc, 0);
        QCOMPARE(exklusiv, 1);
    }
    port.Output(QByteArray("-"));
    QCOMPARE(pty.lies(1), QByteArray("-"));
}

// The simulator's line is a port the program opens: the simulator, a program
// of its own, keeps only its side of the pseudo-terminal.
void TstSerial::simulatorLinieIstFrei()
{
    TestUmgebung umgebung;
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.setStandardOutputFile(QProcess::nullDevice());
    sim.start(QStringLiteral(RIGSIM_EXECUTABLE), {QStringLiteral("--ports"), umgebung.pfad(QStringLiteral("ports")),
                                                  QStringLiteral("--time-factor"), QStringLiteral("0.01")});
    QVERIFY(sim.waitForStarted(5000));
    const QString link = umgebung.pfad(QStringLiteral("ports/com1"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(link).isSymLink() && QFileInfo::exists(link), 10000);
    QCOMPARE(fnc_DateiBenutzer(link), QStringList());

    CommPort port;
    port.setCommPort(1);
    port.setPortOpen(true);
    QVERIFY(port.PortOpen());
    port.Output(QByteArray("#"));   // the operating mode
    QTRY_VERIFY_WITH_TIMEOUT(port.InBufferCount() >= 1, 10000);
    QCOMPARE(port.Input(), QByteArray("\x07"));
    port.setPortOpen(false);
    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
}

void TstSerial::rundreiseUeberPty()
{
    TestUmgebung umgebung;
    PtyPaar pty;
    QVERIFY2(alsPort1(pty), qPrintable(pty.fehler()));

    CommPort port;
    port.setCommPort(1);
    port.setSettings(QStringLiteral("4800,N,8,1"));
    port.setPortOpen(true);
    QVERIFY(port.PortOpen());

    // PC to device: every byte value, raw.
    const QByteArray raus = alleBytes() + QByteArray("\r\n\x11\x13\x00\xff", 6);
    port.Output(raus);
    QCOMPARE(pty.lies(int(raus.size())), raus);

    // Device to PC.
    const QByteArray rein = QByteArray("\x00\xff\xfa\x13\x88\r\n\x11\x13\x03\x7f", 11) + alleBytes();
    QVERIFY(pty.schreibe(rein));
    QTRY_VERIFY_WITH_TIMEOUT(port.InBufferCount() >= rein.size(), 10000);
    QCOMPARE(port.InBufferCount(), int(rein.size()));
    QCOMPARE(port.Input(), rein);
    QCOMPARE(port.InBufferCount(), 0);
    QCOMPARE(port.Input(), QByteArray());

    // Text goes out as one byte per character (Latin-1).
    port.Output(QStringLiteral("E-2100\u00b5"));
    QCOMPARE(pty.lies(7), QByteArray("E-2100\xb5"));

    // Closed and opened again: the device is free again.
    port.setPortOpen(false);
    QVERIFY(!port.PortOpen());
    port.setPortOpen(false);   // closing a closed port does nothing
    port.setPortOpen(true);
    port.Output(QByteArray("-"));
    QCOMPARE(pty.lies(1), QByteArray("-"));
}

void TstSerial::eingangOhneEreignisschleife()
{
    // Polling loops ask InBufferCount/Input without any event having run.
    TestUmgebung umgebung;
    PtyPaar pty;
    QVERIFY2(alsPort1(pty), qPrintable(pty.fehler()));
    CommPort port;
    port.setSettings(QStringLiteral("9600,N,8,1"));
    port.setPortOpen(true);

    QVERIFY(pty.schreibe(QByteArray("Ok1")));
    QThread::msleep(100);
    QCOMPARE(port.InBufferCount(), 3);
    QVERIFY(pty.schreibe(QByteArray("\x07", 1)));
    QThread::msleep(100);
    QCOMPARE(port.Input(), QByteArray("Ok1\x07"));

    // A large block, read in pieces without events in between.
    QByteArray gross;
    for (int i = 0; i < 40; ++i)
        gross += alleBytes();
    QVERIFY(pty.schreibe(gross));
    QByteArray gelesen;
    for (int i = 0; i < 200 && gelesen.size() < gross.size(); ++i) {
        QThread::msleep(5);
        gelesen += port.Input();
    }
    QCOMPARE(gelesen.size(), gross.size());
    QVERIFY(gelesen == gross);
}

void TstSerial::reihenfolgeDerAusgaben()
{
    TestUmgebung umgebung;
    PtyPaar pty;
    QVERIFY2(alsPort1(pty), qPrintable(pty.fehler()));
    CommPort port;
    port.setPortOpen(true);

    // The framing of a motor command: every write leaves at once, in order;
    // the device sees the first write before the second is made.
    port.Output(QStringLiteral("*E-2100"));
    QCOMPARE(pty.lies(7, 500), QByteArray("*E-2100"));
    port.Output(QStringLiteral("+"));
    QCOMPARE(pty.lies(1, 500), QByteArray("+"));
    for (int i = 0; i < 3; ++i)
        port.Output(QStringLiteral(">"));
    port.Output(QByteArray(4000, 'x'));
    port.Output(QStringLiteral("-"));
    QCOMPARE(pty.lies(4004, 2000), QByteArray(">>>") + QByteArray(4000, 'x') + "-");
}

void TstSerial::verwerfen()
{
    TestUmgebung umgebung;
    PtyPaar pty;
    QVERIFY2(alsPort1(pty), qPrintable(pty.fehler()));
    CommPort port;
    port.setPortOpen(true);

    QVERIFY(pty.schreibe(QByteArray("\xff\xfb\x13\x88", 4)));
    QTRY_VERIFY_WITH_TIMEOUT(port.InBufferCount() == 4, 10000);
    port.discardInput();
    QCOMPARE(port.InBufferCount(), 0);
    QCOMPARE(port.Input(), QByteArray());

    // Bytes that reached the driver but no event has fetched yet are discarded too.
    QVERIFY(pty.schreibe(QByteArray("alt")));
    QThread::msleep(100);
    port.discardInput();
    QCOMPARE(port.InBufferCount(), 0);
    // What comes afterwards is kept.
    QVERIFY(pty.schreibe(QByteArray("neu")));
    QTRY_VERIFY_WITH_TIMEOUT(port.InBufferCount() == 3, 10000);
    QCOMPARE(port.Input(), QByteArray("neu"));
}

void TstSerial::zweiPortsGetrennt()
{
    TestUmgebung umgebung;
    PtyPaar rig, ergometer;
    QVERIFY2(rig.ok() && ergometer.ok(), qPrintable(rig.fehler() + ergometer.fehler()));
    QVERIFY(rig.verlinkeAlsPort(1));
    QVERIFY(ergometer.verlinkeAlsPort(2));
    CommPort p1, p2;
    p1.setCommPort(1);
    p2.setCommPort(2);
    p1.setPortOpen(true);
    p2.setPortOpen(true);
    p1.Output(QStringLiteral("6"));
    p2.Output(QStringLiteral("D\r"));
    QCOMPARE(rig.lies(1), QByteArray("6"));
    QCOMPARE(ergometer.lies(2), QByteArray("D\r"));
    QCOMPARE(rig.liesAlles(30), QByteArray());
    QVERIFY(ergometer.schreibe("n123\r"));
    QTRY_VERIFY_WITH_TIMEOUT(p2.InBufferCount() == 5, 10000);
    QCOMPARE(p1.InBufferCount(), 0);
}

void TstSerial::einstellungenAmOffenenPort()
{
    TestUmgebung umgebung;
    PtyPaar pty;
    QVERIFY2(alsPort1(pty), qPrintable(pty.fehler()));
    CommPort port;
    port.setSettings(QStringLiteral("4800,N,8,1"));
    port.setPortOpen(true);

    port.setSettings(QStringLiteral("9600,E,7,1"));
    QCOMPARE(port.Settings(), QStringLiteral("9600,E,7,1"));
    // Settings the driver refuses raise, and the old ones stay in force.
    QCOMPARE(fehlerVon([&] { port.setSettings(QStringLiteral("4800,M,8,1")); }), fehler::kCommStateFehler);
    QCOMPARE(port.Settings(), QStringLiteral("9600,E,7,1"));
    QCOMPARE(fehlerVon([&] { port.setSettings(QStringLiteral("murks")); }), fehler::kUngueltigerEigenschaftswert);
    QCOMPARE(port.Settings(), QStringLiteral("9600,E,7,1"));
    QVERIFY(port.PortOpen());
    port.setSettings(QStringLiteral("4800,N,8,1"));
    port.Output(QByteArray("\x00\xff", 2));
    QCOMPARE(pty.lies(2), QByteArray("\x00\xff", 2));
}

void TstSerial::fehlerNummern()
{
    TestUmgebung umgebung;
    PtyPaar pty;
    QVERIFY2(alsPort1(pty), qPrintable(pty.fehler()));

    CommPort port;
    // Closed port: output, input, count and discard are refused.
    QCOMPARE(fehlerVon([&] { port.Output(QStringLiteral("-")); }), fehler::kPortNichtOffen);
    QCOMPARE(fehlerVon([&] { port.Input(); }), fehler::kPortNichtOffen);
    QCOMPARE(fehlerVon([&] { port.InBufferCount(); }), fehler::kPortNichtOffen);
    QCOMPARE(fehlerVon([&] { port.discardInput(); }), fehler::kPortNichtOffen);
    try {
        port.Output(QStringLiteral("-"));
    } catch (const AppError& e) {
        QCOMPARE(e.beschreibung(), QStringLiteral("Operation valid only when the port is open"));
    }

    // Bad settings text: 380, the old text stays.
    QCOMPARE(fehlerVon([&] { port.setSettings(QStringLiteral("4800,,8,1")); }), fehler::kUngueltigerEigenschaftswert);
    QCOMPARE(port.Settings(), QStringLiteral("9600,N,8,1"));

    // Port numbers the object does not accept.
    QCOMPARE(fehlerVon([&] { port.setCommPort(0); }), fehler::kUngueltigerPort);
    QCOMPARE(fehlerVon([&] { port.setCommPort(256); }), fehler::kUngueltigerPort);
    QCOMPARE(port.CommPort_(), 1);

    // Opened twice; number changed while open.
    port.setPortOpen(true);
    try {
        port.setPortOpen(true);
        QFAIL("second open succeeded");
    } catch (const AppError& e) {
        QCOMPARE(e.nummer(), fehler::kPortBereitsOffen);
        QCOMPARE(e.beschreibung(), QStringLiteral("Port already open"));
    }
    QCOMPARE(fehlerVon([&] { port.setCommPort(2); }), fehler::kPortBereitsOffen);
    QVERIFY(port.PortOpen());
    QCOMPARE(port.CommPort_(), 1);

    // A second object on the same device while the first holds it.
    CommPort zweiter;
    QCOMPARE(fehlerVon([&] { zweiter.setPortOpen(true); }), fehler::kUngueltigerPort);
    port.setPortOpen(false);

    // No link and no /dev device behind the number.
    CommPort fehlt;
    fehlt.setCommPort(200);
    QVERIFY(!QFile::exists(QStringLiteral("/dev/ttyS199")));
    try {
        fehlt.setPortOpen(true);
        QFAIL("opened a missing port");
    } catch (const AppError& e) {
        QCOMPARE(e.nummer(), fehler::kUngueltigerPort);
        QCOMPARE(e.beschreibung(), QStringLiteral("Invalid Port Number"));
    }
    QVERIFY(!fehlt.PortOpen());

    // A link whose device has gone.
    QVERIFY(QFile::link(umgebung.pfad(QStringLiteral("weg")), QStringLiteral("ports/com5")));
    fehlt.setCommPort(5);
    QCOMPARE(fehlerVon([&] { fehlt.setPortOpen(true); }), fehler::kUngueltigerPort);

    // A link to something that is no serial device.
    QFile datei(umgebung.pfad(QStringLiteral("keinport")));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.close();
    QVERIFY(QFile::link(datei.fileName(), QStringLiteral("ports/com6")));
    fehlt.setCommPort(6);
    QCOMPARE(fehlerVon([&] { fehlt.setPortOpen(true); }), fehler::kUngueltigerPort);
    QVERIFY(!fehlt.PortOpen());
}

void TstSerial::nichtAnwendbareEinstellungen_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("nummer");
    QTest::newRow("4 bits") << "4800,N,4,1" << int(fehler::kBytegroesseUngueltig);
    QTest::newRow("7200 baud") << "7200,N,8,1" << int(fehler::kBaudNichtUnterstuetzt);
    QTest::newRow("mark") << "4800,M,8,1" << int(fehler::kCommStateFehler);
    QTest::newRow("space") << "4800,S,7,1" << int(fehler::kCommStateFehler);
    QTest::newRow("1.5 stop") << "4800,N,5,1.5" << int(fehler::kCommStateFehler);
}

void TstSerial::nichtAnwendbareEinstellungen()
{
    QFETCH(QString, settings);
    QFETCH(int, nummer);
    TestUmgebung umgebung;
    PtyPaar pty;
    QVERIFY2(alsPort1(pty), qPrintable(pty.fehler()));
    CommPort port;
    port.setSettings(settings);   // the text itself is accepted
    QCOMPARE(port.Settings(), settings);
    QCOMPARE(fehlerVon([&] { port.setPortOpen(true); }), nummer);
    QVERIFY(!port.PortOpen());
    port.setSettings(QStringLiteral("4800,N,8,1"));
    port.setPortOpen(true);
    QVERIFY(port.PortOpen());
}

void TstSerial::protokoll()
{
    TestUmgebung umgebung;
    PtyPaar pty;
    QVERIFY2(alsPort1(pty), qPrintable(pty.fehler()));
    CommPort port;
    std::vector<std::pair<char, QByteArray>> verkehr;
    port.setLogger([&](char r, const QByteArray& b) { verkehr.emplace_back(r, b); });
    port.setPortOpen(true);
    port.Output(QStringLiteral("#"));
    QCOMPARE(pty.lies(1), QByteArray("#"));
    QVERIFY(pty.schreibe(QByteArray("\x07", 1)));
    QTRY_VERIFY_WITH_TIMEOUT(port.InBufferCount() == 1, 10000);
    port.Input();
    port.Input();   // nothing waiting: nothing logged
    QCOMPARE(verkehr.size(), size_t(2));
    QCOMPARE(verkehr[0].first, '>');
    QCOMPARE(verkehr[0].second, QByteArray("#"));
    QCOMPARE(verkehr[1].first, '<');
    QCOMPARE(verkehr[1].second, QByteArray("\x07", 1));

    // The file log: a header with the date, then one line per block with
    // the milliseconds since the program started.
    port.setLogger(verkehrsLogDatei(umgebung.pfad(QStringLiteral("com1.log")), 1));
    const qint64 vorher = msSeitProgrammstart();
    port.Output(QByteArray("*E-2100"));
    QCOMPARE(pty.lies(7), QByteArray("*E-2100"));
    QVERIFY(pty.schreibe(QByteArray("\x00\xff", 2)));
    QTRY_VERIFY_WITH_TIMEOUT(port.InBufferCount() == 2, 10000);
    port.Input();
    const qint64 nachher = msSeitProgrammstart();
    QFile log(umgebung.pfad(QStringLiteral("com1.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = log.readAll().split('\n');
    QCOMPARE(zeilen.size(), 4);   // the last one empty
    QVERIFY(zeilen[0].startsWith("# port log "));
    const QRegularExpression form(QStringLiteral("^(\\d+) COM1 ([<>]) ([0-9A-F ]+)$"));
    const QRegularExpressionMatch aus = form.match(QString::fromLatin1(zeilen[1]));
    const QRegularExpressionMatch ein = form.match(QString::fromLatin1(zeilen[2]));
    QVERIFY2(aus.hasMatch(), zeilen[1].constData());
    QVERIFY2(ein.hasMatch(), zeilen[2].constData());
    QCOMPARE(aus.captured(2), QStringLiteral(">"));
    QCOMPARE(aus.captured(3), QStringLiteral("2A 45 2D 32 31 30 30"));
    QCOMPARE(ein.captured(2), QStringLiteral("<"));
    QCOMPARE(ein.captured(3), QStringLiteral("00 FF"));
    QVERIFY(aus.captured(1).toLongLong() >= vorher);
    QVERIFY(ein.captured(1).toLongLong() >= aus.captured(1).toLongLong());
    QVERIFY(ein.captured(1).toLongLong() <= nachher);
    QCOMPARE(verkehrsLogZeile(1234, 2, '<', QByteArray("n060")), QByteArray("1234 COM2 < 6E 30 36 30\n"));

    // The program-wide log (TAMRIX_PORTLOG, or set here) takes every port;
    // what is discarded was received all the same.
    port.setLogger({});
    setzeVerkehrsLog(umgebung.pfad(QStringLiteral("alle.log")));
    port.Output(QByteArray("#"));
    QCOMPARE(pty.lies(1), QByteArray("#"));
    QVERIFY(pty.schreibe(QByteArray("\x07\x01", 2)));
    QTRY_VERIFY_WITH_TIMEOUT(port.InBufferCount() == 2, 10000);
    port.discardInput();
    setzeVerkehrsLog(QString());
    port.Output(QByteArray("-"));   // no longer logged
    QFile alle(umgebung.pfad(QStringLiteral("alle.log")));
    QVERIFY(alle.open(QIODevice::ReadOnly));
    const QByteArray text = alle.readAll();
    QVERIFY2(text.contains(" COM1 > 23\n") && text.contains(" COM1 < 07 01\n") && !text.contains(" > 2D"),
             text.constData());
}

void TstSerial::geskripteterTransport()
{
    TestUmgebung umgebung;
    Skript skript;
    setSerialTransportFactory([&] { return std::make_unique<SkriptTransport>(&skript); });
    {
        CommPort port;
        port.setCommPort(7);   // no device needed behind a scripted transport
        port.setPortOpen(true);
        QCOMPARE(skript.geoeffnet, QStringLiteral("/dev/ttyS6"));
        port.Output(QStringLiteral("r"));
        QCOMPARE(skript.geschrieben, QByteArray("r"));
        skript.eingang = "Ok1";
        QCOMPARE(port.InBufferCount(), 3);
        QCOMPARE(port.Input(), QByteArray("Ok1"));
        QCOMPARE(fehlerVon([&] { port.setPortOpen(true); }), fehler::kPortBereitsOffen);
        port.setPortOpen(false);
        QVERIFY(!skript.offen);
    }
    setSerialTransportFactory({});
    CommPort echt;
    echt.setCommPort(7);
    QVERIFY(!QFile::exists(QStringLiteral("/dev/ttyS6")));
    QCOMPARE(fehlerVon([&] { echt.setPortOpen(true); }), fehler::kUngueltigerPort);
}

void TstSerial::aufgelegteLeitung_data()
{
    // How the program first meets the line that has gone.
    QTest::addColumn<int>("wie");
    QTest::newRow("idle, events run") << 0;
    QTest::newRow("a write before any event") << 1;
    QTest::newRow("a read before any event") << 2;
    QTest::newRow("output queued, events run") << 3;
}

void TstSerial::aufgelegteLeitung()
{
    // The device goes while the port is open: the port is closed and what
    // waits to be written is dropped; nothing retries it, nothing spins.
    QFETCH(int, wie);
    TestUmgebung umgebung;
    PtyPaar pty;
    QVERIFY2(alsPort1(pty), qPrintable(pty.fehler()));
    CommPort port;
    // Whoever listens hears of the failure once, whether the events or a
    // use of the port found it first.
    QList<AppError> gehört;
    port.setStoerungsMelder([&](const AppError& ausfall) {
        gehört << ausfall;
        return false;
    });
    port.setPortOpen(true);
    port.Output(QStringLiteral("E"));
    QCOMPARE(pty.lies(1, 500), QByteArray("E"));

    if (wie == 3)
        port.Output(QByteArray(64000, 'x'));   // more than the line takes: the rest waits in the port

    pty.legeAuf();
    // The first use of the port after the device went raises the port error
    // (8020) once; from then on the port is closed.
    bool gemeldet = false;
    switch (wie) {
    case 1: {
        // The driver may still take this write; then the next use tells.
        const int32_t nr = fehlerVon([&] { port.Output(QStringLiteral("-")); });
        QVERIFY2(nr == 0 || nr == fehler::kPortFehler, qPrintable(QString::number(nr)));
        gemeldet = nr != 0;
        break;
    }
    case 2:
        QCOMPARE(fehlerVon([&] { port.InBufferCount(); }), fehler::kPortFehler);
        gemeldet = true;
        break;
    default: break;   // the events find it
    }
    QTRY_VERIFY_WITH_TIMEOUT(!port.PortOpen(), 10000);
    QTRY_COMPARE(gehört.size(), 1);
    QCOMPARE(gehört.front().nummer(), fehler::kPortFehler);
    QVERIFY(gehört.front().portArt() == PortFehlerArt::Lesefehler || gehört.front().portArt() == PortFehlerArt::Schreibfehler);

    const double anteil = cpuAnteilImLeerlauf(500);
    QVERIFY2(anteil < 0.1, qPrintable(QStringLiteral("%1 % CPU while idle").arg(anteil * 100)));
    QVERIFY(!port.PortOpen());
    if (!gemeldet)
        QCOMPARE(fehlerVon([&] { port.Output(QStringLiteral("-")); }), fehler::kPortFehler);
    QCOMPARE(fehlerVon([&] { port.Output(QStringLiteral("-")); }), fehler::kPortNichtOffen);
    QCOMPARE(fehlerVon([&] { port.InBufferCount(); }), fehler::kPortNichtOffen);
    // Opening again finds no device behind the link.
    QCOMPARE(fehlerVon([&] { port.setPortOpen(true); }), fehler::kUngueltigerPort);
    QVERIFY(!port.PortOpen());
    QCOMPARE(gehört.size(), 1);
}

QTEST_GUILESS_MAIN(TstSerial)
#include "tst_serial.moc"
