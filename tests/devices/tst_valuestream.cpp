// The receive loop of the "6" value stream on a scripted port that hands the
// rig's bytes over in the pieces a row gives, each at its moment, so that the
// reads end where the row says:
//  - a frame is taken only once the line has stayed quiet for the quiet time
//    after its values (or the next start has followed): a frame that lost a
//    byte, whose read ends just after the next frame's first FF, is not
//    taken when the rest follows within the quiet time;
//  - a frame begun and not whole when the line has stayed quiet that long
//    makes the values old at once (not when the next frame shows the loss);
//    its remaining bytes, should they come, make it whole and current;
//  - a frame confirmed only after it would be overdue is old, not damaged:
//    the values are old, the damaged-frame report is not given;
//  - a frame cut short (one that lost bytes) costs that frame alone: the
//    bytes after the quiet are read again as a frame's start, and the rig's
//    next whole frame is taken and storable, at the rig's baud rates;
//  - a lone FF (a glitch on the idle line) followed by the quiet starts
//    nothing and costs no whole frame; an FF after the quiet is a start,
//    never the last value of a frame left open across it;
//  - the loop tells each quiet once: the bytes of a frame dropped after a
//    pause, read again, are read with the quiets that came among and after
//    them, so the next whole frame is taken;
//  - in seeded random streams every frame taken is one the rig sent.
#include "support/testsupport.h"
#include "devices/aktualitaet.h"
#include "devices/messwerte.h"
#include "devices/rigports.h"
#include "kernel/state.h"
#include "platform/serial.h"
#include "support/rigrahmen.h"
#include "support/transporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <random>

namespace {
// 300 baud, 8N1: a quiet time of 168 ms, long against the few ms in which a
// row's piece follows the one before "at once".
constexpr auto kEinstellung = "300,N,8,1";
constexpr int kRuheMs = 168;

struct Stück {
    QByteArray bytes;
    int nachMs = 0;      // handed over this long after the piece before was read (the first: after the loop began)
    int haltenMs = 0;    // the loop is held up this long before it sees the piece (the program busy)
};

// Hands the pieces over one by one: a read returns one piece, the next one
// comes `nachMs` after it.
//
// A piece that comes after the quiet time (and the row's end) waits, once
// due, until the loop has seen that quiet, however late this process runs:
// else a late turn could find the quiet's deadline and the piece due at
// once, and the loop would read the piece as if no quiet had been. The loop
// has seen it after two looks at the line that found nothing since its
// deadline passed: the look that finds the deadline passed and the one that
// acts on it. Its deadline lies at most the quiet time after its first look
// at the line after a read (it set the deadline before that look).
struct Stückweise {
    std::vector<Stück> stücke;
    size_t nächster = 0;
    bool frei = false;       // the next piece waits in the port
    bool begonnen = false;   // the loop emptied the port: the first piece may come
    int halten = 0;
    QElapsedTimer uhr;
    std::vector<qint64> gelesenUm;   // when each piece was read
    bool alleGelesen() const { return nächster >= stücke.size(); }
    std::function<void()> nachDemLetzten;
    int ruheMs = -1;            // the loop's quiet time (-1: pieces come when due)
    qint64 ersterBlick = -1;    // the loop's first look at the line after the last read
    int stilleBlicke = 0;       // its looks since the quiet's deadline that found nothing
    int angeboten = 0;          // its looks since the last read that found the next piece
    bool endeFällig = false;    // the row's end is due

