#pragma once
// Text procedures of the measurement windows: German for gSprache 1, English
// for 2, nothing otherwise.
#include "texts/ui/fenstertexte.h"

void fnc_SetTexts_frmMessen();
void fnc_SetTexts_frmProtokollNr();
void fnc_SetTexts_frmMeldung();
void fnc_SetTexts_frmProtokollNr_1();
void fnc_SetTexts_frmGraphLite();
void fnc_SetTexts_frmSetScale();

const FensterTexteListe& fensterTexte_measurement();
