#pragma once
// Texts of the master-data windows: customers, devices, deletions, tolerances.
#include "texts/texttable.h"

const TextTabelle& texte_frmKunden();
const TextTabelle& texte_frmNeuKunde();
const TextTabelle& texte_frmÄndKund();
const TextTabelle& texte_frmLöschKunde();
const TextTabelle& texte_frmGerät();        // German caption gets the customer's name appended
const TextTabelle& texte_frmNeuGerät();
const TextTabelle& texte_frmÄndGerät();
const TextTabelle& texte_frmLöschGerät();
const TextTabelle& texte_frmToleranzen();
