/*
 * Matches a text against a LIKE pattern: zerlegen turns the pattern into elements, then
 * fnc_PasstMuster walks them over the text with a table of reachable positions, asking passt
 * whether a character fits one element. Both sides are case-folded alike.
 */
#include "platform/likemuster.h"
#include <vector>

namespace {

// One element of the pattern.
struct Element {
    enum Art { Folge, Eins, Ziffer, Menge, Zeichen } art = Zeichen;
    QString zeichen;                       // Zeichen: the character (case-folded)
    std::vector<std::pair<QString, QString>> bereiche;   // Menge: ranges (single chars: from == to)
    bool nicht = false;                    // Menge: [!...]
};

QString falte(QChar c) { return QString(c).toCaseFolded(); }

bool zerlegen(const QString& muster, std::vector<Element>& aus)
{
    for (int i = 0; i < muster.size(); ++i) {
        const QChar c = muster[i];
        Element e;
        if (c == u'*') {
            e.art = Element::Folge;
        } else if (c == u'?') {
            e.art = Element::Eins;
        } else if (c == u'#') {
            e.art = Element::Ziffer;
        } else if (c == u'[') {
            // The first ']' closes the set, so "[[]" holds '[' and "[*]" a literal star.
            const int ende = muster.indexOf(u']', i + 1);
            if (ende < 0)
                return false;
            e.art = Element::Menge;
            int j = i + 1;
            if (j < ende && muster[j] == u'!') {
                e.nicht = true;
                ++j;
            }
            while (j < ende) {
                // A '-' makes a range only between two characters inside the brackets: "[a-]"
                // holds 'a' and '-'.
                if (j + 2 < ende && muster[j + 1] == u'-') {
                    e.bereiche.push_back({falte(muster[j]), falte(muster[j + 2])});
                    j += 3;
                } else {
                    e.bereiche.push_back({falte(muster[j]), falte(muster[j])});
                    ++j;
                }
            }
            i = ende;
        } else {
            e.zeichen = falte(c);
        }
        aus.push_back(std::move(e));
    }
    return true;
}

bool passt(const Element& e, QChar c)
{
    switch (e.art) {
    case Element::Eins:
        return true;
    case Element::Ziffer:
        return c >= u'0' && c <= u'9';
    case Element::Menge: {
        const QString f = falte(c);
        bool drin = false;
        for (const auto& [von, bis] : e.bereiche)
            if (von <= f && f <= bis)
                drin = true;
        // The inequality inverts the result for [!...].
        return drin != e.nicht;
    }
    case Element::Zeichen:
        return falte(c) == e.zeichen;
    case Element::Folge:
        break;
    }
    return false;
}

}  // namespace

bool fnc_PasstMuster(const QString& text, const QString& muster)
{
    // Checked before parsing, so a pattern zerlegen rejects still matches an identical text.
    if (text.compare(muster, Qt::CaseInsensitive) == 0 || text.toCaseFolded() == muster.toCaseFolded())
        return true;
    std::vector<Element> el;
    if (!zerlegen(muster, el))
        return false;
    // Rows: pattern elements matched so far; columns: characters consumed.
    const int n = int(text.size());
    // jetzt[k] is 1 when the elements so far can consume exactly the first k characters.
    std::vector<char> jetzt(size_t(n) + 1, 0), nächste(size_t(n) + 1, 0);
    jetzt[0] = 1;
    for (const Element& e : el) {
        std::fill(nächste.begin(), nächste.end(), 0);
        // A run may consume any count, so each column from the first reachable one on is
        // reachable: {0,1,0,0} becomes {0,1,1,1}.
        if (e.art == Element::Folge) {
            bool erreicht = false;
            for (int k = 0; k <= n; ++k) {
                erreicht = erreicht || jetzt[size_t(k)];
                nächste[size_t(k)] = erreicht;
            }
        } else {
            // Other elements consume one character each, shifting a reachable column right when it
            // fits.
            for (int k = 0; k < n; ++k)
                if (jetzt[size_t(k)] && passt(e, text[k]))
                    nächste[size_t(k) + 1] = 1;
        }
        std::swap(jetzt, nächste);
    }
    // "ab" against "a?" reaches column 2 and matches; against "a" only column 1.
    return jetzt[size_t(n)] != 0;
}
