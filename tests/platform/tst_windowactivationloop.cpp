// A window closed inside a loop of its own activation (the measuring
// window's cycle runs inside its activation and lets the close box through):
// it is destroyed once the activation has returned, never under it, however
// the showing was reached (straight from the caller, from an event, from an
// event inside a running event loop).
#include "platform/ui/window.h"
#include "platform/waits.h"
#include "support/testsupport.h"
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {
bool inSchleife = false;
bool gelöschtInSchleife = false;

// Its first activation waits (letting events through) until it has been
// closed by its close box, and a little longer.
struct Schleifenfenster : Fenster {
    Schleifenfenster()
    {
        setObjectName("Schleifenfenster");
        setWindowTitle("S");
    }
    ~Schleifenfenster() override { gelöschtInSchleife = gelöschtInSchleife || inSchleife; }
    void Form_Activate() override
    {
        inSchleife = true;
        QTimer::singleShot(20, [] {
            if (istGeladen<Schleifenfenster>())
                form<Schleifenfenster>().close();
        });
        warteBis([] { return !istGeladen<Schleifenfenster>(); }, 2000);
        pause(50);
        inSchleife = false;
    }
};
}  // namespace

class TstWindowActivationLoop : public QObject {
    Q_OBJECT
private slots:
    void geschlossenInDerAktivierung_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("shown by the caller") << 0;
        QTest::newRow("shown from an event") << 1;
        QTest::newRow("shown from an event in an event loop") << 2;
    }
    void geschlossenInDerAktivierung()
    {
        QFETCH(int, art);
        TestUmgebung env;
        Fenster::setProgramEndHandler([] {});
        inSchleife = false;
        gelöschtInSchleife = false;
        QPointer<Fenster> f = &form<Schleifenfenster>();
        bool gezeigt = false;
        auto zeigen = [&] {
            form<Schleifenfenster>().Show();
            gezeigt = true;
        };
        if (art == 0)
            zeigen();
        else
            QTimer::singleShot(0, zeigen);
        if (art == 2) {
            QEventLoop schleife;
            QTimer prüfen;
            QObject::connect(&prüfen, &QTimer::timeout, [&] {
                if (gezeigt && f.isNull())
                    schleife.quit();
            });
            QTimer::singleShot(5000, &schleife, &QEventLoop::quit);
            prüfen.start(10);
            schleife.exec();
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(gezeigt && f.isNull(), 10000);
        }
        QVERIFY(gezeigt);
        QVERIFY(!gelöschtInSchleife);
        QVERIFY(f.isNull());
        QVERIFY(!istGeladen<Schleifenfenster>());
        Fenster::setProgramEndHandler({});
    }
};

QTEST_MAIN(TstWindowActivationLoop)
#include "tst_windowactivationloop.moc"
