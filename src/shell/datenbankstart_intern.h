#pragma once
// What the start's check and put-back, the swap's mark and the swap at the
// exit share, and nothing other code needs: the files of the working folder,
// renames that never replace a file, the content check of a database file.
// The parts: the files and renames (dbdateien.cpp), the content check
// (dbpruefung.cpp), the swap's mark (tauschmarke.cpp), the start's
// put-back and the completion of a cut swap or put-back (zuruecklegen.cpp),
// the swap at the exit (dbtausch.cpp); opening and closing is
// dbconnection.cpp.
#include "platform/database.h"
#include "platform/errors.h"
#include "texts/meldungen_shell.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace datenbankstart_intern {

// ---- Files and renames (dbdateien.cpp) ----
QString imArbeitsordner(const QString& datei);
inline const auto& kNebendateien = kDatenbankNebendateien;
bool hatNebendateien(const QString& pfad);
// Makes sure that no journal belongs to the file any more: a journal left by
// an interrupted transaction is rolled back by opening the file once. A file
// must never be renamed away from its journal.
void ohneNebendateien(const QString& pfad);
// Renames without ever replacing an existing file (a plain rename() would
// overwrite the target silently); calls the test seam after it.
void umbenennen(const QString& von, const QString& nach);
void löschen(const QString& pfad);
// The description of an error at start-up from the shell's table, in the
// language its row gives for gSprache.
QString startText(MeldungShell k, const QStringList& args = {});
// An error's description for the start's, the put-back's and the swap's
// messages, in the same language (the engine's errors from the table of
// engine errors).
QString startBeschreibung(const AppError& e);
// A reason as a sentence of its own: ends with a full stop, never with two.
QString satz(const QString& grund);

// The start's notices (a put-back, a finished or undone swap, ToDelete.mdb
// removed or left): collected while the folder's lock is held and shown by
// the start once it has released it, so that a box left open keeps no other
// start waiting.
void hinweisMerken(MeldungShell k, const QStringList& args);
template <typename... Args>
void hinweis(MeldungShell k, const Args&... args)
{
    hinweisMerken(k, QStringList{QString(args)...});
}
// Shows the collected notices in their order and forgets them.
void hinweiseZeigen();
// The test seam: called after the start's check of the files, before its
// first rename, removal or new file.
void startGeprüft();
// The test seam: called in the swap at exit after its question whether
// another program holds the live file, before its first rename.
void tauschGefragt();

// ---- The content check (dbpruefung.cpp) ----
// The content of a database file: a sound database of the program's
// schema. Raises 3343 (damaged, or an object of a foreign schema) or 3078
// (no table System); any other number means that the file could not be read
// (access, a lock, a side file in the way), which says nothing about its
// content. `nurLesen` opens it without writing (a hot journal then fails).
void prüfeInhalt(const QString& pfad, bool nurLesen = false);
// Whether an error of prüfeInhalt() speaks of the file's content (damaged or
// foreign), not of access to it.
bool inhaltsFehler(const AppError& e);
// The new live file must be a database the program can start with, and no
// journal may belong to it any more.
void prüfeNeueDatenbank(const QString& pfad);
int neuesteVersion();
// A file of a newer layout than this program knows is not opened: the
// program would write into tables it does not know.
// With the file's path, a file of a newer version that the integrity check
// finds damaged is said to be both.
void prüfeVersion(int version, const QString& pfad = {});
// The version of a file, read without writing to it; -1 when the file cannot
// be read that way (a journal to roll back first, for example).
int versionOhneSchreiben(const QString& pfad);
// Why a file cannot be the live database (the start's check: a sound
// database of this program's schema, of a version it knows); empty when it can.
// `nurLesen` reads it without writing (a journal beside it is not rolled back
// then, and a hot one fails the check).
QString mangelAlsLiveDatei(const QString& pfad, bool nurLesen = false);
bool taugtAlsLiveDatei(const QString& pfad);

// The program's database files in the working folder that keep a start
// without a live file from making a new database, whose data it would hide:
// a ToDelete.mdb or Tamrix408_empty.mdb of any kind (a link pointing nowhere
// among them), side files of the live name, failed files kept aside. Empty
// where a first start makes the database (zuruecklegen.cpp).
QStringList datenbankdateienOhneLiveDatei();

// ---- The swap's mark (tauschmarke.cpp) ----
void fürTauschMarkieren(const QString& neuPfad, const QString& livePfad);
bool fürTauschMarkiert(const QString& neuPfad, const QString& altPfad);

// ---- The start's put-back (zuruecklegen.cpp) ----
// No live file: a swap or put-back cut off between its renames is finished,
// or the files that lie there are named.
void unterbrochenenTauschBeheben(const QString& live);
// ToDelete.mdb beside the live file: removed, or put back in place of an
// unsound live file, or left and named.
void restdateiBehandeln(const QString& live);

}  // namespace datenbankstart_intern
