#pragma once
// The database connection of the program and the file swap after an update.
//  - fnc_OpenDatabase(): opens Tamrix408.mdb in the working directory into
//    gDatenbank (creating it with the schema on first start, bringing an older
//    file up to date); 0 when open, 1 after its error message. A file of a
//    newer layout is refused. A live file missing after an interrupted swap is
//    put back from ToDelete.mdb or the swap's own new file, or the files are
//    named; an empty database is made only when none of them is there. A live
//    file that is damaged or of a foreign schema beside ToDelete.mdb is kept
//    as Tamrix408_fehlerhaft.mdb and ToDelete.mdb goes back, unless another
//    process uses it; one that cannot be read is never moved.
//  - fnc_DatenbankSchreibgeschützt(): whether the open database cannot be
//    written (read-only file or folder); fnc_MeldungSchreibgeschützt() says so.
//  - fnc_CloseDatabase(): closes gDatenbank (gDatenbank becomes null).
//  - fnc_FileInUse(), fnc_DateiBenutzer() (platform/dateibenutzer.h): whether
//    another process holds a file open or locked, and which.
//  - fnc_DatenbankTausch(): closes the connection and, when an update is due
//    (gDatenbankUpdate -1), checks Tamrix408_empty.mdb, marks it as this
//    swap's new file and puts it in the place of the live file. Returns true when all went through (the program may end at once),
//    false after an error message (nothing further happens).
// The start's check and renames and the swap run under the lock of the
// working folder (fnc_DatenbankOrdnerSperren, maintenance/aktualisierung.h),
// one program at a time; their boxes show once it is released.
// The start's check, the swap's mark, the put-back and the swap stand in
// files of their own (shell/datenbankstart_intern.h names them).
#include "platform/dateibenutzer.h"

#include <QString>
#include <QStringList>
#include <functional>

inline const QString kDatenbankDatei = QStringLiteral("Tamrix408.mdb");
inline const QString kDatenbankLeerDatei = QStringLiteral("Tamrix408_empty.mdb");
inline const QString kDatenbankNeuDatei = QStringLiteral("Tamrix408_neu.mdb");
inline const QString kDatenbankLöschDatei = QStringLiteral("ToDelete.mdb");

int fnc_OpenDatabase();
bool fnc_DatenbankSchreibgeschützt();
// The notice for a database that cannot be written, in the language of
// gSprache (0 German); nothing when the database can be written.
void fnc_MeldungSchreibgeschützt();
void fnc_CloseDatabase();


// Test seam: called after each rename of the swap and of the start's
// put-back, with the new path.
void fnc_DatenbankUmbenennenTest(std::function<void(const QString& nach)> haken);
// Test seam: called when the start has checked the files, before its first
// rename, removal or new file (it holds the folder's lock then).
void fnc_DatenbankStartGeprüftTest(std::function<void()> haken);
// Test seam: called in the swap at exit after its question whether another
// program holds the live file and its check of the new file, before its first
// rename (it holds the folder's lock then).
void fnc_DatenbankTauschGefragtTest(std::function<void()> haken);

bool fnc_DatenbankTausch();

// The start's rules, for a tool that prepares a working folder before the
// program starts in it (tools/seeddb), so that one rule decides what the
// start takes. Both look at the working directory and change nothing there.
// Why the start's check would not take Tamrix408.mdb as the live database as
// it lies (not a file; damaged, of a foreign schema or without table System;
// of a newer program version; unreadable), in the language of gSprache;
// empty when it would. The file is read without writing to it.
QString fnc_MangelAlsLiveDatei();
// The program's database files beside which a start without Tamrix408.mdb
// makes no new database (it names them); empty where it makes one.
QStringList fnc_DatenbankdateienOhneLiveDatei();
