#pragma once
// Focus and key events of a control as plain callbacks (no Q_OBJECT needed).
#include <QKeyEvent>
#include <QObject>
#include <functional>

class Ereignisse : public QObject {
public:
    std::function<void()> gotFocus, lostFocus;
    std::function<void(QKeyEvent*)> keyPress;   // before the control sees the key

    // Installs on the widget (an editable combo box passes its keys on to its line edit).
    static Ereignisse* an(QWidget* w);

    // No more callbacks: the window that set them is going (a control losing
    // the focus while the window is destroyed reaches no handler).
    void abschalten();

    // By default the focus counts only when it moves between controls of the
    // window. Set, gotFocus also runs when the window itself takes the focus
    // (shown, or back from another window) with the focus on this control.
    bool auchBeimFensterwechsel = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit Ereignisse(QObject* parent) : QObject(parent) {}
    // Whether the control received the focus. A control that the focus was on
    // its way to, but that never got it (a check of the control being left
    // put the focus back there), has nothing to lose.
    bool m_hatFokus = false;
};
