// The filter lists of the customer query and the bulk deletion, without
// windows: choice sequences to ranks, the WHERE and ORDER BY clauses, the
// grid rows and lists of a small fixture, and the bulk deletion's cascade.
#include "kernel/state.h"
#include "maintenance/filterliste.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "shell/schema.h"
#include "support/testsupport.h"
#include <QtTest>

namespace {

// Customers: 1 Adler (no device), 2 Meier with a device without protocols,
// 3 Meier (same name, other town) with a device of three protocols, one of
// them of 29 February; protocol 40 belongs to a device that is gone.
void fixture(Datenbank& db)
{
    // All fixture rows are written under one transaction, committed only after the last insert.
    Transaktion t(db);
    // Parameters ?1 to ?5 are bound from each list in order; customers 2 and 3 share the name
    // Meier, which the customer list must keep as two entries told apart by key.
    const QString k = QStringLiteral("INSERT INTO Kunden (KundenID, Name, Straße, PLZ, Ort) VALUES (?1, ?2, ?3, ?4, ?5)");
    db.execute(k, {1, QStringLiteral("Adler"), QStringLiteral("Ring 1"), QStringLiteral("10115"), QStringLiteral("Berlin")});
    db.execute(k, {2, QStringLiteral("Meier"), QStringLiteral("Weg 2"), QStringLiteral("20095"), QStringLiteral("Hamburg")});
    db.execute(k, {3, QStringLiteral("Meier"), QStringLiteral("Gasse 3"), QStringLiteral("80331"), QStringLiteral("München")});
    // Customer 1 (Adler) gets no device, so its grid row and device lists come out empty.
    const QString e = QStringLiteral("INSERT INTO Ergometer (KundenID, GerätID, Gerätetyp, Hersteller, IdentNr) "
                                     "VALUES (?1, ?2, ?3, ?4, ?5)");
    db.execute(e, {2, 20, QStringLiteral("Cycle"), QStringLiteral("Ergo AG"), QStringLiteral("ID-20")});
    db.execute(e, {3, 30, QStringLiteral("Bike"), QStringLiteral("Velo GmbH"), QStringLiteral("ID-30")});
    // Every protocol is inserted for customer 3, with ?3 as its device; protocol 40 names device
    // 99, which has no Ergometer row.
    const QString p = QStringLiteral("INSERT INTO Protokoll (ProtokollID, ProtokollName, KundenID, GerätID, ErstellDatum) "
                                     "VALUES (?1, ?2, 3, ?3, ?4)");
    db.execute(p, {9, QStringLiteral("neun"), 30, QStringLiteral("2023-01-15")});
    // 29 February 2024 is the leap-day case: two years on there is no such day, so the shifted
    // date becomes 28 February 2026.
    db.execute(p, {10, QStringLiteral("zehn"), 30, QStringLiteral("2024-02-29")});
    // A null protocol name shows up in the deletion list as "11 - ".
    db.execute(p, {11, QVariant(), 30, QStringLiteral("2024-09-01")});
    db.execute(p, {40, QStringLiteral("verwaist"), 99, QStringLiteral("2022-05-05")});
    t.commit();
}

// Runs the filter list's grid query and turns each row into the requested fields joined by '|',
// with null written as "-"; fields are looked up by name, so the caller picks columns in any
// order.
QStringList gitter(Datenbank& db, const FilterListe& f, const QStringList& felder, bool sortiert = true)
{
    const auto [sql, params] = f.gitterAbfrage();
    const auto rs = db.openSnapshot(sql, params);
    QStringList r;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        QStringList z;
        for (const QString& feld : felder) {
            const int pos = int(rs.fieldNames().indexOf(feld));
            z << (rs.rows()[i][pos].isNull() ? QStringLiteral("-") : rs.rows()[i][pos].toString());
        }
        // One string per row lets a whole grid be compared with a single QCOMPARE.
        r << z.join(QLatin1Char('|'));
    }
    // Rows that tie in the sort field come in any order.
    if (sortiert)
        r.sort();
    // With sortiert false the rows keep the query's order, so a test can check the ORDER BY
    // itself.
    return r;
}

