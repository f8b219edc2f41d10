#pragma once
// The description of an error for a message box or a log line, in a language
// of the program: an error of the database engine (AppError::engineCode() set)
// is described from the table of engine errors below, since the engine's own
// text is English, a port object's error by its kind (fnc_PortFehlerText);
// any other error keeps its description. The error report describes every
// AppError it shows through it.
#include "kernel/meldung.h"
#include "platform/errors.h"
#include <QString>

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

// sprache: 1 German, 2 English (any other value: German). The engine's words
// are replaced by the row in that language, what the description adds to them
// (the file's path in brackets, a note of the caller) is kept, and the text
// ends with a full stop: "Die Datenbankdatei ist beschädigt (/pfad/Tamrix408.mdb)."
// The engine's words themselves belong in the log, not in a box.
QString fnc_FehlerText(const AppError& e, int sprache);

// The error with its description in that language (fnc_FehlerText), for a
// report that shows an AppError (fnc_Fehlermeldung); its number and whether
// it was told already stay.
AppError fnc_FehlerInSprache(const AppError& e, int sprache);
