/*
 * Turns errors from the database engine (SQLite result codes), the operating system (errno),
 * xdg-open, the workbook writer (libxlsxwriter) and run-time numbers into German or English text.
 * Each source has a row table indexed by its enum, a function mapping a raw code to a row, and a
 * text builder that finds the platform's own words in the AppError's description and swaps them
 * for the row's text in the chosen language. fnc_FehlerText chooses the builder from which code
 * the error carries, and fnc_FehlertexteEinrichten registers it as the error describer. Every
 * table's rows must stay in the order of their enum's members, because each lookup takes the row
 * at the enum's value.
 */
#include "texts/fehlertexte.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "texts/meldungen_devices.h"
#include "platform/messages.h"
#include <sqlite3.h>
#include <xlsxwriter.h>
#include <cerrno>
#include <cstring>

namespace {
using K = MeldungEngine;
// Gives a row's first two fields: the enum value as int and the member's name as a string, so each
// row names the key it must sit at.
#define ZEILE(k) int(K::k), #k
// Every row in every table of this file uses this critical style.
constexpr int kStil = mb::Critical;
}  // namespace

const MeldungTabelle& meldungen_engine()
{
    // Built once on first call. Fields per row: key and name, style, German text and title,
    // English text and title, then the SonstSprache value. %1 is filled from meldungsText's
    // arguments; here only TabelleFehlt and SpalteFehlt take one, the table or column name found
    // by engineText.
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

// Looks the row up by position, so row N must be the member whose value is N; a row inserted out
// of order shifts every later key onto the wrong text.
const MeldungZeile& meldungsZeile(MeldungEngine key) { return meldungen_engine().at(size_t(key)); }

MeldungEngine engineFehlerArt(int code)
{
    // The exact extended result codes are tried first; anything unlisted falls to the second
    // switch on the primary code. SQLITE_IOERR_READ matches Lesefehler here, while an unlisted
    // SQLITE_IOERR_SEEK reaches the second switch as SQLITE_IOERR and becomes Ein_Ausgabe.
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
    // Needed here: its low byte is SQLITE_IOERR, so without this case it would read as a disk
    // error rather than lack of memory.
    case SQLITE_IOERR_NOMEM: return K::Speicher;
    case SQLITE_CANTOPEN_ISDIR: return K::KeineDateiOrdner;
    case SQLITE_CANTOPEN_FULLPATH:
    case SQLITE_CANTOPEN_CONVPATH: return K::KeineDateiPfad;
    // Kept apart from plain SQLITE_BUSY so the text says another program is recovering, not merely
    // holding a lock.
    case SQLITE_BUSY_RECOVERY: return K::BelegtWiederherstellung;
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    // All three mean a value already present, so they share one row; other constraint kinds
    // unlisted here fall to Regel below.
    case SQLITE_CONSTRAINT_ROWID: return K::Eindeutig;
    case SQLITE_CONSTRAINT_NOTNULL: return K::Pflichtfeld;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return K::Verweis;
    case SQLITE_CONSTRAINT_CHECK: return K::Prüfregel;
    default: break;
    }
    // The low byte of an extended code is its primary code.
    switch (code & 0xff) {
    case SQLITE_CORRUPT: return K::Beschädigt;
    case SQLITE_NOTADB: return K::KeineDatenbank;
    case SQLITE_READONLY: return K::Schreibgeschützt;
    case SQLITE_IOERR: return K::Ein_Ausgabe;
    case SQLITE_CANTOPEN: return K::KeineDateiGeöffnet;
    case SQLITE_FULL: return K::Voll;
    case SQLITE_PERM:
    // A permission refusal and an authorizer refusal read the same to the user.
    case SQLITE_AUTH: return K::KeinZugriff;
    case SQLITE_BUSY:
    // A locking-protocol failure is shown as another program holding the lock.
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
    // Plain SQLITE_ERROR lands here too; engineText may still turn it into TabelleFehlt or
    // SpalteFehlt from the engine's words.
    default: return K::Fehler;
    }
}

