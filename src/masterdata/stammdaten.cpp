/*
 * Reads and writes customers (table Kunden) and their devices (table Ergometer) on an open
 * Datenbank, passing every value as a bound parameter. Name and text lists read only the first
 * column through a forward-only cursor. Record look-ups open a snapshot and turn its rows into
 * Kunde or Gerät records with kundeAus or gerätAus, applied to every row by alleAus or to the
 * first row by ersteAus. Prefix searches escape the typed text with likeMaskiert before appending
 * "%". Inserts and updates store names in composed form, which is why the duplicate test
 * normalizes both the stored and the typed name.
 */
#include "masterdata/stammdaten.h"
#include <cstdint>
#include <algorithm>

namespace {

// "\" is the escape of every LIKE this module builds.
QString likeMaskiert(const QString& text)
{
    QString r;
    r.reserve(text.size() + 4);
    // Each backslash, percent sign and underscore gets a backslash in front, so "a_b%" becomes
    // "a\_b\%" and matches only itself under ESCAPE '\'. The reserve of four is just an initial
    // size; the string grows as needed.
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

// The first column of every row, read row by row.
QStringList ersteSpalte(Cursor c)
{
    QStringList l;
    for (; !c.EOF_(); c.MoveNext())
        l << c.text(0);
    return l;
}

// The positions must follow kKundeSpalten (KundenID, Name, Straße, PLZ, Ort). The key goes through
// fnc_Schlüssel, so a Null or out-of-range ID throws AppError instead of producing a record.
Kunde kundeAus(const std::vector<QVariant>& z)
{
    return Kunde{fnc_Schlüssel(z.at(0)), z.at(1).toString(), z.at(2).toString(), z.at(3).toString(),
                 z.at(4).toString()};
}

// The positions must follow kGerätSpalten: column 0 is the customer key and column 1 the device
// key, and both are checked by fnc_Schlüssel.
Gerät gerätAus(const std::vector<QVariant>& z)
{
    return Gerät{fnc_Schlüssel(z.at(0)), fnc_Schlüssel(z.at(1)), z.at(2).toString(), z.at(3).toString(),
                 z.at(4).toString(), z.at(5).toString()};
}

// Every row of the result as a record, or the first one when there is any.
template <class T>
std::vector<T> alleAus(const Recordset& rs, T (*aus)(const std::vector<QVariant>&))
{
    std::vector<T> r;
    for (const auto& z : rs.rows())
        r.push_back(aus(z));
    return r;
}

template <class T>
std::optional<T> ersteAus(const Recordset& rs, T (*aus)(const std::vector<QVariant>&))
{
    // When the snapshot holds several rows, only the first is converted, so callers control which
    // row that is with ORDER BY.
    if (rs.RecordCount() == 0)
        return std::nullopt;
    return aus(rs.rows().front());
}

// kundeAus and gerätAus read by position, so any change to these column lists must change those
// functions as well.
const QString kKundeSpalten = QStringLiteral("KundenID, Name, Straße, PLZ, Ort");
const QString kGerätSpalten = QStringLiteral("KundenID, GerätID, Gerätetyp, Hersteller, Seriennr, IdentNr");

}  // namespace

int32_t fnc_Schlüssel(const QVariant& v)
{
    if (v.isNull())
        throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Invalid use of Null"));
    // A value that does not convert gives 0 from toLongLong. For example, 2147483648 passes this
    // line and then throws kUeberlauf on the range check.
    const qlonglong n = v.toLongLong();
    if (n > INT32_MAX || n < INT32_MIN)
        throw AppError(fehler::kUeberlauf, QStringLiteral("Overflow"));
    return int32_t(n);
}

QString fnc_LeerAlsBlank(const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

QStringList fnc_DeutschSortiert(QStringList l)
{
    // stable_sort keeps equal entries, as judged by deutscherVergleich, in their input order.
    // std::sort would not guarantee that.
    std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return deutscherVergleich(a, b) < 0; });
    return l;
}


// ---- Customers ----------------------------------------------------------------

QStringList fnc_KundenNamen(Datenbank& db)
{
    return ersteSpalte(db.openForwardOnly(QStringLiteral("SELECT Name FROM Kunden ORDER BY KundenID")));
}

QStringList fnc_KundenOrte(Datenbank& db)
{
    // Distinct by the database's equality (case-insensitive), first spelling kept.
    return ersteSpalte(db.openForwardOnly(
        QStringLiteral("SELECT Ort FROM Kunden GROUP BY Ort COLLATE DE ORDER BY min(KundenID)")));
}

QStringList fnc_KundenNamenInOrt(Datenbank& db, const QString& ort)
{
    return ersteSpalte(
        db.openForwardOnly(QStringLiteral("SELECT Name FROM Kunden WHERE Ort = ?1 ORDER BY KundenID"), {ort}));
}

