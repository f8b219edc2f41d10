// Readable while measuring: the measuring window shows every caption,
// heading, set-point, kind and live value whole, in German and in English,
// in normal mode and in free input, at the window's own size (free input
// does not make it grow), each label with room for the dots of capital
// umlauts; its grid's headers and values are whole, all its columns stand
// beside the scroll bar of a long protocol, and its headings stand over
// their columns; disabled buttons keep the system's colour. The
// charts' value axis and the drift scales label only what they can show
// whole. Each check sets a text's width against the width of what shows it.
#include "calibration/ui/driftskala.h"
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "platform/numbers.h"
#include "platform/ui/datengitter.h"
#include "platform/ui/diagramm.h"
#include "support/messdaten.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/lesbarpruefung.h"
#include "platform/datensteuerung.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QtTest>

namespace {
constexpr double kFaktor = 0.02;

void testdaten()
{
    MessTestdaten d;
    d.schritte = QStringLiteral("(1, 1, 60, 150, 1)");
    d.normal = false;
    fnc_MessTestdatenAnlegen(d);
}

// The width of a caption as shown: accelerator marks take no room, and a
// caption of several lines is as wide as its longest line.
int textBreite(const QFontMetrics& fm, QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    int b = 0;
    for (const QString& zeile : t.split(QRegularExpression(QStringLiteral("[\r\n]"))))
        b = std::max(b, fm.horizontalAdvance(zeile));
    return b;
}

// Every shown label, button and frame title whose text does not fit its control.
QStringList abgeschnitten(QWidget* fenster)
{
    QStringList f;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        QString text;
        int nötig = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap())
                continue;
            text = l->text();
            nötig = textBreite(fm, text);
            if (nötig > l->contentsRect().width())
                f << QStringLiteral("%1 '%2': %3 < %4").arg(w->objectName(), text).arg(l->contentsRect().width()).arg(nötig);
            continue;
        }
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = b->text();
            nötig = textBreite(fm, text) + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            nötig = textBreite(fm, text) + 16;
        } else {
            continue;
        }
        if (nötig > w->width())
            f << QStringLiteral("%1 '%2': %3 < %4").arg(w->objectName(), text).arg(w->width()).arg(nötig);
    }
    return f;
}

// Room a text box has for its text: its width less frame and margins.
int platzIn(const QWidget* box) { return box->width() - 10; }

frmMessen& M() { return form<frmMessen>(); }
}  // namespace