namespace {
using S = MeldungSystem;
// Same pattern for the system rows: key as int and its name.
#define SZEILE(k) int(S::k), #k
}  // namespace

const MeldungTabelle& meldungen_system()
{
    // Only the Anderer row has a %1; systemText passes the errno's symbolic name for it.
    static const MeldungTabelle t = {
        {SZEILE(Anderer), kStil, "Systemfehler %1", "Fehler", "System error %1", "Error", SonstSprache::Deutsch},
        {SZEILE(NichtVorhanden), kStil, "Die Datei oder der Ordner ist nicht vorhanden", "Fehler",
         "The file or folder does not exist", "Error", SonstSprache::Deutsch},
        {SZEILE(KeinOrdner), kStil, "Ein Teil des Pfads ist kein Ordner", "Fehler",
         "A part of the path is not a folder", "Error", SonstSprache::Deutsch},
        {SZEILE(IstOrdner), kStil, "Dort liegt ein Ordner statt einer Datei", "Fehler",
         "A folder lies there instead of a file", "Error", SonstSprache::Deutsch},
        {SZEILE(KeinZugriff), kStil, "Der Zugriff wurde verweigert", "Fehler",
         "Access was refused", "Error", SonstSprache::Deutsch},
        {SZEILE(SchonVorhanden), kStil, "Die Datei oder der Ordner ist schon vorhanden", "Fehler",
         "The file or folder already exists", "Error", SonstSprache::Deutsch},
        {SZEILE(Voll), kStil, "Der Datenträger ist voll", "Fehler", "The disk is full", "Error",
         SonstSprache::Deutsch},
        {SZEILE(Schreibgeschützt), kStil, "Der Datenträger ist schreibgeschützt", "Fehler",
         "The disk is read-only", "Error", SonstSprache::Deutsch},
        {SZEILE(Belegt), kStil, "Die Datei wird von einem anderen Programm benutzt", "Fehler",
         "The file is in use by another program", "Error", SonstSprache::Deutsch},
        {SZEILE(PfadZuLang), kStil, "Der Pfad ist zu lang", "Fehler", "The path is too long", "Error",
         SonstSprache::Deutsch},
        {SZEILE(Verknüpfungen), kStil, "Der Pfad führt über zu viele oder kreisende Verknüpfungen", "Fehler",
         "The path leads through too many or circular links", "Error", SonstSprache::Deutsch},
        {SZEILE(NichtLeer), kStil, "Der Ordner ist nicht leer", "Fehler", "The folder is not empty", "Error",
         SonstSprache::Deutsch},
        {SZEILE(Datenträger), kStil, "Die Dateien liegen auf verschiedenen Datenträgern", "Fehler",
         "The files lie on different disks", "Error", SonstSprache::Deutsch},
        {SZEILE(Ein_Ausgabe), kStil, "Fehler beim Lesen oder Schreiben des Datenträgers", "Fehler",
         "Error reading or writing the disk", "Error", SonstSprache::Deutsch},
        {SZEILE(ZuVieleDateien), kStil, "Zu viele Dateien sind geöffnet", "Fehler",
         "Too many files are open", "Error", SonstSprache::Deutsch},
        {SZEILE(Speicher), kStil, "Nicht genügend Arbeitsspeicher", "Fehler", "Not enough memory", "Error",
         SonstSprache::Deutsch},
    };
    return t;
}

// Positional lookup; the same ordering rule as the engine table holds.
const MeldungZeile& meldungsZeile(MeldungSystem key) { return meldungen_system().at(size_t(key)); }

