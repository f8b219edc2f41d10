// The calibration windows against the simulated rig, driven as the inspector
// would: the correction before a test (and its cancels), the whole lever-arm
// calibration with its detours, the gravity entry, the torque check's side
// and store rules, the history; the texts in both languages and language 0.
// The simulator runs at a fiftieth of the rig's pace. Where the rig answers,
// the program's time-outs keep their own length (volleFristen), so that a
// busy machine cannot run them out; only a test of a silent rig scales them
// down as well.
#include "calibration/frmHistory.h"
#include "calibration/frmKalibrierung.h"
#include "calibration/frmMomentKal.h"
#include "calibration/frmNachStatNPK.h"
#include "calibration/frmOberfl.h"
#include "calibration/frmStatMessen.h"
#include "calibration/frmVorStatNPK.h"
#include "calibration/uebergabe.h"
#include "calibration/ui/driftskala.h"
#include "kalibrier_fixture.h"
#include "kernel/desktop.h"
#include "kernel/state.h"
#include "platform/spreadsheet.h"
#include "platform/ui/datengitter.h"
#include "support/localeregeln.h"
#include "support/sprachwoerter.h"
#include "support/xdgattrappe.h"
#include "support/ui/fensterbuehne.h"
#include "rigsim_steuerung.h"
#include "shell/frmDesktop.h"
#include "shell/frmMeldung1.h"
#include "shell/frmMotorDrehR.h"
#include "platform/waits.h"
#include "platform/numbers.h"
#include <QGroupBox>
#include <QMenu>
#include "texts/tables_calibration.h"
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <map>

using Port = RigSimulator::Port;

namespace {
constexpr double kFaktor = 0.02;

// The main window as far as the calibration reaches it.
struct Hauptfenster : DesktopZugriff {
    std::map<DesktopBefehl, bool> befehle;
    bool frei = true;
    int einlaufStarts = 0, einlaufStopps = 0;
    QString text(DesktopFeld) const override { return {}; }
    void setText(DesktopFeld, const QString&) override {}
    void befehlFreigeben(DesktopBefehl b, bool an) override { befehle[b] = an; }
    void fensterFreigeben(bool an) override { frei = an; }
    void befehleNachAuswahl() override {}
    void setAnzeige(DesktopAnzeige, const QString&) override {}
    QString anzeige(DesktopAnzeige) const override { return {}; }
    void fokusAuf(DesktopBefehl) override {}
    void einlaufTimerStarten(int) override { ++einlaufStarts; }
    void einlaufTimerStoppen() override { ++einlaufStopps; }
};

struct Bühne : FensterBühne {
    Hauptfenster haupt;
    Bühne() : FensterBühne(kFaktor, true)
    {
        fnc_DesktopInstallieren(&haupt);
        normalZeileEinfügen(*gDatenbank, rigsimStandard());
        referenzZeileEinfügen(*gDatenbank);
        gAnzahlStreu = 20;
        gGrenzwStreubreite = 0.05;
        gPrüfer = QStringLiteral("Meier");
    }
    ~Bühne() { fnc_DesktopEntfernen(&haupt); }
    // The bytes the rig received that are correction frames' letters.
    bool korrekturGesendet() const { return sim.zeroCorrection() >= 0 || sim.scaleCorrection() >= 0; }
};

void klick(QPushButton* b)
{
    QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    b->click();
}

bool wartenAuf(const std::function<bool()>& f, int ms = 10000) { return RigSimulator::waitFor(f, ms); }

template <class T>
bool offen()
{
    return istGeladen<T>() && form<T>().isShown();
}
}  // namespace

