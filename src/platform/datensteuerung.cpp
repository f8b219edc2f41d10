/*
 * Holds a window's rows read from a statement through the database's forward-only cursor, a
 * current position from -1 (BOF) to RecordCount() (EOF), and a map of listeners told of every
 * re-query, move, appended page and the end. Refresh() reads all rows or only a first page;
 * weiterLesen() appends later pages, each a fresh LIMIT/OFFSET query, growing from page to page.
 * Moves and searches call it when they pass the rows held. Replaced row lists go through
 * freigeben(), which hands long ones to the global thread pool. fnc_FeldGleich() is the equality
 * the searches use.
 */
#include "platform/datensteuerung.h"
#include "platform/errors.h"
#include <QThreadPool>
#include <algorithm>
#include <iterator>
#include <memory>

namespace {
[[noreturn]] void keinDatensatz()
{
    throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz."));
}

// Number types and Bool convert directly; a text counts only when it parses as a whole after
// trimming (" 42 " gives 42, "42a" fails); every other type is not a number.
bool alsZahl(const QVariant& v, double& zahl)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Bool:
        zahl = v.toDouble();
        return true;
    case QMetaType::QString: {
        bool ok = false;
        zahl = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}
}  // namespace

bool fnc_FeldGleich(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    double x = 0, y = 0;
    // Int 5 and text "5.0" compare as numbers and are equal; "abc" against "ABC" falls through to
    // the German text comparison, which gives 0.
    if (alsZahl(a, x) && alsZahl(b, y))
        return x == y;
    return deutscherVergleich(a.toString(), b.toString()) == 0;
}

DatenSteuerung::~DatenSteuerung()
{
    // Listeners hear Ende while the rows are still held, then the rows are released.
    melden(Ereignis::Ende);
    freigeben(std::move(m_zeilen));
}

void DatenSteuerung::setRecordSource(const QString& sql, const Params& params)
{
    m_sql = sql;
    m_params = params;
}

bool DatenSteuerung::lesen(int ab, int anzahl, std::vector<std::vector<QVariant>>& ziel, QStringList* namen)
{
    // A page is the statement's rows from `ab` on; one row more tells
    // whether there are further rows. The numbers are the program's own.
    QString sql = m_sql;
    // A negative anzahl means no limit. With anzahl 1000 and ab 2000 this appends " LIMIT 1001
    // OFFSET 2000"; the 1001st row is never stored, it only makes the result true.
    if (anzahl >= 0)
        sql += QStringLiteral(" LIMIT %1 OFFSET %2").arg(qint64(anzahl) + 1).arg(ab);
    Cursor c = m_db->openForwardOnly(sql, m_params);
    if (namen)
        *namen = c.fieldNames();
    const int n = c.FieldCount();
    int gelesen = 0;
    for (; !c.EOF_(); c.MoveNext()) {
        // Returns on the extra row before storing it; the cursor's destructor ends the statement.
        if (anzahl >= 0 && gelesen == anzahl)
            return true;
        std::vector<QVariant> z;
        z.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            z.push_back(c.field(i));
        ziel.push_back(std::move(z));
        ++gelesen;
    }
    return false;
}

void DatenSteuerung::freigeben(std::vector<std::vector<QVariant>>&& zeilen)
{
    // Freeing a long list costs as much as reading it: it is done beside the
    // window's thread, which goes on at once.
    if (zeilen.size() < 2000) {
        zeilen.clear();
        return;
    }
    // The list moves into a shared pointer captured by the task, so its last reference, and the
    // freeing, is dropped on a pool thread.
    auto alt = std::make_shared<std::vector<std::vector<QVariant>>>(std::move(zeilen));
    QThreadPool::globalInstance()->start([alt]() mutable { alt.reset(); });
}

