#pragma once
// The texts of the rig-calibration windows: the static correction with its two
// dialogs, the lever-arm calibration, the gravity entry, the torque check and
// the calibration history.
#include "texts/texttable.h"
#include <QString>

const TextTabelle& texte_frmVorStatNPK();
const TextTabelle& texte_frmStatMessen();
const TextTabelle& texte_frmNachStatNPK();
const TextTabelle& texte_frmKalibrierung();
const TextTabelle& texte_frmOberfl();
const TextTabelle& texte_frmMomentKal();
const TextTabelle& texte_frmHistory();

// Texts set in English only (German keeps the design text): pbHistory of
// frmKalibrierung and the grid title of frmHistory; null for other languages.
QString fnc_TextKalibrierungHistorie(int sprache);   // "&History"
QString fnc_TextHistorieGitterTitel(int sprache);    // "Lever Arm Calibration"

// The instruction of frmVorStatNPK by the lever-arm step, for `sprache` 1 or
// 2: step 0 the uncoupling note, step 4 the six lines (to be left-aligned);
// a null QString for any other step or language (the design text stays).
QString fnc_TextVorStatNPK(int sprache, int kalibrierSchritt);
// Whether the instruction of that step is shown left-aligned.
bool fnc_VorStatNPKLinks(int sprache, int kalibrierSchritt);
// The design text of frmVorStatNPK.lblTitle: the English four steps as one
// paragraph that the label's width breaks into lines.
QString fnc_VorStatNPKEntwurf();

// The texts frmNachStatNPK gets besides its own table: the mounting notices of
// steps 5 and 8, the repeat of the torque check, and the tolerance text.
struct DialogText {
    QString caption, titel;
};
// Null texts for any other step or language.
DialogText fnc_TextNachStatNPKSchritt(int sprache, int kalibrierSchritt);
DialogText fnc_TextNachStatNPKWiederholen(int sprache);
DialogText fnc_TextToleranz(int sprache);
