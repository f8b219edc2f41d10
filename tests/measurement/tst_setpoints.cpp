// The measuring window's set-point boxes: a set-point outside its range is
// never run (Ausführen, Übernehmen), a refused box gets its text back after
// the focus change, and the trim buttons step the speed and the factor.
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "measurement/sollwerte.h"
#include "platform/numbers.h"
#include "platform/database.h"
#include "platform/ui/datengitter.h"
#include "support/localeregeln.h"
#include "support/messdaten.h"
#include "support/ui/fensterbuehne.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {
// The window loaded with a step shown, no cycle running.
frmMessen& fenster(const QString& n, const QString& p)
{
    auto& m = form<frmMessen>();
    m.txtSoll_n->setText(n);
    m.txtSoll_P->setText(p);
    m.txtMessArt->setText("Leistungsmessung");
    m.mDrehzahlRezept = 0.0;
    gMessZustand = kMessZustandBereit;
    return m;
}
}  // namespace

// Under each locale: sollwerteWieRezeptschritte
class TstSetPoints : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void nichtAusfuehren_data();
    void nichtAusfuehren();
    void trimmUnterNullNichtUebernommen();
    void verlassenPruefung_data();
    void verlassenPruefung();
    void trimmKnoepfe();
    void feindlicheTexte_data();
    void feindlicheTexte();
    void sollwerteWieRezeptschritte_data();
    void sollwerteWieRezeptschritte();
};

void TstSetPoints::nichtAusfuehren_data()
{
    QTest::addColumn<bool>("übernehmen");   // pbÜbernehmen, else pbAusführen
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("p");
    QTest::addColumn<QString>("meldung");   // empty: run (state 0)
    QTest::newRow("ausfuehren 130/0") << false << "130" << "0" << "";
    QTest::newRow("ausfuehren 131") << false << "131" << "0" << "Drehzahl liegt außerhalb des gültigen Bereiches";
    QTest::newRow("ausfuehren -0,1") << false << "-0,1" << "0" << "Drehzahl liegt außerhalb des gültigen Bereiches";
    QTest::newRow("ausfuehren 900 W") << false << "0" << "900" << "Leistung liegt außerhalb des gültigen Bereiches";
    QTest::newRow("ausfuehren Buchstaben") << false << "x" << "0" << "Drehzahl muss ein nummerischer Wert sein!";
    QTest::newRow("uebernehmen 140") << true << "140" << "0" << "Drehzahl liegt außerhalb des gültigen Bereiches";
    QTest::newRow("uebernehmen 70,1") << true << "70,1" << "100" << "";
    // In range but above 60 N m: the torque guard speaks.
    QTest::newRow("ausfuehren Drehmoment") << false << "10" << "800" << "Das zulässige Drehmoment ist überschritten!\r\nBitte geben Sie andere Werte ein!";
}

