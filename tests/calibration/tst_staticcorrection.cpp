// The static zero-point correction without its windows: the frame recogniser
// on byte vectors, averaging, drifts, bars, tolerance and the correction
// frames; the stage machine as a table; the working standard's reading; and
// the sample measurements against the simulated rig.
#include "calibration/statmessen.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/rigprotokoll.h"
#include "kalibrier_fixture.h"
#include "kernel/state.h"
#include "support/rigbuehne.h"
#include "support/zeitbuch.h"
#include <QtTest>

namespace {

// Feeds the bytes one at a time to a single parser for the given tag and collects each value it
// returns. The parser keeps its state between bytes, so the order of bytes and frames decides what
// is recognised.
QList<double> erkannt(uint8_t tag, const QByteArray& bytes)
{
    // A fresh parser per call keeps the rows independent of one another.
    OffsetSampleParser p(tag);
    QList<double> werte;
    for (char c : bytes)
        if (auto w = p.feed(uint8_t(c)))
            werte << *w;
    return werte;
}

constexpr double kFaktor = 0.05;
}  // namespace

class TestStaticCorrection : public QObject {
    Q_OBJECT

private slots:
    // Each test starts with default program state and an empty display, so no hook from an earlier
    // test can be called.
    void init()
    {
        gZustand = Programmzustand{};
        statMessAnzeige() = StatMessAnzeige{};
    }
    // The hooks capture test locals by reference; clearing them after each test keeps a later call
    // from reaching variables that no longer exist.
    void cleanup() { statMessAnzeige() = StatMessAnzeige{}; }

