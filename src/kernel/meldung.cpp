/*
 * Turns a message row into a box or wait notice. The row's fallback rule maps gSprache to 1, 2 or
 * none, the row's text in that language gets its %1..%9 placeholders filled, and nothing is shown
 * when the chosen language has no text.
 */
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/messages.h"

namespace {
// The language a row shows for gSprache, 0 when it has no text in it.
int zeigeSprache(const MeldungZeile& z)
{
    const int sprache = meldungsSprache(z, gSprache);
    // A rule may pick a language the row has no text for (e.g. Englisch with z.en null); that
    // counts as no box.
    return (sprache == 1 ? z.de : sprache == 2 ? z.en : nullptr) ? sprache : 0;
}
}  // namespace

int beschreibungsSprache(int sprache) { return sprache == 2 ? 2 : 1; }

int meldungsSprache(const MeldungZeile& z, int sprache)
{
    if (sprache == 1 || sprache == 2)
        return sprache;
    switch (z.sonst) {
    case SonstSprache::NullDeutsch:
        return sprache == 0 ? 1 : 0;
    case SonstSprache::Englisch:
        return 2;
    case SonstSprache::Deutsch:
        return 1;
    case SonstSprache::Nichts:
        break;
    }
    return 0;
}

QString meldungsText(const MeldungZeile& z, int sprache, const QStringList& args)
{
    const char* t = sprache == 1 ? z.de : sprache == 2 ? z.en : nullptr;
    if (!t)
        return QString();
    const QString roh = QString::fromUtf8(t);
    // Without arguments the text is returned unscanned, so a literal "%1" in it stays.
    if (args.isEmpty())
        return roh;
    QString s;
    s.reserve(roh.size());
    for (qsizetype i = 0; i < roh.size(); ++i) {
        if (roh[i] == QLatin1Char('%') && i + 1 < roh.size() && roh[i + 1] >= QLatin1Char('1') &&
            roh[i + 1] <= QLatin1Char('9')) {
            // "%3" gives n = 2, the third argument; a placeholder beyond the arguments given, or
            // "%0", is copied as written.
            const int n = roh[i + 1].unicode() - '1';
            if (n < args.size()) {
                s += args[n];
                ++i;
                continue;
            }
        }
        s += roh[i];
    }
    return s;
}

QString meldungsTitel(const MeldungZeile& z, int sprache)
{
    const char* t = sprache == 1 ? z.titelDe : sprache == 2 ? z.titelEn : nullptr;
    return t ? QString::fromUtf8(t) : QString();
}

int fnc_Meldung(const MeldungZeile& z, const QStringList& args)
{
    const int sprache = zeigeSprache(z);
    if (sprache == 0)
        return 0;
    return MsgBox(meldungsText(z, sprache, args), z.stil, meldungsTitel(z, sprache));
}

void fnc_Wartehinweis(Wartehinweis& hinweis, const MeldungZeile& z, const QStringList& args)
{
    const int sprache = zeigeSprache(z);
    if (sprache == 0)
        return;
    hinweis.zeigen(meldungsText(z, sprache, args), meldungsTitel(z, sprache));
}
