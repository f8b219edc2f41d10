// Waits that let events through: they end on the condition or the time-out,
// scale with the time factor, and sleep instead of spinning.
#include "platform/waits.h"
#include "support/durchlauf.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <sys/resource.h>

namespace {
// CPU time (user + system) used by this process so far, in ms.
double cpuMs()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

struct Faktor {
    explicit Faktor(double f) { setzeZeitFaktor(f); }
    ~Faktor() { setzeZeitFaktor(1.0); }
};

// A pause run under a time factor of 0.1 beside a timer that ticks every
// 10 ms: how long it took, how often the timer ran in it, the CPU it used.
struct PauseMitTimer {
    qint64 dauer = 0;
    int ticks = 0;
    double cpu = 0;
};

template <typename F>
PauseMitTimer pauseMitTimer(F pausieren)
{
    Faktor f(0.1);
    PauseMitTimer m;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] { ++m.ticks; });
    t.start(10);
    QElapsedTimer uhr;
    uhr.start();
    const double vorher = cpuMs();
    pausieren();
    m.cpu = cpuMs() - vorher;
    m.dauer = uhr.elapsed();
    return m;
}
}  // namespace

class TstWaits : public QObject {
    Q_OBJECT
private slots:
    void bedingungDurchTimer_data();
    void bedingungDurchTimer();
    void zeitAbLaeuft_data();
    void zeitAbLaeuft();
    void bedingungSchonErfuellt();
    void weckerWecktWarte();
    void verschachtelt();
    void schlaeftStattZuKreisen();
    void pauseLaesstEreignisseDurch();
    void pauseOhneEingaben();
    void doEvents();
    void wartenBeendet();
    void wartezeiger();
    void skalierung();
    void uhr();
};

void TstWaits::bedingungDurchTimer_data()
{
    QTest::addColumn<int>("pollMs");
    QTest::newRow("kurzes poll") << 5;
    // The timer's event wakes the wait, not the poll interval.
    QTest::newRow("langes poll") << 10000;
}

void TstWaits::bedingungDurchTimer()
{
    QFETCH(int, pollMs);
    bool gesetzt = false;
    EndeImDurchlauf imDurchlauf;
    QElapsedTimer uhr;
    uhr.start();
    QTimer::singleShot(50, Qt::PreciseTimer, [&] {
        gesetzt = true;
        imDurchlauf.ereignis();
    });
    QVERIFY(warteBis([&] { return gesetzt; }, 30000, pollMs));
    imDurchlauf.zurück();
    QVERIFY2(uhr.elapsed() >= 50, qPrintable(QString::number(uhr.elapsed())));
    // It ends in the pass of the timer's event, not at a later wake-up.
    QVERIFY(!imDurchlauf.weitergeschlafen());
}

void TstWaits::zeitAbLaeuft_data()
{
    QTest::addColumn<double>("faktor");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("erwartetMs");
    QTest::newRow("ungeskaliert") << 1.0 << 300 << 300;
    QTest::newRow("zehntel") << 0.1 << 2000 << 200;
    QTest::newRow("hundertstel") << 0.01 << 18000 << 180;
}

void TstWaits::zeitAbLaeuft()
{
    QFETCH(double, faktor);
    QFETCH(int, timeoutMs);
    QFETCH(int, erwartetMs);
    Faktor f(faktor);
    {
        // Nothing but its own deadline can wake it: it ends, and never early.
        Notbremse notbremse(30000);
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(!warteBis([] { return false; }, timeoutMs));
        const qint64 dauer = uhr.elapsed();
        notbremse.zurück();
        QVERIFY2(!notbremse.abgelaufen(), "the deadline never woke the wait");
        QVERIFY2(dauer >= erwartetMs, qPrintable(QString::number(dauer)));
    }
    {
        // Its deadline is the scaled one: by the tick of a deadline of that
        // length, set once the wait has begun, it has ended.
        EndeImDurchlauf imDurchlauf;
        Vergleichsfrist vergleich(imDurchlauf);
        QVERIFY(!warteBis(
            [&] {
                vergleich.starte(erwartetMs);
                return false;
            },
            timeoutMs));
        imDurchlauf.zurück();
        QVERIFY2(!imDurchlauf.weitergeschlafen(), "the wait ran past its scaled deadline");
    }
}

