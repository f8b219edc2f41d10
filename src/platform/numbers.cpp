// Number and date texts, independent of the process locale: every conversion
// goes through std::to_chars / std::from_chars, which always use a point.
#include "platform/numbers.h"
#include "platform/errors.h"
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// A double as the digits of its shortest round-trip decimal text:
// value = (negativ ? -1 : 1) * ziffern * 10^exponent, ziffern without
// leading zeros ("0" for zero).
struct Dezimal {
    bool negativ = false;
    std::string ziffern = "0";
    int exponent = 0;
};

// Builds the digits from the shortest round-trip scientific text: 123.45 gives "1.2345e+02", so
// ziffern "12345" and exponent 2 - 4 = -2.
Dezimal zerlege(double wert)
{
    Dezimal d;
    // NaN and infinities come back as zero; negative zero counts as positive.
    if (!std::isfinite(wert))
        return d;
    d.negativ = std::signbit(wert) && wert != 0.0;
    char puffer[64];
    auto [ende, ec] = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(wert),
                                    std::chars_format::scientific);
    if (ec != std::errc())
        return d;
    // "d.dddde±xx"
    std::string text(puffer, ende);
    const auto e = text.find('e');
    std::string mantisse = text.substr(0, e);
    const int exp10 = std::stoi(text.substr(e + 1));
    std::string ziffern;
    for (char c : mantisse)
        if (c != '.')
            ziffern += c;
    const int nachkomma = int(ziffern.size()) - 1;
    d.ziffern = ziffern;
    d.exponent = exp10 - nachkomma;
    // Trailing zeros into the exponent, leading zeros away.
    while (d.ziffern.size() > 1 && d.ziffern.back() == '0') {
        d.ziffern.pop_back();
        ++d.exponent;
    }
    if (d.ziffern == "0") {
        d.negativ = false;
        d.exponent = 0;
    }
    return d;
}

// Rounds half away from zero so that exponent >= -stellen afterwards.
Dezimal rundeDezimal(Dezimal d, int stellen)
{
    // Rounds the decimal text, not the binary value: 2.675 is 2675e-3, so with stellen 2 weg is 1,
    // the dropped '5' rounds up and the result is 268e-2, i.e. 2.68.
    const int weg = -stellen - d.exponent;   // digits to drop
    if (weg <= 0)
        return d;
    std::string z = d.ziffern;
    // With fewer digits than to drop, zeros go in front so a rounding digit exists: 0.06 (6e-2)
    // with stellen 1 becomes "06", the '6' rounds up and gives 1e-1.
    if (int(z.size()) <= weg)
        z.insert(0, std::size_t(weg - int(z.size()) + 1), '0');
    const bool auf = z[z.size() - std::size_t(weg)] >= '5';
    z.resize(z.size() - std::size_t(weg));
    if (auf) {
        int i = int(z.size()) - 1;
        // The carry turns trailing 9s into 0s; "99" rounded up becomes "100".
        while (i >= 0 && z[std::size_t(i)] == '9') {
            z[std::size_t(i)] = '0';
            --i;
        }
        if (i < 0)
            z.insert(0, 1, '1');
        else
            ++z[std::size_t(i)];
    }
    std::size_t erste = z.find_first_not_of('0');
    z = erste == std::string::npos ? std::string("0") : z.substr(erste);
    d.ziffern = z;
    d.exponent = -stellen;
    if (d.ziffern == "0") {
        d.negativ = false;
        d.exponent = 0;
    }
    return d;
}

double alsDouble(const Dezimal& d)
{
    std::string text = (d.negativ ? "-" : "") + d.ziffern + "e" + std::to_string(d.exponent);
    double wert = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), wert);
    // A text beyond double's range raises overflow (6).
    if (ec == std::errc::result_out_of_range)
        throw AppError(fehler::kUeberlauf, QStringLiteral("Overflow"));
    return wert;
}

