// The master-data logic against a real database file: name comparisons and
// searches, device look-ups, the deletions with all protocols (and their
// all-or-nothing behaviour), the deletion questions and the tolerance numbers.
#include "masterdata/stammdaten.h"
#include "masterdata/toleranzen.h"
#include "shell/dbconnection.h"
#include "kernel/state.h"
#include "stammdaten_fixture.h"
#include "support/testsupport.h"
#include <QtTest>
#include <sqlite3.h>

// Each test gets a fresh TestUmgebung and an open database in German; cleanup closes the database
// first and only then drops the environment.
class TestStammdaten : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

    // Inserts a customer with id -1 and fixed street and postcode, town Köln unless given, and
    // returns the id the insert yields.
    int32_t kunde(const QString& name, const QString& ort = QStringLiteral("Köln"))
    {
        return fnc_KundeEinfügen(*gDatenbank, Kunde{-1, name, QStringLiteral("Weg 1"), QStringLiteral("50667"), ort});
    }
    // Inserts a device for customer k with id -1 and fixed maker and serial; returns its new id.
    int32_t gerät(int32_t k, const QString& typ, const QString& ident)
    {
        return fnc_GerätEinfügen(*gDatenbank, Gerät{k, -1, typ, QStringLiteral("Hersteller"), QStringLiteral("S1"), ident});
    }

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        QCOMPARE(fnc_OpenDatabase(), 0);
        gSprache = 1;
    }
    void cleanup()
    {
        fnc_CloseDatabase();
        env.reset();
    }

    // Archiving copies whole rows between the twins (the columns of every
    // table are compared with tests/shell/data/schema.golden).
    void archivingCopiesWholeRows()
    {
        protokoll(1, 1, 1, true);
        // Copies each working table into its archived twin with SELECT *, which only works while
        // both have the same columns in the same order.
        for (const char* t : {"Protokoll", "Messwerte", "SecControl", "Blutdruck"})
            gDatenbank->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %1_temp").arg(t));
        // The blood-pressure rows run 0, 50, … 300: seven rows.
        QCOMPARE(gesamt("Blutdruck"), 7);
        const auto rs = gDatenbank->openSnapshot("SELECT Normalanzeige FROM Blutdruck");
        // Read without ORDER BY, so row i must hold i*50 in insertion order, e.g. row 6 holds 300.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(rs.rows()[i][0].toInt(), i * 50);
    }

    // Names compare as the database compares text; typed pattern characters are characters.
    void duplicateAndSearch_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("gleich");
        QTest::addColumn<bool>("präfix");
        // gleich: the typed name equals the stored one ignoring case; präfix: a search by
        // beginning finds it. The rows with *, ?, % and _ typed show these match only themselves.
        QTest::newRow("Groß/klein") << "Müller" << "MÜLLER" << true << true;
        QTest::newRow("Umlaut klein") << "ÄRZTEHAUS Öffingen" << "ärztehaus öffingen" << true << true;
        QTest::newRow("ß") << "Meßtechnik Straß" << "MEßTECHNIK STRAß" << true << true;
        QTest::newRow("Anfang") << "Müller GmbH" << "mü" << false << true;
        QTest::newRow("Stern ist Zeichen") << "Müller" << "M*" << false << false;
        QTest::newRow("Fragezeichen ist Zeichen") << "Meier" << "M?ier" << false << false;
        QTest::newRow("Prozent ist Zeichen") << "Müller" << "%" << false << false;
        QTest::newRow("Unterstrich ist Zeichen") << "Meier" << "M_ier" << false << false;
        QTest::newRow("Stern gespeichert") << "Firma *Sport*" << "firma *sport*" << true << true;
        QTest::newRow("Prozent gespeichert") << "50% Rabatt" << "50%" << false << true;
        QTest::newRow("Backslash") << "A\\B" << "a\\" << false << true;
        QTest::newRow("anderer Name") << "Müller" << "Mueller" << false << false;
    }
    void duplicateAndSearch()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, getippt);
        QFETCH(bool, gleich);
        QFETCH(bool, präfix);
        // A second customer is stored so that a typed "%" taken as a wildcard would return two
        // hits instead of none.
        kunde(gespeichert);
        kunde(QStringLiteral("Zander"));
        QCOMPARE(fnc_KundeExistiert(*gDatenbank, getippt), gleich);
        QCOMPARE(fnc_KundeNachName(*gDatenbank, getippt).has_value(), gleich);
        const auto treffer = fnc_KundenSuchen(*gDatenbank, getippt);
        QCOMPARE(treffer.size(), präfix ? size_t(1) : size_t(0));
        if (präfix)
            QCOMPARE(treffer.front().name, gespeichert);
    }

    // The duplicate test of both customer dialogs: case and the form of an
    // umlaut (one character, or a letter with a combining mark) do not tell
    // names apart; the customer being changed does not count against itself.
    void nameTakenByAnotherCustomer_data()
    {
        // A plain u followed by the combining diaeresis U+0308, the decomposed form of ü.
        const QString zerlegt = QStringLiteral("Mu") + QChar(0x0308) + QStringLiteral("ller");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("eigeneZeile");
        QTest::addColumn<bool>("vergeben");
        QTest::newRow("zerlegt getippt") << "Müller" << zerlegt << false << true;
        QTest::newRow("zerlegt gespeichert") << zerlegt << "MÜLLER" << false << true;
        QTest::newRow("zerlegt, groß") << "Müller" << zerlegt.toUpper() << false << true;
        QTest::newRow("eigene Zeile") << "Müller" << "MÜLLER" << true << false;
        QTest::newRow("anderer Name") << "Müller" << "Mueller" << false << false;
    }
    void nameTakenByAnotherCustomer()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, getippt);
        QFETCH(bool, eigeneZeile);
        QFETCH(bool, vergeben);
        // Stored as an older version of the program may have stored it.
        gDatenbank->execute("INSERT INTO Kunden (Name, Straße, PLZ, Ort) VALUES (?1, ' ', ' ', ' ')", {gespeichert});
        const int32_t id = int32_t(gDatenbank->lastInsertId());
        kunde("Zander");
        // Passing the row's own id leaves it out of the check; -1 leaves out none.
        QCOMPARE(fnc_KundeExistiert(*gDatenbank, getippt, eigeneZeile ? id : -1), vergeben);
        // Written names are composed.
        fnc_KundeÄndern(*gDatenbank, id, Kunde{id, getippt, " ", " ", " "});
        // After the change the stored name reads back in composed form (NFC).
        QCOMPARE(fnc_KundeNachID(*gDatenbank, id)->name, getippt.normalized(QString::NormalizationForm_C));
    }

    void customerLookupsByTownAndName()
    {
        kunde("Zander", "Bonn");
        kunde("Adler", "bonn");
        kunde("Meier", "Köln");
        // "Bonn" and "bonn" give one entry, spelled as first stored.
        QCOMPARE(fnc_KundenOrte(*gDatenbank), QStringList({"Bonn", "Köln"}));
        // The town match ignores case; the names come in stored order, Zander before Adler.
        QCOMPARE(fnc_KundenNamenInOrt(*gDatenbank, "BONN"), QStringList({"Zander", "Adler"}));
        // Two rows of one name: a look-up finds the first stored.
        const int32_t erster = fnc_KundeNachName(*gDatenbank, "Meier")->id;
        const int32_t zweiter = kunde("Adler", "Aachen");
        // The second customer is renamed to "MEIER", so two rows now share a name ignoring case.
        fnc_KundeÄndern(*gDatenbank, zweiter, Kunde{zweiter, "MEIER", " ", " ", "Aachen"});
        QCOMPARE(fnc_KundeNachName(*gDatenbank, "meier")->id, erster);
    }

    // The name lists come sorted from the database: in exactly the order the
    // German sort of the stored names gives, equal names in stored order.
    void nameListsSortedAsBefore_data()
    {
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("umlauts") << QStringList{"Zander", "Öl", "ohm", "Äpfel", "Apfel", "Apfelz", "Ober", "Über",
                                                "Ufer", "uber", "Übermut"};
        QTest::newRow("sharp s") << QStringList{"Straße", "STRASSE", "Strasse", "Strasst", "Straßburg", "STRAẞE",
                                                "Strase", "Maß", "Mass", "Masse"};
        QTest::newRow("case and equal names")
            << QStringList{"müller", "Müller", "MÜLLER", "Mueller", "Muller", "muller", "MULLER", "Müllerz"};
        QTest::newRow("blanks, digits, signs")
            << QStringList{" Zander", "Zander", "  Adler", "Adler ", "10 Ärzte", "2 Ärzte", "1a", "a1", "", " ",
                           "(Praxis)", "-Bad", "_x", "Éclair", "Eclair", "eclair", "Œuvre", "Oeuvre"};
        QTest::newRow("decomposed") << QStringList{QString::fromUtf8("Mu\u0308ller"), "Müller", "Muller", "Mz"};
    }
    void nameListsSortedAsBefore()
    {
        QFETCH(QStringList, namen);
        // Stored unnormalised, as older rows may be, in the order given.
        for (const QString& n : namen)
            gDatenbank->execute("INSERT INTO Kunden (Name, Straße, PLZ, Ort) VALUES (?1, ' ', ' ', ?2)",
                                {n, n.size() % 2 ? QString("Bonn") : QString("Köln")});
        QCOMPARE(fnc_KundenNamenSortiert(*gDatenbank), fnc_DeutschSortiert(fnc_KundenNamen(*gDatenbank)));
        // "köln" in lower case: the town look-up ignores case.
        for (const QString ort : {"Bonn", "köln"})
            QCOMPARE(fnc_KundenNamenInOrtSortiert(*gDatenbank, ort),
                     fnc_DeutschSortiert(fnc_KundenNamenInOrt(*gDatenbank, ort)));
        // The empty beginning lists every name; " " finds only names that begin with a blank.
        for (const QString anfang : {"", "m", "STR", " "}) {
            QStringList sortiert, gespeichert;
            for (const Kunde& k : fnc_KundenSuchenSortiert(*gDatenbank, anfang))
                sortiert << k.name;
            for (const Kunde& k : fnc_KundenSuchen(*gDatenbank, anfang))
                gespeichert << k.name;
            QCOMPARE(sortiert, fnc_DeutschSortiert(gespeichert));
        }
    }

    // The full name list is read in index order: the database sorts nothing
    // (no sort step), whatever the size of the table.
    void nameListReadFromIndex()
    {
        for (const char* n : {"Zander", "Öl", "Adler", "müller", "Müller"})
            kunde(n);
        // Counts the statements that finish while tracing is on and the sort steps they report.
        struct Zähler {
            int anweisungen = 0, sortierungen = 0;
        } z;
        // With SQLITE_TRACE_PROFILE the callback runs once per finished statement; ctx is &z and p
        // the statement, whose SQLITE_STMTSTATUS_SORT counter tells how many sorts it did.
        sqlite3_trace_v2(
            gDatenbank->handle(), SQLITE_TRACE_PROFILE,
            [](unsigned, void* ctx, void* p, void*) {
                auto* zz = static_cast<Zähler*>(ctx);
                ++zz->anweisungen;
                zz->sortierungen += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(p), SQLITE_STMTSTATUS_SORT, 0);
                return 0;
            },
            &z);
        const QStringList namen = fnc_KundenNamenSortiert(*gDatenbank);
        // Tracing is turned off before the checks so only the one call is counted.
        sqlite3_trace_v2(gDatenbank->handle(), 0, nullptr, nullptr);
        QCOMPARE(namen, QStringList({"Adler", "müller", "Müller", "Öl", "Zander"}));
        // One statement and no sort: the sorted list must come straight from an index.
        QCOMPARE(z.anweisungen, 1);
        QCOMPARE(z.sortierungen, 0);
    }

    void deviceIdentUniquePerCustomer()
    {
        const int32_t a = kunde("A"), b = kunde("B");
        const int32_t g1 = gerät(a, "Ergo 1", "ID-1");
        // Same type apart from case, other ident; the ident check below also ignores case ("id-1"
        // finds "ID-1").
        gerät(a, "ergo 1", "ID-2");
        QVERIFY(fnc_IdentVergeben(*gDatenbank, a, "id-1"));
        QVERIFY(!fnc_IdentVergeben(*gDatenbank, b, "ID-1"));   // another customer may use it
        QVERIFY(!fnc_IdentVergeben(*gDatenbank, a, "ID-1", g1)); // the device itself does not count
        // "Ergo 1" and "ergo 1" give one type, spelled as first stored, while the type look-up
        // ignoring case finds both devices.
        QCOMPARE(fnc_GeräteTypen(*gDatenbank, a), QStringList({"Ergo 1"}));
        QCOMPARE(fnc_GeräteNachTyp(*gDatenbank, a, "ERGO 1").size(), size_t(2));
        QCOMPARE(fnc_GerätNachIdent(*gDatenbank, a, "ID-2")->typ, QString("ergo 1"));
    }

    // Keys past the 16-bit range are read whole (years of data reach them).
    void keysBeyond16Bit()
    {
        // 40000 is above 32767, the largest signed 16-bit value, so an id read as 16 bits would
        // not come back whole.
        gDatenbank->execute("INSERT INTO Kunden (KundenID, Name, Straße, PLZ, Ort) VALUES (40000, 'Groß', ' ', ' ', ' ')");
        QCOMPARE(fnc_KundeNachName(*gDatenbank, "groß")->id, 40000);
        const int32_t g = gerät(40000, "Ergo", "ID-9");
        QCOMPARE(fnc_GerätNachID(*gDatenbank, g)->kundenID, 40000);
    }

    // A customer with two devices, working and archived protocols of every
    // kind, and a neighbour customer whose rows must stay.
    void deleteDeviceThenCustomer()
    {
        // Protocols 1–3 hang on g1, 4–6 on g2, 7–8 on the neighbour's device.
        const int32_t k = kunde("Muster"), nachbar = kunde("Nachbar");
        const int32_t g1 = gerät(k, "Ergo", "1"), g2 = gerät(k, "Ergo", "2"), gn = gerät(nachbar, "Ergo", "1");
        protokoll(1, k, g1, true);
        protokoll(2, k, g1, false);
        protokoll(3, k, g1, true, false, true, false);   // safety check only
        protokoll(4, k, g2, true);
        protokoll(5, k, g2, false, false, false, true);  // blood pressure only
        protokoll(6, k, g2, false, false, false, false); // no child rows
        protokoll(7, nachbar, gn, true);
        protokoll(8, nachbar, gn, false);
        // Three protocols of g1, counting working and archived ones.
        QCOMPARE(fnc_ZähleGerätProtokolle(*gDatenbank, g1), 3);
        const auto z = fnc_ZähleKundenDaten(*gDatenbank, k);
        QCOMPARE(z.protokolle, 6);
        QCOMPARE(z.geräte, 2);

        fnc_GerätLöschenMitProtokollen(*gDatenbank, g1);
        for (const char* t : kProtokollTabellen) {
            QCOMPARE(zeilen(t, {1, 2, 3}), 0);
            // Rows of 4–8 must remain in Protokoll_temp (4, 7) and Protokoll (5, 6, 8); the child
            // tables are exempt since some of these protocols have no child rows there.
            QVERIFY2(zeilen(t, {4, 5, 6, 7, 8}) > 0 || QByteArray(t).contains("SecControl") ||
                         QByteArray(t).contains("Blutdruck") || QByteArray(t).contains("Messwerte"),
                     t);
        }
        QVERIFY(!fnc_GerätNachID(*gDatenbank, g1));
        QVERIFY(fnc_GerätNachID(*gDatenbank, g2));

        fnc_KundeLöschenMitProtokollen(*gDatenbank, k);
        for (const char* t : kProtokollTabellen)
            QCOMPARE(zeilen(t, {1, 2, 3, 4, 5, 6}), 0);
        QVERIFY(!fnc_KundeNachID(*gDatenbank, k));
        QCOMPARE(fnc_GeräteDesKunden(*gDatenbank, k).size(), size_t(0));
        // The neighbour keeps everything.
        QCOMPARE(zeilen("Protokoll_temp", {7}), 1);
        // Protocol 8 keeps its three measured values and protocol 7 its seven blood-pressure rows.
        QCOMPARE(zeilen("Messwerte", {8}), 3);
        QCOMPARE(zeilen("Blutdruck_temp", {7}), 7);
        QVERIFY(fnc_KundeNachID(*gDatenbank, nachbar));
        QCOMPARE(fnc_GeräteDesKunden(*gDatenbank, nachbar).size(), size_t(1));
    }

    // Any failing statement of a cascade leaves every row in place.
    void failedDeletionChangesNothing_data()
    {
        QTest::addColumn<bool>("ganzerKunde");
        QTest::addColumn<QString>("teil");
        // teil is a piece of SQL text; each row makes the first statement of the cascade that
        // contains it fail, five rows for a customer and three for a device.
        for (const char* teil : {"DELETE FROM SecControl_temp", "DELETE FROM Messwerte WHERE", "DELETE FROM Protokoll WHERE",
                                 "DELETE FROM Ergometer", "DELETE FROM Kunden"})
            QTest::newRow((QByteArray("Kunde: ") + teil).constData()) << true << QString::fromUtf8(teil);
        for (const char* teil : {"DELETE FROM Blutdruck_temp", "DELETE FROM Protokoll WHERE", "DELETE FROM Ergometer"})
            QTest::newRow((QByteArray("Gerät: ") + teil).constData()) << false << QString::fromUtf8(teil);
    }
    void failedDeletionChangesNothing()
    {
        QFETCH(bool, ganzerKunde);
        QFETCH(QString, teil);
        const int32_t k = kunde("Muster");
        const int32_t g = gerät(k, "Ergo", "1");
        protokoll(1, k, g, true);
        protokoll(2, k, g, false);
        std::map<QString, int> vorher;
        for (const char* t : kProtokollTabellen)
            vorher[t] = gesamt(t);
        // From here on every statement containing teil fails.
        gDatenbank->failStatementsContaining(teil);
        bool geworfen = false;
        try {
            if (ganzerKunde)
                fnc_KundeLöschenMitProtokollen(*gDatenbank, k);
            else
                fnc_GerätLöschenMitProtokollen(*gDatenbank, g);
        } catch (const AppError&) {
            geworfen = true;
        }
        // Reset before the checks, as a failing QVERIFY returns at once and would leave the
        // failure armed.
        gDatenbank->failStatementsContaining(QString());
        QVERIFY(geworfen);
        // Every protocol table has as many rows as before the failed cascade.
        for (const char* t : kProtokollTabellen)
            QCOMPARE(gesamt(t), vorher[t]);
        QVERIFY(fnc_GerätNachID(*gDatenbank, g));
        QVERIFY(fnc_KundeNachID(*gDatenbank, k));
    }

    void customerQuestion_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("d");
        QTest::addColumn<QString>("frage");
        const QString CR = QString(QChar(13));
        const QString sollen = CR + "Sollen diese Daten jetzt gelöscht werden?";
        const QString wollen = CR + "Wollen Sie alle zu diesem Kunden gehörenden Daten jetzt löschen?";
        const QString shall = CR + "Shall data of the customer be deleted now?";
        // p protocols and d devices. Protocol counts appear with a leading blank (two spaces
        // before "5"), device counts without. With protocols the question ends "Sollen…", with
        // devices only "Wollen…".
        QTest::newRow("0/0") << 1 << 0 << 0 << "Wollen Sie die Daten zu dem Kunden 'Muster' jetzt löschen?";
        QTest::newRow("0/1") << 1 << 0 << 1 << "Zu diesem Kunden existiert ein Gerät." + wollen;
        QTest::newRow("0/3") << 1 << 0 << 3 << "Zu dem Kunden 'Muster' existieren 3 Geräte." + wollen;
        QTest::newRow("1/1") << 1 << 1 << 1 << "Zu dem Kunden 'Muster' existiert ein Gerät und ein Protokoll." + sollen;
        QTest::newRow("1/3") << 1 << 1 << 3 << "Zu dem Kunden 'Muster' existiert 3 Geräte und ein Protokoll." + sollen;
        QTest::newRow("5/1") << 1 << 5 << 1 << "Zu dem Kunden 'Muster' existiert ein Gerät und  5 Protokolle." + sollen;
        QTest::newRow("5/2") << 1 << 5 << 2 << "Zu dem Kunden 'Muster' existieren 2 Geräte und  5 Protokolle." + sollen;
        QTest::newRow("1/0 ohne Gerät") << 1 << 1 << 0 << "Zu dem Kunden 'Muster' existiert ein Protokoll." + sollen;
        QTest::newRow("4/0 ohne Gerät") << 1 << 4 << 0 << "Zu dem Kunden 'Muster' existieren  4 Protokolle." + sollen;
        QTest::newRow("en 0/0") << 2 << 0 << 0 << "Do you want to delete the data of 'Muster' now?";
        QTest::newRow("en 0/1") << 2 << 0 << 1 << "For this customer there is a unit existent." + shall;
        QTest::newRow("en 5/1") << 2 << 5 << 1 << "For the customer 'Muster' there are  5 protocols and a unit." + shall;
        QTest::newRow("en 5/2") << 2 << 5 << 2 << "For the customer 'Muster' there are 2 units and  5 protocols." + shall;
        QTest::newRow("en 4/0") << 2 << 4 << 0 << "For the customer 'Muster' there are  4 protocols." + shall;
        // Language 0 gives an empty question.
        QTest::newRow("Sprache 0") << 0 << 5 << 2 << "";
    }
    void customerQuestion()
    {
        QFETCH(int, sprache);
        QFETCH(int, p);
        QFETCH(int, d);
        QFETCH(QString, frage);
        QCOMPARE(fnc_KundenLöschFrage(sprache, "Muster", KundenZahlen{p, d}), frage);
    }

    void deviceQuestion()
    {
        const QString CR = QString(QChar(13));
        QCOMPARE(fnc_GerätLöschFrage(1, "Ergo", 0), QString("Sollen die Daten zu dem Gerät 'Ergo' jetzt gelöscht werden?"));
        QCOMPARE(fnc_GerätLöschFrage(1, "Ergo", 1),
                 "Zu dem Gerät 'Ergo' existiert ein Protokoll." + CR + "Sollen diese Daten jetzt gelöscht werden?");
        QCOMPARE(fnc_GerätLöschFrage(1, "Ergo", 2),
                 "Zu dem Gerät 'Ergo' existieren  2 Protokolle." + CR + "Sollen diese Daten jetzt gelöscht werden?");
        QCOMPARE(fnc_GerätLöschFrage(2, "Ergo", 2),
                 "For the unit 'Ergo' there are  2 protocols existent." + CR + "Shall they be deleted now?");
        // Language 3 gives an empty question.
        QCOMPARE(fnc_GerätLöschFrage(3, "Ergo", 2), QString());
    }

    // The rounding of the value boxes works on the decimal digits.
    void rounding_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<int>("schwelle");
        QTest::addColumn<QString>("ergebnis");
        // t: typed text, s: threshold, e: expected. At threshold 5, values from 5 up go to half
        // steps (5,3 to 5,5, 5,2 to 5,0), those below keep one decimal with halves to even (4,25
        // to 4,2, 4,75 to 4,8). "0,050" against "0,0501" shows the tie is decided on the decimal
        // digits, not a binary double.
        struct F { const char* t; int s; const char* e; };
        const F fälle[] = {
            {"7", 5, "7"}, {"7,0", 5, "7"}, {"4,9", 5, "4,9"}, {"4,96", 5, "5"}, {"4,25", 5, "4,2"}, {"4,75", 5, "4,8"},
            {"5,1", 5, "5,0"}, {"5,2", 5, "5,0"}, {"5,3", 5, "5,5"}, {"5,5", 5, "5,5"}, {"5,7", 5, "5,5"},
            {"5,8", 5, "6,0"}, {"5,9", 5, "6,0"}, {"5,25", 5, "5,0"}, {"5,75", 5, "6,0"}, {"9,9", 5, "10,0"},
            {"19,9", 5, "20,0"}, {"0,05", 5, "0"}, {"0,15", 5, "0,2"}, {"5.3", 5, "5,5"}, {"20", 5, "20"},
            {"5,35", 0, "5,4"}, {"5,25", 0, "5,2"}, {"0,050", 0, "0"}, {"0,0501", 0, "0,1"},
            {"2,9", 3, "2,9"}, {"2,75", 3, "2,8"}, {"3,2", 3, "3,0"}, {"3,25", 3, "3,0"}, {"3,5", 3, "3,5"},
            {"3,75", 3, "4,0"}, {"19,95", 3, "20"},
            {"1,25", 0, "1,2"}, {"1,35", 0, "1,4"}, {"150", 0, "150"}, {"0", 0, "0"}, {"1000", 0, "1000"},
            {" 2,5 ", 0, "2,5"}, {",5", 0, "0,5"},
        };
        for (const auto& f : fälle)
            QTest::newRow(QByteArray(f.t).append(" T").append(QByteArray::number(f.s)).constData())
                << QString::fromUtf8(f.t) << f.s << QString::fromUtf8(f.e);
    }
    void rounding()
    {
        QFETCH(QString, getippt);
        QFETCH(int, schwelle);
        QFETCH(QString, ergebnis);
        QCOMPARE(fnc_ToleranzRunden(getippt, schwelle), ergebnis);
    }

    void numbersThatAreNone()
    {
        // An exponent, a unit, two minus signs, a lone comma or an empty text are no number:
        // reading fails and rounding throws AppError.
        for (const char* t : {"abc", "5,3,1", "", "1e3", "5 W", "--1", ","}) {
            double v = 0;
            QVERIFY2(!fnc_LeseToleranzZahl(QString::fromUtf8(t), v), t);
            QVERIFY_THROWS_EXCEPTION(AppError, fnc_ToleranzRunden(QString::fromUtf8(t), 5));
        }
        double v = 0;
        QVERIFY(fnc_LeseToleranzZahl("2,5", v) && v == 2.5);
        QVERIFY(fnc_LeseToleranzZahl("-0,5", v) && v == -0.5);
        // The value is only required to exceed 20, not to equal 20,04 exactly.
        QVERIFY(fnc_LeseToleranzZahl("20,04", v) && v > 20);
    }

    void toleranceListAndUse()
    {
        // id 0, name, the three tolerances (percent, W, 1/min), a description and "M"; the
        // returned id is used for the recipe checks below.
        const int32_t a = fnc_ToleranzEinfügen(*gDatenbank, Toleranz{0, "Klasse A", 5, 3, 2, "Medizinische Geräte", "M"});
        fnc_ToleranzEinfügen(*gDatenbank, Toleranz{0, "alpha", 2.5, 0.5, 1.5, "Medical Devices", "M"});
        auto liste = fnc_ToleranzListe(*gDatenbank, 1);
        QCOMPARE(liste.size(), size_t(2));
        // The list is sorted by name ignoring case, so "alpha" comes first; each text is the name,
        // three blanks and the values with comma decimals and no trailing zeros.
        QCOMPARE(liste[0].text, QString("alpha   (2,5% ; 0,5W ; 1,5 1/min)"));
        QCOMPARE(liste[1].text, QString("Klasse A   (5% ; 3W ; 2 1/min)"));
        // Language 2 writes rpm for 1/min.
        QCOMPARE(fnc_ToleranzListe(*gDatenbank, 2)[1].text, QString("Klasse A   (5% ; 3W ; 2 rpm)"));
        QVERIFY(fnc_ToleranzNameVorhanden(*gDatenbank, "KLASSE a"));
        // Case is ignored and "*" matches only itself.
        QVERIFY(!fnc_ToleranzNameVorhanden(*gDatenbank, "Klasse *"));
        // No recipe uses it; then one does.
        QCOMPARE(fnc_ToleranzVerwendungen(*gDatenbank, a), 0);
        gDatenbank->execute("INSERT INTO Rezeptnamen (RezName, ToleranzID) VALUES ('R', ?1)", {a});
        QCOMPARE(fnc_ToleranzVerwendungen(*gDatenbank, a), 1);
        // Recipe tables missing (an older file): nobody uses it.
        gDatenbank->execute("DROP TABLE Rezeptnamen");
        // With Rezeptnamen dropped the use count is 0, not an error.
        QCOMPARE(fnc_ToleranzVerwendungen(*gDatenbank, a), 0);
    }
};

QTEST_GUILESS_MAIN(TestStammdaten)
#include "tst_masterdata.moc"
