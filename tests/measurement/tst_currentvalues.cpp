// Only a value measured now can be stored. The measuring window against the
// simulated rig sending one "6" frame per six rounds: frames dropped after a
// load change, a frame held back (the line silent for 1.5, 2.5 and 4 periods,
// that is a silence of 0.5, 1.5 and 3 periods beyond the frame's own), at two
// speeds, and the rig's own power. Each row says what is shown, whether it is
// grey, whether Speichern takes it, and what the protocol holds in the end.
// (The failing port: tst_rigportfailure.)
//
// The silence is timed by the test, from the window's own deadlines: the rig
// holds its third frame back for good, and the test sends it itself once the
// silence has lasted, counted from the moment the window took the frame
// before it (read from the values' deadline the window set then). A machine
// that runs this process late can only make the silence longer for the
// window, never shorter, and never lets the window take the held frame
// before the row has looked. What the window must do is judged by what it
// asks of the clock when it takes a frame (the values' deadline, the watch's
// interval) and by its quiet after the held frame: read whole, it is taken
// by the pass after the window's quiet time, or it was lost. A watch
// message never comes before the watch's time; one in a silence shorter
// than the watch that comes before the window could take the held frame is
// the machine's (this process ran late, and the window rightly saw its
// watch run out).
#include "devices/messwerte.h"
#include "devices/rigports.h"
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/waits.h"
#include "support/durchlauf.h"
#include "support/messdaten.h"
#include "support/rigrahmen.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/kurzehinweise.h"
#include "support/ui/messfenster.h"
#include "support/ui/treiber.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using Port = RigSimulator::Port;

