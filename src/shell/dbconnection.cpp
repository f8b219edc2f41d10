// The database connection and the database-file swap at shut-down.
#include "shell/dbconnection.h"
#include "texts/meldungen_shell.h"

#include "kernel/errorreport.h"
#include "maintenance/aktualisierung.h"
#include "texts/meldungen_maintenance.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "shell/schema.h"
#include "kernel/state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <memory>

namespace {

std::unique_ptr<Datenbank> s_datenbank;

QString imArbeitsordner(const QString& datei) { return QDir::current().absoluteFilePath(datei); }

const char* const kNebendateien[] = {"-journal", "-wal", "-shm"};

bool hatNebendateien(const QString& pfad)
{
    for (const char* e : kNebendateien)
        if (QFileInfo::exists(pfad + QLatin1String(e)))
            return true;
    return false;
}

// Makes sure that no journal belongs to the file any more: a journal left by
// an interrupted transaction is rolled back by opening the file once. A file
// must never be renamed away from its journal.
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
        throw AppError(fehler::kPfadFehler,
                       QStringLiteral("Zur Datei '%1' gehört noch ein Journal.").arg(pfad));
}

// Renames without ever replacing an existing file (a plain rename() would
// overwrite the target silently).
void umbenennen(const QString& von, const QString& nach)
{
    const QByteArray a = QFile::encodeName(von), b = QFile::encodeName(nach);
    int fehlerCode = 0;
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return;
    fehlerCode = errno;
    if (fehlerCode == EINVAL || fehlerCode == ENOSYS || fehlerCode == ENOTSUP) {
        // File system without RENAME_NOREPLACE: a hard link fails on an
        // existing target as well.
        if (::link(a.constData(), b.constData()) == 0) {
            if (::unlink(a.constData()) == 0)
                return;
            fehlerCode = errno;
            ::unlink(b.constData());
        } else {
            fehlerCode = errno;
        }
    }
    throw AppError(fehler::kPfadFehler, QStringLiteral("Pfad/Datei-Zugriffsfehler: '%1' -> '%2' (%3)")
                                            .arg(von, nach, QString::fromLocal8Bit(std::strerror(fehlerCode))));
}

void löschen(const QString& pfad)
{
    if (QFileInfo::exists(pfad) && !QFile::remove(pfad))
        throw AppError(fehler::kPfadFehler, QStringLiteral("Datei '%1' kann nicht gelöscht werden.").arg(pfad));
}

// The new live file must be a database the program can start with.
void prüfeNeueDatenbank(const QString& pfad)
{
    const QString name = QFileInfo(pfad).fileName();
    auto db = Datenbank::open(pfad, false);
    const QString ok = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (ok != QLatin1String("ok"))
        throw AppError(3343, QStringLiteral("Die Datenbank %1 ist beschädigt: %2").arg(name, ok));
    if (!db->hasTable(QStringLiteral("System")))
        throw AppError(fehler::kTabelleNichtGefunden,
                       QStringLiteral("Die Datenbank %1 enthält keine Tabelle 'System'.").arg(name));
    // Only what the program's own schema steps create (up to the file's
    // version) may go live: no trigger, view, index or table from elsewhere.
    std::vector<SchemaSchritt> bis;
    for (const SchemaSchritt& s : schemaSchritte())
        if (s.version <= db->userVersion())
            bis.push_back(s);
    const QStringList fremd = bis.empty() ? QStringList{QStringLiteral("user_version 0")}
                                          : fnc_SchemaAbweichungen(*db, bis);
    if (!fremd.isEmpty())
        throw AppError(3343, QStringLiteral("Die Datenbank %1 hat nicht das Schema dieses Programms: %2")
                                 .arg(name, fremd.join(QStringLiteral(", "))));
    db->Close();
    ohneNebendateien(pfad);
}

void meldungFehler75()
{
    gFehlerNr = fehler::kPfadFehler;
    fnc_Meldung(MeldungShell::UpdateFehler75);
}

}  // namespace

// ---- Opening and closing ------------------------------------------------------------

