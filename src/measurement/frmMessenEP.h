#pragma once
// The older final-inspection measuring window: the measuring window in its
// second configuration. German only whatever the language; one grid (the
// final-inspection layout); no tolerance values and no uncertainty; every
// store goes to the final inspection; the torque limit is 70 N m; the chart
// band follows the final-inspection class; its closing asks whether the
// protocol is to be printed. Like its twin it works in final-inspection mode
// when gEPModus is -1, in normal mode otherwise.
#include "measurement/frmMessen.h"

class frmMessenEP : public frmMessen {
public:
    frmMessenEP();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void fnc_SetEPLayout() override;
    void fnc_SetChartGrenzen() override;
    bool fnc_CheckDrehmoment() override;

protected:
    void ersteAktivierung() override;
};

// The closing's protocol work of the older window, after the motor is off:
// with stored steps the print question (Yes: next step the report window, in
// final-inspection mode shown at once), else the empty protocol removed and
// a notice. Touches no control of the window.
void fnc_AbschlussEPAlt();

// The torque limit of the older window, N m (its twin's is 60).
inline constexpr double kDrehmomentGrenzeEPAlt = 70;
