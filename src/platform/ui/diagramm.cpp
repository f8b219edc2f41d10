#include "platform/ui/diagramm.h"
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
class Ansicht : public QChartView {
public:
    Ansicht(QChart* c, QWidget* p, std::function<void()>* aktiviert) : QChartView(c, p), m_aktiviert(aktiviert) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        e->accept();
        if (*m_aktiviert)
            (*m_aktiviert)();
    }

private:
    std::function<void()>* m_aktiviert;
};

bool zahl(const QVariant& v, double* w)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        return false;
    bool ok = false;
    *w = v.toDouble(&ok);
    return ok && std::isfinite(*w);
}
}  // namespace

QColor fnc_FarbeBGR(long bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

Diagramm::Diagramm(QWidget* parent) : QWidget(parent)
{
    m_chart = new QChart;
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->hide();
    m_chart->setMargins(QMargins(2, 2, 2, 2));
    m_werte = new QLineSeries;
    m_oberLinie = new QLineSeries;
    m_unterLinie = new QLineSeries;
    for (QLineSeries* s : {m_oberLinie, m_unterLinie, m_werte}) {
        s->setUseOpenGL(false);
        m_chart->addSeries(s);
    }
    m_x = new QValueAxis;
    m_x->setRange(0, 559);
    m_x->setLabelsVisible(false);
    m_x->setGridLineVisible(false);
    m_x->setTickCount(2);
    m_y = new QValueAxis;
    m_y->setTickType(QValueAxis::TicksDynamic);
    m_y->setLabelFormat(QStringLiteral("%g"));
    m_chart->addAxis(m_x, Qt::AlignBottom);
    m_chart->addAxis(m_y, Qt::AlignLeft);
    for (QLineSeries* s : {m_oberLinie, m_unterLinie, m_werte}) {
        s->attachAxis(m_x);
        s->attachAxis(m_y);
    }
    m_ansicht = new Ansicht(m_chart, this, &aktiviert);
    m_ansicht->setRenderHint(QPainter::Antialiasing, false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_ansicht);
    setFarbeIndex(0x00FF00, 0);
    setFarbeIndex(0xFFFFFF, 1);
    setFarbeIndex(0, 2);
    achseAnwenden();
}

Diagramm::~Diagramm() = default;

void Diagramm::setDaten(const DiagrammDaten& d) { m_daten = d; }

void Diagramm::redraw()
{
    QList<QPointF> werte, oben, unten;
    werte.reserve(560);
    oben.reserve(560);
    unten.reserve(560);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    double w = 0;
    for (int i = 0; i < 560; ++i) {
        if (zahl(m_daten[1][size_t(i)], &w)) {
            werte.append(QPointF(i, w));
            lo = std::min(lo, w);
            hi = std::max(hi, w);
        }
        if (zahl(m_daten[2][size_t(i)], &w))
            oben.append(QPointF(i, w));
        if (zahl(m_daten[3][size_t(i)], &w))
            unten.append(QPointF(i, w));
    }
    m_werte->replace(werte);
    m_oberLinie->replace(oben);
    m_unterLinie->replace(unten);
    // Every point stays visible: a point outside the range widens the axis.
    const double a = std::min(m_unten, m_oben), b = std::max(m_unten, m_oben);
    if (hi > b) {
        if (m_oben >= m_unten)
            m_oben = std::ceil(hi);
        else
            m_unten = std::ceil(hi);
    }
    if (lo < a) {
        if (m_oben >= m_unten)
            m_unten = std::floor(lo);
        else
            m_oben = std::floor(lo);
    }
    achseAnwenden();
    m_ansicht->viewport()->update();
    ++m_redraws;
}

void Diagramm::setAchseUnten(double w)
{
    m_unten = w;
    achseAnwenden();
}

void Diagramm::setAchseOben(double w)
{
    m_oben = w;
    achseAnwenden();
}

void Diagramm::setTickInterval(int t)
{
    m_tick = t;
    achseAnwenden();
}

void Diagramm::achseAnwenden()
{
    // An inverted range is drawn the right way up; an empty one gets a unit.
    double a = std::min(m_unten, m_oben), b = std::max(m_unten, m_oben);
    if (b - a < 1e-9)
        b = a + 1;
    double t = std::abs(double(m_tick));
    if (t < 1)
        t = 1;
    // No more than a few hundred ticks, whatever was set.
    t = std::max(t, (b - a) / 200.0);
    // Each plot sets the axis again: only a change costs a new layout.
    if (a == m_angewandt[0] && b == m_angewandt[1] && t == m_angewandt[2])
        return;
    m_angewandt = {a, b, t};
    m_y->setRange(a, b);
    m_y->setTickAnchor(0);
    m_y->setTickInterval(t);
}

void Diagramm::setFarbe(long bgr)
{
    if (m_farbe == bgr)
        return;
    m_farbe = bgr;
    m_chart->setBackgroundBrush(fnc_FarbeBGR(bgr));
}

void Diagramm::setFarbeIndex(long bgr, int index)
{
    if (index < 0 || index > 2 || m_farben[size_t(index)] == bgr)
        return;
    m_farben[size_t(index)] = bgr;
    const QColor c = fnc_FarbeBGR(bgr);
    switch (index) {
    case 0: {
        QPen p(c);
        p.setWidth(2);
        m_werte->setPen(p);
        break;
    }
    case 1:
        m_chart->setPlotAreaBackgroundBrush(c);
        m_chart->setPlotAreaBackgroundVisible(true);
        break;
    case 2: {
        QPen p(c);
        p.setWidth(1);
        m_oberLinie->setPen(p);
        m_unterLinie->setPen(p);
        m_y->setLabelsColor(c);
        break;
    }
    default:
        break;
    }
}
