#include "texts/fehlertexte.h"
#include "kernel/errorreport.h"
#include "texts/meldungen_devices.h"
#include "platform/messages.h"
#include <sqlite3.h>

namespace {
using K = MeldungEngine;
#define ZEILE(k) int(K::k), #k
constexpr int kStil = mb::Critical;
}  // namespace

const MeldungTabelle& meldungen_engine()
{
    static const MeldungTabelle t = {
        {ZEILE(Fehler), kStil, "Die Datenbank hat eine Anweisung nicht ausgeführt", "Fehler",
         "The database did not carry out a statement", "Error", SonstSprache::Deutsch},
        {ZEILE(TabelleFehlt), kStil, "Die Tabelle %1 fehlt in der Datenbank", "Fehler",
         "The table %1 is missing in the database", "Error", SonstSprache::Deutsch},
        {ZEILE(SpalteFehlt), kStil, "Die Spalte %1 fehlt in der Datenbank", "Fehler",
         "The column %1 is missing in the database", "Error", SonstSprache::Deutsch},
        {ZEILE(Beschädigt), kStil, "Die Datenbankdatei ist beschädigt", "Fehler",
         "The database file is damaged", "Error", SonstSprache::Deutsch},
        {ZEILE(KeineDatenbank), kStil, "Die Datei ist keine Datenbank", "Fehler",
         "The file does not hold a database", "Error", SonstSprache::Deutsch},
        {ZEILE(Schreibgeschützt), kStil, "Die Datenbank ist schreibgeschützt", "Fehler",
         "The database is read-only", "Error", SonstSprache::Deutsch},
        {ZEILE(SchreibgeschütztOrdner), kStil,
         "Der Ordner der Datenbank ist schreibgeschützt", "Fehler",
         "The database's folder is read-only", "Error", SonstSprache::Deutsch},
        {ZEILE(SchreibgeschütztVerschoben), kStil,
         "Die Datenbankdatei wurde verschoben oder gelöscht, während sie geöffnet war", "Fehler",
         "The database file was moved or deleted while it was open", "Error", SonstSprache::Deutsch},
        {ZEILE(SchreibgeschütztWiederherstellung), kStil,
         "Die Datenbank ist schreibgeschützt; eine unterbrochene Änderung kann nicht zurückgenommen werden",
         "Fehler",
         "The database is read-only; an interrupted change cannot be undone", "Error", SonstSprache::Deutsch},
        {ZEILE(Ein_Ausgabe), kStil, "Fehler beim Lesen oder Schreiben der Datenbankdatei", "Fehler",
         "Error reading or writing the database file", "Error", SonstSprache::Deutsch},
        {ZEILE(Lesefehler), kStil, "Die Datenbankdatei kann nicht gelesen werden", "Fehler",
         "The database file cannot be read", "Error", SonstSprache::Deutsch},
        {ZEILE(Schreibfehler), kStil, "Die Datenbankdatei kann nicht geschrieben werden", "Fehler",
         "The database file cannot be written", "Error", SonstSprache::Deutsch},
        {ZEILE(Sperrfehler), kStil, "Die Datenbankdatei kann nicht gesperrt werden", "Fehler",
         "The database file cannot be locked", "Error", SonstSprache::Deutsch},
        {ZEILE(JournalLöschen), kStil, "Das Journal der Datenbank kann nicht gelöscht werden", "Fehler",
         "The database's journal cannot be deleted", "Error", SonstSprache::Deutsch},
        {ZEILE(KeineDateiGeöffnet), kStil, "Die Datenbankdatei kann nicht geöffnet werden", "Fehler",
         "The database file cannot be opened", "Error", SonstSprache::Deutsch},
        {ZEILE(KeineDateiOrdner), kStil, "Statt der Datenbankdatei liegt dort ein Ordner", "Fehler",
         "A folder lies there instead of the database file", "Error", SonstSprache::Deutsch},
        {ZEILE(KeineDateiPfad), kStil, "Der Pfad der Datenbankdatei ist ungültig", "Fehler",
         "The path of the database file is not valid", "Error", SonstSprache::Deutsch},
        {ZEILE(Voll), kStil, "Der Datenträger ist voll", "Fehler",
         "The disk is full", "Error", SonstSprache::Deutsch},
        {ZEILE(KeinZugriff), kStil, "Der Zugriff auf die Datenbankdatei wurde verweigert", "Fehler",
         "Access to the database file was refused", "Error", SonstSprache::Deutsch},
        {ZEILE(Belegt), kStil, "Die Datenbank wird von einem anderen Programm gesperrt", "Fehler",
         "Another program holds a lock on the database", "Error", SonstSprache::Deutsch},
        {ZEILE(BelegtWiederherstellung), kStil,
         "Ein anderes Programm stellt die Datenbank gerade wieder her", "Fehler",
         "Another program is recovering the database", "Error", SonstSprache::Deutsch},
        {ZEILE(Gesperrt), kStil, "Eine Tabelle der Datenbank ist gesperrt", "Fehler",
         "A table of the database is locked", "Error", SonstSprache::Deutsch},
        {ZEILE(Speicher), kStil, "Nicht genügend Arbeitsspeicher", "Fehler",
         "Not enough memory", "Error", SonstSprache::Deutsch},
        {ZEILE(Abgebrochen), kStil, "Der Vorgang in der Datenbank wurde abgebrochen", "Fehler",
         "The operation in the database was cancelled", "Error", SonstSprache::Deutsch},
        {ZEILE(Eindeutig), kStil, "Der Wert ist in der Tabelle schon vorhanden", "Fehler",
         "The value is already present in the table", "Error", SonstSprache::Deutsch},
        {ZEILE(Pflichtfeld), kStil, "Ein Feld, das einen Wert braucht, ist leer", "Fehler",
         "A field that needs a value is empty", "Error", SonstSprache::Deutsch},
        {ZEILE(Verweis), kStil, "Ein Verweis auf einen anderen Datensatz ist ungültig", "Fehler",
         "A reference to another record is not valid", "Error", SonstSprache::Deutsch},
        {ZEILE(Prüfregel), kStil, "Ein Wert verletzt eine Regel der Tabelle", "Fehler",
         "A value breaks a rule of the table", "Error", SonstSprache::Deutsch},
        {ZEILE(Regel), kStil, "Die Änderung verletzt eine Regel der Datenbank", "Fehler",
         "The change breaks a rule of the database", "Error", SonstSprache::Deutsch},
        {ZEILE(ZuGroß), kStil, "Ein Wert ist zu groß für die Datenbank", "Fehler",
         "A value is too big for the database", "Error", SonstSprache::Deutsch},
        {ZEILE(Schema), kStil, "Der Aufbau der Datenbank hat sich während der Anweisung geändert", "Fehler",
         "The structure of the database changed during the statement", "Error", SonstSprache::Deutsch},
        {ZEILE(Datentyp), kStil, "Ein Wert hat nicht den Datentyp seines Feldes", "Fehler",
         "A value does not have the data type of its field", "Error", SonstSprache::Deutsch},
    };
    return t;
}

