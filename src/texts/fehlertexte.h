#pragma once
// The description of an error for a message box or a log line, in a language
// of the program, chosen by the error's kind: an error of the database engine
// (AppError::engineCode() set) from the table of engine errors below, since
// the engine's own text is English; an error of the system on a file or
// folder (AppError::systemCode() set) from the table of system errors, for
// the same reason; a port object's error by its kind (fnc_PortFehlerText);
// the desktop's opener's (AppError::öffnerCode()) by its exit code and the
// workbook writer's (AppError::mappenCode()) by its code, from their tables;
// a run-time error told in the run-time's words by its number (the table of
// run-time errors); any other error keeps its description. The common error report and every
// box that tells an error describe it through fnc_FehlerText.
#include "kernel/meldung.h"
#include "platform/errors.h"
#include <QString>

// Makes the common error report (kernel/errorreport) describe the errors it
// shows through fnc_FehlerText. Called once where a program starts (its
// main, the tests' environment), before any error can be reported.
void fnc_FehlertexteEinrichten();

// The engine's errors, one row each (not boxes: descriptions). A row is
// chosen by the engine's extended result code, else by its primary code.
enum class MeldungEngine {
    Fehler,                   // any other error of the engine
    TabelleFehlt,             // %1 the table
    SpalteFehlt,              // %1 the column
    Beschädigt,
    KeineDatenbank,
    Schreibgeschützt,
    SchreibgeschütztOrdner,       // the folder refuses the journal
    SchreibgeschütztVerschoben,   // the file was moved or deleted while open
    SchreibgeschütztWiederherstellung,   // an interrupted change cannot be undone
    Ein_Ausgabe,
    Lesefehler,
    Schreibfehler,
    Sperrfehler,
    JournalLöschen,
    KeineDateiGeöffnet,
    KeineDateiOrdner,
    KeineDateiPfad,
    Voll,
    KeinZugriff,
    Belegt,
    BelegtWiederherstellung,
    Gesperrt,
    Speicher,
    Abgebrochen,
    Eindeutig,
    Pflichtfeld,
    Verweis,
    Prüfregel,
    Regel,
    ZuGroß,
    Schema,
    Datentyp,
};

const MeldungTabelle& meldungen_engine();
const MeldungZeile& meldungsZeile(MeldungEngine key);

// The row that describes the engine's result code (extended or primary).
MeldungEngine engineFehlerArt(int engineCode);

// The system's errors on files and folders (errno), one row each.
enum class MeldungSystem {
    Anderer,            // %1 the system's name of the error (EINVAL, ...)
    NichtVorhanden,     // ENOENT
    KeinOrdner,         // ENOTDIR
    IstOrdner,          // EISDIR
    KeinZugriff,        // EACCES, EPERM
    SchonVorhanden,     // EEXIST
    Voll,               // ENOSPC, EDQUOT
    Schreibgeschützt,   // EROFS
    Belegt,             // EBUSY, ETXTBSY
    PfadZuLang,         // ENAMETOOLONG
    Verknüpfungen,      // ELOOP
    NichtLeer,          // ENOTEMPTY
    Datenträger,        // EXDEV
    Ein_Ausgabe,        // EIO
    ZuVieleDateien,     // EMFILE, ENFILE
    Speicher,           // ENOMEM
};

const MeldungTabelle& meldungen_system();
const MeldungZeile& meldungsZeile(MeldungSystem key);
MeldungSystem systemFehlerArt(int code);

// Why the desktop's program that opens files (xdg-open) opened none, one row
// per kind of its exit code (öffnerCode::).
enum class MeldungÖffner {
    Anderer,           // %1 the exit code
    Aufruf,            // 1
    DateiFehlt,        // 2
    KeinProgramm,      // 3
    Fehlgeschlagen,    // 4
    NichtStartbar,     // 126, or the process could not be started
    NichtInstalliert,  // 127
};

const MeldungTabelle& meldungen_öffner();
const MeldungZeile& meldungsZeile(MeldungÖffner key);
MeldungÖffner öffnerFehlerArt(int code);

// Why the workbook writer (libxlsxwriter) wrote no workbook, its codes
// (lxw_error) in a few rows.
enum class MeldungMappe {
    Anderer,        // %1 the code
    Speicher,       // no memory
    DateiAnlegen,   // the file cannot be created (no reason of the system known)
    Hilfsdatei,     // a temporary file cannot be made or read
    Packen,         // the file could not be written whole (the zip container)
    Grenzen,        // a content beyond the file format's limits
    Blattname,      // a sheet name the format does not allow
    Angaben,        // the program passed what the writer does not take
};

const MeldungTabelle& meldungen_mappe();
const MeldungZeile& meldungsZeile(MeldungMappe key);
MeldungMappe mappenFehlerArt(int code);

// The run-time's own errors, one row each, chosen by the error's number: a
// description that begins with the row's words in either language (the
// platform's "Kein aktueller Datensatz.", a routine's "Invalid use of Null
// (no working standard)") begins with them in the box's language instead.
enum class MeldungLaufzeit {
    Überlauf,             // 6
    Index,                // 9
    DivisionDurchNull,    // 11
    TypenUnverträglich,   // 13
    NullVerwendung,       // 94
    UngültigesArgument,   // 3001
    KeinDatensatz,        // 3021
    NichtGefunden,        // 3265
    ObjektUngültig,       // 3420
};

const MeldungTabelle& meldungen_laufzeit();
const MeldungZeile& meldungsZeile(MeldungLaufzeit key);

// sprache: 1 German, 2 English (any other value: German). The engine's or the
// system's words are replaced by the row in that language, what the
// description adds to them (the file's path in brackets, a note of the
// caller) is kept, and the text ends with one full stop: "Die Datenbankdatei
// ist beschädigt (/pfad/Tamrix408.mdb)." The platform's words themselves
// (the engine's, the system's, xdg-open's, the writer's) belong in the log,
// not in a box.
QString fnc_FehlerText(const AppError& e, int sprache);

// The same for a place inside a sentence or a bracket of a box's text: the
// full stop given to the platform's words (the engine's, the system's, the
// opener's, the writer's) is left off; a description of the program's own keeps its marks.
QString fnc_FehlerTextImSatz(const AppError& e, int sprache);

// The description for a box of the row `box` (or a line inside it): in the
// language that row shows for gSprache, German when it shows none.
QString fnc_FehlerTextFür(const MeldungZeile& box, const AppError& e);

// The error with its description in that language (fnc_FehlerText), for a
// report that shows an AppError (fnc_Fehlermeldung); its number and whether
// it was told already stay.
AppError fnc_FehlerInSprache(const AppError& e, int sprache);
