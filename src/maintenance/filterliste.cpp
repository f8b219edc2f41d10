/*
 * Holds the state of a filter panel with five list slots and one date range, and turns it into
 * SQLite SQL with positional parameters. It also sets up two configurations, a customer and
 * calibration overview and a bulk deletion of protocols, and performs that deletion. listeWählen
 * and datumWählen store a choice and stamp its slot in FilterOrder with a running counter.
 * Choosing a slot again clears every slot stamped after it. teilWhere builds conditions from the
 * stamped slots, and füllAbfrage, datumsAbfrage, gitterAbfrage and zählAbfrage join them to the
 * FilterKonfig's SQL fragments, with kundenweit moving conditions on other tables into
 * per-customer EXISTS tests. The filter's dates run datumJahre years ahead of the stored dates.
 */
#include "maintenance/filterliste.h"
#include "platform/numbers.h"

namespace {

// The ISO form matches the stored yyyy-mm-dd text, so comparing the strings in SQL orders them as
// dates.
QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The leading number of a text ("12 - name" -> 12); none without one.
std::optional<qint64> führendeZahl(const QString& t)
{
    // Leading blanks are ignored: " 0042abc" gives 42, while "abc 12" gives none.
    const QString s = t.trimmed();
    int n = 0;
    while (n < s.size() && s.at(n).isDigit())
        ++n;
    // At most 18 digits are accepted, so the value always fits into qint64, whose largest value
    // has 19 digits.
    if (n == 0 || n > 18)
        return std::nullopt;
    return s.left(n).toLongLong();
}

}  // namespace

// An invalid date stays invalid, so callers can test the result with isValid rather than the
// input.
QDate fnc_PlusJahre(const QDate& d, int jahre) { return d.isValid() ? d.addYears(jahre) : QDate(); }

QString fnc_SqlPlusJahre(const QString& spalte, int jahre)
{
    // Builds the SQLite modifier: 2 gives '+2 years' and -2 gives '-2 years'. arg prints the minus
    // itself, so only a positive count needs its sign added.
    const QString j = QStringLiteral("'%1%2 years'").arg(jahre < 0 ? QStringLiteral("") : QStringLiteral("+")).arg(jahre);
    // SQLite's date() carries 29 February into a non-leap year over to 1 March, and the CASE steps
    // back a day first instead. For 2024-02-29 and one year, date() gives 2025-03-01, so the THEN
    // branch computes 2024-02-28 plus one year, which is 2025-02-28. With four years the result
    // 2028-02-29 takes the ELSE branch.
    return QStringLiteral("CASE WHEN strftime('%m-%d', %1) = '02-29' AND strftime('%m-%d', date(%1, %2)) = '03-01' "
                          "THEN date(%1, '-1 day', %2) ELSE date(%1, %2) END")
        .arg(spalte, j);
}

// text, schlüssel, von and bis keep their values but are not read while every stamp is zero,
// because teilWhere skips unstamped slots and the fill queries go unfiltered.
void FilterListe::zurücksetzen()
{
    FilterOrder.fill(0);
    ChoiceCounter = 0;
    FilterActive = false;
    ChosenKundenID = 0;
    SortColumn = 0;
    SortAscending = true;
}

bool FilterListe::listeWählen(int slot, const QString& eintragText, const QVariant& eintragSchlüssel, int einträge)
{
    // Only slots 0 to 4 take a list choice. Slot 5 is the date and goes through datumWählen.
    if (slot < 0 || slot > 4 || m_k.plätze[slot].art == SlotArt::Keiner)
        return false;
    // A list of fewer than two entries or an empty entry is refused, and nothing changes.
    if (eintragText.isEmpty() || einträge < 2)
        return false;
    text[slot] = eintragText;
    schlüssel[slot] = eintragSchlüssel;
    // The customer slot binds ChosenKundenID rather than schlüssel in teilWhere, so the key is
    // copied here.
    if (m_k.plätze[slot].art == SlotArt::Kunde)
        ChosenKundenID = eintragSchlüssel;
    // The counter is raised before fnc_BuildArray, so a first choice on a slot is stamped with the
    // new number.
    ++ChoiceCounter;
    FilterActive = true;
    fnc_BuildArray(slot);
    return true;
}

