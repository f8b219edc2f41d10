#pragma once
// A two-second notice (the end of the running-in); closes itself.
#include "platform/ui/window.h"

class QLabel;
class QTimer;

class frmMeldung1 : public Fenster {
public:
    frmMeldung1();
    void Form_Load() override;
    void Timer1_Timer();

    QLabel* laTitel;   // the caption, drawn by the window itself
    QLabel* laMeldung1;
    QLabel* laMeldung2;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* e) override;
};