MeldungSystem systemFehlerArt(int code)
{
    // Several errno values share a row: ENOSPC and EDQUOT both read as a full disk, EBUSY and
    // ETXTBSY as a file in use, EMFILE and ENFILE as too many open files.
    switch (code) {
    case ENOENT: return S::NichtVorhanden;
    case ENOTDIR: return S::KeinOrdner;
    case EISDIR: return S::IstOrdner;
    case EACCES:
    case EPERM: return S::KeinZugriff;
    case EEXIST: return S::SchonVorhanden;
    case ENOSPC:
    case EDQUOT: return S::Voll;
    case EROFS: return S::Schreibgeschützt;
    case EBUSY:
    case ETXTBSY: return S::Belegt;
    case ENAMETOOLONG: return S::PfadZuLang;
    case ELOOP: return S::Verknüpfungen;
    case ENOTEMPTY: return S::NichtLeer;
    case EXDEV: return S::Datenträger;
    case EIO: return S::Ein_Ausgabe;
    case EMFILE:
    case ENFILE: return S::ZuVieleDateien;
    case ENOMEM: return S::Speicher;
    // Any unlisted errno gets the generic row, whose %1 shows the code's name.
    default: return S::Anderer;
    }
}

namespace {
using Ö = MeldungÖffner;
#define ÖZEILE(k) int(Ö::k), #k
}  // namespace

const MeldungTabelle& meldungen_öffner()
{
    // Only Anderer shows the exit code through %1; the other rows speak for themselves.
    static const MeldungTabelle t = {
        {ÖZEILE(Anderer), kStil, "Das Programm zum Öffnen von Dateien (xdg-open) meldet den Fehler %1", "Fehler",
         "The program that opens files (xdg-open) reports error %1", "Error", SonstSprache::Deutsch},
        {ÖZEILE(Aufruf), kStil, "Das Programm zum Öffnen von Dateien (xdg-open) wurde falsch aufgerufen", "Fehler",
         "The program that opens files (xdg-open) was called incorrectly", "Error", SonstSprache::Deutsch},
        {ÖZEILE(DateiFehlt), kStil, "Die Datei ist nicht vorhanden", "Fehler", "The file does not exist", "Error",
         SonstSprache::Deutsch},
        {ÖZEILE(KeinProgramm), kStil, "Für diesen Dateityp ist kein Programm eingerichtet", "Fehler",
         "No program is set up for this type of file", "Error", SonstSprache::Deutsch},
        {ÖZEILE(Fehlgeschlagen), kStil, "Das für diesen Dateityp eingerichtete Programm hat die Datei nicht geöffnet",
         "Fehler", "The program set up for this type of file did not open it", "Error", SonstSprache::Deutsch},
        {ÖZEILE(NichtStartbar), kStil, "Das Programm zum Öffnen von Dateien (xdg-open) kann nicht gestartet werden",
         "Fehler", "The program that opens files (xdg-open) cannot be started", "Error", SonstSprache::Deutsch},
        {ÖZEILE(NichtInstalliert), kStil, "Das Programm zum Öffnen von Dateien (xdg-open) ist nicht installiert",
         "Fehler", "The program that opens files (xdg-open) is not installed", "Error", SonstSprache::Deutsch},
    };
    return t;
}

const MeldungZeile& meldungsZeile(MeldungÖffner key) { return meldungen_öffner().at(size_t(key)); }

MeldungÖffner öffnerFehlerArt(int code)
{
    switch (code) {
    // The codes come from the öffnerCode constants; kNichtGefunden is worded as xdg-open not being
    // installed.
    case öffnerCode::kAufruf: return Ö::Aufruf;
    case öffnerCode::kDateiFehlt: return Ö::DateiFehlt;
    case öffnerCode::kKeinProgramm: return Ö::KeinProgramm;
    case öffnerCode::kFehlgeschlagen: return Ö::Fehlgeschlagen;
    case öffnerCode::kNichtStartbar: return Ö::NichtStartbar;
    case öffnerCode::kNichtGefunden: return Ö::NichtInstalliert;
    // An unlisted exit code keeps its number visible through the Anderer row.
    default: return Ö::Anderer;
    }
}

