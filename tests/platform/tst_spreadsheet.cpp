// Spreadsheet export: the file's contents, numbers with a point under a German
// locale, and the hand-over to the spreadsheet program without launching one.
#include "platform/locale_setup.h"
#include "platform/spreadsheet.h"
#include "support/mappenformat.h"
#include "support/testsupport.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

QString zahlText(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return QString::fromLatin1(buf);
}

// Sets a German locale for every category; builds one into a temporary folder
// when the system has none. False when neither works.
bool deutscheLocale(QTemporaryDir& lokal)
{
    for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_ALL, n))
            return true;
    if (QStandardPaths::findExecutable(QStringLiteral("localedef")).isEmpty())
        return false;
    QProcess p;
    p.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                          QStringLiteral("UTF-8"), lokal.filePath(QStringLiteral("de_DE.UTF-8"))});
    if (!p.waitForFinished(60000))
        return false;
    qputenv("LOCPATH", QFile::encodeName(lokal.path()));
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

}  // namespace

// Under each locale: datumsZellenImKurzdatum
class TestSpreadsheet : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        std::setlocale(LC_ALL, "C");
        setzeTabellenÖffner(nullptr);
    }

    void zahlenMitPunktUnterDeutscherLocale_data()
    {
        QTest::addColumn<bool>("mitEinrichtung");
        QTest::newRow("after the program's locale set-up") << true;
        QTest::newRow("even without it") << false;
    }
    void zahlenMitPunktUnterDeutscherLocale()
    {
        QFETCH(bool, mitEinrichtung);
        TestUmgebung env;
        QTemporaryDir lokal;
        if (!deutscheLocale(lokal))
            QSKIP("no German locale available");
        // The locale is in force: the C library writes a decimal comma now.
        QCOMPARE(zahlText(25.75), QStringLiteral("25,75"));
        if (mitEinrichtung)
            fnc_LocaleEinrichten();

        Arbeitsmappe m;
        auto& b = m.blatt(QStringLiteral("Rechts"));
        b.schreibeZahl(2, 0, 25.75);
        b.schreibeZahl(3, 0, -0.0125, ZellStil{false, QStringLiteral("0.0000")});
        b.diagramm(BlattDiagramm{BlattDiagramm::Art::Linie, QStringLiteral("Moment"), {}, {},
                            {{QStringLiteral("Rechts"), 2, 3, 0, 0}}, 5, 3, 19.988, 20.028, true});
        const QString pfad = env.pfad(QStringLiteral("zahlen.xlsx"));
        QString fehler;
        QVERIFY2(m.speichern(pfad, &fehler), qPrintable(fehler));

        const QString blatt = fnc_ZipTeil(pfad, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(blatt.contains(QStringLiteral("<v>25.75</v>")), qPrintable(blatt));
        QVERIFY2(blatt.contains(QStringLiteral("<v>-0.0125</v>")), qPrintable(blatt));
        QVERIFY(!blatt.contains(QStringLiteral("25,75")));
        const QString chart = fnc_ZipTeil(pfad, QStringLiteral("xl/charts/chart1.xml"));
        QVERIFY2(chart.contains(QStringLiteral("19.988")) && chart.contains(QStringLiteral("20.028")), qPrintable(chart));
        QVERIFY(!chart.contains(QStringLiteral("19,988")));
        // The process locale is left as it was.
        if (!mitEinrichtung)
            QCOMPARE(zahlText(1.5), QStringLiteral("1,50"));
    }

    void inhaltDerDatei()
    {
        TestUmgebung env;
        Arbeitsmappe m;
        auto& r = m.blatt(QStringLiteral("Kunden"));
        r.schreibeText(0, 0, QStringLiteral("Kundenname"), ZellStil{true, {}});
        r.schreibeText(1, 0, QStringLiteral("Müller & Söhne <GmbH>"));
        r.schreibeDatum(1, 1, QDate(2024, 3, 15));
        r.schreibe(1, 2, QVariant(42));
        r.schreibe(1, 3, QVariant());                     // stays empty
        r.schreibeZahl(1, 4, std::nan(""));               // cannot be stored: empty
        r.rahmen(0, 0, 1, 4);
        r.spaltenbreite(0, 0, 30);
        auto& l = m.blatt(QStringLiteral("Links/Seite?"));   // invalid characters replaced
        l.schreibeText(0, 0, QStringLiteral("x"));
        l.aktivieren();
        QCOMPARE(&m.blatt(QStringLiteral("kunden")), &r);   // sheet names ignore case

        const QString pfad = env.pfad(QStringLiteral("kunden.xlsx"));
        QString fehler;
        QVERIFY2(m.speichern(pfad, &fehler), qPrintable(fehler));

        const QString wb = fnc_ZipTeil(pfad, QStringLiteral("xl/workbook.xml"));
        QVERIFY2(wb.contains(QStringLiteral("name=\"Kunden\"")), qPrintable(wb));
        QVERIFY2(wb.contains(QStringLiteral("name=\"Links_Seite_\"")), qPrintable(wb));
        QVERIFY(wb.contains(QStringLiteral("activeTab=\"1\"")));
        const QString texte = fnc_ZipTeil(pfad, QStringLiteral("xl/sharedStrings.xml"));
        QVERIFY2(texte.contains(QStringLiteral("Müller &amp; Söhne &lt;GmbH&gt;")), qPrintable(texte));
        const QString s1 = fnc_ZipTeil(pfad, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(s1.contains(QStringLiteral("<v>45366</v>")), qPrintable(s1));   // 15.03.2024 as a date serial
        QVERIFY(s1.contains(QStringLiteral("<v>42</v>")));
        QVERIFY(!s1.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        QVERIFY(s1.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"30")));
        QVERIFY(s1.contains(QStringLiteral("r=\"E2\"")));   // the framed blank cell exists
        const QString stile = fnc_ZipTeil(pfad, QStringLiteral("xl/styles.xml"));
        QCOMPARE(fnc_ZellFormat(pfad, 1, QStringLiteral("B2")).id, 14);   // the built-in short date
        QVERIFY(stile.contains(QStringLiteral("<b/>")));
        QVERIFY(stile.contains(QStringLiteral("thin")));
    }

    // Dates are written with the file format's built-in short date (and
    // short date with time), which every spreadsheet program shows in its
    // user's regional form, never with a fixed day-month-year pattern;
    // whatever locale the program runs under, the file is the same.
    void datumsZellenImKurzdatum_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<int>("fett");
        QTest::addColumn<int>("formatNummer");
        QTest::addColumn<int>("erwartet");
        const int kein = ZellStil::kKeinFormat;
        QTest::newRow("date") << QVariant(QDate(2026, 12, 15)) << 0 << kein << 14;
        QTest::newRow("date, bold") << QVariant(QDate(2026, 12, 15)) << 1 << kein << 14;
        QTest::newRow("date at midnight") << QVariant(QDateTime(QDate(2026, 12, 15), QTime(0, 0))) << 0 << kein << 14;
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 12, 15), QTime(9, 30))) << 0 << kein << 22;
        QTest::newRow("date with time format")
            << QVariant(QDateTime(QDate(2026, 12, 15), QTime(0, 0))) << 0 << int(ZellStil::kKurzdatumZeit) << 22;
        QTest::newRow("number") << QVariant(2.5) << 0 << kein << 0;
    }
    void datumsZellenImKurzdatum()
    {
        QFETCH(QVariant, wert);
        QFETCH(int, fett);
        QFETCH(int, formatNummer);
        QFETCH(int, erwartet);
        TestUmgebung env;
        Arbeitsmappe m;
        ZellStil stil;
        stil.fett = fett != 0;
        stil.formatNummer = formatNummer;
        m.blatt(QStringLiteral("Blatt")).schreibe(1, 2, wert, stil);
        const QString pfad = env.pfad(QStringLiteral("datum.xlsx"));
        QString fehler;
        QVERIFY2(m.speichern(pfad, &fehler), qPrintable(fehler));
        const ZellFormat f = fnc_ZellFormat(pfad, 1, QStringLiteral("C2"));
        QCOMPARE(f.id, erwartet);
        QVERIFY2(!fnc_ZipTeil(pfad, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("<numFmt ")),
                 qPrintable(f.code));
    }

    void ungueltigeZelleSchreibtNichts()
    {
        TestUmgebung env;
        Arbeitsmappe m;
        m.blatt(QStringLiteral("A")).schreibeZahl(1048576, 0, 1);
        const QString pfad = env.pfad(QStringLiteral("zu_gross.xlsx"));
        QString fehler;
        QVERIFY(!m.speichern(pfad, &fehler));
        QVERIFY(!fehler.isEmpty());
        QVERIFY(!QFile::exists(pfad));
    }

    void uebergabeAnDasTabellenprogramm()
    {
        TestUmgebung env;
        QStringList geöffnet;
        bool startGelingt = true;
        setzeTabellenÖffner([&](const QString& p) { geöffnet << p; return startGelingt; });

        // Before any export there is nothing to end.
        QCOMPARE(fnc_ActivateExcel(), -1);

        const QString pfad = fnc_NeuerExcelPfad(QStringLiteral("Historie"));
        QVERIFY(pfad.endsWith(QStringLiteral(".xlsx")));
        Arbeitsmappe& m = fnc_OpenExcelWorkbook(pfad);
        QCOMPARE(gExcelWorkbook.get(), &m);
        m.blatt(QStringLiteral("Right")).schreibeZahl(0, 0, 1.5);
        QVERIFY2(fnc_ExcelAnzeigen(), qPrintable(fnc_ExcelFehlerText()));
        QCOMPARE(geöffnet, QStringList{QFileInfo(pfad).absoluteFilePath()});
        QVERIFY(QFile::exists(pfad));
        // The next export gets a file of its own.
        QVERIFY(fnc_NeuerExcelPfad(QStringLiteral("Historie")) != pfad);
        // Closing an export window: nothing to quit, the close goes through.
        QCOMPARE(fnc_ActivateExcel(), -1);

        QVERIFY(fnc_ExcelÖffnenFehler().isEmpty());

        // No program takes the file: it is written all the same, and the
        // failed open has a reason of its own.
        startGelingt = false;
        fnc_OpenExcelWorkbook(env.pfad(QStringLiteral("b.xlsx"))).blatt(QStringLiteral("x"));
        QVERIFY(fnc_ExcelAnzeigen());
        QVERIFY(QFile::exists(env.pfad(QStringLiteral("b.xlsx"))));
        QVERIFY(fnc_ExcelFehlerText().isEmpty());
        QVERIFY(!fnc_ExcelÖffnenFehler().isEmpty());

        // The file cannot be written: the program is not started at all.
        geöffnet.clear();
        startGelingt = true;
        fnc_OpenExcelWorkbook(env.pfad(QStringLiteral("fehlt/c.xlsx"))).blatt(QStringLiteral("x"));
        QVERIFY(!fnc_ExcelAnzeigen());
        QVERIFY(!fnc_ExcelFehlerText().isEmpty());
        QVERIFY(geöffnet.isEmpty());
    }

    // The desktop's opener as it is, with stand-ins for xdg-open on the path:
    // its complaint or its exit code when it fails, success when it opens,
    // and a program that is still coming up after the wait counts as opened
    // without the wait running on.
    void desktopOeffnen_data()
    {
        QTest::addColumn<QString>("skript");   // empty: no xdg-open at all
        QTest::addColumn<bool>("geöffnet");
        QTest::addColumn<QString>("grund");
        QTest::newRow("opened") << "exit 0" << true << "";
        QTest::newRow("no program, with its words")
            << "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3" << false
            << "xdg-open: no method available for opening '%1'";
        QTest::newRow("no program, silent") << "exit 4" << false << "xdg-open: the action failed";
        QTest::newRow("still starting") << "sleep 5" << true << "";
        QTest::newRow("no xdg-open") << "" << false << "*";
    }
    void desktopOeffnen()
    {
        QFETCH(QString, skript);
        QFETCH(bool, geöffnet);
        QFETCH(QString, grund);
        TestUmgebung env;
        const QString bin = env.pfad(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        if (!skript.isEmpty()) {
            QFile f(bin + QStringLiteral("/xdg-open"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(("#!/bin/sh\n" + skript + "\n").toUtf8());
            f.close();
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QByteArray alterPfad = qgetenv("PATH");
        qputenv("PATH", skript.isEmpty() ? QFile::encodeName(bin) : QFile::encodeName(bin) + ":" + alterPfad);
        const QString datei = env.pfad(QStringLiteral("liste.xlsx"));
        QString warum;
        QElapsedTimer uhr;
        uhr.start();
        const bool ergebnis = fnc_DesktopÖffnen(datei, &warum, 500);
        const qint64 dauer = uhr.elapsed();
        qputenv("PATH", alterPfad);
        QCOMPARE(ergebnis, geöffnet);
        if (grund == QStringLiteral("*"))
            QVERIFY2(!warum.isEmpty(), "no reason");
        else
            QCOMPARE(warum, grund.contains(QStringLiteral("%1")) ? grund.arg(datei) : grund);
        QVERIFY2(dauer < 4000, qPrintable(QString::number(dauer)));   // never waits for the program itself
    }
};

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
