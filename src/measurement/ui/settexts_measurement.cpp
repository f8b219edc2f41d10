/*
 * Applies the current language's texts to the measurement windows and registers them in one table.
 * Each table entry pairs a window's name with its text table, its text procedure and its loader,
 * and every text procedure passes gSprache to fnc_TexteAnwenden. The list is built on its first
 * use and then shared.
 */
#include "measurement/ui/settexts_measurement.h"
#include "kernel/language.h"
#include "kernel/state.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmProtokollNr.h"
#include "measurement/frmProtokollNr_1.h"
#include "measurement/frmSetScale.h"
#include "platform/ui/controls.h"
#include "texts/tables_measurement.h"
#include "texts/ui/textapply.h"
#include <QComboBox>

void fnc_SetTexts_frmMessen()
{
    auto& f = form<frmMessen>();
    fnc_TexteAnwenden(f, texte_frmMessen(), gSprache);
    // The kind list is cleared before refilling so repeated calls never duplicate entries. The
    // order puts power at position 0 and speed at position 1.
    if (sprachGesetzt()) {
        // The kind list is data: power first, then speed, in the language.
        fnc_ListeLeeren(f.cmbMessArt);
        fnc_ListeAnhängen(f.cmbMessArt, {fnc_Messart_Leistung(gSprache), fnc_Messart_Drehzahl(gSprache)});
    }
}

void fnc_SetTexts_frmProtokollNr() { fnc_TexteAnwenden(form<frmProtokollNr>(), texte_frmProtokollNr(), gSprache); }
void fnc_SetTexts_frmMeldung() { fnc_TexteAnwenden(form<frmMeldung>(), texte_frmMeldung(), gSprache); }
void fnc_SetTexts_frmProtokollNr_1()
{
    fnc_TexteAnwenden(form<frmProtokollNr_1>(), texte_frmProtokollNr_1(), gSprache);
}
void fnc_SetTexts_frmGraphLite() { fnc_TexteAnwenden(form<frmGraphLite>(), texte_frmGraphLite(), gSprache); }
void fnc_SetTexts_frmSetScale() { fnc_TexteAnwenden(form<frmSetScale>(), texte_frmSetScale(), gSprache); }

const FensterTexteListe& fensterTexte_measurement()
{
    // A function-local static is built once; its entries hold function pointers, so each call of a
    // text procedure reads gSprache anew.
    static const FensterTexteListe liste{
        {"frmMessen", &texte_frmMessen, &fnc_SetTexts_frmMessen, &fnc_FensterLaden<frmMessen>},
        {"frmProtokollNr", &texte_frmProtokollNr, &fnc_SetTexts_frmProtokollNr, &fnc_FensterLaden<frmProtokollNr>},
        {"frmMeldung", &texte_frmMeldung, &fnc_SetTexts_frmMeldung, &fnc_FensterLaden<frmMeldung>},
        {"frmProtokollNr_1", &texte_frmProtokollNr_1, &fnc_SetTexts_frmProtokollNr_1,
         &fnc_FensterLaden<frmProtokollNr_1>},
        {"frmGraphLite", &texte_frmGraphLite, &fnc_SetTexts_frmGraphLite, &fnc_FensterLaden<frmGraphLite>},
        {"frmSetScale", &texte_frmSetScale, &fnc_SetTexts_frmSetScale, &fnc_FensterLaden<frmSetScale>},
    };
    return liste;
}
