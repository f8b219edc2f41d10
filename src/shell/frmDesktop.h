#pragma once
// The main window: the program's hub.
#include "platform/ui/window.h"

class QLineEdit;

class frmDesktop : public Fenster {
public:
    frmDesktop();
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    QLineEdit* txtPrüfer;
};
