// The rule whether the live values are current, on a test clock: a frame
// taken makes them current until the next frame is overdue (1.5 periods of
// 360 / n s plus 1 s, at most the 18 s watch), a dropped frame, a frame begun
// and not whole when the line went quiet, a watch that ran out or a failing
// port makes them old at once, and only a new whole
// frame makes them current again; the ergometer's speed read over port 2
// counts with them.
#include "devices/aktualitaet.h"
#include "platform/waits.h"

#include <QtTest>

namespace {
enum Schritt { Frame, Warten, Verwerfen, Offen, Wache, Port, NeuerStrom, ErgoAusfall, ErgoGelesen };
struct Ereignis {
    Schritt schritt;
    double wert = 0;   // the frame's speed, or the ms to wait
};
}  // namespace
Q_DECLARE_METATYPE(QList<Ereignis>)
Q_DECLARE_METATYPE(Aktualität::Grund)

class TstCurrentRule : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setzeZeitFaktor(1.0); }
    void regel_data();
    void regel();
    void wachfrist_data();
    void wachfrist();
};

void TstCurrentRule::regel_data()
{
    using G = Aktualität::Grund;
    QTest::addColumn<double>("faktor");
    QTest::addColumn<QList<Ereignis>>("ablauf");
    QTest::addColumn<G>("grund");
    QTest::addColumn<bool>("rigAktuell");
    QTest::addColumn<qint64>("rest");
    const auto f = [](double n) { return Ereignis{Frame, n}; };
    const auto w = [](double ms) { return Ereignis{Warten, ms}; };
    QTest::newRow("nothing taken yet") << 1.0 << QList<Ereignis>{} << G::KeinFrame << false << qint64(-1);
    QTest::newRow("60 1/min, just taken") << 1.0 << QList<Ereignis>{f(60)} << G::Aktuell << true << qint64(10000);
    QTest::newRow("60 1/min, 9999 ms on") << 1.0 << QList<Ereignis>{f(60), w(9999)} << G::Aktuell << true << qint64(1);
    QTest::newRow("60 1/min, overdue at 10 s") << 1.0 << QList<Ereignis>{f(60), w(10000)} << G::Überfällig << false
                                               << qint64(-1);
    QTest::newRow("120 1/min, 5499 ms on") << 1.0 << QList<Ereignis>{f(120), w(5499)} << G::Aktuell << true << qint64(1);
    QTest::newRow("120 1/min, overdue at 5.5 s") << 1.0 << QList<Ereignis>{f(120), w(5500)} << G::Überfällig << false
                                                 << qint64(-1);
    QTest::newRow("standstill: the watch alone") << 1.0 << QList<Ereignis>{f(0), w(17999)} << G::Aktuell << true
                                                 << qint64(1);
    QTest::newRow("standstill, 18 s") << 1.0 << QList<Ereignis>{f(0), w(18000)} << G::Überfällig << false << qint64(-1);
    QTest::newRow("30 1/min: never later than the watch") << 1.0 << QList<Ereignis>{f(30), w(18000)} << G::Überfällig
                                                          << false << qint64(-1);
    QTest::newRow("each frame restarts the time") << 1.0 << QList<Ereignis>{f(60), w(6000), f(60), w(6000)} << G::Aktuell
                                                  << true << qint64(4000);
    QTest::newRow("the last frame's speed counts") << 1.0 << QList<Ereignis>{f(30), w(6000), f(120), w(6000)}
                                                   << G::Überfällig << false << qint64(-1);
    QTest::newRow("scaled time-outs") << 0.1 << QList<Ereignis>{f(60), w(999)} << G::Aktuell << true << qint64(1);
    QTest::newRow("scaled, overdue") << 0.1 << QList<Ereignis>{f(60), w(1000)} << G::Überfällig << false << qint64(-1);
    QTest::newRow("a frame dropped after it") << 1.0 << QList<Ereignis>{f(60), w(100), {Verwerfen}} << G::Verworfen
                                              << false << qint64(-1);
    QTest::newRow("current again with a whole frame") << 1.0 << QList<Ereignis>{f(60), {Verwerfen}, f(60)}
                                                      << G::Aktuell << true << qint64(10000);
    // However the frames after it were lost (damaged, or confirmed too
    // late, which the rule is told alike), the values stay old.
    QTest::newRow("dropped twice, then a long wait") << 1.0
                                                     << QList<Ereignis>{f(60), {Verwerfen}, w(500), {Verwerfen}, w(20000)}
                                                     << G::Verworfen << false << qint64(-1);
    QTest::newRow("dropped, then a new stream") << 1.0 << QList<Ereignis>{f(60), {Verwerfen}, {NeuerStrom}}
                                                << G::KeinFrame << false << qint64(-1);
    // A frame begun and not whole in the quiet: old at once, long before the
    // next frame is overdue; the frame taken after it (its own remaining
    // bytes, or a later frame) makes them current again.
    QTest::newRow("a frame open in the quiet") << 1.0 << QList<Ereignis>{f(60), w(1000), {Offen}} << G::Unvollständig
                                               << false << qint64(-1);
    QTest::newRow("open, then taken whole") << 1.0 << QList<Ereignis>{f(60), w(1000), {Offen}, w(500), f(60)}
                                            << G::Aktuell << true << qint64(10000);
    QTest::newRow("open, then overdue") << 1.0 << QList<Ereignis>{f(60), {Offen}, w(10000)} << G::Unvollständig
                                        << false << qint64(-1);
    QTest::newRow("open, then its loss shown") << 1.0 << QList<Ereignis>{f(60), {Offen}, {Verwerfen}} << G::Verworfen
                                               << false << qint64(-1);
    QTest::newRow("open, then a new stream") << 1.0 << QList<Ereignis>{f(60), {Offen}, {NeuerStrom}, f(60)}
                                             << G::Aktuell << true << qint64(10000);
    QTest::newRow("the watch ran out") << 1.0 << QList<Ereignis>{f(60), {Wache}} << G::Überfällig << false << qint64(-1);
    QTest::newRow("the rig's port failed") << 1.0 << QList<Ereignis>{f(60), {Port}} << G::PortAusfall << false
                                           << qint64(-1);
    QTest::newRow("a new stream: nothing taken in it") << 1.0 << QList<Ereignis>{{Port}, {NeuerStrom}}
                                                       << G::PortAusfall << false << qint64(-1);
    QTest::newRow("after the port, a frame of the new stream") << 1.0
                                                               << QList<Ereignis>{{Port}, {NeuerStrom}, f(60)}
                                                               << G::Aktuell << true << qint64(10000);
    QTest::newRow("a new stream after a frame") << 1.0 << QList<Ereignis>{f(60), {NeuerStrom}} << G::KeinFrame << false
                                                << qint64(-1);
    QTest::newRow("port 2 failed: the rig's values stay") << 1.0 << QList<Ereignis>{f(60), {ErgoAusfall}}
                                                          << G::ErgometerAusfall << true << qint64(10000);
    QTest::newRow("port 2 failed, a frame does not mend it") << 1.0 << QList<Ereignis>{{ErgoAusfall}, f(60)}
                                                             << G::ErgometerAusfall << true << qint64(10000);
    QTest::newRow("a speed read again") << 1.0 << QList<Ereignis>{{ErgoAusfall}, f(60), {ErgoGelesen}} << G::Aktuell
                                        << true << qint64(10000);
}