namespace {
// 60 1/min: a frame every 600 ms, overdue after 1000 ms, the watch 1800 ms.
constexpr double kFaktor = 0.1;
constexpr double kWacheMs = 18000 * kFaktor;
const QString kKeineDaten = QStringLiteral("Keine Daten bei ca. 3 x 6 Runden!");

// The rig's frame period at `drehzahl` (1/min), and how long after a frame
// the values are overdue: 1.5 periods plus 1 s, at most the watch; both in ms
// at this test's scale.
double periodeMs(int drehzahl) { return 360000.0 / drehzahl * kFaktor; }
double überfälligMs(int drehzahl) { return std::min(1.5 * 360000.0 / drehzahl + 1000, 18000.0) * kFaktor; }

// What the program asks of the clock, handed to the test from inside the
// call that asks (the ledger's hook of platform/waits.h) while it lives.
class BeimZeitwunsch {
public:
    explicit BeimZeitwunsch(std::function<void(const Zeitwunsch&)> f) { fnc_ZeitbuchEinrichten(std::move(f)); }
    ~BeimZeitwunsch() { fnc_ZeitbuchEinrichten({}); }
    BeimZeitwunsch(const BeimZeitwunsch&) = delete;
    BeimZeitwunsch& operator=(const BeimZeitwunsch&) = delete;
};

// The program's traffic on port 1 as it happens: each write as it goes out
// ('>'), each read as the routine takes the bytes in ('<'), before it goes
// on with them. The port's traffic logger while it lives.
class BeimVerkehr {
public:
    explicit BeimVerkehr(std::function<void(char richtung, const QByteArray& bytes)> f)
    {
        MSComm1().setLogger(std::move(f));
    }
    ~BeimVerkehr() { MSComm1().setLogger({}); }
    BeimVerkehr(const BeimVerkehr&) = delete;
    BeimVerkehr& operator=(const BeimVerkehr&) = delete;
};

// The quiet after a read that made a frame whole: a deadline of the
// window's quiet time, started once the window has set its own (from inside
// its wait), so that it comes at or after it. The read's frames must have
// been taken by the pass after its tick; ende.zurück() once they are, or
// once the wait for this quiet has ended otherwise (more bytes came, the
// stream stops).
struct Ruhe {
    explicit Ruhe(int r) : rahmen(r) {}
    EndeImDurchlauf ende;
    Vergleichsfrist frist{ende};
    QObject kontext;
    int rahmen;   // the frames read whole since the silence, with this read
};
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
//  - gap: the frame after the second is held back; the test sends it
//    (1 + `perioden`) periods after the window took the frame before it, and
//    the brake's load changes to `neu` W with that frame. The row looks
//    halfway between the moment the values are overdue (or the watch has
//    spoken, `nachWache`) and the held frame, or well before either when the
//    silence is too short for them.
//  - drop: from the third frame on, every frame loses a byte; the load
//    changes with the first damaged frame; the row looks when the window
//    has seen the first drop; the frames are whole again once the watch has
//    said that no data came.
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
    // whole frame of the new load has come. No whole frame until the watch
    // has spoken: it says once that no data came.
    QTest::newRow("dropped after a load change") << true << 60 << 1 << 0.0 << 50 << 80 << false << true << false
                                                 << "60,00/12,73/80,00" << 1;
    // A silence within the period: the values stay current.
    QTest::newRow("0.5 periods at 60") << false << 60 << 1 << 0.5 << 100 << 100 << false << false << true
                                       << "60,00/15,92/100,00" << 0;
    QTest::newRow("0.5 periods at 120") << false << 120 << 1 << 0.5 << 100 << 100 << false << false << true
                                        << "120,00/7,96/100,00" << 0;
    // Overdue: grey and not storable, and the first value storable after
    // the silence is one of the new load. At 60 1/min the frames taken lie
    // 2.5 periods (15 s) apart: within the watch; 4 periods (24 s): the watch
    // speaks.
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
    QFETCH(bool, grauImBlick);
    QFETCH(bool, speicherbarImBlick);
    QFETCH(int, keineDaten);
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    // The step is set up with the program's own time-outs, so that a busy
    // machine does not run out the motor command's echo wait. Step 1's
    // stream runs at this test's scale until the window has been looked at
    // (the values' overdue time and the watch meet the silence at a tenth of
    // their length); from the look on the own time-outs again, for the store
    // and the rest.
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    MessTestdaten d;
    d.schritte = QStringLiteral("(1, 1, %1, 100, %2), (1, 2, 70, 0, 2)").arg(drehzahl).arg(art);
    fnc_MessTestdatenAnlegen(d);
    rigWieController(b.sim, alt);
    const double fristMs = überfälligMs(drehzahl);
    const qint64 fristGanzMs = qint64(std::ceil(fristMs - 1e-9));
    // From the window's take of the frame before the silence to the held frame.
    const double stilleMs = (1 + perioden) * periodeMs(drehzahl);
    const bool überfälligGeplant = stilleMs > fristMs;
    const bool wacheGeplant = stilleMs > kWacheMs;
    const int ruheMs = fnc_MesswertRuheMs();
    auto& f = b.sim.faults(Port::Rig);
    if (verwerfen) {
        f.streamDropByte = 4;
        f.streamFaultSkip = 2;
        f.streamFaultFrames = -1;   // until the watch has spoken
    } else {
        // The third frame, held for longer than the row lasts: the test sends it.
        f.streamGapAfterFrames = 2;
        f.streamGapMs = 600000;
    }

