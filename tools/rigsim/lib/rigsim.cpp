/*
 * Simulates two serial devices on pseudo-terminals: a test rig that takes single command bytes,
 * loaded commands and binary payloads and answers with echoes or streamed binary frames, and an
 * ergometer that takes CR-ended text lines. start opens a pty master per port and links "com<N>"
 * in a folder to its slave; socket notifiers feed incoming bytes to onReadable, which logs them
 * and passes them to rigByte's state machine or to ergoLine. Replies go through reply, replyQueue
 * and pumpReplies to writeRaw and the out buffer that onWritable drains, with faults taken from
 * each port's Faults. A motor model ramping toward a target speed feeds the frames that streamTick
 * sends at a pace set by the clock and the time factor. All timers and delayed replies hang off
 * m_ctx, so stop drops them by replacing it.
 */
#include "rigsim.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHangupPollMs = 5;        // how often a closed line is looked at, where the kernel cannot tell
constexpr int kMaxFramesPerTick = 500;  // a late timer never floods the line
constexpr int kMaxBacklog = 16384;      // stream bytes the terminal has not taken yet
// writeRaw drops a whole write that would take the out queue past 1 MiB (1 << 20 bytes).
constexpr int kMaxOutQueue = 1 << 20;

int streamIndex(RigSimulator::Stream s) { return static_cast<int>(s); }

// The command byte that starts each stream, matching rigCommand's cases. It also serves as the key
// in the silentFor and streamFaultFor fault sets; None gives 0.
char streamLetter(RigSimulator::Stream s)
{
    switch (s) {
    case RigSimulator::Stream::Speed: return 'g';
    case RigSimulator::Stream::Values: return '6';
    case RigSimulator::Stream::Offset: return 'f';
    case RigSimulator::Stream::Gain: return 't';
    case RigSimulator::Stream::Dynamic: return 'c';
    case RigSimulator::Stream::None: break;
    }
    return 0;
}

// Rounds to the nearest integer and clamps to 0..max. For example, 65535.7 with max 0xFFFF gives
// 65535; negative values and NaN give 0.
quint32 clampU(double v, quint32 max)
{
    if (!(v > 0)) return 0;   // also NaN
    if (v >= double(max)) return max;
    return quint32(std::lround(v));
}

// Big-endian: 0x1234 is appended as 12 then 34. put24 does the same with three bytes.
void put16(QByteArray& b, quint32 v)
{
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}

void put24(QByteArray& b, quint32 v)
{
    b.append(char((v >> 16) & 0xFF));
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}

// cfmakeraw turns off echo, line editing and character translation. VMIN 1 with VTIME 0 lets a
// blocking read return as soon as one byte is there. Callers ignore the result.
bool makeRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace

// The working standard's data: zeroSample uses its offset and vk1 values, the Gain stream uses its
// gains, and 'N' replies with its serial number.
RigSimStandard rigsimStandard()
{
    RigSimStandard s;
    s.serienNr = "TN-20417";
    s.normal = "Drehmoment-Normal DMN 500";
    s.kalibriertVon = QDate(2025, 1, 15);
    s.kalibriertBis = QDate(2030, 12, 31);
    s.kalScheinNr = "KS-2025-0117";
    s.offset = 10000.0;      // zero sample; lever-arm readings <= 9000 left, >= 11000 right
    s.gainR = 5000.0;
    s.gainL = 4995.0;
    s.vk1R = 1.0;            // "w" sends 10000 = 27 10
    s.vk1L = 1.002;          // "w" sends 10020 = 27 24
    s.hebelarmNr = "HA-07";
    s.grenzwStreubreite = 0.05;
    s.anzahlStreu = 20;
    return s;
}

// For example, the bytes 'A' and 0x01 become "41 01".
QString rigsimHex(const QByteArray& bytes)
{
    QString s;
    for (int i = 0; i < bytes.size(); ++i) {
        if (i) s += ' ';
        s += QString::asprintf("%02X", quint8(bytes[i]));
    }
    return s;
}

// Bytes outside 32..126 show as '.', one character per byte, so each byte of a multi-byte UTF-8
// character is a dot.
QString rigsimPrintable(const QByteArray& bytes)
{
    QString s;
    for (char c : bytes) {
        const quint8 u = quint8(c);
        s += (u >= 32 && u < 127) ? QChar(c) : QChar('.');
    }
    return s;
}

// The stream timer is a child of m_ctx and must be recreated whenever m_ctx is replaced, as stop
// does.
RigSimulator::RigSimulator() : m_ctx(std::make_unique<QObject>()), m_standard(rigsimStandard())
{
    m_clock.start();
    m_streamTimer = new QTimer(m_ctx.get());
    QObject::connect(m_streamTimer, &QTimer::timeout, m_ctx.get(), [this] { streamTick(); });
}

RigSimulator::~RigSimulator()
{
    stop();
}

// ---------------------------------------------------------------- terminals

