#pragma once
// An older report window for the final-inspection protocol of the serial
// number in the final-inspection window. No command shows it: its run button
// stays disabled and its delete button hidden; opening, the Vorschau box and
// closing are what it does.
#include "platform/ui/window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmBerichtEP : public Fenster {
public:
    frmBerichtEP();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void OKButton_Click();
    void CancelButton_Click();
    void pbDelete_Click();
    void cbVorschau_Click();
    void fnc_FillEPBericht5();
    void fnc_ArchiveEPProtokoll();

    QLabel *Label1, *LaKeineMesswerte;
    QGroupBox* fraDruck;
    QRadioButton *rbDruck2, *rbDruckEP;
    QCheckBox* cbVorschau;
    QPushButton *OKButton, *CancelButton, *pbDelete;

    int32_t mEP_ID = 0;
    int mGedruckt = 0, mKeineProtokolle = 0;
    int mZiel = 1;   // report destination: 0 preview, 1 printer
    QString mBerichtDatei;

private:
    void protokollSuchen();
};
