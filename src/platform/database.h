#pragma once
// The database layer: an SQLite file in the shape the program uses it.
//  - Datenbank: the open file. execute() runs a statement with bound
//    parameters and raises AppError on failure; openSnapshot() runs a query
//    and returns a Recordset holding all its rows; openForwardOnly() returns a
//    Cursor that reads one row at a time, for lists of any length.
//  - Text compares and sorts case-insensitively with umlauts in German order:
//    the collation "DE" is registered on every connection, and text columns
//    of the schema are declared "COLLATE DE". LIKE is case-insensitive for
//    umlauts too. Sorting puts umlauts with their base letter and ß with "ss"
//    ("Apfel" < "Äpfel" < "Apfelz"); equality ignores only the case
//    ("müller" = "MÜLLER", but "Müller" <> "Muller" and "Straße" <> "STRASSE").
//  - Dates are stored as ISO text ("yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss"), so
//    they sort; QDate/QDateTime parameters are written that way.
//  - Transaktion: a scope that rolls back unless commit() was called. A
//    commit that fails (another program holds a lock longer than the busy
//    wait) rolls the whole transaction back and raises its error: the
//    connection is never left inside a transaction.
#include "platform/errors.h"
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

using Params = std::vector<QVariant>;

// A snapshot: every row is read when it opens. A null QVariant is Null, an
// empty string is an empty text. Field access on EOF/BOF raises 3021; an
// unknown field name or a position past the last column raises 3265.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList namen, std::vector<std::vector<QVariant>> zeilen);

    int RecordCount() const { return int(m_zeilen.size()); }
    bool EOF_() const { return m_pos >= int(m_zeilen.size()); }
    bool BOF() const { return m_pos < 0 || m_zeilen.empty(); }
    void MoveFirst();   // 3021 when empty
    void MoveLast();    // 3021 when empty
    void MoveNext();    // 3021 when already at EOF
    void MovePrevious();
    int AbsolutePosition() const { return m_pos; }

    int FieldCount() const { return int(m_namen.size()); }
    QString FieldName(int position) const;
    QVariant field(int position) const;           // by position (0-based)
    QVariant field(const QString& name) const;    // by name, case-insensitive
    QVariant operator[](int position) const { return field(position); }
    QVariant operator[](const QString& name) const { return field(name); }
    bool isNull(const QString& name) const { return field(name).isNull(); }

    const QStringList& fieldNames() const { return m_namen; }
    const std::vector<std::vector<QVariant>>& rows() const { return m_zeilen; }
    void Close() { m_zeilen.clear(); m_pos = 0; }

private:
    QStringList m_namen;
    std::vector<std::vector<QVariant>> m_zeilen;
    int m_pos = 0;
};

// A forward-only cursor: the statement is stepped as the caller moves on, so
// only the current row is held, whatever the length of the result. It opens
// on the first row (EOF_() when there is none). Field access as in Recordset
// (3021 at EOF, 3265 for an unknown field); MoveNext() at EOF raises 3021.
// Close it, or let it go, before its database is closed: while it is open it
// holds the file in a read transaction.
class Cursor {
public:
    Cursor() = default;
    ~Cursor();
    Cursor(Cursor&& o) noexcept;
    Cursor& operator=(Cursor&& o) noexcept;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool EOF_() const { return m_st == nullptr; }
    void MoveNext();

    int FieldCount() const { return int(m_namen.size()); }
    QString FieldName(int position) const;
    QVariant field(int position) const;
    QVariant field(const QString& name) const;
    QVariant operator[](int position) const { return field(position); }
    QVariant operator[](const QString& name) const { return field(name); }
    bool isNull(int position) const;
    // A text column without the detour through QVariant ("" for Null).
    QString text(int position) const;
    // The same as its UTF-8 bytes, valid until the cursor moves on.
    QByteArrayView utf8(int position) const;
    const QStringList& fieldNames() const { return m_namen; }
    void Close();

private:
    friend class Datenbank;
    Cursor(sqlite3* db, sqlite3_stmt* st);
    void schritt();
    void spalteGültig(int position) const;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;   // null at EOF
    QStringList m_namen;
};

