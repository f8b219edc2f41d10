// Beside the recipe, against the simulated rig, as the inspector works: a
// jump to the last step and back, a free step stored twice, the zero step, a
// speed trim carried to the next step, and the dynamic measurement with its
// charts, ended by the chart window's button and by its close box.
#include "kernel/state.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "measurement/frmSetScale.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/ui/diagramm.h"
#include "support/messdaten.h"
#include "support/ui/aktivieren.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/kurzehinweise.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// The simulator's pace. The inspector's work waits for no time-out: the
// program's time-outs run at their own length (volleFristen), so that a busy
// machine does not run out an echo wait of the motor commands counted here.
constexpr double kFaktor = 0.02;

void testdaten()
{
    MessTestdaten d;
    d.watt = 10;
    d.schritte = QStringLiteral("(1, 1, 60, 100, 1), (1, 2, 70, 0, 2), (1, 3, 50, 0, 2)");
    fnc_MessTestdatenAnlegen(d);
}

// Steps of the inspector, each done once its condition holds; the next is
// chosen before the action runs (an action may run a whole cycle inside, and
// the following steps then run within it).
struct Schritt {
    const char* name;
    std::function<bool()> bereit;
    std::function<void()> tun;
};

class Ablauf {
public:
    explicit Ablauf(std::vector<Schritt> s) : m_s(std::move(s)), m_an(std::make_shared<bool>(true))
    {
        auto an = m_an;
        auto runde = std::make_shared<std::function<void()>>();
        *runde = [this, runde, an] {
            if (!*an)
                return;
            QTimer::singleShot(10, [runde, an] {
                if (*an)
                    (*runde)();
            });
            if (m_i < m_s.size() && m_s[m_i].bereit()) {
                const size_t i = m_i++;
                m_s[i].tun();   // may run a whole cycle inside: later rounds go on within it
            }
        };
        QTimer::singleShot(0, [runde] { (*runde)(); });
    }
    ~Ablauf() { *m_an = false; }
    bool fertig() const { return m_i >= m_s.size(); }
    QString stand() const { return m_i < m_s.size() ? QString(m_s[m_i].name) : QStringLiteral("fertig"); }

private:
    std::vector<Schritt> m_s;
    size_t m_i = 0;
    std::shared_ptr<bool> m_an;
};

frmMessen& M() { return form<frmMessen>(); }

// A cycle measures: the window is enabled and the rig's values come in.
bool misst()
{
    if (!istGeladen<frmMessen>())
        return false;
    frmMessen& m = M();
    return m.isEnabled() && m.zyklus().imEmpfang() && !m.zyklus().neustartAngefordert()
           && gMessZustand == kMessZustandMessen && !m.txtIST_P_tamrix->text().isEmpty();
}

// Another of the program's windows beside the measuring window (the main
// window's place), to click into and back.
struct Nebenfenster : Fenster {
    Nebenfenster() { setObjectName(QStringLiteral("Nebenfenster")); }
};

// The motor commands the rig took from the n-th command on: one per step set up.
int motorBefehle(RigBühne& b, int ab)
{
    int n = 0;
    for (const QString& c : b.sim.executedCommands().mid(ab))
        n += c.startsWith(QLatin1Char('E')) ? 1 : 0;
    return n;
}

}  // namespace

class TstBesideRecipe : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void nebenDemRezept();
    void nullschrittNachRezeptende();
    void klickInsFenster();
};

