/*
 * Applies each report window's text table to that window in the current language gSprache. It also
 * lists the three windows by name, each with its text table, its text procedure and its loader.
 */
#include "reports/ui/settexts_reports.h"
#include "kernel/state.h"
#include "reports/frmBericht.h"
#include "reports/frmBericht1.h"
#include "reports/frmPrinterPDF.h"
#include "texts/tables_reports.h"
#include "texts/ui/textapply.h"

void fnc_SetTexts_frmBericht() { fnc_TexteAnwenden(form<frmBericht>(), texte_frmBericht(), gSprache); }
void fnc_SetTexts_frmBericht1() { fnc_TexteAnwenden(form<frmBericht1>(), texte_frmBericht1(), gSprache); }
void fnc_SetTexts_frmPrinterPDF() { fnc_TexteAnwenden(form<frmPrinterPDF>(), texte_frmPrinterPDF(), gSprache); }

const FensterTexteListe& fensterTexte_reports()
{
    // Built on first use and kept; each entry ties a window's name to the three functions that
    // load it and set its texts.
    static const FensterTexteListe liste{
        {"frmBericht", &texte_frmBericht, &fnc_SetTexts_frmBericht, &fnc_FensterLaden<frmBericht>},
        {"frmBericht1", &texte_frmBericht1, &fnc_SetTexts_frmBericht1, &fnc_FensterLaden<frmBericht1>},
        {"frmPrinterPDF", &texte_frmPrinterPDF, &fnc_SetTexts_frmPrinterPDF, &fnc_FensterLaden<frmPrinterPDF>},
    };
    return liste;
}
