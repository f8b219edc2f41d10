// The ergometer test window against a pseudo-terminal on port 2: the raw
// reply as hex, the speed read from it (the window leaves out the reply's last
// byte), the send buttons and the number button.
// Runs under locale: C.UTF-8
#include "devices/frmTest.h"
#include "devices/rigports.h"
#include "platform/waits.h"
#include "kernel/state.h"
#include "support/pty_paar.h"
#include "support/testsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
// A test folder with a pseudo-terminal as port 2.
struct Bühne {
    // The test folder; its message service records every box the window shows, which antwortLesen,
    // antwortOhneDaten and senden read back through env.msg().
    TestUmgebung env{0.05};
    PtyPaar pty;
    // True only when the pseudo-terminal opened and was linked as port 2; each test checks it
    // first, and aufbau and antwortLesen show pty.fehler() when it fails.
    bool ok = false;
    Bühne()
    {
        ok = pty.ok() && pty.verlinkeAlsPort(2);
        gSprache = 1;
        // Port 2's object is closed, then set to number 2 at 4800 baud, no parity, 8 data bits, 1
        // stop bit; the window opens it when loaded, as aufbau checks.
        MSComm2().setPortOpen(false);
        MSComm2().setCommPort(2);
        MSComm2().setSettings("4800,N,8,1");
    }
    ~Bühne()
    {
        // Windows are unloaded first, then the port is closed and set back to number 4, so the
        // next test's Bühne starts from a closed port.
        Fenster::unloadAll();
        MSComm2().setPortOpen(false);
        MSComm2().setCommPort(4);
    }
    // Writes the reply and waits until the port has it.
    bool antwort(const QByteArray& bytes)
    {
        // Returns false if the write fails; otherwise it waits up to 10 s for the input buffer to
        // hold at least as many bytes as were written, so the click that follows reads the whole
        // reply.
        if (!pty.schreibe(bytes))
            return false;
        return QTest::qWaitFor([&] { return MSComm2().InBufferCount() >= bytes.size(); }, 10000);
    }
};
}  // namespace

class TstErgometerFenster : public QObject {
    Q_OBJECT
private slots:
    // An empty program-end handler, so unloading windows inside the test runs no end action.
    void initTestCase() { Fenster::setProgramEndHandler([] {}); }

