#pragma once
// The working ground of the update tests (the database update from an
// update disc, without its window): a working folder with the live database
// of the program's schema and a row in every table, the program's state as
// the update finds it, and what the tests make and read back there. Each
// update test program derives its test class from UpdateTestbett and builds
// it in init(), takes it down in cleanup().
#include "platform/database.h"
#include "platform/messages.h"
#include "support/testsupport.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace updatetest {

// The day the update runs on in the tests.
inline const QDate kHeute(2026, 12, 13);

// Faults planted in the new database (attached as "neu") before its check:
// two rows with the same key in a unique index; two tables of the disc on
// one page of the file.
extern const char* const kDoppelterSchlüssel;
extern const char* const kZweiTabellenEineSeite;

QByteArray bytes(const QString& pfad);
// The first column of every row `sql` gives, sorted.
QStringList sortiert(Datenbank& db, const QString& sql);
// Every row of a table, columns by name in the given order, each value with
// its storage type, sorted.
QStringList zeilen(Datenbank& db, const QString& tabelle, const QStringList& spalten);
// The live database: a row in every table, two calibrations of the working
// standard (the current one valid until 30 June 2026) with their lever-arm
// records, recipes with the old tolerance texts.
void liveFüllen(Datenbank& db);
// The update disc of most cases at `pfad`: the program's schema, its
// calibration valid to 30.06.2028.
void discErstellen(const QString& pfad);
// Builds a table of the disc anew from its own definition, changed by
// `ändern` (the rows go along by name).
void umbauen(Datenbank& d, const QString& tabelle, const std::function<QString(QString)>& ändern);
// A table's definition without its closing parenthesis.
QString ohneSchluss(const QString& sql);
// Changes one value of a disc's table, in the row counted from 1 in key
// order; without a column, empties the table.
void cdWertSetzen(const QString& disc, const QString& tabelle, const QString& spalte, int zeile, const QString& wert);
// What the program reads of a file at its start and in a verdict works: the
// working standard, the last lever-arm calibration, power steps in each band
// and above them, and a speed step (a failed check fails the calling test).
void startUndUrteil(Datenbank& db);
// Every message asked, "title: prompt", one a line.
QString alleMeldungen(ScriptedMessages& m);
// The backups in a folder, by their names.
QStringList sicherungen(const QString& ordner);

// The live database in a fresh working folder, opened as the program's own.
class UpdateTestbett {
protected:
    void aufbauen();
    void abbauen();
    QString livePfad() const;

    std::unique_ptr<TestUmgebung> env;
    std::unique_ptr<Datenbank> live;
};

}  // namespace updatetest
