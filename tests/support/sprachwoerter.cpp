/*
 * Tells a box's language by searching for telltale words. The English check first tries, as
 * case-insensitive substrings, a list built once from the engine's result texts, system error
 * descriptions and fixed words. Then it tries whole common English words. The German check matches
 * umlauts, ß or whole German words, returning the first match.
 */
#include "support/sprachwoerter.h"
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

QString englischGefunden(const QString& text)
{
    static const QStringList worte = [] {
        QStringList w;
        for (int c = 1; c <= 28; ++c)
            w << QString::fromUtf8(sqlite3_errstr(c));
        for (int e : {ENOENT, ENOTDIR, EISDIR, EACCES, EPERM, EEXIST, ENOSPC, EROFS, EBUSY, ELOOP, EIO})
            w << QString::fromUtf8(::strerrordesc_np(e));
        w << QStringLiteral("malformed") << QStringLiteral("readonly") << QStringLiteral("I/O")
          << QStringLiteral("unable") << QStringLiteral("locked") << QStringLiteral("constraint")
          << QStringLiteral("no such") << QStringLiteral("database") << QStringLiteral("error")
          << QStringLiteral("failed") << QStringLiteral("UNIQUE") << QStringLiteral("NOT NULL")
          << QStringLiteral("directory") << QStringLiteral("trigger");
        return w;
    }();
    for (const QString& w : worte)
        if (!w.isEmpty() && text.contains(w, Qt::CaseInsensitive))
            return w;
    static const QRegularExpression re(
        QStringLiteral("\\b(the|is|not|file|folder|cannot|does|has|was|table|missing|found|exists)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured() : QString();
}

QString deutschGefunden(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("[äöüÄÖÜß]|\\b(die|der|das|ist|nicht|kann|keine?|Datei|Datenbank|Datenbankdatei|Ordner|"
                       "wurde|werden|gesperrt|beschädigt|Fehler|Tabelle|Spalte|Wert|Feld|Laufzeitfehler|fehlt)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured() : QString();
}

QString fremdeWorte(const QString& text, int sprache)
{
    // Only 2 selects the German search; every other value selects the English one, so a box with 1
    // is checked for English words.
    return sprache == 2 ? deutschGefunden(text) : englischGefunden(text);
}
