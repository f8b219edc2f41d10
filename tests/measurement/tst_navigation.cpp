// The inspector's input beside the recipe, as plain rules: moving through the
// recipe's steps, the kind of a free step by key, the ranges of typed
// set-points and the speed trim with its correction factor.
#include "kernel/state.h"
#include "measurement/sollwerte.h"
#include "platform/database.h"
#include "platform/datensteuerung.h"
#include "platform/numbers.h"
#include "support/rigbuehne.h"
#include <QtTest>

// Lets the enum be held by a QTest data column; bewegen_data and sollwert_data both store these
// two enums as columns.
Q_DECLARE_METATYPE(Navigation)
Q_DECLARE_METATYPE(SollwertUrteil)

class TstNavigation : public QObject {
    Q_OBJECT
private slots:
    // Puts the locale back to C after each slot, so a German locale set by sollwert or trimm does
    // not change how a later slot reads commas.
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void bewegen_data();
    void bewegen();
    void ohneZeilen();
    void taste_data();
    void taste();
    void sollwert_data();
    void sollwert();
    void trimm();
};

// Recipe 7 has three steps, so the positions run 0 to 2. A move past either end leaves the
// position where it was and sets piep.
void TstNavigation::bewegen_data()
{
    QTest::addColumn<int>("von");   // row before the move
    QTest::addColumn<Navigation>("wohin");
    QTest::addColumn<int>("nach");
    QTest::addColumn<bool>("piep");
    QTest::newRow("erster") << 2 << Navigation::Erster << 0 << false;
    QTest::newRow("letzter") << 0 << Navigation::Letzter << 2 << false;
    QTest::newRow("naechster") << 0 << Navigation::Nächster << 1 << false;
    QTest::newRow("naechster am Ende bleibt, piept") << 2 << Navigation::Nächster << 2 << true;
    QTest::newRow("vorheriger") << 2 << Navigation::Vorheriger << 1 << false;
    QTest::newRow("vorheriger am Anfang bleibt, piept") << 0 << Navigation::Vorheriger << 0 << true;
}

void TstNavigation::bewegen()
{
    QFETCH(int, von);
    QFETCH(Navigation, wohin);
    QFETCH(int, nach);
    QFETCH(bool, piep);
    RigBühne b(0.02, true);
    QVERIFY(b.ok);
    // Step 1 is a power step (Prüfart 1, Leistung 100); steps 2 and 3 are speed steps with power
    // 0.
    gDatenbank->execute("INSERT INTO Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart) VALUES"
                        " (7, 1, 60, 100, 1), (7, 2, 70, 0, 2), (7, 3, 50, 0, 2)");
    DatenSteuerung d(gDatenbank);
    // ?1 is bound to 7. The ORDER BY makes position 0 step 1 and position 2 step 3, which is what
    // the von and nach columns count.
    d.setRecordSource("SELECT Prüfschritt FROM Rezepte WHERE RezeptID = ?1 ORDER BY Prüfschritt", {7});
    d.Refresh();
    d.setAbsolutePosition(von);
    // Every row expects laden to be true, even when a move at an edge is refused and only beeps.
    const NavigationsErgebnis e = fnc_Navigieren(d, wohin);
    QVERIFY(e.laden);
    QCOMPARE(e.piep, piep);
    QCOMPARE(d.AbsolutePosition(), nach);
}

// With no rows, first and last change nothing and load nothing.
void TstNavigation::ohneZeilen()
{
    RigBühne b(0.02, true);
    QVERIFY(b.ok);
    DatenSteuerung d(gDatenbank);
    // No row in this file inserts RezeptID 99, so the source has no records.
    d.setRecordSource("SELECT Prüfschritt FROM Rezepte WHERE RezeptID = ?1", {99});
    d.Refresh();
    QVERIFY(!fnc_Navigieren(d, Navigation::Erster).laden);
    QVERIFY(!fnc_Navigieren(d, Navigation::Letzter).laden);
}

void TstNavigation::taste_data()
{
    QTest::addColumn<int>("sprache");
    QTest::addColumn<QString>("taste");
    QTest::addColumn<QString>("art");   // empty: no kind (a beep, the combo emptied)
    // German takes d and l, English takes s and p. The digits 2 and 1 work in both languages, and
    // the D and P rows show that case does not matter.
    QTest::newRow("de d") << 1 << "d" << "Drehzahlmessung";
    QTest::newRow("de D") << 1 << "D" << "Drehzahlmessung";
    QTest::newRow("de 2") << 1 << "2" << "Drehzahlmessung";
    QTest::newRow("de l") << 1 << "l" << "Leistungsmessung";
    QTest::newRow("de 1") << 1 << "1" << "Leistungsmessung";
    QTest::newRow("de s ist nichts") << 1 << "s" << "";
    QTest::newRow("de p ist nichts") << 1 << "p" << "";
    QTest::newRow("en s") << 2 << "s" << "Speed Measurement";
    QTest::newRow("en 2") << 2 << "2" << "Speed Measurement";
    QTest::newRow("en P") << 2 << "P" << "Power Measurement";
    QTest::newRow("en 1") << 2 << "1" << "Power Measurement";
    QTest::newRow("en d ist nichts") << 2 << "d" << "";
    QTest::newRow("en l ist nichts") << 2 << "l" << "";
    // Language 0 is neither 1 nor 2, so even a digit gives no kind.
    QTest::newRow("andere Sprache") << 0 << "1" << "";
    QTest::newRow("leer") << 1 << "" << "";
}

