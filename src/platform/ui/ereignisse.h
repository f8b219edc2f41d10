#pragma once
// Focus and key events of a control as plain callbacks (no Q_OBJECT needed),
// and list filling that keeps an editable combo box's text.
#include <QComboBox>
#include <QKeyEvent>
#include <QObject>
#include <functional>

class Ereignisse : public QObject {
public:
    std::function<void()> gotFocus, lostFocus;
    std::function<void(QKeyEvent*)> keyPress;   // before the control sees the key

    // Installs on the widget (an editable combo box passes its keys on to its line edit).
    static Ereignisse* an(QWidget* w);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit Ereignisse(QObject* parent) : QObject(parent) {}
    // Whether the control received the focus. A control that the focus was on
    // its way to, but that never got it (a check of the control being left
    // put the focus back there), has nothing to lose.
    bool m_hatFokus = false;
};

// Makes the box an editable list as these windows use it: typed text stays
// as typed (no completion from the list), and only a choice from the list
// counts as a pick (Enter or leaving the box picks nothing).
void fnc_EditierbareListe(QComboBox* c);
// Appends items without letting the edit text change.
void fnc_ListeAnhängen(QComboBox* c, const QStringList& einträge);
// Empties the list and the text, without change signals.
void fnc_ListeLeeren(QComboBox* c);
// A button that Enter does not press.
class QPushButton;
QPushButton* fnc_Knopf(QWidget* eltern, const char* name);