bool RigSimulator::start(const QString& dir, int rigPort, int ergoPort)
{
    // Stopping first releases the ports of an earlier start. The two numbers must differ because
    // both links are named com<N> in the same folder.
    stop();
    m_error.clear();
    if (rigPort < 1 || ergoPort < 1 || rigPort == ergoPort) {
        m_error = QString("invalid port numbers %1 and %2").arg(rigPort).arg(ergoPort);
        return false;
    }
    if (!QDir().mkpath(dir)) {
        m_error = QString("cannot create the folder %1").arg(dir);
        return false;
    }
    m_dir = QDir(dir).absolutePath();
    const QString links[2] = {QDir(m_dir).filePath(QString("com%1").arg(rigPort)),
                              QDir(m_dir).filePath(QString("com%1").arg(ergoPort))};
    for (int i = 0; i < 2; ++i) {
        // If either port fails, both are closed, so no half-started simulator is left; m_error
        // holds the reason given by openPort.
        if (!openPort(m_ports[i], links[i])) {
            closePort(m_ports[0]);
            closePort(m_ports[1]);
            return false;
        }
    }
    m_running = true;
    m_rigPortNr = rigPort;
    m_ergoPortNr = ergoPort;
    // The clock restarts at zero, and m_t0 = 0 keeps the motor ramp in step with it.
    m_clock.restart();
    m_t0 = 0;
    event(QString("rig on %1 -> %2, ergometer on %3 -> %4")
              .arg(m_ports[0].link, m_ports[0].slave, m_ports[1].link, m_ports[1].slave));
    return true;
}

bool RigSimulator::openPort(PortState& ps, const QString& link)
{
    // The master is non-blocking, so onReadable and onWritable loop until the kernel says EAGAIN
    // instead of blocking the event loop.
    const int m = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m < 0) {
        m_error = QString("posix_openpt: %1").arg(strerror(errno));
        return false;
    }
    // grantpt and unlockpt must succeed before ptsname gives the slave's path.
    const char* name = (grantpt(m) == 0 && unlockpt(m) == 0) ? ptsname(m) : nullptr;
    if (!name) {
        m_error = QString("pseudo-terminal setup: %1").arg(strerror(errno));
        ::close(m);
        return false;
    }
    ps.master = m;
    ps.slave = QString::fromLocal8Bit(name);
    fcntl(m, F_SETFD, FD_CLOEXEC);
    makeRaw(m);
    // Raw mode on the slave side too, for readers that do not set it themselves.
    const int s = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (s >= 0) {
        makeRaw(s);
        ::close(s);
    }

    // The port is told by which array slot ps is, so openPort works only on m_ports entries.
    const Port p = (&ps == &m_ports[0]) ? Port::Rig : Port::Ergo;
    ps.readN = new QSocketNotifier(m, QSocketNotifier::Read, m_ctx.get());
    QObject::connect(ps.readN, &QSocketNotifier::activated, m_ctx.get(), [this, p] { onReadable(p); });
    ps.writeN = new QSocketNotifier(m, QSocketNotifier::Write, m_ctx.get());
    ps.writeN->setEnabled(false);
    QObject::connect(ps.writeN, &QSocketNotifier::activated, m_ctx.get(), [this, p] { onWritable(p); });
    // The fallback wake-up for a closed line: every kHangupPollMs it calls onReadable, which
    // checks whether a reader has the slave open.
    ps.hupTimer = new QTimer(m_ctx.get());
    ps.hupTimer->setInterval(kHangupPollMs);
    QObject::connect(ps.hupTimer, &QTimer::timeout, m_ctx.get(), [this, p] { onReadable(p); });
    // A closed line is woken by the kernel when the program opens the slave
    // (an open event on the device), so it costs nothing while it waits. Only
    // where that cannot be watched the line is looked at every few ms.
    ps.openWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (ps.openWatch >= 0 && inotify_add_watch(ps.openWatch, name, IN_OPEN) >= 0) {
        ps.openN = new QSocketNotifier(ps.openWatch, QSocketNotifier::Read, m_ctx.get());
        QObject::connect(ps.openN, &QSocketNotifier::activated, m_ctx.get(), [this, p] {
            PortState& q = m_ports[idx(p)];
            char events[4096];
            // The events are only drained, not parsed; the open itself is the signal, and
            // onReadable then checks POLLHUP to see whether a reader really holds the line.
            while (::read(q.openWatch, events, sizeof events) > 0) {
            }
            if (q.hungUp) onReadable(p);
        });
    } else if (ps.openWatch >= 0) {
        ::close(ps.openWatch);
        ps.openWatch = -1;
    }
    // Nobody has the line open yet (the slave was opened and closed above).
    ps.hungUp = true;
    // While hung up the read notifier stays off, so the closed line's hang-up state does not wake
    // it over and over. Wake-ups come from the open watch or the poll timer.
    ps.readN->setEnabled(false);
    if (!ps.openN) ps.hupTimer->start();

    // The link last: whoever finds it opens a line that is watched already.
    // An open between the link and the watch would go unnoticed, and the
    // line would stay deaf to that reader.
    QFileInfo fi(link);
    // A leftover symlink, for example from an earlier run, is replaced. A real file or folder with
    // that name is left alone and the port fails.
    if (fi.isSymLink()) {
        QFile::remove(link);
    } else if (fi.exists()) {
        m_error = QString("%1 exists and is not a link").arg(link);
        closePort(ps);
        return false;
    }
    if (::symlink(QFile::encodeName(ps.slave).constData(), QFile::encodeName(link).constData()) != 0) {
        m_error = QString("cannot create the link %1: %2").arg(link, strerror(errno));
        closePort(ps);
        return false;
    }
    ps.link = link;
    return true;
}

// Releases everything openPort set up and empties the queues. log and sentAll stay, so received()
// still answers after stop; clearLog empties them.
void RigSimulator::closePort(PortState& ps)
{
    delete ps.readN;
    ps.readN = nullptr;
    delete ps.writeN;
    ps.writeN = nullptr;
    delete ps.hupTimer;
    ps.hupTimer = nullptr;
    delete ps.openN;
    ps.openN = nullptr;
    if (ps.openWatch >= 0) ::close(ps.openWatch);
    ps.openWatch = -1;
    if (!ps.link.isEmpty()) {
        // Remove the link only while it is still ours.
        if (QFileInfo(ps.link).isSymLink() && QFile::symLinkTarget(ps.link) == ps.slave) QFile::remove(ps.link);
    }
    if (ps.master >= 0) ::close(ps.master);
    ps.master = -1;
    ps.link.clear();
    ps.slave.clear();
    ps.out.clear();
    ps.replyQueue.clear();
    ps.replyBusy = false;
    ps.hungUp = false;
}

