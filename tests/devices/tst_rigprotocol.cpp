// The byte-level protocol pieces on their own: command digits, echo patterns,
// the three stream parsers, the ergometer reply, the expansion of stored
// port-2 commands and the lever-arm arithmetic. Streams are fed both whole and
// split into pieces, because a result must never depend on how a driver cuts
// the bytes into reads.
#include "devices/rigprotokoll.h"
#include "platform/errors.h"

#include <QtTest>
#include <cmath>

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// Feeds bytes in pieces of `stück` (0: whole) and collects what each parser reports.
template <class P, class F>
void füttere(P& p, const QByteArray& bytes, int stück, F&& bei)
{
    const int n = stück > 0 ? stück : int(bytes.size());
    for (int i = 0; i < bytes.size(); i += n)
        for (char c : bytes.mid(i, n))
            bei(p.feed(uint8_t(c)));
}

// The values of the frame taken last, "n/M/P".
QString werteText(const MesswertParser& p)
{
    return QStringLiteral("%1/%2/%3")
        .arg(p.drehzahl(), 0, 'f', 2)
        .arg(p.moment(), 0, 'f', 2)
        .arg(p.leistung(), 0, 'f', 2);
}

// What the value parser made of pieces, each followed by the quiet.
struct NachRuhe {
    QStringList werte;         // "n/M/P" of each frame taken
    int gemeldet = 0;          // Verworfen results
    int offen = 0;             // Unvollständig results
    int verworfen = 0;         // the parser's own count
    bool ruhigWeiter = true;   // the quiet told again changed nothing
};

// How the quiet after each piece is told.
enum class Ruhe {
    WieDieSchleife,   // once, and only while the parser waits for it (the receive loop)
    Zweimal,          // always, and once more as the quiet goes on
};

NachRuhe ruhigFüttern(const QList<QByteArray>& stücke, Ruhe ruhe)
{
    MesswertParser p;
    NachRuhe n;
    auto bei = [&](MesswertParser::Ergebnis e) {
        if (e == MesswertParser::Frame)
            n.werte << werteText(p);
        n.gemeldet += e == MesswertParser::Verworfen;
        n.offen += e == MesswertParser::Unvollständig;
    };
    for (const QByteArray& stück : stücke) {
        if (stück == "neu") {
            p.neuBeginnen();
            continue;
        }
        for (char c : stück)
            bei(p.feed(uint8_t(c)));
        if (ruhe == Ruhe::WieDieSchleife) {
            if (p.wartetAufRuhe())
                bei(p.still());
            continue;
        }
        bei(p.still());
        // The quiet goes on: a frame is taken once, nothing is dropped.
        const MesswertParser::Ergebnis weiter = p.still();
        n.ruhigWeiter = n.ruhigWeiter
                        && (weiter == MesswertParser::Nichts || weiter == MesswertParser::Unvollständig);
    }
    n.verworfen = p.verworfen();
    return n;
}
}  // namespace

class TstRigProtokoll : public QObject {
    Q_OBJECT
private slots:
    void hexText()
    {
        QCOMPARE(fnc_BytesToHex(hex("000FFF")), QStringLiteral("000FFF"));
        QCOMPARE(fnc_BytesToHex(QByteArray()), QString());
        QCOMPARE(fnc_BytesToHex(QByteArray(1, '\x07')), QStringLiteral("07"));
        QCOMPARE(fnc_EchoMuster(QStringLiteral("E-2100")), QStringLiteral("452D32313030"));
    }

    void resetAntwort_data()
    {
        QTest::addColumn<QByteArray>("empfangen");
        QTest::addColumn<bool>("reset");
        QTest::newRow("Ok1") << QByteArray("Ok1") << true;
        QTest::newRow("Ok1 CR") << QByteArray("Ok1\r") << true;
        QTest::newRow("Ok1 LF") << QByteArray("Ok1\n") << true;
        QTest::newRow("Ok1 CR LF") << QByteArray("Ok1\r\n") << true;
        QTest::newRow("not yet whole") << QByteArray("Ok") << false;
        QTest::newRow("capital K") << QByteArray("OK1") << false;
        QTest::newRow("other byte after") << QByteArray("Ok1X") << false;
        QTest::newRow("line end then more") << QByteArray("Ok1\r1") << false;
        QTest::newRow("something before") << QByteArray("xOk1") << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }
    void resetAntwort()
    {
        QFETCH(QByteArray, empfangen);
        QTEST(fnc_ResetAntwort(empfangen), "reset");
    }

