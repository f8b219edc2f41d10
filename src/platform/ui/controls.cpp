#include "platform/ui/controls.h"
#include "platform/ui/lesbarkeit.h"
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

QLabel* fnc_Label(QWidget* eltern, const char* name) { return fnc_Label(eltern, name, QString::fromUtf8(name)); }

namespace {
// A label that keeps room above and below its text for the dots of capital
// umlauts, which reach above the font's ascent in some fonts: centred, the
// text then stands whole, "Öko" with its dots.
class Beschriftung : public QLabel {
public:
    Beschriftung(const QString& text, QWidget* eltern) : QLabel(text, eltern) { anpassen(); }

protected:
    void changeEvent(QEvent* e) override
    {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            anpassen();
    }

private:
    void anpassen()
    {
        const int ü = fnc_UmlautÜberstand(font());
        const QMargins m = contentsMargins();
        if (m.top() < ü || m.bottom() < ü)
            setContentsMargins(m.left(), std::max(m.top(), ü), m.right(), std::max(m.bottom(), ü));
    }
};
}  // namespace

QLabel* fnc_Label(QWidget* eltern, const char* name, const QString& text)
{
    auto* l = new Beschriftung(text, eltern);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

QLineEdit* fnc_Feld(QWidget* eltern, const char* name, const QString& text)
{
    auto* t = new QLineEdit(text, eltern);
    t->setObjectName(QString::fromUtf8(name));
    return t;
}

QLineEdit* fnc_AnzeigeFeld(QWidget* eltern, const char* name, const QString& text)
{
    QLineEdit* t = fnc_Feld(eltern, name, text);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight);
    return t;
}

QPushButton* fnc_Knopf(QWidget* eltern, const char* name) { return fnc_Knopf(eltern, name, QString::fromUtf8(name)); }

QPushButton* fnc_Knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

namespace {
// The rows of a list's open list with the room of the labels above and below
// their text for the dots of capital umlauts ("Öko", "Größe Ü5"): the list's
// own delegate draws each row as before, centred in a row that much taller.
class UmlautZeilen : public QAbstractItemDelegate {
public:
    UmlautZeilen(QAbstractItemDelegate* innen, QComboBox* box) : QAbstractItemDelegate(box), m_innen(innen)
    {
        m_innen->setParent(this);
        connect(m_innen, &QAbstractItemDelegate::sizeHintChanged, this, &QAbstractItemDelegate::sizeHintChanged);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        m_innen->paint(p, o, i);
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QSize s = m_innen->sizeHint(o, i);
        const QVariant schrift = i.data(Qt::FontRole);
        s.setHeight(s.height() + 2 * fnc_UmlautÜberstand(schrift.canConvert<QFont>() ? schrift.value<QFont>() : o.font));
        return s;
    }
    bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o, const QModelIndex& i) override
    {
        return m_innen->editorEvent(e, m, o, i);
    }
    bool helpEvent(QHelpEvent* e, QAbstractItemView* v, const QStyleOptionViewItem& o, const QModelIndex& i) override
    {
        return m_innen->helpEvent(e, v, o, i);
    }

private:
    QAbstractItemDelegate* m_innen;
};

// A list whose open list has that room: its delegate wraps the one the box
// chose for its style, and a delegate the box chooses anew is wrapped too.
class Auswahlliste : public QComboBox {
public:
    explicit Auswahlliste(QWidget* eltern) : QComboBox(eltern) { umlautZeilen(); }

protected:
    void changeEvent(QEvent* e) override
    {
        QComboBox::changeEvent(e);
        if (e->type() == QEvent::StyleChange)
            umlautZeilen();
    }

private:
    void umlautZeilen()
    {
        QAbstractItemDelegate* d = itemDelegate();
        if (d && !dynamic_cast<UmlautZeilen*>(d))
            setItemDelegate(new UmlautZeilen(d, this));
    }
};
}  // namespace

QComboBox* fnc_Liste(QWidget* eltern, const char* name)
{
    auto* c = new Auswahlliste(eltern);
    c->setObjectName(QString::fromUtf8(name));
    return c;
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

namespace {
// The proposal shown in an editable list, until the next key decides on it.
class Vorschlag : public QObject {
public:
    explicit Vorschlag(QComboBox* c) : QObject(c), m_c(c) { c->installEventFilter(this); }
    QString getippt, eintrag;

    // The box still shows the proposal as made: the entry, its part after
    // the typed text selected.
    bool steht() const
    {
        const QLineEdit* e = m_c->lineEdit();
        return !eintrag.isEmpty() && e && e->text() == eintrag && e->hasSelectedText()
               && e->selectionStart() == getippt.size() && e->selectedText() == eintrag.mid(getippt.size());
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (o != m_c)
            return false;
        if (ev->type() == QEvent::FocusOut) {
            eintrag.clear();
            return false;
        }
        if (ev->type() != QEvent::KeyPress || !steht())
            return false;
        auto* k = static_cast<QKeyEvent*>(ev);
        const QString t = k->text();
        const bool zurück = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete;
        const bool zeichen = !zurück && !t.isEmpty() && t.at(0).isPrint();
        eintrag.clear();
        if (!zurück && !zeichen)
            return false;   // the entry is taken
        // Back to the text as typed; a character then goes on after it, as
        // it would have without the proposal.
        QLineEdit* e = m_c->lineEdit();
        if (zeichen) {
            const QSignalBlocker sperre(m_c);   // the character makes the change
            e->setText(getippt);
        } else {
            e->setText(getippt);
        }
        e->setCursorPosition(int(getippt.size()));
        return zurück;
    }

private:
    QComboBox* m_c;
};
}  // namespace

void fnc_ListeVorschlagen(QComboBox* c, const QString& getippt, const QString& eintrag)
{
    if (!c->lineEdit())
        return;
    Vorschlag* v = nullptr;
    for (QObject* o : c->children())
        if (auto* x = dynamic_cast<Vorschlag*>(o))
            v = x;
    if (!v)
        v = new Vorschlag(c);
    v->getippt = getippt;
    v->eintrag = eintrag;
    c->setEditText(eintrag);
    c->lineEdit()->setSelection(int(getippt.size()), int(eintrag.size() - getippt.size()));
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
