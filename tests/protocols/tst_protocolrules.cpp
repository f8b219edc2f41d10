// The rules of the typed-in check protocols against a real database file: the
// protocol numbering, the chooser's decisions, lists and prefill, the life of
// the safety row and the seven blood-pressure rows (read whole, in column
// order, as the report reads them), the check windows' decisions and Enter
// chains, and every change of several statements done whole or not at all.
#include "kernel/state.h"
#include "measurement/protokollnummer.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "measurement/protokollwahl.h"
#include "protocols/pruefprotokolle.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "support/testsupport.h"
#include <QtTest>

namespace {

// Every helper below goes through the global database that init opens, so they may only run
// between init and cleanup.
Datenbank& db() { return *gDatenbank; }

// A protocol under way (or archived) of a customer's device.
void protokoll(int nr, int kunde = 1, int gerät = 1, const QString& name = QStringLiteral("P"), bool archiv = false)
{
    // The table is "Protokoll_temp" for a protocol under way and "Protokoll" for an archived one.
    // ?1 to ?4 take nr, name, gerät and kunde in that order, so ?3 lands in GerätID and ?4 in
    // KundenID. The inspector is always 'Anna'.
    db().execute(QStringLiteral("INSERT INTO Protokoll%1 (ProtokollID, ProtokollName, Prüfername, GerätID, KundenID)"
                                " VALUES (?1, ?2, 'Anna', ?3, ?4)")
                     .arg(archiv ? QString() : QStringLiteral("_temp")),
                 {nr, name, gerät, kunde});
}
// Gives protocol nr one measured-value row at step '1'. The delete case uses this so the protocol
// counts as having measured values.
void messwert(int nr) { db().execute("INSERT INTO Messwerte_temp (Protokollid, Prüfschritt) VALUES (?1, '1')", {nr}); }

// A saved safety check: every column from "<prefix><position>", the date as a short date.
void sicherheit(int nr, const QString& präfix, const QString& tabelle = QStringLiteral("SecControl_temp"))
{
    // Filled by position, 1 to 15.
    SicherheitsWerte w;
    // Each position gets the prefix and its number. With prefix "w" the values run "w1" to "w15".
    for (int pos = 1; pos <= 15; ++pos)
        w[pos] = präfix + QString::number(pos);
    // Position 4 takes a date instead. That is why the prefill check expects "31.12.2027" there
    // and "w<position>" everywhere else.
    w[4] = QStringLiteral("31.12.2027");
    // The working table goes through the production save. A safety row must exist first, and OR
    // IGNORE keeps a row already there, because the key allows one row per protocol.
    if (tabelle == QLatin1String("SecControl_temp")) {
        db().execute("INSERT OR IGNORE INTO SecControl_temp (ProtokollID) VALUES (?1)", {nr});
        fnc_SicherheitSpeichern(db(), nr, w);
        return;
    }
    // The archive table is written directly, with positional values: the protocol number and then
    // positions 1 to 15. The table's column order must match the positions.
    Params p{nr};
    for (int pos = 1; pos <= 15; ++pos)
        p.push_back(w[pos]);
    db().execute(QStringLiteral("INSERT INTO %1 VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)").arg(tabelle), p);
}

// Builds seven levels of rising, falling and uncertainty values plus five standard fields. With
// prefix "y", level 2 holds "yauf2", "yab2" and "ymu2".
BlutdruckWerte blutdruckWerte(const QString& präfix)
{
    BlutdruckWerte w;
    for (int k = 0; k < 7; ++k)
        w.stufen[k] = {präfix + QStringLiteral("auf%1").arg(k), präfix + QStringLiteral("ab%1").arg(k),
                       präfix + QStringLiteral("mu%1").arg(k)};
    // The standard's date is fixed, so every row and every prefill shows "01.02.2028" at that
    // place.
    w.normal = {präfix + "N", präfix + "K", präfix + "V", QStringLiteral("01.02.2028"), präfix + "S"};
    return w;
}
// Seven archived rows, inserted in descending order of the level.
void blutdruckArchiv(int nr, const QString& präfix)
{
    // Goes from k = 6 down to 0, so level 300 is inserted first and level 0 last. Only the
    // uncertainty carries k, so a prefill that returns "bmu0" first shows the rows were read in
    // level order, not insertion order.
    for (int k = 6; k >= 0; --k)
        db().execute("INSERT INTO Blutdruck VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                     {nr, k * 50, präfix + "auf", präfix + "ab", präfix + QStringLiteral("mu%1").arg(k), präfix + "N",
                      präfix + "K", präfix + "V", QStringLiteral("01.02.2028"), präfix + "S"});
}

// Every row of the working tables, whole, in column order, "NULL" for Null:
// what the report reads.
QStringList inhalt()
{
    // Only the four working tables are read. Archive tables never take part in the before/after
    // comparisons.
    QStringList aus;
    for (const char* t : {"Protokoll_temp", "Messwerte_temp", "SecControl_temp", "Blutdruck_temp"}) {
        const auto rs = db().openSnapshot(QStringLiteral("SELECT * FROM %1").arg(QString::fromUtf8(t)));
        for (const auto& z : rs.rows()) {
            QStringList felder;
            for (const QVariant& v : z)
                felder << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            // Each line reads "Table:field|field|...". A bare safety row of protocol 5 gives
            // "SecControl_temp:5|NULL|...".
            aus << QString::fromUtf8(t) + QLatin1Char(':') + felder.join(QLatin1Char('|'));
        }
    }
    return aus;
}

QStringList zeile(const char* tabelle, int nr)
{
    // Relies on the first column being the protocol number. The prefix ends in "|", so protocol 5
    // does not match a row of protocol 50.
    QStringList aus;
    for (const QString& z : inhalt())
        if (z.startsWith(QString::fromUtf8(tabelle) + QLatin1Char(':') + QString::number(nr) + QLatin1Char('|')))
            aus << z.section(QLatin1Char(':'), 1);
    return aus;
}
// Counts the matching rows of one table for one protocol.
int anzahl(const char* tabelle, int nr) { return int(zeile(tabelle, nr).size()); }

}  // namespace