bool FilterListe::datumWählen()
{
    // Both dates must be valid and von must lie strictly before bis, so a range of a single day is
    // refused.
    if (!(von.isValid() && bis.isValid() && von < bis))
        return false;
    ++ChoiceCounter;
    FilterActive = true;
    fnc_BuildArray(5);
    return true;
}

// Keeps the order of choices. Suppose slots 0, 3 and 1 are stamped 1, 2 and 3. When slot 3 is
// chosen again, the counter first rises to 4. Slot 1 (3) is then cleared and the counter falls
// back to 2, slot 3 keeps its stamp 2, and the next choice gets 3. If the slot chosen again was
// the latest, nothing is cleared and the counter stays raised. Stamps are only compared with each
// other and with zero, so a gap does no harm.
void FilterListe::fnc_BuildArray(int s)
{
    if (FilterOrder[s] == 0) {
        FilterOrder[s] = ChoiceCounter;
        return;
    }
    // A slot chosen again: every choice made after it is dropped.
    for (int k = 0; k < 6; ++k) {
        if (FilterOrder[k] > FilterOrder[s]) {
            FilterOrder[k] = 0;
            // This keeps ChosenKundenID zero whenever the customer slot is unstamped.
            if (m_k.plätze[k].art == SlotArt::Kunde)
                ChosenKundenID = 0;
            if (FilterOrder[s] < ChoiceCounter)
                ChoiceCounter = FilterOrder[s];
        }
    }
}

QVariant FilterListe::changedate(const QVariant& wert)
{
    // A value that doesn't read as a valid date gives a null QVariant, which teilWhere tests with
    // isNull.
    const QDate d = leseDatum(wert);
    if (!d.isValid())
        return {};
    return iso(d);
}

FilterListe::Where FilterListe::fnc_Where() const { return teilWhere(QString()); }

// An empty tabelle takes every stamped slot. Otherwise only the slots whose tabelle matches are
// taken, which lets kundenweit place each table's conditions separately. Each parameter is pushed
// in the same step as its "?", so the two lists always stay in the same order.
FilterListe::Where FilterListe::teilWhere(const QString& tabelle) const
{
    Where w;
    QStringList teile;
    // Slots are visited in index order 0 to 5, not in the order they were chosen.
    for (int k = 0; k < 6; ++k) {
        if (FilterOrder[k] <= 0)
            continue;
        const FilterSlot& s = m_k.plätze[k];
        if (!tabelle.isEmpty() && s.tabelle != tabelle)
            continue;
        switch (s.art) {
        case SlotArt::Keiner:
            break;
        case SlotArt::Text:
            // IS, not =: the same rows for a value, but it keeps a left join a
            // left join, so the grid's rows still come in the order of the
            // customers' index.
            teile << s.spalte + QStringLiteral(" IS ?");
            w.params.push_back(text[k]);
            break;
        case SlotArt::Kunde:
            teile << QStringLiteral("Kunden.KundenID = ?");
            w.params.push_back(ChosenKundenID);
            break;
        case SlotArt::Nummer: {
            // An entry "12 - Name" binds 12. Text without a leading number binds the stored key
            // instead and is left in ohneNummer for the caller.
            const auto n = führendeZahl(text[k]);
            if (!n)
                w.ohneNummer = text[k];
            teile << s.spalte + QStringLiteral(" = ?");
            w.params.push_back(n ? QVariant(*n) : schlüssel[k]);
            break;
        }
        case SlotArt::Datum: {
            // Undoes the forward shift of datumsbereich. With datumJahre 2, von 2024-03-01 and bis
            // 2024-03-31 become 2022-03-01 and 2022-03-31.
            const QVariant a = changedate(fnc_PlusJahre(von, -m_k.datumJahre));
            const QVariant b = changedate(fnc_PlusJahre(bis, -m_k.datumJahre));
            // An unreadable date adds neither a condition nor parameters, so each "?" still has
            // its parameter.
            if (a.isNull() || b.isNull())
                break;
            // The stored text is compared first (dates are stored as
            // yyyy-mm-dd, a time may follow), which an index can seek.
            teile << QStringLiteral("%1 >= ? AND %1 < ? AND date(%1) >= ? AND date(%1) <= ?").arg(m_k.datumSpalte);
            w.params.push_back(a);
            // The exclusive upper bound is the day after bis, so "2022-03-31 14:00" < "2022-04-01"
            // keeps times on the last day. The date() terms then repeat the check on the day part
            // alone.
            w.params.push_back(changedate(fnc_PlusJahre(bis, -m_k.datumJahre).addDays(1)));
            w.params.push_back(a);
            w.params.push_back(b);
            break;
        }
        }
    }
    // Without conditions the SQL stays empty, so callers can append it as it is.
    if (!teile.isEmpty())
        w.sql = QStringLiteral(" WHERE ") + teile.join(QStringLiteral(" AND "));
    return w;
}