    bool nachRuhe() const { return ruheMs >= 0 && !alleGelesen() && stücke[nächster].nachMs > ruheMs; }
    // The piece due may be read.
    bool bereit() const { return frei && (!nachRuhe() || stilleBlicke >= 2); }
    // The row has ended: the end is due and the loop has looked once more
    // after seeing the quiet (before that look it may still act on the quiet).
    bool zuEnde() const { return endeFällig && stilleBlicke >= 3; }
    // A look of the loop at the line: whether the piece due may be read now.
    bool blick()
    {
        if (bereit()) {
            ++angeboten;
            return true;
        }
        if (ruheMs < 0 || !uhr.isValid())
            return false;
        const qint64 jetzt = uhr.elapsed();
        if (ersterBlick < 0)
            ersterBlick = jetzt;
        const qint64 ab = ersterBlick + ruheMs + 1;   // past the quiet's deadline
        if (jetzt >= ab)
            ++stilleBlicke;
        // What is due waits for the loop's next look: it comes, though
        // nothing else happens.
        if (frei || endeFällig)
            QTimer::singleShot(int(std::max<qint64>(0, ab - jetzt)), Qt::PreciseTimer, QCoreApplication::instance(),
                               [] {});
        return false;
    }
    void gelesen()
    {
        ersterBlick = -1;
        stilleBlicke = 0;
        angeboten = 0;
    }

    void freigeben()
    {
        if (alleGelesen())
            return;
        const Stück& s = stücke[nächster];
        halten = s.haltenMs;
        if (s.nachMs <= 0) {
            frei = true;
            return;
        }
        const size_t welcher = nächster;
        QTimer::singleShot(s.nachMs, Qt::PreciseTimer, QCoreApplication::instance(), [this, welcher] {
            if (nächster == welcher)
                frei = true;
        });
    }
};

class StückTransport : public SerialTransport {
public:
    explicit StückTransport(std::shared_ptr<Stückweise> s) : m_s(std::move(s)) {}
    bool open(const QString&, const SerialSettings&, QString*) override { return m_offen = true; }
    void close() override { m_offen = false; }
    bool isOpen() const override { return m_offen; }
    void write(const QByteArray&) override {}
    int bytesAvailable() override
    {
        if (m_s->frei && m_s->halten > 0) {
            QThread::msleep(ulong(std::exchange(m_s->halten, 0)));
        }
        return m_s->blick() ? int(m_s->stücke[m_s->nächster].bytes.size()) : 0;
    }
    QByteArray readAll() override
    {
        if (!m_s->bereit())
            return {};
        m_s->frei = false;
        m_s->gelesen();
        m_s->gelesenUm.push_back(m_s->uhr.elapsed());
        const QByteArray b = m_s->stücke[m_s->nächster++].bytes;
        if (m_s->alleGelesen()) {
            if (m_s->nachDemLetzten)
                m_s->nachDemLetzten();
        } else {
            m_s->freigeben();
        }
        return b;
    }
    void discardInput() override
    {
        // The loop begins by emptying the port: nothing of the row waits yet.
        if (!m_s->begonnen) {
            m_s->begonnen = true;
            m_s->uhr.start();
            m_s->freigeben();
        }
    }

private:
    std::shared_ptr<Stückweise> m_s;
    bool m_offen = false;
};
}  // namespace

Q_DECLARE_METATYPE(std::vector<Stück>)
Q_DECLARE_METATYPE(Aktualität::Grund)

class TstValueStream : public QObject {
    Q_OBJECT
private slots:
    void ruhezeit();
    void stücke_data();
    void stücke();
    void abgeschnitten_data();
    void abgeschnitten();
    void zufallsstroeme_data();
    void zufallsstroeme();
};

// The quiet time the rows count with is the loop's at these settings.
void TstValueStream::ruhezeit()
{
    TestUmgebung env;
    MSComm1().setSettings(kEinstellung);
    QCOMPARE(fnc_MesswertRuheMs(), kRuheMs);
}

