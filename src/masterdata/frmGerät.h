#pragma once
// The device window: choose one of the current customer's devices for the
// next test; open the new, change and delete dialogs.
#include "platform/ui/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGerät : public Fenster {
public:
    frmGerät();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void FillCmbErgoTyp();
    void FillCmbIdent();
    // Both lists anew from the table, the boxes keeping their texts: after a
    // change made in a dialog no entry names a device that is not there.
    void fnc_ListenNeu();
    // The count line for n devices of the customer.
    void fnc_Anzahl(int n);
    bool fnc_ShowGerät();
    void knopfRegel();

    void cmbErgoTyp_Click();
    void cmbIdent_Click();
    void cmbIdent_KeyPress(int taste);
    void pbNeuGerät_Click();
    void pbchange_Click();
    void pbDelete_Click();
    void pbok_Click();
    void pbexit_Click();

    QComboBox *cmbErgoTyp, *cmbIdent;
    QLineEdit *txtHersteller, *txtSerNr;
    QLabel *lblRecordCount, *lbErgoTyp, *lbHersteller, *lbSerNr, *lbIdent;
    QPushButton *pbOK, *pbexit, *pbNeuGerät, *pbchange, *pbDelete;

    // gGerätID as it was at opening, given back when no device is taken over.
    int32_t mGerätIDBeiÖffnung = -1;

private:
    bool gerätGewählt();
    bool mÜbernommen = false;
};
