#pragma once
// The common error report of every procedure that traps its own errors.
#include "platform/errors.h"
#include "platform/messages.h"
#include <QString>
#include <cstdint>

// Stores the error in gFehlerText / gFehlerNr and, for gSprache 1 or 2, shows
// "Fehler <code> - <nr> <text>" under "!! Achtung Fehler !!" or
// "ERROR <code> - <nr> <text>" under " !! Attention !!" with the critical icon
// (or the one given). The number is written with a place for its sign: a
// number that is not negative begins with a blank, so two blanks follow the
// dash. Other languages: stored, nothing shown. A window may give its own
// titles (the unit windows: "Achtung Fehler!" / "ATTENTION !!"). An error
// that is the consequence of a failure told already (AppError::bereitsGemeldet)
// is stored and not shown again.
void fnc_Fehlermeldung(const QString& code, const AppError& e, int icon = mb::Critical,
                       const QString& titelDe = QStringLiteral("!! Achtung Fehler !!"),
                       const QString& titelEn = QStringLiteral(" !! Attention !!"));
void fnc_Fehlermeldung(const QString& code, int32_t nummer, const QString& beschreibung, int icon = mb::Critical,
                       const QString& titelDe = QStringLiteral("!! Achtung Fehler !!"),
                       const QString& titelEn = QStringLiteral(" !! Attention !!"));

// The same report with its own prefixes and titles (e.g. "Fehler 1002-"/"Fehler",
// "Error 5003-"/"Error"): prefix + number (with its sign place) + blank + description. An empty
// German or English prefix means no message in that language; deutschBeiNull
// makes gSprache 0 behave as German.
struct FehlerForm {
    QString prefixDe, titelDe, prefixEn, titelEn;
    bool deutschBeiNull = false;
};
void fnc_Fehlermeldung(const FehlerForm& form, int32_t nummer, const QString& beschreibung, int icon = mb::Critical);
void fnc_Fehlermeldung(const FehlerForm& form, const AppError& e, int icon = mb::Critical);

// The descriptions that the platform gives its errors are English. The
// texts (fnc_FehlertexteEinrichten, called once by a program's main) set the
// one function that describes them by their kind in the program's
// languages: the report of an AppError then shows its description in the
// language of the box (1 German, 2 English); an error it does not describe
// keeps its own description.
using FehlerBeschreibung = QString (*)(const AppError& e, int sprache);
void fnc_SetzeFehlerBeschreibung(FehlerBeschreibung f);
