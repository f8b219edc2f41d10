// Number and date texts: the leading-number reader, decimal comma, formats,
// rounding, and the same results under German settings.
#include "platform/errors.h"
#include "platform/locale_setup.h"
#include "platform/numbers.h"
#include "support/localeregeln.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <limits>
#include <clocale>
#include <cstdio>
#include <cstring>

// Under each locale: getippteZahlVomSystem
class TstNumbers : public QObject {
    Q_OBJECT
private:
    // Runs every table of this test once more under German settings.
    void alleTabellen();

private slots:
    void val_data();
    void val();
    void valUeberlauf();
    void kommaUndPunkte_data();
    void kommaUndPunkte();
    void isNumeric_data();
    void isNumeric();
    void format_data();
    void format();
    void runde_data();
    void runde();
    void clng_data();
    void clng();
    void cint_data();
    void cint();
    void datum();
    void regional_data();
    void regional();
    void regionalText_data();
    void regionalText();
    void boxWerte_data();
    void boxWerte();
    void führendRegional_data();
    void führendRegional();
    void gruppenpunkte_data();
    void gruppenpunkte();
    void datumRegional_data();
    void datumRegional();
    void datumEingabe_data();
    void datumEingabe();
    void datumNurZiffern_data();
    void datumNurZiffern();
    void gespeicherteTexte_data();
    void gespeicherteTexte();
    void gespeicherteZahlen_data();
    void gespeicherteZahlen();
    void gespeichertRundreise_data();
    void gespeichertRundreise();
    void boxTextGespeichert_data();
    void boxTextGespeichert();
    void getippteZahlen_data();
    void getippteZahlen();
    void regionalVomSystem();
    void getippteZahlVomSystem();
    void unterDeutschemQLocale();
    void unterDeutschemCLocale();
    void localeEinrichtenOhneDeutschesLocale();
};

void TstNumbers::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("erwartet");
    QTest::newRow("leer") << "" << 0.0;
    QTest::newRow("ganz") << "42" << 42.0;
    QTest::newRow("dezimalpunkt") << "12.5" << 12.5;
    QTest::newRow("komma beendet") << "12,5" << 12.0;
    QTest::newRow("blanks vorne") << "   7.25" << 7.25;
    QTest::newRow("tab vorne") << "\t3" << 3.0;
    QTest::newRow("blanks innen") << " 1 2 3" << 123.0;
    QTest::newRow("blanks im bruch") << "1 . 5" << 1.5;
    QTest::newRow("negativ") << "-2.5" << -2.5;
    QTest::newRow("plus") << "+2.5" << 2.5;
    QTest::newRow("nur punkt vorne") << ".5" << 0.5;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("exponent gross negativ") << "25E-1" << 2.5;
    QTest::newRow("exponent D") << "2D2" << 200.0;
    QTest::newRow("exponent ohne ziffer") << "1e" << 1.0;
    QTest::newRow("exponent nur vorzeichen") << "3e+" << 3.0;
    QTest::newRow("zweiter punkt") << "1.2.3" << 1.2;
    QTest::newRow("einheit dahinter") << "60 1/min" << 601.0;   // blanks are ignored, the slash stops
    QTest::newRow("buchstaben") << "abc" << 0.0;
    QTest::newRow("buchstabe dann zahl") << "x12" << 0.0;
    QTest::newRow("zahl dann buchstaben") << "24 Volt" << 24.0;
    QTest::newRow("doppeltes minus") << "--1" << 0.0;
    QTest::newRow("nur vorzeichen") << "-" << 0.0;
    QTest::newRow("hex") << "&H1F" << 31.0;
    QTest::newRow("hex klein") << "&hff" << 255.0;
    QTest::newRow("hex 16 bit negativ") << "&HFFFF" << -1.0;
    QTest::newRow("hex 32 bit") << "&H10000" << 65536.0;
    QTest::newRow("oktal") << "&O17" << 15.0;
    QTest::newRow("ampersand allein") << "&" << 0.0;
    QTest::newRow("inf ist kein wert") << "inf" << 0.0;
    QTest::newRow("nan ist kein wert") << "nan" << 0.0;
    QTest::newRow("winzig") << "1e-400" << 0.0;
}

void TstNumbers::val()
{
    QFETCH(QString, text);
    QFETCH(double, erwartet);
    QCOMPARE(Val(text), erwartet);
}

void TstNumbers::valUeberlauf()
{
    try {
        Val(QStringLiteral("1e400"));
        QFAIL("no overflow raised");
    } catch (const AppError& e) {
        QCOMPARE(e.nummer(), fehler::kUeberlauf);
    }
}

void TstNumbers::kommaUndPunkte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kommaZuPunkt");
    QTest::addColumn<QString>("ohnePunkte");
    QTest::newRow("komma") << "12,5" << "12.5" << "12,5";
    QTest::newRow("mehrere kommas") << "1,2,3" << "1.2.3" << "1,2,3";
    QTest::newRow("leer") << "" << "" << "";
    QTest::newRow("tausender") << "1.000" << "1.000" << "1000";
    QTest::newRow("nur punkte") << "..." << "..." << "";
    QTest::newRow("gemischt") << "1.234,5" << "1.234.5" << "1234,5";
    QTest::newRow("andere zeichen bleiben") << " a;b " << " a;b " << " a;b ";
    // Longer than a 16-bit count: still converted completely.
    QTest::newRow("lang") << QString(40000, QLatin1Char(',')) << QString(40000, QLatin1Char('.'))
                          << QString(40000, QLatin1Char(','));
}

void TstNumbers::kommaUndPunkte()
{
    QFETCH(QString, text);
    QFETCH(QString, kommaZuPunkt);
    QFETCH(QString, ohnePunkte);
    const QString vorher = text;
    QCOMPARE(fnc_CommaToDot(text), kommaZuPunkt);
    QCOMPARE(fnc_RemoveDots(text), ohnePunkte);
    QCOMPARE(text, vorher);
}

void TstNumbers::isNumeric_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("erwartet");
    QTest::newRow("ganz") << "12" << true;
    QTest::newRow("punkt") << "12.5" << true;
    QTest::newRow("komma") << "12,5" << true;
    QTest::newRow("blanks") << "  7 " << true;
    QTest::newRow("vorzeichen") << "-0.5" << true;
    QTest::newRow("nur bruch") << ",5" << true;
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("exponent unvollstaendig") << "1e" << false;
    QTest::newRow("leer") << "" << false;
    QTest::newRow("blanks allein") << "   " << false;
    QTest::newRow("zwei trenner") << "1.234,5" << false;
    QTest::newRow("buchstaben dahinter") << "12a" << false;
    QTest::newRow("nur vorzeichen") << "-" << false;
    QTest::newRow("nur punkt") << "." << false;
    QTest::newRow("hex") << "&H1F" << true;
    QTest::newRow("hex falsch") << "&H1G" << false;
}

