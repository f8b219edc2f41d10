// The final inspection's data side against a real database file: the pattern
// match of the recipe search, the load command of the running-in and the
// step code, the field rules of the recipe windows, the header saved and
// overwritten per serial number, the recipe choice and its used-last mark,
// the edit buffer's commit and discard, and the report buffer.
#include "inspection/endpruef.h"
#include "inspection/schema_inspection.h"
#include "kernel/state.h"
#include "platform/likemuster.h"
#include "platform/numbers.h"
#include "recipes/ep_rezepte.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "support/testsupport.h"
#include <QtTest>

Q_DECLARE_METATYPE(EPBefund)
Q_DECLARE_METATYPE(EPFenster)

namespace {
int32_t epRezept(const QString& name, const QString& klasse, int schritte = 0, int letzter = 0)
{
    const int32_t id = fnc_EPRezeptKopfEinfügen(*gDatenbank, name, klasse);
    gDatenbank->execute("UPDATE EP_Rezeptnamen SET LetzterAufruf = ?1 WHERE RezeptID = ?2", {letzter, id});
    for (int k = 1; k <= schritte; ++k)
        fnc_EPSchrittSchreiben(*gDatenbank, id,
                               EPSchritt{k, "60", QString::number(50 * k), fnc_BuildSSCode(QString::number(50 * k)), "5"});
    return id;
}

QStringList schritte(const QString& tabelle, int32_t id)
{
    QStringList l;
    const Recordset rs = gDatenbank->openSnapshot(
        QString("SELECT Prüfschritt, Drehzahl, Leistung, Prüfart, SSCode, MessSchritte FROM %1 WHERE RezeptID = ?1"
                " ORDER BY CAST(Prüfschritt AS INTEGER)").arg(tabelle),
        {id});
    for (const auto& z : rs.rows()) {
        QStringList t;
        for (const auto& v : z)
            t << v.toString();
        l << t.join(':');
    }
    return l;
}

EPKopf kopf(const QString& serienNr)
{
    EPKopf k{serienNr, "Anna", "März 2027", "15.03.2025", "MK 1", "Praxis O'Neill", "Ergo X", {}};
    k.zusatz.text[3] = "0";        // auf0
    k.zusatz.text[10] = "3,5";     // Ablassrate
    return k;
}
}  // namespace

