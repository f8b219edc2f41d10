// The lever-arm calibration without its windows: the step actions as a table,
// the gravity entry, the reference row, the side and store rules of the torque
// check, the record, the history query and its workbook (sheet XML, charts
// and the value-axis rule).
#include "calibration/historie_export.h"
#include "calibration/kalibrierung.h"
#include "kalibrier_fixture.h"
#include "kernel/state.h"
#include "platform/spreadsheet.h"
#include "platform/waits.h"
#include "support/mappenformat.h"
#include "support/rigbuehne.h"
#include <QRegularExpression>
#include <QtTest>

namespace {
// Inserts one finished calibration with a fixed date, gravity 9.81, spreads 0.001 and 0.002 and
// NK_ID 1, so each test varies only the inspector and the two torques. After one
// normalZeileEinfügen, the history test finds that standard's HebelarmNr for such a row.
void kalibrierungEinfügen(Datenbank& db, const QString& prüfer, double rechts, double links)
{
    // The placeholders ?1 to ?3 take the list in order; the date is a literal, so the stored
    // moment does not depend on the clock.
    db.execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (Prüfer, Prdatum, Erdschwere, Rechts, Links, Streu_R,"
                              " Streu_L, NK_ID) VALUES (?1, '2026-03-04 10:11:12', 9.81, ?2, ?3, 0.001, 0.002, 1)"),
               {prüfer, rechts, links});
}
}  // namespace

