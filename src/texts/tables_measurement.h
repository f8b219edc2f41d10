#pragma once
// Texts of the measurement windows: the measuring window, the protocol
// dialogs, the step notice, the chart window and its scale dialog.
#include "texts/texttable.h"

const TextTabelle& texte_frmMessen();         // the kind list is refilled as data, see below
const TextTabelle& texte_frmProtokollNr();
const TextTabelle& texte_frmProtokollNr_1();
const TextTabelle& texte_frmMeldung();
const TextTabelle& texte_frmGraphLite();
const TextTabelle& texte_frmSetScale();
