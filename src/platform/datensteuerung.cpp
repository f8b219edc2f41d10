#include "platform/datensteuerung.h"
#include "platform/errors.h"

namespace {
[[noreturn]] void keinDatensatz()
{
    throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz."));
}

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
    if (alsZahl(a, x) && alsZahl(b, y))
        return x == y;
    return deutscherVergleich(a.toString(), b.toString()) == 0;
}

DatenSteuerung::~DatenSteuerung() { melden(Ereignis::Ende); }

void DatenSteuerung::setRecordSource(const QString& sql, const Params& params)
{
    m_sql = sql;
    m_params = params;
}

void DatenSteuerung::Refresh()
{
    Recordset neu;
    if (!m_sql.isEmpty()) {
        if (!m_db)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Keine Datenbank für die Datensteuerung."));
        neu = m_db->openSnapshot(m_sql, m_params);
    }
    m_rs = std::move(neu);
    m_pos = 0;
    m_keinTreffer = false;
    melden(Ereignis::NeuGelesen);
}

void DatenSteuerung::leeren()
{
    m_sql.clear();
    m_params.clear();
    m_rs = Recordset();
    m_pos = 0;
    melden(Ereignis::NeuGelesen);
}

void DatenSteuerung::setAbsolutePosition(int zeile)
{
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
    if (RecordCount() == 0)
        keinDatensatz();
    m_pos = RecordCount() - 1;
    melden(Ereignis::Bewegt);
}

void DatenSteuerung::MoveNext()
{
    if (EOF_())
        keinDatensatz();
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
    const long long ziel = (long long)m_pos + k;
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
    const auto& zeilen = m_rs.rows();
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
    m_keinTreffer = true;
    return false;
}

int DatenSteuerung::feldPosition(const QString& name) const
{
    const QStringList& namen = m_rs.fieldNames();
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
    if (position < 0 || position >= m_rs.FieldCount())
        throw AppError(fehler::kElementNichtGefunden,
                       QStringLiteral("Element in dieser Auflistung nicht gefunden."));
    aktuelleZeilePrüfen();
    return m_rs.rows()[size_t(m_pos)][size_t(position)];
}

QVariant DatenSteuerung::wert(int zeile, const QString& feld) const
{
    const int s = feldPosition(feld);
    if (s < 0 || zeile < 0 || zeile >= RecordCount())
        return {};
    return m_rs.rows()[size_t(zeile)][size_t(s)];
}

int DatenSteuerung::beobachten(Beobachter b)
{
    const int id = m_nächsteId++;
    m_beobachter.emplace(id, std::move(b));
    return id;
}

void DatenSteuerung::nichtMehrBeobachten(int id) { m_beobachter.erase(id); }

void DatenSteuerung::melden(Ereignis e)
{
    // A listener may stop listening while it is told.
    const auto kopie = m_beobachter;
    for (const auto& [id, b] : kopie)
        if (m_beobachter.count(id))
            b(e);
}
