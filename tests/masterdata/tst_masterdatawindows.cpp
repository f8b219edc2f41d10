// The master-data windows driven from the main window as the inspector
// would, by objectName, against a real database file; message boxes answered
// by script.
#include "masterdata/frmGerät.h"
#include "masterdata/frmKunden.h"
#include "masterdata/frmLöschGerät.h"
#include "masterdata/frmLöschKunde.h"
#include "masterdata/frmNeuGerät.h"
#include "masterdata/frmNeuKunde.h"
#include "masterdata/frmToleranzen.h"
#include "masterdata/frmÄndGerät.h"
#include "masterdata/frmÄndKund.h"
#include "masterdata/stammdaten.h"
#include "masterdata/toleranzen.h"
#include "recipes/frmRezepte.h"
#include "platform/ui/window.h"
#include "platform/waits.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "kernel/state.h"
#include "stammdaten_fixture.h"
#include "support/testsupport.h"
#include "fenster_fixture.h"
#include "support/ui/aktivieren.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
template <class F>
QPushButton* knopf(const char* name) { return form<F>().template control<QPushButton>(name); }
template <class F>
QLineEdit* feld(const char* name) { return form<F>().template control<QLineEdit>(name); }
template <class F>
QComboBox* combo(const char* name) { return form<F>().template control<QComboBox>(name); }
QString desk(const char* name) { return form<frmDesktop>().control<QLineEdit>(name)->text(); }

// A pick from a combo box's list.
void wähle(QComboBox* c, const QString& text)
{
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
    emit c->activated(i);
}
void neuerKunde(const QString& name, const QString& ort)
{
    knopf<frmKunden>("pbNeuKunde")->click();
    QVERIFY(istGeladen<frmNeuKunde>());
    feld<frmNeuKunde>("txtKundenname")->setText(name);
    feld<frmNeuKunde>("txtStraße")->setText("Hauptstraße 1");
    feld<frmNeuKunde>("txtOrt")->setText(ort);
    knopf<frmNeuKunde>("pbSave")->click();
}
void neuesGerät(const QString& typ, const QString& ident)
{
    feld<frmNeuGerät>("txtErgoTyp")->setText(typ);
    feld<frmNeuGerät>("txtHersteller")->setText("Hersteller");
    feld<frmNeuGerät>("txtSerNr")->setText("SN-" + ident);
    feld<frmNeuGerät>("txtIdent")->setText(ident);
    knopf<frmNeuGerät>("pbsave")->click();
}
}  // namespace

class TestStammdatenFenster : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

    bool gefragt(const QString& teil)
    {
        for (const auto& p : env->msg().asked())
            if (p.prompt.contains(teil))
                return true;
        return false;
    }

