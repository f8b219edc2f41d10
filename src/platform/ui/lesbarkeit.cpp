/*
 * Layout and palette helpers that keep windows wide enough for their title and controls, and
 * disabled text readable.
 */
#include "platform/ui/lesbarkeit.h"
#include <QBoxLayout>
#include <QGridLayout>
#include <QPalette>
#include <QApplication>
#include <QFontMetrics>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Lightness apart (0..255) from which a text reads on its back, and the
// distance a made grey keeps from it.
constexpr int kLesbar = 70;
constexpr int kGrauAbstand = 110;
} // namespace

void fnc_Mindestbreite(QLayout* layout, int breite)
{
    const QMargins m = layout->contentsMargins();
    // The spacer covers the layout's inner width: breite 300 with margins of 11 gives 278. It only
    // sets a least width and takes no height.
    auto* s = new QSpacerItem(
        std::max(0, breite - m.left() - m.right()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (auto* g = qobject_cast<QGridLayout*>(layout))
        g->addItem(s, g->rowCount(), 0, 1, std::max(1, g->columnCount()));
    else
        layout->addItem(s);
}

int fnc_TitelBreite(const QWidget* fenster)
{
    QFont f = QApplication::font();
    f.setBold(true);
    const QFontMetrics fm(f);
    const Qt::WindowFlags fl = fenster->windowFlags();
    int knöpfe = 2;   // close, and the icon
    if (fl & Qt::WindowMinimizeButtonHint)
        ++knöpfe;
    if (fl & Qt::WindowMaximizeButtonHint)
        ++knöpfe;
    const int knopf
        = std::max(fenster->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster), fm.height() + 4);
    // A title 100 pixels wide, minimise and maximise set and a title bar of 20: 4 buttons give 100
    // + 2 × 4 × 20 = 260.
    return fm.horizontalAdvance(fenster->windowTitle()) + 2 * knöpfe * knopf;
}

int fnc_UmlautÜberstand(const QFont& schrift)
{
    const QFontMetricsF fm(schrift);
    // The top of the tight box lies above the baseline and is negative: top −15 with an ascent of
    // 13 gives 2.
    return std::max(0, int(std::ceil(-fm.tightBoundingRect(QStringLiteral("ÄÖÜ")).top() - fm.ascent())));
}

QPalette fnc_LesbarGesperrt(QPalette p)
{
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> paare[] = {
        {QPalette::Text, QPalette::Base},
        {QPalette::WindowText, QPalette::Window},
        {QPalette::ButtonText, QPalette::Button},
    };
    for (const auto& [text, grund] : paare) {
        const int hinten = p.color(QPalette::Disabled, grund).lightness();
        if (std::abs(p.color(QPalette::Disabled, text).lightness() - hinten) >= kLesbar)
            continue;
        // Back lightness 200, text 160: 40 apart is under 70, so the text becomes grey 90. A back
        // of 60 gives grey 170.
        const int hell = hinten >= 128 ? hinten - kGrauAbstand : hinten + kGrauAbstand;
        p.setColor(QPalette::Disabled, text, QColor::fromHsl(0, 0, std::clamp(hell, 0, 255)));
    }
    return p;
}
