#pragma once
// A serial port in the shape the program uses it: port number, settings text
// ("4800,N,8,1"), open flag, output written and flushed at once, input of every
// waiting byte, count of waiting bytes, discard. The bytes go through a
// Transport: the real one is a QSerialPort on the device the port number maps
// to; tests may install a scripted one.
#include "platform/errors.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace fehler {
// Numbers of the port object besides 8002 and 8005 (platform/errors.h).
constexpr int32_t kUngueltigerEigenschaftswert = 380;  // invalid property value
constexpr int32_t kBaudNichtUnterstuetzt = 8007;       // the device's baud rate is unsupported
constexpr int32_t kBytegroesseUngueltig = 8008;        // the specified byte size is invalid
constexpr int32_t kCommStateFehler = 8015;             // could not set comm state
constexpr int32_t kPortNichtOffen = 8018;              // operation valid only when the port is open
constexpr int32_t kPortFehler = 8020;                  // the device failed: a write did not go out, or it is gone
}  // namespace fehler

struct SerialSettings {
    int baud = 9600;
    char parity = 'N';      // N, E, O, M, S
    int dataBits = 8;       // 4..8 (4 parses, but no driver here applies it)
    double stopBits = 1;    // 1, 1.5, 2
    bool operator==(const SerialSettings&) const = default;
};

// Parses "4800,N,8,1" (blanks allowed, parity in either case). Returns nullopt
// when the text is malformed or a value is out of range.
std::optional<SerialSettings> parseSerialSettings(const QString& text);
QString formatSerialSettings(const SerialSettings& s);  // "4800,N,8,1"
// What of the settings this machine's serial driver refuses first: a baud
// rate it does not know, data bits other than 5..8, 1.5 stop bits, mark or
// space parity; Keiner when it can apply them. The message tables word it in
// either language.
enum class SettingsMangel { Keiner, Baudrate, Datenbits, Stoppbits, Paritaet };
SettingsMangel serialSettingsMangel(const SerialSettings& s);

// ---- Which device a port is ----
// Port N is the link "ports/comN" in the working directory once that link has
// been there in this run: when the program started (portLinksMerken) or at
// any look since. From then on the port is that link and nothing else: while
// the link is missing or points to nothing the port has no device and cannot
// be opened, and no other device is taken in its place. Only a port whose
// link has never been there is /dev/ttyS{N-1}.
struct PortGeraet {
    QString pfad;            // the link, or /dev/ttyS{N-1}
    bool oeffenbar = false;  // false: the link is missing or points to nothing
};
PortGeraet portGeraet(int portNumber);
// The path of portGeraet (the link even while it is missing).
QString devicePathForPort(int portNumber);
// Notes every link "ports/comN" in the working directory as its port's
// device for the rest of the run (N written as the port number is, "com1",
// never "com01"). The program's start calls it (fnc_Programmstart), before
// any port is looked at.
void portLinksMerken();

// What a transport reports when its device fails. From then on the transport
// counts as closed; the port raises the failure once (8020) and is closed.
enum class PortStoerung { Keine, Schreibfehler, GeraetWeg };

class SerialTransport {
public:
    virtual ~SerialTransport() = default;
    virtual bool open(const QString& device, const SerialSettings& s, QString* fehler) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void write(const QByteArray& bytes) = 0;   // written and flushed at once
    virtual QByteArray readAll() = 0;                   // every byte waiting
    virtual int bytesAvailable() = 0;
    virtual void discardInput() = 0;
    // Applies new settings to the open device; false (with `fehler`) when
    // the driver refuses them. The default accepts them.
    virtual bool applySettings(const SerialSettings& s, QString* fehler) { return true; }
    // The failure the device reported (the driver refused a write, the device
    // went away), Keine while it works.
    virtual PortStoerung stoerung() const { return PortStoerung::Keine; }
    // Whether the last open failed because another program has the device
    // open (the port is in use, 8005).
    virtual bool vonAnderemOffen() const { return false; }
    // Called once, from the event loop, when the device has failed; set by
    // the port that owns the transport (a transport may leave it uncalled:
    // the port then tells at its next use).
    std::function<void()> beiStoerung;
};

// The transport used by new ports; tests can install a factory.
using TransportFactory = std::function<std::unique_ptr<SerialTransport>()>;
void setSerialTransportFactory(TransportFactory f);   // empty: the real one
std::unique_ptr<SerialTransport> makeSerialTransport();
// The real transport on the machine's serial device (what makeSerialTransport
// gives while no factory is installed).
std::unique_ptr<SerialTransport> makeSystemSerialTransport();

class CommPort {
public:
    CommPort();
    ~CommPort();
    CommPort(const CommPort&) = delete;
    CommPort& operator=(const CommPort&) = delete;