namespace {

bool s_schreibgeschützt = false;

// The description of an error at start-up (kept in gFehlerText in any case).
QString startBeschreibung(const QString& de, const QString& en) { return gSprache == 2 ? en : de; }

int neuesteVersion() { return schemaSchritte().back().version; }

// A file of a newer layout than this program knows is not opened: the
// program would write into tables it does not know.
void prüfeVersion(int version)
{
    const int neueste = neuesteVersion();
    if (version <= neueste)
        return;
    throw AppError(3343, startBeschreibung(QStringLiteral("Die Datenbank %1 stammt von einer neueren Programmversion "
                                                  "(Datenbankversion %2, dieses Programm kennt bis %3). "
                                                  "Sie wird nicht geöffnet.")
                                       .arg(kDatenbankDatei)
                                       .arg(version)
                                       .arg(neueste),
                                   QStringLiteral("The database %1 comes from a newer program version "
                                                  "(database version %2, this program knows up to %3). "
                                                  "It is not opened.")
                                       .arg(kDatenbankDatei)
                                       .arg(version)
                                       .arg(neueste)));
}

// The version of a file, read without writing to it; -1 when the file cannot
// be read that way (a journal to roll back first, for example).
int versionOhneSchreiben(const QString& pfad)
{
    try {
        return Datenbank::openReadOnly(pfad)->userVersion();
    } catch (const AppError&) {
        return -1;
    }
}

// Why a file cannot be the live database (the start's check: a sound
// database of this program's schema, of a version it knows); empty when it can.
QString mangelAlsLiveDatei(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile())
        return startBeschreibung(QStringLiteral("keine Datei"), QStringLiteral("not a file"));
    try {
        prüfeNeueDatenbank(pfad);
        auto db = Datenbank::open(pfad, false);
        prüfeVersion(db->userVersion());
        return {};
    } catch (const AppError& e) {
        return e.beschreibung();
    }
}

bool taugtAlsLiveDatei(const QString& pfad) { return mangelAlsLiveDatei(pfad).isEmpty(); }

// The start's refusal when no database of the folder passes the check: each
// file with why it failed; nothing is opened, nothing is created.
[[noreturn]] void keineGesundeDatenbank(const std::vector<std::pair<QString, QString>>& mängel)
{
    const int sprache = gSprache == 2 ? 2 : 1;
    QStringList teile;
    for (const auto& [datei, grund] : mängel)
        teile << meldungsText(meldungsZeile(MeldungShell::KeineGesundeDatenbankDatei), sprache, {datei, grund});
    throw AppError(fehler::kDatenbankNichtGeoeffnet,
                   meldungsText(meldungsZeile(MeldungShell::KeineGesundeDatenbank), sprache,
                                {QDir::toNativeSeparators(QDir::currentPath()), teile.join(QStringLiteral("; "))}));
}

// The first free name for a database that failed the check:
// Tamrix408_fehlerhaft.mdb, then _1, _2, ...
QString fehlerhaftName()
{
    QString name = QStringLiteral("Tamrix408_fehlerhaft.mdb");
    for (int i = 1; QFileInfo::exists(imArbeitsordner(name)) || QFileInfo(imArbeitsordner(name)).isSymLink(); ++i)
        name = QStringLiteral("Tamrix408_fehlerhaft_%1.mdb").arg(i);
    return name;
}

