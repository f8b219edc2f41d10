#pragma once
// The customer and device query ("Kundendatenbank"): every customer with its
// devices and, per device, every archived protocol with the next calibration
// two years later; narrowed by postcode, town, customer, manufacturer, type
// and a range of next-calibration dates, sorted by a marked column, exported
// to a workbook.
#include "maintenance/ui/filterfenster.h"

class frmSort : public FilterFenster {
public:
    frmSort();
    void Form_Load() override;
    void pbExcel_Click();

    QComboBox *cmbPLZ, *cmbOrt, *cmbKunde, *cmbHersteller, *cmbTyp;
    QLabel *laPLZ, *laOrt, *laKunde, *laHerst, *laTyp, *laNextCal, *laVon, *laTo;
    QPushButton* pbExcel;
};
