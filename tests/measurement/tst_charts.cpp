// The chart window of the dynamic measurement: axes and ticks from the
// reference lines, both curves drawn, an axis widened by a point outside it,
// the scale dialog opened by a double-click, and the window's closing.
#include "kernel/state.h"
#include "measurement/chartdaten.h"
#include "measurement/dynmessung.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmSetScale.h"
#include "platform/numbers.h"
#include "platform/ui/diagramm.h"
#include "support/testsupport.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>

namespace {
// The lines of a step of 60 1/min and 100 W with 5 % / 10 W.
void linienEinesSchritts()
{
    fnc_SetChartGrenzen(fnc_ChartGrenzen("60,0", "100,0", 5, 10));
    fnc_ResetChartDaten();
}

// Curves that stay inside their lines: speed around 58, power around 90.
void kurven()
{
    for (size_t i = 0; i < 560; ++i) {
        gDynMesswerte[i][0] = 58 + 2 * std::sin(double(i) / 30);
        gDynMesswerte[i][1] = 90 + 10 * std::sin(double(i) / 40);
    }
}

int pixelMitFarbe(const QImage& bild, const QRect& r, const QColor& farbe)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (std::abs(c.red() - farbe.red()) < 40 && std::abs(c.green() - farbe.green()) < 40
                && std::abs(c.blue() - farbe.blue()) < 40)
                ++n;
        }
    return n;
}

void schließen()
{
    if (istGeladen<frmSetScale>())
        form<frmSetScale>().Unload();
    if (istGeladen<frmGraphLite>())
        form<frmGraphLite>().Unload();
}
}  // namespace

class TstCharts : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        gSprache = 1;
        for (auto& p : gDynMesswerte)
            p = {0.0, 0.0};
    }
    void cleanup()
    {
        schließen();
        fnc_SetRegionalLocale(QLocale::c());
    }
    void achsenAusLinien_data();
    void achsenAusLinien();
    void beideKurvenGezeichnet();
    void punktAusserhalbWeitetAchse();
    void nurGemessenesGezeichnet_data();
    void nurGemessenesGezeichnet();
    void skalaDialog();
    void skalaDialogSchliessfeld();
    void schliessfeldBeendet();
};

void TstCharts::achsenAusLinien_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("unten");
    QTest::addColumn<int>("oben");
    QTest::addColumn<int>("tick");
    QTest::newRow("Drehzahl 60") << 0.0 << 62.0 << 0 << 62 << 6;
    QTest::newRow("Leistung 100, 5 % / 10 W") << -1.0 << 110.0 << -1 << 110 << 11;
    QTest::newRow("halbe Linie") << 0.0 << 62.5 << 0 << 62 << 6;   // 62.5 rounds to 62 (even): tick 6
    QTest::newRow("12,5 W") << -1.0 << 24.5 << -1 << 24 << 3;   // span 25.5 rounds to 26 (even), a tenth 2.6 to 3
}

void TstCharts::achsenAusLinien()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, unten);
    QFETCH(int, oben);
    QFETCH(int, tick);
    const ChartAchse a = fnc_ChartAchse(min, max);
    QCOMPARE(a.unten, unten);
    QCOMPARE(a.oben, oben);
    QCOMPARE(a.tick, tick);
}

// A plot: both charts get their axes from the lines, and rendered headless
// the upper chart shows the green speed curve, the lower the blue power curve.
void TstCharts::beideKurvenGezeichnet()
{
    TestUmgebung env;
    gSprache = 1;
    linienEinesSchritts();
    auto& g = form<frmGraphLite>();
    g.Show();
    kurven();
    fnc_PlotMessdaten();
    QCOMPARE(g.glDrehzahl->achseUnten(), 0.0);
    QCOMPARE(g.glDrehzahl->achseOben(), 62.0);
    QCOMPARE(g.glDrehzahl->tickInterval(), 6);
    QCOMPARE(g.glLeistung->achseUnten(), -1.0);
    QCOMPARE(g.glLeistung->achseOben(), 110.0);
    QCOMPARE(g.glLeistung->tickInterval(), 11);
    QCOMPARE(g.glDrehzahl->horizontaleTickFrequenz(), 1000);
    QCOMPARE(gChartDrehzahl[1][100].toDouble(), gDynMesswerte[100][0]);

    const QImage oben = g.glDrehzahl->grab().toImage();
    const QImage unten = g.glLeistung->grab().toImage();
    QVERIFY(!oben.isNull() && !unten.isNull());
    const QColor grün(0, 255, 0), blau(0, 0, 255);
    QVERIFY2(pixelMitFarbe(oben, oben.rect(), grün) > 100, "no speed curve");
    QVERIFY2(pixelMitFarbe(unten, unten.rect(), blau) > 100, "no power curve");
    QCOMPARE(pixelMitFarbe(oben, oben.rect(), blau), 0);
    QCOMPARE(pixelMitFarbe(unten, unten.rect(), grün), 0);
}

