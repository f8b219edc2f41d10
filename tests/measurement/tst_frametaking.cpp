// When a rig frame is taken, and when the values shown may be stored, in the
// measuring window against the simulated rig:
//  - a frame is taken once the line stays quiet after its values, not one
//    period later when the next one begins: a brake change right after a
//    frame is shown as soon as the next frame has come, and stored;
//  - a frame begun and not whole when the line goes quiet (a frame that lost
//    a byte, a pause inside a frame) makes the values old at once: grey and
//    not storable until a whole frame is taken;
//  - bytes that came before a store or Ausführen never make a frame of the
//    next cycle: neither a frame waiting in the port nor one begun;
//  - the 18 s watch does not count the time the program's own box ("Das
//    Rezept ist abgearbeitet!") is open, while the loop reads nothing;
//  - every store asks the rule at the moment it stores: a click handled
//    between the overdue moment and the greying timer, and the cycle's end
//    store after a failed store, store nothing old;
//  - a failure of port 1 greys the running stream's values before its
//    report is shown.
#include "devices/messwerte.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/state.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "support/durchlauf.h"
#include "support/messdaten.h"
#include "support/rigrahmen.h"
#include "support/ui/beimereignis.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/kurzehinweise.h"
#include "support/ui/messfenster.h"
#include "support/ui/stromfristen.h"
#include "support/ui/treiber.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

using Port = RigSimulator::Port;
using namespace messfenster;

namespace {
// Frames the rig has sent since the stream began.
int gesendeteRahmen(RigSimulator& sim)
{
    return int(sim.sent(Port::Rig).count(QByteArray("\xFF\xFF", 2)));
}

// How many boxes so far contain `teil`.
int gefragtMit(RigBühne& b, const QString& teil)
{
    int n = 0;
    for (const auto& f : b.env.msg().asked())
        n += f.prompt.contains(teil) ? 1 : 0;
    return n;
}

// A driver's round: stores once Speichern is free, then ends the window
// (Beenden) once `boxDa` holds and more than `nachMs` have passed since the
// store; `phase` tells how far it came (1 stored, 2 ended).
std::function<bool()> speichernDannBeenden(int& phase, std::function<bool()> boxDa, qint64 nachMs)
{
    auto seit = std::make_shared<QElapsedTimer>();
    return [&phase, seit, boxDa = std::move(boxDa), nachMs] {
        frmMessen* m = imFreienFenster();
        if (!m)
            return false;
        if (phase == 0 && m->pbSpeichern->isEnabled()) {
            phase = 1;
            m->pbSpeichern->click();
            seit->start();
            return false;
        }
        if (phase == 1 && boxDa() && seit->elapsed() > nachMs) {
            phase = 2;
            m->pbAbbrechen->click();
            return true;
        }
        return false;
    };
}

// Every power text the window shows.
struct Leistungen {
    QStringList texte;
    void verbinden(frmMessen& f)
    {
        QObject::connect(f.txtIST_P_tamrix, &QLineEdit::textChanged, [this](const QString& t) { texte << t; });
    }
};
}  // namespace

class TstFrameTaking : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        gEPModus = kFalsch;
    }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void bremseGleichNachDemRahmen();
    void offenerRahmenGrautSofort_data();
    void offenerRahmenGrautSofort();
    void bytesVorDemSpeichern_data();
    void bytesVorDemSpeichern();
    void wacheUnterEigenerBox();
    void klickNachDerFrist();
    void endspeichernNachDerFrist();
    void portausfallGrautVorDerMeldung();
};

