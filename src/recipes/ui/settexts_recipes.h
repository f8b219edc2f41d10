#pragma once
// Text procedures of the recipe windows: German for gSprache 1, English for
// 2, nothing otherwise. The list and the new-recipe window call theirs when
// they load, the change window at every activation. The copy window has none.
#include "texts/ui/fenstertexte.h"

void fnc_SetTexts_frmRezepte();
void fnc_SetTexts_frmNeuRezept();
void fnc_SetTexts_frmÄndRez();
void fnc_SetTexts_frmEPRezepte();
void fnc_SetTexts_frmEPÄndRez();
void fnc_SetTexts_frmEPNeuRezept();

// The recipe windows in the registry of window texts.
const FensterTexteListe& fensterTexte_recipes();
