#pragma once
// Text procedures of the rig-calibration windows: each applies its window's
// table (texts/tables_calibration.h) in German (gSprache 1) or English (2);
// other values set nothing. Each window calls its own in its Form_Load.
#include "texts/ui/fenstertexte.h"

// Also the instruction by gKalibrierSchritt (0 and 4; left-aligned at 4).
void fnc_SetTexts_frmVorStatNPK();
void fnc_SetTexts_frmStatMessen();
void fnc_SetTexts_frmNachStatNPK();
void fnc_SetTexts_frmKalibrierung();
void fnc_SetTexts_frmOberfl();
void fnc_SetTexts_frmMomentKal();
// Also the English grid title (German keeps the design title).
void fnc_SetTexts_frmHistory();

const FensterTexteListe& fensterTexte_calibration();
