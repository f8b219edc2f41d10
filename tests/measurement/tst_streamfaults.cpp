// The measuring window against a rig whose frames are damaged on the line or
// that falls silent between frames: a value is shown and stored only when the
// rig measured it; old values are marked, storing is blocked while they are
// older than the watch allows, and the inspector is told once.
#include "devices/rigports.h"
#include "kernel/state.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "support/messdaten.h"
#include "support/ui/beimereignis.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/kurzehinweise.h"
#include "support/ui/messfenster.h"
#include "support/ui/stromfristen.h"
#include "support/ui/treiber.h"
#include "support/zeitbuch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using Port = RigSimulator::Port;
using namespace messfenster;

// Under each locale: einVerlorenesByteAmRigTakt einStreuendesFFAmRigTakt

namespace {
// The "6" stream sends a frame every 20 ms.
constexpr double kFaktor = 0.02;
// The program's time in the tests of the watch, from the stream's start on
// (FristenAbStrom): the 18 s watch runs 900 ms, some forty frames, so that
// only the rig's silence lets it run out, not a busy machine between two
// frames.
constexpr double kWacheFaktor = 0.05;
constexpr int kWacheMs = int(18000 * kWacheFaktor);
// How long a row that claims that no "no data" box came looks at the
// stream after its first fault at least: the watch `wacheMs` and a fifth
// (its timer may tick a twentieth late), so that a watch that ran out has
// spoken by then.
constexpr int mitWache(int wacheMs) { return wacheMs + wacheMs / 5; }
// The ledger's line of the watch started at `wacheMs`.
QString wachZeile(int wacheMs) { return QStringLiteral("Timer1_6R %1").arg(wacheMs); }
const QString kKeineDaten = QStringLiteral("Keine Daten bei ca. 3 x 6 Runden!");

void testdaten()
{
    fnc_MessTestdatenAnlegen();
}

// With ruhigerRig every whole frame of step 1 reads 60.00 1/min, 15.92 N m,
// 100.00 W (100 W of brake load at 60 1/min).

// Every text the three rig boxes of the measuring window ever show.
struct Mitschrift {
    QStringList n, m, p;
    void verbinden(frmMessen& f)
    {
        QObject::connect(f.txtIST_n_tamrix, &QLineEdit::textChanged, [this](const QString& t) { n << t; });
        QObject::connect(f.txtIST_D_tamrix, &QLineEdit::textChanged, [this](const QString& t) { m << t; });
        QObject::connect(f.txtIST_P_tamrix, &QLineEdit::textChanged, [this](const QString& t) { p << t; });
    }
    // Texts other than the empty box and the rig's true value.
    static QStringList fremd(const QStringList& l, const QString& wahr)
    {
        QStringList aus;
        for (const QString& t : l)
            if (!t.isEmpty() && t != wahr)
                aus << t;
        return aus;
    }
};

// A step at the rig's own pace (a frame per six rounds: every 600 ms at
// 60 1/min at this scale): the rig sends 100 W; once the window shows them
// current, `stören` plants a fault in what comes next and the brake goes to
// 50 W. Five periods later the values shown are looked at and stored, and
// the window is ended at step 2. The program's time-outs keep their own
// length (the values' deadline 10 s, the watch 18 s): what makes the values
// old here is the fault alone, never a busy machine between two frames. So
// the run is shorter than the watch, and that no "no data" box comes is not
// these rows' claim: beschaedigteRahmen shows that damaged frames among
// whole ones never let the watch speak, nurGestoerteRahmen that it speaks
// once only damaged frames come. The watch's length is checked here as the
// window asks for it.
constexpr double kTakt = 0.1;

struct LaufAmRigTakt {
    explicit LaufAmRigTakt(FensterBühne& bühne) : b(bühne) {}
    FensterBühne& b;
    KurzeHinweise kurzeHinweise{kTakt};   // the notices at the test's pace
    // Plants the fault; `rahmen` frames were sent so far.
    std::function<void(int rahmen)> stören;
    // The five periods count from the first damaged frame, else from the fault.
    bool abErstemSchaden = false;
    // Looks at the window in each round of the five periods.
    std::function<void(frmMessen& m, qint64 seitFehlerMs)> beobachten;