namespace {
using M = MeldungMappe;
#define MZEILE(k) int(M::k), #k
}  // namespace

const MeldungTabelle& meldungen_mappe()
{
    // Anderer's %1 receives the writer's numeric code from mappenText.
    static const MeldungTabelle t = {
        {MZEILE(Anderer), kStil, "Unbekannter Fehler %1 beim Schreiben der Arbeitsmappe", "Fehler",
         "Unknown error %1 while writing the workbook", "Error", SonstSprache::Deutsch},
        {MZEILE(Speicher), kStil, "Nicht genügend Arbeitsspeicher", "Fehler", "Not enough memory", "Error",
         SonstSprache::Deutsch},
        {MZEILE(DateiAnlegen), kStil, "Die Datei kann dort nicht angelegt werden", "Fehler",
         "The file cannot be created there", "Error", SonstSprache::Deutsch},
        {MZEILE(Hilfsdatei), kStil, "Eine Hilfsdatei für die Arbeitsmappe kann nicht angelegt oder gelesen werden",
         "Fehler", "A temporary file for the workbook cannot be created or read", "Error", SonstSprache::Deutsch},
        {MZEILE(Packen), kStil, "Die Datei konnte nicht vollständig geschrieben werden", "Fehler",
         "The file could not be written completely", "Error", SonstSprache::Deutsch},
        {MZEILE(Grenzen), kStil, "Ein Inhalt überschreitet die Grenzen des Dateiformats", "Fehler",
         "Some content exceeds the limits of the file format", "Error", SonstSprache::Deutsch},
        {MZEILE(Blattname), kStil, "Ein Blattname ist im Dateiformat nicht zulässig", "Fehler",
         "A sheet name is not allowed in the file format", "Error", SonstSprache::Deutsch},
        {MZEILE(Angaben), kStil, "Das Programm hat ungültige Angaben für die Arbeitsmappe übergeben", "Fehler",
         "The program passed invalid data for the workbook", "Error", SonstSprache::Deutsch},
    };
    return t;
}

const MeldungZeile& meldungsZeile(MeldungMappe key) { return meldungen_mappe().at(size_t(key)); }

MeldungMappe mappenFehlerArt(int code)
{
    switch (code) {
    // Only the listed libxlsxwriter codes get a specific row; the rest become Anderer with their
    // number.
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return M::Speicher;
    case LXW_ERROR_CREATING_XLSX_FILE: return M::DateiAnlegen;
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return M::Hilfsdatei;
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return M::Packen;
    // A container beyond 4 GB (without its 64-bit form), texts, cells and
    // links beyond the format's limits.
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    // Length limits on strings, sheet index range and hyperlink counts are all reported as content
    // beyond the format's limits.
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED:
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED: return M::Grenzen;
    // Every sheet-name rule the writer enforces, including a name used twice, shares one row.
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED: return M::Blattname;
    // These codes stem from the values the program passed to the writer, not from the disk, so
    // they read as invalid data given by the program.
    case LXW_ERROR_FEATURE_NOT_SUPPORTED:
    case LXW_ERROR_NULL_PARAMETER_IGNORED:
    case LXW_ERROR_PARAMETER_VALIDATION:
    case LXW_ERROR_SHARED_STRING_INDEX_NOT_FOUND:
    case LXW_ERROR_IMAGE_DIMENSIONS: return M::Angaben;
    default: return M::Anderer;
    }
}

