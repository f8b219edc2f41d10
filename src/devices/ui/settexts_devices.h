#pragma once
// Text procedures of the device windows: each applies its window's text table
// in German (gSprache 1) or English (gSprache 2); other values set nothing.
// Called by the port-1 dialog's Form_Load before its lists are filled.
void fnc_SetTexts_frmInterface();
