#pragma once
// Text procedures of the maintenance windows: German for gSprache 1, English
// for 2, nothing otherwise; each window calls its own first when it loads.
#include "texts/ui/fenstertexte.h"

void fnc_SetTexts_frmSort();
void fnc_SetTexts_frmDeleteExtended();
void fnc_SetTexts_frmRefresh();

// The maintenance windows in the registry of window texts.
const FensterTexteListe& fensterTexte_maintenance();
