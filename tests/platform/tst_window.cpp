// The window lifecycle: load on first reference, Activate on first show and on
// hand-back only (and on a click for a window that takes clicks), QueryUnload
// may cancel, the opener is disabled and re-enabled.
#include "platform/messages.h"
#include "platform/ui/controls.h"
#include "platform/ui/ereignisse.h"
#include "platform/ui/window.h"
#include "platform/ui/datumsfeld.h"
#include "platform/numbers.h"
#include "support/testsupport.h"
#include "support/ui/aktivieren.h"
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QWindow>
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
// A dialog of the program's kind: a text box whose Enter moves the focus to
// the button, as the program's Enter chains do, and a command button.
struct FensterC : Fenster {
    QLineEdit* txtEingabe;
    QPushButton* pbWeiter;
    int klicks = 0;
    int verlassen = 0;   // the text box's lost-focus handler ran
    FensterC()
    {
        setObjectName("FensterC");
        txtEingabe = fnc_Feld(this, "txtEingabe");
        pbWeiter = fnc_Knopf(this, "pbWeiter", QStringLiteral("&Weiter"));
        txtEingabe->move(10, 10);
        pbWeiter->move(10, 50);
        auto* e = Ereignisse::an(txtEingabe);
        e->keyPress = [this](QKeyEvent* k) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                pbWeiter->setFocus();
        };
        e->lostFocus = [this] { ++verlassen; };
        connect(pbWeiter, &QPushButton::clicked, this, [this] { ++klicks; });
    }
};

void taste(QWidget* w, QEvent::Type art, int key, Qt::KeyboardModifiers mod, bool wiederholt)
{
    QKeyEvent e(art, key, mod, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), wiederholt);
    QApplication::sendEvent(w, &e);
}

// A, which takes clicks, loaded and shown, then B; B made the active window
// by a click into it. Whether B became active.
bool klickbaresAHinterB()
{
    FensterA& a = form<FensterA>();
    a.setKlickAktiviert(true);
    a.Show();
    FensterB& b = form<FensterB>();
    b.Show();
    return fensterAktivieren(&b);
}
}  // namespace

class TestWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;
    int programmEnde = 0;
