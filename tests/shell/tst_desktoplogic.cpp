// The main window's decisions without a window: command availability, the
// lever-arm due date and bar, the next-step codes, the test-start decision,
// the serial-number reply, and the load of the calibration tables by position.
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "shell/availability.h"
#include "shell/desktoplogic.h"
#include "shell/schema.h"
#include "kernel/state.h"
#include "support/testsupport.h"
#include <QtTest>

// Registering both enums as metatypes lets them serve as columns of the data tables and be
// compared by QTEST.
Q_DECLARE_METATYPE(DesktopSchritt)
Q_DECLARE_METATYPE(TestStartWeg)

class TestDesktopLogik : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    // Dates in these tests are shown in the German short date format.
    void init()
    {
        // Each test gets a fresh environment; the load tests below open their databases under
        // env->pfad.
        env = std::make_unique<TestUmgebung>();
        // The expected text "31.05.2031" in normalNeuesteZeile depends on this locale being set
        // before the test runs.
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
    }
    void cleanup()
    {
        // Undoing the locale here keeps it from carrying over to whatever runs after this test.
        fnc_ResetRegionalLocale();
        env.reset();
    }

    // ---- Availability ---------------------------------------------------------------
    void freigabe_data()
    {
        // The first three columns are the main window's selections; the last three are the
        // expected enabled states.
        QTest::addColumn<QString>("kunde");
        QTest::addColumn<QString>("gerätID");
        QTest::addColumn<QString>("rezept");
        QTest::addColumn<bool>("gerät");
        QTest::addColumn<bool>("prot");   // safety check and blood pressure
        QTest::addColumn<bool>("messen");
        // The rows show a chain: the device command needs a customer, the protocols need a
        // customer and a device ID, and measuring needs all three, with the recipe.
        QTest::newRow("nichts gewählt") << "" << "" << "" << false << false << false;
        QTest::newRow("nur Kunde") << "Meier" << "" << "" << true << false << false;
        QTest::newRow("Kunde und Gerät") << "Meier" << "ID-1" << "" << true << true << false;
        QTest::newRow("alles") << "Meier" << "ID-1" << "R1" << true << true << true;
        QTest::newRow("Kunde und Rezept, kein Gerät") << "Meier" << "" << "R1" << true << false << false;
        // A device and recipe left over after the customer was emptied do not
        // allow a test or a protocol without a customer.
        QTest::newRow("Gerät und Rezept ohne Kunde") << "" << "ID-1" << "R1" << false << false << false;
        // Emptiness is judged on the raw string, so a single blank counts as a selection in every
        // field.
        QTest::newRow("ein Blank ist ein Text") << " " << " " << " " << true << true << true;
    }
    void freigabe()
    {
        QFETCH(QString, kunde);
        QFETCH(QString, gerätID);
        QFETCH(QString, rezept);
        // The second field is always "Typ", so only the customer, device ID and recipe vary
        // between rows.
        const DesktopFreigabe f = fnc_DesktopFreigabe({kunde, QStringLiteral("Typ"), gerätID, rezept});
        QTEST(f.gerät, "gerät");
        // The safety check and the blood-pressure command share the "prot" column because the rule
        // gives them the same state.
        QTEST(f.secControl, "prot");
        QTEST(f.blutdruck, "prot");
        QTEST(f.messen, "messen");
    }

    // ---- Lever-arm due date and bar ----------------------------------------------------
    void hebelarm_data()
    {
        QTest::addColumn<QDate>("kalibriert");
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QDate>("fällig");
        QTest::addColumn<int>("periode");
        QTest::addColumn<float>("wert");
        QTest::addColumn<bool>("überfällig");
        const QDate k(2024, 1, 1);   // + 6 months = 1 Jul 2024, 182 days
        // Jan 1 to Apr 1 2024 is 31 + 29 + 31 = 91 days, and the period Jan 1 to Jul 1 is 182, so
        // the bar is 91 * 100 / 182 = 50.
        QTest::newRow("Hälfte: 91 von 182 Tagen") << k << QDate(2024, 4, 1) << QDate(2024, 7, 1) << 182 << 50.0f << false;
        QTest::newRow("am Kalibriertag") << k << k << QDate(2024, 7, 1) << 182 << 0.0f << false;
        // A "today" before the calibration date gives 0, not a negative bar.
        QTest::newRow("Kalibrierung in der Zukunft") << k << QDate(2023, 12, 1) << QDate(2024, 7, 1) << 182 << 0.0f << false;
        // On the due date itself the bar is full, but the calibration is overdue only from the
        // next day on.
        QTest::newRow("am Fälligkeitstag") << k << QDate(2024, 7, 1) << QDate(2024, 7, 1) << 182 << 100.0f << false;
        QTest::newRow("einen Tag überfällig") << k << QDate(2024, 7, 2) << QDate(2024, 7, 1) << 182 << 100.0f << true;
        // 1900 is not a leap year, so the period is 181 days; the bar stays capped at 100 however
        // late it is.
        QTest::newRow("Jahrzehnte überfällig") << QDate(1900, 1, 1) << QDate(2024, 7, 2) << QDate(1900, 7, 1) << 181
                                               << 100.0f << true;
        // Month ends: 31 Aug + 6 months is the last day of February.
        QTest::newRow("31. August, Schaltjahr") << QDate(2023, 8, 31) << QDate(2023, 11, 30) << QDate(2024, 2, 29) << 182
                                                << float(91 * 100.0 / 182) << false;
        // Aug 31 2024 plus six months is clamped to Feb 28 2025, a 181-day period, and Mar 1 is
        // one day past it.
        QTest::newRow("31. August, kein Schaltjahr") << QDate(2024, 8, 31) << QDate(2025, 3, 1) << QDate(2025, 2, 28)
                                                     << 181 << 100.0f << true;
        // Mar 31 plus six months is Sep 30, a period of 183 days; Mar 31 to Jun 30 is 30 + 31 + 30
        // = 91 days elapsed.
        QTest::newRow("31. März -> 30. September") << QDate(2024, 3, 31) << QDate(2024, 6, 30) << QDate(2024, 9, 30)
                                                   << 183 << float(91 * 100.0 / 183) << false;
    }
    void hebelarm()
    {
        QFETCH(QDate, kalibriert);
        QFETCH(QDate, heute);
        const HebelarmStand s = fnc_HebelarmStand(kalibriert, heute);
        QTEST(s.fällig, "fällig");
        QTEST(s.periode, "periode");
        QTEST(s.wert, "wert");
        QTEST(s.überfällig, "überfällig");
        // This holds for every row: the elapsed days are clamped into 0..period, as the early and
        // the overdue rows need.
        QVERIFY(s.vergangen >= 0 && s.vergangen <= s.periode);
    }
    void hebelarmOhneDatum()
    {
        // A null calibration date yields no due date, an empty bar and no overdue flag, rather
        // than an error.
        const HebelarmStand s = fnc_HebelarmStand(QDate(), QDate(2024, 1, 1));
        QVERIFY(!s.fällig.isValid());
        QCOMPARE(s.wert, 0.0f);
        QVERIFY(!s.überfällig);
    }

    // ---- Next-step codes ------------------------------------------------------------------
    void nächsterSchritt_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<DesktopSchritt>("schritt");
        // Only codes 2 to 6 name a step; 0, 1, 7 and -1 all give Keiner.
        QTest::newRow("0") << 0 << DesktopSchritt::Keiner;
        QTest::newRow("1") << 1 << DesktopSchritt::Keiner;
        QTest::newRow("2 Gerät") << 2 << DesktopSchritt::Gerät;
        QTest::newRow("3 Rezept") << 3 << DesktopSchritt::Rezept;
        QTest::newRow("4 statische Korrektur") << 4 << DesktopSchritt::StatMessen;
        QTest::newRow("5 Messen") << 5 << DesktopSchritt::Messen;
        QTest::newRow("6 Bericht") << 6 << DesktopSchritt::Bericht;
        QTest::newRow("7") << 7 << DesktopSchritt::Keiner;
        QTest::newRow("-1") << -1 << DesktopSchritt::Keiner;
    }
    void nächsterSchritt()
    {
        QFETCH(int, code);
        // The code is passed by reference and consumed: the call zeroes it, even for codes that
        // name no step.
        QTEST(fnc_NächsterSchrittNehmen(code), "schritt");
        QCOMPARE(code, 0);
        // Because the code was zeroed, a second call gives Keiner, so a step is taken at most
        // once.
        QCOMPARE(fnc_NächsterSchrittNehmen(code), DesktopSchritt::Keiner);   // runs once
    }

    // ---- Test start ----------------------------------------------------------------------------
    void testStart_data()
    {
        // Per the row names, eingelaufen is -1 for run in and 0 for not; richtung 0 means none, 1
        // right and 2 left.
        QTest::addColumn<int>("eingelaufen");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("frage");
        QTest::addColumn<bool>("warnung");
        QTest::addColumn<TestStartWeg>("weg");
        using W = TestStartWeg;
        // The answer is a message-box reply code, fed in rather than asked, so the decision runs
        // without a box.
        const int J = mb::Yes, N = mb::No;
        // Run in: no question.
        QTest::newRow("eingelaufen, rechts") << -1 << 1 << 1 << J << false << false << W::StatMessen;
        QTest::newRow("eingelaufen, links, englisch") << -1 << 2 << 2 << N << false << false << W::StatMessen;
        // Run in, but the direction was cancelled afterwards: no start without one.
        QTest::newRow("eingelaufen, keine Richtung") << -1 << 0 << 1 << J << false << true << W::Drehrichtung;
        QTest::newRow("eingelaufen, keine Richtung, Sprache 3") << -1 << 0 << 3 << J << false << false << W::Drehrichtung;
        // Not run in: the question decides.
        QTest::newRow("nicht eingelaufen, Ja, rechts") << 0 << 1 << 1 << J << true << false << W::StatMessen;
        // A No cancels before the direction is looked at, so row 154 cancels too, even without a
        // direction.
        QTest::newRow("nicht eingelaufen, Nein") << 0 << 1 << 1 << N << true << false << W::Abbrechen;
        QTest::newRow("nicht eingelaufen, Nein, keine Richtung") << 0 << 0 << 2 << N << true << false << W::Abbrechen;
        QTest::newRow("nicht eingelaufen, Ja, keine Richtung") << 0 << 0 << 1 << J << true << true << W::Drehrichtung;
        QTest::newRow("nicht eingelaufen, Ja, keine Richtung, englisch") << 0 << 0 << 2 << J << true << true
                                                                         << W::Drehrichtung;
        // No language: no question (counts as Yes), no warning.
        QTest::newRow("Sprache 3, rechts") << 0 << 1 << 3 << N << false << false << W::StatMessen;
        QTest::newRow("Sprache 0, keine Richtung") << 0 << 0 << 0 << N << false << false << W::Drehrichtung;
    }
    void testStart()
    {
        QFETCH(int, eingelaufen);
        QFETCH(int, richtung);
        QFETCH(int, sprache);
        QFETCH(int, antwort);
        // e.frage says whether the question would be asked; antwort counts only then, as the
        // run-in rows show.
        const TestStartEntscheidung e = fnc_TestStartEntscheiden(eingelaufen, richtung, sprache, antwort);
        QTEST(e.frage, "frage");
        QTEST(e.warnung, "warnung");
        QTEST(e.weg, "weg");
    }

    // ---- Serial-number reply -------------------------------------------------------------------
    void seriennummer_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("schlicht") << QByteArray("TN-20417") << "TN-20417";
        // Trailing CR and LF are stripped from the device's reply.
        QTest::newRow("mit Zeilenende") << QByteArray("TN-20417\r\n") << "TN-20417";
        // Only the outer blanks go; the inner one stays.
        QTest::newRow("Blank innen bleibt") << QByteArray(" AB 12 ") << "AB 12";
        // The byte is decoded as Latin-1, so it becomes a single QString character.
        QTest::newRow("Latin-1") << QByteArray("N\xe4-1") << QString::fromUtf8("Nä-1");
        QTest::newRow("leer") << QByteArray() << "";
        // A reply of only a line end gives an empty number, like an empty reply.
        QTest::newRow("nur Zeilenende") << QByteArray("\r") << "";
        // The explicit length puts the NUL inside the array; the parser drops it.
        QTest::newRow("NUL") << QByteArray("X1\0", 3) << "X1";
    }
    void seriennummer()
    {
        QFETCH(QByteArray, antwort);
        QTEST(fnc_SeriennummerAusAntwort(antwort), "nummer");
    }

    // ---- Load steps ------------------------------------------------------------------------------
    void schritte()
    {
        QStringList lauf;
        // The steps run in order; an AppError 3265 is passed over and the next step runs, while
        // 3021 stops the run and is returned, so step 5 never runs.
        auto e = fnc_SchritteAusführen({
            [&] { lauf << "1"; },
            [&] { lauf << "2"; throw AppError(3265, "Item not found in this collection."); },
            [&] { lauf << "3"; },
            [&] { lauf << "4"; throw AppError(3021, "No current record."); },
            [&] { lauf << "5"; },
        });
        QCOMPARE(lauf, QStringList({"1", "2", "3", "4"}));
        QVERIFY(e);
        QCOMPARE(e->nummer(), 3021);
        // A run whose only error is 3265 returns no error at all.
        QVERIFY(!fnc_SchritteAusführen({[] {}, [] { throw AppError(3265, "x"); }}));
    }

    // The newest row is the one with the highest id, not the last stored.
    void normalNeuesteZeile()
    {
        auto db = Datenbank::open(env->pfad("n.mdb"), true);
        fnc_SchemaAnwenden(*db);
        // The values are bound by position across all fourteen columns; ?8 and ?9 land in the last
        // two, which feed gGrenzwStreubreite and gAnzahlStreu.
        const QString ins = "INSERT INTO Normalkalibrierdaten VALUES (?1,?2,?3,'2020-01-01',?4,'K',?5,?6,?7,1,1,'H',?8,?9)";
        // Id 7 is stored before id 3, so choosing by highest id, not by insertion order, picks
        // "S7".
        db->execute(ins, {7, "S7", "Neu", "2031-05-31", 1.5, 2.5, 3.5, 0.05, 20});
        db->execute(ins, {3, "S3", "Alt", "2022-01-01", 9.0, 9.0, 9.0, 9.0, 9});
        QVERIFY(fnc_NormalkalibrierdatenLaden(*db));
        QCOMPARE(gNormalSerienNr, QString("S7"));
        QCOMPARE(gNormal, QString("Neu"));
        QCOMPARE(fnc_KalibriertBisText(), QString("31.05.2031"));
        QCOMPARE(gOffset, 1.5);
        QCOMPARE(gGain_R, 2.5);
        QCOMPARE(gGain_L, 3.5);
        QCOMPARE(gGrenzwStreubreite, 0.05);
        QCOMPARE(gAnzahlStreu, 20);
        // By serial number: the newest row of that number; position 1 is not read.
        gNormalSerienNr = "S3";
        QVERIFY(fnc_NormalkalibrierdatenLaden(*db, QString("S3")));
        QCOMPARE(gNormal, QString("Alt"));
        QCOMPARE(gAnzahlStreu, 9);
        // An unknown serial returns false and leaves the globals as they were, so gNormal is still
        // "Alt".
        QVERIFY(!fnc_NormalkalibrierdatenLaden(*db, QString("S9")));
        QCOMPARE(gNormal, QString("Alt"));
    }

    void normalFehler()
    {
        auto db = Datenbank::open(env->pfad("n.mdb"), true);
        // Twelve columns: positions 12 and 13 are missing and keep their values.
        db->execute("CREATE TABLE Normalkalibrierdaten (NK_ID INTEGER PRIMARY KEY, SerienNr, Normal, kalibriertVon,"
                    " kalibriertBis, KalScheinNr, Offset, Gain_R, Gain_L, VK1_R, VK1_L, HebelarmNr)");
        db->execute("INSERT INTO Normalkalibrierdaten VALUES (1,'S','N',NULL,NULL,'K',1,2,3,1,1,'H')");
        // Presetting these shows that a table lacking the last two positions leaves them
        // untouched.
        gGrenzwStreubreite = 0.7;
        gAnzahlStreu = 11;
        QVERIFY(fnc_NormalkalibrierdatenLaden(*db));
        QCOMPARE(gNormalSerienNr, QString("S"));
        QCOMPARE(gGain_L, 3.0);
        QCOMPARE(gGrenzwStreubreite, 0.7);
        QCOMPARE(gAnzahlStreu, 11);
        // A null kalibriertBis gives an empty text rather than an error.
        QCOMPARE(fnc_KalibriertBisText(), QString());
        // A Null where a number is read stops at that field.
        db->execute("UPDATE Normalkalibrierdaten SET Gain_R = NULL, Offset = 4");
        try {
            fnc_NormalkalibrierdatenLaden(*db);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.nummer(), 94);
        }
        // Fields are assigned in column order: Offset already holds the new 4, while Gain_L, after
        // the failing field, keeps 3.
        QCOMPARE(gOffset, 4.0);
        QCOMPARE(gGain_L, 3.0);
    }

    void hebelarmLaden()
    {
        auto db = Datenbank::open(env->pfad("h.mdb"), true);
        fnc_SchemaAnwenden(*db);
        // An empty table returns false and leaves the calibration date invalid.
        QVERIFY(!fnc_HebelarmkalibrierungLaden(*db));
        QVERIFY(!gHebelarmKalDatum.isValid());
        db->execute("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Prdatum) VALUES (5, 'A', '2024-08-31 10:00:00')");
        db->execute("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Prdatum) VALUES (2, 'B', '2025-01-01 10:00:00')");
        QVERIFY(fnc_HebelarmkalibrierungLaden(*db));
        // The row with id 5 wins over id 2 despite its earlier date, and the time of day is
        // dropped.
        QCOMPARE(gHebelarmKalDatum, QDate(2024, 8, 31));
        // Aug 31 2024 plus six months is clamped to the last day of February 2025.
        QCOMPARE(gHebelarmKalFällig, QDate(2025, 2, 28));
        // Without a date column value the insert fills it with now.
        db->execute("INSERT INTO Hebelarmkalibrierung (Prüfer) VALUES ('C')");
        // The new row's date becomes today only if its automatic id is above 5, so this row must
        // be the one chosen.
        QVERIFY(fnc_HebelarmkalibrierungLaden(*db));
        QCOMPARE(gHebelarmKalDatum, QDate::currentDate());
        db->execute("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Prdatum) VALUES (99, 'D', NULL)");
        try {
            fnc_HebelarmkalibrierungLaden(*db);
            QFAIL("no error");
        } catch (const AppError& e) {
            // A null date raises error 94, the same as a null number in the other table.
            QCOMPARE(e.nummer(), 94);
        }
        db->execute("UPDATE Hebelarmkalibrierung SET Prdatum = 'gestern' WHERE ID = 99");
        try {
            fnc_HebelarmkalibrierungLaden(*db);
            QFAIL("no error");
        } catch (const AppError& e) {
            // A date text that cannot be read raises error 13 instead.
            QCOMPARE(e.nummer(), 13);
        }
    }
};

// No widgets are created here, so the tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestDesktopLogik)
#include "tst_desktoplogic.moc"
