#pragma once
// Change device: the four texts of the device gGerätID.
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmÄndGerät : public Fenster {
public:
    frmÄndGerät();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void pbSave_Click();
    void pbexit_Click();
    bool fnc_UpdateGerät();

    QLineEdit *txtergotyp, *txthersteller, *txtSerNr, *txtIdent;
    QLabel *lbErgoTyp, *lbHersteller, *lbSerNr, *lbIdent;
    QPushButton *pbSave, *pbexit;
};