void TstNumbers::isNumeric()
{
    QFETCH(QString, text);
    QFETCH(bool, erwartet);
    QCOMPARE(IsNumeric(text), erwartet);
}

void TstNumbers::format_data()
{
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("muster");
    QTest::addColumn<QString>("dezimal");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("0.00") << 25.75 << "0.00" << "." << "25.75";
    QTest::newRow("0.00 komma") << 25.75 << "0.00" << "," << "25,75";
    QTest::newRow("0.00 auffuellen") << 3.0 << "0.00" << "." << "3.00";
    QTest::newRow("0.00 halbe aufrunden") << 2.675 << "0.00" << "." << "2.68";
    QTest::newRow("0.00 halbe negativ") << -2.675 << "0.00" << "." << "-2.68";
    QTest::newRow("0.00 klein") << 0.004 << "0.00" << "." << "0.00";
    QTest::newRow("0.00 klein negativ ohne minus") << -0.004 << "0.00" << "." << "0.00";
    QTest::newRow("0.0") << 0.15 << "0.0" << "." << "0.2";
    QTest::newRow("0.0 uebertrag") << 19.95 << "0.0" << "," << "20,0";
    QTest::newRow("0") << 2.5 << "0" << "." << "3";
    QTest::newRow("0 negativ") << -2.5 << "0" << "." << "-3";
    QTest::newRow("0 gross") << 123456789.0 << "0" << "." << "123456789";
    QTest::newRow("00") << 7.0 << "00" << "." << "07";
    QTest::newRow("00 dreistellig") << 123.0 << "00" << "." << "123";
    QTest::newRow("#0.000") << 0.5 << "#0.000" << "," << "0,500";
    QTest::newRow("#0.000 gross") << 1234.56789 << "#0.000" << "." << "1234.568";
    QTest::newRow("0.000") << 9.9995 << "0.000" << "." << "10.000";
    QTest::newRow("0.000 null") << 0.0 << "0.000" << "," << "0,000";
    QTest::newRow("#.00 ohne ganze") << 0.5 << "#.00" << "." << ".50";
    QTest::newRow("0.## kuerzt") << 1.5 << "0.##" << "." << "1.5";
    QTest::newRow("mit einheit") << 60.0 << "0.0 W" << "," << "60,0 W";
}

void TstNumbers::format()
{
    QFETCH(double, wert);
    QFETCH(QString, muster);
    QFETCH(QString, dezimal);
    QFETCH(QString, erwartet);
    QCOMPARE(Format(wert, muster, dezimal.at(0)), erwartet);
}

void TstNumbers::runde_data()
{
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<double>("erwartet");
    QTest::newRow("0.15") << 0.15 << 1 << 0.2;
    QTest::newRow("5.35") << 5.35 << 1 << 5.4;
    QTest::newRow("19.95") << 19.95 << 1 << 20.0;
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    QTest::newRow("1.005") << 1.005 << 2 << 1.01;
    QTest::newRow("negativ halbe") << -0.15 << 1 << -0.2;
    QTest::newRow("negativ 2.5") << -2.5 << 0 << -3.0;
    QTest::newRow("2.5 ganz") << 2.5 << 0 << 3.0;
    QTest::newRow("unter halbe") << 2.449 << 1 << 2.4;
    QTest::newRow("schon genau") << 1.25 << 3 << 1.25;
    QTest::newRow("null") << 0.0 << 2 << 0.0;
    QTest::newRow("klein auf null") << 0.0004 << 3 << 0.0;
    QTest::newRow("klein auf eins") << 0.0005 << 3 << 0.001;
    QTest::newRow("neun uebertrag") << 99.995 << 2 << 100.0;
    QTest::newRow("zehner") << 1250.0 << -2 << 1300.0;
    QTest::newRow("gross") << 123456.785 << 2 << 123456.79;
    QTest::newRow("summe") << (0.1 + 0.2) << 1 << 0.3;
}

void TstNumbers::runde()
{
    QFETCH(double, wert);
    QFETCH(int, stellen);
    QFETCH(double, erwartet);
    QCOMPARE(::runde(wert, stellen), erwartet);
}

void TstNumbers::clng_data()
{
    QTest::addColumn<double>("wert");
    QTest::addColumn<qlonglong>("erwartet");
    QTest::newRow("0.5") << 0.5 << 0LL;
    QTest::newRow("1.5") << 1.5 << 2LL;
    QTest::newRow("2.5") << 2.5 << 2LL;
    QTest::newRow("3.5") << 3.5 << 4LL;
    QTest::newRow("-2.5") << -2.5 << -2LL;
    QTest::newRow("-3.5") << -3.5 << -4LL;
    QTest::newRow("2.4999") << 2.4999 << 2LL;
    QTest::newRow("knapp unter halbe") << 0.49999999999999994 << 0LL;
    QTest::newRow("2.5001") << 2.5001 << 3LL;
    QTest::newRow("-0.4") << -0.4 << 0LL;
    QTest::newRow("grenze") << 2147483647.0 << 2147483647LL;
    QTest::newRow("grenze negativ") << -2147483648.0 << -2147483648LL;
}

void TstNumbers::clng()
{
    QFETCH(double, wert);
    QFETCH(qlonglong, erwartet);
    QCOMPARE(CLng(wert), erwartet);
    try {
        CLng(2147483648.0);
        QFAIL("no overflow raised");
    } catch (const AppError& e) {
        QCOMPARE(e.nummer(), fehler::kUeberlauf);
    }
}

// CInt rounds as CLng does but holds 16 bits: beyond them, error 6.
void TstNumbers::cint_data()
{
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("erwartet");
    QTest::addColumn<bool>("ueberlauf");
    QTest::newRow("0.5") << 0.5 << 0 << false;
    QTest::newRow("1.5") << 1.5 << 2 << false;
    QTest::newRow("2.5") << 2.5 << 2 << false;
    QTest::newRow("-2.5") << -2.5 << -2 << false;
    QTest::newRow("-3.5") << -3.5 << -4 << false;
    QTest::newRow("2.5001") << 2.5001 << 3 << false;
    QTest::newRow("grenze") << 32767.0 << 32767 << false;
    QTest::newRow("unter grenze") << 32767.4 << 32767 << false;
    QTest::newRow("halbe ueber grenze") << 32767.5 << 0 << true;   // to even: 32768
    QTest::newRow("grenze negativ") << -32768.0 << -32768 << false;
    QTest::newRow("halbe unter grenze negativ") << -32768.5 << -32768 << false;   // to even
    QTest::newRow("unter grenze negativ") << -32768.6 << 0 << true;
    QTest::newRow("32768") << 32768.0 << 0 << true;
    QTest::newRow("70000") << 70000.0 << 0 << true;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0 << true;
    QTest::newRow("unendlich") << std::numeric_limits<double>::infinity() << 0 << true;
}

