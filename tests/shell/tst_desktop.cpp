// The main window against a real database: its load with and without the
// calibration rows, the port-1 settings and their failure, the next-step
// dispatcher, the availability of its commands, the language menu, the
// serial-number query against the rig simulator, and the exit paths.
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "masterdata/frmGerät.h"
#include "masterdata/frmNeuGerät.h"
#include <QDir>
#include <QFile>
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/window.h"
#include "platform/waits.h"
#include "rigsim.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "shell/schema.h"
#include "calibration/frmStatMessen.h"
#include "kernel/desktop.h"
#include "kernel/state.h"
#include "support/sprachwoerter.h"
#include "support/testsupport.h"
#include "support/ui/geraetebefehl.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

void normalZeile(int id, const QString& serienNr, const QString& normal, const QString& bis)
{
    gDatenbank->execute("INSERT INTO Normalkalibrierdaten VALUES (?1,?2,?3,'2020-01-01',?4,'KS',10000,5000,4995,1,"
                        "1.002,'HA',0.05,20)",
                        {id, serienNr, normal, bis});
}

void hebelarmZeile(int id, const QString& datum)
{
    gDatenbank->execute("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Prdatum, Erdschwere, Rechts, Links, Streu_R,"
                        " Streu_L, NK_ID) VALUES (?1, 'P', ?2, 9.81, 98.1, -98.1, 0.01, 0.01, 1)",
                        {id, datum});
}

