// The data control: statement with parameters, moves between BOF and EOF,
// search, and what its listeners hear.
#include "platform/database.h"
#include "platform/datensteuerung.h"
#include "platform/errors.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
// Runs f and returns the number of the AppError it throws, or 0 when it returns normally; any
// other exception passes on to the test, so a result of 0 means no AppError at all.
int nummerVon(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.nummer();
    }
    return 0;
}
}  // namespace

// Each test builds its own DatenSteuerung over a fresh database made in init, so no test sees
// another's position, listeners or page size.
class TstDataControl : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void abfrageMitParametern();
    void bewegungen_data();
    void bewegungen();
    void leereMenge();
    void suchen_data();
    void suchen();
    void beobachter();
    void fehlerLaesstZeilenStehen();
    void seitenweise_data();
    void seitenweise();

private:
    // Owns the temporary place that init puts the database file in; it is created anew before
    // every test.
    std::unique_ptr<TestUmgebung> m_env;
    // Opened with true as its second argument, which lets init create the table in the new file.
    std::unique_ptr<Datenbank> m_db;
};

void TstDataControl::init()
{
    m_env = std::make_unique<TestUmgebung>();
    m_db = Datenbank::open(m_env->pfad("d.db"), true);
    // Prüfschritt compares with the DE collation, which the search test relies on when it finds
    // "FR" and "fr" with one value.
    m_db->execute("CREATE TABLE Schritte (RezeptID INTEGER, Prüfschritt TEXT COLLATE DE, Drehzahl REAL)");
    for (int i = 1; i <= 5; ++i)
        m_db->execute("INSERT INTO Schritte VALUES (1, ?, ?)", {QString::number(i), 10.0 * i});
    // "FR" and "fr" follow as rowids 6 and 7, which puts recipe 1 at 7 rows (positions 0 to 6) in
    // rowid order and the table at 8 rows.
    m_db->execute("INSERT INTO Schritte VALUES (1, 'FR', 99)");
    m_db->execute("INSERT INTO Schritte VALUES (1, 'fr', 98)");
    // The one row of recipe 2 repeats step "1", so only the parameter tells it apart from recipe
    // 1's first row.
    m_db->execute("INSERT INTO Schritte VALUES (2, '1', 7)");
}

void TstDataControl::cleanup()
{
    // The database goes first and the environment after it, so the file is closed before its place
    // is taken away.
    m_db.reset();
    m_env.reset();
}

void TstDataControl::abfrageMitParametern()
{
    DatenSteuerung d(m_db.get());
    // A new data control has no statement, and it counts as being at BOF and EOF together.
    QVERIFY(d.BOF() && d.EOF_());   // nothing read yet
    d.setRecordSource("SELECT Prüfschritt, Drehzahl FROM Schritte WHERE RezeptID = ? ORDER BY rowid", {2});
    d.Refresh();
    // Only recipe 2 is bound, so the one row comes back with Drehzahl 7.
    QCOMPARE(d.RecordCount(), 1);
    QCOMPARE(d.field("drehzahl").toDouble(), 7.0);   // names ignore case
    // The same statement with other parameters: a quote in a value is a value.
    d.setRecordSource("SELECT Prüfschritt FROM Schritte WHERE Prüfschritt = ?", {QStringLiteral("1' OR '1'='1")});
    d.Refresh();
    // The whole string is bound as one value, quotes and all, so it matches no Prüfschritt and the
    // condition in it never reaches the statement.
    QCOMPARE(d.RecordCount(), 0);
    // An unknown field name is an error of its own, apart from the error for having no current
    // row.
    QCOMPARE(nummerVon([&] { d.field("nix"); }), fehler::kElementNichtGefunden);
}

