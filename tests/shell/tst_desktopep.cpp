// The final inspection's main window: German whatever the settings say, its
// own database opening and working standard, its menus, Motor EIN/AUS and
// the running-in countdown against the simulated rig, the final-inspection
// button with and without port 2, and its exit.
#include "support/ui/fensterbuehne.h"
#include "devices/frmInterface.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "inspection/frmEndprüf.h"
#include "kernel/desktop.h"
#include "kernel/state.h"
#include "measurement/frmMeldung.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/ui/window.h"
#include "platform/waits.h"
#include "rigsim.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop_EP.h"
#include "support/testsupport.h"
#include "support/ui/geraetebefehl.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using Port = RigSimulator::Port;

namespace {
constexpr double kFaktor = 0.05;

void normalZeile(int id, const QString& serienNr, const QString& normal, const QString& von, const QString& bis)
{
    gDatenbank->execute("INSERT INTO Normalkalibrierdaten VALUES (?1,?2,?3,?4,?5,'KS',10000,5000,4995,1,"
                        "1.002,'HA',0.05,20)",
                        {id, serienNr, normal, von, bis});
}

int icon(const ScriptedMessages& m) { return mb::icon(m.last().style); }
}  // namespace

class TestDesktopEP : public QObject {
    Q_OBJECT
    int programmEnde = 0;

    frmDesktop_EP& laden()
    {
        auto& f = form<frmDesktop_EP>();
        f.Show();
        return f;
    }

private slots:
    void init()
    {
        // The boxes' dates in the German short date format.
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        programmEnde = 0;
        Fenster::setProgramEndHandler([this] { ++programmEnde; });
        gAppAktiv = kFalsch;
        gEPModus = kFalsch;
        gMotorEin = kFalsch;
        gKalibrierSchritt = kKalibrierSchrittKeiner;
        gPrüfer = "Anna";
        gProduktName = "tamrix 408p";
    }
    void cleanup()
    {
        fnc_ResetRegionalLocale();
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
    }