class TestLeverCalibration : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from a default Programmzustand, so flags left by an earlier test cannot
    // change what a function returns.
    void init() { gZustand = Programmzustand{}; }
    // The openers set below capture locals by reference; clearing the opener after each test keeps
    // a later export from calling one whose variables are gone.
    void cleanup() { setzeTabellenÖffner(nullptr); }

    // ---- Step actions: (step, situation) -> action ---------------------------------------
    void stepActions_data()
    {
        // Each row gives a step number, the three flags of KalLage and the expected KalAktion held
        // as int.
        QTest::addColumn<int>("schritt");
        QTest::addColumn<bool>("beschäftigt");
        QTest::addColumn<bool>("motor");
        QTest::addColumn<bool>("korrektur");
        QTest::addColumn<int>("aktion");
        using A = KalAktion;
        // Steps 0, 1 and 11 yield no action, whatever the flags say.
        QTest::newRow("0 none") << 0 << false << false << false << int(A::Keine);
        QTest::newRow("1 none") << 1 << false << false << false << int(A::Keine);
        QTest::newRow("2 offers the start") << 2 << false << false << false << int(A::StartAnbieten);
        QTest::newRow("3 starts") << 3 << false << false << false << int(A::Starten);
        // Each flag matters only at the step that checks it: a running motor suppresses the start
        // at step 3, an open correction suppresses the zero-point action at step 4, and the busy
        // flag suppresses the mode query at step 6.
        QTest::newRow("3 with the motor on resends nothing") << 3 << false << true << false << int(A::Keine);
        QTest::newRow("4 opens the correction") << 4 << false << true << false << int(A::Nullpunkt);
        QTest::newRow("4 with the correction open") << 4 << false << false << true << int(A::Keine);
        QTest::newRow("5 mounting") << 5 << false << false << false << int(A::Montage);
        QTest::newRow("6 mode query") << 6 << false << false << false << int(A::Betriebsart);
        QTest::newRow("6 hand-back during the query") << 6 << true << false << false << int(A::Keine);
        QTest::newRow("7 focus") << 7 << false << false << false << int(A::FokusAbbrechen);
        QTest::newRow("8 focus") << 8 << false << false << false << int(A::FokusAbbrechen);
        QTest::newRow("9 terminate") << 9 << false << false << false << int(A::Beenden);
        QTest::newRow("10 cancelled") << 10 << false << false << false << int(A::Abgebrochen);
        QTest::newRow("11 none") << 11 << false << false << false << int(A::Keine);
    }
    void stepActions()
    {
        QFETCH(int, schritt);
        QFETCH(bool, beschäftigt);
        QFETCH(bool, motor);
        QFETCH(bool, korrektur);
        QFETCH(int, aktion);
        // Only the three fields under test are set; everything else in KalLage keeps its default.
        KalLage l;
        l.beschäftigt = beschäftigt;
        l.motorLäuft = motor;
        l.korrekturOffen = korrektur;
        QCOMPARE(int(fnc_KalibrierAktion(schritt, l)), aktion);
    }

    // ---- Gravity entry -------------------------------------------------------------------
    void gravityEntry_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<double>("g");
        using F = ErdschwereFehler;
        // Comma and point both count as the decimal sign; the range 9.8 to 9.82 includes both
        // ends, so 9.79 and 9.83 are refused.
        QTest::newRow("decimal comma") << "9,81" << int(F::Keiner) << 9.81;
        QTest::newRow("decimal point") << "9.81" << int(F::Keiner) << 9.81;
        QTest::newRow("lower bound") << "9.8" << int(F::Keiner) << 9.8;
        QTest::newRow("upper bound") << "9.82" << int(F::Keiner) << 9.82;
        QTest::newRow("below") << "9.79" << int(F::AusserhalbBereich) << 0.0;
        QTest::newRow("above") << "9,83" << int(F::AusserhalbBereich) << 0.0;
        QTest::newRow("letters") << "abc" << int(F::KeineZahl) << 0.0;
        QTest::newRow("empty") << "" << int(F::KeineZahl) << 0.0;
        // A second separator makes the text no number at all rather than being cut at the first
        // one.
        QTest::newRow("two commas") << "9,8,1" << int(F::KeineZahl) << 0.0;
    }
    void gravityEntry()
    {
        QFETCH(QString, eingabe);
        QFETCH(int, fehler);
        QFETCH(double, g);
        const ErdschwereEingabe e = fnc_ErdschwerePrüfen(eingabe);
        QCOMPARE(int(e.fehler), fehler);
        // g and faktor are compared only for accepted input, so the 0.0 in the error rows is never
        // read.
        if (e.fehler == ErdschwereFehler::Keiner) {
            QCOMPARE(e.g, g);
            // The factor is 9.8108 divided by the entered gravity; for 9.81 that is about
            // 1.0000815, slightly above one.
            QCOMPARE(e.faktor, 9.8108 / g);
        }
    }

    void gravityFactor()
    {
        // At exactly 9.8108 the factor is one; 9.8108 / 9.8 and 9.8108 / 9.82 are not exact in
        // binary, so they are checked to within 1e-9.
        QCOMPARE(fnc_ErdschwerePrüfen(QStringLiteral("9.8108")).faktor, 1.0);
        QVERIFY(qAbs(fnc_ErdschwerePrüfen(QStringLiteral("9.8")).faktor - 1.0011020408) < 1e-9);
        QVERIFY(qAbs(fnc_ErdschwerePrüfen(QStringLiteral("9.82")).faktor - 0.9990631364) < 1e-9);
    }

    // ---- Reference row ---------------------------------------------------------------------
    void referencesComeFromRowOneOnly()
    {
        // The fixture must report ok before gDatenbank is used; otherwise the test stops here.
        RigBühne b(0.05, true);
        QVERIFY(b.ok);
        // A calibration whose ID is not 1 is no reference.
        gDatenbank->execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Rechts, Links) VALUES (2, 'X', 1, -1)"));
        // With only a row of ID 2 present, reading must throw; if it returns instead, QFAIL ends
        // the test.
        try {
            fnc_ReferenzLesen(*gDatenbank);
            QFAIL("read a reference without the row ID 1");
        } catch (const AppError& e) {
            // The error number pins the case to "no current record" rather than any other database
            // error.
            QCOMPARE(e.nummer(), fehler::kKeinAktuellerDatensatz);
        }
        // Once the row with ID 1 exists, its torques come back unchanged, the left one with its
        // minus sign.
        referenzZeileEinfügen(*gDatenbank, 98.2, -98.3);
        const Referenzmomente r = fnc_ReferenzLesen(*gDatenbank);
        QCOMPARE(r.rechts, 98.2);
        QCOMPARE(r.links, -98.3);
    }

    // ---- Sides and store rule ------------------------------------------------------------
    void sideRules_data()
    {
        // Checks as (side, code) pairs: side 0 right, 1 left, -1 none.
        QTest::addColumn<QList<int>>("prüfungen");
        QTest::addColumn<bool>("speicherbar");
        // Codes in the pairs: 1 accepted, 2 exceeded, 0 incomplete. Storing needs the latest
        // counting check of each side to be accepted. In the fourth row, the right side is
        // exceeded, the left accepted, then the right accepted again, so the result turns true.
        QTest::newRow("both accepted") << QList<int>{1, 1, 0, 1} << true;
        QTest::newRow("one side only") << QList<int>{1, 1} << false;
        QTest::newRow("right exceeded, left accepted") << QList<int>{0, 2, 1, 1} << false;
        QTest::newRow("right exceeded, then accepted") << QList<int>{0, 2, 1, 1, 0, 1} << true;
        QTest::newRow("left accepted, then exceeded") << QList<int>{0, 1, 1, 1, 1, 2} << false;
        // Side -1 and code 0 leave the state as it was, so the earlier acceptance of both sides
        // still allows storing.
        QTest::newRow("invalid check changes no side") << QList<int>{0, 1, 1, 1, -1, 2} << true;
        QTest::newRow("incomplete check changes nothing") << QList<int>{0, 1, 1, 1, 1, 0} << true;
    }
    void sideRules()
    {
        QFETCH(QList<int>, prüfungen);
        QFETCH(bool, speicherbar);
        MomentKalStand s;
        // The list is consumed two at a time in order; the i + 1 guard drops a trailing odd
        // element instead of reading past the end.
        for (int i = 0; i + 1 < prüfungen.size(); i += 2)
            fnc_PrüfungVermerken(s, prüfungen[i], prüfungen[i + 1]);
        QCOMPARE(fnc_Speicherbar(s), speicherbar);
    }

    // ---- The record -------------------------------------------------------------------------
    void recordStoresShownValuesAndHighestStandard()
    {
        // Two standard rows are inserted, so the stored NK_ID of 2 shows that the highest one is
        // taken, not the first.
        RigBühne b(0.05, true);
        QVERIFY(b.ok);
        normalZeileEinfügen(*gDatenbank, rigsimStandard());
        normalZeileEinfügen(*gDatenbank, rigsimStandard());
        HebelarmDatensatz d{QStringLiteral("Meier"), 9.81234, 98.123, -98.456, 0.0012, 0.0034};
        // The returned ID is the new row's key and is used to read exactly that row back.
        const qint64 id = fnc_HebelarmSpeichern(*gDatenbank, d);
        Recordset rs = gDatenbank->openSnapshot(QStringLiteral("SELECT * FROM Hebelarmkalibrierung WHERE ID = ?1"), {id});
        rs.MoveFirst();
        // Fields are read by position in the table's column order: 1 inspector, 2 date, 3 gravity,
        // 4 right, 5 left, 8 NK_ID.
        QCOMPARE(rs.field(1).toString(), QStringLiteral("Meier"));
        QVERIFY(!rs.field(2).isNull());   // the date from the column's default
        // Gravity 9.81234 comes back as 9.8123, rounded to four places, while the torques are
        // stored as given.
        QCOMPARE(rs.field(3).toDouble(), 9.8123);
        QCOMPARE(rs.field(4).toDouble(), 98.123);
        QCOMPARE(rs.field(5).toDouble(), -98.456);
        QCOMPARE(rs.field(8).toInt(), 2);
    }

    void recordRefusedStoresNothing()
    {
        RigBühne b(0.05, true);
        QVERIFY(b.ok);
        HebelarmDatensatz d{QStringLiteral("Meier"), 9.81, 98, -98, 0, 0};
        // No working standard: no NK_ID.
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_HebelarmSpeichern(*gDatenbank, d));
        // With a standard present, the insert itself is made to fail, so the second throw comes
        // from the write, not from a missing NK_ID.
        normalZeileEinfügen(*gDatenbank, rigsimStandard());
        gDatenbank->failStatementsContaining(QStringLiteral("INSERT INTO Hebelarmkalibrierung"), 3000, 1);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_HebelarmSpeichern(*gDatenbank, d));
        // Neither refused attempt leaves a row behind.
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt(), 0);
    }

    // ---- History --------------------------------------------------------------------------
    void historyViewKeyFirstWithLeverArm()
    {
        RigBühne b(0.05, true);
        QVERIFY(b.ok);
        normalZeileEinfügen(*gDatenbank, rigsimStandard());
        // The reference row is inserted here, so the view's first row has ID 1, ahead of the
        // calibrations.
        referenzZeileEinfügen(*gDatenbank);
        kalibrierungEinfügen(*gDatenbank, QStringLiteral("Meier"), 98.1, -98.2);
        // NK_ID 99 names no standard, yet its row must still appear in the view.
        gDatenbank->execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (Prüfer, NK_ID) VALUES ('ohne', 99)"));
        Recordset rs = gDatenbank->openSnapshot(QStringLiteral("SELECT * FROM Historie"));
        // Three rows are expected: the reference, Meier's calibration and the one without a
        // standard.
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(rs.FieldName(0), QStringLiteral("ID"));
        // QVERIFY2 reports the name of any column the view lacks.
        for (const char* f : {"Prüfer", "Prdatum", "Erdschwere", "Nm_rechts", "Streu_R", "Nm_links", "Streu_L", "HebelarmNr"})
            QVERIFY2(rs.fieldNames().contains(QString::fromUtf8(f)), f);
        rs.MoveFirst();
        QCOMPARE(rs.field(0).toInt(), 1);
        rs.MoveNext();
        QCOMPARE(rs.field("Nm_links").toDouble(), -98.2);
        QCOMPARE(rs.field("HebelarmNr").toString(), rigsimStandard().hebelarmNr);
        rs.MoveNext();
        QVERIFY(rs.field("HebelarmNr").isNull());   // left join: a calibration without its standard stays

        // Deleting ID 2 removes Meier's calibration, and the view then counts two rows.
        fnc_HistorieLöschen(*gDatenbank, 2);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM Historie")).toInt(), 2);
        // A failing DELETE must surface as AppError rather than pass unnoticed.
        gDatenbank->failStatementsContaining(QStringLiteral("DELETE FROM Hebelarmkalibrierung"), 3000, 1);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_HistorieLöschen(*gDatenbank, 3));
    }

    // ---- Value axis ------------------------------------------------------------------------
    void axisScaling_data()
    {
        QTest::addColumn<double>("größte");
        QTest::addColumn<double>("kleinste");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        // The first and third rows hold the right and left torques the workbook test inserts, so
        // the same bounds reappear in its charts. The right side's largest 20.0157 and smallest
        // 20.0012 give 19.988 to 20.028.
        QTest::newRow("close together") << 20.0157 << 20.0012 << 19.988 << 20.028;
        // A single torque, with largest equal to smallest, still gets a range of nonzero width:
        // 19.981 to 20.021 around 20.0012.
        QTest::newRow("one torque") << 20.0012 << 20.0012 << 19.981 << 20.021;
        QTest::newRow("far apart") << 20.1004 << 19.9003 << 19.79 << 20.21;
    }
    void axisScaling()
    {
        QFETCH(double, größte);
        QFETCH(double, kleinste);
        QFETCH(double, min);
        QFETCH(double, max);
        const AchsenGrenzen a = fnc_AchsenSkalierung(größte, kleinste);
        // On failure, the message shows the computed bound with 17 significant digits, enough to
        // tell it from the expected one.
        QVERIFY2(qAbs(a.min - min) < 1e-9, qPrintable(QString::number(a.min, 'g', 17)));
        QVERIFY2(qAbs(a.max - max) < 1e-9, qPrintable(QString::number(a.max, 'g', 17)));
    }

    // ---- Workbook ---------------------------------------------------------------------------
    void workbookSheetsAndCharts_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("rechts");
        QTest::addColumn<QString>("links");
        // Language 1 names the sheets in German, 2 in English; the same names reappear in the
        // chart formulas below.
        QTest::newRow("German") << 1 << "Rechts" << "Links";
        QTest::newRow("English") << 2 << "Right" << "Left";
    }
    void workbookSheetsAndCharts()
    {
        QFETCH(int, sprache);
        QFETCH(QString, rechts);
        QFETCH(QString, links);
        RigBühne b(0.05, true);
        QVERIFY(b.ok);
        normalZeileEinfügen(*gDatenbank, rigsimStandard());
        // Meier holds the smaller and Kunz the larger torque of each side, matching the axis rows:
        // right 20.0012 to 20.0157, left 19.9003 to 20.1004 in absolute value.
        kalibrierungEinfügen(*gDatenbank, QStringLiteral("Meier"), 20.0012, -19.9003);
        kalibrierungEinfügen(*gDatenbank, QStringLiteral("Kunz"), 20.0157, -20.1004);
        QStringList geöffnet;
        // The opener records the path and reports success, so no spreadsheet program starts during
        // the test.
        setzeTabellenÖffner([&](const QString& p) -> std::optional<AppError> {
            geöffnet << p;
            return std::nullopt;
        });
        QString datei, fehler;
        // The export must succeed and hand exactly the written file to the opener, once.
        QCOMPARE(fnc_ExportHistorie(*gDatenbank, sprache, &datei, &fehler), ExportErgebnis::Geöffnet);
        QCOMPARE(geöffnet, QStringList{datei});

        // fnc_ZipTeil returns one part of the xlsx archive as text, so the checks below work on
        // the raw XML.
        const QString wb = fnc_ZipTeil(datei, QStringLiteral("xl/workbook.xml"));
        QVERIFY(wb.contains(QStringLiteral("name=\"%1\"").arg(rechts)));
        QVERIFY(wb.contains(QStringLiteral("name=\"%1\"").arg(links)));
        // activeTab counts from zero, so 1 selects the second sheet.
        QVERIFY2(wb.contains(QStringLiteral("activeTab=\"1\"")), qPrintable(wb));   // the left sheet

        const QString r = fnc_ZipTeil(datei, QStringLiteral("xl/worksheets/sheet1.xml"));
        const QString l = fnc_ZipTeil(datei, QStringLiteral("xl/worksheets/sheet2.xml"));
        // Rows 3 and 4: absolute torques in B, the inspector in F.
        QVERIFY(r.contains(QStringLiteral("<c r=\"B3\" s=\"")));
        // Right torques are written as given; the left ones appear as absolute values, with no
        // minus sign anywhere in that sheet.
        QVERIFY(r.contains(QStringLiteral("<v>20.0012</v>")));
        QVERIFY(l.contains(QStringLiteral("<v>19.9003</v>")));
        QVERIFY(l.contains(QStringLiteral("<v>20.1004</v>")));
        QVERIFY(!l.contains(QStringLiteral("<v>-")));
        QVERIFY(r.contains(QStringLiteral("r=\"F4\"")));
        // Two calibrations fill rows 3 and 4 only; nothing is written in row 5.
        QVERIFY(!r.contains(QStringLiteral("r=\"A5\"")));
        // The left sheet opens with B3 as the active cell and its tab selected, matching activeTab
        // in the workbook.
        QVERIFY2(l.contains(QStringLiteral("activeCell=\"B3\"")), qPrintable(l));
        QVERIFY(l.contains(QStringLiteral("tabSelected=\"1\"")));

        // The test's moment in the built-in short date with time, which the
        // spreadsheet program shows as its user writes dates.
        for (const QString& z : {QStringLiteral("A3"), QStringLiteral("A4")}) {
            // Sheet 1 is the right side and sheet 2 the left; both data rows are checked on each.
            QCOMPARE(fnc_ZellFormat(datei, 1, z).id, 22);
            QCOMPARE(fnc_ZellFormat(datei, 2, z).id, 22);
        }

        // The grey fill with thin lines of the automatic colour.
        const QString stile = fnc_ZipTeil(datei, QStringLiteral("xl/styles.xml"));
        QVERIFY(stile.contains(QStringLiteral("<patternFill patternType=\"solid\"><fgColor rgb=\"FFC0C0C0\"")));
        QVERIFY(stile.contains(QStringLiteral("<left style=\"thin\"><color auto=\"1\"")));

        // Each chart: B over A of its own sheet, at row n + 4, axis by the rule, crossing at its minimum.
        const QString d1 = fnc_ZipTeil(datei, QStringLiteral("xl/charts/chart1.xml"));
        const QString d2 = fnc_ZipTeil(datei, QStringLiteral("xl/charts/chart2.xml"));
        // Every range names its sheet, so each chart reads only its own side; with n = 2 records,
        // the rows run from 3 to n + 2 = 4.
        QVERIFY2(d1.contains(QStringLiteral("%1!$B$3:$B$4").arg(rechts)), qPrintable(d1));
        QVERIFY(d1.contains(QStringLiteral("%1!$A$3:$A$4").arg(rechts)));
        QVERIFY(d2.contains(QStringLiteral("%1!$B$3:$B$4").arg(links)));
        // These bounds are those of the axis table: 19.988 to 20.028 on the right, 19.79 to 20.21
        // on the left.
        QVERIFY(d1.contains(QStringLiteral("<c:min val=\"19.988\"/>")));
        QVERIFY(d1.contains(QStringLiteral("<c:max val=\"20.028\"/>")));
        QVERIFY(d2.contains(QStringLiteral("<c:min val=\"19.79\"/>")));
        QVERIFY(d2.contains(QStringLiteral("<c:max val=\"20.21\"/>")));
        // The other axis crosses at the value axis's minimum, so it lies along the bottom of the
        // plot.
        QVERIFY2(d1.contains(QStringLiteral("<c:crossesAt val=\"19.988\"/>")), qPrintable(d1));
        const QString zeichnung = fnc_ZipTeil(datei, QStringLiteral("xl/drawings/drawing1.xml"));
        // Drawing rows count from zero: row 5 is sheet row 6, which is n + 4 for n = 2, leaving
        // one empty row below the data.
        QVERIFY(zeichnung.contains(QStringLiteral("<xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>5</xdr:row>")));
    }

    void emptyHistoryWritesNothing()
    {
        RigBühne b(0.05, true);
        QVERIFY(b.ok);
        bool geöffnet = false;
        setzeTabellenÖffner([&](const QString&) -> std::optional<AppError> {
            geöffnet = true;
            return std::nullopt;
        });
        QString datei;
        // Without calibrations the result is Leer, no file name is returned and the opener is not
        // called.
        QCOMPARE(fnc_ExportHistorie(*gDatenbank, 1, &datei), ExportErgebnis::Leer);
        QVERIFY(datei.isEmpty());
        QVERIFY(!geöffnet);
        // No xlsx is left in the fixture's folder either.
        QCOMPARE(QDir(b.env.pfad()).entryList({QStringLiteral("*.xlsx")}).size(), 0);
        // Without the query at all: no rows either.
        gDatenbank->execute(QStringLiteral("DROP VIEW Historie"));
        QCOMPARE(fnc_ExportHistorie(*gDatenbank, 1, &datei), ExportErgebnis::Leer);
        QVERIFY(!geöffnet);
    }

    // An error of the database while the history is read: its description
    // in the export's language, none of the engine's English.
    void failedReadInTheExportsLanguage_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("deutsch") << 1 << "Die Tabelle Normalkalibrierdaten fehlt in der Datenbank.";
        QTest::newRow("englisch") << 2 << "The table Normalkalibrierdaten is missing in the database.";
    }
    void failedReadInTheExportsLanguage()
    {
        QFETCH(int, sprache);
        QFETCH(QString, fehler);
        RigBühne b(0.05, true);
        QVERIFY(b.ok);
        // Dropping the standards table makes reading the history fail; the expected text names
        // that table in the chosen language.
        gDatenbank->execute(QStringLiteral("DROP TABLE Normalkalibrierdaten"));
        QString datei, grund;
        // The reason is written to the fourth argument, and the result is Fehler.
        QCOMPARE(fnc_ExportHistorie(*gDatenbank, sprache, &datei, &grund), ExportErgebnis::Fehler);
        QCOMPARE(grund, fehler);
    }

    void failedExportNamesTheFileAndOpensNothing()
    {
        RigBühne b(0.05, true);
        QVERIFY(b.ok);
        normalZeileEinfügen(*gDatenbank, rigsimStandard());
        kalibrierungEinfügen(*gDatenbank, QStringLiteral("Meier"), 20, -20);
        bool geöffnet = false;
        setzeTabellenÖffner([&](const QString&) -> std::optional<AppError> {
            geöffnet = true;
            return std::nullopt;
        });
        // The new file's name leads nowhere: a link into a folder that does not exist.
        setzeUhr(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        const QString ziel = b.env.pfad(QStringLiteral("Hebelarmkalibrierung_20260506_070809.xlsx"));
        // The link sits where the export will write and points into a folder that does not exist,
        // so writing the file fails.
        QVERIFY(QFile::link(b.env.pfad(QStringLiteral("fehlt/mappe.xlsx")), ziel));
        QString datei, fehler;
        const ExportErgebnis e = fnc_ExportHistorie(*gDatenbank, 1, &datei, &fehler);
        // The clock is released before any check, since a failing QCOMPARE returns at once and
        // would leave it fixed for the tests that follow.
        setzeUhr(QDateTime());
        // Even on failure the file name is handed back, so the message can name it.
        QCOMPARE(datei, ziel);
        QCOMPARE(e, ExportErgebnis::Fehler);
        QVERIFY(!datei.isEmpty());
        // The system's reason for the file, in the export's language.
        QCOMPARE(fehler, QStringLiteral("Die Datei oder der Ordner ist nicht vorhanden."));
        QVERIFY(!geöffnet);
        // Nothing was written through the link, and the missing folder was not created.
        QVERIFY(!QFileInfo::exists(b.env.pfad(QStringLiteral("fehlt/mappe.xlsx"))));
    }
};

QTEST_GUILESS_MAIN(TestLeverCalibration)
#include "tst_levercalibration.moc"
