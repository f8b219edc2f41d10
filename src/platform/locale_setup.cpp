#include "platform/locale_setup.h"

#include <clocale>

void fnc_LocaleEinrichten()
{
    // Only the number format goes back to "C"; character classes, collation,
    // times and messages keep the user's settings. The C++ global locale is
    // left at its classic default.
    std::setlocale(LC_NUMERIC, "C");
}
