/*
 * Takes an exclusive advisory flock on a directory, retrying without blocking until a time limit,
 * and releases it by closing the descriptor. The constructor opens the directory and loops. On
 * success it keeps the descriptor in m_fd. On failure m_fehler holds errno, or 0 when the wait ran
 * out. Moves hand the descriptor over and leave -1 behind, so only one object closes it.
 */
#include "platform/ordnersperre.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

OrdnerSperre::OrdnerSperre(const QString& ordner, int wartenMs, const Zwischenzeit& zwischen)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_fehler = errno;
        return;
    }
    // Tried without waiting inside the kernel, so that the wait is bounded.
    const auto anfang = std::chrono::steady_clock::now();
    const auto ende = anfang + std::chrono::milliseconds(wartenMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        if (e == EINTR)
            continue;
        const auto nun = std::chrono::steady_clock::now();
        if (e != EWOULDBLOCK || nun >= ende) {
            ::close(fd);
            // A timeout stores 0, so it differs from an open or flock error only in that m_fehler
            // is zero and no descriptor is kept.
            m_fehler = e == EWOULDBLOCK ? 0 : e;
            return;
        }
        if (zwischen) {
            try {
                // The callback gets the milliseconds elapsed since the first try and replaces the
                // sleep, so if it returns at once the loop retries without pause.
                zwischen(int(std::chrono::duration_cast<std::chrono::milliseconds>(nun - anfang).count()));
            } catch (...) {
                ::close(fd);
                // m_fd is not yet set, so this close is the only one that frees the descriptor.
                throw;
            }
        } else
            std::this_thread::sleep_for(std::chrono::milliseconds(kTaktMs));
    }
    m_fd = fd;
}

OrdnerSperre::~OrdnerSperre() { freigeben(); }

OrdnerSperre::OrdnerSperre(OrdnerSperre&& o) noexcept
    : m_fd(std::exchange(o.m_fd, -1)), m_fehler(o.m_fehler)
{
}

OrdnerSperre& OrdnerSperre::operator=(OrdnerSperre&& o) noexcept
{
    if (this != &o) {
        freigeben();
        m_fd = std::exchange(o.m_fd, -1);
        m_fehler = o.m_fehler;
    }
    return *this;
}

void OrdnerSperre::freigeben()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
}
