// The final-inspection window against the simulated rig and ergometer, from
// the main window's hidden button, as the inspector works: the header with
// its flags, saved and overwritten; a three-step recipe created, changed
// (commit, discard, close box) and chosen; direction, Motor EIN with the
// running-in load on port 2 and the countdown in both windows, Motor AUS; the
// report in both languages.
// The simulator runs at a fiftieth of the rig's pace. Where the rig and the
// ergometer answer, the program's time-outs keep their own length
// (volleFristen), so that a busy machine cannot run them out; where the rig
// is silent they are scaled down as well.
#include "calibration/frmNachStatNPK.h"
#include "calibration/frmStatMessen.h"
#include "calibration/frmVorStatNPK.h"
#include "calibration/kalibrier_fixture.h"
#include "inspection/frmBerichtEP.h"
#include "inspection/frmEndprüf.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/ui/datengitter.h"
#include "platform/ui/druckausgabe.h"
#include "platform/waits.h"
#include "recipes/ep_rezepte.h"
#include "recipes/frmEPNeuRezept.h"
#include "recipes/frmEPRezepte.h"
#include "recipes/frmEPÄndRez.h"
#include "devices/rigports.h"
#include "measurement/frmMessen.h"
#include "shell/frmDesktop.h"
#include "shell/frmMotorDrehR.h"
#include "support/localeregeln.h"
#include "support/pdftext.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/treiber.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

struct Bühne : FensterBühne {
    Bühne() : FensterBühne(0.02, true)
    {
        gSprache = 1;
        gPrüfer = QStringLiteral("Anna");
        gProduktName = QStringLiteral("tamrix 408p");
        gEinlzeit2 = 10.3;
        gEinlW = 74.6;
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
    frmEndprüf& öffnen()
    {
        frmDesktop& d = form<frmDesktop>();
        d.Show();
        d.pbEndprüf_Click();
        return form<frmEndprüf>();
    }
};

void fokus(QWidget* w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
void verlassen(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
// Types a text into a box as the inspector would: in, text, out.
void tippen(QLineEdit* t, const QString& text)
{
    fokus(t);
    t->setText(text);
    verlassen(t);
}
void klick(QPushButton* b)
{
    QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    b->click();
}
int32_t rezept(const QString& name, int schritte)
{
    const int32_t id = fnc_EPRezeptKopfEinfügen(*gDatenbank, name, QStringLiteral("medizinische Geräte"));
    for (int k = 1; k <= schritte; ++k)
        fnc_EPSchrittSchreiben(*gDatenbank, id, EPSchritt{k, "60", QString::number(40 * k), "", "2"});
    return id;
}
// Picks an entry of the list, as a click on it does.
void wählen(QComboBox* c, const QString& text)
{
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
    emit c->activated(i);
}
QStringList leistungen(int32_t id)
{
    QStringList l;
    const Recordset rs = gDatenbank->openSnapshot(
        "SELECT Leistung, SSCode FROM EP_Rezepte WHERE RezeptID = ?1 ORDER BY CAST(Prüfschritt AS INTEGER)", {id});
    for (const auto& z : rs.rows())
        l << Format(z[0].toDouble(), "0") + "=" + z[1].toString();
    return l;
}

}  // namespace

// Under each locale: measuringRunStoresEachStep startThroughStaticCorrection headerDatesInRegionalFormat reportInRegionalFormat
class TestFinalInspectionWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Fenster::setProgramEndHandler([] {}); }
    void init() { gZustand = Programmzustand{}; }

    // Without port 2 the message and no window; with it the window, the main
    // window disabled, the header prefilled.
    void opensOnlyWithPort2()
    {
        Bühne b;
        QVERIFY(b.ok);
        rezept("Endprüfung A", 3);
        form<frmDesktop>().Show();
        MSComm2().setCommPort(200);
        form<frmDesktop>().pbEndprüf_Click();
        QVERIFY(!istGeladen<frmEndprüf>());
        QCOMPARE(b.env.msg().count(), 1);
        MSComm2().setCommPort(4);
        frmEndprüf& f = b.öffnen();
        QVERIFY(f.isShown());
        QVERIFY(!form<frmDesktop>().isEnabled());
        QCOMPARE(gEPModus, -1);
        QCOMPARE(f.txtPrüfer->text(), QString("Anna"));
        QCOMPARE(f.txtPrüfDat->text(), QString("15.03.2025"));
        QCOMPARE(f.txtKalDat->text(), QString("März 2027"));
        QCOMPARE(f.cmbRezName->currentText(), QString("Endprüfung A"));
        QVERIFY(!f.pbOK->isEnabled() && !f.pbMessen->isEnabled() && !f.pbMotein->isEnabled());
        f.pbBeenden_Click();
        QCOMPARE(gEPModus, 0);
        QVERIFY(form<frmDesktop>().isEnabled());
    }

