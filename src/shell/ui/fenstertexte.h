#pragma once
// Every window's texts, of all subsystems, in the order of the layers. Each
// subsystem's list (fensterTexte_<subsystem>()) is entered here.
#include "texts/ui/fenstertexte.h"

FensterTexteListe fnc_AlleFensterTexte();
