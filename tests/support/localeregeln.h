#pragma once
// Expected texts of printed numbers and dates under the locale a test runs
// under, from that locale's rules written out here (never from the program's
// own number service).
#include <QChar>
#include <QString>
#include <optional>

// The decimal mark, the short date with a four-digit year and the group
// separator of a locale (a null QChar where it has none, as in C).
struct LocaleRegeln {
    QChar dezimal;
    QString datum;   // a QDate pattern
    QChar gruppe = QChar();
};
// The rules of the locale the process runs under (de_DE, en_US or C); none
// for any other.
std::optional<LocaleRegeln> fnc_LocaleRegeln();
// A text written as a German workstation prints it, as a workstation with
// the rules `r` prints it: "51,25" with its decimal mark, "15.01.2025" as its
// short date; a part in braces stays as it is ("{< 0,1}" is "< 0,1").
QString fnc_ImLocale(const QString& deutsch, const LocaleRegeln& r);
// A date pattern of a test's table: "regional" is the short date of `r`,
// "regional yy" the same with a two-digit year; any other is a QDate pattern
// and stays as it is.
QString fnc_DatumsMuster(const QString& muster, const LocaleRegeln& r);