    // 0 step 1 until the look, 1 looked, 2 step 1 stored.
    int phase = 0;
    Blick blick;
    int wacheVorBlick = -1;
    bool altGespeichertNachWechsel = false;
    QObject kontext;
    // Step 1's stream: its "6" written, its receive loop begun; the watch's
    // messages before it, the bytes the window read of it (also those it
    // dropped as its loop began) and the frames it took of it before the
    // look.
    bool sechsGeschrieben = false, stromLäuft = false;
    int boxenVorher = 0, stromBytes = 0, genommen = 0;
    // The test's clock: the last read of port 1 (a moment at or before any
    // frame taken from it), and the one before the watch's last start at a
    // frame taken.
    QElapsedTimer uhr;
    uhr.start();
    qint64 letzteLesungNs = -1, wacheBezugNs = -1;
    // What the window did wrong: a deadline it set at a frame taken, a
    // watch message before the watch's time.
    QStringList fehler;
    // The hold: the rig holds its third frame back, the test sends it, the
    // window reads its bytes and takes it. Watch messages of step 1 before
    // the window took it.
    bool gehalten = false, freigegeben = false, beobachtungZu = false;
    int gelesenNachFreigabe = 0, genommenNachFreigabe = 0, wachenVorDemRahmen = 0;
    double blickNachMs = 0;
    std::vector<std::unique_ptr<Ruhe>> ruhen;
    // The quiets after the held frame are no longer watched: the frames they
    // wait for are taken, or the stream stops.
    auto beobachtungEnde = [&] {
        beobachtungZu = true;
        for (auto& r : ruhen)
            r->ende.zurück();
    };
    auto verloren = [&] {
        for (auto& r : ruhen)
            if (r->ende.weitergeschlafen())
                return true;
        return false;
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
        blick = {true, grau(m), m.pbSpeichern->isEnabled(), werte(m)};
        wacheVorBlick = gefragt(b, kKeineDaten) - boxenVorher;
        if (art == 2)
            m.txtIST_n_ergom->setText(QString::number(drehzahl));
        blick.speicherbar = blick.speicherbar || m.pbSpeichern->isEnabled();
        b.volleFristen();
        if (m.pbSpeichern->isEnabled())
            speichern(m);
    };
    // The look in the silence and the held frame run from precise timers
    // of the test, set from the window's own deadlines when it took the
    // frame before the silence: a deadline of the window's before a timer's
    // has passed for the window when the timer ticks, however late this
    // process runs (the timers of one pass run in the order of their
    // deadlines), and the window cannot take the held frame before the
    // test has sent it.
    QTimer blickZeit, freigabe;
    for (QTimer* t : {&blickZeit, &freigabe}) {
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
    }
    QObject::connect(&blickZeit, &QTimer::timeout, [&] {
        if (frmMessen* m = fenster(); m && phase == 0)
            schauen(*m);
    });
    QObject::connect(&freigabe, &QTimer::timeout, [&] {
        // Stored at the look: the stream has stopped.
        if (phase >= 2 || beobachtungZu)
            return;
        if (!gehalten) {
            fehler << QStringLiteral("the rig had not held its third frame back when the silence was to end");
            return;
        }
        freigegeben = true;
        b.sim.sendRaw(Port::Rig, sechserRahmen(std::fabs(b.sim.motorSpeed()), b.sim.torqueNow(), b.sim.powerNow()));
    });
    // The frame before the silence taken, `restMs` before its values are
    // overdue by the window's clock: the silence from that take on.
    auto planen = [&](qint64 restMs) {
        // Since the take by the window's clock (none when the window gave
        // the values more than the rule: that shows above).
        const double seit = std::max(0.0, double(fristGanzMs - restMs));
        const double freigabeMs = stilleMs - seit;
        // Halfway between the deadline the row waits for (the watch starts
        // right after this) and the held frame; before the values are
        // overdue when the silence is too short for it.
        blickNachMs = nachWache            ? (kWacheMs + freigabeMs) / 2
                      : überfälligGeplant ? (fristMs + stilleMs) / 2 - seit
                                          : std::min(0.8 * stilleMs, fristMs - 25) - seit;
        b.sim.setErgoLoad(neu);
        blickZeit.start(std::max(0, int(std::lround(blickNachMs))));
        freigabe.start(std::max(0, int(std::lround(freigabeMs))));
        blickNachMs += seit;
    };
    // The simulator's events, the message boxes, the window's requests of the
    // clock and the port's traffic reach the row's locals only while they
    // live.
    struct Aufräumen {
        RigBühne& b;
        ~Aufräumen()
        {
            b.sim.setEventCallback({});
            setMessageService(std::make_shared<Schauer>(b.env.msg(), [](const QString&, const QString&) {}));
        }
    } aufräumen{b};
    b.sim.setEventCallback([&](const QString& e) {
        if (!verwerfen && e.contains("holds frame")) {
            gehalten = true;
            f.streamGapAfterFrames = -1;   // step 2's stream runs on
        }
    });
    // The watch's messages of step 1. None may come before the watch's time
    // since the frame that started it. A message in a row whose silence is
    // shorter than the watch that came before the window took the held
    // frame is the machine's: this process ran too late to let the window
    // take it in time, and the window rightly saw its watch run out. The
    // damaged frames end with the message.
    setMessageService(std::make_shared<Schauer>(b.env.msg(), [&](const QString& text, const QString&) {
        if (!text.startsWith(kKeineDaten) || !stromLäuft || phase >= 2)
            return;
        if (wacheBezugNs >= 0) {
            const double seitMs = double(uhr.nsecsElapsed() - wacheBezugNs) / 1e6;
            if (seitMs < kWacheMs - 1)
                fehler << QStringLiteral("the watch said that no data came %1 ms after the read of the last frame "
                                         "taken; its time is %2 ms")
                              .arg(seitMs, 0, 'f', 1)
                              .arg(kWacheMs);
        }
        if (verwerfen) {
            b.sim.setErgoLoad(neu);
            f.streamFaultFrames = 0;
        } else if (genommenNachFreigabe == 0) {
            ++wachenVorDemRahmen;
        }
    }));
    // Every frame the window takes starts its watch from inside the take,
    // after the values' deadline is set: what the window asks then is read
    // there.
    BeimZeitwunsch zeit([&](const Zeitwunsch& w) {
        frmMessen* m = fenster();
        if (w.art != Zeitart::Timer || w.wer != QLatin1String("Timer1_6R") || !m || !sechsGeschrieben || phase >= 2)
            return;
        const Aktualität& a = m->aktualität();
        if (!a.rigAktuell()) {
            // The watch starts with step 1's receive loop, no frame taken yet
            // (or again at its tick).
            if (phase == 0 && !stromLäuft && a.grund() == Aktualität::Grund::KeinFrame) {
                stromLäuft = true;
                boxenVorher = gefragt(b, kKeineDaten);
            }
            return;
        }
        const qint64 restMs = a.restMs();
        const qint64 jetztNs = uhr.nsecsElapsed();
        wacheBezugNs = letzteLesungNs;
        if (freigegeben) {
            ++genommenNachFreigabe;
            for (auto& r : ruhen)
                if (genommenNachFreigabe >= r->rahmen)
                    r->ende.zurück();
            return;
        }
        if (phase != 0 || !stromLäuft)
            return;
        ++genommen;
        // The watch: 18 s from this frame. The values: overdue 1.5 frame
        // periods plus 1 s after it, on the window's clock counted from the
        // take; not less, by the test's clock, than that less the time since
        // the read that brought the frame.
        if (w.ms != std::lround(kWacheMs))
            fehler << QStringLiteral("frame %1 of the stream started the watch with %2 ms; its 18 s are %3 ms here")
                          .arg(genommen)
                          .arg(w.ms)
                          .arg(kWacheMs);
        const double seitLesungMs = letzteLesungNs >= 0 ? double(jetztNs - letzteLesungNs) / 1e6 : -1;
        if (restMs > fristGanzMs || (seitLesungMs >= 0 && double(restMs) < double(fristGanzMs - 1) - std::ceil(seitLesungMs)))
            fehler << QStringLiteral("frame %1 of the stream at %2 1/min, taken %3 ms after its read, left the values "
                                     "%4 ms until they are overdue; 1.5 frame periods plus 1 s are %5 ms here")
                          .arg(genommen)
                          .arg(drehzahl)
                          .arg(seitLesungMs, 0, 'f', 1)
                          .arg(restMs)
                          .arg(fristGanzMs);
        // The rig sends two frames before it holds the third. The frame before
        // the silence is the last one the window takes once it has read both:
        // the silence counts from that take (the first frame may have come
        // with the second, or gone with the port's input as the loop began).
        if (!verwerfen && stromBytes / 9 >= 2)
            planen(restMs);
    });
    BeimVerkehr verkehr([&](char richtung, const QByteArray& bytes) {
        if (richtung == '>') {
            if (phase == 0 && !sechsGeschrieben && bytes == "6") {
                // Step 1's stream at this test's scale, from inside the pause
                // after its command (the pause keeps its own length).
                sechsGeschrieben = true;
                QTimer::singleShot(0, &kontext, [] { setzeZeitFaktor(kFaktor); });
            } else if (stromLäuft) {
                beobachtungEnde();   // the stream stops
            }
            return;
        }
        letzteLesungNs = uhr.nsecsElapsed();
        if (stromLäuft && !freigegeben)
            stromBytes += int(bytes.size());
        if (!freigegeben || beobachtungZu)
            return;
        // Bytes came: the wait for the quiet before them has ended.
        for (auto& r : ruhen)
            r->ende.zurück();
        gelesenNachFreigabe += int(bytes.size());
        // A frame not yet whole is no frame to take in the quiet.
        if (gelesenNachFreigabe % 9 != 0)
            return;
        ruhen.push_back(std::make_unique<Ruhe>(gelesenNachFreigabe / 9));
        Ruhe* r = ruhen.back().get();
        QTimer::singleShot(0, &r->kontext, [r, ruheMs] { r->frist.starte(ruheMs + 1); });
    });
    auto stand = [&] {
        return QStringLiteral("phase %1; the window took %2 frame(s) of step 1's stream before the silence; the rig %3 "
                              "its third frame back; the test %4 it; the window took %5 frame(s) after it")
            .arg(phase)
            .arg(genommen)
            .arg(gehalten ? "held" : "had not held")
            .arg(freigegeben ? "sent" : "had not sent")
            .arg(genommenNachFreigabe);
    };

