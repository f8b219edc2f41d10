#pragma once
// The instruction before the static correction: uncouple the shaft, or the
// four preparation steps of the lever-arm calibration.
#include "platform/ui/window.h"

class QLabel;
class QPushButton;

class frmVorStatNPK : public Fenster {
public:
    frmVorStatNPK();
    void Form_Load() override;
    void pbOK_Click();

    QLabel *Label1, *lblTitle;
    QPushButton* pbOK;
};
