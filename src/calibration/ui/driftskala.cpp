/*
 * Draws the drift scale in pixels taken from twips by integer division, and shows the bar as a
 * child frame coloured through its palette. beschriftung computes each caption's box, paintEvent
 * draws those same boxes, and so tests can check the placement without painting.
 */
#include "calibration/ui/driftskala.h"
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {
// The division truncates: 3720 twips become 248 px, and 7440 become 496 px.
constexpr int kTwipsJePixel = 15;
constexpr int kBreite = 7440;
constexpr int kHöhe = 780;
constexpr int kBalkenOben = 420;
constexpr int kBalkenHöhe = 240;
int px(int twips) { return twips / kTwipsJePixel; }
}  // namespace

DriftSkala::DriftSkala(QWidget* eltern, const char* balkenName, int rotMarke) : QFrame(eltern), m_rotMarke(rotMarke)
{
    setFixedSize(px(kBreite), px(kHöhe));
    m_balken = new QFrame(this);
    m_balken->setObjectName(QString::fromLatin1(balkenName));
    m_balken->setAutoFillBackground(true);
    // The bar starts at the zero mark, 135 twips (9 px) wide, in green.
    setzeBalken(3720, 135);
    setzeRot(false);
}

void DriftSkala::setzeBalken(int links, int breite)
{
    m_balken->setProperty("links", links);
    m_balken->setProperty("breite", breite);
    // At least 1 px wide, so a drift of 0 still shows as a line.
    m_balken->setGeometry(px(links), px(kBalkenOben), std::max(1, px(breite)), px(kBalkenHöhe));
}

void DriftSkala::setzeRot(bool rot)
{
    m_balken->setProperty("rot", rot);
    QPalette p = m_balken->palette();
    p.setColor(QPalette::Window, rot ? QColor(255, 0, 0) : QColor(0, 255, 0));
    m_balken->setPalette(p);
}

QFont DriftSkala::schrift() const
{
    QFont f = font();
    f.setPointSizeF(6.5);
    return f;
}

std::vector<std::pair<QString, QRect>> DriftSkala::beschriftung() const
{
    const QFontMetrics fm(schrift());
    // A text's box centred on its mark, moved in where it would stick out.
    auto box = [&](const QString& text, int mitte, int oben, int höhe) {
        // Two pixels of margin keep a caption from being clipped.
        const int b = fm.horizontalAdvance(text) + 2;
        QRect r(mitte - b / 2, oben, b, höhe);
        if (r.right() > width() - 1)
            r.moveRight(width() - 1);
        if (r.left() < 0)
            r.moveLeft(0);
        return r;
    };
    std::vector<std::pair<QString, QRect>> t;
    for (int m = -300; m <= 300; m += 50)
        t.emplace_back(QString::number(m), box(QString::number(m), px(3720 + m * 12), 0, px(300)));
    const QString einheit = QStringLiteral("mN m");
    const int b = fm.horizontalAdvance(einheit) + 2;
    // Placed 10 px left of the right end mark, or further left when it would not fit the width.
    t.emplace_back(einheit, QRect(std::min(px(7320) - 10, width() - 1 - b), px(420), b, px(300)));
    return t;
}

void DriftSkala::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    p.fillRect(QRect(px(120), px(360), px(7200), px(360)), QColor(192, 192, 192));
    p.setFont(schrift());
    for (int m = -300; m <= 300; m += 50) {
        const int x = px(3720 + m * 12);
        p.setPen(std::abs(m) == m_rotMarke ? Qt::red : Qt::black);
        p.drawLine(x, px(300), x, px(420));
    }
    for (const auto& [text, r] : beschriftung()) {
        // The unit is recognised by a last character that is not a digit. A number such as "-150"
        // turns red when its magnitude equals m_rotMarke.
        const bool einheit = !text.at(text.size() - 1).isDigit();
        p.setPen(!einheit && std::abs(text.toInt()) == m_rotMarke ? Qt::red : Qt::black);
        p.drawText(r, einheit ? Qt::AlignLeft : Qt::AlignCenter, text);
    }
}