void TstBesideRecipe::nebenDemRezept()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    b.sim.setDynFrameRate(10);
    // A rig that reads exactly the same frame after frame: a step measured
    // again (the second free step) must still be storable.
    b.sim.setNoise(0);
    b.sim.setDynRipple(2.0, 0.15, 4000);
    fnc_MessenZeigen();

    bool nachLetztemGesperrt = false;
    QString freiArt, pfeilArt, trimmText, korrF, schritt3Soll;
    int befehleVorDyn = 0, befehleNachDyn = 0, zyklenNachDyn1 = 0;
    QStringList skala, skalaErwartet;
    bool liveLeer = false;
    double achseUnten = -99, achseOben = -99;
    int redrawsVorSkala = 0;

    std::vector<Schritt> ablauf{
        {"Protokoll", [] { return istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible(); },
         [] {
             form<frmProtokollNr>().txtNeu->setText("Neben dem Rezept");
             form<frmProtokollNr>().pbOK->click();
         }},
        // Jump to the last step: loaded, storing blocked until Ausführen.
        {"zum Letzten", [] { return misst() && M().pbLast->isEnabled(); }, [] { M().pbLast->click(); }},
        {"Rahmen abwarten", [] { return misst(); }, [] { M().txtIST_P_tamrix->clear(); }},
        {"gesperrt", [] { return misst(); },   // a frame after the jump
         [&] {
             nachLetztemGesperrt = M().laPrSchritt->text() == "3" && !M().pbSpeichern->isEnabled()
                                   && M().sollwerteWarten() && M().txtSoll_n->text() == "50,0";
         }},
        {"zum Ersten", [] { return true; }, [] { M().pbFirst->click(); }},
        {"ausfuehren", [] { return M().pbAusführen->isEnabled(); }, [] { M().pbAusführen->click(); }},
        // A free step: typed set-points, the kind by key.
        {"freie Eingabe", [] { return misst() && M().laPrSchritt->text() == "1" && M().pbFreieEing->isEnabled(); },
         [] { M().pbFreieEing->click(); }},
        {"tippen", [] { return M().laPrSchritt->text() == "FR" && !M().txtSoll_n->isReadOnly() && M().isEnabled(); },
         [&] {
             frmMessen& m = M();
             m.txtSoll_n->setText("40");
             m.txtSoll_P->setText("50");
             QTest::keyClick(m.cmbMessArt, Qt::Key_L);
             // Shift and the arrows give no character: the arrow picks the
             // other kind as a click does, nothing is judged or emptied.
             // (The typed kind is no list entry yet: the first arrow picks
             // the power entry, the second the speed entry.)
             QTest::keyClick(m.cmbMessArt, Qt::Key_Shift);
             QTest::keyClick(m.cmbMessArt, Qt::Key_Down);
             QTest::keyClick(m.cmbMessArt, Qt::Key_Down);
             pfeilArt = m.cmbMessArt->currentText() + "|" + m.txtMessArt->text();
             QTest::keyClick(m.cmbMessArt, Qt::Key_Up);
             freiArt = m.cmbMessArt->currentText() + "|" + m.txtMessArt->text();
             m.pbAusführen->click();
         }},
        {"frei speichern 1", [] { return misst() && M().pbSpeichern->isEnabled(); },
         [] { M().pbSpeichern->click(); }},
        {"frei speichern 2", [] { return misst() && M().pbSpeichern->isEnabled(); },
         [] { M().pbSpeichern->click(); }},
        // The zero step.
        {"Drehzahl Null", [] { return misst() && M().pbDrehzNull->isEnabled(); }, [] { M().pbDrehzNull->click(); }},
        {"null misst", [&] { return misst() && std::abs(b.sim.targetSpeed()) < 0.01 && M().txtSoll_n->text() == "0,0"; },
         [] {}},
        // Trim a 70 1/min step by +0.1 and take it over.
        {"zum Zweiten", [] { return misst() && M().pbFirst->isEnabled(); },
         [] {
             M().pbFirst->click();
             M().pbNext->click();
             M().pbAusführen->click();
         }},
        {"plus", [] { return misst() && M().laPrSchritt->text() == "2" && M().pbPlus->isEnabled(); },
         [&] {
             M().pbPlus->click();
             trimmText = M().txtSoll_n->text();
             korrF = M().laKorrF->text();
             M().pbÜbernehmen->click();
         }},
        {"70,1 speichern", [&] { return misst() && std::abs(b.sim.targetSpeed() - 70.1) < 0.05; },
         [] {
             M().txtIST_n_ergom->setText("70");
             M().pbSpeichern->click();
         }},
        {"Schritt 3", [] { return misst() && M().laPrSchritt->text() == "3"; },
         [&] { schritt3Soll = M().txtSoll_n->text(); }},
        // The dynamic measurement, ended by the chart window's button.
        {"dynamisch", [] { return misst() && M().pbDynMess->isEnabled(); },
         [&] {
             befehleVorDyn = b.sim.executedCommands().size();
             M().pbDynMess->click();
         }},
        {"Kurven", [] { return istGeladen<frmGraphLite>() && form<frmGraphLite>().glDrehzahl->redraws() >= 3; },
         [&] {
             auto& g = form<frmGraphLite>();
             redrawsVorSkala = int(g.glLeistung->redraws());
             skalaErwartet << fnc_RegionalText(g.glLeistung->achseUnten()) << fnc_RegionalText(g.glLeistung->achseOben());
             QTimer::singleShot(0, [&] {
                 auto& s = form<frmSetScale>();
                 skala << s.txtBegin->text() << s.txtEnde->text();
                 s.txtBegin->setText("0");
                 s.txtEnde->setText("300");
                 s.OKButton->click();
             });
             QTest::mouseDClick(g.glLeistung->ansicht(), Qt::LeftButton, {}, QPoint(40, 40));
         }},
        {"Bereich bleibt", [&] { return form<frmGraphLite>().glLeistung->redraws() >= redrawsVorSkala + 3; },
         [&] {
             auto& g = form<frmGraphLite>();
             achseUnten = g.glLeistung->achseUnten();
             achseOben = g.glLeistung->achseOben();
             g.pbBeenden->click();
             liveLeer = M().txtIST_P_tamrix->text().isEmpty() && !M().pbDynMess->isEnabled();
         }},
        {"zurueck", [] { return !istGeladen<frmGraphLite>() && misst(); },
         [&] {
             befehleNachDyn = b.sim.executedCommands().size();
             for (const QString& c : b.sim.executedCommands().mid(befehleVorDyn))
                 zyklenNachDyn1 += c.startsWith("E-") ? 1 : 0;
         }},
        // Again, ended by the close box.
        {"dynamisch 2", [] { return misst() && M().pbDynMess->isEnabled(); }, [] { M().pbDynMess->click(); }},
        {"Schliessfeld", [] { return istGeladen<frmGraphLite>() && form<frmGraphLite>().glDrehzahl->redraws() >= 2; },
         [] { form<frmGraphLite>().close(); }},
        {"zurueck 2", [] { return !istGeladen<frmGraphLite>() && misst(); }, [] { M().pbAbbrechen->click(); }},
    };
    Ablauf a(std::move(ablauf));
    QTRY_VERIFY2_WITH_TIMEOUT(a.fertig() && !istGeladen<frmMessen>(), qPrintable(a.stand()), 60000);

    QVERIFY(nachLetztemGesperrt);
    QCOMPARE(pfeilArt, QString("Drehzahlmessung|Drehzahlmessung"));
    QCOMPARE(freiArt, QString("Leistungsmessung|Leistungsmessung"));
    const Recordset rs = gDatenbank->openSnapshot("SELECT Prüfschritt, Soll_n, Soll_P FROM Messwerte_temp ORDER BY rowid");
    QStringList gespeichert;
    for (const auto& z : rs.rows())
        gespeichert << z[0].toString() + "/" + z[1].toString() + "/" + z[2].toString();
    QCOMPARE(gespeichert, QStringList({"FR/40,0/50,0", "FR/40,0/50,0", "2/70,1/0,0"}));
    QVERIFY(b.sim.executedCommands().contains("E-0000"));   // the zero step ran
    QCOMPARE(trimmText, QString("70,1"));
    QCOMPARE(korrF, QString("1,0014"));
    QCOMPARE(schritt3Soll, QString("50,1"));
    // The dialog opened with the power chart's range (-1 from its lower line;
    // the top widened by the rig's power above the step's 10 W line).
    QCOMPARE(skala, skalaErwartet);
    QCOMPARE(skala.value(0), QString("-1"));
    QCOMPARE(achseUnten, 0.0);
    QCOMPARE(achseOben, 300.0);
    QVERIFY(liveLeer);
    // After the chart window: one new cycle (one motor command for the step).
    QCOMPARE(zyklenNachDyn1, 1);
    QVERIFY(befehleNachDyn > befehleVorDyn);
    const QByteArray rx = b.rx();
    QVERIFY(rx.count('c') >= 2);
}