void TstNumbers::cint()
{
    QFETCH(double, wert);
    QFETCH(int, erwartet);
    QFETCH(bool, ueberlauf);
    try {
        const int n = CInt(wert);
        QVERIFY2(!ueberlauf, qPrintable(QString::number(n)));
        QCOMPARE(n, erwartet);
    } catch (const AppError& e) {
        QVERIFY(ueberlauf);
        QCOMPARE(e.nummer(), fehler::kUeberlauf);
    }
}

void TstNumbers::datum()
{
    QCOMPARE(kurzDatum(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    QCOMPARE(kurzDatum(QDate()), QString());
    QCOMPARE(leseDatum(QStringLiteral("2024-03-05")), QDate(2024, 3, 5));
    QCOMPARE(leseDatum(QStringLiteral("2024-03-05T10:11:12")), QDate(2024, 3, 5));
    QCOMPARE(leseDatum(QStringLiteral("2024-03-05 10:11:12")), QDate(2024, 3, 5));
    QCOMPARE(leseDatum(QStringLiteral("05.03.2024")), QDate(2024, 3, 5));
    QCOMPARE(leseDatum(QStringLiteral("5.3.2024")), QDate(2024, 3, 5));
    QCOMPARE(leseDatum(QStringLiteral("05.03.2024 08:00")), QDate(2024, 3, 5));
    QCOMPARE(leseDatum(QVariant(QDate(2023, 12, 31))), QDate(2023, 12, 31));
    QCOMPARE(leseDatum(QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 59)))), QDate(2023, 12, 31));
    QVERIFY(!leseDatum(QStringLiteral("31.02.2024")).isValid());
    QVERIFY(!leseDatum(QStringLiteral("05.03.24")).isValid());
    QVERIFY(!leseDatum(QStringLiteral("gestern")).isValid());
    QVERIFY(!leseDatum(QVariant()).isValid());
    QVERIFY(!leseDatum(QStringLiteral("")).isValid());
}

void TstNumbers::alleTabellen()
{
    // Spot checks of every routine; the tables above hold the full cases.
    QCOMPARE(Val(QStringLiteral("12.5")), 12.5);
    QCOMPARE(Val(QStringLiteral("12,5")), 12.0);
    QCOMPARE(Val(QStringLiteral("1.5e3")), 1500.0);
    QVERIFY(IsNumeric(QStringLiteral("12.5")));
    QVERIFY(IsNumeric(QStringLiteral("12,5")));
    QCOMPARE(Format(25.75, QStringLiteral("0.00")), QStringLiteral("25.75"));
    QCOMPARE(Format(25.75, QStringLiteral("0.00"), QLatin1Char(',')), QStringLiteral("25,75"));
    QCOMPARE(Format(1234.5678, QStringLiteral("#0.000")), QStringLiteral("1234.568"));
    QCOMPARE(::runde(2.675, 2), 2.68);
    QCOMPARE(::runde(19.95, 1), 20.0);
    QCOMPARE(CLng(2.5), 2LL);
    QCOMPARE(fnc_CommaToDot(QStringLiteral("12,5")), QStringLiteral("12.5"));
    QCOMPARE(kurzDatum(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    QCOMPARE(leseDatum(QStringLiteral("05.03.2024")), QDate(2024, 3, 5));
}

void TstNumbers::unterDeutschemQLocale()
{
    const QLocale alt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    alleTabellen();
    QLocale::setDefault(alt);
}

namespace {
// Makes a German locale available: the installed one, or else one built from
// the locale sources into a temporary folder (LOCPATH), when the machine has
// the sources and localedef. Returns false when neither works.
bool deutschesLocaleBereit(QTemporaryDir& ordner)
{
    const QByteArray alt = std::setlocale(LC_ALL, nullptr);
    const bool da = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_ALL, alt.constData());
    if (da)
        return true;
    if (!QFile::exists(QStringLiteral("/usr/share/i18n/locales/de_DE")) || !ordner.isValid())
        return false;
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty())
        return false;
    QProcess p;
    p.start(localedef, {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                        ordner.filePath(QStringLiteral("de_DE.UTF-8"))});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return false;
    qputenv("LOCPATH", QFile::encodeName(ordner.path()));
    return true;
}
}  // namespace

void TstNumbers::unterDeutschemCLocale()
{
    const QByteArray alt = std::setlocale(LC_ALL, nullptr);
    const QByteArray altLcAll = qgetenv("LC_ALL");
    QTemporaryDir ordner;
    if (!deutschesLocaleBereit(ordner))
        QSKIP("no German locale on this machine");
    // As the application object does at start: every category from the
    // environment.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QVERIFY(std::setlocale(LC_ALL, "") != nullptr);
    {
        char puffer[32];
        std::snprintf(puffer, sizeof puffer, "%.2f", 25.75);
        QCOMPARE(QByteArray(puffer), QByteArray("25,75"));   // German settings are in effect
    }
    alleTabellen();   // our routines do not care

    fnc_LocaleEinrichten();
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%.2f", 25.75);
    QCOMPARE(QByteArray(puffer), QByteArray("25.75"));
    QCOMPARE(std::strtod("2.5", nullptr), 2.5);
    // Texts keep the user's settings.
    QVERIFY(QByteArray(std::setlocale(LC_CTYPE, nullptr)).startsWith("de_DE"));
    alleTabellen();

    if (altLcAll.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", altLcAll);
    std::setlocale(LC_ALL, alt.constData());
}

void TstNumbers::localeEinrichtenOhneDeutschesLocale()
{
    // What the application does at start: the environment's settings for all
    // categories (here whatever this machine has), then the program's own.
    const QByteArray alt = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "");
    fnc_LocaleEinrichten();
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray("."));
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%.2f", 25.75);
    QCOMPARE(QByteArray(puffer), QByteArray("25.75"));
    std::snprintf(puffer, sizeof puffer, "%.16G", 0.1);
    QCOMPARE(QByteArray(puffer), QByteArray("0.1"));
    std::setlocale(LC_ALL, alt.constData());
}

