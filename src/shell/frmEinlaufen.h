#pragma once
// The running-in parameters: time (mm.ss) and the ergometer load in W.
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmEinlaufen : public Fenster {
public:
    frmEinlaufen();
    void Form_Load() override;
    void pbok_Click();
    void pbAbbrechen_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* txtZeit;
    QLineEdit* txtW;
    QPushButton* pbok;
    QPushButton* pbAbbrechen;
};
// Its own text procedure.
void fnc_SetTexts_frmEinlaufen();
