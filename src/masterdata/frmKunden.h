#pragma once
// The customer window: choose the customer of the next test, find customers
// by name prefix or town, and open the new, change and delete dialogs.
#include "platform/ui/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmKunden : public Fenster {
public:
    frmKunden();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    void CmbOrtFüllen();
    void fnc_FillCmbKundenname();
    bool fnc_ShowKunde();
    void fnc_ClearKunde();
    void fnc_SearchKunde(const QString& anfang);
    // The count line for n customers.
    void fnc_Anzahl(int n);

    void cmbKundenname_GotFocus();
    void cmbKundenname_Click();
    void cmbOrt_Click();
    void pbSearch_Click();
    void pbexit_Click();
    void pbAbbrechen_Click();
    void pbNeuKunde_Click();
    void pbchange_Click();
    void pbDelete_Click();

    QComboBox* cmbKundenname;
    QComboBox* cmbOrt;
    QLineEdit* txtStraße;
    QLineEdit* txtPLZ;
    QLabel* lbRecordCount;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton *pbExit, *pbAbbrechen, *pbSearch, *pbNeuKunde, *pbchange, *pbDelete;

private:
    void abbruchWirkung();
    bool kundeZumBearbeiten();
    void nameFarbe(bool gelb);

    int mSchliessGrund = 0;        // 0 loaded, 1 Cancel, 2 OK
    bool mOrtFilter = false;       // the list shows a town's customers
    int32_t mKundenIDBeiÖffnung = 0;
};
