// What the rig's routines ask of the clock, against the simulated rig: the
// pauses between a command's bytes, the echo's, the standstill's, the mode
// query's and the reset's time-outs, each as asked and in order. What a
// routine asks of the clock no load changes, so a pause twenty times too
// long or a time-out of 13 s instead of 12 s fails here on any machine,
// however late the machine runs the test. With a silent rig, each try that
// runs out goes on (its closing bytes, the next try) in the very pass of the
// event loop that brought its timer's tick, not a tick later.
#include "support/beimschreiben.h"
#include "support/durchlauf.h"
#include "support/rigbuehne.h"
#include "support/zeitbuch.h"
#include "devices/ergometer.h"
#include "devices/messwerte.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/state.h"
#include "platform/waits.h"

#include <QTimer>
#include <QtTest>
#include <memory>
#include <vector>

using Port = RigSimulator::Port;

namespace {
constexpr double kFaktor = 0.05;

// A motor command whose echo comes: its "-", the long pause, "*cmd", the
// short pause, "+", the short pause, the echo wait, then ">" ">" ">" with the
// long pause between them.
QStringList motorbefehl()
{
    return {pauseZeile(kLangePauseMs), pauseZeile(kKurzePauseMs), pauseZeile(kKurzePauseMs), timerZeile("Timer1", kEchoTimeoutMs),
            pauseZeile(kLangePauseMs), pauseZeile(kLangePauseMs)};
}

// A try of the framing whose echo never comes: "*cmd", "+", the echo wait
// to its time-out, then "-" "-", each with the short pause.
QStringList versuchOhneEcho()
{
    return {pauseZeile(kKurzePauseMs), pauseZeile(kKurzePauseMs), timerZeile("Timer1", kEchoTimeoutMs), pauseZeile(kKurzePauseMs),
            pauseZeile(kKurzePauseMs)};
}

// Every tick of Timer1 and of the standstill's timer must be followed, in the
// same pass of the event loop, by the routine's next write (or by its
// return): a routine that slept on past the tick is caught in the next pass.
class TickDannSchreiben {
public:
    TickDannSchreiben()
        : m_schreiben([this](const QByteArray&) { weiter(); })
    {
        for (QTimer* t : {&Timer1(), &tiDrehzahl()})
            QObject::connect(t, &QTimer::timeout, &m_kontext, [this] {
                ++ticks;
                m_offen.push_back(std::make_unique<EndeImDurchlauf>());
                m_offen.back()->ereignis();
            });
    }
    // The routine wrote or returned.
    void weiter()
    {
        for (auto& e : m_offen) {
            e->zurück();
            weitergeschlafen = weitergeschlafen || e->weitergeschlafen();
        }
        m_offen.clear();
    }
    int ticks = 0;
    bool weitergeschlafen = false;

private:
    QObject m_kontext;
    BeimSchreiben m_schreiben;
    std::vector<std::unique_ptr<EndeImDurchlauf>> m_offen;
};
}  // namespace

