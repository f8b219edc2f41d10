// The database connection and the database-file swap at shut-down.
#include "shell/dbconnection.h"
#include "texts/meldungen_shell.h"

#include "kernel/errorreport.h"
#include "maintenance/aktualisierung.h"
#include "texts/meldungen_maintenance.h"
#include "platform/database.h"
#include "platform/dateibenutzer.h"
#include "platform/messages.h"
#include "shell/schema.h"
#include "kernel/state.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

std::unique_ptr<Datenbank> s_datenbank;
std::function<void(const QString&)> s_umbenennenHaken;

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
    if (!ok)
        throw AppError(fehler::kPfadFehler, QStringLiteral("Pfad/Datei-Zugriffsfehler: '%1' -> '%2' (%3)")
                                                .arg(von, nach, QString::fromLocal8Bit(std::strerror(fehlerCode))));
    if (s_umbenennenHaken)
        s_umbenennenHaken(nach);
}

void löschen(const QString& pfad)
{
    if (QFileInfo::exists(pfad) && !QFile::remove(pfad))
        throw AppError(fehler::kPfadFehler, QStringLiteral("Datei '%1' kann nicht gelöscht werden.").arg(pfad));
}

// The content of a database file: a sound database of the program's
// schema. Raises 3343 (damaged, or an object of a foreign schema) or 3078
// (no table System); any other number means that the file could not be read
// (access, a lock, a side file in the way), which says nothing about its
// content. `nurLesen` opens it without writing (a hot journal then fails).
void prüfeInhalt(const QString& pfad, bool nurLesen = false)
{
    const QString name = QFileInfo(pfad).fileName();
    auto db = nurLesen ? Datenbank::openReadOnly(pfad) : Datenbank::open(pfad, false);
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
}

// Whether an error of prüfeInhalt() speaks of the file's content (damaged or
// foreign), not of access to it.
bool inhaltsFehler(const AppError& e) { return e.nummer() == 3343 || e.nummer() == fehler::kTabelleNichtGefunden; }

// The new live file must be a database the program can start with, and no
// journal may belong to it any more.
void prüfeNeueDatenbank(const QString& pfad)
{
    prüfeInhalt(pfad);
    ohneNebendateien(pfad);
}

// The swap marks its checked new file with the header of the live file it
// replaces (in the new file's application id). A start after a cut between
// the swap's two renames takes the new file only when it carries the mark of
// ToDelete.mdb: any other file of that name (the schema-only file of a killed
// update, a file of an earlier swap) never replaces the former live file.
qint32 tauschMarke(const QString& livePfad)
{
    const QByteArray kopf = fnc_DatenbankStand(livePfad);
    if (kopf.size() < 100)
        return 0;
    const QByteArray h = QCryptographicHash::hash(kopf, QCryptographicHash::Sha256);
    qint32 m = 0;
    std::memcpy(&m, h.constData(), sizeof m);
    return m == 0 ? 1 : m;
}

void fürTauschMarkieren(const QString& neuPfad, const QString& livePfad)
{
    const qint32 m = tauschMarke(livePfad);
    if (m == 0)
        throw AppError(fehler::kPfadFehler, QStringLiteral("Die Datei '%1' kann nicht gelesen werden.").arg(livePfad));
    auto db = Datenbank::open(neuPfad, false);
    db->execute(QStringLiteral("PRAGMA application_id = %1").arg(m));
    db->Close();
}

