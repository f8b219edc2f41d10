// The report windows driven as the inspector would, by objectName, against a
// real database file: the reports rendered to PDF and read back as text,
// the kinds each click runs, the archive question, saving as PDF files, the
// archived protocols and the PDF settings. Preview and printer write into a
// folder (the print layer's redirection); message boxes answered by script.
#include "berichte_fixture.h"
#include "berichtstext.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/ui/druckausgabe.h"
#include "platform/ui/window.h"
#include "reports/erweitertesloeschen.h"
#include "reports/frmBericht.h"
#include "reports/frmBericht1.h"
#include "reports/frmBerichtSichern.h"
#include "reports/frmPrinterPDF.h"
#include "reports/ui/berichtsdokumente.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include <QAction>
#include "support/localeregeln.h"
#include "support/pdftext.h"
#include "support/sprachwoerter.h"
#include "support/testsupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QFileSystemModel>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace berichtdaten;

namespace {

QString quelle(const QString& datei)
{
    return qEnvironmentVariable("TAMRIX_SOURCE_DIR", QStringLiteral(".")) + QStringLiteral("/tests/reports/data/") + datei;
}

// The text of every redirected output, one entry per page run.
QStringList ausgaben()
{
    QStringList t;
    for (const QString& d : fnc_UmgeleiteteAusgaben())
        t << fnc_PdfText(d);
    return t;
}

QStringList gefragt(ScriptedMessages& m)
{
    QStringList s;
    for (const RecordedPrompt& p : m.asked())
        s << p.prompt;
    return s;
}

}  // namespace