void TstValueStream::stücke_data()
{
    using G = Aktualität::Grund;
    QTest::addColumn<std::vector<Stück>>("ablauf");
    QTest::addColumn<QStringList>("gezeigt");        // the power box, each time written
    QTest::addColumn<int>("beschädigt");             // the damaged-frame reports
    QTest::addColumn<int>("offen");                  // quiets inside a frame begun
    QTest::addColumn<G>("grund");                    // the rule's answer at the end
    const QByteArray a = sechserRahmen(60, 15.92, 100), b = sechserRahmen(60, 20.69, 130),
                     c = sechserRahmen(60, 23.87, 150), d = sechserRahmen(60, 12.73, 80);
    // B lost its last byte: with C's first FF its power would read 130,55 W.
    const QByteArray bOhne = b.left(8);
    QTest::newRow("lost byte, the read ends after the next start's first FF")
        << std::vector<Stück>{{a, 20}, {bOhne + c.left(1), 300}, {c.mid(1), 5}, {d, 300}}
        << QStringList{"100,00", "80,00"} << 1 << 0 << G::Aktuell;
    // The line quiet after B: C, read again from its start, is taken.
    QTest::newRow("lost byte, the line quiet until the next frame")
        << std::vector<Stück>{{a, 20}, {bOhne, 300}, {c, 1000}, {d, 300}} << QStringList{"100,00", "150,00", "80,00"}
        << 1 << 1 << G::Aktuell;
    QTest::newRow("lost byte, the last frame sent") << std::vector<Stück>{{a, 20}, {bOhne, 300}}
                                                    << QStringList{"100,00"} << 0 << 1 << G::Unvollständig;
    // A pause inside a frame: old for the pause, then the frame counts.
    QTest::newRow("a pause inside the values") << std::vector<Stück>{{a, 20}, {b.left(5), 300}, {b.mid(5), 1000}}
                                               << QStringList{"100,00", "130,00"} << 0 << 1 << G::Aktuell;
    QTest::newRow("a pause after the start") << std::vector<Stück>{{a, 20}, {b.left(2), 300}, {b.mid(2), 1000}}
                                             << QStringList{"100,00", "130,00"} << 0 << 1 << G::Aktuell;
    // The next frame's first start byte, then the pause: an FF followed by
    // the quiet starts nothing, so B, paused between its start bytes, is
    // lost: after A the next bytes are no start. Nothing was open.
    QTest::newRow("a pause after one FF") << std::vector<Stück>{{a, 20}, {b.left(1), 300}, {b.mid(1), 1000}}
                                          << QStringList{"100,00"} << 1 << 0 << G::Verworfen;
    // B's values, then one FF, then the pause: B came in one piece and is
    // taken in the quiet (the FF starts nothing); C, paused between its
    // start bytes, is lost.
    QTest::newRow("a pause after the next start's first FF")
        << std::vector<Stück>{{a, 20}, {b + c.left(1), 300}, {c.mid(1), 1000}} << QStringList{"100,00", "130,00"} << 1
        << 0 << G::Verworfen;
    // A glitch on the idle line reads as a lone FF: after A's quiet, or
    // right after A's values. It costs no whole frame, and the values are
    // never old.
    const QByteArray ff("\xFF", 1);
    QTest::newRow("a stray FF after a frame") << std::vector<Stück>{{a, 20}, {ff, 300}, {b, 300}, {c, 300}}
                                              << QStringList{"100,00", "130,00", "150,00"} << 0 << 0 << G::Aktuell;
    QTest::newRow("a stray FF right after a frame's values") << std::vector<Stück>{{a + ff, 20}, {b, 300}, {c, 300}}
                                                             << QStringList{"100,00", "130,00", "150,00"} << 0 << 0
                                                             << G::Aktuell;
    // B paused inside, its last value and a lone FF, then the pause: B is
    // dropped (its values came across a pause, the FF confirms nothing), and
    // the loop's one quiet after the FF ends that FF as well: C and D, whole,
    // are taken.
    QTest::newRow("a pause inside a frame, its last value and a lone FF, a pause")
        << std::vector<Stück>{{a, 20}, {b.left(5), 300}, {b.mid(5) + ff, 300}, {c, 300}, {d, 300}}
        << QStringList{"100,00", "150,00", "80,00"} << 1 << 1 << G::Aktuell;
    // B cut short after four bytes and C right after them, a pause inside
    // each: B is open across two quiets, then C's values show the loss. C,
    // begun between the two quiets, is taken, and so is D.
    QTest::newRow("a frame cut short, the next begun between two pauses inside it")
        << std::vector<Stück>{{a, 20}, {b.left(3), 300}, {b.mid(3, 1) + c.left(3), 300}, {c.mid(3), 300}, {d, 300}}
        << QStringList{"100,00", "150,00", "80,00"} << 1 << 2 << G::Aktuell;
    // B lost a byte and is open in the quiet; C's first FF, then the pause:
    // that FF is a start, not B's last value (130,55 W would be shown).
    QTest::newRow("lost byte, then the next start's first FF and a pause")
        << std::vector<Stück>{{a, 20}, {bOhne, 300}, {c.left(1), 300}, {d, 300}} << QStringList{"100,00", "80,00"}
        << 1 << 1 << G::Aktuell;
    // B open as before; then E's FF FF, E's first value byte lost and its
    // second FF (61,43 1/min): that FF FF is E's start, it does not confirm B.
    const QByteArray e = sechserRahmen(61.43, 23.87, 150);
    QTest::newRow("lost byte, then a start whose value byte FF follows")
        << std::vector<Stück>{{a, 20}, {bOhne, 300}, {e.left(2) + e.mid(3), 300}, {d, 300}}
        << QStringList{"100,00", "80,00"} << 2 << 2 << G::Aktuell;
    // At this scale a frame at 60 1/min is overdue 100 ms after it was taken.
    // B's values are read, then the program is held up for 300 ms while C's
    // start comes: B is confirmed too late. It is old, not damaged.
    QTest::newRow("confirmed too late") << std::vector<Stück>{{a, 20}, {b, 30}, {c.left(2), 0, 300}}
                                        << QStringList{"100,00"} << 0 << 1 << G::Verworfen;
    // The same, and C comes whole: it is taken.
    QTest::newRow("confirmed too late, the next frame whole") << std::vector<Stück>{{a, 20}, {b, 30}, {c, 0, 300}}
                                                              << QStringList{"100,00", "150,00"} << 0 << 0
                                                              << G::Aktuell;
}

