#pragma once
// The login: asks for the inspector's name only.
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public Fenster {
public:
    frmLogin();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void pbOK_Click();
    void pbCancel_Click();

    QLabel* lblLabels0;   // lblLabels(0)
    QLineEdit* txtUserName;
    QPushButton* pbOK;
    QPushButton* pbCancel;

private:
    bool m_angemeldet = false;
};