    QStringList wachen;        // the watch's starts up to the look, as asked
    QStringList leistung;      // every power text the window wrote
    QList<int> gesendetBeim;   // the frames sent when each was written
    int rahmenBeimFehler = -1;
    int schäden = -1;          // frames damaged when the values were looked at
    bool speicherbar = false;
    QString gezeigt;

    // Shows the window and drives it; fails when it is not ended in time.
    void fahren()
    {
        const qint64 periodeMs = qint64(6000 * kTakt);
        b.volleFristen();
        testdaten();
        rigWieController(b.sim, 100);
        Zeitbuch zeitbuch;
        fnc_MessenZeigen();
        QObject::connect(form<frmMessen>().txtIST_P_tamrix, &QLineEdit::textChanged, [this](const QString& t) {
            leistung << t;
            gesendetBeim << b.sim.framesSent();
        });
        int phase = 0;
        QElapsedTimer seitFehler;
        Treiber treiber([&] {
            frmMessen* m = imFreienFenster("Gestoert");
            if (!m)
                return false;
            // Current with 100 W: the fault, and the next frame carries 50 W.
            if (phase == 0 && m->pbSpeichern->isEnabled() && m->txtIST_P_tamrix->text() == fnc_RegionalFormat(100, "0.00")) {
                rahmenBeimFehler = b.sim.framesSent();
                stören(rahmenBeimFehler);
                b.sim.setErgoLoad(50);
                phase = abErstemSchaden ? 1 : 2;
                seitFehler.start();
                return false;
            }
            if (phase == 1 && b.sim.framesDamaged() == 1) {
                phase = 2;
                seitFehler.start();
            }
            if (phase == 2) {
                if (beobachten)
                    beobachten(*m, seitFehler.elapsed());
                // Five more periods: the next frames shown.
                if (seitFehler.elapsed() > 5 * periodeMs) {
                    phase = 3;
                    schäden = b.sim.framesDamaged();
                    speicherbar = m->pbSpeichern->isEnabled() && !grau(*m);
                    gezeigt = werte(*m);
                    wachen = zeitbuch.mit("Timer1_6R ");
                    m->pbSpeichern->click();
                }
                return false;
            }
            if (phase == 3 && beiSchritt2Beenden(*m, phase))
                return true;
            return false;
        }, 30000, schließenBeiFrist);
        QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
        // Every frame taken up to the look started the watch at its 18 s.
        QVERIFY(!wachen.isEmpty());
        QCOMPARE(wachen, QStringList(wachen.size(), wachZeile(18000)));
    }

    // The first 50 W shown came `abstand` frames after the fault; the window
    // showed no power but 100 and 50 W; 50 W was storable, no box came (of
    // the fault, the store or the end), and the step was stored with it.
    void prüfen(int abstand)
    {
        const QString w50 = fnc_RegionalFormat(50, "0.00");
        const int erste = int(leistung.indexOf(w50));
        QVERIFY2(erste >= 0, qPrintable(leistung.join(" ")));
        QCOMPARE(gesendetBeim[erste], rahmenBeimFehler + abstand);
        for (const QString& t : leistung)
            QVERIFY2(t.isEmpty() || t == fnc_RegionalFormat(100, "0.00") || t == w50, qPrintable(t));
        QVERIFY(speicherbar);
        const QString erwartet =
            QStringList{fnc_RegionalFormat(60, "0.00"), fnc_RegionalFormat(7.96, "0.00"), w50}.join("/");
        QCOMPARE(gezeigt, erwartet);
        QCOMPARE(b.env.msg().asked().size(), 0);
        QCOMPARE(gespeichert(), erwartet);
    }
};
}  // namespace