const MeldungZeile& meldungsZeile(MeldungEngine key) { return meldungen_engine().at(size_t(key)); }

MeldungEngine engineFehlerArt(int code)
{
    switch (code) {
    case SQLITE_READONLY_DIRECTORY: return K::SchreibgeschütztOrdner;
    case SQLITE_READONLY_DBMOVED: return K::SchreibgeschütztVerschoben;
    case SQLITE_READONLY_RECOVERY:
    case SQLITE_READONLY_ROLLBACK:
    case SQLITE_READONLY_CANTINIT:
    case SQLITE_READONLY_CANTLOCK: return K::SchreibgeschütztWiederherstellung;
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ: return K::Lesefehler;
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE: return K::Schreibfehler;
    case SQLITE_IOERR_LOCK:
    case SQLITE_IOERR_RDLOCK:
    case SQLITE_IOERR_UNLOCK:
    case SQLITE_IOERR_CHECKRESERVEDLOCK: return K::Sperrfehler;
    case SQLITE_IOERR_DELETE:
    case SQLITE_IOERR_DELETE_NOENT: return K::JournalLöschen;
    case SQLITE_IOERR_NOMEM: return K::Speicher;
    case SQLITE_CANTOPEN_ISDIR: return K::KeineDateiOrdner;
    case SQLITE_CANTOPEN_FULLPATH:
    case SQLITE_CANTOPEN_CONVPATH: return K::KeineDateiPfad;
    case SQLITE_BUSY_RECOVERY: return K::BelegtWiederherstellung;
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: return K::Eindeutig;
    case SQLITE_CONSTRAINT_NOTNULL: return K::Pflichtfeld;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return K::Verweis;
    case SQLITE_CONSTRAINT_CHECK: return K::Prüfregel;
    default: break;
    }
    switch (code & 0xff) {
    case SQLITE_CORRUPT: return K::Beschädigt;
    case SQLITE_NOTADB: return K::KeineDatenbank;
    case SQLITE_READONLY: return K::Schreibgeschützt;
    case SQLITE_IOERR: return K::Ein_Ausgabe;
    case SQLITE_CANTOPEN: return K::KeineDateiGeöffnet;
    case SQLITE_FULL: return K::Voll;
    case SQLITE_PERM:
    case SQLITE_AUTH: return K::KeinZugriff;
    case SQLITE_BUSY:
    case SQLITE_PROTOCOL: return K::Belegt;
    case SQLITE_LOCKED: return K::Gesperrt;
    case SQLITE_NOMEM: return K::Speicher;
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return K::Abgebrochen;
    case SQLITE_CONSTRAINT: return K::Regel;
    case SQLITE_TOOBIG:
    case SQLITE_RANGE: return K::ZuGroß;
    case SQLITE_SCHEMA: return K::Schema;
    case SQLITE_MISMATCH: return K::Datentyp;
    default: return K::Fehler;
    }
}

