// What the technician sees of the windows themselves, on a small screen
// (800 x 600, as a simple virtual display has): titles shown whole, no control
// box where a window has none, windows placed inside the screen.
#include "support/ui/fensterbuehne.h"
#include "platform/ui/bildschirm.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/qtmessages.h"
#include "platform/ui/window.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "shell/frmMeldung1.h"
#include "shell/frmMotorDrehR.h"
#include "shell/frmSplash.h"
#include "kernel/state.h"
#include "shell/ui/runningin.h"
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

namespace {
constexpr int kBildBreite = 800;
constexpr int kBildHöhe = 600;

// The width a title bar needs at the least: the title in a bold font, the
// window icon and a close button.
int titelMindestens(const QString& titel)
{
    QFont f = QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(titel) + 100;
}

QRect bildschirm() { return QGuiApplication::primaryScreen()->availableGeometry(); }
}  // namespace

class TestFensterbild : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void initTestCase()
    {
        Fenster::setProgramEndHandler([] {});
        QCOMPARE(bildschirm().size(), QSize(kBildBreite, kBildHöhe));
    }
    void init() { env = std::make_unique<TestUmgebung>(); }
    void cleanup()
    {
        Fenster::unloadAll();
        if (HilfeFenster* f = fnc_HilfeFenster())
            f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        env.reset();
    }

    // The direction dialog shows its whole caption ("Drehr… Motors" before).
    void richtungsdialogTitel_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("titel");
        QTest::newRow("de") << 1 << "Drehrichtung des Motors";
        QTest::newRow("en") << 2 << "Direction Of Rotation Of The Motor";
        QTest::newRow("design caption") << 0 << "Drehrichtung des Motors";
    }
    void richtungsdialogTitel()
    {
        QFETCH(int, sprache);
        QFETCH(QString, titel);
        gSprache = sprache;
        frmMotorDrehR& f = form<frmMotorDrehR>();
        f.Show();
        QCOMPARE(f.windowTitle(), titel);
        QVERIFY2(f.width() >= titelMindestens(titel),
                 qPrintable(QString("%1 < %2").arg(f.width()).arg(titelMindestens(titel))));
        QVERIFY(bildschirm().contains(f.frameGeometry()));
    }

    // The failed Motor AUS against a silent rig, with the real message boxes:
    // its error box is titled "Motor Off" and wide enough to show it whole.
    void motorAusFehlerbox()
    {
        FensterBühne b(0.02, true);
        QVERIFY(b.ok);
        gSprache = 2;
        form<frmDesktop>().Show();
        gAppAktiv = kWahr;
        gMotorEin = kWahr;
        gDrehrichtung = kDrehrichtungRechts;
        b.sim.faults(RigSimulator::Port::Rig).silent = true;
        setMessageService(std::make_shared<QtMessages>([] { return int(gSprache); }));
        struct Box {
            QString titel, text;
            int breite;
        };
        QVector<Box> boxen;
        QTimer antworter;
        connect(&antworter, &QTimer::timeout, [&] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!m || !m->isVisible())
                return;
            boxen.push_back({m->windowTitle(), m->text(), m->width()});
            m->buttons().constFirst()->click();
        });
        antworter.start(10);
        QVERIFY(!fnc_pbMotaus_Click());
        antworter.stop();
        QVERIFY(!boxen.isEmpty());
        const Box& letzte = boxen.constLast();
        QCOMPARE(letzte.titel, QStringLiteral("Motor Off"));
        QCOMPARE(letzte.text, QStringLiteral("Error"));
        QVERIFY2(letzte.breite >= titelMindestens(letzte.titel),
                 qPrintable(QString("%1 < %2").arg(letzte.breite).arg(titelMindestens(letzte.titel))));
        for (const Box& x : boxen)
            QVERIFY2(x.breite >= titelMindestens(x.titel), qPrintable(x.titel));
    }

    // The splash and the end-of-running-in notice have no control box: the
    // window manager draws no title bar for them at all. They open in the
    // middle of the screen; the notice draws its caption itself.
    void ohneKontrollfeld_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("splash") << "frmSplash";
        QTest::newRow("notice") << "frmMeldung1";
    }
    void ohneKontrollfeld()
    {
        QFETCH(QString, fenster);
        Fenster* f = nullptr;
        if (fenster == "frmSplash")
            f = &form<frmSplash>();
        else
            f = &form<frmMeldung1>();
        f->Show();
        QVERIFY(f->isVisible());
        QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!(f->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(f->windowFlags() & Qt::WindowSystemMenuHint));
        const QPoint mitte = bildschirm().center();
        const QPoint fensterMitte = f->frameGeometry().center();
        QVERIFY2((mitte - fensterMitte).manhattanLength() <= 4,
                 qPrintable(QString("%1,%2").arg(fensterMitte.x()).arg(fensterMitte.y())));
        if (fenster == "frmMeldung1") {
            auto& m = form<frmMeldung1>();
            QCOMPARE(m.windowTitle(), QStringLiteral("Meldung"));
            QVERIFY(m.laTitel->isVisible());
            QCOMPARE(m.laTitel->text(), QStringLiteral("Meldung"));
            QVERIFY(m.laTitel->geometry().top() < m.laMeldung1->geometry().top());
        }
    }

    // The help window opens inside the screen with room for its title bar
    // (720 x 600 did not fit on 800 x 600).
    void hilfeImBildschirm()
    {
        gSprache = 1;
        fnc_HilfeZeigen(gSprache);
        HilfeFenster* f = fnc_HilfeFenster();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        const QRect außen = f->frameGeometry();
        QVERIFY2(bildschirm().contains(außen), qPrintable(QString("%1,%2 %3x%4")
                                                             .arg(außen.x())
                                                             .arg(außen.y())
                                                             .arg(außen.width())
                                                             .arg(außen.height())));
        QVERIFY(außen.height() + 30 <= bildschirm().height());
        QVERIFY(f->width() >= 400);
        QVERIFY(f->height() >= 400);
    }

    // Where a window goes: a window that fits keeps place and size; one that
    // sticks out is moved in; one larger than the screen is made smaller.
    void insBild_data()
    {
        QTest::addColumn<QRect>("fenster");
        QTest::addColumn<QRect>("ergebnis");
        QTest::newRow("fits") << QRect(100, 100, 300, 200) << QRect(100, 100, 300, 200);
        QTest::newRow("too tall") << QRect(40, 0, 720, 600) << QRect(40, 30, 720, 565);
        QTest::newRow("right and below") << QRect(700, 500, 300, 200) << QRect(495, 395, 300, 200);
        QTest::newRow("left and above") << QRect(-50, -20, 300, 200) << QRect(5, 30, 300, 200);
        QTest::newRow("larger than the screen") << QRect(0, 0, 1000, 900) << QRect(5, 30, 790, 565);
    }
    void insBild()
    {
        QFETCH(QRect, fenster);
        QTEST(fnc_InsBild(fenster, QMargins(5, 30, 5, 5), QRect(0, 0, 800, 600)), "ergebnis");
    }
};

int main(int argc, char* argv[])
{
    // A small screen for the offscreen platform.
    const QString datei = QDir::temp().filePath(QStringLiteral("tamrix_fensterbild_%1.json").arg(QCoreApplication::applicationPid()));
    {
        QFile f(datei);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("{\"screens\":[{\"name\":\"klein\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                                   "\"logicalDpi\":96}]}")
                        .arg(kBildBreite)
                        .arg(kBildHöhe)
                        .toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + datei).toUtf8());
    int rc = 0;
    {
        QApplication app(argc, argv);
        TestFensterbild t;
        QTEST_SET_MAIN_SOURCE_PATH
        rc = QTest::qExec(&t, argc, argv);
    }
    QFile::remove(datei);
    return rc;
}

#include "tst_windowlayout.moc"
