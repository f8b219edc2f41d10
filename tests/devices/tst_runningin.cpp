// The running-in on the main window against the simulated rig, the running-in
// countdown's arithmetic, the running-in parameters, and the port settings
// with their dialogs and presence tests.
// Runs under locale: C.UTF-8
#include "support/ui/fensterbuehne.h"
#include "support/beimschreiben.h"
#include "devices/einlauf.h"
#include "devices/frmInterface.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/schnittstelle.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/waits.h"
#include "rigsim.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "shell/frmEinlaufen.h"
#include "shell/frmMeldung1.h"
#include "shell/frmMotorDrehR.h"
#include "kernel/state.h"
#include "shell/ui/runningin.h"
#include "support/testsupport.h"
#include "texts/tables_shell.h"
#include "texts/ui/textapply.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <ctime>

using Port = RigSimulator::Port;

namespace {
constexpr double kFaktor = 0.05;

// A working folder with its database and the simulator on ports/com1, com4.
struct Bühne : FensterBühne {
    Bühne() : FensterBühne(kFaktor, true) {}
    QString parameter(const char* tabelle)
    {
        return gDatenbank->scalar(QStringLiteral("SELECT Parameter FROM %1").arg(tabelle)).toString();
    }
    int portNr(const char* tabelle)
    {
        return gDatenbank->scalar(QStringLiteral("SELECT PortNr FROM %1").arg(tabelle)).toInt();
    }
};

// CPU time this process has used so far, in ms.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Milliseconds of the monotonic clock the timers run on.
double monoMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Returns at a moment from which `ms` later lies `nach` ms past a whole second
// of that clock: a timer whose time-out were rounded to the second would fire early.
void richteAus(int ms, int nach)
{
    const double jetzt = monoMs();
    double ziel = std::floor((jetzt + ms) / 1000.0) * 1000.0 + nach - ms;
    while (ziel < jetzt + 5.0)
        ziel += 1000.0;
    if (ziel - jetzt > 2.0)
        QThread::usleep(static_cast<unsigned long>((ziel - jetzt - 2.0) * 1000.0));
    while (monoMs() < ziel) {
    }
}

template <class T>
T* dc(const char* name)
{
    return form<frmDesktop>().control<T>(QString::fromLatin1(name));
}

// Motor EIN as the running-in tests click it: the motor command waits for
// its echo with the rig's own 2 s, a busy machine cannot run it out; from
// its first ">" on (the echo is in) the running-in's countdown and notice
// run scaled again.
bool motorEinMitVollerFrist(RigBühne& b)
{
    b.volleFristen();
    BeimSchreiben schalter([](const QByteArray& bytes) {
        if (bytes == ">")
            setzeZeitFaktor(kFaktor);
    });
    return fnc_pbMotein_Click();
}
}  // namespace

