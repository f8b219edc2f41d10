/*
 * Picks a text by gSprache: German for 1, English for 2, an empty string for any other value.
 */
#include "kernel/language.h"
#include "kernel/state.h"

QString tr2(const char* deutsch, const char* englisch)
{
    if (gSprache == 1)
        return QString::fromUtf8(deutsch);
    if (gSprache == 2)
        return QString::fromUtf8(englisch);
    return QString();
}

bool sprachGesetzt() { return gSprache == 1 || gSprache == 2; }