namespace {
// What the loop made of a row.
struct Lauf {
    bool fristAbgelaufen = false;
    bool alleGelesen = false;
    QStringList gezeigt;                        // the power box, each time written
    QList<Aktualität::Grund> grundBeimZeigen;   // the rule's answer as it was written
    int beschädigt = 0;
    // For each quiet inside a frame: how long after the read before it, the
    // rule's answer then, and how many pieces had been read.
    QList<qint64> offenNachMs;
    QList<int> offenAngeboten;   // the loop's looks that found the next piece waiting
    QList<size_t> offenBeiStück;
    QList<Aktualität::Grund> offenGrund;
    Aktualität::Grund grund = Aktualität::Grund::KeinFrame;   // at the end
};

// Runs the receive loop over the row's pieces at the port settings given
// (scaled time-outs: 0.01); it ends `nachMs` after the last piece was read.
Lauf laufen(const std::vector<Stück>& ablauf, const char* einstellung, int nachMs)
{
    Lauf lauf;
    TestUmgebung env(0.01);
    auto stückweise = std::make_shared<Stückweise>();
    stückweise->stücke = ablauf;
    TransportEinsatz einsatz([stückweise] { return std::make_unique<StückTransport>(stückweise); });
    gAppAktiv = kWahr;
    gEPModus = kFalsch;
    gMessZustand = kMessZustandMessen;
    MSComm1().setCommPort(1);
    MSComm1().setSettings(einstellung);
    MSComm1().setPortOpen(true);

    stückweise->ruheMs = fnc_MesswertRuheMs();
    bool fertig = false;
    stückweise->nachDemLetzten = [stückweise, nachMs] {
        QTimer::singleShot(nachMs, QCoreApplication::instance(), [stückweise] { stückweise->endeFällig = true; });
    };
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, [&] {
        lauf.fristAbgelaufen = true;
        fertig = true;
    });
    frist.start(15000);

