#pragma once
// Numbers and dates as the program reads and writes them, independent of the
// process locale.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

// "12,5" -> "12.5": every comma becomes a point.
QString fnc_CommaToDot(const QString& text);
// "1.234" -> "1234": every point is removed.
QString fnc_RemoveDots(const QString& text);
// The leading number of a text, as the classic Val: leading blanks skipped,
// blanks inside ignored, a point as decimal separator, stops at the first
// character that cannot continue the number; "" or no number gives 0.
// "&H1F" / "&O17" read hexadecimal / octal integers ("&HFFFF" is -1, as a
// 16-bit value). A value beyond the double range raises 6 (overflow).
double Val(const QString& text);
// Whether the text is a number (after blanks are trimmed): sign, digits, one
// point or comma, optional exponent.
bool IsNumeric(const QString& text);
// Formats as the classic Format with patterns like "0", "0.0", "0.00", "00",
// "#0.000": a point in the pattern gives `dezimal` in the output. Rounds half
// away from zero on the decimal text of the value; a value that rounds to
// zero has no minus sign. Text before and after the placeholders is copied.
QString Format(double wert, const QString& muster, QChar dezimal = QChar('.'));
// Rounds half away from zero to `stellen` decimals, on the decimal text of the
// value (so 0.15 -> 0.2 at one decimal).
double runde(double wert, int stellen);
// Rounding to the nearest, halves to even (the classic CLng). Raises 6
// (overflow) outside the 32-bit range and for NaN.
long long CLng(double wert);
// The same for a 16-bit integer (the classic CInt): raises 6 (overflow)
// outside -32768 to 32767.
int CInt(double wert);
// A whole number with a place for its sign, as the classic Str: " 12", "-12".
QString fnc_ZahlMitVorzeichen(long long n);
// Dates: "dd.MM.yyyy" short date.
QString kurzDatum(const QDate& d);
QDate leseDatum(const QVariant& v);   // ISO text, dd.MM.yyyy or a QDate/QDateTime; invalid otherwise

// ---- Numbers in the workstation's regional format --------------------------
// Where a typed number is checked as the user writes numbers (decimal and
// group separators of the regional settings), the whole text is read in the
// regional locale: the user's locale in the program, unless one is set (tests
// set one). Blanks around the number, a sign and an exponent are allowed;
// group separators only where they group three digits ("1.234" is 1234 in
// German, "12.5" is no German number). Nothing else may follow.
void fnc_SetRegionalLocale(const QLocale& l);
QLocale fnc_RegionalLocale();
std::optional<double> fnc_RegionalLesen(const QString& text);
inline bool fnc_IstRegionalZahl(const QString& text) { return fnc_RegionalLesen(text).has_value(); }
// The decimal separator of the regional format.
QChar fnc_RegionalDezimal();
// A number as the general number text of the regional format: no grouping,
// no fixed count of decimals (70.0 gives "70", 62.5 gives "62,5" in German).
QString fnc_RegionalText(double wert);
