// Which other processes hold a file: open descriptors and locks.
#include "platform/dateibenutzer.h"
#include "platform/errors.h"

#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The name of a process ("4711 sqlite3"), as far as it can be read.
QString prozessName(long pid)
{
    if (pid <= 0)
        return QStringLiteral("?");
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    QString name;
    if (comm.open(QIODevice::ReadOnly))
        name = QString::fromLocal8Bit(comm.readAll()).trimmed();
    return name.isEmpty() ? QString::number(pid) : QStringLiteral("%1 %2").arg(pid).arg(name);
}

// The device /proc/locks names a file's locks by: the file system's own
// device, which on some file systems (btrfs subvolumes) is not the device
// stat() gives. Read from the mount table by the file's mount; stat()'s
// device when that cannot be read.
dev_t sperrGerät(const QByteArray& pfad, const struct stat& ziel)
{
#ifdef STATX_MNT_ID
    struct statx sx {};
    if (::statx(AT_FDCWD, pfad.constData(), 0, STATX_MNT_ID, &sx) == 0 && (sx.stx_mask & STATX_MNT_ID)) {
        QFile tabelle(QStringLiteral("/proc/self/mountinfo"));
        if (tabelle.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // "36 35 0:42 / /mnt rw,relatime ...": mount id, parent, major:minor.
            QTextStream in(&tabelle);
            QString zeile;
            while (in.readLineInto(&zeile)) {
                const QStringList t = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (t.size() < 3 || t.at(0).toULongLong() != sx.stx_mnt_id)
                    continue;
                const QStringList d = t.at(2).split(QLatin1Char(':'));
                bool ok1 = false, ok2 = false;
                const uint maj = d.value(0).toUInt(&ok1), min = d.value(1).toUInt(&ok2);
                if (d.size() == 2 && ok1 && ok2)
                    return makedev(maj, min);
                break;
            }
        }
    }
#endif
    return ziel.st_dev;
}

// A descriptor this process already has of the file (its own database
// connection, for example), or -1.
int eigenerDeskriptor(const struct stat& ziel)
{
    int gefunden = -1;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        const int eigen = ::dirfd(fds);
        while (dirent* f = ::readdir(fds)) {
            char* ende = nullptr;
            const long fd = std::strtol(f->d_name, &ende, 10);
            if (!ende || *ende != '\0' || fd < 0 || fd == eigen)
                continue;
            struct stat s {};
            if (::fstat(int(fd), &s) == 0 && s.st_dev == ziel.st_dev && s.st_ino == ziel.st_ino) {
                gefunden = int(fd);
                break;
            }
        }
        ::closedir(fds);
    }
    return gefunden;
}

// A lock of another process that conflicts with a write lock over the whole
// file, asked through `fd` with `befehl` (F_GETLK or F_OFD_GETLK); false when
// there is none or the question cannot be asked. Nothing is locked.
bool fremdeSperre(int fd, int befehl, pid_t& halter)
{
    struct flock frage {};
    frage.l_type = F_WRLCK;
    frage.l_whence = SEEK_SET;
    frage.l_start = 0;
    frage.l_len = 0;
    if (::fcntl(fd, befehl, &frage) != 0 || frage.l_type == F_UNLCK)
        return false;
    // A POSIX lock names its process; an open file description's lock has
    // no process (-1). This process's own locks are not another's.
    if (frage.l_pid == ::getpid())
        return false;
    halter = frage.l_pid;
    return true;
}

// The file's locks asked of the file itself, as far as they belong to other
// processes: POSIX and open-file-description locks over the whole file, and
// flock() of either kind. This sees locks where /proc cannot tell the file
// (another device number, another user's process). Regular files only: a
// device (a serial port) is never opened for it. No lock is taken that
// stays: an exclusive flock() tried without waiting fails at any holder's
// flock() and, taken when there is none, is given back at once.
// When this process has the file open itself, no second descriptor is
// opened and closed (closing any descriptor of a file gives up all of the
// process's POSIX locks on it, SQLite's among them): only its existing
// descriptor is asked.
QList<long> gesperrtLautDatei(const QByteArray& pfad, const struct stat& ziel)
{
    QList<long> halter;
    if (!S_ISREG(ziel.st_mode))
        return halter;
    const auto merke = [&halter](long pid) {
        if (!halter.contains(pid))
            halter << pid;
    };
    pid_t pid = 0;
    if (const int eigen = eigenerDeskriptor(ziel); eigen >= 0) {
        if (fremdeSperre(eigen, F_GETLK, pid))
            merke(pid);
        return halter;
    }
    const int fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return halter;
    struct stat s {};
    if (::fstat(fd, &s) == 0 && s.st_dev == ziel.st_dev && s.st_ino == ziel.st_ino) {
        if (fremdeSperre(fd, F_GETLK, pid))
            merke(pid);
#ifdef F_OFD_GETLK
        if (fremdeSperre(fd, F_OFD_GETLK, pid))
            merke(pid);
#endif
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::flock(fd, LOCK_UN);
        else if (errno == EWOULDBLOCK)
            merke(-1);
    }
    ::close(fd);
    return halter;
}

}  // namespace

