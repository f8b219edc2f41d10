#pragma once
// Texts of the maintenance windows: the customer query, the bulk deletion of
// protocols and the database update. Odd spellings are the program's own.
#include "texts/texttable.h"

const TextTabelle& texte_frmSort();
const TextTabelle& texte_frmDeleteExtended();
const TextTabelle& texte_frmRefresh();