// The swap at shut-down renames the live file to ToDelete.mdb and then the
// update's new file to the live name. Cut off in between (a crash, a power
// loss), it leaves no live file, and the data are in one of the other two.
// The live file is put back: the new one when it is a sound database (the
// swap is finished), else the old one. Without ToDelete.mdb, or with a journal
// left beside the missing live file, nothing is guessed: the files are named
// and no empty database takes their place.
void unterbrochenenTauschBeheben(const QString& live)
{
    const QString alt = imArbeitsordner(kDatenbankLöschDatei);
    const QString leer = imArbeitsordner(kDatenbankLeerDatei);
    const bool altDa = QFileInfo(alt).isFile();
    const bool leerDa = QFileInfo(leer).isFile();
    const bool journal = hatNebendateien(live);
    if (!altDa && !leerDa && !journal)
        return;   // the first start: the database is created
    if (altDa && !journal) {
        if (leerDa && taugtAlsLiveDatei(leer)) {
            umbenennen(leer, live);
            QFile::remove(alt);
            QFile::remove(imArbeitsordner(kDatenbankNeuDatei));
            fnc_Meldung(MeldungShell::UpdateAbgeschlossen, kDatenbankLeerDatei, kDatenbankDatei);
        } else {
            // The old file goes back only when it passes the check itself.
            if (const QString mangel = mangelAlsLiveDatei(alt); !mangel.isEmpty()) {
                std::vector<std::pair<QString, QString>> mängel{{kDatenbankLöschDatei, mangel}};
                if (leerDa)
                    mängel.emplace_back(kDatenbankLeerDatei, mangelAlsLiveDatei(leer));
                keineGesundeDatenbank(mängel);
            }
            umbenennen(alt, live);
            fnc_Meldung(MeldungShell::UpdateZurückgenommen, kDatenbankLöschDatei, kDatenbankDatei);
        }
        return;
    }
    QStringList da;
    for (const QString& d : {kDatenbankLöschDatei, kDatenbankLeerDatei})
        if (QFileInfo(imArbeitsordner(d)).isFile())
            da << d;
    for (const char* e : kNebendateien)
        if (QFileInfo::exists(live + QLatin1String(e)))
            da << kDatenbankDatei + QLatin1String(e);
    const QString ordner = QDir::toNativeSeparators(QDir::currentPath());
    throw AppError(fehler::kDatenbankNichtGeoeffnet,
                   startBeschreibung(QStringLiteral("Die Datenbank %1 fehlt im Ordner %2, dort liegt aber: %3. "
                                            "Es wird keine leere Datenbank angelegt.")
                                 .arg(kDatenbankDatei, ordner, da.join(QStringLiteral(", "))),
                             QStringLiteral("The database %1 is missing in the folder %2, which holds: %3. "
                                            "No empty database is created.")
                                 .arg(kDatenbankDatei, ordner, da.join(QStringLiteral(", ")))));
}

// The swap cut off after its second rename (or before the rollback of a new
// file that failed its check) leaves the former live file as ToDelete.mdb
// beside the live file, and every later swap would stop at it. Beside a sound
// live file it is the database before that update (the update's backup holds
// it too): it is removed. Beside a live file that fails the check (a foreign
// schema, a damaged page) the program never works on the failed file while
// the sound one lies there: the failed file is kept as
// Tamrix408_fehlerhaft.mdb and ToDelete.mdb goes back into its place, with a
// word. When ToDelete.mdb fails the check as well, neither is opened. Beside
// a live file of a newer version or one another program holds locked, and
// when it cannot be removed, ToDelete.mdb is left and named.
void restdateiBehandeln(const QString& live)
{
    const QString alt = imArbeitsordner(kDatenbankLöschDatei);
    if (!QFileInfo::exists(alt) && !QFileInfo(alt).isSymLink())
        return;
    QString grund;
    try {
        prüfeNeueDatenbank(live);
    } catch (const AppError& e) {
        // A file that cannot be read now (locked by another program, not to
        // be opened) is not known to be unsound: it stays, and is named.
        if (e.nummer() == 3218 || e.nummer() == fehler::kDatenbankNichtGeoeffnet) {
            fnc_Meldung(MeldungShell::RestdateiBleibt, kDatenbankLöschDatei, kDatenbankDatei, e.beschreibung());
            return;
        }
        const QString mangelAlt = mangelAlsLiveDatei(alt);
        if (!mangelAlt.isEmpty())
            keineGesundeDatenbank({{kDatenbankDatei, e.beschreibung()}, {kDatenbankLöschDatei, mangelAlt}});
        const QString beiseite = fehlerhaftName();
        // The failed file keeps whatever journal it still has.
        umbenennen(live, imArbeitsordner(beiseite));
        for (const char* n : kNebendateien)
            if (QFileInfo::exists(live + QLatin1String(n)))
                umbenennen(live + QLatin1String(n), imArbeitsordner(beiseite) + QLatin1String(n));
        umbenennen(alt, live);
        fnc_Meldung(MeldungShell::UnsoundeDatenbankErsetzt, kDatenbankDatei, e.beschreibung(), kDatenbankLöschDatei,
                    beiseite);
        return;
    }
    try {
        prüfeVersion(versionOhneSchreiben(live));
    } catch (const AppError& e) {
        grund = startBeschreibung(e.beschreibung(),
                                  QStringLiteral("The database %1 is not sound (%2).").arg(kDatenbankDatei, e.beschreibung()));
    }
    if (grund.isEmpty()) {
        QFile f(alt);
        bool ok = f.remove();
        for (const char* e : kNebendateien)
            if (QFileInfo::exists(alt + QLatin1String(e)))
                ok = QFile::remove(alt + QLatin1String(e)) && ok;
        if (ok) {
            fnc_Meldung(MeldungShell::RestdateiEntfernt, kDatenbankLöschDatei, kDatenbankDatei);
            return;
        }
        grund = f.errorString();
    }
    fnc_Meldung(MeldungShell::RestdateiBleibt, kDatenbankLöschDatei, kDatenbankDatei, grund);
}

}  // namespace