// The whole text in the regional format: decimal and group separators of the
// set locale, blanks around, sign and exponent; anything else is no number.
void TstNumbers::regional_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zahl");
    QTest::addColumn<double>("wert");
    QTest::newRow("de komma") << "de_DE" << "120,5" << true << 120.5;
    QTest::newRow("de ganz") << "de_DE" << "120" << true << 120.0;
    QTest::newRow("de gruppe") << "de_DE" << "1.234" << true << 1234.0;
    QTest::newRow("de punkt kein dezimal") << "de_DE" << "12.5" << false << 0.0;
    QTest::newRow("de blanks") << "de_DE" << "  -1,5 " << true << -1.5;
    QTest::newRow("de exponent") << "de_DE" << "1,5E2" << true << 150.0;
    QTest::newRow("de buchstaben") << "de_DE" << "12a" << false << 0.0;
    QTest::newRow("de leer") << "de_DE" << "" << false << 0.0;
    QTest::newRow("de nur blanks") << "de_DE" << "   " << false << 0.0;
    QTest::newRow("de zwei kommas") << "de_DE" << "1,2,3" << false << 0.0;
    QTest::newRow("en punkt") << "en_US" << "12.5" << true << 12.5;
    QTest::newRow("en gruppe") << "en_US" << "1,234" << true << 1234.0;
    QTest::newRow("en komma kein dezimal") << "en_US" << "120,5" << false << 0.0;
    QTest::newRow("en plus") << "en_US" << "+600" << true << 600.0;
    // No group separators: a comma is the decimal comma, as is a point.
    QTest::newRow("C komma drei stellen") << "C" << "1,250" << true << 1.25;
    QTest::newRow("C komma") << "C" << "1,5" << true << 1.5;
    QTest::newRow("C null komma") << "C" << "0,125" << true << 0.125;
    QTest::newRow("C punkt") << "C" << "1.250" << true << 1.25;
    QTest::newRow("C blanks, minus, exponent") << "C" << " -1,5E2 " << true << -150.0;
    QTest::newRow("C punkt und komma") << "C" << "1.234,5" << false << 0.0;
    QTest::newRow("C zwei kommas") << "C" << "1,234,567" << false << 0.0;
    QTest::newRow("C komma allein") << "C" << "," << false << 0.0;
}

void TstNumbers::regional()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, zahl);
    QFETCH(double, wert);
    fnc_SetRegionalLocale(QLocale(locale));
    const auto r = fnc_RegionalLesen(text);
    QCOMPARE(r.has_value(), zahl);
    QCOMPARE(fnc_IstRegionalZahl(text), zahl);
    if (zahl)
        QCOMPARE(*r, wert);
    fnc_SetRegionalLocale(QLocale::c());
}

void TstNumbers::regionalText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("text");
    QTest::newRow("de 70") << "de_DE" << 70.0 << "70";
    QTest::newRow("de 62,5") << "de_DE" << 62.5 << "62,5";
    QTest::newRow("de -0,1") << "de_DE" << -0.1 << "-0,1";
    QTest::newRow("de 0,1+0,2") << "de_DE" << (0.1 + 0.2) << "0,3";
    QTest::newRow("de gross ohne gruppe") << "de_DE" << 1234567.0 << "1234567";
    QTest::newRow("en 62.5") << "en_US" << 62.5 << "62.5";
    QTest::newRow("minus null") << "en_US" << -0.0 << "0";
}

void TstNumbers::regionalText()
{
    QFETCH(QString, locale);
    QFETCH(double, wert);
    QFETCH(QString, text);
    fnc_SetRegionalLocale(QLocale(locale));
    QCOMPARE(fnc_RegionalText(wert), text);
    // What is written is read back to the same value.
    QCOMPARE(*fnc_RegionalLesen(fnc_RegionalText(wert)), ::runde(wert, 10));
    fnc_SetRegionalLocale(QLocale::c());
}

// What every kind of box shows, in the three locales the program meets: the
// rig's live values ("0.00"), set-points ("0.0"), the correction factor
// ("0.0000"), and the general number text; each is read back to the value
// it shows, in the same locale and also by a reader set to another one (a
// stored text written under German settings is read under English ones).
void TstNumbers::boxWerte_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("muster");
    QTest::addColumn<QString>("text");
    const struct { const char* name; QString loc; QChar dp; } locales[] = {
        {"de", QStringLiteral("de_DE"), QChar(',')},
        {"en", QStringLiteral("en_US"), QChar('.')},
        {"C", QStringLiteral("C"), QChar('.')},
    };
    for (const auto& l : locales) {
        auto t = [&](QString s) { return s.replace(QLatin1Char('|'), l.dp); };
        QTest::addRow("%s live 50.04", l.name) << l.loc << 50.04 << "0.00" << t("50|04");
        QTest::addRow("%s live 62.005 rounds up", l.name) << l.loc << 62.005 << "0.00" << t("62|01");
        QTest::addRow("%s live 1677.72", l.name) << l.loc << 1677.72 << "0.00" << t("1677|72");
        QTest::addRow("%s live 0", l.name) << l.loc << 0.0 << "0.00" << t("0|00");
        QTest::addRow("%s set-point 63", l.name) << l.loc << 63.0 << "0.0" << t("63|0");
        QTest::addRow("%s set-point 50.1", l.name) << l.loc << 60.1 * (50.0 / 60.0) << "0.0" << t("50|1");
        QTest::addRow("%s factor", l.name) << l.loc << 69.9 / 70.0 << "0.0000" << t("0|9986");
        QTest::addRow("%s general 9.81", l.name) << l.loc << 9.81 << "" << t("9|81");
        QTest::addRow("%s general 70", l.name) << l.loc << 70.0 << "" << QStringLiteral("70");
    }
}

void TstNumbers::boxWerte()
{
    QFETCH(QString, locale);
    QFETCH(double, wert);
    QFETCH(QString, muster);
    QFETCH(QString, text);
    fnc_SetRegionalLocale(QLocale(locale));
    const QString geschrieben = muster.isEmpty() ? fnc_RegionalText(wert) : fnc_RegionalFormat(wert, muster);
    QCOMPARE(geschrieben, text);
    const double gezeigt = Val(fnc_CommaToDot(text));
    QCOMPARE(fnc_RegionalLesen(geschrieben).value_or(-1), gezeigt);
    QCOMPARE(fnc_ZahlLesen(geschrieben).value_or(-1), gezeigt);
    QCOMPARE(fnc_RegionalFührend(geschrieben), gezeigt);
    // A text stored under one locale is read to the same value under every
    // other (never 62 or 6201 for "62,01"), though typed input is taken in
    // the regional format only.
    for (const QString& anderes : {QStringLiteral("de_DE"), QStringLiteral("en_US"), QStringLiteral("C")}) {
        fnc_SetRegionalLocale(QLocale(anderes));
        QVERIFY2(fnc_ZahlLesen(geschrieben).value_or(-1) == gezeigt, qPrintable(anderes));
        if (anderes != locale && geschrieben.contains(QRegularExpression(QStringLiteral("[.,]"))))
            QVERIFY2(!fnc_RegionalLesen(geschrieben) || *fnc_RegionalLesen(geschrieben) == gezeigt, qPrintable(anderes));
    }
    fnc_ResetRegionalLocale();
}

