// The safety check, the blood-pressure check and their protocol chooser,
// driven from the main window as the inspector would, by objectName, against
// a real database file; message boxes answered by script.
#include "masterdata/fenster_fixture.h"
#include "platform/numbers.h"
#include "platform/ui/window.h"
#include "protocols/frmBlutdruck.h"
#include "protocols/frmBlutdruckAbfrage.h"
#include "protocols/frmSecControl.h"
#include "protocols/pruefprotokolle.h"
#include "reports/berichtstext.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "kernel/desktop.h"
#include "kernel/state.h"
#include "support/localeregeln.h"
#include "support/testsupport.h"
#include "support/ui/aktivieren.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

Datenbank& db() { return *gDatenbank; }
frmBlutdruckAbfrage& wahl() { return form<frmBlutdruckAbfrage>(); }
frmSecControl& stk() { return form<frmSecControl>(); }
frmBlutdruck& bd() { return form<frmBlutdruck>(); }

void protokoll(int nr, int kunde, int gerät, const QString& name, bool archiv = false)
{
    db().execute(QStringLiteral("INSERT INTO Protokoll%1 (ProtokollID, ProtokollName, Prüfername, GerätID, KundenID)"
                                " VALUES (?1, ?2, 'Anna', ?3, ?4)")
                     .arg(archiv ? QString() : QStringLiteral("_temp")),
                 {nr, name, gerät, kunde});
}

// A table's rows of a protocol, whole and in column order ("NULL" for Null).
QStringList zeilen(const QString& tabelle, int nr)
{
    QStringList aus;
    const auto rs = db().openSnapshot(QStringLiteral("SELECT * FROM %1 WHERE ProtokollID = ?1").arg(tabelle), {nr});
    for (const auto& z : rs.rows()) {
        QStringList felder;
        for (const QVariant& v : z)
            felder << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        aus << felder.join(QLatin1Char('|'));
    }
    return aus;
}
int anzahl(const QString& tabelle, int nr) { return int(zeilen(tabelle, nr).size()); }
QStringList alles()
{
    QStringList a;
    for (const char* t : {"Protokoll_temp", "Messwerte_temp", "SecControl_temp", "Blutdruck_temp"}) {
        const Recordset rs = db().openSnapshot(QStringLiteral("SELECT * FROM %1").arg(QString::fromUtf8(t)));
        for (const auto& z : rs.rows()) {
            QStringList f;
            for (const QVariant& v : z)
                f << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            a << QString::fromUtf8(t) + ':' + f.join('|');
        }
    }
    return a;
}

void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// The chooser's "vorhanden" with a typed number and Enter.
void vorhandenTippen(const QString& text)
{
    wahl().obVorhanden->click();
    wahl().cmbVorhanden->setEditText(text);
    enter(wahl().cmbVorhanden);
}

}  // namespace

// Under each locale: kalibriertBisGetippt typedCommaStoredAndPrinted
class TestCheckProtocolWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;
    frmDesktop* desk = nullptr;

    bool gefragt(const QString& text, const QString& titel = QString())
    {
        for (const auto& p : env->msg().asked())
            if (p.prompt == text && (titel.isNull() || p.title == titel))
                return true;
        return false;
    }

    // Customer 1 with device 1 chosen in the main window.
    void kundeUndGerät()
    {
        db().execute("INSERT INTO Kunden (KundenID, Name) VALUES (1, 'Muster'), (2, 'Fremd')");
        db().execute("INSERT INTO Ergometer (KundenID, GerätID, Gerätetyp, IdentNr) VALUES (1, 1, 'Ergo', 'ID-1'),"
                     " (2, 2, 'Ergo', 'ID-2')");
        gKundenID = 1;
        gGerätID = 1;
        fnc_Desktop().setText(DesktopFeld::txtKunde, "Muster");
        fnc_Desktop().setText(DesktopFeld::txtGerät, "Ergo");
        fnc_Desktop().setText(DesktopFeld::txtGerätID, "ID-1");
        fnc_Desktop().befehleNachAuswahl();
    }

