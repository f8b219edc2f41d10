// The database update from an update disc, without its window: junk values
// in the disc's own rows (the calibration of the working standard, the
// lever-arm records, the bands, the settings) and calibration dates that
// cannot be, refused before anything is written; what is taken leaves a file
// whose start and verdicts work.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "shell/schema.h"
#include "support/testsupport.h"
#include "support/updatecd.h"
#include "support/updatetestbett.h"
#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace updatetest;

// Each test below builds an update disc in the test directory, runs the update against the live
// file the fixture holds in `live`, and then checks three things: the messages shown, the live
// file's bytes, and the file left under `kUpdateLeerDatei`. The helpers `env`, `live`, `livePfad`
// and `bytes` come from the `UpdateTestbett` base and its support headers.
class TestUpdateCdWerte : public QObject, UpdateTestbett {
    Q_OBJECT

private slots:
    // QtTest calls `init` before each row of a data-driven test, so every row starts from a
    // freshly built fixture and one row's disc or messages cannot leak into the next.
    void init() { aufbauen(); }
    void cleanup() { abbauen(); }

    // Junk in the disc's own rows: every value the program reads as a number
    // must be one, every date a date, bands ascend above 0 with uncertainties
    // from 0 to 100. A bad row refuses the disc before anything is written
    // (no backup, no new file, the live file byte for byte as it was), and
    // the message names the table, column and row. What is taken leaves a
    // file whose start and verdicts work. A kind of bands the disc lacks
    // keeps the live bands of that kind.
    void cdWerte_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("spalte");   // empty: the table emptied
        // The row is counted from 1, as the refusal message names it. Rows that empty a whole
        // table pass 0.
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("wert");     // SQL
        QTest::addColumn<QString>("gezeigt");  // the value as the refusal shows it; taken: a part of the last word
        QTest::addColumn<QString>("erwartet"); // what the refusal expects; empty: taken