    // The rule's own clock stands still: its overdue time is not what the
    // rows are about (the parser's age limit runs on the reads' times).
    Aktualität aktualität([] { return qint64(0); });
    MesswertAnzeige anzeige;
    anzeige.aktualität = &aktualität;
    anzeige.leistung = [&](const QString& t) {
        lauf.gezeigt << t;
        lauf.grundBeimZeigen << aktualität.grund();
    };
    anzeige.verworfen = [&](int) { ++lauf.beschädigt; };
    anzeige.unvollständig = [&] {
        lauf.offenNachMs << stückweise->uhr.elapsed() - stückweise->gelesenUm.back();
        lauf.offenAngeboten << stückweise->angeboten;
        lauf.offenBeiStück << stückweise->nächster;
        lauf.offenGrund << aktualität.grund();
    };
    anzeige.abbrechen = [&fertig, stückweise] { return fertig || stückweise->zuEnde(); };
    fnc_ReceiveMesswerte(anzeige);
    MSComm1().setPortOpen(false);
    lauf.alleGelesen = stückweise->alleGelesen();
    lauf.grund = aktualität.grund();
    return lauf;
}
}  // namespace

void TstValueStream::stücke()
{
    QFETCH(std::vector<Stück>, ablauf);
    QFETCH(Aktualität::Grund, grund);
    const Lauf lauf = laufen(ablauf, kEinstellung, kRuheMs + 400);
    QVERIFY(!lauf.fristAbgelaufen);
    QVERIFY(lauf.alleGelesen);
    QTEST(lauf.gezeigt, "gezeigt");
    QTEST(lauf.beschädigt, "beschädigt");
    QTEST(int(lauf.offenNachMs.size()), "offen");
    QCOMPARE(lauf.grund, grund);
    // A value is shown only as the rule holds it current.
    for (const Aktualität::Grund g : lauf.grundBeimZeigen)
        QCOMPARE(g, Aktualität::Grund::Aktuell);
    for (int i = 0; i < lauf.offenNachMs.size(); ++i) {
        // Never before the quiet time, and before the loop found the next
        // piece waiting: at once, not when the next frame shows the loss.
        QVERIFY2(lauf.offenNachMs[i] >= kRuheMs, qPrintable(QString::number(lauf.offenNachMs[i])));
        QVERIFY2(lauf.offenAngeboten[i] == 0, qPrintable(QString::number(lauf.offenBeiStück[i])));
        QVERIFY(lauf.offenGrund[i] == Aktualität::Grund::Unvollständig
                || lauf.offenGrund[i] == Aktualität::Grund::Verworfen);
    }
}

// At the rig's own baud rates (quiet times of 39 and 43 ms), pieces 200 ms
// apart, as the rig sends a frame per six rounds and the line is quiet
// between them:
//  - a frame cut after 2 to 8 of its bytes, then whole frames: the first
//    whole frame after the cut is taken, and storable as it is shown;
//  - every second frame loses a byte: every whole frame is taken.
void TstValueStream::abgeschnitten_data()
{
    QTest::addColumn<QByteArray>("einstellung");
    QTest::addColumn<std::vector<Stück>>("ablauf");
    QTest::addColumn<QStringList>("gezeigt");
    QTest::addColumn<int>("beschädigt");
    const QByteArray a = sechserRahmen(60, 15.92, 100), b = sechserRahmen(60, 20.69, 130),
                     c = sechserRahmen(60, 23.87, 150), d = sechserRahmen(60, 12.73, 80);
    constexpr int kAbstand = 200;
    for (const char* einstellung : {"9600,N,8,1", "4800,N,8,1"}) {
        const int baud = QByteArray(einstellung).left(4).toInt();
        for (int k = 2; k <= 8; ++k)
            QTest::addRow("%d baud, cut after %d bytes", baud, k)
                << QByteArray(einstellung)
                << std::vector<Stück>{{a, 20}, {b.left(k), kAbstand}, {c, kAbstand}, {d, kAbstand}}
                << QStringList{"100,00", "150,00", "80,00"} << 1;
        // A glitch on the idle line, read as a lone FF, after A's quiet or
        // right after A's values: every whole frame is taken.
        const QByteArray ff("\xFF", 1);
        QTest::addRow("%d baud, a stray FF after a frame", baud)
            << QByteArray(einstellung)
            << std::vector<Stück>{{a, 20}, {ff, kAbstand / 2}, {b, kAbstand / 2}, {c, kAbstand}, {d, kAbstand}}
            << QStringList{"100,00", "130,00", "150,00", "80,00"} << 0;
        QTest::addRow("%d baud, a stray FF right after a frame's values", baud)
            << QByteArray(einstellung)
            << std::vector<Stück>{{a + ff, 20}, {b, kAbstand}, {c, kAbstand}, {d, kAbstand}}
            << QStringList{"100,00", "130,00", "150,00", "80,00"} << 0;
        // A value byte lost in B and in D, one of the speed, one of the power.
        QTest::addRow("%d baud, every second frame loses a byte", baud)
            << QByteArray(einstellung)
            << std::vector<Stück>{{a, 20},        {b.left(3) + b.mid(4), kAbstand}, {c, kAbstand},
                                  {d.left(8), kAbstand}, {a, kAbstand},                 {b.left(6) + b.mid(7), kAbstand},
                                  {c, kAbstand}}
            << QStringList{"100,00", "150,00", "100,00", "150,00"} << 3;
    }
}

