#pragma once
// The dialog after the static correction: couple the shaft again before the
// test, the tolerance notice, and the mounting notices of the lever-arm
// calibration.
#include "platform/ui/window.h"

class QLabel;
class QPushButton;

class frmNachStatNPK : public Fenster {
public:
    frmNachStatNPK();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void pbOK_Click();
    // Replaces caption and message (the tolerance notice, the repeat).
    void setzeText(const QString& caption, const QString& titel);

    QLabel *Label1, *lblTitle;
    QPushButton* pbOK;
};
