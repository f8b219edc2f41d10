#pragma once
// Text procedures of the device windows: each applies its window's text table
// in German (gSprache 1) or English (gSprache 2); other values set nothing.
// Called by the port-1 dialog's Form_Load before its lists are filled.
#include "texts/ui/fenstertexte.h"

void fnc_SetTexts_frmInterface();

// The device windows in the registry of window texts.
const FensterTexteListe& fensterTexte_devices();