class TestFinalInspection : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        QCOMPARE(fnc_OpenDatabase(), 0);
        gSprache = 1;
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
    }
    void cleanup()
    {
        fnc_SetRegionalLocale(QLocale::c());
        fnc_CloseDatabase();
        env.reset();
    }

    // The classic LIKE on names: wildcards, digits, sets and ranges, case
    // ignored; a name equal to the text always matches itself.
    void patterns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<bool>("passt");
        QTest::newRow("equal, other case") << "Endprüfung A" << "endPRÜFUNG a" << true;
        QTest::newRow("star") << "Endprüfung A" << "End*" << true;
        QTest::newRow("star in the middle") << "Endprüfung A" << "E*g A" << true;
        QTest::newRow("star only") << "x" << "*" << true;
        QTest::newRow("prefix only is no match") << "Endprüfung A" << "End" << false;
        QTest::newRow("question mark") << "Typ 7" << "Typ ?" << true;
        QTest::newRow("question mark needs a character") << "Typ " << "Typ ?" << false;
        QTest::newRow("number sign") << "Typ 7" << "Typ #" << true;
        QTest::newRow("number sign no letter") << "Typ A" << "Typ #" << false;
        QTest::newRow("set") << "Typ B" << "Typ [ABC]" << true;
        QTest::newRow("range, other case") << "Typ b" << "Typ [A-C]" << true;
        QTest::newRow("negated set") << "Typ D" << "Typ [!A-C]" << true;
        QTest::newRow("negated set excludes") << "Typ B" << "Typ [!A-C]" << false;
        QTest::newRow("bracketed star is literal") << "Typ *" << "Typ [*]" << true;
        QTest::newRow("bracketed star not a wildcard") << "Typ x" << "Typ [*]" << false;
        QTest::newRow("name with brackets finds itself") << "Rad [neu] #2" << "Rad [neu] #2" << true;
        QTest::newRow("unclosed bracket") << "Typ [" << "Typ [A" << false;
        QTest::newRow("umlaut case") << "ÖLRAD" << "öl*" << true;
    }
    void patterns()
    {
        QFETCH(QString, name);
        QFETCH(QString, muster);
        QFETCH(bool, passt);
        QCOMPARE(fnc_PasstMuster(name, muster), passt);
    }

    // The running-in load: the watts rounded (halves away from zero), three
    // digits, 0 W for nothing or more than three digits.
    void loadCommands_data()
    {
        QTest::addColumn<double>("watt");
        QTest::addColumn<QString>("befehl");
        QTest::newRow("0 W") << 0.0 << "W000[13]";
        QTest::newRow("5 W") << 5.0 << "W005[13]";
        QTest::newRow("7.4 W") << 7.4 << "W007[13]";
        QTest::newRow("75 W") << 75.0 << "W075[13]";
        QTest::newRow("99.6 W") << 99.6 << "W100[13]";
        QTest::newRow("120 W") << 120.0 << "W120[13]";
        QTest::newRow("1000 W") << 1000.0 << "W000[13]";
    }
    void loadCommands()
    {
        QFETCH(double, watt);
        QFETCH(QString, befehl);
        QCOMPARE(fnc_FormatLeistungBefehl(fnc_EinlaufLastText(watt)), befehl);
    }

    // A step's code from the power text, and which power texts the recipe
    // windows accept: only those that give a code.
    void codeRule_data()
    {
        QTest::addColumn<QString>("leistung");
        QTest::addColumn<QString>("code");
        QTest::addColumn<EPBefund>("befund");
        QTest::newRow("0") << "0" << "W000[13]" << EPBefund::Gut;
        QTest::newRow("5") << "5" << "W005[13]" << EPBefund::Gut;
        QTest::newRow("50") << "50" << "W050[13]" << EPBefund::Gut;
        QTest::newRow("800") << "800" << "W800[13]" << EPBefund::Gut;
        QTest::newRow("801") << "801" << "W801[13]" << EPBefund::Bereich;
        QTest::newRow("fraction") << "1,5" << "W1,5[13]" << EPBefund::Bereich;
        QTest::newRow("four digits") << "0080" << "" << EPBefund::Bereich;
        QTest::newRow("1000") << "1000" << "" << EPBefund::Bereich;
        QTest::newRow("empty") << "" << "" << EPBefund::Leer;
        QTest::newRow("letters") << "abc" << "Wabc[13]" << EPBefund::KeineZahl;
    }
    void codeRule()
    {
        QFETCH(QString, leistung);
        QFETCH(QString, code);
        QFETCH(EPBefund, befund);
        QCOMPARE(fnc_BuildSSCode(leistung), code);
        QCOMPARE(fnc_EPLeistungBefund(leistung), befund);
    }

    // Speed limits of the two windows, readings per step, torque at 70 N m.
    void fieldRules_data()
    {
        QTest::addColumn<EPFenster>("fenster");
        QTest::addColumn<QString>("drehzahl");
        QTest::addColumn<EPBefund>("befund");
        const auto A = EPFenster::ÄndRez, N = EPFenster::NeuRezept;
        QTest::newRow("change 0") << A << "0" << EPBefund::Gut;
        QTest::newRow("new 0") << N << "0" << EPBefund::Bereich;
        QTest::newRow("change 130") << A << "130" << EPBefund::Gut;
        QTest::newRow("new 131") << N << "131" << EPBefund::Bereich;
        QTest::newRow("change 62,5") << A << "62,5" << EPBefund::Gut;
        QTest::newRow("change abc") << A << "abc" << EPBefund::KeineZahl;
    }
    void fieldRules()
    {
        QFETCH(EPFenster, fenster);
        QFETCH(QString, drehzahl);
        QFETCH(EPBefund, befund);
        QCOMPARE(fnc_EPDrehzahlBefund(drehzahl, fenster), befund);
    }
    void torqueAndReadings()
    {
        QVERIFY(fnc_EPDrehmomentZulässig("60", "439"));
        QVERIFY(!fnc_EPDrehmomentZulässig("60", "440"));
        QVERIFY(fnc_EPDrehmomentZulässig("0", "800"));
        QVERIFY(!fnc_EPDrehmomentZulässig("62,5", "460"));   // 70.3 N m
        QCOMPARE(fnc_EPMessSchritteBefund("0"), EPBefund::Bereich);
        QCOMPARE(fnc_EPMessSchritteBefund("abc"), EPBefund::KeineZahl);
        QCOMPARE(fnc_EPMessSchritteBefund("3"), EPBefund::Gut);
        QCOMPARE(fnc_EPFehlendeAngaben("", "100", "", 1), QString(" die Drehzahl, Anzahl der Messschritte"));
        QCOMPARE(fnc_EPFehlendeAngaben("60", "", "", 2), QString(" the power, number of measuring steps"));
        // Only the four classes of the list.
        QVERIFY(fnc_EPKlasseGültig("Toleranz 3%"));
        QVERIFY(!fnc_EPKlasseGültig("Tolerance 3%"));
        QCOMPARE(fnc_EPKlassenTaste("s"), QString("stationäre Trainingsgeräte"));
        QVERIFY(fnc_EPKlassenTaste("x").isNull());
    }

    // The header's safety and blood-pressure values are stored without the
    // regional group separators and with the decimal mark as typed.
    void headerNumbersWithoutGroups()
    {
        const std::array<QString, 7> stufen{"0", "50", "1.000", "150,5", "0.125", "250", "300"};
        const EPZusatz z = fnc_BuildEPZusatzSql("1.250", "1.234,5", "0,125", stufen, "3,5");
        const QStringList gespeichert(z.text.begin(), z.text.end());
        QCOMPARE(gespeichert, (QStringList{"1250", "1234,5", "0,125", "0", "50", "1000", "150,5", "0.125", "250",
                                           "300", "3,5"}));
        fnc_SetRegionalLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        const EPZusatz e = fnc_BuildEPZusatzSql("1,250", "1,234.5", "0.125", stufen, "3.5");
        QCOMPARE(e.text[0], QString("1250"));
        QCOMPARE(e.text[1], QString("1234.5"));
        QCOMPARE(e.text[2], QString("0.125"));
        QCOMPARE(e.text[5], QString("1.000"));   // no English group: a decimal point
        QCOMPARE(e.text[6], QString("150,5"));
    }

    // One row per serial number (as names compare); texts stored as typed;
    // the overwrite keeps the measuring head and empties unset optional parts;
    // stored steps of the protocol are reported.
    void headerPerSerialNumber()
    {
        const int32_t id = fnc_InsertEP(*gDatenbank, kopf("SN-1"));
        QCOMPARE(fnc_EPIDZuSerienNr(*gDatenbank, "sn-1"), std::optional<int32_t>(id));
        QCOMPARE(fnc_LetzterGerätetyp(*gDatenbank), std::optional<QString>("Ergo X"));
        EPKopf neu = kopf("sn-1");
        neu.messkopf = "MK 2";
        neu.gerätetyp = "Ergo Y";
        neu.zusatz = {};
        neu.zusatz.text[0] = "8";
        QVERIFY(!fnc_UpdateEP(*gDatenbank, neu, id));
        gDatenbank->execute("INSERT INTO EP_Messwerte (ProtokollID, Prüfschritt) VALUES (?1, '1')", {id});
        QVERIFY(fnc_UpdateEP(*gDatenbank, neu, id));
        const Recordset rs = gDatenbank->openSnapshot("SELECT SerienNr, Messkopf, Gerätetyp, Kunde, GeräteableitI,"
                                                      " auf0, Ablassrate FROM EP");
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.field("SerienNr").toString(), QString("SN-1"));
        QCOMPARE(rs.field("Messkopf").toString(), QString("MK 1"));
        QCOMPARE(rs.field("Gerätetyp").toString(), QString("Ergo Y"));
        QCOMPARE(rs.field("Kunde").toString(), QString("Praxis O'Neill"));
        QCOMPARE(rs.field("GeräteableitI").toString(), QString("8"));
        QVERIFY(rs.field("auf0").isNull());
        QVERIFY(rs.field("Ablassrate").isNull());
    }

    // A calibrated-until text: the month's name and the year + 2; no date, none.
    void calibratedUntil()
    {
        QCOMPARE(fnc_KalibriertBisText("15.03.2025"), std::optional<QString>("März 2027"));
        QCOMPARE(fnc_KalibriertBisText("31.12.2030"), std::optional<QString>("Dezember 2032"));
        QCOMPARE(fnc_KalibriertBisText("32.13.2025"), std::nullopt);
        QCOMPARE(fnc_KalibriertBisText("gestern"), std::nullopt);
    }

    // The preselection: the only recipe, else the first one marked; the mark
    // moves at the save only when the recipe changes; a recipe without a
    // class is refused and changes nothing.
    void recipeChoice()
    {
        const int32_t a = epRezept("Endprüfung A", "medizinische Geräte");
        EPRezeptWahl w = fnc_EPRezeptListe(*gDatenbank);
        QCOMPARE(w.rezeptID, std::optional<int32_t>(a));
        const int32_t b = epRezept("Endprüfung B", "Toleranz 3%", 0, -1);
        w = fnc_EPRezeptListe(*gDatenbank);
        QCOMPARE(w.namen, (QStringList{"Endprüfung A", "Endprüfung B"}));
        QCOMPARE(w.text, QString("Endprüfung B"));
        QVERIFY(fnc_EPRezeptPasst(*gDatenbank, "*ung ?"));
        QVERIFY(!fnc_EPRezeptPasst(*gDatenbank, "Endprüfung"));

        int32_t rezept = b;
        QString tol;
        fnc_SetEPRezept(*gDatenbank, "endprüfung a", rezept, tol);
        QCOMPARE(rezept, a);
        QCOMPARE(tol, QString("medizinische Geräte"));
        QCOMPARE(fnc_EPRezeptListe(*gDatenbank).text, QString("Endprüfung A"));
        QCOMPARE(gDatenbank->scalar("SELECT count(*) FROM EP_Rezeptnamen WHERE LetzterAufruf <> 0").toInt(), 1);

        const int32_t c = epRezept("Ohne Klasse", "");
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_SetEPRezept(*gDatenbank, "Ohne Klasse", rezept, tol));
        QCOMPARE(rezept, a);
        QVERIFY(c != a);
        fnc_SetEPRezept(*gDatenbank, "keines", rezept, tol);
        QCOMPARE(rezept, a);
    }

    // The edit buffer: filled from the recipe (emptied first), committed in
    // one transaction (a failure keeps the recipe's steps), discarded.
    void editBuffer()
    {
        const int32_t id = epRezept("Drei", "medizinische Geräte", 3);
        const QStringList vorher = schritte("EP_Rezepte", id);
        QCOMPARE(vorher.first(), QString("1:60:50:2:W050[13]:5"));
        gDatenbank->execute("INSERT INTO ÄndRez_temp (RezeptID, Prüfschritt) VALUES (99, 1)");
        fnc_EPPufferFüllen(*gDatenbank, id);
        QCOMPARE(schritte("ÄndRez_temp", id), vorher);
        QCOMPARE(gDatenbank->scalar("SELECT count(*) FROM ÄndRez_temp").toInt(), 3);
        fnc_UpdateÄndRezFeld(*gDatenbank, id, 2, "Leistung", "120");
        fnc_EPPufferSchrittAnfügen(*gDatenbank, id, EPSchritt{fnc_EPHöchsterSchritt(*gDatenbank, id, true) + 1, "60",
                                                              "200", "", "4"});
        gDatenbank->failStatementsContaining("INSERT INTO EP_Rezepte", 3022);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_EPPufferÜbernehmen(*gDatenbank, id));
        gDatenbank->failStatementsContaining({});
        QCOMPARE(schritte("EP_Rezepte", id), vorher);
        fnc_EPPufferÜbernehmen(*gDatenbank, id);
        const QStringList nachher = schritte("EP_Rezepte", id);
        QCOMPARE(nachher.size(), 4);
        QCOMPARE(nachher[1], QString("2:60:120:2:W100[13]:5"));
        QCOMPARE(nachher[3], QString("4:60:200:2:W200[13]:4"));
        QCOMPARE(gDatenbank->scalar("SELECT count(*) FROM ÄndRez_temp").toInt(), 0);
        fnc_EPRezeptLöschen(*gDatenbank, id);
        QVERIFY(schritte("EP_Rezepte", id).isEmpty());
        QVERIFY(!fnc_CheckRezName(*gDatenbank, "drei"));
    }

    // The report buffer holds the protocol's rows only, refilled whole.
    // Speed, power and readings of a step are stored as numbers, read where
    // they are typed in the user's format; whatever the locale, the measuring
    // window then reads 62.5 1/min and a count of 2 (a stored "2,0" read as
    // a number gave 0, and the step never stored itself).
    void stepFieldsStoredAsNumbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("drehzahl");
        QTest::addColumn<QString>("messSchritte");
        QTest::addColumn<QString>("geändert");
        QTest::newRow("de") << "de_DE" << "62,5" << "2,0" << "70,5";
        QTest::newRow("en") << "en_US" << "62.5" << "2.0" << "70.5";
        QTest::newRow("C") << "C" << "62.5" << "2" << "70.5";
    }
    void stepFieldsStoredAsNumbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, drehzahl);
        QFETCH(QString, messSchritte);
        QFETCH(QString, geändert);
        fnc_SetRegionalLocale(QLocale(locale));
        const int32_t id = fnc_EPRezeptKopfEinfügen(*gDatenbank, "Zahlen", "medizinische Geräte");
        fnc_EPSchrittSchreiben(*gDatenbank, id, EPSchritt{1, drehzahl, "80", "W080[13]", messSchritte});
        auto zeile = [&](const QString& tabelle) {
            const Recordset rs = gDatenbank->openSnapshot(
                QString("SELECT typeof(Drehzahl), Drehzahl, typeof(Leistung), Leistung, typeof(MessSchritte),"
                        " MessSchritte FROM %1 WHERE RezeptID = ?1 ORDER BY Prüfschritt").arg(tabelle),
                {id});
            QStringList l;
            for (const auto& z : rs.rows()) {
                QStringList t;
                for (const auto& v : z)
                    t << v.toString();
                l << t.join(' ');
            }
            return l;
        };
        QCOMPARE(zeile("EP_Rezepte"), QStringList{"real 62.5 real 80 integer 2"});
        // The change window writes an accepted field into the buffer, and a
        // new step, the same way.
        fnc_EPPufferFüllen(*gDatenbank, id);
        fnc_UpdateÄndRezFeld(*gDatenbank, id, 1, "Drehzahl", geändert);
        fnc_UpdateÄndRezFeld(*gDatenbank, id, 1, "MessSchritte", messSchritte);
        fnc_EPPufferSchrittAnfügen(*gDatenbank, id, EPSchritt{2, drehzahl, "100", "", messSchritte});
        QCOMPARE(zeile("ÄndRez_temp"),
                 (QStringList{"real 70.5 real 80 integer 2", "real 62.5 real 100 integer 2"}));
        fnc_EPPufferÜbernehmen(*gDatenbank, id);
        QCOMPARE(zeile("EP_Rezepte"),
                 (QStringList{"real 70.5 real 80 integer 2", "real 62.5 real 100 integer 2"}));
    }

    // Rows an older version stored as the typed text become numbers once,
    // when the database is opened: typed under the German format the
    // program was built for ("62,5", "1.234,5"), or with a decimal point;
    // an empty text becomes Null, a text that is no number stays as it is.
    void oldTextRowsBecomeNumbers()
    {
        auto& db = *gDatenbank;
        const QStringList tabellen{"Rezepte", "EP_Rezepte", "ÄndRez_temp"};
        for (const QString& t : tabellen)
            db.execute(QString("INSERT INTO \"%1\" (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart, MessSchritte)"
                               " VALUES (5, 1, '62,5', '1.234,5', '2', '2,0'), (5, 2, 'abc', '', '2', '3'),"
                               " (5, 3, '62.5', '50', '2', ' 4,0 ')").arg(t));
        QCOMPARE(db.scalar("SELECT typeof(Drehzahl) FROM EP_Rezepte WHERE Prüfschritt = 1").toString(), QString("text"));
        // The database was at version 9: step 10 runs on it (the later steps
        // are in place already and are not run again).
        std::vector<SchemaSchritt> bis10;
        for (const SchemaSchritt& s : schemaSchritte())
            if (s.version <= 10)
                bis10.push_back(s);
        QCOMPARE(bis10.back().version, 10);
        const int neueste = db.userVersion();
        db.setUserVersion(9);
        migrate(db, bis10);
        QCOMPARE(db.userVersion(), 10);
        for (const QString& t : tabellen) {
            const Recordset rs = db.openSnapshot(
                QString("SELECT quote(Drehzahl), quote(Leistung), quote(MessSchritte) FROM \"%1\" ORDER BY Prüfschritt")
                    .arg(t));
            QStringList l;
            for (const auto& z : rs.rows())
                l << z[0].toString() + " " + z[1].toString() + " " + z[2].toString();
            QCOMPARE(l, (QStringList{"62.5 1234.5 2", "'abc' NULL 3", "62.5 50.0 4"}));
        }
        // Once: the step run again finds nothing left to do.
        bis10.back().anwenden(db);
        db.setUserVersion(neueste);
        QCOMPARE(db.scalar("SELECT Drehzahl FROM EP_Rezepte WHERE Prüfschritt = 2").toString(), QString("abc"));
    }

    void reportBuffer()
    {
        const int32_t a = fnc_InsertEP(*gDatenbank, kopf("A"));
        const int32_t b = fnc_InsertEP(*gDatenbank, kopf("B"));
        for (int32_t p : {a, a, b})
            gDatenbank->execute("INSERT INTO EP_Messwerte (ProtokollID, Prüfschritt, Toleranz) VALUES (?1, '1', 'OK')",
                                {p});
        QCOMPARE(fnc_EPBerichtFüllen(*gDatenbank, a), 2);
        QCOMPARE(fnc_EPBerichtFüllen(*gDatenbank, b), 1);
        QCOMPARE(gDatenbank->scalar("SELECT SerienNr FROM EP_Bericht5").toString(), QString("B"));
        QCOMPARE(gDatenbank->columnNames("EP_Bericht5"), fnc_EPBerichtSpalten().split(", "));
    }
};

QTEST_GUILESS_MAIN(TestFinalInspection)
#include "tst_finalinspection.moc"