bool istRot(QWidget* w) { return w->palette().color(QPalette::WindowText) == QColor(Qt::red); }

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;
    int programmEnde = 0;

    frmDesktop& laden()
    {
        auto& f = form<frmDesktop>();
        f.Show();
        return f;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        programmEnde = 0;
        Fenster::setProgramEndHandler([this] { ++programmEnde; });
        QCOMPARE(fnc_OpenDatabase(), 0);
        setzeUhr(QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
        // The boxes' dates in the German short date format.
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        gSprache = 1;
        gPrüfer = "Anna";
        gProduktName = "tamrix 408p";
        if (MSComm1().PortOpen())
            MSComm1().setPortOpen(false);
    }
    void cleanup()
    {
        fnc_ResetRegionalLocale();
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (MSComm1().PortOpen())
            MSComm1().setPortOpen(false);
        fnc_CloseDatabase();
        env.reset();
    }

    // ---- Load ----------------------------------------------------------------------------
    void loadWithCalibration_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("hebelarmDatum");
        QTest::addColumn<int>("balken");
        QTest::addColumn<bool>("rot");
        QTest::addColumn<QString>("rahmen");
        QTest::addColumn<QString>("normal");
        // Today is 1 Apr 2024.
        QTest::newRow("halb, deutsch") << 1 << "2024-01-01 10:00:00" << 50 << false
                                       << "Nächste Hebelarmkalibrierung fällig am 01.07.2024"
                                       << "DMN 500 SerienNr. TN-2";
        QTest::newRow("überfällig, englisch") << 2 << "2023-08-31 08:00:00" << 100 << true
                                              << "Next lever arm calibration: 29.02.2024" << "DMN 500 Serial No. TN-2";
        QTest::newRow("in der Zukunft") << 1 << "2024-05-01 08:00:00" << 0 << false
                                        << "Nächste Hebelarmkalibrierung fällig am 01.11.2024"
                                        << "DMN 500 SerienNr. TN-2";
    }
    void loadWithCalibration()
    {
        QFETCH(int, sprache);
        QFETCH(QString, hebelarmDatum);
        gSprache = sprache;
        gDatenbank->execute("UPDATE Interface SET PortNr = 3, Parameter = '9600,E,7,2'");
        // Stored out of order: the newest row is the highest id.
        normalZeile(2, "TN-2", "DMN 500", "2030-12-31");
        normalZeile(1, "TN-1", "Alt", "2020-12-31");
        hebelarmZeile(1, "2020-01-01 00:00:00");
        hebelarmZeile(4, hebelarmDatum);
        hebelarmZeile(3, "2019-01-01 00:00:00");

        auto& f = laden();
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(gAppAktiv, -1);
        QCOMPARE(MSComm1().CommPort_(), 3);
        QCOMPARE(MSComm1().Settings(), QString("9600,E,7,2"));
        QVERIFY(!MSComm1().PortOpen());
        QCOMPARE(f.windowTitle(), QString("tamrix 408p"));
        QCOMPARE(f.Label12->text(), QString("tamrix 408p"));
        QCOMPARE(f.txtPrüfer->text(), QString("Anna"));
        QCOMPARE(f.txtDatum->text(), QString("01.04.2024"));
        QCOMPARE(f.txtKalDat->text(), QString("31.12.2030"));
        QCOMPARE(gNormalSerienNr, QString("TN-2"));
        QCOMPARE(gAnzahlStreu, 20);
        QCOMPARE(gGrenzwStreubreite, 0.05);
        QTEST(f.txtNormal->text(), "normal");
        QTEST(f.ProgressBar1->value(), "balken");
        QTEST(istRot(f.FrHebelarm), "rot");
        QTEST(f.FrHebelarm->title(), "rahmen");
        QCOMPARE(gEPModus, 0);
        QCOMPARE(gDatenbankUpdate, 0);
        QVERIFY(!f.tiEinlauf->isActive());
        QCOMPARE(f.tiEinlauf->interval(), 1000);
        QCOMPARE(f.Timer2->interval(), 2000);
        // The design state of the commands.
        QVERIFY(!f.pbGerät->isEnabled());
        QVERIFY(!f.mnuGerät->isEnabled());
        QVERIFY(!f.pbMessen->isEnabled());
        QVERIFY(!f.mnuStartMessen->isEnabled());
        QVERIFY(!f.pbSecControl->isEnabled());
        QVERIFY(!f.pbBlutdruck->isEnabled());
        QVERIFY(!f.pbMotein->isEnabled());
        QVERIFY(!f.pbMotaus->isEnabled());
        QVERIFY(f.pbDrehR->isEnabled());
        QVERIFY(f.pbBeenden->isEnabled());
        QVERIFY(f.pbEndprüf->isHidden());
        QVERIFY(f.pbReset->isHidden());
        QVERIFY(f.laInfo->isHidden());
    }

    // A fresh installation without working standard and lever-arm calibration:
    // empty fields, no message, and the rest of the load (texts) runs.
    void loadWithoutCalibration()
    {
        gSprache = 2;
        auto& f = laden();
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(gAppAktiv, -1);
        QCOMPARE(f.txtKalDat->text(), QString());
        QCOMPARE(gNormalSerienNr, QString());
        QCOMPARE(f.ProgressBar1->value(), 0);
        QVERIFY(!istRot(f.FrHebelarm));
        QCOMPARE(f.pbKunde->text(), QString("&Customer"));   // texts were applied
        QCOMPARE(f.txtDatum->text(), QString("01.04.2024"));
    }

    void loadWithoutColumns12And13()
    {
        gDatenbank->execute("DROP TABLE Normalkalibrierdaten");
        gDatenbank->execute("CREATE TABLE Normalkalibrierdaten (NK_ID INTEGER PRIMARY KEY, SerienNr, Normal,"
                            " kalibriertVon, kalibriertBis, KalScheinNr, Offset, Gain_R, Gain_L, VK1_R, VK1_L,"
                            " HebelarmNr)");
        gDatenbank->execute("INSERT INTO Normalkalibrierdaten VALUES (1,'S1','N1',NULL,'2029-02-28','K',1,2,3,1,1,'H')");
        hebelarmZeile(1, "2024-01-01 00:00:00");
        gGrenzwStreubreite = 0.25;
        gAnzahlStreu = 7;
        auto& f = laden();
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(gNormalSerienNr, QString("S1"));
        QCOMPARE(gGain_L, 3.0);
        QCOMPARE(gGrenzwStreubreite, 0.25);
        QCOMPARE(gAnzahlStreu, 7);
        QCOMPARE(f.txtKalDat->text(), QString("28.02.2029"));
        QCOMPARE(f.ProgressBar1->value(), 50);
    }

    // A Null calibration date stops the load with the common report; the
    // steps after it (texts, colour) do not run.
    void loadStopsAtBadDate()
    {
        gSprache = 2;
        hebelarmZeile(1, QString());
        gDatenbank->execute("UPDATE Hebelarmkalibrierung SET Prdatum = NULL");
        auto& f = laden();
        QCOMPARE(env->msg().count(), 1);
        QVERIFY(env->msg().last().prompt.startsWith("ERROR D_6002 -  94 "));
        QCOMPARE(env->msg().last().title, QString(" !! Attention !!"));
        QCOMPARE(gFehlerNr, 94);
        QCOMPARE(f.pbKunde->text(), QString("&Kunde"));   // design caption
        QCOMPARE(gAppAktiv, -1);
    }

    // Without port-1 settings the inspector is told, and the load goes on.
    void loadWithoutInterface_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("leer") << "DELETE FROM Interface" << 1 << "Fehler D_6002 -  3021 ";
        QTest::newRow("Null") << "UPDATE Interface SET Parameter = NULL" << 1 << "Fehler D_6002 -  94 ";
        QTest::newRow("leer, English") << "DELETE FROM Interface" << 2 << "ERROR D_6002 -  3021 No current record.\n";
        // The port object's description in the language of the message,
        // which is German unless English is chosen.
        const char* unsinn = "UPDATE Interface SET Parameter = 'schnell'";
        QTest::newRow("Unsinn") << unsinn << 1 << "Fehler D_6002 -  380 Ungültiger Eigenschaftswert\n";
        QTest::newRow("Unsinn, English") << unsinn << 2 << "ERROR D_6002 -  380 Invalid property value\n";
        QTest::newRow("Unsinn, language 0") << unsinn << 0 << "Fehler D_6002 -  380 Ungültiger Eigenschaftswert\n";
        QTest::newRow("Unsinn, language 3") << unsinn << 3 << "Fehler D_6002 -  380 Ungültiger Eigenschaftswert\n";
        // The engine's error in the language of the message, as every other.
        QTest::newRow("fehlt") << "DROP TABLE Interface" << 1
                               << "Fehler D_6002 -  3078 Die Tabelle Interface fehlt in der Datenbank.\n";
        QTest::newRow("fehlt, English") << "DROP TABLE Interface" << 2
                                        << "ERROR D_6002 -  3078 The table Interface is missing in the database.\n";
    }
    void loadWithoutInterface()
    {
        QFETCH(QString, sql);
        QFETCH(int, sprache);
        gSprache = sprache;
        gDatenbank->execute(sql);
        gInterfaceVorhanden = -1;
        auto& f = laden();
        QCOMPARE(env->msg().count(), 1);
        QFETCH(QString, anfang);
        const QString prompt = env->msg().last().prompt;
        QVERIFY2(prompt.startsWith(anfang), qPrintable(prompt));
        QVERIFY(prompt.contains(sprache == 2 ? "table Interface" : "Tabelle Interface"));
        // One language only: no word of the other.
        QVERIFY2(fremdeWorte(prompt, sprache).isEmpty(), qPrintable(prompt));
        QCOMPARE(env->msg().last().style & 0x70, int(mb::Critical));
        QCOMPARE(gInterfaceVorhanden, 0);
        QCOMPARE(gAppAktiv, -1);                            // the load went on
        QCOMPARE(f.pbKunde->text(), QString(sprache == 2 ? "&Customer" : "&Kunde"));
        QCOMPARE(f.txtPrüfer->text(), QString("Anna"));
    }

    // ---- Dispatcher -------------------------------------------------------------------------
    void dispatcher()
    {
        auto& f = laden();
        env->msg().clear();

        // 4: static correction, its stage reset first: the window opens and
        // starts from its first stage (here without a rig it cancels at once).
        gStatMessStufe = 3;
        gKalibrierSchritt = 2;
        gNächsterSchritt = 4;
        f.Form_Activate();
        QCOMPARE(gStatMessStufe, 1);
        QCOMPARE(env->msg().last().prompt, QString("Die Nullpunkt-Korrektur wurde abgebrochen!"));
        QVERIFY(!istGeladen<frmStatMessen>());
        QCOMPARE(gNächsterSchritt, 0);
        QCOMPARE(gKalibrierSchritt, 0);
        env->msg().clear();
        gMessZustand = 0;

        // 5: the test start runs once (not run in: the question; No ends it).
        gNächsterSchritt = 5;
        gDrehrichtung = 1;
        env->msg().answer(mb::No);
        f.Form_Activate();
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().title, QString("Messen starten"));
        QCOMPARE(gMessenAktiv, 0);
        QCOMPARE(gNächsterSchritt, 0);
        f.Form_Activate();
        QCOMPARE(env->msg().count(), 1);

        // 6: the report window opens; with no protocol it says so and closes.
        gNächsterSchritt = 6;
        f.Form_Activate();
        QCOMPARE(gNächsterSchritt, 0);
        QCOMPARE(env->msg().count(), 2);
        QCOMPARE(env->msg().last().prompt, QString("Es existieren keine Protokolle!"));

        // Others: the code is 0 afterwards.
        for (int code : {1, 9}) {
            gNächsterSchritt = code;
            f.Form_Activate();
            QCOMPARE(gNächsterSchritt, 0);
        }

        // End or error of a measurement gives the direction button back.
        f.pbDrehR->setEnabled(false);
        gMessZustand = 5;
        f.Form_Activate();
        QVERIFY(f.pbDrehR->isEnabled());
        QCOMPARE(env->msg().count(), 2);
    }

    // After a database update the activation asks the exit question; No keeps the window.
    void dispatcherAfterUpdate()
    {
        auto& f = laden();
        gDatenbankUpdate = -1;
        env->msg().answer(mb::No);
        f.Form_Activate();
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, QString("Wollen Sie das Programm wirklich beenden?"));
        QVERIFY(istGeladen<frmDesktop>());
        QVERIFY(gDatenbank);
    }

    // ---- Test start at the window ----------------------------------------------------------------
    void testStartWindow()
    {
        auto& f = laden();
        env->msg().clear();
        gEinlzeit2 = 10.3;
        // Run in, direction chosen: no question, the countdown stops.
        gEingelaufen = -1;
        gDrehrichtung = 2;
        f.tiEinlauf->start();
        gStatMessStufe = 3;
        f.mnuStartMessen_Click();
        // The correction window opened for the test, from its first stage
        // (without a rig it cancels).
        QCOMPARE(gStatMessAuftrag, kStatMessFürMessen);
        QCOMPARE(gStatMessStufe, 1);
        QVERIFY(!f.tiEinlauf->isActive());
        QCOMPARE(gEinlaufMin, 10.3);
        QCOMPARE(env->msg().last().prompt, QString("Die Nullpunkt-Korrektur wurde abgebrochen!"));
        QCOMPARE(gMessenAktiv, 0);
        QCOMPARE(gMessZustand, 5);
        env->msg().clear();
        // Run in, but no direction any more: the warning, not the start.
        gDrehrichtung = 0;
        gStatMessStufe = 2;
        f.mnuStartMessen_Click();
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, QString("Bitte wählen Sie zuerst eine Motor-Drehrichtung"));
        QCOMPARE(env->msg().last().title, QString("Vorbereiten der Messung"));
        QCOMPARE(gMessenAktiv, -1);
        QCOMPARE(gStatMessStufe, 2);   // the static correction was not started
        // Not run in, English: the question with No as the default button.
        gEingelaufen = 0;
        gSprache = 2;
        gDrehrichtung = 1;
        env->msg().answer(mb::Yes);
        gMessZustand = 0;
        f.mnuStartMessen_Click();
        QVERIFY(env->msg().count() >= 2);
        QCOMPARE(env->msg().asked()[1].prompt, QString("The unit under test has not completed the run-up yet!\r"
                                                       "Do you still want to start the measurement?"));
        QCOMPARE(env->msg().asked()[1].style, int(mb::Exclamation | mb::YesNo | mb::DefaultButton2));
        QCOMPARE(gEingelaufen, -1);
        QCOMPARE(gStatMessStufe, 1);   // the correction started
    }

    // A correction that ends cancelled leaves the test start disabled until
    // customer, device or recipe are chosen again; the main window adds no
    // note of its own (its status line stays hidden, also through a change
    // of language), and the choice enables the start again.
    void startNachAbgebrochenerKorrektur_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::newRow("deutsch") << 1;
        QTest::newRow("englisch") << 2;
    }
    void startNachAbgebrochenerKorrektur()
    {
        QFETCH(int, sprache);
        auto& f = laden();
        gSprache = sprache;
        f.txtKunde->setText("Meier");
        f.txtGerät->setText("Ergo 1");
        f.txtGerätID->setText("ID-7");
        f.txtRezept->setText("R1");
        f.DesktopButton_Freigeben();
        QVERIFY(f.laInfo->isHidden());
        gEingelaufen = -1;
        gDrehrichtung = 1;
        f.pbMessen->click();   // without a rig the correction ends cancelled
        QCOMPARE(gMessZustand, 5);
        QVERIFY(!istGeladen<frmStatMessen>());
        QVERIFY(!f.pbMessen->isEnabled() && !f.mnuStartMessen->isEnabled());
        QVERIFY(f.laInfo->isHidden());
        QVERIFY(f.laInfo->text().isEmpty());
        (sprache == 1 ? f.mnuEnglisch : f.mnuDeutsch)->trigger();
        QVERIFY(f.laInfo->isHidden());
        QVERIFY(f.laInfo->text().isEmpty());
        QVERIFY(!f.pbMessen->isEnabled() && !f.mnuStartMessen->isEnabled());
        // A recipe chosen again enables the start.
        f.befehlFreigeben(DesktopBefehl::mnuStartMessen, true);
        f.befehlFreigeben(DesktopBefehl::pbMessen, true);
        f.befehleNachAuswahl();
        QVERIFY(f.pbMessen->isEnabled() && f.mnuStartMessen->isEnabled());
        QVERIFY(f.laInfo->isHidden());
    }

    // The device command opens the device list when the customer has devices,
    // else the new-device dialog with its note, in the active language.
    void deviceCommand_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("mitGerät");
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("ohne Gerät, deutsch") << 1 << false << "Noch kein Gerät vorhanden!";
        QTest::newRow("ohne Gerät, englisch") << 2 << false << "No Units existent yet!";
        QTest::newRow("mit Gerät") << 1 << true << "";
    }
    void deviceCommand()
    {
        QFETCH(int, sprache);
        QFETCH(bool, mitGerät);
        QFETCH(QString, hinweis);
        gSprache = sprache;
        fnc_KundenFürGerätebefehl(mitGerät);
        auto& f = laden();
        f.txtKunde->setText("Meier");
        fnc_GerätebefehlPrüfen(f, mitGerät, hinweis);
    }

    // ---- Availability and language -----------------------------------------------------------------
    void availability()
    {
        auto& f = laden();
        f.txtKunde->setText("Meier");
        f.txtGerät->setText("Ergo 1");
        f.txtGerätID->setText("ID-7");
        f.txtRezept->setText("R1");
        f.DesktopButton_Freigeben();
        QVERIFY(f.pbGerät->isEnabled());
        QVERIFY(f.mnuGerät->isEnabled());
        // The test start opens the static correction; the safety check and the
        // blood pressure follow customer and device.
        for (QObject* o : std::initializer_list<QObject*>{f.pbMessen, f.mnuStartMessen, f.pbSecControl, f.pbBlutdruck})
            QVERIFY2(o->property("enabled").toBool(), qPrintable(o->objectName()));
        // The customer emptied: nothing that needs a customer stays available.
        f.txtKunde->clear();
        f.DesktopButton_Freigeben();
        for (QObject* o : std::initializer_list<QObject*>{f.pbGerät, f.mnuGerät, f.pbSecControl, f.pbBlutdruck,
                                                          f.pbMessen, f.mnuStartMessen})
            QVERIFY2(!o->property("enabled").toBool(), qPrintable(o->objectName()));
    }

    // Other windows reach the main window through its typed access from its
    // load on: boxes, commands (a command whose window is not built stays
    // off), the window itself; without a main window the access does nothing.
    void typedAccess()
    {
        QVERIFY(!fnc_DesktopInstalliert());
        fnc_Desktop().setText(DesktopFeld::txtKunde, "Meier");
        QCOMPARE(fnc_Desktop().text(DesktopFeld::txtKunde), QString());
        auto& f = laden();
        QVERIFY(fnc_DesktopInstalliert());
        fnc_Desktop().setText(DesktopFeld::txtKunde, "Meier");
        fnc_Desktop().setText(DesktopFeld::txtGerätID, "ID-7");
        fnc_Desktop().setText(DesktopFeld::txtRezept, "R1");
        QCOMPARE(f.txtKunde->text(), QString("Meier"));
        QCOMPARE(fnc_Desktop().text(DesktopFeld::txtGerätID), QString("ID-7"));
        fnc_Desktop().befehleNachAuswahl();
        QVERIFY(f.pbGerät->isEnabled());
        fnc_Desktop().befehlFreigeben(DesktopBefehl::pbGerät, false);
        QVERIFY(!f.pbGerät->isEnabled());
        fnc_Desktop().befehlFreigeben(DesktopBefehl::pbSecControl, true);
        QVERIFY(f.pbSecControl->isEnabled());
        fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMessen, true);
        QVERIFY(f.pbMessen->isEnabled());
        fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMotaus, true);
        QVERIFY(f.pbMotaus->isEnabled());
        fnc_Desktop().fensterFreigeben(false);
        QVERIFY(!f.isEnabled());
        fnc_Desktop().setAnzeige(DesktopAnzeige::lbEinlauf, "09:59");
        QCOMPARE(f.lbEinlauf->text(), QString("09:59"));
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!fnc_DesktopInstalliert());
        QCOMPARE(fnc_Desktop().text(DesktopFeld::txtKunde), QString());
    }

    // The rig routines' display hooks are in place once the main window has
    // loaded, before any motor command: the beep sounds, and the motor-off
    // sequence and a failed motor command reach the motor buttons.
    void rigHooksAtLoad()
    {
        rigAnzeige() = RigAnzeige{};
        auto& f = laden();
        QVERIFY(rigAnzeige().beep);
        QVERIFY(rigAnzeige().motorAusgeschaltet);
        f.pbMotaus->setEnabled(true);
        rigAnzeige().motorAusgeschaltet();
        QVERIFY(f.pbMotein->isEnabled());
        QVERIFY(!f.pbMotaus->isEnabled());
        f.pbMotein->setEnabled(false);
        rigAnzeige().motorEinFreigeben();
        QVERIFY(f.pbMotein->isEnabled());
        f.setEnabled(false);
        rigAnzeige().aufruferFreigeben();
        QVERIFY(f.isEnabled());
        rigAnzeige() = RigAnzeige{};
    }

    void languageMenu()
    {
        normalZeile(1, "S-1", "Normal A", "2030-01-01");
        hebelarmZeile(1, "2024-01-01 00:00:00");
        auto& f = laden();
        f.lbDrehrichtung->setText("Rechtslauf");
        f.mnuEnglisch->trigger();
        QCOMPARE(gSprache, 2);
        QCOMPARE(f.pbBeenden->text(), QString("E&xit"));
        QCOMPARE(f.lbDrehrichtung->text(), QString("Right"));
        QCOMPARE(f.txtNormal->text(), QString("Normal A Serial No. S-1"));
        QCOMPARE(f.FrHebelarm->title(), QString("Next lever arm calibration: 01.07.2024"));
        QCOMPARE(f.mnuExtras->title(), QString("&Extras"));
        f.mnuDeutsch->trigger();
        QCOMPARE(gSprache, 1);
        QCOMPARE(f.pbBeenden->text(), QString("&Beenden"));
        QCOMPARE(f.lbDrehrichtung->text(), QString("Rechtslauf"));
        // Not stored.
        QCOMPARE(gDatenbank->scalar("SELECT Sprache FROM System").toInt(), 1);
    }

    void helpMenu()
    {
        auto& f = laden();
        f.mnuHelp->trigger();
        QVERIFY(fnc_HilfeFenster());
        QCOMPARE(env->msg().count(), 0);
        delete fnc_HilfeFenster();
    }

    // ---- Serial-number query ------------------------------------------------------------------
    void serialNumberQuery()
    {
        RigSimulator sim;
        QVERIFY2(sim.start(env->pfad("ports"), 1, 4), qPrintable(sim.errorString()));
        const RigSimStandard std = rigsimStandard();
        normalZeile(1, std.serienNr, std.normal, "2030-12-31");
        normalZeile(2, "ANDERE", "Anderes Normal", "2029-01-31");
        hebelarmZeile(1, "2024-01-01 00:00:00");
        auto& f = laden();
        QCOMPARE(gNormalSerienNr, QString("ANDERE"));
        gDatenbank->execute("DELETE FROM Hebelarmkalibrierung");
        hebelarmZeile(1, "2023-08-31 00:00:00");

        // The answer is read when the 2 s of the query are over: at their
        // own length, not scaled down below what a busy machine takes to
        // pass the bytes on.
        setzeZeitFaktor(1.0);
        f.Seriennummer_ermitteln();
        QVERIFY(f.Timer2->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!f.Timer2->isActive(), 10000);
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(gNormalSerienNr, std.serienNr);
        QCOMPARE(gNormal, std.normal);
        QCOMPARE(f.txtKalDat->text(), QString("31.12.2030"));
        QCOMPARE(f.txtNormal->text(), std.normal + " SerienNr. " + std.serienNr);
        // The lever-arm display was refreshed: overdue now.
        QCOMPARE(f.ProgressBar1->value(), 100);
        QVERIFY(istRot(f.FrHebelarm));
    }

    void serialNumberUnknown()
    {
        RigSimulator sim;
        QVERIFY2(sim.start(env->pfad("ports"), 1, 4), qPrintable(sim.errorString()));
        normalZeile(1, "ANDERE", "Anderes Normal", "2029-01-31");
        auto& f = laden();
        setzeZeitFaktor(1.0);   // the query's own 2 s, as above
        f.Seriennummer_ermitteln();
        QTRY_VERIFY_WITH_TIMEOUT(!f.Timer2->isActive(), 10000);
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt,
                 QString("Es existieren keine Kalibrierdaten zu diesem Gerät in der verwendeten Datenbank!"));
        QCOMPARE(gNormal, QString("Anderes Normal"));
    }

    // No port: the first failure is silent, later ones warn.
    void serialNumberWithoutPort()
    {
        gDatenbank->execute("UPDATE Interface SET PortNr = 200");
        auto& f = laden();
        f.Seriennummer_ermitteln();
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(gInterfaceVorhanden, 0);
        QVERIFY(!f.Timer2->isActive());
        f.Seriennummer_ermitteln();
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt,
                 QString("Der Motor ist noch nicht eingeschaltet oder \rdie Schnittstellenparameter gibt es nicht!"
                         "\r\rBitte korrigieren Sie die Einstellungen!\rBitte entfernen Sie ggf. kurzzeitig das Kabel "
                         "an der USB-Schnittstelle!"));
        QCOMPARE(env->msg().last().title, QString("Achtung!"));
    }

    // A port-1 error other than an absent port is reported by the presence
    // test ("mI 2") and leaves the flag as it was; the query then stops.
    void serialNumberPortError()
    {
        QVERIFY(QDir().mkpath(env->pfad("ports")));
        {
            QFile kein(env->pfad("ports/com1"));
            QVERIFY(kein.open(QIODevice::WriteOnly));
        }
        gDatenbank->execute("UPDATE Interface SET PortNr = 1, Parameter = '14400,N,8,1'");
        auto& f = laden();
        QCOMPARE(env->msg().count(), 0);
        gInterfaceVorhanden = 0;
        f.Seriennummer_ermitteln();
        QCOMPARE(env->msg().count(), 1);
        QVERIFY2(env->msg().last().prompt.startsWith("Fehler mI 2 - "), qPrintable(env->msg().last().prompt));
        QCOMPARE(gInterfaceVorhanden, 0);
        QVERIFY(!f.Timer2->isActive());
        QVERIFY(!MSComm1().PortOpen());
        // From the second call on the warning follows the report.
        f.Seriennummer_ermitteln();
        QCOMPARE(env->msg().count(), 3);
        QCOMPARE(env->msg().last().title, QString("Achtung!"));
    }

    // The hidden final-inspection command: without port 2 the critical
    // message, German for 1 and English for every other language.
    void finalInspectionWithoutPort2_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        const QString de = "Die eingestellte Schnittstelle gibt es nicht!\rWenn Sie eine automatische Messung "
                           "durchführen wollen, \rändern Sie die Schnittstellenparameter!";
        const QString en = "The set interface does not exist!\rIf you want to do an automatic measurement, \r"
                           "change the interface parameters!";
        QTest::newRow("deutsch") << 1 << de << "Achtung!";
        QTest::newRow("englisch") << 2 << en << "Attention!";
        QTest::newRow("Sprache 0") << 0 << en << "Attention!";
        QTest::newRow("Sprache 3") << 3 << en << "Attention!";
    }
    void finalInspectionWithoutPort2()
    {
        QFETCH(int, sprache);
        auto& f = laden();
        env->msg().clear();
        gSprache = sprache;
        MSComm2().setCommPort(200);
        gSecondInterfaceVorhanden = -1;
        f.pbEndprüf_Click();
        QCOMPARE(gSecondInterfaceVorhanden, 0);
        QCOMPARE(env->msg().count(), 1);
        QTEST(env->msg().last().prompt, "text");
        QTEST(env->msg().last().title, "titel");
        QCOMPARE(env->msg().last().style & 0x70, int(mb::Critical));
    }

    // The hidden reset command tries the rig and gives the window back.
    void resetCommand()
    {
        gDatenbank->execute("UPDATE Interface SET PortNr = 200");
        auto& f = laden();
        // Notes whether the main window is disabled while the reset reports.
        struct Beobachter : ScriptedMessages {
            QWidget* fenster = nullptr;
            QList<bool> gesperrt;
            int msgBox(const QString& p, int stil, const QString& t) override
            {
                gesperrt << !fenster->isEnabled();
                return ScriptedMessages::msgBox(p, stil, t);
            }
        };
        auto beobachter = std::make_shared<Beobachter>();
        beobachter->fenster = &f;
        setMessageService(beobachter);
        f.pbReset_Click();
        setMessageService(nullptr);
        QVERIFY(!beobachter->gesperrt.isEmpty());   // no rig: the reset reports its failure
        QVERIFY(!beobachter->gesperrt.contains(false));
        QVERIFY(f.isEnabled());
    }

    // ---- Exit paths ----------------------------------------------------------------------------
    void exitPaths_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<int>("antwortBeenden");
        QTest::addColumn<int>("motorEin");
        QTest::addColumn<bool>("motorAusGelingt");
        QTest::addColumn<int>("antwortMotor");
        QTest::addColumn<int>("fragen");
        QTest::addColumn<bool>("motorAusGerufen");
        QTest::addColumn<bool>("beendet");
        const int J = mb::Yes, N = mb::No;
        QTest::newRow("Nein behält das Programm") << 1 << N << -1 << true << 0 << 1 << false << false;
        QTest::newRow("Ja, Motor steht") << 1 << J << 0 << true << 0 << 1 << false << true;
        QTest::newRow("Ja, Motor läuft") << 2 << J << -1 << true << 0 << 1 << true << true;
        QTest::newRow("Sprache 3: keine Frage") << 3 << N << -1 << true << 0 << 0 << true << true;
        QTest::newRow("Motor aus misslingt, Nein") << 1 << J << -1 << false << N << 2 << true << false;
        QTest::newRow("Motor aus misslingt, Ja") << 2 << J << -1 << false << J << 2 << true << true;
    }
    void exitPaths()
    {
        QFETCH(int, sprache);
        QFETCH(int, antwortBeenden);
        QFETCH(int, motorEin);
        QFETCH(bool, motorAusGelingt);
        QFETCH(int, antwortMotor);
        gSprache = sprache;
        auto& f = laden();
        env->msg().clear();
        gMotorEin = motorEin;
        QStringList folge;
        f.motorAusBeimBeenden = [&] {
            folge << (gDatenbank ? "Motor aus, Datenbank offen" : "Motor aus, Datenbank zu");
            return motorAusGelingt;
        };
        env->msg().answer(antwortBeenden);
        env->msg().answer(antwortMotor);
        f.pbBeenden->click();
        QTEST(env->msg().count(), "fragen");
        QFETCH(bool, motorAusGerufen);
        QCOMPARE(folge, motorAusGerufen ? QStringList{"Motor aus, Datenbank offen"} : QStringList{});
        QFETCH(bool, beendet);
        QCOMPARE(istGeladen<frmDesktop>(), !beendet);
        QCOMPARE(gDatenbank == nullptr, beendet);
        QCOMPARE(gAppAktiv, beendet ? 0 : -1);
        if (env->msg().count() == 2) {
            QCOMPARE(env->msg().last().style, int(mb::Exclamation | mb::YesNo | mb::DefaultButton2));
            QVERIFY(env->msg().last().prompt.contains(sprache == 2 ? "could not be switched off"
                                                                   : "konnte nicht ausgeschaltet werden"));
        }
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, beendet ? 1 : 0);
    }

    // The close box runs the same way; the file swap runs when an update is due.
    void exitWithUpdateSwapsFiles()
    {
        auto& f = laden();
        {
            // The update's new file: the program's own schema, with a row to know it by.
            auto leer = Datenbank::open(env->pfad("Tamrix408_empty.mdb"), true);
            fnc_SchemaAnwenden(*leer);
            leer->execute("INSERT INTO Kunden (KundenID, Name) VALUES (4711, 'Markierung')");
        }
        gDatenbankUpdate = -1;
        env->msg().answer(mb::Yes);
        f.close();
        QVERIFY(!istGeladen<frmDesktop>());
        QVERIFY(!QFile::exists(env->pfad("Tamrix408_empty.mdb")));
        QVERIFY(!QFile::exists(env->pfad("ToDelete.mdb")));
        auto neu = Datenbank::open(env->pfad("Tamrix408.mdb"));
        QCOMPARE(neu->scalar("SELECT Name FROM Kunden WHERE KundenID = 4711").toString(), QString("Markierung"));
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
