// The files of the database's working folder: side files, renames that never
// replace a file, and the start's descriptions.
#include "shell/datenbankstart_intern.h"
#include "shell/dbconnection.h"

#include "kernel/state.h"
#include "platform/database.h"
#include "texts/fehlertexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

std::function<void(const QString&)> s_umbenennenHaken;
std::function<void()> s_geprüftHaken;

}  // namespace

namespace datenbankstart_intern {

QString imArbeitsordner(const QString& datei) { return QDir::current().absoluteFilePath(datei); }

bool hatNebendateien(const QString& pfad)
{
    for (const char* e : kNebendateien)
        if (QFileInfo::exists(pfad + QLatin1String(e)))
            return true;
    return false;
}

void ohneNebendateien(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile() || !hatNebendateien(pfad))
        return;
    {
        // Reading rolls back a hot journal; a write transaction that changes
        // nothing replaces a stale one and removes it at its commit.
        auto db = Datenbank::open(pfad, false);
        db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (hatNebendateien(pfad)) {
            Transaktion t(*db);
            db->setUserVersion(db->userVersion());
            t.commit();
        }
        db->Close();
    }
    if (hatNebendateien(pfad))
        throw AppError(fehler::kPfadFehler, startText(MeldungShell::StartJournalBleibt, {QDir::toNativeSeparators(pfad)}));
}

void umbenennen(const QString& von, const QString& nach)
{
    const QByteArray a = QFile::encodeName(von), b = QFile::encodeName(nach);
    int fehlerCode = 0;
    bool ok = ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0;
    if (!ok) {
        fehlerCode = errno;
        if (fehlerCode == EINVAL || fehlerCode == ENOSYS || fehlerCode == ENOTSUP) {
            // File system without RENAME_NOREPLACE: a hard link fails on an
            // existing target as well.
            if (::link(a.constData(), b.constData()) == 0) {
                ok = ::unlink(a.constData()) == 0;
                if (!ok) {
                    fehlerCode = errno;
                    ::unlink(b.constData());
                }
            } else {
                fehlerCode = errno;
            }
        }
    }
    if (!ok) {
        // The system's kind of error goes with it: a box describes it in its
        // language (fnc_FehlerText).
        const AppError e = fnc_SystemFehler(fehler::kPfadFehler, fehlerCode, von);
        throw e.mitBeschreibung(startText(MeldungShell::StartUmbenennenFehler,
                                          {QDir::toNativeSeparators(von), QDir::toNativeSeparators(nach),
                                           e.systemText()}));
    }
    if (s_umbenennenHaken)
        s_umbenennenHaken(nach);
}

void löschen(const QString& pfad)
{
    if (QFileInfo::exists(pfad) && !QFile::remove(pfad))
        throw AppError(fehler::kPfadFehler, startText(MeldungShell::StartLöschenFehler, {QDir::toNativeSeparators(pfad)}));
}

QString startText(MeldungShell k, const QStringList& args)
{
    const MeldungZeile& z = meldungsZeile(k);
    return meldungsText(z, meldungsSprache(z, gSprache), args);
}

QString startBeschreibung(const AppError& e) { return fnc_FehlerText(e, gSprache); }

QString satz(const QString& grund)
{
    QString s = grund.trimmed();
    while (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s + QLatin1Char('.');
}

StartSperre::StartSperre(int wartenMs)
{
    const QByteArray pfad = QFile::encodeName(imArbeitsordner(kStartSperrDatei));
    m_fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (m_fd < 0)
        m_fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (m_fd < 0)
        return;
    // Polled without waiting inside the kernel, so that the wait is bounded.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(wartenMs);
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        if (std::chrono::steady_clock::now() >= ende) {
            ::close(m_fd);
            m_fd = -1;
            throw AppError(fehler::kDateiInBenutzung,
                           startText(MeldungShell::StartLäuftBereits, {QDir::toNativeSeparators(QDir::currentPath())}));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

StartSperre::~StartSperre()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void startGeprüft()
{
    if (s_geprüftHaken)
        s_geprüftHaken();
}

}  // namespace datenbankstart_intern

void fnc_DatenbankStartGeprüftTest(std::function<void()> haken) { s_geprüftHaken = std::move(haken); }

void fnc_DatenbankUmbenennenTest(std::function<void(const QString& nach)> haken)
{
    s_umbenennenHaken = std::move(haken);
}
