// The measuring window against the simulated rig in the cases beside the
// plain run: what the protocol dialog refuses, an ergometer reading that is
// no number, a store that fails once, Beenden while the stream runs, the
// second test of a day on the same protocol, the verdicts the grid shows,
// the English window and the final inspection's mode.
#include "kernel/state.h"
#include "measurement/endpruefmodus.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "support/messdaten.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/messfenster.h"
#include "support/ui/kurzehinweise.h"
#include "support/ui/treiber.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using messfenster::schließenBeiFrist;
using messfenster::vorDerFristZu;

namespace {
constexpr double kFaktor = 0.02;

// One power step (60 1/min, 100 W) or one speed step (70 1/min), tolerance
// 5 % / 3 W.
void testdaten(bool drehzahlSchritt = false)
{
    MessTestdaten d;
    d.schritte = drehzahlSchritt ? QStringLiteral("(1, 1, 70, 0, 2)") : QStringLiteral("(1, 1, 60, 100, 1)");
    fnc_MessTestdatenAnlegen(d);
    gNormalSerienNr = "N1";
}


int gefragt(RigBühne& b, const QString& teil)
{
    int n = 0;
    for (const auto& f : b.env.msg().asked())
        n += (f.prompt.contains(teil) || f.title.contains(teil)) ? 1 : 0;
    return n;
}

// The protocol dialog answered with a new protocol; `phase` becomes 1 before
// OK is clicked (the first cycle runs inside the click).
bool neuesProtokoll(int& phase, const QString& name = QStringLiteral("T"))
{
    if (phase != 0 || !istGeladen<frmProtokollNr>() || !form<frmProtokollNr>().isVisible())
        return false;
    phase = 1;
    auto& p = form<frmProtokollNr>();
    p.obNeu->click();
    p.txtNeu->setText(name);
    p.pbOK->click();
    return true;
}

bool werteDa()
{
    return istGeladen<frmMessen>() && !form<frmMessen>().txtIST_P_tamrix->text().isEmpty();
}
}  // namespace

class TstMeasuringCases : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        gSprache = 1;
        gEPModus = kFalsch;
    }
    void cleanup()
    {
        fnc_SetRegionalLocale(QLocale::c());
        gSprache = 1;
        gEPModus = kFalsch;
        fnc_EndprüfungAnbindung() = {};
    }
    void protokollwahlAbgewiesen_data();
    void protokollwahlAbgewiesen();
    void ergometerKeineZahl();
    void grenzAbwGerundet();
    void speichernScheitertEinmal();
    void urteilImGitter_data();
    void urteilImGitter();
    void zweiterTestAufLetztemProtokoll();
    void sechsRundenMitNachlauf();
    void englischesFenster();
    void endpruefungsTitel_data();
    void endpruefungsTitel();
    void endpruefungsModus();
};

// The protocol dialog refuses what it cannot take and stays open with the
// choice: no working standard for a new protocol (9704), a number under
// "vorhanden" that names no protocol under way.
void TstMeasuringCases::protokollwahlAbgewiesen_data()
{
    QTest::addColumn<bool>("vorhanden");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("kein arbeitsnormal") << false << "9704";
    QTest::newRow("unbekannte nummer") << true << "Dieses Protokoll gibt es nicht!";
}

void TstMeasuringCases::protokollwahlAbgewiesen()
{
    QFETCH(bool, vorhanden);
    QFETCH(QString, meldung);
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    testdaten();
    if (vorhanden)
        gDatenbank->execute("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName, KundenID, GerätID, NK_ID)"
                            " VALUES (5, 'offen', 1, 1, 1)");
    else
        gDatenbank->execute("DELETE FROM Normalkalibrierdaten");
    const int vorher = gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll_temp").toInt();
    fnc_MessenZeigen();
    QTRY_VERIFY_WITH_TIMEOUT(istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible(), 10000);
    auto& p = form<frmProtokollNr>();
    if (vorhanden) {
        p.obVorhanden->click();
        p.cmbVorhanden->setEditText("99 - fremd");
        p.pbOK->setEnabled(true);   // as a click in the list would
    } else {
        p.obNeu->click();
        p.txtNeu->setText("Neu");
    }
    p.pbOK->click();
    QCOMPARE(gefragt(b, meldung), 1);
    QVERIFY(istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible());
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll_temp").toInt(), vorher);
    QVERIFY(!b.sim.executedCommands().contains("E-2100"));   // nothing measured
    p.pbexit->click();
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 10000);
}