// A speed of 70 above lines 0..62: the chart widens its axis to show it, and
// the plot's read-back sets the ticks from the widening (70 - 62 gives 1).
void TstCharts::punktAusserhalbWeitetAchse()
{
    TestUmgebung env;
    gSprache = 1;
    linienEinesSchritts();
    auto& g = form<frmGraphLite>();
    g.Show();
    kurven();
    gDynMesswerte[300][0] = 70;
    fnc_PlotMessdaten();
    QCOMPARE(g.glDrehzahl->achseOben(), 70.0);
    QCOMPARE(g.mDrehzahlAchseMax, 70);
    QCOMPARE(g.glDrehzahl->tickInterval(), 1);
    QCOMPARE(g.glLeistung->achseOben(), 110.0);   // the other chart is left as it was
    // Every cell with a value is a point; the point outside is drawn inside
    // the widened axis.
    QCOMPARE(g.glDrehzahl->punkte(0).size(), 560);
    QCOMPARE(g.glDrehzahl->punkte(0)[300], QPointF(300, 70));
    QCOMPARE(g.glDrehzahl->achse()[1], 70.0);
}

// A run's points go through the buffer into the charts: each plot draws the
// points measured so far, never the buffer's unwritten zeros after them,
// and after a scroll not the newest points a second time at the end.
void TstCharts::nurGemessenesGezeichnet_data()
{
    QTest::addColumn<int>("gespeichert");
    QTest::addColumn<int>("gezeichnet");
    QTest::addColumn<int>("letzter");   // the run's number of the last point drawn
    QTest::newRow("first plot") << 20 << 20 << 20;
    QTest::newRow("between two plots") << 30 << 20 << 20;
    QTest::newRow("second plot") << 40 << 40 << 40;
    QTest::newRow("last plot before the scroll") << 540 << 540 << 540;
    QTest::newRow("first scroll") << 560 << 540 << 560;
    QTest::newRow("after the first scroll") << 570 << 540 << 560;
    QTest::newRow("second scroll") << 580 << 540 << 580;
}

void TstCharts::nurGemessenesGezeichnet()
{
    QFETCH(int, gespeichert);
    QFETCH(int, gezeichnet);
    QFETCH(int, letzter);
    TestUmgebung env;
    linienEinesSchritts();
    auto& g = form<frmGraphLite>();
    g.Show();
    // Point k of the run: speed 50 + k % 10, power 80 + k % 7 (never 0).
    DynPuffer puffer([](int gemessen) { fnc_PlotMessdaten(gemessen); });
    for (int k = 1; k <= gespeichert; ++k)
        puffer.store(50 + k % 10, 80 + k % 7);
    const int erster = letzter - gezeichnet + 1;
    for (auto [chart, wert] : {std::pair{g.glDrehzahl, std::function<double(int)>([](int k) { return 50 + k % 10; })},
             std::pair{g.glLeistung, std::function<double(int)>([](int k) { return 80 + k % 7; })}}) {
        const QPolygonF& kurve = chart->punkte(0);
        QCOMPARE(kurve.size(), gezeichnet);
        for (int i = 0; i < kurve.size(); ++i)
            QCOMPARE(kurve[i], QPointF(i, wert(erster + i)));
        // The reference lines still run the whole width.
        QCOMPARE(chart->punkte(1).size(), 560);
        QCOMPARE(chart->punkte(2).size(), 560);
    }
}

