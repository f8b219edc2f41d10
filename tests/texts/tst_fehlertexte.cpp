// The engine's errors in the program's language: errors the database layer
// raises from real files (and a few put together as a caller does) are
// described from the table of engine errors, in German with none of the
// engine's English, in English with no German, and what the description adds
// to the engine's words (the file's path, a caller's note) is kept.
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/dateibenutzer.h"
#include "maintenance/aktualisierung.h"
#include "support/sprachwoerter.h"
#include "support/testsupport.h"
#include "texts/fehlertexte.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <sqlite3.h>
#include <xlsxwriter.h>
#include <cerrno>
#include <functional>

namespace {

AppError fehlerVon(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e;
    }
    return AppError(0, QString());
}

void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

}  // namespace

class TestFehlertexte : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umg;
    std::unique_ptr<Datenbank> m_db;

    // The error the case's name stands for, raised by the database layer
    // where a file can show it.
    AppError fehlerDesFalls(const QString& fall)
    {
        const QString pfad = m_umg->pfad(QStringLiteral("Tamrix408.mdb"));
        if (fall == QLatin1String("keine Datenbank")) {
            schreibe(m_umg->pfad(QStringLiteral("text.mdb")), QByteArray(4096, 'x'));
            return fehlerVon([&] { Datenbank::open(m_umg->pfad(QStringLiteral("text.mdb"))); });
        }
        if (fall == QLatin1String("Ordner fehlt"))
            return fehlerVon([&] { Datenbank::open(m_umg->pfad(QStringLiteral("fehlt/Tamrix408.mdb")), true); });
        if (fall == QLatin1String("Datei fehlt"))
            return fehlerVon([&] { Datenbank::openReadOnly(m_umg->pfad(QStringLiteral("fehlt.mdb"))); });
        // A folder where the database file should be, whichever way it is opened.
        if (fall.startsWith(QLatin1String("Ordner statt Datei"))) {
            const QString ordner = m_umg->pfad(QStringLiteral("ordner.mdb"));
            QDir().mkpath(ordner);
            if (fall.endsWith(QLatin1String("lesend")))
                return fehlerVon([&] { Datenbank::openReadOnly(ordner); });
            return fehlerVon([&] { Datenbank::open(ordner, fall.endsWith(QLatin1String("neu"))); });
        }
        if (fall == QLatin1String("doppelt"))
            return fehlerVon([&] { m_db->execute(QStringLiteral("INSERT INTO T (ID, Name) VALUES (1, 'b')")); });
        if (fall == QLatin1String("leer"))
            return fehlerVon([&] { m_db->execute(QStringLiteral("INSERT INTO T (ID, Name) VALUES (2, NULL)")); });
        if (fall == QLatin1String("Tabelle fehlt"))
            return fehlerVon([&] { m_db->openSnapshot(QStringLiteral("SELECT * FROM System")); });
        if (fall == QLatin1String("Spalte fehlt"))
            return fehlerVon([&] { m_db->openSnapshot(QStringLiteral("SELECT Version FROM T")); });
        if (fall == QLatin1String("nur lesen")) {
            auto lesend = Datenbank::openReadOnly(pfad);
            return fehlerVon([&] { lesend->execute(QStringLiteral("DELETE FROM T")); });
        }
        if (fall == QLatin1String("belegt")) {
            auto andere = Datenbank::open(pfad);
            andere->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            m_db->setBusyTimeout(0);
            const AppError e = fehlerVon([&] { m_db->execute(QStringLiteral("DELETE FROM T")); });
            andere->rollback();
            return e;
        }
        // Put together as the layer does (beschädigt, a side file's fault).
        if (fall == QStringLiteral("beschädigt"))
            return AppError(3343, QStringLiteral("database disk image is malformed"))
                .mitEngineCode(SQLITE_CORRUPT, QStringLiteral("database disk image is malformed"));
        if (fall == QLatin1String("verschoben"))
            return AppError(3051, QStringLiteral("attempt to write a readonly database"))
                .mitEngineCode(SQLITE_READONLY_DBMOVED, QStringLiteral("attempt to write a readonly database"));
        if (fall == QLatin1String("E/A mit Zusatz ohne Worte"))
            return AppError(3343, QStringLiteral("disk I/O error (Tamrix408.mdb-journal)"))
                .mitEngineCode(SQLITE_IOERR_LOCK);
        if (fall == QLatin1String("eingerahmt"))
            return AppError(3343, QStringLiteral("database disk image is malformed"))
                .mitEngineCode(SQLITE_CORRUPT, QStringLiteral("database disk image is malformed"))
                .mitBeschreibung(QStringLiteral("Tamrix408.mdb - database disk image is malformed (p. 3)"));
        if (fall == QLatin1String("voll"))
            return AppError(3000, QStringLiteral("database or disk is full (") + pfad + QLatin1Char(')'))
                .mitEngineCode(SQLITE_FULL, QStringLiteral("database or disk is full"));
        return AppError(0, QString());
    }