void TstWaits::bedingungSchonErfuellt()
{
    // A condition that holds already ends the wait before it sleeps: the
    // event that is due stays pending.
    bool gelaufen = false;
    QTimer::singleShot(0, [&] { gelaufen = true; });
    QVERIFY(warteBis([] { return true; }, 30000));
    QVERIFY(!gelaufen);
    QVERIFY(!warteBis([] { return false; }, 10));
    QVERIFY(gelaufen);
}

// A routine's own deadline wakes a wait that has no time-out and nothing
// else to wake it, and not before it has passed.
void TstWaits::weckerWecktWarte()
{
    Faktor f(0.1);
    Notbremse notbremse(30000);
    QElapsedTimer uhr;
    uhr.start();
    Wecker w;
    w.stelle(500);   // 50 ms scaled
    QVERIFY(!w.abgelaufen());
    const bool abgelaufen = warteBis([&] { return w.abgelaufen(); });
    const qint64 dauer = uhr.elapsed();
    notbremse.zurück();
    QVERIFY2(!notbremse.abgelaufen(), "the deadline never woke the wait");
    QVERIFY(abgelaufen);
    QVERIFY2(dauer >= 50, qPrintable(QString::number(dauer)));

    // Woken every millisecond, the wait looks at the deadline long before it
    // has passed: the Wecker says so only once it has.
    Notbremse notbremse2(30000);
    QElapsedTimer uhr2;
    uhr2.start();
    Wecker w2;
    w2.stelle(500);
    QVERIFY(warteBis([&] { return w2.abgelaufen(); }, -1, 1));
    const qint64 dauer2 = uhr2.elapsed();
    notbremse2.zurück();
    QVERIFY2(!notbremse2.abgelaufen(), "the deadline never ended the wait");
    QVERIFY2(dauer2 >= 50, qPrintable(QStringLiteral("the Wecker said its 50 ms had passed after %1 ms").arg(dauer2)));
}

void TstWaits::verschachtelt()
{
    // A timer event inside one wait runs a second wait (as a button click in
    // a device loop may); both end correctly.
    bool innenFertig = false, aussenFertig = false, innenErgebnis = false;
    QTimer::singleShot(20, [&] {
        bool spaet = false;
        QTimer::singleShot(30, [&] { spaet = true; });
        innenErgebnis = warteBis([&] { return spaet; }, 20000);
        innenFertig = true;
    });
    QTimer::singleShot(10, [&] { aussenFertig = true; });
    QVERIFY(warteBis([&] { return aussenFertig && innenFertig; }, 30000));
    QVERIFY(innenErgebnis);
}

void TstWaits::schlaeftStattZuKreisen()
{
    QElapsedTimer uhr;
    uhr.start();
    const double vorher = cpuMs();
    QVERIFY(!warteBis([] { return false; }, 2000));
    const double cpu = cpuMs() - vorher;
    const double wand = double(uhr.elapsed());
    QVERIFY2(wand >= 2000, qPrintable(QString::number(wand)));
    QVERIFY2(cpu < 0.2 * wand, qPrintable(QStringLiteral("cpu %1 ms of %2 ms").arg(cpu).arg(wand)));

    // The same for a pause.
    uhr.restart();
    const double vorherPause = cpuMs();
    pause(1000);
    const double cpuPause = cpuMs() - vorherPause;
    QVERIFY2(uhr.elapsed() >= 1000, qPrintable(QString::number(uhr.elapsed())));
    QVERIFY2(cpuPause < 0.2 * double(uhr.elapsed()), qPrintable(QString::number(cpuPause)));
}

