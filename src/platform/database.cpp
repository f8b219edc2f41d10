// The database layer on the SQLite 3 C API.
#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace {

// ---- German text order --------------------------------------------------------
// Two levels make the order total and stable:
//  1. the base text: case folded, umlauts and accented letters on their base
//     letter, ß as "ss" (dictionary order: "Äpfel" sorts with "Apfel");
//  2. the case-folded text itself, so that "Müller" and "Muller" or "Straße"
//     and "Strasse" are neighbours but not equal.
// Texts are equal exactly when their case-folded forms are equal.

QString faltung(const QString& s)
{
    QString r = s.toCaseFolded();
    // Capital sharp s folds to ß already; nothing else to do here.
    return r;
}

// Builds the first-level key from an already folded text. ASCII passes unchanged and ß, æ and œ
// become two letters. Any other character is split by canonical decomposition and its non-spacing
// marks are dropped. For example 'ä' decomposes to 'a' plus a combining diaeresis, so "äpfel"
// yields "apfel".
QString basis(const QString& gefaltet)
{
    QString r;
    // The reserve adds a little room because ß, æ and œ each become two letters, so the key can be
    // longer than the folded text.
    r.reserve(gefaltet.size() + 4);
    for (QChar c : gefaltet) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            r.append(c);
            continue;
        }
        switch (u) {
        case u'ß': r.append(QLatin1String("ss")); continue;
        case u'æ': r.append(QLatin1String("ae")); continue;
        case u'œ': r.append(QLatin1String("oe")); continue;
        default: break;
        }
        // Decomposition is done one character at a time, so each source character contributes its
        // own base letters in place.
        const QString zerlegt = QString(c).normalized(QString::NormalizationForm_D);
        bool etwas = false;
        for (QChar z : zerlegt) {
            if (z.category() == QChar::Mark_NonSpacing)
                continue;
            r.append(z);
            etwas = true;
        }
        // A character that decomposes into marks only, such as a lone combining accent, is kept as
        // it is, so no character drops out of the key.
        if (!etwas)
            r.append(c);
    }
    return r;
}

// Compares by UTF-16 code unit, with a shorter prefix first. For example "ab" against "abc" gives
// -1, and "b" against "abc" gives 1.
int vergleicheCodes(const QString& a, const QString& b)
{
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The SQLite callback behind COLLATE DE. It gets two UTF-8 byte ranges with their lengths and no
// terminating NUL, and it must agree with deutscherVergleich, which it calls for anything that is
// not plain ASCII.
int collationDE(void*, int la, const void* a, int lb, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    const int n = std::min(la, lb);
    // Both levels go letter by letter, so a beginning the texts share byte
    // for byte (up to a whole character) decides nothing: skip it.
    int i = 0;
    while (i < n && pa[i] == pb[i])
        ++i;
    // Byte-identical texts are equal on both levels.
    if (i == la && i == lb)
        return 0;
    // If the shared prefix ends inside a multi-byte character (bytes 10xxxxxx follow), it steps
    // back to that character's lead byte. For example "ä" (C3 A4) against "ö" (C3 B6) shares one
    // byte, and i goes back from 1 to 0.
    while (i > 0 && ((i < la && (pa[i] & 0xC0) == 0x80) || (i < lb && (pb[i] & 0xC0) == 0x80)))
        --i;
    // Plain ASCII: both levels are the lower-case text, so the first
    // differing letter decides, or else the shorter text comes first. At the
    // first non-ASCII byte the full comparison of the rest takes over.
    const int anfang = i;
    // Folds only A–Z to lower case. "Abc" against "abd" ends at 'c' < 'd' and gives -1, while
    // "Apfel" against "apfel" runs to the end with equal lengths and gives 0.
    for (; i < n; ++i) {
        unsigned char x = pa[i], y = pb[i];
        if ((x | y) & 0x80)
            break;
        if (x >= 'A' && x <= 'Z')
            x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z')
            y = y - 'A' + 'a';
        if (x != y)
            return x < y ? -1 : 1;
    }
    // For example "Apfel" against "apfelsaft" reaches n = 5 with la < lb and gives -1.
    if (i == n) {
        // One text is the other's beginning; the longer one's rest (ASCII or
        // not) never folds to nothing.
        return la == lb ? 0 : (la < lb ? -1 : 1);
    }
    // Decoding restarts at anfang rather than i, so the ASCII letters the loop matched
    // case-insensitively still count at the second, case-folded level.
    const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(pa + anfang), la - anfang);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(pb + anfang), lb - anfang);
    return deutscherVergleich(sa, sb);
}