private slots:
    void init() { QVERIFY(hauptfensterBereit(env)); }
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        env.reset();
    }

    // A query that fails while the customer window loads shows the common
    // report with the procedure's code; the window still opens.
    void abfrageFehlerZeigtBericht()
    {
        gDatenbank->failStatementsContaining("SELECT Ort FROM Kunden", 3000);
        form<frmDesktop>().control<QPushButton>("pbKunde")->click();
        gDatenbank->failStatementsContaining(QString());
        QVERIFY(istGeladen<frmKunden>());
        QVERIFY(env->msg().count() > 0);
        QVERIFY2(env->msg().last().prompt.startsWith("Fehler 1070 -  3000 Testfehler in: SELECT Ort FROM Kunden"),
                 qPrintable(env->msg().last().prompt));
        QCOMPARE(gFehlerNr, 3000);
    }

    // Customer, two devices, a choice, changes of both, deletion with all protocols.
    void inspectorsRoad()
    {
        auto& desktop = form<frmDesktop>();
        desktop.control<QPushButton>("pbKunde")->click();
        QVERIFY(istGeladen<frmKunden>());
        QVERIFY(!desktop.isEnabled());
        neuerKunde("Muster GmbH", "Köln");
        QVERIFY(gefragt("Daten wurden gespeichert!"));
        QVERIFY(!istGeladen<frmNeuKunde>());
        neuerKunde("Zander", "Bonn");
        // The duplicate test ignores case and umlauts' case.
        neuerKunde("MUSTER gmbh", "Köln");
        QVERIFY(gefragt("Dieser Kunde existiert schon!"));
        QCOMPARE(fnc_KundenNamen(*gDatenbank).size(), 2);
        // The refused dialog stays open; Cancel leaves it.
        QVERIFY(istGeladen<frmNeuKunde>());
        knopf<frmNeuKunde>("pbexit")->click();
        QVERIFY(!istGeladen<frmNeuKunde>());

        // Find by name prefix: the first press empties, the second searches.
        auto* name = combo<frmKunden>("cmbKundenname");
        wähle(name, "Zander");
        knopf<frmKunden>("pbSearch")->click();
        QCOMPARE(form<frmKunden>().control<QLabel>("lbRecordCount")->text(),
                 QString("Bitte geben Sie den Suchtext im Feld Kundenname ein!"));
        name->setEditText("mus");
        knopf<frmKunden>("pbSearch")->click();
        QCOMPARE(name->currentText(), QString("Muster GmbH"));
        QCOMPARE(feld<frmKunden>("txtStraße")->text(), QString("Hauptstraße 1"));
        QCOMPARE(form<frmKunden>().control<QLabel>("lbRecordCount")->text(), QString("Kundenanzahl:  1"));
        // A typed "*" is a character, not a wildcard.
        knopf<frmKunden>("pbSearch")->click();
        name->setEditText("*");
        knopf<frmKunden>("pbSearch")->click();
        QVERIFY(gefragt(" Es wurden keine Daten gefunden! "));

        // Find by town.
        wähle(combo<frmKunden>("cmbOrt"), "Köln");
        QCOMPARE(name->currentText(), QString("Muster GmbH"));
        const int32_t kunde = gKundenID;
        QVERIFY(kunde > 0);
        wähle(name, "Muster GmbH");
        QVERIFY(knopf<frmKunden>("pbExit")->isEnabled());

        // OK, Yes to the device question: the main window opens the new-device
        // dialog because the customer has none.
        env->msg().answer(mb::Yes);
        knopf<frmKunden>("pbExit")->click();
        QVERIFY(!istGeladen<frmKunden>());
        QCOMPARE(desk("txtKunde"), QString("Muster GmbH"));
        QCOMPARE(gKundenID, kunde);
        QVERIFY(istGeladen<frmNeuGerät>());
        QCOMPARE(form<frmNeuGerät>().control<QLabel>("Label1")->text(), QString("Noch kein Gerät vorhanden!"));
        QVERIFY(!desktop.isEnabled());

        // Incomplete input is named.
        feld<frmNeuGerät>("txtErgoTyp")->setText("Ergo X");
        feld<frmNeuGerät>("txtSerNr")->setText("1");
        knopf<frmNeuGerät>("pbsave")->click();
        QCOMPARE(env->msg().last().prompt, QString("Bitte ergänzen Sie  Hersteller, Ident-Nr.!"));
        // The first device becomes current at once.
        neuesGerät("Ergo X", "ID-1");
        QVERIFY(!istGeladen<frmNeuGerät>());
        QVERIFY(desktop.isEnabled());
        QCOMPARE(desk("txtGerät"), QString("Ergo X"));
        QCOMPARE(desk("txtGerätID"), QString("ID-1"));
        const int32_t gerät1 = gGerätID;
        QVERIFY(gerät1 > 0);

        // The second device from the device window; a taken ident is refused.
        desktop.control<QPushButton>("pbGerät")->click();
        QVERIFY(istGeladen<frmGerät>());
        QCOMPARE(form<frmGerät>().windowTitle(), QString("Gerätedaten zu Muster GmbH"));
        knopf<frmGerät>("pbNeuGerät")->click();
        neuesGerät("Ergo Y", "id-1");
        QVERIFY(gefragt("Diese Identifikationsnummer ist bereits vergeben!"));
        QVERIFY(istGeladen<frmNeuGerät>());
        neuesGerät("Ergo Y", "ID-2");
        QVERIFY(!istGeladen<frmNeuGerät>());
        QCOMPARE(combo<frmGerät>("cmbIdent")->count(), 2);
        QCOMPARE(gGerätID, gerät1);   // a second device does not become current

        // Pick the second one; OK asks for the recipe.
        wähle(combo<frmGerät>("cmbIdent"), "ID-2");
        QCOMPARE(feld<frmGerät>("txtSerNr")->text(), QString("SN-ID-2"));
        env->msg().answer(mb::Yes);
        knopf<frmGerät>("pbOK")->click();
        QVERIFY(gefragt("Wollen Sie jetzt ein Rezept auswählen?"));
        QVERIFY(!istGeladen<frmGerät>());
        QCOMPARE(desk("txtGerät"), QString("Ergo Y"));
        QCOMPARE(desk("txtGerätID"), QString("ID-2"));
        const int32_t gerät2 = gGerätID;
        QVERIFY(gerät2 != gerät1);
        QCOMPARE(gNächsterSchritt, 0);   // the main window ran step 3 on activation
        // Step 3 opened the recipe list to choose the test's recipe; left without a choice.
        QVERIFY(istGeladen<frmRezepte>());
        QVERIFY(!desktop.isEnabled());
        form<frmRezepte>().pbexit->click();
        QVERIFY(desktop.isEnabled());

        // Change the device, then the customer.
        desktop.control<QPushButton>("pbGerät")->click();
        wähle(combo<frmGerät>("cmbIdent"), "ID-1");
        knopf<frmGerät>("pbchange")->click();
        QVERIFY(istGeladen<frmÄndGerät>());
        QVERIFY(!form<frmGerät>().isEnabled());
        feld<frmÄndGerät>("txthersteller")->setText("Neuer Hersteller");
        knopf<frmÄndGerät>("pbSave")->click();
        QCOMPARE(fnc_GerätNachID(*gDatenbank, gerät1)->hersteller, QString("Neuer Hersteller"));
        QVERIFY(form<frmGerät>().isEnabled());
        knopf<frmGerät>("pbexit")->click();
        QCOMPARE(gGerätID, gerät2);   // Cancel gives the current device back

        desktop.control<QPushButton>("pbKunde")->click();
        wähle(combo<frmKunden>("cmbKundenname"), "Muster GmbH");
        knopf<frmKunden>("pbchange")->click();
        QVERIFY(istGeladen<frmÄndKund>());
        feld<frmÄndKund>("txtStraße")->setText("");
        feld<frmÄndKund>("txtPLZ")->setText("50667");
        knopf<frmÄndKund>("pbSave")->click();
        QCOMPARE(fnc_KundeNachID(*gDatenbank, kunde)->plz, QString("50667"));
        QCOMPARE(fnc_KundeNachID(*gDatenbank, kunde)->straße, QString(" "));
        knopf<frmKunden>("pbAbbrechen")->click();
        QCOMPARE(gKundenID, kunde);

        // Protocols of both devices in every table, and of another customer.
        protokoll(1, kunde, gerät1, true);
        protokoll(2, kunde, gerät1, false);
        protokoll(3, kunde, gerät2, true);
        protokoll(4, kunde, gerät2, false);
        protokoll(5, kunde, gerät2, true, false, true, false);
        protokoll(9, 999, 999, false);

        // Delete the first device with its protocols.
        desktop.control<QPushButton>("pbGerät")->click();
        wähle(combo<frmGerät>("cmbIdent"), "ID-1");
        knopf<frmGerät>("pbDelete")->click();
        QVERIFY(istGeladen<frmLöschGerät>());
        QCOMPARE(form<frmLöschGerät>().control<QLabel>("Label1")->text(),
                 QString("Zu dem Gerät 'Ergo X' existieren  2 Protokolle.") + QChar(13) +
                     "Sollen diese Daten jetzt gelöscht werden?");
        knopf<frmLöschGerät>("pbYes")->click();
        QVERIFY(gefragt("Daten wurden gelöscht!"));
        QVERIFY(!istGeladen<frmLöschGerät>());
        for (const char* t : kProtokollTabellen)
            QCOMPARE(zeilen(t, {1, 2}), 0);
        QVERIFY(zeilen("Messwerte", {4}) > 0);
        QCOMPARE(combo<frmGerät>("cmbIdent")->count(), 1);
        QCOMPARE(gGerätID, gerät2);   // the one device left is current
        QCOMPARE(desk("txtGerätID"), QString("ID-2"));   // another type: main window unchanged
        knopf<frmGerät>("pbexit")->click();

        // Delete the customer with everything; first a failing statement leaves every row.
        desktop.control<QPushButton>("pbKunde")->click();
        wähle(combo<frmKunden>("cmbKundenname"), "Muster GmbH");
        knopf<frmKunden>("pbDelete")->click();
        QVERIFY(istGeladen<frmLöschKunde>());
        QCOMPARE(desk("txtKunde"), QString());   // the main window's customer is emptied first
        QCOMPARE(form<frmLöschKunde>().control<QLabel>("lbProtocollCount")->text(),
                 QString("Zu dem Kunden 'Muster GmbH' existiert ein Gerät und  3 Protokolle.") + QChar(13) +
                     "Sollen diese Daten jetzt gelöscht werden?");
        std::map<QString, int> vorher;
        for (const char* t : kProtokollTabellen)
            vorher[t] = gesamt(t);
        gDatenbank->failStatementsContaining("DELETE FROM Blutdruck WHERE");
        knopf<frmLöschKunde>("pbOK")->click();
        gDatenbank->failStatementsContaining(QString());
        QVERIFY(env->msg().last().prompt.startsWith("Fehler LK 1 -  3000 "));
        QVERIFY(!gefragt("Die Daten wurden gelöscht!"));
        QVERIFY(istGeladen<frmLöschKunde>());
        for (const char* t : kProtokollTabellen)
            QCOMPARE(gesamt(t), vorher[t]);
        QVERIFY(fnc_KundeNachID(*gDatenbank, kunde));

        knopf<frmLöschKunde>("pbOK")->click();
        QVERIFY(gefragt("Die Daten wurden gelöscht!"));
        QVERIFY(!istGeladen<frmLöschKunde>());
        QVERIFY(form<frmKunden>().isEnabled());
        for (const char* t : kProtokollTabellen)
            QCOMPARE(zeilen(t, {1, 2, 3, 4, 5}), 0);
        QCOMPARE(zeilen("Messwerte", {9}), 3);
        QVERIFY(!fnc_KundeNachID(*gDatenbank, kunde));
        QVERIFY(fnc_GeräteDesKunden(*gDatenbank, kunde).empty());
        QCOMPARE(combo<frmKunden>("cmbKundenname")->findText("Muster GmbH"), -1);
        knopf<frmKunden>("pbAbbrechen")->click();
        QVERIFY(desktop.isEnabled());
    }

    void customerDeletionCountsProtocolsWithoutDevice()
    {
        const int32_t k = fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Solo", " ", " ", "Ort"});
        protokoll(1, k, 77, false);
        protokoll(2, k, 77, true);
        form<frmDesktop>().control<QPushButton>("pbKunde")->click();
        QCOMPARE(combo<frmKunden>("cmbKundenname")->currentText(), QString("Solo"));   // the only customer
        knopf<frmKunden>("pbDelete")->click();
        QCOMPARE(form<frmLöschKunde>().control<QLabel>("lbProtocollCount")->text(),
                 QString("Zu dem Kunden 'Solo' existieren  2 Protokolle.") + QChar(13) +
                     "Sollen diese Daten jetzt gelöscht werden?");
        knopf<frmLöschKunde>("pbCancel")->click();
        QVERIFY(fnc_KundeNachID(*gDatenbank, k));
        QVERIFY(form<frmKunden>().isEnabled());
    }

    // What the inspector types into the editable lists stays as typed: no
    // completion from the list, and Enter or leaving the box is no pick.
    void typedTextIsNeitherCompletedNorPicked()
    {
        for (const char* n : {"Muster GmbH", "Mustermann", "Zander"})
            fnc_KundeEinfügen(*gDatenbank, Kunde{-1, n, " ", " ", "Köln"});
        form<frmDesktop>().control<QPushButton>("pbKunde")->click();
        auto* name = combo<frmKunden>("cmbKundenname");
        auto* ok = knopf<frmKunden>("pbExit");
        QVERIFY(!ok->isEnabled());
        QVERIFY(fensterAktivieren(&form<frmKunden>()));
        name->setFocus();
        QTest::keyClicks(name, "mus");
        QCOMPARE(name->currentText(), QString("mus"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(form<frmKunden>().control<QLabel>("lbRecordCount")->text(), QString("Kundenanzahl:  2"));
        QCOMPARE(name->count(), 2);
        QCOMPARE(name->currentText(), QString("Muster GmbH"));
        QVERIFY(!ok->isEnabled());   // a search is no pick
        knopf<frmKunden>("pbAbbrechen")->click();

        // The device window: Enter in the type box is no type choice.
        const int32_t k = fnc_KundeNachName(*gDatenbank, "Zander")->id;
        for (const char* ident : {"ID-1", "ID-2"})
            fnc_GerätEinfügen(*gDatenbank, Gerät{k, -1, "Ergo X", "H", QString("SN-") + ident, ident});
        gKundenID = k;
        form<frmGerät>().Show();
        wähle(combo<frmGerät>("cmbIdent"), "ID-2");
        QCOMPARE(combo<frmGerät>("cmbErgoTyp")->currentText(), QString("Ergo X"));
        auto* typ = combo<frmGerät>("cmbErgoTyp");
        typ->setFocus();
        QTest::keyClick(typ, Qt::Key_Return);
        QCOMPARE(combo<frmGerät>("cmbIdent")->currentText(), QString("ID-2"));
        QCOMPARE(feld<frmGerät>("txtSerNr")->text(), QString("SN-ID-2"));
    }

    // Refused values of the percent box: the message, then the box is emptied
    // (new mode) or gets its text from entry back (edit mode); an accepted
    // value in edit mode sets the change mark only when its text differs.
    void toleranceValueBox_data()
    {
        QTest::addColumn<bool>("bearbeiten");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<bool>("meldung");
        QTest::addColumn<int>("geändert");
        for (const char* t : {"20,04", "20,5", "21", "-0,5", "-1"}) {
            QTest::newRow(qPrintable(QString("neu ") + t)) << false << t << "" << true << 0;
            QTest::newRow(qPrintable(QString("ändern ") + t)) << true << t << "5" << true << 0;
        }
        QTest::newRow("ändern 5,1") << true << "5,1" << "5,0" << false << -1;
        QTest::newRow("ändern 5,0") << true << "5,0" << "5" << false << 0;
        QTest::newRow("neu 4,96") << false << "4,96" << "5" << false << 0;
        QTest::newRow("ändern leer") << true << "" << "" << false << 0;
    }
    void toleranceValueBox()
    {
        QFETCH(bool, bearbeiten);
        QFETCH(QString, getippt);
        QFETCH(QString, danach);
        QFETCH(bool, meldung);
        QFETCH(int, geändert);
        fnc_ToleranzEinfügen(*gDatenbank, Toleranz{0, "Klasse A", 5, 4, 2, "Medizinische Geräte", "M"});
        form<frmDesktop>().mnuToleranzen->trigger();
        auto& t = form<frmToleranzen>();
        if (bearbeiten)
            wähle(t.cmbBezTol, fnc_ToleranzListe(*gDatenbank, 1)[0].text);
        else
            t.pbNew->click();
        t.feld_GotFocus(t.txtTolProz);
        env->msg().clear();
        t.txtTolProz->setText(getippt);
        t.txtTolProz_LostFocus();
        QCOMPARE(t.txtTolProz->text(), danach);
        QCOMPARE(gefragt("Der angegebene Wert liegt außerhalb des gültigen Bereichs!"), meldung);
        if (meldung)
            QCOMPARE(env->msg().last().title, QString("Eingabefehler!"));
        QCOMPARE(t.mGeändert, geändert);
    }

    // The speed box takes from 0 up to the largest deviation the measuring
    // window and the reports can read back (the typed value counts, as in the
    // percent box); above it or below 0 the box's range message, the box
    // emptied (new) or given its text from entry back (edit), nothing stored.
    void toleranceSpeedBoxBounds_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("bearbeiten");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<bool>("meldung");
        for (const char* t : {"32767,45", "32767,5", "32768", "40000", "1000000", "-0,5"}) {
            QTest::newRow(qPrintable(QString("neu ") + t)) << 1 << false << t << "" << true;
            QTest::newRow(qPrintable(QString("ändern ") + t)) << 1 << true << t << "2" << true;
        }
        QTest::newRow("englisch 32768") << 2 << true << "32768" << "2" << true;
        QTest::newRow("neu 32767,4") << 1 << false << "32767,4" << "32767,4" << false;
        QTest::newRow("neu 32767.36") << 1 << false << "32767.36" << "32767,4" << false;
        QTest::newRow("neu 1000") << 1 << false << "1000" << "1000" << false;
        QTest::newRow("ändern 0") << 1 << true << "0" << "0" << false;
    }
    void toleranceSpeedBoxBounds()
    {
        QFETCH(int, sprache);
        QFETCH(bool, bearbeiten);
        QFETCH(QString, getippt);
        QFETCH(QString, danach);
        QFETCH(bool, meldung);
        gSprache = sprache;
        const int32_t id =
            fnc_ToleranzEinfügen(*gDatenbank, Toleranz{0, "Klasse A", 5, 4, 2, "Medizinische Geräte", "M"});
        form<frmDesktop>().mnuToleranzen->trigger();
        auto& t = form<frmToleranzen>();
        if (bearbeiten) {
            wähle(t.cmbBezTol, fnc_ToleranzListe(*gDatenbank, sprache)[0].text);
        } else {
            t.pbNew->click();
            t.txtTolBez->setText("Klasse B");
            t.txtTolProz->setText("5");
            t.txtTolWatt->setText("4");
            t.cmbGKlasse->setEditText("Medizinische Geräte");
            t.txtMessverfahren->setPlainText("M");
        }
        t.feld_GotFocus(t.txtAbw);
        env->msg().clear();
        t.txtAbw->setText(getippt);
        t.txtAbw_LostFocus();
        QCOMPARE(t.txtAbw->text(), danach);
        if (meldung) {
            QCOMPARE(env->msg().count(), 1);
            QCOMPARE(env->msg().last().prompt, QString(sprache == 1 ? "Der angegebene Wert liegt außerhalb des gültigen Bereichs!"
                                                                    : "The value is not within the permissible interval."));
            QCOMPARE(env->msg().last().title, QString(sprache == 1 ? "Eingabfehler!" : "Input Error!"));
        } else {
            QCOMPARE(env->msg().count(), 0);
        }
        // A save then stores what the box holds, never the refused value.
        t.pbSave_Click();
        QCOMPARE(fnc_ToleranzNameVorhanden(*gDatenbank, "Klasse B"), !bearbeiten && !meldung);
        if (bearbeiten || !meldung) {
            double erwartet = 0;
            QVERIFY(fnc_LeseToleranzZahl(danach, erwartet));
            const int32_t gespeichert = bearbeiten ? id : fnc_ToleranzListe(*gDatenbank, 1)[1].id;
            QCOMPARE(fnc_ToleranzLesen(*gDatenbank, gespeichert)->grenzAbw, erwartet);
        }
    }

    // A pick opens the entry with the focus in the name box; leaving that box
    // unchanged is no change, so changing only the class lets a later pick
    // switch entries without the save question. A changed name asks.
    void tolerancePickAndChangeMark()
    {
        fnc_ToleranzEinfügen(*gDatenbank, Toleranz{0, "Klasse A", 5, 4, 2, "Medizinische Geräte", "M"});
        fnc_ToleranzEinfügen(*gDatenbank, Toleranz{0, "Klasse B", 6, 3, 1, "Medizinische Geräte", "M"});
        form<frmDesktop>().mnuToleranzen->trigger();
        auto& t = form<frmToleranzen>();
        QVERIFY(fensterAktivieren(&t));
        const auto liste = fnc_ToleranzListe(*gDatenbank, 1);
        wähle(t.cmbBezTol, liste[0].text);
        QCOMPARE(t.txtTolBez->text(), QString("Klasse A"));
        QVERIFY(t.txtTolBez->hasFocus());
        t.cmbGKlasse->setFocus();
        t.cmbGKlasse->setEditText("frei");
        QCOMPARE(t.mGeändert, 0);
        env->msg().clear();
        wähle(t.cmbBezTol, liste[1].text);
        QCOMPARE(env->msg().asked().size(), size_t(0));
        QCOMPARE(t.txtTolBez->text(), QString("Klasse B"));

        t.txtTolBez->setFocus();
        t.txtTolBez->setText("Klasse B2");
        t.txtTolProz->setFocus();
        QCOMPARE(t.mGeändert, -1);
        env->msg().answer(mb::No);
        wähle(t.cmbBezTol, liste[0].text);
        QVERIFY(gefragt("Wollen Sie die Änderungen speichern?"));
        QCOMPARE(t.txtTolBez->text(), QString("Klasse A"));
        QCOMPARE(fnc_ToleranzLesen(*gDatenbank, liste[1].id)->bezeichnung, QString("Klasse B"));
    }

    // A pick while a new entry is typed: Cancel keeps the input, Yes stores it
    // and then shows the picked entry; OK with incomplete input stores nothing.
    void tolerancePickInNewMode()
    {
        fnc_ToleranzEinfügen(*gDatenbank, Toleranz{0, "Klasse A", 5, 4, 2, "Medizinische Geräte", "M"});
        form<frmDesktop>().mnuToleranzen->trigger();
        auto& t = form<frmToleranzen>();
        const QString a = fnc_ToleranzListe(*gDatenbank, 1)[0].text;
        t.pbNew->click();
        QVERIFY(!t.pbDelete->isEnabled());
        t.txtTolBez->setText("Neu");
        t.txtTolProz->setText("2,5");
        t.txtTolWatt->setText("3");
        t.txtAbw->setText("1");
        t.cmbGKlasse->setEditText("Medizinische Geräte");
        t.txtMessverfahren->setPlainText("M");
        t.txtMessverfahren_KeyPress();
        QVERIFY(t.pbSave->isEnabled());
        env->msg().answer(mb::Cancel);
        wähle(t.cmbBezTol, a);
        QVERIFY(gefragt("Klicken Sie auf Abbrechen, um ihre Eingabe zu beenden!"));
        QCOMPARE(t.cmbBezTol->currentText(), QString());
        QCOMPARE(t.txtTolBez->text(), QString("Neu"));
        QCOMPARE(t.mNeu, -1);
        env->msg().answer(mb::Yes);
        wähle(t.cmbBezTol, a);
        QCOMPARE(t.mBearbeiten, -1);
        QCOMPARE(t.txtTolBez->text(), QString("Klasse A"));
        const auto liste = fnc_ToleranzListe(*gDatenbank, 1);
        QCOMPARE(liste.size(), size_t(2));
        QCOMPARE(liste[1].text, QString("Neu   (2,5% ; 3W ; 1 1/min)"));

        // OK in new mode with incomplete input: the message, nothing stored, closed.
        t.pbNew->click();
        t.txtTolBez->setText("Halb");
        env->msg().answer(mb::Yes);
        t.pbOK->click();
        QVERIFY(gefragt("Die Daten sind unvollständig."));
        QVERIFY(!istGeladen<frmToleranzen>());
        QCOMPARE(fnc_ToleranzListe(*gDatenbank, 1).size(), size_t(2));
    }

    // The class box typed into key by key, as the inspector types: a free
    // class stays exactly as typed (its m or s stands for nothing), M or S
    // typed alone stands for a class of the language, and typing on after
    // it or Backspace keeps what was typed. The entry is saved as shown.
    void toleranceClassTyped_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("danach");   // keys after the text: "" none, "bs" Backspace, "tab" leave
        QTest::addColumn<QString>("klasse");
        QTest::newRow("free class with an m") << 1 << "Fahrradergometer" << "" << "Fahrradergometer";
        QTest::newRow("free class starting with S") << 1 << "Sitzergometer Typ m" << "" << "Sitzergometer Typ m";
        QTest::newRow("free class, English") << 2 << "Fahrradergometer" << "" << "Fahrradergometer";
        QTest::newRow("M alone") << 1 << "M" << "" << "Medizinische Geräte";
        QTest::newRow("s alone, left") << 1 << "s" << "tab" << "Stationäre Trainingsgeräte";
        QTest::newRow("m alone, English") << 2 << "m" << "" << "Medical Devices";
        QTest::newRow("S alone, English") << 2 << "S" << "tab" << "Stationary Devices";
        QTest::newRow("m then Backspace") << 1 << "m" << "bs" << "m";
        QTest::newRow("typed on after M") << 1 << "Me" << "" << "Me";
        QTest::newRow("capital umlauts") << 1 << "Öko-Rad ÄÜ" << "tab" << "Öko-Rad ÄÜ";
    }
    void toleranceClassTyped()
    {
        QFETCH(int, sprache);
        QFETCH(QString, getippt);
        QFETCH(QString, danach);
        QFETCH(QString, klasse);
        gSprache = sprache;
        form<frmDesktop>().mnuToleranzen->trigger();
        auto& t = form<frmToleranzen>();
        QVERIFY(fensterAktivieren(&t));
        t.pbNew->click();
        t.txtTolBez->setText("Rad");
        t.txtTolProz->setText("5");
        t.txtTolWatt->setText("3");
        t.txtAbw->setText("2");
        t.txtMessverfahren->setPlainText("nach Norm");
        QVERIFY(!t.pbSave->isEnabled());
        t.cmbGKlasse->setFocus();
        QVERIFY(t.cmbGKlasse->hasFocus());
        QTest::keyClicks(t.cmbGKlasse, getippt);
        if (danach == "bs")
            QTest::keyClick(t.cmbGKlasse, Qt::Key_Backspace);
        else if (danach == "tab")
            t.txtMessverfahren->setFocus();
        QCOMPARE(t.cmbGKlasse->currentText(), klasse);
        // Complete, so Save is offered, and it stores the class as shown.
        QVERIFY(t.pbSave->isEnabled());
        env->msg().clear();
        t.pbSave->click();
        const auto liste = fnc_ToleranzListe(*gDatenbank, sprache);
        QCOMPARE(liste.size(), size_t(1));
        QCOMPARE(fnc_ToleranzLesen(*gDatenbank, liste[0].id)->gKlasse, klasse);
    }

    // The device window: three devices of two types, a type choice that two
    // devices share, an ident typed in other case, an old type after a change.
    void deviceWindowChoices()
    {
        const int32_t k = fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Kunde", " ", " ", "Ort"});
        fnc_GerätEinfügen(*gDatenbank, Gerät{k, -1, "Ergo X", "H", "S1", "A-1"});
        fnc_GerätEinfügen(*gDatenbank, Gerät{k, -1, "Ergo X", "H", "S2", "A-2"});
        const int32_t y = fnc_GerätEinfügen(*gDatenbank, Gerät{k, -1, "Ergo Y", "H", "S3", "B-1"});
        gKundenID = k;
        gGerätID = 4711;
        form<frmDesktop>().control<QLineEdit>("txtKunde")->setText("Kunde");
        form<frmDesktop>().mnuGerät_Click();
        QVERIFY(istGeladen<frmGerät>());
        auto& f = form<frmGerät>();
        QCOMPARE(f.cmbErgoTyp->count(), 2);
        QCOMPARE(f.cmbIdent->count(), 3);
        QCOMPARE(f.cmbErgoTyp->currentText(), QString());
        QCOMPARE(f.cmbIdent->currentText(), QString());
        QVERIFY(!f.pbOK->isEnabled());
        QVERIFY(!f.pbchange->isEnabled());

        // A type that only one device has shows it; the ident list holds all.
        wähle(f.cmbErgoTyp, "Ergo Y");
        QCOMPARE(f.cmbIdent->currentText(), QString("B-1"));
        QCOMPARE(f.txtSerNr->text(), QString("S3"));
        QCOMPARE(gGerätID, y);
        QCOMPARE(f.cmbIdent->count(), 3);
        QVERIFY(f.pbOK->isEnabled());
        // A type two devices share narrows the list; OK stays enabled and warns.
        wähle(f.cmbErgoTyp, "Ergo X");
        QCOMPARE(f.cmbIdent->count(), 2);
        QCOMPARE(f.cmbIdent->currentText(), QString());
        QCOMPARE(f.txtSerNr->text(), QString());
        QVERIFY(f.pbOK->isEnabled());
        f.pbOK->click();
        QVERIFY(env->msg().last().prompt.startsWith("Es gibt mehrere Geräte diesen Typs!" + QString(QChar(13))));
        QVERIFY(istGeladen<frmGerät>());

        // Enter: an empty box does nothing, other case is not found.
        env->msg().clear();
        f.cmbIdent_KeyPress(13);
        QCOMPARE(env->msg().asked().size(), size_t(0));
        f.cmbIdent->setEditText("a-1");
        f.cmbIdent_KeyPress(13);
        QCOMPARE(env->msg().last().prompt, QString("Kunde besitzt kein Gerät mit dieser ID-Nummer!"));
        QCOMPARE(env->msg().last().title, QString("Achtung!"));

        // After a change of the type the old entry stays and reports 1093.
        fnc_GerätÄndern(*gDatenbank, y, Gerät{k, y, "Ergo Z", "H", "S3", "B-1"});
        wähle(f.cmbErgoTyp, "Ergo Y");
        QVERIFY(env->msg().last().prompt.startsWith("Fehler 1093 - "));
        QCOMPARE(env->msg().last().title, QString("Achtung Fehler!"));

        // Cancel gives gGerätID back.
        f.pbexit->click();
        QCOMPARE(gGerätID, 4711);
    }

    // The customer window: a town's customers survive one focus of the name
    // field; Cancel gives the customer at opening back; deleting the shown
    // customer and answering No leaves the main window's boxes empty.
    void customerWindowEdges()
    {
        for (const char* n : {"Adler", "Berger", "Zander"})
            fnc_KundeEinfügen(*gDatenbank, Kunde{-1, n, " ", " ", QString(n) == "Zander" ? "Bonn" : "Köln"});
        const int32_t adler = fnc_KundeNachName(*gDatenbank, "Adler")->id;
        auto& desktop = form<frmDesktop>();
        desktop.control<QLineEdit>("txtKunde")->setText("Adler");
        desktop.control<QLineEdit>("txtGerät")->setText("Ergo");
        desktop.control<QLineEdit>("txtGerätID")->setText("ID");
        gKundenID = adler;
        desktop.control<QPushButton>("pbKunde")->click();
        auto& k = form<frmKunden>();
        wähle(k.cmbOrt, "Köln");
        QCOMPARE(k.cmbKundenname->count(), 2);
        QCOMPARE(k.lbRecordCount->text(), QString("Kundenanzahl:  2"));
        k.cmbKundenname_GotFocus();
        QCOMPARE(k.cmbKundenname->count(), 2);
        k.cmbKundenname_GotFocus();
        QCOMPARE(k.cmbKundenname->count(), 3);
        // A town with one customer shows it.
        wähle(k.cmbOrt, "Bonn");
        QCOMPARE(k.cmbKundenname->currentText(), QString("Zander"));
        QCOMPARE(gKundenID, fnc_KundeNachName(*gDatenbank, "Zander")->id);
        k.pbAbbrechen->click();
        QCOMPARE(gKundenID, adler);
        QCOMPARE(desktop.control<QLineEdit>("txtGerät")->text(), QString("Ergo"));

        // Delete the shown customer, answer No, then Cancel.
        desktop.control<QPushButton>("pbKunde")->click();
        wähle(form<frmKunden>().cmbKundenname, "Adler");
        form<frmKunden>().pbDelete->click();
        QVERIFY(istGeladen<frmLöschKunde>());
        for (const char* b : {"txtKunde", "txtGerät", "txtGerätID"})
            QCOMPARE(desk(b), QString());
        form<frmLöschKunde>().pbCancel->click();
        QVERIFY(fnc_KundeNachID(*gDatenbank, adler));
        form<frmKunden>().pbAbbrechen->click();
        QCOMPARE(gKundenID, -1);
        for (const char* b : {"pbGerät", "pbSecControl", "pbBlutdruck", "pbMessen"})
            QVERIFY(!desktop.control<QPushButton>(b)->isEnabled());
    }

    // The name lists of the customer window in German order: all names, a
    // town's names and a search's hits; the search shows the first stored hit.
    void customerListsInGermanOrder()
    {
        const QStringList namen{"müller", "Zander", "Öl", " Adler", "Müller", "Mueller", "Straße", "Strasse", "10 Ärzte",
                                "2 Ärzte", "Muller"};
        for (const QString& n : namen)
            fnc_KundeEinfügen(*gDatenbank, Kunde{-1, n, " ", " ", n.startsWith('M', Qt::CaseInsensitive) ? "Köln" : "Bonn"});
        auto liste = [](QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        form<frmDesktop>().control<QPushButton>("pbKunde")->click();
        auto& k = form<frmKunden>();
        QCOMPARE(liste(k.cmbKundenname), fnc_DeutschSortiert(namen));
        QCOMPARE(liste(k.cmbKundenname), QStringList({" Adler", "10 Ärzte", "2 Ärzte", "Mueller", "Muller", "müller",
                                                      "Müller", "Öl", "Strasse", "Straße", "Zander"}));
        wähle(k.cmbOrt, "Köln");
        QCOMPARE(liste(k.cmbKundenname), QStringList({"Mueller", "Muller", "müller", "Müller"}));
        k.cmbKundenname_GotFocus();
        k.cmbKundenname_GotFocus();
        knopf<frmKunden>("pbSearch")->click();   // a town is shown: the first press empties
        k.cmbKundenname->setEditText("m");
        knopf<frmKunden>("pbSearch")->click();
        QCOMPARE(liste(k.cmbKundenname), QStringList({"Mueller", "Muller", "müller", "Müller"}));
        QCOMPARE(k.cmbKundenname->currentText(), QString("müller"));
        QCOMPARE(gKundenID, fnc_KundeNachName(*gDatenbank, "müller")->id);
        // Saving a new customer refills the list in the same order.
        neuerKunde("Äpfel", "Bonn");
        QCOMPARE(liste(k.cmbKundenname), fnc_DeutschSortiert(namen + QStringList{"Äpfel"}));
    }

    // New, change and delete a tolerance, with the value rules of the boxes.
    void toleranceEditor()
    {
        auto& desktop = form<frmDesktop>();
        desktop.mnuToleranzen->trigger();
        QVERIFY(istGeladen<frmToleranzen>());
        QVERIFY(desktop.isEnabled());
        auto& t = form<frmToleranzen>();
        knopf<frmToleranzen>("pbNew")->click();
        QVERIFY(t.eingabeGruppe->isVisible());
        t.txtTolBez->setText("Klasse A");
        t.txtTolBez_LostFocus();
        t.txtTolProz->setText("5,3");
        t.txtTolProz_LostFocus();
        QCOMPARE(t.txtTolProz->text(), QString("5,5"));
        t.txtTolWatt->setText("21");
        t.txtTolWatt_LostFocus();
        QCOMPARE(env->msg().last().title, QString("Eingabfehler!"));
        QCOMPARE(t.txtTolWatt->text(), QString());
        t.txtTolWatt->setText("19,95");
        t.txtTolWatt_LostFocus();
        QCOMPARE(t.txtTolWatt->text(), QString("20"));
        t.txtAbw->setText("1,35");
        t.txtAbw_LostFocus();
        QCOMPARE(t.txtAbw->text(), QString("1,4"));
        t.cmbGKlasse->setFocus();
        QTest::keyClick(t.cmbGKlasse, Qt::Key_M);
        QCOMPARE(t.cmbGKlasse->currentText(), QString("Medizinische Geräte"));
        t.txtMessverfahren->setPlainText("nach Norm");
        t.txtMessverfahren_LostFocus();
        QVERIFY(t.pbSave->isEnabled());
        knopf<frmToleranzen>("pbSave")->click();
        auto gespeichert = fnc_ToleranzListe(*gDatenbank, 1);
        QCOMPARE(gespeichert.size(), size_t(1));
        QCOMPARE(gespeichert[0].text, QString("Klasse A   (5,5% ; 20W ; 1,4 1/min)"));

        // A second entry with the same name in other case is refused.
        knopf<frmToleranzen>("pbNew")->click();
        t.txtTolBez->setText("KLASSE a");
        t.txtTolBez_LostFocus();
        QVERIFY(gefragt("Diese Bezeichnung für eine Toleranz gibt es bereits."));
        QCOMPARE(t.txtTolBez->text(), QString());
        knopf<frmToleranzen>("pbExit")->click();
        QVERIFY(!istGeladen<frmToleranzen>());

        // Change: pick, change the percentage, save.
        desktop.mnuToleranzen->trigger();
        auto& t2 = form<frmToleranzen>();
        wähle(t2.cmbBezTol, gespeichert[0].text);
        QCOMPARE(t2.mBearbeiten, -1);
        QCOMPARE(t2.txtTolProz->text(), QString("5,5"));
        t2.feld_GotFocus(t2.txtTolProz);
        t2.txtTolProz->setText("4,96");
        t2.txtTolProz_LostFocus();
        QCOMPARE(t2.txtTolProz->text(), QString("5"));
        QCOMPARE(t2.mGeändert, -1);
        knopf<frmToleranzen>("pbSave")->click();
        QCOMPARE(fnc_ToleranzLesen(*gDatenbank, gespeichert[0].id)->prozent, 5.0);

        // Delete is refused while a recipe uses it, then goes through.
        gDatenbank->execute("INSERT INTO Rezeptnamen (RezeptID, RezName, ToleranzID) VALUES (1, 'R', ?1)",
                            {gespeichert[0].id});
        wähle(t2.cmbBezTol, fnc_ToleranzListe(*gDatenbank, 1)[0].text);
        env->msg().answer(mb::Yes);
        knopf<frmToleranzen>("pbDelete")->click();
        QVERIFY(env->msg().last().prompt.startsWith("Diese Spezifikation wird noch von 1 Rezept(en) verwendet"));
        QVERIFY(fnc_ToleranzLesen(*gDatenbank, gespeichert[0].id));
        gDatenbank->execute("DELETE FROM Rezeptnamen");
        env->msg().answer(mb::Yes);
        knopf<frmToleranzen>("pbDelete")->click();
        QVERIFY(!fnc_ToleranzLesen(*gDatenbank, gespeichert[0].id));
        QCOMPARE(t2.cmbBezTol->count(), 0);
    }
};

QTEST_MAIN(TestStammdatenFenster)
#include "tst_masterdatawindows.moc"
