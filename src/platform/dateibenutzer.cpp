// Which other processes hold a file: open descriptors and locks.
#include "platform/dateibenutzer.h"
#include "platform/errors.h"

#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <string>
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

}  // namespace

QStringList fnc_DateiBenutzer(const QString& pfad)
{
    struct stat ziel {};
    const QByteArray p = QFile::encodeName(pfad);
    if (::stat(p.constData(), &ziel) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw AppError(fehler::kDateiNichtGefunden, QStringLiteral("Datei nicht gefunden: %1").arg(pfad));
        throw AppError(fehler::kPfadFehler, QStringLiteral("Pfad/Datei-Zugriffsfehler: %1").arg(pfad));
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
                if (maj == major(ziel.st_dev) && min == minor(ziel.st_dev) && ino == qulonglong(ziel.st_ino)
                    && pid != selbst && !gesehen.contains(pid)) {
                    gesperrt << prozessName(pid);
                    gesehen << pid;
                }
                break;
            }
        }
    }
    return offen + gesperrt;
}

bool fnc_FileInUse(const QString& pfad) { return !fnc_DateiBenutzer(pfad).isEmpty(); }
