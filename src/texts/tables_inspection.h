#pragma once
// Texts of the final-inspection window.
#include "texts/texttable.h"

const TextTabelle& texte_frmEndprüf();