// Integer and fraction digits of a (rounded) decimal with exactly `stellen`
// fraction digits.
void ganzUndBruch(const Dezimal& d, int stellen, std::string& ganz, std::string& bruch)
{
    // Precondition: d.exponent >= -stellen, as rundeDezimal leaves it, so after the padding
    // nachkomma equals stellen.
    std::string z = d.ziffern;
    int exp = d.exponent;
    // 12 (12e0) with stellen 2 becomes "1200" with exponent -2: ganz "12", bruch "00".
    if (exp > -stellen) {   // pad to the wanted number of fraction digits
        z.append(std::size_t(exp + stellen), '0');
        exp = -stellen;
    }
    const int nachkomma = -exp;   // == stellen
    // 5e-3 with stellen 3 gets zeros in front ("0005"), giving ganz "0" and bruch "005".
    if (int(z.size()) <= nachkomma)
        z.insert(0, std::size_t(nachkomma - int(z.size()) + 1), '0');
    ganz = z.substr(0, z.size() - std::size_t(nachkomma));
    bruch = z.substr(z.size() - std::size_t(nachkomma));
    std::size_t erste = ganz.find_first_not_of('0');
    // Leading zeros go, so a zero integer part is empty and Format's count of '0's decides whether
    // a 0 shows.
    ganz = erste == std::string::npos ? std::string() : ganz.substr(erste);
}

bool istLeer(QChar c)
{
    // Only blank, tab and line feed; Val drops them anywhere in the text, so "1 2" reads as 12.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Stops at the first character that is no digit of the base; for base 8, '8' and '9' end the
// number.
double liesHex(const QString& z, int basis)
{
    // "&H" / "&O" integers: up to 16 bits they are Integers, up to 32 bits
    // Longs, so "&HFFFF" is -1 as in the classic reader.
    quint64 wert = 0;
    int anzahl = 0;
    for (QChar c : z) {
        int ziffer = -1;
        // Characters outside Latin-1 become 0 here and so end the number too.
        const char ch = c.toLatin1();
        if (ch >= '0' && ch <= '9')
            ziffer = ch - '0';
        else if (basis == 16 && ch >= 'a' && ch <= 'f')
            ziffer = ch - 'a' + 10;
        else if (basis == 16 && ch >= 'A' && ch <= 'F')
            ziffer = ch - 'A' + 10;
        if (ziffer < 0 || ziffer >= basis)
            break;
        wert = wert * quint64(basis) + quint64(ziffer);
        ++anzahl;
        // More than 32 bits raises overflow (6) as soon as the value passes 0xFFFFFFFF.
        if (wert > 0xFFFFFFFFull)
            throw AppError(fehler::kUeberlauf, QStringLiteral("Overflow"));
    }
    if (anzahl == 0)
        return 0;
    // 16-bit values with the top bit set are negative: "&H8000" is 32768 - 65536 = -32768.
    if (wert <= 0xFFFF && wert > 0x7FFF)
        return double(qint64(wert) - 0x10000);
    // Likewise for 32 bits: "&HFFFFFFFF" becomes -1, while "&H10000" stays 65536.
    if (wert > 0xFFFF && wert > 0x7FFFFFFF)
        return double(qint64(wert) - 0x100000000LL);
    return double(wert);
}

}  // namespace

QString fnc_CommaToDot(const QString& text)
{
    QString ergebnis = text;
    ergebnis.replace(QLatin1Char(','), QLatin1Char('.'));
    return ergebnis;
}

QString fnc_RemoveDots(const QString& text)
{
    QString ergebnis = text;
    ergebnis.remove(QLatin1Char('.'));
    return ergebnis;
}

