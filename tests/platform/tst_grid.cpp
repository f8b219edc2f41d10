// The data-bound grid: columns by field name, headers that survive
// re-queries, the current row in both directions, nothing editable, every
// column's heading and values whole or the grid scrolls to them.
#include "platform/database.h"
#include "platform/datensteuerung.h"
#include "platform/numbers.h"
#include "platform/ui/datengitter.h"
#include "support/testsupport.h"
#include "support/ui/lesbarpruefung.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

class TstGrid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void spaltenNachNamenUndKoepfe();
    void aktuelleZeileBeideRichtungen();
    void nurLesen();
    void caption();
    void quelleGehtVorDemGitter();
    void seitenweise();
    void spaltenLesbar_data();
    void spaltenLesbar();

private:
    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<Datenbank> m_db;
};

void TstGrid::init()
{
    m_env = std::make_unique<TestUmgebung>();
    m_db = Datenbank::open(m_env->pfad("d.db"), true);
    m_db->execute("CREATE TABLE R (RezeptID INTEGER, Prüfschritt INTEGER, Drehzahl REAL, Leistung REAL, Prüfart TEXT)");
    m_db->execute("INSERT INTO R VALUES (1, 1, 60, 100, 'Leistungsmessung'), (1, 2, 62.5, 150, 'Drehzahlmessung'),"
                  " (1, 3, 70, NULL, 'Leistungsmessung'), (2, 1, 80, 50, 'x')");
    fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
}

void TstGrid::cleanup()
{
    fnc_SetRegionalLocale(QLocale::c());
    m_db.reset();
    m_env.reset();
}

