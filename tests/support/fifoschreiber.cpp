#include "support/fifoschreiber.h"
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

FifoSchreiber::FifoSchreiber(const QString& pfad, QByteArray inhalt)
    : m_pfad(QFile::encodeName(pfad)), m_inhalt(std::move(inhalt))
{
    m_faden = std::thread([this] { schreiben(); });
}

void FifoSchreiber::schreiben()
{
    // A reader that has gone again gives EPIPE here, not a SIGPIPE for the test.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!m_ende) {
        // Waits for a reader: the code under test, or the destructor's.
        const int fd = ::open(m_pfad.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        if (!m_ende) {
            [[maybe_unused]] const ssize_t n = ::write(fd, m_inhalt.constData(), size_t(m_inhalt.size()));
        }
        ::close(fd);
    }
}

FifoSchreiber::~FifoSchreiber()
{
    m_ende = true;
    // A reader of our own, open until the writer has gone: its open, waiting
    // now or still to come, returns, and it sees the end.
    const int leser = ::open(m_pfad.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (leser < 0) {
        // The FIFO has gone: the writer's open fails, or it waits on for good.
        m_faden.detach();
        return;
    }
    m_faden.join();
    ::close(leser);
}
