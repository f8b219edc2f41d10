/*
 * Delivers SIGTERM, SIGINT and SIGHUP to the Qt event loop through a nonblocking Unix socket pair.
 * The handler writes each signal's number as one byte into one end. A socket notifier on the other
 * end calls lesen, which drains the bytes and passes each one to the stored callback. The callback
 * is stored before einrichten runs, so a signal that arrives right after the handlers are
 * installed already finds it.
 */
#include "platform/systemsignale.h"
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_paar[2] = {-1, -1};   // [0] written by the signal handler, [1] read in the event loop

std::function<void(int)>& behandlung()
{
    static std::function<void(int)> b;
    return b;
}

// Async-signal-safe: one byte with the signal's number; errno is kept.
extern "C" void signalHandler(int sig)
{
    // write may change errno, and the interrupted code may be in the middle of reading it.
    const int altesErrno = errno;
    const unsigned char nr = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_paar[0], &nr, 1);
    errno = altesErrno;
}

void lesen()
{
    unsigned char puffer[32];
    for (;;) {
        const ssize_t n = ::read(g_paar[1], puffer, sizeof puffer);
        if (n <= 0)
            return;   // EAGAIN: all read
        for (ssize_t i = 0; i < n; ++i)
            if (behandlung())
                behandlung()(int(puffer[i]));
    }
}

bool einrichten()
{
    // Once the pair exists, a later call only replaces the callback and returns true.
    if (g_paar[0] >= 0)
        return true;
    int paar[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, paar) != 0)
        return false;
    g_paar[0] = paar[0];
    g_paar[1] = paar[1];
    auto* melder = new QSocketNotifier(g_paar[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, melder, [] { lesen(); });

    struct sigaction sa {};
    sa.sa_handler = signalHandler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        if (::sigaction(sig, &sa, nullptr) != 0)
            return false;
    return true;
}
}  // namespace

bool fnc_SystemSignaleAbfangen(std::function<void(int)> b)
{
    if (!QCoreApplication::instance())
        return false;
    behandlung() = std::move(b);
    return einrichten();
}