// Under each locale: testStartRunsTheCorrectionAndHandsOver historyExportSaysWhy
class TestCalibrationWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Fenster::setProgramEndHandler([] {}); }
    void init()
    {
        gZustand = Programmzustand{};
        fnc_MessfensterÖffnerSetzen(nullptr);
    }
    void cleanup()
    {
        fnc_ResetRegionalLocale();
        Fenster::unloadAll();
        setzeTabellenÖffner(nullptr);
        fnc_MessfensterÖffnerSetzen(nullptr);
    }

    // ---- The correction before a test ---------------------------------------------------
    void testStartRunsTheCorrectionAndHandsOver()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        int übergeben = 0;
        fnc_MessfensterÖffnerSetzen([&] { ++übergeben; });
        gMessenAktiv = kWahr;
        gMessZustand = kMessZustandBereit;
        gDrehrichtung = kDrehrichtungRechts;
        gStatMessStufe = kStatMessStufeStart;
        b.sim.setMotor(60);
        form<frmStatMessen>().Show();
        // Stop, uncouple.
        QVERIFY(offen<frmVorStatNPK>());
        QCOMPARE(gStatMessStufe, kStatMessStufeVorbereitung);
        // The switch-off's ">>>" gets no answer: the simulator reads it when it runs.
        QTRY_VERIFY_WITH_TIMEOUT(!b.sim.motorOn(), 10000);
        QVERIFY(form<frmVorStatNPK>().lblTitle->text().contains(QStringLiteral("abzukoppeln")));
        QVERIFY(!b.korrekturGesendet());
        // Measure.
        klick(form<frmVorStatNPK>().pbOK);
        frmStatMessen& s = form<frmStatMessen>();
        QCOMPARE(gStatMessStufe, kStatMessStufeGemessen);
        QVERIFY(s.laMeldung->isVisibleTo(&s));
        QVERIFY(s.pbWeiter->isEnabled());
        // The reference and the measured values of both rows in the user's
        // regional format, three decimals each.
        const std::optional<LocaleRegeln> r = fnc_LocaleRegeln();
        QVERIFY(r);
        QCOMPARE(s.txtOffset1->text(), fnc_ImLocale(QStringLiteral("0,000"), *r));
        QCOMPARE(s.txtOffset2->text(), fnc_ImLocale(QStringLiteral("0,000"), *r));
        const QRegularExpression dreiStellen(QStringLiteral("^-?\\d+") + QRegularExpression::escape(QString(r->dezimal)) +
                                             QStringLiteral("\\d{3}$"));
        for (const QLineEdit* t : {s.txtGain1, s.txtGain2})
            QVERIFY2(dreiStellen.match(t->text()).hasMatch(), qPrintable(t->objectName() + ": " + t->text()));
        QCOMPARE(s.skalaOffset->balken()->property("breite").toInt(), 0);
        QVERIFY(wartenAuf([&] { return b.sim.scaleCorrection() >= 0; }));
        QCOMPARE(b.sim.zeroCorrection(), 100000);
        QCOMPARE(b.sim.scaleCorrection(), 10000);
        // Weiter, couple.
        b.sim.clearLog();
        klick(s.pbWeiter);
        QVERIFY(wartenAuf([&] { return b.rx() == QByteArray("--"); }));
        QVERIFY(offen<frmNachStatNPK>());
        QVERIFY(form<frmNachStatNPK>().lblTitle->text().contains(QStringLiteral("anzukoppeln")));
        // Hand-over.
        klick(form<frmNachStatNPK>().pbOK);
        QVERIFY(!istGeladen<frmStatMessen>());
        QVERIFY(!istGeladen<frmNachStatNPK>());
        QCOMPARE(übergeben, 1);
        QCOMPARE(gMessZustand, kMessZustandMessen);
        QCOMPARE(gMessenAktiv, kWahr);
    }

    void withoutMeasuringWindowTheTestEnds()
    {
        gMessenAktiv = kWahr;
        fnc_MessenÜbergeben();
        QCOMPARE(gMessenAktiv, kFalsch);
    }

    // Cancel, a drift beyond tolerance, a silent rig, an unreadable standard:
    // each ends with its messages, no correction frame and the start disabled.
    void correctionEnds_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("meldungen");
        QTest::newRow("cancel") << "cancel" << QStringList{"Die Nullpunkt-Korrektur wurde abgebrochen!"};
        QTest::newRow("drift") << "drift" << QStringList{"Die Nullpunkt-Korrektur wurde abgebrochen!"};
        QTest::newRow("silent") << "silent"
                                << QStringList{"1 - Keine Kommunikation mit dem Controller möglich!",
                                               "Die Nullpunkt-Korrektur wurde abgebrochen!"};
        QTest::newRow("no standard") << "standard" << QStringList{"Fehler 4041 - ",
                                                                  "Die Nullpunkt-Korrektur wurde abgebrochen!"};
    }
    void correctionEnds()
    {
        QFETCH(QString, fall);
        QFETCH(QStringList, meldungen);
        Bühne b;
        QVERIFY(b.ok);
        // The motor stop and the measurement answer in all but the silent
        // rig's case, whose echo time-outs stay scaled down.
        if (fall != "silent")
            b.volleFristen();
        int übergeben = 0;
        fnc_MessfensterÖffnerSetzen([&] { ++übergeben; });
        gMessenAktiv = kWahr;
        gMessZustand = kMessZustandBereit;
        gDrehrichtung = kDrehrichtungRechts;
        if (fall == "silent")
            b.sim.faults(Port::Rig).silent = true;
        if (fall == "drift")
            b.sim.setZeroDrift(16);   // 320 mN m
        if (fall == "standard")
            gDatenbank->execute(QStringLiteral("UPDATE Normalkalibrierdaten SET VK1_R = NULL"));
        form<frmStatMessen>().Show();
        if (fall == "cancel") {
            QVERIFY(offen<frmVorStatNPK>());
            klick(form<frmStatMessen>().pbAbbrechen);
        } else if (fall == "drift") {
            klick(form<frmVorStatNPK>().pbOK);
            QVERIFY(offen<frmNachStatNPK>());
            QCOMPARE(form<frmNachStatNPK>().windowTitle(), QString::fromUtf8("Toleranzüberschreitung"));
        }
        QVERIFY(!istGeladen<frmStatMessen>());
        QCOMPARE(gMessZustand, kMessZustandFehler);
        QCOMPARE(gMessenAktiv, kFalsch);
        QCOMPARE(b.haupt.befehle[DesktopBefehl::pbMessen], false);
        QCOMPARE(b.haupt.befehle[DesktopBefehl::mnuStartMessen], false);
        QVERIFY(!b.rx().contains('p'));
        QVERIFY(!b.rx().contains('w'));
        QVERIFY(!b.korrekturGesendet());
        QStringList gefragt;
        for (const RecordedPrompt& p : b.env.msg().asked())
            gefragt << p.prompt;
        for (const QString& m : meldungen)
            QVERIFY2(std::any_of(gefragt.begin(), gefragt.end(), [&](const QString& g) { return g.startsWith(m); }),
                     qPrintable(gefragt.join(" | ")));
        if (offen<frmNachStatNPK>())
            klick(form<frmNachStatNPK>().pbOK);
        QCOMPARE(übergeben, 0);
    }

    // A hand-back during a measurement reruns nothing; a close request stops
    // the stream with "-" and acts as the cancel once the wait has ended.
    void noReentryDuringAMeasurement()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        gMessZustand = kMessZustandBereit;
        gDrehrichtung = kDrehrichtungRechts;
        form<frmStatMessen>().Show();
        // The motor stop ends with "-" after the switch-off's ">>>": the log
        // is cleared once the simulator has read it.
        QVERIFY(wartenAuf([&] { return b.rx().endsWith(">>>-"); }));
        b.sim.setStreamPeriodMs(RigSimulator::Stream::Offset, 200);
        int aktivierungen = 0;
        bool schliessen = true;
        // The hand-back comes once the stream has been asked for, while the
        // measurement waits for its frames (however late this process runs).
        beimEmpfang(b.sim, RigSimulator::Port::Rig, 'f', [&] {
            ++aktivierungen;
            form<frmStatMessen>().Form_Activate();   // a hand-back mid-stream
            schliessen = form<frmStatMessen>().Unload();
        });
        b.sim.clearLog();
        klick(form<frmVorStatNPK>().pbOK);
        b.sim.setReceiveCallback({});
        QCOMPARE(aktivierungen, 1);
        QVERIFY(!schliessen);   // refused while the wait ran
        QTRY_COMPARE_WITH_TIMEOUT(b.rx(), QByteArray("f-"), 10000);   // the closing "-" gets no answer
        QVERIFY(!istGeladen<frmStatMessen>());
        QCOMPARE(gMessZustand, kMessZustandFehler);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Die Nullpunkt-Korrektur wurde abgebrochen!"));
    }

    // ---- The lever-arm calibration ------------------------------------------------------
    void fullLeverArmCalibration()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        gKalibrierSchritt = kKalibrierSchrittGewählt;
        gKalEinlaufMin = 1;
        gDrehrichtung = kDrehrichtungRechts;
        frmKalibrierung& k = form<frmKalibrierung>();
        k.Show();
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittBereit);
        QVERIFY(k.pbStart->isEnabled());
        klick(k.pbStart);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittEinlaufen);
        QCOMPARE(gMotorEin, kWahr);
        QCOMPARE(b.haupt.einlaufStarts, 1);
        QTRY_VERIFY_WITH_TIMEOUT(b.sim.motorOn(), 10000);   // the ">>>" gets no answer
        // A hand-back during the running-in resends nothing.
        b.sim.clearLog();
        k.Form_Activate();
        QCOMPARE(b.rx(), QByteArray());

        // The countdown ran out: the correction with the lever-arm instruction.
        gKalibrierSchritt = kKalibrierSchrittNullpunkt;
        k.Form_Activate();
        QVERIFY(k.Label7->isVisibleTo(&k));
        QVERIFY(offen<frmVorStatNPK>());
        QVERIFY(form<frmVorStatNPK>().lblTitle->text().startsWith(QStringLiteral("1.Modus")));
        QVERIFY(form<frmVorStatNPK>().lblTitle->alignment() & Qt::AlignLeft);
        // A hand-back at step 4 with the correction open does not reopen it.
        k.Form_Activate();
        QCOMPARE(gStatMessStufe, kStatMessStufeVorbereitung);
        // The main window's activation sets step 0: the correction still serves the calibration.
        gKalibrierSchritt = kKalibrierSchrittKeiner;
        klick(form<frmVorStatNPK>().pbOK);
        klick(form<frmStatMessen>().pbWeiter);
        QVERIFY(!istGeladen<frmStatMessen>());
        QVERIFY(!istGeladen<frmNachStatNPK>() || form<frmNachStatNPK>().windowTitle().startsWith("Vorbereitung"));

        // Step 5: gravity entry and mounting dialog, both open; the mode query waits for the last.
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittMontage);
        QVERIFY(offen<frmOberfl>());
        QVERIFY(offen<frmNachStatNPK>());
        QCOMPARE(form<frmNachStatNPK>().windowTitle(), QStringLiteral("Vorbereitung der Hebelarmkalibrierung"));
        b.sim.setHebelarm(RigSimulator::Hebelarm::Left, 98.1 * 9.81 / 9.8108);
        // The correction's Weiter ended with "--": the log is cleared once
        // the simulator has read it.
        QVERIFY(wartenAuf([&] { return b.rx().endsWith("--"); }));
        b.sim.clearLog();
        klick(form<frmNachStatNPK>().pbOK);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittBetriebsart);
        QCOMPARE(b.rx(), QByteArray());   // no query while the gravity entry is open
        form<frmOberfl>().txtOberfl->setText(QStringLiteral("9,81"));
        klick(form<frmOberfl>().pbWeiter);
        QCOMPARE(gErdschwere, 9.81);

        // Mode query, references, first side (left).
        QVERIFY(offen<frmMomentKal>());
        frmMomentKal& m = form<frmMomentKal>();
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittZweiteSeite);
        QVERIFY(!m.txtOffset2_L->text().isEmpty());
        QVERIFY(m.txtOffset2_R->text().isEmpty());
        QCOMPARE(m.pbWeiter->text(), QStringLiteral("&Wechseln"));
        QVERIFY(k.Label9->isVisibleTo(&k));
        // A hand-back that is not the mounting dialog's starts no check. The
        // check before ended its stream with "-", read before the log is cleared.
        QVERIFY(wartenAuf([&] { return b.rx().endsWith("f-"); }));
        b.sim.clearLog();
        m.Form_Activate();
        QCOMPARE(b.rx(), QByteArray());
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittZweiteSeite);

        // The other side.
        klick(m.pbWeiter);
        QVERIFY(offen<frmNachStatNPK>());
        QCOMPARE(form<frmNachStatNPK>().lblTitle->text().left(30), QStringLiteral("Montieren Sie den Hebelarm auf"));
        b.sim.setHebelarm(RigSimulator::Hebelarm::Right, 98.1 * 9.81 / 9.8108);
        klick(form<frmNachStatNPK>().pbOK);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittFertig);
        QCOMPARE(m.pbWeiter->text(), QStringLiteral("&Beenden"));
        QVERIFY(m.mSpeicherbar());
        QString rechts = m.txtOffset2_R->text();
        klick(m.pbWeiter);
        QVERIFY(!istGeladen<frmMomentKal>());
        QCOMPARE(k.pbAbbrechen->text(), QStringLiteral("&Beenden"));
        QVERIFY(k.Label10->isVisibleTo(&k));
        Recordset rs = gDatenbank->openSnapshot(QStringLiteral("SELECT * FROM Hebelarmkalibrierung WHERE ID > 1"));
        QCOMPARE(rs.RecordCount(), 1);
        rs.MoveFirst();
        QCOMPARE(rs.field("Prüfer").toString(), QStringLiteral("Meier"));
        QCOMPARE(rs.field("Erdschwere").toDouble(), 9.81);
        QCOMPARE(rs.field("Rechts").toDouble(), rechts.replace(',', '.').toDouble());
        QCOMPARE(rs.field("NK_ID").toInt(), 1);

        // Beenden: motor to speed 0 once more, step 0.
        b.sim.clearLog();
        klick(k.pbAbbrechen);
        QVERIFY(b.rx().contains("E-0000"));
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittKeiner);
        QCOMPARE(gMotorEin, kFalsch);
        QVERIFY(!istGeladen<frmKalibrierung>());
    }

    // From the main window's menu, with a short running-in and the simulator's
    // arm following by itself: the record is stored and the main window shows it.
    // The rig's exchanges keep their own time-outs; the running-in's minute
    // runs at the test's pace.
    void calibrationFromTheMainWindow()
    {
        // The due date in the German short date format.
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        FensterBühne b(kFaktor, true);
        QVERIFY(b.ok);
        b.volleFristen();
        setzeUhr(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        normalZeileEinfügen(*gDatenbank, rigsimStandard());
        referenzZeileEinfügen(*gDatenbank);
        gDatenbank->execute(QStringLiteral("UPDATE Hebelarmkalibrierung SET Prdatum = '2025-01-01 08:00:00'"));
        gDatenbank->execute(QStringLiteral("UPDATE System SET KalEinlaufMin = 1"));
        RigSimSteuerung steuerung(b.sim);
        steuerung.setAutomatik(true);
        steuerung.setErdschwere(9.81);
        b.sim.setEventCallback([&](const QString& t) { steuerung.ereignis(t); });
        gPrüfer = QStringLiteral("Anna");
        gKalEinlaufMin = 1;
        frmDesktop& d = form<frmDesktop>();
        d.Show();
        gKalEinlaufMin = 1;
        gAnzahlStreu = 20;
        gGrenzwStreubreite = 0.05;
        gDrehrichtung = kDrehrichtungRechts;
        QVERIFY(d.mnuKalibrierung->isEnabled());
        d.mnuKalibrierung->trigger();
        QVERIFY(offen<frmKalibrierung>());
        frmKalibrierung& k = form<frmKalibrierung>();
        // The direction was cancelled meanwhile: the start asks for one, the
        // dialog's OK writes the calibration window's direction and the start follows.
        gDrehrichtung = kDrehrichtungKeine;
        klick(k.pbStart);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Bitte wählen Sie zuerst eine Motor-Drehrichtung"));
        QVERIFY(offen<frmMotorDrehR>());
        QVERIFY(!k.isEnabled());
        k.laDrehrichtung->clear();
        form<frmMotorDrehR>().obLinks_Click();
        klick(form<frmMotorDrehR>().pbOK);
        QVERIFY(!istGeladen<frmMotorDrehR>());
        QVERIFY(k.isEnabled());
        QCOMPARE(k.laDrehrichtung->text(), QStringLiteral("Linkslauf"));
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittEinlaufen);
        QCOMPARE(gMotorEin, kWahr);
        QVERIFY(b.rx().contains("E 2100"));
        // The countdown started with the motor, at its beat of a second: it
        // beats again at the test's pace, from where it stands, while the
        // rig's exchanges that follow keep their own time-outs.
        QVERIFY(d.tiEinlauf->isActive());
        setzeZeitFaktor(kFaktor);
        d.einlaufTimerStarten(skaliert(1000));
        b.volleFristen();
        // The countdown shows in the calibration window.
        QVERIFY(wartenAuf([&] { return k.lbEinlauf->text().startsWith(QStringLiteral("00:5")); }, 10000));
        // The running-in runs out; its notice closes by itself (after its two
        // seconds); the correction follows.
        QVERIFY(wartenAuf([] { return offen<frmVorStatNPK>(); }, 30000));
        klick(form<frmVorStatNPK>().pbOK);
        klick(form<frmStatMessen>().pbWeiter);
        QVERIFY(offen<frmOberfl>());
        form<frmOberfl>().txtOberfl->setText(QStringLiteral("9,81"));
        klick(form<frmOberfl>().pbWeiter);
        klick(form<frmNachStatNPK>().pbOK);
        QVERIFY(offen<frmMomentKal>());
        klick(form<frmMomentKal>().pbWeiter);   // Wechseln
        klick(form<frmNachStatNPK>().pbOK);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittFertig);
        klick(form<frmMomentKal>().pbWeiter);   // Beenden
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt(), 2);
        klick(form<frmKalibrierung>().pbAbbrechen);
        QVERIFY(!istGeladen<frmKalibrierung>());
        // The newest calibration is today's (the date column's default takes
        // the database's clock): due in six months.
        QVERIFY2(d.FrHebelarm->title().contains(kurzDatum(QDate::currentDate().addMonths(6))),
                 qPrintable(d.FrHebelarm->title()));
        setzeUhr(QDateTime());
    }

    void wrongModeLeadsBackToMounting()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        frmKalibrierung& k = form<frmKalibrierung>();
        k.Show();
        gErdschwere = 9.8108;
        gErdschwereFaktor = 1;
        gOffsetMittel = 10000;
        gNormalVK1 = 1.002;
        b.sim.setBetriebsart(3);
        gKalibrierSchritt = kKalibrierSchrittBetriebsart;
        k.Form_Activate();
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittMontage);
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Falsche Betriebsart"));
        QVERIFY(offen<frmNachStatNPK>());
        QVERIFY(!offen<frmOberfl>());
        b.sim.setBetriebsart(7);
        b.sim.setHebelarm(RigSimulator::Hebelarm::Left);
        klick(form<frmNachStatNPK>().pbOK);
        QVERIFY(offen<frmMomentKal>());
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittZweiteSeite);
    }

    void withoutReferenceRowTheSequenceStops()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        gDatenbank->execute(QStringLiteral("UPDATE Hebelarmkalibrierung SET ID = 5 WHERE ID = 1"));
        frmKalibrierung& k = form<frmKalibrierung>();
        k.Show();
        gKalibrierSchritt = kKalibrierSchrittBetriebsart;
        k.Form_Activate();
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittErsteSeite);
        QVERIFY(b.env.msg().last().prompt.startsWith(QStringLiteral("Fehler 4020 - ")));
        QVERIFY(!istGeladen<frmMomentKal>());
    }

    void closeBoxRunsTheCancel()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        frmKalibrierung& k = form<frmKalibrierung>();
        k.Show();
        klick(k.pbStart);
        QCOMPARE(gMotorEin, kWahr);
        b.sim.clearLog();
        k.close();
        QVERIFY(!istGeladen<frmKalibrierung>());
        QVERIFY(b.rx().contains("E-0000"));
        QCOMPARE(gMotorEin, kFalsch);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittKeiner);
        QCOMPARE(b.haupt.einlaufStopps, 1);
    }

    // ---- The torque check's side and store rules ---------------------------------------------
    void outOfLimitSideIsNeverStored()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        gErdschwere = 9.8108;
        gErdschwereFaktor = 1;
        gOffsetMittel = 10000;
        gNormalVK1 = 1.0;
        gReferenzRechts = 98.1;
        gReferenzLinks = -98.1;
        gKalibrierSchritt = kKalibrierSchrittErsteSeite;
        gNormalVK1 = 1.002;   // the rig's left-hand scale before any motor command
        b.sim.setHebelarm(RigSimulator::Hebelarm::Right, 98.5);   // 400 mN m off
        frmMomentKal& m = form<frmMomentKal>();
        m.Show();
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittErsteSeite);   // a limit exceeded: no step
        QVERIFY(!m.txtOffset2_R->text().isEmpty());
        QVERIFY(!m.pbWeiter->isEnabled());
        // Repeat on the other side: accepted.
        klick(m.pbWiederholen);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittMontage);
        b.sim.setHebelarm(RigSimulator::Hebelarm::Left, 98.1);
        klick(form<frmNachStatNPK>().pbOK);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittErsteSeite);
        QCOMPARE(m.pbWeiter->text(), QStringLiteral("&Beenden"));
        QVERIFY(!m.mSpeicherbar());
        // Beenden could store nothing: it stays disabled, the sequence does
        // not look finished, and the status line names the side to repeat.
        QVERIFY(!m.pbWeiter->isEnabled());
        QCOMPARE(m.lainfo->text(), QStringLiteral("Die rechte Seite liegt außerhalb der Grenzen. Bitte wiederholen "
                                                  "Sie die Messung der rechten Seite!"));
        m.pbWeiter_Click();   // even if reached: no step 9, nothing stored
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittErsteSeite);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt(), 1);
        QVERIFY(istGeladen<frmMomentKal>());
        // The right-hand side repeated within its limits: now Beenden stores both.
        klick(m.pbWiederholen);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittZweiteSeite);
        b.sim.setHebelarm(RigSimulator::Hebelarm::Right, 98.1);
        klick(form<frmNachStatNPK>().pbOK);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittFertig);
        QVERIFY(m.pbWeiter->isEnabled());
        klick(m.pbWeiter);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittFertig);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt(), 2);
        QVERIFY(!istGeladen<frmMomentKal>());
    }

    void invalidCheckRaisesNoStep()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        gErdschwereFaktor = 1;
        gOffsetMittel = 10000;
        gNormalVK1 = 1.0;
        gReferenzRechts = 98.1;
        gReferenzLinks = -98.1;
        gKalibrierSchritt = kKalibrierSchrittErsteSeite;
        form<frmMomentKal>().Show();   // no lever arm
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittErsteSeite);
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Ungültige Messung"));
        QVERIFY(!form<frmMomentKal>().pbWeiter->isEnabled());
    }

    void refusedStoreStaysAtStepNine()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        gErdschwere = 9.8108;
        gErdschwereFaktor = 1;
        gOffsetMittel = 10000;
        gNormalVK1 = 1.002;
        gReferenzRechts = 98.1;
        gReferenzLinks = -98.1;
        gKalibrierSchritt = kKalibrierSchrittErsteSeite;
        b.sim.setHebelarm(RigSimulator::Hebelarm::Left, 98.1);
        frmMomentKal& m = form<frmMomentKal>();
        m.Show();
        klick(m.pbWeiter);
        b.sim.setHebelarm(RigSimulator::Hebelarm::Right, 98.1);
        klick(form<frmNachStatNPK>().pbOK);
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittFertig);
        gDatenbank->failStatementsContaining(QStringLiteral("INSERT INTO Hebelarmkalibrierung"), 3000, 1);
        klick(m.pbWeiter);
        QVERIFY(b.env.msg().last().prompt.startsWith(QStringLiteral("Fehler 4031 - ")));
        QVERIFY(istGeladen<frmMomentKal>());
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittFertig);
        gDatenbank->failStatementsContaining(QString());
        klick(m.pbWeiter);
        QVERIFY(!istGeladen<frmMomentKal>());
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt(), 2);
    }

    // ---- Gravity entry ------------------------------------------------------------------------
    void gravityEntryWindow_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("empty") << "" << "Es muss ein nummerischer Wert sein!";
        QTest::newRow("letters") << "abc" << "Es muss ein nummerischer Wert sein!";
        QTest::newRow("range") << "9.83" << QString::fromUtf8("Wert liegt außerhalb des gültigen Bereiches");
        QTest::newRow("valid") << "9,8" << "";
    }
    void gravityEntryWindow()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, meldung);
        TestUmgebung env;
        gSprache = 1;
        gKalibrierSchritt = kKalibrierSchrittMontage;
        frmOberfl& o = form<frmOberfl>();
        o.Show();
        o.txtOberfl->setText(eingabe);
        o.close();   // the close box asks as Weiter does
        if (meldung.isEmpty()) {
            QVERIFY(!istGeladen<frmOberfl>());
            QCOMPARE(gErdschwere, 9.8);
            QCOMPARE(gKalibrierSchritt, kKalibrierSchrittBetriebsart);
            return;
        }
        QCOMPARE(env.msg().last().prompt, meldung);
        QCOMPARE(env.msg().last().title, QStringLiteral("Eingabefehler"));
        QVERIFY(offen<frmOberfl>());
        QCOMPARE(o.txtOberfl->text(), QString());
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittMontage);
        // Cancel: no check.
        klick(o.pbAbbrechen);
        QVERIFY(!istGeladen<frmOberfl>());
        QCOMPARE(gKalibrierSchritt, kKalibrierSchrittKeiner);
    }

    // ---- History ---------------------------------------------------------------------------
    void historyRefusesTheReferenceDeletesAnotherExports()
    {
        Bühne b;
        QVERIFY(b.ok);
        gDatenbank->execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (Prüfer, Erdschwere, Rechts, Links, NK_ID)"
                                           " VALUES ('A', 9.81, 98.1, -98.1, 1), ('B', 9.81, 98.2, -98.2, 1)"));
        frmKalibrierung& k = form<frmKalibrierung>();
        k.Show();
        klick(k.pbHistory);
        frmHistory& h = form<frmHistory>();
        QVERIFY(offen<frmHistory>());
        QVERIFY(!k.isEnabled());
        QVERIFY(!b.haupt.frei);
        QCOMPARE(h.dbgHistory->zeilen(), 3);
        QCOMPARE(h.dbgHistory->spaltenkopf(0), QString::fromUtf8("Prüfer"));
        // Row 1 is current: refused, nothing asked.
        klick(h.pbDSLöschen);
        QCOMPARE(b.env.msg().last().prompt, QString::fromUtf8("Die Referenzdaten können nicht gelöscht werden!"));
        const int gefragt = b.env.msg().count();
        // Another row: asked, Cancel keeps it, OK deletes it.
        h.dataHistory.MoveLast();
        klick(h.pbDSLöschen);
        QCOMPARE(b.env.msg().count(), gefragt + 1);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt(), 3);
        b.env.msg().answer(mb::OK);
        klick(h.pbDSLöschen);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt(), 2);
        QCOMPARE(h.dbgHistory->zeilen(), 2);
        QCOMPARE(h.dataHistory.AbsolutePosition(), 0);
        // A refused delete: 5010.
        h.dataHistory.MoveLast();
        gDatenbank->failStatementsContaining(QStringLiteral("DELETE FROM Hebelarmkalibrierung"), 3000, 1);
        b.env.msg().answer(mb::OK);
        klick(h.pbDSLöschen);
        QVERIFY(b.env.msg().last().prompt.startsWith(QStringLiteral("Fehler 5010-")));
        gDatenbank->failStatementsContaining(QString());
        // One export per opening.
        QStringList geöffnet;
        setzeTabellenÖffner([&](const QString& p) -> std::optional<AppError> {
            geöffnet << p;
            return std::nullopt;
        });
        klick(h.pbExcel);
        QCOMPARE(geöffnet.size(), 1);
        QVERIFY(!h.pbExcel->isEnabled());
        // Where the workbook went is said.
        QCOMPARE(b.env.msg().last().prompt,
                 QStringLiteral("Die Arbeitsmappe wurde gespeichert:\r") + QDir::toNativeSeparators(geöffnet.constFirst()));
        // Close: both windows enabled again.
        klick(h.pbExit);
        QVERIFY(!istGeladen<frmHistory>());
        QVERIFY(k.isEnabled());
        QVERIFY(b.haupt.frei);
    }

    // The history's export says why no spreadsheet program took the
    // workbook (xdg-open's failure, a stand-in's on the search path), or why
    // it could not be written (a path through a file), by its kind in the
    // box's language: no word of the other language, none of xdg-open's
    // English.
    void historyExportSaysWhy_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("fall");   // "3": xdg-open's exit code; "fehlt": none; "datei": not written
        QTest::addColumn<QString>("text");   // %1 the file
        const QString deNicht = QString::fromUtf8("Die Arbeitsmappe wurde gespeichert:\r%1\r\rSie konnte nicht mit einem "
                                                  "Tabellenprogramm geöffnet werden:\r");
        const QString enNicht =
            QStringLiteral("The workbook has been saved:\r%1\r\rIt could not be opened with a spreadsheet program:\r");
        QTest::newRow("German, no program for the type")
            << 1 << "3" << deNicht + QString::fromUtf8("Für diesen Dateityp ist kein Programm eingerichtet.");
        QTest::newRow("English, no program for the type")
            << 2 << "3" << enNicht + QStringLiteral("No program is set up for this type of file.");
        QTest::newRow("German, no xdg-open")
            << 1 << "fehlt"
            << deNicht + QString::fromUtf8("Das Programm zum Öffnen von Dateien (xdg-open) ist nicht installiert.");
        QTest::newRow("English, no xdg-open")
            << 2 << "fehlt" << enNicht + QStringLiteral("The program that opens files (xdg-open) is not installed.");
        QTest::newRow("German, path through a file")
            << 1 << "datei" << "Die Arbeitsmappe %1 konnte nicht geschrieben werden: Ein Teil des Pfads ist kein Ordner.";
        QTest::newRow("English, path through a file")
            << 2 << "datei" << "The workbook %1 could not be written: A part of the path is not a folder.";
    }
    void historyExportSaysWhy()
    {
        QFETCH(int, sprache);
        QFETCH(QString, fall);
        QFETCH(QString, text);
        Bühne b;
        QVERIFY(b.ok);
        gSprache = sprache;
        gDatenbank->execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (Prüfer, Erdschwere, Rechts, Links, NK_ID)"
                                           " VALUES ('A', 9.81, 98.1, -98.1, 1)"));
        XdgAttrappe xdg(b.env.pfad(QStringLiteral("bin")),
                        fall == QLatin1String("fehlt") ? QString() : XdgAttrappe::skriptMitCode(fall.toInt()));
        QVERIFY(xdg.ok());
        XdgAttrappe::desktopÖffnerEinsetzen();
        // The workbook's new file leads through a file.
        setzeUhr(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        auto uhrZurück = qScopeGuard([] { setzeUhr(QDateTime()); });
        QString datei = fnc_NeuerExcelPfad(sprache == 2 ? QStringLiteral("LeverArmCalibration")
                                                        : QStringLiteral("Hebelarmkalibrierung"));
        if (fall == QLatin1String("datei")) {
            QVERIFY(QFile(b.env.pfad(QStringLiteral("datei"))).open(QIODevice::WriteOnly));
            QVERIFY(QFile::link(b.env.pfad(QStringLiteral("datei/mappe.xlsx")), datei));
        } else {
            datei = QDir::toNativeSeparators(datei);
        }
        frmHistory& h = form<frmHistory>();
        h.Show();
        const int vorher = b.env.msg().count();
        klick(h.pbExcel);
        QCOMPARE(b.env.msg().count(), vorher + 1);
        const QString prompt = b.env.msg().last().prompt;
        QCOMPARE(prompt, text.arg(datei));
        QVERIFY2(fremdeWorte(QString(prompt).remove(datei), sprache).isEmpty(), qPrintable(prompt));
        QVERIFY2(!prompt.contains(QStringLiteral("xdg-open:")), qPrintable(prompt));
        QVERIFY2(!prompt.contains(XdgAttrappe::worte(öffnerCode::kKeinProgramm).arg(datei)), qPrintable(prompt));
        QCOMPARE(QFileInfo::exists(datei), fall != QLatin1String("datei"));
    }

    // ---- Texts ---------------------------------------------------------------------------------
    void instructionTextByStep_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QString>("anfang");
        QTest::addColumn<bool>("links");
        QTest::newRow("German 0") << 1 << 0 << QString::fromUtf8("\rVor Durchführung") << false;
        QTest::newRow("English 0") << 2 << 0 << "Before implementing" << false;
        QTest::newRow("German 4") << 1 << 4 << "1.Modus Hebelarmkalibrierung einschalten. \r2.Mit" << true;
        QTest::newRow("English 4") << 2 << 4 << "1.Switch on mode Lever Arm Calibration. \r2.Align" << true;
        QTest::newRow("German other step: design paragraph") << 1 << 5 << "1. Switch on mode" << false;
        QTest::newRow("language 0 keeps the design") << 0 << 0 << "1. Switch on mode" << false;
        QTest::newRow("language 0 at step 4") << 0 << 4 << "1. Switch on mode" << false;
    }
    void instructionTextByStep()
    {
        QFETCH(int, sprache);
        QFETCH(int, schritt);
        QFETCH(QString, anfang);
        QFETCH(bool, links);
        gSprache = sprache;
        gKalibrierSchritt = schritt;
        frmVorStatNPK& v = form<frmVorStatNPK>();
        QVERIFY2(v.lblTitle->text().startsWith(anfang), qPrintable(v.lblTitle->text()));
        QCOMPARE(bool(v.lblTitle->alignment() & Qt::AlignLeft), links);
        if (sprache == 0)
            QCOMPARE(v.windowTitle(), QStringLiteral("Vorbereitung der statischen Nullpunktkorrektur"));
        if (schritt != 4 && sprache != 0)
            QCOMPARE(v.lblTitle->text(), schritt == 0 ? fnc_TextVorStatNPK(sprache, 0) : fnc_VorStatNPKEntwurf());
    }

    void englishOnlyTexts()
    {
        TestUmgebung env;
        gSprache = 2;
        QCOMPARE(form<frmKalibrierung>().pbHistory->text(), QStringLiteral("&History"));
        QCOMPARE(form<frmHistory>().dbgHistory->caption(), QStringLiteral("Lever Arm Calibration"));
        QCOMPARE(form<frmHistory>().dbgHistory->spaltenkopf(3), QStringLiteral("Right\rin N m"));
        Fenster::unloadAll();
        QCoreApplication::processEvents();
        gSprache = 1;
        QCOMPARE(form<frmKalibrierung>().pbHistory->text(), QStringLiteral("&Historie"));
        QCOMPARE(form<frmHistory>().dbgHistory->caption(), QStringLiteral("Hebelarmkalibrierung"));
        QCOMPARE(form<frmHistory>().dbgHistory->spaltenkopf(3), QStringLiteral("Rechts in N m"));
        QCOMPARE(form<frmNachStatNPK>().lblTitle->text().left(2), QStringLiteral("\r\r"));
    }
};

QTEST_MAIN(TestCalibrationWindows)
#include "tst_calibrationwindows.moc"