class TstStreamFaults : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void beschaedigteRahmen_data();
    void beschaedigteRahmen();
    void nurGestoerteRahmen();
    void einVerlorenesByteAmRigTakt_data();
    void einVerlorenesByteAmRigTakt();
    void einStreuendesFFAmRigTakt_data();
    void einStreuendesFFAmRigTakt();
    void schweigenZwischenRahmen();
    void endpruefungZaehltNurGanzeRahmen();
    void dynamischeMessung();
};

// Frames damaged on the line, a share of them: the window shows only the
// rig's true values, and the step stored holds them. The stream runs at the
// watch's scale (FristenAbStrom) and is stored once the watch could have run
// out since the first damaged frame: the whole frames between the damaged
// ones kept it from telling that no data came.
void TstStreamFaults::beschaedigteRahmen_data()
{
    QTest::addColumn<bool>("weglassen");   // a byte left out, else changed
    QTest::addColumn<int>("byte");
    QTest::addColumn<double>("anteil");
    // Without its last byte the power reads 102,39 W (the next frame's FF).
    QTest::newRow("letztes Leistungsbyte fehlt") << true << 8 << 1.0 / 3;
    QTest::newRow("Drehzahlbyte fehlt") << true << 2 << 1.0 / 3;
    QTest::newRow("Momentbyte fehlt") << true << 5 << 0.25;
    // A value byte changed into one beyond the rig's range (the torque's
    // high byte: 15.92 N m reads 236.08); a change within the range has no
    // checksum to catch it.
    QTest::newRow("Momentbyte verfaelscht") << false << 4 << 0.5;
    QTest::newRow("Startbyte verfaelscht") << false << 1 << 1.0 / 3;
}

void TstStreamFaults::beschaedigteRahmen()
{
    QFETCH(bool, weglassen);
    QFETCH(int, byte);
    QFETCH(double, anteil);
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    b.volleFristen();
    testdaten();
    ruhigerRig(b.sim);
    auto& f = b.sim.faults(Port::Rig);
    (weglassen ? f.streamDropByte : f.streamCorruptByte) = byte;
    f.streamFaultRate = anteil;
    Zeitbuch zeitbuch;
    fnc_MessenZeigen();
    FristenAbStrom fristen(b, form<frmMessen>(), kWacheFaktor);
    Mitschrift mit;
    mit.verbinden(form<frmMessen>());
    int phase = 0;
    int beschädigt = 0;
    QStringList wachen;          // the watch's starts up to the store, as asked
    QElapsedTimer seitSchaden;   // from when the first damaged frame was seen
    Treiber treiber([&] {
        if (!seitSchaden.isValid() && b.sim.framesDamaged() > 0)
            seitSchaden.start();
        frmMessen* m = imFreienFenster("Gestoert");
        if (!m)
            return false;
        // Stored once several damaged frames have passed, and the watch's
        // time since the first.
        if (phase == 0 && b.sim.framesDamaged() >= 4 && seitSchaden.isValid()
            && seitSchaden.elapsed() > mitWache(kWacheMs) && m->pbSpeichern->isEnabled()) {
            phase = 1;
            beschädigt = b.sim.framesDamaged();
            wachen = zeitbuch.mit("Timer1_6R ");
            b.volleFristen();   // the store and step 2 in full time
            m->pbSpeichern->click();
            return false;
        }
        if (phase == 1 && beiSchritt2Beenden(*m, phase))
            return true;
        return false;
    }, 20000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 25000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(fristen.skaliert());
    QVERIFY(!wachen.isEmpty());   // the watch ran at the length the store outlasts
    QCOMPARE(wachen, QStringList(wachen.size(), wachZeile(kWacheMs)));
    QVERIFY(beschädigt >= 4);
    QCOMPARE(Mitschrift::fremd(mit.n, "60,00"), QStringList());
    QCOMPARE(Mitschrift::fremd(mit.m, "15,92"), QStringList());
    QCOMPARE(Mitschrift::fremd(mit.p, "100,00"), QStringList());
    const Recordset rs = gDatenbank->openSnapshot(
        "SELECT IST_n_tamrix, IST_D_tamrix, IST_P_tamrix FROM Messwerte_temp WHERE Prüfschritt = '1'");
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.rows()[0][0].toString() + "/" + rs.rows()[0][1].toString() + "/" + rs.rows()[0][2].toString(),
             QString("60,00/15,92/100,00"));
    QCOMPARE(b.env.msg().asked().size(), 0);   // whole frames came all the time: no "no data"
}

