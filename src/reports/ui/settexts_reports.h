#pragma once
// Text procedures of the report windows and the PDF settings: German for
// gSprache 1, English for 2, nothing otherwise. The report windows call
// theirs at every activation, the PDF settings window at its load.
#include "texts/ui/fenstertexte.h"

void fnc_SetTexts_frmBericht();
void fnc_SetTexts_frmBericht1();
void fnc_SetTexts_frmPrinterPDF();

const FensterTexteListe& fensterTexte_reports();