void TstValueStream::abgeschnitten()
{
    QFETCH(QByteArray, einstellung);
    QFETCH(std::vector<Stück>, ablauf);
    const int ruheMs = [&] {
        TestUmgebung env;
        MSComm1().setSettings(QString::fromLatin1(einstellung));
        return fnc_MesswertRuheMs();
    }();
    QVERIFY(ruheMs < 50);
    const Lauf lauf = laufen(ablauf, einstellung.constData(), ruheMs + 200);
    QVERIFY(!lauf.fristAbgelaufen);
    QVERIFY(lauf.alleGelesen);
    QTEST(lauf.gezeigt, "gezeigt");
    QTEST(lauf.beschädigt, "beschädigt");
    // Each frame is storable as it is shown; the last one still is.
    for (const Aktualität::Grund g : lauf.grundBeimZeigen)
        QCOMPARE(g, Aktualität::Grund::Aktuell);
    QCOMPARE(lauf.grund, Aktualität::Grund::Aktuell);
    // Each cut frame makes the values old in the quiet after it.
    QTEST(int(lauf.offenNachMs.size()), "beschädigt");
    for (const Aktualität::Grund g : lauf.offenGrund)
        QCOMPARE(g, Aktualität::Grund::Unvollständig);
}

namespace {
// A seeded stream of the rig's frames as the line hands them over: whole
// frames at the rig's pace (the line quiet between two frames), each byte
// lost with a share `verlust` (start bytes too), a pause before a byte
// inside a frame with a share `pausen` (half of them longer than the quiet
// time, half well within it), the bytes of a frame handed over in reads cut
// at every pause and at random places. Values lie within the rig's range,
// and a share `ffAnteil` of the value bytes that may be FF are FF. A share
// `streuFF` of the quiets between two frames holds a lone FF, as a glitch on
// the idle line reads, with the quiet before and after it.
struct Zufallsstrom {
    struct Rahmen {
        double n = 0, m = 0, p = 0;
        bool beschädigt = false;   // a byte lost
        bool ffNachPause = false;  // a pause longer than the quiet time, then an FF of the frame
    };
    struct Lesen {
        QByteArray bytes;
        qint64 zeitMs = 0;   // when its last byte came (the read's time)
        int rahmen = 0;      // the frame its bytes belong to
    };
    std::vector<Rahmen> rahmen;
    std::vector<Lesen> lesen;
};

Zufallsstrom zufallsstrom(quint32 seed, int anzahl, int baud, double verlust, double pausen, double ffAnteil,
                          double streuFF)
{
    std::mt19937 zz(seed);
    const auto wahr = [&zz](double anteil) { return std::uniform_real_distribution<double>(0, 1)(zz) < anteil; };
    const auto zahl = [&zz](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zz); };
    const int ruheMs = fnc_RahmenRuheMs(baud);
    const double byteMs = 10000.0 / baud;
    Zufallsstrom s;
    double t = 0;
    for (int i = 0; i < anzahl; ++i) {
        // Speed up to 300.00 1/min, torque up to 120.00 N m, power below 3276.80 W.
        const int nHoch = wahr(ffAnteil) ? zahl(0, 0x74) : -1, mHoch = wahr(ffAnteil) ? zahl(0, 0x2D) : -1;
        const int n = nHoch >= 0 ? nHoch * 256 + 0xFF : zahl(0, 30000);
        const int m = mHoch >= 0 ? mHoch * 256 + 0xFF : zahl(0, 12000);
        const int p = zahl(0, 4) * 65536 + (wahr(ffAnteil) ? 0xFF : zahl(0, 255)) * 256
                      + (wahr(ffAnteil) ? 0xFF : zahl(0, 255));
        const QByteArray frame = QByteArray("\xFF\xFF", 2) + char(n >> 8) + char(n) + char(m >> 8) + char(m)
                                 + char(p >> 16) + char(p >> 8) + char(p);
        Zufallsstrom::Rahmen r;
        r.n = ((n >> 8) * 256.0 + (n & 0xFF)) / 100.0;
        r.m = ((m >> 8) * 256.0 + (m & 0xFF)) / 100.0;
        r.p = ((p >> 16) * 65536.0 + ((p >> 8) & 0xFF) * 256.0 + (p & 0xFF)) / 100.0;
        if (i > 0 && streuFF > 0 && wahr(streuFF)) {
            t += ruheMs + 1 + zahl(0, 1000) + byteMs;
            s.lesen.push_back({QByteArray(1, char(0xFF)), qint64(t), i - 1});
        }
        // The rig's pace: the line quiet before the frame.
        t += ruheMs + 1 + zahl(0, 3000);
        bool neuerRead = true;
        bool langePause = false;
        for (int k = 0; k < frame.size(); ++k) {
            if (k > 0 && wahr(pausen)) {
                langePause = wahr(0.5);
                t += langePause ? zahl(ruheMs + 1, 4 * ruheMs) : zahl(1, ruheMs / 3);
                neuerRead = true;
            }
            if (wahr(verlust)) {
                r.beschädigt = true;
                continue;
            }
            // A frame paused inside whose byte after the pause is FF may
            // be lost (its second start byte, or a value FF, after the quiet
            // is a start).
            if (langePause && uint8_t(frame[k]) == 0xFF)
                r.ffNachPause = true;
            langePause = false;
            t += byteMs;
            if (neuerRead || wahr(0.3))
                s.lesen.push_back({{}, 0, i});
            neuerRead = false;
            s.lesen.back().bytes.append(frame[k]);
            s.lesen.back().zeitMs = qint64(t);
        }
        s.rahmen.push_back(r);
    }
    return s;
}
}  // namespace