// Once whole frames have released storing, every frame is damaged: the
// values stay, marked as old; once they are older than the watch allows,
// storing is blocked and the inspector is told once that no data came, as
// when the rig sends nothing.
void TstStreamFaults::nurGestoerteRahmen()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    ruhigerRig(b.sim);
    auto& f = b.sim.faults(Port::Rig);
    fnc_MessenZeigen();
    frmMessen& mf = form<frmMessen>();
    FristenAbStrom fristen(b, mf, kWacheFaktor);
    Mitschrift mit;
    mit.verbinden(mf);
    bool warFrei = false, altVorWache = false, grauGesehen = false;
    bool gesperrt = false, altNachWache = false;
    // Seen as it happens (the next frame, damaged, may come in the same
    // read): whole frames release storing; from then on the rig's frames are
    // damaged. Whole frames sent before the receive loop began were dropped
    // with the port's input: only the window tells which ones it took.
    BeimEreignis frei(mf.pbSpeichern, QEvent::EnabledChange, [&] {
        if (warFrei || !mf.pbSpeichern->isEnabled())
            return;
        warFrei = true;
        f.streamDropByte = 4;
    });
    // The first greying after that: a damaged frame came, or the values'
    // deadline passed; the watch has not run out yet.
    BeimEreignis grauWerden(mf.txtIST_P_tamrix, QEvent::DynamicPropertyChange, [&] {
        if (!warFrei || grauGesehen || !grau(mf))
            return;
        grauGesehen = true;
        altVorWache = mf.Timer1_6R->isActive() && gefragt(b, kKeineDaten) == 0;
    });
    QString werte;
    int phase = 0;
    int gemeldetBeimEnde = -1;
    QElapsedTimer seitMeldung;
    Treiber treiber([&] {
        frmMessen* m = imFreienFenster("Gestoert");
        if (!m)
            return false;
        if (phase == 0 && gefragt(b, kKeineDaten) == 1) {
            phase = 1;
            seitMeldung.start();
        }
        // Three more watch periods: still blocked, told no more.
        if (phase == 1 && seitMeldung.elapsed() > 3 * kWacheMs) {
            gesperrt = !m->pbSpeichern->isEnabled();
            altNachWache = grau(*m);
            werte = m->txtIST_n_tamrix->text() + "/" + m->txtIST_D_tamrix->text() + "/" + m->txtIST_P_tamrix->text();
            gemeldetBeimEnde = gefragt(b, kKeineDaten);
            phase = 2;
            b.volleFristen();   // Beenden's motor command in full time
            m->pbAbbrechen->click();
            return true;
        }
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(fristen.skaliert());
    QVERIFY(warFrei);
    QVERIFY(altVorWache);
    QVERIFY(gesperrt);
    QVERIFY(altNachWache);
    QCOMPARE(werte, QString("60,00/15,92/100,00"));   // the last values taken stay
    QCOMPARE(gemeldetBeimEnde, 1);
    QStringList kommunikation;   // the one message of the watch, under its title
    for (const auto& frage : b.env.msg().asked())
        if (frage.title == "Kommunikationsfehler")
            kommunikation << frage.prompt;
    QCOMPARE(kommunikation, QStringList{kKeineDaten});
    QCOMPARE(Mitschrift::fremd(mit.p, "100,00"), QStringList());
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Messwerte_temp").toInt(), 0);
}

// At the rig's own pace (a frame per six rounds: every 600 ms at 60 1/min
// at this scale) one frame loses a byte, or is cut short.
// The brake goes from 100 to 50 W with that frame: the next frame, whole, is
// shown before the one after it is sent, and storable; no "no data" box
// comes, not even in the periods after it; the step is stored with the next
// frame's values.
void TstStreamFaults::einVerlorenesByteAmRigTakt_data()
{
    QTest::addColumn<int>("byte");       // the byte left out
    QTest::addColumn<int>("abschnitt");  // else: the frame ends after so many bytes
    QTest::newRow("letztes Leistungsbyte fehlt") << 8 << -1;
    QTest::newRow("Drehzahlbyte fehlt") << 3 << -1;
    QTest::newRow("nach vier Bytes abgeschnitten") << -1 << 4;
}

void TstStreamFaults::einVerlorenesByteAmRigTakt()
{
    QFETCH(int, byte);
    QFETCH(int, abschnitt);
    FensterBühne b(kTakt, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    LaufAmRigTakt lauf(b);
    // The next frame loses a byte; the periods count from when it did.
    lauf.stören = [&](int rahmen) {
        auto& f = b.sim.faults(Port::Rig);
        f.streamDropByte = byte;
        f.streamCutAfter = abschnitt;
        f.streamFaultSkip = rahmen;
        f.streamFaultFrames = 1;
    };
    lauf.abErstemSchaden = true;
    lauf.fahren();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lauf.schäden, 1);
    QCOMPARE(gefragt(b, "Keine Daten bei ca. 3 x 6 Runden!"), 0);
    // The first 50 W shown is the frame right after the damaged one: shown
    // before the frame after it was sent.
    lauf.prüfen(2);
}

// At the rig's pace (a frame every 600 ms at 60 1/min at this scale), at
// both of the rig's baud rates, a glitch on the idle line reads as a lone FF
// right after a frame: after it has been shown, or at once after its values.
// The brake goes from 100 to 50 W with it. The frame with 50 W is shown as
// soon as it came; the values are never grey nor Speichern blocked, no box
// comes, and the step is stored with 50 W.
void TstStreamFaults::einStreuendesFFAmRigTakt_data()
{
    QTest::addColumn<QString>("einstellung");
    QTest::addColumn<bool>("gleichNachDenWerten");   // else once the frame is shown
    for (const char* e : {"4800,N,8,1", "9600,N,8,1"}) {
        QTest::addRow("%s, nach dem Rahmen", e) << QString::fromLatin1(e) << false;
        QTest::addRow("%s, gleich nach den Werten", e) << QString::fromLatin1(e) << true;
    }
}

void TstStreamFaults::einStreuendesFFAmRigTakt()
{
    QFETCH(QString, einstellung);
    QFETCH(bool, gleichNachDenWerten);
    FensterBühne b(kTakt, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    MSComm1().setSettings(einstellung);
    LaufAmRigTakt lauf(b);
    lauf.stören = [&](int rahmen) {
        if (gleichNachDenWerten) {
            auto& f = b.sim.faults(Port::Rig);
            f.streamStrayFF = true;
            f.streamFaultSkip = rahmen;
            f.streamFaultFrames = 1;
        } else {
            b.sim.sendRaw(Port::Rig, QByteArray("\xFF", 1));
        }
    };
    QStringList grauOderGesperrt;   // when, after the FF, the values were old
    lauf.beobachten = [&](frmMessen& m, qint64 seitFF) {
        if (grau(m) || !m.pbSpeichern->isEnabled())
            grauOderGesperrt << QString::number(seitFF);
    };
    lauf.fahren();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lauf.schäden, gleichNachDenWerten ? 1 : 0);   // frames the rig sent with an FF after them
    QVERIFY2(grauOderGesperrt.isEmpty(), qPrintable("old after " + grauOderGesperrt.join(", ") + " ms"));
    // The first 50 W shown is the frame right after the glitch, shown before
    // the frame after it was sent.
    lauf.prüfen(1);
}

// The rig falls silent between whole frames for longer than the watch: the
// values are marked old, storing is blocked and the inspector told once; when
// frames come again, storing is released and the step stored.
void TstStreamFaults::schweigenZwischenRahmen()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    ruhigerRig(b.sim);
    auto& f = b.sim.faults(Port::Rig);
    f.streamPauseMs = int(2 * kWacheMs / kFaktor);   // twice the watch
    bool warFrei = false, gesperrt = false, alt = false, wiederFrei = false;
    int gemeldet = -1;
    // What the window shows when the inspector is told: the frames may come
    // again before the driver looks.
    setMessageService(std::make_shared<Schauer>(b.env.msg(), [&](const QString& text, const QString&) {
        if (text != kKeineDaten || !fenster())
            return;
        gesperrt = !fenster()->pbSpeichern->isEnabled();
        alt = grau(*fenster());
    }));
    fnc_MessenZeigen();
    frmMessen& mf = form<frmMessen>();
    FristenAbStrom fristen(b, mf, kWacheFaktor);
    // Whole frames release storing (seen as it happens); then the rig falls
    // silent, from its next frame on.
    BeimEreignis frei(mf.pbSpeichern, QEvent::EnabledChange, [&] {
        if (warFrei || !mf.pbSpeichern->isEnabled())
            return;
        warFrei = true;
        f.streamPauseAfterFrames = b.sim.framesSent();
    });
    int phase = 0;
    Treiber treiber([&] {
        frmMessen* m = imFreienFenster("Gestoert");
        if (!m)
            return false;
        if (phase == 0 && gefragt(b, kKeineDaten) == 1)
            phase = 1;
        // The rig speaks again: a frame taken releases storing.
        if (phase == 1 && m->pbSpeichern->isEnabled()) {
            wiederFrei = !grau(*m);
            gemeldet = gefragt(b, kKeineDaten);
            phase = 2;
            b.volleFristen();   // the next step's commands in full time
            m->pbSpeichern->click();
            return false;
        }
        if (phase == 2 && beiSchritt2Beenden(*m, phase))
            return true;
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(fristen.skaliert());
    QVERIFY(warFrei);
    QVERIFY(gesperrt);
    QVERIFY(alt);
    QVERIFY(wiederFrei);
    QCOMPARE(gemeldet, 1);
    QCOMPARE(b.env.msg().asked().size(), 1);
    QCOMPARE(gDatenbank->scalar("SELECT IST_P_tamrix FROM Messwerte_temp WHERE Prüfschritt = '1'").toString(),
             QString("100,00"));
}

// Final inspection: a reading is a frame taken; damaged frames are neither
// shown nor counted, and the step is stored with the rig's true values.
void TstStreamFaults::endpruefungZaehltNurGanzeRahmen()
{
    // A third of the frames is damaged, so good frames stand further apart
    // (frames every 200 ms). The program's time-outs keep their own length
    // throughout, the stream's too: every reading asks the ergometer over
    // port 2, an exchange of the good path that a busy machine must not run
    // out. So the run is far shorter than the 18 s watch, and that no "no
    // data" box comes is not this row's claim: beschaedigteRahmen shows that
    // damaged frames among whole ones never let the watch speak,
    // nurGestoerteRahmen that it speaks once only damaged frames come.
    FensterBühne b(0.2, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    KurzeHinweise kurzeHinweise(0.2);   // the notices at the test's pace
    b.volleFristen();
    testdaten();
    ruhigerRig(b.sim);
    auto& ep = endprüfungEinrichten("50", 1, 5, "Klasse A");
    auto& f = b.sim.faults(Port::Rig);
    f.streamDropByte = 8;
    f.streamFaultRate = 1.0 / 3;
    QStringList gespeichert;
    int schadenBeimSpeichern = 0;
    ep.storeEPPrüfschritt = [&] {
        auto& m = form<frmMessen>();
        schadenBeimSpeichern = b.sim.framesDamaged();
        gespeichert << m.lblMessSchritte->text() + " " + m.txtIST_n_tamrix->text() + "/" + m.txtIST_D_tamrix->text()
                           + "/" + m.txtIST_P_tamrix->text();
        m.fnc_ClearEPMesswerte();
        gMessZustand = kMessZustandBeenden;
        form<frmMeldung>().Show();
    };
    // The window runs by itself; the driver only keeps the limit. It begins
    // before the window is shown: the cycle may run inside the showing, and
    // the whole run may end there. So the boxes are watched from the load on
    // (after the showing, form<frmMessen>() would load a second window).
    Treiber treiber([] { return false; }, 40000, schließenBeiFrist);
    Mitschrift mit;
    mit.verbinden(form<frmMessen>());
    fnc_MessenZeigen();
    QVERIFY2(vorDerFristZu(treiber, 45000), qPrintable(gespeichert.join(" | ")));
    // 50 W at 50 1/min: 9.55 N m.
    QCOMPARE(gespeichert, QStringList{"5/5 50,00/9,55/50,00"});
    QVERIFY(schadenBeimSpeichern >= 2);
    QCOMPARE(Mitschrift::fremd(mit.p, "50,00"), QStringList());
    // No box of the readings, their ergometer queries or the end.
    QCOMPARE(b.env.msg().asked().size(), 0);
    fnc_EndprüfungAnbindung() = EndprüfungAnbindung{};
}

// The dynamic measurement: damaged "c" frames never reach the charts, and
// nothing is told for them, not even for a long run.
void TstStreamFaults::dynamischeMessung()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    b.volleFristen();
    testdaten();
    ruhigerRig(b.sim);
    b.sim.setDynRipple(0, 0);
    b.sim.setStreamPeriodMs(RigSimulator::Stream::Dynamic, 500);   // 100 frames a second
    for (auto& p : gDynMesswerte)
        p = {0.0, 0.0};
    auto& f = b.sim.faults(Port::Rig);
    f.streamFaultFor = {'c'};
    // The speed's high byte changed (60 1/min reads 2261.6): every other
    // frame from the 30th on, so at first runs of one, then all.
    f.streamCorruptByte = 2;
    f.streamFaultRate = 0.5;
    f.streamFaultSkip = 30;
    fnc_MessenZeigen();
    double höchste = 0;
    int phase = 0;
    int damals = 0;
    Treiber treiber([&] {
        frmMessen* m = imFenster("Gestoert");
        if (!m)
            return false;
        if (phase == 0 && m->isEnabled() && m->pbDynMess->isEnabled() && !m->txtIST_P_tamrix->text().isEmpty()) {
            phase = 1;
            m->pbDynMess->click();
            return false;
        }
        if (phase == 1 && b.sim.framesDamaged() >= 20 && istGeladen<frmGraphLite>()) {
            f.streamFaultRate = 1.0;   // now a run
            phase = 2;
            damals = b.sim.framesDamaged();
            return false;
        }
        if (phase == 2 && b.sim.framesDamaged() >= damals + 20 && istGeladen<frmGraphLite>()) {
            for (const auto& p : gDynMesswerte)
                höchste = std::max(höchste, p[0]);
            phase = 3;
            form<frmGraphLite>().pbBeenden->click();
            return false;
        }
        if (phase == 3 && !istGeladen<frmGraphLite>() && m->isEnabled()) {
            phase = 4;
            m->pbAbbrechen->click();
            return true;
        }
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QCOMPARE(phase, 4);
    QCOMPARE(höchste, 60.0);   // no damaged speed among the points
    QStringList boxen;   // none tells of the damaged frames (the empty protocol's at closing may come)
    for (const auto& frage : b.env.msg().asked())
        if (frage.prompt != "Protokoll enthält keine Daten und wird gelöscht!")
            boxen << frage.title + ": " + frage.prompt;
    QVERIFY2(boxen.isEmpty(), qPrintable(boxen.join(" | ")));
    QVERIFY(gDynFrameCount >= 20);
}

QTEST_MAIN(TstStreamFaults)
#include "tst_streamfaults.moc"