void TstNavigation::taste()
{
    QFETCH(int, sprache);
    QFETCH(QString, taste);
    QFETCH(QString, art);
    // The result is optional; value_or maps "no kind" to an empty string, so one column covers
    // both outcomes.
    const auto a = fnc_MessArtZurTaste(taste, sprache);
    QCOMPARE(a.value_or(QString()), art);
}

void TstNavigation::sollwert_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("max");
    QTest::addColumn<SollwertUrteil>("urteil");
    // Each row passes its own maximum. The speed limit is met at 130 and exceeded at 130,1, and an
    // empty text counts as Ok.
    QTest::newRow("130") << "de_DE" << "130" << kSollDrehzahlMax << SollwertUrteil::Ok;
    QTest::newRow("0") << "de_DE" << "0" << kSollDrehzahlMax << SollwertUrteil::Ok;
    QTest::newRow("leer") << "de_DE" << "" << kSollDrehzahlMax << SollwertUrteil::Ok;
    QTest::newRow("70,5") << "de_DE" << "70,5" << kSollDrehzahlMax << SollwertUrteil::Ok;
    QTest::newRow("130,1") << "de_DE" << "130,1" << kSollDrehzahlMax << SollwertUrteil::Bereich;
    QTest::newRow("-1") << "de_DE" << "-1" << kSollDrehzahlMax << SollwertUrteil::Bereich;
    QTest::newRow("-0,1 aus dem Trimm") << "de_DE" << "-0,1" << kSollDrehzahlMax << SollwertUrteil::Bereich;
    QTest::newRow("Buchstaben") << "de_DE" << "abc" << kSollDrehzahlMax << SollwertUrteil::KeineZahl;
    // A trailing sign makes the whole text no number; the leading 70 is not taken on its own.
    QTest::newRow("70+") << "de_DE" << "70+" << kSollDrehzahlMax << SollwertUrteil::KeineZahl;
    QTest::newRow("800 W") << "de_DE" << "800" << kSollLeistungMax << SollwertUrteil::Ok;
    QTest::newRow("800,5 W") << "de_DE" << "800,5" << kSollLeistungMax << SollwertUrteil::Bereich;
    // Without group separators (C) a typed comma is the decimal comma.
    QTest::newRow("C 70,5") << "C" << "70,5" << kSollDrehzahlMax << SollwertUrteil::Ok;
    QTest::newRow("C 130,1") << "C" << "130,1" << kSollDrehzahlMax << SollwertUrteil::Bereich;
    QTest::newRow("C 1,250 W") << "C" << "1,250" << kSollLeistungMax << SollwertUrteil::Ok;
    // Under en_US the comma groups thousands, so "1,250" reads as 1250 and is above the power
    // limit. Under C it reads as 1.25.
    QTest::newRow("en 1,250 W grouped") << "en_US" << "1,250" << kSollLeistungMax << SollwertUrteil::Bereich;
}

void TstNavigation::sollwert()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, max);
    QFETCH(SollwertUrteil, urteil);
    // Set before the check because the parse follows the regional locale; cleanup puts it back to
    // C.
    fnc_SetRegionalLocale(QLocale(locale));
    QCOMPARE(fnc_PrüfeSollwert(text, max), urteil);
}

// Minus on 70.0 of a 70 1/min step: 69,9 and 0,9986; plus again: 70 and
// 1,0000. A recipe speed of 0 leaves the factor; a trim carries over to the
// next row (50 x 1.00142857... = 50.1).
void TstNavigation::trimm()
{
    fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
    // 70.0 - 0.1 = 69.9, and 69.9 / 70 = 0.998571, which formats as 0,9986.
    Trimm t = fnc_SollDrehzahlTrimm("70,0", -0.1, 70, 1.0);
    QCOMPARE(fnc_RegionalText(t.drehzahl), QString("69,9"));
    QCOMPARE(Format(t.faktor, "0.0000", fnc_RegionalDezimal()), QString("0,9986"));
    // The German text "69,9" is read back and 0.1 added, giving 70. The factor becomes 70 / 70 =
    // 1.0000.
    t = fnc_SollDrehzahlTrimm(fnc_RegionalText(t.drehzahl), 0.1, 70, t.faktor);
    QCOMPARE(fnc_RegionalText(t.drehzahl), QString("70"));
    QCOMPARE(Format(t.faktor, "0.0000", fnc_RegionalDezimal()), QString("1,0000"));

    // 70.1 / 70 = 1.0014286, and 50 times that is 50.0714, which the "0.0" format shows as 50,1.
    t = fnc_SollDrehzahlTrimm("70,0", 0.1, 70, 1.0);
    QCOMPARE(Format(50 * t.faktor, "0.0", fnc_RegionalDezimal()), QString("50,1"));

    // With a recipe speed of 0 the passed factor 1.05 comes back unchanged while the speed still
    // moves to -0.1. That value is one sollwert rejects as out of range.
    t = fnc_SollDrehzahlTrimm("0", -0.1, 0, 1.05);
    QCOMPARE(fnc_RegionalText(t.drehzahl), QString("-0,1"));
    QCOMPARE(t.faktor, 1.05);
    // A text without a leading number reads as 0.
    QCOMPARE(fnc_SollDrehzahlTrimm("", 0.1, 70, 1.0).drehzahl, 0.1);
}

// The slots open no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstNavigation)
#include "tst_navigation.moc"
