// The window lifecycle: load on first reference, Activate on first show and on
// hand-back only, QueryUnload may cancel, the opener is disabled and re-enabled.
#include "platform/messages.h"
#include "platform/ui/window.h"
#include "support/testsupport.h"
#include <QPushButton>
#include <QtTest>

namespace {
std::vector<QString> protokoll;

struct FensterA : Fenster {
    FensterA() { setObjectName("FensterA"); auto* b = new QPushButton(this); b->setObjectName("pbOK"); }
    void Form_Load() override { protokoll.push_back("A.Load"); }
    void Form_Activate() override { protokoll.push_back("A.Activate"); }
    void Form_QueryUnload(bool& cancel) override
    {
        protokoll.push_back("A.QueryUnload");
        cancel = MsgBox("Beenden?", mb::YesNo | mb::Question, "T") == mb::No;
    }
    void Form_Unload(bool&) override { protokoll.push_back("A.Unload"); }
};
struct FensterB : Fenster {
    FensterB() { setObjectName("FensterB"); }
    void Form_Load() override { protokoll.push_back("B.Load"); }
    void Form_Activate() override { protokoll.push_back("B.Activate"); }
    void Form_Unload(bool&) override { protokoll.push_back("B.Unload"); }
};
}  // namespace

class TestWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;
    int programmEnde = 0;
private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        protokoll.clear();
        programmEnde = 0;
        Fenster::setProgramEndHandler([this] { ++programmEnde; });
    }
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        env.reset();
    }

    void readingAControlLoadsTheWindowOnce()
    {
        QVERIFY(!istGeladen<FensterA>());
        QVERIFY(form<FensterA>().control<QPushButton>("pbOK"));
        form<FensterA>();
        QCOMPARE(protokoll, std::vector<QString>{"A.Load"});
        QVERIFY_THROWS_EXCEPTION(AppError, form<FensterA>().control("fehlt"));
    }

    void activateOnFirstShowAndOnHandBackOnly()
    {
        form<FensterA>().Show();
        // The opener disables itself, as the program's windows do.
        form<FensterA>().setEnabled(false);
        form<FensterB>().Show();
        // A message box does not activate anything.
        MsgBox("Hallo");
        // Showing an already active window again does not activate it again.
        form<FensterB>().Show();
        form<FensterA>().setEnabled(true);
        QVERIFY(form<FensterB>().Unload());
        const std::vector<QString> erwartet{"A.Load", "A.Activate", "B.Load", "B.Activate", "B.Unload",
                                           "A.Activate"};
        QCOMPARE(protokoll, erwartet);
        QCOMPARE(Fenster::activeWindow(), &form<FensterA>());
    }

    void windowSystemActivationDoesNotRunActivate()
    {
        form<FensterA>().Show();
        protokoll.clear();
        QEvent ev(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&form<FensterA>(), &ev);
        form<FensterA>().activateWindow();
        QCoreApplication::processEvents();
        QVERIFY(protokoll.empty());
    }

    void queryUnloadCanCancel()
    {
        form<FensterA>().Show();
        env->msg().answer(mb::No);
        QVERIFY(!form<FensterA>().Unload());
        QVERIFY(istGeladen<FensterA>());
        env->msg().answer(mb::Yes);
        form<FensterA>().close();   // the close box runs the same path
        QVERIFY(!istGeladen<FensterA>());
        QCOMPARE(env->msg().count(), 2);
        QCOMPARE(env->msg().last().style, mb::YesNo | mb::Question);
    }

    void programEndsWhenTheLastWindowIsGone()
    {
        form<FensterA>().Show();
        form<FensterB>().Show();
        env->msg().answer(mb::Yes);
        form<FensterA>().Unload();
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, 0);
        form<FensterB>().Unload();
        // A window that unloads and shows the next one in the same event keeps the program.
        form<FensterB>().Show();
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, 0);
        form<FensterB>().Unload();
        QCoreApplication::processEvents();
        QCOMPARE(programmEnde, 1);
    }

    void reloadAfterUnloadRunsLoadAgain()
    {
        form<FensterB>().Show();
        form<FensterB>().Unload();
        form<FensterB>();
        QCOMPARE(std::count(protokoll.begin(), protokoll.end(), QString("B.Load")), 2);
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
