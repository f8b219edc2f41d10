#pragma once
// The motor direction: right or left, for the running-in and every motor
// command after it (gDrehrichtung).
#include "platform/ui/window.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;

class frmMotorDrehR : public Fenster {
public:
    frmMotorDrehR();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    void obRechts_Click();
    void obLinks_Click();
    void pbOK_Click();
    void pbAbbrechen_Click();

    QGroupBox* Frame1;
    QRadioButton* obRechts;
    QRadioButton* obLinks;
    QLabel* laRechts;
    QLabel* laLinks;
    QPushButton* pbOK;
    QPushButton* pbAbbrechen;
};