private slots:
    void init()
    {
        m_umg = std::make_unique<TestUmgebung>();
        m_db = Datenbank::open(m_umg->pfad(QStringLiteral("Tamrix408.mdb")), true);
        m_db->execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT NOT NULL)"));
        m_db->execute(QStringLiteral("INSERT INTO T (ID, Name) VALUES (1, 'a')"));
    }
    void cleanup()
    {
        m_db.reset();
        m_umg.reset();
    }

    void engineFehler_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("erwartet");   // %P: the database's path, %O: the missing folder's file,
                                                 // %F: a missing file, %D: a folder in the file's place
        const auto zeile = [](const char* fall, const char* de, const char* en) {
            QTest::addRow("%s deutsch", fall) << QString::fromUtf8(fall) << 1 << QString::fromUtf8(de);
            QTest::addRow("%s englisch", fall) << QString::fromUtf8(fall) << 2 << QString::fromUtf8(en);
        };
        zeile("keine Datenbank", "Die Datei ist keine Datenbank.", "The file does not hold a database.");
        zeile("Ordner fehlt", "Die Datenbankdatei kann nicht geöffnet werden (%O).",
              "The database file cannot be opened (%O).");
        zeile("Datei fehlt", "Die Datenbankdatei kann nicht geöffnet werden (%F).",
              "The database file cannot be opened (%F).");
        for (const char* fall : {"Ordner statt Datei", "Ordner statt Datei neu", "Ordner statt Datei lesend"})
            zeile(fall, "Statt der Datenbankdatei liegt dort ein Ordner (%D).",
                  "A folder lies there instead of the database file (%D).");
        zeile("doppelt", "Der Wert ist in der Tabelle schon vorhanden.", "The value is already present in the table.");
        zeile("leer", "Ein Feld, das einen Wert braucht, ist leer.", "A field that needs a value is empty.");
        zeile("Tabelle fehlt", "Die Tabelle System fehlt in der Datenbank.", "The table System is missing in the database.");
        zeile("Spalte fehlt", "Die Spalte Version fehlt in der Datenbank.", "The column Version is missing in the database.");
        zeile("nur lesen", "Die Datenbank ist schreibgeschützt.", "The database is read-only.");
        zeile("belegt", "Die Datenbank wird von einem anderen Programm gesperrt.",
              "Another program holds a lock on the database.");
        zeile("beschädigt", "Die Datenbankdatei ist beschädigt.", "The database file is damaged.");
        zeile("verschoben", "Die Datenbankdatei wurde verschoben oder gelöscht, während sie geöffnet war.",
              "The database file was moved or deleted while it was open.");
        zeile("E/A mit Zusatz ohne Worte", "Die Datenbankdatei kann nicht gesperrt werden (Tamrix408.mdb-journal).",
              "The database file cannot be locked (Tamrix408.mdb-journal).");
        zeile("eingerahmt", "Tamrix408.mdb - Die Datenbankdatei ist beschädigt (p. 3).",
              "Tamrix408.mdb - The database file is damaged (p. 3).");
        zeile("voll", "Der Datenträger ist voll (%P).", "The disk is full (%P).");
    }

    void engineFehler()
    {
        QFETCH(QString, fall);
        QFETCH(int, sprache);
        QFETCH(QString, erwartet);
        const AppError e = fehlerDesFalls(fall);
        QVERIFY2(e.engineCode() != 0, qPrintable(e.beschreibung()));
        erwartet.replace(QLatin1String("%P"), m_umg->pfad(QStringLiteral("Tamrix408.mdb")));
        erwartet.replace(QLatin1String("%O"), m_umg->pfad(QStringLiteral("fehlt/Tamrix408.mdb")));
        erwartet.replace(QLatin1String("%F"), m_umg->pfad(QStringLiteral("fehlt.mdb")));
        erwartet.replace(QLatin1String("%D"), m_umg->pfad(QStringLiteral("ordner.mdb")));
        const QString text = fnc_FehlerText(e, sprache);
        QCOMPARE(text, erwartet);
        // The path and the note aside, one language only.
        // Every path under the test's folder, file names included.
        QString ohnePfad = text;
        ohnePfad.remove(QRegularExpression(QRegularExpression::escape(m_umg->pfad()) + QStringLiteral("[^ )]*")));
        if (sprache == 1) {
            QVERIFY2(englischGefunden(ohnePfad).isEmpty(), qPrintable(text));
        } else {
            QVERIFY2(deutschGefunden(ohnePfad).isEmpty(), qPrintable(text));
        }
    }

    // Every code the engine can give has a row: a German row is no English
    // and an English row no German.
    void jederCodeEineSprache()
    {
        for (int c = 1; c < 30; ++c)
            for (int ext = 0; ext < 40; ++ext) {
                const int code = c | (ext << 8);
                const AppError e = AppError(3000, QString::fromUtf8(sqlite3_errstr(code)))
                                       .mitEngineCode(code, QString::fromUtf8(sqlite3_errstr(code)));
                const QString de = fnc_FehlerText(e, 1), en = fnc_FehlerText(e, 2);
                QVERIFY2(englischGefunden(de).isEmpty(), qPrintable(QString::number(code) + QLatin1Char(' ') + de));
                QVERIFY2(deutschGefunden(en).isEmpty(), qPrintable(QString::number(code) + QLatin1Char(' ') + en));
            }
    }

    // The run-time's own errors, told in its words in either language, are
    // told in the box's language, what follows the words kept; the words of
    // another number, and another description of the number, stay.
    void laufzeitFehler_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("beschreibung");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("en");
        QTest::newRow("3021") << 3021 << "Kein aktueller Datensatz." << "Kein aktueller Datensatz."
                              << "No current record.";
        QTest::newRow("3265 mit Namen") << 3265 << "Element in dieser Auflistung nicht gefunden: Gain_R"
                                        << "Element in dieser Auflistung nicht gefunden: Gain_R"
                                        << "Item not found in this collection: Gain_R";
        QTest::newRow("6") << 6 << "Overflow" << "Überlauf" << "Overflow";
        QTest::newRow("13") << 13 << "Type mismatch" << "Typen unverträglich" << "Type mismatch";
        QTest::newRow("94") << 94 << "Invalid use of Null" << "Unzulässige Verwendung von Null" << "Invalid use of Null";
        QTest::newRow("eigene Beschreibung") << 94 << "Kein Rezept gewählt." << "Kein Rezept gewählt."
                                             << "Kein Rezept gewählt.";
        QTest::newRow("andere Nummer") << 3000 << "Overflow" << "Overflow" << "Overflow";
    }
    void laufzeitFehler()
    {
        QFETCH(int, nummer);
        QFETCH(QString, beschreibung);
        QFETCH(QString, de);
        QFETCH(QString, en);
        const AppError e(nummer, beschreibung);
        QCOMPARE(fnc_FehlerText(e, 1), de);
        QCOMPARE(fnc_FehlerText(e, 2), en);
    }

    // A difference of the schema check in words, as the start's and the
    // update's boxes say it: the object's name and what was found, no type
    // name of the engine, no sign.
    void schemaAbweichungInWorten_data()
    {
        QTest::addColumn<QString>("abweichung");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("en");
        QTest::newRow("fremd") << "+ trigger eins" << "'eins' (dieses Programm legt das Objekt nicht an)"
                               << "'eins' (this program does not create this object)";
        QTest::newRow("anders") << "≠ table Kunden" << "'Kunden' (anders angelegt als von diesem Programm)"
                                << "'Kunden' (defined otherwise than by this program)";
        QTest::newRow("fehlt") << "- index Messwerte_ID" << "'Messwerte_ID' (das Objekt fehlt)"
                               << "'Messwerte_ID' (the object is missing)";
    }
    void schemaAbweichungInWorten()
    {
        QFETCH(QString, abweichung);
        QFETCH(QString, de);
        QFETCH(QString, en);
        QCOMPARE(fnc_SchemaAbweichungInWorten(abweichung, 1), de);
        QCOMPARE(fnc_SchemaAbweichungInWorten(abweichung, 2), en);
        QCOMPARE(fnc_SchemaAbweichungInWorten(abweichung, 0), de);
    }

    // An error that is not the engine's keeps its description.
    void andereFehlerBleiben()
    {
        const AppError e(fehler::kPfadFehler, QStringLiteral("Die Datei x kann nicht umbenannt werden."));
        QCOMPARE(fnc_FehlerText(e, 1), e.beschreibung());
        QCOMPARE(fnc_FehlerText(e, 2), e.beschreibung());
    }

    // The system's errors on files and folders (errno) are described from
    // their table, the path kept, in one language; the platform raises them
    // with their kind (a link whose file is gone: not there).
    void systemFehler_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("erwartet");   // %P: the path
        const auto zeile = [](const char* name, int code, const char* de, const char* en) {
            QTest::addRow("%s deutsch", name) << code << 1 << QString::fromUtf8(de);
            QTest::addRow("%s englisch", name) << code << 2 << QString::fromUtf8(en);
        };
        zeile("ENOENT", ENOENT, "Die Datei oder der Ordner ist nicht vorhanden (%P).",
              "The file or folder does not exist (%P).");
        zeile("ENOTDIR", ENOTDIR, "Ein Teil des Pfads ist kein Ordner (%P).", "A part of the path is not a folder (%P).");
        zeile("EACCES", EACCES, "Der Zugriff wurde verweigert (%P).", "Access was refused (%P).");
        zeile("EROFS", EROFS, "Der Datenträger ist schreibgeschützt (%P).", "The disk is read-only (%P).");
        // A kind without a row of its own: the system's name of it, the same
        // in every language.
        zeile("EINVAL", EINVAL, "Systemfehler EINVAL (%P).", "System error EINVAL (%P).");
        // Raised by the platform: the file-in-use test of a link whose file is gone.
        zeile("Verknüpfung ohne Datei", 0, "Die Datei oder der Ordner ist nicht vorhanden (%P).",
              "The file or folder does not exist (%P).");
    }
    void systemFehler()
    {
        QFETCH(int, code);
        QFETCH(int, sprache);
        QFETCH(QString, erwartet);
        const QString pfad = m_umg->pfad(QStringLiteral("Tamrix408.mdb"));
        AppError e(0, QString());
        if (code == 0) {
            QVERIFY(QFile::remove(pfad));
            QVERIFY(QFile::link(m_umg->pfad(QStringLiteral("weg.mdb")), pfad));
            e = fehlerVon([&] { fnc_FileInUse(pfad); });
            QCOMPARE(e.nummer(), fehler::kDateiNichtGefunden);
        } else {
            e = fnc_SystemFehler(fehler::kPfadFehler, code, pfad);
        }
        QVERIFY2(e.systemCode() != 0, qPrintable(e.beschreibung()));
        const QString text = fnc_FehlerText(e, sprache);
        QCOMPARE(text, QString(erwartet).replace(QLatin1String("%P"), pfad));
        QVERIFY2(fremdeWorte(QString(text).remove(pfad), sprache).isEmpty(), qPrintable(text));
        // A caller's words around it: its kind goes with it.
        const AppError eingerahmt = e.mitBeschreibung(QStringLiteral("x: ") + e.beschreibung());
        QCOMPARE(fnc_FehlerText(eingerahmt, sprache), QStringLiteral("x: ") + text);
    }

    // Every kind of system error has a row: a German row is no English and
    // an English row no German.
    void jederSystemfehlerEineSprache()
    {
        for (int code = 1; code < 134; ++code) {
            const AppError e = fnc_SystemFehler(fehler::kPfadFehler, code);
            const QString de = fnc_FehlerText(e, 1), en = fnc_FehlerText(e, 2);
            QVERIFY2(englischGefunden(de).isEmpty(), qPrintable(QString::number(code) + QLatin1Char(' ') + de));
            QVERIFY2(deutschGefunden(en).isEmpty(), qPrintable(QString::number(code) + QLatin1Char(' ') + en));
        }
    }

    // Why the desktop's opener (xdg-open) opened nothing, by its exit code,
    // and why the workbook writer wrote nothing, by its code (a few rows for
    // all its codes): raised as the platform raises them, with their English
    // words, described from their tables in one language; inside a sentence
    // without the full stop, and a caller's words around it kept.
    void oeffnerUndMappe_data()
    {
        QTest::addColumn<bool>("öffner");   // else the writer
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("worte");   // empty: the writer's lxw_strerror
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("en");
        const auto öffner = [](const char* name, int code, const char* worte, const char* de, const char* en) {
            QTest::addRow("xdg-open %s", name) << true << code << QString::fromUtf8(worte) << QString::fromUtf8(de)
                                               << QString::fromUtf8(en);
        };
        öffner("1", öffnerCode::kAufruf, "xdg-open: unexpected argument '/x/liste.xlsx'",
               "Das Programm zum Öffnen von Dateien (xdg-open) wurde falsch aufgerufen.",
               "The program that opens files (xdg-open) was called incorrectly.");
        öffner("2", öffnerCode::kDateiFehlt, "xdg-open: file '/x/liste.xlsx' does not exist",
               "Die Datei ist nicht vorhanden.", "The file does not exist.");
        öffner("3", öffnerCode::kKeinProgramm, "xdg-open: no method available for opening '/x/liste.xlsx'",
               "Für diesen Dateityp ist kein Programm eingerichtet.", "No program is set up for this type of file.");
        öffner("4", öffnerCode::kFehlgeschlagen, "xdg-open: the action failed",
               "Das für diesen Dateityp eingerichtete Programm hat die Datei nicht geöffnet.",
               "The program set up for this type of file did not open it.");
        // The shell's 126, and a process that could not be started at all.
        for (const char* worte :
             {"sh: 1: xdg-open: Permission denied", "Process failed to start: No such file or directory"})
            öffner(worte, öffnerCode::kNichtStartbar, worte,
                   "Das Programm zum Öffnen von Dateien (xdg-open) kann nicht gestartet werden.",
                   "The program that opens files (xdg-open) cannot be started.");
        öffner("127", öffnerCode::kNichtGefunden, "sh: 1: xdg-open: not found",
               "Das Programm zum Öffnen von Dateien (xdg-open) ist nicht installiert.",
               "The program that opens files (xdg-open) is not installed.");
        öffner("another code", 9, "xdg-open: exit code 9",
               "Das Programm zum Öffnen von Dateien (xdg-open) meldet den Fehler 9.",
               "The program that opens files (xdg-open) reports error 9.");
        const auto mappe = [](const char* name, int code, const char* de, const char* en) {
            QTest::addRow("writer %s", name) << false << code << QString() << QString::fromUtf8(de)
                                             << QString::fromUtf8(en);
        };
        mappe("memory", LXW_ERROR_MEMORY_MALLOC_FAILED, "Nicht genügend Arbeitsspeicher.", "Not enough memory.");
        mappe("creating the file", LXW_ERROR_CREATING_XLSX_FILE, "Die Datei kann dort nicht angelegt werden.",
              "The file cannot be created there.");
        for (const int code : {LXW_ERROR_CREATING_TMPFILE, LXW_ERROR_READING_TMPFILE})
            mappe(lxw_strerror(lxw_error(code)), code,
                  "Eine Hilfsdatei für die Arbeitsmappe kann nicht angelegt oder gelesen werden.",
                  "A temporary file for the workbook cannot be created or read.");
        for (const int code : {LXW_ERROR_ZIP_FILE_OPERATION, LXW_ERROR_ZIP_PARAMETER_ERROR, LXW_ERROR_ZIP_INTERNAL_ERROR,
                               LXW_ERROR_ZIP_FILE_ADD, LXW_ERROR_ZIP_CLOSE})
            mappe(lxw_strerror(lxw_error(code)), code, "Die Datei konnte nicht vollständig geschrieben werden.",
                  "The file could not be written completely.");
        for (const int code : {LXW_ERROR_ZIP_BAD_ZIP_FILE, LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED,
                               LXW_ERROR_255_STRING_LENGTH_EXCEEDED, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE,
                               LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED})
            mappe(lxw_strerror(lxw_error(code)), code, "Ein Inhalt überschreitet die Grenzen des Dateiformats.",
                  "Some content exceeds the limits of the file format.");
        for (const int code : {LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED, LXW_ERROR_INVALID_SHEETNAME_CHARACTER,
                               LXW_ERROR_SHEETNAME_ALREADY_USED})
            mappe(lxw_strerror(lxw_error(code)), code, "Ein Blattname ist im Dateiformat nicht zulässig.",
                  "A sheet name is not allowed in the file format.");
        for (const int code : {LXW_ERROR_NULL_PARAMETER_IGNORED, LXW_ERROR_PARAMETER_VALIDATION,
                               LXW_ERROR_FEATURE_NOT_SUPPORTED})
            mappe(lxw_strerror(lxw_error(code)), code,
                  "Das Programm hat ungültige Angaben für die Arbeitsmappe übergeben.",
                  "The program passed invalid data for the workbook.");
        // A code of a later writer.
        mappe("unknown", 40, "Unbekannter Fehler 40 beim Schreiben der Arbeitsmappe.",
              "Unknown error 40 while writing the workbook.");
    }
    void oeffnerUndMappe()
    {
        QFETCH(bool, öffner);
        QFETCH(int, code);
        QFETCH(QString, worte);
        QFETCH(QString, de);
        QFETCH(QString, en);
        if (worte.isEmpty())
            worte = QString::fromUtf8(lxw_strerror(lxw_error(code)));
        AppError e(fehler::kPfadFehler, worte);
        if (öffner)
            e.mitÖffnerCode(code, worte);
        else
            e.mitMappenCode(code, worte);
        QCOMPARE(fnc_FehlerText(e, 1), de);
        QCOMPARE(fnc_FehlerText(e, 2), en);
        QVERIFY2(englischGefunden(de).isEmpty(), qPrintable(de));
        QVERIFY2(deutschGefunden(en).isEmpty(), qPrintable(en));
        QCOMPARE(fnc_FehlerTextImSatz(e, 1), de.chopped(1));
        QCOMPARE(fnc_FehlerTextImSatz(e, 2), en.chopped(1));
        // Before a language is chosen: German.
        QCOMPARE(fnc_FehlerText(e, 0), de);
        const AppError eingerahmt = e.mitBeschreibung(QStringLiteral("x: ") + e.beschreibung());
        QCOMPARE(fnc_FehlerText(eingerahmt, 2), QStringLiteral("x: ") + en);
    }

    // Every exit code of the opener and every code of the writer has a row:
    // a German row is no English and an English row no German.
    void jederOeffnerUndMappenfehlerEineSprache()
    {
        for (int code = 1; code < 256; ++code) {
            const AppError ö = AppError(fehler::kPfadFehler, QStringLiteral("xdg-open: exit code %1").arg(code))
                                   .mitÖffnerCode(code, QStringLiteral("xdg-open: exit code %1").arg(code));
            const QString worte = QString::fromUtf8(lxw_strerror(lxw_error(code)));
            const AppError m = AppError(fehler::kPfadFehler, worte).mitMappenCode(code, worte);
            for (const AppError& e : {ö, m}) {
                const QString de = fnc_FehlerText(e, 1), en = fnc_FehlerText(e, 2);
                QVERIFY2(englischGefunden(de).isEmpty(), qPrintable(QString::number(code) + QLatin1Char(' ') + de));
                QVERIFY2(deutschGefunden(en).isEmpty(), qPrintable(QString::number(code) + QLatin1Char(' ') + en));
            }
        }
    }

    // A description ends with one full stop: one that is closed already
    // (also inside a closing bracket, or before blanks) gets none.
    void einSchlusspunkt_data()
    {
        QTest::addColumn<QString>("beschreibung");
        QTest::addColumn<bool>("engine");
        QTest::addColumn<QString>("erwartet");
        const QString worte = QString::fromUtf8(sqlite3_errstr(SQLITE_FULL));
        QTest::newRow("engine, ohne Punkt") << worte << true << "Der Datenträger ist voll.";
        QTest::newRow("engine, mit Punkt") << worte + "." << true << "Der Datenträger ist voll.";
        QTest::newRow("engine, Punkt und Leerzeichen") << worte + ". \n" << true << "Der Datenträger ist voll.";
        QTest::newRow("engine, Punkt in Klammern")
            << "x (" + worte + ".)" << true << "x (Der Datenträger ist voll.)";
        QTest::newRow("engine, Ausrufezeichen") << worte + "!" << true << "Der Datenträger ist voll!";
        QTest::newRow("system, mit Punkt") << "No space left on device." << false << "Der Datenträger ist voll.";
        QTest::newRow("system, Punkt in Anführung")
            << "'No space left on device.'" << false << "'Der Datenträger ist voll.'";
    }
    void einSchlusspunkt()
    {
        QFETCH(QString, beschreibung);
        QFETCH(bool, engine);
        QFETCH(QString, erwartet);
        AppError e(3000, beschreibung);
        if (engine)
            e.mitEngineCode(SQLITE_FULL);
        else
            e.mitSystemCode(ENOSPC);
        QCOMPARE(fnc_FehlerText(e, 1), erwartet);
    }

    // Inside a sentence or a bracket: the platform's words lose the full
    // stop their description got; the program's own description keeps its
    // marks, and a closing "!" stays.
    void imSatzOhneSchlusspunkt_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("beschreibung");
        QTest::addColumn<QString>("erwartet");
        const QString voll = QString::fromUtf8(sqlite3_errstr(SQLITE_FULL));
        QTest::newRow("engine") << "engine" << voll << "Der Datenträger ist voll";
        QTest::newRow("engine, mit Pfad") << "engine" << voll + " (/x/y)" << "Der Datenträger ist voll (/x/y)";
        QTest::newRow("engine, Ausrufezeichen") << "engine" << voll + "!" << "Der Datenträger ist voll!";
        QTest::newRow("system") << "system" << "No space left on device" << "Der Datenträger ist voll";
        QTest::newRow("eigene Beschreibung") << "eigen" << "Kein Rezept gewählt." << "Kein Rezept gewählt.";
    }
    void imSatzOhneSchlusspunkt()
    {
        QFETCH(QString, art);
        QFETCH(QString, beschreibung);
        QFETCH(QString, erwartet);
        AppError e(3000, beschreibung);
        if (art == QLatin1String("engine"))
            e.mitEngineCode(SQLITE_FULL);
        else if (art == QLatin1String("system"))
            e.mitSystemCode(ENOSPC);
        QCOMPARE(fnc_FehlerTextImSatz(e, 1), erwartet);
    }

    // Any window's report of an engine error, through the common error
    // report, tells it in the language of its box.
    void fehlerberichtInSeinerSprache_data()
    {
        QTest::addColumn<bool>("system");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("deutsch") << false << 1 << "Fehler 4711 -  3343 Die Datei ist keine Datenbank.";
        QTest::newRow("englisch") << false << 2 << "ERROR 4711 -  3343 The file does not hold a database.";
        QTest::newRow("System, deutsch") << true << 1 << "Fehler 4711 -  75 Ein Teil des Pfads ist kein Ordner (/x/y).";
        QTest::newRow("System, englisch") << true << 2 << "ERROR 4711 -  75 A part of the path is not a folder (/x/y).";
    }
    void fehlerberichtInSeinerSprache()
    {
        QFETCH(bool, system);
        QFETCH(int, sprache);
        QFETCH(QString, erwartet);
        const AppError e = system ? fnc_SystemFehler(fehler::kPfadFehler, ENOTDIR, QStringLiteral("/x/y"))
                                  : fehlerDesFalls(QStringLiteral("keine Datenbank"));
        gSprache = sprache;
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 4711 - "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR 4711 - "), QStringLiteral(" !! Attention !!")},
                          e);
        gSprache = 0;
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(m_umg->msg().last().prompt, erwartet);
    }

    // For a report of the error itself: the number and whether it was told
    // already stay, the description is the language's.
    void fehlerInSprache()
    {
        AppError e = AppError(3051, QStringLiteral("attempt to write a readonly database"))
                         .mitEngineCode(SQLITE_READONLY, QStringLiteral("attempt to write a readonly database"));
        e.alsGemeldet();
        const AppError de = fnc_FehlerInSprache(e, 1), en = fnc_FehlerInSprache(e, 2);
        QCOMPARE(de.nummer(), 3051);
        QVERIFY(de.bereitsGemeldet() && en.bereitsGemeldet());
        QCOMPARE(de.beschreibung(), QStringLiteral("Die Datenbank ist schreibgeschützt."));
        QCOMPARE(en.beschreibung(), QStringLiteral("The database is read-only."));
        // Before a language is chosen: German.
        QCOMPARE(fnc_FehlerInSprache(e, 0).beschreibung(), de.beschreibung());
    }
};

QTEST_GUILESS_MAIN(TestFehlertexte)
#include "tst_fehlertexte.moc"