// Each row: a sequence of moves from the first row, then the expected
// position (-1 at BOF/EOF), BOF, EOF and the error of the last move.
void TstDataControl::bewegungen_data()
{
    QTest::addColumn<QString>("zuege");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("bof");
    QTest::addColumn<bool>("eof");
    QTest::addColumn<int>("fehler");
    // 7 rows of recipe 1: positions 0..6.
    QTest::newRow("start") << "" << 0 << false << false << 0;
    QTest::newRow("next") << "N" << 1 << false << false << 0;
    QTest::newRow("last") << "L" << 6 << false << false << 0;
    // One step past the last row is allowed and lands on EOF with no error; only a further step
    // fails.
    QTest::newRow("past last") << "LN" << -1 << false << true << 0;
    QTest::newRow("past EOF") << "LNN" << -1 << false << true << fehler::kKeinAktuellerDatensatz;
    QTest::newRow("before first") << "P" << -1 << true << false << 0;
    QTest::newRow("before BOF") << "PP" << -1 << true << false << fehler::kKeinAktuellerDatensatz;
    // MovePrevious from EOF goes back to the last row, 6, and is no error.
    QTest::newRow("back from EOF") << "LNP" << 6 << false << false << 0;
    QTest::newRow("k on") << "3" << 3 << false << false << 0;
    // From 0, Move(9) goes beyond 6, so it ends at EOF with no error, as MoveNext past the last
    // row does.
    QTest::newRow("k past end") << "9" << -1 << false << true << 0;
    // Move(2) reaches 2, and Move(-5) would then reach -3, so it stops at BOF with no error.
    QTest::newRow("k back past start") << "2b" << -1 << true << false << 0;
    // A relative move made while already at EOF fails, unlike MoveFirst from the same place (next
    // row).
    QTest::newRow("k from EOF") << "LN2" << -1 << false << true << fehler::kKeinAktuellerDatensatz;
    QTest::newRow("first from EOF") << "LNF" << 0 << false << false << 0;
}

void TstDataControl::bewegungen()
{
    QFETCH(QString, zuege);
    QFETCH(int, position);
    QFETCH(bool, bof);
    QFETCH(bool, eof);
    QFETCH(int, fehler);
    DatenSteuerung d(m_db.get());
    // The numbered ?1 takes the first parameter like a plain ?.
    d.setRecordSource("SELECT * FROM Schritte WHERE RezeptID = ?1 ORDER BY rowid", {1});
    d.Refresh();
    int letzterFehler = 0;
    for (QChar z : zuege) {
        // Only the last move's error is kept, because each move overwrites letzterFehler; an error
        // in an earlier move is lost.
        letzterFehler = nummerVon([&] {
            switch (z.toLatin1()) {
            case 'N': d.MoveNext(); break;
            case 'P': d.MovePrevious(); break;
            case 'F': d.MoveFirst(); break;
            case 'L': d.MoveLast(); break;
            case 'b': d.Move(-5); break;
            // Any other character is a digit, so "3" calls Move(3); for a character that is no
            // digit, digitValue gives -1.
            default: d.Move(z.digitValue()); break;
            }
        });
    }
    QCOMPARE(d.AbsolutePosition(), position);
    QCOMPARE(d.BOF(), bof);
    QCOMPARE(d.EOF_(), eof);
    QCOMPARE(letzterFehler, fehler);
    // On a row, field must agree with wert read by index at the same position; with no row,
    // reading a field fails.
    if (position >= 0)
        QCOMPARE(d.field("Prüfschritt").toString(), d.wert(position, "Prüfschritt").toString());
    else
        QCOMPARE(nummerVon([&] { d.field(0); }), fehler::kKeinAktuellerDatensatz);
}

void TstDataControl::leereMenge()
{
    DatenSteuerung d(m_db.get());
    // Recipe 9 has no rows, so the set is empty from the start.
    d.setRecordSource("SELECT * FROM Schritte WHERE RezeptID = 9");
    d.Refresh();
    QVERIFY(d.BOF() && d.EOF_());
    // On an empty set even MoveFirst and MoveLast fail, since there is no row to move to.
    QCOMPARE(nummerVon([&] { d.MoveFirst(); }), fehler::kKeinAktuellerDatensatz);
    QCOMPARE(nummerVon([&] { d.MoveLast(); }), fehler::kKeinAktuellerDatensatz);
    QCOMPARE(nummerVon([&] { d.MoveNext(); }), fehler::kKeinAktuellerDatensatz);
    QCOMPARE(nummerVon([&] { d.field("Drehzahl"); }), fehler::kKeinAktuellerDatensatz);
    QVERIFY(!d.FindFirst("Prüfschritt", "1"));
    // A failed search sets NoMatch even when there are no rows to search.
    QVERIFY(d.NoMatch());
    // A statement that is taken away leaves an empty record set.
    d.setRecordSource("SELECT * FROM Schritte");
    d.Refresh();
    QCOMPARE(d.RecordCount(), 8);
    // leeren drops the rows it has read, so RecordCount falls from 8 to 0.
    d.leeren();
    QCOMPARE(d.RecordCount(), 0);
}

