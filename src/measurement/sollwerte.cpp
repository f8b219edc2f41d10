/*
 * Turns the measuring window's input into plain results without touching any widget: a move
 * through the recipe on the data control, a key to a kind text, checks of typed set-points and
 * scale ranges, the speed trim and even rounding. The functions share no state; the caller acts on
 * what each returns. Numbers the user types are read with fnc_RegionalLesen, so the regional
 * decimal mark applies throughout.
 */
#include "measurement/sollwerte.h"
#include "platform/datensteuerung.h"
#include "platform/numbers.h"
#include "texts/texttable.h"
#include <cmath>

NavigationsErgebnis fnc_Navigieren(DatenSteuerung& d, Navigation n)
{
    // Starts as laden true and piep false, so a move that lands on a row returns the defaults
    // unchanged.
    NavigationsErgebnis e;
    switch (n) {
    case Navigation::Erster:
        if (d.RecordCount() > 0)
            d.MoveFirst();
        else
            e.laden = false;
        break;
    case Navigation::Letzter:
        if (d.RecordCount() > 0)
            d.MoveLast();
        else
            e.laden = false;
        break;
    case Navigation::Vorheriger:
        // Already before the first row: no move and no beep.
        if (!d.BOF()) {
            d.MovePrevious();
            // MovePrevious from the first row lands before it; MoveFirst puts the cursor back on a
            // row the window can load, and piep reports the end.
            if (d.BOF()) {
                d.MoveFirst();
                e.piep = true;
            }
        }
        break;
    case Navigation::Nächster:
        if (!d.EOF_()) {
            d.MoveNext();
            if (d.EOF_()) {
                d.MoveLast();
                e.piep = true;
            }
        }
        break;
    }
    return e;
}

std::optional<QString> fnc_MessArtZurTaste(const QString& taste, int sprache)
{
    // Upper-casing makes "d" and "D" the same key; digits are unaffected. A language other than 1
    // or 2 matches no key.
    const QString t = taste.toUpper();
    if (sprache == 1) {
        if (t == QLatin1String("2") || t == QLatin1String("D"))
            return fnc_Messart_Drehzahl(1);
        if (t == QLatin1String("1") || t == QLatin1String("L"))
            return fnc_Messart_Leistung(1);
    } else if (sprache == 2) {
        if (t == QLatin1String("S") || t == QLatin1String("2"))
            return fnc_Messart_Drehzahl(2);
        if (t == QLatin1String("P") || t == QLatin1String("1"))
            return fnc_Messart_Leistung(2);
    }
    return std::nullopt;
}

SollwertUrteil fnc_PrüfeSollwert(const QString& text, double max)
{
    // Empty passes before any reading, so clearing a box is never refused.
    if (text.isEmpty())
        return SollwertUrteil::Ok;
    const std::optional<double> w = fnc_RegionalLesen(text);
    if (!w)
        return SollwertUrteil::KeineZahl;
    // Both bounds are inclusive: with max 130, 130 is Ok and 130.1 is Bereich.
    if (*w > max || *w < 0)
        return SollwertUrteil::Bereich;
    return SollwertUrteil::Ok;
}

QString fnc_SollwertText(const QString& text)
{
    const std::optional<double> w = fnc_RegionalLesen(text);
    return w ? fnc_RegionalFormat(*w, QStringLiteral("0.0")) : text;
}

Trimm fnc_SollDrehzahlTrimm(const QString& text, double schritt, double drehzahlRezept, double faktor)
{
    Trimm t;
    // With text "75,5" and schritt 1 the speed is 76.5; with a recipe speed of 75 the factor
    // becomes 76.5 / 75 = 1.02.
    t.drehzahl = Val(fnc_CommaToDot(text)) + schritt;
    t.faktor = drehzahlRezept != 0 ? t.drehzahl / drehzahlRezept : faktor;
    return t;
}

int fnc_SkalaGrenze(int chart) { return chart == 1 ? 130 : 600; }

SkalaEingabe fnc_PrüfeSkala(const QString& beginn, const QString& ende, int chart)
{
    SkalaEingabe e;
    const double grenze = fnc_SkalaGrenze(chart);
    const std::optional<double> b = fnc_RegionalLesen(beginn);
    if (!b) {
        e.urteil = SkalaUrteil::BeginnKeineZahl;
        return e;
    }
    // For chart 1, begin 131 returns BeginnBereich at once and the end text is never read.
    if (*b < -1 || *b > grenze) {
        e.urteil = SkalaUrteil::BeginnBereich;
        return e;
    }
    const std::optional<double> en = fnc_RegionalLesen(ende);
    if (!en) {
        e.urteil = SkalaUrteil::EndeKeineZahl;
        return e;
    }
    if (*en > grenze || *en < 0) {
        e.urteil = SkalaUrteil::EndeBereich;
        return e;
    }
    // The values are written only on success; a refused result keeps 0 for both.
    e.beginn = *b;
    e.ende = *en;
    return e;
}

// std::nearbyint rounds halves to even under the default rounding mode; fnc_IntBegrenzt turns the
// result into an int.
int fnc_RundeGerade(double wert) { return fnc_IntBegrenzt(std::nearbyint(wert)); }
