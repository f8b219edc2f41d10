#pragma once
// Texts picked by the program's language gSprache.
#include <QString>

// German for gSprache 1, English for 2, an empty string otherwise.
QString tr2(const char* deutsch, const char* englisch);
// Whether gSprache is 1 or 2 (a language whose texts are shown).
bool sprachGesetzt();