// Under each locale: druckImRegionalformat oeffnenMitNeuestemProtokoll archivFrage
class TestReportWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

    frmBericht& fenster()
    {
        form<frmBericht>().Show();
        return form<frmBericht>();
    }

    // Protocol 57's report of one kind filled and saved as PDF, its text
    // compacted; false when no PDF was written.
    bool gedruckt(BerichtArt art, int sprache, bool konform, QString& text)
    {
        return fnc_BerichtAlsText(db(), art, 57, sprache, konform, env->pfad(QStringLiteral("b.pdf")), text);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        Fenster::setProgramEndHandler([] {});
        QCOMPARE(fnc_OpenDatabase(), 0);
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        gSprache = 1;
        gPDFOrdner.clear();
        fnc_DruckAusgabeUmleiten(env->pfad(QStringLiteral("aus")));
        fnc_SetAktuellerDrucker(QStringLiteral("Testdrucker"));
    }
    void cleanup()
    {
        Fenster::unloadAll();
        fnc_ErweitertesLöschenÖffnerSetzen(nullptr);
        fnc_DruckAusgabeUmleiten(QString());
        fnc_CloseDatabase();
        fnc_SetRegionalLocale(QLocale::c());
        gBerichtProtokollID = 0;
        env.reset();
    }

    // Each kind drawn into a PDF and read back, in both languages and classes.
    void berichteAlsText_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<int>("tol");
        QTest::addColumn<bool>("konform");
        QTest::addColumn<QString>("datei");
        QTest::newRow("cover sheet, German, medical") << 1 << 1 << 1 << false << "deckblatt_de_med.txt";
        QTest::newRow("cover sheet, English, stationary") << 1 << 2 << 2 << false << "deckblatt_en_stat.txt";
        QTest::newRow("cover sheet, German, no class") << 1 << 1 << 3 << false << "deckblatt_de_ohne.txt";
        QTest::newRow("results, German, medical, conformity") << 2 << 1 << 1 << true << "mess_de_med_mit.txt";
        QTest::newRow("results, German, stationary, none") << 2 << 1 << 2 << false << "mess_de_stat_ohne.txt";
        QTest::newRow("results, English, medical, conformity") << 2 << 2 << 1 << true << "mess_en_med_mit.txt";
        QTest::newRow("results, English, stationary, none") << 2 << 2 << 2 << false << "mess_en_stat_ohne.txt";
        QTest::newRow("safety check, German") << 4 << 1 << 1 << false << "stk_de.txt";
        QTest::newRow("safety check, English") << 4 << 2 << 1 << false << "stk_en.txt";
        QTest::newRow("blood pressure, German") << 3 << 1 << 1 << false << "bd_de.txt";
        QTest::newRow("blood pressure, English") << 3 << 2 << 1 << false << "bd_en.txt";
    }
    void berichteAlsText()
    {
        QFETCH(int, art);
        QFETCH(int, sprache);
        QFETCH(int, tol);
        QFETCH(bool, konform);
        QFETCH(QString, datei);
        grundbestand();
        toleranz(3, QStringLiteral("Sonstiges"));
        db().execute(QStringLiteral("UPDATE Protokoll_temp SET PrüfungsArt = ?1"), {tol});
        QString text;
        QVERIFY(gedruckt(BerichtArt(art), sprache, konform, text));
        text += QLatin1Char('\n');
        QFile f(quelle(datei));
        if (qEnvironmentVariableIsSet("TAMRIX_UPDATE_GOLDEN")) {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
            return;
        }
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QCOMPARE(text, QString::fromUtf8(f.readAll()));
    }

    // Numbers and dates print in the user's regional format whatever the
    // layout's language, also from a protocol stored under another locale;
    // calibration dates in any stored form as the short date, other texts as
    // stored. The expected lines are written as a German workstation prints
    // them and turned into the test's locale by its rules.
    void druckImRegionalformat_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("sql");   // run after the fixture, in the test's locale's terms
        QTest::addColumn<QStringList>("zeilen");
        const QString punkte = QStringLiteral(
            "UPDATE Messwerte_temp SET IST_P_tamrix = replace(IST_P_tamrix, ',', '.'),"
            " IST_n_tamrix = replace(IST_n_tamrix, ',', '.')");
        const QStringList ergebnisse{"1 50,00 51,25 60,20 3,00 2,50 41,7 %1 %1 2,00",
                                     "3 80,00 80,00 81,50 0,40 2,00 1,88 75,0 %1 %2 1,00"};
        // An uncertainty stored as a text with a decimal comma (older rows).
        QTest::newRow("results stored with decimal commas, German layout")
            << 2 << 1 << "UPDATE Messwerte_temp SET MU_Proz = '{2,0}' WHERE Prüfschritt = '1'"
            << QStringList{ergebnisse[0].arg("ja"), ergebnisse[1].arg("ja", "nein")};
        QTest::newRow("results stored with decimal points, English layout")
            << 2 << 2 << punkte << QStringList{ergebnisse[0].arg("yes"), ergebnisse[1].arg("yes", "no")};
        // Three decimals stored under another regional format: a single mark
        // is the decimal mark under every locale (never 51250 or 60200).
        QTest::newRow("results stored with three decimals, point and comma")
            << 2 << 1 << "UPDATE Messwerte_temp SET IST_P_tamrix = '{51.250}', IST_n_tamrix = '{60,200}'"
                          " WHERE Prüfschritt = '1'"
            << QStringList{ergebnisse[0].arg("ja")};
        QTest::newRow("cover sheet, German layout, calibrated-from no date")
            << 1 << 1 << QString()
            << QStringList{"Datum 01.12.2026", "Toleranz Tol 1 (5,0 %, 3,0 W, 2 1/min)", "kalibriert von PTB",
                           "kalibriert bis 30.06.2027"};
        QTest::newRow("cover sheet, English layout, calibrated-from as dd.MM.yyyy")
            << 1 << 2 << "UPDATE Normalkalibrierdaten SET kalibriertVon = '{15.01.2025}'"
            << QStringList{"Date 01.12.2026", "Tolerance Tol 1 (5,0 %, 3,0 W, 2 1/min)", "Calibrated by 15.01.2025",
                           "Calibrated until 30.06.2027"};
        QTest::newRow("cover sheet, calibrated-from as ISO date")
            << 1 << 1 << "UPDATE Normalkalibrierdaten SET kalibriertVon = '2025-01-15'"
            << QStringList{"kalibriert von 15.01.2025"};
        QTest::newRow("cover sheet, calibrated-from as the regional short date")
            << 1 << 2 << "UPDATE Normalkalibrierdaten SET kalibriertVon = '15.01.2025'"
            << QStringList{"Calibrated by 15.01.2025"};
        QTest::newRow("safety check, English layout, a value that is no number")
            << 4 << 2 << "UPDATE SecControl_temp SET GeräteableitI = '{< 0,1}', kalibriertBis_STK = '{31.01.2027}'"
            << QStringList{"Protective conductor resistance in Ohm 0,12 0,3 0,01",
                           "Insulation resistance in MOhm 45,0 2,0 1,5",
                           "Equivalent leakage current in mA {< 0,1} 0,5 0,02", "Calibrated by VDE-Labor",
                           "Calibrated until 31.01.2027"};
        QTest::newRow("safety check stored with decimal points, German layout")
            << 4 << 1
            << "UPDATE SecControl_temp SET SchutzleiterR = '0.12', IsolationsR = '45.0', kalibriertVon_STK = '2025-01-15'"
            << QStringList{"Schutzleiterwiderstand in Ohm 0,12 0,3 0,01", "Isolationswiderstand in MOhm 45,0 2,0 1,5",
                           "kalibriert von 15.01.2025", "kalibriert bis 31.01.2027"};
        // "0,125" typed on a German workstation, "0.125" and "1.250" on an
        // English one: printed with this workstation's decimal mark and the
        // three decimals stored.
        QTest::newRow("safety check stored with three decimals under other formats")
            << 4 << 2
            << "UPDATE SecControl_temp SET SchutzleiterR = '{0,125}', IsolationsR = '{1.250}',"
               " GeräteableitI = '{0.125}'"
            << QStringList{"Protective conductor resistance in Ohm 0,125 0,3 0,01",
                           "Insulation resistance in MOhm 1,250 2,0 1,5",
                           "Equivalent leakage current in mA 0,125 0,5 0,02"};
        QTest::newRow("blood pressure uncertainty with three decimals")
            << 3 << 1 << "UPDATE Blutdruck_temp SET MU = '{0.125}' WHERE Normalanzeige = 0"
            << QStringList{"0 1 0 0,125"};
        QTest::newRow("blood pressure, German layout")
            << 3 << 1 << "UPDATE Blutdruck_temp SET MU = '{0,5}', kalibriertVon_BD = '{15.01.2025}'"
            << QStringList{"0 1 0 0,5", "300 301 299 0,5", "kalibriert von 15.01.2025", "kalibriert bis 31.03.2027"};
        QTest::newRow("blood pressure stored with decimal points, English layout")
            << 3 << 2 << "UPDATE Blutdruck_temp SET MU = '0.25', kalibriertBis_BD = '{31.03.2027}'"
            << QStringList{"50 51 49 0,25", "Calibrated by Eichamt", "Calibrated until 31.03.2027"};
    }
    void druckImRegionalformat()
    {
        QFETCH(int, art);
        QFETCH(int, sprache);
        QFETCH(QString, sql);
        QFETCH(QStringList, zeilen);
        fnc_ResetRegionalLocale();   // the user's own format: the test's locale
        const auto r = fnc_LocaleRegeln();
        QVERIFY2(r, qPrintable(QLocale::system().name()));
        grundbestand();
        if (!sql.isEmpty())
            db().execute(fnc_ImLocale(sql, *r));
        QString text;
        QVERIFY(gedruckt(BerichtArt(art), sprache, false, text));
        const QStringList zeilenGedruckt = text.split(QLatin1Char('\n'));
        for (const QString& z : zeilen) {
            const QString erwartet = fnc_ImLocale(z, *r);
            QVERIFY2(zeilenGedruckt.contains(erwartet),
                     qPrintable(erwartet + QStringLiteral("\n---\n") + zeilenGedruckt.join('\n')));
        }
    }

    // On opening the newest open protocol is the text, its kinds enabled,
    // the results with conformity preselected; Druck is enabled.
    void oeffnenMitNeuestemProtokoll()
    {
        fnc_ResetRegionalLocale();   // the user's own format: the test's locale
        grundbestand();
        protokoll(58, QStringLiteral("nur STK"), 1, 1, 1);
        stk(58);
        gDruckAntwort = 6;
        frmBericht& w = fenster();
        QCOMPARE(gDruckAntwort, 7);
        QCOMPARE(gMessZustand, kMessZustandBereit);
        // The creation date as the user's short date; the kinds follow the
        // item's protocol number, whatever the date's length.
        const std::optional<LocaleRegeln> r = fnc_LocaleRegeln();
        QVERIFY(r);
        QCOMPARE(w.cmbBericht->currentText(), fnc_ImLocale(QStringLiteral("01.12.2026   58 - nur STK"), *r));
        QVERIFY(w.rbDruck3->isEnabled() && w.rbDruck3->isChecked());
        QVERIFY(!w.rbDruck1->isEnabled() && !w.rbDruck2[0]->isEnabled() && !w.rbDruck4->isEnabled());
        QVERIFY(w.OKButton->isEnabled());
        w.cmbBericht->setEditText(w.cmbBericht->itemText(1));
        QVERIFY(w.rbDruck1->isEnabled() && w.rbDruck2[1]->isEnabled() && w.rbDruck3->isEnabled() &&
                w.rbDruck4->isEnabled());
        QVERIFY(w.rbDruck2[1]->isChecked());
    }

    void keineProtokolle()
    {
        frmBericht& w = form<frmBericht>();
        w.Show();
        QVERIFY(!istGeladen<frmBericht>());
        QCOMPARE(env->msg().last().prompt, QStringLiteral("Es existieren keine Protokolle!"));
    }

    // Which kinds one click runs, in order (titles of the outputs), in both
    // windows.
    void laeufe_data()
    {
        QTest::addColumn<bool>("archiv");
        QTest::addColumn<QString>("daten");      // m s b: what protocol 70 has
        QTest::addColumn<bool>("komplett");
        QTest::addColumn<QString>("wahl");       // option selected after the text was set ("" keeps it)
        QTest::addColumn<QStringList>("titel");
        const QString D = "Deckblatt", M = "Messergebnisse", B = "Messergebnisse Blutdruck",
                      S = "Elektrische Sicherheitsprüfung (STK)";
        for (bool a : {false, true}) {
            const char* f = a ? "archived" : "open";
            QTest::addRow("%s: complete, everything", f) << a << "msb" << true << "" << QStringList{D, M, B, S};
            QTest::addRow("%s: complete, only a safety check", f) << a << "s" << true << "" << QStringList{S};
            QTest::addRow("%s: complete, steps and blood pressure", f) << a << "mb" << true << "" << QStringList{D, M, B};
            QTest::addRow("%s: complete, nothing", f) << a << "" << true << "" << QStringList{};
            QTest::addRow("%s: no data, the option still selected runs", f) << a << "" << false << "" << QStringList{M};
            QTest::addRow("%s: only blood pressure, preselected", f) << a << "b" << false << "" << QStringList{B};
            QTest::addRow("%s: selection: cover sheet", f) << a << "msb" << false << "rbDruck1" << QStringList{D};
            QTest::addRow("%s: selection: blood pressure", f) << a << "msb" << false << "rbDruck4" << QStringList{B};
            QTest::addRow("%s: selection: safety check", f) << a << "msb" << false << "rbDruck3" << QStringList{S};
        }
    }
    void laeufe()
    {
        QFETCH(bool, archiv);
        QFETCH(QString, daten);
        QFETCH(bool, komplett);
        QFETCH(QString, wahl);
        QFETCH(QStringList, titel);
        kunde(1, "K");
        toleranz(1, QStringLiteral("Medizinische Geräte"));
        protokoll(70, "p", 1, 1, 1, archiv);
        if (daten.contains('m'))
            schritt(70, "1", "60", "50", "60", "50", "0", "ja", "ja", 1, archiv);
        if (daten.contains('s'))
            stk(70, archiv);
        if (daten.contains('b'))
            blutdruck(70, archiv);
        BerichtFenster* w = nullptr;
        if (archiv) {
            form<frmBericht1>().Show();
            w = &form<frmBericht1>();
        } else {
            w = &fenster();
        }
        QCOMPARE(w->cmbBericht->currentText().endsWith(QStringLiteral("70 - p")), true);
        w->cbKomplett->setChecked(komplett);
        if (!wahl.isEmpty())
            w->findChild<QRadioButton*>(wahl)->setChecked(true);
        w->OKButton->click();
        const QStringList t = ausgaben();
        QCOMPARE(t.size(), titel.size());
        for (int i = 0; i < t.size(); ++i)
            QVERIFY2(fnc_TextVerdichtet(t[i]).split('\n').value(1) == titel[i], qPrintable(t[i].left(120)));
    }

    // Results without conformity also under Komplett; with it, the statement.
    void konformitaetNachWahl()
    {
        grundbestand();
        frmBericht& w = fenster();
        w.rbDruck2[0]->setChecked(true);
        w.cbKomplett->setChecked(false);
        w.OKButton->click();
        w.rbDruck2[1]->setChecked(true);
        w.OKButton->click();
        const QStringList t = ausgaben();
        QCOMPARE(t.size(), 2);
        QVERIFY(!t[0].contains(QStringLiteral("Konformitätsaussage")));
        QVERIFY(t[1].contains(QStringLiteral("Konformitätsaussage")));
        QVERIFY(t[1].contains(QStringLiteral("Nicht alle Prüfschritte")));
    }

    // A text that is no list item, letter for letter: the message, the text
    // emptied, nothing runs, no printer switched (also for Sichern).
    void keinListeneintrag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sichern");
        QTest::newRow("typed number") << "57" << false;
        QTest::newRow("other case") << "01.12.2026   57 - halle - Gerät 3" << false;
        QTest::newRow("save with a typed number") << "57" << true;
    }
    void keinListeneintrag()
    {
        QFETCH(QString, text);
        QFETCH(bool, sichern);
        grundbestand();
        db().execute(QStringLiteral("UPDATE System SET DruckerPDF = 'PDF-Drucker', PDFOrdner = ?1"), {env->pfad()});
        frmBericht& w = fenster();
        w.cmbBericht->setEditText(text);
        env->msg().clear();
        (sichern ? w.pbSichern : w.OKButton)->click();
        QCOMPARE(gefragt(env->msg()), QStringList{"Dieses Protokoll existiert nicht!"});
        QCOMPARE(env->msg().last().title, QStringLiteral("Eingabefehler"));
        QVERIFY(w.cmbBericht->currentText().isEmpty());
        QVERIFY(fnc_UmgeleiteteAusgaben().isEmpty());
        QCOMPARE(fnc_AktuellerDrucker(), QStringLiteral("Testdrucker"));
        QCOMPARE(w.mSichern, 0);
        QVERIFY(gPDFOrdner.isEmpty());
    }

    void keinDrucker()
    {
        grundbestand();
        fnc_SetAktuellerDrucker(QString());
        frmBericht& w = fenster();
        w.OKButton->click();
        QCOMPARE(gefragt(env->msg()), QStringList{"Es ist kein Drucker eingerichtet. Es wurde nichts gedruckt."});
        QVERIFY(fnc_UmgeleiteteAusgaben().isEmpty());
        // The preview needs no printer.
        w.cbVorschau->setChecked(true);
        w.OKButton->click();
        QCOMPARE(fnc_UmgeleiteteAusgaben().size(), 4);
        QVERIFY(QFileInfo(fnc_UmgeleiteteAusgaben().front()).fileName().startsWith(QStringLiteral("vorschau_")));
    }

    // The archive question: once after a results run, at the list's focus;
    // Yes moves the protocol and refills the list, No keeps it.
    void archivFrage_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("yes") << int(mb::Yes);
        QTest::newRow("no") << int(mb::No);
    }
    void archivFrage()
    {
        QFETCH(int, antwort);
        fnc_ResetRegionalLocale();   // the user's own format: the test's locale
        grundbestand();
        protokoll(50, "älter", 1, 1, 1);
        schritt(50, "1", "60", "50", "60", "50", "0", "ja", "ja", 1);
        frmBericht& w = fenster();
        w.cbKomplett->setChecked(false);
        w.rbDruck1->setChecked(true);
        w.OKButton->click();
        w.cmbBericht_GotFocus();
        QVERIFY(!gefragt(env->msg()).contains(QStringLiteral("Kann das Protokoll archiviert werden?")));
        w.rbDruck2[1]->setChecked(true);
        w.OKButton->click();
        env->msg().answer(antwort);
        w.cmbBericht_GotFocus();
        QCOMPARE(gefragt(env->msg()).count(QStringLiteral("Kann das Protokoll archiviert werden?")), 1);
        QCOMPARE(env->msg().last().title, QStringLiteral("Druck des Protokolls"));
        w.cmbBericht_GotFocus();
        QCOMPARE(gefragt(env->msg()).count(QStringLiteral("Kann das Protokoll archiviert werden?")), 1);
        if (antwort == mb::Yes) {
            QCOMPARE(zeilen("Protokoll", 57).size(), 1);
            QCOMPARE(w.cmbBericht->count(), 1);
            QCOMPARE(w.cmbBericht->currentText(), fnc_ImLocale(QStringLiteral("01.12.2026   50 - älter"), *fnc_LocaleRegeln()));
        } else {
            QCOMPARE(zeilen("Protokoll_temp", 57).size(), 1);
            QCOMPARE(w.cmbBericht->count(), 2);
        }
    }

    // A failing archive: reported (1083), nothing moved, the protocol stays listed.
    void archivFehlschlag()
    {
        grundbestand();
        frmBericht& w = fenster();
        w.OKButton->click();
        db().failStatementsContaining(QStringLiteral("INSERT INTO Blutdruck ("), 3022);
        env->msg().answer(mb::Yes);
        w.cmbBericht_GotFocus();
        db().failStatementsContaining(QString());
        QVERIFY(env->msg().last().prompt.startsWith(QStringLiteral("Fehler 1083 - ")));
        QCOMPARE(zeilen("Protokoll_temp", 57).size(), 1);
        QVERIFY(zeilen("Protokoll", 57).isEmpty());
        QCOMPARE(w.cmbBericht->count(), 1);
    }

    // Closing asks when due, then clears the printed protocol.
    void schliessenFragtUndLeert()
    {
        grundbestand();
        frmBericht& w = fenster();
        w.OKButton->click();
        QCOMPARE(gBerichtProtokollID, 57);
        QCOMPARE(gBerichtProtokollName, QStringLiteral("Halle - Gerät 3"));
        env->msg().answer(mb::No);
        w.CancelButton->click();
        QCOMPARE(gefragt(env->msg()).count(QStringLiteral("Kann das Protokoll archiviert werden?")), 1);
        QCOMPARE(gBerichtProtokollID, 0);
        QCOMPARE(gBerichtProtokollName, QStringLiteral(" "));
    }

    // Two protocols printed in turn: the second never shows the first's
    // class or rows.
    void zweiProtokolleNacheinander()
    {
        grundbestand();
        protokoll(58, QStringLiteral("ohne Klasse"), 1, 1, QVariant());
        schritt(58, "4", "60", "75", "60", "75", "0", "ja", "ja", 1);
        frmBericht& w = fenster();
        w.cbKomplett->setChecked(false);
        w.rbDruck2[1]->setChecked(true);
        w.cmbBericht->setEditText(w.cmbBericht->itemText(1));   // 57
        w.OKButton->click();
        w.cmbBericht->setEditText(w.cmbBericht->itemText(0));   // 58
        w.rbDruck1->setChecked(true);
        w.OKButton->click();
        const QStringList t = ausgaben();
        QCOMPARE(t.size(), 2);
        QVERIFY(t[0].contains(QStringLiteral("Prüfprotokoll für medizinische Geräte")));
        QVERIFY(!t[1].contains(QStringLiteral("medizinische")));
        QVERIFY(t[1].contains(QStringLiteral("ohne Klasse")));
        QVERIFY(!t[1].contains(QStringLiteral("Halle")));
        QCOMPARE(w.mGKlasse, 0);
    }

    // A kind whose fill failed is reported with its code and not put out
    // (never from the rows of the protocol before); the next kinds still run.
    void fuellungFehlgeschlagen()
    {
        grundbestand();
        protokoll(58, QStringLiteral("zweites"), 1, 1, 1);
        schritt(58, "1", "60", "50", "60", "50", "0", "ja", "ja", 1);
        frmBericht& w = fenster();
        w.cmbBericht->setEditText(w.cmbBericht->itemText(1));   // 57
        w.cbKomplett->setChecked(false);
        w.OKButton->click();
        QCOMPARE(fnc_UmgeleiteteAusgaben().size(), 1);
        w.cmbBericht->setEditText(w.cmbBericht->itemText(0));   // 58
        w.cbKomplett->setChecked(true);
        db().failStatementsContaining(QStringLiteral("INSERT INTO Bericht2"), 3000);
        w.OKButton->click();
        db().failStatementsContaining(QString());
        QCOMPARE(gefragt(env->msg()).size(), 1);
        QVERIFY(env->msg().last().prompt.startsWith(QStringLiteral("Fehler 1082 - ")));
        const QStringList t = ausgaben();
        QCOMPARE(t.size(), 2);   // the results of 57, then only the cover sheet of 58
        QVERIFY(t[1].contains(QStringLiteral("Deckblatt")) && t[1].contains(QStringLiteral("zweites")));
    }

    // Saving files PDF/n/n_<kind>.pdf, each followed by its box; the
    // program's printer is the PDF printer for the save only; files of
    // others in the PDF folder stay.
    void sichern()
    {
        grundbestand();
        const QString ablage = env->pfad(QStringLiteral("ablage"));
        QDir().mkpath(ablage + "/PDF");
        QFile fremd(ablage + "/fremd.pdf");
        QVERIFY(fremd.open(QIODevice::WriteOnly));
        fremd.close();
        db().execute(QStringLiteral("UPDATE System SET DruckerPDF = 'PDF-Drucker', PDFOrdner = ?1"), {ablage});
        frmBericht& w = fenster();
        w.cbVorschau->setChecked(true);
        w.pbSichern->click();
        QVERIFY(!w.cbVorschau->isChecked());
        QCOMPARE(gefragt(env->msg()),
                 (QStringList{"Berichtsseite Deckblatt wird erstellt!", "Berichtsseite Messergebnisse wird erstellt!",
                              "Berichtsseite Blutdruck wird erstellt!", "Berichtsseite STK wird erstellt!",
                              "Die PDF-Dateien wurden im Ordner gespeichert:\r" +
                                  QDir::toNativeSeparators(ablage + "/PDF/57")}));
        QCOMPARE(env->msg().last().title, QStringLiteral("Sichern"));
        for (const char* n : {"57_Deckblatt.pdf", "57_Messergebnisse.pdf", "57_Blutdruck.pdf", "57_STK.pdf"})
            QVERIFY2(!fnc_PdfText(ablage + "/PDF/57/" + n).isEmpty(), n);
        QVERIFY(fnc_PdfText(ablage + "/PDF/57/57_STK.pdf").contains(QStringLiteral("DIN VDE 0751")));
        QVERIFY(QFile::exists(ablage + "/fremd.pdf"));
        QVERIFY(fnc_UmgeleiteteAusgaben().isEmpty());
        QCOMPARE(gDruckerPDF, QStringLiteral("PDF-Drucker"));
        QCOMPARE(gPreviousPrinter, QStringLiteral("Testdrucker"));
        QCOMPARE(fnc_AktuellerDrucker(), QStringLiteral("Testdrucker"));
        QCOMPARE(w.mSichern, 0);

        // A second save: each earlier file is replaced only on Yes.
        QFile alt(ablage + "/PDF/57/57_Deckblatt.pdf");
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        env->msg().clear();
        w.cbKomplett->setChecked(false);
        w.rbDruck1->setChecked(true);
        env->msg().answer(mb::No);
        w.pbSichern->click();
        QCOMPARE(gefragt(env->msg()).size(), 1);
        QVERIFY(env->msg().last().prompt.contains(QStringLiteral("gibt es schon")));
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QCOMPARE(alt.readAll(), QByteArray("alt"));
        alt.close();
        env->msg().answer(mb::Yes);
        w.pbSichern->click();
        QCOMPARE(gefragt(env->msg()).mid(gefragt(env->msg()).size() - 2),
                 (QStringList{"Berichtsseite Deckblatt wird erstellt!",
                              "Die PDF-Dateien wurden im Ordner gespeichert:\r" +
                                  QDir::toNativeSeparators(ablage + "/PDF/57")}));
        QVERIFY(fnc_PdfText(alt.fileName()).contains(QStringLiteral("Deckblatt")));
    }

    // A freshly chosen PDF folder: the folders on the way are made. A folder
    // that cannot be made is said so in the UI language, with the folder and
    // the system's reason; nothing is written and the printer is back.
    void sichernFehlschlaege_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("erstellt");
        QTest::addColumn<QString>("ordnerFehler");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<QString>("dateiFehler");
        QTest::addColumn<QString>("dateiGrund");
        QTest::newRow("English") << 2 << "'EST' created!" << "The folder %1 for the PDF files cannot be created:\n"
                                 << "Save" << "The PDF files have been saved in the folder:\r%1"
                                 << "A part of the path is not a folder."
                                 << "The PDF file %1 cannot be written:\n" << "A folder lies there instead of a file.";
        QTest::newRow("German") << 1 << "Berichtsseite STK wird erstellt!"
                                << "Der Ordner %1 für die PDF-Dateien kann nicht angelegt werden:\n" << "Sichern"
                                << "Die PDF-Dateien wurden im Ordner gespeichert:\r%1"
                                << "Ein Teil des Pfads ist kein Ordner."
                                << "Die PDF-Datei %1 kann nicht geschrieben werden:\n"
                                << "Dort liegt ein Ordner statt einer Datei.";
    }
    void sichernFehlschlaege()
    {
        QFETCH(int, sprache);
        QFETCH(QString, erstellt);
        QFETCH(QString, ordnerFehler);
        QFETCH(QString, titel);
        QFETCH(QString, gespeichert);
        QFETCH(QString, grund);
        QFETCH(QString, dateiFehler);
        QFETCH(QString, dateiGrund);
        grundbestand();
        gSprache = sprache;
        const QString ablage = env->pfad(QStringLiteral("ablage/neu"));
        QVERIFY(!QDir(ablage).exists());
        db().execute(QStringLiteral("UPDATE System SET DruckerPDF = 'PDF-Drucker', PDFOrdner = ?1"), {ablage});
        frmBericht& w = fenster();
        w.cbKomplett->setChecked(false);
        w.rbDruck3->setChecked(true);
        w.pbSichern->click();
        QCOMPARE(gefragt(env->msg()),
                 (QStringList{erstellt, gespeichert.arg(QDir::toNativeSeparators(ablage + QStringLiteral("/PDF/57")))}));
        QCOMPARE(env->msg().last().title, titel);
        QVERIFY(QFile::exists(fnc_PdfDateiname(ablage, 57, BerichtArt::SecControl, sprache)));

        // A file stands where the folder should be made.
        const QString blockiert = env->pfad(QStringLiteral("blockiert"));
        QFile datei(blockiert);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        db().execute(QStringLiteral("UPDATE System SET PDFOrdner = ?1"), {blockiert});
        env->msg().clear();
        w.cbKomplett->setChecked(true);
        w.pbSichern->click();
        QCOMPARE(env->msg().count(), 1);
        const QString erwartet = ordnerFehler.arg(blockiert + QStringLiteral("/PDF/57"));
        const QString text = env->msg().last().prompt;
        QVERIFY2(text.startsWith(erwartet) && text.size() > erwartet.size(), qPrintable(text));
        // The system's reason in the language of the message, not its English.
        QCOMPARE(text.mid(erwartet.size()), grund);
        QVERIFY2(fremdeWorte(QString(text).remove(blockiert), sprache).isEmpty(), qPrintable(text));
        QCOMPARE(env->msg().last().title, titel);
        QVERIFY(!text.contains(QStringLiteral("1085")));
        QVERIFY(fnc_UmgeleiteteAusgaben().isEmpty());
        QCOMPARE(fnc_AktuellerDrucker(), QStringLiteral("Testdrucker"));
        QCOMPARE(w.mSichern, 0);

        // A folder stands where the file should be written (replacing it
        // answered Yes): the system's reason in the message's language.
        const QString pdf = fnc_PdfDateiname(ablage, 57, BerichtArt::SecControl, sprache);
        QVERIFY(QFile::remove(pdf) && QDir().mkdir(pdf));
        db().execute(QStringLiteral("UPDATE System SET PDFOrdner = ?1"), {ablage});
        env->msg().clear();
        env->msg().answer(mb::Yes);
        w.cbKomplett->setChecked(false);
        w.rbDruck3->setChecked(true);
        w.pbSichern->click();
        const QString dateiText = env->msg().last().prompt;
        QCOMPARE(dateiText, dateiFehler.arg(QDir::toNativeSeparators(pdf)) + dateiGrund);
        QVERIFY2(fremdeWorte(QString(dateiText).remove(ablage), sprache).isEmpty(), qPrintable(dateiText));
        QVERIFY(QFileInfo(pdf).isDir());

        // No folder stored: said so, nothing written.
        db().execute(QStringLiteral("UPDATE System SET PDFOrdner = ''"));
        gPDFOrdner.clear();
        env->msg().clear();
        w.pbSichern->click();
        QCOMPARE(gefragt(env->msg()).size(), 1);
        QCOMPARE(gefragt(env->msg()).constFirst(),
                 sprache == 2 ? QStringLiteral("No folder selected!")
                              : QStringLiteral("Kein PDF-Ordner angegeben!\rBitte ändern Sie die Einstellungen!"));
    }

    // The printer's name plays no part in saving: a folder stored without a
    // printer name is where the files go, without a word about the folder.
    void sichernOhneDruckername()
    {
        grundbestand();
        const QString ablage = env->pfad(QStringLiteral("ohne_drucker"));
        db().execute(QStringLiteral("UPDATE System SET DruckerPDF = NULL, PDFOrdner = ?1"), {ablage});
        frmBericht& w = fenster();
        w.cbKomplett->setChecked(false);
        w.rbDruck1->setChecked(true);
        w.pbSichern->click();
        QCOMPARE(gefragt(env->msg()),
                 (QStringList{"Berichtsseite Deckblatt wird erstellt!",
                              "Die PDF-Dateien wurden im Ordner gespeichert:\r" +
                                  QDir::toNativeSeparators(ablage + "/PDF/57")}));
        QVERIFY(QFile::exists(ablage + "/PDF/57/57_Deckblatt.pdf"));
        QCOMPARE(gDruckerPDF, QStringLiteral("Testdrucker"));
        QCOMPARE(fnc_AktuellerDrucker(), QStringLiteral("Testdrucker"));
    }

    // The settings cannot be read at Sichern: reported, nothing saved, and no
    // printer switched either way, so the next Druck still prints.
    void sichernOhneEinstellungen()
    {
        grundbestand();
        db().execute(QStringLiteral("UPDATE System SET DruckerPDF = 'PDF-Drucker', PDFOrdner = ?1"),
                     {env->pfad(QStringLiteral("ablage"))});
        frmBericht& w = fenster();
        db().failStatementsContaining(QStringLiteral("FROM System"), 3021);
        w.pbSichern->click();
        db().failStatementsContaining(QString());
        QCOMPARE(env->msg().count(), 1);
        QVERIFY2(env->msg().last().prompt.startsWith(QStringLiteral("Fehler 1085 - ")),
                 qPrintable(env->msg().last().prompt));
        QCOMPARE(fnc_AktuellerDrucker(), QStringLiteral("Testdrucker"));
        QVERIFY(!QDir(env->pfad(QStringLiteral("ablage"))).exists());
        env->msg().clear();
        w.OKButton->click();
        QVERIFY(!gefragt(env->msg()).contains(QStringLiteral("Es ist kein Drucker eingerichtet. Es wurde nichts gedruckt.")));
        QCOMPARE(fnc_UmgeleiteteAusgaben().size(), 4);
    }

    // The texts of both languages, set again at each activation, leave the
    // options and boxes as they are.
    void texteBeiAktivierung()
    {
        grundbestand();
        frmBericht& w = fenster();
        QCOMPARE(w.windowTitle(), QStringLiteral("Drucken des Protokolls"));
        QCOMPARE(w.rbDruck4->text(), QStringLiteral("Messergebnisse Blutdruck"));
        w.rbDruck4->setChecked(true);
        w.cbVorschau->setChecked(true);
        w.cbKomplett->setChecked(false);
        gSprache = 2;
        w.Form_Activate();
        QCOMPARE(w.windowTitle(), QStringLiteral("Printing The Protocol"));
        QCOMPARE(w.rbDruck3->text(), QStringLiteral("EST"));
        QCOMPARE(w.rbDruck2[0]->text(), QStringLiteral("Measuring Results without Conformity"));
        QCOMPARE(w.OKButton->text(), QStringLiteral("&Print"));
        QVERIFY(w.rbDruck4->isChecked());
        QVERIFY(w.cbVorschau->isChecked());
        QVERIFY(!w.cbKomplett->isChecked());

        protokoll(3, "a", 1, 1, 1, true);
        frmBericht1& a = form<frmBericht1>();
        a.Show();
        QCOMPARE(a.pbDeleteExt->text(), QStringLiteral("Delete &Extended"));
        QCOMPARE(a.Label2->text(), QStringLiteral("Customer"));
        gSprache = 1;
        a.Form_Activate();
        QCOMPARE(a.pbDeleteExt->text(), QStringLiteral("&Erweitertes Löschen"));
        QCOMPARE(a.rbDruck3->text(), QStringLiteral("STK"));
    }

    // Archived protocols by customer: two customers of one name are told
    // apart; deleting is by the item's number, or a typed number.
    void archivFenster()
    {
        kunde(1, QStringLiteral("Müller"), "Ulm");
        kunde(2, QStringLiteral("Müller"), "Bonn");
        toleranz(1, QStringLiteral("Medizinische Geräte"));
        protokoll(11, "u1", 1, 1, 1, true);
        protokoll(12, "u2", 1, 1, 1, true);
        schritt(12, "1", "60", "50", "60", "50", "0", "ja", "ja", 1, true);
        protokoll(21, "b1", 2, 1, 1, true);
        stk(21, true);
        frmBericht1& w = form<frmBericht1>();
        w.Show();
        QCOMPARE(w.CmbKunde->count(), 2);
        QCOMPARE(w.cmbBericht->currentText(), QStringLiteral("11 - u1"));
        QVERIFY(w.OKButton->isEnabled() && w.pbDelete->isEnabled());
        QVERIFY(!w.pbDeleteExt->isEnabled());
        w.CmbKunde->setCurrentIndex(1);
        w.CmbKunde_Click();
        QCOMPARE(w.cmbBericht->count(), 1);
        QCOMPARE(w.cmbBericht->currentText(), QStringLiteral("21 - b1"));
        QVERIFY(w.rbDruck3->isChecked());

        // Printed from the permanent tables.
        w.OKButton->click();
        QCOMPARE(fnc_UmgeleiteteAusgaben().size(), 1);
        QVERIFY(ausgaben().front().contains(QStringLiteral("STK-N1")));

        // Deleting this customer's last protocol.
        env->msg().answer(mb::Yes);
        w.pbDelete->click();
        QCOMPARE(env->msg().last().title, QStringLiteral("Protokoll 21 - b1 löschen"));
        for (const char* t : {"Protokoll", "SecControl"})
            QVERIFY(zeilen(QString::fromUtf8(t), 21).isEmpty());
        QVERIFY(w.cmbBericht->currentText().isEmpty());
        QVERIFY(!w.OKButton->isEnabled() && !w.pbDelete->isEnabled() && !w.rbDruck1->isEnabled());
        QVERIFY(w.rbDruck2[1]->isChecked());

        // A typed number deletes that archived protocol; No deletes nothing.
        w.CmbKunde->setCurrentIndex(0);
        w.CmbKunde_Click();
        w.cmbBericht->setEditText(QStringLiteral("12"));
        env->msg().answer(mb::No);
        w.pbDelete->click();
        QCOMPARE(zeilen("Protokoll", 12).size(), 1);
        env->msg().answer(mb::Yes);
        w.pbDelete->click();
        QVERIFY(zeilen("Protokoll", 12).isEmpty());
        QVERIFY(zeilen("Messwerte", 12).isEmpty());
        QCOMPARE(w.cmbBericht->currentText(), QStringLiteral("11 - u1"));
    }

    void erweitertesLoeschenOeffner()
    {
        protokoll(3, "a", 1, 1, 1, true);
        kunde(1, "K");
        int geöffnet = 0;
        fnc_ErweitertesLöschenÖffnerSetzen([&] { ++geöffnet; });
        frmBericht1& w = form<frmBericht1>();
        w.Show();
        QVERIFY(w.pbDeleteExt->isEnabled());
        w.pbDeleteExt->click();
        QCOMPARE(geöffnet, 1);
    }

    void keineArchiviertenProtokolle()
    {
        form<frmBericht1>().Show();
        QVERIFY(!istGeladen<frmBericht1>());
        QCOMPARE(gefragt(env->msg()), QStringList{"Es existieren keine Protokolle!"});
    }

    // The PDF settings: nothing stored, a stored printer no longer listed,
    // OK stores the printer and the folder without a trailing slash.
    void pdfEinstellungen()
    {
        frmPrinterPDF& w = form<frmPrinterPDF>();
        w.Show();
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(w.laCurrentPrinter->text(), QStringLiteral("Kein PDF-Drucker ausgewählt!"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Auswahl des PDF-Druckers"));
        const QString ordner = env->pfad(QStringLiteral("ablage"));
        QDir().mkpath(ordner);
        w.Combo1->setEditText(QStringLiteral("Gibt-es-nicht-PDF"));
        w.dir1PfadSetzen(ordner);
        w.pbok->click();
        QVERIFY(!istGeladen<frmPrinterPDF>());
        const PdfEinstellungen e = fnc_LesePdfEinstellungen(db());
        QCOMPARE(e.drucker, QStringLiteral("Gibt-es-nicht-PDF"));
        QCOMPARE(e.ordner, QDir::cleanPath(ordner));

        form<frmPrinterPDF>().Show();
        QCOMPARE(gefragt(env->msg()), QStringList{"Bisheriger PDF-Drucker wurde entfernt! - Gibt es nicht mehr."});
        QCOMPARE(form<frmPrinterPDF>().dir1Pfad(), QDir::cleanPath(ordner));
        gSprache = 2;
        form<frmPrinterPDF>().fnc_LabelText();
        QCOMPARE(form<frmPrinterPDF>().laCurrentPrinter->text(), QStringLiteral("No PDF printer selected! "));
    }

    // A fresh work folder (nothing stored): the folder tree opens at the
    // working folder, chosen and opened, every folder on its way opened, and
    // in view once the tree has read them, also when it lies deep below the
    // root and folders read in or taken away above it move it. The folders
    // on the way below the test's own temporary folder are made here, so
    // their rows are known; of the shared ones above it (the system's
    // temporary folder, the root), whose entries other programs change at
    // any time, only that the tree read and opened them counts.
    void pdfOrdnerbaumAmArbeitsordner()
    {
        const QStringList kette{"b", "c", "d", "e", "f", "g", "h", "arbeit"};
        const QStringList davor{"0-1", "0-2", "0-3", "0-4"};   // sorted above the folder on the way
        QString arbeit = QDir(env->pfad()).canonicalPath() + QStringLiteral("/a");
        QMap<QString, QStringList> zeilen;   // each own folder on the way: its folders
        for (const QString& n : kette) {
            for (const QString& d : davor)
                QVERIFY(QDir().mkpath(arbeit + QLatin1Char('/') + d));
            QVERIFY(QDir().mkpath(arbeit + QStringLiteral("/zz")));
            zeilen[arbeit] = davor + QStringList{n, QStringLiteral("zz")};
            arbeit += QLatin1Char('/') + n;
        }
        QVERIFY(QDir().mkpath(arbeit + QStringLiteral("/unter")));
        zeilen[arbeit] = QStringList{QStringLiteral("unter")};
        QVERIFY(QDir::setCurrent(arbeit));
        QCOMPARE(QDir::currentPath(), arbeit);
        QStringList weg;   // the working folder and every folder above it, up to the root
        for (QDir d(arbeit);;) {
            weg << d.path();
            if (!d.cdUp())
                break;
        }

        frmPrinterPDF& w = form<frmPrinterPDF>();
        auto* modell = qobject_cast<QFileSystemModel*>(w.Dir1->model());
        QVERIFY(modell);
        QSignalSpy gelesen(modell, &QFileSystemModel::directoryLoaded);
        w.Show();
        QCOMPARE(w.dir1Pfad(), arbeit);
        auto allesGelesen = [&] {
            QStringList g;
            for (const QList<QVariant>& s : gelesen)
                g << QDir::cleanPath(s.at(0).toString());
            for (const QString& p : weg)
                if (!g.contains(p))
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allesGelesen(), 20000);
        auto namen = [modell](const QString& ordner) {
            QStringList n;
            const QModelIndex i = modell->index(ordner);
            for (int r = 0; r < modell->rowCount(i); ++r)
                n << modell->fileName(modell->index(r, 0, i));
            return n;
        };
        // Its own folders on the way show their folders, in name order.
        for (auto z = zeilen.cbegin(); z != zeilen.cend(); ++z)
            QTRY_COMPARE(namen(z.key()), z.value());
        for (const QString& p : weg)
            QVERIFY2(w.Dir1->isExpanded(modell->index(p)), qPrintable(p));
        // In view with every row read so far laid out.
        auto sichtbar = [&w] {
            w.Dir1->doItemsLayout();
            return w.Dir1->viewport()->rect().contains(w.Dir1->visualRect(w.Dir1->currentIndex()));
        };
        QTRY_VERIFY(sichtbar());
        QCOMPARE(w.Dir1->currentIndex(), modell->index(arbeit));
        QCOMPARE(w.dir1Pfad(), arbeit);

        // Folders above it taken away while the tree is open: it moves up,
        // and is brought back into view.
        for (auto z = zeilen.cbegin(); z != zeilen.cend(); ++z)
            if (z.key() != arbeit)
                for (const QString& d : davor)
                    QVERIFY(QDir().rmdir(z.key() + QLatin1Char('/') + d));
        for (auto z = zeilen.cbegin(); z != zeilen.cend(); ++z)
            if (z.key() != arbeit)
                QTRY_COMPARE_WITH_TIMEOUT(namen(z.key()), z.value().mid(davor.size()), 20000);
        QTRY_VERIFY(sichtbar());
        QCOMPARE(w.dir1Pfad(), arbeit);
    }

    // The main window: next-step code 6 at its activation, Protokoll, the
    // archive menu entry and the PDF settings open their windows.
    void hauptfensterOeffnetBerichte()
    {
        grundbestand();
        protokoll(3, "a", 1, 1, 1, true);
        frmDesktop& d = form<frmDesktop>();
        d.Show();
        env->msg().clear();
        QVERIFY(d.pbProtokoll->isEnabled() && d.mnuProtokoll->isEnabled() && d.mnuProtVerw->isEnabled() &&
                d.mnuPDF->isEnabled());
        gNächsterSchritt = kSchrittBericht;
        d.Form_Activate();
        QCOMPARE(gNächsterSchritt, kSchrittKeiner);
        QVERIFY(istGeladen<frmBericht>() && form<frmBericht>().isShown());
        QCOMPARE(form<frmBericht>().cmbBericht->currentText(), QStringLiteral("01.12.2026   57 - Halle - Gerät 3"));
        form<frmBericht>().Unload();
        d.pbProtokoll->click();
        QVERIFY(istGeladen<frmBericht>());
        d.mnuProtVerw->trigger();
        QVERIFY(istGeladen<frmBericht1>() && form<frmBericht1>().isShown());
        d.mnuPDF->trigger();
        QVERIFY(istGeladen<frmPrinterPDF>() && form<frmPrinterPDF>().isShown());
    }

    void druckAnfrage()
    {
        frmBerichtSichern& w = form<frmBerichtSichern>();
        w.Show();
        w.vbYes->click();
        QCOMPARE(gNächsterSchritt, kSchrittBericht);
        QCOMPARE(gDruckAntwort, 6);
        QVERIFY(istGeladen<frmBerichtSichern>());
        w.vbSec->click();
        QCOMPARE(gDruckAntwort, 11);
        QVERIFY(!istGeladen<frmBerichtSichern>());
        gNächsterSchritt = 0;
    }
};

QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
