#pragma once
// Deletes the customer gKundenID with all its protocols and devices, after
// one question that tells how many there are.
#include "platform/ui/window.h"

class QLabel;
class QPushButton;

class frmLöschKunde : public Fenster {
public:
    frmLöschKunde();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void fnc_CountKundenDaten();
    void pbok_Click();
    void pbCancel_Click();

    QLabel* lbProtocollCount;
    QPushButton *pbOK, *pbCancel;
};