namespace {
// The order of the name lists: German order by the collation, equal names in
// stored order. The index Kunden_Name (on Name, whose collation is DE) holds
// the rows in exactly this order, so the whole list is read from it unsorted.
const QString kNamensfolge = QStringLiteral(" ORDER BY Name COLLATE DE, KundenID");
}  // namespace

QStringList fnc_KundenNamenSortiert(Datenbank& db)
{
    return ersteSpalte(db.openForwardOnly(QStringLiteral("SELECT Name FROM Kunden") + kNamensfolge));
}

QStringList fnc_KundenNamenInOrtSortiert(Datenbank& db, const QString& ort)
{
    // kNamensfolge begins with a blank, so it can be appended directly after the WHERE clause.
    return ersteSpalte(db.openForwardOnly(QStringLiteral("SELECT Name FROM Kunden WHERE Ort = ?1") + kNamensfolge, {ort}));
}

std::optional<Kunde> fnc_KundeNachName(Datenbank& db, const QString& name)
{
    // When several customers share the name under the database's comparison, the one with the
    // lowest KundenID is returned.
    auto rs = db.openSnapshot(
        QStringLiteral("SELECT %1 FROM Kunden WHERE Name = ?1 ORDER BY KundenID LIMIT 1").arg(kKundeSpalten), {name});
    return ersteAus(rs, &kundeAus);
}

std::optional<Kunde> fnc_KundeNachID(Datenbank& db, int32_t id)
{
    auto rs = db.openSnapshot(QStringLiteral("SELECT %1 FROM Kunden WHERE KundenID = ?1").arg(kKundeSpalten), {id});
    return ersteAus(rs, &kundeAus);
}

std::vector<Kunde> fnc_KundenSuchen(Datenbank& db, const QString& anfang)
{
    // Example: anfang "50%" becomes the pattern "50\%%", which matches names beginning with a
    // literal "50%". An empty anfang gives "%", which matches every non-Null name.
    auto rs = db.openSnapshot(
        QStringLiteral("SELECT %1 FROM Kunden WHERE Name LIKE ?1 ESCAPE '\\' ORDER BY KundenID").arg(kKundeSpalten),
        {likeMaskiert(anfang) + QLatin1Char('%')});
    return alleAus(rs, &kundeAus);
}

std::vector<Kunde> fnc_KundenSuchenSortiert(Datenbank& db, const QString& anfang)
{
    auto rs = db.openSnapshot(
        QStringLiteral("SELECT %1 FROM Kunden WHERE Name LIKE ?1 ESCAPE '\\'").arg(kKundeSpalten) + kNamensfolge,
        {likeMaskiert(anfang) + QLatin1Char('%')});
    return alleAus(rs, &kundeAus);
}

QString fnc_NameNormiert(const QString& name) { return name.normalized(QString::NormalizationForm_C); }

bool fnc_KundeExistiert(Datenbank& db, const QString& name, int32_t außer)
{
    // Compared here rather than in SQL: rows stored before names were kept
    // composed may hold a decomposed spelling.
    const QString gesucht = fnc_NameNormiert(name);
    // Every row is loaded and compared in C++, so the cost grows with the size of the table. The
    // row whose key equals außer is skipped, and the first match by deutscherVergleich ends the
    // scan.
    const auto rs = db.openSnapshot(QStringLiteral("SELECT KundenID, Name FROM Kunden"));
    for (const auto& z : rs.rows())
        if (z.at(0).toLongLong() != außer && deutscherVergleich(fnc_NameNormiert(z.at(1).toString()), gesucht) == 0)
            return true;
    return false;
}

int32_t fnc_KundeEinfügen(Datenbank& db, const Kunde& k)
{
    // The INSERT lists Ort before PLZ, and the values follow that same order. k.id is not written;
    // the new key comes from lastInsertId.
    db.execute(QStringLiteral("INSERT INTO Kunden (Name, Straße, Ort, PLZ) VALUES (?1, ?2, ?3, ?4)"),
               {fnc_NameNormiert(k.name), k.straße, k.ort, k.plz});
    return int32_t(db.lastInsertId());
}

void fnc_KundeÄndern(Datenbank& db, int32_t id, const Kunde& k)
{
    // The id argument selects the row, not k.id. Every column except the key is overwritten.
    db.execute(QStringLiteral("UPDATE Kunden SET Name = ?1, Straße = ?2, PLZ = ?3, Ort = ?4 WHERE KundenID = ?5"),
               {fnc_NameNormiert(k.name), k.straße, k.plz, k.ort, id});
}

// ---- Devices ------------------------------------------------------------------

