/*
 * Forks child processes that talk to the test over two pipes, and keeps one process-wide list of
 * the parent's pipe ends so that each new child can close the ends that belong to its siblings.
 * The constructor forks and registers the two ends; weiter() closes the end to the child, which
 * the child reads as EOF; lies() and liesRest() read what the child writes; beenden() and
 * abbrechen() reap it with waitpid. HaltendesKind builds a handshake on top: its child writes '1'
 * once it holds something, then blocks until EOF.
 */
#include "support/kindprozess.h"

#include <algorithm>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The ends the test holds to its living children.
std::vector<int>& offeneEnden()
{
    // A function-local static exists on first use, before any child is made, whatever the order of
    // static initialisation.
    static std::vector<int> enden;
    return enden;
}

void schließe(int& fd)
{
    if (fd < 0)
        return;
    auto& enden = offeneEnden();
    // Removed from the list before the close: the number may be reused by a later descriptor,
    // which a child would otherwise close.
    enden.erase(std::remove(enden.begin(), enden.end(), fd), enden.end());
    ::close(fd);
    // Reset to -1, so a second call is a no-op and beenden() after weiter() does no harm.
    fd = -1;
}

}  // namespace

KindProzess::KindProzess(const std::function<int(int von, int an)>& lauf)
{
    int hin[2], zurück[2];
    // When a pipe cannot be made, m_pid and both ends stay -1.
    if (::pipe(hin) != 0)
        return;
    if (::pipe(zurück) != 0) {
        ::close(hin[0]);
        ::close(hin[1]);
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(hin[1]);
        ::close(zurück[0]);
        // The child drops the parent's ends to other children; otherwise they would never see EOF
        // when the parent gives them their go.
        for (const int fd : offeneEnden())
            ::close(fd);
        int r = 1;
        // A thrown exception becomes exit code 1, and _exit then skips atexit handlers and static
        // destructors in this forked copy of the test.
        try {
            r = lauf(hin[0], zurück[1]);
        } catch (...) {
            r = 1;
        }
        ::_exit(r);
    }
    ::close(hin[0]);
    ::close(zurück[1]);
    m_an = hin[1];
    m_von = zurück[0];
    // Registered here so that every later child closes them.
    offeneEnden().push_back(m_an);
    offeneEnden().push_back(m_von);
}

KindProzess::~KindProzess() { beenden(); }

void KindProzess::weiter() { schließe(m_an); }

void KindProzess::schließeVon() { schließe(m_von); }

char KindProzess::lies(int ms)
{
    pollfd f{m_von, POLLIN, 0};
    char c = 0;
    // With ms at -1, poll waits without limit; a closed end, a time-out and EOF (read returns 0)
    // all give 0, so a child that writes the byte 0 cannot be told apart from them.
    if (m_von < 0 || ::poll(&f, 1, ms) != 1 || ::read(m_von, &c, 1) != 1)
        return 0;
    return c;
}

QByteArray KindProzess::liesRest()
{
    QByteArray rest;
    char b = 0;
    // Reads one byte at a time and returns only at EOF or a read error, that is once every holder
    // of the child's write end has closed it.
    while (m_von >= 0 && ::read(m_von, &b, 1) == 1)
        rest += b;
    return rest;
}

void KindProzess::warteAufEnde()
{
    if (m_pid > 0) {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    // Set to -1 afterwards, so the destructor after beenden() does not wait again.
    m_pid = -1;
}

void KindProzess::beenden()
{
    // The go comes first: a child blocked reading its pipe would otherwise never end, and waitpid
    // would wait forever.
    weiter();
    schließeVon();
    warteAufEnde();
}

void KindProzess::abbrechen()
{
    // SIGKILL, then waitpid, so no zombie is left; the pipes stay open until beenden() or the
    // destructor.
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
    warteAufEnde();
}

HaltendesKind::HaltendesKind(const std::function<bool()>& halten, const std::function<void()>& danach)
    : m_kind([&halten, &danach](int von, int an) {
          char c = '1';
          // Exit code 2 when halten fails or the report cannot be written; the parent's lies()
          // then sees EOF and gives 0.
          if (!halten() || ::write(an, &c, 1) != 1)
              return 2;
          // Blocks until the parent's go or end closes the pipe and read returns 0.
          while (::read(von, &c, 1) > 0) {
          }
          if (danach)
              danach();
          return 0;
      })
{
    // lies(-1) waits without limit, but the child's exit closes the pipe, so it returns then; ok
    // only on '1'.
    m_ok = m_kind.pid() > 0 && m_kind.lies(-1) == '1';
}
