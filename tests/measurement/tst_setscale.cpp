// The scale dialog's rules: the range checks per chart, the rounding of the
// range handed back, and the tick interval a typed range gives.
#include "measurement/chartdaten.h"
#include "measurement/sollwerte.h"
#include "platform/numbers.h"
#include <QtTest>

// Checks three measurement helpers without a window: fnc_PrüfeSkala judges a typed begin and end
// for a chart, fnc_RundeGerade turns a value into a whole number, and fnc_SkalaTickInterval gives
// the tick step for an integer range. Each test slot reads the rows of its _data slot, and init
// and cleanup put the regional locale around every row. Declaring SkalaUrteil as a meta type lets
// it serve as a QTest column.
Q_DECLARE_METATYPE(SkalaUrteil)

class TstSetScale : public QObject {
    Q_OBJECT
private slots:
    // German rules make the comma the decimal separator: "-1,5" reads as a number, "12.5" does
    // not.
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void pruefung_data();
    void pruefung();
    void runden_data();
    void runden();
    void tickAusBereich_data();
    void tickAusBereich();
};

void TstSetScale::pruefung_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<QString>("beginn");
    QTest::addColumn<QString>("ende");
    QTest::addColumn<SkalaUrteil>("urteil");
    // Chart 1 takes -1 and 130 at either end; -1,5, 131, 130,5 and -1 fall outside.
    QTest::newRow("Drehzahl -1 bis 130") << 1 << "-1" << "130" << SkalaUrteil::Ok;
    QTest::newRow("Drehzahl Beginn -1,5") << 1 << "-1,5" << "130" << SkalaUrteil::BeginnBereich;
    QTest::newRow("Drehzahl Beginn 131") << 1 << "131" << "130" << SkalaUrteil::BeginnBereich;
    QTest::newRow("Drehzahl Ende 130,5") << 1 << "0" << "130,5" << SkalaUrteil::EndeBereich;
    QTest::newRow("Drehzahl Ende -1") << 1 << "0" << "-1" << SkalaUrteil::EndeBereich;
    // Chart 2 lets its end reach 600 but not 650, and its begin is not held to chart 1's 130.
    QTest::newRow("Leistung Ende 600") << 2 << "0" << "600" << SkalaUrteil::Ok;
    QTest::newRow("Leistung Ende 650") << 2 << "0" << "650" << SkalaUrteil::EndeBereich;
    QTest::newRow("Leistung Beginn 131 geht") << 2 << "131" << "600" << SkalaUrteil::Ok;
    QTest::newRow("leerer Beginn") << 2 << "" << "10" << SkalaUrteil::BeginnKeineZahl;
    QTest::newRow("leeres Ende") << 2 << "0" << "" << SkalaUrteil::EndeKeineZahl;
    QTest::newRow("Buchstaben") << 1 << "x" << "10" << SkalaUrteil::BeginnKeineZahl;
    // A refused begin hides the end's check: only the begin is reported.
    QTest::newRow("beide falsch") << 1 << "200" << "abc" << SkalaUrteil::BeginnBereich;
    // A begin above its end is not refused.
    QTest::newRow("umgekehrt geht") << 2 << "100" << "50" << SkalaUrteil::Ok;
    // The user's decimal separator, not a point.
    QTest::newRow("Punkt ist keine Zahl") << 2 << "12.5" << "50" << SkalaUrteil::BeginnKeineZahl;
}

void TstSetScale::pruefung()
{
    QFETCH(int, chart);
    QFETCH(QString, beginn);
    QFETCH(QString, ende);
    QFETCH(SkalaUrteil, urteil);
    // Only the verdict of the result is compared.
    QCOMPARE(fnc_PrüfeSkala(beginn, ende, chart).urteil, urteil);
}

void TstSetScale::runden_data()
{
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("ganz");
    // Ties go to the even neighbour (12,5 to 12, 13,5 to 14, -0,5 to 0, -1,5 to -2); 99,6 is no
    // tie and goes to 100.
    QTest::newRow("12,5") << 12.5 << 12;
    QTest::newRow("13,5") << 13.5 << 14;
    QTest::newRow("-0,5") << -0.5 << 0;
    QTest::newRow("-1,5") << -1.5 << -2;
    QTest::newRow("99,6") << 99.6 << 100;
}

void TstSetScale::runden()
{
    QFETCH(double, wert);
    QFETCH(int, ganz);
    QCOMPARE(fnc_RundeGerade(wert), ganz);
}

// A range across 0 keeps its full span: -100..100 ticks every 20, -300..100
// every 40 (from the sizes |end| - |begin| they would be 1 and -20).
void TstSetScale::tickAusBereich_data()
{
    QTest::addColumn<int>("beginn");
    QTest::addColumn<int>("ende");
    QTest::addColumn<int>("tick");
    QTest::newRow("-100 bis 100") << -100 << 100 << 20;
    QTest::newRow("-300 bis 100") << -300 << 100 << 40;
    QTest::newRow("-1 bis 130") << -1 << 130 << 13;
    QTest::newRow("0 bis 5") << 0 << 5 << 1;
    QTest::newRow("0 bis 25") << 0 << 25 << 2;
}

void TstSetScale::tickAusBereich()
{
    QFETCH(int, beginn);
    QFETCH(int, ende);
    QFETCH(int, tick);
    // The rows fit a tenth of the span, cut to a whole number and never under 1: -1..130 spans 131
    // and gives 13, 0..5 gives 1.
    QCOMPARE(fnc_SkalaTickInterval(beginn, ende), tick);
}

QTEST_GUILESS_MAIN(TstSetScale)
#include "tst_setscale.moc"