namespace {
// The index that finds a customer's devices or protocols.
QString kundenIndex(const QString& tabelle)
{
    // Within this file it is called only with Ergometer or Protokoll, and every other name gets
    // the protocol index.
    return tabelle == QLatin1String("Ergometer") ? QStringLiteral("Ergometer_Kunde_Typ")
                                                 : QStringLiteral("Protokoll_Kunde_Datum");
}
}  // namespace

// Returns a query over customers. auswahl is the SELECT part, and wertTabelle is the table that
// supplies the listed values. For example, when the devices' type list is filled while a PLZ and a
// date range are chosen, the PLZ condition applies to Kunden directly, and the date condition
// becomes an EXISTS over that customer's protocols.
std::pair<QString, Params> FilterListe::kundenweit(const QString& auswahl, const QString& wertTabelle) const
{
    QString sql = auswahl + QStringLiteral(" FROM Kunden");
    // The customers are the outer loop (CROSS JOIN keeps the order), so a
    // condition on the customer's other rows is tested once per customer.
    // The value table's rows are found by their customer: through an index
    // on the chosen value it would be searched whole once per customer.
    if (wertTabelle != QLatin1String("Kunden"))
        sql += QStringLiteral(" CROSS JOIN %1 INDEXED BY %2 ON %1.KundenID = Kunden.KundenID")
                   .arg(wertTabelle, kundenIndex(wertTabelle));
    QStringList bedingungen;
    Params p;
    // Parameters are appended in this fixed table order, the same order in which their conditions
    // are joined.
    for (const QString& tabelle : {QStringLiteral("Kunden"), QStringLiteral("Ergometer"), QStringLiteral("Protokoll")}) {
        const Where w = teilWhere(tabelle);
        if (w.sql.isEmpty())
            continue;
        // mid(7) removes the seven characters of " WHERE ".
        const QString teile = w.sql.mid(7);   // after " WHERE "
        if (tabelle == QLatin1String("Kunden") || tabelle == wertTabelle)
            bedingungen << teile;
        else
            // Each customer's devices or protocols, found by the customer.
            bedingungen << QStringLiteral("EXISTS (SELECT 1 FROM %1 INDEXED BY %3 WHERE %1.KundenID = Kunden.KundenID AND %2)")
                               .arg(tabelle, teile, kundenIndex(tabelle));
        p.insert(p.end(), w.params.begin(), w.params.end());
    }
    // With no condition on any table the query lists every customer, or every customer's rows of
    // the value table.
    if (!bedingungen.isEmpty())
        sql += QStringLiteral(" WHERE ") + bedingungen.join(QStringLiteral(" AND "));
    return {sql, p};
}

QString FilterListe::fnc_OrderBy() const
{
    // SortColumn indexes sortFelder. An index out of range or an empty entry gives no ORDER BY, so
    // rows come in whatever order the database reads them.
    if (SortColumn < 0 || SortColumn >= int(m_k.sortFelder.size()) || m_k.sortFelder[SortColumn].isEmpty())
        return {};
    return QStringLiteral(" ORDER BY ") + m_k.sortFelder[SortColumn]
        + (SortAscending ? QString() : QStringLiteral(" DESC"));
}