int fnc_OpenDatabase()
{
    const QString pfad = imArbeitsordner(kDatenbankDatei);
    bool neu = false;
    s_schreibgeschützt = false;
    try {
        fnc_CloseDatabase();
        // Parts of a backup cut off by a crash are never a backup.
        fnc_TeilSicherungenEntfernen(QDir::currentPath());
        if (!QFileInfo::exists(pfad))
            unterbrochenenTauschBeheben(pfad);
        else
            restdateiBehandeln(pfad);
        neu = !QFileInfo::exists(pfad);
        if (!neu)
            prüfeVersion(versionOhneSchreiben(pfad));
        auto db = Datenbank::open(pfad, neu);
        prüfeVersion(db->userVersion());
        if (!db->schreibbar()) {
            // An older file must be brought up to date, which needs writing.
            if (db->userVersion() < neuesteVersion())
                throw AppError(3051, startBeschreibung(
                                         QStringLiteral("Die Datenbank %1 ist schreibgeschützt (Datei oder Ordner) "
                                                        "und kann nicht auf den Stand dieses Programms gebracht "
                                                        "werden.")
                                             .arg(kDatenbankDatei),
                                         QStringLiteral("The database %1 is read-only (file or folder) and cannot "
                                                        "be brought up to date for this program.")
                                             .arg(kDatenbankDatei)));
            s_schreibgeschützt = true;
        }
        fnc_SchemaAnwenden(*db);
        s_datenbank = std::move(db);
        gDatenbank = s_datenbank.get();
        return 0;
    } catch (const std::exception& ex) {
        // A file made by this call and left half-built is removed again, so
        // that the next start creates it anew.
        if (neu) {
            QFile::remove(pfad);
            for (const char* e : kNebendateien)
                QFile::remove(pfad + QLatin1String(e));
        }
        const auto* app = dynamic_cast<const AppError*>(&ex);
        const int32_t nr = app ? app->nummer() : fehler::kDatenbankFehler;
        const QString text = app ? app->beschreibung() : QString::fromLocal8Bit(ex.what());
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 1002-"), QStringLiteral("Fehler"),
                                     QStringLiteral("Error 1002-"), QStringLiteral("Error"), true},
                          nr, text);
        return 1;
    }
}

bool fnc_DatenbankSchreibgeschützt() { return s_schreibgeschützt; }

void fnc_MeldungSchreibgeschützt()
{
    if (!s_schreibgeschützt)
        return;
    fnc_Meldung(MeldungShell::DatenbankSchreibgeschützt, kDatenbankDatei);
}

void fnc_CloseDatabase()
{
    gDatenbank = nullptr;
    if (s_datenbank) {
        s_datenbank->Close();
        s_datenbank.reset();
    }
}

// ---- File in use --------------------------------------------------------------------