// Keeps the entries' own order, so comparisons against it also check how einträge sorts.
QStringList texte(const std::vector<FilterEintrag>& e)
{
    QStringList r;
    for (const auto& x : e)
        r << x.text;
    return r;
}

}  // namespace

// Each test gets a fresh environment and database from init, torn down in cleanup.
class TestFilterLists : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;
    // Declared after env and reset first in cleanup, so the database is closed while the
    // environment that supplied its path still exists.
    std::unique_ptr<Datenbank> db;

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        // The database file lives in the test environment's path; the schema and the fixture are
        // applied on every init, so no test sees another test's inserts.
        db = Datenbank::open(env->pfad(QStringLiteral("Tamrix408.mdb")), true);
        fnc_SchemaAnwenden(*db);
        fixture(*db);
    }
    void cleanup()
    {
        // The database goes before the environment that holds its file.
        db.reset();
        env.reset();
    }

    // A sequence of choices ("slot" or "slot:entries") to the ranks, the
    // counter and the chosen customer.
    void wahlfolgen_data()
    {
        // Each choice is "slot" or "slot:entries"; the entry count defaults to 2, and slot 5 means
        // the date range rather than a list.
        QTest::addColumn<QStringList>("folge");
        // The rank of each of the six slots in the order they were chosen, 0 for unchosen.
        QTest::addColumn<QList<int>>("ränge");
        QTest::addColumn<int>("zähler");
        QTest::addColumn<int>("kunde");
        QTest::newRow("one") << QStringList{"0"} << QList<int>{1, 0, 0, 0, 0, 0} << 1 << 0;
        QTest::newRow("two in a row") << QStringList{"0", "1"} << QList<int>{1, 2, 0, 0, 0, 0} << 2 << 0;
        // Choosing slot 0 again after 0 and 1 drops slot 1's rank, and the counter falls back to
        // 1.
        QTest::newRow("re-choice drops later ones") << QStringList{"0", "1", "0"} << QList<int>{1, 0, 0, 0, 0, 0} << 1 << 0;
        // Re-choosing the most recent slot drops nothing: ranks stay {1, 2} while the counter
        // still rises to 3.
        QTest::newRow("last one again keeps all") << QStringList{"0", "1", "1"} << QList<int>{1, 2, 0, 0, 0, 0} << 3 << 0;
        // The customer choice (slot 2) ranked after slot 0 is dropped when slot 0 is chosen again,
        // and the chosen customer falls back to 0.
        QTest::newRow("customer dropped with its rank")
            << QStringList{"0", "2", "1", "0"} << QList<int>{1, 0, 0, 0, 0, 0} << 1 << 0;
        // Trace: 2 gets rank 1, 0 rank 2, 3 rank 3; re-choosing 0 drops only slot 3, so slot 2
        // keeps rank 1 and customer 3 stays chosen.
        QTest::newRow("customer kept before the re-chosen")
            << QStringList{"2", "0", "3", "0"} << QList<int>{2, 0, 1, 0, 0, 0} << 2 << 3;
        // A list with one entry offers no choice, so "1:1" leaves slot 1 unranked.
        QTest::newRow("a single entry is no choice") << QStringList{"0", "1:1"} << QList<int>{1, 0, 0, 0, 0, 0} << 1 << 0;
        // Slot 3 rank 1, the date range rank 2, slot 4 rank 3, giving {0, 0, 0, 1, 3, 2}.
        QTest::newRow("date range") << QStringList{"3", "5", "4"} << QList<int>{0, 0, 0, 1, 3, 2} << 3 << 0;
    }
    void wahlfolgen()
    {
        QFETCH(QStringList, folge);
        QFETCH(QList<int>, ränge);
        QFETCH(int, zähler);
        QFETCH(int, kunde);
        // zurücksetzen is called before any choice so ranks, counter and customer start from zero.
        FilterListe f(fnc_KonfigKundenabfrage());
        f.zurücksetzen();
        for (const QString& w : folge) {
            const int slot = w.section(QLatin1Char(':'), 0, 0).toInt();
            const int anzahl = w.contains(QLatin1Char(':')) ? w.section(QLatin1Char(':'), 1).toInt() : 2;
            // The date range is chosen through its own call with von before bis, and that call
            // must accept it.
            if (slot == 5) {
                f.von = QDate(2025, 1, 1);
                f.bis = QDate(2026, 1, 1);
                QVERIFY(f.datumWählen());
            } else {
                // Only slot 2 carries a key (3), so ChosenKundenID can be 3 only while slot 2 is
                // ranked.
                f.listeWählen(slot, QStringLiteral("Wert"), slot == 2 ? QVariant(3) : QVariant(), anzahl);
            }
        }
        QCOMPARE(QList<int>(f.FilterOrder.begin(), f.FilterOrder.end()), ränge);
        QCOMPARE(f.ChoiceCounter, zähler);
        QCOMPARE(f.ChosenKundenID.toInt(), kunde);
    }

    // The clauses: slot order (not choice order), bound values, the date
    // bounds shifted by the window's years; the sort field of a column.
    void klauseln_data()
    {
        QTest::addColumn<bool>("löschen");
        QTest::addColumn<QStringList>("folge");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<bool>("auf");
        QTest::addColumn<QString>("orderBy");
        // With nothing chosen the WHERE clause is empty and column 0 ascending sorts by customer
        // name.
        QTest::newRow("nothing chosen") << false << QStringList{} << "" << QStringList{} << 0 << true
                                        << " ORDER BY Kunden.Name";
        // Chosen as 2 then 0, yet the postcode condition comes first because clauses follow slot
        // order; the customer condition binds the key 3, not the text.
        QTest::newRow("slot order, customer key")
            << false << QStringList{"2", "0"} << " WHERE Kunden.PLZ IS ? AND Kunden.KundenID = ?"
            << QStringList{"Wert", "3"} << 5 << false << " ORDER BY Protokoll.ErstellDatum DESC";
        // von = bis = 28 Feb 2026, shifted back two years: 28 Feb 2024 as the lower bound, the
        // next day 29 Feb 2024 as the exclusive upper bound, and both date() bounds 28 Feb 2024;
        // column 9 adds no ORDER BY.
        QTest::newRow("next calibration two years back")
            << false << QStringList{"5"}
            << " WHERE Protokoll.ErstellDatum >= ? AND Protokoll.ErstellDatum < ? AND date(Protokoll.ErstellDatum) >= ? AND "
               "date(Protokoll.ErstellDatum) <= ?"
            << QStringList{"2024-02-28", "2024-02-29", "2024-02-28", "2024-02-28"} << 9 << true << "";
        // In the deletion list "12 - zwölf" with key 12 binds the protocol ID 12.
        QTest::newRow("protocol number from the text")
            << true << QStringList{"1"} << " WHERE Protokoll.ProtokollID = ?" << QStringList{"12"} << 6 << true << "";
        // The deletion dates are not shifted: the day 28 Feb 2026 and the exclusive next day 1 Mar
        // 2026; column -1 gives no ORDER BY.
        QTest::newRow("dates as they are") << true << QStringList{"5"}
                                           << " WHERE Protokoll.ErstellDatum >= ? AND Protokoll.ErstellDatum < ? AND date(Protokoll.ErstellDatum) >= ? AND "
               "date(Protokoll.ErstellDatum) <= ?"
                                           << QStringList{"2026-02-28", "2026-03-01", "2026-02-28", "2026-02-28"} << -1 << false << "";
        // In the deletion list column 0 descending sorts by protocol ID.
        QTest::newRow("sort by number") << true << QStringList{} << "" << QStringList{} << 0 << false
                                        << " ORDER BY Protokoll.ProtokollID DESC";
    }
    void klauseln()
    {
        QFETCH(bool, löschen);
        QFETCH(QStringList, folge);
        QFETCH(QString, where);
        QFETCH(QStringList, params);
        QFETCH(int, spalte);
        QFETCH(bool, auf);
        QFETCH(QString, orderBy);
        FilterListe f(löschen ? fnc_KonfigErweitertesLöschen() : fnc_KonfigKundenabfrage());
        f.zurücksetzen();
        // von is set after bis; once the date range is chosen, bis is made equal to von so the
        // range is one day.
        f.von = QDate(2026, 2, 28);
        f.bis = QDate(2026, 2, 27);
        for (const QString& w : folge) {
            const int s = w.toInt();
            if (s == 5) {
                // The date slot is ranked by setting its rank and FilterActive directly, without
                // calling datumWählen.
                f.FilterOrder[5] = ++f.ChoiceCounter;
                f.FilterActive = true;
            } else {
                // Slot 1 gets the numbered text and slot 2 the key 3; every other slot binds 12
                // but shows the text "Wert".
                f.listeWählen(s, s == 1 ? QStringLiteral("12 - zwölf") : QStringLiteral("Wert"),
                              s == 2 ? QVariant(3) : QVariant(12), 2);
            }
        }
        if (folge.contains(QStringLiteral("5")))
            f.bis = f.von;
        f.SortColumn = spalte;
        f.SortAscending = auf;
        const auto w = f.fnc_Where();
        QCOMPARE(w.sql, where);
        QStringList p;
        // Parameters are compared as text, so dates appear as ISO strings and keys as digits.
        for (const QVariant& v : w.params)
            p << v.toString();
        QCOMPARE(p, params);
        QCOMPARE(f.fnc_OrderBy(), orderBy);
    }

    void changedate()
    {
        // A QDate or QDateTime comes back as its date alone (the time is dropped); text that is no
        // date gives a null value.
        QCOMPARE(FilterListe::changedate(QDate(2025, 12, 31)).toString(), QStringLiteral("2025-12-31"));
        QCOMPARE(FilterListe::changedate(QDateTime(QDate(2024, 7, 3), QTime(10, 5))).toString(), QStringLiteral("2024-07-03"));
        QVERIFY(FilterListe::changedate(QStringLiteral("kein Datum")).isNull());
        // Adding two years to 29 Feb 2024 gives 28 Feb 2026; the SQL version must agree, and four
        // years keep 29 Feb 2028.
        QCOMPARE(fnc_PlusJahre(QDate(2024, 2, 29), 2), QDate(2026, 2, 28));
        QCOMPARE(db->scalar(QStringLiteral("SELECT ") + fnc_SqlPlusJahre(QStringLiteral("'2024-02-29'"), 2)).toString(),
                 QStringLiteral("2026-02-28"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT ") + fnc_SqlPlusJahre(QStringLiteral("'2024-02-29'"), 4)).toString(),
                 QStringLiteral("2028-02-29"));
    }

    // The customer query's grid and lists on the fixture.
    void kundenabfrage()
    {
        // A second protocol of the same day: its row agrees in every field
        // and appears once.
        db->execute(QStringLiteral("INSERT INTO Protokoll (ProtokollID, KundenID, GerätID, ErstellDatum) "
                                   "VALUES (12, 3, 30, '2024-09-01')"));
        // Protocol 12 duplicates protocol 11's day, so the grid must still show five rows, not
        // six.
        FilterListe f(fnc_KonfigKundenabfrage());
        f.zurücksetzen();
        const QStringList felder{"Kunde", "Ort", "Kalibrierdatum", "Nächste Kalibrierung", "IdentNr"};
        // Next calibration is the month two years after the calibration date: 2023-01-15 gives
        // 01/2025 and 2024-02-29 gives 02/2026; protocol 40, whose device is gone, adds no row.
        QCOMPARE(gitter(*db, f, felder),
                 QStringList({"Adler|Berlin|-|-|-", "Meier|Hamburg|-|-|ID-20", "Meier|München|2023-01-15|01/2025|ID-30",
                              "Meier|München|2024-02-29|02/2026|ID-30", "Meier|München|2024-09-01|09/2026|ID-30"}));
        // Trace: the earliest date 2022-05-05 (protocol 40, counted although its device is gone)
        // plus two years is 2024-05-05; the latest 2024-09-01 gives 2026-09-01.
        const auto bereich = f.datumsbereich(*db);
        QVERIFY(bereich);
        QCOMPARE(bereich->first, QDate(2024, 5, 5));
        QCOMPARE(bereich->second, QDate(2026, 9, 1));
        // Two customers of one name are two entries, each with its key.
        const auto kunden = f.einträge(*db, 2);
        QCOMPARE(texte(kunden), QStringList({"Adler", "Meier", "Meier"}));
        // Choosing the second Meier by its key leaves customer 3's three calibration days, one row
        // each.
        QVERIFY(f.listeWählen(2, kunden[2].text, kunden[2].schlüssel, 3));
        QCOMPARE(gitter(*db, f, {"Ort"}).size(), 3);
        // A customer without devices: the device lists leave the empty value out.
        f.zurücksetzen();
        // Postcode 10115 is Adler's: both device lists are empty and the customer list shows only
        // Adler.
        QVERIFY(f.listeWählen(0, QStringLiteral("10115"), {}, 3));
        QCOMPARE(texte(f.einträge(*db, 3)), QStringList());
        QCOMPARE(texte(f.einträge(*db, 4)), QStringList());
        QCOMPARE(texte(f.einträge(*db, 2)), QStringList({"Adler"}));
        // Next calibration up to 28 February 2026: the protocol of 29 February
        // 2024 is outside (the bound shifted back is 28 February 2024).
        f.zurücksetzen();
        // Shifted back two years the range is 2023-01-01 to 2024-02-28, so 29 Feb 2024 falls out;
        // moving bis to 1 Mar 2026 (2024-03-01) brings it in.
        f.von = QDate(2025, 1, 1);
        f.bis = QDate(2026, 2, 28);
        QVERIFY(f.datumWählen());
        QCOMPARE(gitter(*db, f, {"Kalibrierdatum"}), QStringList({"2023-01-15"}));
        f.bis = QDate(2026, 3, 1);
        QCOMPARE(gitter(*db, f, {"Kalibrierdatum"}), QStringList({"2023-01-15", "2024-02-29"}));
        // Z-A on the next calibration sorts by date.
        f.zurücksetzen();
        // Column 5 descending; sortiert false keeps the grid's order, and the first three rows
        // must run from the latest next-calibration month down.
        f.SortColumn = 5;
        f.SortAscending = false;
        QCOMPARE(gitter(*db, f, {"Nächste Kalibrierung"}, false).mid(0, 3), QStringList({"09/2026", "02/2026", "01/2025"}));
    }

    // The grid reads its rows in the order of an index and leaves out rows
    // equal to one kept, instead of a DISTINCT over all rows: the rows are
    // those of the DISTINCT of the ten fields, under any choice and sort.
    void gitterWieDistinct_data()
    {
        // "slot=text" chooses a list entry, "2=key" the customer by key, and "5" the date range
        // from 2025-06-01 to 2027-12-31.
        QTest::addColumn<QStringList>("wahl");   // "slot=text", "2=key", "5"
        QTest::addColumn<int>("spalte");
        QTest::addColumn<bool>("auf");
        QTest::newRow("all, by name") << QStringList{} << 0 << true;
        QTest::newRow("all, by date, descending") << QStringList{} << 4 << false;
        QTest::newRow("all, by ident number") << QStringList{} << 8 << true;
        QTest::newRow("manufacturer") << QStringList{"3=Velo GmbH"} << 0 << false;
        QTest::newRow("customer") << QStringList{"2=2"} << 2 << true;
        QTest::newRow("dates") << QStringList{"5"} << 5 << true;
        QTest::newRow("type and dates") << QStringList{"4=Bike", "5"} << 1 << true;
    }
    void gitterWieDistinct()
    {
        QFETCH(QStringList, wahl);
        QFETCH(int, spalte);
        QFETCH(bool, auf);
        // Devices alike in customer, manufacturer, type and ident number:
        // two with protocols of one day (and one of its own day), two
        // without protocols.
        const QString e = QStringLiteral("INSERT INTO Ergometer (KundenID, GerätID, Gerätetyp, Hersteller, IdentNr) "
                                         "VALUES (?1, ?2, ?3, ?4, ?5)");
        // Device 32 matches device 30 in every shown field, so their protocols of one day must
        // collapse to one grid row.
        db->execute(e, {3, 32, QStringLiteral("Bike"), QStringLiteral("Velo GmbH"), QStringLiteral("ID-30")});
        db->execute(e, {2, 21, QStringLiteral("Cycle"), QStringLiteral("Ergo AG"), QStringLiteral("ID-20")});
        // Two devices without protocols and without ident number are alike in every field and must
        // show once.
        db->execute(e, {2, 22, QStringLiteral("Cycle"), QStringLiteral("Ergo AG"), QVariant()});
        db->execute(e, {2, 23, QStringLiteral("Cycle"), QStringLiteral("Ergo AG"), QVariant()});
        const QString p = QStringLiteral("INSERT INTO Protokoll (ProtokollID, KundenID, GerätID, ErstellDatum) "
                                         "VALUES (?1, ?2, ?3, ?4)");
        db->execute(p, {5, 3, 32, QStringLiteral("2024-09-01")});
        db->execute(p, {50, 3, 32, QStringLiteral("2024-09-01")});
        db->execute(p, {51, 3, 32, QStringLiteral("2025-03-03")});
        db->execute(p, {52, 3, 30, QStringLiteral("2023-01-15")});
        FilterListe f(fnc_KonfigKundenabfrage());
        f.zurücksetzen();
        // Shifted back two years this range covers 2023-06-01 to 2025-12-31, so protocols 9 and 40
        // fall outside it.
        f.von = QDate(2025, 6, 1);
        f.bis = QDate(2027, 12, 31);
        for (const QString& w : wahl) {
            const int s = w.section(QLatin1Char('='), 0, 0).toInt();
            const QString t = w.section(QLatin1Char('='), 1);
            if (s == 5)
                QVERIFY(f.datumWählen());
            else
                QVERIFY(f.listeWählen(s, t, s == 2 ? QVariant(t.toInt()) : QVariant(), 2));
        }
        f.SortColumn = spalte;
        f.SortAscending = auf;
        auto [sql, params] = f.gitterAbfrage();
        // The condition that drops rows equal to one already kept; taking it out, whether it
        // follows AND or WHERE, leaves the plain query, and the inequality proves it was there.
        const QString bedingung = f.konfig().gitterEindeutig;
        QVERIFY(!bedingung.isEmpty());
        QString referenz = sql;
        referenz.replace(QStringLiteral(" AND ") + bedingung, QString()).replace(QStringLiteral(" WHERE ") + bedingung, QString());
        QVERIFY(referenz != sql);
        // Replacing the leading "SELECT " turns the plain query into the DISTINCT reference that
        // the grid must match.
        referenz.replace(0, 7, QStringLiteral("SELECT DISTINCT "));
        auto zeilen = [&](const QString& q) {
            const auto rs = db->openSnapshot(q, params);
            QStringList r;
            for (const auto& z : rs.rows()) {
                QStringList t;
                for (const QVariant& v : z)
                    t << (v.isNull() ? QStringLiteral("-") : v.toString());
                r << t.join(QLatin1Char('|'));
            }
            return r;
        };
        const QStringList gestreamt = zeilen(sql);
        QStringList erwartet = zeilen(referenz);
        QVERIFY(!erwartet.isEmpty());
        // In the sort column's order (ties in any order), each row once.
        const int feld = spalte == 5 ? 4 : spalte;
        QStringList schlüssel;
        for (const QString& z : gestreamt)
            schlüssel << z.section(QLatin1Char('|'), feld, feld);
        for (int i = 1; i < schlüssel.size(); ++i) {
            // "-" is compared as an empty string so nulls sort with the empties under the German
            // comparison.
            const int c = deutscherVergleich(schlüssel[i - 1] == QLatin1String("-") ? QString() : schlüssel[i - 1],
                                             schlüssel[i] == QLatin1String("-") ? QString() : schlüssel[i]);
            QVERIFY2(auf ? c <= 0 : c >= 0, qPrintable(schlüssel.join(QLatin1Char(','))));
        }
        // Both sides are sorted before comparing, so only the set of rows, each once, is checked
        // here; the order was checked above.
        QStringList a = gestreamt, b = erwartet;
        a.sort();
        b.sort();
        QCOMPARE(a, b);
    }

    // The lists filtered over the customer-wide join (every customer with all
    // its protocols and all its devices) are read as semijoins: the same
    // values as the join itself, for every unchosen slot and the date range.
    void kundenweitWieVerbund_data()
    {
        QTest::addColumn<bool>("löschen");
        QTest::addColumn<QStringList>("wahl");   // "slot=text" or "slot=key" for the customer
        // Each row chooses some slots; every unchosen slot's list is then checked against the
        // plain join.
        QTest::newRow("query: postcode") << false << QStringList{"0=80331"};
        QTest::newRow("query: manufacturer") << false << QStringList{"3=Ergo AG"};
        QTest::newRow("query: manufacturer and dates") << false << QStringList{"3=Ergo AG", "5"};
        QTest::newRow("query: customer and type") << false << QStringList{"2=3", "4=Bike"};
        QTest::newRow("query: dates only") << false << QStringList{"5"};
        QTest::newRow("deletion: type") << true << QStringList{"4=Cycle"};
        QTest::newRow("deletion: number and dates") << true << QStringList{"1=10", "5"};
        QTest::newRow("deletion: ident") << true << QStringList{"3=ID-30"};
    }
    void kundenweitWieVerbund()
    {
        QFETCH(bool, löschen);
        QFETCH(QStringList, wahl);
        // A second device of the customer with protocols, without protocols of its own.
        db->execute(QStringLiteral("INSERT INTO Ergometer (KundenID, GerätID, Gerätetyp, Hersteller, IdentNr) "
                                   "VALUES (3, 31, 'Cycle', 'Ergo AG', 'ID-31')"));
        FilterListe f(löschen ? fnc_KonfigErweitertesLöschen() : fnc_KonfigKundenabfrage());
        f.zurücksetzen();
        // The deletion filters protocol dates as they are (2024); the query filters next
        // calibration, so 2026 maps back onto 2024.
        f.von = löschen ? QDate(2024, 1, 1) : QDate(2026, 1, 1);
        f.bis = löschen ? QDate(2024, 12, 31) : QDate(2026, 12, 31);
        for (const QString& w : wahl) {
            const int s = w.section(QLatin1Char('='), 0, 0).toInt();
            const QString t = w.section(QLatin1Char('='), 1);
            if (s == 5)
                QVERIFY(f.datumWählen());
            else
                QVERIFY(f.listeWählen(s, t, s == 2 || s == 1 ? QVariant(t.toInt()) : QVariant(), 2));
        }
        const auto w = f.fnc_Where();
        // Only slots 0 to 4 have lists; slots without a list or already chosen are skipped.
        for (int s = 0; s < 5; ++s) {
            const FilterSlot& slot = f.konfig().plätze[s];
            if (slot.art == SlotArt::Keiner || f.FilterOrder[s] != 0)
                continue;
            QStringList verbund;
            // The reference runs the slot's join query with the same WHERE; null or empty values
            // are dropped and keys appended after '#', as the entries are built below.
            const auto rs = db->openSnapshot(slot.füllGefiltert + w.sql, w.params);
            for (const auto& z : rs.rows())
                if (!z[0].isNull() && !z[0].toString().isEmpty())
                    verbund << z[0].toString() + (z.size() > 1 ? QLatin1Char('#') + z[1].toString() : QString());
            verbund.removeDuplicates();
            verbund.sort();
            QStringList halb;
            for (const FilterEintrag& e : f.einträge(*db, s))
                halb << e.text + (e.schlüssel.isValid() ? QLatin1Char('#') + e.schlüssel.toString() : QString());
            halb.sort();
            QVERIFY2(halb == verbund, qPrintable(QStringLiteral("slot %1: %2 / %3").arg(s).arg(halb.join(','), verbund.join(','))));
            // With the customers as the outer loop, their devices and
            // protocols are found by the customer: an index on the chosen
            // value would be searched whole once per customer (seconds on
            // years of data).
            const auto [füll, p] = f.füllAbfrage(s);
            // The plan is checked only for fill queries that take the customers as the outer loop.
            if (!füll.contains(QStringLiteral("FROM Kunden CROSS JOIN")))
                continue;
            const auto plan = db->openSnapshot(QStringLiteral("EXPLAIN QUERY PLAN ") + füll, p);
            for (const auto& z : plan.rows()) {
                // Column 3 of SQLite's EXPLAIN QUERY PLAN rows holds the step's text.
                const QString schritt = z[3].toString();
                // Every search of Ergometer or Protokoll must go by KundenID=?, i.e. per customer.
                if (schritt.startsWith(QStringLiteral("SEARCH Ergometer")) || schritt.startsWith(QStringLiteral("SEARCH Protokoll")))
                    QVERIFY2(schritt.contains(QStringLiteral("KundenID=?")), qPrintable(QStringLiteral("slot %1: %2").arg(s).arg(schritt)));
            }
        }
        // The date query with the same WHERE returns min and max in its first row; a range exists
        // only when the min is not null, and each bound is that date shifted by the
        // configuration's years.
        const auto rs = db->openSnapshot(f.konfig().datumGefiltert + w.sql, w.params);
        const auto bereich = f.datumsbereich(*db);
        QCOMPARE(bool(bereich), !rs.rows()[0][0].isNull());
        if (bereich) {
            QCOMPARE(bereich->first, fnc_PlusJahre(leseDatum(rs.rows()[0][0]), f.konfig().datumJahre));
            QCOMPARE(bereich->second, fnc_PlusJahre(leseDatum(rs.rows()[0][1]), f.konfig().datumJahre));
        }
    }

    // The bulk deletion's list and lists on the fixture.
    void loeschliste()
    {
        FilterListe f(fnc_KonfigErweitertesLöschen());
        f.zurücksetzen();
        // The grid follows protocol number (9, 10, 11), leaves out protocol 40 and shows the null
        // name as "11 - ".
        QCOMPARE(gitter(*db, f, {"Protokoll-Nr"}, false), QStringList({"9 - neun", "10 - zehn", "11 - "}));
        // The number list sorts as text, so "10 - zehn" comes before "9 - neun", and it includes
        // protocol 40.
        QCOMPARE(texte(f.einträge(*db, 1)), QStringList({"10 - zehn", "11 - ", "40 - verwaist", "9 - neun"}));
        QCOMPARE(texte(f.einträge(*db, 3)), QStringList({"ID-20", "ID-30"}));
        // Choosing protocol 10 by key from four entries narrows the grid to that one row.
        QVERIFY(f.listeWählen(1, QStringLiteral("10 - zehn"), 10, 4));
        QCOMPARE(gitter(*db, f, {"Protokoll-Nr"}), QStringList({"10 - zehn"}));
        // A typed text without a leading number keeps the chosen number.
        f.text[1] = QStringLiteral("zehn");
        const auto w = f.fnc_Where();
        QCOMPARE(w.ohneNummer, QStringLiteral("zehn"));
        QCOMPARE(w.params.at(0).toInt(), 10);
    }

    // Deleting protocols takes their measured values and checks along, all
    // or nothing.
    void loeschen_data()
    {
        QTest::addColumn<QString>("fehlerTeil");
        QTest::newRow("cascade") << "";
        QTest::newRow("a failing statement deletes nothing") << "DELETE FROM Protokoll";
    }
    void loeschen()
    {
        QFETCH(QString, fehlerTeil);
        // Protocols 9, 10 and 11 each get one row in each of the three dependent tables.
        for (int id : {9, 10, 11}) {
            db->execute(QStringLiteral("INSERT INTO Messwerte (Protokollid, Prüfschritt) VALUES (?1, 1)"), {id});
            db->execute(QStringLiteral("INSERT INTO SecControl (ProtokollID) VALUES (?1)"), {id});
            db->execute(QStringLiteral("INSERT INTO Blutdruck (ProtokollID, Normalanzeige) VALUES (?1, 0)"), {id});
        }
        // Statements whose text contains the given part fail, so the deletion throws partway
        // through.
        if (!fehlerTeil.isEmpty())
            db->failStatementsContaining(fehlerTeil);
        bool fehler = false;
        try {
            fnc_ProtokolleLöschen(*db, {9, 11});
        } catch (const AppError&) {
            fehler = true;
        }
        // An empty part turns the failure off again before the counts are read.
        db->failStatementsContaining(QString());
        QCOMPARE(fehler, !fehlerTeil.isEmpty());
        // Success keeps only protocol 10's rows (1 each); failure keeps all three; Protokoll also
        // holds protocol 40, hence one more.
        const int bleiben = fehler ? 3 : 1;
        for (const char* t : {"Messwerte", "SecControl", "Blutdruck"})
            QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt(), bleiben);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Protokoll")).toInt(), bleiben + 1);
        // The single remaining measured value must be protocol 10's, the one not deleted.
        if (!fehler)
            QCOMPARE(db->scalar(QStringLiteral("SELECT Protokollid FROM Messwerte")).toInt(), 10);
    }
};

QTEST_GUILESS_MAIN(TestFilterLists)
#include "tst_filterlists.moc"
