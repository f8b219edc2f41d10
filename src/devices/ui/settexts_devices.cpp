/*
 * Applies frmInterface's text table in gSprache, and registers that window with its table, text
 * procedure and loader in a static list built on first use.
 */
#include "devices/ui/settexts_devices.h"
#include "devices/frmInterface.h"
#include "kernel/state.h"
#include "texts/tables_shell.h"
#include "texts/ui/textapply.h"

void fnc_SetTexts_frmInterface()
{
    fnc_TexteAnwenden(form<frmInterface>(), texte_frmInterface(), gSprache);
}

const FensterTexteListe& fensterTexte_devices()
{
    static const FensterTexteListe liste{
        {"frmInterface", &texte_frmInterface, &fnc_SetTexts_frmInterface, &fnc_FensterLaden<frmInterface>},
    };
    return liste;
}