// Seeded random streams through the frame reader, read as the receive loop
// reads them (each read's bytes with its time; the quiet told when the next
// read comes later than the quiet time after the one before and the reader
// waits for it), at the rig's baud rates, 50000 frames a row:
//  - every frame taken is one the rig sent, value for value, in order, none
//    twice, and not before the rig sent it;
//  - every frame the line brought whole is taken, unless a pause longer than
//    the quiet time inside it is followed by an FF of it: a lost byte costs
//    its own frame, never another, and a lone FF in the quiet between two
//    frames costs none.
void TstValueStream::zufallsstroeme_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<double>("verlust");
    QTest::addColumn<double>("pausen");
    QTest::addColumn<double>("ffAnteil");
    QTest::addColumn<double>("streuFF");
    for (const int baud : {4800, 9600}) {
        QTest::addRow("%d baud, no byte lost, pauses", baud) << baud << quint32(11 + baud) << 0.0 << 0.03 << 0.3
                                                             << 0.0;
        QTest::addRow("%d baud, 1%% lost, 1%% pauses", baud) << baud << quint32(23 + baud) << 0.01 << 0.01 << 0.05
                                                             << 0.0;
        QTest::addRow("%d baud, 1%% lost, many FF", baud) << baud << quint32(37 + baud) << 0.01 << 0.01 << 0.5
                                                          << 0.0;
        QTest::addRow("%d baud, 3%% lost, 5%% pauses, many FF", baud) << baud << quint32(41 + baud) << 0.03 << 0.05
                                                                    << 0.5 << 0.0;
        QTest::addRow("%d baud, 1%% lost, 3%% pauses, stray FF", baud) << baud << quint32(53 + baud) << 0.01
                                                                       << 0.03 << 0.3 << 0.2;
    }
}

