// The step notice ends while the window still talks to the rig: the rig's
// echo to the motor command of the end of measuring comes late (wrong
// echoes until the notice has ended, so a later try goes through), and the
// notice's two seconds run out inside that command. The notice's end is no second
// exchange: the activation it brings waits for the running cycle, and the
// window then closes as the end of measuring asks, with no box at all.
#include "devices/modcom.h"
#include "kernel/state.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "inspection/autoendpruef.h"
#include "inspection/ui/ep_anbindung.h"
#include "platform/database.h"
#include "platform/waits.h"
#include "support/messdaten.h"
#include "support/rigbuehne.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/messfenster.h"
#include "support/ui/treiber.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using Port = RigSimulator::Port;
using namespace messfenster;

// Under each locale: beendenImLaufendenBefehl endpruefungImLaufendenBefehl

namespace {
// The notice's 2 s run 400 ms, an echo's time-out as well: from the end of
// measuring until the notice has ended. Before and after, the program's
// time-outs run at their own length (volleFristen), so that a busy machine
// does not run out an echo wait or the watch at the rig that answers.
constexpr double kFaktor = 0.2;

// What the program does on the rig from the notice's load on.
struct AmEnde {
    bool gesehen = false;        // the notice ended
    bool befehlLief = false;     // an exchange with the rig was running then
    bool fensterOffen = false;   // the measuring window was still loaded then
    int befehleVorher = 0;       // motor commands executed before the notice
};

// Watches the notice just shown, and makes its end fall inside the next
// motor command however late the machine runs: the notice's time starts
// once that command reaches the rig, and every echo is wrong until the
// notice has ended (the command's tries, 400 ms each, give it 800 ms of
// lateness before the third one runs out). The notice's end brings the
// program's own time-outs back for the tries that follow and the closing.
void spätesEchoUndBeobachten(RigBühne& b, AmEnde& am)
{
    auto& f = b.sim.faults(Port::Rig);
    f.corruptEchoes = 1000;
    am.befehleVorher = int(b.sim.executedCommands().size());
    QVERIFY(istGeladen<frmMeldung>());
    QTimer* zeit = form<frmMeldung>().Timer1;
    zeit->stop();
    beimEmpfang(b.sim, Port::Rig, 'E', [zeit = QPointer<QTimer>(zeit)] {
        if (zeit)
            zeit->start();
    });
    QObject::connect(zeit, &QTimer::timeout, [&am, &f, &b] {
        am.gesehen = true;
        am.befehlLief = RigSperre::belegt();
        am.fensterOffen = istGeladen<frmMessen>();
        f.corruptEchoes = 0;
        b.volleFristen();
    });
}

// The prompts of every box shown.
QStringList boxen(RigBühne& b)
{
    QStringList l;
    for (const auto& f : b.env.msg().asked())
        l << f.prompt;
    return l;
}

// The motor commands to speed 0 executed since the notice was shown.
int motorNullSeit(RigBühne& b, const AmEnde& am)
{
    const QStringList alle = b.sim.executedCommands();
    int n = 0;
    for (int i = am.befehleVorher; i < alle.size(); ++i)
        n += alle[i] == QStringLiteral("E-0000") ? 1 : 0;
    return n;
}
}  // namespace

class TstNoticeDuringExchange : public QObject {
    Q_OBJECT
private slots:
    void beendenImLaufendenBefehl();
    void endpruefungImLaufendenBefehl();
};

// Beenden while the stream runs: "-", the motor to speed 0 with its late
// echo; the notice ends meanwhile, and once the command has gone through the
// window closes and its closing puts the motor to speed 0 a second time.
void TstNoticeDuringExchange::beendenImLaufendenBefehl()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    fnc_MessTestdatenAnlegen();
    ruhigerRig(b.sim);
    fnc_MessenZeigen();
    AmEnde am;
    int phase = 0;
    Treiber treiber([&] {
        frmMessen* m = imFreienFenster();
        if (!m)
            return false;
        // Step 1 stored; Beenden once step 2 shows the rig's values.
        if (phase == 0) {
            if (!m->pbSpeichern->isEnabled())
                return false;
            phase = 1;
            m->pbSpeichern->click();
            return false;
        }
        if (m->laPrSchritt->text() != QStringLiteral("2") || m->txtIST_P_tamrix->text().isEmpty())
            return false;
        phase = 2;
        // The notice loaded by the click and the end's motor command at
        // this test's scale.
        setzeZeitFaktor(kFaktor);
        m->pbAbbrechen->click();
        spätesEchoUndBeobachten(b, am);
        return true;
    }, 20000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 25000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(am.gesehen);
    QVERIFY(am.befehlLief);
    QVERIFY(am.fensterOffen);
    // The closing's motor command runs once the cycle has unwound.
    QTRY_COMPARE_WITH_TIMEOUT(motorNullSeit(b, am), 2, 10000);
    QCOMPARE(boxen(b), QStringList());
    QCOMPARE(b.sim.executedCommands().last(), QString("E-0000"));
    QCOMPARE(gDruckAntwort, 6);   // the protocol with its step stays for printing
}

// The final inspection stores its steps by itself. The first store leaves
// the next step with the notice; the last one ends the run, and its notice
// ends while the end's motor command waits for its late echo: the window
// closes all the same and hands the protocol over once.
void TstNoticeDuringExchange::endpruefungImLaufendenBefehl()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 50);
    auto& ep = endprüfungEinrichten("50", 1, 2, QStringLiteral("ohne Toleranzen"));
    gDatenbank->execute("INSERT INTO EP_Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart, SSCode,"
                        " MessSchritte) VALUES (4, '2', '50', '50', 1, 'W050[13]', 2)");
    AmEnde am;
    QStringList gespeichert;
    int übergeben = 0;
    ep.storeEPPrüfschritt = [&] {
        const QString schritt = form<frmMessen>().laPrSchritt->text();
        // The last step: its notice and the end's motor command at this
        // test's scale.
        if (schritt == QStringLiteral("2"))
            setzeZeitFaktor(kFaktor);
        fnc_StoreEPPrüfschritt(fnc_EPMessfenster());
        gespeichert << schritt;
        if (gMessZustand == kMessZustandBeenden)
            spätesEchoUndBeobachten(b, am);
    };
    ep.schließenMitDaten = [&] { ++übergeben; };
    Treiber treiber([] { return false; }, 30000, schließenBeiFrist);
    fnc_MessenZeigen();
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(gespeichert.join(" ")));
    QCOMPARE(gespeichert, (QStringList{"1", "2"}));
    QVERIFY(am.gesehen);
    QVERIFY(am.befehlLief);
    QVERIFY(am.fensterOffen);
    QCOMPARE(boxen(b), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(übergeben, 1, 10000);
    QCOMPARE(motorNullSeit(b, am), 2);
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM EP_Messwerte").toInt(), 2);
    fnc_EndprüfungAnbindung() = EndprüfungAnbindung{};
}

QTEST_MAIN(TstNoticeDuringExchange)
#include "tst_noticeduringexchange.moc"
