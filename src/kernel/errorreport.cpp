#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"

void fnc_Fehlermeldung(const FehlerForm& form, int32_t nummer, const QString& beschreibung, int icon)
{
    gFehlerText = beschreibung;
    gFehlerNr = nummer;
    int sprache = gSprache;
    if (sprache == 0 && form.deutschBeiNull)
        sprache = 1;
    const QString text = fnc_ZahlMitVorzeichen(nummer) + QLatin1Char(' ') + beschreibung;
    if (sprache == 1 && !form.prefixDe.isEmpty())
        MsgBox(form.prefixDe + text, icon, form.titelDe);
    else if (sprache == 2 && !form.prefixEn.isEmpty())
        MsgBox(form.prefixEn + text, icon, form.titelEn);
}

void fnc_Fehlermeldung(const FehlerForm& form, const AppError& e, int icon)
{
    if (e.bereitsGemeldet()) {
        // The inspector has had the one message of this failure.
        gFehlerText = e.beschreibung();
        gFehlerNr = e.nummer();
        return;
    }
    fnc_Fehlermeldung(form, e.nummer(), e.beschreibung(), icon);
}

void fnc_Fehlermeldung(const QString& code, int32_t nummer, const QString& beschreibung, int icon,
                       const QString& titelDe, const QString& titelEn)
{
    fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler ") + code + QStringLiteral(" - "), titelDe,
                                 QStringLiteral("ERROR ") + code + QStringLiteral(" - "), titelEn},
                      nummer, beschreibung, icon);
}

void fnc_Fehlermeldung(const QString& code, const AppError& e, int icon, const QString& titelDe,
                       const QString& titelEn)
{
    fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler ") + code + QStringLiteral(" - "), titelDe,
                                 QStringLiteral("ERROR ") + code + QStringLiteral(" - "), titelEn},
                      e, icon);
}
