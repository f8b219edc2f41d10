#include "masterdata/ui/ereignisse.h"
#include <QLineEdit>
#include <QPushButton>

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

bool Ereignisse::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
        if (o != parent())
            break;
        m_hatFokus = true;
        if (gotFocus && echterFokuswechsel(e))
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

void fnc_EditierbareListe(QComboBox* c)
{
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    // The box would otherwise report a typed text that equals an entry as a
    // choice from the list when editing finishes.
    QObject::disconnect(c->lineEdit(), &QLineEdit::editingFinished, c, nullptr);
}

void fnc_ListeAnhängen(QComboBox* c, const QStringList& einträge)
{
    const QString text = c->currentText();
    const bool b = c->blockSignals(true);
    c->addItems(einträge);
    if (c->isEditable()) {
        c->setCurrentIndex(-1);
        c->setEditText(text);
    }
    c->blockSignals(b);
}

void fnc_ListeLeeren(QComboBox* c)
{
    const bool b = c->blockSignals(true);
    c->clear();
    if (c->isEditable())
        c->setEditText(QString());
    c->blockSignals(b);
}

QPushButton* fnc_Knopf(QWidget* eltern, const char* name)
{
    auto* b = new QPushButton(QString::fromUtf8(name), eltern);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}
