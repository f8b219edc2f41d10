#include "measurement/ui/settexts_measurement.h"
#include "kernel/language.h"
#include "kernel/state.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/ui/controls.h"
#include "texts/tables_measurement.h"
#include "texts/ui/textapply.h"
#include <QComboBox>

void fnc_SetTexts_frmMessen()
{
    auto& f = form<frmMessen>();
    fnc_TexteAnwenden(f, texte_frmMessen(), gSprache);
    if (sprachGesetzt()) {
        // The kind list is data: power first, then speed, in the language.
        fnc_ListeLeeren(f.cmbMessArt);
        fnc_ListeAnhängen(f.cmbMessArt, {fnc_Messart_Leistung(gSprache), fnc_Messart_Drehzahl(gSprache)});
    }
}

void fnc_SetTexts_frmProtokollNr() { fnc_TexteAnwenden(form<frmProtokollNr>(), texte_frmProtokollNr(), gSprache); }
void fnc_SetTexts_frmMeldung() { fnc_TexteAnwenden(form<frmMeldung>(), texte_frmMeldung(), gSprache); }

const FensterTexteListe& fensterTexte_measurement()
{
    static const FensterTexteListe liste{
        {"frmMessen", &texte_frmMessen, &fnc_SetTexts_frmMessen, &fnc_FensterLaden<frmMessen>},
        {"frmProtokollNr", &texte_frmProtokollNr, &fnc_SetTexts_frmProtokollNr, &fnc_FensterLaden<frmProtokollNr>},
        {"frmMeldung", &texte_frmMeldung, &fnc_SetTexts_frmMeldung, &fnc_FensterLaden<frmMeldung>},
    };
    return liste;
}