std::pair<QString, Params> FilterListe::füllAbfrage(int slot) const
{
    const FilterSlot& s = m_k.plätze[slot];
    QString sql;
    Params p;
    // Unfiltered lists take the slot's own query without parameters. A slot with a kundenweit
    // SELECT goes through kundenweit, and any other slot appends the full WHERE to its filtered
    // query.
    if (!FilterActive) {
        sql = s.füllUngefiltert;
    } else if (!s.kundenweit.isEmpty()) {
        std::tie(sql, p) = kundenweit(s.kundenweit, s.tabelle);
    } else {
        const Where w = fnc_Where();
        sql = s.füllGefiltert + w.sql;
        p = w.params;
    }
    // The customer and number fills select a text and its key. Sorting by the key as well keeps
    // two equal names in a fixed order.
    const bool mitSchlüsselSpalte = s.art == SlotArt::Kunde || s.art == SlotArt::Nummer;
    sql += mitSchlüsselSpalte ? QStringLiteral(" ORDER BY 1, 2") : QStringLiteral(" ORDER BY 1");
    return {sql, p};
}

std::vector<FilterEintrag> FilterListe::einträge(Datenbank& db, int slot) const
{
    const auto [sql, p] = füllAbfrage(slot);
    std::vector<FilterEintrag> r;
    auto c = db.openForwardOnly(sql, p);
    // A fill that selects only a text gives entries with a null key.
    const bool mitSchlüssel = c.FieldCount() > 1;
    for (; !c.EOF_(); c.MoveNext()) {
        if (c.isNull(0))
            continue;   // a customer without devices has no device value to list
        const QString t = c.text(0);
        if (t.isEmpty())
            continue;
        r.push_back({t, mitSchlüssel ? c.field(1) : QVariant()});
    }
    return r;
}

std::pair<QString, Params> FilterListe::datumsAbfrage() const
{
    if (!FilterActive)
        return {m_k.datumUngefiltert, {}};
    if (!m_k.datumKundenweit) {
        const Where w = fnc_Where();
        return {m_k.datumGefiltert + w.sql, w.params};
    }
    // Over every protocol of the customers that pass. Without a choice on the
    // protocols themselves, the earliest and latest date of each customer are
    // two look-ups in the index of customer and date.
    if (teilWhere(QStringLiteral("Protokoll")).sql.isEmpty())
        return kundenweit(QStringLiteral("SELECT MIN((SELECT MIN(Protokoll.ErstellDatum) FROM Protokoll "
                                         "WHERE Protokoll.KundenID = Kunden.KundenID)), "
                                         "MAX((SELECT MAX(Protokoll.ErstellDatum) FROM Protokoll "
                                         "WHERE Protokoll.KundenID = Kunden.KundenID))"),
                          QStringLiteral("Kunden"));
    return kundenweit(QStringLiteral("SELECT MIN(Protokoll.ErstellDatum), MAX(Protokoll.ErstellDatum)"),
                      QStringLiteral("Protokoll"));
}

std::optional<std::pair<QDate, QDate>> FilterListe::datumsbereich(Datenbank& db) const
{
    // The query returns one row holding the earliest and latest stored date.
    const auto [sql, p] = datumsAbfrage();
    const auto rs = db.openSnapshot(sql, p);
    if (rs.RecordCount() != 1)
        return std::nullopt;
    const QDate a = leseDatum(rs.rows()[0][0]);
    const QDate b = leseDatum(rs.rows()[0][1]);
    // If either value does not read as a valid date, for example when no protocol matches, the
    // result is none.
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    // Shifts forward by datumJahre, the inverse of teilWhere, so a protocol of 2022-05-10 shows as
    // 2024-05-10 when datumJahre is 2.
    return std::make_pair(fnc_PlusJahre(a, m_k.datumJahre), fnc_PlusJahre(b, m_k.datumJahre));
}