        // `nein` adds a row the update must refuse, with the shown value and the expected text
        // exactly as the message prints them.
        auto nein = [](const char* name, const char* t, const char* sp, int z, const char* w, const char* gezeigt,
                       const char* erwartet) { QTest::newRow(name) << t << sp << z << w << gezeigt << erwartet; };
        // `ja` adds a row the update must take. `erwartet` stays empty, and the sixth column holds
        // a piece of text that must appear somewhere in the messages of the run.
        auto ja = [](const char* name, const char* t, const char* sp, int z, const char* w, const char* teil) {
            QTest::newRow(name) << t << sp << z << w << teil << "";
        };
        // The range texts below are the exact `erwartet` parts of the refusal message. They use a
        // decimal comma, so a rule in the code must match them character for character.
        const char* nk = "Normalkalibrierdaten_neu";
        const char* offsetBereich = "eine Zahl von 0 bis 1677721,5";
        const char* gainBereich = "eine Zahl von -1677721,5 bis 1677721,5";
        const char* streuBereich = "eine Zahl von 0 bis 110070";
        // A NULL is shown as "leer (NULL)" rather than as an empty value.
        nein("calibration Offset NULL", nk, "Offset", 1, "NULL", "leer (NULL)", offsetBereich);
        nein("calibration Offset text", nk, "Offset", 1, "'fünf'", "'fünf'", offsetBereich);
        // Text with a decimal comma is not converted to a number. It is refused and shown quoted,
        // like any other text.
        nein("calibration Gain_R decimal-comma text", nk, "Gain_R", 1, "'1,25'", "'1,25'", gainBereich);
        // A blob is shown only by its length: x'0102' holds 2 bytes, so the message reads
        // "Binärdaten (2 Bytes)".
        nein("calibration Gain_L blob", nk, "Gain_L", 1, "x'0102'", "Binärdaten (2 Bytes)", gainBereich);
        nein("calibration VK1_R negative", nk, "VK1_R", 1, "-1", "-1", "eine Zahl von 0,0001 bis 6,5535");
        // SQLite reads the literal 1e999 as an infinite real, so the stored value is infinity and
        // the message shows it as "inf".
        nein("calibration VK1_L huge", nk, "VK1_L", 1, "1e999", "inf", "eine Zahl von 0,0001 bis 6,5535");
        nein("calibration GrenzwStreubreite negative", nk, "GrenzwStreubreite", 1, "-0.01", "-0,01", streuBereich);
        nein("calibration AnzahlStreu huge", nk, "AnzahlStreu", 1, "100000", "100000",
             "eine ganze Zahl von 1 bis 32767");
        // A fraction is refused in a whole-number column even when it lies inside the range.
        nein("calibration AnzahlStreu with a fraction", nk, "AnzahlStreu", 1, "7.5", "7,5",
             "eine ganze Zahl von 1 bis 32767");
        nein("calibration AnzahlStreu text", nk, "AnzahlStreu", 1, "'zehn'", "'zehn'", "eine ganze Zahl von 1 bis 32767");
        nein("calibration SerienNr NULL", nk, "SerienNr", 1, "NULL", "leer (NULL)", "ein Text");
        nein("calibration Normal blob", nk, "Normal", 1, "x'4e6f726d616c'", "Binärdaten (6 Bytes)", "ein Text");
        nein("calibration kalibriertVon not a date", nk, "kalibriertVon", 1, "'gestern'", "'gestern'", "ein Datum");
        // The ranges the rig and the correction can take: a sample's range
        // for the zero, a difference of two samples for the gains, up to
        // the largest spread a sample set can show for the spread limit;
        // each bound itself is taken.
        const char* neu = "CD-4711, gültig bis 30.06.2028";
        nein("calibration Offset negative", nk, "Offset", 1, "-3.5", "-3,5", offsetBereich);
        ja("calibration Offset 0", nk, "Offset", 1, "0", neu);
        ja("calibration Offset at the largest sample", nk, "Offset", 1, "1677721.5", neu);
        nein("calibration Offset above the largest sample", nk, "Offset", 1, "1677721.6", "1677721,6", offsetBereich);
        // The expected texts show how the refusal formats numbers: 1e9 is written out as
        // 1000000000, while 1e308 keeps its exponent as 1e+308.
        nein("calibration Offset 1e9", nk, "Offset", 1, "1e9", "1000000000", offsetBereich);
        nein("calibration Offset 1e308", nk, "Offset", 1, "1e308", "1e+308", offsetBereich);
        ja("calibration Gain_R at the lowest difference", nk, "Gain_R", 1, "-1677721.5", neu);
        ja("calibration Gain_L at the highest difference", nk, "Gain_L", 1, "1677721.5", neu);
        nein("calibration Gain_R below", nk, "Gain_R", 1, "-1677721.6", "-1677721,6", gainBereich);
        nein("calibration Gain_L 1e9", nk, "Gain_L", 1, "1e9", "1000000000", gainBereich);
        nein("calibration Gain_R -1e308", nk, "Gain_R", 1, "-1e308", "-1e+308", gainBereich);
        ja("calibration GrenzwStreubreite 0", nk, "GrenzwStreubreite", 1, "0", neu);
        ja("calibration GrenzwStreubreite at the largest spread", nk, "GrenzwStreubreite", 1, "110070", neu);
        nein("calibration GrenzwStreubreite above it", nk, "GrenzwStreubreite", 1, "110070.001", "110070,001",
             streuBereich);
        nein("calibration GrenzwStreubreite 1e308", nk, "GrenzwStreubreite", 1, "1e308", "1e+308", streuBereich);
        // The values just outside each bound are refused, those on it and
        // just inside taken.
        const char* vk1Bereich = "eine Zahl von 0,0001 bis 6,5535";
        const char* anzahlBereich = "eine ganze Zahl von 1 bis 32767";
        nein("calibration VK1_R 0", nk, "VK1_R", 1, "0", "0", vk1Bereich);
        nein("calibration VK1_R just above its upper bound", nk, "VK1_R", 1, "6.5536", "6,5536", vk1Bereich);
        nein("calibration VK1_L just below its lower bound", nk, "VK1_L", 1, "0.0000999", "0,0000999", vk1Bereich);
        nein("calibration AnzahlStreu 0", nk, "AnzahlStreu", 1, "0", "0", anzahlBereich);
        nein("calibration AnzahlStreu just above its upper bound", nk, "AnzahlStreu", 1, "32768", "32768",
             anzahlBereich);
        ja("calibration AnzahlStreu 1", nk, "AnzahlStreu", 1, "1", neu);
        nein("calibration Gain_L just above the highest difference", nk, "Gain_L", 1, "1677721.6", "1677721,6",
             gainBereich);
        nein("calibration Offset just below 0", nk, "Offset", 1, "-0.1", "-0,1", offsetBereich);
        ja("calibration Offset just inside its upper bound", nk, "Offset", 1, "1677721.4", neu);
        ja("calibration VK1_R just inside its upper bound", nk, "VK1_R", 1, "6.5534", neu);
        nein("calibration GrenzwStreubreite just above it", nk, "GrenzwStreubreite", 1, "110070.1", "110070,1",
             streuBereich);
        // No infinite number, in the columns without an upper bound either.
        nein("calibration Offset infinite", nk, "Offset", 1, "1e999", "inf", offsetBereich);
        nein("calibration Gain_R minus infinite", nk, "Gain_R", 1, "-1e999", "-inf", gainBereich);
        nein("calibration GrenzwStreubreite infinite", nk, "GrenzwStreubreite", 1, "1e999", "inf", streuBereich);
        nein("calibration AnzahlStreu infinite", nk, "AnzahlStreu", 1, "1e999", "inf", anzahlBereich);
        // The upper bounds of the other rules are taken as well.
        ja("calibration VK1_R at its upper bound", nk, "VK1_R", 1, "6.5535", neu);
        ja("calibration VK1_L at its lower bound", nk, "VK1_L", 1, "0.0001", neu);
        ja("calibration AnzahlStreu at its upper bound", nk, "AnzahlStreu", 1, "32767", neu);
        // An empty `kalibriertBis` is not refused. The disc's calibration is treated as having no
        // date, the update goes on, and the live calibration stays in use.
        ja("calibration kalibriertBis empty: kept", nk, "kalibriertBis", 1, "''",
           "die Kalibrierung der Update-CD ist nicht eindeutig (mehrere Zeilen oder ohne Datum); die aktuelle bleibt");
        // In the lever-arm table an empty date is refused, unlike the calibration's empty
        // `kalibriertBis` above.
        nein("lever arm Prdatum empty", "Hebelarmkalibrierung", "Prdatum", 1, "''", "''", "ein Datum");
        ja("calibration Gain_R whole", nk, "Gain_R", 1, "2", "CD-4711, gültig bis 30.06.2028");
        // The value goes in as the integer 4711 and must reach the new file as the text '4711'.
        // `cdWerte` checks both ends of this.
        ja("calibration SerienNr a number: taken as its text", nk, "SerienNr", 1, "4711", "4711, gültig bis 30.06.2028");
        const char* hk = "Hebelarmkalibrierung";
        nein("lever arm Prdatum NULL", hk, "Prdatum", 1, "NULL", "leer (NULL)", "ein Datum");
        // Row 2 exists because `cdWerte` builds the disc with two lever-arm rows. 31 February is
        // not a real day, so it is refused as a date.
        nein("lever arm Prdatum not a date", hk, "Prdatum", 2, "'31.02.2025'", "'31.02.2025'", "ein Datum");
        // An integer in a date column is refused, and the message shows it quoted like text.
        nein("lever arm Prdatum a day number", hk, "Prdatum", 2, "45000", "'45000'", "ein Datum");
        nein("lever arm Prdatum with a signed year", hk, "Prdatum", 1, "'30.06.+203'", "'30.06.+203'", "ein Datum");
        nein("lever arm Rechts text", hk, "Rechts", 1, "'fünfzig'", "'fünfzig'", "eine Zahl");
        nein("lever arm Streu_R negative", hk, "Streu_R", 2, "-0.5", "-0,5", "eine Zahl ab 0");
        nein("lever arm Erdschwere 0", hk, "Erdschwere", 1, "0", "0", "eine Zahl über 0");
        nein("lever arm Rechts infinite", hk, "Rechts", 1, "1e999", "inf", "eine Zahl");
        nein("lever arm Links minus infinite", hk, "Links", 2, "-1e999", "-inf", "eine Zahl");
        nein("lever arm Erdschwere infinite", hk, "Erdschwere", 1, "1e999", "inf", "eine Zahl über 0");
        nein("lever arm Streu_L infinite", hk, "Streu_L", 2, "1e999", "inf", "eine Zahl ab 0");
        nein("lever arm Streu_R just below 0", hk, "Streu_R", 1, "-0.001", "-0,001", "eine Zahl ab 0");
        ja("lever arm Streu_R 0", hk, "Streu_R", 1, "0", neu);
        // `Rechts` has no bound except being finite, so a very large finite value is taken.
        ja("lever arm Rechts 1e300", hk, "Rechts", 1, "1e300", neu);
        const char* ml = "MU_Leistung";
        nein("power band MU NULL", ml, "MU", 2, "NULL", "leer (NULL)", "eine Zahl von 0 bis 100");
        nein("power band MU text", ml, "MU", 1, "'fünf'", "'fünf'", "eine Zahl von 0 bis 100");
        nein("power band MU decimal-comma text", ml, "MU", 1, "'0,5'", "'0,5'", "eine Zahl von 0 bis 100");
        nein("power band MU blob", ml, "MU", 2, "x'00'", "Binärdaten (1 Bytes)", "eine Zahl von 0 bis 100");
        nein("power band MU negative", ml, "MU", 1, "-0.5", "-0,5", "eine Zahl von 0 bis 100");
        nein("power band MU huge", ml, "MU", 2, "1e6", "1000000", "eine Zahl von 0 bis 100");
        // The counts in the message come from `cd.bänder = 2`: two bands of each kind are on the
        // disc.
        ja("power band MU at its upper bound", ml, "MU", 1, "100", "die Bänder der Update-CD werden übernommen (2 "
                                                                  "Leistungs-, 2 Drehzahlbänder)");
        nein("power band Bis NULL", ml, "Bis", 1, "NULL", "leer (NULL)", "eine Zahl über 0");
        nein("power band Bis 0", ml, "Bis", 1, "0", "0", "eine Zahl über 0");
        // As built, the disc's row 1 has an upper bound of 100. Setting row 2 to 50 makes the
        // bounds fall, so row 2 is refused and the message quotes the bound of the row before.
        nein("power bands unordered", ml, "Bis", 2, "50", "50", "eine Obergrenze über der der Zeile davor (100)");
        // Bounds must rise strictly: a bound equal to the one before is refused just like a lower
        // one.
        nein("power bands with the same bound", ml, "Bis", 2, "100", "100",
             "eine Obergrenze über der der Zeile davor (100)");
        nein("power band MU just above 100", ml, "MU", 1, "100.1", "100,1", "eine Zahl von 0 bis 100");
        nein("power band MU infinite", ml, "MU", 1, "1e999", "inf", "eine Zahl von 0 bis 100");
        nein("power band Bis infinite", ml, "Bis", 2, "1e999", "inf", "eine Zahl über 0");
        ja("power band MU 0", ml, "MU", 2, "0", "die Bänder der Update-CD werden übernommen (2 Leistungs-, 2 "
                                                 "Drehzahlbänder)");
        ja("power band Bis huge", ml, "Bis", 2, "1e300", "die Bänder der Update-CD werden übernommen (2 Leistungs-, 2 "
                                                        "Drehzahlbänder)");
        const char* md = "MU_Drehzahl";
        nein("speed band MU decimal-comma text", md, "MU", 2, "'1,5'", "'1,5'", "eine Zahl von 0 bis 100");
        nein("speed band Bis negative", md, "Bis", 1, "-100", "-100", "eine Zahl über 0");
        nein("speed band Bis text", md, "Bis", 2, "'viel'", "'viel'", "eine Zahl über 0");
        nein("speed band Bis infinite", md, "Bis", 2, "1e999", "inf", "eine Zahl über 0");
        nein("speed band MU minus infinite", md, "MU", 1, "-1e999", "-inf", "eine Zahl von 0 bis 100");
        nein("speed bands unordered", md, "Bis", 2, "50", "50", "eine Obergrenze über der der Zeile davor (100)");
        nein("speed bands with the same bound", md, "Bis", 2, "100", "100",
             "eine Obergrenze über der der Zeile davor (100)");
        // An empty column with row 0 empties the whole speed-band table on the disc. The power
        // bands come from the disc, and the live file's one speed band stays.
        ja("power bands only", md, "", 0, "", "die Leistungsbänder der Update-CD werden übernommen (2); die Update-CD "
                                            "bringt keine Drehzahlbänder, die bisherigen bleiben (1).");
        // Emptying the power-band table keeps the live file's three power bands, while the two
        // speed bands come from the disc.
        ja("speed bands only", ml, "", 0, "", "die Update-CD bringt keine Leistungsbänder, die bisherigen bleiben (3); "
                                             "die Drehzahlbänder der Update-CD werden übernommen (2).");
        // The disc's settings row is taken on path 203 only (its refusals
        // there: pfadeNehmenIhreTabellen); this disc takes path 301.
        ja("settings KalEinlaufMin text, path 301", "System", "KalEinlaufMin", 1, "'zehn'", neu);
        ja("settings Sprache NULL, path 301", "System", "Sprache", 1, "NULL", neu);
        // `Einlzeit2` is not checked on this disc, so a NULL there is taken.
        ja("settings Einlzeit2 NULL", "System", "Einlzeit2", 1, "NULL", "CD-4711, gültig bis 30.06.2028");
    }
    void cdWerte()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, spalte);
        QFETCH(int, zeile);
        QFETCH(QString, wert);
        QFETCH(QString, gezeigt);
        QFETCH(QString, erwartet);
        UpdateCD cd;
        // These three settings fix the values the data rows rely on: the validity end quoted in
        // `neu`, two lever-arm rows so that row 2 exists, and two bands of each kind.
        cd.kalibriertBis = QDate(2028, 6, 30);
        cd.hebelarmZeilen = 2;
        cd.bänder = 2;
        const QString disc = env->pfad(kUpdateNeuDatei);
        fnc_UpdateCDErstellen(disc, cd, schemaSchritte());
        // The `SerienNr` column is declared TEXT. With that type, SQLite's column affinity would
        // turn 4711 into '4711' on insert. Rebuilding the table without a type lets the integer be
        // stored as an integer.
        if (spalte == QLatin1String("SerienNr")) {
            // A disc whose column has no type holds a number as a number.
            auto d = Datenbank::open(disc);
            umbauen(*d, tabelle, [](QString s) { return s.replace(QStringLiteral("SerienNr TEXT"), QStringLiteral("SerienNr")); });
        }
        cdWertSetzen(disc, tabelle, spalte, zeile, wert);
        // This first proves the disc really holds an integer, so the later check shows that the
        // update itself turned it into text.
        if (spalte == QLatin1String("SerienNr") && wert == QLatin1String("4711")) {
            auto d = Datenbank::openReadOnly(disc);
            QCOMPARE(d->scalar(QStringLiteral("SELECT typeof(SerienNr) FROM Normalkalibrierdaten_neu")).toString(),
                     QStringLiteral("integer"));
        }
        // The list of files taken before the run is compared after a refusal, to show that no
        // backup and no new file appeared.
        const QStringList dateienVorher = QDir(env->pfad()).entryList(QDir::Files);
        const QByteArray vorher = bytes(livePfad());

        // The run returns whether the update completed. Its messages go to `env->msg()`.
        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}});
        const QString gefragt = alleMeldungen(env->msg());
        // The live file must be unchanged byte for byte whether the disc is refused or taken: a
        // taken update writes into the file under `kUpdateLeerDatei`, not into the live one.
        QCOMPARE(bytes(livePfad()), vorher);
        QCOMPARE(fertig, erwartet.isEmpty());
        if (!fertig) {
            // A refusal shows exactly one message, and it is the whole message compared below.
            QCOMPARE(env->msg().count(), 1);
            QCOMPARE(env->msg().last().title, QStringLiteral("Mitteilung!"));
            QCOMPARE(env->msg().last().prompt,
                     QStringLiteral("Mitteilung R_11 - Die Update-Datenbank Tamrix408_neu.mdb enthält in der Tabelle '%1', Spalte '%2', "
                                    "Zeile %3 den Wert %4; erwartet: %5.\rDas Update kann nicht ausgeführt werden!")
                         .arg(tabelle, spalte, QString::number(zeile), gezeigt, erwartet));
            // `gDatenbankUpdate` is checked to still be 0 after a refusal.
            QCOMPARE(gDatenbankUpdate, 0);
            QCOMPARE(QDir(env->pfad()).entryList(QDir::Files), dateienVorher);   // no backup, no new file
            return;
        }
        // All messages are joined first, because the expected text may appear in any of them, not
        // only the last.
        QVERIFY2(gefragt.contains(gezeigt), qPrintable(gefragt));
        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        // `startUndUrteil` is run on the new file to check that its start and verdicts work.
        startUndUrteil(*neu);
        // Only the newest calibration row (highest `NK_ID`) is checked. It must hold the text
        // '4711', not the integer.
        if (spalte == QLatin1String("SerienNr"))
            QCOMPARE(neu->scalar(QStringLiteral("SELECT typeof(SerienNr) || ':' || SerienNr FROM Normalkalibrierdaten "
                                                "ORDER BY NK_ID DESC LIMIT 1"))
                         .toString(),
                     QStringLiteral("text:4711"));
        // A kind of bands the disc does not bring stays as the live file has it.
        const QStringList sp{QStringLiteral("ID"), QStringLiteral("Bis"), QStringLiteral("MU")};
        // Emptied tables only: the new file's rows of that table, compared by ID, bound and
        // uncertainty, must equal the live file's rows.
        if (spalte.isEmpty())
            QCOMPARE(zeilen(*neu, tabelle, sp), zeilen(*live, tabelle, sp));
    }

    // A calibration date that cannot be one refuses the disc: a validity
    // ending before its start, more than ten years ahead, or no date. The
    // current standard stays, and a sound disc after the refused one is
    // taken. An older calibration is kept with its message.
    void kalibrierDatum_data()
    {
        QTest::addColumn<QString>("bis");       // kalibriertBis as stored on the disc
        QTest::addColumn<QString>("von");       // kalibriertVon; empty: as the disc has it (2027-06-30)
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");   // the refusal; empty: taken or kept
        QTest::addColumn<int>("grund");         // when not refused
        QTest::addColumn<QString>("danach");    // a sound disc's date, run after the refused one
        // `grund` is compared as an int so that it can travel through a data column. 0 is used in
        // rows where the update is refused.
        const int neu = int(KalibrierGrund::Neuer), älter = int(KalibrierGrund::Älter);
        // The template for a validity end more than ten years after `kHeute`. `%1` takes the end
        // date as dd.MM.yyyy.
        const QString zuWeit = QStringLiteral(
            "Mitteilung R_12 - Die Update-Datenbank Tamrix408_neu.mdb bringt eine Kalibrierung des Normals (CD-4711), "
            "die gültig bis %1 sein soll; das liegt mehr als zehn Jahre nach heute (13.12.2026). So kann keine Kalibrierung gültig "
            "sein.\rDas Update kann nicht ausgeführt werden, die aktuelle Kalibrierung bleibt in Gebrauch!");
        QTest::newRow("a year ahead: taken") << "2027-12-13" << "" << 1 << "" << neu << "";
        // Exactly ten years after `kHeute` is still taken. The next row, one day later, is
        // refused, so the limit includes its last day.
        QTest::newRow("ten years ahead to the day: taken") << "2036-12-13" << "" << 1 << "" << neu << "";
        // `kalibriertBis` is also read in the dd.MM.yyyy form, not only as an ISO date.
        QTest::newRow("as dd.MM.yyyy: taken") << "30.06.2031" << "" << 1 << "" << neu << "";
        QTest::newRow("ten years and a day ahead: refused")
            << "2036-12-14" << "" << 1 << zuWeit.arg(QStringLiteral("14.12.2036")) << 0 << "";
        QTest::newRow("2099: refused, then 2031 taken")
            << "2099-12-31" << "" << 1 << zuWeit.arg(QStringLiteral("31.12.2099")) << 0 << "2031-06-30";
        // `sprache` 2 switches the message to English and the title to "Attention!". The check
        // itself does not change.
        QTest::newRow("2099 in English")
            << "2099-12-31" << "" << 2
            << "ERROR R_12 - The update database Tamrix408_neu.mdb brings a calibration of the working standard (CD-4711) said to "
               "be valid until 31.12.2099; that is more than ten years after today (13.12.2026). No calibration can "
               "be valid like that.\rThe update can not be carried out, the current calibration stays in use!"
            << 0 << "";
        // A validity end earlier than the live standard's is not refused. The live standard stays,
        // and the result is reported as `KalibrierGrund::Älter`.
        QTest::newRow("older: kept") << "2025-06-30" << "2024-07-01" << 1 << "" << älter << "";
        // An end equal to the start day is taken. Only an end before the start is refused.
        QTest::newRow("ending on its start day: taken") << "2027-06-30" << "2027-06-30" << 1 << "" << neu << "";
        // A year is digits only: a sign makes no date.
        const QString keinDatum = QStringLiteral(
            "Mitteilung R_11 - Die Update-Datenbank Tamrix408_neu.mdb enthält in der Tabelle "
            "'Normalkalibrierdaten_neu', Spalte '%1', Zeile 1 den Wert '%2'; erwartet: ein Datum.\rDas Update kann "
            "nicht ausgeführt werden!");
        // A refused date goes through the same R_11 message as the junk values in `cdWerte`,
        // naming the column and the value as stored.
        QTest::newRow("30.06.+203: refused, then 2031 taken")
            << "30.06.+203" << "" << 1 << keinDatum.arg(QStringLiteral("kalibriertBis"), QStringLiteral("30.06.+203"))
            << 0 << "2031-06-30";
        QTest::newRow("calibrated from 16.6.-991: refused")
            << "2028-06-30" << "16.6.-991" << 1
            << keinDatum.arg(QStringLiteral("kalibriertVon"), QStringLiteral("16.6.-991")) << 0 << "";
        QTest::newRow("31.02.2031: refused, then 2031 taken")
            << "31.02.2031" << "" << 1
            << "Mitteilung R_11 - Die Update-Datenbank Tamrix408_neu.mdb enthält in der Tabelle "
               "'Normalkalibrierdaten_neu', Spalte "
               "'kalibriertBis', Zeile 1 den Wert '31.02.2031'; erwartet: ein Datum.\rDas Update kann nicht "
               "ausgeführt werden!"
            << 0 << "2031-06-30";
        QTest::newRow("31.02.2031 in English")
            << "31.02.2031" << "" << 2
            << "ERROR R_11 - The update database Tamrix408_neu.mdb holds the value '31.02.2031' in the table "
               "'Normalkalibrierdaten_neu', column 'kalibriertBis', row 1; expected: a date.\rThe update can not be "
               "carried out!"
            << 0 << "";
        // An end before the start is a different refusal: R_12, which quotes both dates, instead
        // of the not-a-date message R_11.
        QTest::newRow("ending before its start: refused")
            << "2027-06-30" << "2028-01-01" << 1
            << "Mitteilung R_12 - Die Update-Datenbank Tamrix408_neu.mdb bringt eine Kalibrierung des Normals "
               "(CD-4711), die gültig bis 30.06.2027 sein soll; das liegt vor ihrem Beginn (kalibriert von 01.01.2028). So kann keine "
               "Kalibrierung gültig sein.\rDas Update kann nicht ausgeführt werden, die aktuelle Kalibrierung bleibt "
               "in Gebrauch!"
            << 0 << "";
    }
    void kalibrierDatum()
    {
        QFETCH(QString, bis);
        QFETCH(QString, von);
        QFETCH(int, sprache);
        QFETCH(QString, meldung);
        QFETCH(int, grund);
        QFETCH(QString, danach);
        // `gSprache` is a global that sets the language of the messages for this run.
        gSprache = sprache;
        const QString disc = env->pfad(kUpdateNeuDatei);
        UpdateCD cd;
        cd.kalibriertBis = QDate(2028, 6, 30);
        fnc_UpdateCDErstellen(disc, cd, schemaSchritte());
        // The date is written as quoted text and replaces the date the disc was built with, so odd
        // forms such as dd.MM.yyyy or a signed year reach the update unchanged.
        cdWertSetzen(disc, QStringLiteral("Normalkalibrierdaten_neu"), QStringLiteral("kalibriertBis"), 1,
                     QLatin1Char('\'') + bis + QLatin1Char('\''));
        if (!von.isEmpty())
            cdWertSetzen(disc, QStringLiteral("Normalkalibrierdaten_neu"), QStringLiteral("kalibriertVon"), 1,
                         QLatin1Char('\'') + von + QLatin1Char('\''));
        const QByteArray vorher = bytes(livePfad());
        // The update fills `bericht` with the decision it made about the calibration. This is read
        // below as `bericht.grund`.
        UpdateBericht bericht;
        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}, &bericht);
        QCOMPARE(bytes(livePfad()), vorher);
        // Every row expects exactly one message: the refusal, or a single message after a taken or
        // kept run.
        QCOMPARE(env->msg().count(), 1);
        if (!meldung.isEmpty()) {
            QVERIFY(!fertig);
            QCOMPARE(env->msg().last().prompt, meldung);
            QCOMPARE(env->msg().last().title, sprache == 1 ? QStringLiteral("Mitteilung!") : QStringLiteral("Attention!"));
            QCOMPARE(gDatenbankUpdate, 0);
            // After a refusal the check is made through the new file's absence and an empty list
            // of backups, rather than by comparing file lists.
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
            QVERIFY(sicherungen(env->pfad()).isEmpty());
            if (danach.isEmpty())
                return;
            // The next sound disc is taken: the refused one left nothing behind.
            cd.kalibriertBis = QDate::fromString(danach, Qt::ISODate);
            fnc_UpdateCDErstellen(disc, cd, schemaSchritte());
            QVERIFY(fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}, &bericht));
            QCOMPARE(int(bericht.grund), int(KalibrierGrund::Neuer));
            // `bis` now holds the sound disc's date, so the final comparison expects that date as
            // the current standard.
            bis = danach;
        } else {
            QVERIFY(fertig);
            QCOMPARE(int(bericht.grund), grund);
            // A kept older calibration must say so, quoting both validity ends in its message.
            if (grund == int(KalibrierGrund::Älter))
                QVERIFY2(env->msg().last().prompt.contains(QStringLiteral(
                             "Kalibrierung des Normals: die Kalibrierung der Update-CD (gültig bis 30.06.2025) ist "
                             "älter als die aktuelle (gültig bis 30.06.2026); die aktuelle bleibt.")),
                         qPrintable(env->msg().last().prompt));
        }
        // The current standard of the new file: the disc's when taken, else the live one.
        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        // `leseDatum` reads the stored validity end, however it is stored, so it can be compared
        // with the expected date.
        const QDate aktuell = leseDatum(
            neu->scalar(QStringLiteral("SELECT kalibriertBis FROM Normalkalibrierdaten ORDER BY NK_ID DESC LIMIT 1")));
        // When kept as older, the live standard's own validity end is expected. Otherwise the
        // disc's date is expected, read by the same `leseDatum`.
        QCOMPARE(aktuell, grund == int(KalibrierGrund::Älter) ? QDate(2026, 6, 30) : leseDatum(bis));
        startUndUrteil(*neu);
    }
};

// `QTEST_GUILESS_MAIN` runs the tests without a GUI application. The included .moc file is needed
// because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestUpdateCdWerte)
#include "tst_update_cdwerte.moc"
