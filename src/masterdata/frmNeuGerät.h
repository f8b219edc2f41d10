#pragma once
// New device of the current customer; the customer's first device becomes
// the main window's current device at once.
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmNeuGerät : public Fenster {
public:
    frmNeuGerät();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void pbSave_Click();
    void pbexit_Click();
    bool fnc_CheckIdentNr();
    bool fnc_InsertGerät();
    void fnc_SaveGerät();
    void fnc_RefillCmbErgoTyp();
    void fnc_RefillCmbIdent();

    QLineEdit *txtErgoTyp, *txtHersteller, *txtSerNr, *txtIdent;
    QLabel *lbErgoTyp, *lbHersteller, *lbSerNr, *lbIdent, *Label1;
    QPushButton *pbsave, *pbexit;
};
