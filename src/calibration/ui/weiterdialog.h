#pragma once
// The look shared by the dialogs before and after the static correction: a
// large "Achtung!", a bold paragraph and one "Weiter" button that Enter and
// Esc both press.
#include "platform/ui/window.h"

class QLabel;
class QPushButton;

struct WeiterDialog {
    QLabel* Label1;
    QLabel* lblTitle;
    QPushButton* pbOK;
};
WeiterDialog fnc_WeiterDialogBauen(Fenster& f, const QString& titel);