QStringList fnc_DateiBenutzer(const QString& pfad)
{
    struct stat ziel {};
    const QByteArray p = QFile::encodeName(pfad);
    if (::stat(p.constData(), &ziel) != 0) {
        const int code = errno;
        const bool fehlt = code == ENOENT || code == ENOTDIR;
        throw fnc_SystemFehler(fehlt ? fehler::kDateiNichtGefunden : fehler::kPfadFehler, code, pfad);
    }
    const pid_t selbst = ::getpid();
    QStringList offen, gesperrt;
    QList<long> gesehen;

    // Every open descriptor of every other process we may look at.
    if (DIR* proc = ::opendir("/proc")) {
        while (dirent* e = ::readdir(proc)) {
            char* ende = nullptr;
            const long pid = std::strtol(e->d_name, &ende, 10);
            if (!ende || *ende != '\0' || pid <= 0 || pid == selbst)
                continue;
            const std::string fdOrdner = std::string("/proc/") + e->d_name + "/fd";
            DIR* fds = ::opendir(fdOrdner.c_str());
            if (!fds)
                continue;
            while (dirent* f = ::readdir(fds)) {
                if (f->d_name[0] == '.')
                    continue;
                struct stat s {};
                if (::stat((fdOrdner + "/" + f->d_name).c_str(), &s) == 0 && s.st_dev == ziel.st_dev
                    && s.st_ino == ziel.st_ino) {
                    offen << prozessName(pid);
                    gesehen << pid;
                    break;
                }
            }
            ::closedir(fds);
        }
        ::closedir(proc);
    }

    // Locks held by other processes (also those whose descriptors we may not
    // see): SQLite's locks (POSIX), flock() and open file description locks.
    // Lines read "1: POSIX  ADVISORY  WRITE 4711 08:01:123456 0 EOF".
    const dev_t gerät = sperrGerät(p, ziel);
    QFile locks(QStringLiteral("/proc/locks"));
    if (locks.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&locks);
        QString zeile;
        while (in.readLineInto(&zeile)) {
            const QStringList t = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (t.contains(QStringLiteral("->")))
                continue;   // a waiter, not a holder
            for (int i = 1; i < t.size(); ++i) {
                const QStringList d = t.at(i).split(QLatin1Char(':'));
                if (d.size() != 3)
                    continue;
                bool ok1 = false, ok2 = false, ok3 = false;
                const uint maj = d[0].toUInt(&ok1, 16), min = d[1].toUInt(&ok2, 16);
                const qulonglong ino = d[2].toULongLong(&ok3, 10);
                if (!(ok1 && ok2 && ok3))
                    continue;
                const long pid = t.at(i - 1).toLong();
                if (((maj == major(gerät) && min == minor(gerät)) || (maj == major(ziel.st_dev) && min == minor(ziel.st_dev)))
                    && ino == qulonglong(ziel.st_ino)
                    && pid != selbst && !gesehen.contains(pid)) {
                    gesperrt << prozessName(pid);
                    gesehen << pid;
                }
                break;
            }
        }
    }

    // The file's own answer: a lock whose holder the two looks above missed.
    bool unbekannt = false;
    for (const long pid : gesperrtLautDatei(p, ziel)) {
        if (pid > 0 && pid != selbst && !gesehen.contains(pid)) {
            gesperrt << prozessName(pid);
            gesehen << pid;
        } else if (pid <= 0 && gesehen.isEmpty()) {
            unbekannt = true;
        }
    }
    if (unbekannt)
        gesperrt << prozessName(-1);
    return offen + gesperrt;
}

bool fnc_FileInUse(const QString& pfad) { return !fnc_DateiBenutzer(pfad).isEmpty(); }

QList<long> fnc_DateiGesperrtVon(const QString& pfad)
{
    struct stat ziel {};
    const QByteArray p = QFile::encodeName(pfad);
    if (::stat(p.constData(), &ziel) != 0)
        return {};
    return gesperrtLautDatei(p, ziel);
}