    // The flags: the serial number enables Speichern; a key in the measuring
    // head takes it away until Enter there; a wrong test date resets to today.
    // Saved once, saved again with the overwrite question (Cancel, then OK).
    void headerSavedAndOverwritten()
    {
        Bühne b;
        QVERIFY(b.ok);
        rezept("Endprüfung A", 3);
        frmEndprüf& f = b.öffnen();
        f.txtSerNr->setText("SN 4711");
        QVERIFY(f.pbOK->isEnabled());
        QTest::keyClick(f.txtMesskopf, Qt::Key_M);
        QVERIFY(!f.pbOK->isEnabled());
        QTest::keyClick(f.txtMesskopf, Qt::Key_Return);
        QVERIFY(f.pbOK->isEnabled());
        tippen(f.txtMOhm, "1.234,5");
        QCOMPARE(f.txtMOhm->text(), QString("1234,5"));
        tippen(f.txtPrüfDat, "31.02.2025");
        QCOMPARE(b.env.msg().last().prompt, QString("Das eingetragene Datum ist falsch!"));
        QCOMPARE(f.txtPrüfDat->text(), QString("15.03.2025"));
        f.txtKundenName->setText("Praxis O'Neill");
        klick(f.pbOK);
        QCOMPARE(gDatenbank->scalar("SELECT count(*) FROM EP").toInt(), 1);
        QCOMPARE(gEP_ID, gDatenbank->scalar("SELECT EP_ID FROM EP").toInt());
        QCOMPARE(gDatenbank->scalar("SELECT IsolationsR FROM EP").toString(), QString("1234,5"));
        QCOMPARE(gRezeptToleranz, QString("medizinische Geräte"));
        QVERIFY(f.pbMessen->isEnabled() && !f.pbOK->isEnabled());

        f.txtKundenName->setText("Reha Nord");
        b.env.msg().answer(mb::Cancel);
        klick(f.pbOK);
        QCOMPARE(b.env.msg().last().title, QString("Endprüfprotokoll"));
        QVERIFY(!f.pbMessen->isEnabled() && !f.pbOK->isEnabled());
        QCOMPARE(gDatenbank->scalar("SELECT Kunde FROM EP").toString(), QString("Praxis O'Neill"));
        f.txtMOhm->clear();
        b.env.msg().answer(mb::OK);
        klick(f.pbOK);
        QCOMPARE(gDatenbank->scalar("SELECT count(*) FROM EP").toInt(), 1);
        QCOMPARE(gDatenbank->scalar("SELECT Kunde FROM EP").toString(), QString("Reha Nord"));
        QVERIFY(gDatenbank->scalar("SELECT IsolationsR FROM EP").isNull());
        QVERIFY(f.pbMessen->isEnabled());
    }

    // A name that is no recipe cannot leave the box; a pattern is valid while typing.
    void recipeBox()
    {
        Bühne b;
        QVERIFY(b.ok);
        rezept("Endprüfung A", 1);
        rezept("Endprüfung B", 1);
        frmEndprüf& f = b.öffnen();
        QCOMPARE(f.cmbRezName->currentText(), QString());
        f.txtSerNr->setText("SN 1");
        QVERIFY(!f.pbOK->isEnabled());
        fokus(f.cmbRezName);
        f.cmbRezName->setEditText("*ung B");
        QVERIFY(f.pbOK->isEnabled());
        verlassen(f.cmbRezName);
        QCOMPARE(f.cmbRezName->currentText(), QString());
        QVERIFY(!f.pbOK->isEnabled());
        fokus(f.cmbRezName);
        f.cmbRezName->setEditText("endprüfung b");
        verlassen(f.cmbRezName);
        QVERIFY(f.pbOK->isEnabled());
    }

    // Direction, Motor EIN (60 1/min, the running-in load on port 2, the
    // countdown in both windows), Motor AUS; without a direction Motor EIN
    // warns and opens the dialog, whose Cancel disables Motor EIN here.
    void runningIn()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        rezept("Endprüfung A", 1);
        frmEndprüf& f = b.öffnen();
        f.pbMotein->setEnabled(true);
        klick(f.pbMotein);
        QCOMPARE(b.env.msg().last().prompt, QString("Bitte wählen Sie zuerst eine Motor-Drehrichtung"));
        QVERIFY(istGeladen<frmMotorDrehR>() && !f.isEnabled());
        form<frmMotorDrehR>().pbAbbrechen->click();
        QVERIFY(f.isEnabled() && !f.pbMotein->isEnabled());
        QVERIFY(!b.sim.motorOn());

