// The rig's port fails while the measuring window measures (the simulator
// ends mid-step, the motor turning): the inspector gets one message, the
// warning that the motor may still turn with what to do, in the program's
// language; the receiver and the cycle that run into the closed port add no
// box of their own.
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/waits.h"
#include "support/zeitbuch.h"
#include "support/messdaten.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/treiber.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace {
constexpr double kFaktor = 0.02;

bool protokollWählen()
{
    if (istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible()) {
        form<frmProtokollNr>().txtNeu->setText("Portausfall");
        form<frmProtokollNr>().pbOK->click();
        return true;
    }
    return false;
}

// The rows of the chosen protocol in the working table.
int protokollZeilen()
{
    return gDatenbank
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM Protokoll_temp WHERE ProtokollID = ?1"), {gProtokollID})
        .toInt();
}
}  // namespace

class TstRigPortMessage : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void eineMeldungJeAusfall_data();
    void eineMeldungJeAusfall();
};

void TstRigPortMessage::eineMeldungJeAusfall_data()
{
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("anfang");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QString>("befehl");
    QTest::newRow("deutsch") << 1
                             << "Die Verbindung zum Prüfstand ist unterbrochen.\r"
                                "Der Zustand des Motors ist unbekannt: er kann noch drehen!\r"
                                "Bitte schalten Sie den Motor am Prüfstand aus"
                             << "Kommunikationsfehler"
                             << "Error 5007- 8002 Die Schnittstelle COM1 zum Prüfstand lässt sich nicht öffnen.\r"
                                "Bitte prüfen Sie das Kabel zum Prüfstand und die Schnittstellenparameter.";
    QTest::newRow("englisch") << 2
                              << "The connection to the rig is lost.\r"
                                 "The state of the motor is unknown: it may still be turning!\r"
                                 "Please switch the motor off at the rig"
                              << "Communication Error"
                              << "Error 5007- 8002 The interface COM1 to the rig cannot be opened.\r"
                                 "Please check the cable to the rig and the interface parameters.";
}

void TstRigPortMessage::eineMeldungJeAusfall()
{
    QFETCH(int, sprache);
    QFETCH(QString, anfang);
    QFETCH(QString, titel);
    QFETCH(QString, befehl);
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    // The step is set up at the rig that answers with the program's own
    // time-outs, so that a busy machine does not run out its echo wait; the
    // watch runs at this test's scale again before the rig goes.
    b.volleFristen();
    fnc_MessTestdatenAnlegen();
    gSprache = sprache;
    fnc_MessenZeigen();
    int phase = 0;
    bool protokollGewählt = false;
    QElapsedTimer seitAusfall;
    std::vector<RecordedPrompt> beimAusfall;
    // What the watch asks of the clock when a frame starts it: 18 s.
    std::optional<Zeitbuch> buch;
    QString wache, sollWache;
    Treiber treiber([&] {
        if (protokollWählen())
            return false;
        if (!istGeladen<frmMessen>())
            return false;
        frmMessen& m = form<frmMessen>();
        // Values come in: the program's time-outs at this test's scale again.
        if (phase == 0 && m.isEnabled() && !m.txtIST_P_tamrix->text().isEmpty()) {
            setzeZeitFaktor(kFaktor);
            buch.emplace();
            sollWache = timerZeile("Timer1_6R", 18000);
            phase = 1;
            return false;
        }
        // A frame has started the watch at that scale: the rig goes.
        if (phase == 1 && !buch->mit(QStringLiteral("Timer1_6R ")).isEmpty()) {
            wache = buch->mit(QStringLiteral("Timer1_6R ")).first();
            protokollGewählt = protokollZeilen() == 1;
            b.env.msg().clear();
            b.sim.stop();
            // The link is left behind, pointing nowhere (as a pulled adapter leaves it).
            QFile::link(b.env.pfad("abgezogen"), b.env.pfad("ports/com1"));
            seitAusfall.start();
            phase = 2;
            return false;
        }
        // Ten watch periods (the 18 s watch runs 360 ms here): whatever
        // comes of the failure has come.
        if (phase == 2 && seitAusfall.elapsed() > 3600) {
            beimAusfall = b.env.msg().asked();
            b.env.msg().clear();
            phase = 3;
            m.pbAbbrechen->click();
            return true;
        }
        return false;
    });
    QTRY_VERIFY_WITH_TIMEOUT(phase == 3, 20000);
    QCOMPARE(wache, sollWache);
    QVERIFY(protokollGewählt);
    // The window is gone before the closing's work on the rig and on the
    // protocol has run (it runs once the activation that closed the window
    // has unwound): its last step, the empty protocol deleted, is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>() && protokollZeilen() == 0, 10000);
    QStringList boxen;
    for (const auto& f : beimAusfall)
        boxen << f.title + ": " + f.prompt;
    QVERIFY2(beimAusfall.size() == 1, qPrintable(boxen.join(" | ")));
    QVERIFY2(beimAusfall.front().prompt.startsWith(anfang), qPrintable(beimAusfall.front().prompt));
    QCOMPARE(beimAusfall.front().title, titel);
    QCOMPARE(mb::icon(beimAusfall.front().style), int(mb::Critical));
    // No text of the system's in another language.
    QVERIFY2(!beimAusfall.front().prompt.contains("comm device"), qPrintable(beimAusfall.front().prompt));
    // Closing the window stops the motor: the rig still gone, that command
    // is told in one box that names the port, in the program's language.
    boxen.clear();
    for (const auto& f : b.env.msg().asked())
        boxen << f.title + ": " + f.prompt;
    QVERIFY2(b.env.msg().count() >= 1, qPrintable(boxen.join(" | ")));
    QCOMPARE(b.env.msg().asked().front().prompt, befehl);
    QCOMPARE(b.env.msg().asked().front().title, QStringLiteral("Error"));
    // What follows is the closing's own business (the empty protocol is
    // deleted), no second box of the port's failure.
    for (size_t i = 1; i < b.env.msg().asked().size(); ++i) {
        const auto& f = b.env.msg().asked()[i];
        QVERIFY2(!f.prompt.contains("800") && f.title != "Error" && f.prompt != "Fehler" && f.prompt != "Error",
                 qPrintable(boxen.join(" | ")));
    }
}

QTEST_MAIN(TstRigPortMessage)
#include "tst_rigportmessage.moc"
