#pragma once
// Scripted transports for the serial tests (core library only: platform/serial).
//  - FehlerTransport: a device that takes N bytes and then fails: the write
//    that would go past them does not go out, and the transport reports a
//    write error or a vanished device (as QSerialPort's errorOccurred does).
//  - ReplayTransport: plays a traffic log back (the lines CommPort writes with
//    TAMRIX_PORTLOG): the "<" blocks are the device's answers, released after
//    the "> " block before them has been written, with the logged delay
//    (scaled by the time factor); what the program writes is checked against
//    the ">" blocks.
//  - GeraeteWache: the machine's real transport, watched: every device the
//    ports are asked to open is noted, and only the allowed ones (the
//    simulator's links) are opened. Any other is refused unopened, or, when
//    the test gives a stand-in, the stand-in is opened in its place (a line
//    with nothing attached, as a machine's own serial port usually is): no
//    device of the machine is ever touched.
// TransportEinsatz installs a factory for the ports opened while it lives.
#include "platform/serial.h"
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TransportEinsatz {
public:
    explicit TransportEinsatz(TransportFactory f) { setSerialTransportFactory(std::move(f)); }
    ~TransportEinsatz() { setSerialTransportFactory({}); }
    TransportEinsatz(const TransportEinsatz&) = delete;
    TransportEinsatz& operator=(const TransportEinsatz&) = delete;
};

// ---- Fails after N bytes ----------------------------------------------------------------
struct FehlerGeraet {
    int nBytes = 0;                                      // bytes that still go out
    PortStoerung art = PortStoerung::Schreibfehler;      // what is reported then
    QByteArray geschrieben;                              // what went out
    QByteArray eingang;                                  // waiting for the program
    // Answers of the device to what went out (e.g. the echo); may be empty.
    std::function<QByteArray(const QByteArray& geschrieben)> antwort;
    bool offen = false;
    PortStoerung gemeldet = PortStoerung::Keine;
    int schreibVersuche = 0;                             // writes tried, failed ones too
};

class FehlerTransport : public SerialTransport {
public:
    explicit FehlerTransport(std::shared_ptr<FehlerGeraet> g) : m_g(std::move(g)) {}
    bool open(const QString&, const SerialSettings&, QString*) override;
    void close() override { m_g->offen = false; }
    bool isOpen() const override { return m_g->offen && m_g->gemeldet == PortStoerung::Keine; }
    void write(const QByteArray& bytes) override;
    QByteArray readAll() override { return std::exchange(m_g->eingang, QByteArray()); }
    int bytesAvailable() override { return int(m_g->eingang.size()); }
    void discardInput() override { m_g->eingang.clear(); }
    PortStoerung stoerung() const override { return m_g->gemeldet; }

private:
    std::shared_ptr<FehlerGeraet> m_g;
};

// ---- Replays a traffic log ----------------------------------------------------------------
struct LogBlock {
    qint64 ms = 0;
    int port = 0;
    char richtung = 0;   // '>' written by the program, '<' received
    QByteArray bytes;
};
// Reads the lines of a log ("1234 COM1 > 2A 45"); '#' lines and blank lines
// are skipped. `fehler` names the first line that does not parse.
std::vector<LogBlock> leseVerkehrsLog(const QByteArray& text, QString* fehler = nullptr);

struct ReplayZustand {
    std::vector<LogBlock> bloecke;   // of one port, in order
    size_t naechster = 0;            // next block to play
    int imBlock = 0;                 // bytes of a '>' block already matched
    QByteArray eingang;
    bool offen = false;
    QString abweichung;              // the first write that did not match the log
    bool fertig() const { return naechster >= bloecke.size(); }
};

class ReplayTransport : public QObject, public SerialTransport {
public:
    // The blocks of port `port` from the log.
    static std::shared_ptr<ReplayZustand> ausLog(const QByteArray& logText, int port, QString* fehler = nullptr);
    explicit ReplayTransport(std::shared_ptr<ReplayZustand> z) : m_z(std::move(z)) {}
    bool open(const QString&, const SerialSettings&, QString*) override;
    void close() override { m_z->offen = false; }
    bool isOpen() const override { return m_z->offen; }
    void write(const QByteArray& bytes) override;
    QByteArray readAll() override { return std::exchange(m_z->eingang, QByteArray()); }
    int bytesAvailable() override { return int(m_z->eingang.size()); }
    void discardInput() override { m_z->eingang.clear(); }

private:
    // Releases the '<' blocks that follow, each after its delay from `abMs`.
    void gibAntwortenFrei(qint64 abMs);
    std::shared_ptr<ReplayZustand> m_z;
};

// ---- The real transport, watched ----------------------------------------------------------
struct GeraeteWache {
    QStringList erlaubt;   // the devices that may be opened (full paths)
    QStringList gefragt;   // every device a port asked to open, in order
    QString ersatz;        // opened in place of any other device ("": refused)
    // Every device asked for that is not allowed.
    QStringList fremde() const;
    // A factory for TransportEinsatz: the real transport, watched by `w`.
    static TransportFactory fabrik(std::shared_ptr<GeraeteWache> w);
};