    void aufbau()
    {
        // Each test builds its own Bühne, so the link and port settings are undone when the test
        // returns.
        Bühne b;
        QVERIFY2(b.ok, qPrintable(b.pty.fehler()));
        frmTest& f = form<frmTest>();
        QVERIFY(MSComm2().PortOpen());   // opened by the load
        QCOMPARE(f.windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(f.pbSave->text(), QStringLiteral("Antwort"));
        QCOMPARE(f.pbok->text(), QStringLiteral("Command1"));
        QCOMPARE(f.pbNullLeistung->text(), QStringLiteral("Nulleistung senden"));
        QCOMPARE(f.Label2->text(), QStringLiteral("Label2"));
        QVERIFY(f.Frame1->title().isEmpty());
        QCOMPARE(f.lbSSCode->parentWidget(), static_cast<QWidget*>(f.Frame1));
        QCOMPARE(f.Label1->parentWidget(), static_cast<QWidget*>(f.Frame1));
        QCOMPARE(f.DBGrid1->rowCount(), 0);
        // exit closes the window, not the port.
        f.pbexit->click();
        QVERIFY(!istGeladen<frmTest>());
        QVERIFY(MSComm2().PortOpen());
    }

    void antwortLesen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("meldung");
        // Rows with a leading n show "Drehzahl angekommen" and no box; for example, "n123" without
        // CR loses its final '3', so the box reads 120, not 123.
        QTest::newRow("with CR") << QByteArray("n123\r") << "6E3132330D" << "123" << "Drehzahl angekommen" << "";
        QTest::newRow("four bytes") << QByteArray("n123") << "6E313233" << "120" << "Drehzahl angekommen" << "";
        QTest::newRow("n alone") << QByteArray("n") << "6E" << "0" << "Drehzahl angekommen" << "";
        // A first byte other than n leaves "000" in the box, an empty label and the transmission
        // error box.
        QTest::newRow("other first byte") << QByteArray("x123\r") << "783132330D" << "000" << ""
                                          << "Fehler bei Übertragung der Drehzahl!";
    }
    void antwortLesen()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, hex);
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(QString, meldung);
        Bühne b;
        QVERIFY2(b.ok, qPrintable(b.pty.fehler()));
        frmTest& f = form<frmTest>();
        // "alt" is placed in the box first, so a read that does not overwrite it can be seen.
        f.txtSSCode->setText("alt");
        QVERIFY(b.antwort(antwort));
        f.pbSave->click();
        QCOMPARE(f.Label1->text(), hex);
        QCOMPARE(f.txtSSCode->text(), box);
        QCOMPARE(f.lbSSCode->text(), label);
        if (meldung.isEmpty()) {
            QCOMPARE(b.env.msg().count(), 0);
        } else {
            QCOMPARE(b.env.msg().last().prompt, meldung);
            QCOMPARE(b.env.msg().last().title, QStringLiteral("Übertragungsfehler"));
        }
    }

    void antwortOhneDaten()
    {
        Bühne b;
        QVERIFY(b.ok);
        frmTest& f = form<frmTest>();
        f.txtSSCode->setText("alt");
        // Nothing was written to the pseudo-terminal, so the click finds an empty buffer and the
        // text box keeps "alt".
        f.pbSave->click();
        QCOMPARE(b.env.msg().last().prompt, QStringLiteral("Keine Kommunikation mit dem Ergometer!!"));
        QCOMPARE(b.env.msg().last().title, QStringLiteral("Fehlermeldung"));
        QCOMPARE(f.txtSSCode->text(), QStringLiteral("alt"));
        QCOMPARE(f.Label1->text(), QString());
    }

    void senden()
    {
        Bühne b;
        QVERIFY(b.ok);
        frmTest& f = form<frmTest>();
        // An empty box sends the carriage return alone.
        f.pbSend->click();
        // lies waits up to 10 s for exactly the given number of bytes, so each send is checked on
        // its own.
        QCOMPARE(b.pty.lies(1, 10000), QByteArray("\r"));
        f.txtSSCode->setText("D");
        f.pbSend->click();
        QCOMPARE(b.pty.lies(2, 10000), QByteArray("D\r"));
        f.pbLeistung->click();
        QCOMPARE(b.pty.lies(5, 10000), QByteArray("W200\r"));
        // Called directly rather than through a button; it sends W000 where pbLeistung sent W200.
        f.fnc_SendNullLeistung();
        QCOMPARE(b.pty.lies(5, 10000), QByteArray("W000\r"));
        // An invalid code: the window's own report, nothing on the wire.
        f.txtSSCode->setText("W]");
        f.pbSend->click();
        QVERIFY(b.env.msg().last().prompt.startsWith("Fehler 1003 -  5 "));
        // liesAlles(50) returns whatever arrives within 50 ms; an empty result shows the invalid
        // code was never written.
        QCOMPARE(b.pty.liesAlles(50), QByteArray());
    }

    void zahlImText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("zahl");
        QTest::newRow("leading number") << "12abc" << "12";
        QTest::newRow("none") << "abc" << "0";
        QTest::newRow("decimal") << "1.5x" << "1.5";
    }
    void zahlImText()
    {
        QFETCH(QString, text);
        QFETCH(QString, zahl);
        Bühne b;
        QVERIFY(b.ok);
        frmTest& f = form<frmTest>();
        f.txtSSCode->setText(text);
        // pbok shows the number at the start of the box in Label1: "12abc" gives 12, "1.5x" gives
        // 1.5, and text with no leading number gives 0.
        f.pbok->click();
        QCOMPARE(f.Label1->text(), zahl);
    }
};

QTEST_MAIN(TstErgometerFenster)
#include "tst_ergometerwindow.moc"