// The zero step after the recipe's end: its store shows no notice and the
// stream goes on, and the dynamic measurement is offered again with the
// next values, not only after "Aktueller Prüfschritt".
void TstBesideRecipe::nullschrittNachRezeptende()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    gDatenbank->execute("INSERT INTO Rezeptnamen (RezeptID, RezName, ToleranzID) VALUES (2, 'R2', 1)");
    gDatenbank->execute("INSERT INTO Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart) VALUES (2, 1, 60, 100, 1)");
    gRezeptID = 2;
    fnc_MessenZeigen();
    bool dynNachNull = false, rezeptEnde = false;
    std::vector<Schritt> ablauf{
        {"Protokoll", [] { return istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible(); },
         [] {
             form<frmProtokollNr>().txtNeu->setText("Nullschritt");
             form<frmProtokollNr>().pbOK->click();
         }},
        {"Schritt 1", [] { return misst() && M().pbSpeichern->isEnabled(); }, [] { M().pbSpeichern->click(); }},
        {"Drehzahl Null",
         [] { return M().isEnabled() && !M().zyklus().läuft() && M().pbDrehzNull->isEnabled(); },
         [&] {
             rezeptEnde = M().mRezeptAbgearbeitet == kWahr;
             M().pbDrehzNull->click();
         }},
        {"null speichern", [] { return misst() && M().laPrSchritt->text() == "FR" && M().pbSpeichern->isEnabled(); },
         [] { M().pbSpeichern->click(); }},
        {"nach null", [] { return misst() && M().laPrSchritt->text() == "FR"; },
         [&] {
             dynNachNull = M().pbDynMess->isEnabled();
             M().pbAbbrechen->click();
         }},
    };
    Ablauf a(std::move(ablauf));
    QTRY_VERIFY2_WITH_TIMEOUT(a.fertig() && !istGeladen<frmMessen>(), qPrintable(a.stand()), 60000);
    QVERIFY(rezeptEnde);
    const Recordset rs = gDatenbank->openSnapshot("SELECT Prüfschritt, Soll_n FROM Messwerte_temp ORDER BY rowid");
    QCOMPARE(rs.RecordCount(), 2);
    QVERIFY(dynNachNull);
}

