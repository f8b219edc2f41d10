/*
 * Places top-level windows inside a screen's available area. fnc_Fensterrahmen gives the frame
 * margins, measured when the window is visible and otherwise a fixed allowance.
 * fnc_VerfügbarerBereich chooses the screen area. fnc_InsBild clamps a client-area rectangle into
 * that area less the frame, and setze applies the result. fnc_InsBildRücken and
 * fnc_ZentrierenAufBildschirm chain these steps in that order, and fnc_TitelleistenBreite
 * separately estimates a width from the title text.
 */
#include "platform/ui/bildschirm.h"
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {
// Allowance for a title bar and borders while the real frame is unknown
// (before the first show, or on platforms that report none).
constexpr int kRandSeite = 6;
constexpr int kTitelleiste = 36;
// Window icon, three title-bar buttons and the padding between them.
constexpr int kTitelleisteKnöpfe = 150;

// Puts the window (without frame) at `innen`: move() places the frame.
void setze(QWidget* w, const QRect& innen, const QMargins& rahmen)
{
    if (innen.size() != w->size())
        w->resize(innen.size());
    // For a visible window, geometry() is the client area and pos() is the frame's corner, so
    // their difference is the real frame offset. A hidden window has no frame yet, so the given
    // margins stand in.
    const QPoint rahmenVersatz =
        w->isVisible() ? w->geometry().topLeft() - w->pos() : QPoint(rahmen.left(), rahmen.top());
    const QPoint ziel = innen.topLeft() - rahmenVersatz;
    if (ziel != w->pos())
        w->move(ziel);
}
}  // namespace

int fnc_TitelleistenBreite(const QString& titel)
{
    if (titel.trimmed().isEmpty())
        return 0;
    // Window managers draw titles in their own, usually bold and somewhat
    // larger font; measure with such a font and keep a reserve.
    QFont f = QApplication::font();
    f.setBold(true);
    // A font set in pixels reports no point size, so its pixel size is scaled instead: 13 px
    // becomes 13*115/100 = 14.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 1.15);
    else if (f.pixelSize() > 0)
        f.setPixelSize(f.pixelSize() * 115 / 100);
    const int text = QFontMetrics(f).horizontalAdvance(titel);
    // A title measuring 200 px needs 200 + 20 + 150 = 370 px.
    return text + text / 10 + kTitelleisteKnöpfe;
}

QMargins fnc_Fensterrahmen(const QWidget* w)
{
    if (w && (w->windowFlags() & Qt::FramelessWindowHint))
        return {};
    QMargins m;
    if (w && w->isVisible()) {
        const QRect innen = w->geometry();
        const QRect aussen = w->frameGeometry();
        m = QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                     aussen.bottom() - innen.bottom());
    }
    // This covers hidden windows and platforms that report a zero frame; either way the allowance
    // of 6/36/6/6 is used.
    if (m.top() <= 0)
        m = QMargins(kRandSeite, kTitelleiste, kRandSeite, kRandSeite);
    return m;
}

QRect fnc_InsBild(const QRect& fenster, const QMargins& rahmen, const QRect& verfügbar)
{
    if (!verfügbar.isValid())
        return fenster;
    // max(1, …) keeps the size positive when the frame alone is larger than the area.
    const int maxB = std::max(1, verfügbar.width() - rahmen.left() - rahmen.right());
    const int maxH = std::max(1, verfügbar.height() - rahmen.top() - rahmen.bottom());
    QRect r(fenster.topLeft(), QSize(std::min(fenster.width(), maxB), std::min(fenster.height(), maxH)));
    const int links = verfügbar.left() + rahmen.left();
    const int oben = verfügbar.top() + rahmen.top();
    const int rechts = verfügbar.right() - rahmen.right();
    const int unten = verfügbar.bottom() - rahmen.bottom();
    // The size is already clamped, so these moves only shift the window. Left and top are checked
    // last so that they win, which keeps the title bar on screen. Example: area width 1920, frame
    // 6, window at x=1800 with width 400: it is moved right-aligned to 1913, giving left = 1514.
    if (r.right() > rechts)
        r.moveRight(rechts);
    if (r.bottom() > unten)
        r.moveBottom(unten);
    if (r.left() < links)
        r.moveLeft(links);
    if (r.top() < oben)
        r.moveTop(oben);
    return r;
}

QRect fnc_VerfügbarerBereich(const QWidget* w)
{
    QScreen* s = nullptr;
    if (w && w->isVisible())
        s = w->screen();
    if (!s)
        if (QWidget* aktiv = QApplication::activeWindow())
            s = aktiv->screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void fnc_InsBildRücken(QWidget* w)
{
    if (!w)
        return;
    const QMargins rahmen = fnc_Fensterrahmen(w);
    QRect innen = w->geometry();
    // The client area of a hidden window is taken to lie the frame's left and top margins inside
    // pos().
    if (!w->isVisible())
        innen.moveTopLeft(w->pos() + QPoint(rahmen.left(), rahmen.top()));
    setze(w, fnc_InsBild(innen, rahmen, fnc_VerfügbarerBereich(w)), rahmen);
}

void fnc_ZentrierenAufBildschirm(QWidget* w)
{
    if (!w)
        return;
    const QRect bereich = fnc_VerfügbarerBereich(w);
    if (!bereich.isValid())
        return;
    const QMargins rahmen = fnc_Fensterrahmen(w);
    QSize größe = w->size();
    // Until the window has been resized or shown, size() is not the size it will appear with.
    if (!w->isVisible() && !w->testAttribute(Qt::WA_Resized))   // the size it will be shown with
        größe = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
    const QSize außen = größe.grownBy(rahmen);
    // Example: area 1920x1040 at (0,0), size 800x600, frame 6/36/6/6 gives an outer size of
    // 812x648. x = (1920-812)/2 + 6 = 560 and y = (1040-648)/2 + 36 = 232.
    QRect r(QPoint(bereich.left() + (bereich.width() - außen.width()) / 2 + rahmen.left(),
                   bereich.top() + (bereich.height() - außen.height()) / 2 + rahmen.top()),
            größe);
    setze(w, fnc_InsBild(r, rahmen, bereich), rahmen);
}
