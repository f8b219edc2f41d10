// The database update from an update disc, without its window: every
// description in the update's boxes is in the program's language.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "shell/schema.h"
#include "support/testsupport.h"
#include "support/updatecd.h"
#include "support/updatetestbett.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace updatetest;

// Each data row runs between aufbauen and abbauen from UpdateTestbett, which also supplies env
// (working folder and message log) and live (the running database handed to the update).
class TestUpdateSprache : public QObject, UpdateTestbett {
    Q_OBJECT

private slots:
    void init() { aufbauen(); }
    void cleanup() { abbauen(); }

    // Every description in the update's boxes is in the program's language:
    // an English box holds no German, a German one none of the engine's
    // English (the engine's words and the check's findings go to the log).
    void eineSprache_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");   // the box's text begins so; %N the new file, %T the backup's part
        // Language 1 takes the German text and 2 the English one, so each of the five cases yields
        // two rows, ten in all, named e.g. "a full disk, German".
        for (const int sp : {1, 2}) {
            const bool de = sp == 1;
            auto zeile = [&](const char* name, const char* fall, const char* deutsch, const char* englisch) {
                QTest::addRow("%s, %s", name, de ? "German" : "English")
                    << QString::fromLatin1(fall) << sp << QString::fromUtf8(de ? deutsch : englisch);
            };
            zeile("a full disk", "voll", "Fehler R_10 -  3000 %N: Der Datenträger ist voll.",
                  "ERROR R_10 -  3000 %N: The disk is full.");
            zeile("a damaged disc", "kaputt",
                  "Die Datei Tamrix408_neu.mdb ist keine Datenbank dieses Programms oder sie ist beschädigt (",
                  "The file Tamrix408_neu.mdb is no database of this program, or it is damaged (");
            zeile("duplicate keys in a unique index", "doppelt",
                  "Die neue Datenbank weicht bei 'Rezeptnamen' von der laufenden ab (der eindeutige Index "
                  "Rezeptnamen_RezName enthält einen Wert mehrfach).",
                  "The new database differs from the live one at 'Rezeptnamen' (the unique index Rezeptnamen_RezName "
                  "holds a value more than once).");
            zeile("the new file damaged", "seite",
                  "Die neue Datenbank weicht bei 'Tamrix408_empty.mdb' von der laufenden ab (die Datei ist beschädigt).",
                  "The new database differs from the live one at 'Tamrix408_empty.mdb' (the file is damaged).");
            zeile("a folder under the backup's part", "ordner", "Mitteilung R_02 -  75 %T: dort liegt ein Ordner",
                  "ERROR R_02 -  75 %T: a folder lies there");
        }
    }
    void eineSprache()
    {
        QFETCH(QString, fall);
        QFETCH(int, sprache);
        QFETCH(QString, meldung);
        gSprache = sprache;
        const QString disc = env->pfad(kUpdateNeuDatei);
        discErstellen(disc);
        // Today's backup path plus ".tmp"; the "ordner" case puts a folder here, and %T in the
        // expected text is replaced by this path.
        const QString teil = fnc_SicherungsPfad(env->pfad(), kHeute) + QStringLiteral(".tmp");
        if (fall == QLatin1String("kaputt")) {
            // The first 200 bytes stay as written and every seventh byte from there on is
            // overwritten, so the disc file still exists but its content no longer reads as the
            // program's database.
            QByteArray b = bytes(disc);
            for (int i = 200; i < b.size(); i += 7)
                b[i] = char(0xA5);
            QFile f(disc);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b);
        } else if (fall == QLatin1String("ordner")) {
            // Fails if the folder already exists, so every row must start from a bed without it.
            QVERIFY(QDir().mkdir(teil));
        }
        // The hook runs inside the update's pre-check on the open database; in "voll" the attached
        // schema neu is capped at one page, so inserting the 100000-character hex of a 50000-byte
        // blob cannot fit and the engine reports a full disk.
        fnc_UpdateVorPrüfungTest([&](Datenbank& db) {
            if (fall == QLatin1String("voll")) {
                db.execute(QStringLiteral("PRAGMA neu.max_page_count = 1"));
                db.execute(QStringLiteral("INSERT INTO neu.Bericht1 (ProtokollName) SELECT hex(randomblob(50000))"));
            } else if (fall == QLatin1String("doppelt")) {
                db.execute(QString::fromUtf8(kDoppelterSchlüssel));
            } else if (fall == QLatin1String("seite")) {
                db.execute(QString::fromUtf8(kZweiTabellenEineSeite));
            }
        });
        // The update must refuse; the run gets the working folder, the disc file name, today's
        // date and an empty last field.
        QVERIFY(!fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}));
        // Clears the hook so it cannot fire in a later row or test.
        fnc_UpdateVorPrüfungTest({});
        // Exactly one message box is expected per failing case.
        QCOMPARE(env->msg().count(), 1);
        const auto& m = env->msg().last();
        // The new file appears under the name kUpdateLeerDatei in the box, so %N is replaced by
        // that path, not the disc's.
        meldung.replace(QLatin1String("%N"), env->pfad(kUpdateLeerDatei)).replace(QLatin1String("%T"), teil);
        // Only the start is compared, so text the engine appends after it (e.g. after the "(" of
        // the damaged case) may vary.
        QVERIFY2(m.prompt.startsWith(meldung), qPrintable(m.prompt));
        // The folder's path aside (it is the test's, not the program's).
        QString text = m.title + QLatin1Char('\n') + m.prompt;
        text.remove(env->pfad());
        if (sprache == 2) {
            // Matches an umlaut or ß, or one of these German words as a whole word; static, so it
            // is compiled once for all rows.
            static const QRegularExpression deutsch(
                QStringLiteral("[äöüÄÖÜß]|\\b(die|der|das|ist|nicht|kann|keine?|dort|liegt|Datei|Datenbank|"
                               "Ordner|wurde|Tabelle|Zeilen|Fehler|Mitteilung)\\b"));
            QVERIFY2(!deutsch.match(text).hasMatch(), qPrintable(deutsch.match(text).captured() + QLatin1String(": ") + text));
        } else {
            // In German boxes the engine's English words are sought case-insensitively; any one
            // found fails the row and prints the word and the text.
            for (const char* englisch : {"database", "disk image", "malformed", "full", "integrity", "checksum",
                                         "non-unique", "I/O", "readonly", "unable", "locked", "file is",
                                         "No such", "denied", "error"})
                QVERIFY2(!text.contains(QLatin1String(englisch), Qt::CaseInsensitive),
                         qPrintable(QLatin1String(englisch) + QLatin1String(": ") + text));
        }
    }
};

QTEST_GUILESS_MAIN(TestUpdateSprache)
#include "tst_update_sprache.moc"