std::pair<QString, Params> FilterListe::gitterAbfrage() const
{
    const Where w = fnc_Where();
    QString where = w.sql;
    // gitterEindeutig has no "?", so the filter's parameters alone match the SQL. It is joined
    // with WHERE or AND depending on whether a filter condition came first.
    if (!m_k.gitterEindeutig.isEmpty())
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + m_k.gitterEindeutig;
    // gitterGruppe must follow the WHERE and come before the ORDER BY.
    return {m_k.gitterAbfrage + where + m_k.gitterGruppe + fnc_OrderBy(), w.params};
}

std::pair<QString, Params> FilterListe::zählAbfrage() const
{
    // Without a count query of its own, the whole grid query is counted as a subquery, ORDER BY
    // included.
    if (m_k.zählAbfrage.isEmpty()) {
        auto [sql, p] = gitterAbfrage();
        return {QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(")"), p};
    }
    // The count query gets the same filter and uniqueness condition as the grid, but no grouping
    // or order.
    const Where w = fnc_Where();
    QString where = w.sql;
    if (!m_k.gitterEindeutig.isEmpty())
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + m_k.gitterEindeutig;
    return {m_k.zählAbfrage + where, w.params};
}

QString FilterListe::zählText(int slot, int n, int sprache) const
{
    const FilterSlot& s = m_k.plätze[slot];
    // Prefix "PLZ (" with n 12 gives "PLZ (12)". A sprache other than 1 or 2 gives an empty text.
    if (sprache == 1)
        return s.präfixDe + QString::number(n) + QStringLiteral(")");
    if (sprache == 2)
        return s.präfixEn + QString::number(n) + QStringLiteral(")");
    return {};
}

// ---- The customer query -----------------------------------------------------------

