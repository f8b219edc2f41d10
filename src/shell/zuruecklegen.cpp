// The start's put-back: a live file that fails the check beside the database
// from before the last update, and the completion of a swap or put-back cut
// off between its renames.
#include "shell/datenbankstart_intern.h"
#include "shell/dbconnection.h"

#include "kernel/state.h"
#include "platform/dateibenutzer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace datenbankstart_intern {
namespace {

// The start's refusal when no database of the folder passes the check: each
// file with why it failed; nothing is opened, nothing is created.
[[noreturn]] void keineGesundeDatenbank(const std::vector<std::pair<QString, QString>>& mängel)
{
    QStringList teile;
    for (const auto& [datei, grund] : mängel)   // the reason in brackets, the list's sentence ends after them
        teile << startText(MeldungShell::KeineGesundeDatenbankDatei, {datei, satz(grund).chopped(1)});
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

// The endings of the side files that lie under the name of `pfad`.
QStringList nebenEndungen(const QString& pfad)
{
    QStringList r;
    for (const char* e : kNebendateien)
        if (QFileInfo::exists(pfad + QLatin1String(e)))
            r << QString::fromLatin1(e);
    return r;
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
        return startBeschreibung(e);
    }
    return startText(MeldungShell::StartKeinFehler);
}

void meldungErsetzt(const QString& beiseite, const QString& grund)
{
    hinweis(MeldungShell::UnsoundeDatenbankErsetzt, kDatenbankDatei, satz(grund), kDatenbankLöschDatei, beiseite);
}

}  // namespace

QStringList datenbankdateienOhneLiveDatei()
{
    QStringList da;
    for (const QString& d : {kDatenbankLöschDatei, kDatenbankLeerDatei})
        if (nameBelegt(d))
            da << d;
    for (const QString& e : nebenEndungen(imArbeitsordner(kDatenbankDatei)))
        da << kDatenbankDatei + e;
    for (const QString& name : QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (istFehlerhaftName(name))
            da << name;
    return da;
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
    const QStringList neben = nebenEndungen(live);
    // The first start: the database is created, but only where none of the
    // program's database files lie: a new empty database would hide their data.
    const QStringList da = datenbankdateienOhneLiveDatei();
    if (da.isEmpty())
        return;
    const QString beiseite = altDa ? beiseiteGelegteDatei(alt, neben) : QString();
    if (altDa && (neben.isEmpty() || !beiseite.isEmpty())) {
        if (neben.isEmpty() && leerDa && fürTauschMarkiert(leer, alt) && taugtAlsLiveDatei(leer)) {
            startGeprüft();
            umbenennen(leer, live);
            QFile::remove(alt);
            QFile::remove(imArbeitsordner(kDatenbankNeuDatei));
            hinweis(MeldungShell::UpdateAbgeschlossen, kDatenbankLeerDatei, kDatenbankDatei);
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
        startGeprüft();
        for (const QString& e : neben)
            umbenennen(live + e, imArbeitsordner(beiseite) + e);
        umbenennen(alt, live);
        if (beiseite.isEmpty())
            hinweis(MeldungShell::UpdateZurückgenommen, kDatenbankLöschDatei, kDatenbankDatei);
        else
            meldungErsetzt(beiseite, grundVon(imArbeitsordner(beiseite)));
        return;
    }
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
            QString warum = startBeschreibung(e);
            while (warum.endsWith(QLatin1Char('.')))
                warum.chop(1);
            for (const char* n : kNebendateien)
                if (const QFileInfo f(live + QLatin1String(n)); (f.exists() || f.isSymLink()) && !f.isFile())
                    warum += startText(MeldungShell::StartNebendateiKeineDatei, {kDatenbankDatei + QLatin1String(n)});
            hinweis(MeldungShell::RestdateiBleibt, kDatenbankLöschDatei, kDatenbankDatei, satz(warum));
            return;
        }
        // A file of a newer program version is that program's: the objects of
        // its newer schema are no foreign ones, and it is never moved.
        try {
            prüfeVersion(versionOhneSchreiben(live), live);
        } catch (const AppError& v) {
            hinweis(MeldungShell::RestdateiBleibt, kDatenbankLöschDatei, kDatenbankDatei, satz(v.beschreibung()));
            return;
        }
        const QString mangelAlt = mangelAlsLiveDatei(alt);
        if (!mangelAlt.isEmpty())
            keineGesundeDatenbank({{kDatenbankDatei, startBeschreibung(e)}, {kDatenbankLöschDatei, mangelAlt}});
        if (const QStringList benutzer = fnc_DateiBenutzer(live); !benutzer.isEmpty()) {
            throw AppError(fehler::kDateiInBenutzung,
                           startText(MeldungShell::UnsoundeDatenbankInBenutzung,
                                     {kDatenbankDatei, satz(startBeschreibung(e)), benutzer.join(QStringLiteral(", ")),
                                      kDatenbankLöschDatei}));
        }
        const QString beiseite = fehlerhaftName();
        startGeprüft();
        // The failed file keeps whatever side files it has; a start after a
        // cut in between finishes the put-back (unterbrochenenTauschBeheben).
        umbenennen(live, imArbeitsordner(beiseite));
        for (const char* n : kNebendateien)
            if (QFileInfo::exists(live + QLatin1String(n)))
                umbenennen(live + QLatin1String(n), imArbeitsordner(beiseite) + QLatin1String(n));
        umbenennen(alt, live);
        meldungErsetzt(beiseite, startBeschreibung(e));
        return;
    }
    try {
        prüfeVersion(versionOhneSchreiben(live), live);
    } catch (const AppError& e) {
        grund = e.beschreibung();
    }
    if (grund.isEmpty()) {
        startGeprüft();
        if (fnc_DatenbankDateiEntfernen(alt)) {
            hinweis(MeldungShell::RestdateiEntfernt, kDatenbankLöschDatei, kDatenbankDatei);
            return;
        }
        grund = startText(MeldungShell::StartLöschenFehler, {kDatenbankLöschDatei});
    }
    hinweis(MeldungShell::RestdateiBleibt, kDatenbankLöschDatei, kDatenbankDatei, satz(grund));
}

}  // namespace datenbankstart_intern

QStringList fnc_DatenbankdateienOhneLiveDatei() { return datenbankstart_intern::datenbankdateienOhneLiveDatei(); }
