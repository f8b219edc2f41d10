#pragma once
// Change customer: name and address of the customer gKundenID.
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmÄndKund : public Fenster {
public:
    frmÄndKund();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void pbSave_Click();
    void pbexit_Click();
    void fnc_UpdateKunde();

    QLineEdit *txtKundenname, *txtStraße, *txtOrt, *txtPLZ;
    QLabel *lbKundenname, *lbStraße, *lbOrt, *lbPLZ;
    QPushButton *pbSave, *pbexit;
};