bool fürTauschMarkiert(const QString& neuPfad, const QString& altPfad)
{
    const qint32 m = tauschMarke(altPfad);
    if (m == 0)
        return false;
    try {
        return Datenbank::openReadOnly(neuPfad)->scalar(QStringLiteral("PRAGMA application_id")).toInt() == m;
    } catch (const AppError&) {
        return false;
    }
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
// A description of the start's from the shell's table, in the language its
// row gives for gSprache.
QString startText(MeldungShell k, const QStringList& args = {})
{
    const MeldungZeile& z = meldungsZeile(k);
    return meldungsText(z, meldungsSprache(z, gSprache), args);
}

int neuesteVersion() { return schemaSchritte().back().version; }

// A file of a newer layout than this program knows is not opened: the
// program would write into tables it does not know.
void prüfeVersion(int version)
{
    const int neueste = neuesteVersion();
    if (version <= neueste)
        return;
    throw AppError(3343, startText(MeldungShell::StartNeuereVersion,
                                   {kDatenbankDatei, QString::number(version), QString::number(neueste)}));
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
        return startText(MeldungShell::StartKeineDatei);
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
    QStringList teile;
    for (const auto& [datei, grund] : mängel)
        teile << startText(MeldungShell::KeineGesundeDatenbankDatei, {datei, grund});
    throw AppError(fehler::kDatenbankNichtGeoeffnet,
                   startText(MeldungShell::KeineGesundeDatenbank,
                             {QDir::toNativeSeparators(QDir::currentPath()), teile.join(QStringLiteral("; "))}));
}

// The names a put-back keeps a failed database under:
// Tamrix408_fehlerhaft.mdb, then _1, _2, ...
bool istFehlerhaftName(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^Tamrix408_fehlerhaft(_[0-9]+)?\\.mdb$"));
    return muster.match(name).hasMatch();
}

// Whether anything lies under the name: a file, a link (dangling or not) or
// a side file (a journal kept under that name must never meet another file).
bool nameBelegt(const QString& name)
{
    const QString pfad = imArbeitsordner(name);
    return QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink() || hatNebendateien(pfad);
}

// The first free name for a database that failed the check.
QString fehlerhaftName()
{
    QString name = QStringLiteral("Tamrix408_fehlerhaft.mdb");
    for (int i = 1; nameBelegt(name); ++i)
        name = QStringLiteral("Tamrix408_fehlerhaft_%1.mdb").arg(i);
    return name;
}

// The time a file's status last changed (a rename sets it); false when the
// file is not there.
bool statusZeit(const QString& pfad, timespec& zeit)
{
    struct stat s {};
    if (::lstat(QFile::encodeName(pfad).constData(), &s) != 0)
        return false;
    zeit = s.st_ctim;
    return true;
}

bool nichtVor(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec >= b.tv_nsec;
}

// The put-back moves the failed live file aside first, then its side files,
// then ToDelete.mdb into its place. Cut off in between, it leaves no live
// file, ToDelete.mdb and the failed file under its new name, perhaps with
// side files still under the live name. That file is the newest of the
// failed files: moved after ToDelete.mdb and those side files were last
// changed, and without side files of its own of their kinds. Its name, or
// empty when no failed file fits.
QString beiseiteGelegteDatei(const QString& alt, const QStringList& nebenEndungen)
{
    timespec altZeit {};
    if (!statusZeit(alt, altZeit))
        return {};
    QString beste;
    timespec besteZeit {};
    const QStringList namen = QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : namen) {
        const QString pfad = imArbeitsordner(name);
        timespec zeit {};
        if (!istFehlerhaftName(name) || QFileInfo(pfad).isSymLink() || !statusZeit(pfad, zeit))
            continue;
        if (!beste.isEmpty() && !nichtVor(zeit, besteZeit))
            continue;
        beste = name;
        besteZeit = zeit;
    }
    if (beste.isEmpty() || !nichtVor(besteZeit, altZeit))
        return {};
    const QString live = imArbeitsordner(kDatenbankDatei);
    for (const QString& e : nebenEndungen) {
        timespec zeit {};
        if (QFileInfo::exists(imArbeitsordner(beste) + e) || !statusZeit(live + e, zeit) || !nichtVor(besteZeit, zeit))
            return {};
    }
    return beste;
}

// Why a failed file kept aside fails the check, read without writing to it.
QString grundVon(const QString& pfad)
{
    try {
        prüfeInhalt(pfad, true);
    } catch (const AppError& e) {
        return e.beschreibung();
    }
    return startText(MeldungShell::StartKeinFehler);
}

