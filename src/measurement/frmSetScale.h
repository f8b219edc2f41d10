#pragma once
// The scale dialog of the chart window: the value-axis range of one chart
// (gSkalaChart), checked against the chart's limit, stored as the chart's
// reference lines and handed back through gSkalaErgebnis, gSkalaBeginn and
// gSkalaEnde; gSkalaFertig turns -1 when it has gone, however it closed.
#include "platform/ui/window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSetScale : public Fenster {
public:
    frmSetScale();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    void OKButton_Click();
    void CancelButton_Click();

    QGroupBox* Frame1;
    QLabel *Label1, *Label2;
    QLineEdit *txtBegin, *txtEnde;
    QPushButton *OKButton, *CancelButton;
};