// The beat of a poll: not scaled, never shorter, timers run in it, and it
// sleeps.
void TstWaits::pauseOhneEingaben()
{
    const PauseMitTimer m = pauseMitTimer([] { ::pauseOhneEingaben(300); });
    QVERIFY2(m.dauer >= 300, qPrintable(QString::number(m.dauer)));
    QVERIFY2(m.ticks >= 1, qPrintable(QString::number(m.ticks)));
    QVERIFY2(m.cpu < 0.2 * double(m.dauer), qPrintable(QStringLiteral("cpu %1 ms of %2 ms").arg(m.cpu).arg(m.dauer)));
}

void TstWaits::pauseLaesstEreignisseDurch()
{
    // The first tick inside the pause starts a deadline of the pause's
    // scaled length: by its tick the pause has ended.
    EndeImDurchlauf imDurchlauf;
    Vergleichsfrist vergleich(imDurchlauf);
    QTimer erster;
    erster.setSingleShot(true);
    QObject::connect(&erster, &QTimer::timeout, [&] { vergleich.starte(100); });
    const PauseMitTimer m = pauseMitTimer([&] {
        erster.start(0);
        pause(1000);   // 100 ms scaled
    });
    imDurchlauf.zurück();
    QVERIFY2(m.dauer >= 100, qPrintable(QString::number(m.dauer)));
    QVERIFY2(!imDurchlauf.weitergeschlafen(), "the pause ran past its scaled length");
    // The timer ran inside the pause (how often depends on the machine's
    // load: a late repeating timer skips the ticks it missed).
    QVERIFY2(m.ticks >= 1, qPrintable(QString::number(m.ticks)));
}

void TstWaits::doEvents()
{
    bool gelaufen = false;
    QTimer::singleShot(0, [&] { gelaufen = true; });
    for (int i = 0; i < 100 && !gelaufen; ++i)
        DoEvents();
    QVERIFY(gelaufen);
    // Without pending events it returns at once, not when the next one
    // comes (the timer's, half a minute away).
    QTimer später;
    bool spätGelaufen = false;
    QObject::connect(&später, &QTimer::timeout, [&] { spätGelaufen = true; });
    später.start(30000);
    DoEvents();
    QVERIFY(!spätGelaufen);
}

// The program's end ends the waits: those running (one inside another) as
// soon as the event that ended them is done, those that start meanwhile at
// once after the due events have run; pauses keep their lengths. Once the
// waits are allowed again they wait as before. DoEvents counts as a wait.
void TstWaits::wartenBeendet()
{
    struct Zurück {
        ~Zurück() { fnc_WartenBeenden(false); }
    } zurück;
    bool innenZurück = false, innenErgebnis = true, späterErgebnis = true, fälligGelaufen = false,
         fälligImWarten = false;
    int innenWarten = 0, inDoEvents = 0;
    qint64 pauseDauer = 0;
    // Neither wait runs on to its time-out: the inner one returns in the pass
    // of the event that ended it, the outer one in the pass of the event it
    // was handling then, once that is done.
    EndeImDurchlauf innenImDurchlauf, außenImDurchlauf;
    QTimer::singleShot(20, [&] {
        QTimer::singleShot(0, [&] {
            inDoEvents = fnc_LaufendeWarten();
            QTimer::singleShot(10, [&] {
                innenWarten = fnc_LaufendeWarten();
                fnc_WartenBeenden(true);
                innenImDurchlauf.ereignis();
            });
        });
        DoEvents();
        innenErgebnis = warteBis([] { return false; }, 10000);
        innenImDurchlauf.zurück();
        innenZurück = true;
        // Started while ended: the due event runs, the wait returns at once.
        QTimer::singleShot(0, [&] { fälligGelaufen = true; });
        QElapsedTimer spät;
        spät.start();
        späterErgebnis = warteBis([&] { return fälligGelaufen && spät.elapsed() > 5000; }, 10000);
        fälligImWarten = fälligGelaufen;
        QElapsedTimer p;
        p.start();
        pause(100);
        pauseDauer = p.elapsed();
        außenImDurchlauf.ereignis();
    });
    QVERIFY(!warteBis([] { return false; }, 10000));
    außenImDurchlauf.zurück();
    QVERIFY2(!innenImDurchlauf.weitergeschlafen(), "the inner wait slept on after the event that ended it");
    QVERIFY2(!außenImDurchlauf.weitergeschlafen(), "the outer wait slept on after the event it was handling");
    QCOMPARE(inDoEvents, 2);    // the outer wait and DoEvents
    QCOMPARE(innenWarten, 2);   // the outer wait and the inner one
    QVERIFY(innenZurück);
    QVERIFY(!innenErgebnis);
    QVERIFY(!späterErgebnis);
    QVERIFY(fälligImWarten);
    QVERIFY2(pauseDauer >= 100, qPrintable(QString::number(pauseDauer)));
    // A condition that holds still counts.
    QVERIFY(warteBis([] { return true; }, 10000));
    QCOMPARE(fnc_LaufendeWarten(), 0);

    fnc_WartenBeenden(false);
    QElapsedTimer uhr;
    uhr.start();
    QVERIFY(!warteBis([] { return false; }, 100));
    QVERIFY2(uhr.elapsed() >= 100, qPrintable(QString::number(uhr.elapsed())));
}