void meldungErsetzt(const QString& beiseite, const QString& grund)
{
    fnc_Meldung(MeldungShell::UnsoundeDatenbankErsetzt, kDatenbankDatei, grund, kDatenbankLöschDatei, beiseite);
}

// The swap at shut-down renames the live file to ToDelete.mdb and then the
// update's new file to the live name. Cut off in between (a crash, a power
// loss), it leaves no live file, and the data are in one of the other two.
// The live file is put back: the new file when it is that swap's own checked
// file and sound (the swap is finished), else the old one. A put-back of the
// start cut off after it moved the failed file aside is finished: its side
// files follow it, ToDelete.mdb goes back, and the message says so as the
// put-back does. Without ToDelete.mdb, or with side files left beside the
// missing live file that belong to no failed file, nothing is guessed: the
// files are named and no empty database takes their place.
void unterbrochenenTauschBeheben(const QString& live)
{
    const QString alt = imArbeitsordner(kDatenbankLöschDatei);
    const QString leer = imArbeitsordner(kDatenbankLeerDatei);
    const bool altDa = QFileInfo(alt).isFile();
    const bool leerDa = QFileInfo(leer).isFile();
    QStringList neben;
    for (const char* e : kNebendateien)
        if (QFileInfo::exists(live + QLatin1String(e)))
            neben << QString::fromLatin1(e);
    if (!altDa && !leerDa && neben.isEmpty())
        return;   // the first start: the database is created
    const QString beiseite = altDa ? beiseiteGelegteDatei(alt, neben) : QString();
    if (altDa && (neben.isEmpty() || !beiseite.isEmpty())) {
        if (neben.isEmpty() && leerDa && fürTauschMarkiert(leer, alt) && taugtAlsLiveDatei(leer)) {
            umbenennen(leer, live);
            QFile::remove(alt);
            QFile::remove(imArbeitsordner(kDatenbankNeuDatei));
            fnc_Meldung(MeldungShell::UpdateAbgeschlossen, kDatenbankLeerDatei, kDatenbankDatei);
            return;
        }
        // The old file goes back only when it passes the check itself.
        if (const QString mangel = mangelAlsLiveDatei(alt); !mangel.isEmpty()) {
            std::vector<std::pair<QString, QString>> mängel{{kDatenbankLöschDatei, mangel}};
            if (!beiseite.isEmpty())
                mängel.emplace_back(beiseite, grundVon(imArbeitsordner(beiseite)));
            else if (leerDa)
                mängel.emplace_back(kDatenbankLeerDatei, mangelAlsLiveDatei(leer));
            keineGesundeDatenbank(mängel);
        }
        for (const QString& e : neben)
            umbenennen(live + e, imArbeitsordner(beiseite) + e);
        umbenennen(alt, live);
        if (beiseite.isEmpty())
            fnc_Meldung(MeldungShell::UpdateZurückgenommen, kDatenbankLöschDatei, kDatenbankDatei);
        else
            meldungErsetzt(beiseite, grundVon(imArbeitsordner(beiseite)));
        return;
    }
    QStringList da;
    for (const QString& d : {kDatenbankLöschDatei, kDatenbankLeerDatei})
        if (QFileInfo(imArbeitsordner(d)).isFile())
            da << d;
    for (const QString& e : neben)
        da << kDatenbankDatei + e;
    for (const QString& name : QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (istFehlerhaftName(name))
            da << name;
    const QString ordner = QDir::toNativeSeparators(QDir::currentPath());
    throw AppError(fehler::kDatenbankNichtGeoeffnet,
                   startText(MeldungShell::StartDatenbankFehlt, {kDatenbankDatei, ordner, da.join(QStringLiteral(", "))}));
}

// The swap cut off after its second rename leaves the former live file as
// ToDelete.mdb beside the live file, and every later swap would stop at it.
// Beside a sound live file it is the database before that update (the update's
// backup holds it too): it is removed. Beside a live file that is damaged or of
// a foreign schema the program never works on the failed file while the sound
// one lies there: the failed file is kept as Tamrix408_fehlerhaft.mdb with its
// side files and ToDelete.mdb goes back into its place, with a word. When
// ToDelete.mdb fails the check as well, neither is opened. A live file that
// cannot be read (a lock, no right to write back its journal, a side file in
// the way) is not known to be unsound, and one that another program uses is not
// taken from it: neither is ever moved. Beside a live file of a newer version,
// one that cannot be read, and when it cannot be removed, ToDelete.mdb is left
// and named.
void restdateiBehandeln(const QString& live)
{
    const QString alt = imArbeitsordner(kDatenbankLöschDatei);
    if (!QFileInfo::exists(alt) && !QFileInfo(alt).isSymLink())
        return;
    QString grund;
    try {
        prüfeInhalt(live);
    } catch (const AppError& e) {
        if (!inhaltsFehler(e)) {
            // A side file that is no file (a folder of that name) is named.
            QString warum = e.beschreibung();
            for (const char* n : kNebendateien)
                if (const QFileInfo f(live + QLatin1String(n)); (f.exists() || f.isSymLink()) && !f.isFile())
                    warum += startText(MeldungShell::StartNebendateiKeineDatei, {kDatenbankDatei + QLatin1String(n)});
            fnc_Meldung(MeldungShell::RestdateiBleibt, kDatenbankLöschDatei, kDatenbankDatei, warum);
            return;
        }
        // A file of a newer program version is that program's: the objects of
        // its newer schema are no foreign ones, and it is never moved.
        try {
            prüfeVersion(versionOhneSchreiben(live));
        } catch (const AppError& v) {
            fnc_Meldung(MeldungShell::RestdateiBleibt, kDatenbankLöschDatei, kDatenbankDatei, v.beschreibung());
            return;
        }
        const QString mangelAlt = mangelAlsLiveDatei(alt);
        if (!mangelAlt.isEmpty())
            keineGesundeDatenbank({{kDatenbankDatei, e.beschreibung()}, {kDatenbankLöschDatei, mangelAlt}});
        if (const QStringList benutzer = fnc_DateiBenutzer(live); !benutzer.isEmpty()) {
            throw AppError(fehler::kDateiInBenutzung,
                           startText(MeldungShell::UnsoundeDatenbankInBenutzung,
                                     {kDatenbankDatei, e.beschreibung(), benutzer.join(QStringLiteral(", ")),
                                      kDatenbankLöschDatei}));
        }
        const QString beiseite = fehlerhaftName();
        // The failed file keeps whatever side files it has; a start after a
        // cut in between finishes the put-back (unterbrochenenTauschBeheben).
        umbenennen(live, imArbeitsordner(beiseite));
        for (const char* n : kNebendateien)
            if (QFileInfo::exists(live + QLatin1String(n)))
                umbenennen(live + QLatin1String(n), imArbeitsordner(beiseite) + QLatin1String(n));
        umbenennen(alt, live);
        meldungErsetzt(beiseite, e.beschreibung());
        return;
    }
    try {
        prüfeVersion(versionOhneSchreiben(live));
    } catch (const AppError& e) {
        grund = e.beschreibung();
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
                throw AppError(3051, startText(MeldungShell::StartSchreibgeschuetztAlt, {kDatenbankDatei}));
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


void fnc_DatenbankUmbenennenTest(std::function<void(const QString& nach)> haken)
{
    s_umbenennenHaken = std::move(haken);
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

        // Only a checked new file goes live; it carries the mark of the file
        // it replaces, so that a start after a cut between the renames knows
        // it (unterbrochenenTauschBeheben).
        prüfeNeueDatenbank(leer);
        fürTauschMarkieren(leer, live);
        ohneNebendateien(leer);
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
