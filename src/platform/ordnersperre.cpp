#include "platform/ordnersperre.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

OrdnerSperre::OrdnerSperre(const QString& ordner, int wartenMs, const std::function<void()>& beimWarten)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_fehler = errno;
        return;
    }
    // Tried without waiting inside the kernel, so that the wait is bounded.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(wartenMs);
    bool gemeldet = false;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        if (e == EINTR)
            continue;
        if (e != EWOULDBLOCK || std::chrono::steady_clock::now() >= ende) {
            ::close(fd);
            m_fehler = e == EWOULDBLOCK ? 0 : e;
            return;
        }
        if (!std::exchange(gemeldet, true) && beimWarten)
            beimWarten();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
