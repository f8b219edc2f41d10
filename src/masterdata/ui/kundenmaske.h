#pragma once
// The four fields of the customer dialogs, laid out the same in both.
#include <QString>
class QWidget;
class QLabel;
class QLineEdit;
class QPushButton;

struct KundenMaske {
    QLineEdit *name, *straße, *ort, *plz;
    QLabel *lbName, *lbStraße, *lbOrt, *lbPLZ;
    QPushButton *save, *exit;
};
// Builds the controls with their names; `farbe` is the fields' background.
KundenMaske fnc_KundenMaske(QWidget* w, const char* saveName, const QString& farbe);
