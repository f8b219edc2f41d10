#pragma once
// Texts of the two report windows and the PDF settings window.
#include "texts/texttable.h"

const TextTabelle& texte_frmBericht();
const TextTabelle& texte_frmBericht1();
const TextTabelle& texte_frmPrinterPDF();