void TstDataControl::suchen_data()
{
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QVariant>("wert");
    QTest::addColumn<int>("erste");
    QTest::addColumn<int>("letzte");
    // From position 1, "3" is found first and last at 2, the only row with that step.
    QTest::newRow("text") << "Prüfschritt" << QVariant("3") << 2 << 2;
    // The integer 3 finds the text "3" too, so a search compares by value, not by type.
    QTest::newRow("zahl gegen text") << "Prüfschritt" << QVariant(3) << 2 << 2;
    // "FR" matches "FR" at 5 and "fr" at 6, so FindFirst and FindLast land on different rows.
    QTest::newRow("text ohne gross/klein") << "Prüfschritt" << QVariant("FR") << 5 << 6;
    // The integer 40 finds the REAL 40.0, step "4", at position 3.
    QTest::newRow("real gegen int") << "Drehzahl" << QVariant(40) << 3 << 3;
    QTest::newRow("kein treffer") << "Prüfschritt" << QVariant("X") << -1 << -1;
}

void TstDataControl::suchen()
{
    QFETCH(QString, feld);
    QFETCH(QVariant, wert);
    QFETCH(int, erste);
    QFETCH(int, letzte);
    DatenSteuerung d(m_db.get());
    d.setRecordSource("SELECT Prüfschritt, Drehzahl FROM Schritte WHERE RezeptID = 1 ORDER BY rowid");
    d.Refresh();
    // Starts the search from row 1, so a search that fails can be seen to leave that row as it
    // was.
    d.Move(1);
    QCOMPARE(d.FindFirst(feld, wert), erste >= 0);
    QCOMPARE(d.NoMatch(), erste < 0);
    QCOMPARE(d.AbsolutePosition(), erste >= 0 ? erste : 1);   // no match: the row stays
    QCOMPARE(d.FindLast(feld, wert), letzte >= 0);
    QCOMPARE(d.AbsolutePosition(), letzte >= 0 ? letzte : 1);
    // Searching a field that is not in the statement fails, rather than just finding nothing.
    QCOMPARE(nummerVon([&] { d.FindFirst("Unbekannt", 1); }), fehler::kElementNichtGefunden);
}

void TstDataControl::beobachter()
{
    DatenSteuerung d(m_db.get());
    QStringList gehört;
    const int id = d.beobachten([&](DatenSteuerung::Ereignis e) {
        // Each event is written down by name, so the test can compare the whole order at once.
        gehört << (e == DatenSteuerung::Ereignis::NeuGelesen ? "neu" : e == DatenSteuerung::Ereignis::Bewegt ? "bewegt" : "ende");
    });
    d.setRecordSource("SELECT * FROM Schritte");
    QVERIFY(gehört.isEmpty());   // setting the statement reads nothing
    d.Refresh();
    d.MoveNext();
    // A search that fails sends no event, which the next check shows.
    d.FindFirst("Prüfschritt", "nix");   // no match: no move
    QCOMPARE(gehört, QStringList({"neu", "bewegt"}));
    // The id returned by beobachten takes off just that listener; the MoveNext after it is not
    // heard.
    d.nichtMehrBeobachten(id);
    d.MoveNext();
    QCOMPARE(gehört.size(), 2);
    // A listener still there hears the end.
    bool ende = false;
    {
        DatenSteuerung kurz(m_db.get());
        // This listener is never taken off, so it is still there when kurz is destroyed at the
        // closing brace.
        kurz.beobachten([&](DatenSteuerung::Ereignis e) { ende = e == DatenSteuerung::Ereignis::Ende; });
    }
    QVERIFY(ende);
}

