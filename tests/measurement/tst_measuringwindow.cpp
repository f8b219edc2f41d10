// The measuring window against the simulated rig, as the inspector runs a
// test: the protocol dialog, each step driven, measured, judged and stored,
// the recipe's end, Beenden.
#include "kernel/state.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "support/messdaten.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/kurzehinweise.h"
#include "support/ui/messfenster.h"
#include "support/ui/stromfristen.h"
#include "support/ui/treiber.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using messfenster::schließenBeiFrist;
using messfenster::vorDerFristZu;

namespace {
constexpr double kFaktor = 0.02;

void testdaten()
{
    fnc_MessTestdatenAnlegen();
}

}  // namespace

// Under each locale: rezeptDurchmessen
class TstMeasuringWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void rezeptDurchmessen();
    void protokollAbbrechen();
    void toleranzMitNull();
    void motorStartetNicht();
    void protokollFensterGeschlossen();
    void rigSchweigtNachSechs();
    void schliessenWaehrendMessung_data();
    void schliessenWaehrendMessung();
};

// Runs under the regional format of the machine (the test's locale): the
// live values are written and read back in it, every step is judged and
// stored.
void TstMeasuringWindow::rezeptDurchmessen()
{
    fnc_ResetRegionalLocale();
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    fnc_MessenZeigen();
    QVERIFY(istGeladen<frmProtokollNr>());
    QVERIFY(!form<frmMessen>().isEnabled());

    int phase = 0;
    bool fertig = false;
    Treiber treiber([&] {
        if (fertig)
            return true;
        if (phase == 0 && istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible()) {
            phase = 1;
            auto& p = form<frmProtokollNr>();
            p.txtNeu->setText("Erster Test");
            p.pbOK->click();   // the first cycle runs inside
            return false;
        }
        if (!istGeladen<frmMessen>())
            return false;
        auto& m = form<frmMessen>();
        if (!m.isEnabled())
            return false;
        // A speed step: the inspector types the speed the ergometer shows.
        if (m.txtIST_n_ergom->isVisible() && m.txtIST_n_ergom->text().isEmpty()
            && !m.txtIST_P_tamrix->text().isEmpty()) {
            m.txtIST_n_ergom->setText("70");
            return false;
        }
        if (m.pbSpeichern->isEnabled()) {
            m.pbSpeichern->click();
            return false;
        }
        if (gMessZustand == kMessZustandBereit && phase == 1) {
            phase = 2;
            m.pbAbbrechen->click();
        }
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    fertig = true;

    const Recordset rs = gDatenbank->openSnapshot("SELECT * FROM Messwerte_temp ORDER BY Prüfschritt");
    QCOMPARE(rs.RecordCount(), 2);
    QCOMPARE(rs.rows()[0][1].toString(), QString("1"));
    QCOMPARE(rs["IST_n_ergom"].toString(), QString("0"));   // a power step stores 0
    QCOMPARE(rs.rows()[1][7].toString(), QString("70"));
    // No error came up (a box that cannot be read is "3018", a failed store "3016").
    for (const auto& f : b.env.msg().asked())
        QVERIFY2(!f.prompt.startsWith("Fehler 301") && !f.prompt.startsWith("Fehler 300"), qPrintable(f.prompt));
    // The rig's values are stored as the boxes showed them: two decimals with
    // the user's decimal separator; both steps are judged.
    const QString dp = QLocale::system().decimalPoint();
    for (const auto& z : rs.rows()) {
        for (size_t spalte : {4, 5, 6}) {   // IST_n_tamrix, IST_D_tamrix, IST_P_tamrix
            const QString t = z[spalte].toString();
            QVERIFY2(t.size() > 3 && t.mid(t.size() - 3, 1) == dp, qPrintable(t));
        }
    }
    QCOMPARE(rs.rows()[0][8].toString(), QString("ja"));
    QCOMPARE(rs.rows()[1][8].toString(), QString("ja"));
    QCOMPARE(gDatenbank->scalar("SELECT ProtokollName FROM Protokoll_temp").toString(), QString("Erster Test"));
    QTRY_COMPARE_WITH_TIMEOUT(gDruckAntwort, 6, 10000);   // the closing's work follows the window's going
    QCOMPARE(gMessZustand, kMessZustandBeenden);
    // The recipe's end was announced; the motor stands.
    bool ende = false;
    for (const auto& f : b.env.msg().asked())
        ende = ende || f.prompt.startsWith("Das Rezept ist abgearbeitet!");
    QVERIFY(ende);
    // The motor-off's ">>>" gets no answer: the simulator reads it when it runs.
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(b.sim.targetSpeed()) < 0.01, 10000);
    // A store during the stream sends no "-" of its own: the next step's
    // motor command, which begins with one, follows the stream at once.
    QVERIFY2(b.rx().contains("6-*E-2450"), b.rx().constData());
    // Beenden after the recipe's end closes the window at once: its closing
    // puts the motor to 0 (the cycle's end actions did too when Beenden came
    // while they ran); nothing else follows the last step.
    const QStringList danach = b.sim.executedCommands().mid(b.sim.executedCommands().lastIndexOf("E-2450") + 1);
    QVERIFY(!danach.isEmpty() && danach.size() <= 2);
    QCOMPARE(danach.count("E-0000"), danach.size());
}

// The motor does not start: the motor command's message, "Motor ein" and the
// cycle's end message, in this order; no step is measured.
void TstMeasuringWindow::motorStartetNicht()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    testdaten();
    fnc_MessenZeigen();
    b.sim.faults(RigSimulator::Port::Rig).silent = true;
    b.env.msg().clear();
    bool fertig = false;
    Treiber treiber([&] {
        if (fertig)
            return true;
        if (istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible())
            form<frmProtokollNr>().pbOK->click();
        return false;
    });
    QTRY_VERIFY_WITH_TIMEOUT(gMessZustand == kMessZustandFehler && !form<frmMessen>().zyklus().läuft(), 10000);
    fertig = true;
    QStringList titel;
    for (const auto& f : b.env.msg().asked())
        titel << f.title;
    QCOMPARE(titel.size(), 3);
    QCOMPARE(titel.at(1), QString("Motor ein"));
    QCOMPARE(b.env.msg().last().prompt, QString("Fehler im Gerät oder in der Kommunikation"));
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Messwerte_temp").toInt(), 0);
    form<frmMessen>().Unload();
}