// The rig sends one frame per six rounds (60 1/min: a frame every 1.8 s at
// this scale). The brake goes from 100 to 50 W right after a frame is shown;
// the next frame, measured at 50 W, is shown in the quiet after it (about
// 40 ms), before the frame after it is sent, not when that one begins; a
// click then stores 50 W.
void TstFrameTaking::bremseGleichNachDemRahmen()
{
    constexpr double kFaktor = 0.3;
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 100);
    fnc_MessenZeigen();
    int phase = 0;
    int rahmenBeimWechsel = 0;
    int rahmenBeimZeigen = -1;
    // The frames sent when 50 W is shown, counted as the window writes it
    // (in the receive loop), not when the driver comes round to look.
    QObject kontext;
    QObject::connect(form<frmMessen>().txtIST_P_tamrix, &QLineEdit::textChanged, &kontext, [&](const QString& t) {
        if (phase >= 1 && rahmenBeimZeigen < 0 && t == "50,00")
            rahmenBeimZeigen = gesendeteRahmen(b.sim);
    });
    QString gezeigt;
    Treiber treiber([&] {
        frmMessen* m = imFreienFenster();
        if (!m)
            return false;
        if (phase == 0 && m->pbSpeichern->isEnabled() && m->txtIST_P_tamrix->text() == "100,00") {
            phase = 1;
            b.sim.setErgoLoad(50);
            rahmenBeimWechsel = gesendeteRahmen(b.sim);
            return false;
        }
        if (phase == 1 && m->txtIST_P_tamrix->text() == "50,00") {
            gezeigt = werte(*m);
            if (!m->pbSpeichern->isEnabled())
                return false;
            phase = 2;
            m->pbSpeichern->click();
            return false;
        }
        if (phase == 2 && beiSchritt2Beenden(*m, phase))
            return true;
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    // Shown while it was the last frame sent.
    QCOMPARE(rahmenBeimZeigen, rahmenBeimWechsel + 1);
    QCOMPARE(gezeigt, QString("60,00/7,96/50,00"));
    QCOMPARE(gespeichert(), QString("60,00/7,96/50,00"));
}

// The rig's frames written by the test: a whole frame A (100 W) is taken;
// then a frame B (130 W) stops short and the line stays quiet. At once (in
// the pass of the event loop that ends the quiet time after B's bytes, not
// when A's values are overdue, 10 s after it with the program's time-outs at
// their own length, nor when the next frame shows the loss) the values are
// grey and Speichern refuses them; the rule names the open frame. What
// follows then:
//  - B lost its power's last byte: its next frame C (110 W) begins and shows
//    the loss; C, read again from its start, is taken in the quiet after it
//    and stored;
//  - B only paused inside its values: its remaining bytes come, B is taken
//    whole and stored.
void TstFrameTaking::offenerRahmenGrautSofort_data()
{
    const QByteArray b = sechserRahmen(60, 20.69, 130), c = sechserRahmen(60, 17.51, 110);
    QTest::addColumn<QByteArray>("anfang");   // what comes of B before the quiet
    QTest::addColumn<QByteArray>("rest");     // what comes after it
    QTest::addColumn<QString>("gespeichert");
    QTest::newRow("a frame that lost a byte") << b.left(8) << c << "60,00/17,51/110,00";
    QTest::newRow("a pause inside a frame") << b.left(5) << b.mid(5) << "60,00/20,69/130,00";
}

void TstFrameTaking::offenerRahmenGrautSofort()
{
    QFETCH(QByteArray, anfang);
    QFETCH(QByteArray, rest);
    constexpr double kFaktor = 0.3;
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    fnc_MessTestdatenAnlegen();
    ruhigerRig(b.sim);
    b.sim.faults(Port::Rig).silentFor = {'6'};
    fnc_MessenZeigen();
    frmMessen& mf = form<frmMessen>();
    Leistungen mit;
    mit.verbinden(mf);
    int phase = 0;
    QElapsedTimer seit;        // from before B's bytes were sent
    qint64 grauNachMs = -1;    // when the boxes turned grey
    // The quiet after B's bytes is the program's own deadline, set as it
    // reads them. A deadline of the same length, started from the first
    // event after that read (the program is back in its wait by then), comes
    // at or after it: by its tick the boxes have turned grey, in that pass of
    // the event loop at the latest.
    EndeImDurchlauf imDurchlauf;
    Vergleichsfrist ruheVorbei(imDurchlauf);
    QObject kontext;
    qsizetype gelesen = 0;   // of B's bytes, read by the program
    struct LoggerWeg {
        ~LoggerWeg() { MSComm1().setLogger({}); }
    } loggerWeg;
    MSComm1().setLogger([&](char richtung, const QByteArray& bytes) {
        if (richtung != '<' || phase != 2 || gelesen >= anfang.size())
            return;
        gelesen += bytes.size();
        if (gelesen >= anfang.size())
            QMetaObject::invokeMethod(
                &kontext, [&] { ruheVorbei.starte(fnc_MesswertRuheMs()); }, Qt::QueuedConnection);
    });
    BeimEreignis grauWerden(mf.txtIST_P_tamrix, QEvent::DynamicPropertyChange, [&] {
        if (phase != 2 || grauNachMs >= 0 || !grau(mf))
            return;
        grauNachMs = seit.elapsed();
        imDurchlauf.zurück();
    });
    Aktualität::Grund grundBeimGrau = Aktualität::Grund::Aktuell;
    bool speicherbarBeimGrau = true;
    QString werteBeimGrau;
    Treiber treiber([&] {
        frmMessen* m = imFenster();
        if (!m)
            return false;
        if (phase == 0 && m->isEnabled() && m->zyklus().imEmpfang()) {
            phase = 1;
            b.sim.sendRaw(Port::Rig, sechserRahmen(60, 15.92, 100));
            return false;
        }
        if (phase == 1 && m->isEnabled() && m->pbSpeichern->isEnabled() && !grau(*m)) {
            phase = 2;
            seit.start();
            b.sim.sendRaw(Port::Rig, anfang);
            return false;
        }
        if (phase == 2 && grau(*m)) {
            phase = 3;
            grundBeimGrau = m->aktualität().grund();
            speicherbarBeimGrau = m->pbSpeichern->isEnabled();
            werteBeimGrau = werte(*m);
            // Clicked all the same: nothing is stored.
            m->pbSpeichern_Click();
            b.sim.sendRaw(Port::Rig, rest);
            return false;
        }
        if (phase == 3 && m->isEnabled() && m->pbSpeichern->isEnabled() && !grau(*m)) {
            phase = 4;
            m->pbSpeichern->click();
            return false;
        }
        if (phase == 4 && beiSchritt2Beenden(*m, phase))
            return true;
        return false;
    }, 20000, schließenBeiFrist);
    const bool zu = vorDerFristZu(treiber, 25000);
    imDurchlauf.zurück();
    QVERIFY2(zu, qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(ruheVorbei.gestartet());   // the program read B's bytes in phase 2
    // Grey when the quiet after B's bytes had passed, and never before it.
    QVERIFY2(!imDurchlauf.weitergeschlafen(), "the boxes were not grey when the quiet after B had passed");
    QVERIFY2(grauNachMs >= fnc_MesswertRuheMs(), qPrintable(QString::number(grauNachMs)));
    QCOMPARE(grundBeimGrau, Aktualität::Grund::Unvollständig);
    QVERIFY(!speicherbarBeimGrau);
    QCOMPARE(werteBeimGrau, QString("60,00/15,92/100,00"));   // A's values stay, grey
    QCOMPARE(mit.texte.filter(",").size(), 2);                  // A, then the frame stored
    QTEST(gespeichert(), "gespeichert");
}

// Bytes of the rig that came before a new cycle (a store, or Ausführen of
// the next step) never make one of its frames, and the values are old until
// a frame read after it is taken. The step's notice is held open meanwhile:
// while it shows, the receive loop runs on into the new cycle (the next
// step's loop begins when it closes, with a port of its own emptied):
//  - a whole frame B waiting in the port at that moment (the new cycle
//    empties the port);
//  - a frame B begun (its first start byte, or before Ausführen six bytes)
//    read before it, whose remaining bytes come once the new cycle runs (the
//    new cycle forgets a frame begun).
// A whole frame A was taken before; the step stored is A, or nothing when
// the next step was executed. A frame C read in the next step is taken.
void TstFrameTaking::bytesVorDemSpeichern_data()
{
    QTest::addColumn<bool>("speichern");   // A stored, else the next step executed
    QTest::addColumn<int>("begonnen");     // B's bytes read before it; 0: B whole in the port
    QTest::addColumn<QString>("gespeichert");
    QTest::newRow("a store, B waiting in the port") << true << 0 << "60,00/15,92/100,00";
    QTest::newRow("a store, B's first start byte read") << true << 1 << "60,00/15,92/100,00";
    QTest::newRow("Ausführen, B waiting in the port") << false << 0 << "";
    QTest::newRow("Ausführen, B begun") << false << 6 << "";
}

void TstFrameTaking::bytesVorDemSpeichern()
{
    QFETCH(bool, speichern);
    QFETCH(int, begonnen);
    FensterBühne b(0.1, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    // The notices at the test's pace; the one of the new cycle is held open
    // by the test itself.
    KurzeHinweise kurzeHinweise(0.1);
    fnc_MessTestdatenAnlegen();
    ruhigerRig(b.sim);
    b.sim.faults(Port::Rig).silentFor = {'6'};
    const QByteArray a = sechserRahmen(60, 15.92, 100), bb = sechserRahmen(60, 20.69, 130),
                     c = sechserRahmen(70, 13.64, 100);
    fnc_MessenZeigen();
    Leistungen mit;
    mit.verbinden(form<frmMessen>());
    int phase = 0;
    QElapsedTimer seit;
    bool imPort = false;
    bool speicherbarVorher = false;
    bool hinweisGehalten = false;
    bool grauNachDemRest = false;
    bool speicherbarNachDemRest = true;
    // The new cycle; its notice stays open until the test closes it.
    auto neuerZyklus = [&](frmMessen& m) {
        speicherbarVorher = m.pbSpeichern->isEnabled();
        if (speichern) {
            m.pbSpeichern->click();
        } else {
            m.pbNext->click();
            m.pbAusführen->click();
        }
        hinweisGehalten = istGeladen<frmMeldung>() && m.zyklus().imEmpfang() && !m.zyklus().neustartAngefordert();
        if (hinweisGehalten)
            form<frmMeldung>().Timer1->stop();
        seit.start();
    };
    // Until `n` bytes wait in the port; the loop does not read while the
    // driver's round runs.
    auto imPortAbwarten = [](int n) {
        QElapsedTimer w;
        w.start();
        while (MSComm1().InBufferCount() < n && w.elapsed() < 10000)
            QThread::msleep(5);
        return MSComm1().InBufferCount() == n;
    };
    Treiber treiber([&] {
        frmMessen* m = imFenster();
        if (!m)
            return false;
        // The receive loop waits (it empties the port when it begins).
        if (phase == 0 && m->isEnabled() && m->zyklus().imEmpfang()) {
            phase = 1;
            b.sim.sendRaw(Port::Rig, a);
            return false;
        }
        if (phase == 1 && m->isEnabled() && m->pbSpeichern->isEnabled() && !grau(*m)) {
            if (begonnen == 0) {
                // B waits in the port.
                b.sim.sendRaw(Port::Rig, bb);
                imPort = imPortAbwarten(int(bb.size()));
                phase = 4;
                neuerZyklus(*m);
            } else {
                b.sim.sendRaw(Port::Rig, bb.left(begonnen));
                imPort = imPortAbwarten(begonnen);
                phase = 2;
                seit.start();
            }
            return false;
        }
        // The loop has read them (it runs between these rounds), and the
        // quiet after them has passed.
        if (phase == 2 && MSComm1().InBufferCount() == 0 && seit.elapsed() > 200) {
            phase = 3;
            neuerZyklus(*m);
            return false;
        }
        // The loop took the new cycle up as soon as the click's round ended:
        // now B's remaining bytes come.
        if (phase == 3) {
            phase = 4;
            b.sim.sendRaw(Port::Rig, bb.mid(begonnen));
            imPortAbwarten(int(bb.size()) - begonnen);
            seit.start();
            return false;
        }
        // The loop has read them (or emptied the port for the new cycle), well
        // past the quiet time: B would have been taken by now. The notice
        // goes, the next step's loop begins.
        if (phase == 4 && MSComm1().InBufferCount() == 0 && seit.elapsed() > 300) {
            phase = 5;
            grauNachDemRest = grau(*m);
            speicherbarNachDemRest = m->pbSpeichern->isEnabled();
            if (istGeladen<frmMeldung>())
                form<frmMeldung>().Timer1->start(0);
            return false;
        }
        // A frame read in the next step is taken.
        if (phase == 5 && m->isEnabled() && m->laPrSchritt->text() == "2" && m->zyklus().imEmpfang()
            && !m->zyklus().neustartAngefordert()) {
            phase = 6;
            b.sim.sendRaw(Port::Rig, c);
            return false;
        }
        if (phase == 6 && m->txtIST_P_tamrix->text() == "100,00" && !grau(*m)) {
            phase = 7;
            m->pbAbbrechen->click();
            return true;
        }
        return false;
    }, 20000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 25000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(imPort);
    // Before a store the values were current: one start byte opens no frame.
    if (speichern)
        QVERIFY(speicherbarVorher);
    QVERIFY(hinweisGehalten);
    QVERIFY2(!mit.texte.contains("130,00"), qPrintable(mit.texte.join(" ")));
    QVERIFY(grauNachDemRest);
    QVERIFY(!speicherbarNachDemRest);
    QTEST(gespeichert(), "gespeichert");
}

// The last step stored: "Das Rezept ist abgearbeitet!" stays open for longer
// than the watch (1.5 times) while the rig sends on; the stream ends after
// the box. The watch does not count the time under the box: no "no data".
void TstFrameTaking::wacheUnterEigenerBox()
{
    constexpr double kFaktor = 0.05;       // the rig: a frame every 300 ms
    constexpr double kWacheFaktor = 0.1;   // the program, from the stream on: the watch 1.8 s
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    MessTestdaten d;
    d.schritte = QStringLiteral("(1, 1, 60, 100, 1)");
    fnc_MessTestdatenAnlegen(d);
    rigWieController(b.sim, 100);
    bool boxLangeOffen = false;
    bool streamLiefBeiBox = false;
    setMessageService(std::make_shared<Schauer>(b.env.msg(), [&](const QString& text, const QString&) {
        if (!text.startsWith("Das Rezept ist abgearbeitet!"))
            return;
        streamLiefBeiBox = b.rx().endsWith('6');   // no "-" yet: the rig sends on
        QElapsedTimer offen;
        offen.start();
        QEventLoop schleife;
        QTimer::singleShot(int(1.5 * 18000 * kWacheFaktor), Qt::PreciseTimer, &schleife, &QEventLoop::quit);
        schleife.exec();
        boxLangeOffen = offen.elapsed() >= 1.5 * 18000 * kWacheFaktor;
    }));
    fnc_MessenZeigen();
    // The motor command answered in full time; the watch at its scale, long
    // beside the rig's frames, so that only the box could let it run out.
    FristenAbStrom fristen(b, form<frmMessen>(), kWacheFaktor);
    int phase = 0;
    // A while after the box: a watch that counted it would have spoken.
    Treiber treiber(speichernDannBeenden(
                        phase, [&] { return gefragt(b, "Das Rezept ist abgearbeitet!") == 1; },
                        qint64(1.5 * 18000 * kWacheFaktor + 300)),
                    20000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 25000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(fristen.skaliert());
    QVERIFY(boxLangeOffen);
    QCOMPARE(gefragt(b, "Keine Daten bei ca. 3 x 6 Runden!"), 0);
    QCOMPARE(gespeichert(), QString("60,00/15,92/100,00"));
    QVERIFY(streamLiefBeiBox);
}

// Speichern clicked after the values became overdue but before the greying
// timer ran (the program busy meanwhile: no event handled): the click asks
// the rule at that moment and stores nothing.
void TstFrameTaking::klickNachDerFrist()
{
    constexpr double kFaktor = 0.1;   // 60 1/min: overdue 1 s after a frame
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 100);
    fnc_MessenZeigen();
    // The motor command answered in full time; the values' deadline at this
    // scale.
    FristenAbStrom fristen(b, form<frmMessen>(), kFaktor);
    int phase = 0;
    bool warFrei = false;
    Treiber treiber([&] {
        frmMessen* m = imFreienFenster();
        if (!m)
            return false;
        if (phase == 0 && m->pbSpeichern->isEnabled()) {
            phase = 1;
            QThread::msleep(ulong(10000 * kFaktor + 200));
            warFrei = m->pbSpeichern->isEnabled();
            m->pbSpeichern->click();
            return false;
        }
        if (phase == 1) {
            phase = 2;
            m->pbAbbrechen->click();
            return true;
        }
        return false;
    }, 15000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 20000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(fristen.skaliert());
    QVERIFY(warFrei);   // the timer had not run yet
    QCOMPARE(gespeichert(), QString());
}

// The first store fails (the database refuses the row); while its report is
// open the values become overdue. The cycle's end store asks the rule again
// and stores nothing old.
void TstFrameTaking::endspeichernNachDerFrist()
{
    constexpr double kFaktor = 0.1;
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 100);
    gDatenbank->failStatementsContaining("INSERT INTO Messwerte_temp");
    setMessageService(std::make_shared<Schauer>(b.env.msg(), [](const QString& text, const QString&) {
        if (!text.contains("3016"))
            return;
        gDatenbank->failStatementsContaining(QString());   // the database is back
        QThread::msleep(ulong(10000 * kFaktor + 200));     // busy: no event handled
    }));
    fnc_MessenZeigen();
    // The motor command answered in full time; the values' deadline at this
    // scale.
    FristenAbStrom fristen(b, form<frmMessen>(), kFaktor);
    int phase = 0;
    Treiber treiber(speichernDannBeenden(phase, [&] { return gefragtMit(b, "3016") == 1; }, 500), 15000,
                    schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 20000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(fristen.skaliert());
    QCOMPARE(gefragtMit(b, "3016"), 1);
    QCOMPARE(gespeichert(), QString());
}

// The rig's program ends while the stream runs: when the port reports its
// failure (the motor's state turns unknown, before any box and before the
// receive loop hears of it), the values are grey and Speichern blocked already.
void TstFrameTaking::portausfallGrautVorDerMeldung()
{
    FensterBühne b(0.1, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    fnc_MessTestdatenAnlegen();
    rigWieController(b.sim, 100);
    int gemeldet = 0;
    bool grauBeimBericht = false, gesperrtBeimBericht = false;
    const auto vorher = rigAnzeige().motorUnbekannt;
    rigAnzeige().motorUnbekannt = [&] {
        if (fenster() && ++gemeldet == 1) {
            grauBeimBericht = grau(*fenster());
            gesperrtBeimBericht = !fenster()->pbSpeichern->isEnabled();
        }
        if (vorher)
            vorher();
    };
    fnc_MessenZeigen();
    int phase = 0;
    QElapsedTimer seit;
    Treiber treiber([&] {
        frmMessen* m = imFenster();
        if (!m)
            return false;
        if (phase == 0 && m->isEnabled() && m->pbSpeichern->isEnabled() && !grau(*m)) {
            phase = 1;
            b.sim.stop();
            seit.start();
            return false;
        }
        if (phase == 1 && gemeldet > 0 && m->isEnabled() && seit.elapsed() > 300) {
            phase = 2;
            m->Unload();
            return true;
        }
        return false;
    }, 15000, schließenBeiFrist);
    const bool zu = vorDerFristZu(treiber, 20000);
    rigAnzeige().motorUnbekannt = vorher;
    QVERIFY2(zu, qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(gemeldet >= 1);
    QVERIFY(grauBeimBericht);
    QVERIFY(gesperrtBeimBericht);
    QCOMPARE(gespeichert(), QString());
}

QTEST_MAIN(TstFrameTaking)
#include "tst_frametaking.moc"