class Datenbank {
public:
    // Opens (or with create=true creates) the file; raises AppError 3024 when
    // it is missing and create is false, or another number when it cannot be opened.
    static std::unique_ptr<Datenbank> open(const QString& pfad, bool create = false);
    // Opens an existing file for reading only; nothing is written to it, not
    // even its journal mode.
    static std::unique_ptr<Datenbank> openReadOnly(const QString& pfad);
    ~Datenbank();
    Datenbank(const Datenbank&) = delete;
    Datenbank& operator=(const Datenbank&) = delete;

    QString path() const { return m_pfad; }
    void Close();
    bool isOpen() const { return m_db != nullptr; }

    // Runs one statement; values bound to ?1.. / ? in order. Raises AppError
    // on failure. Returns the number of rows changed.
    int execute(const QString& sql, const Params& params = {});
    Recordset openSnapshot(const QString& sql, const Params& params = {});
    Cursor openForwardOnly(const QString& sql, const Params& params = {});
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    qint64 lastInsertId() const;

    QStringList tableNames() const;            // user tables, in name order
    bool hasTable(const QString& name) const;  // case-insensitive
    QStringList columnNames(const QString& table) const;  // in column order

    void attach(const QString& pfad, const QString& alias);
    void detach(const QString& alias);

    void beginTransaction();
    // Ends the transaction; when that fails, the transaction is rolled back
    // and the error raised.
    void commit();
    void rollback();
    bool inTransaction() const;

    // How long a statement waits for another connection's lock before it
    // fails with 3218 (2000 ms unless set).
    void setBusyTimeout(int ms);

    // Whether a write to the file can go through: false when the file was
    // opened read-only or a change cannot be journalled (a read-only folder).
    // Changes nothing; true when another program's lock keeps the answer open.
    bool schreibbar();

    int userVersion() const;
    void setUserVersion(int v);

    // Test seam: a statement whose text contains `teil` (any case) fails with
    // the given number, whether run by execute() or read by openSnapshot() /
    // scalar(), every time until cleared (empty `teil`). With `abDem` > 1 the
    // first abDem-1 matching statements still run.
    void failStatementsContaining(const QString& teil, int32_t nummer = 3000, int abDem = 1);

    sqlite3* handle() const { return m_db; }

private:
    friend class Transaktion;
    explicit Datenbank(sqlite3* db, QString pfad);
    static std::unique_ptr<Datenbank> verbinde(const QString& pfad, int flags);
    void zurückAufAutocommit() noexcept;
    void fehlerSeam(const QString& sql);
    sqlite3* m_db = nullptr;
    QString m_pfad;
    QString m_fehlerTeil;
    int32_t m_fehlerNummer = 0;
    int m_fehlerNochFrei = 0;   // matching statements that still run
};

class Transaktion {
public:
    explicit Transaktion(Datenbank& db);
    ~Transaktion();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;
    void commit();

private:
    Datenbank& m_db;
    bool m_fertig = false;
    bool m_äußerste = false;   // began the transaction (no other scope was open)
};

// Compare two texts as the database does (case-insensitive, umlauts and ß in
// German order). Returns <0, 0, >0.
int deutscherVergleich(const QString& a, const QString& b);

// ---- Files ------------------------------------------------------------------
// The side files SQLite keeps beside a database file.
inline const char* const kDatenbankNebendateien[] = {"-journal", "-wal", "-shm"};
// Removes a database file with its side files (a link, also a dangling one,
// itself, never its target); false when one of them stays.
bool fnc_DatenbankDateiEntfernen(const QString& pfad);

// ---- Schema -----------------------------------------------------------------
// The schema is an ordered list of steps; the file's PRAGMA user_version holds
// the version of the last step that ran. migrate() runs the missing steps in
// order, each in its own transaction, and sets user_version with it. A file
// of a newer version than the last step is refused (3343) and left untouched.
struct SchemaSchritt {
    int version;                           // 1, 2, 3, ... ascending
    QString beschreibung;
    std::function<void(Datenbank&)> anwenden;
};
void migrate(Datenbank& db, const std::vector<SchemaSchritt>& schritte);