// A speed the inspector types that is no number: the message comes after
// the focus has left, the box is emptied and the step cannot be stored;
// a number then can.
void TstMeasuringCases::ergometerKeineZahl()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten(true);
    fnc_MessenZeigen();
    int phase = 0;
    bool gesperrt = false, geleert = false, freigegeben = false, imFokusEreignis = true;
    Treiber treiber([&] {
        if (neuesProtokoll(phase))
            return false;
        if (!werteDa())
            return false;
        auto& m = form<frmMessen>();
        if (phase == 1) {
            phase = 2;
            QFocusEvent ein(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(m.txtIST_n_ergom, &ein);
            m.txtIST_n_ergom->setText("7x");
            QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(m.txtIST_n_ergom, &aus);
            imFokusEreignis = gefragt(b, "Eingabe muss ein nummerischer Wert sein!") > 0;
            return false;
        }
        if (phase == 2 && gefragt(b, "Eingabe muss ein nummerischer Wert sein!") == 1) {
            phase = 3;
            geleert = m.txtIST_n_ergom->text().isEmpty();
            gesperrt = !m.pbSpeichern->isEnabled();
            m.txtIST_n_ergom->setText("69");
            return false;
        }
        if (phase == 3) {
            phase = 4;
            freigegeben = m.pbSpeichern->isEnabled();
            m.pbAbbrechen->click();
            return true;
        }
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QVERIFY(!imFokusEreignis);   // the message comes after the focus change
    QVERIFY(geleert);
    QVERIFY(gesperrt);
    QVERIFY(freigegeben);
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Messwerte_temp").toInt(), 0);
}

// A permitted speed deviation of 2,7 1/min is judged as 3 (rounded, not cut
// to 2): an ergometer showing 2,5 1/min more than the rig passes.
void TstMeasuringCases::grenzAbwGerundet()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten(true);
    gDatenbank->execute("UPDATE Toleranzen SET GrenzAbw = 2.7");
    fnc_MessenZeigen();
    int phase = 0;
    Treiber treiber([&] {
        if (neuesProtokoll(phase))
            return false;
        if (phase == 1 && werteDa()) {
            auto& m = form<frmMessen>();
            const auto rig = fnc_RegionalLesen(m.txtIST_n_tamrix->text());
            if (!rig)
                return false;
            m.txtIST_n_ergom->setText(Format(*rig + 2.5, "0.00", fnc_RegionalDezimal()));
            if (!m.pbSpeichern->isEnabled())
                return false;
            phase = 2;
            m.pbSpeichern->click();
            return false;
        }
        if (phase == 2 && gefragt(b, "Das Rezept ist abgearbeitet!") == 1 && istGeladen<frmMessen>()) {
            phase = 3;
            form<frmMessen>().pbAbbrechen->click();
            return true;
        }
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    const Recordset rs = gDatenbank->openSnapshot("SELECT IST_n_tamrix, IST_n_ergom, MU_ohne FROM Messwerte_temp");
    QCOMPARE(rs.RecordCount(), 1);
    const double d = *fnc_RegionalLesen(rs.field(1).toString()) - *fnc_RegionalLesen(rs.field(0).toString());
    QVERIFY2(std::abs(d - 2.5) < 0.005, qPrintable(QString::number(d)));
    QCOMPARE(rs.field(2).toString(), QString("ja"));
    QCOMPARE(gefragt(b, "Fehler"), 0);
}

// The first store fails (the database refuses the row): its report, then the
// cycle's end actions store the step again, once, with this step's values.
void TstMeasuringCases::speichernScheitertEinmal()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    gDatenbank->failStatementsContaining("INSERT INTO Messwerte_temp");
    setMessageService(std::make_shared<messfenster::Schauer>(b.env.msg(), [](const QString& prompt, const QString& title) {
        if ((prompt + QLatin1Char('|') + title).contains("3016"))
            gDatenbank->failStatementsContaining(QString());   // the database is back
    }));
    fnc_MessenZeigen();
    int phase = 0;
    Treiber treiber([&] {
        if (neuesProtokoll(phase))
            return false;
        if (phase == 1 && werteDa() && form<frmMessen>().pbSpeichern->isEnabled()) {
            phase = 2;
            form<frmMessen>().pbSpeichern->click();
            return false;
        }
        if (phase == 2 && gefragt(b, "Das Rezept ist abgearbeitet!") == 1 && istGeladen<frmMessen>()) {
            phase = 3;
            form<frmMessen>().pbAbbrechen->click();
            return true;
        }
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QCOMPARE(gefragt(b, "3016"), 1);
    const Recordset rs = gDatenbank->openSnapshot("SELECT Prüfschritt, Soll_P, IST_P_tamrix FROM Messwerte_temp");
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.field(0).toString(), QString("1"));
    QCOMPARE(rs.field(1).toString(), QString("100,0"));
    QVERIFY(!rs.field(2).toString().isEmpty());
    QCOMPARE(gDruckAntwort, 6);
}

// The verdict without uncertainty stored for the step, as the grid shows it,
// for a brake that is right and one that brakes 10 % short.
void TstMeasuringCases::urteilImGitter_data()
{
    QTest::addColumn<double>("faktor");
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("wort");
    QTest::newRow("richtig") << 1.0 << 1 << "ja";
    QTest::newRow("zu schwach") << 0.90 << 1 << "nein";
    QTest::newRow("richtig englisch") << 1.0 << 2 << "yes";
    QTest::newRow("zu schwach englisch") << 0.90 << 2 << "no";
}

void TstMeasuringCases::urteilImGitter()
{
    QFETCH(double, faktor);
    QFETCH(int, sprache);
    QFETCH(QString, wort);
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    gSprache = sprache;
    b.sim.setErgoPowerFactor(faktor);
    fnc_MessenZeigen();
    int phase = 0;
    QString imGitter;
    Treiber treiber([&] {
        if (neuesProtokoll(phase))
            return false;
        if (phase == 1 && werteDa() && form<frmMessen>().pbSpeichern->isEnabled()) {
            phase = 2;
            form<frmMessen>().pbSpeichern->click();
            return false;
        }
        if (phase == 2 && istGeladen<frmMessen>() && form<frmMessen>().dataMesswerte.RecordCount() == 1) {
            phase = 3;
            imGitter = form<frmMessen>().dataMesswerte.field("MU_ohne").toString();
            form<frmMessen>().pbAbbrechen->click();
            return true;
        }
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    QCOMPARE(imGitter, wort);
    QCOMPARE(gDatenbank->scalar("SELECT MU_ohne FROM Messwerte_temp").toString(), wort);
}

// A second test of the same set-up on the same day: "letztes" offers the
// first test's protocol, the window shows its stored step, and Beenden while
// the stream runs ends the stream ("-"), puts the motor to 0 and closes
// with the protocol kept for printing.
void TstMeasuringCases::zweiterTestAufLetztemProtokoll()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    // The first test stores its step and ends.
    fnc_MessenZeigen();
    int phase = 0;
    {
        Treiber treiber([&] {
            if (neuesProtokoll(phase, "Erster"))
                return false;
            if (phase == 1 && werteDa() && form<frmMessen>().pbSpeichern->isEnabled()) {
                phase = 2;
                form<frmMessen>().pbSpeichern->click();
                return false;
            }
            if (phase == 2 && gefragt(b, "Das Rezept ist abgearbeitet!") == 1 && istGeladen<frmMessen>()) {
                phase = 3;
                form<frmMessen>().pbAbbrechen->click();
                return true;
            }
            return false;
        }, 30000, schließenBeiFrist);
        QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    }
    const int erstes = gDatenbank->scalar("SELECT ProtokollID FROM Protokoll_temp").toInt();
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Messwerte_temp").toInt(), 1);

    gDruckAntwort = 0;
    fnc_MessenZeigen();
    QTRY_VERIFY_WITH_TIMEOUT(istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible(), 10000);
    auto& p = form<frmProtokollNr>();
    QVERIFY(p.obLetztes->isEnabled());
    p.obLetztes->click();
    QVERIFY(p.cmbVorhanden->currentText().startsWith(QString::number(erstes) + "-Erster"));
    int gezeigt = -1;
    int zähler = 0;
    bool beendet = false;
    Treiber treiber([&] {
        if (!werteDa())
            return false;
        gezeigt = form<frmMessen>().dataMesswerte.RecordCount();
        zähler = b.sim.executedCommands().count("E-0000");
        beendet = true;
        form<frmMessen>().pbAbbrechen->click();
        return true;
    }, 30000, schließenBeiFrist);
    p.pbOK->click();
    QVERIFY(vorDerFristZu(treiber, 35000));
    QVERIFY(beendet);
    QCOMPARE(gezeigt, 1);
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll_temp").toInt(), 1);
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Messwerte_temp").toInt(), 1);
    // The stream's end, then the motor at 0 by the end actions and again by
    // the closing.
    QVERIFY2(b.rx().endsWith("-") || b.rx().lastIndexOf('-') > b.rx().lastIndexOf('6'), b.rx().constData());
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().count("E-0000"), zähler + 2, 10000);
    QCOMPARE(b.sim.executedCommands().last(), QString("E-0000"));
    QVERIFY(std::abs(b.sim.targetSpeed()) < 0.01);
    QCOMPARE(gDruckAntwort, 6);
}

// The controller as it is: one "6" frame per six rounds, and the rest of a
// frame after "-". Each step stores its own speed: the tail of the step
// before is never read as a value of the next.
void TstMeasuringCases::sechsRundenMitNachlauf()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    gDatenbank->execute("INSERT INTO Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart) VALUES (1, 2, 90, 100, 1)");
    b.sim.setSixRounds(true);
    b.sim.setStreamTail(5);
    fnc_MessenZeigen();
    int phase = 0;
    QString letzterSchritt;
    Treiber treiber([&] {
        if (neuesProtokoll(phase))
            return false;
        if (phase == 1 && werteDa() && form<frmMessen>().pbSpeichern->isEnabled()) {
            form<frmMessen>().pbSpeichern->click();
            return false;
        }
        if (phase == 1 && gefragt(b, "Das Rezept ist abgearbeitet!") == 1 && istGeladen<frmMessen>()) {
            phase = 2;
            form<frmMessen>().pbAbbrechen->click();
            return true;
        }
        return false;
    }, 30000, schließenBeiFrist);
    QVERIFY2(vorDerFristZu(treiber, 35000), qPrintable(QStringLiteral("phase %1").arg(phase)));
    const Recordset rs = gDatenbank->openSnapshot(
        "SELECT Prüfschritt, IST_n_tamrix FROM Messwerte_temp ORDER BY CAST(Prüfschritt AS INTEGER)");
    QCOMPARE(rs.RecordCount(), 2);
    const double n1 = fnc_RegionalLesen(rs.rows()[0][1].toString()).value_or(-1);
    const double n2 = fnc_RegionalLesen(rs.rows()[1][1].toString()).value_or(-1);
    QVERIFY2(std::abs(n1 - 60) < 1.5, qPrintable(rs.rows()[0][1].toString()));
    QVERIFY2(std::abs(n2 - 90) < 1.5, qPrintable(rs.rows()[1][1].toString()));
}

// The window in English: its buttons and the step notice's texts.
void TstMeasuringCases::englischesFenster()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    testdaten();
    gSprache = 2;
    fnc_MessenZeigen();
    QTRY_VERIFY_WITH_TIMEOUT(istGeladen<frmProtokollNr>(), 10000);
    QCOMPARE(form<frmMessen>().pbSpeichern->text(), QString("&Save"));
    QCOMPARE(form<frmMessen>().pbAbbrechen->text(), QString("&Terminate"));
    form<frmProtokollNr>().pbexit->click();
    QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(gefragt(b, "deleted"), 1, 10000);   // the empty protocol's notice, in English
}

void TstMeasuringCases::endpruefungsTitel_data()
{
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("titel");
    QTest::newRow("deutsch") << 1 << "ENDPRÜFUNG 'SN-7'";
    QTest::newRow("englisch") << 2 << "FINALTEST 'SN-7'";
    QTest::newRow("andere sprache") << 3 << "FINALTEST 'SN-7'";
}

void TstMeasuringCases::endpruefungsTitel()
{
    QFETCH(int, sprache);
    QFETCH(QString, titel);
    QCOMPARE(fnc_EPFensterTitel(sprache, "SN-7"), titel);
}

// The final inspection's mode: no protocol dialog, the caption with the
// serial number, the steps of the final-inspection recipe in their numeric
// order with their readings per step, and each step handed to the final
// inspection's store once its readings are in.
void TstMeasuringCases::endpruefungsModus()
{
    FensterBühne b(kFaktor, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    b.volleFristen();
    KurzeHinweise kurzeHinweise(kFaktor);   // the notices at the test's pace
    testdaten();
    auto& db = *gDatenbank;
    db.execute("CREATE TABLE IF NOT EXISTS EP_Rezepte (RezeptID INTEGER, Prüfschritt TEXT, Drehzahl TEXT,"
               " Leistung TEXT, Prüfart INTEGER, SSCode TEXT, MessSchritte INTEGER)");
    db.execute("INSERT INTO EP_Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart, SSCode, MessSchritte)"
               " VALUES (4, '10', '80', '150', 2, 'W150[13]', 3), (4, '9', '50', '50', 2, 'W050[13]', 3),"
               " (5, '1', '90', '90', 2, '', 3)");
    gEPModus = kWahr;
    gEPRezeptID = 4;
    gRezeptToleranz = "Klasse A";
    gSecondInterfaceVorhanden = kWahr;   // the readings per step come with the ergometer's
    QStringList gespeichert, kopf;
    int geschlossen = 0;
    auto& ep = fnc_EndprüfungAnbindung();
    ep.seriennummer = [] { return QStringLiteral("SN-7"); };
    ep.rezeptName = [] { return QStringLiteral("EP-R"); };
    ep.drehrichtungText = [] { return QStringLiteral("rechts"); };
    ep.schließenMitDaten = [&] { ++geschlossen; };
    ep.storeEPPrüfschritt = [&] {
        auto& m = form<frmMessen>();
        gespeichert << m.laPrSchritt->text() + "@" + m.txtSoll_n->text() + "/" + QString::number(gMessSchritte);
        kopf = QStringList{m.windowTitle(), m.laRezName->text(), m.txtToleranz->text()};
        m.fnc_ClearEPMesswerte();
        gMessZustand = kMessZustandBeenden;   // the stand-in ends after one step
        form<frmMeldung>().Show();            // and shows the step notice, as the store does
    };
    // The window runs by itself, its cycle inside the showing; the driver
    // only keeps the limit.
    Treiber treiber([] { return false; }, 30000, schließenBeiFrist);
    fnc_MessenZeigen();
    QVERIFY(!istGeladen<frmProtokollNr>());
    QVERIFY(vorDerFristZu(treiber, 35000));
    QCOMPARE(gespeichert, QStringList{"9@50,0/3"});
    // The window as the store found it: caption, recipe name, class.
    QCOMPARE(kopf, (QStringList{"ENDPRÜFUNG 'SN-7'", "EP-R", "Klasse A"}));
    // The step's load command went out on port 2 (it gets no answer).
    QTRY_VERIFY_WITH_TIMEOUT(b.sim.ergoLoadHistory().contains(50), 10000);
    // The closing hands over once the motor is off, after the window has gone.
    QTRY_COMPARE_WITH_TIMEOUT(geschlossen, 1, 15000);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Messwerte_temp").toInt(), 0);   // the normal store never ran
    // The motor-off's ">>>" gets no answer: the simulator reads it when it runs.
    QTRY_COMPARE_WITH_TIMEOUT(b.sim.executedCommands().last(), QString("E-0000"), 10000);
}

QTEST_MAIN(TstMeasuringCases)
#include "tst_measuringcases.moc"
