#pragma once
// The four fields of the device dialogs.
#include <QString>
class QWidget;
class QLabel;
class QLineEdit;
class QPushButton;

struct GeräteMaske {
    QLineEdit *typ, *hersteller, *serNr, *ident;
    QLabel *lbTyp, *lbHersteller, *lbSerNr, *lbIdent, *label1;
    QPushButton *save, *exit;
};
// Field and button names differ between the dialogs, so they are passed in.
GeräteMaske fnc_GeräteMaske(QWidget* w, const char* typ, const char* hersteller, const char* save, const QString& farbe);
// The completeness test of both dialogs: a box with no text at all is missing
// (blanks count as text). Names the missing boxes in the message and returns
// false; true when all four hold text.
bool fnc_GeräteEingabeVollständig(QLineEdit* typ, QLineEdit* hersteller, QLineEdit* serNr, QLineEdit* ident);