namespace {
int gefragt(RigBühne& b, const QString& anfang)
{
    int n = 0;
    for (const auto& f : b.env.msg().asked())
        n += f.prompt.startsWith(anfang) ? 1 : 0;
    return n;
}
}  // namespace

// Cancel in the protocol dialog: the window closes at its activation, the
// motor goes to 0, and the empty protocol's delete finds nothing to keep.
void TstMeasuringWindow::protokollAbbrechen()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    testdaten();
    fnc_MessenZeigen();
    QVERIFY(istGeladen<frmProtokollNr>());
    const int vorher = gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll_temp").toInt();
    form<frmProtokollNr>().pbexit->click();
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 10000);
    // The closing's work follows once the cycle has unwound.
    QTRY_COMPARE_WITH_TIMEOUT(gefragt(b, "Protokoll enthält keine Daten und wird gelöscht!"), 1, 10000);
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll_temp").toInt(), vorher);
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().count("E-0000"), 2, 10000);   // at load and at closing
    QVERIFY(!b.sim.executedCommands().contains("E-2100"));    // nothing measured
}

// A tolerance row with an empty value cannot judge a step: the error is
// reported once, no protocol dialog opens (no number is used up), the window
// closes with the motor at 0, and no protocol of an earlier test is touched.
void TstMeasuringWindow::toleranzMitNull()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    testdaten();
    gDatenbank->execute("UPDATE Toleranzen SET Watt = NULL WHERE ID = 1");
    // The number of the last test, still in gProtokollID, has no data.
    gDatenbank->execute("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName, KundenID, GerätID, NK_ID)"
                        " VALUES (5, 'vorher', 1, 1, 1)");
    gProtokollID = 5;
    fnc_MessenZeigen();
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 10000);
    QVERIFY(!istGeladen<frmProtokollNr>());
    int fehler = 0;
    for (const auto& f : b.env.msg().asked())
        fehler += f.prompt.startsWith("Fehler 3029") ? 1 : 0;
    QCOMPARE(fehler, 1);
    QCOMPARE(gefragt(b, "Protokoll enthält keine Daten und wird gelöscht!"), 0);
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll_temp").toInt(), 1);
    QCOMPARE(gMessZustand, kMessZustandBeenden);
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().count("E-0000"), 2, 10000);   // at load and at closing
}

// The close box while the stream runs: the receive loop ends first, then the
// closing's motor command goes out; the protocol stays only when it carries
// something.
void TstMeasuringWindow::schliessenWaehrendMessung_data()
{
    QTest::addColumn<bool>("mitSicherheitsprüfung");
    QTest::newRow("leeres protokoll") << false;
    QTest::newRow("mit sicherheitspruefung") << true;
}