void TstGrid::spaltenNachNamenUndKoepfe()
{
    QWidget w;
    DatenSteuerung d(m_db.get());
    auto* g = fnc_Gitter(&w, "DBGridRez");
    g->setDatenquelle(&d);
    g->setSpalten({"Prüfschritt", "Drehzahl", "Leistung", "Prüfart"});
    g->setSpaltenkopf(0, "Prüfschritt");
    g->setSpaltenkopf(1, "Drehzahl in 1/min");
    QCOMPARE(g->zeilen(), 0);
    // The statement names the columns in another order: binding is by name.
    d.setRecordSource("SELECT Prüfart, Leistung, Drehzahl, Prüfschritt FROM R WHERE RezeptID = ? ORDER BY Prüfschritt", {1});
    d.Refresh();
    QCOMPARE(g->zeilen(), 3);
    QCOMPARE(g->zellText(1, 0), QString("2"));
    QCOMPARE(g->zellText(1, 1), QString("62,5"));   // regional number text
    QCOMPARE(g->zellText(2, 2), QString());          // Null shows empty
    QCOMPARE(g->zellText(0, 3), QString("Leistungsmessung"));
    // Headers stay across a re-query and another statement; one not set shows the field.
    d.setRecordSource("SELECT * FROM R WHERE RezeptID = 2");
    d.Refresh();
    auto* m = g->ansicht()->model();
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Drehzahl in 1/min"));
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("Leistung"));
    QCOMPARE(g->zeilen(), 1);
    // A header set later reaches the view at once.
    g->setSpaltenkopf(2, "Power in W");
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("Power in W"));
    // Alignment and a column's own format.
    g->setSpaltenAusrichtung(1, Qt::AlignRight);
    QVERIFY(m->data(m->index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    g->setSpaltenFormat(3, [](const QVariant& v) { return v.toString().toUpper(); });
    QCOMPARE(g->zellText(0, 3), QString("X"));
}

void TstGrid::aktuelleZeileBeideRichtungen()
{
    QWidget w;
    DatenSteuerung d(m_db.get());
    auto* g = fnc_Gitter(&w, "g");
    g->setSpalten({"Prüfschritt"});
    g->setDatenquelle(&d);
    d.setRecordSource("SELECT * FROM R WHERE RezeptID = 1 ORDER BY Prüfschritt");
    d.Refresh();
    QCOMPARE(g->Row(), 0);
    d.MoveLast();
    QCOMPARE(g->Row(), 2);
    d.MoveNext();   // EOF: no row current
    QCOMPARE(g->Row(), -1);
    int wechsel = 0;
    g->beiZeilenwechsel = [&] { ++wechsel; };
    // A click in the grid moves the data control, and tells the window once.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* v = g->ansicht();
    const QRect zelle = v->visualRect(v->model()->index(1, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, zelle.center());
    QCOMPARE(d.AbsolutePosition(), 1);
    QCOMPARE(d.field("Prüfschritt").toInt(), 2);
    QCOMPARE(wechsel, 1);
    // The data control's own moves do not count as the user's.
    d.MoveFirst();
    QCOMPARE(g->Row(), 0);
    QCOMPARE(wechsel, 1);
    // A key in the grid moves it as well.
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Down);
    QCOMPARE(d.AbsolutePosition(), 1);
    QCOMPARE(wechsel, 2);
}

void TstGrid::nurLesen()
{
    QWidget w;
    DatenSteuerung d(m_db.get());
    auto* g = fnc_Gitter(&w, "g");
    g->setSpalten({"Drehzahl"});
    g->setDatenquelle(&d);
    d.setRecordSource("SELECT * FROM R");
    d.Refresh();
    auto* m = g->ansicht()->model();
    QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!m->setData(m->index(0, 0), 999));
    QCOMPARE(g->ansicht()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(m_db->scalar("SELECT Drehzahl FROM R WHERE rowid = 1").toDouble(), 60.0);
}

void TstGrid::caption()
{
    QWidget w;
    auto* g = fnc_Gitter(&w, "g");
    auto* bar = g->findChild<QLabel*>();
    QVERIFY(bar);
    QVERIFY(bar->isHidden());   // no caption, no bar
    g->setCaption("Ergo 1");
    QCOMPARE(g->caption(), QString("Ergo 1"));
    QVERIFY(!bar->isHidden());
    g->setCaption(QString());
    QVERIFY(bar->isHidden());
}

void TstGrid::quelleGehtVorDemGitter()
{
    // A window's data control is a member, gone before the child grid.
    QWidget w;
    auto* g = fnc_Gitter(&w, "g");
    g->setSpalten({"Drehzahl"});
    {
        DatenSteuerung d(m_db.get());
        g->setDatenquelle(&d);
        d.setRecordSource("SELECT * FROM R");
        d.Refresh();
        QCOMPARE(g->zeilen(), 4);
    }
    QCOMPARE(g->zeilen(), 0);
    QCOMPARE(g->datenquelle(), nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// A data control read page-wise: the view reads on as it reaches the end,
// and a move of the data control past the rows read shows that row.
void TstGrid::seitenweise()
{
    QWidget w;
    DatenSteuerung d(m_db.get());
    d.setSeitenweise(1);
    auto* g = fnc_Gitter(&w, "DBGrid1");
    g->setDatenquelle(&d);
    g->setSpalten({"Prüfschritt", "Drehzahl"});
    d.setRecordSource("SELECT Prüfschritt, Drehzahl FROM R ORDER BY RezeptID, Prüfschritt");
    d.Refresh();
    QCOMPARE(g->zeilen(), 1);
    QAbstractItemModel* m = g->ansicht()->model();
    QVERIFY(m->canFetchMore({}));
    m->fetchMore({});
    QCOMPARE(g->zeilen(), 3);
    QCOMPARE(g->zellText(2, 1), QString("70"));
    d.MoveLast();
    QCOMPARE(g->zeilen(), 4);
    QVERIFY(!m->canFetchMore({}));
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->zellText(3, 1), QString("80"));
}


// Columns that share the grid's width, and columns of their own width: with
// long values, in a wide and a narrow grid, with few rows and with enough
// rows for a vertical scroll bar, every heading and value stands whole in
// its column, and what the width cannot hold is reached by scrolling.
// Shared columns fill the grid's width when they fit.
void TstGrid::spaltenLesbar_data()
{
    QTest::addColumn<bool>("füllen");
    QTest::addColumn<int>("breite");
    QTest::addColumn<int>("zeilen");
    for (bool f : {true, false})
        for (int b : {640, 300})
            for (int z : {3, 40})
                QTest::addRow("%s, %d px, %d rows", f ? "shared width" : "own widths", b, z) << f << b << z;
}

void TstGrid::spaltenLesbar()
{
    QFETCH(bool, füllen);
    QFETCH(int, breite);
    QFETCH(int, zeilen);
    m_db->execute("DELETE FROM R");
    for (int i = 1; i <= zeilen; ++i)
        m_db->execute("INSERT INTO R VALUES (1, ?1, 1000, 1000, ?2)",
                      {i, i % 2 ? "Power Measurement" : "Speed Measurement"});
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    DatenSteuerung d(m_db.get());
    auto* g = fnc_Gitter(&w, "DBGridRez");
    l->addWidget(g);
    g->setDatenquelle(&d);
    g->setSpalten({"Prüfschritt", "Drehzahl", "Leistung", "Prüfart"});
    g->setSpaltenFüllen(füllen);
    for (int s = 0; s < 4; ++s)
        g->setSpaltenkopf(s, QStringList{"Test Step", "No.of Rev. in rpm", "Power in W", "Test Type"}[s]);
    w.resize(breite, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    d.setRecordSource("SELECT Prüfschritt, Drehzahl, Leistung, Prüfart FROM R ORDER BY Prüfschritt");
    d.Refresh();
    QApplication::processEvents();
    QCOMPARE(g->zeilen(), zeilen);
    const QStringList f = fnc_GitterSpaltenAbgeschnitten(g->ansicht());
    QVERIFY2(f.isEmpty(), qPrintable(f.join('\n')));
    QHeaderView* kopf = g->ansicht()->horizontalHeader();
    if (füllen && breite == 640)
        QCOMPARE(kopf->length(), g->ansicht()->viewport()->width());
    if (breite == 300)
        QVERIFY(kopf->length() > g->ansicht()->viewport()->width());   // the grid scrolls
}

QTEST_MAIN(TstGrid)
#include "tst_grid.moc"
