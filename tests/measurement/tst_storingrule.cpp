// When a step may be stored: the rule for each changed live box, kind,
// completeness, waiting set-points and final-inspection mode.
#include "measurement/speicherregel.h"
#include <QtTest>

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
};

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
    QVERIFY(fnc_MesswerteVollständig(Schrittart::Leistung, "60,00", "15,00", "94,20", ""));
    QVERIFY(!fnc_MesswerteVollständig(Schrittart::Leistung, "60,00", "", "94,20", "60"));
    QVERIFY(!fnc_MesswerteVollständig(Schrittart::Drehzahl, "60,00", "15,00", "94,20", ""));
    QVERIFY(fnc_MesswerteVollständig(Schrittart::Drehzahl, "60,00", "15,00", "94,20", "6"));
    QVERIFY(!fnc_MesswerteVollständig(Schrittart::Keine, "60,00", "15,00", "94,20", "6"));
}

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
    const auto L = Schrittart::Leistung, D = Schrittart::Drehzahl, K = Schrittart::Keine;
    // No kind: nothing, whatever the values.
    QTest::newRow("keine art") << B::Leistung << K << true << false << false << A::Nichts << F::Keiner;
    // Power step.
    QTest::newRow("P unvollst. D") << B::Drehmoment << L << false << false << false << A::Sperren << F::Keiner;
    QTest::newRow("P unvollst. ergo") << B::Ergometer << L << false << false << false << A::Sperren << F::Keiner;
    QTest::newRow("P unvollst. ergo EP") << B::Ergometer << L << false << false << true << A::Nichts << F::Keiner;
    QTest::newRow("P wartend n") << B::Drehzahl << L << true << true << false << A::Sperren << F::Keiner;
    QTest::newRow("P wartend ergo EP") << B::Ergometer << L << true << true << true << A::Sperren << F::Keiner;
    QTest::newRow("P voll D") << B::Drehmoment << L << true << false << false << A::Freigeben << F::Keiner;
    QTest::newRow("P voll D EP") << B::Drehmoment << L << true << false << true << A::Nichts << F::Keiner;
    QTest::newRow("P voll n") << B::Drehzahl << L << true << false << false << A::Freigeben << F::WennFensterAktiv;
    QTest::newRow("P voll n EP") << B::Drehzahl << L << true << false << true << A::Nichts << F::WennFensterAktiv;
    QTest::newRow("P voll P") << B::Leistung << L << true << false << false << A::Freigeben << F::WennKnopfAktiv;
    QTest::newRow("P voll P EP") << B::Leistung << L << true << false << true << A::Nichts << F::WennKnopfAktiv;
    QTest::newRow("P voll ergo") << B::Ergometer << L << true << false << false << A::Freigeben << F::WennFensterAktiv;
    QTest::newRow("P voll ergo EP") << B::Ergometer << L << true << false << true << A::Nichts << F::Keiner;
    // Speed step: never a focus move (the inspector types the ergometer's speed).
    QTest::newRow("D unvollst. n") << B::Drehzahl << D << false << false << false << A::Sperren << F::Keiner;
    QTest::newRow("D wartend ergo") << B::Ergometer << D << true << true << false << A::Sperren << F::Keiner;
    QTest::newRow("D voll D") << B::Drehmoment << D << true << false << false << A::Freigeben << F::Keiner;
    QTest::newRow("D voll D EP") << B::Drehmoment << D << true << false << true << A::Nichts << F::Keiner;
    QTest::newRow("D voll n EP") << B::Drehzahl << D << true << false << true << A::Freigeben << F::Keiner;
    QTest::newRow("D voll P") << B::Leistung << D << true << false << false << A::Freigeben << F::Keiner;
    QTest::newRow("D voll ergo EP") << B::Ergometer << D << true << false << true << A::Freigeben << F::Keiner;
}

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
    QTest::newRow("englische Art") << "Power Measurement" << B::Leistung << true << false << false << A::Nichts << F::Keiner;
    QTest::newRow("P unvollst. ergo EP") << L << B::Ergometer << false << false << true << A::Sperren << F::WennKnopfAktiv;
    QTest::newRow("P wartend n") << L << B::Drehzahl << true << true << false << A::Sperren << F::WennKnopfAktiv;
    QTest::newRow("P voll D") << L << B::Drehmoment << true << false << false << A::Freigeben << F::Keiner;
    QTest::newRow("P voll n") << L << B::Drehzahl << true << false << false << A::Freigeben << F::WennKnopfAktiv;
    QTest::newRow("P voll ergo") << L << B::Ergometer << true << false << false << A::Freigeben << F::WennKnopfAktiv;
    QTest::newRow("P voll P EP") << L << B::Leistung << true << false << true << A::Nichts << F::WennKnopfAktiv;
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
    const Speicherentscheid e = fnc_SpeicherregelEP(box, fnc_SchrittartDeutsch(messArt), voll, wartend, ep);
    QCOMPARE(e.aktion, aktion);
    QCOMPARE(e.fokus, fokus);
}

QTEST_APPLESS_MAIN(TstStoringRule)
#include "tst_storingrule.moc"