private slots:
    // A date field whose text was edited back to what it showed keeps its
    // date without a message, also in a short-date format with a letter
    // (Bulgarian "d.MM.yyyy 'г'.", which no typed date is read in): a key
    // that changes nothing, then Tab.
    void datumsfeldUnveraendert_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("German") << "de_DE";
        QTest::newRow("Bulgarian, a letter in the format") << "bg_BG";
    }
    void datumsfeldUnveraendert()
    {
        QFETCH(QString, locale);
        fnc_SetRegionalLocale(QLocale(locale));
        auto zurück = qScopeGuard([] { fnc_ResetRegionalLocale(); });
        QWidget w;
        auto* f = fnc_DatumsFeld(&w, "dtpDatum", 1);
        auto* danach = new QLineEdit(&w);
        f->setDate(QDate(2026, 12, 15));
        int abgewiesen = 0;
        f->beiUngültig = [&](const QString&) { ++abgewiesen; };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString vorher = f->text();
        f->setFocus();
        QTRY_VERIFY(f->hasFocus());
        QTest::keyClick(f, Qt::Key_End);
        QTest::keyClick(f, Qt::Key_X);   // not taken: the text stays as it was
        QVERIFY(f->tippt());
        QCOMPARE(f->text(), vorher);
        QTest::keyClick(f, Qt::Key_Tab);
        QTest::qWait(20);
        QCOMPARE(abgewiesen, 0);
        QCOMPARE(f->date(), QDate(2026, 12, 15));
        QCOMPARE(f->text(), vorher);
        Q_UNUSED(danach);
    }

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

    // Enter and Return press the focused command button of any window, once
    // per press; other keys with it, and a key held down, press nothing more.
    void enterDruecktKnopf_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("wiederholt");
        QTest::addColumn<bool>("standard");
        QTest::addColumn<int>("klicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << false << 1;
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << false << 1;
        QTest::newRow("held down") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << false << 0;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << false << 0;
        QTest::newRow("a default button, once") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << true << 1;
        QTest::newRow("Space, as before") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << false << 1;
    }
    void enterDruecktKnopf()
    {
        QFETCH(int, key);
        QFETCH(int, mod);
        QFETCH(bool, wiederholt);
        QFETCH(bool, standard);
        FensterC& f = form<FensterC>();
        f.Show();
        QVERIFY(fensterAktivieren(&f));
        if (standard) {
            f.pbWeiter->setAutoDefault(true);
            f.pbWeiter->setDefault(true);
        }
        f.pbWeiter->setFocus();
        QTRY_VERIFY(f.pbWeiter->hasFocus());
        taste(f.pbWeiter, QEvent::KeyPress, key, Qt::KeyboardModifiers(mod), wiederholt);
        taste(f.pbWeiter, QEvent::KeyRelease, key, Qt::KeyboardModifiers(mod), wiederholt);
        QTEST(f.klicks, "klicks");
    }

    // Enter in a text box whose handler moves the focus to the button presses
    // nothing: the next Enter does.
    void enterImTextfeldDruecktNichts()
    {
        FensterC& f = form<FensterC>();
        f.Show();
        QVERIFY(fensterAktivieren(&f));
        f.txtEingabe->setFocus();
        QTRY_VERIFY(f.txtEingabe->hasFocus());
        QTest::keyClick(f.txtEingabe, Qt::Key_Return);
        QVERIFY(f.pbWeiter->hasFocus());
        QCOMPARE(f.klicks, 0);
        QTest::keyClick(f.pbWeiter, Qt::Key_Return);
        QCOMPARE(f.klicks, 1);
        // A disabled window's button takes no key.
        f.pbWeiter->setEnabled(false);
        QTest::keyClick(f.pbWeiter, Qt::Key_Return);
        QCOMPARE(f.klicks, 1);
    }

    // A window opened from another stays above it (its transient parent is
    // its opener, not the program's hidden leader window), also when the
    // opener is shown again; when the opener goes, it stays above the opener's
    // own opener. A hidden window stays above nothing.
    void fensterBleibtUeberDemOeffner()
    {
        FensterA& a = form<FensterA>();
        a.Show();
        QVERIFY(a.windowHandle());
        QCOMPARE(a.windowHandle()->transientParent(), nullptr);   // the first window has no opener
        a.setEnabled(false);
        FensterB& b = form<FensterB>();
        b.Show();
        QCOMPARE(b.windowHandle()->transientParent(), a.windowHandle());
        FensterC& c = form<FensterC>();
        c.Show();
        QCOMPARE(c.windowHandle()->transientParent(), b.windowHandle());
        a.Show();   // raised again
        QCOMPARE(b.windowHandle()->transientParent(), a.windowHandle());
        QVERIFY(b.Unload());
        QCOMPARE(c.windowHandle()->transientParent(), a.windowHandle());
        c.Hide();
        QCOMPARE(c.windowHandle()->transientParent(), nullptr);
        // Shown again later, from the window active then.
        a.setEnabled(true);
        QCOMPARE(Fenster::activeWindow(), &a);
        form<FensterB>().Show();
        QCOMPARE(form<FensterB>().windowHandle()->transientParent(), a.windowHandle());
    }

    // An opener hidden and shown again from the window it had opened stays
    // above that window, which no longer stays above it: no window ends up
    // above itself (asking such a window whether it is active never returns).
    void keinKreisUeberDenOeffnern()
    {
        FensterA& a = form<FensterA>();
        a.Show();
        FensterB& b = form<FensterB>();
        b.Show();
        QCOMPARE(b.windowHandle()->transientParent(), a.windowHandle());
        a.Hide();
        QCOMPARE(Fenster::activeWindow(), &b);
        QCOMPARE(b.windowHandle()->transientParent(), nullptr);
        a.Show();
        QCOMPARE(a.windowHandle()->transientParent(), b.windowHandle());
        int tiefe = 0;
        for (QWindow* p = a.windowHandle()->transientParent(); p && tiefe < 5; p = p->transientParent(), ++tiefe)
            QVERIFY(p != a.windowHandle());
        QCOMPARE(tiefe, 1);
        (void)a.windowHandle()->isActive();
    }

    // The focus events of a window above its disabled opener reach its
    // controls once it is the active window: its text box's lost-focus
    // handler runs when the focus moves on.
    void fokusImFensterUeberDemOeffner()
    {
        FensterA& a = form<FensterA>();
        a.Show();
        QVERIFY(fensterAktivieren(&a));
        a.setEnabled(false);
        FensterC& c = form<FensterC>();
        c.Show();
        QCOMPARE(c.windowHandle()->transientParent(), a.windowHandle());
        QVERIFY(fensterAktivieren(&c));
        c.txtEingabe->setFocus();
        QVERIFY(c.txtEingabe->hasFocus());
        c.pbWeiter->setFocus();
        QCOMPARE(c.verlassen, 1);
    }

    // A window that takes clicks runs its Activate once when a click makes
    // it active from another of the program's windows (after the click's
    // event); the program's own activation of a window is not repeated by
    // the window system's, and a window that does not take clicks runs
    // nothing.
    void klickAktiviert()
    {
        QVERIFY(klickbaresAHinterB());
        FensterA& a = form<FensterA>();
        FensterB& b = form<FensterB>();
        QTest::qWait(50);
        QCOMPARE(protokoll, (std::vector<QString>{"A.Load", "A.Activate", "B.Load", "B.Activate"}));
        protokoll.clear();
        QVERIFY(fensterAktivieren(&a));
        QTRY_COMPARE(protokoll, std::vector<QString>{"A.Activate"});
        QCOMPARE(Fenster::activeWindow(), &a);
        QCOMPARE(Fenster::shownWindows().back(), &a);
        QVERIFY(fensterAktivieren(&b));
        QTest::qWait(50);
        QCOMPARE(protokoll, std::vector<QString>{"A.Activate"});
    }

    // The window system makes a window that takes clicks the active one, and
    // it is no click into it from another of the program's windows: it comes
    // back from its own message box (closed, or left open beside it), it is
    // disabled (a notice of the program's is open over it), or the program
    // comes back from another application straight into it, even when
    // another of the program's windows was the active one before. A click
    // from another of the program's windows afterwards is an activation again.
    void keineKlickAktivierung_data()
    {
        QTest::addColumn<int>("fall");
        QTest::newRow("back from its own message box") << 0;
        QTest::newRow("back from its own message box left open") << 1;
        QTest::newRow("a click into a disabled window") << 2;
        QTest::newRow("from another application, the window active before") << 3;
        QTest::newRow("from another application, another window active before") << 4;
    }
    void keineKlickAktivierung()
    {
        QFETCH(int, fall);
        QVERIFY(klickbaresAHinterB());
        FensterA& a = form<FensterA>();
        FensterB& b = form<FensterB>();
        // The window is the active one, after a click into it.
        if (fall != 2 && fall != 4) {
            QVERIFY(fensterAktivieren(&a));
            QTRY_COMPARE(protokoll.back(), QString("A.Activate"));
        }
        QTest::qWait(20);
        protokoll.clear();
        QMessageBox box(QMessageBox::Information, "T", "Hallo", QMessageBox::Ok, &a);
        switch (fall) {
        case 0:
        case 1:
            box.setWindowModality(fall == 0 ? Qt::WindowModal : Qt::NonModal);
            box.show();
            QVERIFY(fensterAktivieren(&box));
            if (fall == 0)
                box.close();
            break;
        case 2:
            a.setEnabled(false);
            break;
        default:
            // The program's windows lose the activation to another application.
            QApplication::setActiveWindow(nullptr);
            QTRY_VERIFY(!QApplication::activeWindow());
            break;
        }
        if (fall >= 3) {
            // Back, straight into the window, as the window system hands it over.
            QApplication::setActiveWindow(&a);
            QTRY_COMPARE(QApplication::activeWindow(), &a);
        } else {
            QVERIFY(fensterAktivieren(&a));
        }
        QTest::qWait(50);
        QCOMPARE(protokoll, std::vector<QString>{});
        box.close();
        a.setEnabled(true);
        QVERIFY(fensterAktivieren(&b));
        QVERIFY(fensterAktivieren(&a));
        QTRY_COMPARE(protokoll, std::vector<QString>{"A.Activate"});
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
