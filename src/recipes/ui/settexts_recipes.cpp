/*
 * Applies the text tables of the six recipe windows in the language gSprache. The new-recipe and
 * change windows also refill their kind list, and the change window retitles its step frame in
 * English. fensterTexte_recipes ties each window name to its text table, its text procedure and
 * its loader for the window-text registry.
 */
#include "recipes/ui/settexts_recipes.h"
#include "kernel/state.h"
#include "platform/ui/controls.h"
#include "recipes/frmEPNeuRezept.h"
#include "recipes/frmEPRezepte.h"
#include "recipes/frmEPÄndRez.h"
#include "recipes/frmNeuRezept.h"
#include "recipes/frmRezepte.h"
#include "recipes/frmÄndRez.h"
#include "texts/tables_recipes.h"
#include "texts/ui/textapply.h"
#include <QComboBox>
#include <QGroupBox>

namespace {
// The kind list: emptied, then power and speed in the language.
void artenListe(QComboBox* c)
{
    // Any other language leaves the list's current items in place.
    if (gSprache != 1 && gSprache != 2)
        return;
    fnc_ListeLeeren(c);
    // Power comes first, then speed, each in the language's wording.
    fnc_ListeAnhängen(c, {fnc_Messart_Leistung(gSprache), fnc_Messart_Drehzahl(gSprache)});
}
}  // namespace

void fnc_SetTexts_frmRezepte() { fnc_TexteAnwenden(form<frmRezepte>(), texte_frmRezepte(), gSprache); }

void fnc_SetTexts_frmNeuRezept()
{
    auto& f = form<frmNeuRezept>();
    fnc_TexteAnwenden(f, texte_frmNeuRezept(), gSprache);
    artenListe(f.cmbPrArt);
}

void fnc_SetTexts_frmÄndRez()
{
    auto& f = form<frmÄndRez>();
    fnc_TexteAnwenden(f, texte_frmÄndRez(), gSprache);
    // Only English needs the frame title set here; in German the frame keeps its current title.
    if (gSprache == 2)
        f.Frame1->setTitle(QStringLiteral("Test Step"));
    artenListe(f.cmbPrArt);
}

void fnc_SetTexts_frmEPRezepte() { fnc_TexteAnwenden(form<frmEPRezepte>(), texte_frmEPRezepte(), gSprache); }
void fnc_SetTexts_frmEPÄndRez() { fnc_TexteAnwenden(form<frmEPÄndRez>(), texte_frmEPÄndRez(), gSprache); }
void fnc_SetTexts_frmEPNeuRezept()
{
    fnc_TexteAnwenden(form<frmEPNeuRezept>(), texte_frmEPNeuRezept(), gSprache);
}

const FensterTexteListe& fensterTexte_recipes()
{
    // Built once on the first call and shared by every later call.
    static const FensterTexteListe liste{
        {"frmRezepte", &texte_frmRezepte, &fnc_SetTexts_frmRezepte, &fnc_FensterLaden<frmRezepte>},
        {"frmNeuRezept", &texte_frmNeuRezept, &fnc_SetTexts_frmNeuRezept, &fnc_FensterLaden<frmNeuRezept>},
        {"frmÄndRez", &texte_frmÄndRez, &fnc_SetTexts_frmÄndRez, &fnc_FensterLaden<frmÄndRez>},
        {"frmEPRezepte", &texte_frmEPRezepte, &fnc_SetTexts_frmEPRezepte, &fnc_FensterLaden<frmEPRezepte>},
        {"frmEPÄndRez", &texte_frmEPÄndRez, &fnc_SetTexts_frmEPÄndRez, &fnc_FensterLaden<frmEPÄndRez>},
        {"frmEPNeuRezept", &texte_frmEPNeuRezept, &fnc_SetTexts_frmEPNeuRezept, &fnc_FensterLaden<frmEPNeuRezept>},
    };
    return liste;
}