private slots:
    void init()
    {
        QVERIFY(hauptfensterBereit(env));
        desk = &form<frmDesktop>();
        kundeUndGerät();
    }
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        env.reset();
    }

    // "STK" new, prefilled from the archived safety check; reopened, edited
    // and cancelled; "Blutdruck" on the same protocol; both deleted.
    void inspectorsRoad()
    {
        protokoll(3, 2, 2, "Alt", true);
        db().execute("INSERT INTO SecControl VALUES (3, 'N-1', 'K-1', 'PTB', '31.12.2027', 'KS-1', 'DIN'||char(13)||char(10)||'VDE',"
                     " '0,1', '5', '0,2', '0,3', '2', '0,5', '0,01', '0,1', '0,02')");
        desk->pbSecControl->click();
        QVERIFY(stk().isVisible());
        QVERIFY(!stk().isEnabled());
        QVERIFY(!desk->isEnabled());
        QCOMPARE(wahl().Label2->text(), QString("2"));
        QCOMPARE(wahl().lbProtokollID->text(), QString("4 - "));
        QVERIFY(!wahl().obVorhanden->isEnabled());   // nothing under way for this device
        wahl().txtNeu->setText("Sicherheit");
        wahl().pbOK->click();
        QVERIFY(!istGeladen<frmBlutdruckAbfrage>());
        QVERIFY(desk->isEnabled());
        QVERIFY(stk().isEnabled());
        QCOMPARE(stk().windowTitle(), QString("Elektrosicherheitskontrolle von Kurbelergometern Protokoll 4"));
        // Prefilled: standard, method, limits and uncertainties; not the measured values.
        QCOMPARE(stk().normal.txtNormalNr->text(), QString("N-1"));
        QCOMPARE(stk().normal.dtpkalibriertBis->date(), QDate(2027, 12, 31));
        // The box of several lines shows the stored line break as its own.
        QCOMPARE(stk().txtMessverfahren->toPlainText(), QString("DIN\nVDE"));
        QCOMPARE(stk().txtOhm[0]->text(), QString("0,3"));
        QCOMPARE(stk().txtµA[2]->text(), QString("0,02"));
        QVERIFY(stk().txtOhm[1]->text().isEmpty());
        QVERIFY(!stk().pbDelete->isEnabled());
        QCOMPARE(stk().focusWidget(), stk().txtOhm[1]);   // the cursor stands in the first measured value
        QCOMPARE(zeilen("Protokoll_temp", 4).value(0).section('|', 0, 8),
                 QString("4|Sicherheit|Anna|1|1|NULL|NULL|0|NULL"));
        stk().txtOhm[1]->setText(" 0,08 Ω");
        stk().txtMOhm[1]->setText(">500");
        stk().txtµA[1]->setText("");
        stk().pbOK->click();
        QVERIFY(gefragt(" Daten wurden gespeichert. ", " Bestätigung"));
        QVERIFY(!istGeladen<frmSecControl>());
        const QStringList gespeichert{"4|N-1|K-1|PTB|31.12.2027|KS-1|DIN\nVDE| 0,08 Ω|>500||0,3|2|0,5|0,01|0,1|0,02"};
        QCOMPARE(zeilen("SecControl_temp", 4), gespeichert);

        // Reopened under "vorhanden": its values; edits then Cancel change nothing.
        desk->pbSecControl->click();
        QCOMPARE(wahl().lbProtokollID->text(), QString("5 - "));
        QVERIFY(wahl().obVorhanden->isEnabled());
        QCOMPARE(wahl().cmbVorhanden->currentText(), QString("4 - Sicherheit"));
        QCOMPARE(gVorhandenProtokollID, 4);
        wahl().obVorhanden->click();
        QVERIFY(wahl().pbOK->isEnabled());
        wahl().pbOK->click();
        QCOMPARE(stk().txtOhm[1]->text(), QString(" 0,08 Ω"));
        QVERIFY(stk().pbDelete->isEnabled());
        stk().txtOhm[1]->setText("9");
        stk().normal.txtNormalNr->clear();
        stk().pbExit->click();
        QVERIFY(!istGeladen<frmSecControl>());
        QCOMPARE(zeilen("SecControl_temp", 4), gespeichert);
        QCOMPARE(anzahl("Protokoll_temp", 4), 1);
        QCOMPARE(anzahl("Protokoll_temp", 5), 0);

        // Blood pressure on the same protocol: seven rows.
        desk->pbBlutdruck->click();
        QCOMPARE(wahl().Label2->text(), QString("1"));
        wahl().obVorhanden->click();
        wahl().pbOK->click();
        QCOMPARE(bd().windowTitle(), QString("Messtechnische Kontrolle des integrierten Blutdruck-Systems Protokoll 4"));
        QVERIFY(!bd().pbDelete->isEnabled());
        for (int k = 0; k < 7; ++k) {
            bd().txtAuf[k]->setText(QString::number(k * 50 + 1));
            bd().txtAb[k]->setText(QString::number(k * 50 - 1));
            bd().txtMU[k]->setText("2");
        }
        bd().normal.txtNormalNr->setText("BD-N");
        bd().normal.txtKennNr->setText("BD-K");
        bd().normal.dtpkalibriertBis->setDate(QDate(2028, 3, 1));
        bd().pbOK->click();
        QVERIFY(!istGeladen<frmBlutdruck>());
        QVERIFY(gefragt(" Daten wurden gespeichert. ", " Bestätigung"));
        const QStringList bdZeilen = zeilen("Blutdruck_temp", 4);
        QCOMPARE(bdZeilen.size(), 7);
        for (int k = 0; k < 7; ++k)
            QCOMPARE(bdZeilen[k], QStringLiteral("4|%1|%2|%3|2|BD-N|BD-K||01.03.2028|").arg(k * 50).arg(k * 50 + 1).arg(k * 50 - 1));

        // Deleting the blood-pressure check keeps the protocol for its safety row.
        desk->pbBlutdruck->click();
        wahl().obVorhanden->click();
        wahl().pbOK->click();
        QCOMPARE(bd().txtAuf[6]->text(), QString("301"));
        QVERIFY(bd().pbDelete->isEnabled());
        env->msg().clear();
        bd().pbDelete->click();
        QVERIFY(!istGeladen<frmBlutdruck>());
        QVERIFY(gefragt("Daten wurden gelöscht!", "Bestätigung!"));
        QCOMPARE(anzahl("Blutdruck_temp", 4), 0);
        QCOMPARE(anzahl("Protokoll_temp", 4), 1);
        // Deleting the safety check then removes the protocol.
        desk->pbSecControl->click();
        wahl().obVorhanden->click();
        wahl().pbOK->click();
        stk().pbDelete->click();
        QVERIFY(gefragt("Daten wurden gelöscht!", "Meldung"));
        QCOMPARE(anzahl("SecControl_temp", 4), 0);
        QCOMPARE(anzahl("Protokoll_temp", 4), 0);
        QVERIFY(desk->isEnabled());
    }

    // The date picker takes a stored text that is a date; any other text
    // leaves it at today's date. A save stores the short date.
    void datePickerReadsStoredText_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QDate>("datum");
        const QDate heute = QDate::currentDate();
        QTest::newRow("short date") << "31.12.2027" << QDate(2027, 12, 31);
        QTest::newRow("iso date") << "2027-12-31" << QDate(2027, 12, 31);
        QTest::newRow("no date") << "bald" << heute;
        QTest::newRow("empty") << "" << heute;
        QTest::newRow("impossible day") << "31.02.2027" << heute;
    }
    void datePickerReadsStoredText()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QDate, datum);
        protokoll(3, 2, 2, "Alt", true);
        db().execute("INSERT INTO SecControl VALUES (3, 'N', 'K', 'V', ?1, 'S', 'M', '', '', '', '', '', '', '', '', '')",
                     {gespeichert});
        desk->pbSecControl->click();
        wahl().pbOK->click();
        QCOMPARE(stk().normal.dtpkalibriertBis->date(), datum);
        stk().txtOhm[1]->setText("1");
        stk().pbOK->click();
        QCOMPARE(zeilen("SecControl_temp", 4).value(0).section('|', 4, 4), kurzDatum(datum));
    }

    // The calibrated-until picker of both check windows takes a typed date
    // whole (all selected, typed, Tab): the user's short date or yyyy-MM-dd;
    // a text that is no whole date is refused with a message and the picker
    // keeps its date. The typed texts are written by the locale's rules.
    void kalibriertBisGetippt_data()
    {
        QTest::addColumn<bool>("blutdruck");
        QTest::addColumn<QString>("muster");   // a QDate pattern; "regional", "regional yy": the locale's short date
        QTest::addColumn<bool>("genommen");
        for (const bool bd : {false, true}) {
            const char* w = bd ? "blood pressure, " : "safety, ";
            QTest::newRow(qPrintable(QString::fromLatin1(w) + "short date")) << bd << "regional" << true;
            QTest::newRow(qPrintable(QString::fromLatin1(w) + "yyyy-MM-dd")) << bd << "yyyy-MM-dd" << true;
            QTest::newRow(qPrintable(QString::fromLatin1(w) + "two-digit year")) << bd << "regional yy" << false;
        }
    }
    void kalibriertBisGetippt()
    {
        QFETCH(bool, blutdruck);
        QFETCH(QString, muster);
        QFETCH(bool, genommen);
        const std::optional<LocaleRegeln> r = fnc_LocaleRegeln();
        QVERIFY(r);
        muster = fnc_DatumsMuster(muster, *r);
        const QDate datum(2027, 1, 1);
        const QString text = datum.toString(muster);
        (blutdruck ? desk->pbBlutdruck : desk->pbSecControl)->click();
        wahl().pbOK->click();
        Fenster* fenster = blutdruck ? static_cast<Fenster*>(&bd()) : static_cast<Fenster*>(&stk());
        QVERIFY(fensterAktivieren(fenster));
        QDateEdit* p = blutdruck ? bd().normal.dtpkalibriertBis : stk().normal.dtpkalibriertBis;
        const QDate vorher = p->date();   // today
        env->msg().clear();
        p->setFocus();
        QTRY_VERIFY(p->hasFocus());
        QTest::keyClick(p, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(p, text);
        QTest::keyClick(p, Qt::Key_Tab);
        QTest::qWait(20);
        if (genommen) {
            QCOMPARE(p->date(), datum);
            QCOMPARE(p->text(), datum.toString(r->datum));
            QCOMPARE(env->msg().count(), 0);
            if (!blutdruck) {
                // Saved as the short date the check tables keep.
                stk().txtOhm[1]->setText("1");
                stk().normal.txtKennNr->setText("K");
                stk().pbOK->click();
                QCOMPARE(zeilen("SecControl_temp", 1).value(0).section('|', 4, 4), QStringLiteral("01.01.2027"));
            }
        } else {
            QCOMPARE(p->date(), vorher);
            QCOMPARE(p->text(), vorher.toString(r->datum));
            QCOMPARE(env->msg().count(), 1);
            QCOMPARE(env->msg().last().prompt,
                     QStringLiteral("\"%1\" ist kein gültiges Datum.\rBitte geben Sie das Datum ganz ein, z. B. %2 "
                                    "oder JJJJ-MM-TT.")
                         .arg(text, vorher.toString(r->datum)));
            QCOMPARE(env->msg().last().title, QStringLiteral("Eingabefehler"));
        }
    }

    // Numbers typed with a comma into both check windows, saved and printed
    // on the check's report, under the user's regional format: a comma is the
    // decimal comma wherever the format does not group with it (German, and
    // C, which has no group separators), so "1,250" MOhm and a "1,500" mmHg
    // uncertainty keep their value beside "1,5" and "0,12"; US English groups
    // with a comma. The expectations follow the locale's rules.
    void typedCommaStoredAndPrinted()
    {
        const std::optional<LocaleRegeln> r = fnc_LocaleRegeln();
        QVERIFY(r);
        const bool kommaGruppiert = r->gruppe == QLatin1Char(',');
        struct Erwartet {
            QString gespeichert;
            double wert;
            QString gedruckt;
        };
        // "1,250" and "1,500" as typed: the text stored, its value, the text printed.
        const auto tausendstel = [&](const QString& ganz, const QString& getippt, double dezimal) {
            return kommaGruppiert ? Erwartet{ganz, dezimal * 1000, ganz} : Erwartet{getippt, dezimal, fnc_ImLocale(getippt, *r)};
        };
        const Erwartet isolation = tausendstel("1250", "1,250", 1.25);
        const Erwartet unsicherheit = tausendstel("1500", "1,500", 1.5);
        const auto tippen = [](QLineEdit* box, const QString& text) { QTest::keyClicks(box, text); };

        desk->pbSecControl->click();
        wahl().pbOK->click();
        // Limit, measured value, uncertainty.
        const QStringList grid[3] = {{"0,3", "0,12", "0,01"}, {"2", "1,250", "1,5"}, {"0,5", "1,5", "0,02"}};
        for (int k = 0; k < 3; ++k) {
            tippen(stk().txtOhm[k], grid[0][k]);
            tippen(stk().txtMOhm[k], grid[1][k]);
            tippen(stk().txtµA[k], grid[2][k]);
        }
        tippen(stk().normal.txtKennNr, "K");
        stk().pbOK->click();
        QVERIFY(gefragt(" Daten wurden gespeichert. ", " Bestätigung"));
        const QString sicherheit = zeilen("SecControl_temp", 1).value(0);
        QCOMPARE(sicherheit.section('|', 7, 15), "0,12|" + isolation.gespeichert + "|1,5|0,3|2|0,5|0,01|1,5|0,02");
        QCOMPARE(fnc_GespeichertLesen(sicherheit.section('|', 8, 8)).value_or(-1), isolation.wert);

        desk->pbBlutdruck->click();
        wahl().obVorhanden->click();
        wahl().pbOK->click();
        tippen(bd().txtAuf[0], "1");
        tippen(bd().txtAb[0], "0");
        tippen(bd().txtMU[0], "1,500");
        tippen(bd().txtAuf[1], "51");
        tippen(bd().txtAb[1], "49");
        tippen(bd().txtMU[1], "0,5");
        tippen(bd().normal.txtKennNr, "K");
        bd().pbOK->click();
        QVERIFY(!istGeladen<frmBlutdruck>());
        const QStringList blutdruck = zeilen("Blutdruck_temp", 1);
        QCOMPARE(blutdruck.size(), 7);
        QCOMPARE(blutdruck[0].section('|', 2, 4), "1|0|" + unsicherheit.gespeichert);
        QCOMPARE(blutdruck[1].section('|', 2, 4), QStringLiteral("51|49|0,5"));
        QCOMPARE(fnc_GespeichertLesen(blutdruck[0].section('|', 4, 4)).value_or(-1), unsicherheit.wert);

        // The reports print the values in the regional format.
        const auto gedruckt = [&](BerichtArt art, const QStringList& erwartet) {
            QString text;
            QVERIFY(fnc_BerichtAlsText(db(), art, 1, 1, false, env->pfad(QStringLiteral("bericht.pdf")), text));
            const QStringList zeilenGedruckt = text.split(QLatin1Char('\n'));
            for (const QString& z : erwartet)
                QVERIFY2(zeilenGedruckt.contains(z), qPrintable(z + QStringLiteral("\n---\n") + text));
        };
        gedruckt(BerichtArt::SecControl,
                 {fnc_ImLocale("Schutzleiterwiderstand in Ohm 0,12 0,3 0,01", *r),
                  "Isolationswiderstand in MOhm " + isolation.gedruckt + " 2 " + fnc_ImLocale("1,5", *r),
                  fnc_ImLocale("Ersatz-Geräteableitstrom in mA 1,5 0,5 0,02", *r)});
        gedruckt(BerichtArt::Blutdruck, {"0 1 0 " + unsicherheit.gedruckt, fnc_ImLocale("50 51 49 0,5", *r)});
    }

    // Several protocols under way: OK waits for a pick or a number found by
    // Enter; another customer's number is found; an unknown one is refused
    // and writes nothing.
    void chooserWithSeveralProtocols()
    {
        protokoll(3, 1, 1, "Messung");
        protokoll(5, 1, 1, "Zweite");
        protokoll(9, 2, 2, "Fremd");
        desk->pbSecControl->click();
        QCOMPARE(wahl().cmbVorhanden->count(), 2);
        QCOMPARE(wahl().cmbVorhanden->itemText(1), QString("5 - Zweite"));
        QVERIFY(wahl().cmbVorhanden->currentText().isEmpty());
        QCOMPARE(wahl().lbProtokollID->text(), QString("10 - "));
        QVERIFY(wahl().lbProtokollID->isVisible());
        wahl().obVorhanden->click();
        QVERIFY(!wahl().pbOK->isEnabled());
        // The list stands in place of the new number and the name box: no
        // "10 - " in front of an existing protocol.
        QVERIFY(wahl().cmbVorhanden->isVisible());
        QVERIFY(!wahl().lbProtokollID->isVisible());
        QVERIFY(!wahl().txtNeu->isVisible());
        wahl().obNeu->click();
        QVERIFY(wahl().lbProtokollID->isVisible());
        QVERIFY(wahl().txtNeu->isVisible());
        QVERIFY(!wahl().cmbVorhanden->isVisible());
        wahl().obVorhanden->click();

        // Unknown by Enter: the message, OK stays off.
        const QStringList vorher = alles();
        vorhandenTippen("77");
        QVERIFY(gefragt("Dieses Protokoll gibt es nicht!", "Meldung"));
        QVERIFY(!wahl().pbOK->isEnabled());
        // An unknown number (or none) is refused by OK too, and nothing is written.
        for (const QString& text : {QString("77 - weg"), QString("keine Nummer"), QString("99999 - x")}) {
            env->msg().clear();
            wahl().cmbVorhanden->setEditText(text);
            wahl().pbOK->setEnabled(true);
            wahl().pbOK->click();
            QVERIFY2(gefragt("Dieses Protokoll gibt es nicht!"), qPrintable(text));
            QVERIFY(istGeladen<frmBlutdruckAbfrage>());
            QCOMPARE(alles(), vorher);
            QVERIFY(!stk().protokoll());
        }

        // Another customer's protocol by Enter: found, taken.
        env->msg().clear();
        vorhandenTippen("9");
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(wahl().cmbVorhanden->currentText(), QString("9 - Fremd"));
        QVERIFY(wahl().pbOK->isEnabled());
        QCOMPARE(gVorhandenProtokollID, 9);
        wahl().pbOK->click();
        QCOMPARE(stk().protokoll(), std::optional<int32_t>(9));
        QVERIFY(stk().vorhanden());
        QCOMPARE(zeilen("SecControl_temp", 9), QStringList{"9" + QString("|NULL").repeated(15)});
        QVERIFY(!stk().pbDelete->isEnabled());
        // Left without a save: the bare row goes, the protocol stays.
        stk().pbExit->click();
        QCOMPARE(anzahl("SecControl_temp", 9), 0);
        QCOMPARE(anzahl("Protokoll_temp", 9), 1);
    }

    // The safety window works on existing protocol 7 while the blood-pressure
    // chooser creates protocol 12: the safety window's Delete removes 7's
    // safety row and leaves 12 whole.
    void checkWindowKeepsItsProtocol()
    {
        protokoll(7, 1, 1, "Sieben");
        db().execute("INSERT INTO Messwerte_temp (Protokollid, Prüfschritt) VALUES (7, '1')");
        db().execute("INSERT INTO SecControl_temp (ProtokollID, NormalNr_STK, KennNr_STK) VALUES (7, 'N', 'K')");
        protokoll(11, 2, 2, "Fremd");
        desk->pbSecControl->click();
        wahl().obVorhanden->click();
        wahl().pbOK->click();
        QCOMPARE(stk().protokoll(), std::optional<int32_t>(7));

        desk->pbBlutdruck->click();
        QCOMPARE(wahl().lbProtokollID->text(), QString("12 - "));
        wahl().txtNeu->setText("Zwölf");
        wahl().pbOK->click();
        QCOMPARE(gProtokollID, 12);
        QCOMPARE(bd().protokoll(), std::optional<int32_t>(12));
        const QStringList zwölf = zeilen("Protokoll_temp", 12);
        QCOMPARE(zwölf.size(), 1);

        stk().pbDelete->click();
        QVERIFY(!istGeladen<frmSecControl>());
        QCOMPARE(anzahl("SecControl_temp", 7), 0);
        QCOMPARE(anzahl("Protokoll_temp", 7), 1);   // it has measured values
        QCOMPARE(zeilen("Protokoll_temp", 12), zwölf);
        QVERIFY(istGeladen<frmBlutdruck>());

        // The blood-pressure window too keeps its own: a measuring window's
        // choice of another protocol does not change what it removes.
        gProtokollID = 7;
        gVorhandenProtokollID = 7;
        bd().pbexit->click();
        QCOMPARE(anzahl("Protokoll_temp", 12), 0);
        QCOMPARE(anzahl("Protokoll_temp", 7), 1);
    }

    // A check saved with an empty "Normal" box is a saved check: leaving the
    // reopened protocol keeps it.
    void savedWithEmptyNormal()
    {
        desk->pbSecControl->click();
        wahl().pbOK->click();
        stk().normal.txtNormalNr->clear();
        stk().normal.txtKennNr->setText("K-9");
        stk().txtOhm[1]->setText("0,1");
        stk().pbOK->click();
        const QStringList gespeichert = zeilen("SecControl_temp", 1);
        QCOMPARE(gespeichert.value(0).section('|', 0, 2), QString("1||K-9"));

        desk->pbSecControl->click();
        wahl().obVorhanden->click();
        wahl().pbOK->click();
        QCOMPARE(stk().txtOhm[1]->text(), QString("0,1"));
        stk().close();   // the close box
        QVERIFY(!istGeladen<frmSecControl>());
        QCOMPARE(zeilen("SecControl_temp", 1), gespeichert);
    }

    // OK of the check windows: a reading without the standard's number warns
    // and keeps everything; only uncertainties and standard ask; No deletes.
    void okPaths()
    {
        desk->pbBlutdruck->click();
        wahl().pbOK->click();
        const QStringList vorher = alles();
        bd().txtAuf[2]->setText("100");
        bd().pbOK->click();
        QVERIFY(gefragt("Um das Protokoll speichern zu können ist die Nummer des Normals erforderlich!", "Message!"));
        QVERIFY(istGeladen<frmBlutdruck>());
        QCOMPARE(bd().focusWidget(), bd().normal.txtNormalNr);
        QCOMPARE(alles(), vorher);

        bd().txtAuf[2]->clear();
        bd().txtMU[2]->setText("1");
        bd().normal.txtKennNr->setText("K");
        env->msg().answer(mb::No);
        bd().pbOK->click();
        QVERIFY(gefragt("Soll das Protokoll gespeichert werden?", "Protokoll speichern"));
        QVERIFY(!istGeladen<frmBlutdruck>());
        QCOMPARE(anzahl("Protokoll_temp", 1), 0);
        QCOMPARE(anzahl("Blutdruck_temp", 1), 0);

        // The safety window: a measured value without the number.
        desk->pbSecControl->click();
        wahl().pbOK->click();
        stk().txtMOhm[1]->setText("5");
        stk().pbOK->click();
        QVERIFY(gefragt("Um das Protokoll speichern zu können, ist die Nummer des verwendeten Normals erforderlich!",
                        "Message!"));
        QCOMPARE(stk().focusWidget(), stk().normal.txtNormalNr);
        QCOMPARE(zeilen("SecControl_temp", 1), QStringList{"1" + QString("|NULL").repeated(15)});
        // Nothing filled at all: deleted without a question.
        stk().txtMOhm[1]->clear();
        env->msg().clear();
        stk().pbOK->click();
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(anzahl("SecControl_temp", 1), 0);
        QCOMPARE(anzahl("Protokoll_temp", 1), 0);
    }

    // One failing statement in each multi-statement change of the windows:
    // the window's code, the tables as they were, the window still open.
    void failingStatementInWindows_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("teil");
        QTest::addColumn<int>("abDem");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("chooser, new safety protocol") << "wahl" << "INSERT INTO Protokoll_temp" << 1 << "Fehler 9704B-  3000 ";
        QTest::newRow("blood-pressure save, level 150") << "bd speichern" << "UPDATE Blutdruck_temp" << 4 << "Fehler 9803-  3000 ";
        QTest::newRow("blood-pressure delete") << "bd löschen" << "DELETE FROM Protokoll_temp" << 1 << "Fehler 9801-  3000 ";
        QTest::newRow("blood-pressure exit") << "bd exit" << "DELETE FROM Protokoll_temp" << 1 << "Fehler 9802-  3000 ";
        QTest::newRow("safety OK delete") << "stk ok löschen" << "DELETE FROM Protokoll_temp" << 1 << "Fehler 9903-  3000 ";
        QTest::newRow("safety delete") << "stk löschen" << "DELETE FROM Protokoll_temp" << 1 << "Fehler 9901-  3000 ";
        QTest::newRow("safety exit") << "stk exit" << "DELETE FROM Protokoll_temp" << 1 << "Fehler 9902-  3000 ";
        QTest::newRow("safety save") << "stk speichern" << "UPDATE SecControl_temp" << 1 << "Fehler 9903-  3000 ";
    }
    void failingStatementInWindows()
    {
        QFETCH(QString, fall);
        QFETCH(QString, teil);
        QFETCH(int, abDem);
        QFETCH(QString, meldung);
        const bool blut = fall.startsWith("bd");
        // An existing protocol 2 with its check, for the delete command.
        protokoll(2, 1, 1, "Zwei");
        if (blut) {
            BlutdruckWerte w;
            fnc_BlutdruckSpeichern(db(), 2, w);
        } else {
            db().execute("INSERT INTO SecControl_temp (ProtokollID) VALUES (2)");
            fnc_SicherheitSpeichern(db(), 2, SicherheitsWerte{});
        }
        (blut ? desk->pbBlutdruck : desk->pbSecControl)->click();
        if (fall.endsWith("löschen") && fall != "stk ok löschen")
            wahl().obVorhanden->click();
        QStringList vorher = alles();
        if (fall != "wahl") {
            wahl().pbOK->click();
            vorher = alles();
        }
        PrüfFenster& f = blut ? static_cast<PrüfFenster&>(bd()) : static_cast<PrüfFenster&>(stk());
        if (fall == "bd speichern") {
            bd().txtAuf[0]->setText("1");
            bd().normal.txtKennNr->setText("K");
        }
        if (fall == "stk speichern") {
            stk().txtOhm[1]->setText("1");
            stk().normal.txtKennNr->setText("K");
        }
        if (fall == "stk ok löschen")
            stk().normal.txtKennNr->clear();
        env->msg().clear();
        db().failStatementsContaining(teil, 3000, abDem);
        if (fall == "wahl")
            wahl().pbOK->click();
        else if (fall.endsWith("löschen") && fall != "stk ok löschen")
            f.pbDelete->click();
        else if (fall.endsWith("exit"))
            f.pbexit_Click();
        else
            (blut ? bd().pbOK : stk().pbOK)->click();
        db().failStatementsContaining(QString());
        QCOMPARE(env->msg().count(), 1);
        QVERIFY2(env->msg().last().prompt.startsWith(meldung), qPrintable(env->msg().last().prompt));
        QCOMPARE(env->msg().last().title, QString("!! Achtung Fehler !!"));
        QCOMPARE(alles(), vorher);
        QVERIFY(fall == "wahl" ? istGeladen<frmBlutdruckAbfrage>() : f.isVisible());
        QVERIFY(!f.gespeichert());
    }

    // After a failed numbering, "neu" is refused and no protocol is created
    // under an old number.
    void failedNumberingRefusesNew()
    {
        protokoll(2147483647, 2, 2, "Letzte", true);
        gProtokollID = 3;
        desk->pbSecControl->click();
        QVERIFY(env->msg().last().prompt.startsWith("Fehler 9702 -  6 "));
        QVERIFY(!wahl().vorgeschlagen());
        QVERIFY(wahl().lbProtokollID->text().isEmpty());
        const QStringList vorher = alles();
        wahl().pbOK->click();
        QVERIFY(gefragt("Für ein neues Protokoll konnte keine Nummer vergeben werden. Es wird kein Protokoll angelegt."));
        QCOMPARE(alles(), vorher);
        QVERIFY(istGeladen<frmBlutdruckAbfrage>());
        wahl().pbexit->click();
        QVERIFY(!istGeladen<frmBlutdruckAbfrage>());
        QVERIFY(!istGeladen<frmSecControl>());
        QVERIFY(desk->isEnabled());
    }

    // Closing the chooser by its frame leaves the check window disabled with
    // no protocol; the main window's button brings the chooser back.
    void chooserClosedByFrame()
    {
        desk->pbBlutdruck->click();
        wahl().close();
        QVERIFY(!istGeladen<frmBlutdruckAbfrage>());
        QVERIFY(istGeladen<frmBlutdruck>());
        QVERIFY(!bd().isEnabled());
        QVERIFY(!bd().protokoll());
        QVERIFY(desk->isEnabled());
        desk->pbBlutdruck->click();
        wahl().pbOK->click();
        QVERIFY(bd().isEnabled());
        QCOMPARE(bd().protokoll(), std::optional<int32_t>(1));
        // Cancel in the chooser closes the check window; the proposed number has no rows.
        bd().pbexit->click();
        desk->pbBlutdruck->click();
        wahl().pbexit->click();
        QVERIFY(!istGeladen<frmBlutdruck>());
        QVERIFY(alles().isEmpty());
    }

    // Points leave the rising and falling boxes of 50 to 300 in German, also
    // on leaving by Enter and by OK; Enter walks the chain.
    void pointStrippingAndEnter_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("erwartet100");
        QTest::newRow("German") << 1 << "120";
        QTest::newRow("English") << 2 << "1.20";
    }
    void pointStrippingAndEnter()
    {
        QFETCH(int, sprache);
        QFETCH(QString, erwartet100);
        gSprache = sprache;
        desk->pbBlutdruck->click();
        wahl().pbOK->click();
        QVERIFY(fensterAktivieren(&bd()));
        for (QLineEdit* t : {bd().txtAuf[0], bd().txtAuf[2], bd().txtMU[2], bd().normal.txtKalScheinNr})
            t->setText("1.20");
        bd().txtAuf[0]->setFocus();
        enter(bd().txtAuf[0]);
        QVERIFY(bd().txtAuf[1]->hasFocus());
        QCOMPARE(bd().txtAuf[0]->text(), QString("1.20"));
        enter(bd().txtAuf[1]);
        enter(bd().txtAuf[2]);
        QVERIFY(bd().txtAuf[3]->hasFocus());
        QCOMPARE(bd().txtAuf[2]->text(), erwartet100);
        // Enter in the date picker goes on to the certificate's number.
        bd().normal.dtpkalibriertBis->setFocus();
        enter(bd().normal.dtpkalibriertBis);
        QVERIFY(bd().normal.txtKalScheinNr->hasFocus());
        // The falling box of 300 is left by a click on OK.
        bd().txtAb[6]->setText("3.00");
        bd().txtAb[6]->setFocus();
        bd().normal.txtKennNr->setText("K");
        bd().pbOK->click();
        const QStringList z = zeilen("Blutdruck_temp", 1);
        QCOMPARE(z.size(), 7);
        QCOMPARE(z[6].section('|', 3, 3), sprache == 1 ? QString("300") : QString("3.00"));
        QCOMPARE(z[2].section('|', 2, 4), erwartet100 + "||1.20");
        QCOMPARE(z[0].section('|', 2, 2), QString("1.20"));
        QCOMPARE(z[0].section('|', 9, 9), QString("1.20"));

        // The safety window: Enter in a limit jumps to the next measured value.
        desk->pbSecControl->click();
        wahl().pbOK->click();
        QVERIFY(fensterAktivieren(&stk()));
        stk().txtOhm[2]->setFocus();
        enter(stk().txtOhm[2]);
        QVERIFY(stk().txtMOhm[1]->hasFocus());
        enter(stk().txtMOhm[0]);
        QVERIFY(stk().txtµA[1]->hasFocus());
        enter(stk().txtµA[1]);
        QVERIFY(stk().pbOK->hasFocus());
    }

    // The three windows in each language, with the texts that differ from
    // their layout; no language: the layout's own captions.
    void texts_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("de safety caption") << 1 << "stk" << "" << -1 << "Elektrosicherheitskontrolle von Kurbelergometern Protokoll 1";
        QTest::newRow("en safety caption") << 2 << "stk" << "" << -1 << "Electrical Safety Testing On Foot Crank Ergometers Protocol 1";
        QTest::newRow("0 safety caption") << 0 << "stk" << "" << -1 << "Elektrosicherheitskontrolle von Kurbelergometern";
        QTest::newRow("de Label5(1)") << 1 << "stk" << "Label5" << 1 << "Messwert";
        QTest::newRow("0 Label5(1)") << 0 << "stk" << "Label5" << 1 << "Aktueller Wert";
        QTest::newRow("de Label1") << 1 << "stk" << "Label1" << -1 << "Schutzleiterwiderstand in Ohm";
        QTest::newRow("0 Label1") << 0 << "stk" << "Label1" << -1 << "Schutzleiterwiderstand  in Ohm";
        QTest::newRow("en Label4") << 2 << "stk" << "Label4" << -1 << "Desired Value";
        QTest::newRow("en safety Label20") << 2 << "stk" << "Label20" << -1 << "Serial No.";
        QTest::newRow("en safety Label9") << 2 << "stk" << "Label9" << -1 << "Normal";
        QTest::newRow("en safety pbExit") << 2 << "stk" << "pbExit" << -1 << "&Cancel";
        QTest::newRow("en bp caption") << 2 << "bd" << "" << -1
                                       << "Testing / Diagnosis of defects in / the integrated blood pressure system Protocol 1";
        QTest::newRow("de Label19") << 1 << "bd" << "Label19" << -1 << "\rMessunsicherheit";
        QTest::newRow("en Label19") << 2 << "bd" << "Label19" << -1 << "Measurment uncertainty";
        QTest::newRow("de Label9") << 1 << "bd" << "Label9" << -1 << "Anzeige des Prüflings";
        QTest::newRow("0 Label9") << 0 << "bd" << "Label9" << -1 << "Anzeige des Prüfling";
        QTest::newRow("en bp Label20") << 2 << "bd" << "Label20" << -1 << "Serial No.";
        QTest::newRow("en Label12") << 2 << "bd" << "Label12" << -1 << "Normal";
        QTest::newRow("en Label3 level") << 2 << "bd" << "Label3" << -1 << "150";
        QTest::newRow("en Label16 unit") << 2 << "bd" << "Label16" << -1 << "in mmHg";
        QTest::newRow("de chooser caption") << 1 << "wahl" << "" << -1 << "Wahl des Protokolls";
        QTest::newRow("en chooser caption") << 2 << "wahl" << "" << -1 << "Selection Of The Protocol";
        QTest::newRow("en obVorhanden") << 2 << "wahl" << "obVorhanden" << -1 << "Existing";
        QTest::newRow("en Label1") << 2 << "wahl" << "Label1" << -1 << "Protocol Name";
        QTest::newRow("0 obNeu") << 0 << "wahl" << "obNeu" << -1 << "neu";
    }
    void texts()
    {
        QFETCH(int, sprache);
        QFETCH(QString, fenster);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, text);
        if (sprache == 2)
            desk->mnuEnglisch->trigger();   // the switch from the main window's menu
        else
            gSprache = sprache;
        QCOMPARE(gSprache, sprache);
        (fenster == "bd" ? desk->pbBlutdruck : desk->pbSecControl)->click();
        if (fenster != "wahl")
            wahl().pbOK->click();
        QWidget& f = fenster == "bd" ? static_cast<QWidget&>(bd())
                   : fenster == "stk" ? static_cast<QWidget&>(stk())
                                      : static_cast<QWidget&>(wahl());
        QString ist;
        if (control.isEmpty()) {
            ist = f.windowTitle();
        } else {
            for (QObject* o : f.findChildren<QObject*>(control))
                if (index < 0 || o->property("Index").toInt() == index)
                    ist = o->property("text").toString();
        }
        QCOMPARE(ist, text);
    }
};

QTEST_MAIN(TestCheckProtocolWindows)
#include "tst_protocolwindows.moc"
