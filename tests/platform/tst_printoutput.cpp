// The print layer: PDF files written whole or not at all, the redirection
// tests use in place of the preview and the printer, the current printer.
#include "platform/ui/druckausgabe.h"
#include "support/pdftext.h"
#include "support/testsupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QtTest>

// Each slot builds its own QTextDocument and, where it writes files, its own TestUmgebung, whose
// pfad() gives the paths. Redirection and the current printer are process-wide settings, and
// cleanup() resets them after every slot.
class TestPrintOutput : public QObject {
    Q_OBJECT

    static void dokument(QTextDocument& doc, const QString& text)
    {
        // The heading carries the marker text a test looks for in the PDF. The fixed line with
        // umlauts checks that non-ASCII text comes back unchanged through fnc_PdfText.
        doc.setHtml(QStringLiteral("<h1>%1</h1><p>Zeile mit Umlauten: Prüfer Größe</p>").arg(text));
    }

private slots:
    void cleanup()
    {
        // Resets both settings so that a slot that set them, or stopped midway, does not change
        // what the next slot sees. The last slot relies on running without redirection.
        fnc_DruckAusgabeUmleiten({});
        fnc_SetAktuellerDrucker(QString());
    }

    void pdfWirdGeschriebenUndIstLesbar()
    {
        TestUmgebung env;
        QTextDocument doc;
        dokument(doc, QStringLiteral("Deckblatt 17"));
        const QString datei = env.pfad(QStringLiteral("a.pdf"));
        // The PDF is read back as text, so the check covers the content and not just that a file
        // exists.
        QVERIFY(fnc_DokumentAusgeben(doc, DruckZiel::Pdf, QStringLiteral("Titel"), datei));
        const QString text = fnc_PdfText(datei);
        QVERIFY2(text.contains(QStringLiteral("Deckblatt 17")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Prüfer Größe")));
    }

    void pdfOhneSchreibbarenZielGibtFalsch()
    {
        TestUmgebung env;
        QTextDocument doc;
        dokument(doc, QStringLiteral("neu"));
        QVERIFY(!fnc_DokumentAusgeben(doc, DruckZiel::Pdf, QStringLiteral("T"),
                                      env.pfad(QStringLiteral("fehlt/a.pdf"))));
        // A failed write leaves no file behind at the target path.
        QVERIFY(!QFile::exists(env.pfad(QStringLiteral("fehlt/a.pdf"))));
        // An empty target path is refused as well.
        QVERIFY(!fnc_DokumentAusgeben(doc, DruckZiel::Pdf, QStringLiteral("T"), QString()));

        // A target that cannot be replaced (a folder of that name) stays as it was.
        const QString ordner = env.pfad(QStringLiteral("b.pdf"));
        // b.pdf becomes a folder with a child folder in it, so the target name is taken by a
        // folder that is not empty.
        QVERIFY(QDir().mkpath(ordner + QStringLiteral("/innen")));
        QVERIFY(!fnc_DokumentAusgeben(doc, DruckZiel::Pdf, QStringLiteral("T"), ordner));
        // The refused write left the folder and its content in place.
        QVERIFY(QFileInfo(ordner + QStringLiteral("/innen")).isDir());
        // A folder below a file.
        QFile datei(env.pfad(QStringLiteral("datei")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        // The parent of this path is a plain file, so no file can be created below it.
        QVERIFY(!fnc_DokumentAusgeben(doc, DruckZiel::Pdf, QStringLiteral("T"), env.pfad(QStringLiteral("datei/a.pdf"))));
    }

    void umleitungNummeriertVorschauUndDrucker()
    {
        TestUmgebung env;
        const QString ordner = env.pfad(QStringLiteral("aus"));
        // From here on, preview and printer output goes into this folder as PDF files, counted per
        // target. Two previews give vorschau_1 and vorschau_2, and the later printer job gives
        // drucker_1.
        fnc_DruckAusgabeUmleiten(ordner);
        QTextDocument doc;
        dokument(doc, QStringLiteral("eins"));
        QVERIFY(fnc_DokumentAusgeben(doc, DruckZiel::Vorschau, QStringLiteral("T")));
        dokument(doc, QStringLiteral("zwei"));
        QVERIFY(fnc_DokumentAusgeben(doc, DruckZiel::Vorschau, QStringLiteral("T")));

        // No current printer: nothing printed.
        fnc_SetAktuellerDrucker(QString());
        // With redirection on but no current printer, the call still fails and writes nothing.
        // That is why three outputs are listed below, not four.
        QVERIFY(!fnc_DokumentAusgeben(doc, DruckZiel::Drucker, QStringLiteral("T")));
        fnc_SetAktuellerDrucker(QStringLiteral("Testdrucker"));
        QCOMPARE(fnc_AktuellerDrucker(), QStringLiteral("Testdrucker"));
        dokument(doc, QStringLiteral("drei"));
        QVERIFY(fnc_DokumentAusgeben(doc, DruckZiel::Drucker, QStringLiteral("T")));

        const QStringList aus = fnc_UmgeleiteteAusgaben();
        QCOMPARE(aus.size(), 3);
        QCOMPARE(QFileInfo(aus[0]).fileName(), QStringLiteral("vorschau_1.pdf"));
        QCOMPARE(QFileInfo(aus[1]).fileName(), QStringLiteral("vorschau_2.pdf"));
        QCOMPARE(QFileInfo(aus[2]).fileName(), QStringLiteral("drucker_1.pdf"));
        QVERIFY(fnc_PdfText(aus[0]).contains(QStringLiteral("eins")));
        QVERIFY(fnc_PdfText(aus[1]).contains(QStringLiteral("zwei")));
        QVERIFY(fnc_PdfText(aus[2]).contains(QStringLiteral("drei")));

        // A new redirection starts the numbering and the list anew.
        fnc_DruckAusgabeUmleiten(ordner);
        // Redirecting again, even to the same folder, empties the list.
        QVERIFY(fnc_UmgeleiteteAusgaben().isEmpty());
        QVERIFY(fnc_DokumentAusgeben(doc, DruckZiel::Vorschau, QStringLiteral("T")));
        QCOMPARE(QFileInfo(fnc_UmgeleiteteAusgaben().value(0)).fileName(), QStringLiteral("vorschau_1.pdf"));
    }

    // A long document runs over several pages, each numbered by the pattern;
    // without a pattern the pages carry "n / m".
    void seitenzahlenNachMuster()
    {
        TestUmgebung env;
        QTextDocument doc;
        QString html;
        for (int i = 1; i <= 150; ++i)
            html += QStringLiteral("<p>Zeile %1</p>").arg(i);
        doc.setHtml(html);
        const QString datei = env.pfad(QStringLiteral("lang.pdf"));
        QVERIFY(fnc_DokumentAusgeben(doc, DruckZiel::Pdf, QStringLiteral("T"), datei,
                                     QStringLiteral("Seite %1 von %2")));
        const QString text = fnc_PdfText(datei);
        // The number of form feeds in the extracted text is taken as the page count.
        const int seiten = text.count(QLatin1Char('\f'));
        QVERIFY2(seiten >= 2, qPrintable(text.left(200)));
        QVERIFY(text.contains(QStringLiteral("Seite 1 von %1").arg(seiten)));
        // Both %1 markers are filled with the same value: with 3 pages this expects "Seite 3 von
        // 3", the last page.
        QVERIFY(text.contains(QStringLiteral("Seite %1 von %1").arg(seiten)));
        QVERIFY(text.contains(QStringLiteral("Zeile 150")));

        // The same path is written again without a pattern, replacing the earlier file.
        QVERIFY(fnc_DokumentAusgeben(doc, DruckZiel::Pdf, QStringLiteral("T"), datei));
        // (pdftotext sets "1 / 5" without its blanks)
        const QString ohneMuster = fnc_PdfText(datei).remove(QLatin1Char(' '));
        // With the blanks removed, the last page's "3 / 3" is expected as "3/3" on a line of its
        // own.
        QVERIFY2(ohneMuster.contains(QStringLiteral("\n1/%1\n").arg(seiten)), qPrintable(ohneMuster.right(300)));
    }

    void druckerOhneUmleitungUndUnbekannterNameDrucktNichts()
    {
        // The printer name is not expected to exist, and cleanup() has cleared any redirection, so
        // nothing can be printed.
        fnc_SetAktuellerDrucker(QStringLiteral("gibt_es_nicht_4711"));
        QTextDocument doc;
        dokument(doc, QStringLiteral("x"));
        QVERIFY(!fnc_DokumentAusgeben(doc, DruckZiel::Drucker, QStringLiteral("T")));
    }
};

QTEST_MAIN(TestPrintOutput)
#include "tst_printoutput.moc"