// The leading number with the regional decimal mark: what the final
// inspection's speed check reads. A point under German settings and a comma
// under English ones end the number.
void TstNumbers::führendRegional_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("wert");
    QTest::newRow("de komma") << "de_DE" << "62,01" << 62.01;
    QTest::newRow("de punkt endet") << "de_DE" << "62.01" << 62.0;
    QTest::newRow("de ganz") << "de_DE" << "60" << 60.0;
    QTest::newRow("de leer") << "de_DE" << "" << 0.0;
    QTest::newRow("de text") << "de_DE" << "abc" << 0.0;
    QTest::newRow("de nullen") << "de_DE" << "000" << 0.0;
    QTest::newRow("en punkt") << "en_US" << "62.01" << 62.01;
    QTest::newRow("en komma endet") << "en_US" << "62,01" << 62.0;
    QTest::newRow("C punkt") << "C" << "62.01" << 62.01;
    QTest::newRow("C rest") << "C" << "1.5 W" << 1.5;
    QTest::newRow("C komma") << "C" << "62,01" << 62.01;
    QTest::newRow("C komma, rest") << "C" << "1,5 W" << 1.5;
}

void TstNumbers::führendRegional()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, wert);
    fnc_SetRegionalLocale(QLocale(locale));
    QCOMPARE(fnc_RegionalFührend(text), wert);
    fnc_ResetRegionalLocale();
}

// Points typed as thousands separators go only where the regional format
// groups with a point; elsewhere a point is the decimal mark and stays.
void TstNumbers::gruppenpunkte_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("de gruppe") << "de_DE" << "1.234,5" << "1234,5";
    QTest::newRow("de 12.5") << "de_DE" << "12.5" << "125";
    QTest::newRow("en dezimal") << "en_US" << "50.5" << "50.5";
    QTest::newRow("en komma bleibt") << "en_US" << "1,234" << "1,234";
    QTest::newRow("C dezimal") << "C" << "50.5" << "50.5";
}

void TstNumbers::gruppenpunkte()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, ergebnis);
    fnc_SetRegionalLocale(QLocale(locale));
    QCOMPARE(fnc_OhneGruppenpunkte(text), ergebnis);
    fnc_ResetRegionalLocale();
}

// One short date per locale, always with the four-digit year, read back.
void TstNumbers::datumRegional_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("de") << "de_DE" << "05.03.2025";
    QTest::newRow("en") << "en_US" << "3/5/2025";
    QTest::newRow("C") << "C" << "2025-03-05";
}

void TstNumbers::datumRegional()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    fnc_SetRegionalLocale(QLocale(locale));
    const QDate d(2025, 3, 5);
    QCOMPARE(fnc_RegionalDatum(d), text);
    QCOMPARE(fnc_RegionalDatumLesen(text), d);
    // ISO and German texts are dates in every locale.
    QCOMPARE(fnc_RegionalDatumLesen(QStringLiteral("2025-03-05")), d);
    QCOMPARE(fnc_RegionalDatumLesen(QStringLiteral("05.03.2025")), d);
    QVERIFY(!fnc_RegionalDatumLesen(QStringLiteral("kein Datum")).isValid());
    fnc_ResetRegionalLocale();
}

// A date typed whole into a date field: the locale's short date with a
// four-digit year, or yyyy-MM-dd; nothing shorter, nothing else.
void TstNumbers::datumEingabe_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("datum");   // invalid: refused
    const QDate d(2027, 1, 1);
    const QDate keins;
    QTest::newRow("de short date") << "de_DE" << "01.01.2027" << d;
    QTest::newRow("de without leading zeros") << "de_DE" << "1.1.2027" << d;
    QTest::newRow("de ISO") << "de_DE" << "2027-01-01" << d;
    QTest::newRow("de blanks around") << "de_DE" << " 15.12.2026 " << QDate(2026, 12, 15);
    QTest::newRow("de two-digit year") << "de_DE" << "01.01.27" << keins;
    QTest::newRow("de no year") << "de_DE" << "01.01." << keins;
    QTest::newRow("de no such day") << "de_DE" << "30.02.2027" << keins;
    QTest::newRow("de US form") << "de_DE" << "1/1/2027" << keins;
    QTest::newRow("en short date") << "en_US" << "12/15/2026" << QDate(2026, 12, 15);
    QTest::newRow("en leading zeros") << "en_US" << "01/01/2027" << d;
    QTest::newRow("en ISO") << "en_US" << "2027-01-01" << d;
    QTest::newRow("en two-digit year") << "en_US" << "1/1/27" << keins;
    QTest::newRow("en day first is no US date") << "en_US" << "15/12/2026" << keins;
    QTest::newRow("en German form") << "en_US" << "15.12.2026" << keins;
    QTest::newRow("C ISO") << "C" << "2027-01-01" << d;
    QTest::newRow("C single digits") << "C" << "2027-1-1" << d;
    QTest::newRow("C year and month") << "C" << "2027-01" << keins;
    QTest::newRow("C five-digit year") << "C" << "20271-01-01" << keins;
    QTest::newRow("C letters") << "C" << "morgen" << keins;
    QTest::newRow("C empty") << "C" << "" << keins;
}

void TstNumbers::datumEingabe()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, datum);
    fnc_SetRegionalLocale(QLocale(locale));
    const QDate gelesen = fnc_DatumEingabeLesen(text);
    fnc_ResetRegionalLocale();
    if (datum.isValid())
        QCOMPARE(gelesen, datum);
    else
        QVERIFY2(!gelesen.isValid(), qPrintable(gelesen.toString(Qt::ISODate)));
}

