#pragma once
// Messages of the master-data windows, by gSprache.
#include "platform/errors.h"
#include "platform/messages.h"

// Shows the German or English text (nothing for another language) and returns
// the answer; without a box the answer is No (a question counts as declined).
int fnc_Meldung(int style, const QString& de, const QString& titelDe, const QString& en, const QString& titelEn);
// The error report of these windows: "Fehler <code> - " / "ERROR <code> - ",
// the number with its sign position, a blank and the description.
void fnc_StammdatenFehler(const QString& code, const AppError& e, int icon = mb::Critical,
                          const QString& titelDe = QStringLiteral("!! Achtung Fehler !!"),
                          const QString& titelEn = QStringLiteral(" !! Attention !!"));
