#pragma once
// The final inspection's side of the measuring window: the hooks of
// frmMessen (EndprüfungAnbindung) filled from here, the measuring window as
// the store routine sees it, and the report's output.
#include "inspection/autoendpruef.h"

// Fills the measuring window's final-inspection hooks (the store routine,
// the display reset, the report at closing, the texts it shows).
void fnc_EndprüfungAnbinden();
// The measuring window as the store routine sees it.
EPMessfenster& fnc_EPMessfenster();
// Puts out the report of EP_Bericht5 (print preview) in gSprache's language.
// False when it did not go out.
bool fnc_EPBerichtAusgeben();
