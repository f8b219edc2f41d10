/*
 * Stores each reported error in the shared error fields and shows it in a message box in the box's
 * language, shaped by a form of prefixes and titles. The code-based overloads build that form; the
 * AppError overloads may translate the description through the one installed function.
 */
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

namespace {
int boxSprache(const FehlerForm& form)
{
    // Example: gSprache 0 with deutschBeiNull gives 1 (German); without it, 0, and zeige then
    // shows nothing.
    return gSprache == 0 && form.deutschBeiNull ? 1 : gSprache;
}

void zeige(const FehlerForm& form, int sprache, int32_t nummer, const QString& beschreibung, int icon)
{
    const QString text = fnc_ZahlMitVorzeichen(nummer) + QLatin1Char(' ') + beschreibung;
    // An empty prefix for the language, or any language but 1 and 2, shows no box; the error is
    // stored either way.
    if (sprache == 1 && !form.prefixDe.isEmpty())
        MsgBox(form.prefixDe + text, icon, form.titelDe);
    else if (sprache == 2 && !form.prefixEn.isEmpty())
        MsgBox(form.prefixEn + text, icon, form.titelEn);
}
}  // namespace

void fnc_Fehlermeldung(const FehlerForm& form, int32_t nummer, const QString& beschreibung, int icon)
{
    gFehlerText = beschreibung;
    gFehlerNr = nummer;
    zeige(form, boxSprache(form), nummer, beschreibung, icon);
}

void fnc_Fehlermeldung(const FehlerForm& form, const AppError& e, int icon)
{
    // Stored before the already-reported check, so the shared fields hold even an error whose box
    // is skipped.
    gFehlerText = e.beschreibung();
    gFehlerNr = e.nummer();
    // The inspector has had the one message of a failure told already.
    if (e.bereitsGemeldet())
        return;
    const int sprache = boxSprache(form);
    const QString beschreibung =
        g_beschreibung && (sprache == 1 || sprache == 2) ? g_beschreibung(e, sprache) : e.beschreibung();
    zeige(form, sprache, e.nummer(), beschreibung, icon);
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
