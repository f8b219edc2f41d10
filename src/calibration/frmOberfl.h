#pragma once
// The entry of the local gravitational acceleration g of the lever-arm
// calibration.
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmOberfl : public Fenster {
public:
    frmOberfl();
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void txtOberfl_Change();
    void txtOberfl_KeyPress_Enter();
    void pbWeiter_Click();
    void pbAbbrechen_Click();

    QLabel *Label1, *Label2;
    QLineEdit* txtOberfl;
    QPushButton *pbWeiter, *pbAbbrechen;
};
