#pragma once
// Every window's texts, of all subsystems, in the order they are built. A new
// subsystem appends its list (fensterTexte_<subsystem>()) here.
#include "texts/ui/fenstertexte.h"

FensterTexteListe fnc_AlleFensterTexte();