    fnc_MessenZeigen();
    Treiber treiber(
        [&] {
            frmMessen* m = imFenster();
            if (!m)
                return false;
            // The held frame lost: the waits run again, the row ends and says so below.
            if (verloren()) {
                beobachtungEnde();
                m->Unload();
                return true;
            }
            if (verwerfen && phase == 0 && b.sim.framesDamaged() >= 1 && b.sim.ergoLoad() != neu)
                b.sim.setErgoLoad(neu);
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
        },
        40000, schließenBeiFrist);
    const bool zu = vorDerFristZu(treiber, 50000);
    const bool rahmenVerloren = verloren();
    beobachtungEnde();
    QVERIFY2(!rahmenVerloren,
             qPrintable(QStringLiteral("the window read the frame that ended the silence whole, its quiet of %1 ms "
                                       "passed, and it had not taken the frame: it lost it")
                            .arg(ruheMs)));
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join("\n")));
    QVERIFY2(zu, qPrintable(QStringLiteral("the store never came: ") + stand()));
    QVERIFY(blick.gesehen);
    if (nachWache)
        QCOMPARE(wacheVorBlick, 1);
    const QString beimBlick = verwerfen ? QStringLiteral("once the window had seen the first drop")
                                        : QStringLiteral("%1 ms after the window took the frame before the silence "
                                                         "(the values overdue after %2 ms)")
                                              .arg(blickNachMs, 0, 'f', 0)
                                              .arg(fristMs);
    QVERIFY2(blick.grau == grauImBlick, qPrintable(QStringLiteral("%1 the window showed the values %2 as %3")
                                                       .arg(beimBlick, blick.werte,
                                                            blick.grau ? QStringLiteral("old") : QStringLiteral("current"))));
    QVERIFY2(blick.speicherbar == speicherbarImBlick,
             qPrintable(QStringLiteral("%1 Speichern was %2").arg(beimBlick, blick.speicherbar ? "enabled" : "disabled")));
    if (alt != neu)
        QVERIFY2(!altGespeichertNachWechsel, qPrintable(gespeichert()));
    QTEST(gespeichert(), "gespeichert");
    const int gemeldet = gefragt(b, kKeineDaten) - boxenVorher;
    const int derMaschine = wacheGeplant || verwerfen ? 0 : wachenVorDemRahmen;
    if (derMaschine > 0)
        qInfo("the watch ran out before the window could take the held frame: this process ran late");
    QVERIFY2(gemeldet - derMaschine == keineDaten,
             qPrintable(QStringLiteral("%1 \"no data\" message(s), %2 of them before the window took the held frame; "
                                       "expected %3")
                            .arg(gemeldet)
                            .arg(wachenVorDemRahmen)
                            .arg(keineDaten)));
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
