// When a step may be stored: the rule for each changed live box, kind,
// completeness, waiting set-points and final-inspection mode.
#include "measurement/speicherregel.h"
#include <QtTest>

// Each of these four enums must be registered as a metatype, or QTest::addColumn, QFETCH and QTEST
// cannot carry them in the data rows below.
Q_DECLARE_METATYPE(LiveBox)
Q_DECLARE_METATYPE(Schrittart)
Q_DECLARE_METATYPE(Speicheraktion)
Q_DECLARE_METATYPE(Speicherfokus)

class TstStoringRule : public QObject {
    Q_OBJECT
private slots:
    void art();
    void vollstaendig();
    void regel_data();
    void regel();
    void regelAlt_data();
    void regelAlt();
    void speicherbar_data();
    void speicherbar();
};

// Kind texts are matched exactly, in German or English: the same word in lower case, like an empty
// text, gives Schrittart::Keine.
void TstStoringRule::art()
{
    QCOMPARE(fnc_Schrittart("Leistungsmessung"), Schrittart::Leistung);
    QCOMPARE(fnc_Schrittart("Power Measurement"), Schrittart::Leistung);
    QCOMPARE(fnc_Schrittart("Drehzahlmessung"), Schrittart::Drehzahl);
    QCOMPARE(fnc_Schrittart("Speed Measurement"), Schrittart::Drehzahl);
    QCOMPARE(fnc_Schrittart(""), Schrittart::Keine);
    QCOMPARE(fnc_Schrittart("leistungsmessung"), Schrittart::Keine);
}

void TstStoringRule::vollstaendig()
{
    // A power step needs speed, torque and power (a missing torque fails even with an ergometer
    // value), its ergometer text may stay empty; a speed step also needs the ergometer text; Keine
    // is never complete.
    QVERIFY(fnc_MesswerteVollständig(Schrittart::Leistung, "60,00", "15,00", "94,20", ""));
    QVERIFY(!fnc_MesswerteVollständig(Schrittart::Leistung, "60,00", "", "94,20", "60"));
    QVERIFY(!fnc_MesswerteVollständig(Schrittart::Drehzahl, "60,00", "15,00", "94,20", ""));
    QVERIFY(fnc_MesswerteVollständig(Schrittart::Drehzahl, "60,00", "15,00", "94,20", "6"));
    QVERIFY(!fnc_MesswerteVollständig(Schrittart::Keine, "60,00", "15,00", "94,20", "6"));
}

// Each row names the box that changed, the step kind, whether the values are complete, whether
// set-points wait, the ep flag, and the action and focus the rule must return.
void TstStoringRule::regel_data()
{
    QTest::addColumn<LiveBox>("box");
    QTest::addColumn<Schrittart>("art");
    QTest::addColumn<bool>("voll");
    QTest::addColumn<bool>("wartend");
    QTest::addColumn<bool>("ep");
    QTest::addColumn<Speicheraktion>("aktion");
    QTest::addColumn<Speicherfokus>("fokus");
    using B = LiveBox;
    using A = Speicheraktion;
    using F = Speicherfokus;
    // Short names for the three kinds, so the rows fit on one line each.
    const auto L = Schrittart::Leistung, D = Schrittart::Drehzahl, K = Schrittart::Keine;
    // No kind: nothing, whatever the values.
    QTest::newRow("keine art") << B::Leistung << K << true << false << false << A::Nichts << F::Keiner;
    // Power step.
    QTest::newRow("P unvollst. D") << B::Drehmoment << L << false << false << false << A::Sperren << F::Keiner;
    QTest::newRow("P unvollst. ergo") << B::Ergometer << L << false << false << false << A::Sperren << F::Keiner;
    // Under ep an incomplete power step's ergometer change leaves the button as it is (Nichts)
    // instead of blocking it; waiting set-points block under ep all the same.
    QTest::newRow("P unvollst. ergo EP") << B::Ergometer << L << false << false << true << A::Nichts << F::Keiner;
    // Waiting set-points block storing although the values are complete.
    QTest::newRow("P wartend n") << B::Drehzahl << L << true << true << false << A::Sperren << F::Keiner;
    QTest::newRow("P wartend ergo EP") << B::Ergometer << L << true << true << true << A::Sperren << F::Keiner;
    QTest::newRow("P voll D") << B::Drehmoment << L << true << false << false << A::Freigeben << F::Keiner;
    QTest::newRow("P voll D EP") << B::Drehmoment << L << true << false << true << A::Nichts << F::Keiner;
    // The focus depends on the box alone: speed box and ergometer move it only if the window is
    // active, the power box only if the button is, torque never; ep changes the action to Nichts
    // but drops only the ergometer's focus move.
    QTest::newRow("P voll n") << B::Drehzahl << L << true << false << false << A::Freigeben << F::WennFensterAktiv;
    QTest::newRow("P voll n EP") << B::Drehzahl << L << true << false << true << A::Nichts << F::WennFensterAktiv;
    QTest::newRow("P voll P") << B::Leistung << L << true << false << false << A::Freigeben << F::WennKnopfAktiv;
    QTest::newRow("P voll P EP") << B::Leistung << L << true << false << true << A::Nichts << F::WennKnopfAktiv;
    QTest::newRow("P voll ergo") << B::Ergometer << L << true << false << false << A::Freigeben << F::WennFensterAktiv;
    QTest::newRow("P voll ergo EP") << B::Ergometer << L << true << false << true << A::Nichts << F::Keiner;
    // Speed step: never a focus move (the inspector types the ergometer's speed).
    QTest::newRow("D unvollst. n") << B::Drehzahl << D << false << false << false << A::Sperren << F::Keiner;
    // In a speed step a complete speed or ergometer change releases storing even under ep, while a
    // torque change under ep does nothing.
    QTest::newRow("D wartend ergo") << B::Ergometer << D << true << true << false << A::Sperren << F::Keiner;
    QTest::newRow("D voll D") << B::Drehmoment << D << true << false << false << A::Freigeben << F::Keiner;
    QTest::newRow("D voll D EP") << B::Drehmoment << D << true << false << true << A::Nichts << F::Keiner;
    QTest::newRow("D voll n EP") << B::Drehzahl << D << true << false << true << A::Freigeben << F::Keiner;
    QTest::newRow("D voll P") << B::Leistung << D << true << false << false << A::Freigeben << F::Keiner;
    QTest::newRow("D voll ergo EP") << B::Ergometer << D << true << false << true << A::Freigeben << F::Keiner;
}