    // ---- Load --------------------------------------------------------------------------------
    void loadIsGerman_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::newRow("Sprache 0") << 0;
        QTest::newRow("englisch") << 2;
        QTest::newRow("deutsch") << 1;
    }
    void loadIsGerman()
    {
        QFETCH(int, sprache);
        TestUmgebung env;
        gPrüfer = "Anna";
        gSprache = sprache;
        auto& f = laden();
        QCOMPARE(env.msg().count(), 0);
        QCOMPARE(gSprache, 1);
        QCOMPARE(gInitFehler, 0);
        QVERIFY(gDatenbank);
        QCOMPARE(gAppAktiv, kWahr);
        QVERIFY(fnc_DesktopInstalliert());
        // Design texts, never the product name of the settings row.
        QCOMPARE(f.windowTitle(), QString("Tamrix 408"));
        QCOMPARE(f.Label12->text(), QString("tamrix 408"));
        QCOMPARE(f.Label1->text(), QString("Prüfer"));
        QCOMPARE(f.Frame1->title(), QString("Einlaufen von Normal und Ergometer"));
        QCOMPARE(f.pbDrehR->text(), QString("&Drehrichtung"));
        QCOMPARE(f.pbMotein->text(), QString("Motor &EIN"));
        QCOMPARE(f.pbKunde->toolTip(), QString("Zum Wählen und Bearbeiten der Kundendaten"));
        QCOMPARE(f.mnuDatei->title(), QString("&Datei"));
        QCOMPARE(f.txtPrüfer->text(), QString("Anna"));
        // The final inspection is a visible command, below the measuring.
        QVERIFY(f.pbEndprüf->isVisibleTo(&f));
        QCOMPARE(f.pbEndprüf->text(), QString("Endprü&fprotokoll"));
        QVERIFY(f.pbEndprüf->y() > f.pbMessen->y());
        QVERIFY(f.pbEndprüf->y() < f.pbProtokoll->y());
        QVERIFY(f.pbSecControl->y() < f.pbMessen->y());
        QVERIFY(!f.pbReset->isVisibleTo(&f));
        // What the window does not have.
        for (const char* name : {"FrHebelarm", "ProgressBar1", "Timer2", "mnuPDF", "mnuEinlaufen", "mnuToleranzen",
                                 "mnuExtras", "mnuRoute", "mnuUpdate"})
            QVERIFY2(!f.findChild<QObject*>(QString::fromLatin1(name)), name);
        // Settings: the port-2 parameters only; language: English disabled.
        QCOMPARE(f.mnuSettings->title(), QString("Einstellungen"));
        QCOMPARE(f.mnuSettings->actions().size(), 1);
        QCOMPARE(f.mnuSettings->actions().front()->objectName(), QString("mnuSSParameter"));
        QCOMPARE(f.mnuSSParameterMenü->actions().size(), 1);
        QCOMPARE(f.mnuName->text(), QString("COM4 (4800,N,8,1)"));
        QVERIFY(!f.mnuKuVerw->isEnabled());
        QCOMPARE(f.mnuKuVerw->text(), QString("&Kunden"));
        QVERIFY(!f.mnuEnglisch->isEnabled());
        f.mnuDeutsch->trigger();
        QCOMPARE(gSprache, 1);
        QCOMPARE(f.Label1->text(), QString("Prüfer"));
        // Its port-2 item opens the port-2 dialog.
        f.mnuName->trigger();
        QVERIFY(istGeladen<frmSecondInterface>());
        QVERIFY(!istGeladen<frmInterface>());
    }

    // The working standard is the first row, its fields read by name: read
    // by the positions of the layout without the key column, the key would
    // be taken for the serial number and the calibration's start for its end.
    void workingStandardByName_data()
    {
        QTest::addColumn<bool>("ohneSchlüssel");
        QTest::newRow("mit Schlüssel vorn") << false;
        QTest::newRow("älteres Layout ohne Schlüssel") << true;
    }
    void workingStandardByName()
    {
        QFETCH(bool, ohneSchlüssel);
        TestUmgebung env;
        setzeUhr(QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
        QCOMPARE(fnc_OpenDatabase(), 0);
        if (ohneSchlüssel) {
            gDatenbank->execute("DROP TABLE Normalkalibrierdaten");
            gDatenbank->execute("CREATE TABLE Normalkalibrierdaten (SerienNr TEXT, Normal TEXT, kalibriertVon TEXT,"
                                " kalibriertBis TEXT, KalScheinNr TEXT)");
            gDatenbank->execute("INSERT INTO Normalkalibrierdaten VALUES ('TN-7','DMN 500','2021-01-01','2031-06-30','K')");
            gDatenbank->execute("INSERT INTO Normalkalibrierdaten VALUES ('TN-9','Neu','2022-01-01','2032-06-30','K')");
        } else {
            normalZeile(7, "TN-7", "DMN 500", "2021-01-01", "2031-06-30");
            normalZeile(9, "TN-9", "Neu", "2022-01-01", "2032-06-30");
        }
        fnc_CloseDatabase();
        gGrenzwStreubreite = 0.25;
        gAnzahlStreu = 3;
        gSprache = 1;
        auto& f = laden();
        QCOMPARE(env.msg().count(), 0);
        QCOMPARE(gNormalSerienNr, QString("TN-7"));
        QCOMPARE(gNormal, QString("DMN 500"));
        QCOMPARE(f.txtNormal->text(), QString("DMN 500 SerienNr. TN-7"));
        QCOMPARE(f.txtKalDat->text(), QString("30.06.2031"));
        QCOMPARE(f.txtDatum->text(), QString("01.04.2024"));
        // Neither the spread limit nor the sample count is read.
        QCOMPARE(gGrenzwStreubreite, 0.25);
        QCOMPARE(gAnzahlStreu, 3);
    }

    // A database that cannot be opened: the notice, and the window goes.
    void loadWithoutDatabase()
    {
        TestUmgebung env;
        QCOMPARE(fnc_OpenDatabase(), 0);
        gDatenbank->setUserVersion(9999);   // a layout newer than the program's
        fnc_CloseDatabase();
        gSprache = 2;
        form<frmDesktop_EP>().Show();
        QCOMPARE(gInitFehler, 1);
        QCOMPARE(env.msg().last().prompt, QString("Initialisierungsfehler!"));
        QCOMPARE(env.msg().last().title, QString("Error"));
        QCOMPARE(icon(env.msg()), 0);
        QVERIFY(!istGeladen<frmDesktop_EP>());
        QVERIFY(!fnc_DesktopInstalliert());
    }

    // ---- Running-in countdown ----------------------------------------------------------------
    // The remaining time goes to one label only.
    void countdownLabel_data()
    {
        QTest::addColumn<bool>("endprüfung");
        QTest::newRow("Hauptfenster") << false;
        QTest::newRow("Endprüfung geladen") << true;
    }
    void countdownLabel()
    {
        QFETCH(bool, endprüfung);
        TestUmgebung env;
        auto& f = laden();
        if (endprüfung) {
            form<frmEndprüf>().Show();
            QCOMPARE(gEPModus, kWahr);
            fnc_Endprüf().lbEinlauf->setText("alt");
        }
        f.lbEinlauf->setText("alt");
        gEinlaufRestMin = 10;
        gEinlaufRestSek = 0;
        f.tiEinlauf_Timer();
        QCOMPARE(gEinlaufAnzeige, QString("09:59"));
        QCOMPARE(f.lbEinlauf->text(), endprüfung ? QString("alt") : QString("09:59"));
        if (endprüfung)
            QCOMPARE(fnc_Endprüf().lbEinlauf->text(), QString("09:59"));
        // The end: the measuring window's notice, in German.
        gEinlaufRestMin = 0;
        gEinlaufRestSek = 0;
        f.tiEinlauf->start(100000);
        f.tiEinlauf_Timer();
        QCOMPARE(gEingelaufen, kWahr);
        QVERIFY(!f.tiEinlauf->isActive());
        QVERIFY(istGeladen<frmMeldung>());
        QCOMPARE(form<frmMeldung>().laMeldung1->text(), QString("Die Einlaufzeit"));
        QCOMPARE(form<frmMeldung>().laMeldung2->text(), QString("ist beendet."));
    }

    // ---- Final-inspection button -------------------------------------------------------------
    void finalInspectionWithoutPort2()
    {
        TestUmgebung env;
        auto& f = laden();
        env.msg().clear();
        MSComm2().setCommPort(200);
        gSecondInterfaceVorhanden = -1;
        f.pbEndprüf->click();
        QCOMPARE(gSecondInterfaceVorhanden, 0);
        QCOMPARE(env.msg().count(), 1);
        QCOMPARE(env.msg().last().prompt,
                 QString("Die eingestellte Schnittstelle gibt es nicht!\rWenn Sie eine automatische Messung "
                         "durchführen wollen, \rändern Sie die Schnittstellenparameter!"));
        QCOMPARE(env.msg().last().title, QString("Achtung!"));
        QCOMPARE(icon(env.msg()), 0);
        QVERIFY(!fnc_EndprüfGeladen());
    }

    // ---- Motor against the simulated rig -----------------------------------------------------
    void motorAndRunningIn()
    {
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        // The rig answers: its own time-outs, until the silent Motor AUS below.
        b.volleFristen();
        gSprache = 1;
        gEinlzeit2 = 0.03;   // the main window would count 0:03
        gDrehrichtung = 1;
        auto& f = laden();
        QVERIFY(f.pbEndprüf->isEnabled());

        // Motor EIN: 60 1/min, the countdown from 10:00.
        f.pbMotein->setEnabled(true);
        f.pbMotein->click();
        // A motor command's ">>>" gets no answer: the simulator reads it when it runs.
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands(), QStringList{"E-2100"}, 10000);
        QCOMPARE(gMotorEin, kWahr);
        QVERIFY(f.tiEinlauf->isActive());
        QCOMPARE(gEinlaufRestMin, 10);
        QCOMPARE(gEinlaufRestSek, 0);
        QVERIFY(f.pbMotaus->isEnabled());
        QVERIFY(!f.pbMotein->isEnabled());
        QVERIFY(f.isEnabled());

        // Motor AUS: the countdown stops, the window is enabled.
        f.pbMotaus->click();
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands(), (QStringList{"E-2100", "E-0000"}), 10000);
        QCOMPARE(gMotorEin, kFalsch);
        QVERIFY(!f.tiEinlauf->isActive());
        QVERIFY(f.isEnabled());
        QVERIFY(f.pbMotein->isEnabled());
        QVERIFY(!f.pbMotaus->isEnabled());

        // With port 2 the final inspection opens; in its mode Motor EIN
        // runs the motor but starts no countdown.
        f.pbEndprüf->click();
        QVERIFY(fnc_EndprüfGeladen());
        QCOMPARE(gEPModus, kWahr);
        gEinlaufRestMin = 3;
        gEinlaufRestSek = 0;
        QVERIFY(f.motorEin());
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().value(2), QString("E-2100"), 10000);
        QCOMPARE(gMotorEin, kWahr);
        QVERIFY(!f.tiEinlauf->isActive());
        QCOMPARE(gEinlaufRestMin, 3);

        // A Motor AUS the controller does not answer: German notice without
        // icon, Motor AUS stays usable, the window is enabled again.
        b.env.msg().clear();
        setzeZeitFaktor(kFaktor);   // the scaled echo waits run out
        b.sim.faults(Port::Rig).silent = true;
        f.setEnabled(false);
        QVERIFY(!f.motorAus());
        QCOMPARE(b.env.msg().last().prompt, QString("Fehler"));
        QCOMPARE(b.env.msg().last().title, QString("Motor aus"));
        QCOMPARE(icon(b.env.msg()), 0);
        QVERIFY(f.isEnabled());
        QVERIFY(f.pbMotaus->isEnabled());
    }

    void motorOnFails()
    {
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        gSprache = 1;
        gDrehrichtung = 2;
        auto& f = laden();
        b.env.msg().clear();
        b.sim.faults(Port::Rig).silent = true;
        QVERIFY(!f.motorEin());
        QCOMPARE(b.env.msg().last().prompt, QString("Motor konnte nicht eingeschaltet werden"));
        QCOMPARE(b.env.msg().last().title, QString("Motor ein"));
        QCOMPARE(icon(b.env.msg()), 0);
        QCOMPARE(gMotorEin, kFalsch);
        QVERIFY(!f.tiEinlauf->isActive());
        QVERIFY(f.pbMotein->isEnabled());
        QVERIFY(!f.pbMotaus->isEnabled());
        QVERIFY(f.isEnabled());
    }

    // ---- Exit ---------------------------------------------------------------------------------
    void exit()
    {
        TestUmgebung env;
        Fenster::setProgramEndHandler([this] { ++programmEnde; });
        auto& f = laden();
        env.msg().clear();
        env.msg().answer(mb::No);
        QVERIFY(!f.Unload());
        QCOMPARE(env.msg().last().prompt, QString("Wollen Sie das Programm wirklich beenden?"));
        QCOMPARE(env.msg().last().title, QString("Programmende"));
        QCOMPARE(icon(env.msg()), 0);
        QVERIFY(istGeladen<frmDesktop_EP>());
        env.msg().answer(mb::Yes);
        f.pbBeenden->click();
        QVERIFY(!istGeladen<frmDesktop_EP>());
        QCOMPARE(gAppAktiv, kFalsch);
        QVERIFY(!gDatenbank);
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, 1);
    }

    // A running motor at the exit: switched off without a word; when that
    // fails, the inspector decides whether the program ends all the same.
    void exitWithMotor_data()
    {
        QTest::addColumn<bool>("motorAusGelingt");
        QTest::addColumn<int>("antwortMotor");
        QTest::addColumn<int>("fragen");
        QTest::addColumn<bool>("beendet");
        QTest::newRow("Motor aus") << true << 0 << 1 << true;
        QTest::newRow("Motor aus misslingt, Nein") << false << int(mb::No) << 2 << false;
        QTest::newRow("Motor aus misslingt, Ja") << false << int(mb::Yes) << 2 << true;
    }
    void exitWithMotor()
    {
        QFETCH(bool, motorAusGelingt);
        QFETCH(int, antwortMotor);
        TestUmgebung env;
        auto& f = laden();
        env.msg().clear();
        gMotorEin = kWahr;
        int gerufen = 0;
        f.motorAusBeimBeenden = [&] {
            ++gerufen;
            return motorAusGelingt;
        };
        env.msg().answer(mb::Yes);
        env.msg().answer(antwortMotor);
        f.pbBeenden->click();
        QCOMPARE(gerufen, 1);
        QTEST(env.msg().count(), "fragen");
        QCOMPARE(env.msg().asked().front().prompt, QString("Wollen Sie das Programm wirklich beenden?"));
        if (env.msg().count() == 2) {
            QCOMPARE(env.msg().last().style, int(mb::Exclamation | mb::YesNo | mb::DefaultButton2));
            QVERIFY(env.msg().last().prompt.contains("konnte nicht ausgeschaltet werden"));
        }
        QFETCH(bool, beendet);
        QCOMPARE(istGeladen<frmDesktop_EP>(), !beendet);
        gMotorEin = kFalsch;
    }

    // ---- Commands -----------------------------------------------------------------------------
    // The device command opens the device list when the customer has devices,
    // else the new-device dialog with its German note.
    void deviceCommand_data()
    {
        QTest::addColumn<bool>("mitGerät");
        QTest::newRow("ohne Gerät") << false;
        QTest::newRow("mit Gerät") << true;
    }
    void deviceCommand()
    {
        QFETCH(bool, mitGerät);
        TestUmgebung env;
        auto& f = laden();
        fnc_KundenFürGerätebefehl(mitGerät);
        fnc_GerätebefehlPrüfen(f, mitGerät, "Noch kein Gerät vorhanden!");
    }
};

QTEST_MAIN(TestDesktopEP)
#include "tst_desktopep.moc"