// ---- LIKE -------------------------------------------------------------------------
// Case-insensitive for every letter (umlauts included), with % and _ and an
// optional one-character escape.
bool likePasst(const QString& muster, int mi, const QString& text, int ti, QChar escape, bool mitEscape)
{
    // A recursive matcher. mi indexes the pattern and ti the text, each counted in UTF-16 units,
    // so '_' matches one unit and a character outside the BMP takes two.
    while (mi < muster.size()) {
        const QChar m = muster.at(mi);
        // The escaped character is taken literally but still compared case-folded, so "!%" matches
        // only a real '%'.
        if (mitEscape && m == escape) {
            if (mi + 1 >= muster.size())
                return false;   // a trailing escape matches nothing
            if (ti >= text.size() || faltung(muster.at(mi + 1)) != faltung(text.at(ti)))
                return false;
            mi += 2;
            ++ti;
            continue;
        }
        if (m == QLatin1Char('%')) {
            // A run of % acts as one. A % at the end of the pattern matches whatever text is left,
            // even none.
            while (mi < muster.size() && muster.at(mi) == QLatin1Char('%'))
                ++mi;
            if (mi == muster.size())
                return true;
            // Backtracking tries every split point, including the end of the text. For example,
            // for "%er" against "Müller" the attempts k = 0 to 3 fail and k = 4 ("er") succeeds.
            // Cost grows with the number of separate % runs.
            for (int k = ti; k <= text.size(); ++k)
                if (likePasst(muster, mi, text, k, escape, mitEscape))
                    return true;
            return false;
        }
        if (ti >= text.size())
            return false;
        if (m != QLatin1Char('_') && faltung(m) != faltung(text.at(ti)))
            return false;
        ++mi;
        ++ti;
    }
    // Once the pattern is used up, the match holds only if the text is used up too.
    return ti == text.size();
}

QString textArg(sqlite3_value* v)
{
    // sqlite3_value_text is called before sqlite3_value_bytes, so the byte count is that of the
    // UTF-8 form. A null pointer becomes an empty text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p ? p : "", sqlite3_value_bytes(v));
}

// Registered under the name "like", so SQLite calls it for the LIKE operator, with the pattern as
// argv[0] and the tested text as argv[1].
void likeFunktion(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // If any argument is NULL, the result is NULL, as SQL comparisons do.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    const QString muster = textArg(argv[0]);
    const QString text = textArg(argv[1]);
    QChar escape;
    bool mitEscape = false;
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        // The escape has to be exactly one UTF-16 unit. An empty or longer escape raises an SQL
        // error instead of a result.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
        mitEscape = true;
    }
    sqlite3_result_int(ctx, likePasst(muster, 0, text, 0, escape, mitEscape) ? 1 : 0);
}

// ---- Errors -----------------------------------------------------------------------
// A database file that is not there (or no file): the engine's "cannot
// open", so that the message tables describe it in the program's language;
// a folder in the file's place is named as such.
AppError keineDatei(const QString& pfad)
{
    // Builds the error without touching any connection, using only SQLite's static message for the
    // chosen code.
    const int code = QFileInfo(pfad).isDir() ? SQLITE_CANTOPEN_ISDIR : SQLITE_CANTOPEN;
    const QString worte = QString::fromUtf8(sqlite3_errstr(code));
    return AppError(fehler::kDatenbankNichtGeoeffnet, worte + QStringLiteral(" (") + pfad + QLatin1Char(')'))
        .mitEngineCode(code, worte);
}

// Maps a SQLite failure to the program's error numbers. It tries the extended code first, then the
// primary code, then the English message prefix. For example a UNIQUE violation gives 3022, while
// any other constraint failure falls through to kDatenbankFehler.
int32_t fehlerNummer(sqlite3* db, int rc)
{
    // Without a handle (an open that failed early) there is no extended code or message, so rc
    // itself is used.
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return 3022;   // duplicate value in index
    case SQLITE_CONSTRAINT_NOTNULL: return 3314;       // field cannot be empty
    default: break;
    }
    // Masking with 0xff reduces an extended code to its primary one, so every BUSY or LOCKED
    // variant lands on 3218.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return 3343;                  // unrecognised database format
    case SQLITE_CANTOPEN: return fehler::kDatenbankNichtGeoeffnet;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return 3218;                   // locked by another user
    case SQLITE_READONLY: return 3051;                 // cannot open for writing
    default: break;
    }
    // These checks depend on SQLite's English message text, not on a result code.
    if (msg.startsWith(QLatin1String("no such table")))
        return fehler::kTabelleNichtGefunden;
    if (msg.startsWith(QLatin1String("no such column")))
        return 3061;                                   // too few parameters (unknown name)
    return fehler::kDatenbankFehler;
}