// Passes the five inputs straight to fnc_Speicherregel and checks both halves of the decision.
void TstStoringRule::regel()
{
    QFETCH(LiveBox, box);
    QFETCH(Schrittart, art);
    QFETCH(bool, voll);
    QFETCH(bool, wartend);
    QFETCH(bool, ep);
    QFETCH(Speicheraktion, aktion);
    QFETCH(Speicherfokus, fokus);
    const Speicherentscheid e = fnc_Speicherregel(box, art, voll, wartend, ep);
    QCOMPARE(e.aktion, aktion);
    QCOMPARE(e.fokus, fokus);
}

// The older final-inspection window: German kind texts only, every box alike,
// and a power step's speed, power and ergometer boxes move the focus.
void TstStoringRule::regelAlt_data()
{
    // Here the kind is a text, read through fnc_SchrittartDeutsch in regelAlt().
    QTest::addColumn<QString>("messArt");
    QTest::addColumn<LiveBox>("box");
    QTest::addColumn<bool>("voll");
    QTest::addColumn<bool>("wartend");
    QTest::addColumn<bool>("ep");
    QTest::addColumn<Speicheraktion>("aktion");
    QTest::addColumn<Speicherfokus>("fokus");
    using B = LiveBox;
    using A = Speicheraktion;
    using F = Speicherfokus;
    const QString L = "Leistungsmessung", D = "Drehzahlmessung";
    // An English kind text gives no kind in this rule, so nothing happens and no focus moves.
    QTest::newRow("englische Art") << "Power Measurement" << B::Leistung << true << false << false << A::Nichts << F::Keiner;
    // Unlike the newer rule, an incomplete ergometer change under ep blocks here and still asks
    // for the focus if the button is active.
    QTest::newRow("P unvollst. ergo EP") << L << B::Ergometer << false << false << true << A::Sperren << F::WennKnopfAktiv;
    // Blocked for waiting set-points, yet the focus move remains: this rule keeps a power step's
    // focus apart from the action.
    QTest::newRow("P wartend n") << L << B::Drehzahl << true << true << false << A::Sperren << F::WennKnopfAktiv;
    QTest::newRow("P voll D") << L << B::Drehmoment << true << false << false << A::Freigeben << F::Keiner;
    QTest::newRow("P voll n") << L << B::Drehzahl << true << false << false << A::Freigeben << F::WennKnopfAktiv;
    QTest::newRow("P voll ergo") << L << B::Ergometer << true << false << false << A::Freigeben << F::WennKnopfAktiv;
    QTest::newRow("P voll P EP") << L << B::Leistung << true << false << true << A::Nichts << F::WennKnopfAktiv;
    // Under ep the speed box of a speed step does nothing here, where the newer rule releases.
    QTest::newRow("D voll n EP") << D << B::Drehzahl << true << false << true << A::Nichts << F::Keiner;
    QTest::newRow("D voll ergo") << D << B::Ergometer << true << false << false << A::Freigeben << F::Keiner;
    QTest::newRow("D unvollst. P") << D << B::Leistung << false << false << false << A::Sperren << F::Keiner;
}

