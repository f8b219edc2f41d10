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
// Whether this machine's serial driver can apply the settings (no 1.5 stop
// bits, 5..8 data bits, a known baud rate, no mark/space parity). Fills
// `warum` with a short reason when not.
bool serialSettingsSupported(const SerialSettings& s, QString* warum = nullptr);

// The device behind port number N: the link "ports/comN" in the working
// directory when it exists, else /dev/ttyS{N-1}.
QString devicePathForPort(int portNumber);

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
};

// The transport used by new ports; tests can install a factory.
using TransportFactory = std::function<std::unique_ptr<SerialTransport>()>;
void setSerialTransportFactory(TransportFactory f);   // empty: the real one
std::unique_ptr<SerialTransport> makeSerialTransport();

class CommPort {
public:
    CommPort();
    ~CommPort();

    int CommPort_() const { return m_nummer; }
    // Raises 8005 while open, 8002 for a number outside 1..255.
    void setCommPort(int nummer);
    QString Settings() const { return m_settings; }
    // Raises 380 (invalid property value) when the text does not parse. On an
    // open port the settings are applied at once (errors as at opening).
    void setSettings(const QString& settings);

    bool PortOpen() const;
    // Opening raises 8002 (invalid port number) when the device does not exist
    // or cannot be opened, 8005 when already open, and 8007 / 8008 / 8015 when
    // the driver cannot apply the settings (see serialSettingsSupported).
    // Closing a closed port is a no-op.
    void setPortOpen(bool offen);

    void Output(const QByteArray& bytes);   // raises 8018 when closed
    void Output(const QString& text);       // Latin-1
    QByteArray Input();                     // every waiting byte ("" when none); 8018 when closed
    int InBufferCount();                    // 8018 when closed
    void discardInput();                    // InBufferCount = 0; 8018 when closed

    // Optional traffic log: every byte written or read, with a timestamp.
    using Logger = std::function<void(char richtung, const QByteArray& bytes)>;
    void setLogger(Logger l) { m_logger = std::move(l); }

private:
    int m_nummer = 1;
    QString m_settings = "9600,N,8,1";
    std::unique_ptr<SerialTransport> m_transport;
    Logger m_logger;
};

// A traffic log for setLogger: one line per block, "yyyy-MM-dd HH:mm:ss.zzz
// COMn > 2A 45 ..." ('>' written, '<' read), appended to the file.
CommPort::Logger verkehrsLogDatei(const QString& pfad, int portNummer);
