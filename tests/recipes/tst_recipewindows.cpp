// The recipe windows driven as the inspector would, by objectName, against a
// real database file; message boxes answered by script: the new recipe with
// its steps, the copy, the change through the edit buffer, the list in both
// modes, and the faults that were mended (the typed name, the test's recipe
// after the editor, unknown tolerances, the close box of the change window).
#include "masterdata/fenster_fixture.h"
#include "platform/datensteuerung.h"
#include "platform/ui/datengitter.h"
#include "recipes/frmNeuRezept.h"
#include "recipes/frmRezeptKopie.h"
#include "recipes/frmRezepte.h"
#include "recipes/frmÄndRez.h"
#include "recipes/rezepte.h"
#include "rezept_fixture.h"
#include "support/ui/aktivieren.h"
#include "support/ui/lesbarpruefung.h"
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QtTest>

namespace {
frmDesktop& desktop() { return form<frmDesktop>(); }
QString txtRezept() { return desktop().control<QLineEdit>("txtRezept")->text(); }

void wähle(QComboBox* c, const QString& text)
{
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// Focus moves only within the active window.
void aktiv(QWidget* w) { QVERIFY(fensterAktivieren(w)); }

// A left click at `punkt` of `w` as the window system delivers it: to the
// window under the mouse, which hands it to the widget lying there on top.
void klick(QWidget* w, QPoint punkt)
{
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), punkt));
}

// Types into a field and leaves it for `weiter`.
void tippe(QLineEdit* feld, const QString& text, QWidget* weiter)
{
    aktiv(feld);
    feld->setFocus();
    feld->setText(text);
    weiter->setFocus();
}

// A name typed into a list box, key by key.
void tippeName(QComboBox* c, const QString& text)
{
    c->lineEdit()->clear();
    QTest::keyClicks(c->lineEdit(), text);
}

// A key typed into the kind box.
void taste(QComboBox* c, char k)
{
    aktiv(c);
    c->setFocus();
    QTest::keyClick(c, k);
}

QString schritte(int32_t id) { return schritteVon("Rezepte", id).join(' '); }
}  // namespace

// Under each locale: savedAndLoadedInTheUsersFormat
class TestRezeptFenster : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;
    int32_t tolA = 0, tolB = 0;

    bool gefragt(const QString& teil)
    {
        for (const auto& p : env->msg().asked())
            if (p.prompt.contains(teil))
                return true;
        return false;
    }

    // The header phase of the new-recipe window, answered Yes.
    void kopf(frmNeuRezept& n, const QString& name, const QString& tol)
    {
        n.txtRezName->setText(name);
        wähle(n.cmbToleranz, tol);
        QVERIFY(n.pbRezSave->isEnabled());
        env->msg().answer(mb::Yes);
        n.pbRezSave->click();
    }
    // One step typed and saved in the new-recipe window.
    void schritt(frmNeuRezept& n, const QString& drehzahl, const QString& leistung, char art)
    {
        tippe(n.txtDrehzahl, drehzahl, n.txtLeistung);
        tippe(n.txtLeistung, leistung, n.cmbPrArt);
        taste(n.cmbPrArt, art);
        n.pbSave->click();
    }

