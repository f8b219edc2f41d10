#pragma once
// New customer: one row into Kunden, then the customer window's lists refilled.
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmNeuKunde : public Fenster {
public:
    frmNeuKunde();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void pbSave_Click();
    void pbexit_Click();
    bool CheckKunde();
    void fnc_InsertKunde();
    void fnc_RefillCmbKundenname();
    void fnc_RefillCmbOrt();

    QLineEdit *txtKundenname, *txtStraße, *txtOrt, *txtPLZ;
    QLabel *lbKundenname, *lbStraße, *lbOrt, *lbPLZ;
    QPushButton *pbSave, *pbexit;
};
