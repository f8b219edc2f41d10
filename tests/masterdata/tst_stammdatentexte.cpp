// The texts of every master-data window in both languages: each table fits
// its window, and after the window has loaded each control shows its text.
#include "masterdata/frmGerät.h"
#include "masterdata/frmKunden.h"
#include "masterdata/frmLöschGerät.h"
#include "masterdata/frmLöschKunde.h"
#include "masterdata/frmNeuGerät.h"
#include "masterdata/frmNeuKunde.h"
#include "masterdata/frmToleranzen.h"
#include "masterdata/frmÄndGerät.h"
#include "masterdata/frmÄndKund.h"
#include "platform/ui/window.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "kernel/state.h"
#include "support/testsupport.h"
#include "texts/tables_masterdata.h"
#include "texts/ui/textapply.h"
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

using Laden = std::function<Fenster&()>;
// Registering Laden lets QTest carry a window loader as a value in a data column, which
// addColumn<Laden> needs.
Q_DECLARE_METATYPE(Laden)
using Tabelle = const TextTabelle* ;
Q_DECLARE_METATYPE(Tabelle)

class TestStammdatenTexte : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    // Runs before each test row, so every row starts with a fresh environment and an open
    // database.
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        Fenster::setProgramEndHandler([] {});
        // A result other than 0 fails the row before any window is loaded.
        QCOMPARE(fnc_OpenDatabase(), 0);
    }
    // Tears down in the reverse order of init. Pending deferred deletes are flushed after the
    // windows unload, so those objects are gone before the database closes and the environment is
    // dropped.
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        env.reset();
    }

    void texts_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<Laden>("laden");
        QTest::addColumn<Tabelle>("tabelle");
        struct F { const char* name; Laden l; Tabelle t; };
        const F fenster[] = {
            {"frmKunden", [] () -> Fenster& { return form<frmKunden>(); }, &texte_frmKunden()},
            {"frmNeuKunde", [] () -> Fenster& { return form<frmNeuKunde>(); }, &texte_frmNeuKunde()},
            {"frmÄndKund", [] () -> Fenster& { return form<frmÄndKund>(); }, &texte_frmÄndKund()},
            {"frmLöschKunde", [] () -> Fenster& { return form<frmLöschKunde>(); }, &texte_frmLöschKunde()},
            {"frmNeuGerät", [] () -> Fenster& { return form<frmNeuGerät>(); }, &texte_frmNeuGerät()},
            {"frmÄndGerät", [] () -> Fenster& { return form<frmÄndGerät>(); }, &texte_frmÄndGerät()},
            {"frmLöschGerät", [] () -> Fenster& { return form<frmLöschGerät>(); }, &texte_frmLöschGerät()},
            {"frmToleranzen", [] () -> Fenster& { return form<frmToleranzen>(); }, &texte_frmToleranzen()},
        };
        // Each of the eight windows gets one row per language, which makes 16 rows named like
        // "frmKunden de" and "frmKunden en". Language 1 is German and 2 is English.
        for (int sprache : {1, 2})
            for (const auto& f : fenster)
                QTest::newRow(qPrintable(QString::fromUtf8(f.name) + (sprache == 1 ? " de" : " en")))
                    << sprache << f.l << f.t;
    }
    void texts()
    {
        QFETCH(int, sprache);
        QFETCH(Laden, laden);
        QFETCH(Tabelle, tabelle);
        // The language is set before laden() runs, so the window takes the texts of that language
        // as it loads.
        gSprache = sprache;
        Fenster& f = laden();
        // An empty list of findings means every entry of the table fits this window.
        QCOMPARE(fnc_TextTabellePrüfen(f, *tabelle), QStringList());
        // Each entry is then read back from its control and compared with the table's text for the
        // row's language.
        for (const auto& z : *tabelle)
            QCOMPARE(fnc_TextLesen(f, z), textFür(z, sprache));
    }

    // The device window's German caption names the main window's customer.
    void deviceWindowCaption()
    {
        // The desktop is shown with the customer "Muster" first, because the device window's
        // German caption takes that name from it.
        form<frmDesktop>().Show();
        form<frmDesktop>().control<QLineEdit>("txtKunde")->setText("Muster");
        for (int sprache : {1, 2}) {
            gSprache = sprache;
            auto& f = form<frmGerät>();
            QCOMPARE(fnc_TextTabellePrüfen(f, texte_frmGerät()), QStringList());
            QCOMPARE(f.windowTitle(), sprache == 1 ? QString("Gerätedaten zu Muster") : QString("Unit Data"));
            QCOMPARE(f.control<QPushButton>("pbDelete")->text(),
                     sprache == 1 ? QString("Gerät &löschen") : QString("&Delete Unit Data"));
            // Unloading and flushing deferred deletes ends this pass's window before the language
            // changes for the next pass.
            f.Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The tolerance buttons keep their German tool tips in English.
        QCOMPARE(form<frmToleranzen>().control<QPushButton>("pbExit")->toolTip(), QString("Formular verlassen"));
        // gSprache is still 2 from the loop's last pass, so the caption is English while the tool
        // tip stays German.
        QCOMPARE(form<frmToleranzen>().control<QPushButton>("pbExit")->text(), QString("&Cancel"));
    }
};

// QTEST_MAIN supplies main, which runs init and cleanup around each row of texts and around
// deviceWindowCaption.
QTEST_MAIN(TestStammdatenTexte)
#include "tst_stammdatentexte.moc"