void DatenSteuerung::Refresh()
{
    std::vector<std::vector<QVariant>> neu;
    QStringList namen;
    bool weitere = false;
    if (!m_sql.isEmpty()) {
        if (!m_db)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Keine Datenbank für die Datensteuerung."));
        // m_seite 0 passes -1, which reads every row.
        weitere = lesen(0, m_seite > 0 ? m_seite : -1, neu, &namen);
    }
    // Swapping only after lesen() succeeded keeps the old rows when the query throws.
    std::swap(m_zeilen, neu);
    freigeben(std::move(neu));
    m_namen = namen;
    m_alleGelesen = !weitere;
    // Page growth starts again from the configured page size.
    m_nächsteSeite = m_seite;
    m_pos = 0;
    m_keinTreffer = false;
    melden(Ereignis::NeuGelesen);
}

int DatenSteuerung::weiterLesen()
{
    if (m_alleGelesen || m_sql.isEmpty() || !m_db)
        return 0;
    // With m_seite 500 the pages read on are 1000, 2000, 4000 rows and so on, never more than
    // 1048576; a zero size starts at 1000.
    m_nächsteSeite = m_nächsteSeite > 0 ? std::min(m_nächsteSeite * 2, 1 << 20) : 1000;
    const size_t vorher = m_zeilen.size();
    std::vector<std::vector<QVariant>> neu;
    // The offset is the number of rows already held, so the page continues where the last one
    // stopped.
    const bool weitere = lesen(int(vorher), m_nächsteSeite, neu, nullptr);
    m_zeilen.insert(m_zeilen.end(), std::make_move_iterator(neu.begin()), std::make_move_iterator(neu.end()));
    m_alleGelesen = !weitere;
    const int dazu = int(m_zeilen.size() - vorher);
    if (dazu > 0)
        melden(Ereignis::Angehängt);
    return dazu;
}

void DatenSteuerung::allesLesen()
{
    // Stops when a page adds nothing, even if m_alleGelesen was not set.
    while (!m_alleGelesen && weiterLesen() > 0) {
    }
}

int DatenSteuerung::gesamtZahl()
{
    if (m_alleGelesen || m_sql.isEmpty() || !m_db)
        return RecordCount();
    // The same parameters are bound to the wrapped statement; the database counts without any row
    // being read here.
    const QVariant n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM (") + m_sql + QStringLiteral(")"), m_params);
    return n.toInt();
}

void DatenSteuerung::leeren()
{
    m_sql.clear();
    m_params.clear();
    freigeben(std::move(m_zeilen));
    // The moved-from vector is cleared so it is empty, not merely valid.
    m_zeilen.clear();
    m_namen.clear();
    m_alleGelesen = true;
    m_pos = 0;
    melden(Ereignis::NeuGelesen);
}

void DatenSteuerung::setAbsolutePosition(int zeile)
{
    // Reads pages until row `zeile` is held or nothing more comes.
    while (zeile >= RecordCount() && !m_alleGelesen && weiterLesen() > 0) {
    }
    if (zeile < 0 || zeile >= RecordCount())
        throw AppError(fehler::kUngueltigesArgument, QStringLiteral("Ungültiges Argument."));
    m_pos = zeile;
    melden(Ereignis::Bewegt);
}

void DatenSteuerung::MoveFirst()
{
    if (RecordCount() == 0)
        keinDatensatz();
    m_pos = 0;
    melden(Ereignis::Bewegt);
}

void DatenSteuerung::MoveLast()
{
    allesLesen();
    if (RecordCount() == 0)
        keinDatensatz();
    m_pos = RecordCount() - 1;
    melden(Ereignis::Bewegt);
}

void DatenSteuerung::MoveNext()
{
    if (EOF_())
        keinDatensatz();
    // Reading on before the step keeps the last held row from looking like EOF while rows remain
    // in the statement.
    if (m_pos + 1 >= RecordCount() && !m_alleGelesen)
        weiterLesen();
    ++m_pos;
    melden(Ereignis::Bewegt);
}

void DatenSteuerung::MovePrevious()
{
    if (BOF())
        keinDatensatz();
    --m_pos;
    melden(Ereignis::Bewegt);
}

