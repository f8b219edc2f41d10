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
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(t) || !std::isfinite(pixelHöhe) || !(b > a)
        || !(t > 0) || !(pixelHöhe > 0))
        return ticks;
    // Halves: the span of two bounds near the largest number is no number.
    const double halbeSpanne = b / 2 - a / 2;
    auto pixelJe = [&](double schritt) { return schritt / 2 / halbeSpanne * pixelHöhe; };
    // The step between two labelled ticks: a multiple 1, 2, 5, 10, 20, ...
    // of the tick interval, the first at which labels stand clear of each
    // other (one beyond the largest number leaves the tick 0 alone).
    const double abstand = std::max(textHöhe + 2, 1);
    double schritt = t;
    for (double zehner = 1; pixelJe(schritt) < abstand && std::isfinite(t * zehner); zehner *= 10) {
        for (double faktor : {1.0, 2.0, 5.0}) {
            schritt = t * faktor * zehner;
            if (pixelJe(schritt) >= abstand)
                break;
        }
    }
    // The multiples of the step within the range, counted: never more than
    // the plot's height has room for, and none that is no number.
    const double erster = std::ceil(a / schritt - 1e-9), letzter = std::floor(b / schritt + 1e-9);
    const int höchstens = int(std::min(1000.0, std::floor(pixelHöhe / abstand) + 2));
    for (int i = 0; i < höchstens && erster + i <= letzter; ++i) {
        const double k = erster + i;
        const double v = k == 0 ? 0.0 : k * schritt;
        if (!std::isfinite(v) || (!ticks.empty() && v <= ticks.back()))
            continue;
        ticks.push_back(std::abs(v) < schritt * 1e-9 ? 0.0 : v);
    }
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
    // An inverted range is drawn the right way up; an empty one gets a unit
    // (near the largest numbers a part of them). A bound that is no number
    // leaves the axis as it was.
    double a = std::min(m_unten, m_oben), b = std::max(m_unten, m_oben);
    if (!std::isfinite(a) || !std::isfinite(b))
        return;
    if (b / 2 - a / 2 < 5e-10) {
        const double einheit = std::max(1.0, std::abs(a) * 1e-9);
        if (std::isfinite(a + einheit))
            b = a + einheit;
        else
            a = b - einheit;
    }
    double t = std::abs(double(m_tick));
    if (t < 1)
        t = 1;
    // No more than a few hundred ticks, whatever was set (in halves: the
    // span near the largest numbers is no number).
    t = std::max(t, (b / 2 - a / 2) / 100.0);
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
    // The share of the range below a value, in halves (the span near the
    // largest numbers is no number); far outside the plot a point is held
    // at a distance the painter can take.
    const double halbeSpanne = b / 2 - a / 2, sx = fläche.width() / double(kPunkte - 1);
    auto y = [&](double v) {
        const double anteil = std::clamp((v / 2 - a / 2) / halbeSpanne, -1e3, 1e3);
        return fläche.bottom() - anteil * fläche.height();
    };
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
    // Only points with a place on the plot are drawn: a line breaks where a
    // point has none.
    auto zeichne = [&](const QPolygonF& reihe, const QPen& stift) {
        p.setPen(stift);
        bild.clear();
        for (qsizetype i = 0; i <= reihe.size(); ++i) {
            const QPointF punkt = i < reihe.size() ? QPointF(fläche.left() + reihe[i].x() * sx, y(reihe[i].y()))
                                                   : QPointF(qQNaN(), qQNaN());
            if (std::isfinite(punkt.x()) && std::isfinite(punkt.y())) {
                bild.append(punkt);
                continue;
            }
            if (!bild.isEmpty())
                p.drawPolyline(bild);
            bild.clear();
        }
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
