#pragma once
// The calibration history: every lever-arm calibration in a read-only grid,
// the delete of single calibrations (never the reference row) and the
// workbook export.
#include "platform/datensteuerung.h"
#include "platform/ui/window.h"

class DatenGitter;
class QPushButton;

class frmHistory : public Fenster {
public:
    frmHistory();
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void pbDSLöschen_Click();
    void pbExcel_Click();
    void pbExit_Click();

    DatenSteuerung dataHistory;
    DatenGitter* dbgHistory;
    QPushButton *pbDSLöschen, *pbExcel, *pbExit;
};
