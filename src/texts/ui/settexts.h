#pragma once
// The text procedures: each sets its window's captions, tool tips and list
// items in German (gSprache 1) or English (gSprache 2); other values set nothing.
void fnc_SetTexts_frmSplash();
void fnc_SetTexts_frmLogin();
void fnc_SetTexts_frmDesktop();