namespace {

// What follows the engine's "no such table: " and the like, up to the end of
// the name.
QString nameNach(const QString& worte, QLatin1StringView anfang)
{
    if (!worte.startsWith(anfang))
        return QString();
    QString name = worte.mid(anfang.size()).trimmed();
    const qsizetype ende = name.indexOf(QLatin1Char(' '));
    return ende < 0 ? name : name.left(ende);
}

}  // namespace

namespace {
// Every report of an AppError (fnc_Fehlermeldung) describes the platform's
// errors in the language of its box, whichever window reports it.
const bool s_beschreibungGesetzt = (fnc_SetzeFehlerBeschreibung(&fnc_FehlerText), true);
}  // namespace

QString fnc_FehlerText(const AppError& e, int sprache)
{
    if (e.portArt() != PortFehlerArt::Keine)
        return fnc_PortFehlerText(e, beschreibungsSprache(sprache));
    if (e.engineCode() == 0)
        return e.beschreibung();
    const int s = beschreibungsSprache(sprache);
    // The engine's words as the error carries them; an error put together
    // without them names at least the engine's text of its code.
    QString worte = e.engineText();
    if (worte.isEmpty() || !e.beschreibung().contains(worte)) {
        worte.clear();
        for (const int c : {e.engineCode(), e.engineCode() & 0xff}) {
            const QString std = QString::fromUtf8(sqlite3_errstr(c));
            if (!std.isEmpty() && e.beschreibung().contains(std)) {
                worte = std;
                break;
            }
        }
    }
    MeldungEngine art = engineFehlerArt(e.engineCode());
    QString name;
    if ((e.engineCode() & 0xff) == SQLITE_ERROR) {
        if (!(name = nameNach(worte, QLatin1StringView("no such table:"))).isEmpty())
            art = K::TabelleFehlt;
        else if (!(name = nameNach(worte, QLatin1StringView("no such column:"))).isEmpty())
            art = K::SpalteFehlt;
    }
    const QString eigen = meldungsText(meldungsZeile(art), s, name.isEmpty() ? QStringList{} : QStringList{name});
    QString text = worte.isEmpty() ? eigen : QString(e.beschreibung()).replace(worte, eigen);
    if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char('!')) && !text.endsWith(QLatin1Char('?')))
        text += QLatin1Char('.');
    return text;
}

AppError fnc_FehlerInSprache(const AppError& e, int sprache)
{
    AppError r(e.nummer(), fnc_FehlerText(e, sprache));
    r.alsGemeldet(e.bereitsGemeldet());
    return r;
}
