/*
 * Each maintenance window's text procedure applies that window's text table, in language gSprache,
 * to its instance from form<>(). fensterTexte_maintenance lists each window name with its table
 * accessor, its text procedure and its loader, so a registry can reach all three by name.
 */
#include "maintenance/ui/settexts_maintenance.h"
#include "kernel/state.h"
#include "maintenance/frmDeleteExtended.h"
#include "maintenance/frmRefresh.h"
#include "maintenance/frmSort.h"
#include "texts/tables_maintenance.h"
#include "texts/ui/textapply.h"

void fnc_SetTexts_frmSort() { fnc_TexteAnwenden(form<frmSort>(), texte_frmSort(), gSprache); }
void fnc_SetTexts_frmDeleteExtended()
{
    fnc_TexteAnwenden(form<frmDeleteExtended>(), texte_frmDeleteExtended(), gSprache);
}
void fnc_SetTexts_frmRefresh() { fnc_TexteAnwenden(form<frmRefresh>(), texte_frmRefresh(), gSprache); }

const FensterTexteListe& fensterTexte_maintenance()
{
    // Built once on the first call and then returned by reference.
    static const FensterTexteListe liste{
        {"frmSort", &texte_frmSort, &fnc_SetTexts_frmSort, &fnc_FensterLaden<frmSort>},
        {"frmDeleteExtended", &texte_frmDeleteExtended, &fnc_SetTexts_frmDeleteExtended,
         &fnc_FensterLaden<frmDeleteExtended>},
        {"frmRefresh", &texte_frmRefresh, &fnc_SetTexts_frmRefresh, &fnc_FensterLaden<frmRefresh>},
    };
    return liste;
}
