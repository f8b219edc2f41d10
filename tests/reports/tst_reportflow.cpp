// After a test against the simulated rig, as the inspector goes on: the
// report window shows the new protocol, previews it, saves its PDF files,
// archives it; the archive window finds it by its customer, prints, saves
// and deletes it.
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/ui/druckausgabe.h"
#include "reports/frmBericht.h"
#include "reports/frmBericht1.h"
#include "support/pdftext.h"
#include "support/ui/fensterbuehne.h"
#include "support/ui/treiber.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {
constexpr double kFaktor = 0.1;   // generous: the suite runs beside other builds

void testdaten()
{
    auto& db = *gDatenbank;
    db.execute("INSERT INTO Kunden (KundenID, Name, Ort) VALUES (1, 'Reha Nord', 'Ulm')");
    db.execute("INSERT INTO Ergometer (KundenID, GerätID, Gerätetyp) VALUES (1, 1, 'Ergo 900')");
    db.execute("INSERT INTO Toleranzen (ID, Bezeichnung, Prozent, Watt, GrenzAbw, GKlasse, Messverfahren)"
               " VALUES (1, 'T5', 5, 3, 2, 'Medizinische Geräte', 'M')");
    db.execute("INSERT INTO Rezeptnamen (RezeptID, RezName, ToleranzID) VALUES (1, 'R1', 1)");
    db.execute("INSERT INTO Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart) VALUES"
               " (1, 1, 60, 100, 1), (1, 2, 70, 0, 2)");
    if (db.scalar("SELECT COUNT(*) FROM Normalkalibrierdaten").toInt() == 0)
        db.execute("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr) VALUES (1, 'N1')");
    gKundenID = 1;
    gGerätID = 1;
    gRezeptID = 1;
    gToleranzID = 1;
    gMessverfahren = "M";
    gDrehrichtung = kDrehrichtungRechts;
    gPrüfer = "Anna";
}

QStringList gefragt(RigBühne& b)
{
    QStringList s;
    for (const auto& f : b.env.msg().asked())
        s << f.prompt;
    return s;
}
}  // namespace

class TestReportFlow : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup()
    {
        fnc_DruckAusgabeUmleiten(QString());
        fnc_SetRegionalLocale(QLocale::c());
    }

    void nachDerPruefung()
    {
        FensterBühne b(kFaktor, true);
        QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
        // The rig and the ergometer answer throughout: the program's
        // time-outs at their own length, the simulator at the test's pace.
        b.volleFristen();
        gSprache = 1;
        testdaten();
        fnc_MessenZeigen();
        int phase = 0;
        bool fertig = false;
        Treiber treiber([&] {
            if (fertig)
                return true;
            if (phase == 0 && istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible()) {
                phase = 1;
                form<frmProtokollNr>().txtNeu->setText("Halle - Gerät 3");
                form<frmProtokollNr>().pbOK->click();
                return false;
            }
            if (!istGeladen<frmMessen>())
                return false;
            auto& m = form<frmMessen>();
            if (!m.isEnabled())
                return false;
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
        });
        // The notices between the steps show for their own two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!istGeladen<frmMessen>(), 40000);
        fertig = true;
        // The closing's work follows the window's going.
        QTRY_VERIFY2_WITH_TIMEOUT(gDruckAntwort == 6, qPrintable(gefragt(b).join(QLatin1Char('|'))), 10000);
        const int nr = gDatenbank->scalar("SELECT ProtokollID FROM Protokoll_temp").toInt();
        QVERIFY(nr > 0);
        const QString n = QString::number(nr);

        // The report window: the new protocol with its kinds; a preview of
        // cover sheet and results.
        const QString aus = b.env.pfad("aus");
        fnc_DruckAusgabeUmleiten(aus);
        fnc_SetAktuellerDrucker(QStringLiteral("Testdrucker"));
        frmBericht& w = form<frmBericht>();
        w.Show();
        QCOMPARE(gDruckAntwort, 7);
        QVERIFY(w.cmbBericht->currentText().endsWith("   " + n + " - Halle - Gerät 3"));
        QVERIFY(w.rbDruck1->isEnabled() && w.rbDruck2[1]->isChecked() && !w.rbDruck3->isEnabled());
        w.cbVorschau->setChecked(true);
        w.OKButton->click();
        QCOMPARE(fnc_UmgeleiteteAusgaben().size(), 2);
        const QString ergebnisse = fnc_PdfText(fnc_UmgeleiteteAusgaben().at(1), true);
        QVERIFY2(ergebnisse.contains("Leistungsmessung") && ergebnisse.contains("Drehzahlmessung"),
                 qPrintable(ergebnisse));

        // Saving into the PDF folder, each file after its box.
        const QString ablage = b.env.pfad("ablage");
        QDir().mkpath(ablage + "/PDF");
        gDatenbank->execute("UPDATE System SET DruckerPDF = 'PDF', PDFOrdner = ?1", {ablage});
        b.env.msg().clear();
        w.pbSichern->click();
        QCOMPARE(gefragt(b), (QStringList{"Berichtsseite Deckblatt wird erstellt!",
                                          "Berichtsseite Messergebnisse wird erstellt!",
                                          "Die PDF-Dateien wurden im Ordner gespeichert:\r" +
                                              QDir::toNativeSeparators(ablage + "/PDF/" + n)}));
        QVERIFY(QFile::exists(ablage + "/PDF/" + n + "/" + n + "_Deckblatt.pdf"));
        QVERIFY(QFile::exists(ablage + "/PDF/" + n + "/" + n + "_Messergebnisse.pdf"));

        // Yes to the archive question takes it off the list; the window
        // closes at its next activation, as no protocol is left.
        b.env.msg().answer(mb::Yes);
        w.cmbBericht_GotFocus();
        QCOMPARE(w.cmbBericht->count(), 0);
        QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll WHERE ProtokollID = ?1", {nr}).toInt(), 1);
        w.Form_Activate();
        QVERIFY(!istGeladen<frmBericht>());

        // Management > Protocols: found by its customer, printed, saved, deleted.
        frmBericht1& a = form<frmBericht1>();
        a.Show();
        QCOMPARE(a.CmbKunde->currentText(), QStringLiteral("Reha Nord"));
        QCOMPARE(a.cmbBericht->currentText(), n + " - Halle - Gerät 3");
        fnc_DruckAusgabeUmleiten(aus);
        a.OKButton->click();
        QCOMPARE(fnc_UmgeleiteteAusgaben().size(), 2);
        b.env.msg().clear();
        b.env.msg().answer(mb::Yes);
        b.env.msg().answer(mb::Yes);
        a.pbSichern->click();
        QCOMPARE(gefragt(b).count("Berichtsseite Deckblatt wird erstellt!"), 1);
        b.env.msg().answer(mb::Yes);
        a.pbDelete->click();
        QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Messwerte WHERE Protokollid = ?1", {nr}).toInt(), 0);
        QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll WHERE ProtokollID = ?1", {nr}).toInt(), 0);
        a.Unload();
    }
};

QTEST_MAIN(TestReportFlow)
#include "tst_reportflow.moc"