class TstReadability : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }

    void messfenster_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("freieEingabe");
        QTest::newRow("German") << 1 << false;
        QTest::newRow("English") << 2 << false;
        QTest::newRow("German, free input") << 1 << true;
        QTest::newRow("English, free input") << 2 << true;
    }
    void messfenster()
    {
        QFETCH(int, sprache);
        QFETCH(bool, freieEingabe);
        FensterBühne b(kFaktor, true);
        QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
        testdaten();
        gSprache = sprache;
        frmMessen& m = M();
        static_cast<QWidget&>(m).show();   // shown as it is, no cycle
        QVERIFY(QTest::qWaitForWindowExposed(&m, 10000));
        const QSize größe = m.size();
        const bool en = sprache == 2;
        m.txtMessArt->setText(en ? QStringLiteral("Speed Measurement") : QStringLiteral("Leistungsmessung"));
        if (freieEingabe)
            m.fnc_StartFreieEingabe();
        QApplication::processEvents();
        QCOMPARE(m.size(), größe);   // free input does not make the window grow
        QCOMPARE(m.size(), QSize(900, 640));   // and the window keeps its size

        const QStringList f = abgeschnitten(&m);
        QVERIFY2(f.isEmpty(), qPrintable(f.join(QLatin1Char('\n'))));

        // The recipe's name whole, the dots of its capital umlauts included,
        // and room for them in every label.
        m.laRezName->setText(QStringLiteral("Prüfrezept Öko"));
        QApplication::processEvents();
        QVERIFY(textBreite(m.laRezName->fontMetrics(), m.laRezName->text()) <= m.laRezName->contentsRect().width());
        for (QLabel* l : m.findChildren<QLabel*>())
            if (l->isVisibleTo(&m))
                QVERIFY2(fnc_UmlautFehlt(l) <= 0,
                         qPrintable(QStringLiteral("%1: %2 px short").arg(l->objectName()).arg(fnc_UmlautFehlt(l))));

        // The boxes, for the longest texts they carry.
        struct Box {
            QWidget* box;
            QStringList texte;
        };
        const QStringList arten{QStringLiteral("Leistungsmessung"), QStringLiteral("Drehzahlmessung"),
                                QStringLiteral("Power Measurement"), QStringLiteral("Speed Measurement")};
        const std::vector<Box> boxen{
            {m.txtSoll_n, {QStringLiteral("150,0"), QStringLiteral("1000,0")}},
            {m.txtSoll_P, {QStringLiteral("60,0"), QStringLiteral("1000,0")}},
            {m.txtIST_n_tamrix, {QStringLiteral("100,00")}},
            {m.txtIST_D_tamrix, {QStringLiteral("-12,34")}},
            {m.txtIST_P_tamrix, {QStringLiteral("800,00")}},
            {m.txtIST_n_ergom, {QStringLiteral("100,0")}},
            {freieEingabe ? static_cast<QWidget*>(m.cmbMessArt) : m.txtMessArt, arten},
        };
        for (const Box& x : boxen) {
            const int platz = platzIn(x.box) - (x.box == m.cmbMessArt ? 20 : 0);   // the list's arrow
            for (const QString& t : x.texte)
                QVERIFY2(textBreite(x.box->fontMetrics(), t) <= platz,
                         qPrintable(QStringLiteral("%1 '%2': %3 > %4")
                                        .arg(x.box->objectName(), t)
                                        .arg(textBreite(x.box->fontMetrics(), t))
                                        .arg(platz)));
        }

        // The grid's headers whole, and each heading over its columns.
        QHeaderView* kopf = m.DBGrid1->ansicht()->horizontalHeader();
        for (int s = 0; s < m.DBGrid1->spalten().size(); ++s) {
            if (kopf->isSectionHidden(s))
                continue;
            const int nötig = textBreite(kopf->fontMetrics(), m.DBGrid1->spaltenkopf(s)) + 6;
            QVERIFY2(kopf->sectionSize(s) >= nötig, qPrintable(QStringLiteral("column %1 '%2': %3 < %4")
                                                                  .arg(s)
                                                                  .arg(m.DBGrid1->spaltenkopf(s))
                                                                  .arg(kopf->sectionSize(s))
                                                                  .arg(nötig)));
        }
        // A protocol of many steps at its widest values: every column whole,
        // and all of them beside the scroll bar, at the window's own size.
        m.dataMesswerte.setRecordSource(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)"
                           " SELECT i AS Prüfschritt, '1000,0' AS Soll_n, '1000,0' AS Soll_P,"
                           " '1000,00' AS IST_n_tamrix, '-12,34' AS IST_D_tamrix, '1000,00' AS IST_P_tamrix,"
                           " '1000,0' AS IST_n_ergom, ?1 AS MU_ohne, ?1 AS MU_mit FROM n"),
            {en ? QStringLiteral("no") : QStringLiteral("nein")});
        m.dataMesswerte.Refresh();
        QApplication::processEvents();
        QVERIFY(m.DBGrid1->ansicht()->verticalScrollBar()->isVisible());
        const QStringList spalten = fnc_GitterSpaltenAbgeschnitten(m.DBGrid1->ansicht());
        QVERIFY2(spalten.isEmpty(), qPrintable(spalten.join(QLatin1Char('\n'))));
        QVERIFY2(kopf->length() <= m.DBGrid1->ansicht()->viewport()->width(),
                 qPrintable(QStringLiteral("columns %1 px, grid %2 px")
                                .arg(kopf->length())
                                .arg(m.DBGrid1->ansicht()->viewport()->width())));

        struct Gruppe {
            QLabel* label;
            int von, bis;
        };
        for (const Gruppe& g : {Gruppe{m.Label10, 0, 2}, Gruppe{m.Label9, 3, 5}, Gruppe{m.Label11, 6, 6},
                                Gruppe{m.Label12, 7, 8}}) {
            const QPoint links = kopf->mapTo(&m, QPoint(kopf->sectionViewportPosition(g.von), 0));
            const QPoint rechts =
                kopf->mapTo(&m, QPoint(kopf->sectionViewportPosition(g.bis) + kopf->sectionSize(g.bis), 0));
            const QRect l(g.label->mapTo(&m, QPoint(0, 0)), g.label->size());
            QVERIFY2(std::abs(l.left() - links.x()) <= 3 && std::abs(l.left() + l.width() - rechts.x()) <= 3,
                     qPrintable(QStringLiteral("%1: %2..%3 over %4..%5")
                                    .arg(g.label->objectName())
                                    .arg(l.left())
                                    .arg(l.left() + l.width())
                                    .arg(links.x())
                                    .arg(rechts.x())));
        }

        // Disabled buttons keep the system's button colour, never black.
        for (QPushButton* k : {m.pbSpeichern, m.pbAusführen}) {
            QVERIFY(!k->isEnabled());
            const QColor c = k->palette().color(QPalette::Disabled, QPalette::Button);
            QCOMPARE(c, QApplication::palette(k).color(QPalette::Button));
        }
    }

    // The value axis labels only ticks that lie a label's height apart, all
    // of them multiples of the tick interval, bottom to top.
    void achsenstriche_data()
    {
        QTest::addColumn<double>("unten");
        QTest::addColumn<double>("oben");
        QTest::addColumn<double>("tick");
        QTest::addColumn<double>("höhe");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("room for every tick") << 0.0 << 100.0 << 20.0 << 300.0 << 6;
        QTest::newRow("tick 1 over 0..800") << 0.0 << 800.0 << 1.0 << 200.0 << 9;
        QTest::newRow("negative range") << -300.0 << 300.0 << 1.0 << 250.0 << 13;
        QTest::newRow("a narrow band") << 58.0 << 62.0 << 1.0 << 40.0 << 3;
    }
    void achsenstriche()
    {
        QFETCH(double, unten);
        QFETCH(double, oben);
        QFETCH(double, tick);
        QFETCH(double, höhe);
        const int textHöhe = 14;
        const std::vector<double> t = fnc_Achsenstriche(unten, oben, tick, höhe, textHöhe);
        QTEST(int(t.size()), "anzahl");
        for (size_t i = 0; i < t.size(); ++i) {
            QVERIFY(t[i] >= unten - 1e-9 && t[i] <= oben + 1e-9);
            QVERIFY(std::abs(std::remainder(t[i], tick)) < 1e-9);
            if (i > 0)
                QVERIFY((t[i] - t[i - 1]) * höhe / (oben - unten) >= textHöhe);
        }
    }

    // The drift scale's numbers and its unit each lie whole inside the scale;
    // "-300" keeps its minus sign, and each number stays by its mark.
    void skalaBeschriftung()
    {
        QWidget eltern;
        DriftSkala s(&eltern, "balken", 150);
        const QFontMetrics fm(s.schrift());
        const auto t = s.beschriftung();
        QCOMPARE(int(t.size()), 14);
        QCOMPARE(t.front().first, QStringLiteral("-300"));
        QCOMPARE(t.back().first, QStringLiteral("mN m"));
        for (const auto& [text, r] : t) {
            QVERIFY2(QRect(QPoint(0, 0), s.size()).contains(r), qPrintable(text));
            QVERIFY2(r.width() >= fm.horizontalAdvance(text), qPrintable(text));
        }
        // A mark's number is centred on its mark unless the edge moves it in.
        QCOMPARE(t[6].first, QStringLiteral("0"));
        QVERIFY(std::abs(t[6].second.center().x() - 3720 / 15) <= 1);
    }
};

QTEST_MAIN(TstReadability)
#include "tst_readability.moc"
