/*
 * Provides one text procedure per master-data window. Each applies that window's text table, in
 * the current language, to the window returned by form<>(). A static registry pairs each window's
 * name with its table, its text procedure and its loader.
 */
#include "masterdata/ui/settexts_masterdata.h"
#include "masterdata/frmGerät.h"
#include "masterdata/frmKunden.h"
#include "masterdata/frmLöschGerät.h"
#include "masterdata/frmLöschKunde.h"
#include "masterdata/frmNeuGerät.h"
#include "masterdata/frmNeuKunde.h"
#include "masterdata/frmToleranzen.h"
#include "masterdata/frmÄndGerät.h"
#include "masterdata/frmÄndKund.h"
#include "kernel/desktop.h"
#include "kernel/state.h"
#include "texts/tables_masterdata.h"
#include "texts/ui/textapply.h"

void fnc_SetTexts_frmKunden() { fnc_TexteAnwenden(form<frmKunden>(), texte_frmKunden(), gSprache); }
void fnc_SetTexts_frmNeuKunde() { fnc_TexteAnwenden(form<frmNeuKunde>(), texte_frmNeuKunde(), gSprache); }
void fnc_SetTexts_frmÄndKund() { fnc_TexteAnwenden(form<frmÄndKund>(), texte_frmÄndKund(), gSprache); }
void fnc_SetTexts_frmLöschKunde() { fnc_TexteAnwenden(form<frmLöschKunde>(), texte_frmLöschKunde(), gSprache); }
void fnc_SetTexts_frmNeuGerät() { fnc_TexteAnwenden(form<frmNeuGerät>(), texte_frmNeuGerät(), gSprache); }
void fnc_SetTexts_frmÄndGerät() { fnc_TexteAnwenden(form<frmÄndGerät>(), texte_frmÄndGerät(), gSprache); }
void fnc_SetTexts_frmLöschGerät() { fnc_TexteAnwenden(form<frmLöschGerät>(), texte_frmLöschGerät(), gSprache); }
void fnc_SetTexts_frmToleranzen() { fnc_TexteAnwenden(form<frmToleranzen>(), texte_frmToleranzen(), gSprache); }

void fnc_SetTexts_frmGerät()
{
    // The window is fetched once, so the table and the caption change act on the same instance.
    auto& f = form<frmGerät>();
    fnc_TexteAnwenden(f, texte_frmGerät(), gSprache);
    // The table is applied first, so the customer text is appended to the caption the table has
    // just set.
    if (gSprache == 1)   // the German caption names the main window's customer
        f.setWindowTitle(f.windowTitle() + fnc_Desktop().text(DesktopFeld::txtKunde));
}

const FensterTexteListe& fensterTexte_masterdata()
{
    // The registry is built on the first call, and every later call gets the same list in this
    // order.
    static const FensterTexteListe liste{
        {"frmKunden", &texte_frmKunden, &fnc_SetTexts_frmKunden, &fnc_FensterLaden<frmKunden>},
        {"frmNeuKunde", &texte_frmNeuKunde, &fnc_SetTexts_frmNeuKunde, &fnc_FensterLaden<frmNeuKunde>},
        {"frmÄndKund", &texte_frmÄndKund, &fnc_SetTexts_frmÄndKund, &fnc_FensterLaden<frmÄndKund>},
        {"frmLöschKunde", &texte_frmLöschKunde, &fnc_SetTexts_frmLöschKunde, &fnc_FensterLaden<frmLöschKunde>},
        {"frmGerät", &texte_frmGerät, &fnc_SetTexts_frmGerät, &fnc_FensterLaden<frmGerät>},
        {"frmNeuGerät", &texte_frmNeuGerät, &fnc_SetTexts_frmNeuGerät, &fnc_FensterLaden<frmNeuGerät>},
        {"frmÄndGerät", &texte_frmÄndGerät, &fnc_SetTexts_frmÄndGerät, &fnc_FensterLaden<frmÄndGerät>},
        {"frmLöschGerät", &texte_frmLöschGerät, &fnc_SetTexts_frmLöschGerät, &fnc_FensterLaden<frmLöschGerät>},
        {"frmToleranzen", &texte_frmToleranzen, &fnc_SetTexts_frmToleranzen, &fnc_FensterLaden<frmToleranzen>},
    };
    return liste;
}
