// The port-settings dialogs driven as a technician does, against the simulated
// rig: the COM scroll bar (arrows held and clicked, keys, wheel), the close
// box, the refusal while the motor runs; and which device a port number
// reaches when its link points nowhere.
#include "support/ui/fensterbuehne.h"
#include "devices/frmInterface.h"
#include "devices/rigports.h"
#include "devices/schnittstelle.h"
#include "platform/database.h"
#include "platform/serial.h"
#include "shell/frmDesktop.h"
#include "kernel/state.h"
#include "shell/ui/runningin.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {
constexpr double kFaktor = 0.05;

// The simulator's rig on ports/com1 and ergometer on ports/com4, the database,
// and every other number up to 16 linked to nothing: the bar can be moved
// without a real serial device of this machine being opened.
struct Bühne : FensterBühne {
    Bühne() : FensterBühne(kFaktor, true)
    {
        for (int n = 2; n <= 16; ++n)
            if (n != 4)
                ok = ok && QFile::link(env.pfad(QStringLiteral("weg/tty%1").arg(n)),
                                       env.pfad(QStringLiteral("ports/com%1").arg(n)));
    }
    int portNr(const char* tabelle)
    {
        return gDatenbank->scalar(QStringLiteral("SELECT PortNr FROM %1").arg(tabelle)).toInt();
    }
    // How many boxes said this.
    int zähle(const QString& teil)
    {
        int n = 0;
        for (const auto& f : env.msg().asked())
            n += f.prompt.contains(teil) ? 1 : 0;
        return n;
    }
};

// Message boxes that stay open as real ones do: each runs its own event loop
// for a while (timers go on firing under it, as under a modal box), then
// answers from the script, which records every box. Boxes opened inside boxes
// nest, up to a few; deeper ones answer at once so a fault cannot hang the test.
class ModaleBoxen : public MessageService {
public:
    ModaleBoxen(ScriptedMessages& skript, int offenMs) : m_skript(skript), m_offenMs(offenMs) {}
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        const int antwort = m_skript.msgBox(prompt, style, title);
        ++m_tiefe;
        maxTiefe = std::max(maxTiefe, m_tiefe);
        if (m_tiefe <= 3 && m_skript.count() < 40) {
            QEventLoop schleife;
            QTimer::singleShot(m_offenMs, &schleife, &QEventLoop::quit);
            schleife.exec();
        }
        --m_tiefe;
        return antwort;
    }
    bool inputBox(const QString& p, const QString& t, const QString& v, QString& a) override
    {
        return m_skript.inputBox(p, t, v, a);
    }
    QString fileDialog(const FileDialogRequest& r) override { return m_skript.fileDialog(r); }
    int offen() const { return m_tiefe; }
    int maxTiefe = 0;

private:
    ScriptedMessages& m_skript;
    int m_offenMs;
    int m_tiefe = 0;
};

// Points on the bar as the technician sees it: its top and bottom arrow.
QPoint obererPfeil(const NummernLeiste* s) { return QPoint(s->bar()->width() / 2, 3); }
QPoint untererPfeil(const NummernLeiste* s) { return QPoint(s->bar()->width() / 2, s->bar()->height() - 4); }

frmInterface& zeigeDialog()
{
    frmInterface& f = form<frmInterface>();
    f.Show();
    return f;
}

template <class T>
T* dc(const char* name)
{
    return form<frmDesktop>().control<T>(QString::fromLatin1(name));
}

const QString kMotorLäuft = QStringLiteral("solange der Motor läuft");
}  // namespace