class TstZeitwuensche : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        gAppAktiv = kWahr;
        gDrehrichtung = kDrehrichtungRechts;
    }

    // The rig answers; the program's time-outs keep their own length.
    void rigAntwortet_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::newRow("Motor EIN") << "motor";
        QTest::newRow("Motor AUS with the standstill") << "stopp";
        QTest::newRow("motor-off at the end after an error") << "notfall";
        QTest::newRow("mode query") << "betriebsart";
        QTest::newRow("controller reset") << "reset";
        QTest::newRow("the ergometer's speed") << "ergometer";
    }
    void rigAntwortet()
    {
        QFETCH(QString, routine);
        RigBühne b(kFaktor);
        QVERIFY(b.ok);
        b.volleFristen();
        fnc_OpenRigPort();
        QStringList soll;
        Zeitbuch buch;
        if (routine == "motor") {
            QVERIFY(fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("60")));
            soll = motorbefehl();
        } else if (routine == "stopp") {
            QVERIFY(fnc_StopMotor());
            // Speed 0, the standstill ("-" and "g" with the short pause, 12 s
            // at most), the motor off, then "-" and the stop pause.
            soll = motorbefehl() + QStringList{pauseZeile(kKurzePauseMs), pauseZeile(kKurzePauseMs),
                                               timerZeile("tiDrehzahl", kStillstandTimeoutMs)}
                   + motorbefehl() + QStringList{pauseZeile(kStopPauseMs)};
        } else if (routine == "notfall") {
            QVERIFY(fnc_MotorAusNotfall());
            soll = motorbefehl();
        } else if (routine == "betriebsart") {
            QVERIFY(fnc_QueryBetriebsart() != kBetriebsartKeineAntwort);
            // "#", the short pause, 10 s for the one byte, and its quiet time.
            soll = {pauseZeile(kKurzePauseMs), timerZeile("Timer1", kBetriebsartTimeoutMs),
                    QStringLiteral("Wecker %1").arg(skaliert(kBetriebsartRuheMs))};
        } else if (routine == "reset") {
            QVERIFY(fnc_ResetRig());
            soll = {pauseZeile(kKurzePauseMs), timerZeile("Timer1", kResetTimeoutMs)};
        } else {
            // 5 s for the whole exchange, and the quiet line before the query.
            QVERIFY(fnc_ReadErgometerDrehzahl());
            soll = {QStringLiteral("Wecker %1").arg(skaliert(kErgometerTimeoutMs)),
                    QStringLiteral("Wecker %1").arg(skaliert(kErgometerRuheMs))};
        }
        QCOMPARE(buch.zeilen, soll);
    }

    // The rig is silent: every try runs to its time-out, at the test's scale.
    void rigStumm_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::newRow("Motor EIN: three tries") << "motor";
        QTest::newRow("mode query: two tries") << "betriebsart";
        QTest::newRow("controller reset: two tries") << "reset";
        QTest::newRow("standstill") << "stillstand";
    }
    void rigStumm()
    {
        QFETCH(QString, routine);
        RigBühne b(kFaktor);
        QVERIFY(b.ok);
        b.sim.faults(Port::Rig).silent = true;
        fnc_OpenRigPort();
        QStringList soll;
        Zeitbuch buch;
        TickDannSchreiben tick;
        Notbremse notbremse(60000, [] { gAppAktiv = 0; });
        int ticks = 0;
        if (routine == "motor") {
            QVERIFY(!fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("60")));
            soll = QStringList{pauseZeile(kLangePauseMs)} + versuchOhneEcho() + versuchOhneEcho() + versuchOhneEcho();
            ticks = 3;
        } else if (routine == "betriebsart") {
            QCOMPARE(fnc_QueryBetriebsart(), kBetriebsartKeineAntwort);
            // "#" and its pause, 10 s; "-" and its pause, "#" again; 10 s; "-".
            const QStringList versuch{pauseZeile(kKurzePauseMs), timerZeile("Timer1", kBetriebsartTimeoutMs)};
            soll = versuch + QStringList{pauseZeile(kKurzePauseMs)} + versuch + QStringList{pauseZeile(kKurzePauseMs)};
            ticks = 2;
        } else if (routine == "reset") {
            QVERIFY(!fnc_ResetRig());
            const QStringList versuch{pauseZeile(kKurzePauseMs), timerZeile("Timer1", kResetTimeoutMs)};
            const QStringList danach{pauseZeile(kKurzePauseMs), pauseZeile(kKurzePauseMs)};
            soll = versuch + danach + versuch + danach;
            ticks = 2;
        } else {
            QCOMPARE(fnc_WaitStandstill(), StillstandEnde::Zeitablauf);
            soll = {pauseZeile(kKurzePauseMs), pauseZeile(kKurzePauseMs), timerZeile("tiDrehzahl", kStillstandTimeoutMs)};
            ticks = 1;
        }
        tick.weiter();   // the routine has returned
        notbremse.zurück();
        QVERIFY2(!notbremse.abgelaufen(), "the routine never ended");
        QCOMPARE(buch.zeilen, soll);
        QVERIFY2(tick.ticks == ticks, qPrintable(QStringLiteral("%1 ticks of the time-outs' timers for %2 tries: "
                                                               "a try slept on past its first tick")
                                                     .arg(tick.ticks)
                                                     .arg(ticks)));
        QVERIFY2(!tick.weitergeschlafen, "a try slept on past its time-out's tick");
    }
};

QTEST_MAIN(TstZeitwuensche)
#include "tst_clockrequests.moc"
