#include "platform/ui/controls.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* fnc_Label(QWidget* eltern, const char* name) { return fnc_Label(eltern, name, QString::fromUtf8(name)); }

QLabel* fnc_Label(QWidget* eltern, const char* name, const QString& text)
{
    auto* l = new QLabel(text, eltern);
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

QComboBox* fnc_Liste(QWidget* eltern, const char* name)
{
    auto* c = new QComboBox(eltern);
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