// A year, month or day is digits only, in every date reader: a stored text
// (leseDatum), a text shown or stored in the regional form
// (fnc_RegionalDatumLesen) and a typed date (fnc_DatumEingabeLesen). A sign,
// a blank or another script's digits inside a part make no date; the same
// text without them is one.
void TstNumbers::datumNurZiffern_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("datum");   // invalid: no date
    const QDate keins;
    struct Fall {
        const char* name;
        const char* text;
        QDate datum;
    };
    const Fall fälle[] = {
        {"signed year +", "30.06.+203", keins},
        {"signed year -", "16.6.-991", keins},
        {"the year with leading zeros", "30.06.0203", QDate(203, 6, 30)},
        {"signed day", "+1.06.2026", keins},
        {"signed month", "1.-6.2026", keins},
        {"signed month +", "1.+6.2026", keins},
        {"signed day and month", "-1.-6.2026", keins},
        {"Arabic-Indic digits", "\u0663\u0660.06.2026", keins},
        {"signed ISO year", "+203-06-30", keins},
        {"negative ISO year", "-991-06-16", keins},
        {"signed ISO month", "2026-+6-01", keins},
        {"plain German date", "30.06.2026", QDate(2026, 6, 30)},
    };
    for (const char* locale : {"de_DE", "en_US", "C"})
        for (const Fall& f : fälle)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(locale), QLatin1String(f.name))))
                << QString::fromLatin1(locale) << QString::fromUtf8(f.text) << f.datum;
}

void TstNumbers::datumNurZiffern()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, datum);
    fnc_SetRegionalLocale(QLocale(locale));
    auto zurück = qScopeGuard([] { fnc_ResetRegionalLocale(); });
    const QDate gespeichert = leseDatum(text);
    const QDate regional = fnc_RegionalDatumLesen(text);
    if (datum.isValid()) {
        QCOMPARE(gespeichert, datum);
        QCOMPARE(regional, datum);
    } else {
        QVERIFY2(!gespeichert.isValid(), qPrintable(gespeichert.toString(Qt::ISODate)));
        QVERIFY2(!regional.isValid(), qPrintable(regional.toString(Qt::ISODate)));
    }
    // A typed date: the German form is typed only under German settings.
    const QDate getippt = fnc_DatumEingabeLesen(text);
    if (datum.isValid() && locale == QLatin1String("de_DE"))
        QCOMPARE(getippt, datum);
    else if (!datum.isValid())
        QVERIFY2(!getippt.isValid(), qPrintable(getippt.toString(Qt::ISODate)));
}

// Stored texts as a report prints them: a number stored under any locale
// in the regional format with the decimals it was stored with, a date in any
// stored form as the regional short date; any other text as stored.
void TstNumbers::gespeicherteTexte_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<QString>("wert");    // as a value text
    QTest::addColumn<QString>("datum");   // as a date text
    QTest::newRow("de comma") << "de_DE" << "50,04" << "50,04" << "50,04";
    QTest::newRow("de point") << "de_DE" << "50.04" << "50,04" << "50.04";
    QTest::newRow("de trailing zero kept") << "de_DE" << "45.0" << "45,0" << "45.0";
    QTest::newRow("de group") << "de_DE" << "1.234,5" << "1234,5" << "1.234,5";
    QTest::newRow("de whole") << "de_DE" << "80" << "80" << "80";
    QTest::newRow("de negative, blanks") << "de_DE" << " -0,5 " << "-0,5" << " -0,5 ";
    QTest::newRow("en comma") << "en_US" << "50,04" << "50.04" << "50,04";
    QTest::newRow("en point") << "en_US" << "0.12" << "0.12" << "0.12";
    QTest::newRow("en comma, trailing zero") << "en_US" << "45,0" << "45.0" << "45,0";
    QTest::newRow("C comma") << "C" << "103,50" << "103.50" << "103,50";
    QTest::newRow("C exponent") << "C" << "1,5e3" << "1500" << "1,5e3";
    QTest::newRow("de no number") << "de_DE" << "< 0,1" << "< 0,1" << "< 0,1";
    QTest::newRow("en empty") << "en_US" << "" << "" << "";
    QTest::newRow("de ISO date") << "de_DE" << "2025-01-15" << "2025-01-15" << "15.01.2025";
    QTest::newRow("en ISO date") << "en_US" << "2025-01-15" << "2025-01-15" << "1/15/2025";
    QTest::newRow("C ISO date with time") << "C" << "2025-01-15 10:30:00" << "2025-01-15 10:30:00" << "2025-01-15";
    QTest::newRow("en German date") << "en_US" << "15.01.2025" << "15.01.2025" << "1/15/2025";
    QTest::newRow("C German date") << "C" << "15.01.2025" << "15.01.2025" << "2025-01-15";
    QTest::newRow("en regional date") << "en_US" << "1/15/2025" << "1/15/2025" << "1/15/2025";
    QTest::newRow("de a name") << "de_DE" << "PTB" << "PTB" << "PTB";
    QTest::newRow("de no such day") << "de_DE" << "31.02.2025" << "31.02.2025" << "31.02.2025";
}

void TstNumbers::gespeicherteTexte()
{
    QFETCH(QString, locale);
    QFETCH(QString, gespeichert);
    QFETCH(QString, wert);
    QFETCH(QString, datum);
    fnc_SetRegionalLocale(QLocale(locale));
    QCOMPARE(fnc_RegionalWertText(gespeichert), wert);
    QCOMPARE(fnc_RegionalDatumText(gespeichert), datum);
    fnc_ResetRegionalLocale();
}

namespace {
const QStringList kDreiLocales{QStringLiteral("de_DE"), QStringLiteral("en_US"), QStringLiteral("C")};
}

