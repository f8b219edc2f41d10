#pragma once
// Deletes the device gGerätID with all its protocols, after one question that
// tells how many protocols there are.
#include "platform/ui/window.h"

class QLabel;
class QPushButton;

class frmLöschGerät : public Fenster {
public:
    frmLöschGerät();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void fnc_CountGerätDaten();
    void pbYes_Click();
    void pbNo_Click();

    QLabel* Label1;
    QPushButton *pbYes, *pbNo;
};
