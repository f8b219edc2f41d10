// The help window: pages by language and by window, F1, and a missing help.
#include "platform/ui/helpwindow.h"
#include "support/testsupport.h"
#include "support/ui/aktivieren.h"
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

// Each test gets a fresh test environment, and the help window is closed and torn down after it.
class TestHelpWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void init() { env = std::make_unique<TestUmgebung>(); }
    void cleanup()
    {
        if (HilfeFenster* f = fnc_HilfeFenster())
            f->close();
        // The tests run without an event loop, so deferred deletions would pile up; they are
        // carried out here, before the environment goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        env.reset();
    }

    void seiteMitTitel_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("titel");
        QTest::newRow("index de") << 1 << "index.html" << QString::fromUtf8("tamrix 408 – Hilfe");
        // Language 0 shows the German pages, like language 1.
        QTest::newRow("index, language 0") << 0 << "index.html" << QString::fromUtf8("tamrix 408 – Hilfe");
        QTest::newRow("index en") << 2 << "index.html" << QString::fromUtf8("tamrix 408 – Help");
        QTest::newRow("main de") << 1 << "main.html" << "Das Hauptfenster";
        QTest::newRow("measuring en") << 2 << "measuring.html" << "Measuring (FCE)";
        // An unknown page falls back to the contents page of the given language.
        QTest::newRow("unknown page: contents") << 2 << "nope.html" << QString::fromUtf8("tamrix 408 – Help");
    }
    void seiteMitTitel()
    {
        QFETCH(int, sprache);
        QFETCH(QString, seite);
        QFETCH(QString, titel);
        fnc_HilfeZeigen(sprache, seite);
        HilfeFenster* f = fnc_HilfeFenster();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->windowTitle(), titel);
        QCOMPARE(f->browser->documentTitle(), titel);
        QVERIFY(!f->browser->toPlainText().trimmed().isEmpty());
        // Showing a page must not raise any message through the environment.
        QVERIFY(env->msg().count() == 0);
    }

    // Every page exists in both languages and every link in it leads to a page.
    void alleSeitenUndLinks()
    {
        for (const QString& sprache : {QStringLiteral("de"), QStringLiteral("en")}) {
            const QString dir = fnc_HilfeVerzeichnis(sprache);
            QVERIFY2(!dir.isEmpty(), qPrintable(sprache));
            const QStringList seiten = QDir(dir).entryList({QStringLiteral("*.html")});
            // Each language folder holds exactly 11 pages; a page added in one folder only breaks
            // this or the check further down.
            QCOMPARE(seiten.size(), 11);
            for (const QString& s : seiten) {
                QFile f(QDir(dir).filePath(s));
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString html = QString::fromUtf8(f.readAll());
                QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(s));
                // Only links with no '#' in them match, so links to anchors, or to a page with an
                // anchor, are not checked here.
                const auto links = QRegularExpression(QStringLiteral("href=\"([^\"#]+)\"")).globalMatch(html);
                for (auto it = links; it.hasNext();) {
                    const QString ziel = it.next().captured(1);
                    QVERIFY2(QFile::exists(QDir(dir).filePath(ziel)), qPrintable(s + " -> " + ziel));
                }
            }
            // The same pages in both languages.
            if (sprache == QLatin1String("en"))
                QCOMPARE(seiten, QDir(fnc_HilfeVerzeichnis("de")).entryList({QStringLiteral("*.html")}));
        }
    }

    void seiteJeFenster_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("seite");
        QTest::newRow("main") << "frmDesktop" << "main.html";
        QTest::newRow("device") << QString::fromUtf8("frmGerät") << "customers.html";
        QTest::newRow("lever arm") << "frmMomentKal" << "calibration.html";
        QTest::newRow("report") << "frmBericht1" << "reports.html";
        // A window name that has no page of its own gets the contents page; so does an empty name.
        QTest::newRow("other") << "frmXyz" << "index.html";
        QTest::newRow("none") << "" << "index.html";
    }
    void seiteJeFenster()
    {
        QFETCH(QString, fenster);
        QFETCH(QString, seite);
        QCOMPARE(fnc_HilfeSeiteFür(fenster), seite);
        // The page for each window must exist in the German folder.
        QVERIFY(QFile::exists(QDir(fnc_HilfeVerzeichnis("de")).filePath(seite)));
    }

    // F1 in a window opens the page of that window; the same window is reused.
    void f1()
    {
        // Static, so the lambda without captures can read it; its value at the time of F1 picks
        // the language.
        static int sprache;   // the program's language, as the help reads it
        sprache = 1;
        fnc_HilfeTasteEinrichten([] { return sprache; });
        // Set to 2 after setting up, so an English title can only come from reading the language
        // when F1 is pressed.
        sprache = 2;   // read when F1 is pressed
        fnc_HilfeTasteEinrichten(nullptr);   // once is enough; twice does no harm
        QWidget w;
        w.setObjectName(QStringLiteral("frmMotorDrehR"));
        auto* edit = new QLineEdit(&w);
        w.show();
        // F1 goes to the line edit, a child of frmMotorDrehR, so the page comes from the top-level
        // window's name.
        QTest::keyClick(edit, Qt::Key_F1);
        HilfeFenster* f = fnc_HilfeFenster();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Direction, running-in, motor and interfaces"));
        // The key is taken for the help and does not reach the edit as text.
        QVERIFY(edit->text().isEmpty());
        fnc_HilfeZeigen(sprache);
        // Showing the help again brings up the same window, not a second one.
        QCOMPARE(fnc_HilfeFenster(), f);
        QCOMPARE(f->windowTitle(), QString::fromUtf8("tamrix 408 – Help"));
        // The window's own button is in the language of the page, here English.
        QCOMPARE(f->pbInhalt->text(), QStringLiteral("&Contents"));
    }

    // Esc puts the help away.
    void escapeCloses()
    {
        fnc_HilfeZeigen(1);
        // QPointer becomes null if the window is deleted, so the check below holds both when Esc
        // deletes it and when Esc only hides it.
        QPointer<HilfeFenster> f = fnc_HilfeFenster();
        QVERIFY(f);
        QVERIFY(fensterAktivieren(f));
        QTest::keyClick(f->browser, Qt::Key_Escape);
        // Waits until the window is hidden or gone, since closing may take event processing.
        QTRY_VERIFY(!f || !f->isVisible());
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