FilterKonfig fnc_KonfigKundenabfrage()
{
    // Joins protocols and devices to the customer both by KundenID, so a customer row pairs each
    // of its protocols with each of its devices.
    const QString join = QStringLiteral(" FROM Kunden LEFT JOIN Protokoll ON Kunden.KundenID = Protokoll.KundenID "
                                        "LEFT JOIN Ergometer ON Kunden.KundenID = Ergometer.KundenID");
    FilterKonfig k;
    // Builds a text slot: unfiltered it lists the distinct values of its own table, and filtered
    // it adds the customer join.
    auto text = [&](const QString& spalte, const QString& tabelle, const char* de, const char* en, const char* code) {
        return FilterSlot{SlotArt::Text, spalte,
                          QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(spalte, tabelle),
                          QStringLiteral("SELECT DISTINCT %1").arg(spalte) + join, QString::fromUtf8(de),
                          QString::fromUtf8(en), QString::fromUtf8(code)};
    };
    k.plätze[0] = text(QStringLiteral("Kunden.PLZ"), QStringLiteral("Kunden"), "PLZ (", "ZIP Code (", "B1_02");
    k.plätze[1] = text(QStringLiteral("Kunden.Ort"), QStringLiteral("Kunden"), "Ort (", "City/Town (", "B1_03");
    k.plätze[2] = FilterSlot{SlotArt::Kunde, QStringLiteral("Kunden.KundenID"),
                            QStringLiteral("SELECT Kunden.Name, Kunden.KundenID FROM Kunden"),
                            QStringLiteral("SELECT DISTINCT Kunden.Name, Kunden.KundenID") + join,
                            QStringLiteral("Kunden ("), QStringLiteral("Customer ("), QStringLiteral("B1_01")};
    k.plätze[3] = text(QStringLiteral("Ergometer.Hersteller"), QStringLiteral("Ergometer"), "Hersteller (",
                      "Manufacturer (", "B1_05");
    k.plätze[4] = text(QStringLiteral("Ergometer.Gerätetyp"), QStringLiteral("Ergometer"), "Gerätetyp (", "Type (", "B1_04");
    // The slot's tabelle decides where kundenweit places its condition: on the customer row, or in
    // an EXISTS over the customer's devices.
    for (int i : {0, 1, 2})
        k.plätze[i].tabelle = QStringLiteral("Kunden");
    for (int i : {3, 4})
        k.plätze[i].tabelle = QStringLiteral("Ergometer");
    // The part before " FROM " is, for example, "SELECT DISTINCT Kunden.PLZ", so a filtered list
    // always goes through kundenweit.
    for (int i = 0; i < 5; ++i)
        k.plätze[i].kundenweit = k.plätze[i].füllGefiltert.section(QStringLiteral(" FROM "), 0, 0);
    // The date slot needs only its art and tabelle, because teilWhere reads datumSpalte and
    // datumJahre for it.
    k.plätze[5].art = SlotArt::Datum;
    k.plätze[5].tabelle = QStringLiteral("Protokoll");
    k.datumKundenweit = true;
    k.datumSpalte = QStringLiteral("Protokoll.ErstellDatum");
    // Two years match the "+2 years" of the grid's next-calibration column, so the date range and
    // filter are given in next-calibration dates.
    k.datumJahre = 2;
    k.datumUngefiltert = QStringLiteral("SELECT MIN(Protokoll.ErstellDatum), MAX(Protokoll.ErstellDatum) FROM Protokoll");
    k.datumGefiltert = QStringLiteral("SELECT MIN(Protokoll.ErstellDatum), MAX(Protokoll.ErstellDatum)") + join;
    // The grid joins protocols by device (GerätID), not by customer as the fill queries do, so
    // each row is one device with one of its protocols. The next calibration is shown as MM/YYYY.
    k.gitterAbfrage =
        QStringLiteral("SELECT Kunden.Name AS Kunde, Kunden.Straße AS Straße, Kunden.PLZ AS PLZ, "
                       "Kunden.Ort AS Ort, Protokoll.ErstellDatum AS Kalibrierdatum, "
                       "strftime('%m/%Y', ")
        + fnc_SqlPlusJahre(QStringLiteral("Protokoll.ErstellDatum"), 2)
        + QStringLiteral(") AS \"Nächste Kalibrierung\", Ergometer.Hersteller AS Hersteller, "
                         "Ergometer.Gerätetyp AS Gerätetyp, Ergometer.IdentNr AS IdentNr, Kunden.KundenID AS KundenID "
                         "FROM Kunden LEFT JOIN Ergometer ON Kunden.KundenID = Ergometer.KundenID "
                         "LEFT JOIN Protokoll ON Protokoll.GerätID = Ergometer.GerätID");
    // Rows that agree in all ten fields appear once. The customer's fields
    // follow from its key and the next calibration from the date, so a row is
    // one of a customer, manufacturer, type, ident number and date; of equal
    // rows the one of the lowest protocol number is kept, and of devices
    // without protocols the one of the lowest device number. Tested per row,
    // the rows stream in the order of the sort column's index, and a page of
    // the grid costs a page of rows, not the whole list.
    const QString gleichesGerät = QStringLiteral(
        "%1.KundenID = Kunden.KundenID AND %1.IdentNr IS Ergometer.IdentNr AND %1.Hersteller IS "
        "Ergometer.Hersteller AND %1.Gerätetyp IS Ergometer.Gerätetyp");
    // The devices of the customer by its key and ident number, their dates by
    // device and date (the planner would otherwise read all protocols of a day).
    k.gitterEindeutig =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM Ergometer AS e2 INDEXED BY Ergometer_Kunde_Ident CROSS JOIN "
                       "Protokoll AS p2 INDEXED BY Protokoll_Geraet_Datum WHERE p2.GerätID = e2.GerätID AND ")
        + gleichesGerät.arg(QStringLiteral("e2"))
        + QStringLiteral(" AND p2.ErstellDatum IS Protokoll.ErstellDatum AND p2.ProtokollID < Protokoll.ProtokollID)"
                         " AND NOT (Protokoll.ProtokollID IS NULL AND Ergometer.GerätID IS NOT NULL AND EXISTS ("
                         "SELECT 1 FROM Ergometer AS e3 INDEXED BY Ergometer_Kunde_Ident WHERE ")
        + gleichesGerät.arg(QStringLiteral("e3"))
        + QStringLiteral(" AND e3.GerätID < Ergometer.GerätID AND NOT EXISTS (SELECT 1 FROM Protokoll AS p3 "
                         "INDEXED BY Protokoll_Geraet_Datum WHERE p3.GerätID = e3.GerätID)))");
    // The fields follow the grid's columns. Both date columns sort by ErstellDatum, because the
    // next calibration is that date plus two years. The KundenID column, index 9, has no field, so
    // fnc_OrderBy gives no ORDER BY for it.
    k.sortFelder = {QStringLiteral("Kunden.Name"),          QStringLiteral("Kunden.Straße"),
                    QStringLiteral("Kunden.PLZ"),           QStringLiteral("Kunden.Ort"),
                    QStringLiteral("Protokoll.ErstellDatum"), QStringLiteral("Protokoll.ErstellDatum"),
                    QStringLiteral("Ergometer.Hersteller"), QStringLiteral("Ergometer.Gerätetyp"),
                    QStringLiteral("Ergometer.IdentNr")};
    return k;
}

