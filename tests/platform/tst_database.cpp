// The database layer against real SQLite files in a temporary folder.
#include "platform/database.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Runs f and returns the number of the AppError it throws, or 0 if it returns normally. Exceptions
// of any other type pass through to the test framework. This lets each check compare one integer
// whether or not a throw was expected, e.g. 0 for a write that must succeed.
int nummerVon(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.nummer();
    }
    return 0;
}

// Reads column 0 of every row through rows(), so the result does not depend on where the
// recordset's current position is. An empty recordset gives an empty list, and a Null value
// becomes an empty string through toString().
QStringList spalte0(const Recordset& rs)
{
    QStringList r;
    for (const auto& z : rs.rows())
        r << z[0].toString();
    return r;
}

}  // namespace

// Qt Test calls init() before and cleanup() after each private slot, so every test below starts
// from a new t.db holding only the empty Kunden table.
class TestDatabase : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umg;
    // Declared after m_umg, so on destruction the connection goes first, the same order cleanup()
    // uses.
    std::unique_ptr<Datenbank> m_db;

private slots:
    void init()
    {
        m_umg = std::make_unique<TestUmgebung>();
        // Passes true, which is what lets t.db be created here; the first test shows that open()
        // without it refuses a missing file.
        m_db = Datenbank::open(m_umg->pfad(QStringLiteral("t.db")), true);
        // Name and Ort use the DE collation, which the sorting, equality, LIKE and unique-index
        // tests depend on. The six columns are what FieldCount() reports for SELECT * in
        // snapshotBewegen.
        m_db->execute(QStringLiteral("CREATE TABLE Kunden (KundenID INTEGER PRIMARY KEY, Name TEXT COLLATE DE, "
                                     "Ort TEXT COLLATE DE, Wert REAL, Datum TEXT, Bild BLOB)"));
    }
    void cleanup()
    {
        // The connection is closed before the environment that holds its file is released.
        m_db.reset();
        m_umg.reset();
    }

    void oeffnenOhneDateiUndNichtDatenbank()
    {
        // Opening a missing file without the create flag must fail with kDatenbankNichtGeoeffnet.
        QCOMPARE(nummerVon([&] { Datenbank::open(m_umg->pfad(QStringLiteral("fehlt.db"))); }),
                 fehler::kDatenbankNichtGeoeffnet);
        // The failed open must not leave an empty file behind.
        QVERIFY(!QFile::exists(m_umg->pfad(QStringLiteral("fehlt.db"))));

        QFile f(m_umg->pfad(QStringLiteral("text.db")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' make a file that exists but does not carry SQLite's header, so the
        // failure comes from the content rather than from the path.
        f.write(QByteArray(4096, 'x'));
        f.close();
        try {
            Datenbank::open(f.fileName());
            // QFAIL returns from the slot without throwing, so the catch below does not swallow
            // it.
            QFAIL("a text file opened as a database");
        } catch (const AppError& e) {
            QCOMPARE(e.nummer(), 3343);
            // The description must keep SQLite's own text; QVERIFY2 prints it when the check
            // fails.
            QVERIFY2(e.beschreibung().contains(QLatin1String("not a database")), qPrintable(e.beschreibung()));
        }
    }

    // A failing statement keeps SQLite's message as the description (the
    // inspector sees it in the error report) and leaves its text in the log,
    // whether it fails when prepared or when run.
    void fehlerSchreibtAnweisungInsLog_data()
    {
        QTest::addColumn<bool>("abfrage");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Abfrage auf fehlende Tabelle")
            << true << QStringLiteral("SELECT Name FROM Fehlt WHERE KundenID = 7") << int(fehler::kTabelleNichtGefunden)
            << QStringLiteral("no such table: Fehlt");
        // The slot inserts KundenID 1 first, so this row's INSERT with the same key collides, and
        // the test expects number 3022 for it.
        QTest::newRow("doppelter Schlüssel beim Ausführen")
            << false << QStringLiteral("INSERT INTO Kunden (KundenID, Name) VALUES (1, 'Zweiter')") << 3022
            << QStringLiteral("UNIQUE constraint failed: Kunden.KundenID");
    }
    void fehlerSchreibtAnweisungInsLog()
    {
        QFETCH(bool, abfrage);
        QFETCH(QString, sql);
        QFETCH(int, nummer);
        QFETCH(QString, meldung);
        // This row gives the second data row a key to collide with. For the first data row it has
        // no effect on the outcome.
        m_db->execute(QStringLiteral("INSERT INTO Kunden (KundenID, Name) VALUES (1, 'Erster')"));
        // The warning must end with the exact failing SQL. escape() is needed because the
        // statements contain parentheses and other regex metacharacters. If no matching warning is
        // logged, Qt Test fails the slot.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("database error %1: .*statement: %2$")
                                                                   .arg(nummer)
                                                                   .arg(QRegularExpression::escape(sql))));
        try {
            // true sends the statement through openSnapshot, false through execute, so both code
            // paths get their logging checked.
            if (abfrage)
                m_db->openSnapshot(sql);
            else
                m_db->execute(sql);
            QFAIL("the statement did not fail");
        } catch (const AppError& e) {
            QCOMPARE(e.nummer(), nummer);
            QCOMPARE(e.beschreibung(), meldung);
        }
    }

    void snapshotBewegen()
    {
        // INTEGER PRIMARY KEY assigns 1, 2 and 3 here, so ORDER BY KundenID yields K1, K2, K3.
        for (int i = 1; i <= 3; ++i)
            m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES (?)"), {QStringLiteral("K%1").arg(i)});
        Recordset rs = m_db->openSnapshot(QStringLiteral("SELECT KundenID, Name FROM Kunden ORDER BY KundenID"));
        QCOMPARE(rs.RecordCount(), 3);
        QVERIFY(!rs.EOF_());
        // A non-empty snapshot starts on its first row, with neither BOF nor EOF set.
        QVERIFY(!rs.BOF());
        QCOMPARE(rs.field(QStringLiteral("Name")).toString(), QStringLiteral("K1"));
        rs.MoveNext();
        // Two steps from K1 land on K3. Index 1 is Name, the second column of the SELECT.
        rs.MoveNext();
        QCOMPARE(rs[1].toString(), QStringLiteral("K3"));
        rs.MoveNext();
        // A third step moves past the last row. From there, reading a field and stepping further
        // both raise kKeinAktuellerDatensatz.
        QVERIFY(rs.EOF_());
        QCOMPARE(nummerVon([&] { rs.field(0); }), fehler::kKeinAktuellerDatensatz);
        QCOMPARE(nummerVon([&] { rs.MoveNext(); }), fehler::kKeinAktuellerDatensatz);
        // MoveLast works from the EOF state. The lookup by "name" shows that field names match
        // without regard to case.
        rs.MoveLast();
        QCOMPARE(rs[QStringLiteral("name")].toString(), QStringLiteral("K3"));
        rs.MovePrevious();
        rs.MovePrevious();
        QCOMPARE(rs[1].toString(), QStringLiteral("K1"));
        rs.MovePrevious();
        // Stepping back before the first row sets BOF, with the same error rules as at EOF.
        QVERIFY(rs.BOF());
        QCOMPARE(nummerVon([&] { rs.field(0); }), fehler::kKeinAktuellerDatensatz);
        QCOMPARE(nummerVon([&] { rs.MovePrevious(); }), fehler::kKeinAktuellerDatensatz);
        rs.MoveFirst();
        // AbsolutePosition counts from 0 for the first row.
        QCOMPARE(rs.AbsolutePosition(), 0);

        // Rows added after opening are not in the snapshot.
        m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('K4')"));
        // The snapshot keeps its own rows, so the K4 inserted after opening does not change the
        // count.
        QCOMPARE(rs.RecordCount(), 3);

        Recordset leer = m_db->openSnapshot(QStringLiteral("SELECT * FROM Kunden WHERE 0"));
        QCOMPARE(leer.RecordCount(), 0);
        // An empty result is at BOF and at EOF at once. It still reports all six columns of SELECT
        // *.
        QVERIFY(leer.EOF_() && leer.BOF());
        QCOMPARE(leer.FieldCount(), 6);
        QCOMPARE(nummerVon([&] { leer.MoveFirst(); }), fehler::kKeinAktuellerDatensatz);
        // With a valid name and no current row, the error is kKeinAktuellerDatensatz.
        QCOMPARE(nummerVon([&] { leer.field(QStringLiteral("Name")); }), fehler::kKeinAktuellerDatensatz);
        // An unknown name gives kElementNichtGefunden even without a current row, so the name is
        // checked before the row.
        QCOMPARE(nummerVon([&] { leer.field(QStringLiteral("Gibtsnicht")); }), fehler::kElementNichtGefunden);
    }

    void feldNachNameUndPosition()
    {
        m_db->execute(QStringLiteral("INSERT INTO Kunden (Name, Ort, Wert) VALUES ('A', 'Köln', 1.5)"));
        Recordset rs = m_db->openSnapshot(QStringLiteral("SELECT * FROM Kunden"));
        // SELECT * follows the table's column order (KundenID, Name, Ort, …), which puts Ort at
        // index 2.
        QCOMPARE(rs.FieldName(2), QStringLiteral("Ort"));
        QCOMPARE(rs[2].toString(), QStringLiteral("Köln"));
        QCOMPARE(rs[QStringLiteral("ORT")].toString(), QStringLiteral("Köln"));
        QCOMPARE(rs[QStringLiteral("wert")].toDouble(), 1.5);
        // Valid indexes run from 0 to 5. Both 6 and -1 are refused with kElementNichtGefunden.
        QCOMPARE(nummerVon([&] { rs.field(6); }), fehler::kElementNichtGefunden);
        QCOMPARE(nummerVon([&] { rs.field(-1); }), fehler::kElementNichtGefunden);
        // Name lookup needs the whole name; "Orte" does not match Ort as a prefix.
        QCOMPARE(nummerVon([&] { rs.field(QStringLiteral("Orte")); }), fehler::kElementNichtGefunden);
        QCOMPARE(nummerVon([&] { rs.FieldName(7); }), fehler::kElementNichtGefunden);
    }

    void nullUndLeererText()
    {
        // An empty QVariant binds Null, while an empty QString binds empty text. The following
        // checks keep the two apart.
        m_db->execute(QStringLiteral("INSERT INTO Kunden (KundenID, Name, Ort) VALUES (1, ?, ?)"),
                      {QVariant(), QString("")});
        Recordset rs = m_db->openSnapshot(QStringLiteral("SELECT Name, Ort, Wert FROM Kunden"));
        QVERIFY(rs.isNull(QStringLiteral("Name")));
        QVERIFY(!rs.isNull(QStringLiteral("Ort")));
        QCOMPARE(rs[QStringLiteral("Ort")].toString(), QString(""));
        // Wert was never set, so it reads back as Null.
        QVERIFY(rs[2].isNull());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Kunden WHERE Name IS NULL")).toInt(), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Kunden WHERE Ort = ''")).toInt(), 1);
        // scalar() on a query with no rows returns a null QVariant instead of raising.
        QVERIFY(m_db->scalar(QStringLiteral("SELECT Name FROM Kunden WHERE 0")).isNull());
    }

    void parameterArten()
    {
        // Bound as a parameter, this text is stored character for character; its quotes and
        // semicolons never become SQL.
        const QString böse = QStringLiteral("O'Brien\"; DROP TABLE Kunden; --");
        QCOMPARE(m_db->execute(QStringLiteral("INSERT INTO Kunden (Name, Ort, Wert, Datum, Bild) "
                                              "VALUES (?1, ?2, ?3, ?4, ?5)"),
                               {böse, true, 2.25, QDate(2024, 2, 29), QByteArray("\x00\x01\xff", 3)}),
                 1);
        // Read right after the first insert, before the later inserts change the last row id.
        const qint64 id = m_db->lastInsertId();
        QVERIFY(m_db->hasTable(QStringLiteral("Kunden")));
        m_db->execute(QStringLiteral("INSERT INTO Kunden (Name, Ort, Datum) VALUES (?, ?, ?)"),
                      {QStringLiteral("Zwei"), false, QDateTime(QDate(2023, 1, 5), QTime(7, 8, 9))});
        m_db->execute(QStringLiteral("INSERT INTO Kunden (Name, Wert) VALUES (?, ?)"),
                      {QStringLiteral("Groß"), qlonglong(5000000000LL)});

        Recordset rs = m_db->openSnapshot(QStringLiteral("SELECT * FROM Kunden WHERE KundenID = ?"), {id});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs[QStringLiteral("Name")].toString(), böse);
        // The bound true reads back as -1, and the false bound for "Zwei" reads back as 0 just
        // below.
        QCOMPARE(rs[QStringLiteral("Ort")].toInt(), -1);
        QCOMPARE(rs[QStringLiteral("Wert")].toDouble(), 2.25);
        // A QDate is stored as yyyy-MM-dd text, and a QDateTime, as checked below, as yyyy-MM-dd
        // hh:mm:ss.
        QCOMPARE(rs[QStringLiteral("Datum")].toString(), QStringLiteral("2024-02-29"));
        QCOMPARE(rs[QStringLiteral("Bild")].toByteArray(), QByteArray("\x00\x01\xff", 3));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT Ort FROM Kunden WHERE Name = ?"), {QStringLiteral("Zwei")})
                     .toInt(),
                 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT Datum FROM Kunden WHERE Name = 'Zwei'")).toString(),
                 QStringLiteral("2023-01-05 07:08:09"));
        // 5000000000 is beyond the 32-bit range and must come back unchanged as a 64-bit integer.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT Wert FROM Kunden WHERE Name = 'Groß'")).toLongLong(),
                 5000000000LL);
        // Updates report how many rows they changed.
        QCOMPARE(m_db->execute(QStringLiteral("UPDATE Kunden SET Wert = 0")), 3);
        // A missing or surplus parameter is refused rather than bound as Null.
        QCOMPARE(nummerVon([&] { m_db->execute(QStringLiteral("UPDATE Kunden SET Wert = ?")); }), 3061);
        // One parameter for a statement with none is refused with the same number, 3061, as a
        // missing one.
        QCOMPARE(nummerVon([&] { m_db->openSnapshot(QStringLiteral("SELECT 1"), {1}); }), 3061);
    }

    void fehlerMitBeschreibung()
    {
        try {
            // The missing table is found while the statement is prepared. The description carries
            // the table's name.
            m_db->execute(QStringLiteral("DELETE FROM GibtEsNicht"));
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.nummer(), fehler::kTabelleNichtGefunden);
            QVERIFY(e.beschreibung().contains(QLatin1String("GibtEsNicht")));
        }
        // An unknown column gives 3061, the same number as a wrong parameter count.
        QCOMPARE(nummerVon([&] { m_db->openSnapshot(QStringLiteral("SELECT Version FROM Kunden")); }), 3061);
        m_db->execute(QStringLiteral("INSERT INTO Kunden (KundenID) VALUES (7)"));
        QCOMPARE(nummerVon([&] { m_db->execute(QStringLiteral("INSERT INTO Kunden (KundenID) VALUES (7)")); }),
                 3022);
        // A syntax error has no number of its own and falls back to kDatenbankFehler.
        QCOMPARE(nummerVon([&] { m_db->execute(QStringLiteral("SELEKT 1")); }), fehler::kDatenbankFehler);
    }

    // A forward-only cursor reads the rows a snapshot holds, one at a time,
    // with the snapshot's field rules.
    void cursorLiestWieSnapshot()
    {
        // The rows cover a blob, Null in text and number columns, an empty name and umlauts, so
        // every kind of field is compared below.
        m_db->execute(QStringLiteral("INSERT INTO Kunden (KundenID, Name, Ort, Wert, Bild) VALUES "
                                     "(1, 'Müller', NULL, 2.5, x'00ff'), (2, '', 'Köln', NULL, NULL),"
                                     " (3, 'Zander', 'Bonn', 7, NULL)"));
        const QString sql = QStringLiteral("SELECT KundenID, Name, Ort, Wert, Bild FROM Kunden WHERE KundenID >= ?1"
                                           " ORDER BY KundenID");
        // Both readers get the same SQL and parameters so that their rows line up.
        Recordset rs = m_db->openSnapshot(sql, {1});
        Cursor c = m_db->openForwardOnly(sql, {1});
        QCOMPARE(c.fieldNames(), rs.fieldNames());
        QCOMPARE(c.FieldName(1), QString("Name"));
        int n = 0;
        // Both readers advance in step. After the third row the cursor reaches EOF, and the
        // snapshot must be at EOF too.
        for (; !c.EOF_(); c.MoveNext(), rs.MoveNext(), ++n) {
            for (int i = 0; i < c.FieldCount(); ++i) {
                QCOMPARE(c.field(i), rs.field(i));
                // isNull(i) on the cursor must agree with the snapshot's value being a null
                // QVariant.
                QCOMPARE(c.isNull(i), rs.field(i).isNull());
            }
            QCOMPARE(c.text(1), rs.field(1).toString());
            QCOMPARE(QString::fromUtf8(c.utf8(1)), rs.field(1).toString());
            QCOMPARE(QString::fromUtf8(c.utf8(2)), rs.field(2).toString());   // Null: empty
            QCOMPARE(c[QStringLiteral("ort")], rs[QStringLiteral("Ort")]);   // names without regard to case
        }
        QCOMPARE(n, 3);
        QVERIFY(rs.EOF_());
    }

    void cursorFehler()
    {
        m_db->execute(QStringLiteral("INSERT INTO Kunden (KundenID, Name) VALUES (1, 'a'), (2, 'b')"));
        // A cursor with no rows is at EOF right after opening, so opening already fetches the
        // first row.
        Cursor leer = m_db->openForwardOnly(QStringLiteral("SELECT Name FROM Kunden WHERE KundenID > 9"));
        QVERIFY(leer.EOF_());
        QCOMPARE(nummerVon([&] { leer.field(0); }), fehler::kKeinAktuellerDatensatz);
        QCOMPARE(nummerVon([&] { leer.text(0); }), fehler::kKeinAktuellerDatensatz);
        QCOMPARE(nummerVon([&] { leer.utf8(0); }), fehler::kKeinAktuellerDatensatz);
        QCOMPARE(nummerVon([&] { leer.MoveNext(); }), fehler::kKeinAktuellerDatensatz);

        Cursor c = m_db->openForwardOnly(QStringLiteral("SELECT Name FROM Kunden ORDER BY KundenID"));
        // Column 1 does not exist in a one-column result, so the error is kElementNichtGefunden
        // while the cursor stands on a row.
        QCOMPARE(nummerVon([&] { c.field(1); }), fehler::kElementNichtGefunden);
        QCOMPARE(nummerVon([&] { c.field(QStringLiteral("Ort")); }), fehler::kElementNichtGefunden);
        // Errors found while preparing the statement are raised by openForwardOnly itself.
        QCOMPARE(nummerVon([&] { m_db->openForwardOnly(QStringLiteral("SELECT Name FROM GibtEsNicht")); }),
                 fehler::kTabelleNichtGefunden);
        QCOMPARE(nummerVon([&] { m_db->openForwardOnly(QStringLiteral("SELECT ?1")); }), 3061);

        // An error in a later row is raised by the step that reaches it.
        Cursor spät = m_db->openForwardOnly(QStringLiteral(
            "SELECT CASE WHEN KundenID = 2 THEN abs(-9223372036854775807 - 1) ELSE 1 END FROM Kunden ORDER BY KundenID"));
        QCOMPARE(spät.field(0).toInt(), 1);
        // The error surfaces only when MoveNext reaches row 2, as kDatenbankFehler. Afterwards the
        // cursor is at EOF and does not stay on a broken row.
        QCOMPARE(nummerVon([&] { spät.MoveNext(); }), fehler::kDatenbankFehler);
        QVERIFY(spät.EOF_());
    }

    // An open cursor holds the file in a read transaction, so another
    // program cannot write; at its end, or closed, it holds nothing.
    void cursorGibtDieDateiFrei()
    {
        m_db->execute(QStringLiteral("INSERT INTO Kunden (KundenID, Name) VALUES (1, 'a'), (2, 'b')"));
        // A second connection to the same file plays the other program.
        auto andere = Datenbank::open(m_db->path());
        // A timeout of 0 makes a blocked write fail at once instead of waiting.
        andere->setBusyTimeout(0);
        auto schreibe = [&] { andere->execute(QStringLiteral("UPDATE Kunden SET Ort = 'x'")); };

        Cursor c = m_db->openForwardOnly(QStringLiteral("SELECT Name FROM Kunden ORDER BY KundenID"));
        QCOMPARE(c.text(0), QString("a"));
        // While c is in the middle of its result, the other connection's write is refused with
        // 3218.
        QCOMPARE(nummerVon(schreibe), 3218);
        c.MoveNext();
        QCOMPARE(c.text(0), QString("b"));
        c.MoveNext();
        QVERIFY(c.EOF_());
        // Stepping past the last row releases the read, so the same write now succeeds.
        QCOMPARE(nummerVon(schreibe), 0);

        Cursor d = m_db->openForwardOnly(QStringLiteral("SELECT Name FROM Kunden"));
        QVERIFY(!d.EOF_());
        // Close() before the end releases the file in the same way and leaves the cursor at EOF.
        d.Close();
        QVERIFY(d.EOF_());
        QCOMPARE(nummerVon(schreibe), 0);

        // Moved, the statement goes with the cursor and is finalized once.
        Cursor e = m_db->openForwardOnly(QStringLiteral("SELECT Name FROM Kunden ORDER BY KundenID"));
        Cursor f = std::move(e);
        // The moved-from cursor reports EOF, and f continues on row "a".
        QVERIFY(e.EOF_());
        QCOMPARE(f.text(0), QString("a"));
        // Assigning a new cursor gives up f's old statement, which was still on row "a", before
        // taking the new one.
        f = m_db->openForwardOnly(QStringLiteral("SELECT Name FROM Kunden WHERE KundenID = 2"));
        QCOMPARE(f.text(0), QString("b"));
    }

    void sortierungDeutsch_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // Only the sign is compared, so any negative or positive result from the comparison
        // passes.
        QTest::addColumn<int>("erwartet");   // sign of the comparison
        QTest::newRow("Groß/klein") << "müller" << "Müller" << 0;
        QTest::newRow("Umlaut groß") << "MÜLLER" << "müller" << 0;
        QTest::newRow("Äpfel vor Birne") << "Äpfel" << "Birne" << -1;
        // An umlaut sorts with its base letter and only breaks a tie after it. So Äpfel comes
        // after Apfel but before Apfelz.
        QTest::newRow("Äpfel nach Apfel") << "Äpfel" << "Apfel" << 1;
        QTest::newRow("Äpfel vor Apfelz") << "Äpfel" << "Apfelz" << -1;
        QTest::newRow("Muller vor Müller") << "Muller" << "Müller" << -1;
        QTest::newRow("Müller vor Mullerz") << "Müller" << "Mullerz" << -1;
        QTest::newRow("Öl vor Pfanne") << "Öl" << "Pfanne" << -1;
        QTest::newRow("ß wie ss sortiert") << "Straße" << "Strasst" << -1;
        // ß sorts like ss, but Straße and STRASSE are not equal; the ß places it after.
        QTest::newRow("ß ungleich ss") << "Straße" << "STRASSE" << 1;
        // Capital ẞ and ß compare equal without regard to case.
        QTest::newRow("ß groß/klein") << "STRAẞE" << "straße" << 0;
        QTest::newRow("Zahlen vor Buchstaben") << "1a" << "a" << -1;
        QTest::newRow("leer zuerst") << "" << "a" << -1;
        // Plain ASCII takes a short way in the database; it must agree.
        QTest::newRow("ASCII groß/klein") << "Zander" << "zANDER" << 0;
        QTest::newRow("ASCII Anfang") << "ab" << "ABC" << -1;
        QTest::newRow("ASCII Buchstabe") << "Abd" << "abC" << 1;
        QTest::newRow("ASCII dann Umlaut") << "Mul" << "Müller" << -1;
        QTest::newRow("ASCII-Anfang, Umlaut im Rest") << "Mull" << "Mullä" << -1;
        // '_' lies between 'Z' and 'a' in ASCII, so this row fixes which way case is folded: the
        // expected -1 puts '_' before the letters.
        QTest::newRow("Zeichen zwischen Z und a") << "_a" << "A" << -1;
        // A shared beginning is skipped up to a whole character.
        QTest::newRow("gleicher Umlaut-Anfang") << "Gerät A" << "Gerät B" << -1;
        QTest::newRow("Umlaut-Anfang groß/klein") << "Gerät a" << "GERÄT A" << 0;
        QTest::newRow("gleicher Anfang, dann ß") << "Maßband" << "Masse" << -1;
        // The shared beginning "Ger" is skipped, and then ä must still rank after a.
        QTest::newRow("Umlaut gegen Grundbuchstabe") << "Gerät" << "Gerat" << 1;
    }
    void sortierungDeutsch()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, erwartet);
        // Reduces each result to -1, 0 or 1 so that any magnitude compares with the expected sign.
        auto vorzeichen = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
        QCOMPARE(vorzeichen(deutscherVergleich(a, b)), erwartet);
        // Swapping the operands must flip the sign (0 stays 0).
        QCOMPARE(vorzeichen(deutscherVergleich(b, a)), -erwartet);
        // The database compares the same way.
        QCOMPARE(vorzeichen(m_db->scalar(QStringLiteral("SELECT CASE WHEN ?1 = ?2 COLLATE DE THEN 0 "
                                                        "WHEN ?1 < ?2 COLLATE DE THEN -1 ELSE 1 END"),
                                         {a, b})
                                .toInt()),
                 erwartet);
    }

    void sortierungInTabelle()
    {
        const QStringList namen = {QStringLiteral("Zander"), QStringLiteral("birne"), QStringLiteral("Äpfel"),
                                   QStringLiteral("Apfel"),  QStringLiteral("Öl"),    QStringLiteral("ohm"),
                                   QStringLiteral("Müller"), QStringLiteral("Mueller"), QStringLiteral("muller")};
        for (const auto& n : namen)
            m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES (?)"), {n});
        // Mueller comes before muller because e sorts before l at the third letter; ü is not read
        // as ue. muller then comes before Müller only through the umlaut tie-break.
        QCOMPARE(spalte0(m_db->openSnapshot(QStringLiteral("SELECT Name FROM Kunden ORDER BY Name"))),
                 (QStringList{"Apfel", "Äpfel", "birne", "Mueller", "muller", "Müller", "ohm", "Öl", "Zander"}));
        // Equality through the column's collation: case-insensitive.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Kunden WHERE Name = ?"), {QStringLiteral("MÜLLER")})
                     .toInt(),
                 1);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Kunden WHERE Name = 'BIRNE'")).toInt(), 1);
        // A unique index on a DE column refuses a name that differs only in case.
        m_db->execute(QStringLiteral("CREATE UNIQUE INDEX ixName ON Kunden (Name)"));
        QCOMPARE(nummerVon([&] {
                     // 'ZANDER' equals 'Zander' under DE, so the unique index refuses it with
                     // 3022.
                     m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('ZANDER')"));
                 }),
                 3022);
    }

    void like_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("escape");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("Umlaut groß/klein") << "MÜLLER" << "müller" << "" << 1;
        // ß does not match SS in LIKE, just as Straße and STRASSE are unequal in sorting.
        QTest::newRow("Prozent") << "Müllerstraße 5" << "%STRASSE%" << "" << 0;
        QTest::newRow("Prozent ß") << "Müllerstraße 5" << "%STRAẞE%" << "" << 1;
        QTest::newRow("Anfang") << "Ölmühle" << "öl%" << "" << 1;
        // _ stands for one whole character, here the two-byte ä. B__R therefore needs four
        // characters and fails on the three of Bär.
        QTest::newRow("Unterstrich") << "Bär" << "B_R" << "" << 1;
        QTest::newRow("Unterstrich zu kurz") << "Bär" << "B__R" << "" << 0;
        QTest::newRow("Umlaut nicht Grundbuchstabe") << "Bär" << "bar" << "" << 0;
        // With ! as escape, !% matches a literal percent sign, and the trailing % matches the
        // rest.
        QTest::newRow("Escape Prozent") << "50% Rabatt" << "50!%%" << "!" << 1;
        QTest::newRow("Escape Prozent wörtlich") << "500 Rabatt" << "50!%%" << "!" << 0;
        QTest::newRow("Escape Unterstrich") << "a_b" << "a!_b" << "!" << 1;
        QTest::newRow("Escape Unterstrich wörtlich") << "axb" << "a!_b" << "!" << 0;
        QTest::newRow("leer") << "" << "%" << "" << 1;
        // The pattern has to cover the whole text, so ab does not match abc.
        QTest::newRow("Rest") << "abc" << "ab" << "" << 0;
    }
    void like()
    {
        QFETCH(QString, text);
        QFETCH(QString, muster);
        QFETCH(QString, escape);
        QFETCH(int, erwartet);
        // An empty escape chooses the statement without an ESCAPE clause, so no empty escape
        // string reaches SQLite.
        const QVariant v = escape.isEmpty()
            ? m_db->scalar(QStringLiteral("SELECT ?1 LIKE ?2"), {text, muster})
            : m_db->scalar(QStringLiteral("SELECT ?1 LIKE ?2 ESCAPE ?3"), {text, muster, escape});
        QCOMPARE(v.toInt(), erwartet);
    }

    void likeNullUndFalscherEscape()
    {
        QVERIFY(m_db->scalar(QStringLiteral("SELECT NULL LIKE 'a'")).isNull());
        // SQLite accepts only a single character as escape, so 'xy' raises kDatenbankFehler.
        QCOMPARE(nummerVon([&] { m_db->scalar(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'xy'")); }),
                 fehler::kDatenbankFehler);
    }

    void transaktionOhneCommitRolltZurueck()
    {
        m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('bleibt')"));
        {
            // t ends at the closing brace without commit(), which rolls back both the insert of
            // 'weg' and the delete of 'bleibt'.
            Transaktion t(*m_db);
            m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('weg')"));
            m_db->execute(QStringLiteral("DELETE FROM Kunden WHERE Name = 'bleibt'"));
            QVERIFY(m_db->inTransaction());
        }
        QVERIFY(!m_db->inTransaction());
        QCOMPARE(spalte0(m_db->openSnapshot(QStringLiteral("SELECT Name FROM Kunden"))), QStringList{"bleibt"});

        {
            Transaktion t(*m_db);
            m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('neu')"));
            t.commit();
        }
        // Only the committed 'neu' is added to 'bleibt', giving 2.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 2);
    }

    void verschachtelteTransaktionen()
    {
        {
            Transaktion außen(*m_db);
            m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('außen')"));
            {
                // This inner scope ends without commit, so only 'innen verworfen' is discarded and
                // the outer insert survives.
                Transaktion innen(*m_db);
                m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('innen verworfen')"));
            }
            {
                Transaktion innen(*m_db);
                m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('innen')"));
                innen.commit();
            }
            außen.commit();
        }
        // Both committed names remain, and under DE 'außen' sorts before 'innen'.
        QCOMPARE(spalte0(m_db->openSnapshot(QStringLiteral("SELECT Name FROM Kunden ORDER BY Name"))),
                 (QStringList{"außen", "innen"}));
        // An inner commit does not survive the outer rollback.
        {
            Transaktion außen(*m_db);
            // innen is destroyed before außen, so its commit happens first and is then undone by
            // außen's rollback. The two rows remain.
            Transaktion innen(*m_db);
            m_db->execute(QStringLiteral("DELETE FROM Kunden"));
            innen.commit();
        }
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 2);
    }

    // The seam reaches queries (snapshots and single values) as well, and can
    // let the first matching statements through.
    void fehlerSeamTrifftAbfragen()
    {
        m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('a')"));
        // The match ignores case: "FROM kunden" hits "FROM Kunden". Every matching statement fails
        // with 3146 until the seam is changed.
        m_db->failStatementsContaining(QStringLiteral("FROM kunden"), 3146);
        QCOMPARE(nummerVon([&] { m_db->openSnapshot(QStringLiteral("SELECT Name FROM Kunden")); }), 3146);
        QCOMPARE(nummerVon([&] { m_db->scalar(QStringLiteral("SELECT count(*) FROM Kunden")); }), 3146);
        QCOMPARE(nummerVon([&] { m_db->openForwardOnly(QStringLiteral("SELECT Name FROM Kunden")); }), 3146);
        QCOMPARE(nummerVon([&] { m_db->execute(QStringLiteral("DELETE FROM Kunden")); }), 3146);
        // This INSERT does not contain "FROM kunden", so it runs.
        QCOMPARE(nummerVon([&] { m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('b')")); }), 0);

        // From the third match on: two statements of either kind still run.
        m_db->failStatementsContaining(QStringLiteral("Kunden"), 3146, 3);
        QCOMPARE(nummerVon([&] { m_db->scalar(QStringLiteral("SELECT count(*) FROM Kunden")); }), 0);
        QCOMPARE(nummerVon([&] { m_db->execute(QStringLiteral("UPDATE Kunden SET Name = Name")); }), 0);
        QCOMPARE(nummerVon([&] { m_db->openSnapshot(QStringLiteral("SELECT Name FROM Kunden")); }), 3146);
        QCOMPARE(nummerVon([&] { m_db->execute(QStringLiteral("UPDATE Kunden SET Name = Name")); }), 3146);
        // An empty string turns the seam off. Kunden then holds 'a' and 'b'.
        m_db->failStatementsContaining(QString());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 2);
    }

    void fehlerSeamRolltZurueck()
    {
        m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('alt')"));
        m_db->failStatementsContaining(QStringLiteral("INSERT INTO Kunden"), 3146);
        auto verschieben = [&] {
            Transaktion t(*m_db);
            m_db->execute(QStringLiteral("DELETE FROM Kunden"));
            // Written in lower case, yet still matched, so the failure comes after the DELETE has
            // run inside t.
            m_db->execute(QStringLiteral("insert into Kunden (Name) VALUES ('neu')"));
            t.commit();
        };
        // The throw leaves the scope without commit, which rolls back the DELETE, so 'alt' is
        // still there.
        QCOMPARE(nummerVon(verschieben), 3146);
        QCOMPARE(spalte0(m_db->openSnapshot(QStringLiteral("SELECT Name FROM Kunden"))), QStringList{"alt"});
        QCOMPARE(nummerVon(verschieben), 3146);   // fails again, every time
        m_db->failStatementsContaining(QString());
        // With the seam off, the same sequence commits and 'neu' replaces 'alt'.
        QCOMPARE(nummerVon(verschieben), 0);
        QCOMPARE(spalte0(m_db->openSnapshot(QStringLiteral("SELECT Name FROM Kunden"))), QStringList{"neu"});
    }

    // Another connection keeps a read transaction open longer than the busy
    // wait: the commit cannot take its lock. The transaction is rolled back
    // whole and reported, the connection is not left inside a transaction,
    // and a write after the reader has gone is stored.
    void commitGegenLesesperre_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("Transaktion") << "scope";
        QTest::newRow("verschachtelt") << "nested";
        QTest::newRow("nie committet") << "dropped";
        QTest::newRow("BEGIN/COMMIT") << "explicit";
    }
    void commitGegenLesesperre()
    {
        QFETCH(QString, art);
        for (const char* n : {"A", "B", "C"})
            m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES (?)"), {QString::fromLatin1(n)});
        // 50 ms makes the blocked commit give up quickly instead of waiting for the reader.
        m_db->setBusyTimeout(50);

        auto leser = Datenbank::open(m_db->path());
        // The reader's transaction with a read inside it keeps its lock until rollback() below.
        leser->beginTransaction();
        QCOMPARE(leser->scalar(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 3);   // holds a read lock

        auto löschen = [&] {
            if (art == QLatin1String("explicit")) {
                m_db->beginTransaction();
                m_db->execute(QStringLiteral("DELETE FROM Kunden WHERE Name = 'B'"));
                m_db->commit();
            } else if (art == QLatin1String("nested")) {
                Transaktion außen(*m_db);
                {
                    Transaktion innen(*m_db);
                    m_db->execute(QStringLiteral("DELETE FROM Kunden WHERE Name = 'B'"));
                    innen.commit();
                }
                außen.commit();
            } else {
                Transaktion t(*m_db);
                m_db->execute(QStringLiteral("DELETE FROM Kunden WHERE Name = 'B'"));
                if (art == QLatin1String("dropped")) {
                    // The commit of a larger change fails; the scope then
                    // ends without one while the lock is still held.
                    m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('halb')"));
                    // The throw is AppError 4711 from the test itself, so in this case the scope
                    // ends through the exception without a commit.
                    throw AppError(4711, QStringLiteral("Abbruch"));
                }
                t.commit();
            }
        };
        // For "dropped" the error seen is the thrown 4711. The three cases that reach a commit
        // expect 3218 from the lock.
        const int erwartet = art == QLatin1String("dropped") ? 4711 : 3218;
        // A second attempt shows that the failed one left neither an open transaction nor a
        // partial change behind.
        for (int versuch = 0; versuch < 2; ++versuch) {
            QCOMPARE(nummerVon(löschen), erwartet);
            QVERIFY(!m_db->inTransaction());
            QCOMPARE(spalte0(m_db->openSnapshot(QStringLiteral("SELECT Name FROM Kunden ORDER BY Name"))),
                     (QStringList{"A", "B", "C"}));
        }

        // Ending the reader's transaction releases its lock.
        leser->rollback();
        if (art == QLatin1String("dropped"))
            m_db->execute(QStringLiteral("DELETE FROM Kunden WHERE Name = 'B'"));
        else
            QCOMPARE(nummerVon(löschen), 0);
        m_db->execute(QStringLiteral("UPDATE Kunden SET Ort = 'danach' WHERE Name = 'A'"));
        QVERIFY(!m_db->inTransaction());
        // Stored in the file, not in a transaction that would end at Close().
        m_db->Close();
        auto danach = Datenbank::open(leser->path());
        QCOMPARE(spalte0(danach->openSnapshot(QStringLiteral("SELECT Name FROM Kunden ORDER BY Name"))),
                 (QStringList{"A", "C"}));
        QCOMPARE(danach->scalar(QStringLiteral("SELECT Ort FROM Kunden WHERE Name = 'A'")).toString(),
                 QStringLiteral("danach"));
    }

    void anhaengenUndTabellen()
    {
        const QString zweite = m_umg->pfad(QStringLiteral("zwei.db"));
        {
            // Opened in its own scope, so this connection is closed before the file is attached.
            auto z = Datenbank::open(zweite, true);
            z->execute(QStringLiteral("CREATE TABLE Ergometer (GerätID INTEGER, Typ TEXT COLLATE DE)"));
            z->execute(QStringLiteral("INSERT INTO Ergometer VALUES (1, 'Ergo ä')"));
        }
        m_db->attach(zweite, QStringLiteral("neu"));
        m_db->execute(QStringLiteral("INSERT INTO Kunden (KundenID, Name) SELECT GerätID, Typ FROM neu.Ergometer"));
        m_db->execute(QStringLiteral("INSERT INTO neu.Ergometer VALUES (2, ?)"), {QStringLiteral("ERGO Ä")});
        // Typ has the DE collation in the attached file too, so 'ergo ä' matches both 'Ergo ä' and
        // 'ERGO Ä'.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM neu.Ergometer WHERE Typ = 'ergo ä'")).toInt(), 2);
        m_db->detach(QStringLiteral("neu"));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT Name FROM Kunden WHERE KundenID = 1")).toString(),
                 QStringLiteral("Ergo ä"));
        // After detach the schema name neu is gone, so the table is reported as not found.
        QCOMPARE(nummerVon([&] { m_db->scalar(QStringLiteral("SELECT * FROM neu.Ergometer")); }),
                 fehler::kTabelleNichtGefunden);
        // As with open(), attaching a missing file fails and creates nothing.
        QCOMPARE(nummerVon([&] { m_db->attach(m_umg->pfad(QStringLiteral("fehlt.db")), QStringLiteral("x")); }),
                 fehler::kDatenbankNichtGeoeffnet);
        QVERIFY(!QFile::exists(m_umg->pfad(QStringLiteral("fehlt.db"))));
        // A schema name with a space and a semicolon is refused with kDatenbankFehler.
        QCOMPARE(nummerVon([&] { m_db->attach(zweite, QStringLiteral("a b; DROP")); }), fehler::kDatenbankFehler);

        m_db->execute(QStringLiteral("CREATE TABLE Ärger (x)"));
        m_db->execute(QStringLiteral("CREATE TABLE bericht1 (a, b)"));
        // The expected list puts Ärger first, bericht1 before Kunden, without regard to case or
        // umlaut. Only the main file's tables are listed, since neu is detached.
        QCOMPARE(m_db->tableNames(), (QStringList{"Ärger", "bericht1", "Kunden"}));
        QVERIFY(m_db->hasTable(QStringLiteral("KUNDEN")));
        QVERIFY(!m_db->hasTable(QStringLiteral("Kunde")));
        // The table is found as Bericht1 regardless of case, and its columns come in declaration
        // order.
        QCOMPARE(m_db->columnNames(QStringLiteral("Bericht1")), (QStringList{"a", "b"}));
        QCOMPARE(nummerVon([&] { m_db->columnNames(QStringLiteral("Nix")); }), fehler::kElementNichtGefunden);
    }

    void migrationUndVersion()
    {
        // A new file starts at user version 0.
        QCOMPARE(m_db->userVersion(), 0);
        int läufe = 0;
        // Each step pairs a version number with a function. läufe is captured by reference to
        // count how many steps actually run.
        std::vector<SchemaSchritt> schritte = {
            {1, "eins", [&](Datenbank& d) { ++läufe; d.execute(QStringLiteral("CREATE TABLE A (x)")); }},
            {2, "zwei", [&](Datenbank& d) { ++läufe; d.execute(QStringLiteral("CREATE TABLE B (x)")); }},
        };
        migrate(*m_db, schritte);
        // Both steps ran, and the version is that of the last one.
        QCOMPARE(m_db->userVersion(), 2);
        QCOMPARE(läufe, 2);
        migrate(*m_db, schritte);
        QCOMPARE(läufe, 2);   // nothing runs twice

        // A failing step leaves the file at the last good step, with nothing of
        // the failed step in it.
        schritte.push_back({3, "drei", [&](Datenbank& d) {
                                d.execute(QStringLiteral("CREATE TABLE C (x)"));
                                d.execute(QStringLiteral("INSERT INTO Fehlt VALUES (1)"));
                            }});
        // The error from the failing statement inside step 3 passes through migrate() unchanged.
        QCOMPARE(nummerVon([&] { migrate(*m_db, schritte); }), fehler::kTabelleNichtGefunden);
        QCOMPARE(m_db->userVersion(), 2);
        // Table C, created earlier in the same step, was rolled back with it.
        QVERIFY(!m_db->hasTable(QStringLiteral("C")));
        QVERIFY(!m_db->inTransaction());
    }

    // A file written by a newer program is not touched by an older schema.
    void migrationWeistNeuereVersionAb()
    {
        // A version above every known step, 5 against 1, stands for a file from a newer schema.
        m_db->setUserVersion(5);
        int läufe = 0;
        const std::vector<SchemaSchritt> schritte = {
            {1, "eins", [&](Datenbank& d) { ++läufe; d.execute(QStringLiteral("CREATE TABLE A (x)")); }},
        };
        // migrate() refuses with 3343 before running any step, and leaves the version as it was.
        QCOMPARE(nummerVon([&] { migrate(*m_db, schritte); }), 3343);
        QCOMPARE(läufe, 0);
        QCOMPARE(m_db->userVersion(), 5);
    }

    void keineNebendateienNachClose()
    {
        const QString pfad = m_db->path();
        {
            Transaktion t(*m_db);
            m_db->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('x')"));
            t.commit();
        }
        m_db->Close();
        QVERIFY(!m_db->isOpen());
        // Any statement on a closed connection is refused with 3420.
        QCOMPARE(nummerVon([&] { m_db->execute(QStringLiteral("SELECT 1")); }), 3420);
        // entryList sorts by name and lists only files, so any extra file left next to t.db would
        // show up in the comparison.
        const QStringList rest = QDir(m_umg->pfad()).entryList(QDir::Files);
        QCOMPARE(rest, (QStringList{"t.db"}));
        QVERIFY(QFile::exists(pfad));
    }
};

// Runs every private slot of TestDatabase with a QCoreApplication and no GUI. The .moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
