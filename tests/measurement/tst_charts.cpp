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
#include <cfloat>
#include <cmath>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs `arbeit` in a child process with ten seconds and 256 MB more than it
// has: true when it ended within them and `arbeit` returned true. A loop
// that never ends, or one that eats memory, fails the test, not the machine.
bool imKind(const std::function<bool()>& arbeit)
{
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::alarm(10);
        const rlimit keinKern{0, 0};
        ::setrlimit(RLIMIT_CORE, &keinKern);
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& zeile : status.readAll().split('\n')) {
                const bool größe = zeile.startsWith("VmSize:"), daten = zeile.startsWith("VmData:");
                if (!größe && !daten)
                    continue;
                const rlim_t kb = zeile.mid(7).trimmed().split(' ').front().toULongLong();
                const rlimit r{(kb + 256 * 1024) * 1024, (kb + 256 * 1024) * 1024};
                ::setrlimit(größe ? RLIMIT_AS : RLIMIT_DATA, &r);
            }
        }
        ::_exit(arbeit() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    void achsenstricheAnDenGrenzen_data();
    void achsenstricheAnDenGrenzen();
    void punkteAnDenGrenzenGezeichnet();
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

// The ticks of an axis up to the largest numbers: the computation ends, in
// a child process with a time and memory limit, with no more ticks than the
// plot has room for, each a number within the range, ascending. A range or
// interval that is no number has none.
void TstCharts::achsenstricheAnDenGrenzen_data()
{
    QTest::addColumn<double>("unten");
    QTest::addColumn<double>("oben");
    QTest::addColumn<double>("tick");
    QTest::addColumn<bool>("keine");   // no tick at all
    const double inf = HUGE_VAL;
    // As the chart applies an axis of 0 up to a point at the largest number.
    QTest::newRow("0 to the largest number, a 200th of it") << 0.0 << DBL_MAX << DBL_MAX / 200 << false;
    QTest::newRow("0 to the largest number, a 100th of its half") << 0.0 << DBL_MAX << (DBL_MAX / 2) / 100 << false;
    QTest::newRow("0 to the largest number, tick 1") << 0.0 << DBL_MAX << 1.0 << false;
    QTest::newRow("the whole range of numbers, tick 1") << -DBL_MAX << DBL_MAX << 1.0 << false;
    QTest::newRow("-1e308 to 1e308, a 100th of the half span") << -1e308 << 1e308 << 1e306 << false;
    QTest::newRow("just below the largest number") << DBL_MAX * 0.999 << DBL_MAX << DBL_MAX / 1e6 << false;
    QTest::newRow("1e300 to 2e300, tick 1") << 1e300 << 2e300 << 1.0 << false;
    QTest::newRow("the largest number as the tick") << -10.0 << 10.0 << DBL_MAX << false;
    QTest::newRow("an infinite top") << 0.0 << inf << 1.0 << true;
    QTest::newRow("an infinite bottom") << -inf << 0.0 << 1.0 << true;
    QTest::newRow("an infinite tick") << 0.0 << 100.0 << inf << true;
    QTest::newRow("a tick that is no number") << 0.0 << 100.0 << double(NAN) << true;
}

void TstCharts::achsenstricheAnDenGrenzen()
{
    QFETCH(double, unten);
    QFETCH(double, oben);
    QFETCH(double, tick);
    QFETCH(bool, keine);
    const double höhe = 300;
    const int textHöhe = 14;
    QVERIFY2(imKind([&] {
                 const std::vector<double> t = fnc_Achsenstriche(unten, oben, tick, höhe, textHöhe);
                 if (keine)
                     return t.empty();
                 if (t.empty() || t.size() > size_t(höhe / (textHöhe + 2)) + 1)
                     return false;
                 // Within the range up to the rounding of a multiple.
                 const double rundung = 1e-9 * std::max({std::abs(unten), std::abs(oben), 1.0});
                 for (size_t i = 0; i < t.size(); ++i)
                     if (!std::isfinite(t[i]) || t[i] < unten - rundung || t[i] > oben + rundung
                         || (i > 0 && t[i] <= t[i - 1]))
                         return false;
                 return true;
             }),
             "the ticks did not end, or not within the range");
}

// Points at the ends of the numbers: the axis widens to them and stays a
// range of numbers with a tick interval; on the plot the points at 1e308
// lie at its top, those at -1e308 at its bottom, a curve between them.
void TstCharts::punkteAnDenGrenzenGezeichnet()
{
    Diagramm d;
    d.resize(400, 300);
    DiagrammDaten daten;
    for (size_t i = 0; i < 560; ++i) {
        daten[0][i] = int(i);
        daten[1][i] = (i / 40) % 2 ? 1e308 : -1e308;
    }
    d.setDaten(daten);
    d.redraw();
    const auto [a, b, t] = d.achse();
    QCOMPARE(a, -1e308);
    QCOMPARE(b, 1e308);
    QVERIFY2(std::isfinite(t) && t > 0, qPrintable(QString::number(t)));
    const QImage bild = d.grab().toImage();
    const QColor grün(0, 255, 0);
    const int rand = d.fontMetrics().height() / 2 + 4;
    // The plot's top and bottom rows, each a few pixels high.
    const QRect oben(0, rand - 2, d.width(), 5), unten(0, d.height() - rand - 3, d.width(), 5);
    QVERIFY2(pixelMitFarbe(bild, oben, grün) > 50, "no points at the top");
    QVERIFY2(pixelMitFarbe(bild, unten, grün) > 50, "no points at the bottom");
    QVERIFY2(pixelMitFarbe(bild, bild.rect(), grün) > 1000, "no curve between them");

    // A point at the largest number: an axis from 0 to it, whose ticks end.
    for (size_t i = 0; i < 560; ++i)
        daten[1][i] = i == 300 ? DBL_MAX : 50.0;
    d.setAchseUnten(0);
    d.setAchseOben(100);
    d.setDaten(daten);
    d.redraw();
    const auto [a2, b2, t2] = d.achse();
    QCOMPARE(b2, DBL_MAX);
    QVERIFY(imKind([&] { return fnc_Achsenstriche(a2, b2, t2, 300, 14).size() < 100; }));
    const QImage bild2 = d.grab().toImage();
    QVERIFY2(pixelMitFarbe(bild2, unten, grün) > 50, "no points at the bottom");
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