// Reads the longest leading number and ignores the rest: " -12.5e2x" gives -1250, "1,5" gives 1
// because the comma ends it.
double Val(const QString& text)
{
    QString z;
    z.reserve(text.size());
    for (QChar c : text)
        if (!istLeer(c))
            z += c;

    if (z.size() >= 2 && z[0] == QLatin1Char('&')) {
        const QChar art = z[1].toUpper();
        if (art == QLatin1Char('H'))
            return liesHex(z.mid(2), 16);
        if (art == QLatin1Char('O'))
            return liesHex(z.mid(2), 8);
        // A '&' prefix with neither H nor O reads as 0.
        return 0;
    }

    std::string zahl;
    int i = 0;
    const int n = int(z.size());
    auto ziffer = [&](int k) { return k < n && z[k] >= QLatin1Char('0') && z[k] <= QLatin1Char('9'); };
    // A '+' is skipped, since from_chars takes no leading plus.
    if (i < n && (z[i] == QLatin1Char('-') || z[i] == QLatin1Char('+'))) {
        if (z[i] == QLatin1Char('-'))
            zahl += '-';
        ++i;
    }
    int mantissenZiffern = 0;
    while (ziffer(i)) {
        zahl += char(z[i].unicode());
        ++i;
        ++mantissenZiffern;
    }
    if (i < n && z[i] == QLatin1Char('.')) {
        zahl += '.';
        ++i;
        while (ziffer(i)) {
            zahl += char(z[i].unicode());
            ++i;
            ++mantissenZiffern;
        }
    }
    // No digit before the exponent part ("-", ".", "e5") gives 0.
    if (mantissenZiffern == 0)
        return 0;
    if (i < n) {
        const QChar e = z[i].toUpper();
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            int k = i + 1;
            std::string exp = "e";
            if (k < n && (z[k] == QLatin1Char('-') || z[k] == QLatin1Char('+'))) {
                exp += char(z[k].unicode());
                ++k;
            }
            // The exponent joins only when at least one digit follows the mark, so "3e" and "3e-"
            // read as 3.
            if (ziffer(k)) {
                while (ziffer(k)) {
                    exp += char(z[k].unicode());
                    ++k;
                }
                zahl += exp;
            }
        }
    }
    double wert = 0;
    auto [p, ec] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is an overflow.
        if (zahl.find("e-") != std::string::npos)
            return 0;
        throw AppError(fehler::kUeberlauf, QStringLiteral("Overflow"));
    }
    if (ec != std::errc())
        return 0;
    return wert == 0 ? 0.0 : wert;   // no "-0"
}

// Stricter than Val: after trimming the whole text must be a number, and a comma also serves as
// decimal mark: "1,5" is numeric, "1.2.3" and "1e" are not.
bool IsNumeric(const QString& text)
{
    const QString z = text.trimmed();
    if (z.isEmpty())
        return false;
    // "&H" or "&O" needs at least one digit after it, any number of them; "&H" alone falls through
    // to the decimal test and fails.
    if (z.size() > 2 && z[0] == QLatin1Char('&') && (z[1].toUpper() == QLatin1Char('H') || z[1].toUpper() == QLatin1Char('O'))) {
        const bool hex = z[1].toUpper() == QLatin1Char('H');
        for (int k = 2; k < z.size(); ++k) {
            const QChar c = z[k];
            const bool ok = hex ? (c.isDigit() && c.unicode() < 128) || QStringLiteral("abcdefABCDEF").contains(c)
                                : c >= QLatin1Char('0') && c <= QLatin1Char('7');
            if (!ok)
                return false;
        }
        return true;
    }
    int i = 0;
    const int n = int(z.size());
    auto ziffer = [&](int k) { return k < n && z[k] >= QLatin1Char('0') && z[k] <= QLatin1Char('9'); };
    if (z[i] == QLatin1Char('-') || z[i] == QLatin1Char('+'))
        ++i;
    int ziffern = 0;
    while (ziffer(i)) { ++i; ++ziffern; }
    if (i < n && (z[i] == QLatin1Char('.') || z[i] == QLatin1Char(','))) {
        ++i;
        while (ziffer(i)) { ++i; ++ziffern; }
    }
    if (ziffern == 0)
        return false;
    if (i < n && (z[i].toUpper() == QLatin1Char('E') || z[i].toUpper() == QLatin1Char('D'))) {
        ++i;
        if (i < n && (z[i] == QLatin1Char('-') || z[i] == QLatin1Char('+')))
            ++i;
        if (!ziffer(i))
            return false;
        while (ziffer(i))
            ++i;
    }
    return i == n;
}

