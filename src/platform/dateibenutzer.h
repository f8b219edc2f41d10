#pragma once
// Who else holds a file: the processes other than this one that have it open
// or hold a lock on it.
#include <QString>
#include <QStringList>

// The processes other than this one that have the file open or hold a lock
// on it ("4711 sqlite3"), empty when none. A missing file raises AppError 53.
QStringList fnc_DateiBenutzer(const QString& pfad);
// True when a process other than this one has the file open or holds a lock
// on it. A missing file raises AppError 53.
bool fnc_FileInUse(const QString& pfad);
