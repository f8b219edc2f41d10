#pragma once
// Numbers and dates as the program reads and writes them, independent of the
// process locale.
#include <QDate>
#include <limits>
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
// A whole number of the program's own (a width, an axis mark, a count) from a
// value that can come from outside: x cut or rounded by the caller, held
// within unten .. oben before it becomes an int (beyond them it is the nearer
// bound, NaN is `oben`). A double outside the int's range must never be
// converted as it is.
int fnc_IntBegrenzt(double x, int unten = std::numeric_limits<int>::min(), int oben = std::numeric_limits<int>::max());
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
// German, "12.5" is no German number). Nothing else may follow. A regional
// format without group separators (the C/POSIX locale) takes a comma as the
// decimal mark as well as a point: "1,250" is 1.25 there, "1,5" 1.5, and a
// text with more than one mark ("1.234,5") is no number.
void fnc_SetRegionalLocale(const QLocale& l);
// Back to the user's own regional format (the locale the process runs under).
void fnc_ResetRegionalLocale();
QLocale fnc_RegionalLocale();
std::optional<double> fnc_RegionalLesen(const QString& text);
inline bool fnc_IstRegionalZahl(const QString& text) { return fnc_RegionalLesen(text).has_value(); }
// The decimal separator of the regional format.
QChar fnc_RegionalDezimal();
// A number as the general number text of the regional format: no grouping,
// no fixed count of decimals (70.0 gives "70", 62.5 gives "62,5" in German).
QString fnc_RegionalText(double wert);
// A number with a Format pattern ("0.0", "0.00", "0.0000") and the regional
// decimal separator: how every box shows a number with fixed decimals.
QString fnc_RegionalFormat(double wert, const QString& muster);
// Whether the regional format has no group separator: the C/POSIX locale
// (C.UTF-8), though Qt lends its "C" locale a comma for one. Under such a
// format a typed comma is the decimal comma.
bool fnc_RegionalOhneGruppen();
// The group separator of the regional format (a point in German, a comma in
// English); a null QChar where the format has none (fnc_RegionalOhneGruppen).
QChar fnc_RegionalGruppe();
// A typed number without the points the inspector may type as thousands
// separators: removed only where the regional group separator is a point, so
// that a decimal point elsewhere stays ("1.234" -> "1234" in German, "50.5"
// stays "50.5" in English).
QString fnc_OhneGruppenpunkte(const QString& text);
// The leading number of a text written with the regional decimal separator
// (as Val, with that separator in place of the point): "62,01" reads 62.01 in
// German and 62 in English, and 62.01 under a format without group
// separators, where a comma is a decimal mark as well as the point; an empty
// text or one without a number reads 0.
double fnc_RegionalFührend(const QString& text);
// A number read from a box: a number written with the regional group
// separators as the regional format writes them (groups of three digits, the
// first group without a leading 0: "1.250" is 1250 in German, "1,250" in
// English) is read regionally; every other text as a stored text
// (fnc_GespeichertLesen), so that a value written under one locale reads the
// same under another ("50,04" stored on a German workstation is 50.04 under
// English settings too); nullopt when no reading takes the whole text. What
// fnc_ZahlZumSpeichern stores of a box's text reads back, stored, to this
// value. Typed input is checked with fnc_RegionalLesen, which takes the
// regional format only.
std::optional<double> fnc_ZahlLesen(const QString& text);
// A stored value text (a box's text as it was stored, on whatever
// workstation) as the regional format writes it: read as fnc_GespeichertLesen
// reads it and written with the regional decimal separator and as many
// decimals as it was stored with ("50,04" gives "50.04" under English
// settings, "45,0" gives "45.0", "0,125" gives "0.125"); a text that is no
// number comes back as stored.
QString fnc_RegionalWertText(const QString& gespeichert);

// ---- Stored number texts --------------------------------------------------------
// The program never stores a group separator in a number text, so a stored
// number text is read the same under every locale:
// - a single "," or "." is the decimal mark ("0,125" and "0.125" are 0.125,
//   "1.250" is 1.25, "100.000" is 100);
// - a text with both marks (older data, "1.234,5" or "1,234.5"): the mark
//   that comes last is the decimal mark and stands once; the other one is a
//   group separator and stands only before it, between groups of three
//   digits (the first of one to three);
// - one mark repeated and no other ("1.234.567"): group separators, under the
//   same rule for the groups;
// - blanks around the number, a sign in front and an exponent ("1,5e3") are
//   allowed, nothing else. nullopt for every other text.
std::optional<double> fnc_GespeichertLesen(const QString& text);
// A box's number text as it is stored: a number written with the regional
// group separators (as fnc_ZahlLesen takes them) loses its group separators
// and keeps its decimal mark ("1.234,5" is stored as "1234,5" and "1.250" as
// "1250" under German settings, "1,250" as "1250" under English ones); every
// other text is stored as it stands, so under a format without group
// separators "1,250" is stored as typed and reads 1.25, as under German
// settings.
QString fnc_ZahlZumSpeichern(const QString& text);

// ---- Dates in the regional format --------------------------------------------
// The regional short date format with a four-digit year ("dd.MM.yyyy" in
// German, "M/d/yyyy" in US English, "yyyy-MM-dd" under "C").
QString fnc_RegionalDatumsformat();
QString fnc_RegionalDatum(const QDate& d);
// A date typed or shown in the regional short format; also ISO and
// dd.MM.yyyy texts (leseDatum). Invalid when it is none.
QDate fnc_RegionalDatumLesen(const QString& text);
// A date typed whole into a date field: the regional short form with a
// four-digit year ("15.12.2026", "12/15/2026", "2026-12-15" under "C"; day
// and month with or without a leading zero), or ISO yyyy-MM-dd. Invalid for
// anything else: a two-digit year, a missing part, a day that does not exist.
QDate fnc_DatumEingabeLesen(const QString& text);
// A stored date (a date value, or a text in ISO, dd.MM.yyyy or the regional
// short form) as the regional short date; a text that is no date comes back
// as stored.
QString fnc_RegionalDatumText(const QVariant& gespeichert);
// The locale of the UI language chosen in the program (1 German, otherwise
// English): what calendars and date pickers name their months and days in.
QLocale fnc_SprachLocale(int sprache);