// Writes wert into the first run of placeholders of muster, rounded half away from zero to as many
// decimals as the pattern has after its point: "0.00 €" with 2.675 and ',' gives "2,68 €".
QString Format(double wert, const QString& muster, QChar dezimal)
{
    // The pattern: literal text, then placeholders "0"/"#" with an optional
    // point, then literal text.
    int start = -1, ende = -1;
    for (int k = 0; k < muster.size(); ++k) {
        const QChar c = muster[k];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.')) {
            if (start < 0)
                start = k;
            ende = k + 1;
        } else if (start >= 0) {
            break;
        }
    }
    // A pattern without any placeholder is returned as it stands.
    if (start < 0)
        return muster;
    const QString vor = muster.left(start);
    const QString kern = muster.mid(start, ende - start);
    const QString nach = muster.mid(ende);
    const int punkt = int(kern.indexOf(QLatin1Char('.')));
    const QString ganzMuster = punkt < 0 ? kern : kern.left(punkt);
    // Points after the first are dropped: "0.0.0" has the fraction "00".
    const QString bruchMuster = punkt < 0 ? QString() : kern.mid(punkt + 1).remove(QLatin1Char('.'));
    // Only '0's in the integer part set a minimum width: "00" shows 5 as "05", while "#.#" shows
    // 0.5 with an empty integer part, as the mark followed by 5.
    const int pflichtGanz = int(ganzMuster.count(QLatin1Char('0')));
    const int stellen = int(bruchMuster.size());
    int pflichtBruch = 0;   // fraction digits up to the last '0' are always shown
    for (int k = 0; k < bruchMuster.size(); ++k)
        if (bruchMuster[k] == QLatin1Char('0'))
            pflichtBruch = k + 1;

    const Dezimal d = rundeDezimal(zerlege(wert), stellen);
    std::string ganz, bruch;
    ganzUndBruch(d, stellen, ganz, bruch);
    // Optional '#' fraction digits are trimmed from the right: "0.0#" with 1.5 gives 1, the mark
    // and 5, rather than 50 after the mark.
    while (int(bruch.size()) > pflichtBruch && bruch.back() == '0')
        bruch.pop_back();
    if (int(ganz.size()) < pflichtGanz)
        ganz.insert(0, std::size_t(pflichtGanz - int(ganz.size())), '0');

    QString text = vor;
    // A value that rounds to zero is shown without a sign.
    if (d.negativ)
        text += QLatin1Char('-');
    text += QString::fromLatin1(ganz.data(), qsizetype(ganz.size()));
    if (punkt >= 0) {
        text += dezimal;
        text += QString::fromLatin1(bruch.data(), qsizetype(bruch.size()));
    }
    text += nach;
    return text;
}

// Rounds at decimal digits of the shortest text, half away from zero: runde(2.675, 2) is 2.68 and
// runde(-0.5, 0) is -1. NaN and infinities pass unchanged, since zerlege would turn them into 0.
double runde(double wert, int stellen)
{
    if (!std::isfinite(wert))
        return wert;
    return alsDouble(rundeDezimal(zerlege(wert), stellen));
}

namespace {

// Rounds to the nearest whole number, halves to even, and raises 6 (overflow)
// when the result lies outside [min, max] or the value is NaN.
long long rundeGanz(double wert, long long min, long long max)
{
    if (std::isnan(wert))
        throw AppError(fehler::kUeberlauf, QStringLiteral("Overflow"));
    // Halves to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2. wert - floor(wert) is
    // exact, so the half is recognised exactly.
    const double unten = std::floor(wert);
    // -2.5 has unten -3 and rest 0.5; -3 is odd, so it rounds up to -2.
    const double rest = wert - unten;
    double gerundet = unten;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(unten, 2.0) != 0.0))
        gerundet = unten + 1.0;
    // An infinity gets a NaN rest and stays at its floor, so it fails this range test and raises
    // overflow too.
    if (gerundet < double(min) || gerundet > double(max))
        throw AppError(fehler::kUeberlauf, QStringLiteral("Overflow"));
    return static_cast<long long>(gerundet);
}

}  // namespace