class TstSchnittstelle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Fenster::setProgramEndHandler([] {}); }

    // ---- the COM bar: up raises, down lowers --------------------------------------------
    void leisteRichtung_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("richtung");   // 1 higher, -1 lower
        QTest::newRow("up arrow") << "oben" << 1;
        QTest::newRow("down arrow") << "unten" << -1;
        QTest::newRow("Up key") << "taste hoch" << 1;
        QTest::newRow("Down key") << "taste runter" << -1;
        QTest::newRow("wheel turned up") << "rad hoch" << 1;
        QTest::newRow("wheel turned down") << "rad runter" << -1;
    }
    void leisteRichtung()
    {
        QFETCH(QString, eingabe);
        QFETCH(int, richtung);
        Bühne b;
        QVERIFY(b.ok);
        frmInterface& f = zeigeDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&f, 10000));
        f.SbCOM->setValue(6);
        QCOMPARE(MSComm1().CommPort_(), 6);
        QScrollBar* bar = f.SbCOM->bar();
        if (eingabe == "oben") {
            QTest::mouseClick(bar, Qt::LeftButton, {}, obererPfeil(f.SbCOM));
        } else if (eingabe == "unten") {
            QTest::mouseClick(bar, Qt::LeftButton, {}, untererPfeil(f.SbCOM));
        } else if (eingabe.startsWith("taste")) {
            bar->setFocus();
            QTest::keyClick(bar, eingabe.endsWith("hoch") ? Qt::Key_Up : Qt::Key_Down);
        } else {
            const int delta = eingabe.endsWith("hoch") ? 120 : -120;
            const QPoint mitte = bar->rect().center();
            QWheelEvent rad(mitte, bar->mapToGlobal(mitte), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(bar, &rad);
        }
        const int schritt = f.SbCOM->value() - 6;
        QVERIFY2(schritt * richtung > 0, qPrintable(QStringLiteral("6 -> %1").arg(f.SbCOM->value())));
        if (!eingabe.startsWith("rad"))   // arrows and keys: one step; the wheel as the desktop sets it
            QCOMPARE(schritt, richtung);
        // The number box and the port follow the bar.
        QCOMPARE(f.txtCOM->text(), QString::number(f.SbCOM->value()));
        QCOMPARE(MSComm1().CommPort_(), f.SbCOM->value());
    }

    // ---- the close box is Cancel ---------------------------------------------------------
    void schliessfeldIstAbbrechen()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();   // the motor commands' echoes within the rig's own 2 s
        frmDesktop& d = form<frmDesktop>();
        d.Show();
        gAppAktiv = kWahr;
        gDrehrichtung = 1;
        frmInterface& f = zeigeDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&f, 10000));
        QCOMPARE(f.txtCOM->text(), QStringLiteral("1"));
        QTest::mouseClick(f.SbCOM->bar(), Qt::LeftButton, {}, obererPfeil(f.SbCOM));
        QCOMPARE(f.txtCOM->text(), QStringLiteral("2"));
        QCOMPARE(f.Label2->text(), QStringLiteral("Nicht vorhanden!"));
        QCOMPARE(MSComm1().CommPort_(), 2);

        // Closed by its close box: the port holds the stored number again.
        f.close();
        QVERIFY(!istGeladen<frmInterface>());
        QCOMPARE(MSComm1().CommPort_(), 1);
        QCOMPARE(b.portNr("Interface"), 1);

        // Motor EIN tests and uses the port shown (1, the rig), not the 2 left behind.
        QVERIFY(fnc_pbMotein_Click());
        QCOMPARE(b.zähle(QStringLiteral("gibt es nicht")), 0);
        // The ">>>" gets no answer: the simulator reads it when it runs.
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands(), QStringList{"E-2100"}, 10000);
        QVERIFY(fnc_pbMotaus_Click());

        // Opened again it shows 1, and OK tests 1: stored, closed, no warning.
        frmInterface& g = zeigeDialog();
        QCOMPARE(g.txtCOM->text(), QStringLiteral("1"));
        g.pbOK->click();
        QVERIFY(!istGeladen<frmInterface>());
        QCOMPARE(b.env.msg().count(), 0);
        QCOMPARE(b.portNr("Interface"), 1);
        QCOMPARE(MSComm1().CommPort_(), 1);
    }

    // ---- an arrow held while the motor runs -------------------------------------------------
    void pfeilGehaltenMotorLaeuft()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();   // the motor commands' echoes within the rig's own 2 s
        frmDesktop& d = form<frmDesktop>();
        d.Show();
        gAppAktiv = kWahr;
        gDrehrichtung = 1;
        QVERIFY(fnc_pbMotein_Click());
        QVERIFY(RigSimulator::waitFor([&] { return b.sim.motorSpeed() > 59.9; }, 10000));
        QVERIFY(dc<QPushButton>("pbMotaus")->isEnabled());

        // Boxes stay open 0.8 s each: longer than the bar waits before it repeats.
        auto boxen = std::make_shared<ModaleBoxen>(b.env.msg(), 800);
        setMessageService(boxen);
        frmInterface& f = zeigeDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&f, 10000));
        QScrollBar* bar = f.SbCOM->bar();

        // The up arrow pressed and held; the release never reaches the bar
        // while a box is open, and here not for a further 0.7 s either.
        auto loslassen = qScopeGuard([&] { QTest::mouseRelease(bar, Qt::LeftButton, {}, obererPfeil(f.SbCOM)); });
        QTest::mousePress(bar, Qt::LeftButton, {}, obererPfeil(f.SbCOM));
        QTest::qWait(700);
        QCOMPARE(boxen->offen(), 0);
        QCOMPARE(b.zähle(kMotorLäuft), 1);
        QCOMPARE(boxen->maxTiefe, 1);
        QCOMPARE(b.env.msg().asked().front().title, QStringLiteral("Achtung!"));
        // The number is back, the port untouched, the motor still running.
        QCOMPARE(f.SbCOM->value(), 1);
        QCOMPARE(f.txtCOM->text(), QStringLiteral("1"));
        QCOMPARE(MSComm1().CommPort_(), 1);
        QVERIFY(b.sim.motorOn());
        loslassen.dismiss();
        QTest::mouseRelease(bar, Qt::LeftButton, {}, obererPfeil(f.SbCOM));
        QCOMPARE(b.zähle(kMotorLäuft), 1);

        // Motor AUS is reachable and stops the motor.
        QVERIFY(d.isEnabled());
        QPushButton* aus = dc<QPushButton>("pbMotaus");
        QVERIFY(aus->isEnabled());
        aus->click();
        QCOMPARE(gMotorEin, kFalsch);
        QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().value(1), QStringLiteral("E-0000"), 10000);
        QVERIFY(RigSimulator::waitFor([&] { return std::abs(b.sim.motorSpeed()) < 0.01; }, 10000));

        // The dialog is usable: the arrow now changes the number.
        QTest::mouseClick(bar, Qt::LeftButton, {}, obererPfeil(f.SbCOM));
        QCOMPARE(f.SbCOM->value(), 2);
        QCOMPARE(MSComm1().CommPort_(), 2);
        QCOMPARE(f.Label2->text(), QStringLiteral("Nicht vorhanden!"));
        QCOMPARE(b.zähle(kMotorLäuft), 1);
        f.pbExit->click();
        QCOMPARE(MSComm1().CommPort_(), 1);
    }

    // The port-2 dialog's reservation message has the same trap: held onto
    // port 1's number, the arrow must not run on under the message.
    void pfeilGehaltenReserviert()
    {
        Bühne b;
        QVERIFY(b.ok);
        MSComm1().setCommPort(5);
        auto boxen = std::make_shared<ModaleBoxen>(b.env.msg(), 800);
        setMessageService(boxen);
        frmSecondInterface& f = form<frmSecondInterface>();
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&f, 10000));
        QCOMPARE(f.SbCOM->value(), 4);
        QScrollBar* bar = f.SbCOM->bar();
        auto loslassen = qScopeGuard([&] { QTest::mouseRelease(bar, Qt::LeftButton, {}, obererPfeil(f.SbCOM)); });
        QTest::mousePress(bar, Qt::LeftButton, {}, obererPfeil(f.SbCOM));
        QTest::qWait(700);
        QCOMPARE(boxen->offen(), 0);
        QCOMPARE(b.zähle(QStringLiteral("ist reserviert")), 1);
        QCOMPARE(boxen->maxTiefe, 1);
        QCOMPARE(f.SbCOM->value(), 4);
        QCOMPARE(MSComm2().CommPort_(), 4);
        QCOMPARE(f.Label2->text(), QStringLiteral("Vorhanden."));
    }

    // ---- a link that points nowhere is a missing port ----------------------------------------
    void linkInsLeere_data()
    {
        QTest::addColumn<QString>("ziel");   // what ports/com1 points at, in the working folder
        QTest::addColumn<QString>("kette");  // a link on the way there ("" for none)
        QTest::newRow("adapter pulled") << "dev/ttyUSB0" << "";
        QTest::newRow("through a by-id link") << "dev/ttyUSB0" << "dev/serial/by-id/usb-rig";
        QTest::newRow("folder gone") << "gibtsnicht/ttyUSB0" << "";
    }
    void linkInsLeere()
    {
        QFETCH(QString, ziel);
        QFETCH(QString, kette);
        Bühne b;
        QVERIFY(b.ok);
        b.sim.stop();   // removes the simulator's links
        const QString link = b.env.pfad(QStringLiteral("ports/com1"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QString wohin = b.env.pfad(ziel);
        if (!kette.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(b.env.pfad(kette)).path()));
            QVERIFY(QFile::link(wohin, b.env.pfad(kette)));
            wohin = b.env.pfad(kette);
        }
        QVERIFY(QFile::link(wohin, link));
        QVERIFY(!QFileInfo::exists(link));

        // The port is the link, never the /dev/ttyS0 nobody chose.
        QCOMPARE(devicePathForPort(1), link);
        QCOMPARE(devicePathForPort(17), QStringLiteral("/dev/ttyS16"));   // no link: the default
        MSComm1().setCommPort(1);
        try {
            MSComm1().setPortOpen(true);
            QFAIL("a link to nothing was opened");
        } catch (const AppError& e) {
            QCOMPARE(e.nummer(), fehler::kUngueltigerPort);
        }
        fnc_TestInterface();
        QCOMPARE(gInterfaceVorhanden, kFalsch);
        QCOMPARE(b.env.msg().count(), 0);

        // Motor EIN reports the missing port and opens the port dialog.
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        gDrehrichtung = 1;
        QVERIFY(!fnc_pbMotein_Click());
        QCOMPARE(b.env.msg().last().prompt,
                 QStringLiteral("Die Schnittstellenparameter gibt es nicht. \rBitte korrigieren Sie die Einstellungen!"));
        QVERIFY(istGeladen<frmInterface>());
        QCOMPARE(gMotorEin, kFalsch);
        QVERIFY(!MSComm1().PortOpen());
    }
};

QTEST_MAIN(TstSchnittstelle)
#include "tst_portdialogs.moc"