QStringList fnc_GeräteTypen(Datenbank& db, int32_t kundenID)
{
    // The distinct types are listed in the order of each type's first device. fnc_mnuGerät_Click
    // tests only whether this list is empty.
    return ersteSpalte(db.openForwardOnly(QStringLiteral("SELECT Gerätetyp FROM Ergometer WHERE KundenID = ?1"
                                                      " GROUP BY Gerätetyp COLLATE DE ORDER BY min(GerätID)"),
                                       {kundenID}));
}

QStringList fnc_GeräteIdents(Datenbank& db, int32_t kundenID)
{
    return ersteSpalte(db.openForwardOnly(
        QStringLiteral("SELECT IdentNr FROM Ergometer WHERE KundenID = ?1 ORDER BY GerätID"), {kundenID}));
}

QStringList fnc_GeräteIdentsNachTyp(Datenbank& db, int32_t kundenID, const QString& typ)
{
    return ersteSpalte(db.openForwardOnly(
        QStringLiteral("SELECT IdentNr FROM Ergometer WHERE KundenID = ?1 AND Gerätetyp = ?2 ORDER BY GerätID"),
        {kundenID, typ}));
}

bool fnc_KundeHatGeräte(Datenbank& db, int32_t kundenID)
{
    // LIMIT 1 stops at the first device found. The result is true exactly when scalar yields a
    // valid value.
    return db.scalar(QStringLiteral("SELECT 1 FROM Ergometer WHERE KundenID = ?1 LIMIT 1"), {kundenID}).isValid();
}

std::vector<Gerät> fnc_GeräteDesKunden(Datenbank& db, int32_t kundenID)
{
    auto rs = db.openSnapshot(
        QStringLiteral("SELECT %1 FROM Ergometer WHERE KundenID = ?1 ORDER BY GerätID").arg(kGerätSpalten), {kundenID});
    return alleAus(rs, &gerätAus);
}

std::vector<Gerät> fnc_GeräteNachTyp(Datenbank& db, int32_t kundenID, const QString& typ)
{
    auto rs = db.openSnapshot(
        QStringLiteral("SELECT %1 FROM Ergometer WHERE KundenID = ?1 AND Gerätetyp = ?2 ORDER BY GerätID")
            .arg(kGerätSpalten),
        {kundenID, typ});
    return alleAus(rs, &gerätAus);
}

std::optional<Gerät> fnc_GerätNachIdent(Datenbank& db, int32_t kundenID, const QString& ident)
{
    // When several devices of the customer carry the ident number, the one with the lowest GerätID
    // is returned.
    auto rs = db.openSnapshot(
        QStringLiteral("SELECT %1 FROM Ergometer WHERE KundenID = ?1 AND IdentNr = ?2 ORDER BY GerätID LIMIT 1")
            .arg(kGerätSpalten),
        {kundenID, ident});
    return ersteAus(rs, &gerätAus);
}

std::optional<Gerät> fnc_GerätNachID(Datenbank& db, int32_t gerätID)
{
    auto rs = db.openSnapshot(QStringLiteral("SELECT %1 FROM Ergometer WHERE GerätID = ?1").arg(kGerätSpalten),
                              {gerätID});
    return ersteAus(rs, &gerätAus);
}

bool fnc_IdentVergeben(Datenbank& db, int32_t kundenID, const QString& ident, int32_t außer)
{
    // Rows with GerätID equal to außer are excluded from the count, so a change dialog can pass
    // the device's own key.
    return db.scalar(QStringLiteral("SELECT count(*) FROM Ergometer WHERE KundenID = ?1 AND IdentNr = ?2"
                                    " AND GerätID <> ?3"),
                     {kundenID, ident, außer})
               .toInt() > 0;
}

int32_t fnc_GerätEinfügen(Datenbank& db, const Gerät& g)
{
    // g.gerätID is not written; the key comes from lastInsertId.
    db.execute(QStringLiteral("INSERT INTO Ergometer (KundenID, Gerätetyp, Hersteller, Seriennr, IdentNr)"
                              " VALUES (?1, ?2, ?3, ?4, ?5)"),
               {g.kundenID, g.typ, g.hersteller, g.serienNr, g.identNr});
    return int32_t(db.lastInsertId());
}

void fnc_GerätÄndern(Datenbank& db, int32_t gerätID, const Gerät& g)
{
    // KundenID is not in the SET list, so this call never moves a device to another customer.
    db.execute(QStringLiteral("UPDATE Ergometer SET Gerätetyp = ?1, Hersteller = ?2, Seriennr = ?3, IdentNr = ?4"
                              " WHERE GerätID = ?5"),
               {g.typ, g.hersteller, g.serienNr, g.identNr, gerätID});
}
