#include "platform/ui/ereignisse.h"
#include <QFocusEvent>
#include <QWidget>

Ereignisse* Ereignisse::an(QWidget* w)
{
    auto* e = new Ereignisse(w);
    w->installEventFilter(e);
    return e;
}

namespace {
// Focus moving between controls of the window; a message box or another
// window taking the focus, or a popup list, is no such change.
bool echterFokuswechsel(QEvent* e)
{
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}
}  // namespace

void Ereignisse::abschalten()
{
    gotFocus = nullptr;
    lostFocus = nullptr;
    keyPress = nullptr;
}

bool Ereignisse::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
        if (o != parent())
            break;
        m_hatFokus = true;
        if (gotFocus && (echterFokuswechsel(e) || auchBeimFensterwechsel))
            gotFocus();
        break;
    case QEvent::FocusOut: {
        if (o != parent())
            break;
        const bool hatte = m_hatFokus;
        m_hatFokus = false;
        if (lostFocus && hatte && echterFokuswechsel(e))
            lostFocus();
        break;
    }
    case QEvent::KeyPress:
        if (keyPress && o == parent())
            keyPress(static_cast<QKeyEvent*>(e));
        break;
    default:
        break;
    }
    return false;
}
