#include "texts/fehlertexte.h"

QString fnc_FehlerText(const AppError& e, int sprache)
{
    (void)sprache;
    return e.beschreibung();
}
