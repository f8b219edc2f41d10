#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"

namespace {
FehlerBeschreibung g_beschreibung = nullptr;
}  // namespace

void fnc_SetzeFehlerBeschreibung(FehlerBeschreibung f)
{
    g_beschreibung = f;
}

void fnc_Fehlermeldung(const FehlerForm& form, int32_t nummer, const QString& beschreibung, int icon)
{
    gFehlerText = beschreibung;
    gFehlerNr = nummer;
    int sprache = gSprache;
    if (sprache == 0 && form.deutschBeiNull)
        sprache = 1;
    const QString gezeigt =
        g_beschreibung && (sprache == 1 || sprache == 2) ? g_beschreibung(nummer, beschreibung, sprache) : beschreibung;
    const QString text = fnc_ZahlMitVorzeichen(nummer) + QLatin1Char(' ') + gezeigt;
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
