// Only a value measured now can be stored. The measuring window against the
// simulated rig sending one "6" frame per six rounds: frames dropped after a
// load change, a frame held back (the line silent for 1.5, 2.5 and 4 periods,
// that is a silence of 0.5, 1.5 and 3 periods beyond the frame's own), at two
// speeds, the frame before the silence taken in the quiet after it, and the
// rig's own power. Each row
// says what is shown, whether it is grey, whether Speichern takes it, and
// what the protocol holds in the end. (The failing port: tst_rigportfailure.)
#include "devices/rigports.h"
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/waits.h"
#include "support/messdaten.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/kurzehinweise.h"
#include "support/ui/messfenster.h"
#include "support/ui/treiber.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>

using Port = RigSimulator::Port;

namespace {
// 60 1/min: a frame every 600 ms, overdue after 1000 ms, the watch 1800 ms.
constexpr double kFaktor = 0.1;
}  // namespace

using namespace messfenster;

class TstCurrentValues : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void stroemung_data();
    void stroemung();
    void eigeneLeistung();
};

// Rows of stream situations. Each runs step 1 of a recipe; at the moment the
// row names, the window is looked at and Speichern pressed when it is
// enabled; otherwise it is pressed as soon as the window enables it again.
//  - gap: the frame after the second is held back by `perioden` periods;
//    the brake's load changes to `neu` W when the hold begins. The row looks
//    halfway between the moment the next frame is overdue and the moment the
//    held frame arrives (or just before it arrives when it never is overdue).
//  - drop: from the third frame on, every frame loses a byte; the load
//    changes with the first damaged frame; the row looks when the window
//    has seen the first drop; three damaged frames later the frames are whole.
void TstCurrentValues::stroemung_data()
{
    QTest::addColumn<bool>("verwerfen");      // frames dropped, else a frame held back
    QTest::addColumn<int>("drehzahl");        // 1/min of step 1
    QTest::addColumn<int>("art");             // 1 power step, 2 speed step
    QTest::addColumn<double>("perioden");     // the hold, in frame periods
    QTest::addColumn<int>("alt");             // the load before, W
    QTest::addColumn<int>("neu");             // the load from the hold or the drop on, W
    QTest::addColumn<bool>("nachWache");      // look once the 18 s watch has run out
    QTest::addColumn<bool>("grauImBlick");
    QTest::addColumn<bool>("speicherbarImBlick");
    QTest::addColumn<QString>("gespeichert");     // step 1's row in the end
    QTest::addColumn<int>("keineDaten");          // "no data" messages of the 18 s watch

    // Dropped frames after a load change: grey and not storable until a
    // whole frame of the new load has come. Three damaged frames at
    // 60 1/min are 18 s without a whole frame: the watch says no data came.
    QTest::newRow("dropped after a load change") << true << 60 << 1 << 0.0 << 50 << 80 << false << true << false
                                                 << "60,00/12,73/80,00" << 1;
    // A silence within the period: the values stay current.
    QTest::newRow("0.5 periods at 60") << false << 60 << 1 << 0.5 << 100 << 100 << false << false << true
                                       << "60,00/15,92/100,00" << 0;
    QTest::newRow("0.5 periods at 120") << false << 120 << 1 << 0.5 << 100 << 100 << false << false << true
                                        << "120,00/7,96/100,00" << 0;
    // Overdue: grey and not storable; the frame before the silence was taken
    // in the quiet after it, so the overdue time counts from it, and the
    // first value storable after the silence is one of the new load. At
    // 60 1/min the frames taken lie 2.5 periods (15 s) apart: within the
    // watch; 4 periods (24 s): the watch speaks.
    QTest::newRow("1.5 periods at 60") << false << 60 << 1 << 1.5 << 100 << 130 << false << true << false
                                       << "60,00/20,69/130,00" << 0;
    QTest::newRow("1.5 periods at 120") << false << 120 << 1 << 1.5 << 100 << 130 << false << true << false
                                        << "120,00/10,35/130,00" << 0;
    QTest::newRow("3 periods at 60") << false << 60 << 1 << 3.0 << 100 << 130 << false << true << false
                                     << "60,00/20,69/130,00" << 1;
    QTest::newRow("3 periods at 120") << false << 120 << 1 << 3.0 << 100 << 130 << false << true << false
                                      << "120,00/10,35/130,00" << 0;
    // A speed step whose watch has run out: the ergometer's speed typed in
    // the silence completes the boxes, but values that are not current
    // count as missing.
    QTest::newRow("speed step typed after the watch") << false << 60 << 2 << 3.0 << 100 << 130 << true << true << false
                                                    << "60,00/20,69/130,00" << 1;
}