        klick(f.pbDrehR);
        frmMotorDrehR& d = form<frmMotorDrehR>();
        QVERIFY(!f.isEnabled());
        d.obRechts->click();
        d.pbOK->click();
        QVERIFY(f.isEnabled());
        QCOMPARE(f.lbDrehrichtung->text(), QString("Rechtslauf"));
        QCOMPARE(form<frmDesktop>().lbDrehrichtung->text(), QString("Rechtslauf"));
        klick(f.pbMotein);
        QCOMPARE(gMotorEin, -1);
        QVERIFY(RigSimulator::waitFor([&] { return b.sim.targetSpeed() == 60.0 && b.sim.ergoLoad() == 75.0; }, 10000));
        QVERIFY(b.sim.received(RigSimulator::Port::Ergo).endsWith("W075\r"));
        QVERIFY(f.pbMotaus->isEnabled() && !f.pbMotein->isEnabled() && !f.pbDrehR->isEnabled());
        QVERIFY(RigSimulator::waitFor([&] { return !f.lbEinlauf->text().isEmpty(); }, 10000));
        QCOMPARE(f.lbEinlauf->text().left(2), QString("09"));
        QCOMPARE(form<frmDesktop>().lbEinlauf->text(), f.lbEinlauf->text());
        klick(f.pbMotaus);
        QCOMPARE(gMotorEin, 0);
        QCOMPARE(gMessZustand, kMessZustandBereit);
        QVERIFY(f.pbMotein->isEnabled() && f.pbDrehR->isEnabled() && !f.pbMotaus->isEnabled());
        QVERIFY(RigSimulator::waitFor([&] { return b.sim.targetSpeed() == 0.0; }, 10000));
    }

    // Motor EIN meets a port error: the rig's port cannot be opened (its
    // link points nowhere), or the rig goes while the command waits for its
    // echo. The port's error is the one box of it, no "Motor konnte nicht
    // eingeschaltet werden" beside it; Motor EIN is offered again.
    void motorEinMitPortfehler_data()
    {
        QTest::addColumn<bool>("währendDesBefehls");
        QTest::newRow("the port cannot be opened") << false;
        QTest::newRow("the rig gone during the command") << true;
    }
    void motorEinMitPortfehler()
    {
        QFETCH(bool, währendDesBefehls);
        Bühne b;
        QVERIFY(b.ok);
        // The rig goes before its echo is due: the port's error ends the
        // command, not a scaled-down echo time-out.
        b.volleFristen();
        rezept("Endprüfung A", 1);
        frmEndprüf& f = b.öffnen();
        gDrehrichtung = kDrehrichtungRechts;
        f.lbDrehrichtung->setText("Rechtslauf");
        f.pbMotein->setEnabled(true);   // a direction was chosen
        if (währendDesBefehls) {
            // The rig takes the command and goes before it echoes it.
            b.sim.faults(RigSimulator::Port::Rig).silentFor = {'+'};
            b.sim.setReceiveCallback([&b](RigSimulator::Port p, const QByteArray& d) {
                if (p == RigSimulator::Port::Rig && d.contains('+'))
                    QTimer::singleShot(0, [&b] { b.sim.stop(); });
            });
        } else {
            b.sim.stop();
            QFile::link(b.env.pfad("nirgends"), b.env.pfad("ports/com1"));
        }
        b.env.msg().clear();
        klick(f.pbMotein);
        QStringList boxen;
        for (const auto& m : b.env.msg().asked())
            boxen << m.title + ": " + m.prompt;
        QVERIFY2(boxen.size() == 1, qPrintable(boxen.join(" | ")));
        QVERIFY2(boxen.front().startsWith("Error: Error 5007- 80"), qPrintable(boxen.front()));
        if (!währendDesBefehls)
            QCOMPARE(boxen.front(), QString("Error: Error 5007- 8002 Die Schnittstelle COM1 zum Prüfstand lässt sich "
                                            "nicht öffnen.\rBitte prüfen Sie das Kabel zum Prüfstand und die "
                                            "Schnittstellenparameter."));
        QVERIFY(!b.sim.isRunning());
        QCOMPARE(gMotorEin, 0);
        QVERIFY(f.isEnabled());
        QVERIFY(f.pbMotein->isEnabled() && f.pbDrehR->isEnabled() && !f.pbMotaus->isEnabled());
    }

    // The rig's port fails while the measuring window measures in this
    // window's run, the motor turning; the rig comes back on the same link
    // but does not answer, so the motor-off at the closing fails. The
    // motor's state is unknown: Motor EIN stays disabled here, Motor AUS is
    // offered, until a motor command goes through again.
    void motorEinNachPortausfall()
    {
        Bühne b;
        QVERIFY(b.ok);
        // Until the port fails the rig answers: its time-outs at their own
        // length. The silent rig that comes back runs them out scaled down.
        b.volleFristen();
        const int32_t id = fnc_EPRezeptKopfEinfügen(*gDatenbank, "Eins", "medizinische Geräte");
        fnc_EPSchrittSchreiben(*gDatenbank, id, EPSchritt{1, "60", "40", "W040[13]", "50"});
        gDatenbank->execute("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr) VALUES (1, 'N1')");
        frmEndprüf& f = b.öffnen();
        f.txtSerNr->setText("SN 79");
        klick(f.pbOK);
        fnc_DruckAusgabeUmleiten(b.env.pfad());
        gDrehrichtung = kDrehrichtungRechts;
        gSecondInterfaceVorhanden = kWahr;
        f.lbDrehrichtung->setText("Rechtslauf");
        f.pbMotein->setEnabled(true);   // a direction was chosen
        b.env.msg().clear();
        int phase = 0;
        Treiber treiber([&] {
            if (!istGeladen<frmMessen>())
                return false;
            frmMessen& m = form<frmMessen>();
            if (phase == 0 && m.isEnabled() && !m.txtIST_P_tamrix->text().isEmpty()) {
                phase = 1;
                b.sim.stop();
                return false;
            }
            if (phase == 1 && b.env.msg().count() > 0 && m.isEnabled()) {
                phase = 2;
                b.sim.start(b.env.pfad("ports"), 1, 4);
                b.sim.setTimeFactor(0.02);
                b.sim.faults(RigSimulator::Port::Rig).silent = true;
                setzeZeitFaktor(0.02);
                m.pbAbbrechen->click();
                return true;
            }
            return false;
        });
        QTimer::singleShot(0, [] { fnc_MessenZeigen(); });
        QTRY_VERIFY_WITH_TIMEOUT(phase == 2 && !istGeladen<frmMessen>(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 10000);
        QVERIFY(f.isEnabled());
        QVERIFY(!f.pbMotein->isEnabled());
        QVERIFY(f.pbMotaus->isEnabled());
        QVERIFY(!form<frmDesktop>().pbMotein->isEnabled());
        QStringList boxen;
        for (const auto& m : b.env.msg().asked())
            boxen << m.prompt.section('\r', 0, 0);
        QVERIFY2(boxen.contains("Die Verbindung zum Prüfstand ist unterbrochen."), qPrintable(boxen.join(" | ")));
        QCOMPARE(f.lbDrehrichtung->text(), QString("Motor unbekannt"));
        // Motor AUS while the rig stays silent: Motor EIN stays off.
        klick(f.pbMotaus);
        QVERIFY(!f.pbMotein->isEnabled());
        QVERIFY(f.pbMotaus->isEnabled());
        // The rig answers again: Motor AUS goes through, Motor EIN is back.
        b.sim.faults(RigSimulator::Port::Rig).silent = false;
        b.volleFristen();
        klick(f.pbMotaus);
        QCOMPARE(gMotorEin, 0);
        QVERIFY(f.pbMotein->isEnabled());
        QVERIFY(!f.pbMotaus->isEnabled());
        QCOMPARE(f.lbDrehrichtung->text(), QString("Rechtslauf"));
    }

    // The recipe list's count and the change window's title: German only
    // for German, English in every other language.
    void recipeCountAndTitleByLanguage_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("anzahl");
        QTest::addColumn<QString>("titel");
        QTest::newRow("German") << 1 << "Rezeptanzahl: 2" << "Änderung im Rezept 'B'";
        QTest::newRow("English") << 2 << "Number of recipes: 2" << "Change in the recipe 'B'";
        QTest::newRow("3") << 3 << "Number of recipes: 2" << "Change in the recipe 'B'";
    }
    void recipeCountAndTitleByLanguage()
    {
        QFETCH(int, sprache);
        QFETCH(QString, anzahl);
        QFETCH(QString, titel);
        Bühne b;
        QVERIFY(b.ok);
        rezept("A", 1);
        rezept("B", 1);
        frmEndprüf& f = b.öffnen();
        gSprache = sprache;
        klick(f.pbRezept);
        frmEPRezepte& l = form<frmEPRezepte>();
        QCOMPARE(l.laInfo->text(), anzahl);
        l.cmbRezeptname->setEditText("B");
        klick(l.pbÄndRez);
        QCOMPARE(form<frmEPÄndRez>().windowTitle(), titel);
    }

    // The only recipe, nothing to show again: the list opens with its name,
    // its class and OK, an empty grid, change and delete disabled; picking
    // the name shows its steps. Closing hands it to the final inspection.
    void onlyRecipeShownWhenPicked()
    {
        Bühne b;
        QVERIFY(b.ok);
        const int32_t id = rezept("Endprüfung A", 2);
        frmEndprüf& f = b.öffnen();
        gEPRezeptID = 0;
        klick(f.pbRezept);
        frmEPRezepte& l = form<frmEPRezepte>();
        QCOMPARE(l.cmbRezeptname->currentText(), QString("Endprüfung A"));
        QCOMPARE(l.lbRezTol->text(), QString("medizinische Geräte"));
        QVERIFY(l.pbOK->isEnabled());
        QCOMPARE(l.DataRez->RecordCount(), 0);
        QCOMPARE(l.DBGridRez->caption(), QString());
        QVERIFY(!l.pbÄndRez->isEnabled() && !l.pbDelete->isEnabled());
        wählen(l.cmbRezeptname, "Endprüfung A");
        QCOMPARE(l.DataRez->RecordCount(), 2);
        QCOMPARE(l.DBGridRez->caption(), QString("Endprüfung A"));
        QVERIFY(l.pbÄndRez->isEnabled() && l.pbDelete->isEnabled() && l.pbOK->isEnabled());
        QCOMPARE(gEPRezeptID, id);
        klick(l.pbOK);
        QCOMPARE(f.cmbRezName->currentText(), QString("Endprüfung A"));
        QCOMPARE(gEPRezeptID, id);
    }

    // A three-step recipe created in the new-recipe window, then changed:
    // committed with OK, discarded with Abbrechen, and the close box asks as
    // Abbrechen does. Closing the list refills the recipe box.
    void recipeCreatedChangedChosen()
    {
        Bühne b;
        QVERIFY(b.ok);
        frmEndprüf& f = b.öffnen();
        klick(f.pbRezept);
        frmEPRezepte& l = form<frmEPRezepte>();
        QVERIFY(!f.isEnabled());
        klick(l.pbNeuRezept);
        frmEPNeuRezept& n = form<frmEPNeuRezept>();
        n.cmbToleranz->setEditText("freier Text");
        n.txtRezName->setText("Drei Stufen");
        b.env.msg().answer(mb::Yes);
        klick(n.pbRezSave);
        QCOMPARE(gDatenbank->scalar("SELECT count(*) FROM EP_Rezeptnamen").toInt(), 0);   // free class refused
        QCOMPARE(b.env.msg().last().prompt, QString("Bitte wählen Sie eine der Toleranzen der Liste!"));
        QTest::keyClick(n.cmbToleranz, Qt::Key_M);   // the shortcut letter puts the class in
        QCOMPARE(n.cmbToleranz->currentText(), QString("medizinische Geräte"));
        b.env.msg().answer(mb::Yes);
        klick(n.pbRezSave);
        const int32_t id = gEPRezeptID;
        QCOMPARE(gDatenbank->scalar("SELECT Toleranz FROM EP_Rezeptnamen").toString(), QString("medizinische Geräte"));
        for (const char* watt : {"40", "80", "120"}) {
            n.txtDrehzahl->setText("60");
            n.txtLeistung->setText(watt);
            n.txtMessSchritte->setText("2");
            klick(n.pbSave);
        }
        QCOMPARE(leistungen(id), (QStringList{"40=W040[13]", "80=W080[13]", "120=W120[13]"}));
        // After each insert the label shows the next number, which no row
        // has: the grid's first row stays current, not the step just written.
        QCOMPARE(n.lbStepCount->text(), QString("4"));
        QCOMPARE(n.dataRez->AbsolutePosition(), 0);
        QCOMPARE(n.dataRez->field(0).toString(), QString("1"));
        // A torque above 70 N m is refused at the save.
        n.txtDrehzahl->setText("10");
        n.txtLeistung->setText("100");
        n.txtMessSchritte->setText("2");
        klick(n.pbSave);
        QCOMPARE(b.env.msg().last().title, QString("Drehmoment<=70Nm"));
        QCOMPARE(leistungen(id).size(), 3);
        // A step called back and saved again is updated, keeps its number,
        // and is the grid's current row: step 2, not the first row.
        klick(n.pbFirst);
        klick(n.pbNext);
        QCOMPARE(n.lbStepCount->text(), QString("2"));
        QCOMPARE(n.txtLeistung->text(), QString("80"));
        n.txtLeistung->setText("90");
        QTest::keyClick(n.txtLeistung, Qt::Key_Return);   // Enter builds the step's code
        QCOMPARE(n.txtSSCode->text(), QString("W090[13]"));
        klick(n.pbSave);
        QCOMPARE(leistungen(id), (QStringList{"40=W040[13]", "90=W090[13]", "120=W120[13]"}));
        QCOMPARE(n.lbStepCount->text(), QString("2"));
        QCOMPARE(n.dataRez->AbsolutePosition(), 1);
        QCOMPARE(n.dataRez->field(0).toString(), QString("2"));
        klick(n.pbOK);
        QCOMPARE(l.cmbRezeptname->currentText(), QString("Drei Stufen"));

        // Change with commit: step 2 to 100 W, its code follows.
        QStringList gezeigt;
        auto ändern = [&](const QString& watt) -> frmEPÄndRez* {
            l.pbÄndRez->click();
            frmEPÄndRez& ä = form<frmEPÄndRez>();
            ä.pbNext->click();
            gezeigt << ä.laPrSchritt->text();
            tippen(ä.txtLeistung, watt);
            return &ä;
        };
        // The step written stays the grid's current row: Zum Nächsten goes on
        // to step 3, not back to step 2.
        frmEPÄndRez* geändert = ändern("100");
        klick(geändert->pbNext);
        QCOMPARE(geändert->laPrSchritt->text(), QString("3"));
        QCOMPARE(geändert->txtLeistung->text(), QString("120"));
        klick(geändert->pbOK);
        QCOMPARE(leistungen(id), (QStringList{"40=W040[13]", "100=W100[13]", "120=W120[13]"}));
        QCOMPARE(gDatenbank->scalar("SELECT count(*) FROM ÄndRez_temp").toInt(), 0);
        // Discard: Abbrechen answered No.
        b.env.msg().answer(mb::No);
        klick(ändern("90")->pbexit);
        QCOMPARE(leistungen(id)[1], QString("100=W100[13]"));
        // The close box asks as Abbrechen: Yes commits.
        b.env.msg().answer(mb::Yes);
        ändern("110")->close();
        QCOMPARE(b.env.msg().last().prompt, QString("Änderungen in den Prüfschritten speichern?"));
        QCOMPARE(leistungen(id)[1], QString("110=W110[13]"));
        QCOMPARE(gDatenbank->scalar("SELECT count(*) FROM ÄndRez_temp").toInt(), 0);
        // A power that gives no code is refused in the change window.
        frmEPÄndRez* ä = ändern("1,5");
        QCOMPARE(b.env.msg().last().prompt, QString("Leistung liegt außerhalb des gültigen Bereiches"));
        QCOMPARE(ä->txtLeistung->text(), QString("110"));
        klick(ä->pbOK);
        QCOMPARE(gezeigt, (QStringList{"2", "2", "2", "2"}));

        klick(l.pbOK);
        QVERIFY(f.isEnabled());
        QCOMPARE(f.cmbRezName->currentText(), QString("Drei Stufen"));
        QCOMPARE(gEPRezeptID, id);
    }

    // A code typed in the change window is a change: OK commits it. A new
    // step there gets the highest number + 1 and passes the torque check.
    void typedCodeAndNewStepInChangeWindow()
    {
        Bühne b;
        QVERIFY(b.ok);
        const int32_t id = rezept("Endprüfung A", 2);
        frmEndprüf& f = b.öffnen();
        klick(f.pbRezept);
        frmEPRezepte& l = form<frmEPRezepte>();
        QCOMPARE(l.cmbRezeptname->currentText(), QString("Endprüfung A"));
        wählen(l.cmbRezeptname, "Endprüfung A");
        klick(l.pbÄndRez);
        frmEPÄndRez& ä = form<frmEPÄndRez>();
        QCOMPARE(ä.laPrSchritt->text(), QString("1"));
        fokus(ä.txtSSCode);
        QCOMPARE(ä.txtSSCode->text(), QString("W040[13]"));   // rebuilt from the power on entry
        ä.txtSSCode->setText("W041[13]");
        verlassen(ä.txtSSCode);
        klick(ä.pbOK);
        QCOMPARE(leistungen(id), (QStringList{"40=W041[13]", "80="}));
        klick(l.pbÄndRez);
        frmEPÄndRez& ä2 = form<frmEPÄndRez>();
        klick(ä2.pbNeu);
        QCOMPARE(ä2.laPrSchritt->text(), QString("3"));
        ä2.txtDrehzahl->setText("30");
        ä2.txtLeistung->setText("250");   // 79.6 N m
        ä2.txtMessSchritte->setText("2");
        klick(ä2.pbSpeichern);
        QCOMPARE(b.env.msg().last().title, QString("Drehmoment<=70Nm"));
        ä2.txtLeistung->setText("200");   // 63.7 N m
        klick(ä2.pbSpeichern);
        klick(ä2.pbOK);
        QCOMPARE(leistungen(id), (QStringList{"40=W041[13]", "80=", "200=W200[13]"}));
    }

    // A run judges by its own recipe's class: a class changed in the editor
    // is read again for the recipe of the run when the editor closes, even
    // when another recipe was shown there last.
    void classReadAgainAfterEditor()
    {
        Bühne b;
        QVERIFY(b.ok);
        const int32_t a = rezept("Endprüfung A", 2);
        rezept("Endprüfung B", 2);
        gDatenbank->execute("UPDATE EP_Rezeptnamen SET Toleranz = 'ohne Toleranzen' WHERE RezName = 'Endprüfung B'");
        frmEndprüf& f = b.öffnen();
        f.cmbRezName->setEditText("Endprüfung A");
        f.txtSerNr->setText("SN 5");
        klick(f.pbOK);
        QCOMPARE(gEPRezeptID, a);
        QCOMPARE(gRezeptToleranz, QString("medizinische Geräte"));
        klick(f.pbRezept);
        frmEPRezepte& l = form<frmEPRezepte>();
        l.cmbRezeptname->setEditText("Endprüfung A");
        klick(l.pbÄndRez);
        frmEPÄndRez& ä = form<frmEPÄndRez>();
        QTest::keyClick(ä.cmbToleranz, Qt::Key_T);
        QCOMPARE(gDatenbank->scalar("SELECT Toleranz FROM EP_Rezeptnamen WHERE RezeptID = ?1", {a}).toString(),
                 QString("Toleranz 3%"));
        klick(ä.pbOK);
        l.cmbRezeptname->setEditText("Endprüfung B");
        QCOMPARE(gRezeptToleranz, QString("ohne Toleranzen"));
        klick(l.pbexit);
        QCOMPARE(gEPRezeptID, a);
        QCOMPARE(gRezeptToleranz, QString("Toleranz 3%"));
    }

    // A run in the measuring window's final-inspection mode: the stream
    // receiver stores each step through the final inspection's store with its
    // verdict (the simulated brake is 6 % short at 100 W only), and after the
    // last step the rig gets "-" and the ergometer "W000"; the closing puts
    // the report out.
    // Runs in the user's regional format (the test's locale): the readings
    // per step typed with a decimal ("2,0" in German) are a count of 2, the
    // live values are written and judged in that format.
    void measuringRunStoresEachStep()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        fnc_ResetRegionalLocale();
        const QString dp = QLocale::system().decimalPoint();
        const int32_t id = fnc_EPRezeptKopfEinfügen(*gDatenbank, "Zwei", "medizinische Geräte");
        fnc_EPSchrittSchreiben(*gDatenbank, id, EPSchritt{1, "60", "40", "W040[13]", "2" + dp + "0"});
        fnc_EPSchrittSchreiben(*gDatenbank, id, EPSchritt{2, "60", "100", "W100[13]", "2"});
        gDatenbank->execute("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr) VALUES (1, 'N1')");
        b.sim.setErgoPowerFactorAt(100, 0.94);
        frmEndprüf& f = b.öffnen();
        f.txtSerNr->setText("SN 77");
        klick(f.pbOK);
        fnc_DruckAusgabeUmleiten(b.env.pfad());
        gDrehrichtung = kDrehrichtungRechts;
        gSecondInterfaceVorhanden = kWahr;
        f.pbDrehR->setEnabled(false);   // as while the motor ran
        // Shown, the window runs the recipe; the test drives it from the event loop.
        QString titel;
        Treiber treiber([&] {
            if (istGeladen<frmMessen>() && form<frmMessen>().isShown())
                titel = form<frmMessen>().windowTitle();
            return !titel.isEmpty();
        });
        QTimer::singleShot(0, [] { fnc_MessenZeigen(); });
        // The notices between the steps show for their own two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!titel.isEmpty() && !istGeladen<frmMessen>(), 40000);
        QCOMPARE(titel, QString("ENDPRÜFUNG 'SN 77'"));
        const Recordset rs = gDatenbank->openSnapshot(
            "SELECT Prüfschritt, Toleranz, Ist_P_tamrix, Soll_P FROM EP_Messwerte WHERE ProtokollID = ?1 ORDER BY rowid",
            {gEP_ID});
        QStringList l;
        for (const auto& z : rs.rows())
            l << z[0].toString() + "=" + z[1].toString();
        QCOMPARE(l, (QStringList{"1=OK", "2=Außer Toleranz"}));
        // The stored texts are those the boxes showed, in the user's format.
        QCOMPARE(rs.rows()[0][3].toString(), "40" + dp + "0");
        QVERIFY2(rs.rows()[1][2].toString().contains(dp), qPrintable(rs.rows()[1][2].toString()));
        for (const auto& f : b.env.msg().asked())
            QVERIFY2(!f.prompt.startsWith("Fehler 301") && !f.prompt.startsWith("Fehler 300"), qPrintable(f.prompt));
        // The closing's load command gets no answer: the simulator reads it when it runs.
        QTRY_VERIFY_WITH_TIMEOUT(b.sim.received(RigSimulator::Port::Ergo).endsWith("W000\r"), 10000);
        QVERIFY2(b.sim.ergoLoadHistory().mid(b.sim.ergoLoadHistory().size() - 3) == QList<int>({40, 100, 0}), "loads");
        QVERIFY(b.sim.received(RigSimulator::Port::Rig).contains('-'));
        QTRY_COMPARE_WITH_TIMEOUT(fnc_UmgeleiteteAusgaben().size(), 1, 10000);   // the report, once the closing has run
        QCOMPARE(gMessZustand, kMessZustandBeenden);
        QVERIFY(f.isEnabled());
        // The motor stood still at the closing: the direction may be changed.
        QVERIFY(f.pbDrehR->isEnabled());
    }

    // The start as the inspector makes it: Messen opens the static
    // correction (uncouple, measure, correct the rig, couple), whose
    // hand-over shows the measuring window in final-inspection mode; it runs
    // the recipe, stores both steps with their verdicts and ends the load.
    void startThroughStaticCorrection()
    {
        Bühne b;
        QVERIFY(b.ok);
        b.volleFristen();
        fnc_ResetRegionalLocale();   // the user's own format: the test's locale
        normalZeileEinfügen(*gDatenbank, rigsimStandard());
        referenzZeileEinfügen(*gDatenbank);
        gAnzahlStreu = 20;
        gGrenzwStreubreite = 0.05;
        const int32_t id = fnc_EPRezeptKopfEinfügen(*gDatenbank, "Zwei", "medizinische Geräte");
        fnc_EPSchrittSchreiben(*gDatenbank, id, EPSchritt{1, "60", "40", "W040[13]", "2"});
        fnc_EPSchrittSchreiben(*gDatenbank, id, EPSchritt{2, "60", "100", "W100[13]", "2"});
        b.sim.setErgoPowerFactorAt(100, 0.94);
        frmEndprüf& f = b.öffnen();
        f.txtSerNr->setText("SN 78");
        f.txtGerätetyp->setText("Ergo X");
        klick(f.pbOK);
        fnc_DruckAusgabeUmleiten(b.env.pfad());
        gDrehrichtung = kDrehrichtungRechts;
        gSecondInterfaceVorhanden = kWahr;
        gEingelaufen = kWahr;
        klick(f.pbMessen);
        QVERIFY(istGeladen<frmStatMessen>() && istGeladen<frmVorStatNPK>());
        QVERIFY(!istGeladen<frmMessen>());
        klick(form<frmVorStatNPK>().pbOK);
        frmStatMessen& s = form<frmStatMessen>();
        QTRY_VERIFY_WITH_TIMEOUT(s.pbWeiter->isEnabled(), 10000);
        // The drifts are shown with three decimals in the user's format.
        const QString dp = QLocale::system().decimalPoint();
        for (const QLineEdit* t : {s.txtOffset2, s.txtGain1, s.txtGain2})
            QVERIFY2(t->text().size() > 4 && t->text().mid(t->text().size() - 4, 1) == dp, qPrintable(t->text()));
        QTRY_VERIFY_WITH_TIMEOUT(b.sim.scaleCorrection() >= 0, 10000);
        klick(s.pbWeiter);
        QTRY_VERIFY_WITH_TIMEOUT(istGeladen<frmNachStatNPK>() && form<frmNachStatNPK>().isShown(), 10000);
        // The hand-over runs the recipe: it is clicked from the event loop
        // the test waits in.
        QString titel;
        Treiber treiber([&] {
            if (istGeladen<frmMessen>() && form<frmMessen>().isShown())   // loaded and shown
                titel = form<frmMessen>().windowTitle();
            return !titel.isEmpty();
        });
        QTimer::singleShot(0, [] { form<frmNachStatNPK>().pbOK->click(); });
        // The notices between the steps show for their own two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!titel.isEmpty() && !istGeladen<frmMessen>(), 40000);
        QCOMPARE(titel, QString("ENDPRÜFUNG 'SN 78'"));
        QVERIFY(!istGeladen<frmStatMessen>());
        const Recordset rs = gDatenbank->openSnapshot(
            "SELECT Prüfschritt, Toleranz, Ist_P_tamrix FROM EP_Messwerte WHERE ProtokollID = ?1 ORDER BY rowid",
            {gEP_ID});
        QStringList l;
        for (const auto& z : rs.rows()) {
            l << z[0].toString() + "=" + z[1].toString();
            // The rig's power as its box showed it: two decimals in the user's format.
            const QString p = z[2].toString();
            QVERIFY2(p.size() > 3 && p.mid(p.size() - 3, 1) == dp, qPrintable(p));
        }
        QCOMPARE(l, (QStringList{"1=OK", "2=Außer Toleranz"}));
        QTRY_VERIFY_WITH_TIMEOUT(b.sim.received(RigSimulator::Port::Ergo).endsWith("W000\r"), 10000);
        QCOMPARE(gRezeptEnde, kWahr);
        QTRY_COMPARE_WITH_TIMEOUT(fnc_UmgeleiteteAusgaben().size(), 1, 10000);   // the report, once the closing has run
        QVERIFY(f.isEnabled());
    }

    // The start without a direction warns and opens the direction dialog,
    // also after a completed running-in; nothing is started. Answered No to
    // the running-in question, only Speichern is disabled.
    void startNeedsDirection_data()
    {
        QTest::addColumn<int>("eingelaufen");
        QTest::newRow("run in") << -1;
        QTest::newRow("not run in, started anyway") << 0;
    }
    void startNeedsDirection()
    {
        QFETCH(int, eingelaufen);
        Bühne b;
        QVERIFY(b.ok);
        rezept("Endprüfung A", 1);
        frmEndprüf& f = b.öffnen();
        f.txtSerNr->setText("SN 8");
        f.txtGerätetyp->setText("Ergo X");
        klick(f.pbOK);
        gEingelaufen = eingelaufen;
        gDrehrichtung = kDrehrichtungKeine;
        if (eingelaufen == 0)
            b.env.msg().answer(mb::Yes);
        klick(f.pbMessen);
        QCOMPARE(b.env.msg().last().prompt, QString("Bitte wählen Sie zuerst eine Motor-Drehrichtung"));
        QVERIFY(istGeladen<frmMotorDrehR>());
        QVERIFY(!istGeladen<frmStatMessen>());
        QCOMPARE(gEingelaufen, eingelaufen);
        form<frmMotorDrehR>().pbAbbrechen->click();
        // Back in the window its activation offers Speichern again (and takes
        // Messen away) until the header is saved again.
        QVERIFY(f.pbOK->isEnabled() && !f.pbMessen->isEnabled());
        b.env.msg().answer(mb::OK);
        klick(f.pbOK);
        gEingelaufen = 0;
        b.env.msg().answer(mb::No);
        klick(f.pbMessen);
        QCOMPARE(b.env.msg().last().title, QString("Messen starten"));
        QCOMPARE(gMessenAktiv, 0);
        QCOMPARE(gMessZustand, kMessZustandBereit);
        QVERIFY(!istGeladen<frmStatMessen>());
    }

    // The older report window: opening and closing set the states, the
    // Vorschau box the destination; its run fills the buffer of the serial
    // number in the final-inspection window; its delete removes the protocol.
    void olderReportWindow()
    {
        Bühne b;
        QVERIFY(b.ok);
        rezept("Endprüfung A", 1);
        frmEndprüf& f = b.öffnen();
        f.txtSerNr->setText("SN 3");
        klick(f.pbOK);
        gDatenbank->execute("INSERT INTO EP_Messwerte (ProtokollID, Prüfschritt, Toleranz) VALUES (?1, '1', 'OK')",
                            {gEP_ID});
        gDruckAntwort = 6;
        gBerichtProtokollID = 5;
        frmBerichtEP& r = form<frmBerichtEP>();
        r.Show();
        QCOMPARE(gMessZustand, kMessZustandBereit);
        QCOMPARE(gDruckAntwort, 7);
        QVERIFY(!r.OKButton->isEnabled() && r.pbDelete->isHidden());
        r.cbVorschau->click();
        QCOMPARE(r.mZiel, 0);
        r.cbVorschau->click();
        QCOMPARE(r.mZiel, 1);
        r.OKButton_Click();
        QCOMPARE(r.mEP_ID, gEP_ID);
        QCOMPARE(gDatenbank->scalar("SELECT SerienNr FROM EP_Bericht5").toString(), QString("SN 3"));
        r.pbDelete->setEnabled(true);
        b.env.msg().answer(mb::Yes);
        klick(r.pbDelete);
        QCOMPARE(gDatenbank->scalar("SELECT count(*) FROM EP").toInt(), 0);
        QCOMPARE(gDatenbank->scalar("SELECT count(*) FROM EP_Messwerte").toInt(), 0);
        const int gefragt = b.env.msg().count();
        klick(r.CancelButton);
        QCOMPARE(b.env.msg().count(), gefragt);   // no archive question
        QCOMPARE(gBerichtProtokollID, 0);
        QCOMPARE(gBerichtProtokollName, QString(" "));
    }

    // The header's dates follow the user's regional format (the test's
    // locale): the test date as the short date, the calibrated-until text as
    // the locale's month name and the year + 2; a test date typed as an
    // older row holds it (dd.MM.yyyy) still reads.
    void headerDatesInRegionalFormat()
    {
        Bühne b;
        QVERIFY(b.ok);
        fnc_ResetRegionalLocale();   // the user's own format: the test's locale
        const auto r = fnc_LocaleRegeln();
        QVERIFY2(r, qPrintable(QLocale::system().name()));
        const bool deutsch = QLocale::system().language() == QLocale::German;
        rezept("Endprüfung A", 1);
        frmEndprüf& f = b.öffnen();
        QCOMPARE(f.txtPrüfDat->text(), fnc_ImLocale("15.03.2025", *r));
        QCOMPARE(f.txtKalDat->text(), QString(deutsch ? "März 2027" : "March 2027"));
        tippen(f.txtPrüfDat, "20.01.2026");
        QCOMPARE(f.txtKalDat->text(), QString(deutsch ? "Januar 2028" : "January 2028"));
        tippen(f.txtPrüfDat, fnc_ImLocale("05.10.2024", *r));
        QCOMPARE(f.txtKalDat->text(), QString(deutsch ? "Oktober 2026" : "October 2026"));
        QVERIFY(b.env.msg().asked().empty());
    }

    // The final-inspection report prints the stored values in the user's
    // regional format (the test's locale), also those stored under another
    // locale, and the test date as the short date; verdicts and the
    // calibrated-until text as stored.
    void reportInRegionalFormat()
    {
        Bühne b;
        QVERIFY(b.ok);
        fnc_ResetRegionalLocale();   // the user's own format: the test's locale
        const auto r = fnc_LocaleRegeln();
        QVERIFY2(r, qPrintable(QLocale::system().name()));
        rezept("Endprüfung A", 1);
        frmEndprüf& f = b.öffnen();
        fnc_DruckAusgabeUmleiten(b.env.pfad());
        f.txtSerNr->setText("SN 10");
        klick(f.pbOK);
        gDatenbank->execute("UPDATE EP SET Prüfdatum = '15.03.2025', kalibriertBis = 'März 2027', IsolationsR = '1234,5',"
                            " SchutzleiterR = '0.12', GeräteableitI = '< 10', auf50 = '51', Ablassrate = '3,5'"
                            " WHERE EP_ID = ?1",
                            {gEP_ID});
        gDatenbank->execute("INSERT INTO EP_Messwerte (ProtokollID, Prüfschritt, Soll_n, Soll_P, Ist_n_tamrix,"
                            " Ist_D_tamrix, Ist_P_tamrix, Ist_n_ergom, Toleranz)"
                            " VALUES (?1, '1', '60', '40,0', '60,12', '6,37', '40.08', '60', 'OK')",
                            {gEP_ID});
        f.pbProtokoll_Click();
        QCOMPARE(fnc_UmgeleiteteAusgaben().size(), 1);
        const QStringList gedruckt =
            fnc_TextVerdichtet(fnc_PdfText(fnc_UmgeleiteteAusgaben().first(), true)).split(QLatin1Char('\n'));
        for (const char* z : {"Prüfdatum 15.03.2025", "kalibriert bis März 2027", "Ableitstrom [µA] 1234,5",
                              "Schutzleiterwiderstand [Ohm] 0,12", "Patientenableitstrom [µA] < 10",
                              "Ablassrate [mmHg/sek]: 3,5", "1 60 40,0 60,12 6,37 40,08 60 OK"}) {
            const QString erwartet = fnc_ImLocale(QString::fromUtf8(z), *r);
            QVERIFY2(gedruckt.contains(erwartet), qPrintable(erwartet + "\n---\n" + gedruckt.join('\n')));
        }
    }

    // The report of a serial number with stored steps, in both languages;
    // without steps the message and the buffer untouched.
    void reportInBothLanguages_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("kopf");
        QTest::newRow("German") << 1 << "Endprüfprotokoll für Ergometer" << "Serien-Nr.";
        QTest::newRow("English") << 2 << "Final test protocol for ergometers" << "Serial No.";
    }
    void reportInBothLanguages()
    {
        QFETCH(int, sprache);
        Bühne b;
        QVERIFY(b.ok);
        gSprache = sprache;
        rezept("Endprüfung A", 1);
        frmEndprüf& f = b.öffnen();
        fnc_DruckAusgabeUmleiten(b.env.pfad());
        f.txtSerNr->setText("SN 9");
        klick(f.pbOK);
        f.pbProtokoll_Click();
        QCOMPARE(b.env.msg().last().title, sprache == 1 ? QString("Bericht drucken") : QString("Print report"));
        QVERIFY(fnc_UmgeleiteteAusgaben().isEmpty());
        gDatenbank->execute("INSERT INTO EP_Messwerte (ProtokollID, Prüfschritt, Soll_P, Ist_P_tamrix, Toleranz)"
                            " VALUES (?1, '1', '100,0', '97,50', 'OK')",
                            {gEP_ID});
        f.pbProtokoll_Click();
        QCOMPARE(gBerichtProtokollName, QString("SN 9"));
        QCOMPARE(fnc_UmgeleiteteAusgaben().size(), 1);
        const QString text = fnc_TextVerdichtet(fnc_PdfText(fnc_UmgeleiteteAusgaben().first()));
        QVERIFY2(text.contains(QTest::currentDataTag() == QByteArray("German") ? "Endprüfprotokoll" : "Final test"),
                 qPrintable(text));
        QFETCH(QString, titel);
        QFETCH(QString, kopf);
        QVERIFY2(text.contains(titel) && text.contains(kopf) && text.contains("SN 9") && text.contains("97,50"),
                 qPrintable(text));
    }
};

QTEST_MAIN(TestFinalInspectionWindow)
#include "tst_finalinspectionwindow.moc"