void TstSetPoints::nichtAusfuehren()
{
    QFETCH(bool, übernehmen);
    QFETCH(QString, n);
    QFETCH(QString, p);
    QFETCH(QString, meldung);
    FensterBühne b(0.02, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    frmMessen& m = fenster(n, p);
    b.env.msg().clear();
    (übernehmen ? m.pbÜbernehmen : m.pbAusführen)->setEnabled(true);
    if (übernehmen)
        m.pbÜbernehmen_Click();
    else
        m.pbAusführen_Click();
    if (meldung.isEmpty()) {
        QCOMPARE(gMessZustand, kMessZustandMessen);
        QVERIFY(b.env.msg().asked().empty());
    } else {
        QCOMPARE(gMessZustand, kMessZustandBereit);
        QCOMPARE(b.env.msg().asked().size(), size_t(1));
        QCOMPARE(b.env.msg().last().prompt, meldung);
        QCOMPARE(m.txtSoll_n->text(), n);   // nothing lost
    }
    m.Unload();
}

// Minus on a speed of 0: -0,1 (the trim has no range of its own), and
// Übernehmen refuses to run it.
void TstSetPoints::trimmUnterNullNichtUebernommen()
{
    FensterBühne b(0.02, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    frmMessen& m = fenster("0", "0");
    b.env.msg().clear();
    m.pbMinus->click();
    QCOMPARE(m.txtSoll_n->text(), QString("-0,1"));
    QVERIFY(m.pbÜbernehmen->isEnabled());
    m.pbÜbernehmen->click();
    QCOMPARE(b.env.msg().asked().size(), size_t(1));
    QCOMPARE(b.env.msg().last().prompt, QString("Drehzahl liegt außerhalb des gültigen Bereiches"));
    QCOMPARE(b.env.msg().last().title, QString("Eingabefehler"));
    QCOMPARE(gMessZustand, kMessZustandBereit);
    QVERIFY(m.pbÜbernehmen->isEnabled());
    m.Unload();
}

void TstSetPoints::verlassenPruefung_data()
{
    QTest::addColumn<bool>("drehzahl");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("meldung");   // empty: accepted
    QTest::addColumn<QString>("läuft");     // an accepted set-point as the step runs it
    QTest::newRow("n 130") << true << "130" << "" << "130,0";
    QTest::newRow("n leer") << true << "" << "" << "";
    QTest::newRow("n 70,5") << true << "70,5" << "" << "70,5";
    QTest::newRow("n 130,1") << true << "130,1" << "Drehzahl liegt außerhalb des gültigen Bereiches" << "";
    QTest::newRow("n abc") << true << "abc" << "Drehzahl muss ein nummerischer Wert sein!" << "";
    QTest::newRow("P 800") << false << "800" << "" << "800,0";
    QTest::newRow("P 800,5") << false << "800,5" << "Leistung liegt außerhalb des gültigen Bereiches" << "";
    QTest::newRow("P abc") << false << "abc" << "Leistung muss ein nummerischer Wert sein!" << "";
}

// Leaving a box: a refused text shows its message after the focus change
// (not inside the focus event) and the text from before the focus came back;
// Ausführen pressed in that moment runs nothing and adds no second message.
void TstSetPoints::verlassenPruefung()
{
    QFETCH(bool, drehzahl);
    QFETCH(QString, getippt);
    QFETCH(QString, meldung);
    QFETCH(QString, läuft);
    FensterBühne b(0.02, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    frmMessen& m = fenster(drehzahl ? "40" : "0", "50");   // speed 0: any power passes the torque guard
    QLineEdit* box = drehzahl ? m.txtSoll_n : m.txtSoll_P;
    b.env.msg().clear();
    drehzahl ? m.txtSoll_n_GotFocus() : m.txtSoll_P_GotFocus();
    box->setText(getippt);
    drehzahl ? m.txtSoll_n_LostFocus() : m.txtSoll_P_LostFocus();
    QVERIFY(b.env.msg().asked().empty());   // not inside the focus event
    m.pbAusführen->setEnabled(true);
    m.pbAusführen_Click();
    QTest::qWait(20);
    if (meldung.isEmpty()) {
        QCOMPARE(box->text(), läuft);
        QCOMPARE(gMessZustand, kMessZustandMessen);
    } else {
        QCOMPARE(b.env.msg().asked().size(), size_t(1));
        QCOMPARE(b.env.msg().last().prompt, meldung);
        QCOMPARE(box->text(), QString(drehzahl ? "40" : "50"));
        QCOMPARE(gMessZustand, kMessZustandBereit);
    }
    m.Unload();
}

// Minus on 70,0 of a 70 1/min step: 69,9 and 0,9986; plus: 70 and 1,0000.
void TstSetPoints::trimmKnoepfe()
{
    FensterBühne b(0.02, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    frmMessen& m = fenster("70,0", "0");
    m.mDrehzahlRezept = 70.0;
    m.pbMinus->click();
    QCOMPARE(m.txtSoll_n->text(), QString("69,9"));
    QCOMPARE(m.laKorrF->text(), QString("0,9986"));
    m.pbPlus->click();
    QCOMPARE(m.txtSoll_n->text(), QString("70"));
    QCOMPARE(m.laKorrF->text(), QString("1,0000"));
    m.Unload();
}

// Whatever is typed into a set-point box is answered by a message of the
// window (or taken), never by the program's last resort: the check on
// leaving either box, both trim steps from the keys and the buttons, and
// Übernehmen.
void TstSetPoints::feindlicheTexte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("art");        // the leaving check: "zahl" no number, "bereich" out of range, "" taken
    QTest::addColumn<bool>("trimmFehler");   // the trim cannot read the text: its report 3024
    const QString lang = QString(400, QLatin1Char('9'));
    QTest::newRow("1e400") << "1e400" << "zahl" << true;
    QTest::newRow("-1e400") << "-1e400" << "zahl" << true;
    QTest::newRow("1e300") << "1e300" << "bereich" << false;
    QTest::newRow("nan") << "nan" << "zahl" << false;
    QTest::newRow("inf") << "inf" << "zahl" << false;
    QTest::newRow("-inf") << "-inf" << "zahl" << false;
    QTest::newRow("leer") << "" << "" << false;
    QTest::newRow("blank") << " " << "zahl" << false;
    QTest::newRow("1,2,3") << "1,2,3" << "zahl" << false;
    QTest::newRow("400 ziffern") << lang << "zahl" << true;
    QTest::newRow("400 ziffern nach dem komma") << "0," + lang << "" << false;
    QTest::newRow("breite null") << QStringLiteral("\uFF10") << "zahl" << false;
    QTest::newRow("12abc") << "12abc" << "zahl" << false;
    QTest::newRow("&H7FFF") << "&H7FFF" << "zahl" << false;
    QTest::newRow("minus null") << "-0" << "" << false;
}

void TstSetPoints::feindlicheTexte()
{
    QFETCH(QString, text);
    QFETCH(QString, art);
    QFETCH(bool, trimmFehler);
    FensterBühne b(0.02, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    frmMessen& m = fenster("40", "50");
    m.mDrehzahlRezept = 40.0;
    auto entkommen = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            return true;
        }
        return false;
    };
    // Leaving each box.
    for (const bool drehzahl : {true, false}) {
        QLineEdit* box = drehzahl ? m.txtSoll_n : m.txtSoll_P;
        const QString vorher = box->text();
        b.env.msg().clear();
        QVERIFY(!entkommen([&] {
            drehzahl ? m.txtSoll_n_GotFocus() : m.txtSoll_P_GotFocus();
            box->setText(text);
            drehzahl ? m.txtSoll_n_LostFocus() : m.txtSoll_P_LostFocus();
            QTest::qWait(20);
        }));
        const QString was = drehzahl ? QStringLiteral("Drehzahl") : QStringLiteral("Leistung");
        if (art.isEmpty()) {
            QVERIFY(b.env.msg().asked().empty());
            QCOMPARE(box->text(), text);
        } else {
            QCOMPARE(b.env.msg().asked().size(), size_t(1));
            QCOMPARE(b.env.msg().last().prompt, art == "zahl" ? was + " muss ein nummerischer Wert sein!"
                                                              : was + " liegt außerhalb des gültigen Bereiches");
            QCOMPARE(box->text(), vorher);
        }
        box->setText(vorher);
    }
    // The trim: keys "+" and "-" in the speed box, the buttons + and -.
    const std::vector<std::pair<const char*, std::function<void()>>> schritte{
        {"taste -", [&] { m.fnc_SollDrehzahlMinus(); }},
        {"taste +", [&] { m.fnc_SollDrehzahlPlus(); }},
        {"knopf -", [&] { m.pbMinus->click(); }},
        {"knopf +", [&] { m.pbPlus->click(); }},
    };
    for (const auto& [name, schritt] : schritte) {
        m.txtSoll_n->setText(text);
        b.env.msg().clear();
        QVERIFY2(!entkommen(schritt), name);
        if (trimmFehler) {
            QVERIFY2(b.env.msg().asked().size() == 1, name);
            QVERIFY2(b.env.msg().last().prompt.startsWith(QStringLiteral("Fehler 3024 - ")), name);
            QCOMPARE(m.txtSoll_n->text(), text);   // nothing stepped
        } else {
            QVERIFY2(b.env.msg().asked().empty(), name);
        }
        // Übernehmen never runs a set-point it cannot take.
        const QString gestuft = m.txtSoll_n->text();
        b.env.msg().clear();
        gMessZustand = kMessZustandBereit;
        QVERIFY2(!entkommen([&] { m.pbÜbernehmen_Click(); }), name);
        if (gMessZustand == kMessZustandMessen)
            QVERIFY2(fnc_PrüfeSollwert(gestuft, kSollDrehzahlMax) == SollwertUrteil::Ok, qPrintable(gestuft));
        else
            QVERIFY2(b.env.msg().asked().size() == 1, name);
        gMessZustand = kMessZustandBereit;
    }
    m.Unload();
}

// Typed free set-points are run, stored and listed as a recipe step's are
// loaded: one decimal in the user's regional format, so that the grid's
// set-point columns read alike for free and recipe steps. Texts are written
// as a German workstation writes them and turned into the locale's own.
void TstSetPoints::sollwerteWieRezeptschritte_data()
{
    QTest::addColumn<QString>("schritt");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("p");
    QTest::addColumn<QString>("nErwartet");
    QTest::addColumn<QString>("pErwartet");
    QTest::newRow("free, whole numbers") << "FR" << "75" << "120" << "75,0" << "120,0";
    QTest::newRow("free, one decimal") << "FR" << "62,5" << "120,5" << "62,5" << "120,5";
    QTest::newRow("free, zero step") << "FR" << "0" << "0" << "0,0" << "0,0";
    QTest::newRow("recipe step as loaded") << "1" << "60,0" << "50,0" << "60,0" << "50,0";
    QTest::newRow("recipe step after a trim") << "2" << "70" << "0,0" << "70,0" << "0,0";
}

void TstSetPoints::sollwerteWieRezeptschritte()
{
    QFETCH(QString, schritt);
    QFETCH(QString, n);
    QFETCH(QString, p);
    QFETCH(QString, nErwartet);
    QFETCH(QString, pErwartet);
    fnc_ResetRegionalLocale();
    const std::optional<LocaleRegeln> r = fnc_LocaleRegeln();
    QVERIFY(r);
    FensterBühne b(0.02, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    fnc_MessTestdatenAnlegen();
    gProtokollID = 7;
    frmMessen& m = fenster(fnc_ImLocale(n, *r), fnc_ImLocale(p, *r));
    m.laPrSchritt->setText(schritt);
    b.env.msg().clear();
    m.pbAusführen->setEnabled(true);
    m.pbAusführen_Click();
    QCOMPARE(gMessZustand, kMessZustandMessen);
    // The boxes as the step runs.
    QCOMPARE(m.txtSoll_n->text(), fnc_ImLocale(nErwartet, *r));
    QCOMPARE(m.txtSoll_P->text(), fnc_ImLocale(pErwartet, *r));
    // Stored and listed in the grid of stored steps.
    m.txtIST_n_tamrix->setText(fnc_ImLocale(QStringLiteral("60,00"), *r));
    m.txtIST_D_tamrix->setText(fnc_ImLocale(QStringLiteral("7,96"), *r));
    m.txtIST_P_tamrix->setText(fnc_ImLocale(QStringLiteral("50,00"), *r));
    m.fnc_StorePrüfschritt();
    const Recordset rs = gDatenbank->openSnapshot(
        QStringLiteral("SELECT Soll_n, Soll_P FROM Messwerte_temp WHERE Protokollid = 7"));
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.rows()[0][0].toString(), fnc_ImLocale(nErwartet, *r));
    QCOMPARE(rs.rows()[0][1].toString(), fnc_ImLocale(pErwartet, *r));
    QCOMPARE(m.DBGrid1->zeilen(), 1);
    QCOMPARE(m.DBGrid1->zellText(0, 1), fnc_ImLocale(nErwartet, *r));
    QCOMPARE(m.DBGrid1->zellText(0, 2), fnc_ImLocale(pErwartet, *r));
    m.Unload();
}

QTEST_MAIN(TstSetPoints)
#include "tst_setpoints.moc"
