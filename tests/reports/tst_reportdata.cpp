// The report logic against a real database file: list items, the kinds a
// protocol has data for, the device class, the work-table fills, archiving
// and deleting (all or nothing), and the PDF names and folders.
#include "berichte_fixture.h"
#include "platform/numbers.h"
#include "reports/berichte.h"
#include "shell/dbconnection.h"
#include "support/testsupport.h"
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

using namespace berichtdaten;

// Each test function runs on a fresh environment and database: init opens them and sets German
// regional locale and UI language 1, and cleanup undoes both, so no rows or settings carry over
// between functions or data rows.
class TestReportData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void init()
    {
        // The environment is created before the database is opened and released only after it is
        // closed (see cleanup).
        env = std::make_unique<TestUmgebung>();
        // 0 is the success result; every helper and every report function in these tests then
        // works on gDatenbank.
        QCOMPARE(fnc_OpenDatabase(), 0);
        // German is the default regional locale for date formatting; listenDaten switches it per
        // data row.
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        // UI language 1 is German and 2 English, matching the sprache columns of the report tests.
        gSprache = 1;
    }
    void cleanup()
    {
        // The database is closed before env.reset so the environment is not released while the
        // database is still open.
        fnc_CloseDatabase();
        fnc_SetRegionalLocale(QLocale::c());
        env.reset();
    }

    // Items carry their number; a name with " - " (or a number in it) stays whole.
    void listenEintraege()
    {
        kunde(1, QStringLiteral("Reha Nord"));
        // The name contains " - 12 - ", so the list must take the number from ProtokollID and not
        // from splitting the name.
        protokoll(9, QStringLiteral("Halle - 12 - Süd"), 1, 1, 1, false, QStringLiteral("2026-03-04"));
        protokoll(12, QStringLiteral("B"), 1, 1, 1, false, QStringLiteral("2026-12-01"));
        protokoll(3, QStringLiteral("7 - alt"), 1, 1, 1, true);
        protokoll(1, QStringLiteral("eins"), 1, 1, 1, true);

        // Only the _temp protocols, in descending number (12 before 9); the text is the locale's
        // short date, three spaces, the number, " - " and the name.
        const auto offen = fnc_OffeneProtokolle(db());
        QCOMPARE(int(offen.size()), 2);
        QCOMPARE(offen[0].id, 12);
        QCOMPARE(offen[0].text, QStringLiteral("01.12.2026   12 - B"));
        QCOMPARE(offen[1].id, 9);
        QCOMPARE(offen[1].name, QStringLiteral("Halle - 12 - Süd"));
        QCOMPARE(offen[1].text, QStringLiteral("04.03.2026   9 - Halle - 12 - Süd"));

        // Archived items of customer 1, in ascending number, with text "<number> - <name>" and no
        // date.
        const auto archiv = fnc_ArchivProtokolle(db(), 1);
        QCOMPARE(int(archiv.size()), 2);
        QCOMPARE(archiv[0].text, QStringLiteral("1 - eins"));
        QCOMPARE(archiv[1].id, 3);
        QCOMPARE(archiv[1].text, QStringLiteral("3 - 7 - alt"));
    }

    // Each open protocol shows its own creation date, however many protocols
    // share a day and in whatever form the date was stored; a date that is
    // none shows as nothing.
    void listenDaten_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texte");
        // Expected texts in descending number: 9 stored "2026-03-05" shows 05.03.2026; 7
        // ("2026-02-30") and 6 (Null) show an empty date; 5 stored as "04.03.2026" and 4 with a
        // time of day still show 04.03.2026.
        QTest::newRow("German") << "de_DE"
                                << QStringList{"05.03.2026   9 - i", "01.12.2026   8 - h", "   7 - g",
                                               "   6 - f",           "04.03.2026   5 - e", "04.03.2026   4 - d",
                                               "04.03.2026   3 - c", "01.12.2026   2 - b", "04.03.2026   1 - a"};
        QTest::newRow("English") << "en_US"
                                 << QStringList{"3/5/2026   9 - i", "12/1/2026   8 - h", "   7 - g",
                                                "   6 - f",         "3/4/2026   5 - e",  "3/4/2026   4 - d",
                                                "3/4/2026   3 - c", "12/1/2026   2 - b", "3/4/2026   1 - a"};
    }
    void listenDaten()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texte);
        fnc_SetRegionalLocale(QLocale(locale));
        kunde(1, QStringLiteral("Reha Nord"));
        // daten[i] belongs to protocol i + 1, e.g. daten[6] = "2026-02-30" is protocol 7, listed
        // as "   7 - g".
        const QVariantList daten{"2026-03-04", "2026-12-01", "2026-03-04", "2026-03-04 10:00:00",
                                 "04.03.2026", QVariant(), "2026-02-30", "2026-12-01", "2026-03-05"};
        for (int i = 0; i < daten.size(); ++i)
            db().execute(QStringLiteral("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName, KundenID, ErstellDatum)"
                                        " VALUES (?1, ?2, 1, ?3)"),
                         {i + 1, QString(QChar(u'a' + i)), daten[i]});
        QStringList ist;
        for (const ProtokollEintrag& e : fnc_OffeneProtokolle(db()))
            ist << e.text;
        QCOMPARE(ist, texte);
    }

    // Two customers of one name are two entries, each with its own protocols.
    void kundenGleichenNamens()
    {
        // The two Müllers differ only by id (4 and 2) and town; customer 5 has only an open
        // protocol.
        kunde(4, QStringLiteral("Müller"), QStringLiteral("Ulm"));
        kunde(2, QStringLiteral("Müller"), QStringLiteral("Bonn"));
        kunde(3, QStringLiteral("Adler"));
        kunde(5, QStringLiteral("Ohne Archiv"));
        protokoll(10, QStringLiteral("a"), 4, 1, 1, true);
        protokoll(11, QStringLiteral("b"), 2, 1, 1, true);
        protokoll(12, QStringLiteral("c"), 3, 1, 1, true);
        protokoll(13, QStringLiteral("d"), 5, 1, 1, false);
        // Three entries: customer 5 is left out because it has no archived protocol; the rest are
        // ordered by name and then by id (Adler, Müller 2, Müller 4).
        const auto k = fnc_ArchivKunden(db());
        QCOMPARE(int(k.size()), 3);
        QCOMPARE(k[0].name, QStringLiteral("Adler"));
        QCOMPARE(k[1].id, 2);
        QCOMPARE(k[2].id, 4);
        // Each Müller's archive list is looked up by id, so each gets only its own protocol.
        QCOMPARE(fnc_ArchivProtokolle(db(), 2).front().id, 11);
        QCOMPARE(fnc_ArchivProtokolle(db(), 4).front().id, 10);
    }

    void vorhandeneArten_data()
    {
        QTest::addColumn<bool>("archiv");
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("erwartet");   // m s b
        for (bool a : {false, true}) {
            const char* q = a ? "archived" : "open";
            QTest::addRow("%s: everything", q) << a << 1 << "msb";
            QTest::addRow("%s: steps only", q) << a << 2 << "m";
            QTest::addRow("%s: safety check only", q) << a << 3 << "s";
            QTest::addRow("%s: blood pressure only", q) << a << 4 << "b";
            QTest::addRow("%s: nothing", q) << a << 5 << "";
        }
    }
    void vorhandeneArten()
    {
        QFETCH(bool, archiv);
        QFETCH(int, nr);
        QFETCH(QString, erwartet);
        // Both twins are filled on every data row, so a lookup that reads the wrong twin would see
        // the +10 numbers and report nothing for protocols 1–4.
        for (bool a : {false, true}) {
            // The other twin holds other protocols' rows under the same numbers + 10.
            const int basis = a == archiv ? 0 : 10;
            schritt(1 + basis, "1", "60", "50", "60", "50", "0", "ja", "ja", 1, a);
            stk(1 + basis, a);
            blutdruck(1 + basis, a);
            schritt(2 + basis, "1", "60", "50", "60", "50", "0", "ja", "ja", 1, a);
            stk(3 + basis, a);
            blutdruck(4 + basis, a);
        }
        // The source picks the twin: Offen reads the _temp tables, Archiv the permanent ones.
        const VorhandeneArten v =
            fnc_VorhandeneArten(db(), archiv ? BerichtQuelle::Archiv : BerichtQuelle::Offen, nr);
        QCOMPARE(v.messwerte, erwartet.contains('m'));
        QCOMPARE(v.secControl, erwartet.contains('s'));
        QCOMPARE(v.blutdruck, erwartet.contains('b'));
    }

    void geraeteklasse_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<int>("klasse");
        QTest::newRow("German medical") << QVariant(QStringLiteral("Medizinische Geräte")) << 1;
        QTest::newRow("English medical") << QVariant(QStringLiteral("Medical Devices")) << 1;
        QTest::newRow("German stationary") << QVariant(QStringLiteral("Stationäre Trainingsgeräte")) << 2;
        QTest::newRow("English stationary") << QVariant(QStringLiteral("Stationary Devices")) << 2;
        // The match is exact, so a different letter case is an unknown text and gives class 0.
        QTest::newRow("other case is another text") << QVariant(QStringLiteral("medical devices")) << 0;
        QTest::newRow("unknown text") << QVariant(QStringLiteral("Sonstiges")) << 0;
        QTest::newRow("Null") << QVariant() << 0;
    }
    // Each protocol gets its own class; one of no known class never keeps
    // the class of another.
    void geraeteklasse()
    {
        QFETCH(QVariant, text);
        QFETCH(int, klasse);
        // Tolerance 1 is always stationary (class 2), and tolerance 2 carries this row's text;
        // protocols 1 and 2 are open, 3 has no tolerance, and 4 is archived with tolerance 2.
        toleranz(1, QStringLiteral("Stationäre Trainingsgeräte"));
        toleranz(2, text);
        protokoll(1, "x", 1, 1, 1);
        protokoll(2, "y", 1, 1, 2);
        protokoll(3, "z", 1, 1, QVariant());   // no tolerance row
        protokoll(4, "w", 1, 1, 2, true);
        // Protocol 1 is looked up first and yields 2, so the later 0 for protocol 3 shows that a
        // class is not kept from an earlier call.
        QCOMPARE(fnc_GetGKlasse(db(), BerichtQuelle::Offen, 1), 2);
        QCOMPARE(fnc_GetGKlasse(db(), BerichtQuelle::Offen, 2), klasse);
        QCOMPARE(fnc_GetGKlasse(db(), BerichtQuelle::Offen, 3), 0);
        QCOMPARE(fnc_GetGKlasse(db(), BerichtQuelle::Archiv, 4), klasse);
        // Protocol 1 exists only in the open twin, so the archived lookup finds nothing and gives
        // 0.
        QCOMPARE(fnc_GetGKlasse(db(), BerichtQuelle::Archiv, 1), 0);
    }

    // The measuring results: the work table's columns, computed with the verdict's
    // readings and limit rule, power steps before speed steps, steps in
    // numeric order; English words under the English UI.
    void messergebnisseBerechnet_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("konform");
        QTest::addColumn<QStringList>("erwartet");
        // Leading columns shared by every row: protocol 57, its name and direction 1.
        const QString kopf = QStringLiteral("57|Halle - Gerät 3|1|");
        QTest::newRow("German, with conformity")
            << 1 << true
            << QStringList{kopf + "1|1|50|51.25|3|2.5|41.7|60.2|ja|ja|2|mit|60",
                           kopf + "1|2|100|103.5|5|3.5|70|60.1|ja|?|1.5|mit|60",
                           kopf + "2|3|80|81.5|2|1.88|75|0.4|ja|nein|1|mit|80"};
        QTest::newRow("English, without conformity")
            << 2 << false
            << QStringList{kopf + "1|1|50|51.25|3|2.5|41.7|60.2|yes|yes|2|without|60",
                           kopf + "1|2|100|103.5|5|3.5|70|60.1|yes|?|1.5|without|60",
                           kopf + "2|3|80|81.5|2|1.88|75|0.4|yes|no|1|without|80"};
    }
    void messergebnisseBerechnet()
    {
        QFETCH(int, sprache);
        QFETCH(bool, konform);
        QFETCH(QStringList, erwartet);
        grundbestand();
        // The column order is checked first because zeilen compares rows by position.
        QCOMPARE(db().columnNames(QStringLiteral("Bericht2")),
                 (QStringList{"ProtokollID", "ProtokollName", "Drehrichtung", "Gruppe", "Prüfschritt", "ErgometerMW",
                              "TamrixMW", "ZulAbw", "RelAbw", "TolAusN", "TamrixMW2", "MU_ohne", "MU_mit", "MU_Proz",
                              "Konform", "SollN"}));
        fnc_FillBericht2(db(), BerichtQuelle::Offen, 57, konform, sprache);
        QCOMPARE(zeilen(QStringLiteral("Bericht2")), erwartet);
    }

    // Words stored under the English UI stay English under the German UI;
    // steps 10 and "FR" sort after 9.
    void messergebnisseReihenfolgeUndWorte()
    {
        // The archived protocol's verdicts are stored as English words, and the fill below runs
        // with German (1).
        toleranz(1, QStringLiteral("Medical Devices"));
        protokoll(5, "p", 1, 1, 1, true);
        // Stored as FR, 10, 9; the expected order 9, 10, FR is numeric (as text, "10" would sort
        // before "9"), with the non-numeric step last.
        for (const char* s : {"FR", "10", "9"})
            schritt(5, QString::fromLatin1(s), "60", "100", "60", "100", "0", "yes", "no", 1, true);
        fnc_FillBericht2(db(), BerichtQuelle::Archiv, 5, true, 1);
        // Rowid order is the order in which the fill inserted the rows.
        const auto rs = db().openSnapshot(QStringLiteral("SELECT Prüfschritt, MU_ohne, MU_mit FROM Bericht2 ORDER BY rowid"));
        QStringList s;
        for (const auto& z : rs.rows())
            s << z[0].toString() + ':' + z[1].toString() + ':' + z[2].toString();
        QCOMPARE(s, (QStringList{"9:yes:no", "10:yes:no", "FR:yes:no"}));
    }

    // Free-input rows are listed in the order they were stored, whatever
    // their values, and every row carries its set speed: the speed steps'
    // set speed differs from what the ergometer showed.
    void messergebnisseFreieEingabeInSpeicherfolge()
    {
        grundbestand();
        // Protocol 60 is added next to 57 from grundbestand; only 60 is filled below.
        protokoll(60, "frei", 1, 1, 1);
        // Stored in this order: speed rows 90, 70, 80 1/min shown, set 91, 71, 81.
        schritt(60, "FR", "91", "0", "90,2", "5", "90", "ja", "ja", 1);
        schritt(60, "FR", "71", "0", "70,1", "5", "70", "ja", "ja", 1);
        // A numbered speed step stored third; it is still listed before the free-input speed rows.
        schritt(60, "2", "50", "0", "50,5", "5", "50", "ja", "ja", 1);
        schritt(60, "FR", "81", "0", "80,3", "5", "80", "ja", "ja", 1);
        // Power rows 150 W, then 100 W.
        schritt(60, "FR", "65", "150", "65", "150", "0", "ja", "ja", 2);
        schritt(60, "FR", "55", "100", "55", "100", "0", "ja", "ja", 2);
        // German, without conformity; the check below reads only group, step, ergometer value and
        // set speed.
        fnc_FillBericht2(db(), BerichtQuelle::Offen, 60, false, 1);
        const auto rs = db().openSnapshot(QStringLiteral(
            "SELECT Gruppe, Prüfschritt, ErgometerMW, SollN FROM Bericht2 ORDER BY rowid"));
        QStringList z;
        for (const auto& r : rs.rows())
            z << QStringLiteral("%1 %2 %3 %4").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
        // Power rows (group 1) come first, in storage order 150 then 100 W; then the speed rows,
        // where ErgometerMW is the shown speed (90) and SollN the set speed (91).
        QCOMPARE(z, (QStringList{"1 FR 150 65", "1 FR 100 55", "2 2 50 50", "2 FR 90 91", "2 FR 70 71",
                                 "2 FR 80 81"}));
    }

    // The safety and blood-pressure work tables name the protocol's customer
    // and device, for open and archived protocols alike.
    void pruefungenNennenKundeUndGeraet_data()
    {
        QTest::addColumn<bool>("archiv");
        QTest::newRow("open") << false;
        QTest::newRow("archived") << true;
    }
    void pruefungenNennenKundeUndGeraet()
    {
        QFETCH(bool, archiv);
        kunde(1, QStringLiteral("Reha Nord"));
        gerät(1, 1);
        kunde(2, QStringLiteral("Andere"));
        // Protocol 61 has no tolerance; customer 2 exists so that a wrong customer lookup would
        // show up as a second name.
        protokoll(61, "Prüfung", 1, 1, QVariant(), archiv);
        stk(61, archiv);
        blutdruck(61, archiv);
        const BerichtQuelle q = archiv ? BerichtQuelle::Archiv : BerichtQuelle::Offen;
        fnc_FillBericht3(db(), q, 61);
        fnc_FillBericht4(db(), q, 61);
        for (const char* tabelle : {"Bericht3", "Bericht4"}) {
            // DISTINCT over the customer and device columns: every row must carry the same values,
            // so exactly one tuple is expected.
            const auto rs = db().openSnapshot(
                QStringLiteral("SELECT DISTINCT KundenName, Gerätetyp, Hersteller, Seriennr, IdentNr FROM %1")
                    .arg(QString::fromLatin1(tabelle)));
            QCOMPARE(rs.RecordCount(), 1);
            QStringList w;
            for (const QVariant& v : rs.rows().front())
                w << v.toString();
            QCOMPARE(w.join('|'), QStringLiteral("Reha Nord|Ergo 900|Radwerk|SN-4711|ID-17"));
        }
    }

    // Each fill leaves only its own protocol's rows; a fill that fails
    // changes nothing (and the caller prints nothing, see the window tests).
    void fuellungNurEigenesProtokoll_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("tabelle");
        QTest::newRow("cover sheet") << 1 << "Bericht1";
        QTest::newRow("results") << 2 << "Bericht2";
        QTest::newRow("safety check") << 3 << "Bericht3";
        QTest::newRow("blood pressure") << 4 << "Bericht4";
    }
    void fuellungNurEigenesProtokoll()
    {
        QFETCH(int, art);
        QFETCH(QString, tabelle);
        grundbestand();
        protokoll(58, "zweites", 1, 1, 1);
        schritt(58, "1", "60", "50", "60", "50", "0", "ja", "ja", 1);
        stk(58);
        blutdruck(58);
        // Runs the fill chosen by this data row's art (1–4) for protocol n on the open tables.
        auto füllen = [&](int n) {
            switch (art) {
            case 1: fnc_FillBericht1(db(), BerichtQuelle::Offen, n); break;
            case 2: fnc_FillBericht2(db(), BerichtQuelle::Offen, n, true, 1); break;
            case 3: fnc_FillBericht3(db(), BerichtQuelle::Offen, n); break;
            case 4: fnc_FillBericht4(db(), BerichtQuelle::Offen, n); break;
            }
        };
        auto nummern = [&] {
            QSet<int> s;
            // The set of protocol numbers present in the work table under test.
            const Recordset rs = db().openSnapshot("SELECT ProtokollID FROM " + tabelle);
            for (const auto& z : rs.rows())
                s << z[0].toInt();
            return s;
        };
        füllen(57);
        QCOMPARE(nummern(), QSet<int>{57});
        // Filling 58 after 57 must replace the rows, not add to them.
        füllen(58);
        QCOMPARE(nummern(), QSet<int>{58});
        // Emptying and filling are one: a failed fill leaves the table as it was.
        db().failStatementsContaining("INSERT INTO " + tabelle, 3000);
        QVERIFY_THROWS_EXCEPTION(AppError, füllen(57));
        // Failure injection is cleared before the table is read back, so the check itself runs
        // normally.
        db().failStatementsContaining(QString());
        QCOMPARE(nummern(), QSet<int>{58});
    }

    void deckblattSpalten()
    {
        grundbestand();
        // The company name in the cover sheet comes from the System table.
        db().execute(QStringLiteral("UPDATE System SET Firmenname = 'Prüfdienst Süd'"));
        fnc_FillBericht1(db(), BerichtQuelle::Offen, 57);
        // One row: protocol, date and inspector, company, customer address, device, tolerance 1
        // (5, 3, 2, class text, method) and the standard's data.
        QCOMPARE(zeilen(QStringLiteral("Bericht1")),
                 QStringList{"57|Halle - Gerät 3|2026-12-01|Anna|Prüfdienst Süd|Reha Nord|Hauptstr. 1|89073|Ulm|"
                             "Ergo 900|Radwerk|SN-4711|ID-17|1|Tol 1|5|3|2|Medizinische Geräte|DIN 100|N-08|"
                             "Drehmomentnormal|PTB|2027-06-30|KS-12"});
    }

    // All four pairs move, rows whole (the creation date kept).
    void archivierenAlleVierPaare()
    {
        grundbestand();
        // Open protocol 58 with a safety check must stay in the working tables while 57 moves.
        protokoll(58, "bleibt", 1, 1, 1);
        stk(58);
        // Captured before archiving; rows are compared whole and in column order, so every column,
        // including the creation date, must come across unchanged.
        const QStringList vorher = zeilen("Protokoll_temp", 57) + zeilen("Messwerte_temp", 57) +
                                   zeilen("SecControl_temp", 57) + zeilen("Blutdruck_temp", 57);
        fnc_ArchiveProtokoll(db(), 57);
        QCOMPARE(zeilen("Protokoll", 57) + zeilen("Messwerte", 57) + zeilen("SecControl", 57) + zeilen("Blutdruck", 57),
                 vorher);
        // All seven blood-pressure rows written by blutdruck arrive.
        QCOMPARE(zeilen("Blutdruck", 57).size(), 7);
        for (const char* t : {"Protokoll_temp", "Messwerte_temp", "SecControl_temp", "Blutdruck_temp"})
            QVERIFY(zeilen(QString::fromUtf8(t), 57).isEmpty());
        QCOMPARE(zeilen("Protokoll_temp", 58).size(), 1);
        QCOMPARE(zeilen("SecControl_temp", 58).size(), 1);
        QVERIFY(zeilen("Protokoll", 58).isEmpty());
    }

    // A permanent table whose columns stand in another order than its
    // working twin's (a file carried over from elsewhere): archiving names
    // the columns, so every value lands in its own column, type included.
    void archivierenNachSpaltennamen()
    {
        grundbestand();
        const char* const paare[] = {"Protokoll", "Messwerte", "SecControl", "Blutdruck"};
        // Reads a table's rows for 57 by the source table's column names, each value as its
        // storage type plus its quoted value, so value and type are compared whatever the column
        // positions; the rows are sorted so row order does not matter.
        auto nachNamen = [](const QString& tabelle, const QString& quelle) {
            QStringList werte;
            for (const QString& s : db().columnNames(quelle))
                werte << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(s);
            QStringList aus;
            const auto rs = db().openSnapshot(QStringLiteral("SELECT %1 FROM %2 WHERE ProtokollID = 57")
                                                  .arg(werte.join(QStringLiteral(" || '|' || ")), tabelle));
            for (const auto& z : rs.rows())
                aus << z[0].toString();
            aus.sort();
            return aus;
        };
        QStringList vorher;
        db().execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
        for (const char* p : paare) {
            const QString t = QString::fromUtf8(p);
            vorher << nachNamen(t + QStringLiteral("_temp"), t + QStringLiteral("_temp"));
            // Rebuilds each permanent table with its columns and types in reverse order: a new
            // table is created, the old one dropped, and the new one renamed to the old name.
            const auto info = db().openSnapshot(
                QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid DESC"), {t});
            QStringList spalten;
            for (const auto& z : info.rows())
                spalten << QStringLiteral("\"%1\" %2").arg(z[0].toString(), z[1].toString());
            db().execute(QStringLiteral("CREATE TABLE umgedreht (%1)").arg(spalten.join(QStringLiteral(", "))));
            db().execute(QStringLiteral("DROP TABLE %1").arg(t));
            db().execute(QStringLiteral("ALTER TABLE umgedreht RENAME TO %1").arg(t));
        }
        // The permanent tables are read back by the _temp column names, so each value must have
        // landed in its own column.
        fnc_ArchiveProtokoll(db(), 57);
        QStringList nachher;
        for (const char* p : paare)
            nachher << nachNamen(QString::fromUtf8(p), QString::fromUtf8(p) + QStringLiteral("_temp"));
        QCOMPARE(nachher, vorher);
        QCOMPARE(zeilen("Blutdruck", 57).size(), 7);
    }

    // Any one of the eight statements failing: nothing moved at all.
    void archivierenAllesOderNichts_data()
    {
        QTest::addColumn<QString>("statement");
        for (const char* t : {"Protokoll", "Messwerte", "SecControl", "Blutdruck"}) {
            // The " (" keeps this pattern from matching any statement on the _temp twin.
            QTest::addRow("copy into %s", t) << QStringLiteral("INSERT INTO %1 (").arg(t);
            QTest::addRow("delete from %s_temp", t) << QStringLiteral("DELETE FROM %1_temp").arg(t);
        }
    }
    void archivierenAllesOderNichts()
    {
        QFETCH(QString, statement);
        grundbestand();
        QStringList vorher;
        // Snapshot of both twins of all four pairs, every protocol, before the failing call.
        for (const char* t : {"Protokoll", "Messwerte", "SecControl", "Blutdruck"})
            vorher << zeilen(t) << zeilen(QString::fromUtf8(t) + "_temp");
        db().failStatementsContaining(statement, 3022);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_ArchiveProtokoll(db(), 57));
        db().failStatementsContaining(QString());
        QStringList nachher;
        for (const char* t : {"Protokoll", "Messwerte", "SecControl", "Blutdruck"})
            nachher << zeilen(t) << zeilen(QString::fromUtf8(t) + "_temp");
        QCOMPARE(nachher, vorher);
    }

    void archivLoeschen_data()
    {
        QTest::addColumn<QString>("fehlschlag");
        QTest::newRow("all four tables") << QString();
        // The blood-pressure deletion fails after the other three tables' deletions have run;
        // those must be undone as well.
        QTest::newRow("the last deletion fails: nothing deleted") << "DELETE FROM Blutdruck";
    }
    void archivLoeschen()
    {
        QFETCH(QString, fehlschlag);
        grundbestand();
        fnc_ArchiveProtokoll(db(), 57);
        // Archived protocol 60 with a safety check must survive the deletion of 57.
        protokoll(60, "andere", 1, 1, 1, true);
        stk(60, true);
        const QStringList vorher = zeilen("Protokoll") + zeilen("Messwerte") + zeilen("SecControl") + zeilen("Blutdruck");
        if (!fehlschlag.isEmpty()) {
            db().failStatementsContaining(fehlschlag, 3000);
            QVERIFY_THROWS_EXCEPTION(AppError, fnc_LöscheArchivProtokoll(db(), 57));
            db().failStatementsContaining(QString());
            QCOMPARE(zeilen("Protokoll") + zeilen("Messwerte") + zeilen("SecControl") + zeilen("Blutdruck"), vorher);
            return;
        }
        fnc_LöscheArchivProtokoll(db(), 57);
        for (const char* t : {"Protokoll", "Messwerte", "SecControl", "Blutdruck"})
            QVERIFY(zeilen(QString::fromUtf8(t), 57).isEmpty());
        QCOMPARE(zeilen("Protokoll", 60).size(), 1);
        QCOMPARE(zeilen("SecControl", 60).size(), 1);
    }

    void pdfNamen_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("name");
        // art is cast to BerichtArt; here 3 gives the blood-pressure name and 4 the safety-check
        // name, unlike the table numbers in fuellungNurEigenesProtokoll.
        QTest::newRow("cover sheet de") << 1 << 1 << "57_Deckblatt.pdf";
        QTest::newRow("cover sheet en") << 1 << 2 << "57_CoverSheet.pdf";
        QTest::newRow("results de") << 2 << 1 << "57_Messergebnisse.pdf";
        QTest::newRow("results en") << 2 << 2 << "57_MeasuringResults.pdf";
        QTest::newRow("blood pressure de") << 3 << 1 << "57_Blutdruck.pdf";
        QTest::newRow("blood pressure en") << 3 << 2 << "57_BloodPressure.pdf";
        QTest::newRow("safety check de") << 4 << 1 << "57_STK.pdf";
        QTest::newRow("safety check en") << 4 << 2 << "57_EST.pdf";
    }
    void pdfNamen()
    {
        QFETCH(int, art);
        QFETCH(int, sprache);
        QFETCH(QString, name);
        // The path is folder + "/PDF/" + protocol number + "/" + file name.
        QCOMPARE(fnc_PdfDateiname(QStringLiteral("/daten/ablage"), 57, BerichtArt(art), sprache),
                 QStringLiteral("/daten/ablage/PDF/57/") + name);
    }

    // The protocol's folder is made with every folder on the way (a freshly
    // chosen PDF folder has no "PDF" folder yet); other files in the PDF
    // folder are never touched. A path that cannot be made says why.
    void pdfOrdnerVorbereiten()
    {
        const QString ablage = env->pfad(QStringLiteral("ablage/neu"));
        // An empty folder fails and creates nothing.
        QVERIFY(!fnc_PreparePDFOrdner(QString(), 57));
        QVERIFY(!QDir(ablage).exists());
        AppError grund(0, QString());
        // grund is an optional out-parameter for the reason of a failure.
        QVERIFY(fnc_PreparePDFOrdner(ablage, 57, &grund));
        QVERIFY(QDir(ablage + "/PDF/57").exists());
        QFile fremd(ablage + "/fremd.pdf");
        QVERIFY(fremd.open(QIODevice::WriteOnly));
        fremd.close();
        // A second call on an existing folder succeeds.
        QVERIFY(fnc_PreparePDFOrdner(ablage, 57));   // there already
        QVERIFY(fnc_PreparePDFOrdner(ablage, 58));
        QVERIFY(QFile::exists(ablage + "/fremd.pdf"));
        // Only the two protocol folders exist under PDF, and fremd.pdf beside it is untouched.
        QCOMPARE(QDir(ablage + "/PDF").entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"57", "58"}));

        // A file where a folder should be: false, with the system's reason
        // as its kind (a box describes it in its language).
        QFile sperre(env->pfad(QStringLiteral("datei")));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        sperre.close();
        // A path below a file cannot be made; the reason carries a nonzero system code.
        QVERIFY(!fnc_PreparePDFOrdner(sperre.fileName(), 57, &grund));
        QVERIFY2(grund.systemCode() != 0, qPrintable(grund.beschreibung()));
        // Reset so the next check cannot pass on the previous failure's code.
        grund = AppError(0, QString());
        QVERIFY(QFile::remove(ablage + "/fremd.pdf"));
        QVERIFY(QDir(ablage + "/PDF").removeRecursively());
        // Second case: a file named PDF stands where the PDF folder has to go.
        QFile stattOrdner(ablage + "/PDF");
        QVERIFY(stattOrdner.open(QIODevice::WriteOnly));
        stattOrdner.close();
        QVERIFY(!fnc_PreparePDFOrdner(ablage, 57, &grund));
        QVERIFY2(grund.systemCode() != 0, qPrintable(grund.beschreibung()));
    }

    void pdfEinstellungen_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("plain") << "/home/pruef/pdf" << "/home/pruef/pdf";
        // A trailing slash is dropped before saving, but the root "/" is kept as it is.
        QTest::newRow("trailing slash") << "/home/pruef/pdf/" << "/home/pruef/pdf";
        QTest::newRow("root") << "/" << "/";
    }
    void pdfEinstellungen()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, gespeichert);
        fnc_SchreibePdfEinstellungen(db(), QStringLiteral("PDF-Drucker 1"), ordner);
        const PdfEinstellungen e = fnc_LesePdfEinstellungen(db());
        QCOMPARE(e.drucker, QStringLiteral("PDF-Drucker 1"));
        QCOMPARE(e.ordner, gespeichert);
        // Both or neither.
        db().failStatementsContaining(QStringLiteral("SET PDFOrdner"), 3000);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_SchreibePdfEinstellungen(db(), QStringLiteral("anderer"), "/x"));
        db().failStatementsContaining(QString());
        QCOMPARE(fnc_LesePdfEinstellungen(db()).drucker, QStringLiteral("PDF-Drucker 1"));
    }
};

// Test entry point without a GUI application.
QTEST_GUILESS_MAIN(TestReportData)
#include "tst_reportdata.moc"