void TstMeasuringWindow::schliessenWaehrendMessung()
{
    QFETCH(bool, mitSicherheitsprüfung);
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    if (mitSicherheitsprüfung) {
        gDatenbank->execute("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName, KundenID, GerätID, NK_ID)"
                            " VALUES (5, 'STK', 1, 1, 1)");
        gDatenbank->execute("INSERT INTO SecControl_temp (ProtokollID, NormalNr_STK) VALUES (5, 'N')");
    }
    fnc_MessenZeigen();
    bool geschlossen = false;
    QString gewählt;
    Treiber treiber([&] {
        if (geschlossen)
            return true;
        if (istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible()) {
            auto& p = form<frmProtokollNr>();
            if (mitSicherheitsprüfung) {
                p.obVorhanden->click();
                gewählt = p.cmbVorhanden->currentText();
            }
            p.pbOK->click();
            return false;
        }
        if (istGeladen<frmMessen>() && !form<frmMessen>().txtIST_P_tamrix->text().isEmpty()) {
            geschlossen = true;
            form<frmMessen>().close();   // the close box
            return true;
        }
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY(vorDerFristZu(treiber, 35000));
    if (mitSicherheitsprüfung)
        QCOMPARE(gewählt, QString("5 - STK"));   // the one protocol under way without steps
    // "6" started the stream; the closing's command is the last one (it goes
    // out once the cycle has unwound), and nothing of the cycle's end actions
    // ran after it.
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().last(), QString("E-0000"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(gMessZustand == kMessZustandBeenden && gMessenAktiv == kFalsch, 10000);
    QTest::qWait(50);
    const QStringList befehle = b.sim.executedCommands();
    QCOMPARE(befehle.last(), QString("E-0000"));
    QVERIFY(befehle.contains("E-2100"));
    QCOMPARE(gMessZustand, kMessZustandBeenden);
    QCOMPARE(gMessenAktiv, kFalsch);
    QTRY_COMPARE_WITH_TIMEOUT(gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll_temp").toInt(),
                              mitSicherheitsprüfung ? 1 : 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(gefragt(b, "Protokoll enthält keine Daten und wird gelöscht!"),
                              mitSicherheitsprüfung ? 0 : 1, 10000);
    QVERIFY(gDruckAntwort != 6);
}

// The protocol dialog closed by its frame: no protocol, so nothing is
// measured; the measuring window stays open and waits.
void TstMeasuringWindow::protokollFensterGeschlossen()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    testdaten();
    fnc_MessenZeigen();
    form<frmProtokollNr>().close();
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmProtokollNr>(), 10000);
    QTest::qWait(100);
    QVERIFY(istGeladen<frmMessen>());
    QVERIFY(form<frmMessen>().isEnabled());
    QVERIFY(!b.sim.executedCommands().contains("E-2100"));
    QVERIFY(!b.rx().contains('6'));
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll_temp").toInt(), 0);
    form<frmMessen>().Unload();
}

// A rig that sends nothing after "6": the watch runs from the stream's start
// and reports it (the receive loop goes on until the rig's own time-out).
void TstMeasuringWindow::rigSchweigtNachSechs()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    b.sim.faults(RigSimulator::Port::Rig).silentFor.insert('6');
    fnc_MessenZeigen();
    // The motor command answered in full time; the watch at this scale.
    FristenAbStrom fristen(b, form<frmMessen>(), kFaktor);
    bool leer = false;
    Treiber treiber([&] {
        if (istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible()) {
            form<frmProtokollNr>().pbOK->click();
            return false;
        }
        // The inspector reads the message and ends the test.
        if (gefragt(b, "Keine Daten bei ca. 3 x 6 Runden!") > 0 && istGeladen<frmMessen>()) {
            leer = form<frmMessen>().txtIST_P_tamrix->text().isEmpty();
            b.volleFristen();   // Beenden's motor command in full time
            form<frmMessen>().pbAbbrechen->click();
            return true;
        }
        return false;
    }, 20000, schließenBeiFrist);
    QVERIFY(vorDerFristZu(treiber, 25000));
    QVERIFY(fristen.skaliert());
    QCOMPARE(gefragt(b, "Keine Daten bei ca. 3 x 6 Runden!"), 1);
    QVERIFY(leer);
}

QTEST_MAIN(TstMeasuringWindow)
#include "tst_measuringwindow.moc"