void TstDataControl::fehlerLaesstZeilenStehen()
{
    DatenSteuerung d(m_db.get());
    d.setRecordSource("SELECT * FROM Schritte WHERE RezeptID = 1");
    d.Refresh();
    d.MoveLast();
    // Every statement naming Schritte now fails with 3051, which Refresh passes on as its error
    // number.
    m_db->failStatementsContaining("Schritte", 3051);
    QCOMPARE(nummerVon([&] { d.Refresh(); }), 3051);
    // An empty string stops the failing, so later statements run normally.
    m_db->failStatementsContaining(QString());
    // The failed Refresh left the 7 rows it had read and the position on the last one.
    QCOMPARE(d.RecordCount(), 7);
    QCOMPARE(d.AbsolutePosition(), 6);
}

QTEST_GUILESS_MAIN(TstDataControl)
#include "tst_datacontrol.moc"

// Page-wise reading: whatever moves through the rows sees every row of the
// statement, in its order, once; the count is the statement's, not the rows
// read; listeners hear of rows read on.
void TstDataControl::seitenweise_data()
{
    QTest::addColumn<int>("seite");
    QTest::addColumn<QString>("weg");   // how the rows are walked
    QTest::newRow("MoveNext over pages of 2") << 2 << "next";
    QTest::newRow("MoveNext, page of 1") << 1 << "next";
    QTest::newRow("MoveLast reads all") << 3 << "last";
    QTest::newRow("position beyond the rows read") << 2 << "position";
    QTest::newRow("search reads all") << 2 << "find";
}

void TstDataControl::seitenweise()
{
    QFETCH(int, seite);
    QFETCH(QString, weg);
    DatenSteuerung d(m_db.get());
    // Each read now brings at most seite rows; Refresh reads the first page only.
    d.setSeitenweise(seite);
    int angehängt = 0;
    d.beobachten([&](DatenSteuerung::Ereignis e) { angehängt += e == DatenSteuerung::Ereignis::Angehängt ? 1 : 0; });
    d.setRecordSource("SELECT Prüfschritt, Drehzahl FROM Schritte WHERE RezeptID = ? ORDER BY Drehzahl", {1});
    d.Refresh();
    // After Refresh, RecordCount is one page of rows, while gesamtZahl already tells all 7.
    QCOMPARE(d.RecordCount(), seite);
    QVERIFY(!d.alleGelesen());
    QCOMPARE(d.gesamtZahl(), 7);
    // Ordered by Drehzahl: "1" to "5" (10 to 50), then "fr" (98) before "FR" (99).
    const QStringList alle{"1", "2", "3", "4", "5", "fr", "FR"};
    if (weg == "next") {
        QStringList gesehen;
        // MoveNext reads on past each page, so the loop sees all 7 rows, each once, before EOF.
        for (d.MoveFirst(); !d.EOF_(); d.MoveNext())
            gesehen << d.field(0).toString();
        QCOMPARE(gesehen, alle);
    } else if (weg == "last") {
        d.MoveLast();
        QCOMPARE(d.field(0).toString(), QString("FR"));
        QCOMPARE(d.AbsolutePosition(), 6);
    } else if (weg == "position") {
        // Position 5 is beyond the first page of 2, so setting it reads on to reach "fr".
        d.setAbsolutePosition(5);
        QCOMPARE(d.field(0).toString(), QString("fr"));
        // Position 7 is beyond the last row, 6, which makes it an invalid argument rather than
        // EOF.
        QCOMPARE(nummerVon([&] { d.setAbsolutePosition(7); }), fehler::kUngueltigesArgument);
    } else {
        // The only row with Drehzahl 50 is step "5", at position 4, and finding it needs all rows
        // read.
        QVERIFY(d.FindLast("Drehzahl", 50));
        QCOMPARE(d.AbsolutePosition(), 4);
    }
    QCOMPARE(d.RecordCount(), 7);
    QVERIFY(d.alleGelesen());
    QCOMPARE(d.gesamtZahl(), 7);
    QVERIFY(angehängt > 0);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(d.wert(i, "Prüfschritt").toString(), alle[i]);
    // A new query starts again with one page.
    d.Refresh();
    QCOMPARE(d.RecordCount(), seite);
    QCOMPARE(d.AbsolutePosition(), 0);
}