    // ---- Recogniser -----------------------------------------------------------------
    void recogniser_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<double>>("werte");
        // A frame's value counts only once the next frame's start confirms it, so the last frame
        // of every row yields nothing.
        QTest::newRow("two frames counted, the third never confirmed")
            << int(kTagOffset) << QByteArray::fromHex("FFFA000064FFFA000000FFFA") << QList<double>{10.0, 0.0};
        QTest::newRow("gain stream with its own tag")
            << int(kTagGain) << QByteArray::fromHex("FFFD0186A0FFFD000001FFFD") << QList<double>{10000.0, 0.1};
        // Frames carrying the other stream's tag give no value, even when complete and followed by
        // another.
        QTest::newRow("other stream's frames never count")
            << int(kTagOffset) << QByteArray::fromHex("FFFD000064FFFD000064FFFD") << QList<double>{};
        QTest::newRow("frame followed by a stray byte is dropped")
            << int(kTagOffset) << QByteArray::fromHex("FFFA00006400FFFA000001FFFA") << QList<double>{0.1};
        QTest::newRow("FF and a wrong tag after a frame drop it")
            << int(kTagOffset) << QByteArray::fromHex("FFFA000064FFFDFFFA000002FFFA") << QList<double>{0.2};
        QTest::newRow("FF FF FA: the second FF in the tag place loses the frame")
            << int(kTagOffset) << QByteArray::fromHex("FFFFFA000064FFFA000003FFFA") << QList<double>{0.3};
        QTest::newRow("FF and the tag inside the value are data")
            << int(kTagOffset) << QByteArray::fromHex("FFFAFFFAFFFFFA") << QList<double>{(255 * 65536 + 250 * 256 + 255) / 10.0};
        // 1677721.5 is the largest value a frame can yield; the bar and zero-frame tables below
        // use it as their upper case.
        QTest::newRow("largest sample")
            << int(kTagOffset) << QByteArray::fromHex("FFFAFFFFFFFFFA") << QList<double>{1677721.5};
    }
    void recogniser()
    {
        QFETCH(int, tag);
        QFETCH(QByteArray, bytes);
        QFETCH(QList<double>, werte);
        // The whole list is compared, so an extra value fails just as a missing one does.
        QCOMPARE(erkannt(uint8_t(tag), bytes), werte);
    }

    // ---- Averaging ------------------------------------------------------------------
    void averagingSkips150AndAverages25()
    {
        // The first 150 samples are skipped whatever they hold; samples 151 to 175 are counted,
        // and zähle reports true only when the 25th used sample arrives.
        Probenmittel m;
        for (int i = 1; i <= 150; ++i) {
            QVERIFY(!m.zähle(1e6));   // passed over, whatever they hold
            QCOMPARE(m.benutzt(), 0);
        }
        for (int i = 151; i < 175; ++i)
            QVERIFY(!m.zähle(i));
        QCOMPARE(m.benutzt(), 24);
        QVERIFY(m.zähle(175));
        QCOMPARE(m.benutzt(), 25);
        // (151 + 175) / 2 = 163, the mean of 25 consecutive values.
        QCOMPARE(m.mittel(), 163.0);   // mean of 151..175
        // After the 25th sample, zähle returns false and the mean stays as it was, even for 1e6.
        QVERIFY(!m.zähle(1e6));        // nothing after the 175th
        QCOMPARE(m.mittel(), 163.0);
    }

    // ---- Drifts, tolerance, bars ------------------------------------------------------
    void drifts()
    {
        // A difference of 10 samples gives 0.2 with factor 1.0, that is 10 / 50 × 1.0.
        QCOMPARE(fnc_OffsetDriftNm(10010, 10000, 1.0), 0.2);
        // The gain reading counts from the offset reading. The standard's 5000 gives 5000 / 50 ×
        // 1.002 = 100.2, and the measured 15015 − 10010 = 5005 gives 100.3002, a difference of
        // 0.1002.
        const GainDrift g = fnc_GainDrift(15015, 10010, 5000, 1.002);
        QCOMPARE(g.referenz, 5000 / 50.0 * 1.002);
        QCOMPARE(g.gemessen, 5005 / 50.0 * 1.002);
        QVERIFY(qAbs(g.differenz() - 0.1002) < 1e-9);
    }

    void tolerance_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("gain");
        QTest::addColumn<bool>("ok");
        // Both limits include 300 exactly, for either sign; going 0.001 beyond fails for the
        // offset and the gain alike.
        QTest::newRow("exactly 300 passes") << 300.0 << -300.0 << true;
        QTest::newRow("offset 300.001") << 300.001 << 0.0 << false;
        QTest::newRow("gain -300.001") << 0.0 << -300.001 << false;
        QTest::newRow("small") << 12.0 << -40.0 << true;
    }
    void tolerance()
    {
        QFETCH(double, offset);
        QFETCH(double, gain);
        QFETCH(bool, ok);
        QCOMPARE(fnc_DriftInToleranz(offset, gain), ok);
    }

    void bars_data()
    {
        QTest::addColumn<double>("drift");
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("rot");
        // The bar uses 12 units per mN m, starting at 3720. A drift of 150 gives 1800 and turns
        // red, while 149.99 gives 1799.88 and keeps 1799, with the fraction dropped.
        QTest::newRow("150 turns red") << 150.0 << 3720 << 1800 << true;
        QTest::newRow("149.99 stays") << 149.99 << 3720 << 1799 << false;
        // Negative drifts grow leftwards and still end at 3720: −10 gives 120 units from 3600,
        // while −10.01 gives 120.12 and one unit more on both counts, 3599 and 121.
        QTest::newRow("-10 ends at zero") << -10.0 << 3600 << 120 << false;
        QTest::newRow("-10.01 one unit wider") << -10.01 << 3599 << 121 << false;
        // The red bound holds for either sign: −150 reaches 1920 = 3720 − 1800 and is red.
        QTest::newRow("-150 red") << -150.0 << 1920 << 1800 << true;
        QTest::newRow("zero") << 0.0 << 3720 << 0 << false;
        // Drifts the rig's readings allow but no int of 12 units per mN m
        // holds (an offset of 1e9 on the disc gave -2147483648): the width is
        // bounded before it becomes an int, far beyond the frame.
        QTest::newRow("the largest drift the readings allow")
            << 1677721.5 / 50 * 6.5535 * 1000 << 3720 << kBalkenMax << true;
        QTest::newRow("-2e8 mN m") << -2e8 << 3720 - kBalkenMax << kBalkenMax << true;
        QTest::newRow("an offset of 1e9") << -1e9 / 50 * 1000 << 3720 - kBalkenMax << kBalkenMax << true;
        QTest::newRow("1e308") << 1e308 << 3720 << kBalkenMax << true;
        // One unit below kBalkenMax, the width is kept as computed, and the bar is red since the
        // drift is far above 150.
        QTest::newRow("just inside the bound") << (kBalkenMax - 1) / 12.0 << 3720 << kBalkenMax - 1 << true;
    }
    void bars()
    {
        QFETCH(double, drift);
        QFETCH(int, links);
        QFETCH(int, breite);
        QFETCH(bool, rot);
        const DriftBalken b = fnc_DriftBalken(drift);
        QCOMPARE(b.links, links);
        QCOMPARE(b.breite, breite);
        QCOMPARE(b.rot, rot);
    }

    // ---- Correction frames ------------------------------------------------------------
    void zeroFrame_data()
    {
        QTest::addColumn<double>("mittel");
        QTest::addColumn<QByteArray>("bytes");
        // The mean is sent scaled by ten; the simulator later reads 12346 for 1234.56. The
        // half-to-even rows pin the rounding of 2.5 down to 2 and of 3.5 up to 4.
        QTest::newRow("1234.56") << 1234.56 << QByteArray::fromHex("7000303A");
        QTest::newRow("0") << 0.0 << QByteArray::fromHex("70000000");
        QTest::newRow("largest sample") << 1677721.5 << QByteArray::fromHex("70FFFFFF");
        QTest::newRow("half to even, down") << 0.25 << QByteArray::fromHex("70000002");
        QTest::newRow("half to even, up") << 0.35 << QByteArray::fromHex("70000004");
    }
    void zeroFrame()
    {
        QFETCH(double, mittel);
        QFETCH(QByteArray, bytes);
        QCOMPARE(fnc_NullpunktFrame(mittel), bytes);
    }

    void scaleFrame_data()
    {
        QTest::addColumn<double>("vk1");
        QTest::addColumn<QByteArray>("bytes");   // empty: cannot go out
        // The scale is sent multiplied by 10000, as 1.2345 arriving as 12345 in the simulator
        // shows. The result must lie between 1 and 65535, so 6.5535 is the largest value that goes
        // out, while 6.5536, 0, 0.00004 and negatives give no frame.
        QTest::newRow("1.2345") << 1.2345 << QByteArray::fromHex("773039");
        QTest::newRow("largest") << 6.5535 << QByteArray::fromHex("77FFFF");
        QTest::newRow("half to even") << 1.00005 << QByteArray::fromHex("772710");
        QTest::newRow("0 never goes out") << 0.0 << QByteArray();
        QTest::newRow("rounds to 0") << 0.00004 << QByteArray();
        QTest::newRow("too large") << 6.5536 << QByteArray();
        QTest::newRow("negative") << -1.0 << QByteArray();
    }
    void scaleFrame()
    {
        QFETCH(double, vk1);
        QFETCH(QByteArray, bytes);
        const auto f = fnc_SkalaFrame(vk1);
        // An empty expected array stands for "no frame", so the optional's presence is checked
        // before its contents.
        QCOMPARE(f.has_value(), !bytes.isEmpty());
        if (f)
            QCOMPARE(*f, bytes);
    }

    // ---- Stage machine: (stage, busy) -> (stage, work); then (stage, state) -> effect ----
    void stageMachine_data()
    {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<bool>("beschäftigt");
        QTest::addColumn<int>("neu");
        QTest::addColumn<int>("arbeit");
        // From stages 0 and 2 the plan advances one stage and does work; stages 1 and 3 stay put
        // with nothing to do.
        QTest::newRow("0 prepares") << 0 << false << 1 << int(StatMessArbeit::Vorbereiten);
        QTest::newRow("1 waits for the instruction") << 1 << false << 1 << int(StatMessArbeit::Keine);
        QTest::newRow("2 measures") << 2 << false << 3 << int(StatMessArbeit::Messen);
        QTest::newRow("3 measures nothing") << 3 << false << 3 << int(StatMessArbeit::Keine);
        // When busy, the stage comes back unchanged with no work, at 0 as well as at 1 and 3.
        QTest::newRow("hand-back during the motor stop") << 1 << true << 1 << int(StatMessArbeit::Keine);
        QTest::newRow("hand-back during a measurement") << 3 << true << 3 << int(StatMessArbeit::Keine);
        QTest::newRow("hand-back at 0 while busy") << 0 << true << 0 << int(StatMessArbeit::Keine);
    }
    void stageMachine()
    {
        QFETCH(int, stufe);
        QFETCH(bool, beschäftigt);
        QFETCH(int, neu);
        QFETCH(int, arbeit);
        const StatMessPlan p = fnc_StatMessPlan(stufe, beschäftigt);
        QCOMPARE(p.stufe, neu);
        QCOMPARE(int(p.arbeit), arbeit);
    }

    void stageAfterWork_data()
    {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<int>("messZustand");
        QTest::addColumn<int>("danach");
        // An error state cancels at any stage; a ready state finishes only at stage 3 and does
        // nothing at 1.
        QTest::newRow("error cancels at 1") << 1 << kMessZustandFehler << int(StatMessDanach::Abbrechen);
        QTest::newRow("error cancels at 3") << 3 << kMessZustandFehler << int(StatMessDanach::Abbrechen);
        QTest::newRow("3 finishes") << 3 << kMessZustandBereit << int(StatMessDanach::Abschliessen);
        QTest::newRow("1 nothing") << 1 << kMessZustandBereit << int(StatMessDanach::Nichts);
    }
    void stageAfterWork()
    {
        QFETCH(int, stufe);
        QFETCH(int, messZustand);
        QFETCH(int, danach);
        QCOMPARE(int(fnc_StatMessDanach(stufe, messZustand)), danach);
    }

    // ---- The working standard ------------------------------------------------------------
    void workingStandard_data()
    {
        QTest::addColumn<int>("richtung");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("vk1");
        // Direction 1 reads the right-hand gain and scale, 2 the left-hand ones, and 0 falls back
        // to the left.
        QTest::newRow("right") << 1 << 5000.0 << 1.0;
        QTest::newRow("left") << 2 << 4995.0 << 1.002;
        QTest::newRow("none reads left") << 0 << 4995.0 << 1.002;
    }
    void workingStandard()
    {
        QFETCH(int, richtung);
        QFETCH(double, gain);
        QFETCH(double, vk1);
        RigBühne b(kFaktor, true);
        QVERIFY(b.ok);
        RigSimStandard alt = rigsimStandard();
        // The older row differs only in its offset, so reading 10000 below shows the last row was
        // used.
        alt.offset = 1;
        normalZeileEinfügen(*gDatenbank, alt);                 // an older row
        normalZeileEinfügen(*gDatenbank, rigsimStandard());    // the last row is current
        const Normalwerte n = fnc_NormalwerteLesen(*gDatenbank, richtung);
        QCOMPARE(n.offset, 10000.0);
        QCOMPARE(n.gain, gain);
        QCOMPARE(n.vk1, vk1);
    }

    void unreadableStandard_data()
    {
        QTest::addColumn<QString>("sql");
        // An empty sql means no standard row at all; every other row inserts one and then spoils
        // it.
        QTest::newRow("no row") << QString();
        QTest::newRow("Null offset") << QStringLiteral("UPDATE Normalkalibrierdaten SET Offset = NULL");
        QTest::newRow("Null VK1_L, read for left") << QStringLiteral("UPDATE Normalkalibrierdaten SET VK1_L = NULL");
        QTest::newRow("scale 0") << QStringLiteral("UPDATE Normalkalibrierdaten SET VK1_L = 0");
        // A scale of 7 exceeds the 6.5535 a scale frame can carry, so it is refused while reading.
        QTest::newRow("scale the frame can't carry") << QStringLiteral("UPDATE Normalkalibrierdaten SET VK1_L = 7");
    }
    void unreadableStandard()
    {
        QFETCH(QString, sql);
        RigBühne b(kFaktor, true);
        QVERIFY(b.ok);
        if (!sql.isEmpty()) {
            normalZeileEinfügen(*gDatenbank, rigsimStandard());
            gDatenbank->execute(sql);
        }
        // Each case is read for the left direction, the one that uses VK1_L.
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_NormalwerteLesen(*gDatenbank, kDrehrichtungLinks));
    }

    // ---- Against the simulated rig ------------------------------------------------------
    void measuresOffsetAndGainWithDrift()
    {
        RigBühne b(kFaktor);
        QVERIFY(b.ok);
        // The 176 frames of each stream must come within the rig's own 15 s,
        // not within a scaled 0.75 s that a busy machine may miss.
        b.volleFristen();
        const RigSimStandard s = rigsimStandard();
        // Before any motor command the rig holds the left-hand references.
        gNormalOffset = s.offset;
        gNormalGain = s.gainL;
        gNormalVK1 = s.vk1L;
        // Five samples give 5 / 50 × 1.002 = 0.1002 N m, that is 100.2 mN m; −2 samples give
        // −40.08 the same way.
        b.sim.setZeroDrift(5);    // 5 samples: 100.2 mN m
        b.sim.setGainDrift(-2);   // -40.08 mN m
        QStringList infos;
        // The 15 s run over the whole measurement: no sample sets them anew,
        // so what is left of them shrinks by the time that passes. Each
        // measurement sets them once, before its first sample.
        RestFrist frist;
        bool neuGestellt = false;
        // When a measurement announces itself, the hook notes whether anything reset the 15 s
        // since the last announcement and starts a fresh tracker; every other message only probes
        // it.
        statMessAnzeige().info = [&](const QString& t) {
            infos << t;
            if (t.endsWith(QStringLiteral("messen"))) {
                neuGestellt = neuGestellt || frist.neuGestellt();
                frist = RestFrist();
            } else {
                frist.probe();
            }
        };
        // Zeitbuch records each pause and timer start from here on, so the expected list covers
        // both measurements.
        Zeitbuch buch;
        QCOMPARE(fnc_MeasureOffsetGain(kTagOffset), kWahr);
        QCOMPARE(gOffsetMittel, 10005.0);
        QVERIFY(qAbs(gOffsetDrift - 100.2) < 1e-6);
        QCOMPARE(fnc_MeasureOffsetGain(kTagGain), kWahr);
        QVERIFY(qAbs(gGainDrift + 40.08) < 1e-6);
        QVERIFY(infos.contains(QStringLiteral("Offset messen")));
        QVERIFY(infos.contains(QStringLiteral("Gain messen")));
        QVERIFY(infos.contains(QStringLiteral("25 Messwerte")));
        // No progress line ever reports zero used samples.
        QVERIFY(!infos.contains(QStringLiteral("0 Messwerte")));
        // Each measurement sets its 15 s once, for all its samples: the
        // short pause, the time-out, "f" or "t" and its pause, "-" and its.
        const QStringList messung{pauseZeile(kKurzePauseMs), timerZeile("Timer1", 15000),
                                  pauseZeile(kKurzePauseMs), pauseZeile(kKurzePauseMs)};
        // The same four entries appear twice: one timer start per measurement, not one per sample.
        QCOMPARE(buch.zeilen, messung + messung);
        QVERIFY2(!neuGestellt && !frist.neuGestellt(), "a sample set the measurement's 15 s anew");
        // The closing "-" gets no answer: the simulator reads it when it runs.
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("f-t-"), 10000);
        // Clearing the display drops the hook before frist and infos go out of scope.
        statMessAnzeige() = StatMessAnzeige{};
    }

    void silentRigTimesOutAndStopsTheStream()
    {
        RigBühne b(0.01);
        QVERIFY(b.ok);
        gNormalVK1 = 1;
        gOffsetDrift = 42;
        // With the stream stopping after 175 frames, only 174 values are confirmed; after the 150
        // skipped, 24 are used, one short of the 25 that complete a measurement.
        b.sim.faults(RigSimulator::Port::Rig).streamStopAfterFrames = 175;   // 175 never confirmed
        QCOMPARE(fnc_MeasureOffsetGain(kTagOffset), kFalsch);
        QCOMPARE(b.env.msg().count(), 1);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Nach 15 Sek kein Empfang"));
        // A failed measurement leaves the previous drift in place.
        QCOMPARE(gOffsetDrift, 42.0);   // the earlier value stays
        // The time-out counter is back at 0 and Timer1 is stopped, so nothing from this
        // measurement fires later.
        QCOMPARE(gTimeoutRig, 0);
        QVERIFY(!Timer1().isActive());
        // The stream is still closed with "-" after the time-out.
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("f-"), 10000);
    }

    void driftBeyondToleranceSendsNothing()
    {
        RigBühne b(kFaktor);
        QVERIFY(b.ok);
        b.volleFristen();   // both streams within their own 15 s
        const RigSimStandard s = rigsimStandard();
        gNormalOffset = s.offset;
        gNormalGain = s.gainL;
        gNormalVK1 = s.vk1L;
        gMessZustand = kMessZustandBereit;
        // 16 samples give 16 / 50 × 1.002 = 0.32064 N m, above the 300 mN m limit.
        b.sim.setZeroDrift(16);   // 320 mN m
        int toleranz = 0;
        statMessAnzeige().toleranzZeigen = [&] { ++toleranz; };
        fnc_RunStatMessen();
        // The tolerance window is shown once and the state ends in error, while gStatMessOK stays
        // true: only the drift check failed.
        QCOMPARE(toleranz, 1);
        QCOMPARE(gMessZustand, kMessZustandFehler);
        QCOMPARE(gStatMessOK, kWahr);
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("f-t-"), 10000);
        // The simulator still holds −1 for the zero correction, whereas a received frame gives
        // zero or more, as the next test waits for.
        QCOMPARE(b.sim.zeroCorrection(), -1);
        statMessAnzeige() = StatMessAnzeige{};
    }

    void finishSendsBothFramesOrWarns()
    {
        RigBühne b(kFaktor);
        QVERIFY(b.ok);
        // Mean and scale are set directly, so only the sending is tested: 1234.56 must arrive as
        // 12346 and 1.2345 as 12345.
        gOffsetMittel = 1234.56;
        gNormalVK1 = 1.2345;
        gStatMessOK = kWahr;
        int fertig = 0, abgebrochen = 0;
        statMessAnzeige().fertig = [&] { ++fertig; };
        statMessAnzeige().abgebrochen = [&] { ++abgebrochen; };
        fnc_FinishStatMessen();
        // The frames reach the simulator asynchronously; waiting for the scale correction, the
        // second frame, ensures both have been read.
        QVERIFY(RigSimulator::waitFor([&] { return b.sim.scaleCorrection() >= 0; }, 10000));
        QCOMPARE(b.sim.zeroCorrection(), 12346);
        QCOMPARE(b.sim.scaleCorrection(), 12345);
        // The zero frame goes out before the scale frame, back to back.
        QCOMPARE(b.rx(), QByteArray::fromHex("7000303A773039"));
        QCOMPARE(fertig, 1);
        // A successful finish shows no message.
        QCOMPARE(b.env.msg().count(), 0);

        // A failed measurement: no frame, the abort warning.
        gStatMessOK = kFalsch;
        // The log is cleared, so the empty receive check below covers only the second call.
        b.sim.clearLog();
        fnc_FinishStatMessen();
        QCOMPARE(abgebrochen, 1);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Statische Nullpunkt-Korrektur abgebrochen"));
        QCOMPARE(b.rx(), QByteArray());
        statMessAnzeige() = StatMessAnzeige{};
    }

    void unconfirmedMotorStopCancels()
    {
        RigBühne b(0.01);
        QVERIFY(b.ok);
        // Without an echo to '+', the motor stop stays unconfirmed.
        b.sim.faults(RigSimulator::Port::Rig).silentFor.insert('+');   // no echo
        gMessZustand = kMessZustandBereit;
        gDrehrichtung = kDrehrichtungRechts;
        int vorbereitung = 0;
        statMessAnzeige().vorbereitungZeigen = [&] { ++vorbereitung; };
        fnc_PrepareStatMessen();
        // Preparation fails: both flags report the failure, and the preparation display is never
        // shown.
        QCOMPARE(gStatMessOK, kFalsch);
        QCOMPARE(gMessZustand, kMessZustandFehler);
        QCOMPARE(vorbereitung, 0);
        statMessAnzeige() = StatMessAnzeige{};
    }
};

QTEST_GUILESS_MAIN(TestStaticCorrection)
#include "tst_staticcorrection.moc"