private slots:
    void init()
    {
        QVERIFY(hauptfensterBereit(env));
        setzeRegion(deutsch());
        tolA = toleranz("medizinische Geräte", "Drehzahl");
        tolB = toleranz("ohne Toleranz", "Leistung");
    }
    void cleanup()
    {
        Fenster::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fnc_CloseDatabase();
        setzeRegion(QLocale::c());
        env.reset();
    }

    // As the inspector would, on an empty recipe table.
    void inspectorsRoad()
    {
        // Choosing a recipe while there is none: an empty list, the count 0,
        // the three buttons disabled and nothing asked.
        env->msg().clear();
        desktop().pbRezept->click();
        {
            auto& l = form<frmRezepte>();
            QCOMPARE(l.cmbRezeptname->count(), 0);
            QCOMPARE(l.laInfo->text(), QString("Rezeptanzahl: 0"));
            QVERIFY(!l.pbOK->isEnabled() && !l.pbÄndRez->isEnabled() && !l.pbDelete->isEnabled());
            QCOMPARE(env->msg().count(), 0);
            // Nothing but the count below the grid.
            QList<QLabel*> gezeigt;
            for (QLabel* t : l.findChildren<QLabel*>())
                if (t->isVisible() && !t->text().isEmpty())
                    gezeigt << t;
            QCOMPARE(gezeigt.size(), 3);   // lbRezeptname, lbToleranz, laInfo
            QVERIFY(gezeigt.contains(l.laInfo) && gezeigt.contains(l.lbRezeptname) && gezeigt.contains(l.lbToleranz));
            l.pbexit->click();
        }
        QVERIFY(!istGeladen<frmRezepte>());

        // The editor command opens the new-recipe window while there is no recipe.
        QVERIFY(desktop().mnuRezepte->isEnabled());
        desktop().mnuRezepte->trigger();
        QVERIFY(istGeladen<frmNeuRezept>());
        QVERIFY(!istGeladen<frmRezepte>());
        QVERIFY(!desktop().isEnabled());
        auto& n = form<frmNeuRezept>();
        QVERIFY(!n.pbRezSave->isEnabled());
        QVERIFY(n.txtDrehzahl->isReadOnly());
        QCOMPARE(n.laInfo->text(), QString("Bitte geben Sie einen Rezeptnamen ein und wählen Sie eine Spezifikation."));
        kopf(n, "Rampe", "medizinische Geräte");
        QVERIFY(gefragt("Wollen sie diesen Rezeptnamen speichern?"));
        QVERIFY(n.schrittPhase());
        // The hint stays until a step sets one of its own.
        QCOMPARE(n.laInfo->text(), QString("Bitte geben Sie einen Rezeptnamen ein und wählen Sie eine Spezifikation."));
        QCOMPARE(n.lbRezSaved->text(), QString("Rampe"));
        QCOMPARE(n.lbStepCount->text(), QString("1"));
        const int32_t id = gRezeptID;
        QCOMPARE(gDatenbank->scalar("SELECT ToleranzID FROM Rezeptnamen WHERE RezeptID = ?1", {id}).toInt(), tolA);

        // Refused speed, then steps; the torque boundary.
        env->msg().clear();
        tippe(n.txtDrehzahl, "0", n.txtLeistung);
        QCOMPARE(env->msg().last().prompt, QString("Drehzahl liegt außerhalb des gültigen Bereiches."));
        QCOMPARE(n.txtDrehzahl->text(), QString());
        schritt(n, "50", "314", 'l');
        QCOMPARE(schritte(id), QString("1:50:314:1"));
        QCOMPARE(n.lbStepCount->text(), QString("2"));
        env->msg().clear();
        schritt(n, "60", "377", 'l');
        QCOMPARE(env->msg().last().title, QString("Drehmoment<=60Nm"));
        QCOMPARE(schritte(id), QString("1:50:314:1"));
        tippe(n.txtLeistung, "376", n.cmbPrArt);
        n.pbSave->click();
        schritt(n, "80,5", "0", 'd');
        QCOMPARE(schritte(id), QString("1:50:314:1 2:60:376:1 3:80.5:0:2"));

        // Browse, insert before step 2, delete step 1.
        n.pbFirst->click();
        n.pbNext->click();
        QCOMPARE(n.lbStepCount->text(), QString("2"));
        QCOMPARE(n.txtDrehzahl->text(), QString("60"));
        QCOMPARE(n.cmbPrArt->currentText(), QString("Leistungsmessung"));
        tippe(n.txtDrehzahl, "70", n.txtLeistung);
        tippe(n.txtLeistung, "100", n.cmbPrArt);
        n.pbEinfuegen->click();
        QCOMPARE(schritte(id), QString("1:50:314:1 2:70:100:1 3:60:376:1 4:80.5:0:2"));
        QCOMPARE(n.dataRez->AbsolutePosition(), 1);
        n.pbFirst->click();
        n.pbLoeschen->click();
        QCOMPARE(schritte(id), QString("1:70:100:1 2:60:376:1 3:80.5:0:2"));
        QCOMPARE(n.lbStepCount->text(), QString("1"));
        n.pbLast->click();
        n.pbNext->click();
        QCOMPARE(n.lbStepCount->text(), QString("3"));
        QCOMPARE(n.txtDrehzahl->text(), QString("80,5"));
        n.pbOK->click();
        QVERIFY(!istGeladen<frmNeuRezept>());
        QVERIFY(desktop().isEnabled());
        QCOMPARE(gRezNameVorwahl, QString("Rampe"));

        // A second recipe copies the first one's steps.
        desktop().mnuRezepte->trigger();
        QVERIFY(istGeladen<frmRezepte>());
        auto& liste = form<frmRezepte>();
        QCOMPARE(liste.cmbRezeptname->currentText(), QString("Rampe"));
        QVERIFY(liste.pbÄndRez->isVisible());
        liste.pbNeuRezept->click();
        QVERIFY(!liste.isEnabled());
        auto& n2 = form<frmNeuRezept>();
        kopf(n2, "Kopie", "ohne Toleranz");
        const int32_t id2 = gRezeptID;
        QVERIFY(n2.pbKopie->isEnabled());
        n2.pbKopie->click();
        auto& kopie = form<frmRezeptKopie>();
        QVERIFY(!n2.isEnabled());
        QCOMPARE(kopie.laInfo->text(), QString("Rezeptanzahl: 2"));
        wähle(kopie.cmbRezeptname, "Rampe");
        QCOMPARE(kopie.lbRezTol->text(), QString("medizinische Geräte"));
        kopie.pbOK->click();
        QVERIFY(!istGeladen<frmRezeptKopie>());
        QVERIFY(n2.isEnabled());
        QCOMPARE(gRezeptID, id2);
        QCOMPARE(schritte(id2), QString("1:70:100:1 2:60:376:1 3:80.5:0:2"));
        QVERIFY(!n2.pbKopie->isEnabled());
        QCOMPARE(n2.lbStepCount->text(), QString("1"));   // the first step shown
        n2.pbOK->click();
        QVERIFY(liste.isEnabled());
        QCOMPARE(liste.cmbRezeptname->currentText(), QString("Kopie"));
        QCOMPARE(liste.lbRezTol->text(), QString("ohne Toleranz"));

        // The first is changed: commit.
        wähle(liste.cmbRezeptname, "Rampe");
        liste.pbÄndRez->click();
        auto& ä = form<frmÄndRez>();
        QCOMPARE(ä.windowTitle(), QString("Änderung im Rezept 'Rampe'"));
        QCOMPARE(ä.laRezName->text(), QString("Rampe"));
        QCOMPARE(ä.cmbToleranz->currentText(), QString("medizinische Geräte"));
        QCOMPARE(ä.laPrSchritt->text(), QString("1"));
        tippe(ä.txtDrehzahl, "75", ä.txtLeistung);
        QCOMPARE(ä.mGeändert, kWahr);
        ä.pbSpeichern->click();
        QCOMPARE(schritte(id), QString("1:70:100:1 2:60:376:1 3:80.5:0:2"));   // not yet
        ä.pbOK->click();
        QCOMPARE(schritte(id), QString("1:75:100:1 2:60:376:1 3:80.5:0:2"));
        QCOMPARE(anzahl("SELECT count(*) FROM ÄndRez_temp"), 0);
        QCOMPARE(liste.cmbRezeptname->currentText(), QString("Rampe"));

        // Abbrechen answered No: nothing is written.
        liste.pbÄndRez->click();
        form<frmÄndRez>().pbLetzter->click();
        form<frmÄndRez>().pbLoeschen->click();
        env->msg().answer(mb::No);
        form<frmÄndRez>().pbexit->click();
        QVERIFY(gefragt("Änderungen in den Prüfschritten speichern?"));
        QCOMPARE(schritte(id), QString("1:75:100:1 2:60:376:1 3:80.5:0:2"));
        QCOMPARE(anzahl("SELECT count(*) FROM ÄndRez_temp"), 0);

        // The close box asks as Abbrechen does; Yes commits.
        liste.pbÄndRez->click();
        form<frmÄndRez>().pbLetzter->click();
        form<frmÄndRez>().pbLoeschen->click();
        env->msg().clear();
        env->msg().answer(mb::Yes);
        form<frmÄndRez>().close();
        QVERIFY(!istGeladen<frmÄndRez>());
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(schritte(id), QString("1:75:100:1 2:60:376:1"));
        QCOMPARE(anzahl("SELECT count(*) FROM ÄndRez_temp"), 0);
        QCOMPARE(liste.cmbRezeptname->currentText(), QString("Rampe"));

        // One is deleted.
        wähle(liste.cmbRezeptname, "Kopie");
        env->msg().answer(mb::Yes);
        liste.pbDelete->click();
        QVERIFY(gefragt("Wollen sie die Tabelle Kopie wirklich löschen?"));
        QCOMPARE(fnc_RezeptNamen(*gDatenbank), QStringList({"Rampe"}));
        QCOMPARE(schritte(id2), QString());
        QCOMPARE(liste.cmbRezeptname->currentText(), QString("Rampe"));   // the only one, shown at once
        liste.pbexit->click();
        QVERIFY(desktop().isEnabled());

        // Choosing the recipe of a test; picking another and cancelling leaves the first.
        rezept("Zweites", tolB, {{40, 50, 2}});
        desktop().pbRezept->click();
        auto& wahl = form<frmRezepte>();
        QVERIFY(!wahl.pbÄndRez->isVisible());
        QVERIFY(!wahl.pbOK->isEnabled());
        wähle(wahl.cmbRezeptname, "Rampe");
        wahl.pbOK->click();
        QCOMPARE(txtRezept(), QString("Rampe"));
        QCOMPARE(gRezeptID, id);
        QCOMPARE(gToleranzID, tolA);
        QCOMPARE(gMessverfahren, QString("Drehzahl"));
        desktop().pbRezept->click();
        wähle(form<frmRezepte>().cmbRezeptname, "Zweites");
        QCOMPARE(gToleranzID, tolB);
        form<frmRezepte>().pbexit->click();
        QCOMPARE(txtRezept(), QString("Rampe"));
        QCOMPARE(gRezeptID, id);
        QCOMPARE(gToleranzID, tolA);
        QCOMPARE(gRezeptToleranz, QString("medizinische Geräte"));
        QCOMPARE(gMessverfahren, QString("Drehzahl"));
    }

    // The recipe choice shows a recipe's steps whole in both languages: the
    // kind column ("Power Measurement") and the tolerance's name with the
    // dots of its capital umlauts ("Größe Ü5").
    void choiceReadable_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::newRow("German") << 1;
        QTest::newRow("English") << 2;
    }
    void choiceReadable()
    {
        QFETCH(int, sprache);
        gSprache = sprache;
        const int32_t t = toleranz("Größe Ü5");
        rezept("Prüfrezept Öko", t, {{60, 100, 1}, {70, 0, 2}, {80, 150, 1}});
        desktop().mnuRezepte->trigger();
        auto& l = form<frmRezepte>();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        wähle(l.cmbRezeptname, "Prüfrezept Öko");
        QApplication::processEvents();
        QCOMPARE(l.lbRezTol->text(), QString("Größe Ü5"));
        QCOMPARE(l.DBGridRez->zeilen(), 3);
        const QStringList f = fnc_GitterSpaltenAbgeschnitten(l.DBGridRez->ansicht());
        QVERIFY2(f.isEmpty(), qPrintable(f.join('\n')));
        for (QLabel* x : {l.lbRezTol, static_cast<QLabel*>(l.DBGridRez->findChild<QLabel*>())})
            QVERIFY2(fnc_UmlautFehlt(x) == 0, qPrintable(x->objectName()));
        l.pbexit->click();
    }

    // A recipe saved and loaded again in the user's own number format, the
    // one the test runs under: a copied step of 50.5 W saved again stays
    // 50.5 W (no point is taken for a thousands separator where the format
    // groups with a comma), a typed decimal is stored as a number, and a
    // loaded step shows its decimal with the user's separator.
    void savedAndLoadedInTheUsersFormat()
    {
        fnc_ResetRegionalLocale();
        const QString dp = QLocale::system().decimalPoint();
        rezept("Quelle", tolA, {{60, 50.5, 1}});
        desktop().mnuRezepte->trigger();
        auto& liste = form<frmRezepte>();
        liste.pbNeuRezept->click();
        auto& n = form<frmNeuRezept>();
        kopf(n, "Neu", "ohne Toleranz");
        const int32_t id = gRezeptID;
        n.pbKopie->click();
        wähle(form<frmRezeptKopie>().cmbRezeptname, "Quelle");
        form<frmRezeptKopie>().pbOK->click();
        QCOMPARE(n.lbStepCount->text(), QString("1"));
        QCOMPARE(n.txtLeistung->text(), "50" + dp + "5");
        QVERIFY(n.pbSave->isEnabled());
        n.pbSave->click();   // the copied step saved again, unchanged
        QCOMPARE(schritte(id), QString("1:60:50.5:1"));
        n.pbAddNew->click();
        schritt(n, "80" + dp + "5", "100" + dp + "5", 'd');
        QCOMPARE(schritte(id), QString("1:60:50.5:1 2:80.5:100.5:2"));
        QCOMPARE(anzahl("SELECT count(*) FROM Rezepte WHERE RezeptID = ?1 AND typeof(Drehzahl) = 'real'"
                        " AND typeof(Leistung) = 'real'", {id}), 2);
        n.pbLast->click();
        QCOMPARE(n.txtDrehzahl->text(), "80" + dp + "5");
        QCOMPARE(n.txtLeistung->text(), "100" + dp + "5");
        n.pbOK->click();
    }

    // The question before a new recipe's name is stored, with its title, in
    // each language (the German question carries the title "Message!" too).
    void nameQuestion_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("titel");
        QTest::newRow("German") << 1 << "Wollen sie diesen Rezeptnamen speichern?" << "Message!";
        QTest::newRow("English") << 2 << "Do you want to save this recipe name?" << "MESSAGE!";
    }
    void nameQuestion()
    {
        QFETCH(int, sprache);
        QFETCH(QString, frage);
        QFETCH(QString, titel);
        gSprache = sprache;
        desktop().mnuRezepte->trigger();
        kopf(form<frmNeuRezept>(), "Rampe", "medizinische Geräte");
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().asked().at(0).prompt, frage);
        QCOMPARE(env->msg().asked().at(0).title, titel);
        QVERIFY(form<frmNeuRezept>().schrittPhase());
    }

    // The step grids of the recipe list and of the recipe change show each
    // step's kind whole in its column, in both languages, with the steps as
    // the recipe holds them, also where the desktop's type is large.
    void stepGridsShowKindsWhole_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("ändern");
        QTest::addColumn<QStringList>("arten");
        for (bool ändern : {false, true}) {
            QTest::addRow("German, %s", ändern ? "change" : "list")
                << 1 << ändern << QStringList{"Leistungsmessung", "Drehzahlmessung"};
            QTest::addRow("English, %s", ändern ? "change" : "list")
                << 2 << ändern << QStringList{"Power Measurement", "Speed Measurement"};
        }
    }
    void stepGridsShowKindsWhole()
    {
        QFETCH(int, sprache);
        QFETCH(bool, ändern);
        QFETCH(QStringList, arten);
        gSprache = sprache;
        const QFont vorher = QApplication::font();
        QFont groß = vorher;
        groß.setPointSizeF(vorher.pointSizeF() * 1.6);
        QApplication::setFont(groß);
        const auto zurück = qScopeGuard([&] { QApplication::setFont(vorher); });
        rezept("Rampe", tolA, {{60, 100, 1}, {80, 0, 2}});
        desktop().mnuRezepte->trigger();
        DatenGitter* g = form<frmRezepte>().DBGridRez;
        if (ändern) {
            form<frmRezepte>().pbÄndRez->click();
            g = form<frmÄndRez>().DBGridRez1;
        }
        QApplication::processEvents();
        QTableView* v = g->ansicht();
        QCOMPARE(g->zeilen(), 2);
        const QFontMetrics fm = v->fontMetrics();
        // A cell's text beside the cell's margins, as the view draws it.
        const int rand = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        for (int z = 0; z < 2; ++z) {
            const QString t = g->zellText(z, 3).trimmed();
            QCOMPARE(t, arten[z]);
            QVERIFY2(fm.horizontalAdvance(t) + rand <= v->columnWidth(3),
                     qPrintable(QStringLiteral("'%1' needs %2, has %3")
                                    .arg(t)
                                    .arg(fm.horizontalAdvance(t) + rand)
                                    .arg(v->columnWidth(3))));
        }
    }

    // Cancel of the new-recipe window: what stays, what goes, what is asked.
    void cancelTable_data()
    {
        QTest::addColumn<bool>("gespeichert");   // a step is stored
        QTest::addColumn<bool>("eingabe");       // the fields hold a complete step
        QTest::addColumn<int>("antwort");        // to the discard question; 0: none asked
        QTest::addColumn<bool>("rezeptBleibt");
        QTest::addColumn<int>("schritte");
        QTest::addColumn<QString>("vorwahl");
        QTest::newRow("no step, empty fields") << false << false << 0 << false << 0 << "";
        QTest::newRow("no step, input, Yes") << false << true << int(mb::Yes) << false << 0 << "";
        QTest::newRow("no step, input, No") << false << true << int(mb::No) << true << 1 << "R";
        QTest::newRow("steps, empty fields, Yes") << true << false << int(mb::Yes) << false << 0 << "";
        QTest::newRow("steps, empty fields, No") << true << false << int(mb::No) << true << 1 << "";
        QTest::newRow("steps, input, No") << true << true << int(mb::No) << true << 2 << "R";
    }
    void cancelTable()
    {
        QFETCH(bool, gespeichert);
        QFETCH(bool, eingabe);
        QFETCH(int, antwort);
        QFETCH(bool, rezeptBleibt);
        QFETCH(int, schritte);
        QFETCH(QString, vorwahl);
        rezept("Alt", tolA);
        desktop().mnuRezepte->trigger();
        form<frmRezepte>().pbNeuRezept->click();
        auto& n = form<frmNeuRezept>();
        kopf(n, "R", "medizinische Geräte");
        const int32_t id = gRezeptID;
        if (gespeichert)
            schritt(n, "60", "100", 'd');
        if (eingabe) {
            tippe(n.txtDrehzahl, "70", n.txtLeistung);
            tippe(n.txtLeistung, "120", n.cmbPrArt);
            taste(n.cmbPrArt, 'l');
        }
        env->msg().clear();
        if (antwort)
            env->msg().answer(antwort);
        n.pbexit->click();
        QCOMPARE(gefragt("Sollen die Daten verworfen werden?"), antwort != 0);
        QVERIFY(!istGeladen<frmNeuRezept>());
        QCOMPARE(fnc_RezeptNameVorhanden(*gDatenbank, "R"), rezeptBleibt);
        QCOMPARE(schritteVon("Rezepte", id).size(), schritte);
        QVERIFY(form<frmRezepte>().isEnabled());
        if (!vorwahl.isEmpty())
            QCOMPARE(form<frmRezepte>().cmbRezeptname->currentText(), vorwahl);
    }

    // A Cancel whose deletion fails removes nothing and keeps the window
    // open, under its own code (not the recipe list's delete code 1018).
    void cancelFailure()
    {
        rezept("Alt", tolA);
        desktop().mnuRezepte->trigger();
        form<frmRezepte>().pbNeuRezept->click();
        auto& n = form<frmNeuRezept>();
        kopf(n, "R", "medizinische Geräte");
        const int32_t id = gRezeptID;
        schritt(n, "60", "100", 'd');
        gDatenbank->failStatementsContaining("DELETE FROM Rezeptnamen", 3000);
        env->msg().clear();
        env->msg().answer(mb::Yes);
        n.pbexit->click();
        gDatenbank->failStatementsContaining(QString());
        QVERIFY(istGeladen<frmNeuRezept>());
        QVERIFY(env->msg().last().prompt.startsWith("Fehler 1043 - "));
        QVERIFY(fnc_RezeptNameVorhanden(*gDatenbank, "R"));
        QCOMPARE(schritteVon("Rezepte", id).size(), 1);
        env->msg().answer(mb::Yes);
        n.pbexit->click();   // now it goes
        QVERIFY(!istGeladen<frmNeuRezept>());
        QVERIFY(!fnc_RezeptNameVorhanden(*gDatenbank, "R"));
    }

    // Cancel in the header phase from the main window: nothing stored, the
    // main window usable again; an unknown tolerance is refused.
    void headerPhase()
    {
        desktop().mnuRezepte->trigger();
        auto& n = form<frmNeuRezept>();
        n.txtRezName->setText("X");
        n.cmbToleranz->setEditText("gibt es nicht");
        n.txtRezName_Change();
        env->msg().clear();
        n.pbRezSave->click();
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, QString("Diese Spezifikation gibt es nicht!\r"
                                                   "Bitte wählen Sie eine Spezifikation aus der Liste."));
        QCOMPARE(fnc_RezeptAnzahl(*gDatenbank), 0);
        QVERIFY(!n.schrittPhase());
        // An existing name, as the database compares names.
        rezept("Rampe", tolA);
        n.txtRezName->setText("RAMPE");
        wähle(n.cmbToleranz, "ohne Toleranz");
        env->msg().clear();
        n.pbRezSave->click();
        QCOMPARE(env->msg().last().prompt, QString(" Diesen Rezeptnamen gibt es bereits!\rWählen Sie einen anderen!"));
        QCOMPARE(n.txtRezName->text(), QString());
        QCOMPARE(n.cmbToleranz->currentText(), QString("ohne Toleranz"));
        n.pbexit->click();
        QVERIFY(!istGeladen<frmNeuRezept>());
        QVERIFY(desktop().isEnabled());
        QCOMPARE(fnc_RezeptAnzahl(*gDatenbank), 1);
    }

    // The field checks of both windows in both number formats and languages.
    void fieldMessages_data()
    {
        QTest::addColumn<bool>("ändern");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");   // "" none
        QTest::addColumn<QString>("danach");
        QTest::newRow("new de 120") << false << 1 << "txtDrehzahl" << "120" << "" << "120";
        QTest::newRow("new de 120,5") << false << 1 << "txtDrehzahl" << "120,5"
                                      << "Drehzahl liegt außerhalb des gültigen Bereiches." << "";
        QTest::newRow("new de 12.5") << false << 1 << "txtDrehzahl" << "12.5"
                                     << "Drehzahl liegt außerhalb des gültigen Bereiches." << "";
        QTest::newRow("new en 0") << false << 2 << "txtDrehzahl" << "0"
                                  << "Number of revolution is outside the valid range." << "";
        QTest::newRow("new en abc") << false << 2 << "txtDrehzahl" << "abc"
                                    << "Number of revolutions has to be a numeric value!" << "";
        QTest::newRow("new de power -1") << false << 1 << "txtLeistung" << "-1"
                                         << "Leistung liegt außerhalb des gültigen Bereiches" << "";
        QTest::newRow("new de power 600") << false << 1 << "txtLeistung" << "600" << "" << "600";
        QTest::newRow("change de 0") << true << 1 << "txtDrehzahl" << "0" << "" << "0";
        QTest::newRow("change de 121") << true << 1 << "txtDrehzahl" << "121"
                                       << "Drehzahl liegt außerhalb des gültigen Bereiches!" << "60";
        QTest::newRow("change en 120,5") << true << 2 << "txtDrehzahl" << "120,5"
                                         << "Number of revolutions must be a numerical value!" << "60";
        QTest::newRow("change en 12.5") << true << 2 << "txtDrehzahl" << "12.5" << "" << "12.5";
        QTest::newRow("change de power 700") << true << 1 << "txtLeistung" << "700"
                                             << "Leistung liegt außerhalb des gültigen Bereiches!" << "100";
        QTest::newRow("change en power -1") << true << 2 << "txtLeistung" << "-1"
                                            << "Power is outside the valid range!" << "100";
    }
    void fieldMessages()
    {
        QFETCH(bool, ändern);
        QFETCH(int, sprache);
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        QFETCH(QString, danach);
        gSprache = sprache;
        setzeRegion(sprache == 1 ? deutsch() : englisch());
        QLineEdit* f = nullptr;
        QWidget* weiter = nullptr;
        int* geändert = nullptr;
        if (ändern) {
            rezept("A", tolA, {{60, 100, 1}});
            desktop().mnuRezepte->trigger();
            form<frmRezepte>().pbÄndRez->click();
            auto& ä = form<frmÄndRez>();
            f = ä.control<QLineEdit>(feld);
            weiter = ä.cmbPrArt;
            geändert = &ä.mGeändert;
        } else {
            desktop().mnuRezepte->trigger();
            auto& n = form<frmNeuRezept>();
            kopf(n, "A", "medizinische Geräte");
            f = n.control<QLineEdit>(feld);
            weiter = n.cmbPrArt;
        }
        env->msg().clear();
        tippe(f, text, weiter);
        if (meldung.isEmpty()) {
            QCOMPARE(env->msg().count(), 0);
        } else {
            QCOMPARE(env->msg().count(), 1);
            QCOMPARE(env->msg().last().prompt, meldung);
            QVERIFY(f->hasFocus());
        }
        QCOMPARE(f->text(), danach);
        if (geändert)
            QCOMPARE(*geändert, meldung.isEmpty() ? kWahr : kFalsch);
    }

    // Kind and tolerance shortcut keys in the windows.
    void shortcutKeys()
    {
        const int32_t id = rezept("A", tolA, {{60, 100, 1}});
        desktop().mnuRezepte->trigger();
        form<frmRezepte>().pbÄndRez->click();
        auto& ä = form<frmÄndRez>();
        QCOMPARE(ä.cmbPrArt->count(), 2);
        taste(ä.cmbPrArt, 'd');
        QCOMPARE(ä.cmbPrArt->currentText(), QString("Drehzahlmessung"));
        taste(ä.cmbPrArt, 'x');
        QCOMPARE(ä.cmbPrArt->currentText(), QString());
        taste(ä.cmbPrArt, '1');
        QCOMPARE(ä.cmbPrArt->currentText(), QString("Leistungsmessung"));
        // "O" puts the tolerance of that name in at once.
        aktiv(&ä);
        ä.cmbToleranz->setFocus();
        QTest::keyClick(ä.cmbToleranz, 'o');
        QCOMPARE(ä.cmbToleranz->currentText(), QString("ohne Toleranz"));
        QCOMPARE(gDatenbank->scalar("SELECT ToleranzID FROM Rezeptnamen WHERE RezeptID = ?1", {id}).toInt(), tolB);
        // "S" names a tolerance that does not exist: refused, nothing written (not ID 1).
        env->msg().clear();
        QTest::keyClick(ä.cmbToleranz, 's');
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().title, QString("Eingabefehler"));
        QCOMPARE(gDatenbank->scalar("SELECT ToleranzID FROM Rezeptnamen WHERE RezeptID = ?1", {id}).toInt(), tolB);
        QCOMPARE(ä.cmbToleranz->currentText(), QString("ohne Toleranz"));
        // Leaving the box with another tolerance marks the change; Abbrechen
        // answered No keeps the tolerance all the same.
        ä.pbFirst->setFocus();
        QCOMPARE(ä.mGeändert, kWahr);
        env->msg().clear();
        env->msg().answer(mb::No);
        ä.pbexit->click();
        QCOMPARE(gDatenbank->scalar("SELECT ToleranzID FROM Rezeptnamen WHERE RezeptID = ?1", {id}).toInt(), tolB);
        QCOMPARE(form<frmRezepte>().lbRezTol->text(), QString("ohne Toleranz"));

        // The new window in English: "s" and "2" are speed, "d" empties.
        gSprache = 2;
        form<frmRezepte>().pbexit->click();
        desktop().mnuRezepte->trigger();
        form<frmRezepte>().pbNeuRezept->click();
        auto& n = form<frmNeuRezept>();
        kopf(n, "B", "medizinische Geräte");
        QCOMPARE(n.cmbPrArt->itemText(0), QString("Power Measurement"));
        // A kind picked from the list before any key stays picked.
        wähle(n.cmbPrArt, "Speed Measurement");
        QCOMPARE(n.cmbPrArt->currentText(), QString("Speed Measurement"));
        QCOMPARE(n.mPrüfart, 2);
        taste(n.cmbPrArt, 's');
        QCOMPARE(n.cmbPrArt->currentText(), QString("Speed Measurement"));
        QCOMPARE(n.mPrüfart, 2);
        taste(n.cmbPrArt, 'd');
        QCOMPARE(n.cmbPrArt->currentText(), QString());
        QCOMPARE(n.mPrüfart, 0);
    }

    // The header boxes take the mouse, the tolerance box its first click while
    // the name box has the focus: the labels that take their places once the
    // header is stored lie over them only from then on.
    void headerBoxesTakeClicks()
    {
        desktop().mnuRezepte->trigger();
        auto& n = form<frmNeuRezept>();
        aktiv(n.txtRezName);
        QVERIFY(n.txtRezName->hasFocus());
        QTest::keyClicks(n.txtRezName, "Rampe");

        QComboBox* tol = n.cmbToleranz;
        QStyleOptionComboBox opt;
        opt.initFrom(tol);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        klick(tol, tol->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, tol).center());
        QVERIFY(tol->view()->isVisible());
        // The list ignores a release as early as that of the click that opened it.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QAbstractItemView* liste = tol->view();
        klick(liste->viewport(), liste->visualRect(liste->model()->index(tol->findText("medizinische Geräte"), 0)).center());
        QVERIFY(!liste->isVisible());
        QCOMPARE(tol->currentText(), QString("medizinische Geräte"));
        QVERIFY(n.pbRezSave->isEnabled());

        klick(n.txtRezName, n.txtRezName->rect().center());
        QVERIFY(n.txtRezName->hasFocus());

        env->msg().answer(mb::Yes);
        n.pbRezSave->click();
        QVERIFY(n.schrittPhase());
        QVERIFY(n.lbRezSaved->isVisible());
        QCOMPARE(n.lbRezSaved->text(), QString("Rampe"));
        QVERIFY(n.lbToleranzSave->isVisible());
        QCOMPARE(n.lbToleranzSave->text(), QString("medizinische Geräte"));
    }

    // The list acts only on the recipe whose name it shows.
    void typedName()
    {
        const int32_t a = rezept("Alpha", tolA, {{60, 100, 1}});
        const int32_t b = rezept("Beta", tolB, {{30, 50, 2}});
        desktop().pbRezept->click();
        auto& l = form<frmRezepte>();
        wähle(l.cmbRezeptname, "Alpha");
        QCOMPARE(gRezeptID, a);
        // A typed name that is a recipe is shown as a click shows it.
        tippeName(l.cmbRezeptname, "beta");
        QVERIFY(l.pbOK->isEnabled());
        QCOMPARE(gRezeptID, b);
        QCOMPARE(l.lbRezTol->text(), QString("ohne Toleranz"));
        // A typed name that is no recipe offers nothing.
        tippeName(l.cmbRezeptname, "Alph");
        QVERIFY(!l.pbOK->isEnabled());
        tippeName(l.cmbRezeptname, "Alpha");
        QVERIFY(l.pbOK->isEnabled());
        QCOMPARE(gRezeptID, a);
        l.pbOK->click();
        QCOMPARE(txtRezept(), QString("Alpha"));
        QCOMPARE(gToleranzID, tolA);

        // Editor: delete never takes another recipe than the one it names.
        desktop().mnuRezepte->trigger();
        auto& e = form<frmRezepte>();
        wähle(e.cmbRezeptname, "Beta");
        tippeName(e.cmbRezeptname, "Gamma");
        QVERIFY(!e.pbDelete->isEnabled());
        QVERIFY(!e.pbÄndRez->isEnabled());
        tippeName(e.cmbRezeptname, "Alpha");
        env->msg().answer(mb::Yes);
        e.pbDelete->click();
        QVERIFY(gefragt("Wollen sie die Tabelle Alpha wirklich löschen?"));
        QCOMPARE(fnc_RezeptNamen(*gDatenbank), QStringList({"Beta"}));
        QCOMPARE(schritteVon("Rezepte", b).size(), 1);
    }

    // After the editor the test's recipe is the one the main window names.
    void testRecipeAfterEditor()
    {
        rezept("Alpha", tolA, {{60, 100, 1}});
        rezept("Beta", tolB);
        desktop().pbRezept->click();
        wähle(form<frmRezepte>().cmbRezeptname, "Alpha");
        form<frmRezepte>().pbOK->click();
        // The editor shows Beta and changes Alpha's tolerance.
        desktop().mnuRezepte->trigger();
        auto& e = form<frmRezepte>();
        wähle(e.cmbRezeptname, "Alpha");
        e.pbÄndRez->click();
        wähle(form<frmÄndRez>().cmbToleranz, "ohne Toleranz");
        form<frmÄndRez>().pbOK->click();
        wähle(e.cmbRezeptname, "Beta");
        e.pbexit->click();
        QCOMPARE(txtRezept(), QString("Alpha"));
        QCOMPARE(gToleranzID, tolB);
        QCOMPARE(gRezeptToleranz, QString("ohne Toleranz"));
        QCOMPARE(gMessverfahren, QString("Leistung"));
        // Deleted in the editor: the box is emptied.
        desktop().mnuRezepte->trigger();
        wähle(form<frmRezepte>().cmbRezeptname, "Alpha");
        env->msg().answer(mb::Yes);
        form<frmRezepte>().pbDelete->click();
        form<frmRezepte>().pbexit->click();
        QCOMPARE(txtRezept(), QString());
    }

    // A commit that fails leaves the steps as they were and says so (1132).
    void failingCommit()
    {
        const int32_t a = rezept("A", tolA, {{60, 100, 1}, {70, 100, 2}});
        desktop().mnuRezepte->trigger();
        form<frmRezepte>().pbÄndRez->click();
        auto& ä = form<frmÄndRez>();
        ä.pbLoeschen->click();
        gDatenbank->failStatementsContaining("INSERT INTO Rezepte", 3000);
        env->msg().clear();
        ä.pbOK->click();
        gDatenbank->failStatementsContaining(QString());
        QVERIFY(!istGeladen<frmÄndRez>());
        QVERIFY(env->msg().last().prompt.startsWith("1132- "));
        QCOMPARE(schritte(a), QString("1:60:100:1 2:70:100:2"));
        // The next opening starts from the recipe alone.
        form<frmRezepte>().pbÄndRez->click();
        QCOMPARE(anzahl("SELECT count(*) FROM ÄndRez_temp"), 2);
        form<frmÄndRez>().pbOK->click();
        QCOMPARE(anzahl("SELECT count(*) FROM ÄndRez_temp"), 0);
    }

    // Insert-before passes the checks of a save; a speed typed right after a
    // navigation (which the field lets pass) meets its range at the save.
    void insertAndNavigationChecks()
    {
        desktop().mnuRezepte->trigger();
        auto& n = form<frmNeuRezept>();
        kopf(n, "R", "medizinische Geräte");
        const int32_t id = gRezeptID;
        schritt(n, "60", "100", 'd');
        schritt(n, "70", "200", 'l');
        n.pbFirst->click();
        // A kind left empty: the insert is refused, nothing is renumbered.
        n.cmbPrArt->setEditText(QString());
        env->msg().clear();
        n.pbEinfuegen->click();
        QCOMPARE(env->msg().count(), 1);
        QVERIFY(env->msg().last().prompt.startsWith("Die Angaben zum aktuellen Prüfschritt sind unvollständig!"));
        QCOMPARE(schritte(id), QString("1:60:100:2 2:70:200:1"));
        // Above the torque limit: refused as well.
        n.cmbPrArt->setEditText("Leistungsmessung");
        n.txtLeistung->setText("400");
        env->msg().clear();
        n.pbEinfuegen->click();
        QCOMPARE(env->msg().last().title, QString("Drehmoment<=60Nm"));
        QCOMPARE(schritte(id), QString("1:60:100:2 2:70:200:1"));
        // After a navigation the speed field passes anything on; the save does not.
        n.pbLast->click();
        QCOMPARE(n.mNavigiert, kWahr);
        tippe(n.txtDrehzahl, "150", n.txtLeistung);
        env->msg().clear();
        n.pbSave->click();
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, QString("Drehzahl liegt außerhalb des gültigen Bereiches."));
        QCOMPARE(schritte(id), QString("1:60:100:2 2:70:200:1"));
        // A decimal comma reaches the table as a number.
        tippe(n.txtDrehzahl, "72,5", n.txtLeistung);
        n.pbSave->click();
        QCOMPARE(gDatenbank->scalar("SELECT typeof(Drehzahl) FROM Rezepte WHERE Prüfschritt = 2").toString(),
                 QString("real"));
        QCOMPARE(schritte(id), QString("1:60:100:2 2:72.5:200:1"));
        // A new step whose insert fails is reported (1036) and stays on screen.
        n.pbAddNew->click();
        QCOMPARE(n.lbStepCount->text(), QString("3"));
        gDatenbank->failStatementsContaining("INSERT INTO \"Rezepte\"", 3000);
        env->msg().clear();
        schritt(n, "90", "100", 'd');
        gDatenbank->failStatementsContaining(QString());
        QVERIFY(env->msg().last().prompt.startsWith("Fehler 1036 - "));
        QCOMPARE(n.txtDrehzahl->text(), QString("90"));
        QCOMPARE(n.lbStepCount->text(), QString("3"));
        QCOMPARE(schritte(id), QString("1:60:100:2 2:72.5:200:1"));
        n.pbSave->click();
        QCOMPARE(schritte(id), QString("1:60:100:2 2:72.5:200:1 3:90:100:2"));
    }

    // The copy window with the new recipe as the only one: shown at once,
    // nothing to copy; OK before any recipe was shown is refused.
    void copyOfTheOnlyRecipe()
    {
        desktop().mnuRezepte->trigger();
        auto& n = form<frmNeuRezept>();
        kopf(n, "Einzig", "ohne Toleranz");
        const int32_t id = gRezeptID;
        n.pbKopie->click();
        auto& k = form<frmRezeptKopie>();
        QCOMPARE(k.cmbRezeptname->currentText(), QString("Einzig"));
        QCOMPARE(k.lbRezTol->text(), QString("ohne Toleranz"));
        QCOMPARE(gToleranzID, tolB);
        QCOMPARE(k.DataRez->RecordCount(), 0);
        k.pbOK->click();
        QVERIFY(!istGeladen<frmRezeptKopie>());
        QCOMPARE(gRezeptID, id);
        QVERIFY(n.pbKopie->isEnabled());
        rezept("Quelle", tolA, {{60, 100, 1}});
        n.pbKopie->click();
        auto& k2 = form<frmRezeptKopie>();
        QCOMPARE(k2.cmbRezeptname->currentText(), QString());
        env->msg().clear();
        k2.pbOK->click();
        QVERIFY(istGeladen<frmRezeptKopie>());
        QVERIFY(env->msg().last().prompt.startsWith("Fehler 12008 - "));
        k2.pbexit->click();
        QCOMPARE(schritte(id), QString());
    }

    // The count line and the change window's title are German in every
    // language but English (the windows' tables leave other texts alone).
    void countAndTitleInOtherLanguages_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::newRow("0, before a language is chosen") << 0;
        QTest::newRow("3") << 3;
    }
    void countAndTitleInOtherLanguages()
    {
        QFETCH(int, sprache);
        gSprache = sprache;
        rezept("A", tolA, {{60, 100, 1}});
        desktop().mnuRezepte->trigger();
        auto& l = form<frmRezepte>();
        QCOMPARE(l.laInfo->text(), QString("Rezeptanzahl: 1"));
        l.pbÄndRez->click();
        QVERIFY(istGeladen<frmÄndRez>());
        QCOMPARE(form<frmÄndRez>().windowTitle(), QString("Änderung im Rezept 'A'"));
    }

    // The texts of the three windows in both languages.
    void texts_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("art0");
        QTest::addColumn<QString>("rahmen");
        QTest::newRow("de") << 1 << "Rezepteditor" << "Neues Rezept hinzufügen" << "Leistungsmessung" << "Prüfschritt";
        QTest::newRow("en") << 2 << "Recipe Editor" << "New Recipe" << "Power Measurement" << "Test Step";
    }
    void texts()
    {
        QFETCH(int, sprache);
        QFETCH(QString, liste);
        QFETCH(QString, neu);
        QFETCH(QString, art0);
        QFETCH(QString, rahmen);
        gSprache = sprache;
        rezept("A", tolA, {{60, 100, 1}});
        desktop().mnuRezepte->trigger();
        auto& l = form<frmRezepte>();
        QCOMPARE(l.windowTitle(), liste);
        QCOMPARE(l.laInfo->text(), sprache == 1 ? QString("Rezeptanzahl: 1") : QString("Number Of Recipes: 1"));
        l.pbÄndRez->click();
        auto& ä = form<frmÄndRez>();
        QCOMPARE(ä.windowTitle(), (sprache == 1 ? QString("Änderung im Rezept 'A'") : QString("Canges In Recipe 'A'")));
        QCOMPARE(ä.cmbPrArt->count(), 2);
        QCOMPARE(ä.cmbPrArt->itemText(0), art0);
        QCOMPARE(ä.Frame1->title(), rahmen);
        QCOMPARE(ä.cmbPrArt->currentText(), art0);
        ä.pbOK->click();
        l.pbNeuRezept->click();
        QCOMPARE(form<frmNeuRezept>().windowTitle(), neu);
        QCOMPARE(form<frmNeuRezept>().cmbPrArt->itemText(1),
                 sprache == 1 ? QString("Drehzahlmessung") : QString("Speed Measurement"));
    }
};

QTEST_MAIN(TestRezeptFenster)
#include "tst_recipewindows.moc"