void TstCurrentValues::stroemung()
{
    QFETCH(bool, verwerfen);
    QFETCH(int, drehzahl);
    QFETCH(int, art);
    QFETCH(double, perioden);
    QFETCH(int, alt);
    QFETCH(int, neu);
    QFETCH(bool, nachWache);
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    // The step is set up with the program's own time-outs, so that a busy
    // machine does not run out the motor command's echo wait. Each stream of
    // step 1 runs at this test's scale until the window has been looked at
    // (the values' overdue time and the watch meet the silence at a tenth of
    // their length); from the look on the own time-outs again, for the store
    // and the rest.
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    // The simulator's events and the message boxes reach the row's locals
    // only while they live.
    struct Aufräumen {
        RigBühne& b;
        ~Aufräumen()
        {
            b.sim.setEventCallback({});
            setMessageService(std::make_shared<Schauer>(b.env.msg(), [](const QString&, const QString&) {}));
        }
    } aufräumen{b};
    MessTestdaten d;
    d.schritte = QStringLiteral("(1, 1, %1, 100, %2), (1, 2, 70, 0, 2)").arg(drehzahl).arg(art);
    fnc_MessTestdatenAnlegen(d);
    rigWieController(b.sim, alt);
    const double periodeMs = 360000.0 / drehzahl * kFaktor;
    const double überfälligMs = std::min(1.5 * 360000.0 / drehzahl + 1000, 18000.0) * kFaktor;
    auto& f = b.sim.faults(Port::Rig);
    if (verwerfen) {
        f.streamDropByte = 4;
        f.streamFaultSkip = 2;
        f.streamFaultFrames = 3;
    } else {
        f.streamGapAfterFrames = 2;
        f.streamGapMs = int(std::lround(perioden * 360000.0 / drehzahl));
    }
    const double lückeMs = perioden * periodeMs;
    const double wacheMs = 18000 * kFaktor;
    // What the row's silence is made for: the values overdue in it (one
    // period before the hold began, the last frame taken), the watch
    // speaking in it.
    const bool überfälligGeplant = periodeMs + lückeMs > überfälligMs;
    const bool wacheGeplant = periodeMs + lückeMs > wacheMs;

    Blick blick;
    int phase = 0;
    int wacheVorBlick = -1;
    bool altGespeichertNachWechsel = false;
    // Of the stream of step 1 that counts (the last one begun before the
    // look): the watch's messages before it, the frames the window has
    // taken of it (all, and by the look), and how many streams were begun.
    int boxenVorher = 0, genommen = 0, genommenBeimBlick = 0, versuche = 0;
    qint64 restZuvor = -1;
    bool nochmal = false, zuSpät = false;
    // Since the hold began, and how long before it the window took the
    // frame before the silence.
    QElapsedTimer seitHalt;
    double frameVorHaltMs = 0;
    auto nochmalHalten = [&] {
        if (versuche < 5)
            nochmal = true;
        else
            zuSpät = true;
    };
    // Speichern pressed; it stores step 1 when the values are current at
    // that moment, else the row presses it again once it is enabled again.
    auto speichern = [&](frmMessen& m) {
        m.pbSpeichern->click();
        if (!gespeichert().isEmpty())
            phase = 2;
    };
    // The look: what the window shows, the speed typed for a speed step,
    // and Speichern when the window offers it.
    auto schauen = [&](frmMessen& m) {
        phase = 1;
        genommenBeimBlick = genommen;
        restZuvor = m.aktualität().restMs();
        blick = {true, grau(m), m.pbSpeichern->isEnabled(), werte(m)};
        wacheVorBlick = gefragt(b, "Keine Daten bei ca. 3 x 6 Runden!") - boxenVorher;
        if (art == 2)
            m.txtIST_n_ergom->setText(QString::number(drehzahl));
        blick.speicherbar = blick.speicherbar || m.pbSpeichern->isEnabled();
        b.volleFristen();
        if (m.pbSpeichern->isEnabled())
            speichern(m);
    };
    // The look in the silence runs from its own precise timer, set against
    // the program's own deadlines: a deadline before it has passed for the
    // window when it looks, one after it has not, however late this process
    // runs (the timers of one pass run in the order of their deadlines).
    QTimer blickZeit;
    blickZeit.setSingleShot(true);
    blickZeit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&blickZeit, &QTimer::timeout, [&] {
        if (frmMessen* m = fenster(); m && phase == 0)
            schauen(*m);
    });
    b.sim.setEventCallback([&](const QString& e) {
        frmMessen* m = fenster();
        if (phase != 0 || !m)
            return;
        if (e.contains("stream 6 start")) {
            setzeZeitFaktor(kFaktor);
            b.sim.setErgoLoad(alt);
            boxenVorher = gefragt(b, "Keine Daten bei ca. 3 x 6 Runden!");
            genommen = 0;
            restZuvor = m->aktualität().restMs();
            ++versuche;
            return;
        }
        if (!e.contains("holds frame"))
            return;
        // The program's deadlines from now: the values overdue (counted from
        // the frame before the hold), and the watch (its timer, never before
        // the watch's time since that frame).
        const qint64 rest = m->aktualität().restMs();
        const double wache = std::max(double(m->Timer1_6R->isActive() ? m->Timer1_6R->remainingTime() : -1),
                                      double(rest) - überfälligMs + wacheMs);
        // The silence is the row's only when the window took both frames
        // before it in time: each deadline then falls on the row's side of
        // the held frame, with room to spare. A machine too late for that
        // runs the hold again: the step set up anew, its stream held once
        // more.
        constexpr double kRandMs = 50;
        const bool schlüssig = genommen == 2 && rest >= 0
                               && (überfälligGeplant ? rest + kRandMs < lückeMs : rest > kRandMs)
                               && (wacheGeplant ? wache + kRandMs < lückeMs : wache > lückeMs + kRandMs);
        if (!schlüssig) {
            nochmalHalten();
            return;
        }
        b.sim.setErgoLoad(neu);
        seitHalt.start();
        frameVorHaltMs = überfälligMs - double(rest);
        // Halfway between the deadline the row waits for and the held frame;
        // before the values are overdue when the silence is too short for it.
        const double blickNachMs = nachWache            ? (wache + lückeMs) / 2
                                   : überfälligGeplant ? (double(rest) + lückeMs) / 2
                                                       : std::min(0.8 * lückeMs, double(rest) - kRandMs / 2);
        blickZeit.start(int(std::lround(blickNachMs)));
    });
    // A watch message in a silence shorter than the watch is the machine's
    // when it comes a whole watch after the frame before the silence, and
    // before the window has taken the held frame: this process ran too late
    // to take it in time, and the window rightly saw the silence reach its
    // watch. The hold then runs again (only the messages of the stream that
    // counts are counted). One sooner, or after the held frame, counts.
    setMessageService(std::make_shared<Schauer>(b.env.msg(), [&](const QString& text, const QString&) {
        if (verwerfen || wacheGeplant || phase != 1 || !text.startsWith("Keine Daten bei ca. 3 x 6 Runden!"))
            return;
        if (genommen == genommenBeimBlick && seitHalt.elapsed() + frameVorHaltMs >= wacheMs - 1)
            nochmalHalten();
    }));
    fnc_MessenZeigen();
    QElapsedTimer seitStart;
    seitStart.start();
    Treiber treiber([&] {
        frmMessen* m = imFenster();
        if (!m)
            return false;
        // A store that never came: the row ends, and says so below.
        if (zuSpät || seitStart.elapsed() > 40000) {
            m->Unload();
            return true;
        }
        if (verwerfen && b.sim.framesDamaged() >= 1 && b.sim.ergoLoad() != neu)
            b.sim.setErgoLoad(neu);
        if (phase <= 1) {
            // A frame taken puts the values' overdue time up again (two
            // between two rounds count as one).
            const qint64 rest = m->aktualität().restMs();
            genommen += rest > restZuvor ? 1 : 0;
            restZuvor = rest;
        }
        if (phase <= 1 && nochmal) {
            // The step set up anew, its stream held once more.
            nochmal = false;
            phase = 0;
            blick = {};
            b.volleFristen();
            m->zyklus().aktivieren();
            return false;
        }
        if (phase == 0) {
            if (verwerfen && grau(*m) && !m->txtIST_P_tamrix->text().isEmpty())
                schauen(*m);
            return false;
        }
        if (phase == 1 && m->isEnabled() && m->pbSpeichern->isEnabled()) {
            // The first values storable after the look.
            altGespeichertNachWechsel = m->txtIST_P_tamrix->text().startsWith(QString::number(alt));
            speichern(*m);
            return false;
        }
        return phase == 2 && beiSchritt2Beenden(*m, phase);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 50000);
    QVERIFY2(!zuSpät, qPrintable(QStringLiteral("%1 holds, each too late for this machine").arg(versuche)));
    QVERIFY(blick.gesehen);
    if (nachWache)
        QCOMPARE(wacheVorBlick, 1);
    QTEST(blick.grau, "grauImBlick");
    QTEST(blick.speicherbar, "speicherbarImBlick");
    if (alt != neu)
        QVERIFY2(!altGespeichertNachWechsel, qPrintable(gespeichert()));
    QTEST(gespeichert(), "gespeichert");
    QTEST(gefragt(b, "Keine Daten bei ca. 3 x 6 Runden!") - boxenVorher, "keineDaten");
}

