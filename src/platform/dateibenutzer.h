#pragma once
// Who else holds a file: the processes other than this one that have it open
// or hold a lock on it.
#include <QList>
#include <QString>
#include <QStringList>

// The processes other than this one that have the file open or hold a lock
// on it ("4711 sqlite3"; "?" for a lock whose process cannot be told), empty
// when none. Looks at the open descriptors in /proc, at /proc/locks, and asks
// a regular file's locks of the file itself (POSIX, open-file-description and
// flock() locks; no lock is kept). A plain open without a lock by a process
// of another user cannot be seen. A device (a serial port) is never opened
// for it. A missing file raises AppError 53.
QStringList fnc_DateiBenutzer(const QString& pfad);
// True when a process other than this one has the file open or holds a lock
// on it. A missing file raises AppError 53.
bool fnc_FileInUse(const QString& pfad);
// Only the file's own answer: the processes whose locks on the regular file
// conflict with a write lock over the whole file or hold a flock()
// (-1 for a lock that names no process); this process's own locks are not
// counted. Empty for anything but a regular file.
QList<long> fnc_DateiGesperrtVon(const QString& pfad);