    void motorZiffern_data()
    {
        QTest::addColumn<QString>("soll");
        QTest::addColumn<QString>("ziffern");   // as formed
        QTest::addColumn<bool>("tragbar");      // the command can carry them
        QTest::newRow("60") << "60" << "2100" << true;
        QTest::newRow("comma") << "60,5" << "2117" << true;
        QTest::newRow("point") << "60.5" << "2117" << true;
        QTest::newRow("00") << "00" << "0000" << true;
        QTest::newRow("empty") << "" << "0000" << true;
        QTest::newRow("130") << "130" << "4550" << true;
        QTest::newRow("largest") << "285,71" << "9999" << true;
        QTest::newRow("five digits") << "285,72" << "10000" << false;
        QTest::newRow("negative") << "-10" << "-350" << false;
        QTest::newRow("small negative") << "-0,01" << "-1" << false;
        QTest::newRow("blanks") << " 6 0" << "2100" << true;
    }
    void motorZiffern()
    {
        QFETCH(QString, soll);
        QFETCH(QString, ziffern);
        QFETCH(bool, tragbar);
        QCOMPARE(fnc_FormatSollDrehzahl(soll).remove(QLatin1Char(' ')), ziffern.rightJustified(4, '0'));
        const auto z = fnc_MotorZiffern(soll);
        QCOMPARE(z.has_value(), tragbar);
        if (tragbar)
            QCOMPARE(*z, ziffern);
    }

    void motorBefehl()
    {
        QCOMPARE(fnc_MotorBefehl("E", 1, "2100"), QStringLiteral("E-2100"));
        QCOMPARE(fnc_MotorBefehl("E", 2, "2100"), QStringLiteral("E 2100"));
        QCOMPARE(fnc_MotorBefehl("A", 0, "0000"), QStringLiteral("A 0000"));
    }

