// The backup of the live database before an update: SQLite's online backup
// under a temporary name, read back, then given the day's name.
#include "maintenance/aktualisierung.h"
#include "maintenance/aktualisierung_intern.h"
#include "texts/meldungen_maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace aktualisierung_intern;

namespace {

bool s_sicherungScheitert = false;
std::function<void(const QString&)> s_sicherungSchritt;

}  // namespace

QString fnc_SicherungsPfad(const QString& ordner, const QDate& datum)
{
    const QString stamm = QStringLiteral("Tamrix408_%1_%2_%3")
                              .arg(datum.day(), 2, 10, QLatin1Char('0'))
                              .arg(datum.month(), 2, 10, QLatin1Char('0'))
                              .arg(datum.year(), 4, 10, QLatin1Char('0'));
    QString pfad = imOrdner(ordner, stamm + QStringLiteral(".mdb"));
    // A link of that name, also one that leads nowhere, takes the name too.
    for (int i = 1; QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink(); ++i)
        pfad = imOrdner(ordner, stamm + QStringLiteral("_%1.mdb").arg(i));
    return pfad;
}

void fnc_SicherungScheitertTest(bool an) { s_sicherungScheitert = an; }

void fnc_SicherungSchrittTest(std::function<void(const QString&)> haken) { s_sicherungSchritt = std::move(haken); }