    int CommPort_() const { return m_nummer; }
    // Raises 8005 while open, 8002 for a number outside 1..255.
    void setCommPort(int nummer);
    QString Settings() const { return m_settings; }
    // Raises 380 (invalid property value) when the text does not parse. On an
    // open port the settings are applied at once (errors as at opening).
    void setSettings(const QString& settings);

    bool PortOpen() const;
    // Opening raises 8002 (invalid port number) when the port has no device
    // now (see portGeraet) or its device cannot be opened, 8005 when already
    // open or when another program has the device open (nothing is written
    // to it), and 8007 / 8008 / 8015 when the driver cannot apply the
    // settings (see serialSettingsMangel). While the port is open no other
    // program can open its device (but one with root's rights).
    // Closing a closed port is a no-op.
    void setPortOpen(bool offen);

    // Each raises 8018 when the port is closed, and 8020 (once; the port is
    // closed then) when the device failed: a write the driver refused, or a
    // device that went away (pulled, the other end hung up).
    void Output(const QByteArray& bytes);
    void Output(const QString& text);       // Latin-1
    QByteArray Input();                     // every waiting byte ("" when none)
    int InBufferCount();
    void discardInput();                    // InBufferCount = 0

    // Optional traffic log of this port: every byte written or received.
    using Logger = std::function<void(char richtung, const QByteArray& bytes)>;
    void setLogger(Logger l) { m_logger = std::move(l); }

    // ---- One exchange at a time ----
    // A routine that talks to the device holds the port (PortAustausch) for
    // its whole exchange. Its waits let events through; a second routine
    // started from such an event would put its bytes between the first one's,
    // so it is refused. A routine the holder calls directly shares the port.
    bool belegt() const { return m_austauschTiefe > 0; }

    // Told when the device fails while the port is open (pulled, the other
    // end gone, a write refused), once, as soon as the failure is known: from
    // the event loop, or from the use of the port that found it first (so the
    // listener shows nothing itself there; it may post its message). With the
    // failure's error (8020, its kind Lesefehler or Schreibfehler); it
    // returns whether the inspector is told of the failure. The port still raises 8020 at its next use, and 8018 while it
    // stays closed; when the inspector is told, those errors are marked as
    // told (AppError::bereitsGemeldet) until the port is opened again.
    using StoerungsMelder = std::function<bool(const AppError& ausfall)>;
    void setStoerungsMelder(StoerungsMelder m) { m_melder = std::move(m); }
    // The inspector has been told that the port failed or cannot be opened:
    // while it is closed, the errors of the routines that then run into it
    // (8018) are marked as told, until it is opened again.
    void fehlerGemeldet()
    {
        if (!PortOpen())
            m_stoerungErzählt = true;
    }

private:
    friend class PortAustausch;
    void prüfeStörung();
    void stoerungMelden(const AppError& ausfall);
    void logge(char richtung, const QByteArray& bytes);

    int m_nummer = 1;
    QString m_settings = "9600,N,8,1";
    std::unique_ptr<SerialTransport> m_transport;
    Logger m_logger;
    StoerungsMelder m_melder;
    bool m_stoerungGemeldet = false;   // the listener has heard of the failure of this opening
    bool m_stoerungErzählt = false;    // and the inspector was told of it (or that it cannot be opened)
    int m_austauschTiefe = 0;     // holders now (the first and those it called)
    int m_warteEbene = 0;         // waits running when the first holder took the port
};

// The hold on a port for one exchange. frei() is false when the port is held
// by a routine that is waiting (this one runs from an event inside that wait):
// the caller must then leave the port alone and return.
class PortAustausch {
public:
    explicit PortAustausch(CommPort& port);
    ~PortAustausch();
    PortAustausch(const PortAustausch&) = delete;
    PortAustausch& operator=(const PortAustausch&) = delete;
    bool frei() const { return m_frei; }

private:
    CommPort& m_port;
    bool m_frei = false;
};

// ---- Traffic log ----
// One line per block: milliseconds since the program started, the port,
// '>' written or '<' received, the bytes in hex: "1234 COM1 > 2A 45 2D".
// Lines starting with '#' are comments (the log's start with date and time).
QByteArray verkehrsLogZeile(qint64 ms, int portNummer, char richtung, const QByteArray& bytes);
// A Logger for setLogger that appends such lines to a file.
CommPort::Logger verkehrsLogDatei(const QString& pfad, int portNummer);
// The log of every port of the program, into one file: switched on by the
// environment variable TAMRIX_PORTLOG (a path) at start, or here (empty: off).
void setzeVerkehrsLog(const QString& pfad);
QString verkehrsLogPfad();
// Starts the log's clock; the program's start calls it (fnc_Programmstart).
// Without that call the clock starts at its first use.
void fnc_ProgrammuhrStarten();
// Milliseconds since the program started (the log's time base).
qint64 msSeitProgrammstart();
