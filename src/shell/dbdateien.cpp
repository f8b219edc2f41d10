// The files of the database's working folder: side files, renames that never
// replace a file, the start's descriptions and its notices.
#include "shell/datenbankstart_intern.h"
#include "shell/dbconnection.h"

#include "kernel/state.h"
#include "platform/database.h"
#include "texts/fehlertexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Each hook stays empty until its fnc_…Test setter runs, and the callers below skip an empty one,
// so in normal runs they only cost a test.
std::function<void(const QString&)> s_umbenennenHaken;
std::function<void()> s_geprüftHaken;
std::function<void()> s_gefragtHaken;

}  // namespace

namespace datenbankstart_intern {

// The path is resolved against the process's current directory at the moment of the call, so a
// later change of directory changes the result.
QString imArbeitsordner(const QString& datei) { return QDir::current().absoluteFilePath(datei); }

// Returns true as soon as the path with any one suffix of kNebendateien appended exists.
bool hatNebendateien(const QString& pfad)
{
    for (const char* e : kNebendateien)
        if (QFileInfo::exists(pfad + QLatin1String(e)))
            return true;
    return false;
}

// A path that is not a regular file, or one without side files, returns at once without opening
// anything.
void ohneNebendateien(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile() || !hatNebendateien(pfad))
        return;
    {
        // Reading rolls back a hot journal; a write transaction that changes
        // nothing replaces a stale one and removes it at its commit.
        auto db = Datenbank::open(pfad, false);
        db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // The write step runs only when the read alone left side files behind.
        if (hatNebendateien(pfad)) {
            Transaktion t(*db);
            // Writing the same user version changes no data but turns this into a write
            // transaction.
            db->setUserVersion(db->userVersion());
            t.commit();
        }
        // The final check runs only after Close and after the block ends, so it sees the folder as
        // the next opener will.
        db->Close();
    }
    if (hatNebendateien(pfad))
        throw AppError(fehler::kPfadFehler, startText(MeldungShell::StartJournalBleibt, {QDir::toNativeSeparators(pfad)}));
}

void umbenennen(const QString& von, const QString& nach)
{
    const QByteArray a = QFile::encodeName(von), b = QFile::encodeName(nach);
    int fehlerCode = 0;
    // RENAME_NOREPLACE fails rather than overwrite an existing target. Any errno other than the
    // three flag-support codes, such as an existing target, goes straight to the error.
    bool ok = ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0;
    if (!ok) {
        // errno is saved at once because the calls that follow can overwrite it.
        fehlerCode = errno;
        if (fehlerCode == EINVAL || fehlerCode == ENOSYS || fehlerCode == ENOTSUP) {
            // File system without RENAME_NOREPLACE: a hard link fails on an
            // existing target as well.
            if (::link(a.constData(), b.constData()) == 0) {
                // If the source cannot be unlinked, the new link is removed again so that only the
                // old name remains, and the unlink's errno is reported.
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
    // The hook runs only after a rename succeeds, and it receives the target path.
    if (s_umbenennenHaken)
        s_umbenennenHaken(nach);
}

void löschen(const QString& pfad)
{
    // A missing file is no error; only an existing file that cannot be removed raises kPfadFehler.
    if (QFileInfo::exists(pfad) && !QFile::remove(pfad))
        throw AppError(fehler::kPfadFehler, startText(MeldungShell::StartLöschenFehler, {QDir::toNativeSeparators(pfad)}));
}

QString startText(MeldungShell k, const QStringList& args)
{
    const MeldungZeile& z = meldungsZeile(k);
    // The language is chosen per message line from gSprache, so a line without that language falls
    // back as meldungsSprache decides.
    return meldungsText(z, meldungsSprache(z, gSprache), args);
}

QString startBeschreibung(const AppError& e) { return fnc_FehlerText(e, gSprache); }

QString satz(const QString& grund)
{
    // Trims, drops all trailing dots and adds one: " Datei fehlt.. " becomes "Datei fehlt.", and
    // an empty reason gives ".".
    QString s = grund.trimmed();
    while (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s + QLatin1Char('.');
}

namespace {

// These are notices collected during the start, held back until hinweiseZeigen runs after the
// folder's lock has ended.
std::vector<std::pair<MeldungShell, QStringList>> s_hinweise;

}  // namespace

void hinweisMerken(MeldungShell k, const QStringList& args) { s_hinweise.emplace_back(k, args); }

void hinweiseZeigen()
{
    // std::exchange empties the list before any box shows, so each notice shows once. A notice
    // recorded while the boxes show waits for the next call.
    for (const auto& [k, args] : std::exchange(s_hinweise, {}))
        fnc_Meldung(meldungsZeile(k), args);
}

void startGeprüft()
{
    if (s_geprüftHaken)
        s_geprüftHaken();
}

void tauschGefragt()
{
    if (s_gefragtHaken)
        s_gefragtHaken();
}

}  // namespace datenbankstart_intern

// Each setter replaces the previous hook, and passing an empty function switches the hook off
// again.
void fnc_DatenbankStartGeprüftTest(std::function<void()> haken) { s_geprüftHaken = std::move(haken); }

void fnc_DatenbankTauschGefragtTest(std::function<void()> haken) { s_gefragtHaken = std::move(haken); }

void fnc_DatenbankUmbenennenTest(std::function<void(const QString& nach)> haken)
{
    s_umbenennenHaken = std::move(haken);
}
