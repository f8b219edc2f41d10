/*
 * Scripted serial transports keep their state in shared structs that the test also holds, so it
 * can inspect and feed them while the program owns the transport. FehlerTransport spends a byte
 * budget per write and switches to a reported failure once a write exceeds it. ReplayTransport
 * matches each written byte against the next '>' block of a parsed log and queues the '<' blocks
 * that follow by their logged times. BewachterTransport wraps the system transport and, per
 * GeraeteWache, passes, redirects or refuses each open.
 */
#include "support/transporte.h"
#include "platform/waits.h"

#include <QList>
#include <QTimer>

bool FehlerTransport::open(const QString&, const SerialSettings&, QString*)
{
    m_g->offen = true;
    // Opening again clears an earlier failure, so isOpen() is true again.
    m_g->gemeldet = PortStoerung::Keine;
    return true;
}

void FehlerTransport::write(const QByteArray& bytes)
{
    if (!isOpen())
        return;
    ++m_g->schreibVersuche;
    // The size is checked before anything is sent. With 5 bytes left, a 6-byte write sends
    // nothing, sets the budget to 0 and reports art. isOpen() is then false, so later writes
    // return before they are counted.
    if (bytes.size() > m_g->nBytes) {
        // The device fails: nothing of this write goes out.
        m_g->nBytes = 0;
        m_g->gemeldet = m_g->art;
        return;
    }
    m_g->nBytes -= int(bytes.size());
    m_g->geschrieben += bytes;
    // The answer is computed from this write alone and appended at once, so the next readAll sees
    // it without waiting.
    if (m_g->antwort)
        m_g->eingang += m_g->antwort(bytes);
}

std::vector<LogBlock> leseVerkehrsLog(const QByteArray& text, QString* fehler)
{
    std::vector<LogBlock> bloecke;
    int nr = 0;
    // nr counts every line, including skipped ones, so an error names the line as it stands in the
    // text.
    for (const QByteArray& roh : text.split('\n')) {
        ++nr;
        const QByteArray zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith('#'))
            continue;
        const QList<QByteArray> f = zeile.split(' ');
        bool ok = f.size() >= 3;
        LogBlock b;
        if (ok)
            b.ms = f[0].toLongLong(&ok);
        if (ok) {
            ok = f[1].startsWith("COM");
            b.port = f[1].mid(3).toInt(&ok);
        }
        if (ok) {
            ok = f[2] == ">" || f[2] == "<";
            b.richtung = f[2].isEmpty() ? 0 : f[2][0];
        }
        // Each byte must be exactly two hex digits; a line with nothing after the direction gives
        // a block with no bytes.
        for (int i = 3; ok && i < f.size(); ++i) {
            ok = f[i].size() == 2;
            const QByteArray byte = QByteArray::fromHex(f[i]);
            ok = ok && byte.size() == 1;
            b.bytes += byte;
        }
        if (!ok) {
            // Only the first bad line is reported; bad lines are dropped and parsing goes on.
            if (fehler && fehler->isEmpty())
                *fehler = QStringLiteral("line %1: %2").arg(nr).arg(QString::fromLatin1(zeile));
            continue;
        }
        bloecke.push_back(b);
    }
    return bloecke;
}

std::shared_ptr<ReplayZustand> ReplayTransport::ausLog(const QByteArray& logText, int port, QString* fehler)
{
    auto z = std::make_shared<ReplayZustand>();
    for (LogBlock& b : leseVerkehrsLog(logText, fehler))
        if (b.port == port)
            z->bloecke.push_back(std::move(b));
    return z;
}

bool ReplayTransport::open(const QString&, const SerialSettings&, QString*)
{
    m_z->offen = true;
    // The device may speak first.
    gibAntwortenFrei(m_z->fertig() ? 0 : m_z->bloecke[m_z->naechster].ms);
    return true;
}