void RigSimulator::stop()
{
    if (m_streamTimer) m_streamTimer->stop();
    m_stream = Stream::None;
    const bool was = m_running;
    closePort(m_ports[0]);
    closePort(m_ports[1]);
    // A fresh context drops the pending delayed replies and chunk timers
    // (a stopped simulator has none but a restart's own).
    if (was) {
        // Deleting the old context deletes the old stream timer with it, so a new one is made and
        // connected again.
        m_ctx = std::make_unique<QObject>();
        m_streamTimer = new QTimer(m_ctx.get());
        QObject::connect(m_streamTimer, &QTimer::timeout, m_ctx.get(), [this] { streamTick(); });
    }
    m_running = false;
    if (was) event("stopped");
}

// Stops, waits offlineMs (scaled), then starts again on the same folder and ports, with the motor
// going on at its speed and target from before the stop.
void RigSimulator::restart(int offlineMs)
{
    if (!m_running)
        return;
    const QString dir = m_dir;
    const int rig = m_rigPortNr, ergo = m_ergoPortNr;
    const double n = motorSpeed(), ziel = m_target;
    stop();
    event(QString("gone for %1 ms").arg(offlineMs));
    // stop has just replaced m_ctx, so this timer belongs to the fresh context and survives the
    // stop. The lambda runs start, which brings up the ports again.
    QTimer::singleShot(scaled(offlineMs), m_ctx.get(), [this, dir, rig, ergo, n, ziel] {
        if (!start(dir, rig, ergo)) {
            event(QString("restart failed: %1").arg(m_error));
            return;
        }
        // The clock starts anew with start(): the motor goes on as it was.
        m_n0 = n;
        m_target = ziel;
        // start restarted the clock, so the ramp toward ziel resumes from n at time zero.
        m_t0 = 0;
    });
}

QString RigSimulator::linkPath(Port p) const { return m_ports[idx(p)].link; }
QString RigSimulator::slavePath(Port p) const { return m_ports[idx(p)].slave; }

