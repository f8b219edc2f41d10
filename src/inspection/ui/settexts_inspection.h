#pragma once
// Text procedure of the final-inspection window: German for gSprache 1,
// English for 2, nothing otherwise. The window calls it when it loads.
#include "texts/ui/fenstertexte.h"

void fnc_SetTexts_frmEndprüf();

// The window in the registry of window texts.
const FensterTexteListe& fensterTexte_inspection();