// The rig forms its power itself: the frame FF FF 17 70 09 C4 00 75 30 shows
// 60,00 1/min, 25,00 N m and 300,00 W, and the step stores them.
void TstCurrentValues::eigeneLeistung()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();   // nothing here waits for a time-out
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    MessTestdaten d;
    d.schritte = QStringLiteral("(1, 1, 60, 300, 1), (1, 2, 70, 0, 2)");
    fnc_MessTestdatenAnlegen(d);
    rigWieController(b.sim, 25.0 * 2 * M_PI);   // 25 N m at 60 1/min
    b.sim.setRigPowerFactor(300.0 / (25.0 * 2 * M_PI));
    fnc_MessenZeigen();
    int phase = 0;
    QString gezeigt;
    Treiber treiber([&] {
        frmMessen* m = imFreienFenster();
        if (!m)
            return false;
        if (phase == 0 && m->pbSpeichern->isEnabled()) {
            phase = 1;
            gezeigt = werte(*m);
            m->pbSpeichern->click();
            return false;
        }
        if (phase == 1 && m->laPrSchritt->text() == "2") {
            m->pbAbbrechen->click();
            return true;
        }
        return false;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 20000);
    QVERIFY(b.sim.sent(Port::Rig).contains(QByteArray::fromHex("FFFF177009C4007530")));
    QCOMPARE(gezeigt, QString("60,00/25,00/300,00"));
    QCOMPARE(gespeichert(), QString("60,00/25,00/300,00"));
}

QTEST_MAIN(TstCurrentValues)
#include "tst_currentvalues.moc"
