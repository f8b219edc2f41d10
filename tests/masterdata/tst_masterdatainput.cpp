// What the master-data windows do with input they cannot store: values that
// are no number, names already taken, empty required texts, a database that
// refuses the write. Nothing unsaved is lost silently or shown as stored, and
// every list shows what the tables hold after a change.
#include "masterdata/frmGerät.h"
#include "masterdata/frmKunden.h"
#include "masterdata/frmNeuGerät.h"
#include "masterdata/frmNeuKunde.h"
#include "masterdata/frmToleranzen.h"
#include "masterdata/frmÄndGerät.h"
#include "masterdata/frmÄndKund.h"
#include "masterdata/stammdaten.h"
#include "masterdata/toleranzen.h"
#include "platform/ui/window.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "kernel/state.h"
#include "support/testsupport.h"
#include "fenster_fixture.h"
#include "support/ui/aktivieren.h"
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// A pick from a combo box's list.
void wähle(QComboBox* c, const QString& text)
{
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
    emit c->activated(i);
}
QStringList einträge(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}
// "Müller" with the umlaut as u and a combining diaeresis.
const QString kMüllerZerlegt = QStringLiteral("Mu") + QChar(0x0308) + QStringLiteral("ller");

const Toleranz kKlasseA{0, "Klasse A", 5, 4, 2, "Medizinische Geräte", "M"};
}  // namespace

class TestStammdatenEingaben : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

    bool gefragt(const QString& teil)
    {
        for (const auto& p : env->msg().asked())
            if (p.prompt.contains(teil))
                return true;
        return false;
    }
    bool fehlerGemeldet()
    {
        for (const auto& p : env->msg().asked())
            if (p.prompt.startsWith("Fehler ") || p.prompt.startsWith("ERROR "))
                return true;
        return false;
    }
    // The tolerance editor, shown and active (so that focus moves as by the user).
    frmToleranzen& toleranzen()
    {
        form<frmDesktop>().mnuToleranzen->trigger();
        auto& t = form<frmToleranzen>();
        [&] { QVERIFY(fensterAktivieren(&t)); }();
        return t;
    }
    // New mode with every entry filled.
    void neueToleranz(frmToleranzen& t, const QString& name)
    {
        t.pbNew->click();
        t.txtTolBez->setText(name);
        t.txtTolProz->setText("2,5");
        t.txtTolWatt->setText("3");
        t.txtAbw->setText("1");
        t.cmbGKlasse->setEditText("Medizinische Geräte");
        t.txtMessverfahren->setPlainText("nach Norm");
        t.txtMessverfahren_KeyPress();
    }
    // The customer window with the customer `name` picked.
    frmKunden& kundeGewählt(const QString& name)
    {
        form<frmDesktop>().control<QPushButton>("pbKunde")->click();
        auto& k = form<frmKunden>();
        wähle(k.cmbKundenname, name);
        return k;
    }

