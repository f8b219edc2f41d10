// Start-up: the settings row read by position with its stop-at-first-failure
// rule, and the splash -> login -> main window road.
#include "platform/database.h"
#include "platform/ordnersperre.h"
#include "platform/ui/window.h"
#include "platform/waits.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "shell/frmLogin.h"
#include "shell/frmSplash.h"
#include "shell/settings.h"
#include "shell/schema.h"
#include "kernel/state.h"
#include "support/dateihalter.h"
#include "support/ohneroot.h"
#include "support/testsupport.h"
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using Zeile = QVariantList;   // positions 0..8, or fewer columns

namespace {

// Sees every time the login window is shown, and when the first came.
class LoginZeuge : public QObject {
public:
    // The clock starts before the filter is installed, so ersteMs counts from the moment the
    // witness is made. The filter is installed on the application, so it sees the events of every
    // object, including a login window that is created only later.
    LoginZeuge()
    {
        m_uhr.start();
        QCoreApplication::instance()->installEventFilter(this);
    }
    // Takes the filter off again, so a witness made on the stack of one test stops watching once
    // that test is over.
    ~LoginZeuge() override { QCoreApplication::instance()->removeEventFilter(this); }
    int gezeigt = 0;
    // Stays -1 as long as no login window has been shown.
    qint64 ersteMs = -1;   // after the witness was made

protected:
    // Never swallows an event, because it always returns false; the witness only watches and does
    // not change how the start behaves.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The count is raised only after the event type, the widget check and the object name have
        // all matched. Because the post-increment compares the old value, ersteMs is set on the
        // first show only: gezeigt goes from 0 to 1 and the time is taken, and later shows just
        // raise the count.
        if (e->type() == QEvent::Show && o->isWidgetType() && o->objectName() == QLatin1String("frmLogin")
            && gezeigt++ == 0)
            ersteMs = m_uhr.elapsed();
        return false;
    }

private:
    QElapsedTimer m_uhr;
};

// A database of the program's schema.
void machDatenbank(const QString& pfad)
{
    auto db = Datenbank::open(pfad, true);
    fnc_SchemaAnwenden(*db);
    // The firm name 'Meier' is what the tests later read back from the splash, which tells them
    // which database file the start used. The database closes when db goes out of scope, so
    // callers that need it again open the file afresh.
    db->execute("UPDATE System SET Firmenname = 'Meier'");
}

// One of the program's schema with a trigger of a foreign one.
void machFremd(const QString& pfad)
{
    // Builds a sound database first, so the file differs from the program's own only by the
    // trigger that follows.
    machDatenbank(pfad);
    auto db = Datenbank::open(pfad);
    // This trigger is not part of the program's schema, and that makes the file foreign. The tests
    // below use such a file as a damaged live database.
    db->execute("CREATE TRIGGER eins AFTER INSERT ON Messwerte_temp BEGIN UPDATE Messwerte_temp"
                " SET IST_P_tamrix = '1,0' WHERE rowid = NEW.rowid; END");
}

// Writes 8192 bytes of 'x'. The result has no database header at all; the file is closed when f is
// destroyed.
void schreibMüll(const QString& pfad)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;
    // Counts calls to the program-end handler. A start that goes on must leave it at 0, and a
    // start that is ended must raise it exactly once.
    int programmEnde = 0;

