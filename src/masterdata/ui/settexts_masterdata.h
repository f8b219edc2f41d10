#pragma once
// Text procedures of the master-data windows: German for gSprache 1, English
// for 2, nothing otherwise. Each window calls its own when it loads.
#include "texts/ui/fenstertexte.h"

void fnc_SetTexts_frmKunden();
void fnc_SetTexts_frmNeuKunde();
void fnc_SetTexts_frmÄndKund();
void fnc_SetTexts_frmLöschKunde();
void fnc_SetTexts_frmGerät();
void fnc_SetTexts_frmNeuGerät();
void fnc_SetTexts_frmÄndGerät();
void fnc_SetTexts_frmLöschGerät();
void fnc_SetTexts_frmToleranzen();

// The master-data windows in the registry of window texts.
const FensterTexteListe& fensterTexte_masterdata();