// ---- The bulk deletion -------------------------------------------------------------

FilterKonfig fnc_KonfigErweitertesLöschen()
{
    // Inner joins by the protocol's keys leave out protocols without a matching customer or
    // device.
    const QString liste = QStringLiteral(" FROM Protokoll INNER JOIN Kunden ON Protokoll.KundenID = Kunden.KundenID "
                                         "INNER JOIN Ergometer ON Protokoll.GerätID = Ergometer.GerätID");
    const QString kundenJoin = QStringLiteral(" FROM Kunden LEFT JOIN Protokoll ON Kunden.KundenID = Protokoll.KundenID "
                                              "LEFT JOIN Ergometer ON Kunden.KundenID = Ergometer.KundenID");
    // IFNULL keeps a nameless protocol's text "17 - " instead of NULL, which SQLite's || would
    // give, and führendeZahl reads 17 back from it.
    const QString nummer = QStringLiteral("Protokoll.ProtokollID || ' - ' || IFNULL(Protokoll.ProtokollName, '')");
    // Slot 0 is not set in this configuration.
    FilterKonfig k;
    // One entry per protocol: its number is its key, and its customer and
    // device are found by their keys, so the entries are distinct without
    // comparing them.
    k.plätze[1] = FilterSlot{SlotArt::Nummer, QStringLiteral("Protokoll.ProtokollID"),
                            QStringLiteral("SELECT %1, Protokoll.ProtokollID FROM Protokoll").arg(nummer),
                            QStringLiteral("SELECT %1, Protokoll.ProtokollID").arg(nummer) + liste,
                            QStringLiteral("Protokolle ("), QStringLiteral("Protocols ("), QStringLiteral("B1_03")};
    // Unfiltered, the customer list holds only customers that have protocols.
    k.plätze[2] = FilterSlot{SlotArt::Kunde, QStringLiteral("Kunden.KundenID"),
                            QStringLiteral("SELECT DISTINCT Kunden.Name, Kunden.KundenID FROM Kunden INNER JOIN "
                                           "Protokoll ON Kunden.KundenID = Protokoll.KundenID"),
                            QStringLiteral("SELECT DISTINCT Kunden.Name, Kunden.KundenID") + kundenJoin,
                            QStringLiteral("Kunden ("), QStringLiteral("Customer ("), QStringLiteral("B1_01")};
    k.plätze[3] = FilterSlot{SlotArt::Text, QStringLiteral("Ergometer.IdentNr"),
                            QStringLiteral("SELECT DISTINCT Ergometer.IdentNr FROM Ergometer"),
                            QStringLiteral("SELECT DISTINCT Ergometer.IdentNr FROM Ergometer INNER JOIN Protokoll ON "
                                           "Ergometer.GerätID = Protokoll.GerätID INNER JOIN Kunden ON "
                                           "Ergometer.KundenID = Kunden.KundenID"),
                            QStringLiteral("Identnummer ("), QStringLiteral("Identnumber ("), QStringLiteral("B1_05")};
    k.plätze[4] = FilterSlot{SlotArt::Text, QStringLiteral("Ergometer.Gerätetyp"),
                            QStringLiteral("SELECT DISTINCT Ergometer.Gerätetyp FROM Ergometer INNER JOIN Protokoll ON "
                                           "Ergometer.GerätID = Protokoll.GerätID"),
                            QStringLiteral("SELECT DISTINCT Ergometer.Gerätetyp") + liste,
                            QStringLiteral("Gerätetyp ("), QStringLiteral("Typ ("), QStringLiteral("B1_04")};
    k.plätze[1].tabelle = QStringLiteral("Protokoll");
    k.plätze[2].tabelle = QStringLiteral("Kunden");
    // Only the customer list goes through kundenweit. The other slots append the full WHERE to
    // their filtered query.
    k.plätze[2].kundenweit = QStringLiteral("SELECT DISTINCT Kunden.Name, Kunden.KundenID");
    k.plätze[3].tabelle = QStringLiteral("Ergometer");
    k.plätze[4].tabelle = QStringLiteral("Ergometer");
    k.plätze[5].art = SlotArt::Datum;
    k.plätze[5].tabelle = QStringLiteral("Protokoll");
    k.datumKundenweit = true;
    k.datumSpalte = QStringLiteral("Protokoll.ErstellDatum");
    k.datumUngefiltert = QStringLiteral("SELECT MIN(ErstellDatum), MAX(ErstellDatum) FROM Protokoll");
    k.datumGefiltert = QStringLiteral("SELECT MIN(Protokoll.ErstellDatum), MAX(Protokoll.ErstellDatum)") + kundenJoin;
    // One row per protocol: its customer and device are found by their keys,
    // so the rows are distinct without comparing them.
    k.gitterAbfrage = QStringLiteral("SELECT Protokoll.ProtokollID AS ProtokollID, ") + nummer
        + QStringLiteral(" AS \"Protokoll-Nr\", Protokoll.ErstellDatum AS Kalibrierdatum, Kunden.Name AS Kunde, "
                         "Ergometer.IdentNr AS IdentNr, Ergometer.Gerätetyp AS Gerätetyp, "
                         "Ergometer.Hersteller AS Hersteller, Kunden.KundenID AS KundenID")
        + liste;
    // Counts by the same joins as the grid, without its select list.
    k.zählAbfrage = QStringLiteral("SELECT COUNT(*)") + liste;
    // Indexed by SortColumn in the same way as the grid's sort choice.
    k.sortFelder = {QStringLiteral("Protokoll.ProtokollID"), QStringLiteral("Protokoll.ErstellDatum"),
                    QStringLiteral("Kunden.Name"),           QStringLiteral("Ergometer.IdentNr"),
                    QStringLiteral("Ergometer.Gerätetyp"),   QStringLiteral("Ergometer.Hersteller")};
    return k;
}