[[noreturn]] void wirf(sqlite3* db, int rc, const QString& sql = QString())
{
    // With a handle, the connection's own message is used, which names the table or column.
    // Without one, only the generic text for rc is available.
    QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const int32_t nummer = fehlerNummer(db, rc);
    // The description is SQLite's English message with its result code: a box
    // describes it anew in the program's language (fnc_FehlerText); the
    // statement that failed goes to the log.
    if (!sql.isEmpty())
        qWarning("tamrix408: database error %d: %s; statement: %s", int(nummer), qUtf8Printable(text),
                 qUtf8Printable(sql.simplified()));
    // The engine code kept with the error is the extended one when a handle exists.
    throw AppError(nummer, text).mitEngineCode(db ? sqlite3_extended_errcode(db) : rc, text);
}

// A prepared statement that finalizes itself.
struct Anweisung {
    // sqlite3_finalize on a null pointer does nothing, so an Anweisung that never got a statement
    // is destroyed harmlessly.
    sqlite3_stmt* st = nullptr;
    ~Anweisung() { sqlite3_finalize(st); }
};

// Binds one QVariant by its type. Both an invalid and a null variant become SQL NULL. Any bind
// failure is thrown without the statement text.
void binde(sqlite3* db, sqlite3_stmt* st, int pos, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (v.isNull() || !v.isValid()) {
        rc = sqlite3_bind_null(st, pos);
    } else {
        switch (v.typeId()) {
        // true is stored as -1 and false as 0. Reading the column back through spalte gives an
        // int, not a bool.
        case QMetaType::Bool: rc = sqlite3_bind_int(st, pos, v.toBool() ? -1 : 0); break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar: rc = sqlite3_bind_int64(st, pos, v.toLongLong()); break;
        case QMetaType::ULongLong: rc = sqlite3_bind_int64(st, pos, qint64(v.toULongLong())); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(st, pos, v.toDouble()); break;
        // Dates and times are stored as text in the fixed form yyyy-MM-dd HH:mm:ss, which sorts in
        // time order as plain text.
        case QMetaType::QDate: {
            const QByteArray t = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because t is destroyed
            // at the end of this block.
            rc = sqlite3_bind_text(st, pos, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(st, pos, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QTime: {
            const QByteArray t = v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(st, pos, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        // Every other type is bound as its toString() text.
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, pos, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        wirf(db, rc);
}

// Prepares one statement from `sql` (starting at `rest`) and binds `params`.
// Leaves `rest` after the statement. Returns nullptr at the end of the text.
sqlite3_stmt* bereite(sqlite3* db, const QByteArray& sql, const char*& rest, const Params& params)
{
    sqlite3_stmt* st = nullptr;
    const char* ende = sql.constData() + sql.size();
    const char* anfang = rest;
    // Passing the length means the text needs no NUL terminator. rest is moved past the statement
    // just parsed.
    const int rc = sqlite3_prepare_v2(db, rest, int(ende - rest), &st, &rest);
    if (rc != SQLITE_OK)
        wirf(db, rc, QString::fromUtf8(anfang, int(ende - anfang)));
    // A null statement without an error means only whitespace or comments were left.
    if (!st)
        return nullptr;
    const int n = sqlite3_bind_parameter_count(st);
    // SQLite reports the largest placeholder index. So "a = ?1 OR b = ?1" needs one value and "?3"
    // alone needs three.
    if (n != int(params.size())) {
        sqlite3_finalize(st);
        throw AppError(3061, QStringLiteral("Anzahl der Parameter stimmt nicht: %1 erwartet, %2 übergeben.")
                                 .arg(n).arg(params.size()));
    }
    for (int i = 0; i < n; ++i) {
        try {
            // SQLite counts bind positions from 1, while params is indexed from 0.
            binde(db, st, i + 1, params[size_t(i)]);
        } catch (...) {
            // The caller never receives the pointer, so the statement has to be finalized here
            // before rethrowing.
            sqlite3_finalize(st);
            throw;
        }
    }
    return st;
}

// Picks the Qt type from the storage class of this row's value, not from the declared column type.
// An integer within int range becomes int and anything larger becomes qlonglong, so 3000000000
// arrives as qlonglong.
QVariant spalte(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st, i);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
        return QVariant(QByteArray(p ? p : "", sqlite3_column_bytes(st, i)));
    }
    // The default case covers SQLITE_TEXT.
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return QVariant(QString::fromUtf8(p ? p : "", sqlite3_column_bytes(st, i)));
    }
    }
}

// Checks names that attach and detach put into SQL inside double quotes. Only letters (Unicode
// ones included), digits and '_' pass, the first character must not be a digit, and an empty name
// is refused.
bool istBezeichner(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return !s.at(0).isDigit();
}

}  // namespace

// ---- Comparison ------------------------------------------------------------------

int deutscherVergleich(const QString& a, const QString& b)
{
    // Texts that fold alike are equal no matter how their letters differ in case.
    const QString fa = faltung(a), fb = faltung(b);
    if (fa == fb)
        return 0;
    // "Äpfel" against "Apfel" has the same base "apfel", so the second level decides: 'ä' (U+00E4)
    // is above 'a', and "Apfel" comes first. In the same way "Strasse" comes before "Straße".
    const int primär = vergleicheCodes(basis(fa), basis(fb));
    if (primär != 0)
        return primär;
    return vergleicheCodes(fa, fb);
}

// ---- Recordset -------------------------------------------------------------------

Recordset::Recordset(QStringList namen, std::vector<std::vector<QVariant>> zeilen)
    : m_namen(std::move(namen)), m_zeilen(std::move(zeilen)), m_pos(0)
{
}

namespace {
[[noreturn]] void keinDatensatz()
{
    // The single error for any row access or move that finds no current row.
    throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz."));
}
}  // namespace

void Recordset::MoveFirst()
{
    // Only an empty set refuses MoveFirst and MoveLast. After either one on a non-empty set, the
    // position is a real row.
    if (m_zeilen.empty())
        keinDatensatz();
    m_pos = 0;
}

void Recordset::MoveLast()
{
    if (m_zeilen.empty())
        keinDatensatz();
    m_pos = int(m_zeilen.size()) - 1;
}

void Recordset::MoveNext()
{
    // From the last row this moves one past it, which is the EOF position. A further call throws.
    if (EOF_())
        keinDatensatz();
    ++m_pos;
}

void Recordset::MovePrevious()
{
    // From the first row this steps to -1, before the first row. A further call throws.
    if (m_pos < 0 || m_zeilen.empty())
        keinDatensatz();
    --m_pos;
}

QString Recordset::FieldName(int position) const
{
    if (position < 0 || position >= m_namen.size())
        throw AppError(fehler::kElementNichtGefunden,
                       QStringLiteral("Element in dieser Auflistung nicht gefunden."));
    return m_namen.at(position);
}

QVariant Recordset::field(int position) const
{
    // The column is checked before the row, so a bad column number reports a missing element even
    // when the set is empty.
    if (position < 0 || position >= m_namen.size())
        throw AppError(fehler::kElementNichtGefunden,
                       QStringLiteral("Element in dieser Auflistung nicht gefunden."));
    if (m_pos < 0 || m_pos >= int(m_zeilen.size()))
        keinDatensatz();
    return m_zeilen[size_t(m_pos)][size_t(position)];
}

QVariant Recordset::field(const QString& name) const
{
    // Column names are matched with the German order, so they match ignoring case. If several
    // columns share a name, for example from a join, the first one wins.
    for (int i = 0; i < m_namen.size(); ++i)
        if (deutscherVergleich(m_namen.at(i), name) == 0)
            return field(i);
    throw AppError(fehler::kElementNichtGefunden,
                   QStringLiteral("Element in dieser Auflistung nicht gefunden: %1").arg(name));
}

// ---- Cursor ----------------------------------------------------------------------

Cursor::Cursor(sqlite3* db, sqlite3_stmt* st) : m_db(db), m_st(st)
{
    // Names are read once from the prepared statement, so FieldName still works after the cursor
    // has reached EOF and finalized.
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i)
        m_namen << QString::fromUtf8(sqlite3_column_name(st, i));
    // The first step runs in the constructor, so a new cursor already stands on the first row or
    // is at EOF. If that step fails, the statement is closed before the exception leaves the
    // constructor.
    schritt();
}

Cursor::~Cursor() { Close(); }

Cursor::Cursor(Cursor&& o) noexcept : m_db(o.m_db), m_st(o.m_st), m_namen(std::move(o.m_namen))
{
    // Only the statement pointer has to be cleared, because it is what the destructor finalizes.
    o.m_st = nullptr;
}

Cursor& Cursor::operator=(Cursor&& o) noexcept
{
    if (this != &o) {
        // The statement this cursor holds is finalized before the other cursor's is taken over.
        Close();
        m_db = o.m_db;
        m_st = o.m_st;
        m_namen = std::move(o.m_namen);
        o.m_st = nullptr;
    }
    return *this;
}

void Cursor::Close()
{
    // Because finalizing a null statement does nothing, Close can be called again and again.
    sqlite3_finalize(m_st);
    m_st = nullptr;
}

// Steps to the next row; at the end (or on an error) the statement is
// finalized, so that EOF holds nothing of the file.
void Cursor::schritt()
{
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return;
    Close();
    // The statement is finalized before the error is thrown, so the throw leaves no open statement
    // behind.
    if (rc != SQLITE_DONE)
        wirf(m_db, rc);
}

void Cursor::MoveNext()
{
    if (EOF_())
        keinDatensatz();
    schritt();
}

void Cursor::spalteGültig(int position) const
{
    if (position < 0 || position >= m_namen.size())
        throw AppError(fehler::kElementNichtGefunden,
                       QStringLiteral("Element in dieser Auflistung nicht gefunden."));
    if (EOF_())
        keinDatensatz();
}

QString Cursor::FieldName(int position) const
{
    if (position < 0 || position >= m_namen.size())
        throw AppError(fehler::kElementNichtGefunden,
                       QStringLiteral("Element in dieser Auflistung nicht gefunden."));
    return m_namen.at(position);
}

QVariant Cursor::field(int position) const
{
    spalteGültig(position);
    // Values are read live from the current row, so they belong to the row the cursor stands on
    // when field is called.
    return spalte(m_st, position);
}

QVariant Cursor::field(const QString& name) const
{
    for (int i = 0; i < m_namen.size(); ++i)
        if (deutscherVergleich(m_namen.at(i), name) == 0)
            return field(i);
    throw AppError(fehler::kElementNichtGefunden,
                   QStringLiteral("Element in dieser Auflistung nicht gefunden: %1").arg(name));
}

bool Cursor::isNull(int position) const
{
    spalteGültig(position);
    return sqlite3_column_type(m_st, position) == SQLITE_NULL;
}

QString Cursor::text(int position) const
{
    spalteGültig(position);
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, position));
    return QString::fromUtf8(p ? p : "", sqlite3_column_bytes(m_st, position));
}

