/*
 * Applies frmEndprüf's text table in gSprache's language and registers the window, with its table,
 * text procedure and loader, in the window-text registry.
 */
#include "inspection/ui/settexts_inspection.h"
#include "inspection/frmEndprüf.h"
#include "kernel/state.h"
#include "texts/tables_inspection.h"
#include "texts/ui/textapply.h"

void fnc_SetTexts_frmEndprüf() { fnc_TexteAnwenden(form<frmEndprüf>(), texte_frmEndprüf(), gSprache); }

const FensterTexteListe& fensterTexte_inspection()
{
    static const FensterTexteListe liste{
        {"frmEndprüf", &texte_frmEndprüf, &fnc_SetTexts_frmEndprüf, &fnc_FensterLaden<frmEndprüf>},
    };
    return liste;
}