// The wait cursor: the hook hears of the first to come and the last to go,
// nested ones count as one, and an exception that leaves the scope puts the
// pointer back too.
void TstWaits::wartezeiger()
{
    QStringList gehört;
    fnc_WartezeigerEinrichten([&](bool an) { gehört << (an ? "an" : "aus"); });
    {
        Wartezeiger a;
        QVERIFY(Wartezeiger::aktiv());
        {
            Wartezeiger b;
        }
        QVERIFY(Wartezeiger::aktiv());
    }
    QVERIFY(!Wartezeiger::aktiv());
    QCOMPARE(gehört, (QStringList{"an", "aus"}));
    gehört.clear();
    try {
        Wartezeiger a;
        throw std::runtime_error("port gone");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(!Wartezeiger::aktiv());
    QCOMPARE(gehört, (QStringList{"an", "aus"}));
    // A hook installed while the cursor shows takes over: the old one puts
    // its pointer back, the new one shows its own.
    gehört.clear();
    QStringList neu;
    {
        Wartezeiger a;
        fnc_WartezeigerEinrichten([&](bool an) { neu << (an ? "an" : "aus"); });
    }
    QCOMPARE(gehört, (QStringList{"an", "aus"}));
    QCOMPARE(neu, (QStringList{"an", "aus"}));
    fnc_WartezeigerEinrichten({});
}

void TstWaits::skalierung()
{
    QCOMPARE(skaliert(2000), 2000);
    {
        Faktor f(0.01);
        QCOMPARE(zeitFaktor(), 0.01);
        QCOMPARE(skaliert(2000), 20);
        QCOMPARE(skaliert(10), 1);   // never below 1 ms
        QCOMPARE(skaliert(0), 1);
    }
    setzeZeitFaktor(0);   // nonsense falls back to 1
    QCOMPARE(zeitFaktor(), 1.0);
    setzeZeitFaktor(1.0);
}

void TstWaits::uhr()
{
    const QDateTime fest(QDate(2024, 2, 29), QTime(13, 45, 0));
    setzeUhr(fest);
    QCOMPARE(jetzt(), fest);
    QCOMPARE(heute(), QDate(2024, 2, 29));
    setzeUhr(QDateTime());
    QVERIFY(qAbs(jetzt().secsTo(QDateTime::currentDateTime())) <= 1);
}

QTEST_GUILESS_MAIN(TstWaits)
#include "tst_waits.moc"
