#pragma once
// Text procedures of the measurement windows: German for gSprache 1, English
// for 2, nothing otherwise.
#include "texts/ui/fenstertexte.h"

void fnc_SetTexts_frmMessen();
void fnc_SetTexts_frmProtokollNr();
void fnc_SetTexts_frmMeldung();

const FensterTexteListe& fensterTexte_measurement();