    void drehzahlStrom_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("stück");
        QTest::addColumn<QList<int>>("geurteilt");
        QTest::addColumn<bool>("stillstand");
        const QByteArray zwei = hex("FFFB1388FFFB0064FFFB");
        QTest::newRow("whole") << zwei << 0 << QList<int>{5000, 100} << true;
        QTest::newRow("bytewise") << zwei << 1 << QList<int>{5000, 100} << true;
        QTest::newRow("threes") << zwei << 3 << QList<int>{5000, 100} << true;
        QTest::newRow("last frame unjudged") << hex("FFFB00C8") << 0 << QList<int>{} << false;
        QTest::newRow("junk before FF skipped") << hex("FFFB138800AAFFFB01F4FFFB") << 0 << QList<int>{5000, 500}
                                                << false;
        QTest::newRow("FF without FB resyncs") << hex("FF00FFFB0001FFFB") << 0 << QList<int>{1} << true;
    }
    void drehzahlStrom()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, stück);
        QFETCH(QList<int>, geurteilt);
        QFETCH(bool, stillstand);
        DrehzahlStromParser p;
        QList<int> werte;
        füttere(p, bytes, stück, [&](std::optional<int> v) {
            if (v)
                werte << *v;
        });
        QCOMPARE(werte, geurteilt);
        QCOMPARE(p.stillstand(), stillstand);
    }

    // The six-round value stream: a frame is taken once the next frame's
    // FF FF has followed it and its values lie within the rig's range; a
    // damaged frame is dropped and counted, and the parser finds the next frame.
    void messwertFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("stück");
        QTest::addColumn<QStringList>("genommen");   // "n/M/P" of each frame taken
        QTest::addColumn<int>("verworfen");
        // 60.00 1/min, 15.92 N m, 100.03 W; 70.00 1/min, 13.64 N m, 99.99 W.
        const QByteArray a = hex("FFFF177006380027" "13"), b = hex("FFFF1B580554002" "70F"), s = hex("FFFF");
        const QString wa = "60.00/15.92/100.03", wb = "70.00/13.64/99.99";
        QTest::newRow("taken once the next begins") << a + s << 0 << QStringList{wa} << 0;
        QTest::newRow("split into threes") << a + s << 3 << QStringList{wa} << 0;
        QTest::newRow("bytewise") << a + b + s << 1 << QStringList{wa, wb} << 0;
        QTest::newRow("the last frame is never taken") << a << 0 << QStringList{} << 0;
        // The rig forms its power itself: the frame is taken as the rig sends it
        // (25 N m at 60 1/min would be 157 W by M n 2 pi / 60).
        QTest::newRow("the rig's own power") << hex("FFFF177009C4007530") + s << 0 << QStringList{"60.00/25.00/300.00"} << 0;
        // Both start bytes of the next frame count: without its first FF the
        // frame before is dropped, and so is the frame whose start was lost.
        QTest::newRow("first FF of the next start missing") << a + hex("00FF") + b.mid(2) + s << 0 << QStringList{} << 1;
        QTest::newRow("second FF of the next start missing") << a + hex("FF00") + b.mid(2) + s << 1 << QStringList{} << 1;
        // The power's last byte lost: it would read 102.39 W. The frame after
        // it loses its start; the third is taken.
        QTest::newRow("power byte lost") << a.left(8) + a + b + s << 0 << QStringList{wb} << 1;
        QTest::newRow("speed byte lost") << a.left(2) + a.mid(3) + b + a + s << 0 << QStringList{wa} << 1;
        QTest::newRow("torque byte lost") << a.left(5) + a.mid(6) + b + a + s << 1 << QStringList{wa} << 1;
        // A changed value byte within the rig's range cannot be told: the
        // frame carries no checksum, and its power is the rig's own.
        QByteArray p = a;
        p[8] = char(quint8(p[8]) ^ 0x5A);   // 100.57 W
        QTest::newRow("power byte changed") << p + b + s << 0 << QStringList{"60.00/15.92/100.57", wb} << 0;
        // Changed into a speed beyond the rig's range: dropped.
        QByteArray n = a;
        n[2] = char(0x80);   // 328.80 1/min
        QTest::newRow("speed beyond the range") << n + b + s << 0 << QStringList{wb} << 1;
        // A changed start byte: that frame never begins, and the frame before
        // it is not followed by FF FF.
        QByteArray st = b;
        st[1] = char(0xA5);
        QTest::newRow("start byte changed") << a + st + a + s << 0 << QStringList{wa} << 1;
        // FF among the values is data (0 1/min, 2.55 N m, 0 W).
        QTest::newRow("FF among the values") << hex("FFFF000000FF000000") + s << 0 << QStringList{"0.00/2.55/0.00"} << 0;
        // FF FF FF: the third FF is the speed's high byte, 652.80 1/min: no rig turns so fast.
        QTest::newRow("FF FF FF") << hex("FFFFFF00000000000000") + s << 0 << QStringList{} << 1;
        QTest::newRow("speed at the rig's limit") << hex("FFFF75300000000000") + s << 0 << QStringList{"300.00/0.00/0.00"} << 0;
        QTest::newRow("speed beyond it") << hex("FFFF75310000000000") + s << 0 << QStringList{} << 1;
        QTest::newRow("torque at the rig's limit") << hex("FFFF00002EE0000000") + s << 0 << QStringList{"0.00/120.00/0.00"} << 0;
        QTest::newRow("torque beyond it") << hex("FFFF00002EE1000000") + s << 0 << QStringList{} << 1;
    }
    void messwertFrames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, stück);
        QFETCH(QStringList, genommen);
        QFETCH(int, verworfen);
        MesswertParser p;
        QStringList werte;
        int gemeldet = 0;
        füttere(p, bytes, stück, [&](MesswertParser::Ergebnis e) {
            if (e == MesswertParser::Frame)
                werte << werteText(p);
            gemeldet += e == MesswertParser::Verworfen;
        });
        QCOMPARE(werte, genommen);
        QCOMPARE(p.verworfen(), verworfen);
        QCOMPARE(gemeldet, verworfen);
    }

    // A frame is also taken when the line stays quiet after its seven value
    // bytes (the receive loop tells the parser: still()), whichever comes
    // first, the quiet or the next start. Each piece is fed, then the quiet
    // follows it, told as the receive loop tells it: once, and only while the
    // parser waits for it. The rows are read a second time with each quiet
    // told twice (the quiet goes on), which must change nothing; that way
    // alone would hide a quiet the parser failed to apply at once. A frame
    // begun (FF FF read) that is not whole in the quiet is open: still() says
    // so (the values before it are old) and keeps it, so that its remaining
    // bytes make it whole, or the next start shows the loss of a byte: then
    // the bytes after the quiet are read again as the start of a frame, so
    // the next whole frame is taken. After a frame taken in the quiet the
    // next bytes must be a start (FF FF), else the frame begun there is
    // dropped. A start never spans the quiet, and an FF after the quiet is a
    // start, never a value of the frame left open: no frame is made of bytes
    // the rig sent into two different frames.
    void messwertRuhe_data()
    {
        QTest::addColumn<QList<QByteArray>>("stücke");
        QTest::addColumn<QStringList>("genommen");
        QTest::addColumn<int>("verworfen");
        QTest::addColumn<int>("offen");   // quiets inside a frame begun
        const QByteArray a = hex("FFFF177006380027" "13"), b = hex("FFFF1B580554002" "70F"), s = hex("FFFF");
        const QString wa = "60.00/15.92/100.03", wb = "70.00/13.64/99.99";
        QTest::newRow("taken in the quiet") << QList<QByteArray>{a} << QStringList{wa} << 0 << 0;
        QTest::newRow("each in its quiet") << QList<QByteArray>{a, b, a} << QStringList{wa, wb, wa} << 0 << 0;
        QTest::newRow("quiet inside the values: open, then taken") << QList<QByteArray>{a.left(5), a.mid(5)}
                                                                   << QStringList{wa} << 0 << 1;
        QTest::newRow("quiet right after the start") << QList<QByteArray>{a.left(2), a.mid(2)} << QStringList{wa} << 0
                                                     << 1;
        QTest::newRow("quiet twice inside one frame") << QList<QByteArray>{a.left(3), a.mid(3, 3), a.mid(6)}
                                                      << QStringList{wa} << 0 << 2;
        // One FF followed by the quiet starts nothing, so a frame paused
        // between its two start bytes is lost: its second FF after the quiet
        // is a start of its own. Nothing is open. After a frame taken in the
        // quiet the frame whose start failed so is dropped.
        QTest::newRow("quiet after one FF") << QList<QByteArray>{a.left(1), a.mid(1)} << QStringList{} << 0 << 0;
        QTest::newRow("quiet after one FF of the next start") << QList<QByteArray>{a, b.left(1), b.mid(1)}
                                                              << QStringList{wa} << 1 << 0;
        QTest::newRow("the next start first, then the quiet") << QList<QByteArray>{a + b} << QStringList{wa, wb} << 0
                                                              << 0;
        // The values came in one piece, then one FF, then the quiet: the FF
        // starts nothing, the frame is taken in the quiet.
        QTest::newRow("quiet after the next start's first FF") << QList<QByteArray>{a + s.left(1), s.mid(1) + b.mid(2)}
                                                               << QStringList{wa} << 1 << 0;
        // A stray FF (a glitch on the idle line) right after a frame, or
        // after its quiet, then the quiet: it costs no whole frame.
        QTest::newRow("stray FF after a frame's quiet") << QList<QByteArray>{a, s.left(1), b, a}
                                                        << QStringList{wa, wb, wa} << 0 << 0;
        QTest::newRow("stray FF right after a frame") << QList<QByteArray>{a + s.left(1), b, a}
                                                      << QStringList{wa, wb, wa} << 0 << 0;
        QTest::newRow("stray FF twice") << QList<QByteArray>{a, s.left(1), s.left(1), b}
                                        << QStringList{wa, wb} << 0 << 0;
        QTest::newRow("stray FF after a frame short of a byte") << QList<QByteArray>{a.left(8), s.left(1), b}
                                                                 << QStringList{wb} << 1 << 1;
        // A frame short of a value byte, open in the quiet; the next frame's
        // first FF, and the quiet again: that FF is a start, not the open
        // frame's last value (which would read 60.00/15.92/102.39 W). With
        // the frame the tester caught: 212.47 1/min, 118.68 N m, 2332.15 W
        // would be taken, the rig sent 2177.42 W.
        const QByteArray c = hex("FFFF52FF2E5C03528E"), c1 = c.left(7) + c.mid(8);
        QTest::newRow("short frame, then one FF and the quiet") << QList<QByteArray>{a.left(8), s.left(1), b.mid(1), a}
                                                                << QStringList{wa} << 1 << 1;
        QTest::newRow("the tester's short frame, one FF, the quiet") << QList<QByteArray>{c1, s.left(1), c, a}
                                                                    << QStringList{"212.47/118.68/2177.42", wa} << 1
                                                                    << 1;
        // The open frame, then the next frame's FF FF whose first value byte
        // is lost and whose second is FF (61.43 1/min): FF FF after the
        // quiet would confirm the open frame with an FF as its last value.
        const QByteArray e = hex("FFFF17FF0638002713"), e1 = e.left(2) + e.mid(3);
        QTest::newRow("short frame, then a start whose value byte FF follows")
            << QList<QByteArray>{a.left(8), e1, a} << QStringList{wa} << 2 << 2;
        QTest::newRow("the tester's short frame, then such a start") << QList<QByteArray>{c1, e1, e}
                                                                     << QStringList{"61.43/15.92/100.03"} << 2 << 2;
        // The power's last byte lost: open in the quiet; the next frame's
        // first FF completes it, its start is then missing: dropped, and the
        // next frame read again from its start, taken in its quiet.
        QTest::newRow("power byte lost") << QList<QByteArray>{a.left(8), b, a} << QStringList{wb, wa} << 1 << 1;
        QTest::newRow("speed byte lost") << QList<QByteArray>{a.left(2) + a.mid(3), b, a} << QStringList{wb, wa}
                                         << 1 << 1;
        // A frame cut after 2 to 8 bytes, then whole frames: the first whole
        // frame after the cut is taken.
        for (int k = 2; k <= 8; ++k)
            QTest::addRow("cut after %d bytes", k) << QList<QByteArray>{a, b.left(k), a, b} << QStringList{wa, wa, wb}
                                                   << 1 << 1;
        // Every second frame loses a byte: every whole frame is taken.
        QTest::newRow("every second frame loses a byte")
            << QList<QByteArray>{a, b.left(4) + b.mid(5), a, b.left(8), a, b.left(2) + b.mid(3), a}
            << QStringList{wa, wa, wa, wa} << 3 << 3;
        // The cut frame's rest and the next frame in one read, no quiet
        // after the next frame: its own next start confirms it.
        QTest::newRow("cut, the next two frames at once") << QList<QByteArray>{a, b.left(6), a + b}
                                                          << QStringList{wa, wa, wb} << 1 << 1;
        // A quiet inside the frame read again: it stays open there, and its
        // remaining bytes make it whole.
        QTest::newRow("cut, a quiet inside the next frame") << QList<QByteArray>{a, b.left(8), a.left(5), a.mid(5)}
                                                            << QStringList{wa, wa} << 1 << 2;
        // The frame read again is cut short as well: read again from the
        // second quiet.
        QTest::newRow("two cut frames in a row") << QList<QByteArray>{a, b.left(8), a.left(5), b}
                                                 << QStringList{wa, wb} << 2 << 2;
        // A frame paused inside that lost its power's last byte, the next
        // start right after it, and the quiet (that frame cut after its
        // start): the values came across a pause, and FF FF at once would
        // confirm them with the start's first FF as the last power byte
        // (102.39 W); a lone FF into the quiet confirms nothing. The frame is
        // dropped, so is the one begun at its end; the next whole frame is
        // taken.
        QTest::newRow("a frame cut short across a pause, a start, the quiet")
            << QList<QByteArray>{a.left(4), a.mid(4, 4) + s, a} << QStringList{wa} << 2 << 1;
        // A frame paused inside, its last value and a lone FF, the quiet: its
        // values came across the pause and the FF confirms nothing, so it is
        // dropped. The bytes after the pause, read again, end in that FF, and
        // the quiet after it applies to them as well: the FF starts nothing,
        // and every whole frame after the quiet is taken, in its own reads
        // or in one.
        QTest::newRow("paused inside, the last value and a lone FF, the quiet, whole frames")
            << QList<QByteArray>{a.left(5), a.mid(5) + s.left(1), b, a} << QStringList{wb, wa} << 1 << 1;
        QTest::newRow("paused after the start, the values and a lone FF, the quiet, two frames at once")
            << QList<QByteArray>{a.left(2), a.mid(2) + s.left(1), b + a} << QStringList{wb, wa} << 1 << 1;
        // A frame paused after its start; its speed's low byte, then FF FF
        // and a value, the quiet again; then a whole frame. Its FF after the
        // quiet drops the open frame once: the frame begun among the bytes
        // read again, which that FF ends as well, is part of that loss.
        QTest::newRow("a start among the bytes read again, then an FF after the quiet")
            << QList<QByteArray>{a.left(3), hex("70FFFF11"), a} << QStringList{wa} << 1 << 2;
        // A frame paused twice, an FF its last byte before the second
        // pause, then the next frame: the bytes read again hold that quiet,
        // so the FF before it starts nothing and the next frame is taken.
        QTest::newRow("an FF before the second pause of a frame cut short")
            << QList<QByteArray>{a.left(3), a.mid(3, 1) + s.left(1), b} << QStringList{wb} << 1 << 2;
        // A frame cut short and the next frame right after its bytes, with a
        // quiet inside the cut frame and one inside the next: two quiets
        // inside the frame left open, then its values are complete and no
        // start follows. Read again from the first quiet, with the second in
        // its place, the frame begun between the two quiets is taken, and so
        // is the frame after it.
        QTest::newRow("two quiets inside an open frame, the next begun between them")
            << QList<QByteArray>{a, b.left(3), b.mid(3, 1) + a.left(3), a.mid(3), b} << QStringList{wa, wa, wb} << 1
            << 2;
        QTest::newRow("two quiets inside an open frame, the second right after the next start")
            << QList<QByteArray>{a, b.left(4), b.mid(4, 1) + a.left(2), a.mid(2), b} << QStringList{wa, wa, wb} << 1
            << 2;
        QTest::newRow("two frames cut after their start") << QList<QByteArray>{a, b.left(2), b.left(3), a}
                                                          << QStringList{wa, wa} << 2 << 2;
        // A frame short of a byte; a frame cut after its start; the short
        // frame's values again (a frame whose start was lost) with the next
        // start right after them, then the quiet, then that frame's values:
        // the values after the cut frame's quiet are read again, and the
        // start at their end, paused, makes the last frame whole.
        QTest::newRow("a start at the end of the bytes read again")
            << QList<QByteArray>{a.left(8), s, a.mid(2, 6) + s, a.mid(2)} << QStringList{wa} << 2 << 2;
        // The frame after one taken in the quiet lost a start byte.
        QTest::newRow("next start's first FF lost") << QList<QByteArray>{a, b.mid(1), a} << QStringList{wa, wa} << 1
                                                    << 0;
        QTest::newRow("next start's second FF lost") << QList<QByteArray>{a, b.left(1) + b.mid(2), a}
                                                     << QStringList{wa, wa} << 1 << 0;
        QTest::newRow("beyond the range, in the quiet") << QList<QByteArray>{hex("FFFF75310000000000"), a}
                                                        << QStringList{wa} << 1 << 0;
        // A new stream begins: a frame begun before is forgotten, not dropped.
        QTest::newRow("a new beginning") << QList<QByteArray>{a.left(6), QByteArray("neu"), a} << QStringList{wa} << 0
                                         << 1;
    }
    void messwertRuhe()
    {
        QFETCH(QList<QByteArray>, stücke);
        QFETCH(QStringList, genommen);
        QFETCH(int, verworfen);
        QFETCH(int, offen);
        const NachRuhe schleife = ruhigFüttern(stücke, Ruhe::WieDieSchleife);
        QCOMPARE(schleife.werte, genommen);
        QCOMPARE(schleife.verworfen, verworfen);
        QCOMPARE(schleife.gemeldet, verworfen);
        QCOMPARE(schleife.offen, offen);
        const NachRuhe zweimal = ruhigFüttern(stücke, Ruhe::Zweimal);
        QVERIFY(zweimal.ruhigWeiter);
        QCOMPARE(zweimal.werte, genommen);
        QCOMPARE(zweimal.verworfen, verworfen);
        QCOMPARE(zweimal.gemeldet, verworfen);
        QCOMPARE(zweimal.offen, offen);
    }

    // The quiet time: twice a USB adapter's latency timer and USB frame, plus
    // four byte times at the port's baud rate.
    void rahmenRuhe_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<double>("bits");
        QTest::addColumn<int>("ms");
        QTest::newRow("9600 8N1") << 9600 << 10.0 << 39;
        QTest::newRow("4800 8N1") << 4800 << 10.0 << 43;
        QTest::newRow("1200 8E1") << 1200 << 11.0 << 71;
        QTest::newRow("115200") << 115200 << 10.0 << 35;
    }
    void rahmenRuhe()
    {
        QFETCH(int, baud);
        QFETCH(double, bits);
        QTEST(fnc_RahmenRuheMs(baud, bits), "ms");
    }

    // A frame's values must lie within what the rig can measure; how it forms
    // its power from torque and speed is its own affair.
    void messwertImBereich_data()
    {
        QTest::addColumn<double>("n");
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("p");
        QTest::addColumn<bool>("imBereich");
        QTest::newRow("a measurement") << 60.0 << 15.92 << 100.03 << true;
        QTest::newRow("the example frame") << 60.0 << 25.0 << 300.0 << true;
        QTest::newRow("a 3.14 controller at 600 W") << 120.0 << 47.75 << 600.0 * 3.14 / 3.14159265358979 << true;
        QTest::newRow("standstill") << 0.0 << 0.0 << 0.0 << true;
        QTest::newRow("speed at the limit") << 300.0 << 0.0 << 0.0 << true;
        QTest::newRow("speed beyond it") << 300.01 << 0.0 << 0.0 << false;
        QTest::newRow("torque beyond the limit") << 0.0 << 143.36 << 0.0 << false;
        QTest::newRow("power at the limit") << 300.0 << 120.0 << kRigLeistungMax << true;
        QTest::newRow("power beyond it") << 300.0 << 120.0 << kRigLeistungMax + 0.01 << false;
        QTest::newRow("the issue's triple") << 58.94 << 143.36 << 25602.55 << false;
    }
    void messwertImBereich()
    {
        QFETCH(double, n);
        QFETCH(double, m);
        QFETCH(double, p);
        QTEST(fnc_MesswertImBereich(n, m, p), "imBereich");
    }

    // When the next frame is overdue: 1.5 frame periods (360 / n s) plus
    // 1 s, never later than the 18 s watch; at standstill the watch alone.
    void frameUeberfaellig_data()
    {
        QTest::addColumn<double>("n");
        QTest::addColumn<int>("ms");
        QTest::newRow("60 1/min") << 60.0 << 10000;
        QTest::newRow("120 1/min") << 120.0 << 5500;
        QTest::newRow("36 1/min") << 36.0 << 16000;
        QTest::newRow("33 1/min") << 33.0 << 17364;
        QTest::newRow("30 1/min: the watch") << 30.0 << 18000;
        QTest::newRow("standstill: the watch") << 0.0 << 18000;
    }
    void frameUeberfaellig()
    {
        QFETCH(double, n);
        QTEST(fnc_FrameÜberfälligMs(n), "ms");
    }

    // A frame confirmed after it would be overdue is old by then: dropped and
    // counted, never taken. The age runs from the read that completed the
    // frame's values to the read that brought the next frame's FF FF.
    void spaetBestaetigt_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<double>("faktor");
        QTest::addColumn<int>("nachMs");
        QTest::addColumn<bool>("genommen");
        const QByteArray bei60 = hex("FFFF17700638002713"), bei120 = hex("FFFF2EE0031C002712"), still = hex("FFFF00000000000000");
        QTest::newRow("60 1/min, one period later") << bei60 << 1.0 << 6000 << true;
        QTest::newRow("60 1/min, at the limit") << bei60 << 1.0 << 10000 << true;
        QTest::newRow("60 1/min, after it") << bei60 << 1.0 << 10001 << false;
        QTest::newRow("60 1/min after 25 s") << bei60 << 1.0 << 25600 << false;
        QTest::newRow("120 1/min, one period later") << bei120 << 1.0 << 3000 << true;
        QTest::newRow("120 1/min, after 6 s") << bei120 << 1.0 << 6000 << false;
        QTest::newRow("standstill, within the watch") << still << 1.0 << 17000 << true;
        QTest::newRow("standstill, after the watch") << still << 1.0 << 18001 << false;
        QTest::newRow("scaled time-outs") << bei60 << 0.01 << 101 << false;
        QTest::newRow("scaled, in time") << bei60 << 0.01 << 99 << true;
    }
    void spaetBestaetigt()
    {
        QFETCH(QByteArray, frame);
        QFETCH(double, faktor);
        QFETCH(int, nachMs);
        QFETCH(bool, genommen);
        MesswertParser p(faktor);
        int frames = 0;
        // The frame arrives in one read at 1000 ms; the next start nachMs later.
        for (char c : frame)
            frames += p.feed(uint8_t(c), 1000) == MesswertParser::Frame;
        for (char c : hex("FFFF"))
            frames += p.feed(uint8_t(c), 1000 + nachMs) == MesswertParser::Frame;
        QCOMPARE(frames, genommen ? 1 : 0);
        QCOMPARE(p.verworfen(), genommen ? 0 : 1);
        QCOMPARE(p.zuSpät(), genommen ? 0 : 1);
    }

    void offsetProben_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("stück");
        QTest::addColumn<QList<double>>("proben");
        // 0x01ADB0 = 110000 -> 11000.0; 0x015F90 = 90000 -> 9000.0
        const QByteArray drei = hex("FFFA01ADB0FFFA015F90FFFA01ADB0");
        QTest::newRow("whole") << drei << 0 << QList<double>{11000.0, 9000.0};
        QTest::newRow("bytewise") << drei << 1 << QList<double>{11000.0, 9000.0};
        QTest::newRow("double FF loses the frame") << hex("FFFFFA01ADB0FFFA015F90FFFA") << 0 << QList<double>{9000.0};
        QTest::newRow("wrong byte after payload") << hex("FFFA01ADB000FFFA015F90FFFA") << 0 << QList<double>{9000.0};
    }
    void offsetProben()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, stück);
        QFETCH(QList<double>, proben);
        OffsetSampleParser p;
        QList<double> got;
        füttere(p, bytes, stück, [&](std::optional<double> v) {
            if (v)
                got << *v;
        });
        QCOMPARE(got, proben);
    }

    void hebelarmMittelUndStreu()
    {
        HebelarmEingaben e{10000.0, 2.0, 1.0};   // torque = (w - 10000) / 50 * 2
        std::vector<double> w{11000, 10000, 11500, 9000};
        double rechts = -1, links = -1;
        const double m = fnc_HebelarmMittelwert(w, e, rechts, links);
        // 40, 40 (repeats), 60, -40
        QCOMPARE(w, (std::vector<double>{40, 40, 60, -40}));
        QCOMPARE(m, 25.0);
        QCOMPARE(rechts, 60.0);
        QCOMPARE(links, -40.0);
        // A first sample in the band counts as 0; a side without samples keeps its value.
        std::vector<double> w2{10000, 9000};
        rechts = 7;
        fnc_HebelarmMittelwert(w2, e, rechts, links);
        QCOMPARE(w2[0], 0.0);
        QCOMPARE(rechts, 7.0);

        const double s = fnc_HebelarmStreubreite(w, m);
        const double erwartet = std::sqrt((15.0 * 15 + 15.0 * 15 + 35.0 * 35 + 65.0 * 65) / (4.0 * 3.0));
        QCOMPARE(s, erwartet);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_HebelarmStreubreite(std::vector<double>{1.0}, 1.0));
    }

    void streuOhneUeberlauf()
    {
        // 200 samples: N (N - 1) = 39800 does not fit 16 bits; the spread must
        // still be the real one, not 0.
        std::vector<double> w(200);
        for (int i = 0; i < 200; ++i)
            w[std::size_t(i)] = (i % 2) ? 101.0 : 99.0;
        const double s = fnc_HebelarmStreubreite(w, 100.0);
        QCOMPARE(s, std::sqrt(200.0 / (200.0 * 199.0)));
        QVERIFY(s > 0);
    }

    void hebelarmUrteil_data()
    {
        QTest::addColumn<double>("mittel");
        QTest::addColumn<double>("streu");
        QTest::addColumn<int>("seite");
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("linkerRand");
        QTest::addColumn<bool>("wert");
        QTest::addColumn<bool>("streuFlag");
        // references 100 (right), -100 (left); spread limit 0.01
        QTest::newRow("invalid") << -19.999 << 0.0 << 0 << 0 << 0 << false << false;
        QTest::newRow("left edge -20") << -20.0 << 0.0 << 1 << 960000 << 3720 << true << false;
        QTest::newRow("right +0.0123") << 100.0123 << 0.0 << 2 << 147 << 3720 << false << false;
        QTest::newRow("right -0.0123") << 99.9877 << 0.0 << 2 << 148 << 3572 << false << false;
        QTest::newRow("right +0.1 red") << 100.1 << 0.0 << 2 << 1200 << 3720 << true << false;
        QTest::newRow("right 0.0999 green") << 100.0999 << 0.0 << 2 << 1198 << 3720 << false << false;
        QTest::newRow("right spread = limit passes") << 100.0 << 0.01 << 2 << 0 << 3720 << false << false;
        QTest::newRow("left spread = limit fails") << -100.0 << 0.01 << 1 << 0 << 3720 << false << true;
        // A difference whose width no int holds: bounded before the
        // conversion, far beyond the frame.
        QTest::newRow("right, 2e5 N m above") << 200100.0 << 0.0 << 2 << kHebelarmBalkenMax << 3720 << true << false;
        QTest::newRow("left, 1e300 below") << -1e300 << 0.0 << 1 << kHebelarmBalkenMax << 3720 - kHebelarmBalkenMax
                                           << true << false;
    }
    void hebelarmUrteil()
    {
        QFETCH(double, mittel);
        QFETCH(double, streu);
        QFETCH(int, seite);
        QFETCH(int, breite);
        QFETCH(int, linkerRand);
        QFETCH(bool, wert);
        QFETCH(bool, streuFlag);
        const HebelarmUrteil u = fnc_HebelarmUrteil(mittel, streu, 100.0, -100.0, 0.01);
        QCOMPARE(int(u.seite), seite);
        if (seite == 0)
            return;
        QCOMPARE(u.balkenBreite, breite);
        QCOMPARE(u.balkenLinks, linkerRand);
        QCOMPARE(u.wertGrenze, wert);
        QCOMPARE(u.rot, wert);
        QCOMPARE(u.streuGrenze, streuFlag);
    }

    void transformation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<bool>("fehler");
        QTest::newRow("W CR 5") << "W[13]5" << "W\r5" << false;
        QTest::newRow("A65B") << "A[65]B" << "AAB" << false;
        QTest::newRow("CR LF") << "[13][10]" << "\r\n" << false;
        QTest::newRow("plain") << "W050" << "W050" << false;
        QTest::newRow("unclosed") << "W[13" << "W13" << false;
        QTest::newRow("D query") << "D[13]" << "D\r" << false;
        QTest::newRow("close without open") << "W]" << "" << true;
        QTest::newRow("letters") << "W[ab]" << "" << true;
        QTest::newRow("empty pair") << "W[]" << "" << true;
        QTest::newRow("out of range") << "W[256]" << "" << true;
    }
    void transformation()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QFETCH(bool, fehler);
        if (fehler) {
            QVERIFY_THROWS_EXCEPTION(AppError, fnc_TransformationText(text));
            return;
        }
        QCOMPARE(fnc_TransformationText(text), erwartet);
    }

    void ergoAntwort_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("stück");
        QTest::addColumn<int>("stand");
        QTest::addColumn<QString>("text");
        QTest::newRow("n123") << QByteArray("n123") << 0 << int(ErgoAntwortParser::Fertig) << "123";
        QTest::newRow("n007") << QByteArray("n007") << 0 << int(ErgoAntwortParser::Fertig) << "7";
        QTest::newRow("n000") << QByteArray("n000") << 0 << int(ErgoAntwortParser::Fertig) << "0";
        QTest::newRow("with CR") << QByteArray("n123\r") << 0 << int(ErgoAntwortParser::Fertig) << "123";
        QTest::newRow("n then 060") << QByteArray("n060") << 1 << int(ErgoAntwortParser::Fertig) << "60";
        QTest::newRow("other letter") << QByteArray("x123") << 0 << int(ErgoAntwortParser::Falsch) << "000";
        QTest::newRow("letter for digit") << QByteArray("n1a3") << 0 << int(ErgoAntwortParser::Fehler) << "100";
        QTest::newRow("incomplete") << QByteArray("n1") << 0 << int(ErgoAntwortParser::Offen) << "100";
    }
    void ergoAntwort()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, stück);
        QFETCH(int, stand);
        QFETCH(QString, text);
        ErgoAntwortParser p;
        füttere(p, bytes, stück, [](auto) {});
        QCOMPARE(int(p.stand()), stand);
        QCOMPARE(p.text(), text);
    }

    void lastBefehl()
    {
        QCOMPARE(fnc_LastBefehl("0", "W000[13]"), QStringLiteral("W000[13]"));
        QCOMPARE(fnc_LastBefehl("50"), QStringLiteral("W050[13]"));
        QCOMPARE(fnc_LastBefehl("120"), QStringLiteral("W120[13]"));
        QCOMPARE(fnc_LastBefehl("", "W000[13]"), QStringLiteral("W000[13]"));
        QCOMPARE(fnc_LastBefehl("1200"), QString());
    }
};

QTEST_GUILESS_MAIN(TstRigProtokoll)
#include "tst_rigprotocol.moc"