void fnc_ProtokolleLöschen(Datenbank& db, const std::vector<qint64>& ids)
{
    // An empty list runs no statement and opens no transaction.
    if (ids.empty())
        return;
    Transaktion t(db);
    // The temporary table can be left over from an earlier call on the same connection, so it is
    // emptied before use. Its primary key together with INSERT OR IGNORE drops duplicate ids.
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tamrix_loeschen (ProtokollID INTEGER PRIMARY KEY)"));
    db.execute(QStringLiteral("DELETE FROM temp.tamrix_loeschen"));
    for (qint64 id : ids)
        db.execute(QStringLiteral("INSERT OR IGNORE INTO temp.tamrix_loeschen (ProtokollID) VALUES (?1)"), {id});
    const QString menge = QStringLiteral(" IN (SELECT ProtokollID FROM temp.tamrix_loeschen)");
    // The measurements, SecControl and Blutdruck rows of the listed protocols are deleted before
    // the protocol rows themselves, all inside the transaction that commit() ends.
    db.execute(QStringLiteral("DELETE FROM Messwerte WHERE Protokollid") + menge);
    db.execute(QStringLiteral("DELETE FROM SecControl WHERE ProtokollID") + menge);
    db.execute(QStringLiteral("DELETE FROM Blutdruck WHERE ProtokollID") + menge);
    db.execute(QStringLiteral("DELETE FROM Protokoll WHERE ProtokollID") + menge);
    // Emptied again so no ids remain for the next call.
    db.execute(QStringLiteral("DELETE FROM temp.tamrix_loeschen"));
    t.commit();
}
