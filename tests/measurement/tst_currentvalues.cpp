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
#include "support/messdaten.h"
#include "support/ui/fensterbuehne.h"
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
    Blick blick;
    bool blickFällig = false;
    QElapsedTimer seitLücke;
    // The moment to look, from the beginning of the hold: halfway between
    // the overdue moment (one period before the hold began, the last frame
    // taken) and the held frame; before it when it is never overdue.
    const double lückeMs = perioden * periodeMs;
    const double wacheMs = 18000 * kFaktor;
    const double blickNachMs = nachWache ? (wacheMs - periodeMs + lückeMs) / 2
                               : periodeMs + lückeMs > überfälligMs ? (überfälligMs - periodeMs + lückeMs) / 2
                                                                   : 0.8 * lückeMs;
    b.sim.setEventCallback([&](const QString& e) {
        if (e.contains("holds frame")) {
            b.sim.setErgoLoad(neu);
            seitLücke.start();
            QTimer* t = new QTimer(qApp);
            t->setSingleShot(true);
            t->setTimerType(Qt::PreciseTimer);
            QObject::connect(t, &QTimer::timeout, [&blickFällig, t] {
                blickFällig = true;
                t->deleteLater();
            });
            t->start(int(std::lround(blickNachMs)));
        }
    });
    fnc_MessenZeigen();
    int phase = 0;
    QElapsedTimer seitStart;
    seitStart.start();
    int wacheVorBlick = -1;
    bool altGespeichertNachWechsel = false;
    Treiber treiber([&] {
        frmMessen* m = imFenster();
        if (!m)
            return false;
        if (verwerfen && b.sim.framesDamaged() >= 1 && b.sim.ergoLoad() != neu)
            b.sim.setErgoLoad(neu);
        const bool blickJetzt = verwerfen ? (phase == 0 && grau(*m) && !m->txtIST_P_tamrix->text().isEmpty())
                                          : (phase == 0 && blickFällig);
        if (blickJetzt) {
            phase = 1;
            blick = {true, grau(*m), m->pbSpeichern->isEnabled(), werte(*m)};
            wacheVorBlick = gefragt(b, "Keine Daten bei ca. 3 x 6 Runden!");
            if (art == 2)
                m->txtIST_n_ergom->setText(QString::number(drehzahl));
            blick.speicherbar = blick.speicherbar || m->pbSpeichern->isEnabled();
            if (m->pbSpeichern->isEnabled()) {
                phase = 2;
                m->pbSpeichern->click();
            }
            return false;
        }
        if (phase == 1 && m->isEnabled() && m->pbSpeichern->isEnabled()) {
            // The first values storable after the look.
            altGespeichertNachWechsel = m->txtIST_P_tamrix->text().startsWith(QString::number(alt));
            phase = 2;
            m->pbSpeichern->click();
            return false;
        }
        if (phase == 2 && beiSchritt2Beenden(*m, phase))
            return true;
        // A store that never came: the row ends, and says so below.
        if (seitStart.elapsed() > 20000) {
            m->Unload();
            return true;
        }
        return false;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 30000);
    QVERIFY(blick.gesehen);
    if (nachWache)
        QCOMPARE(wacheVorBlick, 1);
    QTEST(blick.grau, "grauImBlick");
    QTEST(blick.speicherbar, "speicherbarImBlick");
    if (alt != neu)
        QVERIFY2(!altGespeichertNachWechsel, qPrintable(gespeichert()));
    QTEST(gespeichert(), "gespeichert");
    QTEST(gefragt(b, "Keine Daten bei ca. 3 x 6 Runden!"), "keineDaten");
    b.sim.setEventCallback({});
}

// The rig forms its power itself: the frame FF FF 17 70 09 C4 00 75 30 shows
// 60,00 1/min, 25,00 N m and 300,00 W, and the step stores them.
void TstCurrentValues::eigeneLeistung()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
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