namespace {
using L = MeldungLaufzeit;
// Same key-and-name pattern for the run-time rows.
#define LZEILE(k) int(L::k), #k

// The number each run-time row stands for.
struct LaufzeitNummer {
    // The AppError number that selects the row.
    int32_t nummer;
    MeldungLaufzeit zeile;
};
// laufzeitText walks this list from the top; an error whose number is absent keeps its description
// unchanged.
constexpr LaufzeitNummer kLaufzeitNummern[] = {
    {fehler::kUeberlauf, L::Überlauf},
    {fehler::kIndexAusserhalb, L::Index},
    {fehler::kDivisionDurchNull, L::DivisionDurchNull},
    {fehler::kTypUnvertraeglich, L::TypenUnverträglich},
    {fehler::kUngueltigeNutzungNull, L::NullVerwendung},
    {fehler::kUngueltigesArgument, L::UngültigesArgument},
    {fehler::kKeinAktuellerDatensatz, L::KeinDatensatz},
    {fehler::kElementNichtGefunden, L::NichtGefunden},
    {3420, L::ObjektUngültig},
};
}  // namespace

const MeldungTabelle& meldungen_laufzeit()
{
    // These rows carry no %1: laufzeitText swaps only the leading words and keeps whatever follows
    // them.
    static const MeldungTabelle t = {
        {LZEILE(Überlauf), kStil, "Überlauf", "Fehler", "Overflow", "Error", SonstSprache::Deutsch},
        {LZEILE(Index), kStil, "Index außerhalb des gültigen Bereichs", "Fehler", "Subscript out of range", "Error",
         SonstSprache::Deutsch},
        {LZEILE(DivisionDurchNull), kStil, "Division durch Null", "Fehler", "Division by zero", "Error",
         SonstSprache::Deutsch},
        {LZEILE(TypenUnverträglich), kStil, "Typen unverträglich", "Fehler", "Type mismatch", "Error",
         SonstSprache::Deutsch},
        {LZEILE(NullVerwendung), kStil, "Unzulässige Verwendung von Null", "Fehler", "Invalid use of Null", "Error",
         SonstSprache::Deutsch},
        {LZEILE(UngültigesArgument), kStil, "Ungültiges Argument", "Fehler", "Invalid argument", "Error",
         SonstSprache::Deutsch},
        {LZEILE(KeinDatensatz), kStil, "Kein aktueller Datensatz", "Fehler", "No current record", "Error",
         SonstSprache::Deutsch},
        {LZEILE(NichtGefunden), kStil, "Element in dieser Auflistung nicht gefunden", "Fehler",
         "Item not found in this collection", "Error", SonstSprache::Deutsch},
        {LZEILE(ObjektUngültig), kStil, "Objekt ist ungültig oder nicht mehr festgelegt", "Fehler",
         "Object invalid or no longer set", "Error", SonstSprache::Deutsch},
    };
    return t;
}

// Positional lookup like the other tables; kLaufzeitNummern must name members of this enum.
const MeldungZeile& meldungsZeile(MeldungLaufzeit key) { return meldungen_laufzeit().at(size_t(key)); }

namespace {

// What follows the engine's "no such table: " and the like, up to the end of
// the name.
QString nameNach(const QString& worte, QLatin1StringView anfang)
{
    // Empty when the words do not begin with the phrase, which lets engineText try the next
    // phrase.
    if (!worte.startsWith(anfang))
        return QString();
    // Example: "no such table: main.Messung" with the phrase "no such table:" leaves "
    // main.Messung", trimmed to "main.Messung"; no space follows, so the prefix strip below yields
    // "Messung". For "no such column: Wert in ..." the cut at the first space gives "Wert".
    QString name = worte.mid(anfang.size()).trimmed();
    const qsizetype ende = name.indexOf(QLatin1Char(' '));
    if (ende >= 0)
        name.truncate(ende);
    // A table the engine names through a view carries the schema's name.
    if (name.startsWith(QLatin1String("main.")))
        name.remove(0, 5);
    return name;
}

}  // namespace

