#pragma once
// Change device: the four texts of the device gGerätID. Saved only complete
// and with an ident number no other device of the customer has; a stored
// change refills the device window's lists.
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
    // True when the row was stored.
    bool fnc_UpdateGerät();

    QLineEdit *txtergotyp, *txthersteller, *txtSerNr, *txtIdent;
    QLabel *lbErgoTyp, *lbHersteller, *lbSerNr, *lbIdent;
    QPushButton *pbSave, *pbexit;
};
