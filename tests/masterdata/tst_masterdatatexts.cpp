// Texts of the master-data windows built from state. The tables themselves
// are walked with every other window's by tests/texts/tst_texts.cpp.
#include "masterdata/frmGerät.h"
#include "masterdata/frmToleranzen.h"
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

class TestStammdatenTexte : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        Fenster::setProgramEndHandler([] {});
        QCOMPARE(fnc_OpenDatabase(), 0);
    }
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        env.reset();
    }

    // The device window's German caption names the main window's customer.
    void deviceWindowCaption()
    {
        form<frmDesktop>().Show();
        form<frmDesktop>().control<QLineEdit>("txtKunde")->setText("Muster");
        for (int sprache : {1, 2}) {
            gSprache = sprache;
            auto& f = form<frmGerät>();
            QCOMPARE(fnc_TextTabellePrüfen(f, texte_frmGerät()), QStringList());
            QCOMPARE(f.windowTitle(), sprache == 1 ? QString("Gerätedaten zu Muster") : QString("Unit Data"));
            QCOMPARE(f.control<QPushButton>("pbDelete")->text(),
                     sprache == 1 ? QString("Gerät &löschen") : QString("&Delete Unit Data"));
            f.Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The tolerance buttons keep their German tool tips in English.
        QCOMPARE(form<frmToleranzen>().control<QPushButton>("pbExit")->toolTip(), QString("Formular verlassen"));
        QCOMPARE(form<frmToleranzen>().control<QPushButton>("pbExit")->text(), QString("&Cancel"));
    }
};

QTEST_MAIN(TestStammdatenTexte)
#include "tst_masterdatatexts.moc"
