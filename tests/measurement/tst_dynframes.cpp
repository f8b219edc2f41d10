// The dynamic measurement's stream: frames parsed byte by byte, the rolling
// buffer with its redraws and scroll, and the receive loop against the
// simulated rig.
#include "devices/rigports.h"
#include "kernel/state.h"
#include "measurement/dynmessung.h"
#include "support/durchlauf.h"
#include "support/rigbuehne.h"
#include "support/testsupport.h"
#include "support/transporte.h"
#include <QAbstractEventDispatcher>
#include <QTimer>
#include <QtTest>

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

struct Lauf {
    int punkte = 0;
    double speed = 0, power = 0;
};

Lauf füttern(const QByteArray& bytes)
{
    DynParser p;
    Lauf l;
    for (char c : bytes) {
        if (p.feed(uint8_t(c))) {
            ++l.punkte;
            l.speed = p.speed();
            l.power = p.power();
        }
    }
    return l;
}

// A frame with its speed and torque words.
QByteArray frame(int s, int t)
{
    QByteArray b;
    b.append(char(0xFF)).append(char(0xFE));
    b.append(char((s >> 8) & 0xFF)).append(char(s & 0xFF));
    b.append(char((t >> 8) & 0xFF)).append(char(t & 0xFF));
    return b;
}

void pufferLeeren()
{
    for (auto& p : gDynMesswerte)
        p = {0.0, 0.0};
}
}  // namespace

class TstDynFrames : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        gDynFrameCount = 0;
        pufferLeeren();
    }
    void rahmen_data();
    void rahmen();
    void verworfeneInFolge();
    void fuellenUndSchieben();
    void empfangGegenSimulator();
    void ohneDatenWartetBisZumEnde();
    void einDurchlaufJeBlock();
};

void TstDynFrames::rahmen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("punkte");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("power");
    QTest::addColumn<int>("gezählt");   // frames counted in gDynFrameCount

    QTest::newRow("ein Rahmen") << hex("FFFE03E80064FFFE") << 1 << 100.0 << 100 * (3.14 * (2 * (100 / 600.0))) << 0;
    // The last frame of a stream has no FF FE after it: never stored.
    QTest::newRow("letzter nie") << hex("FFFE03E80064") << 0 << 0.0 << 0.0 << 0;
    QTest::newRow("zwei, der zweite ohne Folge") << frame(1000, 100) + frame(500, 50) << 1 << 100.0
                                                 << 100 * (3.14 * (2 * (100 / 600.0))) << 0;
    // The rig turns at most 300 1/min and measures at most 120 N m: beyond
    // that a frame is damaged, dropped and counted.
    QTest::newRow("3000 genau 300") << frame(3000, 0) + hex("FFFE") << 1 << 300.0 << 0.0 << 0;
    QTest::newRow("ueber 3000 verworfen") << frame(3001, 0) + hex("FFFE") << 0 << 0.0 << 0.0 << 1;
    QTest::newRow("Moment 120 genommen") << frame(100, 1200) + hex("FFFE") << 1 << 10.0 << 10 * (3.14 * (2 * (1200 / 600.0))) << 0;
    QTest::newRow("Moment ueber 120 verworfen") << frame(600, 1201) + hex("FFFE") << 0 << 0.0 << 0.0 << 1;
    // 120 x 3.14 x 2 x 70 / 60 = 879.2 before the chart's limit of 800 W.
    QTest::newRow("Leistung 800") << frame(1200, 700) + hex("FFFE") << 1 << 120.0 << 800.0 << 0;
    QTest::newRow("Nutzdaten FF FE") << hex("FFFE00FF00FEFFFE") << 1 << 25.5 << 25.5 * (3.14 * (2 * (254 / 600.0))) << 0;
    QTest::newRow("kein FF danach: gezaehlt") << hex("FFFE03E8006400") << 0 << 0.0 << 0.0 << 1;
    // FF without FE after the payload: the frame is not whole either.
    QTest::newRow("FF 00 danach: gezaehlt") << hex("FFFE03E80064FF00") << 0 << 0.0 << 0.0 << 1;
    QTest::newRow("FF FF FE verliert den Rahmen") << hex("FFFFFE03E80064FFFE") << 0 << 0.0 << 0.0 << 0;
    // A lost speed byte: the payload takes the next FF, FE follows: counted;
    // the next frame lost its start, the one after is taken.
    QTest::newRow("verlorenes Byte") << hex("FFFE58009F") + frame(600, 159) + frame(600, 159) + hex("FFFE") << 1 << 60.0
                                     << 60 * (3.14 * (2 * (159 / 600.0))) << 1;
    // After a counted loss the parser hunts again and finds the next frame.
    QTest::newRow("nach Verlust weiter") << hex("FFFE03E8006400") + frame(600, 0) + hex("FFFE") << 1 << 60.0 << 0.0
                                         << 1;
}

