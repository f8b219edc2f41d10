/*
 * Chooses the German or English variant of a master-data message from gSprache, and builds the
 * bilingual prefixes of the error report from a code.
 */
#include "masterdata/meldungen.h"
#include "kernel/errorreport.h"
#include "masterdata/stammdaten.h"
#include "kernel/state.h"

int fnc_Meldung(int style, const QString& de, const QString& titelDe, const QString& en, const QString& titelEn)
{
    if (gSprache == 1)
        return MsgBox(de, style, titelDe);
    if (gSprache == 2)
        return MsgBox(en, style, titelEn);
    return mb::No;
}

void fnc_StammdatenFehler(const QString& code, const AppError& e, int icon, const QString& titelDe,
                          const QString& titelEn)
{
    // For example, code "1150" gives the prefixes "Fehler 1150 - " and "ERROR 1150 - ".
    fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler ") + code + QStringLiteral(" - "), titelDe,
                                 QStringLiteral("ERROR ") + code + QStringLiteral(" - "), titelEn},
                      e, icon);
}
