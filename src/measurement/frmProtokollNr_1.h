#pragma once
// The older protocol dialog: a new protocol only (the next number and a
// name). No window of the program opens it.
#include "platform/ui/window.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmProtokollNr_1 : public Fenster {
public:
    frmProtokollNr_1();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void txtProtoName_KeyPress(QKeyEvent* k);
    void pbok_Click();
    void pbexit_Click();

    QLabel *lbProtokollNr, *lbProtokollID, *lbProtoName;
    QLineEdit* txtProtoName;
    QPushButton *pbOK, *pbexit;

private:
    bool m_nummerVergeben = false;
};
