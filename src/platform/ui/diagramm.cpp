#include "platform/ui/diagramm.h"
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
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

constexpr int kPunkte = 560;
const QColor kGitter(210, 210, 210);
}  // namespace

QColor fnc_FarbeBGR(long bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

std::vector<double> fnc_Achsenstriche(double a, double b, double t, double pixelHöhe, int textHöhe)
{
    std::vector<double> ticks;
    if (!(b > a) || !(t > 0) || !(pixelHöhe > 0))
        return ticks;
    // The step between two labelled ticks: a multiple 1, 2, 5, 10, 20, ...
    // of the tick interval, the first at which labels stand clear of each other.
    const double abstand = textHöhe + 2;
    double schritt = t;
    for (double zehner = 1; schritt * pixelHöhe / (b - a) < abstand && zehner < 1e12; zehner *= 10) {
        for (double faktor : {1.0, 2.0, 5.0}) {
            schritt = t * faktor * zehner;
            if (schritt * pixelHöhe / (b - a) >= abstand)
                break;
        }
    }
    for (double v = std::ceil(a / schritt - 1e-9) * schritt; v <= b + schritt * 1e-9; v += schritt)
        ticks.push_back(std::abs(v) < schritt * 1e-9 ? 0.0 : v);
    return ticks;
}

Diagramm::Diagramm(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(120, 80);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFarbeIndex(0x00FF00, 0);
    setFarbeIndex(0xFFFFFF, 1);
    setFarbeIndex(0, 2);
    achseAnwenden();
}

Diagramm::~Diagramm() = default;

void Diagramm::setDaten(const DiagrammDaten& d) { m_daten = d; }

void Diagramm::redraw()
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (QPolygonF& r : m_punkte) {
        r.clear();
        r.reserve(kPunkte);
    }
    double w = 0;
    for (int i = 0; i < kPunkte; ++i) {
        if (zahl(m_daten[1][size_t(i)], &w)) {
            m_punkte[0].append(QPointF(i, w));
            lo = std::min(lo, w);
            hi = std::max(hi, w);
        }
        if (zahl(m_daten[2][size_t(i)], &w))
            m_punkte[1].append(QPointF(i, w));
        if (zahl(m_daten[3][size_t(i)], &w))
            m_punkte[2].append(QPointF(i, w));
    }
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
    update();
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
    if (a == m_angewandt[0] && b == m_angewandt[1] && t == m_angewandt[2])
        return;
    m_angewandt = {a, b, t};
    update();
}

void Diagramm::setFarbe(long bgr)
{
    if (m_farbe == bgr)
        return;
    m_farbe = bgr;
    m_hintergrund = fnc_FarbeBGR(bgr);
    update();
}

void Diagramm::setFarbeIndex(long bgr, int index)
{
    if (index < 0 || index > 2 || m_farben[size_t(index)] == bgr)
        return;
    m_farben[size_t(index)] = bgr;
    const QColor c = fnc_FarbeBGR(bgr);
    switch (index) {
    case 0: m_kurve = c; break;        // the value curve
    case 1: m_fläche = c; break;       // the plot area
    case 2: m_linien = c; break;       // the reference lines and the axis text
    default: break;
    }
    update();
}

void Diagramm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_hintergrund);
    const auto [a, b, t] = m_angewandt;
    // The value axis's ticks from the anchor 0, and their labels; as many as
    // the plot's height can show apart.
    const QFontMetrics fm = fontMetrics();
    const int rand = fm.height() / 2 + 4;
    const std::vector<double> ticks = fnc_Achsenstriche(a, b, t, height() - 2 * rand, fm.height());
    int breite = 0;
    std::vector<QString> texte;
    texte.reserve(ticks.size());
    for (double v : ticks) {
        texte.push_back(QString::number(v, 'g', 6));
        breite = std::max(breite, fm.horizontalAdvance(texte.back()));
    }
    const QRectF fläche = QRectF(rect()).adjusted(breite + 10, rand, -8, -rand);
    if (fläche.width() < 2 || fläche.height() < 2)
        return;
    p.fillRect(fläche, m_fläche);
    const double sy = fläche.height() / (b - a), sx = fläche.width() / double(kPunkte - 1);
    auto y = [&](double v) { return fläche.bottom() - (v - a) * sy; };
    for (size_t k = 0; k < ticks.size(); ++k) {
        const double yy = y(ticks[k]);
        p.setPen(kGitter);
        p.drawLine(QPointF(fläche.left(), yy), QPointF(fläche.right(), yy));
        p.setPen(m_linien);
        p.drawText(QRectF(0, yy - fm.height() / 2.0, breite + 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   texte[k]);
    }
    p.setPen(m_linien);
    p.drawRect(fläche);
    p.setClipRect(fläche.adjusted(-1, -1, 1, 1));
    QPolygonF bild;
    auto zeichne = [&](const QPolygonF& reihe, const QPen& stift) {
        bild.resize(reihe.size());
        for (qsizetype i = 0; i < reihe.size(); ++i)
            bild[i] = QPointF(fläche.left() + reihe[i].x() * sx, y(reihe[i].y()));
        p.setPen(stift);
        p.drawPolyline(bild);
    };
    zeichne(m_punkte[1], QPen(m_linien, 1));
    zeichne(m_punkte[2], QPen(m_linien, 1));
    zeichne(m_punkte[0], QPen(m_kurve, 2));
}

void Diagramm::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    if (aktiviert)
        aktiviert();
}
