#pragma once
// Texts of the recipe windows: the recipe list, the new-recipe window and the
// change window. The kind lists are filled by the text procedures from the
// measurement-kind texts (texttable.h), not from these tables. The change
// window's frame caption is set in English only (German keeps the layout's).
#include "texts/texttable.h"

const TextTabelle& texte_frmRezepte();
const TextTabelle& texte_frmNeuRezept();
const TextTabelle& texte_frmÄndRez();

// The final-inspection recipe windows. The new-recipe window sets six
// captions of its own; all its other texts are German in both languages.
const TextTabelle& texte_frmEPRezepte();
const TextTabelle& texte_frmEPÄndRez();
const TextTabelle& texte_frmEPNeuRezept();
