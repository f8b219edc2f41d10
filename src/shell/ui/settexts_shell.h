#pragma once
// Text procedures of the shell's windows: each applies its window's text
// table (texts/tables_shell.h), setting captions, tool tips and list items in
// German (gSprache 1) or English (gSprache 2); other values set nothing. Each
// window calls its own in its Form_Load.
#include "texts/ui/fenstertexte.h"

void fnc_SetTexts_frmSplash();
void fnc_SetTexts_frmLogin();
// Also builds txtNormal from gNormal/gNormalSerienNr, the FrHebelarm caption
// with gHebelarmKalFällig, and translates the direction word in lbDrehrichtung.
void fnc_SetTexts_frmDesktop();
void fnc_SetTexts_frmMotorDrehR();

// The shell's windows in the registry of window texts.
const FensterTexteListe& fensterTexte_shell();

// The language menu of the main window (mnuDeutsch: 1, mnuEnglisch: 2): sets
// gSprache and relabels the main window at once. Other windows take the new
// language when they next load. The choice is not stored.
void fnc_SpracheUmschalten(int sprache);