void TstStoringRule::regelAlt()
{
    QFETCH(QString, messArt);
    QFETCH(LiveBox, box);
    QFETCH(bool, voll);
    QFETCH(bool, wartend);
    QFETCH(bool, ep);
    QFETCH(Speicheraktion, aktion);
    QFETCH(Speicherfokus, fokus);
    // The kind goes through fnc_SchrittartDeutsch before the rule, so only German texts reach it
    // as a kind.
    const Speicherentscheid e = fnc_SpeicherregelEP(box, fnc_SchrittartDeutsch(messArt), voll, wartend, ep);
    QCOMPARE(e.aktion, aktion);
    QCOMPARE(e.fokus, fokus);
}

// "May these values be stored?" as the window asks it: the rule's state
// (devices/aktualitaet.h) and the boxes. Values that are not current block
// the button whatever box changed, also in final-inspection mode and in the
// older window; a failure of port 2 alone leaves the rig's values current
// but blocks storing.
void TstStoringRule::speicherbar_data()
{
    // zustand names how speicherbar() sets up the Aktualität: "frame", "neu", "verworfen",
    // "überfällig", "port1" or "port2".
    QTest::addColumn<QString>("zustand");
    // The kind travels as an int and is cast back to Schrittart in speicherbar().
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("ergo");
    QTest::addColumn<bool>("altesFenster");
    // Expected result of fnc_WerteSpeicherbar; aktion is what every box then gets.
    QTest::addColumn<bool>("speicherbar");   // the values, by the rule
    QTest::addColumn<Speicheraktion>("aktion");
    using A = Speicheraktion;
    const int l = int(Schrittart::Leistung), d = int(Schrittart::Drehzahl);
    QTest::newRow("current, power step") << "frame" << l << "" << false << true << A::Freigeben;
    // Current values still block when the speed step lacks its ergometer text: completeness
    // applies on top of currency.
    QTest::newRow("current, speed step without its speed") << "frame" << d << "" << false << true << A::Sperren;
    QTest::newRow("current, speed step") << "frame" << d << "60" << false << true << A::Freigeben;
    QTest::newRow("no frame in this stream") << "neu" << l << "" << false << false << A::Sperren;
    QTest::newRow("a frame dropped since") << "verworfen" << l << "" << false << false << A::Sperren;
    QTest::newRow("overdue") << "überfällig" << l << "" << false << false << A::Sperren;
    QTest::newRow("port 1 failed") << "port1" << l << "" << false << false << A::Sperren;
    // A port 2 failure alone makes the values not storable, even with the ergometer text present
    // in the speed row below.
    QTest::newRow("only port 2 failed, power step") << "port2" << l << "" << false << false << A::Sperren;
    QTest::newRow("only port 2 failed, speed step") << "port2" << d << "60" << false << false << A::Sperren;
    QTest::newRow("older window, overdue") << "überfällig" << l << "" << true << false << A::Sperren;
    QTest::newRow("older window, only port 2 failed") << "port2" << l << "" << true << false << A::Sperren;
}

void TstStoringRule::speicherbar()
{
    QFETCH(QString, zustand);
    QFETCH(int, art);
    QFETCH(QString, ergo);
    QFETCH(bool, altesFenster);
    // A fake clock captured by reference, so a row can move time on without waiting.
    qint64 uhr = 1000;
    Aktualität a([&uhr] { return uhr; });
    a.neuerStrom();
    // Every state but "neu" first takes one frame after the new stream, so each fault is applied
    // to values that were current.
    if (zustand != "neu")
        a.frameGenommen(60);
    if (zustand == "verworfen")
        a.frameVerworfen();
    // Moves the clock 10000 past the frame taken; the row expects that to count as overdue.
    if (zustand == "überfällig")
        uhr += 10000;
    if (zustand == "port1")
        a.portAusgefallen();
    if (zustand == "port2")
        a.ergometerAusgefallen();
    // Speed, torque, power and ergometer text, in that order; the first three are always filled,
    // only the ergometer text varies.
    const LiveWerte w{"60,00", "15,92", "100,00", ergo};
    const Schrittart s = Schrittart(art);
    QTEST(fnc_WerteSpeicherbar(a), "speicherbar");
    // All four boxes must give the same action; a blocked decision must never move the focus.
    for (LiveBox box : {LiveBox::Drehzahl, LiveBox::Drehmoment, LiveBox::Leistung, LiveBox::Ergometer}) {
        const Speicherentscheid e = fnc_Speicherentscheid(box, s, a, w, false, false, altesFenster);
        QTEST(e.aktion, "aktion");
        if (e.aktion == Speicheraktion::Sperren)
            QCOMPARE(e.fokus, Speicherfokus::Keiner);
    }
    // Not current: blocked in final-inspection mode too, and while set-points wait.
    if (!a.aktuell())
        QCOMPARE(fnc_Speicherentscheid(LiveBox::Ergometer, s, a, w, true, true, altesFenster).aktion, Speicheraktion::Sperren);
}

// Runs without an application object; the tests here use no widgets or event loop.
QTEST_APPLESS_MAIN(TstStoringRule)
#include "tst_storingrule.moc"
