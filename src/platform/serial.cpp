// The serial port object and its real transport on QSerialPort.
#include "platform/serial.h"
#include "platform/dateibenutzer.h"
#include "platform/waits.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QSet>
#include <cmath>
#include <poll.h>
#include <sys/ioctl.h>
#include <QCoreApplication>
#include <QTimer>

namespace {
// The error a failed device raises (8020).
AppError stoerungsFehler(PortStoerung st)
{
    if (st == PortStoerung::Schreibfehler)
        return AppError(fehler::kPortFehler, QStringLiteral("Error writing comm device"))
            .mitPortArt(PortFehlerArt::Schreibfehler);
    return AppError(fehler::kPortFehler, QStringLiteral("Error reading comm device"))
        .mitPortArt(PortFehlerArt::Lesefehler);
}
}  // namespace


// ---------------------------------------------------------------------------
// Settings text

std::optional<SerialSettings> parseSerialSettings(const QString& text)
{
    const QStringList felder = text.split(QLatin1Char(','));
    if (felder.size() != 4)
        return std::nullopt;
    QStringList f;
    for (const QString& feld : felder) {
        QString ohne = feld;
        ohne.remove(QLatin1Char(' '));
        ohne.remove(QLatin1Char('\t'));
        if (ohne.isEmpty())
            return std::nullopt;
        f << ohne;
    }

    auto nurZiffern = [](const QString& t) {
        for (QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return !t.isEmpty();
    };

    SerialSettings s;
    if (!nurZiffern(f[0]) || f[0].size() > 9)
        return std::nullopt;
    s.baud = f[0].toInt();
    if (s.baud <= 0)
        return std::nullopt;

    if (f[1].size() != 1)
        return std::nullopt;
    const char p = char(f[1][0].toUpper().toLatin1());
    if (p != 'N' && p != 'E' && p != 'O' && p != 'M' && p != 'S')
        return std::nullopt;
    s.parity = p;

    if (!nurZiffern(f[2]) || f[2].size() > 1)
        return std::nullopt;
    s.dataBits = f[2].toInt();
    if (s.dataBits < 4 || s.dataBits > 8)
        return std::nullopt;

    if (f[3] == QLatin1String("1"))
        s.stopBits = 1;
    else if (f[3] == QLatin1String("1.5"))
        s.stopBits = 1.5;
    else if (f[3] == QLatin1String("2"))
        s.stopBits = 2;
    else
        return std::nullopt;
    return s;
}

QString formatSerialSettings(const SerialSettings& s)
{
    const QString stop = s.stopBits == 1.5 ? QStringLiteral("1.5") : QString::number(int(s.stopBits));
    return QStringLiteral("%1,%2,%3,%4").arg(s.baud).arg(QLatin1Char(s.parity)).arg(s.dataBits).arg(stop);
}

namespace {
// The rates the Linux termios driver knows by name.
const QSet<int>& linuxBaudraten()
{
    static const QSet<int> raten{50,     75,     110,    134,     150,     200,     300,     600,
                                 1200,   1800,   2400,   4800,    9600,    19200,   38400,   57600,
                                 115200, 230400, 460800, 500000,  576000,  921600,  1000000, 1152000,
                                 1500000, 2000000, 2500000, 3000000, 3500000, 4000000};
    return raten;
}

// The error number the port object raises for settings the driver refuses;
// 0 when it can apply them.
int nichtUnterstuetztFehler(const SerialSettings& s)
{
    switch (serialSettingsMangel(s)) {
    case SettingsMangel::Keiner: return 0;
    case SettingsMangel::Baudrate: return fehler::kBaudNichtUnterstuetzt;
    case SettingsMangel::Datenbits: return fehler::kBytegroesseUngueltig;
    case SettingsMangel::Stoppbits:
    case SettingsMangel::Paritaet: return fehler::kCommStateFehler;
    }
    return fehler::kCommStateFehler;
}
}  // namespace

SettingsMangel serialSettingsMangel(const SerialSettings& s)
{
    if (!linuxBaudraten().contains(s.baud))
        return SettingsMangel::Baudrate;
    if (s.dataBits < 5 || s.dataBits > 8)
        return SettingsMangel::Datenbits;
    if (s.stopBits != 1 && s.stopBits != 2)
        return SettingsMangel::Stoppbits;
    if (s.parity != 'N' && s.parity != 'E' && s.parity != 'O')
        return SettingsMangel::Paritaet;
    return SettingsMangel::Keiner;
}

// ---------------------------------------------------------------------------
// Which device a port is

namespace {
// The links seen in this run, by their full path (a port of another working
// directory has a link of its own).
QSet<QString>& geseheneLinks()
{
    static QSet<QString> links;
    return links;
}

QString linkPfad(int portNumber)
{
    return QFileInfo(QDir::current().filePath(QStringLiteral("ports/com%1").arg(portNumber))).absoluteFilePath();
}

// Whether something is there under the link's name (a link, also one that
// points to nothing, or a device or file of that name).
bool linkDa(const QString& link)
{
    const QFileInfo info(link);
    return info.exists() || info.isSymLink();
}
}  // namespace

PortGeraet portGeraet(int portNumber)
{
    const QString link = linkPfad(portNumber);
    if (linkDa(link))
        geseheneLinks().insert(link);
    if (!geseheneLinks().contains(link))
        return {QStringLiteral("/dev/ttyS%1").arg(portNumber - 1), true};
    // QFileInfo::exists follows the link: false while it points to nothing.
    return {link, QFileInfo::exists(link)};
}

QString devicePathForPort(int portNumber)
{
    return portGeraet(portNumber).pfad;
}

void portLinksMerken()
{
    const QDir ports(QDir::current().filePath(QStringLiteral("ports")));
    const QStringList namen =
        ports.entryList({QStringLiteral("com*")}, QDir::AllEntries | QDir::System | QDir::Hidden);
    for (const QString& name : namen) {
        bool zahl = false;
        const int nummer = name.mid(3).toInt(&zahl);
        if (zahl && nummer >= 1 && nummer <= 255 && name == QStringLiteral("com%1").arg(nummer))
            geseheneLinks().insert(linkPfad(nummer));
    }
}

// ---------------------------------------------------------------------------
// Real transport

namespace {
// Whether the device is a pseudo-terminal (the simulator's side of a test or
// a bench set-up). It has no line: Linux keeps it at 8 data bits without
// parity whatever is asked, and it has no modem lines.
bool istPseudoTerminal(const QSerialPort& port)
{
    return port.portName().startsWith(QLatin1String("/dev/pts/")) ||
           port.portName().startsWith(QLatin1String("pts/"));
}

// Whether another program has the device open: a terminal that took the
// number of a pseudo-terminal that has gone, another program's adapter that
// took the number of ours. Its line is not ours.
bool vonAnderemGeoeffnet(const QString& geraet)
{
    try {
        return fnc_FileInUse(geraet);
    } catch (const AppError&) {
        return false;   // gone meanwhile: the opening says so
    }
}

bool wendeAn(QSerialPort& port, const SerialSettings& s, QString* fehlerText)
{
    QSerialPort::Parity parity = QSerialPort::NoParity;
    switch (s.parity) {
    case 'E': parity = QSerialPort::EvenParity; break;
    case 'O': parity = QSerialPort::OddParity; break;
    case 'M': parity = QSerialPort::MarkParity; break;
    case 'S': parity = QSerialPort::SpaceParity; break;
    default: break;
    }
    const auto daten = static_cast<QSerialPort::DataBits>(s.dataBits);
    const QSerialPort::StopBits stop = s.stopBits == 2 ? QSerialPort::TwoStop
                                       : s.stopBits == 1.5 ? QSerialPort::OneAndHalfStop
                                                           : QSerialPort::OneStop;
    const bool pty = istPseudoTerminal(port);
    bool ok = port.setBaudRate(s.baud);
    ok = ok && (port.setDataBits(daten) || pty);
    ok = ok && (port.setParity(parity) || pty);
    ok = ok && port.setStopBits(stop) && port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok && fehlerText)
        *fehlerText = port.errorString();
    port.clearError();
    return ok;
}

class QtSerialTransport : public SerialTransport {
public:
    QtSerialTransport()
    {
        // A line that is gone (device pulled, the other end of a terminal
        // closed) or a write the driver refuses: the port is given up at once.
        // Left open, its notifiers would fire for ever on the hang-up and
        // retry the queued write, spinning a core.
        QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port, [this](QSerialPort::SerialPortError e) {
            if (m_verloren || !m_port.isOpen())
                return;
            if (e == QSerialPort::WriteError)
                verloren(PortStoerung::Schreibfehler);
            else if (e == QSerialPort::ResourceError || (e == QSerialPort::ReadError && aufgelegt()))
                verloren(PortStoerung::GeraetWeg);
        });
    }

    bool open(const QString& device, const SerialSettings& s, QString* fehlerText) override
    {
        if (m_port.isOpen())
            m_port.close();
        m_verloren = false;
        m_stoerung = PortStoerung::Keine;
        m_vonAnderemOffen = false;
        ++m_generation;
        // Through a link to the device itself: the lock file then carries
        // the device's own name (two links to different ptys never collide).
        const QString ziel = QFileInfo(device).canonicalFilePath();
        const QString geraet = ziel.isEmpty() ? device : ziel;
        // A device another program has open is in use: it is not even opened,
        // so not a byte of ours (nor the modem lines) reaches that program.
        if (vonAnderemGeoeffnet(geraet))
            return belegt(fehlerText);
        m_port.setPortName(geraet);
        if (!m_port.open(QIODevice::ReadWrite)) {
            if (fehlerText)
                *fehlerText = m_port.errorString();
            m_port.clearError();
            return false;
        }
        // Ours alone from now on: no other program can open it while we have
        // it (root excepted). One that opened it between the look above and
        // our opening has it all the same: the port is in use.
        ::ioctl(int(m_port.handle()), TIOCEXCL);
        if (vonAnderemGeoeffnet(geraet)) {
            m_port.close();
            m_port.clearError();
            return belegt(fehlerText);
        }
        if (!wendeAn(m_port, s, fehlerText)) {
            m_port.close();
            return false;
        }
        // Modem lines as the classic control sets them: DTR on, RTS off.
        // Pseudo-terminals have no modem lines; that failure is harmless.
        m_port.setDataTerminalReady(true);
        m_port.setRequestToSend(false);
        m_port.clearError();
        return true;
    }

    void close() override
    {
        if (m_port.isOpen())
            m_port.close();
        m_port.clearError();
        m_verloren = false;
        m_stoerung = PortStoerung::Keine;
    }

    bool isOpen() const override { return m_port.isOpen() && !m_verloren; }
    PortStoerung stoerung() const override { return m_stoerung; }
    bool vonAnderemOffen() const override { return m_vonAnderemOffen; }

    void write(const QByteArray& bytes) override
    {
        if (!isOpen() || bytes.isEmpty())
            return;
        if (m_port.write(bytes) < 0 && !m_verloren)
            verloren(PortStoerung::Schreibfehler);
        // Out at once, so the order of writes and pauses on the line is the
        // order in the code.
        m_port.flush();
        while (!m_verloren && m_port.bytesToWrite() > 0) {
            if (!m_port.waitForBytesWritten(1000))
                break;
        }
        if (m_verloren)
            schliesseVerloren();
        m_port.clearError();
    }

    QByteArray readAll() override
    {
        hole();
        if (!isOpen())
            return QByteArray();
        return m_port.readAll();
    }

    int bytesAvailable() override
    {
        hole();
        return int(m_port.bytesAvailable());
    }

    void discardInput() override
    {
        hole();
        if (!isOpen())
            return;
        m_port.readAll();
        m_port.clear(QSerialPort::Input);
        m_port.clearError();
    }

    bool applySettings(const SerialSettings& s, QString* fehlerText) override
    {
        return wendeAn(m_port, s, fehlerText);
    }

private:
    bool belegt(QString* fehlerText)
    {
        m_vonAnderemOffen = true;
        if (fehlerText)
            *fehlerText = QStringLiteral("The device is open in another program");
        return false;
    }

    // Pulls what the driver holds into the port's buffer, also when no event
    // loop ran since the bytes arrived.
    void hole()
    {
        if (!isOpen())
            return;
        for (int i = 0; i < 64 && !m_verloren; ++i) {
            const qint64 vorher = m_port.bytesAvailable();
            if (!m_port.waitForReadyRead(0) || m_port.bytesAvailable() == vorher)
                break;
        }
        if (!m_verloren && aufgelegt())
            verloren(PortStoerung::GeraetWeg);
        if (m_verloren)
            schliesseVerloren();
        m_port.clearError();   // waitForReadyRead(0) leaves a time-out error behind
    }

    // Whether the line hung up or failed (the device went, the other end
    // of a terminal closed).
    bool aufgelegt() const
    {
        const int fd = int(m_port.handle());
        if (fd < 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    // The port counts as closed from now on; it is closed (dropping what
    // waits to be written) once control is back from the port's own code.
    void verloren(PortStoerung was)
    {
        m_verloren = true;
        m_stoerung = was;
        const int generation = m_generation;
        QMetaObject::invokeMethod(
            &m_port,
            [this, generation] {
                if (generation == m_generation && m_verloren)
                    schliesseVerloren();
            },
            Qt::QueuedConnection);
        // The owner hears of it from the event loop, not from inside the
        // port's own code (a message shown there would run under it).
        QMetaObject::invokeMethod(
            &m_port,
            [this, generation] {
                if (generation == m_generation && beiStoerung)
                    beiStoerung();
            },
            Qt::QueuedConnection);
    }

    void schliesseVerloren()
    {
        if (m_port.isOpen())
            m_port.close();   // drops the write queue and the notifiers
        m_port.clearError();
    }

    QSerialPort m_port;
    bool m_verloren = false;   // the line is gone: closed for every caller
    PortStoerung m_stoerung = PortStoerung::Keine;
    bool m_vonAnderemOffen = false;   // the last open found the device in another program's hands
    int m_generation = 0;      // one per open, so a late close cannot hit a new one
};

TransportFactory& fabrik()
{
    static TransportFactory f;
    return f;
}
}  // namespace

void setSerialTransportFactory(TransportFactory f)
{
    fabrik() = std::move(f);
}

std::unique_ptr<SerialTransport> makeSystemSerialTransport()
{
    return std::make_unique<QtSerialTransport>();
}

std::unique_ptr<SerialTransport> makeSerialTransport()
{
    if (fabrik())
        return fabrik()();
    return makeSystemSerialTransport();
}

// ---------------------------------------------------------------------------
// CommPort

namespace {
// The port object's errors: the number, the kind and the object's own
// (English) description.
[[noreturn]] void wirf(int32_t nummer, bool gemeldet = false)
{
    struct Art {
        int32_t nummer;
        PortFehlerArt art;
        const char* text;
    };
    static const Art arten[] = {
        {fehler::kUngueltigerEigenschaftswert, PortFehlerArt::Eigenschaftswert, "Invalid property value"},
        {fehler::kUngueltigerPort, PortFehlerArt::UngueltigeNummer, "Invalid Port Number"},
        {fehler::kPortBereitsOffen, PortFehlerArt::BereitsOffen, "Port already open"},
        {fehler::kBaudNichtUnterstuetzt, PortFehlerArt::BaudNichtUnterstuetzt, "The device's baud rate is unsupported"},
        {fehler::kBytegroesseUngueltig, PortFehlerArt::BytegroesseUngueltig, "The specified byte size is invalid"},
        {fehler::kCommStateFehler, PortFehlerArt::CommState, "Could not set comm state"},
        {fehler::kPortNichtOffen, PortFehlerArt::NichtOffen, "Operation valid only when the port is open"},
    };
    for (const Art& a : arten)
        if (a.nummer == nummer)
            throw AppError(nummer, QString::fromLatin1(a.text)).mitPortArt(a.art).alsGemeldet(gemeldet);
    throw AppError(nummer, QStringLiteral("Serial port error")).alsGemeldet(gemeldet);
}
}  // namespace

CommPort::CommPort() = default;

CommPort::~CommPort()
{
    if (m_transport)
        m_transport->close();
}

void CommPort::setCommPort(int nummer)
{
    if (PortOpen())
        wirf(fehler::kPortBereitsOffen);
    if (nummer < 1 || nummer > 255)
        wirf(fehler::kUngueltigerPort);
    m_nummer = nummer;
}

void CommPort::setSettings(const QString& settings)
{
    const auto s = parseSerialSettings(settings);
    if (!s)
        wirf(fehler::kUngueltigerEigenschaftswert);
    if (PortOpen()) {
        if (const int nr = nichtUnterstuetztFehler(*s))
            wirf(nr);
        if (!m_transport->applySettings(*s, nullptr))
            wirf(fehler::kCommStateFehler);
    }
    m_settings = settings;
}

bool CommPort::PortOpen() const
{
    return m_transport && m_transport->isOpen() && m_transport->stoerung() == PortStoerung::Keine;
}

void CommPort::setPortOpen(bool offen)
{
    if (!offen) {
        if (m_transport) {
            m_transport->close();
            m_transport.reset();
        }
        return;
    }
    if (PortOpen())
        wirf(fehler::kPortBereitsOffen);
    const auto s = parseSerialSettings(m_settings);
    if (!s)
        wirf(fehler::kUngueltigerEigenschaftswert);
    // A transport whose device failed is replaced; its failure is old news.
    if (m_transport) {
        m_transport->close();
        m_transport.reset();
    }

    // A port whose link is missing or points to nothing has no device: no
    // other device is opened in its place.
    const PortGeraet geraet = portGeraet(m_nummer);
    if (!geraet.oeffenbar)
        wirf(fehler::kUngueltigerPort);
    auto transport = makeSerialTransport();
    const bool gescripted = static_cast<bool>(fabrik());
    if (!gescripted) {
        if (!QFileInfo::exists(geraet.pfad))
            wirf(fehler::kUngueltigerPort);
        if (const int nr = nichtUnterstuetztFehler(*s))
            wirf(nr);
    }
    QString text;
    if (!transport->open(geraet.pfad, *s, &text))
        wirf(transport->vonAnderemOffen() ? fehler::kPortBereitsOffen : fehler::kUngueltigerPort);
    m_transport = std::move(transport);
    m_stoerungGemeldet = false;
    m_stoerungErzählt = false;
    m_transport->beiStoerung = [this] {
        if (!m_transport)
            return;
        stoerungMelden(stoerungsFehler(m_transport->stoerung()));
    };
}

void CommPort::stoerungMelden(const AppError& ausfall)
{
    if (m_stoerungGemeldet)
        return;
    m_stoerungGemeldet = true;
    m_stoerungErzählt = m_melder && m_melder(ausfall);
}

// A failure the device reported is raised once, at the first use of the port
// after it (also in the middle of a wait: the waiting routine ends with it);
// the port is closed from then on.
void CommPort::prüfeStörung()
{
    if (!m_transport)
        return;
    const PortStoerung st = m_transport->stoerung();
    if (st == PortStoerung::Keine)
        return;
    m_transport->close();
    m_transport.reset();
    // The listener hears of it once, also when a routine found the failure
    // before the device's own report came through.
    AppError ausfall = stoerungsFehler(st);
    stoerungMelden(ausfall);
    throw ausfall.alsGemeldet(m_stoerungErzählt);
}

void CommPort::Output(const QByteArray& bytes)
{
    prüfeStörung();
    if (!PortOpen())
        wirf(fehler::kPortNichtOffen, m_stoerungErzählt);
    m_transport->write(bytes);
    if (!bytes.isEmpty())
        logge('>', bytes);
    prüfeStörung();
}

void CommPort::Output(const QString& text)
{
    Output(text.toLatin1());
}

QByteArray CommPort::Input()
{
    prüfeStörung();
    if (!PortOpen())
        wirf(fehler::kPortNichtOffen, m_stoerungErzählt);
    QByteArray bytes = m_transport->readAll();
    if (!bytes.isEmpty())
        logge('<', bytes);
    prüfeStörung();
    return bytes;
}

int CommPort::InBufferCount()
{
    prüfeStörung();
    if (!PortOpen())
        wirf(fehler::kPortNichtOffen, m_stoerungErzählt);
    const int n = m_transport->bytesAvailable();
    prüfeStörung();
    return n;
}

void CommPort::discardInput()
{
    prüfeStörung();
    if (!PortOpen())
        wirf(fehler::kPortNichtOffen, m_stoerungErzählt);
    // What is dropped was received all the same: the log shows it.
    const QByteArray weg = m_transport->readAll();
    m_transport->discardInput();
    if (!weg.isEmpty())
        logge('<', weg);
    prüfeStörung();
}

// ---------------------------------------------------------------------------
// One exchange at a time

PortAustausch::PortAustausch(CommPort& port) : m_port(port)
{
    const int warten = fnc_LaufendeWarten();
    if (m_port.m_austauschTiefe > 0 && warten > m_port.m_warteEbene)
        return;   // started from an event inside the holder's wait
    if (m_port.m_austauschTiefe == 0)
        m_port.m_warteEbene = warten;
    ++m_port.m_austauschTiefe;
    m_frei = true;
}

PortAustausch::~PortAustausch()
{
    if (m_frei)
        --m_port.m_austauschTiefe;
}

// ---------------------------------------------------------------------------
// Traffic log

namespace {
struct ProgrammUhr {
    QElapsedTimer uhr;
    ProgrammUhr() { uhr.start(); }
};
ProgrammUhr& programmUhr()
{
    static ProgrammUhr u;
    return u;
}
struct GemeinsamesLog {
    QString pfad;
    std::unique_ptr<QFile> datei;
    bool gelesen = false;
};
GemeinsamesLog& gemeinsamesLog()
{
    static GemeinsamesLog log;
    if (!log.gelesen) {
        log.gelesen = true;
        log.pfad = qEnvironmentVariable("TAMRIX_PORTLOG");
    }
    return log;
}

void schreibeLogZeile(QFile& datei, int portNummer, char richtung, const QByteArray& bytes)
{
    if (!datei.isOpen()) {
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        datei.write("# port log " + QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1() +
                    ", ms since start " + QByteArray::number(msSeitProgrammstart()) + '\n');
    }
    datei.write(verkehrsLogZeile(msSeitProgrammstart(), portNummer, richtung, bytes));
    datei.flush();
}
}  // namespace

void fnc_ProgrammuhrStarten()
{
    programmUhr();
}

qint64 msSeitProgrammstart()
{
    return programmUhr().uhr.elapsed();
}

QByteArray verkehrsLogZeile(qint64 ms, int portNummer, char richtung, const QByteArray& bytes)
{
    return QByteArray::number(ms) + " COM" + QByteArray::number(portNummer) + ' ' + richtung + ' ' +
           bytes.toHex(' ').toUpper() + '\n';
}

void setzeVerkehrsLog(const QString& pfad)
{
    GemeinsamesLog& log = gemeinsamesLog();
    log.datei.reset();
    log.pfad = pfad;
}

QString verkehrsLogPfad()
{
    return gemeinsamesLog().pfad;
}

void CommPort::logge(char richtung, const QByteArray& bytes)
{
    if (m_logger)
        m_logger(richtung, bytes);
    GemeinsamesLog& log = gemeinsamesLog();
    if (log.pfad.isEmpty())
        return;
    if (!log.datei)
        log.datei = std::make_unique<QFile>(log.pfad);
    schreibeLogZeile(*log.datei, m_nummer, richtung, bytes);
}

CommPort::Logger verkehrsLogDatei(const QString& pfad, int portNummer)
{
    auto datei = std::make_shared<QFile>(pfad);
    return [datei, portNummer](char richtung, const QByteArray& bytes) {
        schreibeLogZeile(*datei, portNummer, richtung, bytes);
    };
}