// Long range (32 bits): CLng(2147483647.5) rounds to the even 2147483648 and raises overflow.
long long CLng(double wert)
{
    return rundeGanz(wert, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// Integer range (16 bits): CInt(32767.5) rounds to 32768 and raises overflow, CInt(-32768.4) is
// -32768.
int CInt(double wert)
{
    return int(rundeGanz(wert, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// Clamps instead of raising: NaN and anything at or above oben give oben, anything at or below
// unten gives unten, and values between are truncated toward zero, so (-0.5, -10, 10) gives 0.
int fnc_IntBegrenzt(double x, int unten, int oben)
{
    if (std::isnan(x) || x >= double(oben))
        return oben;
    if (x <= double(unten))
        return unten;
    return int(x);
}

QString kurzDatum(const QDate& d)
{
    if (!d.isValid())
        return QString();
    // Day and month zero-padded to two digits, the year to four.
    return QStringLiteral("%1.%2.%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

// Reads dates from date and date-time variants directly, otherwise from the text in ISO or dotted
// form; anything else, and null, gives an invalid date.
QDate leseDatum(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QDate();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        break;
    }
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return QDate();
    // ISO: "yyyy-MM-dd", optionally followed by a time.
    if (t.size() >= 10 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-')) {
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        // After the ten characters only a 'T' or a blank may follow, so a time is allowed but
        // other trailing text is not.
        if (d.isValid() && (t.size() == 10 || t[10] == QLatin1Char('T') || t[10] == QLatin1Char(' ')))
            return d;
        // An ISO-shaped text that fails is not retried in the dotted form.
        return QDate();
    }
    // "d.M.yyyy" / "dd.MM.yyyy", optionally followed by a time.
    const QString datum = t.section(QLatin1Char(' '), 0, 0);
    const QStringList teile = datum.split(QLatin1Char('.'));
    if (teile.size() != 3 || teile[2].size() != 4)
        return QDate();
    // Day, month and year are digits only: no sign ("30.06.+203" is no date
    // of the year 203), no blank, no other script's digits.
    auto ziffern = [](const QString& teil, qsizetype von, qsizetype bis) {
        if (teil.size() < von || teil.size() > bis)
            return false;
        for (const QChar c : teil)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    if (!ziffern(teile[0], 1, 2) || !ziffern(teile[1], 1, 2) || !ziffern(teile[2], 4, 4))
        return QDate();
    // A combination that does not exist, such as month 13, yields an invalid QDate.
    return QDate(teile[2].toInt(), teile[1].toInt(), teile[0].toInt());
}

// Non-negative numbers get a blank where a minus would stand: 5 gives " 5", -5 gives "-5".
QString fnc_ZahlMitVorzeichen(long long n)
{
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

// ---- Regional format ---------------------------------------------------------

namespace {
std::optional<QLocale>& regionalLocale()
{
    // Empty until fnc_SetRegionalLocale; until then fnc_RegionalLocale falls back to the system
    // locale, read anew on each call.
    static std::optional<QLocale> l;
    return l;
}
}  // namespace

void fnc_SetRegionalLocale(const QLocale& l) { regionalLocale() = l; }

QLocale fnc_RegionalLocale()
{
    return regionalLocale().value_or(QLocale::system());
}

bool fnc_RegionalOhneGruppen() { return fnc_RegionalGruppe().isNull(); }

std::optional<double> fnc_RegionalLesen(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = 0;
    if (fnc_RegionalOhneGruppen()) {
        // A comma is the decimal comma: one mark at most, never a group.
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        v = c.toDouble(fnc_CommaToDot(t), &ok);
    } else {
        v = fnc_RegionalLocale().toDouble(t, &ok);
    }
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QChar fnc_RegionalDezimal()
{
    const QString d = fnc_RegionalLocale().decimalPoint();
    return d.isEmpty() ? QChar('.') : d.at(0);
}

QString fnc_RegionalText(double wert)
{
    // Ten fixed decimals, then trailing zeros and a bare point are cut: 2.5 gives "2.5" (German
    // "2,5"), 1e-12 gives "0"; no group separators are inserted.
    QString s = QString::number(wert, 'f', 10);
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    // A tiny negative value such as -1e-12 leaves "-0", shown as "0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace('.', fnc_RegionalDezimal());
    return s;
}

void fnc_ResetRegionalLocale() { regionalLocale().reset(); }

QString fnc_RegionalFormat(double wert, const QString& muster)
{
    return Format(wert, muster, fnc_RegionalDezimal());
}

QChar fnc_RegionalGruppe()
{
    // Qt lends its "C" locale a comma as group separator; the C/POSIX
    // locale the user runs under has none.
    const QLocale l = fnc_RegionalLocale();
    const QString g = l.groupSeparator();
    return l.language() == QLocale::C || g.isEmpty() ? QChar() : g.at(0);
}

QString fnc_OhneGruppenpunkte(const QString& text)
{
    // Only a point group mark is removed: in German "1.234" becomes "1234"; under other locales
    // the text is left as it is.
    return fnc_RegionalGruppe() == QLatin1Char('.') ? fnc_RemoveDots(text) : text;
}

// Reads the leading number of regionally typed text through Val: the regional decimal mark becomes
// '.', a point that is not the decimal mark becomes 'x' and ends the number. In German "12,5 kg"
// gives 12.5, "1.234,5" gives 1.
double fnc_RegionalFührend(const QString& text)
{
    const QChar dezimal = fnc_RegionalDezimal();
    const bool kommaDezimal = fnc_RegionalOhneGruppen();
    QString t;
    t.reserve(text.size());
    for (QChar c : text) {
        // With no group separator a comma counts as decimal mark besides the regional one.
        if (c == dezimal || (kommaDezimal && c == QLatin1Char(',')))
            t += QLatin1Char('.');
        else if (c == QLatin1Char('.'))
            t += QLatin1Char('x');   // a point is no decimal mark here: the number ends
        else
            t += c;
    }
    return Val(t);
}

namespace {

bool ziffer(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A stored number text as fnc_GespeichertLesen reads it, with the count of
// decimals it was written with.
struct GespeicherteZahl {
    double wert;
    int stellen;
    bool exponent;
};

// A single ',' or '.' is always the decimal mark ("1.234" is 1.234, three decimals); with both
// marks the last is decimal and the other groups ("1.234,5" is 1234.5); several of one mark are
// groups ("1.234.567"). The result is rebuilt as C-locale text and parsed there.
std::optional<GespeicherteZahl> gespeichertLesen(const QString& text)
{
    const QString t = text.trimmed();
    QString c;   // the number as the C locale writes it
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        c += t[i++];
    qsizetype e = i;
    // The exponent starts at the first 'e' or 'E'; the mantissa before it may hold only digits,
    // ',' and '.'.
    while (e < t.size() && t[e] != QLatin1Char('e') && t[e] != QLatin1Char('E'))
        ++e;
    const QString zahl = t.mid(i, e - i);
    const bool hatExponent = e < t.size();
    int kommas = 0, punkte = 0;
    qsizetype letzte = -1;
    for (qsizetype k = 0; k < zahl.size(); ++k) {
        const QChar z = zahl[k];
        if (ziffer(z))
            continue;
        if (z == QLatin1Char(','))
            ++kommas;
        else if (z == QLatin1Char('.'))
            ++punkte;
        else
            return std::nullopt;
        letzte = k;
    }
    QChar dezimal, gruppe;
    if (kommas > 0 && punkte > 0) {
        // Both marks: the last one is the decimal mark, the other groups.
        dezimal = zahl[letzte];
        gruppe = dezimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        // With both marks the decimal mark may occur once: "1.234,5,6" is rejected.
        if (zahl.count(dezimal) != 1)
            return std::nullopt;
    } else if (kommas + punkte == 1) {
        dezimal = zahl[letzte];
    } else if (kommas + punkte > 1) {
        gruppe = kommas > 0 ? QLatin1Char(',') : QLatin1Char('.');
    }
    const qsizetype marke = dezimal.isNull() ? -1 : zahl.indexOf(dezimal);
    QString ganz = marke < 0 ? zahl : zahl.left(marke);
    const QString bruch = marke < 0 ? QString() : zahl.mid(marke + 1);
    if (!gruppe.isNull()) {
        if (bruch.contains(gruppe))
            return std::nullopt;
        const QStringList gruppen = ganz.split(gruppe);
        // First group of one to three digits, every further one of exactly three: "1.23.456" is
        // rejected.
        if (gruppen.first().isEmpty() || gruppen.first().size() > 3)
            return std::nullopt;
        for (qsizetype k = 1; k < gruppen.size(); ++k)
            if (gruppen[k].size() != 3)
                return std::nullopt;
        ganz.remove(gruppe);
    }
    // Empty text, a bare sign or a bare mark gives no number; ".5" is read as 0.5.
    if (ganz.isEmpty() && bruch.isEmpty())
        return std::nullopt;
    c += ganz.isEmpty() ? QStringLiteral("0") : ganz;
    if (!bruch.isEmpty())
        c += QLatin1Char('.') + bruch;
    if (hatExponent) {
        const QString exponent = t.mid(e + 1);
        qsizetype k = 0;
        if (k < exponent.size() && (exponent[k] == QLatin1Char('+') || exponent[k] == QLatin1Char('-')))
            ++k;
        // The exponent needs digits after its optional sign: "1e" and "1e+" are rejected.
        if (k == exponent.size())
            return std::nullopt;
        for (; k < exponent.size(); ++k)
            if (!ziffer(exponent[k]))
                return std::nullopt;
        c += QLatin1Char('e') + exponent;
    }
    QLocale cLocale = QLocale::c();
    cLocale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = cLocale.toDouble(c, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // stellen counts the fraction digits as written, trailing zeros included: "2.50" gives 2.
    return GespeicherteZahl{v, int(bruch.size()), hatExponent};
}

// Whether a text is a number written with the regional group separators as
// the regional format writes them: groups of three digits before the decimal
// mark, the first of one to three digits and without a leading 0 ("1.250"
// and "1.234,5" in German; not "0.125", which no German writes for 125).
bool regionalGruppiert(const QString& text)
{
    const QString t = text.trimmed();
    const QChar gruppe = fnc_RegionalGruppe();
    // In a locale without group separator gruppe is null and ordinary text does not contain it, so
    // nothing counts as grouped.
    if (!t.contains(gruppe) || !fnc_RegionalLesen(t))
        return false;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    qsizetype ende = i;
    while (ende < t.size() && (ziffer(t[ende]) || t[ende] == gruppe))
        ++ende;
    // A group mark after the digits, e.g. in the fraction, is not a grouping.
    if (t.mid(ende).contains(gruppe))
        return false;
    const QStringList gruppen = t.mid(i, ende - i).split(gruppe);
    // German "12.5" fails here (its second group has one digit), so fnc_ZahlLesen reads it as the
    // stored 12.5.
    if (gruppen.size() < 2 || gruppen.first().isEmpty() || gruppen.first().size() > 3
        || gruppen.first().startsWith(QLatin1Char('0')))
        return false;
    for (qsizetype k = 1; k < gruppen.size(); ++k)
        if (gruppen[k].size() != 3)
            return false;
    return true;
}

}  // namespace

std::optional<double> fnc_GespeichertLesen(const QString& text)
{
    if (const auto g = gespeichertLesen(text))
        return g->wert;
    return std::nullopt;
}

// Regionally grouped text first, then the stored forms: in German "1.250" is 1250; under US
// settings the same text holds no ',' group mark and reads as 1.25.
std::optional<double> fnc_ZahlLesen(const QString& text)
{
    if (regionalGruppiert(text))
        return fnc_RegionalLesen(text);
    return fnc_GespeichertLesen(text);
}

QString fnc_ZahlZumSpeichern(const QString& text)
{
    // Only grouped text loses its group marks ("1.250" becomes "1250" in German); other text, also
    // "12.5", stays as written.
    if (!regionalGruppiert(text))
        return text;
    return QString(text).remove(fnc_RegionalGruppe());
}

// Shows a stored number in the regional format with as many decimals as stored: "2.50" becomes
// "2,50" in German; exponent forms go through fnc_RegionalText, and unreadable text is returned
// unchanged.
QString fnc_RegionalWertText(const QString& gespeichert)
{
    const auto g = gespeichertLesen(gespeichert);
    if (!g)
        return gespeichert;
    if (g->exponent)
        return fnc_RegionalText(g->wert);
    // The decimals as stored: the digits behind the decimal mark.
    QString muster = QStringLiteral("0");
    if (g->stellen > 0)
        muster += QLatin1Char('.') + QString(g->stellen, QLatin1Char('0'));
    return fnc_RegionalFormat(g->wert, muster);
}

QString fnc_RegionalDatumsformat()
{
    const QLocale l = fnc_RegionalLocale();
    if (l.language() == QLocale::C)
        return QStringLiteral("yyyy-MM-dd");
    QString f = l.dateFormat(QLocale::ShortFormat);
    // A two-digit year is widened to four digits, so "dd.MM.yy" becomes "dd.MM.yyyy".
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString fnc_RegionalDatum(const QDate& d)
{
    if (!d.isValid())
        return QString();
    return fnc_RegionalLocale().toString(d, fnc_RegionalDatumsformat());
}

QDate fnc_RegionalDatumLesen(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    // The regional format first, then leseDatum's ISO and dotted forms.
    const QDate d = fnc_RegionalLocale().toDate(t, fnc_RegionalDatumsformat());
    if (d.isValid())
        return d;
    return leseDatum(t);
}

QDate fnc_DatumEingabeLesen(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The regional short form, part by part: day and month with one or two
    // digits, the year with four, the separators as the format writes them.
    const QString format = fnc_RegionalDatumsformat();
    QString muster = QStringLiteral("^");
    QString reihenfolge;
    // Builds a regular expression from the regional format and notes the order of day, month and
    // year: "dd.MM.yyyy" gives ^(\d{1,2})\.(\d{1,2})\.(\d{4})$ with order "dMy".
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype n = 1;
        while (i + n < format.size() && format[i + n] == c)
            ++n;
        if (c == QLatin1Char('d') && n <= 2)
            muster += QStringLiteral("(\\d{1,2})");
        else if (c == QLatin1Char('M') && n <= 2)
            muster += QStringLiteral("(\\d{1,2})");
        else if (c == QLatin1Char('y') && n == 4)
            muster += QStringLiteral("(\\d{4})");
        else if (c.isLetter())
            return QDate();   // a form with names or other parts: no typed date of ours
        else
            muster += QRegularExpression::escape(format.mid(i, n));
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y'))
            reihenfolge += c;
        i += n;
    }
    muster += QLatin1Char('$');
    const auto m = QRegularExpression(muster).match(t);
    // The order must name three parts; a format without one of them yields no date.
    if (!m.hasMatch() || reihenfolge.size() != 3)
        return QDate();
    int tag = 0, monat = 0, jahr = 0;
    for (int k = 0; k < 3; ++k) {
        const int wert = m.captured(k + 1).toInt();
        switch (reihenfolge[k].unicode()) {
        case 'd': tag = wert; break;
        case 'M': monat = wert; break;
        default: jahr = wert; break;
        }
    }
    return QDate(jahr, monat, tag);
}

QString fnc_RegionalDatumText(const QVariant& gespeichert)
{
    // Null or invalid values give an empty text; a text that is no date in any known form is
    // returned as stored.
    if (!gespeichert.isValid() || gespeichert.isNull())
        return QString();
    QDate d = leseDatum(gespeichert);
    if (!d.isValid())
        d = fnc_RegionalDatumLesen(gespeichert.toString());
    return d.isValid() ? fnc_RegionalDatum(d) : gespeichert.toString();
}

QLocale fnc_SprachLocale(int sprache)
{
    // 1 selects German (Germany); every other value US English.
    return sprache == 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates);
}