namespace {

// The system's name of its error: "ENOENT".
QString systemName(int code)
{
    // strerrorname_np gives the symbolic name such as "EACCES" and null for a code it does not
    // know; the bare number then stands in its place.
    const char* n = ::strerrorname_np(code);
    return n ? QString::fromLatin1(n) : QString::number(code);
}

// The words of the engine (or the system) that the description holds: those
// the error carries, else the standard text of its code(s) when the
// description holds it; empty when it holds none of them.
QString gehalteneWorte(const AppError& e, const QString& getragen, std::initializer_list<QString> standard)
{
    // Words the error carried are preferred, but only when the description still contains them.
    if (!getragen.isEmpty() && e.beschreibung().contains(getragen))
        return getragen;
    // Empty candidates are skipped because every string contains the empty string, which would
    // match any description; candidates are tried in the order given.
    for (const QString& std : standard)
        if (!std.isEmpty() && e.beschreibung().contains(std))
            return std;
    return QString();
}

// A sentence ends with one mark: a description whose last sentence is closed
// already (also inside a closing bracket or quote) gets none.
QString mitSchluss(QString text)
{
    // Trailing whitespace is dropped even when no mark is added.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    qsizetype i = text.size();
    // Closing brackets and quotes are stepped over so the mark before them counts: "disk full.)"
    // stays as it is, while "disk full)" becomes "disk full)." with the period after the bracket.
    while (i > 0 && QStringView(u")]'\"»«“”’").contains(text.at(i - 1)))
        --i;
    if (i > 0 && QStringView(u".!?…").contains(text.at(i - 1)))
        return text;
    return text + QLatin1Char('.');
}

// The description with the platform's words replaced by the row's; a
// description without them is the row's text.
QString ersetzt(const AppError& e, const QString& worte, const QString& eigen)
{
    // With words found, every occurrence in the description is replaced and the rest kept: "Saving
    // failed: disk I/O error" with the English Ein_Ausgabe row becomes "Saving failed: Error
    // reading or writing the database file." With none found, the row's text alone is used.
    return mitSchluss(worte.isEmpty() ? eigen : QString(e.beschreibung()).replace(worte, eigen));
}

QString engineText(const AppError& e, int s)
{
    // The engine's words as the error carries them; an error put together
    // without them names at least the engine's text of its code.
    const QString worte = gehalteneWorte(e, e.engineText(),
                                         {QString::fromUtf8(sqlite3_errstr(e.engineCode())),
                                          QString::fromUtf8(sqlite3_errstr(e.engineCode() & 0xff))});
    MeldungEngine art = engineFehlerArt(e.engineCode());
    QString name;
    // Only plain SQLITE_ERROR is refined; when worte is empty both nameNach calls return empty and
    // the generic Fehler row stays.
    if ((e.engineCode() & 0xff) == SQLITE_ERROR) {
        // The assignment inside the condition keeps the name for the row's %1; a failed first
        // match leaves name empty before the second try.
        if (!(name = nameNach(worte, QLatin1StringView("no such table:"))).isEmpty())
            art = K::TabelleFehlt;
        else if (!(name = nameNach(worte, QLatin1StringView("no such column:"))).isEmpty())
            art = K::SpalteFehlt;
    }
    // Rows without %1 get an empty argument list.
    return ersetzt(e, worte,
                   meldungsText(meldungsZeile(art), s, name.isEmpty() ? QStringList{} : QStringList{name}));
}

// A run-time error whose description begins with its row's words in either
// language: those words in language `s`; any other description as it is.
QString laufzeitText(const AppError& e, int s)
{
    // Only entries with the error's own number are tried.
    for (const LaufzeitNummer& n : kLaufzeitNummern) {
        if (n.nummer != e.nummer())
            continue;
        const MeldungZeile& z = meldungsZeile(n.zeile);
        // German and English are both tried, so a description already in either language is found.
        // Example: "Division by zero in Messung" with s = 1 becomes "Division durch Null in
        // Messung".
        for (const int sprache : {1, 2}) {
            const QString worte = meldungsText(z, sprache);
            if (e.beschreibung().startsWith(worte))
                return meldungsText(z, s) + e.beschreibung().mid(worte.size());
        }
    }
    // No row matched, or the description does not begin with a row's words: it is returned
    // untouched, without the sentence mark the other builders add.
    return e.beschreibung();
}

QString systemText(const AppError& e, int s)
{
    // The words tried are the carried system text, then fnc_SystemWorte's words for the code.
    const int code = e.systemCode();
    const QString worte = gehalteneWorte(e, e.systemText(), {fnc_SystemWorte(code)});
    // The code's symbolic name is passed for %1, which only the Anderer row uses.
    return ersetzt(e, worte, meldungsText(meldungsZeile(systemFehlerArt(code)), s, {systemName(code)}));
}

// xdg-open's words (its complaint, or its exit code told in English) replaced
// by the row of its exit code.
QString öffnerText(const AppError& e, int s)
{
    // No standard words are tried: without the carried text the whole description becomes the
    // row's text.
    const int code = e.öffnerCode();
    const QString worte = gehalteneWorte(e, e.öffnerText(), {});
    return ersetzt(e, worte, meldungsText(meldungsZeile(öffnerFehlerArt(code)), s, {QString::number(code)}));
}

// The writer's words replaced by the row of its code.
QString mappenText(const AppError& e, int s)
{
    const int code = e.mappenCode();
    // The writer's own message for the code, from lxw_strerror, is the fallback candidate.
    const QString worte = gehalteneWorte(e, e.mappenText(), {QString::fromUtf8(lxw_strerror(lxw_error(code)))});
    return ersetzt(e, worte, meldungsText(meldungsZeile(mappenFehlerArt(code)), s, {QString::number(code)}));
}

}  // namespace