namespace {

const QString kTeilEndung = QStringLiteral(".tmp");

// What lies under a name where the backup needs a file of its own.
QString artText(const QString& pfad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return systemText(errno);
    if (S_ISDIR(st.st_mode))
        return wText(MeldungWartung::DortOrdner);
    if (S_ISLNK(st.st_mode))
        return wText(MeldungWartung::DortVerweis);
    if (S_ISREG(st.st_mode))
        return wText(MeldungWartung::DortDatei);
    return wText(MeldungWartung::DortSonstiges);
}

// Gives the finished copy its name; never replaces a file of that name.
void sicherungBenennen(const QString& von, const QString& nach)
{
    const QByteArray a = QFile::encodeName(von), b = QFile::encodeName(nach);
    // Only the copy itself, never a link put in its place, gets the name.
    struct stat st {};
    if (::lstat(a.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        throw AppError(fehler::kPfadFehler, QStringLiteral("%1: %2").arg(von, artText(von)));
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return;
    int fehlerCode = errno;
    if (fehlerCode == EINVAL || fehlerCode == ENOSYS || fehlerCode == ENOTSUP) {
        // A file system without RENAME_NOREPLACE: a hard link fails on an
        // existing name as well.
        if (::link(a.constData(), b.constData()) == 0) {
            ::unlink(a.constData());
            return;
        }
        fehlerCode = errno;
    }
    throw AppError(fehler::kPfadFehler, QStringLiteral("%1 -> %2: %3").arg(von, nach, systemText(fehlerCode)));
}

// Begins the part as a new, empty file of this program: never one that
// already lies there, never through a link. The SQLite name of it is in the
// folder's real path, so that SQLite can refuse a link put in its place
// before it opens it.
QString teilAnlegen(const QString& ordner, const QString& teil)
{
    const QByteArray p = QFile::encodeName(teil);
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int fehlerCode = errno;
        throw AppError(fehler::kPfadFehler,
                       QStringLiteral("%1: %2").arg(teil,
                                                    fehlerCode == EEXIST || fehlerCode == ELOOP
                                                        ? artText(teil)
                                                        : systemText(fehlerCode)));
    }
    ::close(fd);
    const QString echt = QFileInfo(ordner).canonicalFilePath();
    return echt.isEmpty() ? teil : imOrdner(echt, QFileInfo(teil).fileName());
}

// The folder's entry of the new name reaches the disk.
void ordnerSichern(const QString& ordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void fnc_TeilSicherungenEntfernen(const QString& ordner)
{
    // Every entry of a part's name, links that lead nowhere included, and the
    // side files of a part that is gone.
    const QString teil = QStringLiteral("Tamrix408_*.mdb") + kTeilEndung;
    const QStringList reste = QDir(ordner).entryList(
        {teil, teil + QStringLiteral("-journal"), teil + QStringLiteral("-wal"), teil + QStringLiteral("-shm")},
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& r : reste) {
        const QString pfad = imOrdner(ordner, r);
        struct stat st {};
        if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
            continue;
        // A link goes (never what it leads to); a folder or other special
        // entry stays, and the backup that needs its name names it.
        if (S_ISLNK(st.st_mode))
            ::unlink(QFile::encodeName(pfad).constData());
        else if (S_ISREG(st.st_mode))
            fnc_DatenbankDateiEntfernen(pfad);
    }
}

bool fnc_SecCopy(Datenbank& live, const QString& ordner, const QDate& datum, QString* pfadAus)
{
    QString pfad, teil;
    bool angelegt = false;   // the part is this backup's own file
    // From the choice of the name to the named copy no start of another
    // instance removes the part as a leftover, nor another backup takes the name.
    OrdnerSperre sperre;
    try {
        sperre = fnc_DatenbankOrdnerSperren(ordner);
        pfad = fnc_SicherungsPfad(ordner, datum);
        teil = pfad + kTeilEndung;
        if (s_sicherungScheitert)
            throw AppError(61, QStringLiteral("%1: %2").arg(pfad, systemText(ENOSPC)));
        fnc_TeilSicherungenEntfernen(ordner);
        {
            sqlite3* ziel = nullptr;
            const QByteArray p = QFile::encodeName(teilAnlegen(ordner, teil));
            angelegt = true;
            int rc = sqlite3_open_v2(p.constData(), &ziel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
            // The copy keeps its rollback journal in memory: no side file
            // beside the part that could be a link; a copy cut off is
            // removed as a whole anyway.
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(ziel, "PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_backup* b = sqlite3_backup_init(ziel, "main", live.handle(), "main");
                if (b) {
                    // The test seam watches the copy page by page.
                    const int seiten = s_sicherungSchritt ? 1 : -1;
                    while (sqlite3_backup_step(b, seiten) == SQLITE_OK)
                        if (s_sicherungSchritt)
                            s_sicherungSchritt(teil);
                    rc = sqlite3_backup_finish(b);
                } else {
                    rc = sqlite3_errcode(ziel);
                }
            }
            const QString text = QString::fromUtf8(ziel ? sqlite3_errmsg(ziel) : sqlite3_errstr(rc));
            const int code = ziel && sqlite3_errcode(ziel) == (rc & 0xff) ? sqlite3_extended_errcode(ziel) : rc;
            sqlite3_close_v2(ziel);
            if (rc != SQLITE_OK)
                throw AppError(fehler::kPfadFehler, QStringLiteral("%1: %2").arg(pfad, text)).mitEngineCode(code, text);
        }
        if (s_sicherungSchritt)
            s_sicherungSchritt(teil);
        // Read back: the copy must open, be sound and hold the same tables.
        auto kopie = Datenbank::openReadOnly(teil);
        const QString ok = kopie->scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (ok != QLatin1String("ok") || kopie->userVersion() != live.userVersion()
            || kopie->tableNames() != live.tableNames()) {
            qWarning("tamrix408: backup %s read back: %s", qUtf8Printable(pfad), qUtf8Printable(ok));
            throw AppError(fehler::kPfadFehler,
                           QStringLiteral("%1: %2").arg(pfad, wText(MeldungWartung::SicherungNichtLesbar)));
        }
        kopie->Close();
        if (s_sicherungSchritt)
            s_sicherungSchritt(teil);
        sicherungBenennen(teil, pfad);
        ordnerSichern(ordner);
        sperre.freigeben();
        if (pfadAus)
            *pfadAus = pfad;
        return true;
    } catch (const AppError& e) {
        // What lay under the part's name before is named, not removed.
        if (angelegt)
            fnc_DatenbankDateiEntfernen(teil);
        sperre.freigeben();
        // The report names the backup, also when its read-back failed.
        melde(QStringLiteral("R_02"), e.beschreibung().contains(pfad)
                                          ? e
                                          : mitBeschreibung(e, QStringLiteral("%1: %2").arg(pfad, e.beschreibung())));
        return false;
    }
}
