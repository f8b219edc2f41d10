/*
 * Connects the three protocol windows to their text tables. Each fnc_SetTexts_ procedure passes
 * the loaded window, its table and the current language gSprache to fnc_TexteAnwenden.
 * fensterTexte_protocols lists each window under its object name together with its table, its text
 * procedure and its loader.
 */
#include "protocols/ui/settexts_protocols.h"
#include "kernel/state.h"
#include "protocols/frmBlutdruck.h"
#include "protocols/frmBlutdruckAbfrage.h"
#include "protocols/frmSecControl.h"
#include "texts/tables_protocols.h"
#include "texts/ui/textapply.h"

void fnc_SetTexts_frmSecControl() { fnc_TexteAnwenden(form<frmSecControl>(), texte_frmSecControl(), gSprache); }
void fnc_SetTexts_frmBlutdruck() { fnc_TexteAnwenden(form<frmBlutdruck>(), texte_frmBlutdruck(), gSprache); }
void fnc_SetTexts_frmBlutdruckAbfrage()
{
    fnc_TexteAnwenden(form<frmBlutdruckAbfrage>(), texte_frmBlutdruckAbfrage(), gSprache);
}

const FensterTexteListe& fensterTexte_protocols()
{
    // A function-local static, built on the first call; every later call returns a reference to
    // the same list.
    static const FensterTexteListe liste{
        {"frmSecControl", &texte_frmSecControl, &fnc_SetTexts_frmSecControl, &fnc_FensterLaden<frmSecControl>},
        {"frmBlutdruck", &texte_frmBlutdruck, &fnc_SetTexts_frmBlutdruck, &fnc_FensterLaden<frmBlutdruck>},
        {"frmBlutdruckAbfrage", &texte_frmBlutdruckAbfrage, &fnc_SetTexts_frmBlutdruckAbfrage,
         &fnc_FensterLaden<frmBlutdruckAbfrage>},
    };
    return liste;
}