void DatenSteuerung::Move(int k)
{
    if (k == 0)
        return;
    if (BOF() || EOF_())
        keinDatensatz();
    // long long keeps m_pos + k from overflowing int.
    const long long ziel = (long long)m_pos + k;
    while (ziel >= RecordCount() && !m_alleGelesen && weiterLesen() > 0) {
    }
    // Clamps past the ends: from row 2 with k = -5 the position is -1 (BOF); past the last row it
    // is RecordCount() (EOF).
    m_pos = ziel < 0 ? -1 : (ziel > RecordCount() ? RecordCount() : int(ziel));
    melden(Ereignis::Bewegt);
}

bool DatenSteuerung::FindFirst(const QString& feld, const QVariant& gesucht) { return finde(feld, gesucht, false); }

bool DatenSteuerung::FindLast(const QString& feld, const QVariant& gesucht) { return finde(feld, gesucht, true); }

bool DatenSteuerung::finde(const QString& feld, const QVariant& gesucht, bool vonHinten)
{
    const int s = feldPosition(feld);
    if (s < 0)
        throw AppError(fehler::kElementNichtGefunden,
                       QStringLiteral("Element in dieser Auflistung nicht gefunden: %1").arg(feld));
    // The whole result is read first, so the search covers every row of the statement.
    allesLesen();
    const auto& zeilen = m_zeilen;
    const int n = int(zeilen.size());
    for (int k = 0; k < n; ++k) {
        const int i = vonHinten ? n - 1 - k : k;
        if (fnc_FeldGleich(zeilen[size_t(i)][size_t(s)], gesucht)) {
            m_keinTreffer = false;
            m_pos = i;
            melden(Ereignis::Bewegt);
            return true;
        }
    }
    // On a miss the current row stays where it was.
    m_keinTreffer = true;
    return false;
}

int DatenSteuerung::feldPosition(const QString& name) const
{
    const QStringList& namen = m_namen;
    for (int i = 0; i < namen.size(); ++i)
        if (deutscherVergleich(namen.at(i), name) == 0)
            return i;
    return -1;
}

void DatenSteuerung::aktuelleZeilePrüfen() const
{
    if (BOF() || EOF_())
        keinDatensatz();
}

QVariant DatenSteuerung::field(const QString& name) const
{
    const int s = feldPosition(name);
    if (s < 0)
        throw AppError(fehler::kElementNichtGefunden,
                       QStringLiteral("Element in dieser Auflistung nicht gefunden: %1").arg(name));
    return field(s);
}

QVariant DatenSteuerung::field(int position) const
{
    // The column is checked before the row, so an unknown position raises this error even at BOF
    // or EOF.
    if (position < 0 || position >= m_namen.size())
        throw AppError(fehler::kElementNichtGefunden,
                       QStringLiteral("Element in dieser Auflistung nicht gefunden."));
    aktuelleZeilePrüfen();
    return m_zeilen[size_t(m_pos)][size_t(position)];
}

QVariant DatenSteuerung::wert(int zeile, const QString& feld) const
{
    const int s = feldPosition(feld);
    // Unlike field(), an unknown field or row gives Null instead of raising.
    if (s < 0 || zeile < 0 || zeile >= RecordCount())
        return {};
    return m_zeilen[size_t(zeile)][size_t(s)];
}

int DatenSteuerung::beobachten(Beobachter b)
{
    // Ids count up from 1 and are not reused after nichtMehrBeobachten().
    const int id = m_nächsteId++;
    m_beobachter.emplace(id, std::move(b));
    return id;
}

void DatenSteuerung::nichtMehrBeobachten(int id) { m_beobachter.erase(id); }

void DatenSteuerung::melden(Ereignis e)
{
    // A listener may stop listening while it is told.
    const auto kopie = m_beobachter;
    // Iterating a copy lets a listener remove itself or others; the count check skips those
    // removed earlier in the same round, and listeners added during it are first told next time.
    for (const auto& [id, b] : kopie)
        if (m_beobachter.count(id))
            b(e);
}
