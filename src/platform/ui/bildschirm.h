#pragma once
// Where top-level windows go on the screen and how wide they must be for the
// window manager to show their whole title.
#include <QMargins>
#include <QRect>
#include <QString>

class QWidget;

// The width a top-level window needs so that its title bar shows `titel`
// whole: the title in the (bold) title font and room for the window icon and
// the buttons of the title bar. An empty title needs nothing.
int fnc_TitelleistenBreite(const QString& titel);

// The frame a window manager puts around a window: the real one once the
// window has been shown with decorations, else an allowance for a title bar
// and borders. Frameless windows have none.
QMargins fnc_Fensterrahmen(const QWidget* w);

// The geometry (without frame) that keeps a window of geometry `fenster` with
// the frame `rahmen` inside `verfügbar`: smaller where it does not fit, moved
// in where it sticks out. A window that fits keeps its place and size.
QRect fnc_InsBild(const QRect& fenster, const QMargins& rahmen, const QRect& verfügbar);

// The available area of the screen a window belongs on: the screen of the
// window itself when it has one, else of the program's active window, else
// the primary screen.
QRect fnc_VerfügbarerBereich(const QWidget* w);

// Moves (and where needed shrinks) a window so that it lies inside the
// available screen area, frame included.
void fnc_InsBildRücken(QWidget* w);
// Centres a window on the available screen area (frame included).
void fnc_ZentrierenAufBildschirm(QWidget* w);
