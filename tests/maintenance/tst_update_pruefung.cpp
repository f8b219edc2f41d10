// The database update from an update disc, without its window: the check
// before the new file is marked ready, a full disk while the new file is
// written, side files of the new file that are links, and the swap at exit
// after a change of the live file.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "support/dateihalter.h"
#include "support/startkind.h"
#include "support/testsupport.h"
#include "support/updatecd.h"
#include "support/updatetestbett.h"
#include "texts/meldungen_maintenance.h"
#include "texts/meldungen_shell.h"
#include <QFileInfo>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <QtTest>

using namespace updatetest;

class TestUpdatePruefung : public QObject, UpdateTestbett {
    Q_OBJECT

private slots:
    void init() { aufbauen(); }
    void cleanup() { abbauen(); }

    // The check before the new file is marked ready: whatever makes the new
    // file differ from the live rows or from the program's schema, or leaves
    // it unsound, withdraws the whole update and names the table or object
    // (and what was found, where given); the flag stays 0, no new file is left.
    void pruefungVorDemCommit_data()
    {
        QTest::addColumn<QString>("eingriff");
        QTest::addColumn<QString>("objekt");
        QTest::addColumn<QString>("was");
        // An index whose entries no longer match its table (built over
        // another column under the index's own name): the rows, the counts
        // and the schema are as they should be; only the file's integrity
        // check sees it.
        QTest::newRow("an index out of line with its table")
            << "PRAGMA writable_schema = ON;"
               " UPDATE neu.sqlite_master SET sql = replace(sql, '(Protokollid)', '(Prüfschritt)')"
               " WHERE name = 'Messwerte_Protokollid';"
               " PRAGMA writable_schema = RESET;"
               " REINDEX neu.Messwerte_Protokollid;"
               " PRAGMA writable_schema = ON;"
               " UPDATE neu.sqlite_master SET sql = replace(sql, '(Prüfschritt)', '(Protokollid)')"
               " WHERE name = 'Messwerte_Protokollid';"
               " PRAGMA writable_schema = RESET"
            << "Messwerte" << "der Index Messwerte_Protokollid passt nicht zu seiner Tabelle";
        // A row whose key points to no row.
        QTest::newRow("a dangling key")
            << "CREATE TABLE neu.Kette (ID INTEGER PRIMARY KEY, Vorgaenger INTEGER REFERENCES Kette (ID));"
               " INSERT INTO neu.Kette (ID, Vorgaenger) VALUES (1, 2)"
            << "Kette" << "ein Verweis zeigt auf keine Zeile";
        // A text turned into a blob of the same bytes: only the storage type
        // differs.
        QTest::newRow("a value turned into a blob of the same bytes")
            << "UPDATE neu.Kunden SET Name = CAST(Name AS BLOB) WHERE KundenID = 1" << "Kunden"
            << "der Inhalt der Zeilen weicht ab";
        // Two rows with the same key in a unique index (entered while the
        // index was declared without UNIQUE).
        QTest::newRow("duplicate keys in a unique index")
            << kDoppelterSchlüssel << "Rezeptnamen"
            << "der eindeutige Index Rezeptnamen_RezName enthält einen Wert mehrfach";
        // Two tables of the disc on one page of the file (the second's own
        // page is lost): both are empty, so their rows, the counts and the
        // schema are as they should be; only the file's own check sees it.
        QTest::newRow("the file damaged: two tables on one page")
            << kZweiTabellenEineSeite << "Tamrix408_empty.mdb" << "die Datei ist beschädigt";
        // A lever-arm record after the live ones (the disc's calibration is
        // not taken over here, so none may follow them): the carried rows up
        // to the live keys are the live ones, only their number differs.
        QTest::newRow("a carried table: a row after the live keys")
            << "INSERT INTO neu.Hebelarmkalibrierung (ID, NK_ID) SELECT max(ID) + 1000, 1 FROM neu.Hebelarmkalibrierung"
            << "Hebelarmkalibrierung" << "Zeilen statt";
        // A table of the disc with a row the disc did not bring.
        QTest::newRow("a table of the disc: a row more")
            << "INSERT INTO neu.Bericht1 (ProtokollName) VALUES ('fremd')" << "Bericht1" << "1 Zeilen statt 0";
        QTest::newRow("a measured row gone") << "DELETE FROM neu.Messwerte WHERE rowid = (SELECT max(rowid) FROM neu.Messwerte)"
                                             << "Messwerte" << "";
        QTest::newRow("two values swapped") << "UPDATE neu.Messwerte SET Soll_P = Soll_n, Soll_n = Soll_P" << "Messwerte" << "";
        QTest::newRow("a key turned into text") << "UPDATE neu.Protokoll SET KundenID = CAST(KundenID AS TEXT) || 'x'"
                                                << "Protokoll" << "";
        QTest::newRow("a live calibration altered")
            << "UPDATE neu.Normalkalibrierdaten SET Offset = 0 WHERE NK_ID = 1" << "Normalkalibrierdaten" << "";
        QTest::newRow("a customer added") << "INSERT INTO neu.Kunden (Name) VALUES ('X')" << "Kunden" << "";
        QTest::newRow("a trigger") << "CREATE TRIGGER neu.fremd AFTER INSERT ON Messwerte_temp BEGIN SELECT 1; END"
                                   << "fremd" << "";
        QTest::newRow("an index") << "CREATE INDEX neu.Fremd_PLZ ON Kunden (PLZ)" << "Fremd_PLZ" << "";
        QTest::newRow("a table") << "CREATE TABLE neu.Fremd (a)" << "Fremd" << "";
        QTest::newRow("a view") << "CREATE VIEW neu.Sicht AS SELECT 1" << "Sicht" << "";
    }
    void pruefungVorDemCommit()
    {
        QFETCH(QString, eingriff);
        QFETCH(QString, objekt);
        QFETCH(QString, was);
        discErstellen(env->pfad(kUpdateNeuDatei));
        fnc_UpdateVorPrüfungTest([&](Datenbank& db) { db.execute(eingriff); });
        const QByteArray vorher = bytes(livePfad());
        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}});
        fnc_UpdateVorPrüfungTest({});
        QVERIFY(!fertig);
        QCOMPARE(bytes(livePfad()), vorher);
        QCOMPARE(gDatenbankUpdate, 0);
        QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().title, QStringLiteral("Datenbank-Update"));
        QVERIFY2(env->msg().last().prompt.startsWith(
                     QStringLiteral("Die neue Datenbank weicht bei '%1' von der laufenden ab").arg(objekt)),
                 qPrintable(env->msg().last().prompt));
        QVERIFY2(env->msg().last().prompt.contains(was), qPrintable(env->msg().last().prompt));
        QCOMPARE(live->scalar(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'neu'")).toInt(), 0);
    }

    // A full disk while the new file is written: the report names the new
    // file, as the backup's report names the backup; nothing is left.
    void neueDateiVoll()
    {
        discErstellen(env->pfad(kUpdateNeuDatei));
        // The file may not grow: SQLite answers as on a full disk.
        fnc_UpdateVorPrüfungTest([](Datenbank& db) {
            db.execute(QStringLiteral("PRAGMA neu.max_page_count = 1"));
            db.execute(QStringLiteral("INSERT INTO neu.Bericht1 (ProtokollName) SELECT hex(randomblob(50000))"));
        });
        const QByteArray vorher = bytes(livePfad());
        QVERIFY(!fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}));
        fnc_UpdateVorPrüfungTest({});
        QCOMPARE(bytes(livePfad()), vorher);
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt,
                 QStringLiteral("Fehler R_10 -  3000 %1: Der Datenträger ist voll.").arg(env->pfad(kUpdateLeerDatei)));
        QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
        QCOMPARE(gDatenbankUpdate, 0);
    }

    // A side file of the new file that is a link leading nowhere is removed
    // by the update's clean-up, and nothing comes into being where it leads:
    // one lying there before the run (the run's journal would be written
    // through it), one put there during a run that fails.
    void nebendateiVerweis_data()
    {
        QTest::addColumn<QString>("endung");
        QTest::addColumn<bool>("vorher");
        QTest::newRow("journal, before the run") << "-journal" << true;
        QTest::newRow("WAL, before the run") << "-wal" << true;
        QTest::newRow("WAL, during a failed run") << "-wal" << false;
        QTest::newRow("shared memory, during a failed run") << "-shm" << false;
    }
    void nebendateiVerweis()
    {
        QFETCH(QString, endung);
        QFETCH(bool, vorher);
        QVERIFY(QDir().mkpath(env->pfad(QStringLiteral("woanders"))));
        const QByteArray ziel = QFile::encodeName(env->pfad(QStringLiteral("woanders/fremd")));
        const QByteArray verweis = QFile::encodeName(env->pfad(kUpdateLeerDatei) + endung);
        auto daIst = [&] {
            struct stat st {};
            return ::lstat(verweis.constData(), &st) == 0;
        };
        discErstellen(env->pfad(kUpdateNeuDatei));
        if (vorher) {
            QCOMPARE(::symlink(ziel.constData(), verweis.constData()), 0);
        } else {
            fnc_UpdateVorPrüfungTest([&](Datenbank& db) {
                QCOMPARE(::symlink(ziel.constData(), verweis.constData()), 0);
                (void)db;
                throw AppError(fehler::kDatenbankFehler, QStringLiteral("Testfehler"));
            });
        }
        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}});
        fnc_UpdateVorPrüfungTest({});
        QCOMPARE(fertig, vorher);
        QVERIFY(!daIst());
        QVERIFY(!QFileInfo::exists(QFile::decodeName(ziel)));
        QCOMPARE(QFileInfo::exists(env->pfad(kUpdateLeerDatei)), vorher);
        // The swap's clean-up of a new file that is not taken over.
        if (vorher) {
            QCOMPARE(::symlink(ziel.constData(), verweis.constData()), 0);
            QVERIFY(fnc_NeueDateiEntfernen(env->pfad()));
            QVERIFY(!daIst());
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
        }
    }

    // The swap at exit: after the update the new file takes the live file's
    // place; when the live file changed after the update read it (the exit
    // question was answered No and work went on), the live file stays, and
    // the program says so. The swap looks again after its warning that
    // another program holds the live file: what that program stored while
    // the warning showed stays in the live file, whether it has closed the
    // file by then or not.
    void tauschNachAenderung_data()
    {
        QTest::addColumn<bool>("geändert");
        QTest::addColumn<QString>("warnung");   // another program holds the live file: "" none, else what it does
        QTest::newRow("unchanged: swapped") << false << "";
        QTest::newRow("changed after the update: kept") << true << "";
        QTest::newRow("changed during the warning, the other program closed: kept") << true << "schliesst";
        QTest::newRow("changed during the warning, the other program still open: kept") << true << "offen";
    }
    void tauschNachAenderung()
    {
        QFETCH(bool, geändert);
        QFETCH(QString, warnung);
        gDatenbank = nullptr;
        live->Close();
        live.reset();
        QCOMPARE(fnc_OpenDatabase(), 0);
        discErstellen(env->pfad(kUpdateNeuDatei));
        QVERIFY(fnc_UpdateAusführen(*gDatenbank, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}));
        const QString journal = env->pfad(kUpdateLeerDatei + QStringLiteral("-journal"));
        auto ändern = [&](Datenbank& db) {
            db.execute(QStringLiteral("INSERT INTO Kunden (KundenID, Name) VALUES (77, 'Nachher')"));
            // The new file not taken goes with its side files.
            QFile stray(journal);
            QVERIFY(stray.open(QIODevice::WriteOnly));
        };
        auto meldungen = std::make_shared<MeldungenMitHaken>();
        setMessageService(meldungen);
        std::optional<DateiHalter> anderes;
        if (warnung.isEmpty()) {
            if (geändert)
                ändern(*gDatenbank);
        } else {
            anderes.emplace(livePfad());
            QVERIFY(anderes->ok());
            meldungen->haken = [&] {
                if (meldungen->count() > 0)
                    return;
                ändern(*Datenbank::open(livePfad()));
                if (warnung == QLatin1String("schliesst"))
                    anderes->beenden();
            };
        }
        QVERIFY(fnc_DatenbankTausch());
        auto db = Datenbank::open(livePfad());
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Kunden WHERE KundenID = 77")).toInt(), geändert ? 1 : 0);
        QCOMPARE(db->scalar(QStringLiteral("SELECT MAX(NK_ID) FROM Normalkalibrierdaten")).toInt(), geändert ? 2 : 3);
        QCOMPARE(QFileInfo::exists(env->pfad(kUpdateLeerDatei)), false);
        QCOMPARE(QFileInfo::exists(journal), false);
        QCOMPARE(QFileInfo::exists(env->pfad(kUpdateNeuDatei)), geändert);
        QStringList kästen;
        if (!warnung.isEmpty())
            kästen << meldungsText(meldungsZeile(MeldungShell::UpdateDateiOffen), 1);
        if (geändert)
            kästen << meldungsText(meldungsZeile(MeldungWartung::UpdateLiveGeändert), 1);
        QStringList gefragt;
        for (const RecordedPrompt& a : meldungen->asked())
            gefragt << a.prompt;
        QCOMPARE(gefragt, kästen);
        QCOMPARE(gDatenbankUpdate, geändert ? 0 : -1);
    }
};

QTEST_GUILESS_MAIN(TestUpdatePruefung)
#include "tst_update_pruefung.moc"