void TstDynFrames::rahmen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, punkte);
    QFETCH(double, speed);
    QFETCH(double, power);
    QFETCH(int, gezählt);
    const Lauf l = füttern(bytes);
    QCOMPARE(l.punkte, punkte);
    if (punkte > 0) {
        QCOMPARE(l.speed, speed);
        QVERIFY2(std::abs(l.power - power) < 1e-9, qPrintable(QString::number(l.power, 'g', 17)));
    }
    QCOMPARE(gDynFrameCount, gezählt);
}

// Runs of drops: each dropped frame is counted, the frames taken between
// them still become points, and the hunt after a drop finds the next frame.
void TstDynFrames::verworfeneInFolge()
{
    DynParser p;
    int punkte = 0;
    const QByteArray gut = frame(600, 159), kaputt = frame(4000, 159);   // 400 1/min: beyond the rig
    auto füttere = [&](const QByteArray& b) {
        for (char c : b)
            punkte += p.feed(uint8_t(c)) ? 1 : 0;
    };
    füttere(gut + kaputt + kaputt + gut + kaputt + kaputt + gut);
    QCOMPARE(gDynFrameCount, 4);
    QCOMPARE(punkte, 2);   // the last good frame waits for the next FF FE
    füttere(kaputt + kaputt + kaputt + kaputt + gut + kaputt + kaputt + kaputt + kaputt + hex("FFFE"));
    QCOMPARE(gDynFrameCount, 12);
    QCOMPARE(punkte, 4);
    QCOMPARE(p.speed(), 60.0);
}

// 560 points: 27 redraws while filling (at 20, 40, ... 540 points), the 28th
// with the first scroll; the buffer then holds points 21 to 560 in front and
// the 20 newest twice at its end. 20 more: one more scroll and redraw.
void TstDynFrames::fuellenUndSchieben()
{
    int redraws = 0;
    QList<int> gemessen;
    DynPuffer puffer([&](int n) {
        ++redraws;
        gemessen << n;
    });
    DynParser parser;
    QByteArray strom;
    for (int i = 1; i <= 561; ++i)
        strom += frame(i, 0);   // point i has speed i / 10
    strom += hex("FFFE");
    int nach540 = -1;
    for (int k = 0; k < strom.size(); ++k) {
        if (parser.feed(uint8_t(strom[k]))) {
            puffer.store(parser.speed(), parser.power());
            if (redraws == 27 && nach540 < 0)
                nach540 = puffer.position();
        }
    }
    QCOMPARE(nach540, 540);
    // All 561 frames stored (the last one has its FF FE).
    QCOMPARE(redraws, 28);
    QCOMPARE(puffer.position(), 541);
    for (int i = 0; i < 540; ++i)
        QCOMPARE(gDynMesswerte[size_t(i)][0], (i + 21) / 10.0);
    QCOMPARE(gDynMesswerte[540][0], 56.1);   // the newest point after the scroll
    for (int i = 541; i < 560; ++i)
        QCOMPARE(gDynMesswerte[size_t(i)][0], (i + 1) / 10.0);   // still the 20 newest of before the scroll
    // The stream goes on: payload, then the next frame's FF FE.
    for (int i = 562; i <= 580; ++i) {
        const QByteArray f = frame(i, 0).mid(2) + hex("FFFE");
        for (char c : f)
            if (parser.feed(uint8_t(c)))
                puffer.store(parser.speed(), parser.power());
    }
    QCOMPARE(redraws, 29);
    QCOMPARE(puffer.position(), 540);
    // Each plot is told the points of the run at the buffer's front: 20, 40,
    // ... 540 while it fills, then the 540 before the repeated tail.
    QList<int> erwartet;
    for (int n = 20; n <= 540; n += 20)
        erwartet << n;
    erwartet << 540 << 540;
    QCOMPARE(gemessen, erwartet);
}