void TstCurrentRule::regel()
{
    QFETCH(double, faktor);
    QFETCH(QList<Ereignis>, ablauf);
    setzeZeitFaktor(faktor);
    qint64 uhr = 5000;
    Aktualität a([&uhr] { return uhr; });
    a.neuerStrom();
    for (const Ereignis& e : ablauf) {
        switch (e.schritt) {
        case Frame: a.frameGenommen(e.wert); break;
        case Warten: uhr += qint64(e.wert); break;
        case Verwerfen: a.frameVerworfen(); break;
        case Offen: a.frameUnvollständig(); break;
        case Wache: a.überfällig(); break;
        case Port: a.portAusgefallen(); break;
        case NeuerStrom: a.neuerStrom(); break;
        case ErgoAusfall: a.ergometerAusgefallen(); break;
        case ErgoGelesen: a.ergometerGelesen(); break;
        }
    }
    QTEST(a.grund(), "grund");
    QTEST(a.rigAktuell(), "rigAktuell");
    QCOMPARE(a.aktuell(), a.grund() == Aktualität::Grund::Aktuell);
    QTEST(a.restMs(), "rest");
}

// The 18 s watch counts only the time outside the program's own boxes: a
// box open for part of the time (or still open) moves its end on by as much.
void TstCurrentRule::wachfrist_data()
{
    QTest::addColumn<QList<int>>("ablauf");   // ms: > 0 time passes, < 0 that long in a box
    QTest::addColumn<qint64>("rest");
    QTest::newRow("no box") << QList<int>{17999} << qint64(1);
    QTest::newRow("ran out") << QList<int>{18000} << qint64(0);
    QTest::newRow("a box of 10 s") << QList<int>{5000, -10000, 5000} << qint64(8000);
    QTest::newRow("a box of 10 s, then 13 s") << QList<int>{5000, -10000, 13000} << qint64(0);
    QTest::newRow("a box longer than the watch") << QList<int>{1000, -30000} << qint64(17000);
}

void TstCurrentRule::wachfrist()
{
    QFETCH(QList<int>, ablauf);
    qint64 uhr = 500, box = 200;
    Wachfrist w([&uhr] { return uhr; }, [&box] { return box; });
    w.starten(18000);
    for (int ms : ablauf) {
        uhr += std::abs(ms);
        if (ms < 0)
            box += -ms;
    }
    QTEST(w.restMs(), "rest");
}

QTEST_APPLESS_MAIN(TstCurrentRule)
#include "tst_currentrule.moc"
