/*
 * Applies each calibration window's text table in gSprache, then overrides the few controls whose
 * text depends on more than the table. The title of frmVorStatNPK also depends on
 * gKalibrierSchritt, and so does its alignment. fensterTexte_calibration lists, for each window,
 * its name, text table, setter and loader, so that callers can apply texts or load windows by
 * name.
 */
#include "calibration/ui/settexts_calibration.h"
#include "calibration/frmHistory.h"
#include "calibration/frmKalibrierung.h"
#include "calibration/frmMomentKal.h"
#include "calibration/frmNachStatNPK.h"
#include "calibration/frmOberfl.h"
#include "calibration/frmStatMessen.h"
#include "calibration/frmVorStatNPK.h"
#include "kernel/state.h"
#include "texts/tables_calibration.h"
#include "texts/ui/textapply.h"
#include "platform/ui/datengitter.h"
#include <QLabel>
#include <QPushButton>

void fnc_SetTexts_frmVorStatNPK()
{
    frmVorStatNPK& f = form<frmVorStatNPK>();
    fnc_TexteAnwenden(f, texte_frmVorStatNPK(), gSprache);
    const QString titel = fnc_TextVorStatNPK(gSprache, gKalibrierSchritt);
    // A null string means there is no special title and the table's text stays; an empty but
    // non-null string would blank the label.
    if (!titel.isNull())
        f.lblTitle->setText(titel);
    // Only switches to left alignment when the table asks for it; this function never sets another
    // alignment.
    if (fnc_VorStatNPKLinks(gSprache, gKalibrierSchritt))
        f.lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void fnc_SetTexts_frmStatMessen() { fnc_TexteAnwenden(form<frmStatMessen>(), texte_frmStatMessen(), gSprache); }
void fnc_SetTexts_frmNachStatNPK() { fnc_TexteAnwenden(form<frmNachStatNPK>(), texte_frmNachStatNPK(), gSprache); }
void fnc_SetTexts_frmKalibrierung()
{
    frmKalibrierung& f = form<frmKalibrierung>();
    fnc_TexteAnwenden(f, texte_frmKalibrierung(), gSprache);
    const QString history = fnc_TextKalibrierungHistorie(gSprache);
    // The same rule: a null string keeps the table's text on the button.
    if (!history.isNull())
        f.pbHistory->setText(history);
}
void fnc_SetTexts_frmOberfl() { fnc_TexteAnwenden(form<frmOberfl>(), texte_frmOberfl(), gSprache); }
void fnc_SetTexts_frmMomentKal() { fnc_TexteAnwenden(form<frmMomentKal>(), texte_frmMomentKal(), gSprache); }

void fnc_SetTexts_frmHistory()
{
    frmHistory& f = form<frmHistory>();
    fnc_TexteAnwenden(f, texte_frmHistory(), gSprache);
    const QString titel = fnc_TextHistorieGitterTitel(gSprache);
    // The grid's caption is set separately because it is not covered by the window's text table.
    if (!titel.isNull())
        f.dbgHistory->setCaption(titel);
}

const FensterTexteListe& fensterTexte_calibration()
{
    // Built once on the first call and shared by every later caller.
    static const FensterTexteListe liste{
        {"frmVorStatNPK", &texte_frmVorStatNPK, &fnc_SetTexts_frmVorStatNPK, &fnc_FensterLaden<frmVorStatNPK>},
        {"frmStatMessen", &texte_frmStatMessen, &fnc_SetTexts_frmStatMessen, &fnc_FensterLaden<frmStatMessen>},
        {"frmNachStatNPK", &texte_frmNachStatNPK, &fnc_SetTexts_frmNachStatNPK, &fnc_FensterLaden<frmNachStatNPK>},
        {"frmKalibrierung", &texte_frmKalibrierung, &fnc_SetTexts_frmKalibrierung, &fnc_FensterLaden<frmKalibrierung>},
        {"frmOberfl", &texte_frmOberfl, &fnc_SetTexts_frmOberfl, &fnc_FensterLaden<frmOberfl>},
        {"frmMomentKal", &texte_frmMomentKal, &fnc_SetTexts_frmMomentKal, &fnc_FensterLaden<frmMomentKal>},
        {"frmHistory", &texte_frmHistory, &fnc_SetTexts_frmHistory, &fnc_FensterLaden<frmHistory>},
    };
    return liste;
}