void fnc_FehlertexteEinrichten()
{
    // Must run before any AppError needs its language-specific description.
    fnc_SetzeFehlerBeschreibung(&fnc_FehlerText);
}

QString fnc_FehlerText(const AppError& e, int sprache)
{
    // s is the language beschreibungsSprache derives from the request; every builder below takes
    // it.
    const int s = beschreibungsSprache(sprache);
    // The first code the error carries decides, in this order: port kind, engine, system,
    // xdg-open, workbook; codes after the first nonzero one are ignored.
    if (e.portArt() != PortFehlerArt::Keine)
        return fnc_PortFehlerText(e, s);
    if (e.engineCode() != 0)
        return engineText(e, s);
    if (e.systemCode() != 0)
        return systemText(e, s);
    if (e.öffnerCode() != 0)
        return öffnerText(e, s);
    if (e.mappenCode() != 0)
        return mappenText(e, s);
    // No platform code at all: the error is treated as a run-time error.
    return laufzeitText(e, s);
}

QString fnc_FehlerTextImSatz(const AppError& e, int sprache)
{
    QString t = fnc_FehlerText(e, sprache);
    // Only the platform builders pass through mitSchluss, so only their texts are known to carry
    // an added period; run-time and port texts are left as they are.
    const bool plattform =
        e.engineCode() != 0 || e.systemCode() != 0 || e.öffnerCode() != 0 || e.mappenCode() != 0;
    // Only a trailing '.' is removed, so the text can sit inside a larger sentence; a closing "!",
    // "?", "…" or bracket stays. "The disk is full." becomes "The disk is full".
    if (plattform && t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

QString fnc_FehlerTextFür(const MeldungZeile& box, const AppError& e)
{
    // The language follows the message box's row together with gSprache, so the error text matches
    // the box it is shown in.
    return fnc_FehlerText(e, meldungsSprache(box, gSprache));
}

AppError fnc_FehlerInSprache(const AppError& e, int sprache)
{
    // The new error has the same number and the description fixed in the requested language.
    AppError r(e.nummer(), fnc_FehlerText(e, sprache));
    // The already-reported flag is carried over from the original error.
    r.alsGemeldet(e.bereitsGemeldet());
    return r;
}