class TstEinlauf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Fenster::setProgramEndHandler([] {}); }

    // ---- countdown arithmetic -------------------------------------------------------
    void einlaufLaden_data()
    {
        QTest::addColumn<double>("zeit");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("sek");
        QTest::newRow("10") << 10.0 << 10 << 0;
        QTest::newRow("0.3") << 0.3 << 0 << 30;
        QTest::newRow("10.75") << 10.75 << 10 << 75;
        QTest::newRow("10.29 (binary 10.2899..)") << 10.29 << 10 << 29;
        QTest::newRow("0.57") << 0.57 << 0 << 57;
        QTest::newRow("0") << 0.0 << 0 << 0;
    }
    void einlaufLaden()
    {
        QFETCH(double, zeit);
        QFETCH(int, min);
        QFETCH(int, sek);
        const EinlaufZeit z = fnc_EinlaufLaden(zeit);
        QCOMPARE(z.min, min);
        QCOMPARE(z.sek, sek);
    }

    void countdown()
    {
        EinlaufZeit z = fnc_EinlaufLaden(10);
        QVERIFY(!fnc_EinlaufTick(z));
        QCOMPARE(fnc_EinlaufAnzeige(z), QStringLiteral("09:59"));
        for (int i = 2; i <= 600; ++i)
            QVERIFY(!fnc_EinlaufTick(z));
        QCOMPARE(fnc_EinlaufAnzeige(z), QStringLiteral("00:00"));
        QVERIFY(fnc_EinlaufTick(z));
        QCOMPARE(fnc_EinlaufAnzeige(z), QStringLiteral("00:00"));

        EinlaufZeit n = fnc_EinlaufLaden(0);
        QVERIFY(fnc_EinlaufTick(n));   // 0: the first tick ends it
        EinlaufZeit l = fnc_EinlaufLaden(10.75);
        fnc_EinlaufTick(l);
        QCOMPARE(fnc_EinlaufAnzeige(l), QStringLiteral("10:74"));
    }

    void einlaufParameter_data()
    {
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("zeitOk");
        QTest::addColumn<bool>("lastOk");
        QTest::addColumn<double>("zeitWert");
        QTest::newRow("60 and 0") << "60" << "0" << true << true << 60.0;
        QTest::newRow("60.01") << "60.01" << "0" << false << true << 60.01;
        QTest::newRow("0 min") << "0" << "0" << false << true << 0.0;
        QTest::newRow("800 W") << "10" << "800" << true << false << 10.0;
        // This test runs under C, which has no group separators: a typed
        // comma is the decimal comma there, as under German settings.
        QTest::newRow("decimal comma") << "10,5" << "5" << true << true << 10.5;
        QTest::newRow("a second mark ends the number") << "10,5.3" << "5" << true << true << 10.5;
    }
    // Under German settings the dialog shows 10.3 as "10,3": pressing OK
    // keeps 10 min 30 s (read as 10 before, it lost the seconds).
    void einlaufParameterDeutsch()
    {
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        const EinlaufParameter p = fnc_EinlaufParameterPrüfen(fnc_RegionalText(10.3), fnc_RegionalText(74.6));
        fnc_ResetRegionalLocale();
        QVERIFY(p.zeitOk && p.lastOk);
        QCOMPARE(p.zeit, 10.3);
        QCOMPARE(p.last, 74.6);
    }
    void einlaufParameter()
    {
        QFETCH(QString, zeit);
        QFETCH(QString, last);
        QFETCH(bool, zeitOk);
        QFETCH(bool, lastOk);
        QFETCH(double, zeitWert);
        const EinlaufParameter p = fnc_EinlaufParameterPrüfen(zeit, last);
        QCOMPARE(p.zeitOk, zeitOk);
        QCOMPARE(p.lastOk, lastOk);
        QCOMPARE(p.zeit, zeitWert);
    }

    void einlaufDialogSpeichertGeprueftenWert()
    {
        Bühne b;
        QVERIFY(b.ok);
        gEinlzeit2 = 5;
        frmEinlaufen& f = form<frmEinlaufen>();
        f.txtZeit->setText("10,5");
        f.txtW->setText("800");
        f.pbok->click();
        // The time is stored as the number checked (10.5: the comma is the
        // decimal comma under C), the load refused.
        QCOMPARE(gDatenbank->scalar("SELECT Einlzeit2 FROM System").toDouble(), 10.5);
        QCOMPARE(gEinlzeit2, 10.5);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Mindestens ein Parameter konnte nicht gespeichert werden!"));
        QVERIFY(istGeladen<frmEinlaufen>());
        f.txtW->setText("120");
        f.pbok->click();
        QCOMPARE(gDatenbank->scalar("SELECT EinlW FROM System").toDouble(), 120.0);
        QVERIFY(!istGeladen<frmEinlaufen>());
    }

    // ---- settings text -----------------------------------------------------------------
    void settingsText_data()
    {
        QTest::addColumn<QString>("baud");
        QTest::addColumn<QString>("daten");
        QTest::addColumn<QString>("parität");
        QTest::addColumn<QString>("stopp");
        QTest::addColumn<QString>("text");
        QTest::newRow("Keine") << "4800" << "8" << "Keine" << "1" << "4800,N,8,1";
        QTest::newRow("Markierung") << "9600" << "7" << "Markierung" << "2" << "9600,M,7,2";
        QTest::newRow("Leerzeichen") << "9600" << "7" << "Leerzeichen" << "1" << "9600,S,7,1";
        QTest::newRow("Gerade") << "2400" << "7" << "Gerade" << "1" << "2400,E,7,1";
        QTest::newRow("Ungerade") << "2400" << "7" << "Ungerade" << "1" << "2400,O,7,1";
        QTest::newRow("English word") << "4800" << "8" << "None" << "1" << "4800,,8,1";
        QTest::newRow("1,5") << "4800" << "5" << "Keine" << "1,5" << "4800,N,5,1.5";
        QTest::newRow("1.5") << "4800" << "5" << "Keine" << "1.5" << "4800,N,5,1.5";
    }
    void settingsText()
    {
        QFETCH(QString, baud);
        QFETCH(QString, daten);
        QFETCH(QString, parität);
        QFETCH(QString, stopp);
        QFETCH(QString, text);
        QCOMPARE(fnc_SettingsText(baud, daten, parität, stopp), text);
        // And back: the fields the dialog shows.
        const SettingsFelder f = fnc_SettingsZerlegen(text);
        QCOMPARE(*f.baud, baud);
        QCOMPARE(*f.datenbits, daten);
        QCOMPARE(*f.stoppbits, stopp == "1,5" ? QStringLiteral("1.5") : stopp);
        if (fnc_ParitätBuchstabe(parität).isEmpty())
            QVERIFY(!f.paritätWort);
        else
            QCOMPARE(*f.paritätWort, parität);
    }

    void settingsZerlegenKurz()
    {
        const SettingsFelder f = fnc_SettingsZerlegen("4800,X,8,1");
        QVERIFY(!f.paritätWort);   // the box stays as it was
        QCOMPARE(*f.datenbits, QStringLiteral("8"));
        const SettingsFelder k = fnc_SettingsZerlegen("4800");
        QVERIFY(!k.baud);
        QCOMPARE(*k.stoppbits, QStringLiteral("4800"));
    }

    void speichernUndNichtAnwendbar()
    {
        Bühne b;
        QVERIFY(b.ok);
        QCOMPARE(fnc_SaveInterface("3", "4800", "8", "Keine", "1"), Speichern::Gespeichert);
        QCOMPARE(b.portNr("Interface"), 3);
        QCOMPARE(b.parameter("Interface"), QStringLiteral("4800,N,8,1"));
        QCOMPARE(MSComm1().CommPort_(), 3);
        // What this machine's driver cannot apply is refused, not stored.
        QCOMPARE(fnc_SaveInterface("2", "4800", "4", "Keine", "1"), Speichern::NichtAnwendbar);
        QCOMPARE(fnc_SaveSecondInterface("5", "4800", "8", "Keine", "1,5"), Speichern::NichtAnwendbar);
        QCOMPARE(b.env.msg().count(), 2);
        QVERIFY(b.env.msg().last().prompt.contains("nicht einstellen"));
        QCOMPARE(b.portNr("Interface"), 3);
        QCOMPARE(MSComm1().CommPort_(), 3);
        QCOMPARE(b.parameter("SecondInterface"), QStringLiteral("4800,N,8,1"));
        gSprache = 2;
        QCOMPARE(fnc_SaveInterface("1", "4800", "8", "Markierung", "1"), Speichern::NichtAnwendbar);
        QVERIFY(b.env.msg().last().prompt.contains("cannot be set"));

        QCOMPARE(fnc_SaveSecondInterface("4", "9600", "8", "Gerade", "1"), Speichern::Gespeichert);
        QCOMPARE(MSComm2().Settings(), QStringLiteral("9600,E,8,1"));
        // Port 1's number stays while the motor runs.
        gMotorEin = kWahr;
        QCOMPARE(fnc_SaveInterface("1", "4800", "8", "Keine", "1"), Speichern::MotorLäuft);
        QCOMPARE(b.portNr("Interface"), 3);
    }

    void praesenz()
    {
        Bühne b;
        QVERIFY(b.ok);
        fnc_TestInterface();
        QCOMPARE(gInterfaceVorhanden, kWahr);
        QVERIFY(!MSComm1().PortOpen());
        // An open port is only closed and counts as present.
        MSComm2().setPortOpen(true);
        fnc_TestSecondInterface();
        QCOMPARE(gSecondInterfaceVorhanden, kWahr);
        QVERIFY(!MSComm2().PortOpen());
        // The link gone: absent, no message, port closed.
        b.sim.stop();
        MSComm1().setCommPort(77);
        fnc_TestInterface();
        QCOMPARE(gInterfaceVorhanden, kFalsch);
        QVERIFY(!MSComm1().PortOpen());
        QCOMPARE(b.env.msg().count(), 0);
    }

    void portDialogAbwesendSpeichertNichts()
    {
        Bühne b;
        QVERIFY(b.ok);
        frmInterface& f = form<frmInterface>();
        QCOMPARE(f.txtCOM->text(), QStringLiteral("1"));
        QCOMPARE(f.cmbParitaet->currentText(), QStringLiteral("Keine"));
        QCOMPARE(f.cmbBaud->count(), 17);
        f.SbCOM->setValue(7);   // no port 7 here
        QCOMPARE(f.Label2->text(), QStringLiteral("Nicht vorhanden!"));
        f.pbOK->click();
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Achtung!"));
        QCOMPARE(b.portNr("Interface"), 1);
        QVERIFY(istGeladen<frmInterface>());
        f.pbExit->click();
        QCOMPARE(MSComm1().CommPort_(), 1);
        QVERIFY(!istGeladen<frmInterface>());

        // Too high: held at 16.
        frmInterface& g = form<frmInterface>();
        g.SbCOM->setValue(40);
        QCOMPARE(g.SbCOM->value(), 16);
        QCOMPARE(g.txtCOM->text(), QStringLiteral("16"));
        g.pbExit->click();
    }

    void portDialogNichtWaehrendMotorLaeuft()
    {
        Bühne b;
        QVERIFY(b.ok);
        gMotorEin = kWahr;
        frmInterface& f = form<frmInterface>();
        f.SbCOM->setValue(3);
        QCOMPARE(f.SbCOM->value(), 1);
        QCOMPARE(MSComm1().CommPort_(), 1);
        QVERIFY(b.env.msg().last().prompt.contains("solange der Motor"));
        // Settings the driver refuses: OK stores nothing.
        f.cmbDatenbits->setEditText("4");
        f.pbOK->click();
        QCOMPARE(b.parameter("Interface"), QStringLiteral("4800,N,8,1"));
        QVERIFY(istGeladen<frmInterface>());
    }

    void portZweiDialog()
    {
        Bühne b;
        QVERIFY(b.ok);
        gSecondInterfaceVorhanden = kFalsch;
        MSComm1().setCommPort(5);   // the bar cannot reach 1
        frmSecondInterface& f = form<frmSecondInterface>();
        // Opened at port 4 (the simulator's ergometer): tested on the way in.
        QCOMPARE(f.SbCOM->value(), 4);
        QCOMPARE(f.txtCOM->text(), QStringLiteral("4"));
        QCOMPARE(f.Label2->text(), QStringLiteral("Vorhanden."));
        QVERIFY(f.Label4->isHidden());
        QCOMPARE(f.pbExit->text(), QStringLiteral("&Abbrechen"));
        QCOMPARE(f.cmbBaud->count(), 17);

        // Another number, then port 1's: the reservation message, and the bar
        // goes back to the number the dialog opened with.
        f.SbCOM->setValue(7);
        QCOMPARE(f.Label2->text(), QStringLiteral("Nicht vorhanden!"));
        QVERIFY(!f.Label4->isHidden());
        f.SbCOM->setValue(5);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Die Schnittstelle 5 ist reserviert!"));
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Ändern der Schnittstelle"));
        QCOMPARE(mb::icon(b.env.msg().last().style), int(mb::Critical));
        QCOMPARE(f.SbCOM->value(), 4);
        QCOMPARE(MSComm2().CommPort_(), 4);

        // OK on an absent port stores first, then asks; Yes keeps the dialog.
        f.SbCOM->setValue(7);
        f.cmbBaud->setEditText("9600");
        b.env.msg().answer(mb::Yes);
        f.pbOK->click();
        QCOMPARE(b.portNr("SecondInterface"), 7);
        QCOMPARE(b.parameter("SecondInterface"), QStringLiteral("9600,N,8,1"));
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Achtung!"));
        QCOMPARE(b.env.msg().last().prompt,
                 QStringLiteral("Diese Schnittstelle gibt es nicht!\rSie können keine automatische Messung vornehmen!"
                                "\rWollen Sie die Schnittstellenparameter jetzt ändern?"));
        QCOMPARE(mb::icon(b.env.msg().last().style), 0);
        QVERIFY(istGeladen<frmSecondInterface>());
        // No: closes, the settings stay stored.
        b.env.msg().answer(mb::No);
        f.pbOK->click();
        QVERIFY(!istGeladen<frmSecondInterface>());
        QCOMPARE(b.portNr("SecondInterface"), 7);

        // Opened again at 7 with the flag of the last test: absent.
        frmSecondInterface& g = form<frmSecondInterface>();
        QCOMPARE(g.Label2->text(), QStringLiteral("Nicht vorhanden!"));
        QVERIFY(!g.Label4->isHidden());
        // A typed number is stored at OK without the reservation check.
        g.txtCOM->setText("4");
        b.env.msg().clear();
        g.pbOK->click();
        QCOMPARE(b.env.msg().count(), 0);
        QCOMPARE(b.portNr("SecondInterface"), 4);
        QVERIFY(!istGeladen<frmSecondInterface>());

        // Cancel keeps the number last chosen.
        frmSecondInterface& h = form<frmSecondInterface>();
        h.SbCOM->setValue(6);
        h.pbExit->click();
        QCOMPARE(MSComm2().CommPort_(), 6);
        QCOMPARE(b.portNr("SecondInterface"), 4);
    }

    void portDialogFehlerberichte_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("icon");
        QTest::newRow("port 1, de") << 1 << 1 << "Fehler I_1003 -  3000 " << "!! Achtung Fehler !!" << int(mb::Critical);
        QTest::newRow("port 1, en") << 1 << 2 << "ERROR I_1003 -  3000 " << " !! Attention !!" << int(mb::Critical);
        QTest::newRow("port 2, de") << 2 << 1 << "Fehler 1005 -  3000 " << "!! Achtung Fehler !!" << 0;
        QTest::newRow("port 2, en") << 2 << 2 << "ERROR 1005 -  3000 " << " !! Attention !!" << 0;
    }
    void portDialogFehlerberichte()
    {
        QFETCH(int, port);
        QFETCH(int, sprache);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        QFETCH(int, icon);
        Bühne b;
        QVERIFY(b.ok);
        gSprache = sprache;
        gDatenbank->failStatementsContaining("SET Parameter");
        if (port == 1)
            form<frmInterface>().pbOK->click();
        else
            form<frmSecondInterface>().pbOK->click();
        gDatenbank->failStatementsContaining(QString());
        QVERIFY2(b.env.msg().last().prompt.startsWith(text), qPrintable(b.env.msg().last().prompt));
        QCOMPARE(b.env.msg().last().title, titel);
        QCOMPARE(mb::icon(b.env.msg().last().style), icon);
        QCOMPARE(gFehlerNr, 3000);
        // The dialog stays open.
        QVERIFY(port == 1 ? istGeladen<frmInterface>() : istGeladen<frmSecondInterface>());
    }

    void texteDerFenster()
    {
        Bühne b;
        QVERIFY(b.ok);
        gSprache = 2;
        QCOMPARE(form<frmMotorDrehR>().laLinks->text(), QStringLiteral("Left-Handed"));
        QCOMPARE(form<frmInterface>().pbExit->text(), QStringLiteral("&Cancel"));
        QCOMPARE(form<frmInterface>().Label3->text(), QStringLiteral("Schnittstelle 1"));
        QCOMPARE(form<frmInterface>().cmbParitaet->itemText(0), QStringLiteral("Gerade"));
    }

    // ---- running-in on the main window ---------------------------------------------------
    void einlaufenAmHauptfenster()
    {
        Bühne b;
        QVERIFY(b.ok);
        gEinlzeit2 = 0.03;   // 3 seconds
        frmDesktop& d = form<frmDesktop>();
        d.Show();
        gAppAktiv = kWahr;
        // Direction.
        dc<QPushButton>("pbDrehR")->click();
        QVERIFY(istGeladen<frmMotorDrehR>());
        QVERIFY(!d.isEnabled());
        form<frmMotorDrehR>().obRechts->click();
        form<frmMotorDrehR>().pbOK->click();
        QVERIFY(!istGeladen<frmMotorDrehR>());
        QCOMPARE(gDrehrichtung, 1);
        QCOMPARE(dc<QLabel>("lbDrehrichtung")->text(), QStringLiteral("Rechtslauf"));
        QVERIFY(dc<QPushButton>("pbMotein")->isEnabled());
        QVERIFY(d.isEnabled());

        // Motor EIN: 60 1/min right, countdown running.
        QVERIFY(motorEinMitVollerFrist(b));
        // The ">>>" gets no answer: the simulator reads it when it runs.
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands(), QStringList{"E-2100"}, 10000);
        QCOMPARE(gMotorEin, kWahr);
        QVERIFY(dc<QPushButton>("pbMotaus")->isEnabled());
        QVERIFY(!dc<QPushButton>("pbMotein")->isEnabled());
        QVERIFY(dc<QTimer>("tiEinlauf")->isActive());
        QVERIFY(RigSimulator::waitFor([&] { return b.sim.motorSpeed() > 59.9; }, 10000));

        // The countdown runs out: notice, flag, label 00:00; the motor keeps running.
        QVERIFY(RigSimulator::waitFor([] { return gEingelaufen == kWahr; }, 10000));
        QCOMPARE(dc<QLabel>("lbEinlauf")->text(), QStringLiteral("00:00"));
        QVERIFY(istGeladen<frmMeldung1>());
        QCOMPARE(form<frmMeldung1>().laMeldung1->text(), QStringLiteral("Die Einlaufzeit"));
        QVERIFY(!dc<QTimer>("tiEinlauf")->isActive());
        QVERIFY(b.sim.motorOn());
        QVERIFY(RigSimulator::waitFor([] { return !istGeladen<frmMeldung1>(); }, 10000));

        // Motor AUS.
        b.volleFristen();   // its echo within the rig's own 2 s
        QVERIFY(fnc_pbMotaus_Click());
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands(), (QStringList{"E-2100", "E-0000"}), 10000);
        QCOMPARE(gMotorEin, kFalsch);
        QCOMPARE(gMessZustand, 6);
        QVERIFY(dc<QPushButton>("pbMotein")->isEnabled());
        QVERIFY(!dc<QPushButton>("pbMotaus")->isEnabled());
        QVERIFY(RigSimulator::waitFor([&] { return std::abs(b.sim.motorSpeed()) < 0.01; }, 10000));
    }

    // The rig goes during the running-in: the simulator process is killed,
    // or its terminal closed with the link left behind (as a pulled USB
    // adapter leaves it). Motor AUS then fails; afterwards the program idles
    // and the next command reports the missing port.
    void rigVerschwindetImEinlaufen_data()
    {
        QTest::addColumn<bool>("prozess");
        QTest::newRow("simulator killed") << true;
        QTest::newRow("terminal closed") << false;
    }
    void rigVerschwindetImEinlaufen()
    {
        QFETCH(bool, prozess);
        Bühne b;
        QVERIFY(b.ok);
        const QString link = b.env.pfad("ports/com1");
        QProcess sim;
        if (prozess) {
            b.sim.stop();
            sim.start(RIGSIM_EXECUTABLE, {"--ports", b.env.pfad("ports"), "--time-factor", QString::number(kFaktor),
                                          "--no-noise", "--quiet"});
            QVERIFY(sim.waitForStarted(10000));
            QVERIFY(RigSimulator::waitFor([&] { return QFileInfo(link).isSymLink(); }, 10000));
        }
        gEinlzeit2 = 10;
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        gDrehrichtung = 1;
        dc<QPushButton>("pbMotein")->setEnabled(true);
        QVERIFY(motorEinMitVollerFrist(b));
        QVERIFY(dc<QTimer>("tiEinlauf")->isActive());
        QCOMPARE(b.env.msg().count(), 0);

        const QString geraet = QFile::symLinkTarget(link);
        if (prozess) {
            ::kill(pid_t(sim.processId()), SIGKILL);
            QVERIFY(sim.waitForFinished(10000));
        } else {
            b.sim.stop();
        }
        QVERIFY(!QFileInfo::exists(geraet));
        // The link stays and points nowhere. (Not at the old terminal's name:
        // another program on this machine may get that number next.)
        QFile::remove(link);
        QVERIFY(QFile::link(b.env.pfad("abgezogen"), link));
        // The port's failure is told when it happens, not at the next
        // command: the motor's state is unknown, the countdown stops, the
        // motor shows as unknown; Motor AUS stays to stop it.
        QVERIFY(RigSimulator::waitFor([&] { return b.env.msg().count() > 0; }, 10000));
        const QString zeit = dc<QLabel>("lbEinlauf")->text();
        RigSimulator::waitFor([] { return false; }, 150);   // a countdown tick or three
        QCOMPARE(b.env.msg().count(), 1);
        QVERIFY2(b.env.msg().last().prompt.startsWith(
                     QStringLiteral("Die Verbindung zum Prüfstand ist unterbrochen.\r"
                                    "Der Zustand des Motors ist unbekannt: er kann noch drehen!\r"
                                    "Bitte schalten Sie den Motor am Prüfstand aus")),
                 qPrintable(b.env.msg().last().prompt));
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Kommunikationsfehler"));
        QCOMPARE(mb::icon(b.env.msg().last().style), int(mb::Critical));
        QVERIFY(!dc<QTimer>("tiEinlauf")->isActive());
        QCOMPARE(dc<QLabel>("lbEinlauf")->text(), zeit);
        QCOMPARE(dc<QLabel>("lbDrehrichtung")->text(), QStringLiteral("Motor unbekannt"));
        QVERIFY(!dc<QPushButton>("pbMotein")->isEnabled());
        QVERIFY(dc<QPushButton>("pbMotaus")->isEnabled());

        // Motor AUS with the rig gone: one box, naming the port that cannot
        // be opened; no "Fehler" of Motor AUS after it.
        b.env.msg().clear();
        QVERIFY(!fnc_pbMotaus_Click());
        QCOMPARE(b.env.msg().count(), 1);
        QVERIFY2(b.env.msg().last().prompt.startsWith(
                     QStringLiteral("Error 5007- 8002 Die Schnittstelle COM1 zum Prüfstand lässt sich nicht öffnen.")),
                 qPrintable(b.env.msg().last().prompt));
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Error"));
        QVERIFY(dc<QPushButton>("pbMotaus")->isEnabled());

        // Idle: no retries of a dead write, no spinning on the hang-up.
        const double cpu0 = cpuMs();
        QElapsedTimer wand;
        wand.start();
        {
            QEventLoop ruhe;   // nothing of the test's own wakes it
            QTimer::singleShot(2000, &ruhe, &QEventLoop::quit);
            ruhe.exec();
        }
        const double cpu = cpuMs() - cpu0;
        QVERIFY2(cpu < 0.1 * double(wand.elapsed()),
                 qPrintable(QStringLiteral("%1 ms CPU in %2 ms").arg(cpu).arg(wand.elapsed())));
        QVERIFY(!MSComm1().PortOpen());

        // The next command names the missing port, in one box.
        b.env.msg().clear();
        QVERIFY(!fnc_pbMotaus_Click());
        QCOMPARE(b.env.msg().count(), 1);
        QVERIFY2(b.env.msg().last().prompt.startsWith(
                     QStringLiteral("Error 5007- 8002 Die Schnittstelle COM1 zum Prüfstand lässt sich nicht öffnen.")),
                 qPrintable(b.env.msg().last().prompt));
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Error"));
    }

    // The port fails while the motor is off: nothing may turn, so nothing is
    // told until the port is used again. In English the message of a failure
    // with the motor on speaks English.
    void portFaelltMitMotorAus()
    {
        Bühne b;
        QVERIFY(b.ok);
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        fnc_OpenRigPort();
        QVERIFY(MSComm1().PortOpen());
        gMotorEin = kFalsch;
        b.sim.stop();
        QVERIFY(RigSimulator::waitFor([] { return !MSComm1().PortOpen(); }, 10000));
        RigSimulator::waitFor([] { return false; }, 100);
        QCOMPARE(b.env.msg().count(), 0);
    }
    void portFaelltEnglisch()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();   // Motor EIN's echo within the rig's own 2 s
        gSprache = 2;
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        gDrehrichtung = 1;
        gEinlzeit2 = 10;
        dc<QPushButton>("pbMotein")->setEnabled(true);
        QVERIFY(fnc_pbMotein_Click());
        b.sim.stop();
        QVERIFY(RigSimulator::waitFor([&] { return b.env.msg().count() > 0; }, 10000));
        QVERIFY2(b.env.msg().last().prompt.startsWith(QStringLiteral("The connection to the rig is lost")),
                 qPrintable(b.env.msg().last().prompt));
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Communication Error"));
        QCOMPARE(dc<QLabel>("lbDrehrichtung")->text(), QStringLiteral("Motor unknown"));
    }

    // The motor's state is unknown after the port failed: the language
    // switch relabels it, and once the rig is back on the same link a good
    // Motor AUS shows the direction again, in the language of the moment.
    void motorUnbekanntUndSprachwechsel()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();   // the motor commands' echoes within the rig's own 2 s
        gEinlzeit2 = 10;
        frmDesktop& d = form<frmDesktop>();
        d.Show();
        gAppAktiv = kWahr;
        dc<QPushButton>("pbDrehR")->click();
        form<frmMotorDrehR>().obRechts->click();
        form<frmMotorDrehR>().pbOK->click();
        QCOMPARE(dc<QLabel>("lbDrehrichtung")->text(), QStringLiteral("Rechtslauf"));
        QVERIFY(fnc_pbMotein_Click());
        b.sim.stop();
        QVERIFY(RigSimulator::waitFor([&] { return b.env.msg().count() > 0; }, 10000));
        QCOMPARE(dc<QLabel>("lbDrehrichtung")->text(), QStringLiteral("Motor unbekannt"));

        d.mnuEnglisch_Click();
        QCOMPARE(dc<QLabel>("lbDrehrichtung")->text(), QStringLiteral("Motor unknown"));
        QCOMPARE(dc<QPushButton>("pbMotaus")->text(), QStringLiteral("Motor &OFF"));
        d.mnuDeutsch_Click();
        QCOMPARE(dc<QLabel>("lbDrehrichtung")->text(), QStringLiteral("Motor unbekannt"));
        d.mnuEnglisch_Click();
        QCOMPARE(dc<QLabel>("lbDrehrichtung")->text(), QStringLiteral("Motor unknown"));
        QVERIFY(!dc<QPushButton>("pbMotein")->isEnabled());
        QVERIFY(dc<QPushButton>("pbMotaus")->isEnabled());
        QCOMPARE(b.env.msg().count(), 1);

        // The rig is back on the same link: Motor AUS goes through.
        QVERIFY2(b.sim.start(b.env.pfad("ports"), 1, 4), qPrintable(b.sim.errorString()));
        b.sim.setTimeFactor(kFaktor);
        QVERIFY(fnc_pbMotaus_Click());
        QCOMPARE(b.env.msg().count(), 1);
        QCOMPARE(gMotorEin, kFalsch);
        QCOMPARE(dc<QLabel>("lbDrehrichtung")->text(), QStringLiteral("Right"));
        QVERIFY(dc<QPushButton>("pbMotein")->isEnabled());
        QVERIFY(!dc<QPushButton>("pbMotaus")->isEnabled());
        d.mnuDeutsch_Click();
        QCOMPARE(dc<QLabel>("lbDrehrichtung")->text(), QStringLiteral("Rechtslauf"));
    }

    // The serial number is taken when Timer2 fires: never before its 2 s.
    void seriennummerWarteNieZuFrueh()
    {
        FensterBühne b(0.4, true);   // 2 s -> 800 ms
        QVERIFY(b.ok);
        b.sim.faults(Port::Rig).silentFor.insert('N');
        frmDesktop& d = form<frmDesktop>();
        QTimer* timer2 = dc<QTimer>("Timer2");
        QElapsedTimer t;
        qint64 gefeuert = -1;
        connect(timer2, &QTimer::timeout, this, [&] { gefeuert = t.nsecsElapsed(); });
        const int soll = skaliert(2000);
        // The timer starts as the query's last step, right after the query
        // has gone out: the clock starts as it goes out, so it is never
        // behind the timer, however late this process runs. The port is
        // opened before that: one query first tells how long that takes.
        QElapsedTimer aufruf;
        double vorlauf = 0;   // ms from the call until the query goes out
        BeimSchreiben beimAbfragen([&](const QByteArray& bytes) {
            if (bytes != "N")
                return;
            vorlauf = double(aufruf.nsecsElapsed()) / 1e6;
            t.start();
        });
        aufruf.start();
        d.Seriennummer_ermitteln();
        QTRY_VERIFY_WITH_TIMEOUT(gefeuert > 0, 10000);

        gefeuert = -1;
        richteAus(soll + int(vorlauf), 20);
        aufruf.start();
        d.Seriennummer_ermitteln();
        QVERIFY(timer2->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(gefeuert > 0, 10000);
        QVERIFY2(gefeuert >= qint64(soll) * 1000000,
                 qPrintable(QStringLiteral("fired after %1 ms of %2").arg(double(gefeuert) / 1e6).arg(soll)));
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.received(Port::Rig), QByteArray("NN"), 10000);
    }

    void motorEinOhneController()
    {
        Bühne b;
        QVERIFY(b.ok);
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        gDrehrichtung = 2;
        b.sim.faults(Port::Rig).silent = true;
        QVERIFY(!fnc_pbMotein_Click());
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Motor konnte nicht eingeschaltet werden"));
        QCOMPARE(gMotorEin, kFalsch);
        QVERIFY(dc<QPushButton>("pbMotein")->isEnabled());
        QVERIFY(!dc<QPushButton>("pbMotaus")->isEnabled());
        QVERIFY(!dc<QTimer>("tiEinlauf")->isActive());
        QVERIFY(form<frmDesktop>().isEnabled());
    }

    void motorEinOhnePort()
    {
        Bühne b;
        QVERIFY(b.ok);
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        b.sim.stop();
        MSComm1().setCommPort(77);
        QVERIFY(!fnc_pbMotein_Click());
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Achtung!"));
        QVERIFY(istGeladen<frmInterface>());
        QCOMPARE(gMotorEin, kFalsch);
    }

    void richtungAbbrechen()
    {
        Bühne b;
        QVERIFY(b.ok);
        form<frmDesktop>().Show();
        gDrehrichtung = 2;
        gMessenAktiv = kWahr;
        fnc_pbDrehR_Click();
        frmMotorDrehR& f = form<frmMotorDrehR>();
        f.Show();
        QVERIFY(f.obLinks->isChecked());
        QVERIFY(f.pbOK->isEnabled());
        f.pbAbbrechen->click();
        QCOMPARE(gDrehrichtung, 0);
        QCOMPARE(gMessenAktiv, 0);
        QVERIFY(!dc<QPushButton>("pbMotein")->isEnabled());
        QVERIFY(b.env.msg().last().prompt.startsWith("Sie haben keine Drehrichtung gewählt!"));
    }
};

QTEST_MAIN(TstEinlauf)
#include "tst_runningin.moc"
