#include "calibration/ui/driftskala.h"
#include <QPainter>

namespace {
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
    setzeBalken(3720, 135);
    setzeRot(false);
}

void DriftSkala::setzeBalken(int links, int breite)
{
    m_balken->setProperty("links", links);
    m_balken->setProperty("breite", breite);
    m_balken->setGeometry(px(links), px(kBalkenOben), std::max(1, px(breite)), px(kBalkenHöhe));
}

void DriftSkala::setzeRot(bool rot)
{
    m_balken->setProperty("rot", rot);
    QPalette p = m_balken->palette();
    p.setColor(QPalette::Window, rot ? QColor(255, 0, 0) : QColor(0, 255, 0));
    m_balken->setPalette(p);
}

void DriftSkala::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    p.fillRect(QRect(px(120), px(360), px(7200), px(360)), QColor(192, 192, 192));
    QFont f = p.font();
    f.setPointSizeF(6.5);
    p.setFont(f);
    for (int m = -300; m <= 300; m += 50) {
        const int x = px(3720 + m * 12);
        const bool rot = std::abs(m) == m_rotMarke;
        p.setPen(rot ? Qt::red : Qt::black);
        p.drawLine(x, px(300), x, px(420));
        p.drawText(QRect(x - 20, 0, 40, px(300)), Qt::AlignCenter, QString::number(m));
    }
    p.setPen(Qt::black);
    p.drawText(QRect(px(7320) - 10, px(420), 40, px(300)), Qt::AlignLeft, QStringLiteral("mN m"));
}