QByteArrayView Cursor::utf8(int position) const
{
    spalteGültig(position);
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, position));
    // The view points into SQLite's memory. It stays valid only until the cursor steps or closes.
    return p ? QByteArrayView(p, sqlite3_column_bytes(m_st, position)) : QByteArrayView("", 0);
}

// ---- Datenbank -------------------------------------------------------------------

Datenbank::Datenbank(sqlite3* db, QString pfad) : m_db(db), m_pfad(std::move(pfad)) {}

Datenbank::~Datenbank() { Close(); }

namespace {
// Milliseconds a statement waits on another connection's lock before failing with BUSY.
constexpr int kBusyWarteMs = 2000;
}  // namespace

std::unique_ptr<Datenbank> Datenbank::open(const QString& pfad, bool create)
{
    // Without create, a missing path is reported by keineDatei with the path, and no SQLite call
    // is made.
    if (!create && !QFileInfo(pfad).isFile())
        throw keineDatei(pfad);
    std::unique_ptr<Datenbank> d =
        verbinde(pfad, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
    // The journal is deleted after each transaction so that no side file
    // outlives Close().
    d->execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return d;
}

std::unique_ptr<Datenbank> Datenbank::openReadOnly(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile())
        throw keineDatei(pfad);
    return verbinde(pfad, SQLITE_OPEN_READONLY);
}