// Reads all that is waiting: EAGAIN ends the loop, while end of file or any other error counts as
// the program having closed the slave.
void RigSimulator::onReadable(Port p)
{
    PortState& ps = m_ports[idx(p)];
    if (ps.master < 0) return;
    QByteArray data;
    bool hangup = false;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(ps.master, buf, sizeof buf);
        if (n > 0) {
            data.append(buf, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        hangup = true;   // EIO (no reader on the slave side) or end of file
        break;
    }
    // Going from open to closed: output is flushed and dropped, both notifiers go off, and the
    // open watch or poll timer takes over.
    if (hangup && !ps.hungUp) {
        // The program closed the port. Whatever we still had for it is lost,
        // as on a real line; the next open wakes us again.
        ps.hungUp = true;
        tcflush(ps.master, TCOFLUSH);
        ps.out.clear();
        ps.writeN->setEnabled(false);
        ps.readN->setEnabled(false);
        if (!ps.openN) ps.hupTimer->start();
        event(QString("%1: line closed by the program").arg(p == Port::Rig ? "rig" : "ergometer"));
    } else if (!hangup && ps.hungUp) {
        // The wake-up came from the watch or timer and the read found no hang-up. A zero-timeout
        // poll checks POLLHUP before the line is marked open and the read notifier is turned on
        // again.
        pollfd pfd{ps.master, POLLIN, 0};
        if (::poll(&pfd, 1, 0) >= 0 && !(pfd.revents & POLLHUP)) {
            ps.hungUp = false;
            ps.hupTimer->stop();
            ps.readN->setEnabled(true);
            event(QString("%1: line opened by the program").arg(p == Port::Rig ? "rig" : "ergometer"));
        }
    }
    if (data.isEmpty()) return;

    // Each read is logged with the milliseconds since start, before any parsing, so the log shows
    // the bytes exactly as received.
    ps.log.append({m_clock.elapsed(), data});
    if (m_onReceive) m_onReceive(p, data);
    if (p == Port::Rig) {
        for (char c : data) rigByte(static_cast<unsigned char>(c));
    } else {
        // Ergometer lines end at CR, and LF is dropped, so "W100\r\n" gives the line "W100". Only
        // the last 256 bytes are kept while no CR comes.
        for (char c : data) {
            if (c == '\r') {
                const QByteArray line = m_ergoLine;
                m_ergoLine.clear();
                ergoLine(line);
            } else if (c != '\n') {
                m_ergoLine.append(c);
                if (m_ergoLine.size() > 256) m_ergoLine.remove(0, m_ergoLine.size() - 256);
            }
        }
    }
}

// Writes until the queue is empty or the pty is full. The write notifier is on only while bytes
// remain, so it fires when the pty takes more.
void RigSimulator::onWritable(Port p)
{
    PortState& ps = m_ports[idx(p)];
    if (ps.master < 0) return;
    while (!ps.out.isEmpty()) {
        const ssize_t n = ::write(ps.master, ps.out.constData(), size_t(ps.out.size()));
        if (n > 0) {
            ps.out.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    ps.writeN->setEnabled(!ps.out.isEmpty());
}

// Bytes for a closed line are lost and not recorded. Otherwise sentAll records them even when the
// queue cap drops them, so sentAll can hold bytes that never reached the line.
void RigSimulator::writeRaw(Port p, const QByteArray& bytes)
{
    PortState& ps = m_ports[idx(p)];
    if (bytes.isEmpty()) return;
    if (ps.master < 0 || ps.hungUp) return;   // nobody listens: the bytes are lost
    ps.sentAll.append(bytes);
    if (ps.out.size() + bytes.size() > kMaxOutQueue) return;
    ps.out.append(bytes);
    onWritable(p);
}

// Turns simulated milliseconds into real ones: 200 ms at factor 0.1 gives 20. Zero or negative
// gives 0.
int RigSimulator::scaled(double ms) const
{
    if (ms <= 0) return 0;
    return std::max(0, int(std::lround(ms * m_timeFactor)));
}

// settleMotor runs first, so the ramp up to now is computed with the old factor, which motorSpeed
// divides by.
void RigSimulator::setTimeFactor(double f)
{
    settleMotor();
    if (m_stream != Stream::None) {
        // keep the running stream's frame count consistent with the new pace
        m_streamStart = m_clock.elapsed() - qint64(m_framesSent * m_period[streamIndex(m_stream)] * (f > 0 ? f : 1));
    }
    m_timeFactor = f > 0 ? f : 1.0;
    if (m_stream != Stream::None)
        m_streamTimer->setInterval(std::max(1, scaled(m_period[streamIndex(m_stream)])));
}

// ---------------------------------------------------------------- replies

void RigSimulator::reply(Port p, char command, QByteArray bytes)
{
    Faults& f = m_ports[idx(p)].faults;
    // A silenced reply is not queued, so later replies are not held up by it.
    if (f.silent || f.silentFor.contains(command)) {
        event(QString("no reply to '%1' (silenced)").arg(QChar(command)));
        return;
    }
    // Drops one byte once; an index past the end only clears the fault.
    if (f.dropByteIndex >= 0) {
        if (f.dropByteIndex < bytes.size()) bytes.remove(f.dropByteIndex, 1);
        f.dropByteIndex = -1;
    }
    // A positive count appends the extra bytes to that many replies, and a negative one appends
    // them to every reply.
    if (f.extraForReplies != 0) {
        bytes.append(f.extraBytes);
        if (f.extraForReplies > 0) --f.extraForReplies;
    }
    PortState& ps = m_ports[idx(p)];
    // Replies go out one at a time in order, so a chunked or delayed reply is never interleaved
    // with the next.
    ps.replyQueue.append(bytes);
    pumpReplies(p);
}

// Sends the first queued reply when none is in flight. The sender refers to itself only through a
// weak_ptr to avoid a cycle; the pending timer lambdas hold the shared_ptr, which keeps it alive
// until the last chunk.
void RigSimulator::pumpReplies(Port p)
{
    PortState& ps = m_ports[idx(p)];
    if (ps.replyBusy || ps.replyQueue.isEmpty()) return;
    ps.replyBusy = true;
    const QByteArray data = ps.replyQueue.takeFirst();
    auto sendFrom = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> self = sendFrom;
    *sendFrom = [this, p, data, self](int offset) {
        PortState& st = m_ports[idx(p)];
        const Faults& f = st.faults;
        // Chunk size and gap are read from Faults at every chunk, so changing them mid-reply
        // affects the remaining chunks. Zero or less means the whole reply goes at once.
        const int n = f.chunkSize > 0 ? f.chunkSize : int(data.size());
        writeRaw(p, data.mid(offset, n));
        if (offset + n < data.size()) {
            auto next = self.lock();
            QTimer::singleShot(scaled(f.chunkGapMs), m_ctx.get(), [next, offset, n] { (*next)(offset + n); });
        } else {
            // After the last chunk the next queued reply starts.
            st.replyBusy = false;
            pumpReplies(p);
        }
    };
    const int delay = scaled(ps.faults.replyDelayMs);
    // Without a delay the reply is written at once, inside the call that caused it. A set delay
    // that scales to 0 still goes through a zero-ms timer and is sent from the event loop.
    if (delay <= 0 && ps.faults.replyDelayMs <= 0) (*sendFrom)(0);
    else QTimer::singleShot(delay, m_ctx.get(), [sendFrom] { (*sendFrom)(0); });
}

void RigSimulator::event(const QString& text)
{
    if (m_onEvent) m_onEvent(text);
}

void RigSimulator::clearLog()
{
    for (PortState& ps : m_ports) {
        ps.log.clear();
        ps.sentAll.clear();
    }
    m_executed.clear();
    m_loadHistory.clear();
}

QByteArray RigSimulator::received(Port p) const
{
    QByteArray all;
    for (const LogEntry& e : m_ports[idx(p)].log) all.append(e.bytes);
    return all;
}

// Runs a nested event loop in 2 ms slices, so notifiers and timers keep working while waiting. The
// condition gets one last check at the timeout; with ms <= 0 it is checked exactly once.
bool RigSimulator::waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() >= ms) return condition();
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// ---------------------------------------------------------------- port 1

void RigSimulator::rigByte(unsigned char b)
{
    // Bytes are read in states. For 'p' and 'w', the next 3 or 2 bytes form a big-endian value;
    // for example, 'w' followed by 0x01 0x02 gives 258. After '*' come a letter, a sign and up to
    // six digits.
    switch (m_rx) {
    case RxState::Payload:
        m_payload.append(char(b));
        if (m_payload.size() == (m_payloadCmd == 'p' ? 3 : 2)) {
            qint64 v = 0;
            for (char c : m_payload) v = v * 256 + quint8(c);
            if (m_payloadCmd == 'p') m_pValue = v;
            else m_wValue = v;
            event(QString("%1 %2 (%3)").arg(m_payloadCmd == 'p' ? "zero correction" : "scale correction")
                      .arg(v).arg(rigsimHex(m_payload)));
            m_payload.clear();
            m_rx = RxState::Idle;
        }
        return;
    case RxState::LoadLetter:
        // '-' right after '*' is an abort and goes on to rigCommand; a control byte ends the load
        // silently.
        if (b == '-') {   // nothing loaded yet: an abort
            m_rx = RxState::Idle;
            m_loading.clear();
            rigCommand(b);
        } else if (b >= 32 && b < 127) {
            m_loading = QChar(b);
            m_rx = RxState::LoadSign;
        } else {
            m_rx = RxState::Idle;
            m_loading.clear();
        }
        return;
    case RxState::LoadSign:
        // The sign is "-" (right) or a blank; whatever comes is kept and echoed.
        m_loading += QChar(b);
        m_rx = RxState::LoadDigits;
        return;
    case RxState::LoadDigits:
        // At most six digits (letter plus sign plus 6). From four digits on, m_loaded already
        // holds the text, so it is usable before the load ends.
        if (b >= '0' && b <= '9' && m_loading.size() < 2 + 6) {
            m_loading += QChar(b);
            if (m_loading.size() >= 6) m_loaded = m_loading;
            return;
        }
        // The ending byte is then handled as a command. So "*E 1050+" loads "E 1050" and the '+'
        // echoes it; a load ended with fewer than four digits is also kept but execute refuses it.
        m_loaded = m_loading;   // the load ends at the first byte that is no digit
        m_loading.clear();
        m_rx = RxState::Idle;
        event(QString("loaded '%1'").arg(m_loaded));
        rigCommand(b);
        return;
    case RxState::Idle:
        rigCommand(b);
        return;
    }
}

void RigSimulator::rigCommand(unsigned char b)
{
    // While a stream runs, '-' stops it and sends the first m_streamTail bytes of one more frame,
    // and every other byte is ignored.
    if (m_stream != Stream::None) {
        // A running stream listens for "-" only.
        if (b == '-') {
            const Stream s = m_stream;
            stopStream();
            m_loaded.clear();
            if (m_streamTail > 0)
                writeRaw(Port::Rig, frame(s).left(m_streamTail));
        } else {
            event(QString("ignored %1 while streaming").arg(rigsimHex(QByteArray(1, char(b)))));
        }
        return;
    }
    switch (b) {
    case '-':
        if (!m_loaded.isEmpty()) event(QString("abort, dropped '%1'").arg(m_loaded));
        m_loaded.clear();
        return;
    case '*':
        m_loaded.clear();
        m_loading.clear();
        m_rx = RxState::LoadLetter;
        return;
    case '+': {
        if (m_loaded.isEmpty()) {
            event("'+' with nothing loaded: no reply");
            return;
        }
        QByteArray echo = m_loaded.toLatin1();
        Faults& f = m_ports[0].faults;
        if (f.corruptEchoes > 0) {
            --f.corruptEchoes;
            // Flips the lowest bit of the last character: "E 1050" goes out as "E 1051".
            echo[echo.size() - 1] = char(echo[echo.size() - 1] ^ 0x01);
        }
        reply(Port::Rig, '+', echo);
        return;
    }
    case '>':
        if (!m_loaded.isEmpty()) {
            execute(m_loaded);
            m_loaded.clear();
        }
        return;
    case 'g': startStream(Stream::Speed); return;
    case '6': startStream(Stream::Values); return;
    case 'f': startStream(Stream::Offset); return;
    case 't': startStream(Stream::Gain); return;
    case 'c': startStream(Stream::Dynamic); return;
    case '#':
        reply(Port::Rig, '#', QByteArray(1, char(m_mode)));
        return;
    case 'r': {
        // Reset sets the target to 0 after settling, so the motor ramps down from its current
        // speed rather than stopping at once; "Ok1" follows after the reset delay.
        settleMotor();
        m_target = 0;
        m_motorOn = false;
        m_loaded.clear();
        ++m_resets;
        event("reset");
        QTimer::singleShot(scaled(m_resetDelayMs), m_ctx.get(), [this] { reply(Port::Rig, 'r', "Ok1"); });
        return;
    }
    case 'N':
        reply(Port::Rig, 'N', m_standard.serienNr.toLatin1());
        return;
    case 'p':
    case 'w':
        m_payloadCmd = char(b);
        m_payload.clear();
        m_rx = RxState::Payload;
        return;
    default:
        event(QString("unknown byte %1").arg(rigsimHex(QByteArray(1, char(b)))));
        return;
    }
}

// Accepts only E or A, then '-' (right, direction 1) or a blank (left, direction 2), then at least
// four digits. Anything else is reported and not recorded in m_executed.
void RigSimulator::execute(const QString& cmd)
{
    const QChar letter = cmd.size() > 0 ? cmd[0] : QChar();
    const QChar sign = cmd.size() > 1 ? cmd[1] : QChar();
    const QString digits = cmd.mid(2);
    bool ok = (letter == 'E' || letter == 'A') && (sign == '-' || sign == ' ') && digits.size() >= 4;
    for (QChar c : digits) ok = ok && c.isDigit();
    if (!ok) {
        event(QString("not executed: '%1'").arg(cmd));
        return;
    }
    m_executed.append(cmd);
    settleMotor();
    m_direction = sign == '-' ? 1 : 2;
    // The digits are speed times 35, the same unit as the Speed stream sends: "E-2100" targets +60
    // 1/min, right. 'A' stops with target 0, yet still sets the direction from its sign.
    const double rpm = digits.toInt() / 35.0;
    if (letter == 'E') {
        m_target = m_direction == 1 ? rpm : -rpm;
        m_motorOn = true;
    } else {
        m_target = 0;
        m_motorOn = false;
    }
    event(QString("execute '%1': %2 1/min %3").arg(cmd).arg(rpm, 0, 'f', 2).arg(m_direction == 1 ? "right" : "left"));
}

// ---------------------------------------------------------------- port 2

void RigSimulator::ergoLine(const QByteArray& line)
{
    if (line == "D") {
        // Replies "n" with three digits, speed clamped to 0..999. For example, a display value of
        // 59.6 without noise gives "n060" plus the terminator.
        const double n = std::fabs(motorSpeed()) * m_ergoSpeedFactor + m_ergoSpeedOffset + noise(0.3);
        const quint32 v = clampU(n, 999);
        reply(Port::Ergo, 'D', QByteArray("n") + QByteArray::number(v).rightJustified(3, '0') + m_ergoTerminator);
        return;
    }
    // "W" with 1 to 4 digits sets the load in watts; any other line is only reported.
    if (line.startsWith('W') && line.size() >= 2 && line.size() <= 5) {
        bool ok = true;
        for (char c : line.mid(1)) ok = ok && c >= '0' && c <= '9';
        if (ok) {
            const int w = line.mid(1).toInt();
            m_loadW = w;
            m_loadHistory.append(w);
            event(QString("ergometer load %1 W").arg(w));
            return;
        }
    }
    event(QString("ergometer ignores line '%1'").arg(rigsimPrintable(line)));
}

// ---------------------------------------------------------------- models

void RigSimulator::settleMotor()
{
    // Folds the ramp so far into the start point, so a new target or factor takes effect from the
    // current speed; every change of m_target or the factor is preceded by this call.
    const double n = motorSpeed();
    m_n0 = n;
    m_t0 = m_clock.elapsed();
}

// A linear ramp from m_n0 toward m_target. For example, with a ramp rate of 100, factor 1, n0 = 0
// and target 60, the speed after 300 ms is 30 and from 600 ms on it is 60.
double RigSimulator::motorSpeed() const
{
    const double dtMs = double(m_clock.elapsed() - m_t0);
    const double rate = m_rampRate / 1000.0 / m_timeFactor;   // 1/min per real ms
    const double diff = m_target - m_n0;
    const double step = rate * dtMs;
    if (std::fabs(diff) <= step) return m_target;
    return m_n0 + (diff > 0 ? step : -step);
}

// Jumps to the speed with no ramp. A zero speed leaves the direction as it was.
void RigSimulator::setMotor(double signedRpm, bool on)
{
    m_target = signedRpm;
    m_n0 = signedRpm;
    m_t0 = m_clock.elapsed();
    m_motorOn = on;
    if (signedRpm != 0) m_direction = signedRpm > 0 ? 1 : 2;
}

// Torque follows M = P * f / omega with omega = 2 * pi * n / 60: 100 W at factor 1 and 60 1/min
// gives about 15.9 N·m. It is 0 below 1 1/min and capped at 600.
double RigSimulator::torqueNow() const
{
    const double n = std::fabs(motorSpeed());
    if (n < 1.0) return 0;
    const double omega = 2 * kPi * n / 60.0;
    return std::min(m_loadW * ergoPowerFactorNow() / omega, 600.0);
}

// Factors are keyed by rounded watts, so 99.6 and 100 share the key 100. A factor of zero or less
// removes the entry, and the global factor applies again.
void RigSimulator::setErgoPowerFactorAt(double watts, double f)
{
    const int w = int(std::lround(watts));
    if (f <= 0)
        m_factorAt.erase(w);
    else
        m_factorAt[w] = f;
}

double RigSimulator::ergoPowerFactorNow() const
{
    const auto it = m_factorAt.find(int(std::lround(m_loadW)));
    return it == m_factorAt.end() ? m_powerFactor : it->second;
}

double RigSimulator::ergoDisplaySpeed() const
{
    return std::fabs(motorSpeed()) * m_ergoSpeedFactor + m_ergoSpeedOffset;
}

// Equal to load times factor unless the torque cap or the 1 1/min floor in torqueNow applies.
double RigSimulator::powerNow() const
{
    const double n = std::fabs(motorSpeed());
    return torqueNow() * 2 * kPi * n / 60.0;
}

void RigSimulator::setHebelarm(Hebelarm side, double torqueNm)
{
    m_hebelarm = side;
    m_hebelarmTorque = torqueNm;
}

// The standard deviation is amplitude times m_noise. Each call draws from m_rng, so turning noise
// on changes the sequence of later draws.
double RigSimulator::noise(double amplitude)
{
    if (m_noise <= 0 || amplitude <= 0) return 0;
    std::normal_distribution<double> d(0.0, amplitude * m_noise);
    return d(m_rng);
}

// The lever arm moves the zero sample by torque * 50 / vk1, up for right and down for left. For
// example, 100 N·m right with vk1 1.0 gives +5000.
double RigSimulator::zeroSample() const
{
    double x = m_standard.offset + m_zeroDrift;
    const double vk1 = m_direction == 1 ? m_standard.vk1R : m_standard.vk1L;
    if (m_hebelarm != Hebelarm::None && vk1 > 0) {
        const double shift = m_hebelarmTorque * 50.0 / vk1;
        x += m_hebelarm == Hebelarm::Right ? shift : -shift;
    }
    return x;
}

// ---------------------------------------------------------------- streams

void RigSimulator::setStreamPeriodMs(Stream s, int ms)
{
    if (s == Stream::None) return;
    // Periods are at least 1 ms. A running stream's timer keeps its old interval until the stream
    // is started again or the time factor is set.
    m_period[streamIndex(s)] = std::max(1, ms);
}

int RigSimulator::streamPeriodMs(Stream s) const { return m_period[streamIndex(s)]; }

// For example, 400 frames per second gives lround(2.5) = 3 ms.
void RigSimulator::setDynFrameRate(double framesPerSecond)
{
    if (framesPerSecond > 0)
        setStreamPeriodMs(Stream::Dynamic, std::max(1, int(std::lround(1000.0 / framesPerSecond))));
}

void RigSimulator::setDynRipple(double speedRpm, double loadFraction, int periodMs)
{
    m_rippleN = std::max(0.0, speedRpm);
    m_rippleLast = std::max(0.0, loadFraction);
    m_ripplePeriodMs = std::max(1, periodMs);
}

// Resets the counters and fault flags, so a gap and a pause each happen at most once per stream
// start.
void RigSimulator::startStream(Stream s)
{
    m_stream = s;
    m_framesSent = 0;
    m_streamStart = m_clock.elapsed();
    m_lastTick = m_streamStart;
    m_frameAcc = 0;
    m_pauseBis = -1;
    m_pauseGewesen = false;
    m_lückeBis = -1;
    m_lückeGewesen = false;
    m_framesDamaged = 0;
    const bool sechs = s == Stream::Values && m_sixRounds;
    // In six-round mode the timer ticks every 20 ms unscaled, because frames come from accumulated
    // rotation rather than from the period.
    m_streamTimer->start(sechs ? 20 : std::max(1, scaled(m_period[streamIndex(s)])));
    event(QString("stream %1 start").arg(QChar(streamLetter(s))));
}

void RigSimulator::stopStream()
{
    // The event is sent before m_stream is cleared, so it names the stream that stopped.
    event(QString("stream %1 stop after %2 frames").arg(QChar(streamLetter(m_stream))).arg(m_framesSent));
    m_stream = Stream::None;
    m_streamTimer->stop();
}

void RigSimulator::streamTick()
{
    if (m_stream == Stream::None) return;
    const Faults& f = m_ports[0].faults;
    // A frame held back: nothing comes due meanwhile; afterwards the stream
    // goes on from the held frame at its pace.
    bool nachLücke = false;
    if (m_lückeBis >= 0) {
        const qint64 jetzt = m_clock.elapsed();
        m_lastTick = jetzt;
        // During a held frame nothing is sent. Afterwards the start moves by the gap's length, so
        // the gap's time produces no burst of overdue frames.
        if (jetzt < m_lückeBis) return;
        m_streamStart += m_lückeBis - m_lückeVon;
        m_lückeBis = -1;
        nachLücke = true;
        event(QString("stream %1 frame %2 after the gap").arg(QChar(streamLetter(m_stream))).arg(m_framesSent));
    }
    const double periodMs = std::max(0.02, m_period[streamIndex(m_stream)] * m_timeFactor);
    // Frames due so far by elapsed time; the period floor of 0.02 ms keeps the division finite.
    qint64 due = qint64(double(m_clock.elapsed() - m_streamStart) / periodMs);
    if (m_stream == Stream::Values && m_sixRounds) {
        // One frame per six rounds at the speed of the moment.
        const qint64 jetzt = m_clock.elapsed();
        const double n = std::fabs(motorSpeed());
        // Six rounds at n 1/min take 360000 / n ms: 6000 ms at 60 1/min. Below 1 1/min the
        // configured period is used, and fractions carry over in m_frameAcc.
        const double sechsMs = std::max(0.02, (n >= 1.0 ? 360000.0 / n : m_period[streamIndex(m_stream)]) * m_timeFactor);
        m_frameAcc += double(jetzt - m_lastTick) / sechsMs;
        m_lastTick = jetzt;
        const int ganz = int(m_frameAcc);
        m_frameAcc -= ganz;
        due = m_framesSent + ganz;
    }
    if (nachLücke)
        due = std::max<qint64>(due, m_framesSent + 1);
    const int anzeige = qRound(ergoDisplaySpeed());
    if (anzeige != m_lastDisplay) {
        m_lastDisplay = anzeige;
        event(QString("ergometer display %1 1/min").arg(anzeige));
    }
    int budget = kMaxFramesPerTick;
    if (f.silent || f.silentFor.contains(streamLetter(m_stream))) {
        // The frame count jumps to due, so when the silence ends the stream carries on at its pace
        // instead of sending the missed frames.
        m_framesSent = int(due);   // the controller counts on, but says nothing
        return;
    }
    // A silence between whole frames: the controller counts on, says nothing.
    const qint64 jetztMs = m_clock.elapsed();
    if (m_pauseBis >= 0) {
        if (jetztMs < m_pauseBis) {
            m_framesSent = int(due);
            return;
        }
        m_pauseBis = -1;
        event(QString("stream %1 speaks again after %2 frames").arg(QChar(streamLetter(m_stream))).arg(m_framesSent));
    }
    QByteArray chunk;
    // At most kMaxFramesPerTick frames per tick; what is left stays due for the next tick.
    while (m_framesSent < due && budget-- > 0) {
        // After the stop count the stream sends nothing more but still runs, so it still answers
        // only '-'.
        if (f.streamStopAfterFrames >= 0 && m_framesSent >= f.streamStopAfterFrames) break;
        if (!m_lückeGewesen && f.streamGapAfterFrames >= 0 && m_framesSent >= f.streamGapAfterFrames) {
            m_lückeGewesen = true;
            m_lückeVon = jetztMs;
            m_lückeBis = jetztMs + scaled(f.streamGapMs);
            // The frames due stay due (six-round mode keeps them in its count).
            m_frameAcc += double(due - m_framesSent);
            event(QString("stream %1 holds frame %2 back").arg(QChar(streamLetter(m_stream))).arg(m_framesSent));
            break;
        }
        if (!m_pauseGewesen && f.streamPauseAfterFrames >= 0 && m_framesSent >= f.streamPauseAfterFrames) {
            m_pauseGewesen = true;
            m_pauseBis = jetztMs + scaled(f.streamPauseMs);
            event(QString("stream %1 silent after %2 frames").arg(QChar(streamLetter(m_stream))).arg(m_framesSent));
            break;
        }
        chunk.append(beschädigt(frame(m_stream)));
        ++m_framesSent;
    }
    // The frames count as sent but the whole chunk is dropped, so the reader sees missing frames.
    if (m_ports[0].out.size() > kMaxBacklog) return;   // the reader is behind: like an overrun
    writeRaw(Port::Rig, chunk);
}

QByteArray RigSimulator::beschädigt(QByteArray b)
{
    Faults& f = m_ports[0].faults;
    if ((f.streamDropByte < 0 && f.streamCorruptByte < 0 && f.streamCutAfter < 0 && !f.streamStrayFF)
        || f.streamFaultFrames == 0
        || !f.streamFaultFor.contains(streamLetter(m_stream)) || m_framesSent < f.streamFaultSkip)
        return b;
    // Evenly spread: frame j (counted after the skipped ones) is damaged when
    // it carries the share on to the next whole number.
    const double rate = std::clamp(f.streamFaultRate, 0.0, 1.0);
    const qint64 j = m_framesSent - f.streamFaultSkip;
    // With a rate of 0.25, frames j = 3, 7, 11, ... are damaged: floor(4 * 0.25) = 1 exceeds
    // floor(3 * 0.25) = 0.
    if (std::floor((j + 1) * rate + 1e-9) <= std::floor(j * rate + 1e-9))
        return b;
    // The faults apply in this order, each to the frame as already changed: XOR one byte, drop one
    // byte, cut the length, then append a stray 0xFF.
    if (f.streamCorruptByte >= 0 && f.streamCorruptByte < b.size())
        b[f.streamCorruptByte] = char(quint8(b[f.streamCorruptByte]) ^ f.streamCorruptMask);
    if (f.streamDropByte >= 0 && f.streamDropByte < b.size())
        b.remove(f.streamDropByte, 1);
    if (f.streamCutAfter >= 0 && f.streamCutAfter < b.size())
        b.truncate(f.streamCutAfter);
    if (f.streamStrayFF)
        b.append(char(0xFF));
    // A negative frame count means no limit; a positive count is used up one damaged frame at a
    // time.
    if (f.streamFaultFrames > 0)
        --f.streamFaultFrames;
    ++m_framesDamaged;
    return b;
}

// Each frame is 0xFF, a type byte, then big-endian values: Speed takes 4 bytes, Values 9, Offset
// and Gain 5, and Dynamic 6, hence the reserve of 9.
QByteArray RigSimulator::frame(Stream s)
{
    QByteArray b;
    b.reserve(9);
    b.append(char(0xFF));
    const double n = std::fabs(motorSpeed());
    switch (s) {
    case Stream::Speed:
        b.append(char(0xFB));
        // Speed times 35, as the loaded commands use: 60 1/min gives 2100, sent as FF FB 08 34.
        put16(b, clampU(n * 35.0 + noise(n > 0 ? 2.0 : 0.0), 0xFFFF));
        break;
    case Stream::Values: {
        b.append(char(0xFF));
        const double nn = n > 0 ? n + noise(0.05) : 0;
        const double m = torqueNow() > 0 ? torqueNow() + noise(0.02) : 0;
        // Speed and torque go out times 100 in 16 bits each, and power times 100 in 24 bits,
        // scaled by m_rigPowerFactor.
        const double p = m * 2 * kPi * nn / 60.0 * m_rigPowerFactor;
        put16(b, clampU(nn * 100.0, 0xFFFF));
        put16(b, clampU(m * 100.0, 0xFFFF));
        put24(b, clampU(p * 100.0, 0xFFFFFF));
        break;
    }
    case Stream::Offset:
        b.append(char(0xFA));
        put24(b, clampU((zeroSample() + noise(0.3)) * 10.0, 0xFFFFFF));
        break;
    case Stream::Gain: {
        b.append(char(0xFD));
        const double gain = (m_direction == 1 ? m_standard.gainR : m_standard.gainL) + m_gainDrift;
        // The gain frame sends offset plus gain times 10, using the gain for the current direction
        // plus the set drift.
        put24(b, clampU((m_standard.offset + m_zeroDrift + gain + noise(0.3)) * 10.0, 0xFFFFFF));
        break;
    }
    case Stream::Dynamic: {
        b.append(char(0xFE));
        // The slow ripple: speed and load swing out of phase.
        const double periode = std::max(1.0, m_ripplePeriodMs * m_timeFactor);
        const double phase = 2 * kPi * double(m_clock.elapsed() - m_streamStart) / periode;
        const double welleN = n > 0 ? m_rippleN * std::sin(phase) : 0;
        // The load swings a quarter period ahead of the speed (sine plus pi/2). Both go out times
        // 10, and the speed ripple is applied only while the motor turns.
        const double welleM = 1.0 + m_rippleLast * std::sin(phase + kPi / 2);
        const double nn = n > 0 ? std::max(0.0, n + welleN + noise(0.05)) : 0;
        const double m = torqueNow() > 0 ? torqueNow() * welleM + noise(0.02) : 0;
        put16(b, clampU(nn * 10.0, 0xFFFF));
        put16(b, clampU(m * 10.0, 0xFFFF));
        break;
    }
    case Stream::None:
        return {};
    }
    return b;
}
