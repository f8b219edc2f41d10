// The protocol dialog on its own: the list of protocols under way covers the
// proposed number, as it covers the name box, and gives it back under "neu".
#include "kernel/state.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "platform/ui/window.h"
#include "shell/dbconnection.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

class TstProtocolDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        Fenster::setProgramEndHandler([] {});
        QVERIFY(fnc_OpenDatabase() == 0);
        gSprache = 1;
        gKundenID = 3;
        gGerätID = 30;
        gDatenbank->execute("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr) VALUES (1, 'N1')");
        // One protocol of the customer and device under way, without steps.
        gDatenbank->execute("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName, KundenID, GerätID, NK_ID)"
                            " VALUES (7, 'STK', 3, 30, 1)");
    }
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        env.reset();
    }

    // Which of the proposed number, the name box and the list show, per option.
    void eingabezeile_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("nummer");
        QTest::addColumn<bool>("name");
        QTest::addColumn<bool>("liste");
        QTest::newRow("neu at opening") << "" << true << true << false;
        QTest::newRow("vorhanden") << "obVorhanden" << false << false << true;
        QTest::newRow("vorhanden, then neu") << "obVorhanden,obNeu" << true << true << false;
    }
    void eingabezeile()
    {
        QFETCH(QString, option);
        QFETCH(bool, nummer);
        QFETCH(bool, name);
        QFETCH(bool, liste);
        auto& p = form<frmProtokollNr>();
        p.Show();
        QCOMPARE(p.lbProtokollID->text(), QString("8 - "));
        QVERIFY(p.obVorhanden->isEnabled());
        for (const QString& o : option.split(QLatin1Char(','), Qt::SkipEmptyParts))
            p.findChild<QRadioButton*>(o)->click();
        QCOMPARE(p.lbProtokollID->isVisible(), nummer);
        QCOMPARE(p.txtNeu->isVisible(), name);
        QCOMPARE(p.cmbVorhanden->isVisible(), liste);
        if (liste)
            QCOMPARE(p.cmbVorhanden->currentText(), QString("7 - STK"));
    }
};

QTEST_MAIN(TstProtocolDialog)
#include "tst_protocoldialog.moc"