bool fnc_FileInUse(const QString& pfad)
{
    struct stat ziel {};
    const QByteArray p = QFile::encodeName(pfad);
    if (::stat(p.constData(), &ziel) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw AppError(fehler::kDateiNichtGefunden, QStringLiteral("Datei nicht gefunden: %1").arg(pfad));
        throw AppError(fehler::kPfadFehler, QStringLiteral("Pfad/Datei-Zugriffsfehler: %1").arg(pfad));
    }
    const pid_t selbst = ::getpid();

    // Every open descriptor of every other process we may look at.
    if (DIR* proc = ::opendir("/proc")) {
        bool gefunden = false;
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
                    gefunden = true;
                    break;
                }
            }
            ::closedir(fds);
            if (gefunden)
                break;
        }
        ::closedir(proc);
        if (gefunden)
            return true;
    }

    // Locks held by other processes (also those whose descriptors we may not
    // see). Lines read "1: POSIX  ADVISORY  WRITE 4711 08:01:123456 0 EOF".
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
                if (maj == major(ziel.st_dev) && min == minor(ziel.st_dev) && ino == qulonglong(ziel.st_ino)
                    && t.at(i - 1).toLong() != selbst)
                    return true;
                break;
            }
        }
    }
    return false;
}

// ---- Closing and file swap ----------------------------------------------------------

bool fnc_DatenbankTausch()
{
    try {
        fnc_CloseDatabase();
        if (gDatenbankUpdate != kWahr)
            return true;

        const QString live = imArbeitsordner(kDatenbankDatei);
        const QString leer = imArbeitsordner(kDatenbankLeerDatei);
        const QString neu = imArbeitsordner(kDatenbankNeuDatei);
        const QString alt = imArbeitsordner(kDatenbankLöschDatei);
        const bool neuDa = QFileInfo(neu).isFile();

        // The update read the live file at one moment; what was stored after
        // it is not in the new file. Then the live file stays in use.
        if (fnc_LiveSeitUpdateGeändert(live)) {
            fnc_Meldung(MeldungWartung::UpdateLiveGeändert);
            gDatenbankUpdate = kFalsch;
            gDatenbankUpdateStand.clear();
            QFile::remove(leer);
            return true;
        }

        if (fnc_FileInUse(live)) {
            fnc_Meldung(MeldungShell::UpdateDateiOffen);
            // On this system a file in use can still be renamed; the other
            // program would then write into the old file. So stop instead.
            if (fnc_FileInUse(live))
                throw AppError(fehler::kPfadFehler,
                               QStringLiteral("Die Datei '%1' wird von einem anderen Programm benutzt.").arg(live));
        }
        ohneNebendateien(live);
        ohneNebendateien(leer);
        if (QFileInfo::exists(alt) || QFileInfo(alt).isSymLink()) {
            // A leftover of an earlier swap: named, so that it can be dealt with.
            gFehlerNr = fehler::kPfadFehler;
            gFehlerText = QStringLiteral("Die Datei '%1' ist bereits vorhanden.").arg(alt);
            fnc_Meldung(MeldungShell::UpdateFehler75Restdatei, kDatenbankLöschDatei,
                        QDir::toNativeSeparators(QDir::currentPath()));
            return false;
        }

        umbenennen(live, alt);
        try {
            umbenennen(leer, live);
        } catch (const AppError&) {
            try {
                umbenennen(alt, live);
            } catch (const AppError&) {
            }
            throw;
        }
        try {
            prüfeNeueDatenbank(live);
        } catch (const AppError&) {
            // The old database goes back into its place; the new file keeps
            // its name for another try.
            try {
                umbenennen(live, leer);
                umbenennen(alt, live);
            } catch (const AppError&) {
            }
            throw;
        }
        löschen(alt);
        if (neuDa)
            löschen(neu);
        return true;
    } catch (const AppError& e) {
        if (e.nummer() == fehler::kPfadFehler) {
            gFehlerText = e.beschreibung();
            meldungFehler75();
        } else {
            fnc_Fehlermeldung(QStringLiteral("6005"), e);
        }
        return false;
    } catch (const std::exception& e) {
        fnc_Fehlermeldung(QStringLiteral("6005"), fehler::kDatenbankFehler, QString::fromLocal8Bit(e.what()));
        return false;
    }
}
