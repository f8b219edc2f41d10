// Spreadsheet export: the file's contents, numbers with a point under a German
// locale, and the hand-over to the spreadsheet program without launching one.
#include "platform/locale_setup.h"
#include "platform/spreadsheet.h"
#include "support/mappenformat.h"
#include "support/ohneroot.h"
#include "support/testsupport.h"
#include "support/xdgattrappe.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <xlsxwriter.h>
#include <cerrno>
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
        AppError fehler(0, QString());
        QVERIFY2(m.speichern(pfad, &fehler), qPrintable(fehler.beschreibung()));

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
        AppError fehler(0, QString());
        QVERIFY2(m.speichern(pfad, &fehler), qPrintable(fehler.beschreibung()));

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
        AppError fehler(0, QString());
        QVERIFY2(m.speichern(pfad, &fehler), qPrintable(fehler.beschreibung()));
        const ZellFormat f = fnc_ZellFormat(pfad, 1, QStringLiteral("C2"));
        QCOMPARE(f.id, erwartet);
        QVERIFY2(!fnc_ZipTeil(pfad, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("<numFmt ")),
                 qPrintable(f.code));
    }

    // A workbook that cannot be written leaves no file and says why by its
    // kind: the system's error where the file cannot be created, the
    // writer's code otherwise; the writer's own words go to the log.
    void mappeNichtGeschrieben_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("systemCode");
        QTest::addColumn<int>("mappenCode");
        QTest::newRow("folder not writable") << "schreibgeschützt" << int(EACCES) << 0;
        QTest::newRow("path through a file") << "datei/mappe.xlsx" << int(ENOTDIR) << 0;
        QTest::newRow("folder missing") << "fehlt/mappe.xlsx" << int(ENOENT) << 0;
        QTest::newRow("link into a missing folder") << "verknüpfung" << int(ENOENT) << 0;
        QTest::newRow("no file name") << "" << int(ENOENT) << 0;
        QTest::newRow("cell outside the sheet") << "zu_gross.xlsx" << 0 << int(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    }
    void mappeNichtGeschrieben()
    {
        QFETCH(QString, fall);
        QFETCH(int, systemCode);
        QFETCH(int, mappenCode);
        if (fall == QStringLiteral("schreibgeschützt"))
            OHNE_ROOT_AUSFUEHREN();
        TestUmgebung env;
        Arbeitsmappe m;
        m.blatt(QStringLiteral("A")).schreibeZahl(fall == QLatin1String("zu_gross.xlsx") ? 1048576 : 0, 0, 1);
        QFile(env.pfad(QStringLiteral("datei"))).open(QIODevice::WriteOnly);
        QVERIFY(QFile::link(env.pfad(QStringLiteral("fehlt/ziel.xlsx")), env.pfad(QStringLiteral("verknüpfung"))));
        const QString ordner = env.pfad(QStringLiteral("nur_lesen"));
        QVERIFY(QDir().mkpath(ordner));
        QVERIFY(QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner));
        auto zurück = qScopeGuard(
            [&] { QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        const QString pfad = fall.isEmpty() ? QString()
                             : fall == QStringLiteral("schreibgeschützt") ? ordner + QStringLiteral("/mappe.xlsx")
                                                                          : env.pfad(fall);
        // The writer's words and code in the log.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("^tamrix408: workbook .* not written: writer error %1: %2")
                .arg(systemCode ? int(LXW_ERROR_CREATING_XLSX_FILE) : mappenCode)
                .arg(QRegularExpression::escape(QString::fromUtf8(
                    lxw_strerror(lxw_error(systemCode ? int(LXW_ERROR_CREATING_XLSX_FILE) : mappenCode)))))));
        if (systemCode)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^tamrix408: workbook .*: the system: ") +
                                                    QRegularExpression::escape(fnc_SystemWorte(systemCode)) + u'$'));
        AppError fehler(0, QString());
        QVERIFY(!m.speichern(pfad, &fehler));
        QCOMPARE(fehler.systemCode(), systemCode);
        QCOMPARE(fehler.mappenCode(), mappenCode);
        QVERIFY(pfad.isEmpty() || !QFileInfo::exists(pfad));
        QVERIFY(!QFileInfo::exists(env.pfad(QStringLiteral("fehlt/ziel.xlsx"))));
    }

    void uebergabeAnDasTabellenprogramm()
    {
        TestUmgebung env;
        QStringList geöffnet;
        std::optional<AppError> grund;
        setzeTabellenÖffner([&](const QString& p) {
            geöffnet << p;
            return grund;
        });

        // Before any export there is nothing to end.
        QCOMPARE(fnc_ActivateExcel(), -1);

        const QString pfad = fnc_NeuerExcelPfad(QStringLiteral("Historie"));
        QVERIFY(pfad.endsWith(QStringLiteral(".xlsx")));
        Arbeitsmappe& m = fnc_OpenExcelWorkbook(pfad);
        QCOMPARE(gExcelWorkbook.get(), &m);
        m.blatt(QStringLiteral("Right")).schreibeZahl(0, 0, 1.5);
        QVERIFY(fnc_ExcelAnzeigen());
        QCOMPARE(geöffnet, QStringList{QFileInfo(pfad).absoluteFilePath()});
        QVERIFY(QFile::exists(pfad));
        // The next export gets a file of its own.
        QVERIFY(fnc_NeuerExcelPfad(QStringLiteral("Historie")) != pfad);
        // Closing an export window: nothing to quit, the close goes through.
        QCOMPARE(fnc_ActivateExcel(), -1);

        QVERIFY(!fnc_ExcelÖffnenFehler());

        // No program takes the file: it is written all the same, and the
        // failed open has the opener's reason.
        grund = AppError(fehler::kPfadFehler, QStringLiteral("x")).mitÖffnerCode(öffnerCode::kKeinProgramm);
        fnc_OpenExcelWorkbook(env.pfad(QStringLiteral("b.xlsx"))).blatt(QStringLiteral("x"));
        QVERIFY(fnc_ExcelAnzeigen());
        QVERIFY(QFile::exists(env.pfad(QStringLiteral("b.xlsx"))));
        QVERIFY(!fnc_ExcelFehler());
        QVERIFY(fnc_ExcelÖffnenFehler());
        QCOMPARE(fnc_ExcelÖffnenFehler()->öffnerCode(), öffnerCode::kKeinProgramm);

        // The file cannot be written: the program is not started at all, and
        // the reason of the open before is gone.
        geöffnet.clear();
        grund.reset();
        fnc_OpenExcelWorkbook(env.pfad(QStringLiteral("fehlt/c.xlsx"))).blatt(QStringLiteral("x"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^tamrix408: workbook .*")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^tamrix408: workbook .*")));
        QVERIFY(!fnc_ExcelAnzeigen());
        QVERIFY(fnc_ExcelFehler());
        QCOMPARE(fnc_ExcelFehler()->systemCode(), ENOENT);
        QVERIFY(!fnc_ExcelÖffnenFehler());
        QVERIFY(geöffnet.isEmpty());

        // No workbook begun: nothing is written, the program's own fault.
        gExcelWorkbook.reset();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^tamrix408: workbook .*no workbook")));
        QVERIFY(!fnc_ExcelAnzeigen());
        QCOMPARE(fnc_ExcelFehler()->mappenCode(), int(LXW_ERROR_NULL_PARAMETER_IGNORED));
        QVERIFY(geöffnet.isEmpty());
    }

    // The desktop's opener as it is, with stand-ins for xdg-open on the path:
    // the kind of its failure by its exit code (its English words in the
    // description and, with the code, in the log), none when it opens, and
    // none for a program that is still coming up when the wait ends, without
    // the wait running on until it is up.
    void desktopOeffnen_data()
    {
        QTest::addColumn<QString>("skript");   // empty: no xdg-open at all; "weiter": still starting
        QTest::addColumn<int>("öffner");       // its exit code; 0: opened; -1: no folder for its report
        QTest::addColumn<QString>("worte");    // its words as the description holds them; %1 the file; *: the shell's
        // The folder for xdg-open's report is made at the process's first
        // hand-over, and again at the next while it could not be made: this
        // row comes first.
        QTest::newRow("no folder for its report") << "exit 0" << -1 << "";
        QTest::newRow("opened") << "exit 0" << 0 << "";
        for (const int code : {öffnerCode::kAufruf, öffnerCode::kDateiFehlt, öffnerCode::kKeinProgramm,
                               öffnerCode::kFehlgeschlagen})
            QTest::addRow("exit %d, with its words", code) << XdgAttrappe::skriptMitCode(code) << code
                                                           << XdgAttrappe::worte(code);
        QTest::newRow("exit 4, silent") << "exit 4" << 4 << "xdg-open: the action failed";
        QTest::newRow("exit 5, silent") << "exit 5" << 5 << "xdg-open: exit code 5";
        QTest::newRow("still starting") << "weiter" << 0 << "";
        QTest::newRow("no xdg-open") << "" << int(öffnerCode::kNichtGefunden) << "*";
    }
    void desktopOeffnen()
    {
        QFETCH(QString, skript);
        QFETCH(int, öffner);
        QFETCH(QString, worte);
        TestUmgebung env;
        // Still starting: it ends at the test's go only, after the call, or
        // once the test's folder is gone (the go may come just before the
        // folder goes), and after half a minute at the latest, so that it
        // never outlives the test for long.
        const QString weiter = env.pfad(QStringLiteral("weiter"));
        const bool läuftNoch = skript == QLatin1String("weiter");
        if (läuftNoch)
            skript = QStringLiteral("n=0; while [ ! -e '%1' ] && [ -d '%2' ] && [ $n -lt 600 ]; "
                                    "do sleep 0.05; n=$((n + 1)); done")
                         .arg(weiter, QFileInfo(weiter).absolutePath());
        auto los = qScopeGuard([&] { QFile(weiter).open(QIODevice::WriteOnly); });
        XdgAttrappe attrappe(env.pfad(QStringLiteral("bin")), skript);
        QVERIFY(attrappe.ok());
        // No folder for its report: the folder for temporary files is a file.
        const QByteArray alterTmp = qgetenv("TMPDIR");
        const bool tmpGesetzt = qEnvironmentVariableIsSet("TMPDIR");
        auto tmpZurück = qScopeGuard([&] {
            if (tmpGesetzt)
                qputenv("TMPDIR", alterTmp);
            else
                qunsetenv("TMPDIR");
        });
        if (öffner < 0) {
            QVERIFY(QFile(env.pfad(QStringLiteral("kein_tmp"))).open(QIODevice::WriteOnly));
            qputenv("TMPDIR", QFile::encodeName(env.pfad(QStringLiteral("kein_tmp"))));
        }
        const QString datei = env.pfad(QStringLiteral("liste.xlsx"));
        const QString erwartet = QString(worte).replace(QStringLiteral("%1"), datei);
        if (öffner > 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
                QStringLiteral("^tamrix408: xdg-open did not open %1: exit code %2: %3$")
                    .arg(QRegularExpression::escape(datei)).arg(öffner)
                    .arg(worte == QLatin1String("*") ? QStringLiteral(".+") : QRegularExpression::escape(erwartet))));
        else if (öffner < 0)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^tamrix408: .* no folder for its report")));
        // Long enough for any stand-in that ends to report.
        const std::optional<AppError> grund = fnc_DesktopÖffnen(datei, läuftNoch ? 500 : 30000);
        if (öffner == 0) {
            QVERIFY2(!grund, qPrintable(grund ? grund->beschreibung() : QString()));
            return;
        }
        QVERIFY(grund);
        if (öffner < 0) {
            QCOMPARE(grund->systemCode(), ENOTDIR);
            return;
        }
        QCOMPARE(grund->öffnerCode(), öffner);
        QCOMPARE(grund->öffnerText(), grund->beschreibung());
        if (worte == QLatin1String("*"))
            QVERIFY(!grund->beschreibung().isEmpty());
        else
            QCOMPARE(grund->beschreibung(), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