void ReplayTransport::write(const QByteArray& bytes)
{
    for (int i = 0; i < bytes.size(); ++i) {
        // After the first mismatch, every later byte is ignored, so abweichung keeps the first
        // one.
        if (!m_z->abweichung.isEmpty())
            return;
        if (m_z->fertig() || m_z->bloecke[m_z->naechster].richtung != '>') {
            m_z->abweichung = QStringLiteral("unexpected write %1 (after block %2)")
                                  .arg(QString::fromLatin1(bytes.toHex(' ')))
                                  .arg(m_z->naechster);
            return;
        }
        const LogBlock& b = m_z->bloecke[m_z->naechster];
        // Bytes are matched one at a time, so a '>' block may arrive split over several writes,
        // and one write may finish a block and run on into the next '>' block.
        if (b.bytes[m_z->imBlock] != bytes[i]) {
            m_z->abweichung = QStringLiteral("block %1 expects %2, the program wrote %3")
                                  .arg(m_z->naechster)
                                  .arg(QString::fromLatin1(b.bytes.toHex(' ')))
                                  .arg(QString::fromLatin1(bytes.toHex(' ')));
            return;
        }
        if (++m_z->imBlock == b.bytes.size()) {
            m_z->imBlock = 0;
            ++m_z->naechster;
            // The answers' delays count from the time of the '>' block just completed: logged at
            // 1000 with an answer at 1250, the answer comes after 250 ms, scaled.
            gibAntwortenFrei(b.ms);
        }
    }
}

void ReplayTransport::gibAntwortenFrei(qint64 abMs)
{
    while (!m_z->fertig() && m_z->bloecke[m_z->naechster].richtung == '<') {
        const LogBlock& b = m_z->bloecke[m_z->naechster];
        ++m_z->naechster;
        // An answer logged at or before the reference time goes straight into eingang, and the
        // loop goes on to the next block.
        const int verzug = int(std::max<qint64>(0, b.ms - abMs));
        if (verzug == 0) {
            m_z->eingang += b.bytes;
            continue;
        }
        // The answer comes later, as it did on the line; its timer wakes the wait.
        std::weak_ptr<ReplayZustand> z = m_z;
        QTimer::singleShot(skaliert(verzug), this, [z, bytes = b.bytes] {
            if (auto s = z.lock(); s && s->offen)
                s->eingang += bytes;
        });
    }
}

// ---- The real transport, watched ----------------------------------------------------------
namespace {
class BewachterTransport : public SerialTransport {
public:
    explicit BewachterTransport(std::shared_ptr<GeraeteWache> w) : m_w(std::move(w)), m_echt(makeSystemSerialTransport())
    {
        // beiStoerung is looked up when the fault happens, so a handler set on this wrapper after
        // construction still receives the real port's faults.
        m_echt->beiStoerung = [this] {
            if (beiStoerung)
                beiStoerung();
        };
    }
    bool open(const QString& device, const SerialSettings& s, QString* fehler) override
    {
        // Every request is noted before the decision, whether allowed or not.
        m_w->gefragt << device;
        if (m_w->erlaubt.contains(device))
            return m_echt->open(device, s, fehler);
        // A non-empty ersatz is opened with the requested settings in place of the device that was
        // asked for.
        if (!m_w->ersatz.isEmpty())
            return m_echt->open(m_w->ersatz, s, fehler);
        if (fehler)
            *fehler = QStringLiteral("not a device of this test");
        return false;
    }
    void close() override { m_echt->close(); }
    bool isOpen() const override { return m_echt->isOpen(); }
    void write(const QByteArray& bytes) override { m_echt->write(bytes); }
    QByteArray readAll() override { return m_echt->readAll(); }
    int bytesAvailable() override { return m_echt->bytesAvailable(); }
    void discardInput() override { m_echt->discardInput(); }
    bool applySettings(const SerialSettings& s, QString* fehler) override { return m_echt->applySettings(s, fehler); }
    PortStoerung stoerung() const override { return m_echt->stoerung(); }
    bool vonAnderemOffen() const override { return m_echt->vonAnderemOffen(); }

private:
    std::shared_ptr<GeraeteWache> m_w;
    std::unique_ptr<SerialTransport> m_echt;
};
}  // namespace

QStringList GeraeteWache::fremde() const
{
    QStringList f;
    // Order and repeats from gefragt are kept.
    for (const QString& g : gefragt)
        if (!erlaubt.contains(g))
            f << g;
    return f;
}

TransportFactory GeraeteWache::fabrik(std::shared_ptr<GeraeteWache> w)
{
    // Each port gets its own wrapper, and all of them share `w`.
    return [w]() -> std::unique_ptr<SerialTransport> { return std::make_unique<BewachterTransport>(w); };
}