// Against the rig: "-", "c", the stream until the chart window ends it
// (state 0), "-"; the points are the rig's speed and power.
void TstDynFrames::empfangGegenSimulator()
{
    RigBühne b(0.02);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.sim.setDynRipple(0, 0);
    b.sim.setErgoLoad(100);
    b.sim.setMotor(60);
    MSComm1().setPortOpen(true);
    gMessZustand = kMessZustandDynMessung;
    int plots = 0;
    bool geschlossen = false;
    DynAnzeige a;
    a.plot = [&](int) {
        if (++plots == 3)
            gMessZustand = kMessZustandMessen;   // the chart window's Beenden
    };
    a.schließen = [&] { geschlossen = true; };
    {
        // A stream whose plots never come: the test's own limit ends the
        // measurement as the chart window's Beenden would.
        Notbremse notbremse(30000, [] { gMessZustand = kMessZustandMessen; });
        fnc_RunDynMessung(a);
        notbremse.zurück();
        QVERIFY2(!notbremse.abgelaufen(), "the stream never brought the third plot");
    }
    QCOMPARE(plots, 3);
    QVERIFY(geschlossen);
    QVERIFY2(b.rx().startsWith("-c"), b.rx().constData());
    // The closing "-" is on the line when the measurement returns; the
    // simulator reads it from the event loop, however late this process runs.
    QTRY_VERIFY_WITH_TIMEOUT(b.rx().endsWith("-"), 10000);
    QCOMPARE(gDynFrameCount, 0);
    QCOMPARE(gDynMesswerte[10][0], 60.0);
    // 100 W brake load at 60 1/min; the torque word in tenths rounds it a little.
    QVERIFY2(std::abs(gDynMesswerte[10][1] - 100.0) < 2.0, qPrintable(QString::number(gDynMesswerte[10][1])));
}

// No bytes at all: the loop waits (without a time-out of its own) until the
// state ends it.
void TstDynFrames::ohneDatenWartetBisZumEnde()
{
    RigBühne b(0.02);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.sim.faults(RigSimulator::Port::Rig).silent = true;
    MSComm1().setPortOpen(true);
    gMessZustand = kMessZustandDynMessung;
    // The state ends it 300 ms from now, never sooner (a precise timer).
    QElapsedTimer uhr;
    uhr.start();
    QTimer::singleShot(300, Qt::PreciseTimer, [] { gMessZustand = kMessZustandMessen; });
    const long punkte = fnc_ReceiveDynMessung(DynAnzeige{});
    const qint64 dauer = uhr.elapsed();
    QCOMPARE(punkte, 0L);
    QVERIFY2(dauer >= 300, qPrintable(QString::number(dauer)));
}

// A block of a hundred frames that comes in one read is fed in one go: the
// loop lets the waiting events run once per block it reads, not once per
// byte (600 passes of the event loop for this block, each a few system
// calls). Counted are the event dispatcher's passes while the loop runs.
void TstDynFrames::einDurchlaufJeBlock()
{
    auto gerät = std::make_shared<FehlerGeraet>();
    gerät->nBytes = 1 << 20;
    TestUmgebung env(0.01);
    TransportEinsatz einsatz([gerät] { return std::make_unique<FehlerTransport>(gerät); });
    gAppAktiv = kWahr;
    MSComm1().setCommPort(1);
    MSComm1().setPortOpen(true);
    QByteArray block;
    for (int i = 0; i < 100; ++i)
        block += frame(600, 100);
    block += hex("FFFE");
    QTimer::singleShot(0, [&] { gerät->eingang += block; });
    int plots = 0;
    DynAnzeige a;
    a.plot = [&](int) {
        if (++plots == 5)   // the hundredth point: the operator ends it
            gMessZustand = kMessZustandMessen;
    };
    int durchläufe = 0;
    auto* verteiler = QAbstractEventDispatcher::instance();
    const auto verbindung = QObject::connect(verteiler, &QAbstractEventDispatcher::awake, [&] { ++durchläufe; });
    gMessZustand = kMessZustandDynMessung;
    const long punkte = fnc_ReceiveDynMessung(a);
    QObject::disconnect(verbindung);
    MSComm1().setPortOpen(false);
    QCOMPARE(punkte, 100L);
    QCOMPARE(plots, 5);
    QVERIFY2(durchläufe < 20, qPrintable(QString::number(durchläufe)));
}

QTEST_GUILESS_MAIN(TstDynFrames)
#include "tst_dynframes.moc"