std::unique_ptr<Datenbank> Datenbank::verbinde(const QString& pfad, int flags)
{
    sqlite3* db = nullptr;
    // sqlite3_open_v2 takes a UTF-8 path. It can return a handle even on failure, which is why the
    // close below follows.
    const int rc = sqlite3_open_v2(pfad.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        const int32_t nr = fehlerNummer(db, rc);
        int engine = db ? sqlite3_extended_errcode(db) : rc;
        // The engine says only that it cannot open; a folder there is named.
        if (engine == SQLITE_CANTOPEN && QFileInfo(pfad).isDir())
            engine = SQLITE_CANTOPEN_ISDIR;
        sqlite3_close(db);
        qWarning("tamrix408: database %s not opened: %s", qUtf8Printable(pfad), qUtf8Printable(text));
        throw AppError(nr, text + QStringLiteral(" (") + pfad + QLatin1Char(')')).mitEngineCode(engine, text);
    }
    // Turns on extended result codes, so the first switch in fehlerNummer can tell UNIQUE or NOT
    // NULL violations apart.
    sqlite3_extended_result_codes(db, 1);
    // The owner is created before the checks below, so if one of them throws, the connection is
    // closed by the destructor.
    std::unique_ptr<Datenbank> d(new Datenbank(db, pfad));
    sqlite3_busy_timeout(db, kBusyWarteMs);
    // Registers the collation that SQL uses through COLLATE DE.
    sqlite3_create_collation(db, "DE", SQLITE_UTF8, nullptr, collationDE);
    const int fl = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Registering "like" with two and three arguments replaces SQLite's built-in LIKE, with and
    // without ESCAPE.
    sqlite3_create_function(db, "like", 2, fl, nullptr, likeFunktion, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, fl, nullptr, likeFunktion, nullptr, nullptr);
    // Reading the schema proves that the file is a database at all.
    d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return d;
}

