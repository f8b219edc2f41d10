/*
 * Turns a table row into a QString for a language, and defines the two measurement kinds with a
 * reverse lookup that accepts either language.
 */
#include "texts/texttable.h"

QString textFür(const TextZeile& z, int sprache)
{
    const char* t = sprache == 1 ? z.de : sprache == 2 ? z.en : nullptr;
    return t ? QString::fromUtf8(t) : QString();
}

QString fnc_Messart_Leistung(int sprache)
{
    // Unlike textFür, any sprache other than 2 yields the German text.
    return sprache == 2 ? QStringLiteral("Power Measurement") : QStringLiteral("Leistungsmessung");
}

QString fnc_Messart_Drehzahl(int sprache)
{
    return sprache == 2 ? QStringLiteral("Speed Measurement") : QStringLiteral("Drehzahlmessung");
}

int fnc_MessartAusText(const QString& text)
{
    if (text == fnc_Messart_Leistung(1) || text == fnc_Messart_Leistung(2))
        return 1;
    if (text == fnc_Messart_Drehzahl(1) || text == fnc_Messart_Drehzahl(2))
        return 2;
    return 0;
}
