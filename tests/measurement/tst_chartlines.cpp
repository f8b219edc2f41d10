// The live charts' reference lines, their data rows and the tick interval.
#include "kernel/state.h"
#include "measurement/chartdaten.h"
#include <QtTest>

class TstChartLines : public QObject {
    Q_OBJECT
private slots:
    void linien_data();
    void linien();
    void prozentBleibt();
    void klassenEP_data();
    void klassenEP();
    void datenzeilen();
    void tick_data();
    void tick();
};

void TstChartLines::linien_data()
{
    QTest::addColumn<QString>("sollN");
    QTest::addColumn<QString>("sollP");
    QTest::addColumn<double>("prozent");
    QTest::addColumn<double>("watt");
    QTest::addColumn<double>("maxN");
    QTest::addColumn<double>("maxP");
    // 5 % of 100 is 5 W, under the 10 W floor, so the power line is 100 + 10 = 110; in each row
    // the speed line is its target plus 2, so 60 gives 62.
    QTest::newRow("5% von 100 unter 10 W") << "60,0" << "100,0" << 5.0 << 10.0 << 62.0 << 110.0;
    // 10 % of 200 is 20 W, above the 10 W floor, so the band is 20 and the power line is 220.
    QTest::newRow("10% von 200 ueber 10 W") << "60,0" << "200,0" << 10.0 << 10.0 << 62.0 << 220.0;
    // The base reads 12.5, the band is taken from 12 (its reading stops at the comma).
    QTest::newRow("12,5 W") << "30,5" << "12,5" << 100.0 << 0.0 << 32.5 << 24.5;
    // With 0 % the band is just the 2 W given, so 300 gives 302 and a speed target of 0 gives 2.
    QTest::newRow("prozent 0") << "0" << "300" << 0.0 << 2.0 << 2.0 << 302.0;
}

void TstChartLines::linien()
{
    QFETCH(QString, sollN);
    QFETCH(QString, sollP);
    QFETCH(double, prozent);
    QFETCH(double, watt);
    QFETCH(double, maxN);
    QFETCH(double, maxP);
    // Every row expects the lower lines fixed at 0 for speed and -1 for power, whatever the
    // inputs.
    const ChartGrenzen g = fnc_ChartGrenzen(sollN, sollP, prozent, watt);
    QCOMPARE(g.maxDrehzahl, maxN);
    QCOMPARE(g.minDrehzahl, 0.0);
    QCOMPARE(g.maxLeistung, maxP);
    QCOMPARE(g.minLeistung, -1.0);
}

void TstChartLines::prozentBleibt()
{
    double pct = 5;
    // 5 % of 100 is 5 W, above the floor of 1, so 5 comes back; the call changes the caller's
    // variable to the fraction 0.05.
    QCOMPARE(fnc_CalcLeistungsGrenze(pct, 1, "100"), 5.0);
    QCOMPARE(pct, 0.05);   // the callee's copy is scaled
    double null = 0;
    // With 0 % the floor of 3 W is the result, and the variable's zero stays zero.
    QCOMPARE(fnc_CalcLeistungsGrenze(null, 3, "100"), 3.0);
    QCOMPARE(null, 0.0);
}

void TstChartLines::datenzeilen()
{
    fnc_ResetState();
    gChartDrehzahl[1][7] = 55.5;
    // The limits must be set before the reset, which fills the line rows from them: 62 and 0 for
    // speed, 110 and -1 for power.
    fnc_SetChartGrenzen(fnc_ChartGrenzen("60,0", "100,0", 5, 10));
    fnc_ResetChartDaten();
    // Checks the first column, a middle one and column 559, the last of the 560.
    for (size_t i : {size_t(0), size_t(7), size_t(559)}) {
        // Row 0 is emptied to a null variant, so its text is empty.
        QCOMPARE(gChartDrehzahl[0][i].toString(), QString());
        QCOMPARE(gChartDrehzahl[2][i].toDouble(), 62.0);
        QCOMPARE(gChartDrehzahl[3][i].toDouble(), 0.0);
        QCOMPARE(gChartLeistung[2][i].toDouble(), 110.0);
        QCOMPARE(gChartLeistung[3][i].toDouble(), -1.0);
    }
    QCOMPARE(gChartDrehzahl[1][7].toDouble(), 55.5);   // values stay
}

void TstChartLines::tick_data()
{
    QTest::addColumn<int>("spanne");
    QTest::addColumn<int>("intervall");
    // The interval is a tenth of the span with halves rounded to even, so 25 gives 2 and 35 gives
    // 4; a result of 0, as from 5 or 0, becomes 1, and a negative span keeps its sign.
    QTest::newRow("5") << 5 << 1;
    QTest::newRow("15") << 15 << 2;
    QTest::newRow("25") << 25 << 2;
    QTest::newRow("35") << 35 << 4;
    QTest::newRow("62") << 62 << 6;
    QTest::newRow("111") << 111 << 11;
    QTest::newRow("-50") << -50 << -5;
    QTest::newRow("0") << 0 << 1;
}

void TstChartLines::tick()
{
    QFETCH(int, spanne);
    QFETCH(int, intervall);
    QCOMPARE(fnc_CalcTickInterval(spanne), intervall);
}

// The older final-inspection window's lines follow the class's exact text.
void TstChartLines::klassenEP_data()
{
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<QString>("sollP");
    QTest::addColumn<double>("maxN");
    QTest::addColumn<double>("maxP");
    // Without tolerances neither line is drawn: both maxima are 0.
    QTest::newRow("ohne Toleranzen") << "ohne Toleranzen" << "100,0" << 0.0 << 0.0;
    QTest::newRow("Toleranz 3%") << "Toleranz 3%" << "100,0" << 62.0 << 0.0;
    // 5 % of 40 is 2 W, below the 3 W floor for medical devices, so the line is 40 + 3 = 43.
    QTest::newRow("med. 40 W: 3 W Boden") << "medizinische Geräte" << "40,0" << 62.0 << 43.0;
    QTest::newRow("med. 100 W") << "medizinische Geräte" << "100,0" << 62.0 << 105.0;
    // Stationary trainers take 10 % with a 5 W floor, so the 4 W from 40 is raised to 5.
    QTest::newRow("stat. 40 W: 5 W Boden") << "stationäre Trainingsgeräte" << "40,0" << 62.0 << 45.0;
    QTest::newRow("stat. 200 W") << "stationäre Trainingsgeräte" << "200,0" << 62.0 << 220.0;
    // The class text is matched exactly: another capitalisation or another language keeps the
    // speed line but gives no power line.
    QTest::newRow("andere Schreibung") << "Medizinische Geräte" << "100,0" << 62.0 << 0.0;
    QTest::newRow("englisch") << "without Tolerances" << "100,0" << 62.0 << 0.0;
}

void TstChartLines::klassenEP()
{
    QFETCH(QString, klasse);
    QFETCH(QString, sollP);
    QFETCH(double, maxN);
    QFETCH(double, maxP);
    const ChartGrenzen g = fnc_ChartGrenzenEP("60,0", sollP, klasse);
    QCOMPARE(g.maxDrehzahl, maxN);
    QCOMPARE(g.minDrehzahl, 0.0);
    QCOMPARE(g.maxLeistung, maxP);
    QCOMPARE(g.minLeistung, -1.0);
}

// Runs without a QApplication, as these tests call only functions and global data.
QTEST_APPLESS_MAIN(TstChartLines)
#include "tst_chartlines.moc"
