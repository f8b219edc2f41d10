#include "masterdata/meldungen.h"
#include "masterdata/stammdaten.h"
#include "shell/state.h"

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
    gFehlerText = e.beschreibung();
    gFehlerNr = e.nummer();
    const QString rest = fnc_ZahlMitVorzeichen(e.nummer()) + QLatin1Char(' ') + e.beschreibung();
    fnc_Meldung(icon, QStringLiteral("Fehler ") + code + QStringLiteral(" - ") + rest, titelDe,
                QStringLiteral("ERROR ") + code + QStringLiteral(" - ") + rest, titelEn);
}
