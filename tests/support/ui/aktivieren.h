#pragma once
// Makes a window the active one, as a click on it would, and waits until the
// program's widgets know it: only then does setFocus() send the focus events
// that the controls' got/lost-focus handlers run on.
// QTest::qWaitForWindowActive does not do for this: the window system counts
// a window that stays above its opener as active while the opener (or any
// other window above that opener) is, so it may return before the activation
// has arrived, with the focus still on a window that has gone.
#include <QApplication>
#include <QWidget>
#include <QtTest>

[[nodiscard]] inline bool fensterAktivieren(QWidget* w)
{
    QWidget* f = w->window();
    if (QApplication::activeWindow() == f)
        return true;
    f->activateWindow();
    return QTest::qWaitFor([f] { return QApplication::activeWindow() == f; });
}
