// The start's check of a database file: a sound database of the program's
// schema, of a version the program knows.
#include "shell/datenbankstart_intern.h"
#include "shell/dbconnection.h"

#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "shell/schema.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace datenbankstart_intern {

namespace {

// The engine's own word that a file is damaged or no database at all.
bool engineBeschädigt(const AppError& e)
{
    const int primär = e.engineCode() & 0xff;
    return e.engineCode() != 0 && (primär == 11 || primär == 26);   // SQLITE_CORRUPT, SQLITE_NOTADB
}

// What the schema check found, in the words of the start's messages.
QString fremdInWorten(bool ohneVersion, const QStringList& fremd)
{
    if (ohneVersion)
        return startText(MeldungShell::StartOhneVersion);
    const MeldungZeile& z = meldungsZeile(MeldungShell::StartFremdesSchema);
    QStringList worte;
    for (const QString& a : fremd)
        worte << fnc_SchemaAbweichungInWorten(a, meldungsSprache(z, gSprache));
    return worte.join(QStringLiteral(", "));
}

}  // namespace

void prüfeInhalt(const QString& pfad, bool nurLesen)
{
    const QString name = QFileInfo(pfad).fileName();
    std::unique_ptr<Datenbank> db;
    QString ok;
    try {
        db = nurLesen ? Datenbank::openReadOnly(pfad) : Datenbank::open(pfad, false);
        ok = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    } catch (const AppError& e) {
        if (!engineBeschädigt(e))
            throw;
        // The engine's words go to the log; the message says what they mean.
        qWarning("tamrix408: %s: %s", qUtf8Printable(pfad), qUtf8Printable(e.beschreibung()));
        throw AppError(3343, startText(MeldungShell::StartBeschädigt, {name}));
    }
    if (ok != QLatin1String("ok")) {
        // The engine's findings go to the log; the message says what they mean.
        qWarning("tamrix408: %s: integrity check: %s", qUtf8Printable(pfad), qUtf8Printable(ok));
        throw AppError(3343, startText(MeldungShell::StartBeschädigt, {name}));
    }
    if (!db->hasTable(QStringLiteral("System")))
        throw AppError(fehler::kTabelleNichtGefunden, startText(MeldungShell::StartKeineSystemTabelle, {name}));
    // Only what the program's own schema steps create (up to the file's
    // version) may go live: no trigger, view, index or table from elsewhere.
    std::vector<SchemaSchritt> bis;
    for (const SchemaSchritt& s : schemaSchritte())
        if (s.version <= db->userVersion())
            bis.push_back(s);
    const QStringList fremd = bis.empty() ? QStringList{QStringLiteral("user_version 0")}
                                          : fnc_SchemaAbweichungen(*db, bis);
    if (!fremd.isEmpty()) {
        // The findings go to the log; the message says them in words.
        qWarning("tamrix408: %s: schema: %s", qUtf8Printable(pfad),
                 qUtf8Printable(fremd.join(QStringLiteral(", "))));
        throw AppError(3343,
                       startText(MeldungShell::StartFremdesSchema, {name, fremdInWorten(bis.empty(), fremd)}));
    }
    db->Close();
}

bool inhaltsFehler(const AppError& e) { return e.nummer() == 3343 || e.nummer() == fehler::kTabelleNichtGefunden; }

void prüfeNeueDatenbank(const QString& pfad)
{
    prüfeInhalt(pfad);
    ohneNebendateien(pfad);
}

int neuesteVersion() { return schemaSchritte().back().version; }

void prüfeVersion(int version, const QString& pfad)
{
    const int neueste = neuesteVersion();
    if (version <= neueste)
        return;
    QString text = startText(MeldungShell::StartNeuereVersion,
                             {kDatenbankDatei, QString::number(version), QString::number(neueste)});
    // A version field above the program's may as well be damage: what the
    // integrity check finds is said too (never a foreign schema: a newer
    // version has objects this program does not know).
    if (!pfad.isEmpty()) {
        try {
            auto db = Datenbank::openReadOnly(pfad);
            const QString ok = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
            if (ok != QLatin1String("ok")) {
                qWarning("tamrix408: %s: integrity check: %s", qUtf8Printable(pfad), qUtf8Printable(ok));
                text += QLatin1Char(' ') + startText(MeldungShell::StartBeschädigt, {QFileInfo(pfad).fileName()});
            }
        } catch (const AppError& e) {
            if (engineBeschädigt(e))
                text += QLatin1Char(' ') + startText(MeldungShell::StartBeschädigt, {QFileInfo(pfad).fileName()});
        }
    }
    throw AppError(3343, text);
}

int versionOhneSchreiben(const QString& pfad)
{
    try {
        return Datenbank::openReadOnly(pfad)->userVersion();
    } catch (const AppError&) {
        return -1;
    }
}

QString mangelAlsLiveDatei(const QString& pfad, bool nurLesen)
{
    if (!QFileInfo(pfad).isFile())
        return startText(MeldungShell::StartKeineDatei);
    try {
        if (nurLesen) {
            prüfeInhalt(pfad, true);
            prüfeVersion(versionOhneSchreiben(pfad), pfad);
        } else {
            prüfeNeueDatenbank(pfad);
            auto db = Datenbank::open(pfad, false);
            prüfeVersion(db->userVersion(), pfad);
        }
        return {};
    } catch (const AppError& e) {
        return startBeschreibung(e);
    }
}

bool taugtAlsLiveDatei(const QString& pfad) { return mangelAlsLiveDatei(pfad).isEmpty(); }

}  // namespace datenbankstart_intern

QString fnc_MangelAlsLiveDatei()
{
    return datenbankstart_intern::mangelAlsLiveDatei(datenbankstart_intern::imArbeitsordner(kDatenbankDatei), true);
}
