#pragma once
// The report window for archived protocols (the permanent tables): pick a
// customer, then one of its protocols; print, preview, save or delete it,
// or open the extended deletion of the database maintenance.
//  - The customer list carries each customer's number: two customers of one
//    name are two items, each with its own protocols.
//  - Deleting a protocol removes its rows of the four permanent tables in
//    one transaction.
#include "reports/ui/berichtfenster.h"

class frmBericht1 : public BerichtFenster {
public:
    frmBericht1();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    void CmbKunde_Click();
    void cmbBericht_Change();
    void pbDelete_Click();
    void pbDeleteExt_Click();

    void fnc_FillCmbKunde();
    void fnc_FillCmbBericht();

    QLabel* Label2;
    QComboBox* CmbKunde;
    QPushButton* pbDelete;
    QPushButton* pbDeleteExt;

    int mKeineKunden = 0;
    bool mKeineProtokolle = false;
    int32_t mKundenID = 0;   // the customer whose protocols are listed

protected:
    // A typed text that is no item names the protocol of its leading number.
    int32_t nummerDesTexts() const override;
    bool vorauswahlBeiMesswerten() const override { return false; }

private:
    void knöpfeNachText();
};
