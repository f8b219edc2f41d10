// The step notice: its lines by state and language, the start prompt
// turning into measuring, and closing itself after its two seconds.
#include "kernel/state.h"
#include "measurement/frmMeldung.h"
#include "support/testsupport.h"
#include <QLabel>
#include <QtTest>

// Checks the step notice form against a table of measuring state and language: once loaded, it
// shows the title and both label lines for that language, and a start state has already become
// measuring. Language 3 has no texts of its own, so the German design texts stay. gSprache and
// gMessZustand are set before form<frmMeldung>() first loads the window, because the checks right
// after it expect the loaded window to have read them. The TestUmgebung stays alive for the whole
// row. After Show, QTRY_VERIFY polls until the window has unloaded itself.
class TstStepNotice : public QObject {
    Q_OBJECT
private slots:
    void zeilen_data()
    {
        QTest::addColumn<int>("zustand");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("zeile1");
        QTest::addColumn<QString>("zeile2");
        QTest::addColumn<int>("danach");
        QTest::newRow("naechster schritt de") << kMessZustandMessen << 1 << "Meldung" << "Achtung!" << "Nächster Prüfschritt!" << kMessZustandMessen;
        QTest::newRow("naechster schritt en") << kMessZustandMessen << 2 << "Message" << "Attention!" << "Next Test Step!" << kMessZustandMessen;
        QTest::newRow("beenden de") << kMessZustandBeenden << 1 << "Meldung" << "Beenden" << "des Messens" << kMessZustandBeenden;
        QTest::newRow("beenden en") << kMessZustandBeenden << 2 << "Message" << "Terminate" << "the Measuring" << kMessZustandBeenden;
        QTest::newRow("start de") << kMessZustandStart << 1 << "Meldung" << "Starten" << "des Messens" << kMessZustandMessen;
        QTest::newRow("start en") << kMessZustandStart << 2 << "Message" << "Start" << "the Measuring" << kMessZustandMessen;
        // Another language keeps the design texts; the start still turns into measuring.
        QTest::newRow("start sprache 3") << kMessZustandStart << 3 << "Meldung" << "Achtung!" << "Nächster Prüfschritt!" << kMessZustandMessen;
        QTest::newRow("beenden sprache 3") << kMessZustandBeenden << 3 << "Meldung" << "Achtung!" << "Nächster Prüfschritt!" << kMessZustandBeenden;
    }
    void zeilen()
    {
        QFETCH(int, zustand);
        QFETCH(int, sprache);
        QFETCH(QString, titel);
        QFETCH(QString, zeile1);
        QFETCH(QString, zeile2);
        QFETCH(int, danach);
        TestUmgebung env;
        gSprache = sprache;
        gMessZustand = zustand;
        auto& m = form<frmMeldung>();
        QCOMPARE(m.windowTitle(), titel);
        QCOMPARE(m.laMeldung1->text(), zeile1);
        QCOMPARE(m.laMeldung2->text(), zeile2);
        QCOMPARE(gMessZustand, danach);
        // It closes itself (the two seconds are scaled down here).
        m.Show();
        QTRY_VERIFY(!istGeladen<frmMeldung>());
    }
};

QTEST_MAIN(TstStepNotice)
#include "tst_stepnotice.moc"