// Stored number texts read one way under every locale: a single "," or "."
// is the decimal mark; with both marks the last one is the decimal mark and
// the other groups by three digits; one mark repeated groups. The value and
// the text a report prints (the regional decimal mark, the decimals as
// stored) under German, US English and C settings.
void TstNumbers::gespeicherteZahlen_data()
{
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<bool>("zahl");
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("deutsch");    // as printed under German settings
    QTest::addColumn<QString>("englisch");   // as printed under US English and C settings
    QTest::newRow("0,125") << "0,125" << true << 0.125 << "0,125" << "0.125";
    QTest::newRow("0.125") << "0.125" << true << 0.125 << "0,125" << "0.125";
    QTest::newRow("1.250") << "1.250" << true << 1.25 << "1,250" << "1.250";
    QTest::newRow("100.000") << "100.000" << true << 100.0 << "100,000" << "100.000";
    QTest::newRow("1,000") << "1,000" << true << 1.0 << "1,000" << "1.000";
    QTest::newRow("-0.050") << "-0.050" << true << -0.05 << "-0,050" << "-0.050";
    QTest::newRow("12,5") << "12,5" << true << 12.5 << "12,5" << "12.5";
    QTest::newRow("1.234,5") << "1.234,5" << true << 1234.5 << "1234,5" << "1234.5";
    QTest::newRow("1,234.5") << "1,234.5" << true << 1234.5 << "1234,5" << "1234.5";
    QTest::newRow("1.234.567") << "1.234.567" << true << 1234567.0 << "1234567" << "1234567";
    QTest::newRow("1.234.567,89") << "1.234.567,89" << true << 1234567.89 << "1234567,89" << "1234567.89";
    QTest::newRow("whole") << "80" << true << 80.0 << "80" << "80";
    QTest::newRow("blanks and plus") << " +2,50 " << true << 2.5 << "2,50" << "2.50";
    QTest::newRow("exponent") << "1,5e3" << true << 1500.0 << "1500" << "1500";
    QTest::newRow("groups not of three") << "1.2.3" << false << 0.0 << "1.2.3" << "1.2.3";
    QTest::newRow("two decimal marks") << "1.234,5,6" << false << 0.0 << "1.234,5,6" << "1.234,5,6";
    QTest::newRow("group after the decimal mark") << "1,5.000,1" << false << 0.0 << "1,5.000,1" << "1,5.000,1";
    QTest::newRow("long first group") << "1234.567,8" << false << 0.0 << "1234.567,8" << "1234.567,8";
    QTest::newRow("a mark alone") << "," << false << 0.0 << "," << ",";
    QTest::newRow("not a number") << "< 0,1" << false << 0.0 << "< 0,1" << "< 0,1";
    QTest::newRow("empty") << "" << false << 0.0 << "" << "";
}

void TstNumbers::gespeicherteZahlen()
{
    QFETCH(QString, gespeichert);
    QFETCH(bool, zahl);
    QFETCH(double, wert);
    QFETCH(QString, deutsch);
    QFETCH(QString, englisch);
    for (const QString& locale : kDreiLocales) {
        fnc_SetRegionalLocale(QLocale(locale));
        const auto v = fnc_GespeichertLesen(gespeichert);
        QVERIFY2(v.has_value() == zahl, qPrintable(locale));
        if (zahl)
            QVERIFY2(*v == wert, qPrintable(locale + QStringLiteral(": ") + QString::number(*v, 'g', 17)));
        QCOMPARE(fnc_RegionalWertText(gespeichert), locale == QStringLiteral("de_DE") ? deutsch : englisch);
    }
    fnc_ResetRegionalLocale();
}

// Every form in which the program writes a number that is stored as text
// (the boxes' fixed decimals "0", "0.0", "0.00", "0.000", "0.0000" and the
// general number text), written under each locale and read back under each:
// the value written, never a thousandfold.
void TstNumbers::gespeichertRundreise_data()
{
    QTest::addColumn<QString>("muster");   // "" for the general number text
    QTest::addColumn<double>("wert");
    QTest::addColumn<double>("gelesen");   // the value the written text stands for
    const QString muster[] = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"),
                              QStringLiteral("0.000"), QStringLiteral("0.0000")};
    const double werte[] = {0.125, 1.25, 100.0, 1234.5678, -0.05, 62.005, 1677.72, 0.0, 1000.0, 9.80665};
    for (const QString& m : muster) {
        const int stellen = m.size() > 1 ? int(m.size()) - 2 : 0;
        for (double w : werte)
            QTest::addRow("%s %g", qPrintable(m), w) << m << w << ::runde(w, stellen);
    }
    for (double w : werte)
        QTest::addRow("general %g", w) << QString() << w << w;
    QTest::addRow("general 1/3") << QString() << 1.0 / 3.0 << 0.3333333333;
    QTest::addRow("general 1234567.125") << QString() << 1234567.125 << 1234567.125;
}

void TstNumbers::gespeichertRundreise()
{
    QFETCH(QString, muster);
    QFETCH(double, wert);
    QFETCH(double, gelesen);
    for (const QString& schreiber : kDreiLocales) {
        fnc_SetRegionalLocale(QLocale(schreiber));
        const QString text = muster.isEmpty() ? fnc_RegionalText(wert) : fnc_RegionalFormat(wert, muster);
        // Nothing the program writes carries a group separator.
        QCOMPARE(fnc_ZahlZumSpeichern(text), text);
        QCOMPARE(fnc_ZahlLesen(text).value_or(-1e9), gelesen);
        for (const QString& leser : kDreiLocales) {
            fnc_SetRegionalLocale(QLocale(leser));
            const QString wo = schreiber + QStringLiteral(" -> ") + leser + QStringLiteral(": ") + text;
            QVERIFY2(fnc_GespeichertLesen(text).value_or(-1e9) == gelesen, qPrintable(wo));
            // Printed as the reader's workstation writes the value, with the
            // stored decimals.
            const QString gedruckt = muster.isEmpty() ? fnc_RegionalText(gelesen) : fnc_RegionalFormat(gelesen, muster);
            QVERIFY2(fnc_RegionalWertText(text) == gedruckt,
                     qPrintable(wo + QStringLiteral(" printed ") + fnc_RegionalWertText(text)));
        }
    }
    fnc_ResetRegionalLocale();
}

// A box's text as it is stored: a number typed with the regional group
// separators loses them and keeps its decimal mark, so that the stored text
// reads back, under every locale, to the value the box held; every other
// text is stored as it stands.
void TstNumbers::boxTextGespeichert_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<bool>("zahl");
    QTest::addColumn<double>("wert");
    QTest::newRow("de group") << "de_DE" << "1.250" << "1250" << true << 1250.0;
    QTest::newRow("de group and comma") << "de_DE" << "1.234,5" << "1234,5" << true << 1234.5;
    QTest::newRow("de two groups") << "de_DE" << "-1.234.567" << "-1234567" << true << -1234567.0;
    QTest::newRow("de comma") << "de_DE" << "12,5" << "12,5" << true << 12.5;
    QTest::newRow("de three decimals") << "de_DE" << "0,125" << "0,125" << true << 0.125;
    // No German writes 125 as "0.125": a point there is the decimal mark.
    QTest::newRow("de point after 0") << "de_DE" << "0.125" << "0.125" << true << 0.125;
    QTest::newRow("de point, not a German number") << "de_DE" << "12.5" << "12.5" << true << 12.5;
    QTest::newRow("en group") << "en_US" << "1,250" << "1250" << true << 1250.0;
    QTest::newRow("en group and point") << "en_US" << "1,234.5" << "1234.5" << true << 1234.5;
    QTest::newRow("en point") << "en_US" << "0.125" << "0.125" << true << 0.125;
    QTest::newRow("en comma after 0") << "en_US" << "0,125" << "0,125" << true << 0.125;
    QTest::newRow("en comma, not an English number") << "en_US" << "12,5" << "12,5" << true << 12.5;
    QTest::newRow("C comma") << "C" << "1,000" << "1,000" << true << 1.0;
    QTest::newRow("C point") << "C" << "100.000" << "100.000" << true << 100.0;
    QTest::newRow("de no number") << "de_DE" << "< 1.000" << "< 1.000" << false << 0.0;
    QTest::newRow("en a name") << "en_US" << "PTB" << "PTB" << false << 0.0;
    QTest::newRow("en empty") << "en_US" << "" << "" << false << 0.0;
}

