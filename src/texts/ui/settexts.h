#pragma once
// The text procedures: each sets its window's captions, tool tips and list
// items in German (gSprache 1) or English (gSprache 2); other values set nothing.
// Each window calls its own in its Form_Load.
void fnc_SetTexts_frmSplash();
void fnc_SetTexts_frmLogin();
// Also builds txtNormal from gNormal/gNormalSerienNr, the FrHebelarm caption
// with gHebelarmKalFällig, and translates the direction word in lbDrehrichtung.
void fnc_SetTexts_frmDesktop();
void fnc_SetTexts_frmMotorDrehR();
// Called by the port-1 dialog's Form_Load before its lists are filled.
void fnc_SetTexts_frmInterface();

// The language menu of the main window (mnuDeutsch: 1, mnuEnglisch: 2): sets
// gSprache and relabels the main window at once. Other windows take the new
// language when they next load. The choice is not stored.
void fnc_SpracheUmschalten(int sprache);
