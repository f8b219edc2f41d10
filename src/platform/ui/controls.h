#pragma once
// The controls every window builds, each named by its objectName (tests and
// the text tables find it by that name). Captions given here are the design
// captions; the text procedures replace them by the language's ones.
#include <QString>
#include <QStringList>
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A label; without a caption it shows its own name until its text is set.
QLabel* fnc_Label(QWidget* eltern, const char* name);
QLabel* fnc_Label(QWidget* eltern, const char* name, const QString& text);
// A text box.
QLineEdit* fnc_Feld(QWidget* eltern, const char* name, const QString& text = QString());
// A text box that only shows a value (read-only), right-aligned as numbers are.
QLineEdit* fnc_AnzeigeFeld(QWidget* eltern, const char* name, const QString& text = QString());
// A button that Enter does not press; without a caption it shows its name.
QPushButton* fnc_Knopf(QWidget* eltern, const char* name);
QPushButton* fnc_Knopf(QWidget* eltern, const char* name, const QString& text);
// A combo box, not editable.
QComboBox* fnc_Liste(QWidget* eltern, const char* name);

// Makes the box an editable list as the program's windows use it: typed text
// stays as typed (no completion from the list), and only a choice from the
// list counts as a pick (Enter or leaving the box picks nothing).
void fnc_EditierbareListe(QComboBox* c);
// Shows `eintrag` in the editable list `c` as what the text `getippt`, just
// typed, stands for: the part after the typed text is selected. Leaving the
// box, Enter, Tab or a cursor key takes the entry; the next character typed
// takes the typed text back and goes on from there, Backspace or Delete
// takes back only the proposal. So a text typed on stays exactly as typed.
void fnc_ListeVorschlagen(QComboBox* c, const QString& getippt, const QString& eintrag);
// Appends items without letting the edit text change.
void fnc_ListeAnhängen(QComboBox* c, const QStringList& einträge);
// Empties the list and the text, without change signals.
void fnc_ListeLeeren(QComboBox* c);