// A double-click on the power chart opens the scale dialog with the chart's
// range; a begin that is no number is refused and the dialog stays with the
// entries as typed; a valid range is applied, becomes the chart's lines and
// stays at the next plot.
void TstCharts::skalaDialog()
{
    TestUmgebung env;
    gSprache = 1;
    linienEinesSchritts();
    auto& g = form<frmGraphLite>();
    g.Show();
    kurven();
    fnc_PlotMessdaten();

    QStringList gesehen;
    bool offenGeblieben = false;
    QTimer::singleShot(0, [&] {
        QVERIFY(istGeladen<frmSetScale>());
        auto& s = form<frmSetScale>();
        gesehen << s.txtBegin->text() << s.txtEnde->text();
        QVERIFY(!form<frmGraphLite>().isEnabled());
        s.txtBegin->setText("abc");
        s.txtEnde->setText("300");
        s.OKButton->click();
        offenGeblieben = istGeladen<frmSetScale>() && s.txtBegin->text() == "abc" && s.txtEnde->text() == "300";
        s.txtBegin->setText("-100,5");   // below -1
        s.OKButton->click();
        s.txtBegin->setText("12,5");
        s.OKButton->click();
    });
    QTest::mouseDClick(g.glLeistung->ansicht(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(gesehen, QStringList({"-1", "110"}));
    QVERIFY(offenGeblieben);
    const auto& f = env.msg().asked();
    QCOMPARE(f.size(), 2);
    QCOMPARE(f.at(0).prompt, QString("Skalenbeginn muss ein nummerischer Wert sein!"));
    QCOMPARE(f.at(0).title, QString("Eingabefehler"));
    QCOMPARE(f.at(1).prompt, QString("Skalenbeginn liegt außerhalb des gültigen Bereiches"));
    QVERIFY(!istGeladen<frmSetScale>());
    QVERIFY(g.isEnabled());
    QCOMPARE(gSkalaErgebnis, 1.0);
    QCOMPARE(gSkalaBeginn, 12);
    QCOMPARE(gSkalaEnde, 300);
    QCOMPARE(gChartMinLeistung, 12.5);
    QCOMPARE(gChartMaxLeistung, 300.0);
    QCOMPARE(gChartLeistung[3][5].toDouble(), 12.5);
    QCOMPARE(g.glLeistung->achseUnten(), 12.0);
    QCOMPARE(g.glLeistung->achseOben(), 300.0);
    QCOMPARE(g.glLeistung->tickInterval(), 29);
    // The next plot keeps the range (the lines carry it).
    fnc_PlotMessdaten();
    QCOMPARE(g.glLeistung->achseUnten(), 12.0);
    QCOMPARE(g.glLeistung->achseOben(), 300.0);
    QCOMPARE(g.glDrehzahl->achseOben(), 62.0);
}

// Closed by its close box, the dialog changes nothing, even after an earlier
// opening ended with OK.
void TstCharts::skalaDialogSchliessfeld()
{
    TestUmgebung env;
    gSprache = 1;
    linienEinesSchritts();
    auto& g = form<frmGraphLite>();
    g.Show();
    gSkalaErgebnis = 1;
    QTimer::singleShot(0, [] {
        auto& s = form<frmSetScale>();
        s.txtBegin->setText("5");
        s.close();
    });
    g.chart_Aktiviert(1);
    QCOMPARE(gSkalaErgebnis, 2.0);
    QCOMPARE(gSkalaFertig, kWahr);
    QCOMPARE(gChartMinDrehzahl, 0.0);
    QCOMPARE(g.glDrehzahl->achseUnten(), 0.0);
    QVERIFY(g.isEnabled());
}

// The close box ends the dynamic measurement: state 0, the buffer zeroed.
void TstCharts::schliessfeldBeendet()
{
    TestUmgebung env;
    gSprache = 1;
    linienEinesSchritts();
    auto& g = form<frmGraphLite>();
    g.Show();
    kurven();
    gMessZustand = kMessZustandDynMessung;
    g.close();
    QVERIFY(!istGeladen<frmGraphLite>());
    QCOMPARE(gMessZustand, kMessZustandMessen);
    QCOMPARE(gDynMesswerte[100][0], 0.0);
    QCOMPARE(gDynMesswerte[100][1], 0.0);
}

QTEST_MAIN(TstCharts)
#include "tst_charts.moc"
