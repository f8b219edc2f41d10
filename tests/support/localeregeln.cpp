/*
 * Turns expected texts written in German form into the form of the process's locale, using rules
 * written out here for de_DE, en_US and C. fnc_LocaleRegeln picks the rules once per call from
 * QLocale::system(); fnc_ImLocale rewrites decimal commas and dd.MM.yyyy dates in a text with
 * them; fnc_DatumsMuster maps the placeholder patterns of a test table to them.
 */
#include "support/localeregeln.h"
#include <QDate>
#include <QLocale>
#include <QRegularExpression>

std::optional<LocaleRegeln> fnc_LocaleRegeln()
{
    const QLocale l = QLocale::system();
    if (l.language() == QLocale::German && l.territory() == QLocale::Germany)
        return LocaleRegeln{QLatin1Char(','), QStringLiteral("dd.MM.yyyy"), QLatin1Char('.')};
    if (l.language() == QLocale::English && l.territory() == QLocale::UnitedStates)
        return LocaleRegeln{QLatin1Char('.'), QStringLiteral("M/d/yyyy"), QLatin1Char(',')};
    // Any C locale matches here, whatever its territory.
    if (l.language() == QLocale::C)
        return LocaleRegeln{QLatin1Char('.'), QStringLiteral("yyyy-MM-dd"), QChar()};
    return std::nullopt;
}

QString fnc_ImLocale(const QString& deutsch, const LocaleRegeln& r)
{
    // Three alternatives, tried at each position: a part in braces, a comma between two digits, a
    // dd.MM.yyyy date at word boundaries.
    static const QRegularExpression teil(
        QStringLiteral("\\{([^}]*)\\}|(\\d),(\\d)|\\b(\\d\\d)\\.(\\d\\d)\\.(\\d{4})\\b"));
    QString aus;
    qsizetype bis = 0;
    for (auto it = teil.globalMatch(deutsch); it.hasNext();) {
        const auto m = it.next();
        aus += deutsch.mid(bis, m.capturedStart() - bis);
        if (m.captured(0).startsWith(QLatin1Char('{')))
            aus += m.captured(1);
        else if (m.capturedLength(2) > 0)
            aus += m.captured(2) + r.dezimal + m.captured(3);
        else
            aus += QDate(m.captured(6).toInt(), m.captured(5).toInt(), m.captured(4).toInt()).toString(r.datum);
        bis = m.capturedEnd();
    }
    return aus + deutsch.mid(bis);
}

QString fnc_DatumsMuster(const QString& muster, const LocaleRegeln& r)
{
    if (muster == QStringLiteral("regional"))
        return r.datum;
    if (muster == QStringLiteral("regional yy"))
        return QString(r.datum).replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    return muster;
}