private slots:
    // Runs before every test function and before each of its data rows, so every row starts in a
    // fresh environment with the counter at zero.
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        programmEnde = 0;
        // The handler only counts instead of ending the process, so a test can check whether, and
        // how often, the program would have ended.
        Fenster::setProgramEndHandler([this] { ++programmEnde; });
    }
    // The order matters here. Windows are unloaded first; then the deferred deletes are flushed,
    // so widgets removed with deleteLater are really gone before the database closes. Only after
    // that is the environment, which holds the database files, released.
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        env.reset();
    }

    void settingsRow_data()
    {
        QTest::addColumn<bool>("tabelle");
        QTest::addColumn<Zeile>("zeile");
        QTest::addColumn<bool>("fehler");
        QTest::addColumn<QString>("produkt");
        QTest::addColumn<int>("kalMin");
        QTest::addColumn<double>("einlzeit2");
        QTest::addColumn<double>("einlW");
        QTest::addColumn<int>("sprache");
        const QVariant N;   // Null
        // Builds a nine-column row: positions 4, 5 and 7 get filler, and the rest come from the
        // parameters. Judged by the expected values, position 0 is the firm, 1 the product, 2 the
        // run-in minutes, 3 einlzeit2, 6 the language and 8 einlW.
        auto z = [&](QVariant p0, QVariant p1, QVariant p2, QVariant p3, QVariant p6, QVariant p8) {
            return Zeile{p0, p1, p2, p3, "x", "y", p6, "z", p8};
        };
        QTest::newRow("vollständig") << true << z("Firma", "tamrix", 12, 10.30, 2, 25.0) << false << "tamrix" << 12
                                     << 10.30 << 25.0 << 2;
        // A table with no row is no error. The values stay zero, and so does the language, unlike
        // every row that expects an error, which all expect language 1.
        QTest::newRow("leere Tabelle") << true << Zeile{} << false << "" << 0 << 0.0 << 0.0 << 0;
        QTest::newRow("Sprache 3") << true << z("F", "P", 5, 7.0, 3, 1.0) << false << "P" << 5 << 7.0 << 1.0 << 3;
        // Null at positions 3 and 8 is no error: einlzeit2 becomes 10.0 and einlW becomes 0.0.
        QTest::newRow("Einlzeit2 und EinlW Null") << true << z("F", "P", 5, N, 1, N) << false << "P" << 5 << 10.0
                                                  << 0.0 << 1;
        // Null language is an error, but what was read before it stays: product P, 5 minutes, 8.15
        // and 3.0. The language ends up at 1.
        QTest::newRow("Sprache Null") << true << z("F", "P", 5, 8.15, N, 3.0) << true << "P" << 5 << 8.15 << 3.0 << 1;
        // A failure at position 0 stops the reading at once. Nothing after it is taken, not even
        // the product.
        QTest::newRow("Firma Null") << true << z(N, "P", 5, 8.0, 2, 3.0) << true << "" << 0 << 0.0 << 0.0 << 1;
        // 40000 is more than the 32767 a signed 16-bit value can hold, so this is an error. The
        // product read before it stays, and the minutes and everything after them stay zero.
        QTest::newRow("Minuten über 16 Bit") << true << z("F", "P", 40000, 8.0, 2, 3.0) << true << "P" << 0 << 0.0
                                             << 0.0 << 1;
        QTest::newRow("Minuten kein Wert") << true << z("F", "P", "abc", 8.0, 2, 3.0) << true << "P" << 0 << 0.0
                                           << 0.0 << 1;
        // 4.5 is taken as 4 without an error, so a half is not rounded up here.
        QTest::newRow("Minuten gerundet") << true << z("F", "P", 4.5, 8.0, 2, 3.0) << false << "P" << 4 << 8.0 << 3.0
                                          << 2;
        // With only seven columns, position 8 is missing. This row expects language 1 even though
        // position 6 holds 2.
        QTest::newRow("keine Spalte 8") << true << Zeile{"F", "P", 5, 9.0, "x", "y", 2} << true << "P" << 5 << 9.0
                                        << 0.0 << 1;
        QTest::newRow("Tabelle fehlt") << false << Zeile{} << true << "" << 0 << 0.0 << 0.0 << 1;
    }
    // Columns are named only c0, c1 and so on, because the reader takes them by position, not by
    // name. An empty row still gets nine columns but no insert, which gives the empty-table case.
    void settingsRow()
    {
        QFETCH(bool, tabelle);
        QFETCH(Zeile, zeile);
        auto db = Datenbank::open(env->pfad("s.db"), true);
        if (tabelle) {
            const int spalten = zeile.isEmpty() ? 9 : zeile.size();
            QStringList namen;
            for (int i = 0; i < spalten; ++i)
                namen << QString("c%1").arg(i);
            db->execute("CREATE TABLE System (" + namen.join(',') + ")");
            if (!zeile.isEmpty()) {
                // One placeholder for each value in the row.
                QStringList fragen(spalten, "?");
                db->execute("INSERT INTO System VALUES (" + fragen.join(',') + ")",
                            Params(zeile.begin(), zeile.end()));
            }
        }
        SystemZeile z = fnc_SystemEinstellungenLesen(*db);
        QTEST(z.fehler, "fehler");
        QTEST(gProduktName, "produkt");
        QTEST(gKalEinlaufMin, "kalMin");
        // Checked in every row: the remaining run-in time starts equal to the calibration run-in
        // minutes.
        QCOMPARE(gEinlaufRestMin, gKalEinlaufMin);
        QTEST(gEinlzeit2, "einlzeit2");
        QTEST(gEinlW, "einlW");
        QTEST(gSprache, "sprache");
    }

    void splashLoginMainWindow()
    {
        auto& splash = form<frmSplash>();
        QCOMPARE(gInitFehler, 0);
        // The test environment brings no database file, so loading the splash has to create it
        // with the program's tables, and on a new file the language is 1.
        QVERIFY(QFile::exists(env->pfad("Tamrix408.mdb")));
        QVERIFY(gDatenbank);
        QVERIFY(gDatenbank->hasTable("System"));
        QVERIFY(gDatenbank->hasTable("Interface"));
        QVERIFY(gDatenbank->hasTable("SecondInterface"));
        QCOMPARE(gSprache, 1);
        QCOMPARE(splash.lblProductName->text(), gProduktName);
        QVERIFY(splash.tiFormVisible->isActive());
        QCOMPARE(splash.tiFormVisible->interval(), skaliert(2000));
        splash.Show();

        // Calls the timer's slot directly instead of waiting 2000 ms. The slot stops the timer,
        // loads the login and disables the splash.
        splash.tiFormVisible_Timer();
        QVERIFY(!splash.tiFormVisible->isActive());
        QVERIFY(istGeladen<frmLogin>());
        QVERIFY(!splash.isEnabled());
        auto& login = form<frmLogin>();
        QCOMPARE(login.windowTitle(), QString("Anmeldung"));

        // An empty name is refused with a message; a name is taken without
        // the blanks around it.
        login.pbOK->click();
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, QString("Ungültige Anmeldung! Bitte versuchen Sie es noch einmal!"));
        QCOMPARE(env->msg().last().title, QString("Anmeldung"));
        QVERIFY(istGeladen<frmLogin>());

        login.txtUserName->setText(" Anna ");
        // Return in the name field goes the same way as OK. The blanks are dropped, the splash and
        // the login are unloaded, and the main window shows the name.
        QTest::keyClick(login.txtUserName, Qt::Key_Return);
        QVERIFY(!istGeladen<frmSplash>());
        QVERIFY(!istGeladen<frmLogin>());
        QVERIFY(istGeladen<frmDesktop>());
        QCOMPARE(gPrüfer, QString("Anna"));
        QCOMPARE(form<frmDesktop>().txtPrüfer->text(), QString("Anna"));
        QCOMPARE(gAppAktiv, -1);
        // Lets posted events run, so a queued program end would show up in the counter.
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, 0);
    }

    // The name goes into every protocol: blanks around it are dropped, and a
    // name of blanks only is refused like an empty one (the message in the
    // language of the program; none for a language other than 1 or 2).
    void loginName_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("name");   // empty: refused
        QTest::addColumn<QString>("meldung");
        const QString de = "Ungültige Anmeldung! Bitte versuchen Sie es noch einmal!";
        const QString en = "Invalid registration! Please try it again!";
        QTest::newRow("empty") << "" << 1 << "" << de;
        QTest::newRow("one blank") << " " << 1 << "" << de;
        QTest::newRow("blanks and tabs, English") << "  \t  " << 2 << "" << en;
        // No-break spaces count as blanks too, so this input is refused like an empty one.
        QTest::newRow("no-break spaces") << QString::fromUtf8("\u00a0\u00a0") << 1 << "" << de;
        // Still refused, but with language 3 no message box is shown at all.
        QTest::newRow("blanks, language 3: no message") << "   " << 3 << "" << "";
        QTest::newRow("blanks around the name") << "  Anna Berg \t" << 1 << "Anna Berg" << "";
        QTest::newRow("name as typed") << "Anna" << 2 << "Anna" << "";
    }
    void loginName()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, name);
        QFETCH(QString, meldung);
        form<frmSplash>().Show();
        QFETCH(int, sprache);
        // Set after the splash has loaded, because loading it reads the settings and overwrites
        // gSprache; the message language is taken from this value.
        gSprache = sprache;
        form<frmSplash>().tiFormVisible_Timer();
        auto& login = form<frmLogin>();
        // A marker value: a refused login must leave gPrüfer exactly as it was.
        gPrüfer = "vorher";
        login.txtUserName->setText(eingabe);
        login.pbOK->click();
        if (name.isEmpty()) {
            QVERIFY(istGeladen<frmLogin>());
            QVERIFY(!istGeladen<frmDesktop>());
            QCOMPARE(gPrüfer, QString("vorher"));
            QCOMPARE(env->msg().count(), meldung.isEmpty() ? 0 : 1);
            if (!meldung.isEmpty()) {
                QCOMPARE(env->msg().last().prompt, meldung);
                QCOMPARE(mb::icon(env->msg().last().style), int(mb::Critical));
            }
            // Accepts the field either cleared or still holding the blanks; only a non-blank
            // leftover would fail.
            QVERIFY(login.txtUserName->text().trimmed().isEmpty());
        } else {
            QVERIFY(!istGeladen<frmLogin>());
            QCOMPARE(gPrüfer, name);
            QCOMPARE(form<frmDesktop>().txtPrüfer->text(), name);
            QCOMPARE(env->msg().count(), 0);
        }
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, 0);
    }

    void cancelAndCloseBoxEndTheProgram_data()
    {
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Schließfeld") << true;
    }
    void cancelAndCloseBoxEndTheProgram()
    {
        QFETCH(bool, schliessfeld);
        form<frmSplash>().Show();
        form<frmSplash>().tiFormVisible_Timer();
        auto& login = form<frmLogin>();
        // The close box and Escape both have to end the program exactly once, and neither may ask
        // whether to exit first.
        if (schliessfeld)
            login.close();
        else
            QTest::keyClick(login.txtUserName, Qt::Key_Escape);
        QVERIFY(!istGeladen<frmLogin>());
        QVERIFY(!istGeladen<frmSplash>());
        // The end may be posted, so events are processed before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, 1);
        QCOMPARE(env->msg().count(), 0);   // no exit question
    }

    void unusableDatabaseEndsStartup()
    {
        QFile f(env->pfad("Tamrix408.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of junk as the live file make the start fail while the splash is loading.
        f.write(QByteArray(4096, 'x'));
        f.close();
        form<frmSplash>();
        QCOMPARE(gInitFehler, 1);
        QVERIFY(!istGeladen<frmSplash>());
        QCOMPARE(env->msg().count(), 1);
        QVERIFY(env->msg().last().prompt.startsWith("Fehler 1002-"));
        QCOMPARE(env->msg().last().title, QString("Fehler"));
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, 1);
    }

    // A database that cannot be written is said at start, in the language of
    // its settings, and the start goes on.
    void readOnlyDatabaseIsToldAtStart_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("titel");
        QTest::newRow("deutsch") << 1
                                 << "Die Datenbank Tamrix408.mdb ist schreibgeschützt (Datei oder Ordner). "
                                    "Änderungen können nicht gespeichert werden."
                                 << "Datenbank";
        QTest::newRow("englisch") << 2
                                  << "The database Tamrix408.mdb is read-only (file or folder). Changes cannot be "
                                     "saved."
                                  << "Database";
    }
    void readOnlyDatabaseIsToldAtStart()
    {
        OHNE_ROOT_AUSFUEHREN();
        QFETCH(int, sprache);
        const QString pfad = env->pfad("Tamrix408.mdb");
        {
            auto db = Datenbank::open(pfad, true);
            fnc_SchemaAnwenden(*db);
            db->execute("UPDATE System SET Firmenname = 'Meier', Sprache = ?", {sprache});
        }
        const auto rechte = QFile::permissions(pfad);
        // Gives the file its permissions back even if a check fails, so the environment can remove
        // it.
        auto zurück = qScopeGuard([&] { QFile::setPermissions(pfad, rechte); });
        QVERIFY(QFile::setPermissions(pfad, QFileDevice::ReadOwner));

        auto& splash = form<frmSplash>();
        QCOMPARE(gInitFehler, 0);
        QCOMPARE(splash.lbFirmenname->text(), QString("Meier"));
        QCOMPARE(env->msg().count(), 1);
        QTEST(env->msg().last().prompt, "meldung");
        QTEST(env->msg().last().title, "titel");
        QVERIFY(splash.tiFormVisible->isActive());   // the login follows as usual
    }

    // After a swap cut off between its renames the start uses the data in
    // ToDelete.mdb, not a new empty database.
    void interruptedSwapKeepsTheData()
    {
        {
            // Only ToDelete.mdb exists, the state left by a swap that stopped between its renames.
            // The start renames it back and keeps its data, including language 2.
            auto db = Datenbank::open(env->pfad("ToDelete.mdb"), true);
            fnc_SchemaAnwenden(*db);
            db->execute("UPDATE System SET Firmenname = 'Meier', Sprache = 2");
        }
        auto& splash = form<frmSplash>();
        QCOMPARE(gInitFehler, 0);
        QCOMPARE(splash.lbFirmenname->text(), QString("Meier"));
        QCOMPARE(gSprache, 2);
        QVERIFY(QFile::exists(env->pfad("Tamrix408.mdb")));
        QVERIFY(!QFile::exists(env->pfad("ToDelete.mdb")));
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, QString("Das Update der Datenbank wurde unterbrochen. Die bisherige "
                                                   "Datenbank ToDelete.mdb ist wieder Tamrix408.mdb."));
    }

    void newerDatabaseEndsStartup()
    {
        {
            auto db = Datenbank::open(env->pfad("Tamrix408.mdb"), true);
            fnc_SchemaAnwenden(*db);
            // One version past the last schema step, so the start must refuse the file as coming
            // from a newer program.
            db->setUserVersion(schemaSchritte().back().version + 1);
        }
        form<frmSplash>();
        QCOMPARE(gInitFehler, 1);
        QVERIFY(!istGeladen<frmSplash>());
        QCOMPARE(env->msg().count(), 1);
        QVERIFY2(env->msg().last().prompt.startsWith("Fehler 1002- 3343 Die Datenbank Tamrix408.mdb stammt von "
                                                     "einer neueren Programmversion"),
                 qPrintable(env->msg().last().prompt));
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, 1);
    }
    // A start whose database cannot be opened ends after its message, also
    // when that stays open well past the login's 2000 ms (as it does while
    // someone reads it): no login ever shows, no window is left, and the
    // program ends once.
    void failedStartEndsAfterItsBox_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("gehalten");
        // Each kind gets two rows, one answered at once and one held open, which makes eight rows
        // in all.
        const std::pair<const char*, const char*> arten[] = {
            {"a newer program version", "neuer"},
            {"damaged and held by another program", "benutzt"},
            {"neither file sound", "keine"},
            {"no database at all", "müll"},
        };
        for (const auto& [name, art] : arten) {
            QTest::addRow("%s, answered at once", name) << QString::fromUtf8(art) << false;
            QTest::addRow("%s, open past the login's time", name) << QString::fromUtf8(art) << true;
        }
    }
    void failedStartEndsAfterItsBox()
    {
        QFETCH(QString, art);
        QFETCH(bool, gehalten);
        const QString live = env->pfad(kDatenbankDatei);
        std::unique_ptr<DateiHalter> halter;
        if (art == "neuer") {
            machDatenbank(live);
            // The handle returned by open is a temporary, so the file closes again at the end of
            // this statement.
            Datenbank::open(live)->setUserVersion(schemaSchritte().back().version + 1);
        } else if (art == "benutzt") {
            // A damaged live file beside the earlier database, which would
            // take its place, were the file not held.
            machFremd(live);
            machDatenbank(env->pfad(kDatenbankLöschDatei));
            // Holding the live file keeps the start from putting the earlier database in its
            // place.
            halter = std::make_unique<DateiHalter>(live);
            QVERIFY(halter->ok());
        } else if (art == "keine") {
            machFremd(live);
            // Both files are unusable, so there is nothing the start can fall back on.
            schreibMüll(env->pfad(kDatenbankLöschDatei));
        } else {
            schreibMüll(live);
        }
        const int loginMs = skaliert(2000);
        const int offenMs = 10 * loginMs;
        // Made before the splash loads, so it catches any login that shows during the start.
        LoginZeuge login;
        if (gehalten)
            env->msg().holdOpen(offenMs);
        QElapsedTimer uhr;
        uhr.start();
        // The whole start runs inside this call, message box included. That is why dauer covers
        // the time the box was held open.
        form<frmSplash>();
        const qint64 dauer = uhr.elapsed();
        QCOMPARE(env->msg().count(), 1);
        QVERIFY2(env->msg().last().prompt.startsWith("Fehler 1002-"), qPrintable(env->msg().last().prompt));
        QCOMPARE(env->msg().last().title, QString("Fehler"));
        QCOMPARE(mb::icon(env->msg().last().style), int(mb::Critical));
        if (gehalten)
            QVERIFY2(dauer >= offenMs, qPrintable(QString::number(dauer)));
        QCOMPARE(gInitFehler, 1);
        QVERIFY(!gDatenbank);
        QVERIFY(!istGeladen<frmSplash>());
        QVERIFY(!istGeladen<frmLogin>());
        QCOMPARE(login.gezeigt, 0);

        // The end may come after the load returns, so the test waits up to 10 s. It then waits
        // three more login times to catch a late login or a second end.
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        QTest::qWait(3 * loginMs);
        QCOMPARE(programmEnde, 1);
        QCOMPARE(login.gezeigt, 0);
        QCOMPARE(fenster_detail::loadedCount(), 0);
        QVERIFY(!istGeladen<frmDesktop>());
        QCOMPARE(env->msg().count(), 1);
    }

    // Whatever window comes up while the failure's message is open does not
    // keep the program: it goes with the failed start.
    void failedStartLeavesNoWindow()
    {
        schreibMüll(env->pfad(kDatenbankDatei));
        const int offenMs = 10 * skaliert(2000);
        env->msg().holdOpen(offenMs);
        // Halfway through the time the box is held, a login is shown from outside. It must go away
        // with the failed start all the same.
        QTimer::singleShot(offenMs / 2, QCoreApplication::instance(), [] { form<frmLogin>().Show(); });
        form<frmSplash>();
        QCOMPARE(gInitFehler, 1);
        QVERIFY(!istGeladen<frmSplash>());
        QVERIFY(istGeladen<frmLogin>());
        QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
        QCOMPARE(fenster_detail::loadedCount(), 0);
        QTest::qWait(3 * skaliert(2000));
        QCOMPARE(programmEnde, 1);
        QCOMPARE(fenster_detail::loadedCount(), 0);
    }

    // A notice at start is no failure: the start goes on after it. The login
    // never shows under it: held open past the login's time, the login
    // follows as soon as the start is done; answered at once, at its time.
    void startGoesOnAfterItsNotice_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("gehalten");
        QTest::newRow("read-only database, answered at once") << "schreibgeschützt" << false;
        QTest::newRow("read-only database, open past the login's time") << "schreibgeschützt" << true;
        QTest::newRow("interrupted swap, answered at once") << "unterbrochen" << false;
        QTest::newRow("interrupted swap, open past the login's time") << "unterbrochen" << true;
    }
    void startGoesOnAfterItsNotice()
    {
        QFETCH(QString, art);
        QFETCH(bool, gehalten);
        if (art == "schreibgeschützt")
            OHNE_ROOT_AUSFUEHREN();
        const QString live = env->pfad(kDatenbankDatei);
        // Gives the owner write permission back so the file can be removed; in the swap case the
        // live file exists only once the start has renamed it.
        auto zurück = qScopeGuard([&] {
            if (QFile::exists(live))
                QFile::setPermissions(live, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        });
        if (art == "schreibgeschützt") {
            machDatenbank(live);
            QVERIFY(QFile::setPermissions(live, QFileDevice::ReadOwner));
        } else {
            machDatenbank(env->pfad(kDatenbankLöschDatei));
        }
        const int loginMs = skaliert(2000);
        const int offenMs = 10 * loginMs;
        LoginZeuge login;
        if (gehalten)
            env->msg().holdOpen(offenMs);
        // The notice appears during the load and the login does not follow yet; that happens only
        // after Show, below.
        auto& splash = form<frmSplash>();
        QCOMPARE(gInitFehler, 0);
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(login.gezeigt, 0);
        QVERIFY(!istGeladen<frmLogin>());
        // As the program goes on after the Load event.
        splash.Show();
        QTRY_VERIFY_WITH_TIMEOUT(istGeladen<frmLogin>(), 10000);
        QVERIFY(login.gezeigt > 0);
        // If the box was held, at least offenMs must have passed before the first login; if not,
        // at least loginMs. With skaliert(2000) at 2000, that is 20000 ms or 2000 ms.
        QVERIFY2(login.ersteMs >= (gehalten ? offenMs : loginMs), qPrintable(QString::number(login.ersteMs)));
        QVERIFY(!splash.isEnabled());
        // machDatenbank does not set a language, so both kinds end up with language 1.
        QCOMPARE(gSprache, 1);
        QCOMPARE(env->msg().count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, 0);
    }

    // A start that must wait for another instance's work on the folder's
    // files shows its notice while it waits, past the login's time: the
    // login never comes during the wait, nor after one that runs out; the
    // notice goes before the start's error box.
    void startWaitsForAnotherInstance_data()
    {
        QTest::addColumn<bool>("freigegeben");
        QTest::newRow("the other is done after twice the login's time") << true;
        QTest::newRow("the other holds the folder throughout") << false;
    }
    void startWaitsForAnotherInstance()
    {
        QFETCH(bool, freigegeben);
        machDatenbank(env->pfad(kDatenbankDatei));
        const int loginMs = skaliert(2000);
        // Stands in for the other instance: it holds the folder that the start has to wait for.
        OrdnerSperre anderer(env->pfad(), 0);
        QVERIFY(anderer.gehalten());
        // Ends with the test, fired or not.
        QTimer los;
        los.setSingleShot(true);
        connect(&los, &QTimer::timeout, [&anderer] { anderer.freigeben(); });
        if (freigegeben)
            los.start(2 * loginMs);
        // The expected texts show the folder with native separators.
        const QString ordner = QDir::toNativeSeparators(env->pfad());
        // Declares the warnings the wait is expected to log, so they do not count as unexpected
        // output; the second one applies only when the folder gets released.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^tamrix408: .*; waiting$")));
        if (freigegeben)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^tamrix408: .* done after [0-9]+ ms$")));
        LoginZeuge login;
        auto& splash = form<frmSplash>();
        QCOMPARE(login.gezeigt, 0);
        QCOMPARE(int(env->msg().notices().size()), 1);
        const RecordedNotice& h = env->msg().notices().front();
        QVERIFY2(h.text.startsWith(QStringLiteral("Im Ordner %1 arbeitet gerade ein anderes Exemplar").arg(ordner)),
                 qPrintable(h.text));
        // The notice is closed by the time the load returns, and no box was open when it closed.
        QVERIFY(!h.offen());
        QCOMPARE(h.boxenBeimSchließen, 0);
        if (freigegeben) {
            QCOMPARE(gInitFehler, 0);
            QCOMPARE(env->msg().count(), 0);
            QVERIFY(!istGeladen<frmLogin>());
            splash.Show();
            QTRY_VERIFY_WITH_TIMEOUT(istGeladen<frmLogin>(), 10000);
            QCOMPARE(programmEnde, 0);
        } else {
            QCOMPARE(gInitFehler, 1);
            QCOMPARE(env->msg().count(), 1);
            QVERIFY2(env->msg().last().prompt.startsWith(QStringLiteral("Fehler 1002- 70 Im Ordner %1").arg(ordner)),
                     qPrintable(env->msg().last().prompt));
            // In the row where the folder stays held, the wait runs out and gives error 70; no
            // notice is still open when the error box comes.
            QCOMPARE(env->msg().last().offeneHinweise, 0);
            QTRY_COMPARE_WITH_TIMEOUT(programmEnde, 1, 10000);
            QTest::qWait(3 * loginMs);
            QCOMPARE(login.gezeigt, 0);
            QCOMPARE(fenster_detail::loadedCount(), 0);
        }
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
