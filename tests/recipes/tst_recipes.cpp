// The recipe logic against a real database file: the field checks of both
// step windows under German and English number formats, the torque limit, the
// kind rules, the completeness list, the numbering of inserts and deletes (all
// or nothing), the edit buffer's commit and discard, copying and deleting.
#include "recipes/rezepte.h"
#include "recipes/schritte.h"
#include "shell/dbconnection.h"
#include "kernel/state.h"
#include "rezept_fixture.h"
#include "support/testsupport.h"
#include <QtTest>

Q_DECLARE_METATYPE(Feldbefund)
Q_DECLARE_METATYPE(SchrittFenster)
Q_DECLARE_METATYPE(SchrittTabelle)
Q_DECLARE_METATYPE(SchrittBefund)

class TestRezepte : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;
    int32_t tol = 0;

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        QCOMPARE(fnc_OpenDatabase(), 0);
        gSprache = 1;
        tol = toleranz("medizinische Geräte");
        setzeRegion(deutsch());
    }
    void cleanup()
    {
        setzeRegion(QLocale::c());
        fnc_CloseDatabase();
        env.reset();
    }

    // Speed and power as each window reads them, in the user's number format.
    void fieldChecks_data()
    {
        QTest::addColumn<QLocale>("region");
        QTest::addColumn<SchrittFenster>("fenster");
        QTest::addColumn<bool>("drehzahl");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Feldbefund>("befund");
        const auto N = SchrittFenster::NeuRezept;
        const auto A = SchrittFenster::ÄndRez;
        for (const QLocale& l : {deutsch(), englisch()}) {
            const QString s = l.language() == QLocale::German ? "de " : "en ";
            QTest::addRow("%s new speed 0", qPrintable(s)) << l << N << true << "0" << Feldbefund::Bereich;
            QTest::addRow("%s change speed 0", qPrintable(s)) << l << A << true << "0" << Feldbefund::Gut;
            QTest::addRow("%s new speed 120", qPrintable(s)) << l << N << true << "120" << Feldbefund::Gut;
            QTest::addRow("%s change speed 120", qPrintable(s)) << l << A << true << "120" << Feldbefund::Gut;
            QTest::addRow("%s new speed 121", qPrintable(s)) << l << N << true << "121" << Feldbefund::Bereich;
            QTest::addRow("%s change speed -1", qPrintable(s)) << l << A << true << "-1" << Feldbefund::Bereich;
            QTest::addRow("%s change speed abc", qPrintable(s)) << l << A << true << "abc" << Feldbefund::KeineZahl;
            QTest::addRow("%s new power -1", qPrintable(s)) << l << N << false << "-1" << Feldbefund::Bereich;
            QTest::addRow("%s change power -1", qPrintable(s)) << l << A << false << "-1" << Feldbefund::Bereich;
            QTest::addRow("%s new power 600", qPrintable(s)) << l << N << false << "600" << Feldbefund::Gut;
            QTest::addRow("%s change power 600", qPrintable(s)) << l << A << false << "600" << Feldbefund::Gut;
            QTest::addRow("%s new power 0", qPrintable(s)) << l << N << false << "0" << Feldbefund::Gut;
            QTest::addRow("%s change power 700", qPrintable(s)) << l << A << false << "700" << Feldbefund::Bereich;
            QTest::addRow("%s empty", qPrintable(s)) << l << A << true << "" << Feldbefund::Leer;
        }
        // The new window removes the points a German format groups with:
        // "12.5" is 125 there; in the English format, which groups with a
        // comma, and in "C", which has no group separators, the point is the
        // decimal point and stays.
        QTest::newRow("de new speed 12.5") << deutsch() << N << true << "12.5" << Feldbefund::Bereich;
        QTest::newRow("en new speed 12.5") << englisch() << N << true << "12.5" << Feldbefund::Gut;
        QTest::newRow("C new power 50.5") << QLocale::c() << N << false << "50.5" << Feldbefund::Gut;
        QTest::newRow("de new power 1.200") << deutsch() << N << false << "1.200" << Feldbefund::Bereich;
        QTest::newRow("de new speed 120,5") << deutsch() << N << true << "120,5" << Feldbefund::Bereich;
        QTest::newRow("de change speed 120,5") << deutsch() << A << true << "120,5" << Feldbefund::Bereich;
        QTest::newRow("de change speed 55,5") << deutsch() << A << true << "55,5" << Feldbefund::Gut;
        QTest::newRow("de new power 600,5") << deutsch() << N << false << "600,5" << Feldbefund::Bereich;
        // In the English format the comma is no decimal separator.
        QTest::newRow("en new speed 120,5") << englisch() << N << true << "120,5" << Feldbefund::KeineZahl;
        QTest::newRow("en change speed 120,5") << englisch() << A << true << "120,5" << Feldbefund::KeineZahl;
        // Without group separators ("C") a comma is the decimal comma.
        QTest::newRow("C new speed 120,5") << QLocale::c() << N << true << "120,5" << Feldbefund::Bereich;
        QTest::newRow("C change speed 55,5") << QLocale::c() << A << true << "55,5" << Feldbefund::Gut;
        QTest::newRow("C new power 1,200") << QLocale::c() << N << false << "1,200" << Feldbefund::Gut;
        // The change window keeps the point: a decimal point in English, no number in German.
        QTest::newRow("de change speed 12.5") << deutsch() << A << true << "12.5" << Feldbefund::KeineZahl;
        QTest::newRow("en change speed 12.5") << englisch() << A << true << "12.5" << Feldbefund::Gut;
    }
    void fieldChecks()
    {
        QFETCH(QLocale, region);
        QFETCH(SchrittFenster, fenster);
        QFETCH(bool, drehzahl);
        QFETCH(QString, text);
        QFETCH(Feldbefund, befund);
        setzeRegion(region);
        QCOMPARE(drehzahl ? fnc_DrehzahlBefund(text, fenster) : fnc_LeistungBefund(text, fenster), befund);
    }

    // torque = P / n * 60 / 2 / 3.14; above 60 N m is refused, speed 0 never.
    void torqueLimit_data()
    {
        QTest::addColumn<QString>("drehzahl");
        QTest::addColumn<QString>("leistung");
        QTest::addColumn<bool>("zulässig");
        QTest::newRow("314 W at 50 is exactly 60") << "50" << "314" << true;
        QTest::newRow("376 W at 60") << "60" << "376" << true;
        QTest::newRow("377 W at 60") << "60" << "377" << false;
        QTest::newRow("600 W at 95") << "95" << "600" << false;
        QTest::newRow("600 W at 100") << "100" << "600" << true;
        QTest::newRow("speed 0") << "0" << "600" << true;
        QTest::newRow("decimal comma") << "49,9" << "314" << false;
    }
    void torqueLimit()
    {
        QFETCH(QString, drehzahl);
        QFETCH(QString, leistung);
        QFETCH(bool, zulässig);
        QCOMPARE(fnc_DrehmomentZulässig(drehzahl, leistung), zulässig);
    }

    // Shortcut keys of the kind box, and the two ways a text gives a kind.
    void kindRules_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("text");
        QTest::newRow("de d") << 1 << "d" << "Drehzahlmessung";
        QTest::newRow("de 2") << 1 << "2" << "Drehzahlmessung";
        QTest::newRow("de L") << 1 << "L" << "Leistungsmessung";
        QTest::newRow("de 1") << 1 << "1" << "Leistungsmessung";
        QTest::newRow("de x") << 1 << "x" << "";
        QTest::newRow("de s") << 1 << "s" << "";
        QTest::newRow("en s") << 2 << "s" << "Speed Measurement";
        QTest::newRow("en 2") << 2 << "2" << "Speed Measurement";
        QTest::newRow("en p") << 2 << "p" << "Power Measurement";
        QTest::newRow("en d") << 2 << "d" << "";
        QTest::newRow("other language") << 3 << "d" << QString();
    }
    void kindRules()
    {
        QFETCH(int, sprache);
        QFETCH(QString, taste);
        QFETCH(QString, text);
        const QString t = fnc_PrüfartTaste(taste, sprache);
        QCOMPARE(t.isNull(), text.isNull());
        QCOMPARE(t, text);
    }
    void kindFromText()
    {
        // The whole text, in either language; the first letter in copy and change window.
        QCOMPARE(fnc_PrüfartAusText("Power Measurement"), 1);
        QCOMPARE(fnc_PrüfartAusText("Drehzahlmessung"), 2);
        QCOMPARE(fnc_PrüfartAusText("Leistungsmessung  "), 0);
        QCOMPARE(fnc_PrüfartAusAnfang("Leistungsmessung  "), 1);
        QCOMPARE(fnc_PrüfartAusAnfang("Power"), 1);
        QCOMPARE(fnc_PrüfartAusAnfang("Speed Measurement"), 2);
        QCOMPARE(fnc_PrüfartAusAnfang("Drehzahl"), 2);
        QCOMPARE(fnc_PrüfartAusAnfang("leistung"), 0);
        QCOMPARE(fnc_PrüfartAusAnfang(""), 0);
    }

    // The missing items, and the order of the checks of a save.
    void saveChecks_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<SchrittFenster>("fenster");
        QTest::addColumn<QString>("drehzahl");
        QTest::addColumn<QString>("leistung");
        QTest::addColumn<QString>("art");
        QTest::addColumn<SchrittBefund>("befund");
        QTest::addColumn<QString>("fehlend");
        const auto N = SchrittFenster::NeuRezept;
        const auto A = SchrittFenster::ÄndRez;
        const auto U = SchrittBefund::Unvollständig;
        QTest::newRow("speed and kind missing") << 1 << N << "" << "100" << "" << U << " die Drehzahl und Prüfart";
        QTest::newRow("all missing") << 1 << N << "" << "" << "" << U << " die Drehzahl, Leistung und Prüfart";
        QTest::newRow("power missing") << 1 << A << "60" << "" << "Drehzahlmessung" << U << " die Leistung";
        QTest::newRow("de: English kind") << 1 << N << "60" << "100" << "Speed Measurement" << U << " die Prüfart";
        QTest::newRow("en: German kind") << 2 << N << "60" << "100" << "Drehzahlmessung" << U << "";
        QTest::newRow("en: complete") << 2 << N << "60" << "100" << "Speed Measurement" << SchrittBefund::Gut << "";
        // A speed left unchecked after a navigation meets its range at the save.
        QTest::newRow("speed out of range") << 1 << N << "150" << "100" << "Drehzahlmessung"
                                            << SchrittBefund::DrehzahlBereich << "";
        QTest::newRow("speed 0 in the new window") << 1 << N << "0" << "100" << "Drehzahlmessung"
                                                   << SchrittBefund::DrehzahlBereich << "";
        QTest::newRow("speed 0 in the change window") << 1 << A << "0" << "100" << "Drehzahlmessung"
                                                      << SchrittBefund::Gut << "";
        QTest::newRow("power no number") << 1 << A << "60" << "x" << "Drehzahlmessung"
                                         << SchrittBefund::LeistungKeineZahl << "";
        QTest::newRow("torque") << 1 << A << "60" << "377" << "Leistungsmessung" << SchrittBefund::Drehmoment << "";
    }
    void saveChecks()
    {
        QFETCH(int, sprache);
        QFETCH(SchrittFenster, fenster);
        QFETCH(QString, drehzahl);
        QFETCH(QString, leistung);
        QFETCH(QString, art);
        QFETCH(SchrittBefund, befund);
        QFETCH(QString, fehlend);
        const SchrittPrüfung p = fnc_SchrittPrüfen({drehzahl, leistung, art}, fenster, sprache);
        QCOMPARE(p.befund, befund);
        QCOMPARE(p.fehlend, fehlend);
    }
    // The numbers a save stores are the numbers the checks read: never a text.
    void acceptedNumbersAreStored()
    {
        // The new window removes the dots: "1.200" is 1200 W, above the range.
        QCOMPARE(fnc_SchrittPrüfen({"55,5", "1.200", "Leistungsmessung"}, SchrittFenster::NeuRezept, 1).befund,
                 SchrittBefund::LeistungBereich);
        // 400 W at 55.5 1/min is 68.9 N m.
        QCOMPARE(fnc_SchrittPrüfen({"55,5", "400", "Leistungsmessung"}, SchrittFenster::NeuRezept, 1).befund,
                 SchrittBefund::Drehmoment);
        const SchrittPrüfung q = fnc_SchrittPrüfen({"55,5", "120,5", "Leistungsmessung"}, SchrittFenster::NeuRezept, 1);
        QCOMPARE(q.befund, SchrittBefund::Gut);
        const int32_t id = rezept("A", tol);
        fnc_SchrittSpeichern(*gDatenbank, SchrittTabelle::Rezepte, id, {1, q.drehzahl, q.leistung, 1});
        QCOMPARE(gDatenbank->scalar("SELECT typeof(Drehzahl) || ' ' || Drehzahl FROM Rezepte").toString(),
                 QString("real 55.5"));
        QCOMPARE(fnc_SchrittZahlText(gDatenbank->scalar("SELECT Leistung FROM Rezepte")), QString("120,5"));
        setzeRegion(englisch());
        QCOMPARE(fnc_SchrittZahlText(gDatenbank->scalar("SELECT Leistung FROM Rezepte")), QString("120.5"));
        QCOMPARE(fnc_SchrittZahlText(1200.0), QString("1200"));
    }

    // A step saved again in the new-recipe window keeps its value in every
    // format: a decimal point is no thousands separator where the format
    // groups with a comma (a copied 50.5 W step stayed 505 W).
    void savedAgainKeepsTheValue_data()
    {
        QTest::addColumn<QLocale>("region");
        QTest::addColumn<QString>("drehzahl");
        QTest::addColumn<QString>("leistung");
        QTest::addColumn<double>("n");
        QTest::addColumn<double>("p");
        QTest::newRow("de") << deutsch() << "55,5" << "50,5" << 55.5 << 50.5;
        QTest::newRow("de grouped") << deutsch() << "55,5" << "1.00" << 55.5 << 100.0;
        QTest::newRow("en") << englisch() << "55.5" << "50.5" << 55.5 << 50.5;
        QTest::newRow("C") << QLocale::c() << "55.5" << "50.5" << 55.5 << 50.5;
    }
    void savedAgainKeepsTheValue()
    {
        QFETCH(QLocale, region);
        QFETCH(QString, drehzahl);
        QFETCH(QString, leistung);
        QFETCH(double, n);
        QFETCH(double, p);
        setzeRegion(region);
        const SchrittPrüfung q = fnc_SchrittPrüfen({drehzahl, leistung, "Leistungsmessung"}, SchrittFenster::NeuRezept, 1);
        QCOMPARE(q.befund, SchrittBefund::Gut);
        QCOMPARE(q.drehzahl, n);
        QCOMPARE(q.leistung, p);
        // What the window shows of the stored value reads back the same.
        QCOMPARE(fnc_SchrittPrüfen({fnc_SchrittZahlText(n), fnc_SchrittZahlText(p), "Leistungsmessung"},
                                   SchrittFenster::NeuRezept, 1).leistung,
                 p);
    }

    // Insert-before from the top, delete from the bottom, in both tables.
    void renumbering_data()
    {
        QTest::addColumn<SchrittTabelle>("tabelle");
        QTest::newRow("Rezepte") << SchrittTabelle::Rezepte;
        QTest::newRow("buffer") << SchrittTabelle::Puffer;
    }
    void renumbering()
    {
        QFETCH(SchrittTabelle, tabelle);
        const QString t = fnc_SchrittTabellenName(tabelle);
        auto& db = *gDatenbank;
        const int32_t id = 7;
        QCOMPARE(fnc_HöchsterSchritt(db, tabelle, id), 0);
        for (int i = 1; i <= 9; ++i)
            QVERIFY(fnc_SchrittSpeichern(db, tabelle, id, {i, double(10 * i), 100, 2}));
        // Step 10 follows step 9 as a number.
        QVERIFY(fnc_SchrittSpeichern(db, tabelle, id, {10, 5, 50, 1}));
        QCOMPARE(fnc_HöchsterSchritt(db, tabelle, id), 10);
        const auto q = fnc_SchrittAbfrage(t, id, 1);
        const Recordset rs = db.openSnapshot(q.sql, q.params);
        rs.rows();
        QCOMPARE(rs.rows().at(9).at(0).toInt(), 10);
        QCOMPARE(rs.rows().at(9).at(3).toString(), QString("Leistungsmessung"));
        QCOMPARE(rs.rows().at(8).at(3).toString(), QString("Drehzahlmessung"));
        // A save of an existing number changes that row.
        QVERIFY(!fnc_SchrittSpeichern(db, tabelle, id, {10, 6, 60, 1}));
        QCOMPARE(schritteVon(t, id).at(9), QString("10:6:60:1"));
        // No gap: the next new number only.
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_SchrittSpeichern(db, tabelle, id, {12, 1, 1, 1}));

        // Insert before step 1: the old steps become 2..11.
        fnc_SchrittEinfügen(db, tabelle, id, {1, 1, 1, 1});
        QStringList s = schritteVon(t, id);
        QCOMPARE(s.size(), 11);
        QCOMPARE(s.at(0), QString("1:1:1:1"));
        QCOMPARE(s.at(1), QString("2:10:100:2"));
        QCOMPARE(s.at(10), QString("11:6:60:1"));
        // Delete step 2: 3..11 become 2..10.
        QCOMPARE(fnc_SchrittLöschen(db, tabelle, id, 2), 11);
        s = schritteVon(t, id);
        QCOMPARE(s.size(), 10);
        QCOMPARE(s.at(1), QString("2:20:100:2"));
        QCOMPARE(s.at(9), QString("10:6:60:1"));
        // Delete the last, insert at the end (after a new-step number).
        fnc_SchrittLöschen(db, tabelle, id, 10);
        fnc_SchrittEinfügen(db, tabelle, id, {10, 7, 70, 2});
        QCOMPARE(schritteVon(t, id).last(), QString("10:7:70:2"));
        for (int i = 0; i < 10; ++i)
            QVERIFY(schritteVon(t, id).at(i).startsWith(QString::number(i + 1) + ":"));
    }
    // A renumbering that fails half-way leaves every step as it was.
    void renumberingAllOrNothing()
    {
        auto& db = *gDatenbank;
        const int32_t id = rezept("A", tol, {{60, 100, 1}, {70, 100, 2}, {80, 100, 2}, {90, 100, 1}});
        const QStringList vorher = schritteVon("Rezepte", id);
        db.failStatementsContaining("SET Prüfschritt", 3000, 3);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_SchrittEinfügen(db, SchrittTabelle::Rezepte, id, {1, 1, 1, 1}));
        QCOMPARE(schritteVon("Rezepte", id), vorher);
        db.failStatementsContaining("SET Prüfschritt", 3000, 2);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_SchrittLöschen(db, SchrittTabelle::Rezepte, id, 1));
        QCOMPARE(schritteVon("Rezepte", id), vorher);
        db.failStatementsContaining("INSERT INTO \"Rezepte\"", 3000);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_SchrittEinfügen(db, SchrittTabelle::Rezepte, id, {2, 1, 1, 1}));
        QCOMPARE(schritteVon("Rezepte", id), vorher);
        db.failStatementsContaining(QString());
    }

    // The buffer holds the one recipe: the fill empties it, the commit takes
    // only that recipe's rows, a failing commit changes nothing.
    void editBuffer()
    {
        auto& db = *gDatenbank;
        const int32_t a = rezept("A", tol, {{60, 100, 1}, {70, 0, 2}});
        const int32_t b = rezept("B", tol, {{30, 50, 2}});
        // A row left behind by an earlier opening goes with the fill.
        db.execute("INSERT INTO ÄndRez_temp (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart) VALUES (99, 1, 1, 1, '1')");
        fnc_PufferFüllen(db, a);
        QCOMPARE(anzahl("SELECT count(*) FROM ÄndRez_temp"), 2);
        QCOMPARE(schritteVon("ÄndRez_temp", a), schritteVon("Rezepte", a));
        QVERIFY(anzahl("SELECT count(*) FROM ÄndRez_temp WHERE SSCode IS NULL AND MessSchritte IS NULL") == 2);

        // A foreign row in the buffer never reaches Rezepte.
        db.execute("INSERT INTO ÄndRez_temp (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart) VALUES (?1, 2, 1, 1, '1')", {b});
        fnc_SchrittSpeichern(db, SchrittTabelle::Puffer, a, {3, 80, 200, 1});
        // A failing commit leaves the steps as they were, and the buffer too.
        const QStringList vorher = schritteVon("Rezepte", a);
        db.failStatementsContaining("DELETE FROM ÄndRez_temp", 3000);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_PufferÜbernehmen(db, a));
        db.failStatementsContaining(QString());
        QCOMPARE(schritteVon("Rezepte", a), vorher);
        QCOMPARE(anzahl("SELECT count(*) FROM ÄndRez_temp"), 4);

        fnc_PufferÜbernehmen(db, a);
        QCOMPARE(schritteVon("Rezepte", a), QStringList({"1:60:100:1", "2:70:0:2", "3:80:200:1"}));
        QCOMPARE(schritteVon("Rezepte", b), QStringList({"1:30:50:2"}));
        QCOMPARE(anzahl("SELECT count(*) FROM ÄndRez_temp"), 0);

        fnc_PufferFüllen(db, b);
        fnc_SchrittLöschen(db, SchrittTabelle::Puffer, b, 1);
        fnc_PufferVerwerfen(db);
        QCOMPARE(anzahl("SELECT count(*) FROM ÄndRez_temp"), 0);
        QCOMPARE(schritteVon("Rezepte", b), QStringList({"1:30:50:2"}));
    }

    // Copy: numbers, speeds and powers kept, power stays power, every other
    // kind becomes speed; all or none; never into a recipe with steps.
    void copySteps()
    {
        auto& db = *gDatenbank;
        const int32_t q = rezept("Quelle", tol, {{60, 100, 1}, {70, 0, 2}, {80, 50, 0}, {90, 200, 1}});
        const int32_t z = rezept("Ziel", tol);
        db.failStatementsContaining("INSERT INTO Rezepte", 3000);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_SchritteKopieren(db, q, z));
        db.failStatementsContaining(QString());
        QCOMPARE(schritteVon("Rezepte", z).size(), 0);
        QCOMPARE(fnc_SchritteKopieren(db, q, z), 4);
        QCOMPARE(schritteVon("Rezepte", z), QStringList({"1:60:100:1", "2:70:0:2", "3:80:50:2", "4:90:200:1"}));
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_SchritteKopieren(db, q, z));
        QCOMPARE(schritteVon("Rezepte", z).size(), 4);
    }

    // Headers: unique names as names compare, the join with the tolerance,
    // the exact tolerance lookup, and the removal steps first, all or none.
    void headers()
    {
        auto& db = *gDatenbank;
        const int32_t t2 = toleranz("ohne Toleranz", "Leistung");
        const int32_t a = rezept("Ölprüfung", t2, {{60, 100, 1}});
        QVERIFY(fnc_RezeptNameVorhanden(db, "ÖLPRÜFUNG"));
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_RezeptKopfEinfügen(db, "ölprüfung", tol));
        const auto k = fnc_RezeptKopf(db, "Ölprüfung");
        QVERIFY(k.has_value());
        QCOMPARE(k->rezeptID, a);
        QCOMPARE(k->toleranzID, t2);
        QCOMPARE(k->bezeichnung, QString("ohne Toleranz"));
        QCOMPARE(k->messverfahren, QString("Leistung"));
        QCOMPARE(fnc_ToleranzIDVon(db, "ohne Toleranz"), std::optional<int32_t>(t2));
        QVERIFY(!fnc_ToleranzIDVon(db, "OHNE TOLERANZ").has_value());
        QVERIFY(!fnc_ToleranzIDVon(db, "Without Tolerance").has_value());
        // A header whose tolerance is gone is listed, but not shown.
        const int32_t b = rezept("Waise", 999);
        QVERIFY(fnc_RezeptNamen(db).contains("Waise"));
        QVERIFY(!fnc_RezeptKopf(db, "Waise").has_value());

        db.failStatementsContaining("DELETE FROM Rezeptnamen", 3000);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_RezeptLöschen(db, a));
        db.failStatementsContaining(QString());
        QCOMPARE(schritteVon("Rezepte", a).size(), 1);
        fnc_RezeptLöschen(db, a);
        QCOMPARE(schritteVon("Rezepte", a).size(), 0);
        QCOMPARE(fnc_RezeptNamen(db), QStringList({"Waise"}));
        QCOMPARE(fnc_RezeptAnzahl(db), 1);
        Q_UNUSED(b);
    }

    // Cancel of the new-recipe window in the step phase: when it asks, and what it does.
    void cancelDecision_data()
    {
        QTest::addColumn<bool>("mitSchritten");
        QTest::addColumn<bool>("felderLeer");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<bool>("fragt");
        QTest::addColumn<int>("was");
        const int S = int(NeuAbbruch::Schließen), L = int(NeuAbbruch::RezeptLöschen),
                  K = int(NeuAbbruch::SchrittSpeichern);
        QTest::newRow("no steps, empty fields") << false << true << false << false << L;
        QTest::newRow("no steps, input, Yes") << false << false << true << true << L;
        QTest::newRow("no steps, input, No") << false << false << false << true << K;
        QTest::newRow("steps, empty fields, Yes") << true << true << true << true << L;
        QTest::newRow("steps, empty fields, No") << true << true << false << true << S;
        QTest::newRow("steps, input, Yes") << true << false << true << true << L;
        QTest::newRow("steps, input, No") << true << false << false << true << K;
    }
    void cancelDecision()
    {
        QFETCH(bool, mitSchritten);
        QFETCH(bool, felderLeer);
        QFETCH(bool, ja);
        QFETCH(bool, fragt);
        QFETCH(int, was);
        QCOMPARE(fnc_NeuAbbruchFragt(mitSchritten, felderLeer), fragt);
        QCOMPARE(int(fnc_NeuAbbruch(mitSchritten, felderLeer, ja)), was);
    }

    // The list offers OK, change and delete only for the recipe it shows.
    void listOffers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<bool>("an");
        QTest::newRow("the shown name") << "Ölprüfung" << "Ölprüfung" << true;
        QTest::newRow("typed in other case") << "ÖLPRÜFUNG" << "Ölprüfung" << true;
        QTest::newRow("another name") << "Ölprüfun" << "Ölprüfung" << false;
        QTest::newRow("nothing shown") << "Ölprüfung" << "" << false;
        QTest::newRow("empty text") << "" << "Ölprüfung" << false;
    }
    void listOffers()
    {
        QFETCH(QString, text);
        QFETCH(QString, gezeigt);
        QFETCH(bool, an);
        QCOMPARE(fnc_ListeBietetAn(text, gezeigt), an);
    }

    // The grid statement in the languages; none for another language.
    void stepStatement()
    {
        const int32_t a = rezept("A", tol, {{60, 100, 1}, {70, 0, 0}});
        const auto q = fnc_SchrittAbfrage("Rezepte", a, 2, "Messart", true);
        const Recordset rs = gDatenbank->openSnapshot(q.sql, q.params);
        QCOMPARE(rs.fieldNames(), QStringList({"Prüfschritt", "Drehzahl", "Leistung", "Messart"}));
        QCOMPARE(rs.rows().at(0).at(3).toString(), QString("Power Measurement  "));
        QCOMPARE(rs.rows().at(1).at(3).toString(), QString("Speed Measurement  "));
        QVERIFY(fnc_SchrittAbfrage("Rezepte", a, 3).sql.isEmpty());
        QCOMPARE(gDatenbank->openSnapshot(fnc_SchrittAbfrage("ÄndRez_temp", a, 1, "Messwerte").sql,
                                          fnc_SchrittAbfrage("ÄndRez_temp", a, 1, "Messwerte").params)
                     .fieldNames().last(),
                 QString("Messwerte"));
    }
};

QTEST_GUILESS_MAIN(TestRezepte)
#include "tst_recipes.moc"