void TstNumbers::boxTextGespeichert()
{
    QFETCH(QString, locale);
    QFETCH(QString, box);
    QFETCH(QString, gespeichert);
    QFETCH(bool, zahl);
    QFETCH(double, wert);
    fnc_SetRegionalLocale(QLocale(locale));
    QCOMPARE(fnc_ZahlZumSpeichern(box), gespeichert);
    QCOMPARE(fnc_ZahlLesen(box).has_value(), zahl);
    if (zahl)
        QCOMPARE(*fnc_ZahlLesen(box), wert);
    for (const QString& leser : kDreiLocales) {
        fnc_SetRegionalLocale(QLocale(leser));
        QVERIFY2(fnc_GespeichertLesen(gespeichert).has_value() == zahl, qPrintable(leser));
        if (zahl)
            QVERIFY2(*fnc_GespeichertLesen(gespeichert) == wert, qPrintable(leser));
    }
    fnc_ResetRegionalLocale();
}

// A number typed into a box under each regional format: the text stored and
// the value read back, from the box and from the stored text under every
// locale. Where the format has no group separators (C) a comma is the
// decimal comma, as under German settings; only US English groups with a
// comma ("1,250" is 1250 there).
void TstNumbers::getippteZahlen_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<double>("wert");
    struct Fall {
        const char* getippt;
        const char* gespeichert;
        double wert;
    };
    const struct {
        const char* locale;
        std::array<Fall, 5> fälle;
    } tabelle[] = {
        {"C", {{{"1,250", "1,250", 1.25}, {"1,5", "1,5", 1.5}, {"1.250", "1.250", 1.25},
                {"1.234,5", "1.234,5", 1234.5}, {"0,125", "0,125", 0.125}}}},
        {"de_DE", {{{"1,250", "1,250", 1.25}, {"1,5", "1,5", 1.5}, {"1.250", "1250", 1250.0},
                    {"1.234,5", "1234,5", 1234.5}, {"0,125", "0,125", 0.125}}}},
        {"en_US", {{{"1,250", "1250", 1250.0}, {"1,5", "1,5", 1.5}, {"1.250", "1.250", 1.25},
                    {"1.234,5", "1.234,5", 1234.5}, {"0,125", "0,125", 0.125}}}},
    };
    for (const auto& l : tabelle)
        for (const Fall& f : l.fälle)
            QTest::addRow("%s %s", l.locale, f.getippt)
                << QString::fromLatin1(l.locale) << QString::fromLatin1(f.getippt)
                << QString::fromLatin1(f.gespeichert) << f.wert;
}

void TstNumbers::getippteZahlen()
{
    QFETCH(QString, locale);
    QFETCH(QString, getippt);
    QFETCH(QString, gespeichert);
    QFETCH(double, wert);
    fnc_SetRegionalLocale(QLocale(locale));
    auto zurück = qScopeGuard([] { fnc_ResetRegionalLocale(); });
    QCOMPARE(fnc_ZahlZumSpeichern(getippt), gespeichert);
    QCOMPARE(fnc_ZahlLesen(getippt).value_or(-1), wert);
    // Typed input without the format's group separator reads as the box
    // does; under C that is every text, and "1.234,5" is no number there.
    if (fnc_RegionalOhneGruppen() || !getippt.contains(fnc_RegionalGruppe())) {
        const auto eingabe = fnc_RegionalLesen(getippt);
        QCOMPARE(eingabe.has_value(), !(getippt.contains(',') && getippt.contains('.')));
        if (eingabe)
            QCOMPARE(*eingabe, wert);
    }
    for (const QString& leser : kDreiLocales) {
        fnc_SetRegionalLocale(QLocale(leser));
        QVERIFY2(fnc_GespeichertLesen(gespeichert).value_or(-1) == wert, qPrintable(leser));
    }
}

// Unless a locale is set, the regional format is the one the process runs
// under; a set one is dropped again by the reset.
void TstNumbers::regionalVomSystem()
{
    fnc_SetRegionalLocale(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(fnc_RegionalDezimal(), QChar(','));
    fnc_ResetRegionalLocale();
    QCOMPARE(fnc_RegionalLocale(), QLocale::system());
    QCOMPARE(QString(fnc_RegionalDezimal()), QLocale::system().decimalPoint().left(1));
}

// The regional format the process runs under, as the program learns it: a
// comma typed under the C locale (C.UTF-8) is the decimal comma, while US
// English groups with it. The expectations follow the locale's rules.
void TstNumbers::getippteZahlVomSystem()
{
    fnc_ResetRegionalLocale();
    const std::optional<LocaleRegeln> r = fnc_LocaleRegeln();
    QVERIFY2(r, qPrintable(QLocale::system().name()));
    QCOMPARE(fnc_RegionalOhneGruppen(), r->gruppe.isNull());
    QCOMPARE(fnc_RegionalGruppe(), r->gruppe);
    const bool kommaGruppiert = r->gruppe == QLatin1Char(',');
    QCOMPARE(fnc_RegionalLesen(QStringLiteral("1,250")).value_or(-1), kommaGruppiert ? 1250.0 : 1.25);
    QCOMPARE(fnc_ZahlZumSpeichern(QStringLiteral("1,250")), kommaGruppiert ? QStringLiteral("1250") : QStringLiteral("1,250"));
    QCOMPARE(fnc_ZahlLesen(QStringLiteral("1,250")).value_or(-1), kommaGruppiert ? 1250.0 : 1.25);
    // "1,5" is a number wherever a comma is a decimal mark.
    QCOMPARE(fnc_IstRegionalZahl(QStringLiteral("1,5")), !kommaGruppiert);
    QCOMPARE(fnc_RegionalFührend(QStringLiteral("62,01")), kommaGruppiert ? 62.0 : 62.01);
}

QTEST_GUILESS_MAIN(TstNumbers)
#include "tst_numbers.moc"
