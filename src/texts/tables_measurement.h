#pragma once
// Texts of the measurement windows: the measuring window, the protocol
// dialog and the step notice.
#include "texts/texttable.h"

const TextTabelle& texte_frmMessen();   // the kind list is refilled as data by its procedure
const TextTabelle& texte_frmProtokollNr();
const TextTabelle& texte_frmMeldung();