// A click into the measuring window from another window of the program is
// an activation, and never starts a second cycle: during the receive loop it
// restarts the step (its set-up once more, the one cycle going on); clicks
// while the chart window runs the dynamic measurement count as one, and one
// new cycle measures after the chart window. Coming back from another
// application straight into the measuring window is none, also when another
// window of the program was the active one before.
void TstBesideRecipe::klickInsFenster()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    b.sim.setDynFrameRate(10);
    Nebenfenster& neben = form<Nebenfenster>();
    neben.Show();
    fnc_MessenZeigen();
    int vorKlick = 0, nachKlick = -1, tiefe = -1, vorDyn = 0, nachDyn = -1, vorAußen = 0, nachAußen = -1;
    QElapsedTimer seitAußen;
    bool geklickt = true;
    auto klickHinUndZurück = [&] {
        geklickt = fensterAktivieren(&neben) && geklickt;
        geklickt = fensterAktivieren(&M()) && geklickt;
    };
    std::vector<Schritt> ablauf{
        {"Protokoll", [] { return istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible(); },
         [] {
             form<frmProtokollNr>().txtNeu->setText("Klick");
             form<frmProtokollNr>().pbOK->click();
         }},
        {"Klick im Empfang", [] { return misst(); },
         [&] {
             vorKlick = b.sim.executedCommands().size();
             klickHinUndZurück();
         }},
        {"neu eingerichtet", [&] { return misst() && motorBefehle(b, vorKlick) > 0; },
         [&] {
             nachKlick = motorBefehle(b, vorKlick);
             tiefe = M().zyklus().tiefe();
         }},
        // From another application straight back into the measuring window,
        // though another window of the program was the active one before.
        {"von einer anderen Anwendung", [] { return misst(); },
         [&] {
             vorAußen = b.sim.executedCommands().size();
             geklickt = fensterAktivieren(&neben) && geklickt;
             QApplication::setActiveWindow(nullptr);
             QApplication::setActiveWindow(&M());
             seitAußen.start();
         }},
        {"keine Aktivierung", [&] { return seitAußen.isValid() && seitAußen.elapsed() > 500 && misst(); },
         [&] { nachAußen = motorBefehle(b, vorAußen); }},
        {"dynamisch", [] { return misst() && M().pbDynMess->isEnabled(); },
         [&] {
             vorDyn = b.sim.executedCommands().size();
             M().pbDynMess->click();
         }},
        {"Klicks bei den Kurven",
         [] { return istGeladen<frmGraphLite>() && form<frmGraphLite>().glDrehzahl->redraws() >= 2; },
         [&] {
             klickHinUndZurück();
             klickHinUndZurück();
             form<frmGraphLite>().pbBeenden->click();
         }},
        {"zurueck", [] { return !istGeladen<frmGraphLite>() && misst(); },
         [&] {
             nachDyn = motorBefehle(b, vorDyn);
             M().pbAbbrechen->click();
         }},
    };
    Ablauf a(std::move(ablauf));
    // A step that never comes: Beenden ends the measuring, so that the check
    // below can say which step it was instead of waiting inside the cycle.
    QTimer::singleShot(30000, &neben, [&a] {
        if (!a.fertig() && istGeladen<frmMessen>() && M().pbAbbrechen->isEnabled())
            M().pbAbbrechen->click();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 60000);
    QVERIFY2(a.fertig(), qPrintable(a.stand()));
    QVERIFY(geklickt);
    QCOMPARE(nachKlick, 1);
    QCOMPARE(tiefe, 1);
    QCOMPARE(nachAußen, 0);
    QCOMPARE(nachDyn, 1);
}

QTEST_MAIN(TstBesideRecipe)
#include "tst_besiderecipe.moc"
