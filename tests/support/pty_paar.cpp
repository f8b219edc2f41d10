/*
 * Opens a pseudo-terminal pair for tests of serial code: timed writes and reads on the
 * non-blocking master, and a link under ports/ that the program under test opens as its port.
 * legeAuf() closes the master to hang the line up and turns the link into one that points nowhere.
 * FremderLeser starts cat on a device through a shell and polls fnc_FileInUse until the device
 * counts as held, and again after the kill until it no longer does.
 */
#include "support/pty_paar.h"
#include "platform/dateibenutzer.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PtyPaar::PtyPaar()
{
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal.
    const int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0) {
        m_fehler = QStringLiteral("posix_openpt: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Both must succeed before the slave can be opened; on failure m_master stays -1, so ok() is
    // false.
    if (grantpt(fd) != 0 || unlockpt(fd) != 0) {
        m_fehler = QStringLiteral("grantpt/unlockpt: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return;
    }
    const char* name = ptsname(fd);
    if (name == nullptr) {
        m_fehler = QStringLiteral("ptsname failed");
        ::close(fd);
        return;
    }
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
        // Raw mode: no echo, no line buffering, no CR or NL translation. When tcgetattr fails the
        // line keeps its default mode.
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
    const int flags = fcntl(fd, F_GETFL);
    // Non-blocking, so schreibe() and lies() loop with poll against their own deadlines instead of
    // blocking in write or read.
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);   // a child the test starts does not keep the line
    m_slave = QString::fromLocal8Bit(name);
    m_master = fd;
}

PtyPaar::~PtyPaar()
{
    if (!m_link.isEmpty())
        QFile::remove(m_link);
    if (m_master >= 0)
        ::close(m_master);
}

void PtyPaar::legeAuf()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
    // The link stays and points nowhere; not at the terminal's old name,
    // which another program on this machine may get next.
    if (!m_link.isEmpty()) {
        QFile::remove(m_link);
        // The target is the link's own name with a suffix, so no device name is reused.
        QFile::link(m_link + QStringLiteral(".abgezogen"), m_link);
    }
}

bool PtyPaar::verlinkeAlsPort(int nummer)
{
    if (!ok())
        return false;
    // Relative to the current working folder, the same folder the program under test resolves
    // ports/comN from.
    QDir().mkpath(QStringLiteral("ports"));
    const QString link = QDir::current().filePath(QStringLiteral("ports/com%1").arg(nummer));
    // A link left from before would make QFile::link fail, so it is removed first.
    QFile::remove(link);
    if (!QFile::link(m_slave, link)) {
        m_fehler = QStringLiteral("cannot create %1").arg(link);
        return false;
    }
    m_link = link;
    return true;
}

bool PtyPaar::schreibe(const QByteArray& bytes)
{
    qsizetype gesendet = 0;
    QDeadlineTimer frist(2000);
    // Partial writes move gesendet on; EAGAIN, EINTR or a write of 0 wait up to 10 ms for room and
    // try again, all within 2 s.
    while (gesendet < bytes.size() && !frist.hasExpired()) {
        const ssize_t n = ::write(m_master, bytes.constData() + gesendet, size_t(bytes.size() - gesendet));
        if (n > 0) {
            gesendet += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 10);
        }
    }
    // False when the deadline passed with only part sent.
    return gesendet == bytes.size();
}

QByteArray PtyPaar::lies(int anzahl, int timeoutMs)
{
    QByteArray ergebnis;
    QDeadlineTimer frist(timeoutMs);
    while (ergebnis.size() < anzahl && !frist.hasExpired()) {
        pollfd p{m_master, POLLIN, 0};
        // Waits for the time left but at least 1 ms, so poll never returns at once with 0; an
        // empty poll loops back to the deadline check.
        if (::poll(&p, 1, int(qMax<qint64>(1, frist.remainingTime()))) <= 0)
            continue;
        char puffer[4096];
        // One read can bring more than anzahl bytes; all are kept, so the result may be longer
        // than asked.
        const ssize_t n = ::read(m_master, puffer, sizeof puffer);
        if (n > 0)
            ergebnis.append(puffer, n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;   // EIO: no slave open
    }
    return ergebnis;
}

QByteArray PtyPaar::liesAlles(int ruheMs)
{
    QByteArray ergebnis;
    for (;;) {
        pollfd p{m_master, POLLIN, 0};
        // Ends at the first ruheMs with nothing arriving; data that keeps coming keeps it reading
        // without an upper limit.
        if (::poll(&p, 1, ruheMs) <= 0)
            break;
        char puffer[4096];
        const ssize_t n = ::read(m_master, puffer, sizeof puffer);
        // EIO when no slave is open also ends the loop here.
        if (n <= 0)
            break;
        ergebnis.append(puffer, n);
    }
    return ergebnis;
}

namespace {
// Waits up to 5 s until `frage` holds, looking every 10 ms.
template <typename F>
bool binnenFünfSekunden(F&& frage)
{
    QDeadlineTimer frist(5000);
    while (!frage()) {
        if (frist.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

bool hältOffen(const QString& geraet)
{
    try {
        // Any exception from fnc_FileInUse counts as not held.
        return fnc_FileInUse(geraet);
    } catch (...) {
        return false;
    }
}
}  // namespace

FremderLeser::FremderLeser(const QString& geraet) : m_geraet(geraet)
{
    m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The device path goes in as $1, not into the script text, so it needs no quoting; exec makes
    // cat the started process, so kill() reaches it directly.
    m_p.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("exec cat <\"$1\" >/dev/null"), QStringLiteral("sh"), geraet});
    if (!m_p.waitForStarted(5000)) {
        m_fehler = QStringLiteral("cat did not start: %1").arg(m_p.errorString());
        return;
    }
    // cat's open may come after the start; up to 5 s of polling wait until the device counts as
    // held.
    m_ok = binnenFünfSekunden([&] { return hältOffen(m_geraet); });
    if (!m_ok)
        m_fehler = QStringLiteral("cat does not hold %1").arg(geraet);
}

FremderLeser::~FremderLeser() { beende(); }

bool FremderLeser::beende()
{
    if (m_p.state() != QProcess::NotRunning) {
        // Killed, then reaped; the poll afterwards gives up to 5 s for the device to count as
        // free, and the destructor ignores the result.
        m_p.kill();
        m_p.waitForFinished(5000);
    }
    return binnenFünfSekunden([&] { return !hältOffen(m_geraet); });
}
