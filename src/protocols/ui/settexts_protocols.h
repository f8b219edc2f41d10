#pragma once
// Text procedures of the safety check, the blood-pressure check and their
// chooser: German for gSprache 1, English for 2, nothing otherwise. Each
// window calls its own when it loads.
#include "texts/ui/fenstertexte.h"

void fnc_SetTexts_frmSecControl();
void fnc_SetTexts_frmBlutdruck();
void fnc_SetTexts_frmBlutdruckAbfrage();

// The three windows in the registry of window texts.
const FensterTexteListe& fensterTexte_protocols();