void Datenbank::Close()
{
    if (!m_db)
        return;
    // sqlite3_close fails while statements are still unfinalized, for example from a live Cursor.
    // sqlite3_close_v2 then defers the close until they are finalized.
    if (sqlite3_close(m_db) != SQLITE_OK)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

namespace {
void offen(sqlite3* db)
{
    // After Close the handle is null, and every operation that checks it throws 3420 instead of
    // passing null to SQLite.
    if (!db)
        throw AppError(3420, QStringLiteral("Objekt ist ungültig oder nicht mehr festgelegt."));
}
}  // namespace

// Runs every statement in the text, one after another. Only the first one gets params, so later
// statements must not contain placeholders, or bereite throws 3061. The result is sqlite3_changes
// of the last statement; for example "INSERT …; DELETE …" returns the DELETE's count.
int Datenbank::execute(const QString& sql, const Params& params)
{
    offen(m_db);
    // The test seam runs before anything is prepared, so an injected error leaves the database
    // untouched.
    fehlerSeam(sql);
    const QByteArray text = sql.toUtf8();
    const char* rest = text.constData();
    int geaendert = 0;
    bool erste = true;
    for (;;) {
        Anweisung a;
        a.st = bereite(m_db, text, rest, erste ? params : Params{});
        if (!a.st)
            break;
        erste = false;
        int rc;
        // Any rows a statement yields are stepped through and discarded.
        while ((rc = sqlite3_step(a.st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            wirf(m_db, rc, QString::fromUtf8(sqlite3_sql(a.st)));
        geaendert = sqlite3_changes(m_db);
    }
    return geaendert;
}

// Only the first statement of the text is prepared; the rest is ignored. Every row is read into
// memory, and the statement is finalized by Anweisung when this function returns or throws.
Recordset Datenbank::openSnapshot(const QString& sql, const Params& params)
{
    offen(m_db);
    fehlerSeam(sql);
    const QByteArray text = sql.toUtf8();
    const char* rest = text.constData();
    Anweisung a;
    a.st = bereite(m_db, text, rest, params);
    if (!a.st)
        throw AppError(fehler::kDatenbankFehler, QStringLiteral("Leere Abfrage."));
    const int n = sqlite3_column_count(a.st);
    QStringList namen;
    for (int i = 0; i < n; ++i)
        namen << QString::fromUtf8(sqlite3_column_name(a.st, i));
    std::vector<std::vector<QVariant>> zeilen;
    int rc;
    while ((rc = sqlite3_step(a.st)) == SQLITE_ROW) {
        std::vector<QVariant> z;
        z.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            z.push_back(spalte(a.st, i));
        zeilen.push_back(std::move(z));
    }
    if (rc != SQLITE_DONE)
        wirf(m_db, rc, sql);
    return Recordset(std::move(namen), std::move(zeilen));
}

Cursor Datenbank::openForwardOnly(const QString& sql, const Params& params)
{
    offen(m_db);
    fehlerSeam(sql);
    const QByteArray text = sql.toUtf8();
    const char* rest = text.constData();
    sqlite3_stmt* st = bereite(m_db, text, rest, params);
    if (!st)
        throw AppError(fehler::kDatenbankFehler, QStringLiteral("Leere Abfrage."));
    return Cursor(m_db, st);   // the cursor finalizes the statement, also when its first step fails
}

// Returns the first column of the first row, or an invalid QVariant when there are no rows.
QVariant Datenbank::scalar(const QString& sql, const Params& params)
{
    Recordset rs = openSnapshot(sql, params);
    if (rs.RecordCount() == 0 || rs.FieldCount() == 0)
        return QVariant();
    return rs.field(0);
}

qint64 Datenbank::lastInsertId() const
{
    offen(m_db);
    return sqlite3_last_insert_rowid(m_db);
}

QStringList Datenbank::tableNames() const
{
    // Queries go through non-const members because fehlerSeam can change its counter.
    auto* self = const_cast<Datenbank*>(this);
    Recordset rs = self->openSnapshot(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND substr(name,1,7)<>'sqlite_' "
        "ORDER BY name COLLATE DE"));
    QStringList r;
    for (const auto& z : rs.rows())
        r << z[0].toString();
    return r;
}

bool Datenbank::hasTable(const QString& name) const
{
    auto* self = const_cast<Datenbank*>(this);
    // NOCASE ignores case only for ASCII letters, so for this check "ÄRGER" and "ärger" are
    // different names.
    return self->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' "
                                       "AND name = ?1 COLLATE NOCASE"),
                        {name}).toInt() > 0;
}

QStringList Datenbank::columnNames(const QString& table) const
{
    auto* self = const_cast<Datenbank*>(this);
    if (!hasTable(table))
        throw AppError(fehler::kElementNichtGefunden,
                       QStringLiteral("Element in dieser Auflistung nicht gefunden: %1").arg(table));
    Recordset rs = self->openSnapshot(QStringLiteral("SELECT name FROM pragma_table_info(?1) ORDER BY cid"),
                                      {table});
    QStringList r;
    for (const auto& z : rs.rows())
        r << z[0].toString();
    return r;
}

void Datenbank::attach(const QString& pfad, const QString& alias)
{
    // The alias cannot be a bound parameter, so it goes into the text only after istBezeichner.
    // The path is bound as ?1.
    if (!istBezeichner(alias))
        throw AppError(fehler::kDatenbankFehler, QStringLiteral("Ungültiger Name: %1").arg(alias));
    if (!QFileInfo(pfad).isFile())
        throw keineDatei(pfad);
    execute(QStringLiteral("ATTACH DATABASE ?1 AS \"%1\"").arg(alias), {pfad});
    try {
        // Reading the attached schema proves the file is a database. If this or the journal
        // setting fails, the alias is detached again. An error from detach is swallowed so that
        // the first error is the one thrown.
        scalar(QStringLiteral("SELECT count(*) FROM \"%1\".sqlite_master").arg(alias));
        execute(QStringLiteral("PRAGMA \"%1\".journal_mode=DELETE").arg(alias));
    } catch (...) {
        try {
            detach(alias);
        } catch (...) {
        }
        throw;
    }
}

void Datenbank::detach(const QString& alias)
{
    if (!istBezeichner(alias))
        throw AppError(fehler::kDatenbankFehler, QStringLiteral("Ungültiger Name: %1").arg(alias));
    execute(QStringLiteral("DETACH DATABASE \"%1\"").arg(alias));
}

void Datenbank::beginTransaction() { execute(QStringLiteral("BEGIN")); }

void Datenbank::commit()
{
    try {
        // On failure the open transaction is rolled back by zurückAufAutocommit before the error
        // is passed on.
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        zurückAufAutocommit();
        throw;
    }
}

void Datenbank::rollback() { execute(QStringLiteral("ROLLBACK")); }

// SQLite is out of autocommit mode exactly while a transaction is open. A closed database counts
// as having no transaction.
bool Datenbank::inTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

// A commit that fails with a busy lock leaves the transaction open (SQLite
// lets the caller retry); this program never retries, it rolls back. A
// rollback needs no lock that another connection could hold.
void Datenbank::zurückAufAutocommit() noexcept
{
    if (!inTransaction())
        return;
    try {
        // Errors are swallowed here because the function is noexcept.
        execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
}

void Datenbank::setBusyTimeout(int ms)
{
    offen(m_db);
    sqlite3_busy_timeout(m_db, ms);
}

bool Datenbank::schreibbar()
{
    offen(m_db);
    // A connection opened read-only, or onto a read-only file, is not writable.
    if (sqlite3_db_readonly(m_db, "main") == 1)
        return false;
    // While a transaction is already open, no probe is made and the connection is taken as
    // writable.
    if (inTransaction())
        return true;
    // A change that is rolled back at once: it has to create the journal
    // beside the file, which a read-only folder refuses.
    bool ja = true;
    try {
        execute(QStringLiteral("BEGIN IMMEDIATE"));
        // Writes the current user_version back unchanged. This is a real write, so it needs the
        // journal, yet after the rollback nothing has changed.
        execute(QStringLiteral("PRAGMA user_version = %1").arg(userVersion()));
    } catch (const AppError& e) {
        // An AppError other than 3218 means not writable, while 3218 (another connection holds the
        // lock) is taken as writable.
        ja = e.nummer() == 3218;   // locked by another program: no answer
    }
    // The probe transaction is always rolled back, whether or not a step failed.
    zurückAufAutocommit();
    return ja;
}

int Datenbank::userVersion() const
{
    return const_cast<Datenbank*>(this)->scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

// The number is written directly into the statement text.
void Datenbank::setUserVersion(int v) { execute(QStringLiteral("PRAGMA user_version = %1").arg(v)); }

void Datenbank::failStatementsContaining(const QString& teil, int32_t nummer, int abDem)
{
    m_fehlerTeil = teil;
    m_fehlerNummer = nummer;
    // From the abDem-th matching statement on, every matching statement fails. For example abDem =
    // 3 lets two through, and abDem of 1 or less fails the first one.
    m_fehlerNochFrei = std::max(0, abDem - 1);
}

void Datenbank::fehlerSeam(const QString& sql)
{
    // An empty part turns the seam off. Matching ignores case and looks for the part anywhere in
    // the SQL.
    if (m_fehlerTeil.isEmpty() || !sql.contains(m_fehlerTeil, Qt::CaseInsensitive))
        return;
    if (m_fehlerNochFrei > 0) {
        --m_fehlerNochFrei;
        return;
    }
    // Once the counter is at 0 it stays there, so every later matching statement throws as well.
    throw AppError(m_fehlerNummer, QStringLiteral("Testfehler in: %1").arg(sql));
}

// ---- Transaktion -----------------------------------------------------------------
// Every scope is a savepoint, so scopes nest; the outermost one begins and ends
// the transaction.

namespace {
// The name comes from the scope object's address in hex. This keeps it distinct among scopes that
// are alive at the same time, even when they are nested.
QString savepointName(const void* p) { return QStringLiteral("tx_%1").arg(quintptr(p), 0, 16); }
}  // namespace

// The scope is recorded as outermost before SAVEPOINT runs. Outside a transaction, SAVEPOINT
// itself begins one.
Transaktion::Transaktion(Datenbank& db) : m_db(db), m_äußerste(!db.inTransaction())
{
    m_db.execute(QStringLiteral("SAVEPOINT ") + savepointName(this));
}

void Transaktion::commit()
{
    // m_fertig makes a second commit do nothing.
    if (m_fertig)
        return;
    try {
        // Releasing an inner savepoint only merges its changes into the enclosing one. Nothing is
        // written until the outermost release.
        m_db.execute(QStringLiteral("RELEASE ") + savepointName(this));
    } catch (...) {
        // Releasing the outermost savepoint is the commit. When it fails,
        // nothing of the transaction stays, and the caller hears of it.
        if (m_äußerste) {
            m_fertig = true;
            m_db.zurückAufAutocommit();
        }
        throw;
    }
    m_fertig = true;
}

Transaktion::~Transaktion()
{
    // A committed scope, or one whose database has already been closed, has nothing to undo.
    if (m_fertig || !m_db.isOpen())
        return;
    // A failed statement may already have ended the transaction (SQLite rolls
    // back on some errors); then there is nothing left to undo.
    if (!m_db.inTransaction())
        return;
    if (m_äußerste) {
        // Rolling back to the savepoint and releasing it would be a commit,
        // which another program's lock can refuse: roll back the whole.
        m_db.zurückAufAutocommit();
        return;
    }
    try {
        const QString n = savepointName(this);
        // ROLLBACK TO undoes this scope's changes but leaves the savepoint open, so RELEASE
        // removes it while the enclosing transaction carries on. Errors are swallowed because this
        // is a destructor.
        m_db.execute(QStringLiteral("ROLLBACK TO ") + n);
        m_db.execute(QStringLiteral("RELEASE ") + n);
    } catch (...) {
    }
}

// ---- Schema ----------------------------------------------------------------------

void migrate(Datenbank& db, const std::vector<SchemaSchritt>& schritte)
{
    // Versions must rise strictly. For example 1, 2, 2 throws at the second 2, before anything
    // runs.
    int vorige = 0;
    for (const auto& s : schritte) {
        if (s.version <= vorige)
            throw AppError(fehler::kDatenbankFehler,
                           QStringLiteral("Schemaschritte nicht aufsteigend: %1").arg(s.version));
        vorige = s.version;
    }
    // A database whose version is newer than the last known step is refused, with error 3343.
    if (!schritte.empty() && db.userVersion() > schritte.back().version)
        throw AppError(3343, QStringLiteral("Die Datenbank hat die Version %1; dieses Programm kennt nur bis %2.")
                                 .arg(db.userVersion())
                                 .arg(schritte.back().version));
    // Each pending step runs in its own transaction together with its version update. A failing
    // step therefore undoes both, while the steps before it stay committed. userVersion is read
    // anew on every pass.
    for (const auto& s : schritte) {
        if (s.version <= db.userVersion())
            continue;
        Transaktion t(db);
        s.anwenden(db);
        db.setUserVersion(s.version);
        t.commit();
    }
}

bool fnc_DatenbankDateiEntfernen(const QString& pfad)
{
    auto weg = [](const QString& datei) {
        const QFileInfo info(datei);
        // A path that does not exist counts as removed. isSymLink lets a broken link be removed as
        // well, even though exists() reports false for it.
        return !(info.exists() || info.isSymLink()) || QFile::remove(datei);
    };
    bool ok = weg(pfad);
    for (const char* e : kDatenbankNebendateien)
        ok = weg(pfad + QLatin1String(e)) && ok;
    return ok;
}
