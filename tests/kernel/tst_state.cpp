// The program-wide state: the reset gives every kind of value its start value
// back and leaves the open database open and reachable.
#include "kernel/state.h"
#include "platform/database.h"
#include "shell/dbconnection.h"
#include "support/testsupport.h"
#include <QtTest>

class TestState : public QObject {
    Q_OBJECT

private slots:
    void resetGibtStartwerte()
    {
        TestUmgebung env;
        gSprache = 2;
        gPrüfer = QStringLiteral("Anna");
        gFehlerNr = 3265;
        gKundenID = 70000;
        gKalibriertBis = QDate(2030, 1, 1);
        gHebelarmKalFällig = QDate(2024, 7, 1);
        gEinlaufStart = QDateTime(QDate(2024, 4, 1), QTime(9, 0));
        gDrehrichtung = kDrehrichtungLinks;
        gMessZustand = kMessZustandStart;
        gKalibrierSchritt = kKalibrierSchrittAbgebrochen;
        gDynMesswerte[559][1] = 150.0;
        gChartDrehzahl[3][559] = QStringLiteral("x");
        gRezeptMerk2 = 1;
        gEPErgebnis = 7;

        fnc_ResetState();

        QCOMPARE(gSprache, 0);
        QVERIFY(gPrüfer.isEmpty());
        QCOMPARE(gFehlerNr, 0);
        QCOMPARE(gKundenID, 0);
        QVERIFY(!gKalibriertBis.isValid());
        QVERIFY(!gHebelarmKalFällig.isValid());
        QVERIFY(!gEinlaufStart.isValid());
        QCOMPARE(gDrehrichtung, kDrehrichtungKeine);
        QCOMPARE(gMessZustand, 0);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittKeiner);
        QCOMPARE(gDynMesswerte[559][1], 0.0);
        QVERIFY(!gChartDrehzahl[3][559].isValid());
        QVERIFY(!gRezeptMerk2.isValid());
        QCOMPARE(gEPErgebnis, 0);
    }

    // The database belongs to the connection: a reset neither drops the
    // pointer to an open database nor keeps one to a closed database.
    void resetLaesstDatenbankOffen()
    {
        TestUmgebung env;
        QCOMPARE(fnc_OpenDatabase(), 0);
        Datenbank* offen = gDatenbank;
        QVERIFY(offen);
        fnc_ResetState();
        QCOMPARE(gDatenbank, offen);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        fnc_CloseDatabase();
        QVERIFY(!gDatenbank);
        fnc_ResetState();
        QVERIFY(!gDatenbank);
    }
};

QTEST_GUILESS_MAIN(TestState)
#include "tst_state.moc"