void TstValueStream::zufallsstroeme()
{
    QFETCH(int, baud);
    QFETCH(quint32, seed);
    QFETCH(double, verlust);
    QFETCH(double, pausen);
    QFETCH(double, ffAnteil);
    QFETCH(double, streuFF);
    const Zufallsstrom s = zufallsstrom(seed, 50000, baud, verlust, pausen, ffAnteil, streuFF);
    const int ruheMs = fnc_RahmenRuheMs(baud);
    MesswertParser parser;
    std::vector<bool> genommen(s.rahmen.size(), false);
    int zuletzt = -1;        // the frame taken last
    int gelesenBis = 0;      // the frame whose bytes were read last
    QString fehler;
    const auto bei = [&](MesswertParser::Ergebnis e) {
        if (e != MesswertParser::Frame || !fehler.isEmpty())
            return;
        for (int j = zuletzt + 1; j <= gelesenBis; ++j) {
            const Zufallsstrom::Rahmen& r = s.rahmen[size_t(j)];
            if (r.n == parser.drehzahl() && r.m == parser.moment() && r.p == parser.leistung()) {
                genommen[size_t(j)] = true;
                zuletzt = j;
                return;
            }
        }
        fehler = QStringLiteral("taken after frame %1, never sent since frame %2: %3/%4/%5")
                     .arg(gelesenBis)
                     .arg(zuletzt + 1)
                     .arg(parser.drehzahl(), 0, 'f', 2)
                     .arg(parser.moment(), 0, 'f', 2)
                     .arg(parser.leistung(), 0, 'f', 2);
    };
    qint64 vorher = -1;
    for (const Zufallsstrom::Lesen& l : s.lesen) {
        if (vorher >= 0 && parser.wartetAufRuhe() && l.zeitMs - vorher > ruheMs)
            bei(parser.still());
        gelesenBis = l.rahmen;
        for (char c : l.bytes)
            bei(parser.feed(uint8_t(c), l.zeitMs));
        vorher = l.zeitMs;
    }
    bei(parser.still());
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    int beschädigt = 0, ausnahmen = 0, verloren = 0;
    QStringList fehlend;
    for (size_t i = 0; i < s.rahmen.size(); ++i) {
        const Zufallsstrom::Rahmen& r = s.rahmen[i];
        beschädigt += r.beschädigt ? 1 : 0;
        ausnahmen += !r.beschädigt && r.ffNachPause ? 1 : 0;
        if (!r.beschädigt && !r.ffNachPause && !genommen[i]) {
            ++verloren;
            if (fehlend.size() < 5)
                fehlend << QString::number(i);
        }
    }
    QVERIFY2(verloren == 0, qPrintable(QStringLiteral("%1 whole frames not taken, the first: %2")
                                           .arg(verloren)
                                           .arg(fehlend.join(", "))));
    // The rows bring what they are about: lost bytes where the row loses
    // them, and pauses longer than the quiet time before an FF.
    QCOMPARE(beschädigt > 0, verlust > 0);
    QVERIFY(ausnahmen > 0);
}

QTEST_GUILESS_MAIN(TstValueStream)
#include "tst_valuestream.moc"
