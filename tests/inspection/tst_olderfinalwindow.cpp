// The older final-inspection measuring window against the simulated rig and
// ergometer: a whole run in final-inspection mode (German whatever the
// language, every step stored by the final inspection with its verdict, the
// print question at the end), Beenden before the end with its empty
// protocol, and in normal mode its own torque limit and German messages.
// The simulator runs at a fiftieth of the rig's pace; the runs, in which the
// rig and the ergometer answer, keep the program's time-outs at their own
// length (volleFristen), so that a busy machine cannot run them out.
#include "inspection/frmEndprüf.h"
#include "kernel/state.h"
#include "measurement/frmMessenEP.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/ui/datengitter.h"
#include "platform/ui/druckausgabe.h"
#include "platform/waits.h"
#include "recipes/ep_rezepte.h"
#include "reports/frmBericht.h"
#include "shell/frmDesktop.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/treiber.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

struct Bühne : FensterBühne {
    Bühne() : FensterBühne(0.02, true)
    {
        gPrüfer = QStringLiteral("Anna");
        setzeUhr(QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
    }
    ~Bühne()
    {
        Fenster::unloadAll();
        setzeUhr({});
        fnc_SetRegionalLocale(QLocale::c());
        fnc_DruckAusgabeUmleiten({});
    }
    // The final-inspection window with a saved header for "SN 77" and a
    // two-step recipe of the class (40 W and 100 W at 60 1/min).
    frmEndprüf& endprüfung(const QString& klasse, const QString& ablesungen = "2")
    {
        const int32_t id = fnc_EPRezeptKopfEinfügen(*gDatenbank, "Zwei", klasse);
        fnc_EPSchrittSchreiben(*gDatenbank, id, EPSchritt{1, "60", "40", "W040[13]", ablesungen});
        fnc_EPSchrittSchreiben(*gDatenbank, id, EPSchritt{2, "60", "100", "W100[13]", ablesungen});
        gDatenbank->execute("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr) VALUES (1, 'N1')");
        frmDesktop& d = form<frmDesktop>();
        d.Show();
        d.pbEndprüf_Click();
        frmEndprüf& f = form<frmEndprüf>();
        f.txtSerNr->setText("SN 77");
        f.pbOK->click();
        gDrehrichtung = kDrehrichtungRechts;
        gSecondInterfaceVorhanden = kWahr;
        return f;
    }
    int gefragt(const QString& text)
    {
        int n = 0;
        for (const auto& p : env.msg().asked())
            n += p.prompt == text;
        return n;
    }
};

QStringList gespeichert()
{
    const Recordset rs = gDatenbank->openSnapshot(
        "SELECT Prüfschritt, Toleranz FROM EP_Messwerte WHERE ProtokollID = ?1 ORDER BY rowid", {gEP_ID});
    QStringList l;
    for (const auto& z : rs.rows())
        l << z[0].toString() + "=" + (z[1].isNull() ? QString("-") : z[1].toString());
    return l;
}

}  // namespace

class TestOlderFinalWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Fenster::setProgramEndHandler([] {}); }
    void init() { gZustand = Programmzustand{}; }

    // A whole recipe: the window speaks German in either language, shows the
    // class, stores each step through the final inspection (the 100 W step
    // with the brake's 6 % error fails the medical class), ends the load on
    // port 2, and its closing asks whether to print.
    void finalInspectionRun_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("English, medical, No") << 2 << "medizinische Geräte" << int(mb::No)
                                              << QStringList{"1=OK", "2=Out of tolerance"};
        QTest::newRow("German, without tolerances, Yes") << 1 << "ohne Toleranzen" << int(mb::Yes)
                                                         << QStringList{"1=-", "2=-"};
    }
    void finalInspectionRun()
    {
        QFETCH(int, sprache);
        QFETCH(QString, klasse);
        QFETCH(int, antwort);
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        gSprache = sprache;
        b.sim.setErgoPowerFactorAt(100, 0.94);
        frmEndprüf& f = b.endprüfung(klasse);
        QCOMPARE(gEPModus, kWahr);
        fnc_DruckAusgabeUmleiten(b.env.pfad());
        b.env.msg().answer(antwort);
        frmMessenEP& m = form<frmMessenEP>();   // loaded: its final-inspection layout
        QCOMPARE(m.windowTitle(), QString("ENDPRÜFUNG 'SN 77'"));
        QCOMPARE(m.Label1->text(), QString("Toleranz:"));
        QCOMPARE(m.pbAbbrechen->text(), QString("&Beenden"));
        QVERIFY(m.pbSpeichern->isVisibleTo(&m) && !m.pbSpeichern->isEnabled());
        QVERIFY(m.pbDynMess->isVisibleTo(&m) && !m.pbDynMess->isEnabled());
        QVERIFY(!m.txtMessArt->isVisibleTo(&m) && !m.Frame2->isVisibleTo(&m));
        QVERIFY(m.pbDrehzNull == nullptr && m.DBGrid2 == nullptr && m.lblMessSchritte == nullptr);
        // Shown, it runs the recipe (from the event loop the test drives).
        QTimer::singleShot(0, [&m] { m.Show(); });
        // The class as the window shows it; without one, no verdict column.
        bool gesehen = false, spalteVerborgen = false;
        Treiber treiber([&] {
            if (!istGeladen<frmMessenEP>())
                return true;
            if (m.txtToleranz->text() != klasse)
                return false;
            gesehen = true;
            spalteVerborgen = m.DBGrid1->ansicht()->isColumnHidden(7);
            return true;
        });
        // The notices between the steps show for their own two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessenEP>(), 40000);
        QVERIFY(gesehen);
        QCOMPARE(spalteVerborgen, klasse == "ohne Toleranzen");
        QTEST(gespeichert(), "zeilen");
        QTRY_VERIFY_WITH_TIMEOUT(b.sim.received(RigSimulator::Port::Ergo).endsWith("W000\r"), 10000);
        QCOMPARE(gRezeptEnde, kWahr);
        // The closing's protocol work follows once the cycle has unwound.
        // (The report window shown on Yes has its own say after the question.)
        QTRY_COMPARE_WITH_TIMEOUT(b.gefragt("Soll das Protokoll jetzt gedruckt werden?"), 1, 10000);
        RecordedPrompt frage;
        for (const auto& p : b.env.msg().asked())
            if (p.prompt == "Soll das Protokoll jetzt gedruckt werden?")
                frage = p;
        QCOMPARE(frage.title, QString("Messen beendet"));
        QCOMPARE(mb::buttons(frage.style), int(mb::YesNo));
        // No: the answer kept, no next step. Yes: the report window at once
        // (it and the main window's next step take their own course then).
        if (antwort == mb::No) {
            QCOMPARE(gDruckAntwort, antwort);
            QCOMPARE(gNächsterSchritt, kSchrittKeiner);
        }
        QCOMPARE(b.gefragt("Es existieren keine Protokolle!"), antwort == mb::Yes ? 1 : 0);   // the report window's word
        QCOMPARE(gMotorEin, 0);
        QVERIFY(f.isEnabled());
    }

    // Beenden before the recipe's end: the window stays until the step
    // notice hands back, then closes; the empty protocol's notice is a plain
    // German box.
    void beendenBeforeTheEnd()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        gSprache = 2;
        b.endprüfung("medizinische Geräte", "500");   // a long first step
        // In final-inspection mode the first showing runs the recipe; the
        // test drives it from the event loop.
        frmMessenEP& geladen = form<frmMessenEP>();
        QTimer::singleShot(0, [&geladen] { geladen.Show(); });
        bool offenNachBeenden = false;
        Treiber treiber([&] {
            if (!istGeladen<frmMessenEP>())
                return true;
            frmMessenEP& m = form<frmMessenEP>();
            if (m.txtIST_P_tamrix->text().isEmpty() || !m.pbAbbrechen->isEnabled())
                return false;
            m.pbAbbrechen->click();
            offenNachBeenden = istGeladen<frmMessenEP>() && gMessZustand == kMessZustandBeenden;
            return true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessenEP>(), 20000);
        QVERIFY(offenNachBeenden);
        QCOMPARE(gRezeptEnde, 0);
        QTRY_COMPARE_WITH_TIMEOUT(b.gefragt("Protokoll enthält keine Daten und wird gelöscht!"), 1, 10000);
        QVERIFY(gespeichert().isEmpty());
        const RecordedPrompt notiz = b.env.msg().last();
        QCOMPARE(notiz.prompt, QString("Protokoll enthält keine Daten und wird gelöscht!"));
        QCOMPARE(mb::icon(notiz.style), 0);
        QCOMPARE(b.gefragt("Soll das Protokoll jetzt gedruckt werden?"), 0);
    }

    // Normal mode, loaded only: 70 N m passes where the twin's 60 N m would
    // not, in a plain box; the set-point messages stay German in English.
    void torqueAndSetPointsInNormalMode()
    {
        Bühne b;
        QVERIFY(b.ok);
        gSprache = 2;
        gEPModus = kFalsch;
        frmMessenEP& m = form<frmMessenEP>();
        QCOMPARE(m.windowTitle(), QString("Sechs Runden - Messen"));
        QCOMPARE(gRezeptEnde, 0);
        struct Fall {
            const char *n, *p;
            bool zulässig;
        };
        for (const Fall& c : {Fall{"60", "400", true}, Fall{"50", "400", false}, Fall{"0", "800", true},
                              Fall{"40,5", "296,7", true}}) {
            m.txtSoll_n->setText(c.n);
            m.txtSoll_P->setText(c.p);
            const int vorher = b.env.msg().count();
            QCOMPARE(m.fnc_CheckDrehmoment(), c.zulässig);
            QCOMPARE(b.env.msg().count(), vorher + (c.zulässig ? 0 : 1));
        }
        const RecordedPrompt d = b.env.msg().last();
        QCOMPARE(d.title, QString("Drehmoment<=70Nm"));
        QCOMPARE(d.prompt, QString("Das zulässige Drehmoment ist überschritten!\r\nBitte geben Sie andere Werte ein!"));
        QCOMPARE(mb::icon(d.style), 0);
        // A speed that is no number: the German message after the focus
        // change, the text from before back in the box.
        m.txtSoll_n->setReadOnly(false);
        m.txtSoll_n->setText("60");
        QFocusEvent ein(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(m.txtSoll_n, &ein);
        m.txtSoll_n->setText("sechzig");
        QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(m.txtSoll_n, &aus);
        QTRY_COMPARE_WITH_TIMEOUT(b.gefragt("Drehzahl muss ein nummerischer Wert sein!"), 1, 10000);
        QCOMPARE(b.env.msg().last().title, QString("Eingabefehler"));
        QCOMPARE(m.txtSoll_n->text(), QString("60"));
    }
};

QTEST_MAIN(TestOlderFinalWindow)
#include "tst_olderfinalwindow.moc"
