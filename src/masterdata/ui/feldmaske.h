#pragma once
// The field dialogs of the master data (customer, device): label and field
// rows on a coloured background, an optional note across below them, and the
// save and exit buttons at the bottom right.
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>
class QWidget;
class QLabel;
class QLineEdit;
class QPushButton;

struct FeldMaske {
    std::vector<QLineEdit*> felder;   // in the order of the rows
    std::vector<QLabel*> labels;
    QLabel* zusatz = nullptr;         // the note, when one was asked for
    QPushButton *save, *exit;
};
// `zeilen` are {label name, field name}; `zusatz` names the note (nullptr: none);
// the exit button is "pbexit". Tab order follows the rows, then the buttons.
FeldMaske fnc_FeldMaske(QWidget* w, const QString& farbe,
                        std::initializer_list<std::pair<const char*, const char*>> zeilen, const char* zusatz,
                        const char* save);