private slots:
    void init() { QVERIFY(hauptfensterBereit(env)); }
    void cleanup()
    {
        if (gDatenbank) {
            gDatenbank->failStatementsContaining(QString());
            gDatenbank->execute("PRAGMA query_only = 0");
        }
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        env.reset();
    }

    // ---- Tolerance editor ---------------------------------------------------------

    // Letters in a value box: a message in the language of the program (no
    // error report), then the box is emptied (new) or gets its text from entry
    // back (edit); no change mark.
    void toleranceValueThatIsNoNumber_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("bearbeiten");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("titel");
        const QString de = "Der angegebene Wert ist keine Zahl!", en = "The value entered is not a number!";
        QTest::newRow("Prozent neu") << 1 << false << "txtTolProz" << "" << de << "Eingabefehler!";
        QTest::newRow("Prozent ändern") << 1 << true << "txtTolProz" << "5" << de << "Eingabefehler!";
        QTest::newRow("Watt neu") << 1 << false << "txtTolWatt" << "" << de << "Eingabfehler!";
        QTest::newRow("Watt ändern") << 1 << true << "txtTolWatt" << "4" << de << "Eingabfehler!";
        QTest::newRow("Drehzahl neu") << 1 << false << "txtAbw" << "" << de << "Eingabefehler!";
        QTest::newRow("Drehzahl ändern") << 1 << true << "txtAbw" << "2" << de << "Eingabefehler!";
        QTest::newRow("Prozent englisch") << 2 << true << "txtTolProz" << "5" << en << "Input Error!";
        QTest::newRow("Watt englisch") << 2 << false << "txtTolWatt" << "" << en << "Input Error";
    }
    void toleranceValueThatIsNoNumber()
    {
        QFETCH(int, sprache);
        QFETCH(bool, bearbeiten);
        QFETCH(QString, box);
        QFETCH(QString, vorher);
        QFETCH(QString, meldung);
        QFETCH(QString, titel);
        gSprache = sprache;
        fnc_ToleranzEinfügen(*gDatenbank, kKlasseA);
        auto& t = toleranzen();
        if (bearbeiten)
            wähle(t.cmbBezTol, fnc_ToleranzListe(*gDatenbank, sprache)[0].text);
        else
            t.pbNew->click();
        auto* feld = t.control<QLineEdit>(box);
        feld->setFocus();
        QCOMPARE(feld->text(), vorher);
        env->msg().clear();
        feld->setText("fünf");
        t.txtTolBez->setFocus();   // leaves the box
        QVERIFY(!fehlerGemeldet());
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, meldung);
        QCOMPARE(env->msg().last().title, titel);
        QCOMPARE(feld->text(), vorher);
        QVERIFY(feld->hasFocus());
        QCOMPARE(t.mGeändert, 0);
    }

    // Hostile texts in each value box, left by the focus and then saved: a
    // message of the window every time, never an error report or the last
    // resort; the box is emptied, and nothing is stored.
    void toleranceHostileTexts_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        const QString keineZahl = "Der angegebene Wert ist keine Zahl!";
        const QStringList texte{"1e400", "-1e400", "nan", "inf", " ", "1,2,3", QString(400, QLatin1Char('9')),
                                QStringLiteral("\uFF10"), "0x10", "2,5%", "99999999999999999999,5"};
        for (const char* box : {"txtTolProz", "txtTolWatt", "txtAbw"})
            for (const QString& text : texte)
                QTest::addRow("%s %s", box, qPrintable(text.left(12)))
                    << box << text << keineZahl;
        QTest::newRow("txtTolProz 14 ziffern") << "txtTolProz" << "99999999999999"
                                               << "Der angegebene Wert liegt außerhalb des gültigen Bereichs!";
    }
    void toleranceHostileTexts()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        auto& t = toleranzen();
        neueToleranz(t, "Klasse H");
        auto* feld = t.control<QLineEdit>(box);
        feld->setFocus();
        env->msg().clear();
        feld->setText(text);
        t.txtTolBez->setFocus();   // leaves the box
        QVERIFY(!fehlerGemeldet());
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, meldung);
        QVERIFY(feld->text().isEmpty());
        if (meldung != "Der angegebene Wert ist keine Zahl!")
            return;
        // Save with the text typed again, without leaving the box.
        feld->setFocus();
        feld->setText(text);
        env->msg().clear();
        t.pbSave_Click();
        QVERIFY(!fehlerGemeldet());
        QVERIFY(env->msg().count() >= 1);
        QVERIFY(!fnc_ToleranzNameVorhanden(*gDatenbank, "Klasse H"));
    }

    // A save that stores nothing (letters in the box still being typed in, the
    // database refusing) keeps the mode and the input: Save stays usable, OK
    // asks, and once the cause is gone the same input is stored.
    void toleranceFailedSaveKeepsInput_data()
    {
        QTest::addColumn<bool>("bearbeiten");
        QTest::addColumn<bool>("datenbank");
        QTest::newRow("neu, Buchstaben") << false << false;
        QTest::newRow("neu, Datenbank") << false << true;
        QTest::newRow("ändern, Buchstaben") << true << false;
        QTest::newRow("ändern, Datenbank") << true << true;
    }
    void toleranceFailedSaveKeepsInput()
    {
        QFETCH(bool, bearbeiten);
        QFETCH(bool, datenbank);
        const int32_t id = fnc_ToleranzEinfügen(*gDatenbank, kKlasseA);
        auto& t = toleranzen();
        if (bearbeiten) {
            wähle(t.cmbBezTol, fnc_ToleranzListe(*gDatenbank, 1)[0].text);
            t.txtMessverfahren->setPlainText("neues Verfahren");
            t.txtMessverfahren_KeyPress();
        } else {
            neueToleranz(t, "Klasse B");
        }
        const QString frage = bearbeiten ? "Sollen die Änderungen gespeichert werden?"
                                         : "Sollen die Daten vor Verlassen den Formulars gespeichert werden?";
        auto gespeichert = [&] {
            return bearbeiten ? fnc_ToleranzLesen(*gDatenbank, id)->messverfahren == "neues Verfahren"
                              : fnc_ToleranzNameVorhanden(*gDatenbank, "Klasse B");
        };
        if (datenbank) {
            gDatenbank->failStatementsContaining(bearbeiten ? "UPDATE Toleranzen" : "INSERT INTO Toleranzen");
        } else {
            t.txtTolWatt->setFocus();
            t.txtTolWatt->setText("drei");   // Save by its key, without leaving the box
        }
        env->msg().clear();
        t.pbSave->click();
        QVERIFY(!gespeichert());
        if (datenbank) {
            QVERIFY(env->msg().last().prompt.startsWith("Fehler Tol08 - "));
        } else {
            QCOMPARE(env->msg().last().prompt, QString("Der angegebene Wert ist keine Zahl!"));
            QCOMPARE(t.txtTolWatt->text(), QString(bearbeiten ? "4" : ""));
        }
        QCOMPARE(t.mNeu, bearbeiten ? 0 : -1);
        QCOMPARE(t.mBearbeiten, bearbeiten ? -1 : 0);
        QVERIFY(t.pbSave->isEnabled());
        QVERIFY(t.eingabeGruppe->isVisible());
        QCOMPARE(t.txtMessverfahren->toPlainText(), QString(bearbeiten ? "neues Verfahren" : "nach Norm"));

        // OK asks; a save that the database refuses again keeps the window
        // with the input.
        if (datenbank) {
            env->msg().clear();
            env->msg().answer(mb::Yes);
            t.pbOK->click();
            QVERIFY(gefragt(frage));
            QVERIFY(istGeladen<frmToleranzen>());
            QVERIFY(!gespeichert());
            QCOMPARE(t.txtMessverfahren->toPlainText(), QString(bearbeiten ? "neues Verfahren" : "nach Norm"));
        }
        gDatenbank->failStatementsContaining(QString());
        t.txtTolWatt->setText("3");
        env->msg().clear();
        env->msg().answer(mb::Yes);
        t.pbOK->click();
        QVERIFY(gefragt(frage));
        QVERIFY(gefragt("Eingaben wurden gespeichert!"));
        QVERIFY(!istGeladen<frmToleranzen>());
        QVERIFY(gespeichert());
    }

    // An entry changed to an empty text is refused as a new one is; the
    // entry stays in edit mode and the row as it was.
    void toleranceEditRefusesEmptyEntries_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("Bezeichnung") << "txtTolBez";
        QTest::newRow("Prozent") << "txtTolProz";
        QTest::newRow("Drehzahl") << "txtAbw";
    }
    void toleranceEditRefusesEmptyEntries()
    {
        QFETCH(QString, box);
        const int32_t id = fnc_ToleranzEinfügen(*gDatenbank, kKlasseA);
        auto& t = toleranzen();
        wähle(t.cmbBezTol, fnc_ToleranzListe(*gDatenbank, 1)[0].text);
        t.control<QLineEdit>(box)->clear();
        t.txtTolBez->setText(box == "txtTolBez" ? QString() : QString("Klasse A2"));
        t.txtMessverfahren_KeyPress();
        env->msg().clear();
        t.pbSave->click();
        QVERIFY(gefragt("Die Daten sind unvollständig."));
        QVERIFY(!fehlerGemeldet());
        const auto gelesen = fnc_ToleranzLesen(*gDatenbank, id);
        QCOMPARE(gelesen->bezeichnung, QString("Klasse A"));
        QCOMPARE(gelesen->prozent, 5.0);
        QCOMPARE(t.mBearbeiten, -1);
        QVERIFY(t.eingabeGruppe->isVisible());
    }

    // Cancel leaves the window at the first click, whatever the box that had
    // the focus holds: no check of that box stands in the way. A row with an
    // empty name (stored before names were required) is no reason to refuse
    // an empty name box.
    void toleranceCancelAlwaysLeaves_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("leerer Name") << "txtTolBez" << "";
        QTest::newRow("vorhandener Name") << "txtTolBez" << "KLASSE A";
        QTest::newRow("Prozent zu groß") << "txtTolProz" << "21";
        QTest::newRow("Watt keine Zahl") << "txtTolWatt" << "x";
    }
    void toleranceCancelAlwaysLeaves()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        fnc_ToleranzEinfügen(*gDatenbank, kKlasseA);
        fnc_ToleranzEinfügen(*gDatenbank, Toleranz{0, "", 1, 1, 1, "Medizinische Geräte", "M"});
        auto& t = toleranzen();
        t.pbNew->click();
        auto* feld = t.control<QLineEdit>(box);
        feld->setFocus();
        QVERIFY(feld->hasFocus());
        feld->setText(text);
        env->msg().clear();
        QTest::mouseClick(t.pbExit, Qt::LeftButton);
        QCOMPARE(env->msg().count(), 0);
        QVERIFY(!istGeladen<frmToleranzen>());
    }

    // The window grows for the entry group and shrinks back to the list
    // alone when a save or a delete puts the group away.
    void toleranceEditorShrinksBack_data()
    {
        QTest::addColumn<bool>("löschen");
        QTest::newRow("neu gespeichert") << false;
        QTest::newRow("gelöscht") << true;
    }
    void toleranceEditorShrinksBack()
    {
        QFETCH(bool, löschen);
        fnc_ToleranzEinfügen(*gDatenbank, kKlasseA);
        auto& t = toleranzen();
        QCoreApplication::processEvents();
        const int klein = t.height();
        if (löschen)
            wähle(t.cmbBezTol, fnc_ToleranzListe(*gDatenbank, 1)[0].text);
        else
            neueToleranz(t, "Klasse B");
        QCoreApplication::processEvents();
        QVERIFY(t.height() > klein);
        env->msg().answer(mb::Yes);
        (löschen ? t.pbDelete : t.pbSave)->click();
        QVERIFY(!t.eingabeGruppe->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(t.height(), klein);
    }

    // ---- Customers ---------------------------------------------------------------

    // A name that another customer has, up to case and the form of the umlaut,
    // is refused by both dialogs: the message, the dialog stays open with the
    // name field emptied, nothing is stored. A customer's own name in other
    // case is no duplicate. A stored name is composed.
    void customerNameTaken_data()
    {
        QTest::addColumn<bool>("ändern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("doppelt");
        QTest::newRow("ändern: Großschreibung") << true << "MÜLLER" << true;
        QTest::newRow("ändern: Kleinschreibung") << true << "müller" << true;
        QTest::newRow("ändern: zerlegtes ü") << true << kMüllerZerlegt << true;
        QTest::newRow("ändern: zerlegt, groß") << true << kMüllerZerlegt.toUpper() << true;
        QTest::newRow("ändern: anderer Name") << true << "Mueller" << false;
        QTest::newRow("neu: zerlegtes ü") << false << kMüllerZerlegt << true;
        QTest::newRow("neu: Großschreibung") << false << "MÜLLER" << true;
        QTest::newRow("neu: zerlegt, frei") << false << QString("Zo") + QChar(0x0308) + "llner" << false;
    }
    void customerNameTaken()
    {
        QFETCH(bool, ändern);
        QFETCH(QString, name);
        QFETCH(bool, doppelt);
        const int32_t müller = fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Müller", "Weg 1", "50667", "Köln"});
        const int32_t zander = fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Zander", "Allee 2", "53111", "Bonn"});
        auto& k = kundeGewählt("Zander");
        KundenDialog* d = nullptr;
        if (ändern) {
            k.pbchange->click();
            d = &form<frmÄndKund>();
        } else {
            k.pbNeuKunde->click();
            d = &form<frmNeuKunde>();
        }
        d->txtKundenname->setText(name);
        env->msg().clear();
        d->pbSave->click();
        QCOMPARE(gefragt("Dieser Kunde existiert schon!"), doppelt);
        QCOMPARE(fnc_KundeNachID(*gDatenbank, müller)->name, QString("Müller"));
        if (doppelt) {
            QVERIFY(ändern ? istGeladen<frmÄndKund>() : istGeladen<frmNeuKunde>());
            QCOMPARE(d->txtKundenname->text(), QString());
            QVERIFY(!k.isEnabled());
            QCOMPARE(fnc_KundeNachID(*gDatenbank, zander)->name, QString("Zander"));
            QCOMPARE(fnc_KundenNamen(*gDatenbank).size(), 2);
            d->pbexit->click();
            QVERIFY(k.isEnabled());
        } else {
            const QString gespeichert = name.normalized(QString::NormalizationForm_C);
            QVERIFY(!istGeladen<frmÄndKund>() && !istGeladen<frmNeuKunde>());
            QVERIFY(fnc_KundeNachName(*gDatenbank, gespeichert));
            QCOMPARE(k.cmbKundenname->currentText(), gespeichert);
            QVERIFY(einträge(k.cmbKundenname).contains(gespeichert));
        }
    }

    // The one customer's own name in other case is a change of spelling, not
    // a duplicate; the name list shows the new spelling at once.
    void customerRenameOwnNameAndListRefilled()
    {
        const int32_t müller = fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Müller", " ", " ", "Köln"});
        fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Zander", " ", " ", "Bonn"});
        auto& k = kundeGewählt("Müller");
        k.pbchange->click();
        form<frmÄndKund>().txtKundenname->setText("MÜLLER");
        form<frmÄndKund>().txtOrt->setText("Aachen");
        form<frmÄndKund>().pbSave->click();
        QVERIFY(!gefragt("Dieser Kunde existiert schon!"));
        QVERIFY(!istGeladen<frmÄndKund>());
        QCOMPARE(fnc_KundeNachID(*gDatenbank, müller)->name, QString("MÜLLER"));
        QCOMPARE(einträge(k.cmbKundenname), QStringList({"MÜLLER", "Zander"}));
        QCOMPARE(einträge(k.cmbOrt), QStringList({"Aachen", "Bonn"}));
        QCOMPARE(k.cmbKundenname->currentText(), QString("MÜLLER"));
        // Picking the entry shows the changed customer, no error.
        env->msg().clear();
        wähle(k.cmbKundenname, "MÜLLER");
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(gKundenID, müller);
    }

    // A save that stores nothing keeps the dialog open with the input; the
    // customer window shows nothing of it and its OK stays as it was. After
    // the cause is gone the same dialog stores.
    void customerRefusedSaveKeepsDialog_data()
    {
        QTest::addColumn<bool>("ändern");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("neu: doppelt") << false << "doppelt" << "Dieser Kunde existiert schon!";
        QTest::newRow("neu: ohne Namen") << false << "leer" << " Keine Daten zum Speichern vorhanden! ";
        QTest::newRow("neu: schreibgeschützt") << false << "schreibgeschützt" << "Fehler 1050 - ";
        QTest::newRow("ändern: ohne Namen") << true << "leer" << " Keine Daten zum Speichern vorhanden! ";
        QTest::newRow("ändern: schreibgeschützt") << true << "schreibgeschützt" << "Fehler 1140 - ";
    }
    void customerRefusedSaveKeepsDialog()
    {
        QFETCH(bool, ändern);
        QFETCH(QString, grund);
        QFETCH(QString, meldung);
        fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Muster GmbH", "Weg 1", "50667", "Köln"});
        const int32_t zander = fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Zander", "Allee 2", "53111", "Bonn"});
        form<frmDesktop>().control<QPushButton>("pbKunde")->click();
        auto& k = form<frmKunden>();
        QVERIFY(!k.pbExit->isEnabled());
        KundenDialog* d = nullptr;
        if (ändern) {
            k.cmbKundenname->setEditText("Zander");   // typed, not picked: OK stays disabled
            k.pbchange->click();
            d = &form<frmÄndKund>();
        } else {
            k.pbNeuKunde->click();
            d = &form<frmNeuKunde>();
        }
        const QString name = grund == "doppelt" ? "MUSTER gmbh" : grund == "leer" ? "" : "Neumann";
        d->txtKundenname->setText(name);
        d->txtStraße->setText("Ringstraße 9");
        d->txtPLZ->setText("10115");
        d->txtOrt->setText("Berlin");
        if (grund == "schreibgeschützt")
            gDatenbank->execute("PRAGMA query_only = 1");
        env->msg().clear();
        d->pbSave->click();
        QVERIFY(env->msg().last().prompt.startsWith(meldung));
        QVERIFY(ändern ? istGeladen<frmÄndKund>() : istGeladen<frmNeuKunde>());
        QCOMPARE(d->txtOrt->text(), QString("Berlin"));
        QVERIFY(!k.isEnabled());
        QVERIFY(!k.pbExit->isEnabled());
        QCOMPARE(k.cmbOrt->currentText(), QString(ändern ? "Bonn" : ""));
        QCOMPARE(k.txtStraße->text(), QString(ändern ? "Allee 2" : ""));
        QCOMPARE(k.txtPLZ->text(), QString(ändern ? "53111" : ""));
        QCOMPARE(fnc_KundenNamen(*gDatenbank), QStringList({"Muster GmbH", "Zander"}));
        QCOMPARE(fnc_KundeNachID(*gDatenbank, zander)->ort, QString("Bonn"));

        gDatenbank->execute("PRAGMA query_only = 0");
        d->txtKundenname->setText("Neumann");
        d->pbSave->click();
        QVERIFY(!istGeladen<frmÄndKund>() && !istGeladen<frmNeuKunde>());
        QVERIFY(k.isEnabled());
        QCOMPARE(k.cmbKundenname->currentText(), QString("Neumann"));
        QCOMPARE(k.txtStraße->text(), QString("Ringstraße 9"));
        QCOMPARE(fnc_KundeNachName(*gDatenbank, "Neumann")->ort, QString("Berlin"));
    }

    // A very long name neither widens the window when it opens nor keeps it
    // wide after the name is gone.
    void customerWindowWidthIgnoresLongNames()
    {
        fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Kurz", " ", " ", "Bonn"});
        const QString lang = QString("Sehr lange Firmenbezeichnung ").repeated(12);
        fnc_KundeEinfügen(*gDatenbank, Kunde{-1, lang, " ", " ", QString("Ort mit langem Namen ").repeated(10)});
        form<frmDesktop>().control<QPushButton>("pbKunde")->click();
        auto& k = form<frmKunden>();
        QCoreApplication::processEvents();
        const int breit = QFontMetrics(k.font()).horizontalAdvance(lang);
        auto schmal = [&] {
            k.layout()->activate();
            QCoreApplication::processEvents();
            QVERIFY2(k.minimumSizeHint().width() < breit / 2, qPrintable(QString::number(k.minimumSizeHint().width())));
            QVERIFY2(k.width() < breit / 2, qPrintable(QString::number(k.width())));
        };
        schmal();
        wähle(k.cmbKundenname, lang);
        QCOMPARE(k.cmbKundenname->currentText(), lang);
        schmal();
    }

    // ---- Devices -----------------------------------------------------------------

    // A device changed to an empty text is refused as a new one is: the
    // missing boxes are named, the dialog stays open, nothing is stored; Cancel
    // then leaves.
    void deviceChangeRefusesEmptyTexts_data()
    {
        QTest::addColumn<QStringList>("leer");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Typ") << QStringList{"txtergotyp"} << "Bitte ergänzen Sie Typ!";
        QTest::newRow("Hersteller") << QStringList{"txthersteller"} << "Bitte ergänzen Sie  Hersteller!";
        QTest::newRow("Serien-Nr.") << QStringList{"txtSerNr"} << "Bitte ergänzen Sie Serien-Nr.!";
        QTest::newRow("alle") << QStringList{"txtergotyp", "txthersteller", "txtSerNr", "txtIdent"}
                              << "Bitte ergänzen Sie Typ, Hersteller, Serien-Nr., Ident-Nr.!";
    }
    void deviceChangeRefusesEmptyTexts()
    {
        QFETCH(QStringList, leer);
        QFETCH(QString, meldung);
        const int32_t k = fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Kunde", " ", " ", "Ort"});
        const int32_t g = fnc_GerätEinfügen(*gDatenbank, Gerät{k, -1, "Ergo X", "H", "S1", "A-1"});
        fnc_GerätEinfügen(*gDatenbank, Gerät{k, -1, "Ergo Y", "H", "S2", "B-1"});
        gKundenID = k;
        form<frmDesktop>().mnuGerät_Click();
        auto& f = form<frmGerät>();
        wähle(f.cmbIdent, "A-1");
        f.pbchange->click();
        auto& d = form<frmÄndGerät>();
        for (const QString& n : leer)
            d.control<QLineEdit>(n)->clear();
        env->msg().clear();
        d.pbSave->click();
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, meldung);
        QVERIFY(istGeladen<frmÄndGerät>());
        QVERIFY(!f.isEnabled());
        const auto gelesen = fnc_GerätNachID(*gDatenbank, g);
        QCOMPARE(gelesen->typ, QString("Ergo X"));
        QCOMPARE(gelesen->hersteller, QString("H"));
        QCOMPARE(gelesen->identNr, QString("A-1"));
        d.pbexit->click();
        QVERIFY(!istGeladen<frmÄndGerät>());
        QVERIFY(f.isEnabled());
        QCOMPARE(f.cmbErgoTyp->currentText(), QString("Ergo X"));
    }

    // After a change of a device the lists hold what the table holds: the
    // new type and ident can be picked, the old ones are gone.
    void deviceListsRefilledAfterChange()
    {
        const int32_t k = fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Kunde", " ", " ", "Ort"});
        fnc_GerätEinfügen(*gDatenbank, Gerät{k, -1, "Ergo X", "H", "S1", "A-1"});
        const int32_t y = fnc_GerätEinfügen(*gDatenbank, Gerät{k, -1, "Ergo Y", "H", "S2", "B-1"});
        gKundenID = k;
        form<frmDesktop>().mnuGerät_Click();
        auto& f = form<frmGerät>();
        wähle(f.cmbErgoTyp, "Ergo Y");
        f.pbchange->click();
        auto& d = form<frmÄndGerät>();
        d.txtergotyp->setText("Ergo Z");
        d.txtIdent->setText("B-2");
        d.pbSave->click();
        QVERIFY(!istGeladen<frmÄndGerät>());
        QCOMPARE(einträge(f.cmbErgoTyp), QStringList({"Ergo X", "Ergo Z"}));
        QCOMPARE(einträge(f.cmbIdent), QStringList({"A-1", "B-2"}));
        QCOMPARE(f.cmbErgoTyp->currentText(), QString("Ergo Z"));
        QCOMPARE(f.cmbIdent->currentText(), QString("B-2"));
        QCOMPARE(f.lblRecordCount->text(), QString("Ergometeranzahl: 2"));
        env->msg().clear();
        wähle(f.cmbErgoTyp, "Ergo X");
        wähle(f.cmbErgoTyp, "Ergo Z");
        QVERIFY(!fehlerGemeldet());
        QCOMPARE(f.cmbIdent->currentText(), QString("B-2"));
        QCOMPARE(gGerätID, y);
        wähle(f.cmbIdent, "B-2");
        QCOMPARE(env->msg().count(), 0);
    }

    // The count line shows how many devices the customer has, in both
    // languages, also after a device is added.
    void deviceCount_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<int>("geräte");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("danach");
        QTest::newRow("eins") << 1 << 1 << "Ergometeranzahl: 1" << "Ergometeranzahl: 2";
        QTest::newRow("zwei") << 1 << 2 << "Ergometeranzahl: 2" << "Ergometeranzahl: 3";
        QTest::newRow("drei") << 1 << 3 << "Ergometeranzahl: 3" << "Ergometeranzahl: 4";
        QTest::newRow("englisch drei") << 2 << 3 << "Number Of Units In The List: 3"
                                       << "Number Of Units In The List: 4";
    }
    void deviceCount()
    {
        QFETCH(int, sprache);
        QFETCH(int, geräte);
        QFETCH(QString, zeile);
        QFETCH(QString, danach);
        gSprache = sprache;
        const int32_t k = fnc_KundeEinfügen(*gDatenbank, Kunde{-1, "Kunde", " ", " ", "Ort"});
        for (int i = 1; i <= geräte; ++i)
            fnc_GerätEinfügen(*gDatenbank, Gerät{k, -1, "Ergo", "H", "S", QString("ID-%1").arg(i)});
        gKundenID = k;
        form<frmDesktop>().mnuGerät_Click();
        auto& f = form<frmGerät>();
        QCOMPARE(f.lblRecordCount->text(), zeile);
        f.pbNeuGerät->click();
        auto& n = form<frmNeuGerät>();
        n.txtErgoTyp->setText("Ergo N");
        n.txtHersteller->setText("H");
        n.txtSerNr->setText("S");
        n.txtIdent->setText("ID-N");
        n.pbsave->click();
        QVERIFY(!istGeladen<frmNeuGerät>());
        QCOMPARE(f.lblRecordCount->text(), danach);
    }
};

QTEST_MAIN(TestStammdatenEingaben)
#include "tst_masterdatainput.moc"