// init builds a fresh TestUmgebung and opens the database before every test function, so no rows
// carry over between cases.
class TestCheckProtocolRules : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        // fnc_OpenDatabase reports success as 0.
        QCOMPARE(fnc_OpenDatabase(), 0);
        // Language 1 is the one the caption test maps to " Protokoll" and the point-stripping test
        // treats as German.
        gSprache = 1;
    }
    void cleanup()
    {
        // The database is closed before the environment is torn down.
        fnc_CloseDatabase();
        fnc_ResetRegionalLocale();
        env.reset();
    }

    // A check typed on one workstation, opened and saved again on another:
    // the numbers are stored without group separators, come back into the
    // boxes as the second workstation writes them, and keep their value
    // through the second save, whatever the locale that reads them.
    void valuesKeepTheirValueAcrossWorkstations_data()
    {
        QTest::addColumn<QString>("getippt");     // locale the check is typed under
        QTest::addColumn<QString>("text");        // typed into every value box
        QTest::addColumn<QString>("gespeichert"); // stored by the first save
        QTest::addColumn<QString>("geöffnet");    // locale it is opened and saved again under
        QTest::addColumn<QString>("box");         // shown in the value boxes there
        QTest::addColumn<double>("wert");         // the value under every locale; NaN: no number
        // Under de_DE "1.250" is 1250. The group point is dropped on saving, so en_US later shows
        // "1250".
        QTest::newRow("German group") << "de_DE" << "1.250" << "1250" << "en_US" << "1250" << 1250.0;
        // Under de_DE "1,250" is 1.25. It is stored with the comma kept, and en_US shows it as
        // "1.250".
        QTest::newRow("German three decimals") << "de_DE" << "1,250" << "1,250" << "en_US" << "1.250" << 1.25;
        QTest::newRow("German group and comma") << "de_DE" << "1.234,5" << "1234,5" << "C" << "1234.5" << 1234.5;
        QTest::newRow("English group") << "en_US" << "1,250" << "1250" << "de_DE" << "1250" << 1250.0;
        QTest::newRow("English three decimals") << "en_US" << "0.125" << "0.125" << "de_DE" << "0,125" << 0.125;
        // No group separators under C: a typed comma is the decimal comma.
        QTest::newRow("C comma") << "C" << "1,250" << "1,250" << "en_US" << "1.250" << 1.25;
        // A text that is no number passes through every step unchanged. NaN tells the final loop
        // to expect no parsed value.
        QTest::newRow("no number") << "de_DE" << "< 0,1" << "< 0,1" << "en_US" << "< 0,1" << qQNaN();
    }
    void valuesKeepTheirValueAcrossWorkstations()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, text);
        QFETCH(QString, gespeichert);
        QFETCH(QString, geöffnet);
        QFETCH(QString, box);
        QFETCH(double, wert);
        protokoll(4);
        // The typing locale must be set before the save, because the save interprets the boxes
        // under it.
        fnc_SetRegionalLocale(QLocale(getippt));
        SicherheitsWerte s;
        for (int pos = 1; pos <= 15; ++pos)
            s[pos] = pos >= 7 ? text : QStringLiteral("1.250");   // the standard block is no number
        // The save writes into an existing safety row, so the bare row is inserted first.
        db().execute("INSERT INTO SecControl_temp (ProtokollID) VALUES (4)");
        fnc_SicherheitSpeichern(db(), 4, s);
        BlutdruckWerte b;
        for (auto& stufe : b.stufen)
            stufe = {text, text, text};
        // The standard's number on the blood-pressure side must stay "1.250" as well. It is
        // repeated on each of the seven level rows.
        b.normal = {"1.250", "K", "V", "01.02.2028", "S"};
        fnc_BlutdruckSpeichern(db(), 4, b);
        // Reads the named columns of every row into one flat list of strings, in row-then-column
        // order.
        const auto werteIn = [](const char* tabelle, const QStringList& spalten) {
            QStringList aus;
            const auto rs = db().openSnapshot(QStringLiteral("SELECT %1 FROM %2").arg(spalten.join(','), tabelle));
            for (const auto& z : rs.rows())
                for (const QVariant& v : z)
                    aus << v.toString();
            return aus;
        };
        // The nine measured, limit and uncertainty columns of the safety row. Each must hold the
        // stored form, just like the 21 blood-pressure values: seven rows times three columns.
        const QStringList sSpalten{"SchutzleiterR",    "IsolationsR",      "GeräteableitI",
                                   "SchutzleiterR_GW", "IsolationsR_GW",   "GeräteableitI_GW",
                                   "SchutzleiterR_MU", "IsolationsR_MU",   "GeräteableitI_MU"};
        const QStringList bSpalten{"auf", "ab", "MU"};
        for (const QString& t : werteIn("SecControl_temp", sSpalten) + werteIn("Blutdruck_temp", bSpalten))
            QCOMPARE(t, gespeichert);
        QCOMPARE(werteIn("SecControl_temp", {"NormalNr_STK"}), QStringList{"1.250"});
        // Seven copies, one for each level row.
        QCOMPARE(werteIn("Blutdruck_temp", {"NormalNr_BD"}), QStringList(7, "1.250"));

        // From here on the check is opened and saved again as the second workstation would do it.
        fnc_SetRegionalLocale(QLocale(geöffnet));
        // Returns one assignment per filled position. Positions 7 and above must appear as the
        // second workstation writes them; lower ones stay "1.250".
        const Zuweisungen zs = fnc_VorhandenWerte(db(), Prüfart::SecControl, 4);
        QVERIFY(!zs.fehler);
        SicherheitsWerte s2;
        for (const Zuweisung& w : zs.werte) {
            QCOMPARE(w.wert, w.position >= 7 ? box : QStringLiteral("1.250"));
            // Copies each box back into a fresh set. Positions that are not returned keep their
            // default.
            s2[w.position] = w.wert;
        }
        fnc_SicherheitSpeichern(db(), 4, s2);
        const Zuweisungen zb = fnc_VorhandenWerte(db(), Prüfart::Blutdruck, 4);
        QVERIFY(!zb.fehler);
        BlutdruckWerte b2;
        // Positions up to 4 are a level's boxes, with position − 2 as the index: 2 is rising, 3
        // falling, 4 uncertainty; w.zeile is the level. Position 5 and up is the standard, so
        // position 8 lands in normal[3], the date.
        for (const Zuweisung& w : zb.werte) {
            if (w.position <= 4) {
                QCOMPARE(w.wert, box);
                b2.stufen[w.zeile][w.position - 2] = w.wert;
            } else {
                b2.normal[w.position - 5] = w.wert;
            }
        }
        QCOMPARE(b2.normal[0], QStringLiteral("1.250"));
        fnc_BlutdruckSpeichern(db(), 4, b2);

        // Every stored text must give the same value whichever locale reads it. "1250" must read
        // as 1250 and "1,250" as 1.25 under de_DE, en_US and C alike.
        for (const QString leser : {"de_DE", "en_US", "C"}) {
            fnc_SetRegionalLocale(QLocale(leser));
            for (const QString& t : werteIn("SecControl_temp", sSpalten) + werteIn("Blutdruck_temp", bSpalten)) {
                const auto v = fnc_GespeichertLesen(t);
                // A value is expected exactly when the row's wert is a number, and never for the
                // NaN row.
                QVERIFY2(v.has_value() == !qIsNaN(wert), qPrintable(leser + ": " + t));
                if (v)
                    QVERIFY2(*v == wert, qPrintable(leser + ": " + t));
            }
        }
    }

    // The next number over both tables; a deleted highest number comes again.
    void numbering_data()
    {
        QTest::addColumn<int>("temp");
        QTest::addColumn<int>("archiv");
        QTest::addColumn<int>("nächste");
        // The next number is one above the higher maximum of the two tables. Archive 57 with no
        // working rows gives 58.
        QTest::newRow("both empty") << 0 << 0 << 1;
        QTest::newRow("archive only") << 0 << 57 << 58;
        QTest::newRow("archive higher") << 12 << 40 << 41;
        QTest::newRow("working higher") << 45 << 40 << 46;
        QTest::newRow("working only") << 3 << 0 << 4;
        // 32767 + 1 is still formed, so the numbering is not bounded at 16 bits.
        QTest::newRow("past 16 bits") << 32767 << 0 << 32768;
    }
    void numbering()
    {
        QFETCH(int, temp);
        QFETCH(int, archiv);
        // A zero in the data means no row in that table.
        if (temp)
            protokoll(temp);
        if (archiv)
            protokoll(archiv, 1, 1, "A", true);
        QFETCH(int, nächste);
        // The sentinel proves the call overwrites the global with the new number.
        gProtokollID = -5;
        // The result is the list-item prefix, for example "58 - " for the archive-only row.
        QCOMPARE(fnc_GetNextProtokollID(), std::optional<QString>(QString::number(nächste) + " - "));
        QCOMPARE(gProtokollID, nächste);
        // A successful numbering shows no message.
        QCOMPARE(env->msg().count(), 0);
        // Numbers are not reserved: the highest deleted, its number comes again.
        db().execute("DELETE FROM Protokoll_temp");
        db().execute("DELETE FROM Protokoll");
        QCOMPARE(fnc_NächsteProtokollNr(db()), 1);
    }

    // At the top of the 32-bit range no number can be formed: 9702, and the
    // number held stays. Ten years' volume passes 32767 and goes on.
    void numberingOverflowAndFailure_data()
    {
        QTest::addColumn<QString>("fehlerTeil");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("overflow") << QString() << "Fehler 9702 -  6 Überlauf";
        QTest::newRow("database") << "FROM Protokoll_temp" << "Fehler 9702 -  3000 ";
    }
    void numberingOverflowAndFailure()
    {
        QFETCH(QString, fehlerTeil);
        QFETCH(QString, meldung);
        // A protocol at the largest 32-bit int leaves no room for max + 1.
        if (fehlerTeil.isEmpty())
            protokoll(2147483647);
        else
            db().failStatementsContaining(fehlerTeil);
        // The sentinel must survive both failures untouched.
        gProtokollID = 77;
        // On failure there is no prefix, exactly one message, and it has the error title.
        QCOMPARE(fnc_GetNextProtokollID(), std::nullopt);
        QCOMPARE(gProtokollID, 77);
        QCOMPARE(env->msg().count(), 1);
        QVERIFY2(env->msg().last().prompt.startsWith(meldung), qPrintable(env->msg().last().prompt));
        QCOMPARE(env->msg().last().title, QString("!! Achtung Fehler !!"));
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<bool>("überlauf");
        // The number before " - " is taken.
        QTest::newRow("list item") << "12 - Messung Meier" << 12 << false;
        // Leading blanks are skipped.
        QTest::newRow("leading blanks") << "   7 - x" << 7 << false;
        QTest::newRow("no number") << "Meier" << 0 << false;
        QTest::newRow("empty") << "" << 0 << false;
        // A decimal is rounded, so 12.6 gives 13.
        QTest::newRow("rounded") << "12.6 - x" << 13 << false;
        QTest::newRow("past 16 bits") << "32768 - x" << 32768 << false;
        // The largest 32-bit int is still accepted.
        QTest::newRow("top of range") << "2147483647" << 2147483647 << false;
        // One past the 32-bit range throws the overflow error instead of returning 0.
        QTest::newRow("beyond range") << "2147483648 - x" << 0 << true;
        QTest::newRow("far beyond") << "99999999999" << 0 << true;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, nummer);
        QFETCH(bool, überlauf);
        // Without a throw the row must not expect overflow. With a throw it must, and the error
        // must be kUeberlauf.
        try {
            QCOMPARE(fnc_FührendeNummer(text), nummer);
            QVERIFY(!überlauf);
        } catch (const AppError& e) {
            QVERIFY(überlauf);
            QCOMPARE(e.nummer(), fehler::kUeberlauf);
        }
    }

    void captionSuffix()
    {
        // Language 1 gives the German word and 2 the English one. Any other language gives an
        // empty suffix.
        QCOMPARE(fnc_CaptionZusatz(1, 12), QString(" Protokoll 12"));
        QCOMPARE(fnc_CaptionZusatz(2, 12), QString(" Protocol 12"));
        QCOMPARE(fnc_CaptionZusatz(0, 12), QString());
        QCOMPARE(fnc_CaptionZusatz(3, 12), QString());
    }

    // OK of the chooser: a new protocol needs a proposed number, an existing
    // one must be under way.
    void chooserDecision_data()
    {
        QTest::addColumn<bool>("neu");
        QTest::addColumn<bool>("nummer");
        QTest::addColumn<bool>("unterwegs");
        QTest::addColumn<int>("weg");
        // A new protocol with a proposed number takes the Neu path. If numbering failed it takes
        // KeineNummer.
        QTest::newRow("new") << true << true << false << int(AuswahlWeg::Neu);
        QTest::newRow("new after failed numbering") << true << false << false << int(AuswahlWeg::KeineNummer);
        QTest::newRow("existing") << false << true << true << int(AuswahlWeg::Vorhanden);
        // For an existing protocol the number does not matter. Only whether it is under way
        // decides between Vorhanden and GibtEsNicht.
        QTest::newRow("existing without numbering") << false << false << true << int(AuswahlWeg::Vorhanden);
        QTest::newRow("unknown number") << false << true << false << int(AuswahlWeg::GibtEsNicht);
    }
    void chooserDecision()
    {
        QFETCH(bool, neu);
        QFETCH(bool, nummer);
        QFETCH(bool, unterwegs);
        QFETCH(int, weg);
        // true in the nummer column stands for proposed number 5, false for no number.
        QCOMPARE(int(fnc_AuswahlEntscheiden(neu, nummer ? std::optional<int32_t>(5) : std::nullopt, unterwegs)), weg);
    }

    // The list of protocols under way: only the customer's device, in stored
    // order, whatever their kind; the lookup finds any customer's protocol.
    void chooserLists()
    {
        // With no rows at all the list is empty.
        QVERIFY(fnc_ProtokolleUnterwegs(db(), 1, 1).isEmpty());
        protokoll(3, 1, 1, "Messung");
        QCOMPARE(fnc_ProtokolleUnterwegs(db(), 1, 1), QStringList{"3 - Messung"});
        protokoll(9, 2, 5, "Fremd");
        // The blank name is kept verbatim, giving "5 -  ".
        protokoll(5, 1, 1, " ");
        protokoll(6, 1, 2, "Anderes Gerät");
        protokoll(4, 1, 1, "Archiv", true);
        // Protocol 9 (other customer), 6 (other device) and 4 (archived) are left out. 3 and 5
        // stay.
        QCOMPARE(fnc_ProtokolleUnterwegs(db(), 1, 1), (QStringList{"3 - Messung", "5 -  "}));
        // The lookup ignores customer and device but still sees only working rows: 4 is archived
        // and there is no protocol 0.
        QCOMPARE(fnc_ProtokollSuchen(db(), 9), QStringList{"9 - Fremd"});
        QVERIFY(fnc_ProtokollSuchen(db(), 4).isEmpty());
        QVERIFY(fnc_ProtokollSuchen(db(), 0).isEmpty());
    }

    // Only a proposed number above both highest numbers gets a prefill; the
    // higher of the two tables is the source.
    void prefillSource_data()
    {
        QTest::addColumn<int>("vorgeschlagen");
        QTest::addColumn<int>("maxTemp");
        QTest::addColumn<int>("maxArchiv");
        QTest::addColumn<int>("quelle");   // 0 none, >0 working, <0 archive
        // No earlier protocol of the kind, so nothing to copy.
        QTest::newRow("first of its kind") << 1 << 0 << 0 << 0;
        QTest::newRow("working newest") << 20 << 12 << 8 << 12;
        QTest::newRow("archive newest") << 20 << 8 << 12 << -12;
        QTest::newRow("archive only") << 20 << 0 << 12 << -12;
        // The proposal equals the working maximum, so it is not above both maxima and there is no
        // prefill.
        QTest::newRow("left-over row as high") << 20 << 20 << 8 << 0;
        // The archive maximum 25 exceeds the proposal 20, so there is no prefill.
        QTest::newRow("left-over archive higher") << 20 << 3 << 25 << 0;
        // On equal maxima the working table wins.
        QTest::newRow("equal maxima") << 20 << 12 << 12 << 12;
    }
    void prefillSource()
    {
        QFETCH(int, vorgeschlagen);
        QFETCH(int, maxTemp);
        QFETCH(int, maxArchiv);
        QFETCH(int, quelle);
        // A source is given only when vorgeschlagen exceeds both maxima. It is working if maxTemp
        // ≥ maxArchiv, otherwise archive.
        const auto q = fnc_PrefillQuelle(vorgeschlagen, maxTemp, maxArchiv);
        if (quelle == 0)
            QVERIFY(!q);
        else
            QCOMPARE(*q, (PrefillQuelle{quelle < 0, std::abs(quelle)}));
    }

    // The prefill from the working and from the archive table: the standard,
    // method, limits and uncertainties, never the measured values or readings.
    void prefillFromWorkingAndArchive()
    {
        // Working protocol 3 with safety values "w1".."w15" (the date at 4) is the only earlier
        // protocol. Proposal 10 is above it.
        protokoll(3);
        sicherheit(3, "w");
        auto z = fnc_PrefillWerte(db(), Prüfart::SecControl, 10);
        QVERIFY(!z.fehler);
        QStringList positionen;
        for (const auto& w : z.werte) {
            positionen << QString::number(w.position);
            QCOMPARE(w.wert, w.position == 4 ? QString("31.12.2027") : "w" + QString::number(w.position));
        }
        // Positions 7, 8 and 9 are missing: they are the measured values, which a prefill never
        // copies.
        QCOMPARE(positionen.join(','), QString("1,2,3,4,5,6,10,11,12,13,14,15"));

        // Archive protocol 8 now lies above working protocol 3, so the archive becomes the source.
        sicherheit(8, "a", "SecControl");
        z = fnc_PrefillWerte(db(), Prüfart::SecControl, 10);
        QCOMPARE(z.werte.front(), (Zuweisung{0, 1, "a1"}));

        // Blood pressure from the archive, stored in descending order: read by level.
        blutdruckArchiv(8, "b");
        // Archive 8 is the highest blood-pressure protocol, so its rows are the source.
        z = fnc_PrefillWerte(db(), Prüfart::Blutdruck, 10);
        QVERIFY(!z.fehler);
        // Twelve assignments: five standard fields (positions 5 to 9) and then the seven
        // uncertainties (position 4, one per level).
        QCOMPARE(int(z.werte.size()), 12);
        QCOMPARE(z.werte[0], (Zuweisung{0, 5, "bN"}));
        QCOMPARE(z.werte[3], (Zuweisung{0, 8, "01.02.2028"}));
        for (int k = 0; k < 7; ++k)
            QCOMPARE(z.werte[5 + k], (Zuweisung{k, 4, QStringLiteral("bmu%1").arg(k)}));
        // A working protocol above it is the source then.
        protokoll(9);
        fnc_BlutdruckSpeichern(db(), 9, blutdruckWerte("t"));
        z = fnc_PrefillWerte(db(), Prüfart::Blutdruck, 10);
        QCOMPARE(z.werte[0], (Zuweisung{0, 5, "tN"}));
        QCOMPARE(z.werte[11], (Zuweisung{6, 4, "tmu6"}));
    }

    // A Null value or a missing level ends the prefill at that point with an
    // error; the values before it stay. Loading an existing safety row skips Null.
    void prefillStopsAtNullOrMissingLevel()
    {
        protokoll(3);
        // A safety row with only the standard number and ID filled; every other column is Null.
        db().execute("INSERT INTO SecControl_temp (ProtokollID, NormalNr_STK, KennNr_STK) VALUES (3, 'N', 'K')");
        auto z = fnc_PrefillWerte(db(), Prüfart::SecControl, 10);
        // The prefill copies the two filled fields and then stops at the first Null with an error.
        QCOMPARE(int(z.werte.size()), 2);
        QVERIFY(z.fehler);
        QCOMPARE(z.fehler->nummer(), fehler::kUngueltigeNutzungNull);
        // Loading the same row skips the Nulls and reports no error, but still says the row was
        // found.
        z = fnc_VorhandenWerte(db(), Prüfart::SecControl, 3);
        QVERIFY(!z.fehler);
        QVERIFY(z.zeilenGefunden);
        QCOMPARE(int(z.werte.size()), 2);

        blutdruckArchiv(8, "b");
        // Removes level 200, which leaves six rows.
        db().execute("DELETE FROM Blutdruck WHERE Normalanzeige = 200");
        z = fnc_PrefillWerte(db(), Prüfart::Blutdruck, 10);
        QVERIFY(z.fehler);
        QCOMPARE(z.fehler->nummer(), fehler::kKeinAktuellerDatensatz);
        // 11 = 5 + 6 even though the gap is at level 200. The six remaining rows are all taken in
        // turn, and the error comes only when a seventh row is missing.
        QCOMPARE(int(z.werte.size()), 5 + 6);   // six levels stored: the seventh is missing
    }

    // The life of the rows, each case from a fresh protocol 5 of the working
    // tables, as the report reads them: whole rows in column order.
    void rowLifeCycle_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("protokoll");
        QTest::addColumn<QStringList>("sicherheit");
        QTest::addColumn<int>("blutdruck");
        // The protocol row without its last column, the creation day, which the test cuts off
        // because the table fills it in.
        const QString p5 = "5|Check|Anna|2|1|NULL|NULL|7|NULL|";
        // A bare safety row: the key followed by fifteen Nulls.
        const QString bare = (QStringList{"5"} + QStringList(15, "NULL")).join('|');
        // A save with empty boxes: 16 fields, with "K" at position 2, the date at 4, and ""
        // everywhere else, never Null.
        const QString leer = (QStringList{"5", "", "K", "", "01.01.2030"} + QStringList(11, "")).join('|');
        QTest::newRow("new safety: bare row and protocol row") << "neu sec" << QStringList{p5} << QStringList{bare} << 0;
        QTest::newRow("new blood pressure: protocol row only") << "neu bd" << QStringList{p5} << QStringList{} << 0;
        QTest::newRow("safety saved with empty boxes stores \"\"") << "sec leer" << QStringList{p5} << QStringList{leer} << 0;
        QTest::newRow("new safety left: nothing stays") << "sec neu verlassen" << QStringList{} << QStringList{} << 0;
        QTest::newRow("existing, bare row left: row goes, protocol stays") << "sec bare verlassen" << QStringList{p5}
                                                                           << QStringList{} << 0;
        QTest::newRow("existing, saved with empty Normal, left: kept") << "sec leer verlassen" << QStringList{p5}
                                                                       << QStringList{leer} << 0;
        QTest::newRow("safety deleted, nothing else: protocol goes") << "sec löschen" << QStringList{} << QStringList{} << 0;
        QTest::newRow("safety deleted, measured values: protocol stays") << "sec löschen mw" << QStringList{p5}
                                                                         << QStringList{} << 0;
        QTest::newRow("blood pressure deleted, safety row: protocol stays") << "bd löschen sec" << QStringList{p5}
                                                                            << QStringList{leer} << 0;
        QTest::newRow("blood pressure saved twice: seven rows") << "bd zweimal" << QStringList{p5} << QStringList{} << 7;
        QTest::newRow("existing blood pressure left: rows stay") << "bd vorhanden verlassen" << QStringList{p5}
                                                                 << QStringList{} << 7;
        QTest::newRow("new blood pressure left with safety row: protocol stays") << "bd neu verlassen sec"
                                                                                 << QStringList{p5} << QStringList{leer} << 0;
    }
    void rowLifeCycle()
    {
        QFETCH(QString, fall);
        // Calibration rows 3 and 7 exist before protocol 5 is created. The expected row p5 carries
        // the 7.
        db().execute("INSERT INTO Normalkalibrierdaten (NK_ID) VALUES (3), (7)");
        // "neu bd" is named separately because it starts with "neu". Every other blood-pressure
        // case starts with "bd".
        const Prüfart art = fall.startsWith("bd") || fall == "neu bd" ? Prüfart::Blutdruck : Prüfart::SecControl;
        // Every case starts here. For a safety check this alone leaves a bare row, as the "neu
        // sec" row expects.
        fnc_NeuesPrüfprotokoll(db(), art, 5, "Check", "Anna", 1, 2);
        // Only the standard's ID and date are filled. Every other position stays empty and is
        // stored as "".
        SicherheitsWerte leer;
        leer[2] = "K";
        leer[4] = "01.01.2030";
        // Gives a blood-pressure protocol a safety row as well. The row must exist before the
        // save.
        const auto sicherheitLeer = [&] {
            fnc_SicherheitszeileSicherstellen(db(), 5);
            fnc_SicherheitSpeichern(db(), 5, leer);
        };
        // The row already exists from the creation, so a plain save is enough.
        if (fall == "sec leer") {
            fnc_SicherheitSpeichern(db(), 5, leer);
        } else if (fall == "sec neu verlassen") {
            // false leaves a check that was new. true at 569 leaves an existing one.
            fnc_PrüfungVerlassen(db(), art, 5, false);
        } else if (fall == "sec bare verlassen") {
            fnc_PrüfungVerlassen(db(), art, 5, true);
        } else if (fall == "sec leer verlassen") {
            fnc_SicherheitSpeichern(db(), 5, leer);
            fnc_PrüfungVerlassen(db(), art, 5, true);
        } else if (fall == "sec löschen") {
            fnc_PrüfungLöschen(db(), art, 5);
        } else if (fall == "sec löschen mw") {
            // A measured value keeps the protocol when the safety check is deleted. It is removed
            // afterwards so the check at 610 holds for every case.
            messwert(5);
            fnc_PrüfungLöschen(db(), art, 5);
            db().execute("DELETE FROM Messwerte_temp");
        } else if (fall == "bd löschen sec") {
            fnc_BlutdruckSpeichern(db(), 5, blutdruckWerte("x"));
            sicherheitLeer();
            fnc_PrüfungLöschen(db(), art, 5);
        } else if (fall == "bd zweimal") {
            // The second save replaces the first. The row count stays seven and the "y" values are
            // the ones kept.
            fnc_BlutdruckSpeichern(db(), 5, blutdruckWerte("x"));
            fnc_BlutdruckSpeichern(db(), 5, blutdruckWerte("y"));
        } else if (fall == "bd vorhanden verlassen") {
            fnc_BlutdruckSpeichern(db(), 5, blutdruckWerte("y"));
            fnc_PrüfungVerlassen(db(), art, 5, true);
        } else if (fall == "bd neu verlassen sec") {
            fnc_BlutdruckSpeichern(db(), 5, blutdruckWerte("x"));
            sicherheitLeer();
            fnc_PrüfungVerlassen(db(), art, 5, false);
        }
        QFETCH(QStringList, protokoll);
        QFETCH(QStringList, sicherheit);
        QFETCH(int, blutdruck);
        // Cuts each protocol row after its second-to-last field and keeps the trailing "|",
        // dropping the creation day that differs per run.
        QStringList p = zeile("Protokoll_temp", 5);
        for (QString& z : p)   // the creation day is the table's default
            z = z.section('|', 0, -2) + '|';
        QCOMPARE(p, protokoll);
        QCOMPARE(zeile("SecControl_temp", 5), sicherheit);
        const QStringList bd = zeile("Blutdruck_temp", 5);
        QCOMPARE(int(bd.size()), blutdruck);
        // Level k sits at k·50, from 0 up to 300, in ascending order.
        if (blutdruck == 7) {
            // The values of the last save, level by level in ascending order,
            // the standard on every row.
            for (int k = 0; k < 7; ++k)
                QCOMPARE(bd[k], QStringLiteral("5|%1|yauf%2|yab%2|ymu%2|yN|yK|yV|01.02.2028|yS").arg(k * 50).arg(k));
        }
        // No case leaves measured values behind.
        QVERIFY(zeile("Messwerte_temp", 5).isEmpty());
    }

    // Each change of several statements, failing at one statement, leaves the
    // tables as they were.
    void failingStatementChangesNothing_data()
    {
        QTest::addColumn<QString>("änderung");
        QTest::addColumn<QString>("teil");
        // The failure starts at this matching statement, counted from 1. Level 250 is the sixth
        // update in the order 0, 50, 100, 150, 200, 250.
        QTest::addColumn<int>("abDem");
        QTest::newRow("new safety protocol: protocol row") << "neu sec" << "INSERT INTO Protokoll_temp" << 1;
        QTest::newRow("new safety protocol: safety row") << "neu sec" << "INSERT INTO SecControl_temp" << 1;
        QTest::newRow("first blood-pressure save: fourth insert") << "bd speichern" << "INSERT INTO Blutdruck_temp" << 4;
        QTest::newRow("first blood-pressure save: level 250") << "bd speichern" << "UPDATE Blutdruck_temp" << 6;
        QTest::newRow("second blood-pressure save: level 0") << "bd zweimal" << "UPDATE Blutdruck_temp" << 1;
        QTest::newRow("safety delete: protocol row") << "sec löschen" << "DELETE FROM Protokoll_temp" << 1;
        QTest::newRow("blood-pressure delete: protocol row") << "bd löschen" << "DELETE FROM Protokoll_temp" << 1;
        QTest::newRow("safety exit, new: protocol row") << "sec verlassen" << "DELETE FROM Protokoll_temp" << 1;
        QTest::newRow("blood-pressure exit, new: protocol row") << "bd verlassen" << "DELETE FROM Protokoll_temp" << 1;
        QTest::newRow("safety exit, existing bare row") << "sec bare verlassen" << "DELETE FROM SecControl_temp" << 1;
    }
    void failingStatementChangesNothing()
    {
        QFETCH(QString, änderung);
        QFETCH(QString, teil);
        QFETCH(int, abDem);
        // Protocol 5 carries a check of the kind the change is about, and nothing else.
        protokoll(5);
        if (änderung.startsWith("sec"))
            db().execute("INSERT INTO SecControl_temp (ProtokollID) VALUES (5)");
        if (änderung.startsWith("bd"))
            fnc_BlutdruckSpeichern(db(), 5, blutdruckWerte("x"));
        // Protocol 6 has no check at all, so "bd speichern" makes its first blood-pressure save
        // there. "neu sec" creates protocol 9 instead.
        protokoll(6);
        const auto handle = [&] {
            if (änderung == "neu sec")
                fnc_NeuesPrüfprotokoll(db(), Prüfart::SecControl, 9, "n", "Anna", 1, 1);
            else if (änderung == "bd speichern")
                fnc_BlutdruckSpeichern(db(), 6, blutdruckWerte("y"));
            else if (änderung == "bd zweimal")
                fnc_BlutdruckSpeichern(db(), 5, blutdruckWerte("y"));
            else if (änderung == "sec löschen")
                fnc_PrüfungLöschen(db(), Prüfart::SecControl, 5);
            else if (änderung == "bd löschen")
                fnc_PrüfungLöschen(db(), Prüfart::Blutdruck, 5);
            else if (änderung == "sec verlassen")
                fnc_PrüfungVerlassen(db(), Prüfart::SecControl, 5, false);
            else if (änderung == "bd verlassen")
                fnc_PrüfungVerlassen(db(), Prüfart::Blutdruck, 5, false);
            else if (änderung == "sec bare verlassen")
                fnc_PrüfungVerlassen(db(), Prüfart::SecControl, 5, true);
        };
        // The snapshot of the working tables that must be identical after the failed change.
        const QStringList vorher = inhalt();
        // From the abDem-th statement containing the text on, statements fail with error 3000.
        db().failStatementsContaining(teil, 3000, abDem);
        bool fehler = false;
        try {
            handle();
        } catch (const AppError& e) {
            fehler = true;
            QCOMPARE(e.nummer(), 3000);
        }
        // An empty text stops the failing, so the following inhalt() can read again.
        db().failStatementsContaining(QString());
        QVERIFY(fehler);
        // The tables match the snapshot, and no transaction was left open by the failure.
        QCOMPARE(inhalt(), vorher);
        QVERIFY(!db().inTransaction());
    }

    // The key: a protocol has one safety row; a second insert is refused.
    void oneSafetyRowPerProtocol()
    {
        // The first row for protocol 5 goes in; the key refuses the second.
        db().execute("INSERT INTO SecControl_temp (ProtokollID) VALUES (5)");
        QVERIFY_THROWS_EXCEPTION(AppError, db().execute("INSERT INTO SecControl_temp (ProtokollID) VALUES (5)"));
        // With the row already there, this reports success and adds nothing, so the count stays 1.
        QVERIFY(fnc_SicherheitszeileSicherstellen(db(), 5));
        QCOMPARE(anzahl("SecControl_temp", 5), 1);
    }

    // The check windows' OK: a reading needs the standard's number; without a
    // reading, a filled number asks (Yes saves, No deletes), none deletes.
    void okDecision_data()
    {
        QTest::addColumn<bool>("gefüllt");
        QTest::addColumn<bool>("kennNr");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("weg");
        // A reading with the standard's ID saves without asking.
        QTest::newRow("reading and number: save") << true << true << 0 << int(OkWeg::Speichern);
        QTest::newRow("reading, no number: warn") << true << false << 0 << int(OkWeg::Warnung);
        // An ID without a reading asks. Yes saves and No deletes.
        QTest::newRow("number only, Yes: save") << false << true << int(mb::Yes) << int(OkWeg::Speichern);
        QTest::newRow("number only, No: delete") << false << true << int(mb::No) << int(OkWeg::Löschen);
        QTest::newRow("neither: delete") << false << false << 0 << int(OkWeg::Löschen);
    }
    void okDecision()
    {
        QFETCH(bool, gefüllt);
        QFETCH(bool, kennNr);
        QFETCH(int, antwort);
        QFETCH(int, weg);
        // Fragen must come up exactly for the rows that carry an answer. The answer then picks the
        // path.
        OkWeg w = fnc_OkEntscheiden(gefüllt, kennNr);
        QCOMPARE(w == OkWeg::Fragen, antwort != 0);
        if (w == OkWeg::Fragen)
            w = fnc_OkNachFrage(antwort);
        QCOMPARE(int(w), weg);
    }

    void enterChainSafety_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("nach");
        for (int i = 0; i < 3; ++i) {
            // Enter in any of the three Ohm boxes jumps to index 1 of the next column, and the µA
            // boxes lead to OK.
            QTest::addRow("txtOhm(%d)", i) << QStringLiteral("txtOhm(%1)").arg(i) << "txtMOhm(1)";
            QTest::addRow("txtMOhm(%d)", i) << QStringLiteral("txtMOhm(%1)").arg(i) << "txtµA(1)";
            QTest::addRow("txtµA(%d)", i) << QStringLiteral("txtµA(%1)").arg(i) << "pbOK";
        }
        // These fields have no Enter target.
        QTest::newRow("method") << "txtMessverfahren" << "";
        QTest::newRow("standard") << "txtKennNr" << "";
        QTest::newRow("date") << "dtpkalibriertBis" << "";
    }
    void enterChainSafety()
    {
        QFETCH(QString, von);
        QFETCH(QString, nach);
        QCOMPARE(fnc_EnterZiel_SecControl(von), nach);
    }

    // Enter 26 times from txt0auf: up the rising column, down the falling
    // one, up the uncertainties, through the standard to OK.
    void enterChainBloodPressure()
    {
        const QStringList erwartet{
            "txt0auf", "txt50auf", "txt100auf", "txt150auf", "txt200auf", "txt250auf", "txt300auf",
            "txt300ab", "txt250ab", "txt200ab", "txt150ab", "txt100ab", "txt50ab", "txt0ab",
            "txt0MU", "txt50MU", "txt100MU", "txt150MU", "txt200MU", "txt250MU", "txt300MU",
            "txtNormalNr", "txtKennNr", "txtkalibriertVon", "dtpkalibriertBis", "txtKalScheinNr", "pbOK"};
        QStringList weg{"txt0auf"};
        // 26 steps from the start give 27 names, ending at pbOK.
        for (int i = 0; i < 26; ++i)
            weg << fnc_EnterZiel_Blutdruck(weg.back());
        QCOMPARE(weg, erwartet);
        // OK and exit lead nowhere further.
        QCOMPARE(fnc_EnterZiel_Blutdruck("pbOK"), QString());
        QCOMPARE(fnc_EnterZiel_Blutdruck("pbexit"), QString());
    }

    // Points go from the rising and falling boxes of the levels 50 to 300, in German only.
    void pointStripping_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("streichen");
        for (int s : {50, 100, 150, 200, 250, 300}) {
            // Rising and falling boxes of levels 50 to 300 lose their points under language 1.
            QTest::addRow("txt%dauf de", s) << QStringLiteral("txt%1auf").arg(s) << 1 << true;
            QTest::addRow("txt%dab de", s) << QStringLiteral("txt%1ab").arg(s) << 1 << true;
            // Uncertainty boxes keep their points at every level.
            QTest::addRow("txt%dMU de", s) << QStringLiteral("txt%1MU").arg(s) << 1 << false;
        }
        // English and language 0 never strip.
        QTest::newRow("txt100auf en") << "txt100auf" << 2 << false;
        QTest::newRow("txt100auf language 0") << "txt100auf" << 0 << false;
        // Level 0 keeps its points in all three columns.
        QTest::newRow("txt0auf de") << "txt0auf" << 1 << false;
        QTest::newRow("txt0ab de") << "txt0ab" << 1 << false;
        QTest::newRow("txt0MU de") << "txt0MU" << 1 << false;
        QTest::newRow("txtNormalNr de") << "txtNormalNr" << 1 << false;
        QTest::newRow("txtKennNr de") << "txtKennNr" << 1 << false;
    }
    void pointStripping()
    {
        QFETCH(QString, box);
        QFETCH(int, sprache);
        QFETCH(bool, streichen);
        QCOMPARE(fnc_PunkteStreichen(box, sprache), streichen);
    }

    // A file written before the key with a protocol's safety row twice keeps
    // the row a save has written and gets the key.
    void schemaStepKeepsTheWrittenRow()
    {
        // The global database is closed so a separate file can be built at an older schema.
        fnc_CloseDatabase();
        {
            auto alt = Datenbank::open(env->pfad("alt.mdb"), true);
            auto schritte = schemaSchritte();
            // Only the steps up to version 3 run, which leaves the table without the key and lets
            // duplicates in.
            std::erase_if(schritte, [](const SchemaSchritt& s) { return s.version > 3; });
            migrate(*alt, schritte);
            // Protocol 4 gets three rows, of which only the middle one was written by a save
            // ("K"). Protocol 6 gets two bare rows.
            alt->execute("INSERT INTO SecControl_temp (ProtokollID) VALUES (4)");
            alt->execute("INSERT INTO SecControl_temp (ProtokollID, NormalNr_STK, KennNr_STK) VALUES (4, '', 'K')");
            alt->execute("INSERT INTO SecControl_temp (ProtokollID) VALUES (4)");
            alt->execute("INSERT INTO SecControl_temp (ProtokollID) VALUES (6)");
            alt->execute("INSERT INTO SecControl_temp (ProtokollID) VALUES (6)");
            // Running all steps keeps one row per protocol and adds the key.
            migrate(*alt, schemaSchritte());
            const auto rs = alt->openSnapshot("SELECT ProtokollID, KennNr_STK FROM SecControl_temp ORDER BY ProtokollID");
            QCOMPARE(rs.RecordCount(), 2);
            // The kept row of protocol 4 is the saved one, holding "K".
            QCOMPARE(rs.rows()[0][1].toString(), QString("K"));
            QCOMPARE(rs.rows()[1][0].toInt(), 6);
            // The key now refuses a second row for protocol 6.
            QVERIFY_THROWS_EXCEPTION(AppError, alt->execute("INSERT INTO SecControl_temp (ProtokollID) VALUES (6)"));
        }
        // The global database is reopened so cleanup has one to close.
        QCOMPARE(fnc_OpenDatabase(), 0);
    }
};

// Runs the tests without a GUI application; nothing here shows a window.
QTEST_GUILESS_MAIN(TestCheckProtocolRules)
#include "tst_protocolrules.moc"
