// The database connection and the file swap at shut-down, in a temporary
// working folder.
#include "platform/database.h"
#include "platform/ordnersperre.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "masterdata/stammdaten.h"
#include "kernel/state.h"
#include "platform/waits.h"
#include "support/dateihalter.h"
#include "support/kindprozess.h"
#include "support/startkind.h"
#include "support/ohneroot.h"
#include "support/schadhaftedb.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kWarnungDe = QStringLiteral(
    "Das Update der Datenbank kann nicht ausgeführt werden. Bitte schließen Sie alle Datenbanken und klicken "
    "auf 'OK'.");
const QString kWarnungEn = QStringLiteral(
    "The update of the database can not be finished. Please close all open databases and push 'OK'.");
const QString kFehler75De = QStringLiteral(
    "Fehler 75 - Update konnte nicht ordnungsgemäß abgeschlossen werden. Bitte wenden Sie sich an die Hotline!");
const QString kFehler75En = QStringLiteral(
    "Error 75 - The update could not be finished correctly. Please contact the hotline for help!");

// A database file with the program's schema, marked by its company name.
void machDatenbank(const QString& pfad, const QString& marke)
{
    auto db = Datenbank::open(pfad, true);
    fnc_SchemaAnwenden(*db);
    db->execute(QStringLiteral("UPDATE System SET Firmenname = ?"), {marke});
}

QString markeVon(const QString& pfad)
{
    auto db = Datenbank::open(pfad, false);
    return db->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString();
}

void schreibDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray leseDatei(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another process that holds a read transaction on a database file until it
// is told to end: its lock keeps every commit of this process waiting.
class Leser {
public:
    enum Art {
        Lesen,        // a read transaction (SQLite's shared lock)
        Reserviert,   // BEGIN IMMEDIATE (a writer before its commit)
        Exklusiv,     // a writer in the middle of its commit
        Flock,        // flock(LOCK_EX) on a descriptor of its own
    };
    explicit Leser(const QString& pfad, Art art = Lesen)
        : m_kind(
              [&]() -> bool {
                  if (art == Flock) {
                      const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
                      return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
                  }
                  m_db = Datenbank::open(pfad);
                  if (art == Exklusiv) {
                      m_db->execute(QStringLiteral("BEGIN EXCLUSIVE"));
                  } else if (art == Reserviert) {
                      m_db->execute(QStringLiteral("BEGIN IMMEDIATE"));
                  } else {
                      m_db->beginTransaction();
                      m_db->scalar(QStringLiteral("SELECT count(*) FROM Kunden"));
                  }
                  return true;
              },
              [&] {
                  if (m_db)
                      m_db->rollback();
              })
    {
    }
    bool ok() const { return m_kind.ok(); }
    pid_t pid() const { return m_kind.pid(); }
    void beenden() { m_kind.beenden(); }

private:
    std::unique_ptr<Datenbank> m_db;   // the child's connection (set in the child only)
    HaltendesKind m_kind;
};

int nummerVon(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.nummer();
    }
    return 0;
}

QStringList dateien(const QString& ordner)
{
    QStringList l = QDir(ordner).entryList(QDir::Files, QDir::Name);
    return l;
}

// What the start's box says of machFremd's trigger: in words, never the
// engine's type names and signs.
QString fremdInWorten(int sprache)
{
    return sprache == 2 ? QStringLiteral("'eins' (this program does not create this object)")
                        : QStringLiteral("'eins' (dieses Programm legt das Objekt nicht an)");
}

// A database of the program's schema with a trigger of a foreign schema.
void machFremd(const QString& pfad, const QString& marke)
{
    machDatenbank(pfad, marke);
    auto db = Datenbank::open(pfad);
    db->execute(QStringLiteral("CREATE TRIGGER eins AFTER INSERT ON Messwerte_temp BEGIN UPDATE Messwerte_temp"
                               " SET IST_P_tamrix = '1,0' WHERE rowid = NEW.rowid; END"));
}

// A database of the program's schema whose last page (one of a filler
// table's) is overwritten: the integrity check finds it.
void machBeschädigt(const QString& pfad, const QString& marke)
{
    machDatenbank(pfad, marke);
    {
        auto db = Datenbank::open(pfad);
        db->execute(QStringLiteral("CREATE TABLE Füllung (x)"));
        db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
                                   " INSERT INTO Füllung SELECT randomblob(3000) FROM n"));
    }
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(f.size() - 4096));
    f.write(QByteArray(4096, '\xA5'));
}

// A process dies in the middle of a write transaction on the file: its
// journal is left hot, to be rolled back by the next one to open it.
void heißesJournal(const QString& pfad)
{
    const pid_t kind = ::fork();
    if (kind == 0) {
        try {
            auto db = Datenbank::open(pfad);
            db->beginTransaction();
            db->execute(QStringLiteral("UPDATE System SET Firmenname = 'halb'"));
            db->execute(QStringLiteral("CREATE TABLE Gross (x)"));
            for (int i = 0; i < 2000; ++i)
                db->execute(QStringLiteral("INSERT INTO Gross VALUES (randomblob(1000))"));
            ::_exit(0);   // dies with the transaction open
        } catch (const AppError& e) {
            qWarning("child: %s", e.what());
            ::_exit(1);
        }
    }
    int status = 0;
    QCOMPARE(::waitpid(kind, &status, 0), kind);
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(QFileInfo(pfad + QStringLiteral("-journal")).size() > 0);
}

// Runs `lauf` in a child process that dies right after the rename whose new
// path ends in `ziel` (a crash, a power loss); true when it died there.
bool abgebrochenNach(const QString& ziel, const std::function<void()>& lauf)
{
    const pid_t kind = ::fork();
    if (kind == 0) {
        fnc_DatenbankUmbenennenTest([ziel](const QString& nach) {
            if (nach.endsWith(ziel))
                ::_exit(0);
        });
        try {
            lauf();
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    return kind > 0 && ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Words that say a text is German, or English: a box in one language holds
// none of the other's.
bool hatDeutsch(const QString& text)
{
    static const QRegularExpression w(QStringLiteral(
        "\\b(Die|Datenbank|Datei|ist|beschädigt|enthält|keine|Tabelle|gehört|wird|nicht|neueren|Fehler|bleibt)\\b"));
    return w.match(text).hasMatch();
}
bool hatEnglisch(const QString& text)
{
    static const QRegularExpression w(
        QStringLiteral("\\b(the|database|file|is|damaged|holds|malformed|readonly|error|not|disk|attempt|integrity_check)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return w.match(text).hasMatch();
}

// A database file whose version field (the header's four bytes at 60)
// holds `version`, written straight into the header.
void setzeVersionsfeld(const QString& pfad, quint32 version)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(60));
    const char b[4] = {char(version >> 24), char(version >> 16), char(version >> 8), char(version)};
    QCOMPARE(f.write(b, 4), qint64(4));
}

// A database of the program's schema without its table System.
void machOhneSystem(const QString& pfad, const QString& marke)
{
    machDatenbank(pfad, marke);
    auto db = Datenbank::open(pfad);
    db->execute(QStringLiteral("CREATE TABLE Marke (x)"));
    db->execute(QStringLiteral("INSERT INTO Marke VALUES (?)"), {marke});
    db->execute(QStringLiteral("DROP TABLE System"));
}

const QString kErsetztDe = QStringLiteral(
    "\rDie Datenbank vor dem letzten Update (ToDelete.mdb) ist wieder Tamrix408.mdb. Die fehlerhafte Datei bleibt als "
    "%1 erhalten; was nach dem Update darin gespeichert wurde, ist in der Datenbank nicht enthalten. Bitte wenden Sie "
    "sich an die Hotline!");
const QString kErsetztEn = QStringLiteral(
    "\rThe database as it was before the last update (ToDelete.mdb) is Tamrix408.mdb again. The faulty file is kept "
    "as %1; what was stored in it after the update is not in the database. Please contact the hotline for help!");

}  // namespace

class TestDbConnection : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umg;

    QString p(const QString& datei) const { return m_umg->pfad(datei); }

    // Live database "alt", the update's copy "neu", the disc copy.
    void updateVorbereiten(bool mitNeuDatei = true)
    {
        machDatenbank(p(kDatenbankDatei), QStringLiteral("alt"));
        machDatenbank(p(kDatenbankLeerDatei), QStringLiteral("neu"));
        if (mitNeuDatei)
            machDatenbank(p(kDatenbankNeuDatei), QStringLiteral("Disc"));
        gDatenbankUpdate = kWahr;
    }

private slots:
    void init() { m_umg = std::make_unique<TestUmgebung>(); }
    void cleanup()
    {
        fnc_CloseDatabase();
        m_umg.reset();
    }

    void erstStartLegtDatenbankAn()
    {
        QCOMPARE(fnc_OpenDatabase(), 0);
        QVERIFY(gDatenbank);
        QCOMPARE(m_umg->msg().count(), 0);
        QVERIFY(QFile::exists(p(QStringLiteral("Tamrix408.mdb"))));
        QCOMPARE(gDatenbank->userVersion(), schemaSchritte().back().version);

        Recordset rs = gDatenbank->openSnapshot(QStringLiteral("SELECT * FROM System"));
        QCOMPARE(rs.RecordCount(), 1);
        QVERIFY(!rs[0].toString().isEmpty());
        QCOMPARE(rs[1].toString(), QStringLiteral("tamrix 408p"));
        QCOMPARE(rs[2].toInt(), 10);
        QCOMPARE(rs[3].toDouble(), 10.0);
        QCOMPARE(rs[6].toInt(), 1);
        QCOMPARE(rs[8].toDouble(), 0.0);
        QCOMPARE(rs.FieldName(3), QStringLiteral("Einlzeit2"));
        QCOMPARE(rs.FieldName(8), QStringLiteral("EinlW"));
        for (const char* name : {"DruckerPDF", "PDFOrdner", "Version"})
            QVERIFY2(rs.fieldNames().contains(QString::fromLatin1(name)), name);

        Recordset i1 = gDatenbank->openSnapshot(QStringLiteral("SELECT * FROM Interface"));
        QCOMPARE(i1.RecordCount(), 1);
        QCOMPARE(i1.fieldNames(), (QStringList{"PortNr", "Parameter"}));
        QCOMPARE(i1[0].toInt(), 1);
        QCOMPARE(i1[1].toString(), QStringLiteral("4800,N,8,1"));
        Recordset i2 = gDatenbank->openSnapshot(QStringLiteral("SELECT PortNr, Parameter FROM SecondInterface"));
        QCOMPARE(i2.RecordCount(), 1);
        QCOMPARE(i2[0].toInt(), 4);
        QCOMPARE(i2[1].toString(), QStringLiteral("4800,N,8,1"));

        // Closing leaves no side files; opening again adds no second row.
        gDatenbank->execute(QStringLiteral("UPDATE System SET Sprache = 2"));
        fnc_CloseDatabase();
        QVERIFY(!gDatenbank);
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
        QCOMPARE(fnc_OpenDatabase(), 0);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM System")).toInt(), 1);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT Sprache FROM System")).toInt(), 2);
    }

    void aeltereDateiWirdNachgezogen()
    {
        // A file of the first layout, with its own settings and a table of its own.
        {
            auto db = Datenbank::open(p(kDatenbankDatei), true);
            migrate(*db, {schemaSchritte().front()});
            db->execute(QStringLiteral("UPDATE System SET Firmenname = 'Meier', Sprache = 2"));
            db->execute(QStringLiteral("CREATE TABLE AlteNotizen (Text TEXT)"));
            db->execute(QStringLiteral("INSERT INTO AlteNotizen VALUES ('bleibt')"));
        }
        QCOMPARE(fnc_OpenDatabase(), 0);
        QCOMPARE(m_umg->msg().count(), 0);
        QCOMPARE(gDatenbank->userVersion(), schemaSchritte().back().version);
        Recordset rs = gDatenbank->openSnapshot(QStringLiteral("SELECT * FROM System"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs[0].toString(), QStringLiteral("Meier"));
        QCOMPARE(rs[6].toInt(), 2);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT Text FROM AlteNotizen")).toString(),
                 QStringLiteral("bleibt"));
    }

    void oeffnenFehlschlag_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("präfix");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Start (0)") << 0 << "Fehler 1002-" << "Fehler";
        QTest::newRow("deutsch") << 1 << "Fehler 1002-" << "Fehler";
        QTest::newRow("englisch") << 2 << "Error 1002-" << "Error";
        QTest::newRow("andere") << 3 << "" << "";
        QTest::newRow("negativ") << -1 << "" << "";
    }
    void oeffnenFehlschlag()
    {
        QFETCH(int, sprache);
        QFETCH(QString, präfix);
        QFETCH(QString, titel);
        const QByteArray müll(8192, 'x');
        schreibDatei(p(kDatenbankDatei), müll);
        gSprache = sprache;
        QCOMPARE(fnc_OpenDatabase(), 1);
        QVERIFY(!gDatenbank);
        QCOMPARE(gFehlerNr, 3343);
        // The engine's words are told in the program's language (German
        // but for English).
        QCOMPARE(gFehlerText, sprache == 2 ? QStringLiteral("The file does not hold a database.")
                                           : QStringLiteral("Die Datei ist keine Datenbank."));
        if (präfix.isEmpty()) {
            QCOMPARE(m_umg->msg().count(), 0);
        } else {
            QCOMPARE(m_umg->msg().count(), 1);
            QCOMPARE(m_umg->msg().last().prompt, präfix + QStringLiteral(" 3343 ") + gFehlerText);
            QCOMPARE(m_umg->msg().last().title, titel);
            QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Critical));
        }
        // The file that could not be opened is left as it was.
        QCOMPARE(leseDatei(p(kDatenbankDatei)), müll);
    }

    void dateiInBenutzung()
    {
        const QString pfad = p(QStringLiteral("gehalten.mdb"));
        machDatenbank(pfad, QStringLiteral("x"));
        QVERIFY(!fnc_FileInUse(pfad));
        {
            // Our own open connection does not count.
            auto eigene = Datenbank::open(pfad);
            eigene->scalar(QStringLiteral("SELECT count(*) FROM System"));
            QVERIFY(!fnc_FileInUse(pfad));
        }
        {
            DateiHalter h(pfad);
            QVERIFY(h.ok());
            QVERIFY(fnc_FileInUse(pfad));
            h.beenden();
            QVERIFY(!fnc_FileInUse(pfad));
        }
        try {
            fnc_FileInUse(p(QStringLiteral("fehlt.mdb")));
            QFAIL("a missing file counted as not in use");
        } catch (const AppError& e) {
            QCOMPARE(e.nummer(), fehler::kDateiNichtGefunden);
        }
    }

    void ohneUpdateBleibtAllesLiegen()
    {
        updateVorbereiten();
        gDatenbankUpdate = 0;
        QCOMPARE(fnc_OpenDatabase(), 0);
        const QStringList vorher = dateien(p(QString()));
        QVERIFY(fnc_DatenbankTausch());
        QVERIFY(!gDatenbank);
        QCOMPARE(dateien(p(QString())), vorher);
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
        QCOMPARE(m_umg->msg().count(), 0);
    }

    void tauschGelingt_data()
    {
        QTest::addColumn<bool>("mitNeuDatei");
        QTest::newRow("mit Kopie der Update-CD") << true;
        QTest::newRow("ohne Kopie") << false;
    }
    void tauschGelingt()
    {
        QFETCH(bool, mitNeuDatei);
        updateVorbereiten(mitNeuDatei);
        gSprache = 1;
        QCOMPARE(fnc_OpenDatabase(), 0);   // the live connection is open, as at shut-down
        QVERIFY(fnc_DatenbankTausch());
        QVERIFY(!gDatenbank);
        QCOMPARE(m_umg->msg().count(), 0);
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("neu"));
    }

    void gehalteneDateiBleibtLiegen_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("warnung");
        QTest::addColumn<QString>("warnTitel");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("fehlerTitel");
        QTest::newRow("deutsch") << 1 << kWarnungDe << "Datenbank-Update" << kFehler75De << "Datenbank-Update";
        QTest::newRow("englisch") << 2 << kWarnungEn << "Database Update" << kFehler75En << " Database Update";
        QTest::newRow("keine Sprache") << 0 << "" << "" << "" << "";
    }
    void gehalteneDateiBleibtLiegen()
    {
        QFETCH(int, sprache);
        QFETCH(QString, warnung);
        QFETCH(QString, warnTitel);
        QFETCH(QString, fehler);
        QFETCH(QString, fehlerTitel);
        updateVorbereiten();
        gSprache = sprache;
        DateiHalter h(p(kDatenbankDatei));
        QVERIFY(h.ok());
        QVERIFY(!fnc_DatenbankTausch());
        QCOMPARE(gFehlerNr, 75);
        if (warnung.isEmpty()) {
            QCOMPARE(m_umg->msg().count(), 0);
        } else {
            QCOMPARE(m_umg->msg().count(), 2);
            const auto& w = m_umg->msg().asked().at(0);
            QCOMPARE(w.prompt, warnung);
            QCOMPARE(w.title, warnTitel);
            QCOMPARE(w.style, mb::Exclamation | mb::OKOnly);
            const auto& f = m_umg->msg().asked().at(1);
            QCOMPARE(f.prompt, fehler);
            QCOMPARE(f.title, fehlerTitel);
            QCOMPARE(mb::icon(f.style), int(mb::Critical));
        }
        h.beenden();
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
        QCOMPARE(markeVon(p(kDatenbankLeerDatei)), QStringLiteral("neu"));
        QVERIFY(QFile::exists(p(kDatenbankNeuDatei)));
        QVERIFY(!QFile::exists(p(kDatenbankLöschDatei)));
    }

    void freigegebenNachWarnung()
    {
        updateVorbereiten();
        gSprache = 1;
        auto meldungen = std::make_shared<MeldungenMitHaken>();
        setMessageService(meldungen);
        DateiHalter h(p(kDatenbankDatei));
        QVERIFY(h.ok());
        meldungen->haken = [&] { h.beenden(); };   // the user closes the other program, then OK
        QVERIFY(fnc_DatenbankTausch());
        QCOMPARE(meldungen->count(), 1);
        QCOMPARE(meldungen->last().prompt, kWarnungDe);
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("neu"));
    }

    // A leftover of an earlier swap is never overwritten; the error names it.
    void vorhandeneToDeleteWirdNichtUeberschrieben()
    {
        updateVorbereiten();
        gSprache = 2;
        schreibDatei(p(kDatenbankLöschDatei), "Reste");
        QVERIFY(!fnc_DatenbankTausch());
        QCOMPARE(gFehlerNr, 75);
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(m_umg->msg().last().prompt,
                 QStringLiteral("Error 75 - The update could not be finished correctly: the folder %1 still holds "
                                "the file ToDelete.mdb of an earlier update. Please contact the hotline for help!")
                     .arg(QDir::toNativeSeparators(p(QString()))));
        QCOMPARE(m_umg->msg().last().title, QStringLiteral(" Database Update"));
        QCOMPARE(leseDatei(p(kDatenbankLöschDatei)), QByteArray("Reste"));
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
        QCOMPARE(markeVon(p(kDatenbankLeerDatei)), QStringLiteral("neu"));
    }

    void zweitesUmbenennenScheitert()
    {
        updateVorbereiten();
        gSprache = 1;
        // The new file vanishes between the two renames.
        fnc_DatenbankUmbenennenTest([this](const QString& nach) {
            if (nach.endsWith(kDatenbankLöschDatei))
                QFile::remove(p(kDatenbankLeerDatei));
        });
        auto ohneHaken = qScopeGuard([] { fnc_DatenbankUmbenennenTest({}); });
        QVERIFY(!fnc_DatenbankTausch());
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(m_umg->msg().last().prompt, kFehler75De);
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
        QVERIFY(!QFile::exists(p(kDatenbankLöschDatei)));
        QVERIFY(QFile::exists(p(kDatenbankNeuDatei)));
    }

    void neueDateiUnbrauchbar_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("nummer");
        QTest::newRow("keine Datenbank") << QByteArray(8192, 'x') << 3343;
        QTest::newRow("leere Datei") << QByteArray() << 3078;
    }
    void neueDateiUnbrauchbar()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, nummer);
        updateVorbereiten();
        gSprache = 1;
        QFile::remove(p(kDatenbankLeerDatei));
        schreibDatei(p(kDatenbankLeerDatei), inhalt);
        QVERIFY(!fnc_DatenbankTausch());
        QCOMPARE(gFehlerNr, nummer);
        QCOMPARE(m_umg->msg().count(), 1);
        QVERIFY2(m_umg->msg().last().prompt.startsWith(QStringLiteral("Fehler 6005 -  %1 ").arg(nummer)),
                 qPrintable(m_umg->msg().last().prompt));
        QCOMPARE(m_umg->msg().last().title, QStringLiteral("!! Achtung Fehler !!"));
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
        QCOMPARE(leseDatei(p(kDatenbankLeerDatei)), inhalt);
        QVERIFY(!QFile::exists(p(kDatenbankLöschDatei)));
        QVERIFY(QFile::exists(p(kDatenbankNeuDatei)));
    }

    // A new file holding an object the program's schema does not create
    // (a trigger, a view, an index, a table, a table defined otherwise) does
    // not go live: the old database goes back into its place.
    void neueDateiMitFremdemSchema_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("trigger") << "CREATE TRIGGER eins AFTER INSERT ON Messwerte_temp BEGIN"
                                    " UPDATE Messwerte_temp SET IST_P_tamrix = '1,0'; END";
        QTest::newRow("view") << "CREATE VIEW Sicht AS SELECT 1";
        QTest::newRow("index") << "CREATE UNIQUE INDEX einmal ON Messwerte (Protokollid)";
        QTest::newRow("table") << "CREATE TABLE Ballast (Daten BLOB)";
        QTest::newRow("table defined otherwise") << "ALTER TABLE Kunden ADD COLUMN Extra TEXT";
    }
    void neueDateiMitFremdemSchema()
    {
        QFETCH(QString, sql);
        updateVorbereiten();
        gSprache = 1;
        {
            auto db = Datenbank::open(p(kDatenbankLeerDatei));
            db->execute(sql);
        }
        QVERIFY(!fnc_DatenbankTausch());
        QCOMPARE(gFehlerNr, 3343);
        QCOMPARE(m_umg->msg().count(), 1);
        QVERIFY2(m_umg->msg().last().prompt.startsWith(QStringLiteral("Fehler 6005 -  3343 ")),
                 qPrintable(m_umg->msg().last().prompt));
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
        QCOMPARE(markeVon(p(kDatenbankLeerDatei)), QStringLiteral("neu"));
        QVERIFY(!QFile::exists(p(kDatenbankLöschDatei)));
    }

    // A journal beside a file must never be separated from it by a rename:
    // an interrupted transaction is rolled back, a stale journal removed.
    void journaleWerdenVorDemTauschAufgeraeumt()
    {
        updateVorbereiten();
        gSprache = 1;
        // A process dies in the middle of a write transaction on the new file.
        heißesJournal(p(kDatenbankLeerDatei));
        if (QTest::currentTestFailed())
            return;
        // A stale, empty journal beside the live file.
        schreibDatei(p(kDatenbankDatei) + QStringLiteral("-journal"), QByteArray());

        QVERIFY(fnc_DatenbankTausch());
        QCOMPARE(m_umg->msg().count(), 0);
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("neu"));
        auto db = Datenbank::open(p(kDatenbankDatei));
        QVERIFY(!db->hasTable(QStringLiteral("Gross")));
        QCOMPARE(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // A deletion whose commit meets another program's read lock is rolled
    // back and reported; the connection does not stay inside a transaction,
    // so a later try is not confirmed without deleting, and what is written
    // once the lock is gone is in the file after closing.
    void commitGegenLeserInAnderemProzess()
    {
        QCOMPARE(fnc_OpenDatabase(), 0);
        gDatenbank->execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('Müller')"));
        const auto kunde = int32_t(gDatenbank->lastInsertId());
        gDatenbank->execute(QStringLiteral("INSERT INTO Ergometer (KundenID, Gerätetyp) VALUES (?1, 'E 1')"), {kunde});
        gDatenbank->setBusyTimeout(50);
        auto zahl = [](const char* tabelle) {
            return gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabelle))).toInt();
        };
        {
            Leser leser(p(kDatenbankDatei));
            QVERIFY(leser.ok());
            for (int ja = 0; ja < 2; ++ja) {
                QCOMPARE(nummerVon([&] { fnc_KundeLöschenMitProtokollen(*gDatenbank, kunde); }), 3218);
                QVERIFY(!gDatenbank->inTransaction());
                QCOMPARE(zahl("Kunden"), 1);
                QCOMPARE(zahl("Ergometer"), 1);
            }
        }
        fnc_KundeLöschenMitProtokollen(*gDatenbank, kunde);
        gDatenbank->execute(QStringLiteral("UPDATE System SET Firmenname = 'danach'"));
        fnc_CloseDatabase();
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("danach"));
        auto db = Datenbank::open(p(kDatenbankDatei));
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Ergometer")).toInt(), 0);
    }

    // The swap cut off between its two renames leaves no live file. At the
    // next start the live file is put back (the new file when it is sound,
    // else the old one), or the files are named; never an empty database.
    void unterbrochenerTausch_data()
    {
        QTest::addColumn<QString>("altInhalt");    // ToDelete.mdb: "db", "" (missing)
        QTest::addColumn<QString>("leerInhalt");   // Tamrix408_empty.mdb: "db", "Müll", "" (missing), "fehlerhaft"
                                                   // (missing, a failed file with a journal of its own there)
        QTest::addColumn<bool>("journal");         // a journal left beside the missing live file
        QTest::addColumn<int>("sprache");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("marke");        // of the live file afterwards
        QTest::addColumn<QStringList>("danach");   // files in the folder afterwards
        QTest::addColumn<QString>("meldung");      // %1 = the folder
        const QString fertig = QStringLiteral(
            "Das unterbrochene Update der Datenbank wurde abgeschlossen: Tamrix408_empty.mdb ist jetzt Tamrix408.mdb.");
        const QString zurück = QStringLiteral(
            "Das Update der Datenbank wurde unterbrochen. Die bisherige Datenbank ToDelete.mdb ist wieder "
            "Tamrix408.mdb.");
        // A sound Tamrix408_empty.mdb that no swap marked as its own (the
        // schema-only file of a killed update) never replaces the old file.
        const QStringList altZurück{"Tamrix408.mdb", "Tamrix408_empty.mdb", "Tamrix408_neu.mdb"};
        QTest::newRow("eine gesunde neue Datei keines Tausches")
            << "db" << "db" << false << 0 << 0 << "alt" << altZurück << zurück;
        QTest::newRow("englisch")
            << "db" << "db" << false << 2 << 0 << "alt" << altZurück
            << "The update of the database was interrupted. The previous database ToDelete.mdb is Tamrix408.mdb "
               "again.";
        QTest::newRow("neue Datei unbrauchbar")
            << "db" << "Müll" << false << 0 << 0 << "alt" << QStringList{"Tamrix408.mdb", "Tamrix408_empty.mdb"}
            << zurück;
        QTest::newRow("nur die alte Datei")
            << "db" << "" << false << 2 << 0 << "alt" << QStringList{"Tamrix408.mdb"}
            << "The update of the database was interrupted. The previous database ToDelete.mdb is Tamrix408.mdb "
               "again.";
        QTest::newRow("nur die neue Datei")
            << "" << "db" << false << 0 << 1 << "" << QStringList{"Tamrix408_empty.mdb"}
            << "Fehler 1002- 3024 Die Datenbank Tamrix408.mdb fehlt im Ordner %1, dort liegt aber: "
               "Tamrix408_empty.mdb. Es wird keine leere Datenbank angelegt.";
        QTest::newRow("Journal der fehlenden Datei")
            << "db" << "" << true << 2 << 1 << "" << QStringList{"Tamrix408.mdb-journal", "ToDelete.mdb"}
            << "Error 1002- 3024 The database Tamrix408.mdb is missing in the folder %1, which holds: ToDelete.mdb, "
               "Tamrix408.mdb-journal. No empty database is created.";
        // A failed file with a journal of its own is not the one this journal
        // belongs to: it is named, nothing is moved.
        QTest::newRow("Journal, daneben eine fehlerhafte Datei mit eigenem Journal")
            << "db" << "fehlerhaft" << true << 0 << 1 << ""
            << QStringList{"Tamrix408.mdb-journal", "Tamrix408_fehlerhaft.mdb", "Tamrix408_fehlerhaft.mdb-journal",
                           "ToDelete.mdb"}
            << "Fehler 1002- 3024 Die Datenbank Tamrix408.mdb fehlt im Ordner %1, dort liegt aber: ToDelete.mdb, "
               "Tamrix408.mdb-journal, Tamrix408_fehlerhaft.mdb. Es wird keine leere Datenbank angelegt.";
    }
    void unterbrochenerTausch()
    {
        QFETCH(QString, altInhalt);
        QFETCH(QString, leerInhalt);
        QFETCH(bool, journal);
        QFETCH(int, sprache);
        QFETCH(QString, marke);
        QFETCH(QStringList, danach);
        QFETCH(QString, meldung);
        if (altInhalt == QLatin1String("db"))
            machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        if (leerInhalt == QLatin1String("db")) {
            machDatenbank(p(kDatenbankLeerDatei), QStringLiteral("neu"));
        } else if (leerInhalt == QLatin1String("fehlerhaft")) {
            machFremd(p(QStringLiteral("Tamrix408_fehlerhaft.mdb")), QStringLiteral("fehlerhaft"));
            schreibDatei(p(QStringLiteral("Tamrix408_fehlerhaft.mdb-journal")), QByteArray());
        } else if (!leerInhalt.isEmpty()) {
            schreibDatei(p(kDatenbankLeerDatei), QByteArray(8192, 'x'));
        }
        if (altInhalt == QLatin1String("db") && leerInhalt == QLatin1String("db"))
            machDatenbank(p(kDatenbankNeuDatei), QStringLiteral("Disc"));
        if (journal)
            schreibDatei(p(kDatenbankDatei) + QStringLiteral("-journal"), QByteArray(512, '\0'));
        gSprache = sprache;

        QTEST(fnc_OpenDatabase(), "ergebnis");
        QCOMPARE(m_umg->msg().count(), 1);
        if (meldung.contains(QLatin1String("%1")))
            meldung = meldung.arg(p(QString()));
        QCOMPARE(m_umg->msg().last().prompt, meldung);
        if (marke.isEmpty()) {
            QVERIFY(!gDatenbank);
            QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Critical));
        } else {
            QVERIFY(gDatenbank);
            QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Information));
            QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString(), marke);
            fnc_CloseDatabase();
        }
        QCOMPARE(dateien(p(QString())), danach);
    }

    // A swap cut off after its second rename leaves the former live file as
    // ToDelete.mdb beside the new one. The start removes it beside a sound
    // live file and says so, after which an update's swap goes through; it
    // leaves it and says what it is when the live file is not sound or the
    // file cannot be removed.
    void restdateiBeimStart_data()
    {
        QTest::addColumn<QString>("fall");     // "gesund", "fremd" (the live file's schema), "ordner" (read-only)
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");  // the whole message, or its beginning ending in "…"
        const QString weg = QStringLiteral(
            "Die Datei ToDelete.mdb (die Datenbank vor dem letzten Update) ist neben der Datenbank Tamrix408.mdb "
            "liegen geblieben und wurde entfernt.");
        const QString bleibt = QStringLiteral(
            "Die Datei ToDelete.mdb (die Datenbank vor dem letzten Update) liegt noch neben der Datenbank "
            "Tamrix408.mdb; sie bleibt liegen: ");
        QTest::newRow("beside a sound live file: removed") << "gesund" << 0 << weg;
        QTest::newRow("English") << "gesund" << 2
                                 << "The file ToDelete.mdb (the database as it was before the last update) was left "
                                    "beside the database Tamrix408.mdb and has been removed.";
        QTest::newRow("a dangling link beside a sound live file: removed") << "link" << 0 << weg;
        QTest::newRow("in a read-only folder: left") << "ordner" << 1 << bleibt + QStringLiteral("…");
    }
    void restdateiBeimStart()
    {
        OHNE_ROOT_AUSFUEHREN();
        QFETCH(QString, fall);
        QFETCH(int, sprache);
        QFETCH(QString, meldung);
        machDatenbank(p(kDatenbankDatei), QStringLiteral("neu"));
        if (fall == QLatin1String("link")) {
            QVERIFY(QFile::link(p(QStringLiteral("nirgends.mdb")), p(kDatenbankLöschDatei)));
        } else {
            machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
            schreibDatei(p(kDatenbankLöschDatei) + QStringLiteral("-journal"), QByteArray());
        }
        const QFileDevice::Permissions rechte = QFile::permissions(p(QString()));
        auto zurück = qScopeGuard([&] { QFile::setPermissions(p(QString()), rechte); });
        if (fall == QLatin1String("ordner"))
            QVERIFY(QFile::setPermissions(p(QString()), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        gSprache = sprache;

        QCOMPARE(fnc_OpenDatabase(), 0);
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("neu"));
        QCOMPARE(m_umg->msg().count(), 1);
        const QString gezeigt = m_umg->msg().last().prompt;
        if (meldung.endsWith(QStringLiteral("…")))
            QVERIFY2(gezeigt.startsWith(meldung.chopped(1)) && gezeigt.endsWith(QStringLiteral(
                         "\rSolange sie dort liegt, kann kein Update abgeschlossen werden.")),
                     qPrintable(gezeigt));
        else
            QCOMPARE(gezeigt, meldung);
        QCOMPARE(m_umg->msg().last().title, sprache == 2 ? QStringLiteral("Database Update") : QStringLiteral("Datenbank-Update"));
        if (fall == QLatin1String("link")) {
            QVERIFY(!QFileInfo(p(kDatenbankLöschDatei)).isSymLink());
            QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
            return;
        }
        if (fall != QLatin1String("gesund")) {
            QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Exclamation));
            QCOMPARE(markeVon(p(kDatenbankLöschDatei)), QStringLiteral("alt"));
            return;
        }
        QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Information));
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
        // The next update's swap is no longer stopped by it.
        machDatenbank(p(kDatenbankLeerDatei), QStringLiteral("neuer"));
        gDatenbankUpdate = kWahr;
        QVERIFY(fnc_DatenbankTausch());
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("neuer"));
    }

    // The start never works on a live file that fails its check while the
    // database before the last update lies beside it as ToDelete.mdb (a swap
    // killed before its rollback, or a page damaged since): the failed file
    // is kept as Tamrix408_fehlerhaft.mdb, the sound one goes back, and the
    // program says so. When neither passes, neither is opened and nothing is
    // created.
    void unsoundeDatenbankBeimStart_data()
    {
        QTest::addColumn<QString>("live");      // "trigger" (a foreign trigger), "seite" (a damaged page), "gesund"
        QTest::addColumn<QString>("alt");       // ToDelete.mdb: "db", "muell" (no database), "link" (dangling)
        QTest::addColumn<QString>("belegt");    // what lies under the first name already ("": nothing)
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("marke");     // of the database opened; empty: none opened
        QTest::addColumn<QStringList>("danach");
        const QStringList zurück{"Tamrix408.mdb", "Tamrix408_fehlerhaft.mdb"};
        const QStringList beide{"Tamrix408.mdb", "ToDelete.mdb"};
        QTest::newRow("a foreign trigger: the old database back") << "trigger" << "db" << "" << 0 << "alt" << zurück;
        QTest::newRow("in English") << "trigger" << "db" << "" << 2 << "alt" << zurück;
        QTest::newRow("a damaged page: the old database back") << "seite" << "db" << "" << 1 << "alt" << zurück;
        QTest::newRow("the name taken: the next one")
            << "trigger" << "db" << "Tamrix408_fehlerhaft.mdb" << 1 << "alt"
            << QStringList{"Tamrix408.mdb", "Tamrix408_fehlerhaft.mdb", "Tamrix408_fehlerhaft_1.mdb"};
        // A journal never meets a file it does not belong to.
        QTest::newRow("a journal under the first name: the next one")
            << "trigger" << "db" << "Tamrix408_fehlerhaft.mdb-journal" << 1 << "alt"
            << QStringList{"Tamrix408.mdb", "Tamrix408_fehlerhaft.mdb-journal", "Tamrix408_fehlerhaft_1.mdb"};
        QTest::newRow("neither sound: none opened") << "trigger" << "muell" << "" << 1 << "" << beide;
        QTest::newRow("neither sound, in English") << "seite" << "muell" << "" << 2 << "" << beide;
        QTest::newRow("a damaged page beside a dangling link: none opened")
            << "seite" << "link" << "" << 1 << "" << QStringList{"Tamrix408.mdb"};
    }
    void unsoundeDatenbankBeimStart()
    {
        QFETCH(QString, live);
        QFETCH(QString, alt);
        QFETCH(QString, belegt);
        QFETCH(int, sprache);
        QFETCH(QString, marke);
        QFETCH(QStringList, danach);
        machDatenbank(p(kDatenbankDatei), QStringLiteral("neu"));
        {
            auto db = Datenbank::open(p(kDatenbankDatei));
            if (live == QLatin1String("trigger")) {
                db->execute(QStringLiteral("CREATE TRIGGER eins AFTER INSERT ON Messwerte_temp BEGIN UPDATE Messwerte_temp"
                                           " SET IST_P_tamrix = '1,0' WHERE rowid = NEW.rowid; END"));
            } else {
                db->execute(QStringLiteral("CREATE TABLE Füllung (x)"));
                db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
                                           " INSERT INTO Füllung SELECT randomblob(3000) FROM n"));
            }
        }
        if (live == QLatin1String("seite")) {
            // The last page (one of the filler's) overwritten.
            QFile f(p(kDatenbankDatei));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(f.size() - 4096));
            f.write(QByteArray(4096, '\xA5'));
        }
        if (alt == QLatin1String("db"))
            machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        else if (alt == QLatin1String("muell"))
            schreibDatei(p(kDatenbankLöschDatei), QByteArray(8192, 'x'));
        else
            QVERIFY(QFile::link(p(QStringLiteral("nirgends.mdb")), p(kDatenbankLöschDatei)));
        if (!belegt.isEmpty())
            schreibDatei(p(belegt), "frühere");
        const QByteArray liveVorher = leseDatei(p(kDatenbankDatei));
        gSprache = sprache;

        const int ergebnis = fnc_OpenDatabase();
        QCOMPARE(m_umg->msg().count(), 1);
        const QString gezeigt = m_umg->msg().last().prompt;
        QVERIFY2(dateien(p(QString())) == danach, qPrintable(dateien(p(QString())).join(QLatin1Char(' ')) + QLatin1Char('\n') + gezeigt));
        if (marke.isEmpty()) {
            QCOMPARE(ergebnis, 1);
            QVERIFY(!gDatenbank);
            QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Critical));
            const QString ordner = QDir::toNativeSeparators(QDir::currentPath());
            const QString anfang = sprache == 2
                ? QStringLiteral("Error 1002- 3024 No database in the folder %1 passed the check at start: Tamrix408.mdb (")
                : QStringLiteral("Fehler 1002- 3024 Keine Datenbank im Ordner %1 hat die Prüfung beim Start bestanden: "
                                 "Tamrix408.mdb (");
            const QString ende = sprache == 2
                ? QStringLiteral("). None of them is opened and no empty database is created. Please contact the "
                                 "hotline for help!")
                : QStringLiteral("). Keine von ihnen wird geöffnet und es wird keine leere Datenbank angelegt. "
                                 "Bitte wenden Sie sich an die Hotline!");
            QVERIFY2(gezeigt.startsWith(anfang.arg(ordner)) && gezeigt.endsWith(ende)
                         && gezeigt.contains(QStringLiteral("); ToDelete.mdb (")),
                     qPrintable(gezeigt));
            // Both stay exactly as they were.
            QCOMPARE(leseDatei(p(kDatenbankDatei)), liveVorher);
            return;
        }
        QCOMPARE(ergebnis, 0);
        QVERIFY(gDatenbank);
        QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Exclamation));
        QCOMPARE(m_umg->msg().last().title, sprache == 2 ? QStringLiteral("Database Update") : QStringLiteral("Datenbank-Update"));
        const QString beiseite = belegt.isEmpty() ? QStringLiteral("Tamrix408_fehlerhaft.mdb") : QStringLiteral("Tamrix408_fehlerhaft_1.mdb");
        const QString anfang = sprache == 2 ? QStringLiteral("The database Tamrix408.mdb failed the check at start: ")
                                            : QStringLiteral("Die Datenbank Tamrix408.mdb hat die Prüfung beim Start nicht bestanden: ");
        const QString ende = sprache == 2
            ? QStringLiteral("\rThe database as it was before the last update (ToDelete.mdb) is Tamrix408.mdb again. The "
                             "faulty file is kept as %1; what was stored in it after the update is not in the "
                             "database. Please contact the hotline for help!")
            : QStringLiteral("\rDie Datenbank vor dem letzten Update (ToDelete.mdb) ist wieder Tamrix408.mdb. Die "
                             "fehlerhafte Datei bleibt als %1 erhalten; was nach dem Update darin gespeichert wurde, "
                             "ist in der Datenbank nicht enthalten. Bitte wenden Sie sich an die Hotline!");
        QVERIFY2(gezeigt.startsWith(anfang) && gezeigt.endsWith(ende.arg(beiseite)), qPrintable(gezeigt));
        QVERIFY2(gezeigt.contains(live == QLatin1String("trigger") ? fremdInWorten(sprache)
                                  : sprache == 2                   ? QStringLiteral("The database Tamrix408.mdb is damaged.")
                                                                   : QStringLiteral("Die Datenbank Tamrix408.mdb ist beschädigt.")),
                 qPrintable(gezeigt));
        // The sound database is the one in use, and stores as written.
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString(), marke);
        gDatenbank->execute(QStringLiteral("INSERT INTO Messwerte_temp (Protokollid, Prüfschritt, IST_P_tamrix) VALUES (7, '1', '99,9')"));
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT IST_P_tamrix FROM Messwerte_temp WHERE Protokollid = 7")).toString(),
                 QStringLiteral("99,9"));
        // The failed file is kept whole under its new name.
        fnc_CloseDatabase();
        QCOMPARE(leseDatei(p(beiseite)), liveVorher);
    }

    // Damage that only the integrity check finds (a flipped bit in a page
    // header: the file opens, its schema is the program's, its rows read)
    // fails the start's check as any damage does: beside the sound database
    // from before the last update the damaged live file is put aside and the
    // sound one goes back; as the only database (ToDelete.mdb, no live file)
    // it is not put back and nothing is opened.
    void schadenNurDerPruefungSichtbar_data()
    {
        QTest::addColumn<bool>("liveDa");   // the damaged file live beside a sound ToDelete.mdb, else ToDelete.mdb alone
        QTest::newRow("the live file, ToDelete.mdb sound beside it") << true;
        QTest::newRow("ToDelete.mdb, no live file") << false;
    }
    void schadenNurDerPruefungSichtbar()
    {
        QFETCH(bool, liveDa);
        if (liveDa) {
            machDatenbank(p(kDatenbankDatei), QStringLiteral("neu"));
            kippeBitImKopfVonSystem(p(kDatenbankDatei));
            machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        } else {
            machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
            kippeBitImKopfVonSystem(p(kDatenbankLöschDatei));
        }
        const QString beschädigt = liveDa ? p(kDatenbankDatei) : p(kDatenbankLöschDatei);
        const QByteArray vorher = leseDatei(beschädigt);
        gSprache = 1;

        const int ergebnis = fnc_OpenDatabase();
        QCOMPARE(m_umg->msg().count(), 1);
        const QString gezeigt = m_umg->msg().last().prompt;
        if (liveDa) {
            QCOMPARE(ergebnis, 0);
            QVERIFY2(gezeigt.startsWith(QStringLiteral("Die Datenbank Tamrix408.mdb hat die Prüfung beim Start nicht "
                                                       "bestanden: Die Datenbank Tamrix408.mdb ist beschädigt.")),
                     qPrintable(gezeigt));
            QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString(), QStringLiteral("alt"));
            fnc_CloseDatabase();
            QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408.mdb", "Tamrix408_fehlerhaft.mdb"}));
            QCOMPARE(leseDatei(p(QStringLiteral("Tamrix408_fehlerhaft.mdb"))), vorher);
        } else {
            QCOMPARE(ergebnis, 1);
            QVERIFY(!gDatenbank);
            QVERIFY2(gezeigt.startsWith(QStringLiteral("Fehler 1002- 3024 "))
                         && gezeigt.contains(QStringLiteral("ToDelete.mdb (Die Datenbank ToDelete.mdb ist beschädigt). Keine")),
                     qPrintable(gezeigt));
            QCOMPARE(dateien(p(QString())), QStringList{"ToDelete.mdb"});
            QCOMPARE(leseDatei(beschädigt), vorher);
        }
    }

    // Traces of a database where no live file lies: a journal or WAL of the
    // live file's name (its file gone), or a ToDelete.mdb or
    // Tamrix408_empty.mdb that is a link pointing nowhere (its disk not
    // mounted). No new database is made beside them: it would take another
    // file's journal as its own, or hide the data once the disk is back.
    // The start names what lies there and ends; every trace stays.
    void keineNeueDatenbankNebenSpuren_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("link");   // a link to a file on a disk that is not there
        QTest::newRow("a journal of the live file's name") << "Tamrix408.mdb-journal" << false;
        QTest::newRow("a WAL of the live file's name") << "Tamrix408.mdb-wal" << false;
        QTest::newRow("ToDelete.mdb, a link pointing nowhere") << "ToDelete.mdb" << true;
        QTest::newRow("Tamrix408_empty.mdb, a link pointing nowhere") << "Tamrix408_empty.mdb" << true;
    }
    void keineNeueDatenbankNebenSpuren()
    {
        QFETCH(QString, name);
        QFETCH(bool, link);
        const QByteArray inhalt(512, '\0');
        const QString ziel = QStringLiteral("/nicht-eingehaengt-%1/").arg(::getpid()) + name;
        if (link)
            QVERIFY(QFile::link(ziel, p(name)));
        else
            schreibDatei(p(name), inhalt);
        gSprache = 0;

        QCOMPARE(fnc_OpenDatabase(), 1);
        QVERIFY(!gDatenbank);
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(m_umg->msg().last().prompt,
                 QStringLiteral("Fehler 1002- 3024 Die Datenbank Tamrix408.mdb fehlt im Ordner %1, dort liegt aber: "
                                "%2. Es wird keine leere Datenbank angelegt.")
                     .arg(QDir::toNativeSeparators(p(QString())), name));
        QCOMPARE(QDir(p(QString())).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{name});
        if (link)
            QCOMPARE(QFileInfo(p(name)).symLinkTarget(), ziel);
        else
            QCOMPARE(leseDatei(p(name)), inhalt);
    }

    // A first start that fails after it has made the database file (here
    // the file cannot grow, as on a full disk) leaves no file behind: no
    // empty database for the next start to take as its own, and no journal.
    // The next start, where the file can grow, makes the database anew.
    void erstStartScheitertOhneReste()
    {
        KindProzess start([this](int, int an) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit grenze {};
            if (::getrlimit(RLIMIT_FSIZE, &grenze) != 0)
                return 2;
            grenze.rlim_cur = 0;
            if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0)
                return 2;
            QByteArray bericht = QByteArray::number(fnc_OpenDatabase()) + '\n';
            for (const RecordedPrompt& a : m_umg->msg().asked())
                bericht += a.prompt.toUtf8() + '\n';
            return ::write(an, bericht.constData(), size_t(bericht.size())) == bericht.size() ? 0 : 2;
        });
        const QStringList bericht = QString::fromUtf8(start.liesRest()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(bericht.size() == 2 && bericht[0] == QLatin1String("1")
                     && bericht[1].startsWith(QStringLiteral("Fehler 1002- ")),
                 qPrintable(bericht.join(QLatin1Char('|'))));
        QCOMPARE(QDir(p(QString())).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());

        QCOMPARE(fnc_OpenDatabase(), 0);
        QCOMPARE(m_umg->msg().count(), 0);
        QCOMPARE(gDatenbank->userVersion(), schemaSchritte().back().version);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM System")).toInt(), 1);
    }

    // A first start in a working folder that cannot be written (./run.sh
    // starts the program in it all the same): the start's own error box
    // says that the database cannot be made, and nothing is left behind.
    void erstStartInSchreibgeschuetztemOrdner()
    {
        OHNE_ROOT_AUSFUEHREN();
        const QFileDevice::Permissions rechte = QFile::permissions(p(QString()));
        auto zurück = qScopeGuard([&] { QFile::setPermissions(p(QString()), rechte); });
        QVERIFY(QFile::setPermissions(p(QString()), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        gSprache = 0;
        QCOMPARE(fnc_OpenDatabase(), 1);
        QVERIFY(!gDatenbank);
        QCOMPARE(m_umg->msg().count(), 1);
        QVERIFY2(m_umg->msg().last().prompt.startsWith(QStringLiteral("Fehler 1002- ")), qPrintable(m_umg->msg().last().prompt));
        QCOMPARE(m_umg->msg().last().title, QStringLiteral("Fehler"));
        QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Critical));
        QCOMPARE(QDir(p(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A live file that cannot be read at start because another program
    // holds it locked is not known to be unsound: it is never moved aside,
    // ToDelete.mdb stays beside it and is named.
    void gesperrteDateiBleibt()
    {
        machDatenbank(p(kDatenbankDatei), QStringLiteral("neu"));
        machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        {
            Leser schreiber(p(kDatenbankDatei), Leser::Exklusiv);
            QVERIFY(schreiber.ok());
            fnc_OpenDatabase();
            QVERIFY(m_umg->msg().count() >= 1);
            QVERIFY2(m_umg->msg().asked().at(0).prompt.startsWith(QStringLiteral(
                         "Die Datei ToDelete.mdb (die Datenbank vor dem letzten Update) liegt noch neben der Datenbank "
                         "Tamrix408.mdb; sie bleibt liegen: ")),
                     qPrintable(m_umg->msg().asked().at(0).prompt));
            fnc_CloseDatabase();
        }
        QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408.mdb", "ToDelete.mdb"}));
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("neu"));
        QCOMPARE(markeVon(p(kDatenbankLöschDatei)), QStringLiteral("alt"));
    }

    // A swap cut off between its two renames (a crash, a power loss): the
    // next start finishes it with the swap's own checked new file.
    void abgebrochenerTauschWirdAbgeschlossen_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("deutsch") << 0
                                 << "Das unterbrochene Update der Datenbank wurde abgeschlossen: Tamrix408_empty.mdb "
                                    "ist jetzt Tamrix408.mdb.";
        QTest::newRow("englisch") << 2
                                  << "The interrupted update of the database has been finished: Tamrix408_empty.mdb "
                                     "is now Tamrix408.mdb.";
    }
    void abgebrochenerTauschWirdAbgeschlossen()
    {
        QFETCH(int, sprache);
        QFETCH(QString, meldung);
        updateVorbereiten();
        QVERIFY(abgebrochenNach(QStringLiteral("/ToDelete.mdb"), [] { fnc_DatenbankTausch(); }));
        QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408_empty.mdb", "Tamrix408_neu.mdb", "ToDelete.mdb"}));
        gDatenbankUpdate = 0;
        gSprache = sprache;
        QCOMPARE(fnc_OpenDatabase(), 0);
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(m_umg->msg().last().prompt, meldung);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString(), QStringLiteral("neu"));
        fnc_CloseDatabase();
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
    }

    // The start's put-back cut off after it moved the failed live file
    // aside: the next start finishes it. A journal left under the live name
    // follows its file, ToDelete.mdb goes back, and the message says what the
    // put-back says. A sound Tamrix408_empty.mdb lying there (the schema-only
    // file of a killed update) never goes live; an older failed file keeps
    // what it is.
    void abgebrochenesZuruecklegen_data()
    {
        QTest::addColumn<bool>("journal");      // a stale journal beside the failed live file
        QTest::addColumn<QString>("schnitt");   // cut after the rename of the "datei" or its "journal"
        QTest::addColumn<bool>("leer");         // a sound Tamrix408_empty.mdb of no swap lies there
        QTest::addColumn<bool>("aelter");       // an older failed file lies there already
        QTest::addColumn<int>("sprache");
        QTest::newRow("cut after the file") << false << "datei" << false << false << 0;
        QTest::newRow("cut after the file, Tamrix408_empty.mdb there") << false << "datei" << true << false << 0;
        QTest::newRow("cut between file and journal") << true << "datei" << false << false << 0;
        QTest::newRow("cut between file and journal, Tamrix408_empty.mdb and an older failed file there")
            << true << "datei" << true << true << 2;
        QTest::newRow("cut after the journal") << true << "journal" << false << false << 1;
    }
    void abgebrochenesZuruecklegen()
    {
        QFETCH(bool, journal);
        QFETCH(QString, schnitt);
        QFETCH(bool, leer);
        QFETCH(bool, aelter);
        QFETCH(int, sprache);
        const QString live = p(kDatenbankDatei);
        const QString früher = QStringLiteral("Tamrix408_fehlerhaft.mdb");
        if (aelter) {
            machFremd(p(früher), QStringLiteral("früher"));
            QThread::msleep(50);   // set aside by an earlier start
        }
        machFremd(live, QStringLiteral("neu"));
        if (journal)
            schreibDatei(live + QStringLiteral("-journal"), QByteArray(512, '\0'));
        machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        if (leer)
            machDatenbank(p(kDatenbankLeerDatei), QStringLiteral("leer"));
        const QByteArray vorher = leseDatei(live);
        const QByteArray früherVorher = leseDatei(p(früher));
        const QString beiseite = aelter ? QStringLiteral("Tamrix408_fehlerhaft_1.mdb") : früher;
        gSprache = sprache;
        QVERIFY(abgebrochenNach(schnitt == QLatin1String("datei") ? QStringLiteral("/") + beiseite
                                                                  : QStringLiteral("/") + beiseite + QStringLiteral("-journal"),
                                [] { fnc_OpenDatabase(); }));
        QVERIFY(!QFile::exists(live));
        QVERIFY(QFile::exists(p(kDatenbankLöschDatei)));

        QCOMPARE(fnc_OpenDatabase(), 0);
        QCOMPARE(m_umg->msg().count(), 1);
        const QString gezeigt = m_umg->msg().last().prompt;
        const QString anfang = sprache == 2 ? QStringLiteral("The database Tamrix408.mdb failed the check at start: ")
                                            : QStringLiteral("Die Datenbank Tamrix408.mdb hat die Prüfung beim Start nicht bestanden: ");
        QVERIFY2(gezeigt.startsWith(anfang) && gezeigt.contains(fremdInWorten(sprache))
                     && gezeigt.endsWith((sprache == 2 ? kErsetztEn : kErsetztDe).arg(beiseite)),
                 qPrintable(gezeigt));
        QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Exclamation));
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString(), QStringLiteral("alt"));
        fnc_CloseDatabase();
        QStringList danach{QStringLiteral("Tamrix408.mdb"), beiseite};
        if (journal)
            danach << beiseite + QStringLiteral("-journal");
        if (leer)
            danach << kDatenbankLeerDatei;
        if (aelter)
            danach << früher;
        danach.sort();
        QCOMPARE(dateien(p(QString())), danach);
        QCOMPARE(leseDatei(p(beiseite)), vorher);
        if (aelter)
            QCOMPARE(leseDatei(p(früher)), früherVorher);
    }

    // A live file that fails the check is never taken from another program
    // that uses it, whatever that program holds: the start refuses (1002),
    // names the file and the process, and moves nothing. Once the other
    // program is gone, the earlier database goes back as usual.
    void benutzteUnsoundeDatenbankBleibt_data()
    {
        QTest::addColumn<QString>("halter");
        QTest::addColumn<int>("sprache");
        QTest::newRow("a read transaction (shared lock)") << "lesen" << 0;
        QTest::newRow("BEGIN IMMEDIATE (reserved lock)") << "reserviert" << 0;
        QTest::newRow("flock") << "flock" << 0;
        QTest::newRow("an open descriptor") << "offen" << 0;
        QTest::newRow("an open descriptor, in English") << "offen" << 2;
    }
    void benutzteUnsoundeDatenbankBleibt()
    {
        QFETCH(QString, halter);
        QFETCH(int, sprache);
        const QString live = p(kDatenbankDatei);
        machFremd(live, QStringLiteral("neu"));
        machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        const QByteArray vorher = leseDatei(live);
        gSprache = sprache;
        {
            std::unique_ptr<Leser> leser;
            std::unique_ptr<DateiHalter> offen;
            qint64 pid = 0;
            if (halter == QLatin1String("offen")) {
                offen = std::make_unique<DateiHalter>(live);
                QVERIFY(offen->ok());
                pid = offen->pid();
            } else {
                leser = std::make_unique<Leser>(live, halter == QLatin1String("lesen")        ? Leser::Lesen
                                                      : halter == QLatin1String("reserviert") ? Leser::Reserviert
                                                                                              : Leser::Flock);
                QVERIFY(leser->ok());
                pid = leser->pid();
            }
            QCOMPARE(fnc_OpenDatabase(), 1);
            QVERIFY(!gDatenbank);
            QCOMPARE(gFehlerNr, 70);
            QCOMPARE(m_umg->msg().count(), 1);
            const QString gezeigt = m_umg->msg().last().prompt;
            const QString anfang = sprache == 2
                ? QStringLiteral("Error 1002- 70 The database Tamrix408.mdb failed the check at start: ")
                : QStringLiteral("Fehler 1002- 70 Die Datenbank Tamrix408.mdb hat die Prüfung beim Start nicht bestanden: ");
            const QString mitte = sprache == 2 ? QStringLiteral(". It is in use by another program (%1 ")
                                               : QStringLiteral(". Sie wird aber von einem anderen Programm benutzt (%1 ");
            const QString ende = sprache == 2
                ? QStringLiteral(") and is therefore not replaced; the database as it was before the last update "
                                 "(ToDelete.mdb) is left there. Please end the other program and start again.")
                : QStringLiteral(") und deshalb nicht ersetzt; die Datenbank vor dem letzten Update (ToDelete.mdb) "
                                 "bleibt liegen. Bitte beenden Sie das andere Programm und starten Sie neu.");
            QVERIFY2(gezeigt.startsWith(anfang) && gezeigt.contains(fremdInWorten(sprache))
                         && gezeigt.contains(mitte.arg(pid)) && gezeigt.endsWith(ende),
                     qPrintable(gezeigt));
            QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Critical));
            QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408.mdb", "ToDelete.mdb"}));
            QCOMPARE(leseDatei(live), vorher);
        }
        m_umg->msg().clear();
        QCOMPARE(fnc_OpenDatabase(), 0);
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString(), QStringLiteral("alt"));
        fnc_CloseDatabase();
        QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408.mdb", "Tamrix408_fehlerhaft.mdb"}));
        QCOMPARE(leseDatei(p(QStringLiteral("Tamrix408_fehlerhaft.mdb"))), vorher);
    }

    // Only a live file that is damaged or of a foreign schema makes way for
    // the earlier database. A side file that does not stop reading changes
    // nothing (a sound file stays, a damaged one goes aside with it); a live
    // file that cannot be read (a folder where its journal goes, a hot
    // journal it may not write back) is reported, and nothing is moved,
    // sound or damaged.
    void zugriffOderNebendateiBeimStart_data()
    {
        QTest::addColumn<QString>("zustand");     // "-wal", "-shm" (empty), "ordner", "nurlesen"
        QTest::addColumn<bool>("beschaedigt");    // the live file's last page overwritten
        QTest::addColumn<QString>("ergebnis");    // "entfernt", "ersetzt", "bleibt"
        for (const char* neben : {"-wal", "-shm"}) {
            QTest::addRow("an empty %s, sound: ToDelete.mdb removed", neben) << neben << false << "entfernt";
            QTest::addRow("an empty %s, damaged: put back", neben) << neben << true << "ersetzt";
        }
        QTest::newRow("a folder named as the journal, sound") << "ordner" << false << "bleibt";
        QTest::newRow("a folder named as the journal, damaged") << "ordner" << true << "bleibt";
        QTest::newRow("read-only with a hot journal, sound") << "nurlesen" << false << "bleibt";
        QTest::newRow("read-only with a hot journal, damaged") << "nurlesen" << true << "bleibt";
    }
    void zugriffOderNebendateiBeimStart()
    {
        OHNE_ROOT_AUSFUEHREN();
        QFETCH(QString, zustand);
        QFETCH(bool, beschaedigt);
        QFETCH(QString, ergebnis);
        const QString live = p(kDatenbankDatei);
        if (beschaedigt)
            machBeschädigt(live, QStringLiteral("neu"));
        else
            machDatenbank(live, QStringLiteral("neu"));
        machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        const QFileDevice::Permissions rechte = QFile::permissions(live);
        auto zurück = qScopeGuard([&] { QFile::setPermissions(live, rechte); });
        if (zustand.startsWith(QLatin1Char('-'))) {
            schreibDatei(live + zustand, QByteArray());
        } else if (zustand == QLatin1String("ordner")) {
            QVERIFY(QDir().mkdir(live + QStringLiteral("-journal")));
        } else {
            heißesJournal(live);
            QVERIFY(QFile::setPermissions(live, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        const QByteArray vorher = leseDatei(live);
        const QByteArray nebenVorher = leseDatei(live + QStringLiteral("-journal"));
        const QStringList alles = QDir(p(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);

        const int rc = fnc_OpenDatabase();
        QVERIFY(m_umg->msg().count() >= 1);
        const QString erste = m_umg->msg().asked().at(0).prompt;
        if (ergebnis == QLatin1String("bleibt")) {
            QCOMPARE(rc, 1);
            QVERIFY(!gDatenbank);
            QVERIFY2(erste.startsWith(QStringLiteral(
                         "Die Datei ToDelete.mdb (die Datenbank vor dem letzten Update) liegt noch neben der Datenbank "
                         "Tamrix408.mdb; sie bleibt liegen: ")),
                     qPrintable(erste));
            // The cause is named: the folder in the journal's place, the
            // journal that cannot be written back.
            QVERIFY2(erste.contains(zustand == QLatin1String("ordner")
                                        ? QStringLiteral("Die Datenbankdatei kann nicht gelesen werden "
                                                         "(Tamrix408.mdb-journal ist keine Datei).")
                                        : QStringLiteral("Die Datenbank ist schreibgeschützt")),
                     qPrintable(erste));
            QVERIFY2(m_umg->msg().last().prompt.startsWith(QStringLiteral("Fehler 1002- ")),
                     qPrintable(m_umg->msg().last().prompt));
            QCOMPARE(QDir(p(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), alles);
            QCOMPARE(leseDatei(live), vorher);
            QCOMPARE(leseDatei(live + QStringLiteral("-journal")), nebenVorher);
            QCOMPARE(markeVon(p(kDatenbankLöschDatei)), QStringLiteral("alt"));
            return;
        }
        QCOMPARE(rc, 0);
        QCOMPARE(m_umg->msg().count(), 1);
        if (ergebnis == QLatin1String("entfernt")) {
            QCOMPARE(erste, QStringLiteral("Die Datei ToDelete.mdb (die Datenbank vor dem letzten Update) ist neben der "
                                           "Datenbank Tamrix408.mdb liegen geblieben und wurde entfernt."));
            QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString(), QStringLiteral("neu"));
            fnc_CloseDatabase();
            QVERIFY(!QFile::exists(p(kDatenbankLöschDatei)));
            QVERIFY(!QFile::exists(p(QStringLiteral("Tamrix408_fehlerhaft.mdb"))));
            return;
        }
        QVERIFY2(erste.contains(QStringLiteral("Die Datenbank Tamrix408.mdb ist beschädigt."))
                     && erste.endsWith(kErsetztDe.arg(QStringLiteral("Tamrix408_fehlerhaft.mdb"))),
                 qPrintable(erste));
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString(), QStringLiteral("alt"));
        fnc_CloseDatabase();
        QCOMPARE(leseDatei(p(QStringLiteral("Tamrix408_fehlerhaft.mdb"))), vorher);
        QVERIFY(QFile::exists(p(QStringLiteral("Tamrix408_fehlerhaft.mdb")) + zustand));
        QVERIFY(!QFile::exists(live + zustand));
    }

    // A live file of a newer program version, whose newer schema holds a
    // table this program does not know, is no damaged file: it is never
    // replaced by ToDelete.mdb, which stays beside it and is named.
    void neuereDateiNebenRestdateiBleibt()
    {
        const QString live = p(kDatenbankDatei);
        machDatenbank(live, QStringLiteral("neuer"));
        {
            auto db = Datenbank::open(live);
            db->execute(QStringLiteral("CREATE TABLE Kuenftig (x)"));
            db->setUserVersion(schemaSchritte().back().version + 1);
        }
        machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        const QByteArray vorher = leseDatei(live);
        QCOMPARE(fnc_OpenDatabase(), 1);
        QCOMPARE(m_umg->msg().count(), 2);
        const QString erste = m_umg->msg().asked().at(0).prompt;
        QVERIFY2(erste.startsWith(QStringLiteral(
                     "Die Datei ToDelete.mdb (die Datenbank vor dem letzten Update) liegt noch neben der Datenbank "
                     "Tamrix408.mdb; sie bleibt liegen: Die Datenbank Tamrix408.mdb stammt von einer neueren "
                     "Programmversion")),
                 qPrintable(erste));
        QVERIFY2(m_umg->msg().last().prompt.startsWith(QStringLiteral("Fehler 1002- 3343 Die Datenbank Tamrix408.mdb "
                                                                      "stammt von einer neueren Programmversion")),
                 qPrintable(m_umg->msg().last().prompt));
        QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408.mdb", "ToDelete.mdb"}));
        QCOMPARE(leseDatei(live), vorher);
    }

    // Parts of a backup cut off by a crash are removed at start as well;
    // backups and other files stay.
    void teilSicherungenBeimStart()
    {
        machDatenbank(p(kDatenbankDatei), QStringLiteral("alt"));
        const QStringList teile{QStringLiteral("Tamrix408_01_01_2020.mdb.tmp"), QStringLiteral("Tamrix408_15_12_2026_2.mdb.tmp")};
        for (const QString& d : teile)
            schreibDatei(p(d), QByteArray(4096, 'x'));
        schreibDatei(p(QStringLiteral("Tamrix408_01_01_2020.mdb")), "Sicherung");
        schreibDatei(p(QStringLiteral("andere.tmp")), "anderes");
        QCOMPARE(fnc_OpenDatabase(), 0);
        QCOMPARE(m_umg->msg().count(), 0);
        QCOMPARE(dateien(p(QString())),
                 (QStringList{"Tamrix408.mdb", "Tamrix408_01_01_2020.mdb", "andere.tmp"}));
    }

    // A file of a newer layout is refused and left exactly as it was.
    void neuereVersionWirdAbgewiesen_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("titel");
        const int n = schemaSchritte().back().version;
        QTest::newRow("Start") << 0
                               << QStringLiteral("Fehler 1002- 3343 Die Datenbank Tamrix408.mdb stammt von einer "
                                                 "neueren Programmversion (Datenbankversion %1, dieses Programm kennt "
                                                 "bis %2). Sie wird nicht geöffnet.")
                                      .arg(n + 1)
                                      .arg(n)
                               << "Fehler";
        QTest::newRow("englisch") << 2
                                  << QStringLiteral("Error 1002- 3343 The database Tamrix408.mdb comes from a newer "
                                                    "program version (database version %1, this program knows up "
                                                    "to %2). It is not opened.")
                                         .arg(n + 1)
                                         .arg(n)
                                  << "Error";
    }
    void neuereVersionWirdAbgewiesen()
    {
        QFETCH(int, sprache);
        QFETCH(QString, meldung);
        QFETCH(QString, titel);
        {
            auto db = Datenbank::open(p(kDatenbankDatei), true);
            fnc_SchemaAnwenden(*db);
            db->setUserVersion(schemaSchritte().back().version + 1);
        }
        const QByteArray vorher = leseDatei(p(kDatenbankDatei));
        gSprache = sprache;
        QCOMPARE(fnc_OpenDatabase(), 1);
        QVERIFY(!gDatenbank);
        QCOMPARE(gFehlerNr, 3343);
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(m_umg->msg().last().prompt, meldung);
        QCOMPARE(m_umg->msg().last().title, titel);
        QCOMPARE(leseDatei(p(kDatenbankDatei)), vorher);
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
    }

    // A database that cannot be written is known at start: an up-to-date one
    // opens and says so; an older one, which would need writing, is refused.
    void schreibgeschuetzt_data()
    {
        QTest::addColumn<QString>("was");      // "Datei", "Ordner", "" (writable)
        QTest::addColumn<bool>("aelter");      // a file of the first layout
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("schreibbar") << "" << false << 0;
        QTest::newRow("Datei") << "Datei" << false << 0;
        QTest::newRow("Ordner") << "Ordner" << false << 0;
        QTest::newRow("Datei, ältere Version") << "Datei" << true << 1;
        QTest::newRow("Ordner, ältere Version") << "Ordner" << true << 1;
    }
    void schreibgeschuetzt()
    {
        OHNE_ROOT_AUSFUEHREN();
        QFETCH(QString, was);
        QFETCH(bool, aelter);
        {
            auto db = Datenbank::open(p(kDatenbankDatei), true);
            if (aelter)
                migrate(*db, {schemaSchritte().front()});
            else
                fnc_SchemaAnwenden(*db);
        }
        const QString ziel = was == QLatin1String("Datei") ? p(kDatenbankDatei) : p(QString());
        const QFileDevice::Permissions rechte = QFile::permissions(ziel);
        auto zurück = qScopeGuard([&] { QFile::setPermissions(ziel, rechte); });
        if (!was.isEmpty())
            QVERIFY(QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QByteArray vorher = leseDatei(p(kDatenbankDatei));

        QTEST(fnc_OpenDatabase(), "ergebnis");
        if (aelter) {
            QCOMPARE(m_umg->msg().count(), 1);
            QCOMPARE(m_umg->msg().last().prompt,
                     QStringLiteral("Fehler 1002- 3051 Die Datenbank Tamrix408.mdb ist schreibgeschützt (Datei oder "
                                    "Ordner) und kann nicht auf den Stand dieses Programms gebracht werden."));
            QCOMPARE(leseDatei(p(kDatenbankDatei)), vorher);
            QVERIFY(QFile::exists(p(kDatenbankDatei)));
            return;
        }
        QCOMPARE(m_umg->msg().count(), 0);   // said by the splash, in the language of the settings
        QCOMPARE(fnc_DatenbankSchreibgeschützt(), !was.isEmpty());
        fnc_MeldungSchreibgeschützt();
        if (was.isEmpty()) {
            QCOMPARE(m_umg->msg().count(), 0);
            gDatenbank->execute(QStringLiteral("UPDATE System SET Firmenname = 'geschrieben'"));
            return;
        }
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(m_umg->msg().last().prompt,
                 QStringLiteral("Die Datenbank Tamrix408.mdb ist schreibgeschützt (Datei oder Ordner). Änderungen "
                                "können nicht gespeichert werden."));
        QCOMPARE(m_umg->msg().last().title, QStringLiteral("Datenbank"));
        QCOMPARE(mb::icon(m_umg->msg().last().style), int(mb::Exclamation));
        gSprache = 2;
        fnc_MeldungSchreibgeschützt();
        QCOMPARE(m_umg->msg().last().prompt,
                 QStringLiteral("The database Tamrix408.mdb is read-only (file or folder). Changes cannot be saved."));
        QCOMPARE(m_umg->msg().last().title, QStringLiteral("Database"));
        // Reading works; the probe left nothing behind.
        QCOMPARE(gDatenbank->scalar(QStringLiteral("SELECT count(*) FROM System")).toInt(), 1);
        QCOMPARE(leseDatei(p(kDatenbankDatei)), vorher);
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
    }

    // Two starts at once beside a damaged live file and the sound database
    // from before the last update: the second cannot reach its check while
    // the first stands between its check and its renames. It waits and then
    // checks again what lies there (the sound data, put back by the first),
    // or, its wait over, says that another instance is at the folder's files
    // and touches nothing. A first start that dies there (a crash) holds nothing: the
    // second does the put-back. The sound data live, nothing is lost.
    void zweiStarteZugleich_data()
    {
        QTest::addColumn<int>("art");   // 0 the second waits, 1 its wait ends, 2 the first dies
        QTest::newRow("the first goes on, the second waits and checks again") << 0;
        QTest::newRow("the second's wait ends while the first stands") << 1;
        QTest::newRow("the first dies between check and renames") << 2;
    }
    void zweiStarteZugleich()
    {
        QFETCH(int, art);
        machBeschädigt(p(kDatenbankDatei), QStringLiteral("neu"));
        machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        StartImKind erster(0.01);
        QVERIFY(erster.amHaltBinnen(30000));
        // The second may wait 60 s * factor for the first.
        StartImKind zweiter(art == 1 ? 0.005 : 0.5);
        QVERIFY2(!zweiter.amHaltBinnen(art == 1 ? 2000 : 500), "the second start checked while the first stood");
        QString m1, m2;
        if (art == 1) {
            QCOMPARE(zweiter.ende(m2), 1);
            QCOMPARE(m2, QStringLiteral("Fehler 1002- 70 Im Ordner %1 arbeitet gerade ein anderes Exemplar des "
                                        "Programms an den Datenbankdateien (Start, Update oder Tausch am Programmende). "
                                        "Bitte warten Sie, bis es fertig ist, und versuchen Sie es "
                                        "dann noch einmal.\n")
                             .arg(QDir::toNativeSeparators(p(QString()))));
            erster.weiter();
            QCOMPARE(erster.ende(m1), 0);
            QVERIFY2(m1.startsWith(QStringLiteral("Die Datenbank Tamrix408.mdb hat die Prüfung beim Start nicht bestanden: ")),
                     qPrintable(m1));
        } else {
            if (art == 0) {
                erster.weiter();
                QCOMPARE(erster.ende(m1), 0);
            } else {
                erster.abbrechen();
            }
            // The second checks again: after the first's put-back there is
            // nothing left to rename; after the first died, the put-back is its.
            QCOMPARE(zweiter.amHaltBinnen(30000), art == 2);
            zweiter.weiter();
            const int r2 = zweiter.ende(m2);
            QVERIFY2(r2 == 0, qPrintable(m2));
            // The first's put-back, or the second's when the first died; the
            // other start found the sound file live and said nothing.
            QVERIFY2((art == 0 ? m1 : m2).startsWith(QStringLiteral(
                         "Die Datenbank Tamrix408.mdb hat die Prüfung beim Start nicht bestanden: ")),
                     qPrintable(m1 + m2));
            if (art == 0)
                QVERIFY2(m2.isEmpty(), qPrintable(m2));
        }
        QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408.mdb", "Tamrix408_fehlerhaft.mdb"}));
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
    }

    // The swap at another instance's exit holds the folder from before its
    // question whether another program holds the live file to its last
    // rename. A start that comes meanwhile (the technician starts the program
    // again at once) waits, then opens the new file, never the one being
    // swapped away: what it stores is in the live file.
    void startWartetAufTausch()
    {
        updateVorbereiten();
        KindProzess tausch([](int von, int an) {
            fnc_DatenbankTauschGefragtTest([von, an] {
                char c = 'g';
                if (::write(an, &c, 1) != 1 || ::read(von, &c, 1) < 0)
                    ::_exit(3);
            });
            const char c = fnc_DatenbankTausch() ? 'j' : 'n';
            return ::write(an, &c, 1) == 1 ? 0 : 2;
        });
        QCOMPARE(tausch.lies(30000), 'g');
        StartImKind start(0.5, StartImKind::AnDerNaht, [] {
            const QString gelesen = gDatenbank->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString();
            gDatenbank->execute(QStringLiteral("UPDATE System SET Firmenname = 'gespeichert'"));
            return gelesen;
        });
        QString m;
        QCOMPARE(start.ende(m, 500), -1);   // it waits for the swap
        tausch.weiter();
        QCOMPARE(tausch.lies(30000), 'j');
        QCOMPARE(start.ende(m), 0);
        QCOMPARE(m, QStringLiteral("neu\n"));   // no box; it read the new file
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("gespeichert"));
    }

    // No box is shown while the folder's lock is held: a box left open keeps
    // no other start or swap waiting. At each box of the start (its notices,
    // its error) and of the swap at exit (its warning, its errors, its
    // notice) another holder can take the lock at once.
    void keinKastenUnterDerSperre_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("kaesten");
        QTest::newRow("start: a damaged live file replaced by ToDelete.mdb") << "ersetzt" << 1;
        QTest::newRow("start: ToDelete.mdb put back in place of a missing live file") << "zurueck" << 1;
        QTest::newRow("start: a swap cut off between its renames finished") << "abgeschlossen" << 1;
        QTest::newRow("start: ToDelete.mdb removed") << "entfernt" << 1;
        QTest::newRow("start: ToDelete.mdb left beside a newer live file, then the error") << "bleibt" << 2;
        QTest::newRow("start: neither file sound, the error") << "keine" << 1;
        QTest::newRow("swap: another program holds the live file, warning and error") << "gehalten" << 2;
        QTest::newRow("swap: ToDelete.mdb of an earlier update") << "restdatei" << 1;
        QTest::newRow("swap: the live file changed after the update") << "geaendert" << 1;
        QTest::newRow("swap: the new file damaged") << "neuBeschaedigt" << 1;
    }
    void keinKastenUnterDerSperre()
    {
        QFETCH(QString, fall);
        QFETCH(int, kaesten);
        const QString live = p(kDatenbankDatei);
        const bool tausch = fall == QLatin1String("gehalten") || fall == QLatin1String("restdatei")
            || fall == QLatin1String("geaendert") || fall == QLatin1String("neuBeschaedigt");
        std::unique_ptr<DateiHalter> halter;
        if (tausch) {
            updateVorbereiten();
            if (fall == QLatin1String("gehalten")) {
                halter = std::make_unique<DateiHalter>(live);
                QVERIFY(halter->ok());
            } else if (fall == QLatin1String("restdatei")) {
                schreibDatei(p(kDatenbankLöschDatei), "Reste");
            } else if (fall == QLatin1String("geaendert")) {
                gDatenbankUpdateStand = QByteArray("ein anderer Stand");
            } else {
                machBeschädigt(p(kDatenbankLeerDatei), QStringLiteral("neu"));
            }
        } else if (fall == QLatin1String("abgeschlossen")) {
            updateVorbereiten();
            QVERIFY(abgebrochenNach(QStringLiteral("/ToDelete.mdb"), [] { fnc_DatenbankTausch(); }));
            gDatenbankUpdate = 0;
        } else {
            if (fall == QLatin1String("ersetzt") || fall == QLatin1String("keine"))
                machBeschädigt(live, QStringLiteral("neu"));
            else if (fall != QLatin1String("zurueck"))
                machDatenbank(live, QStringLiteral("neu"));
            if (fall == QLatin1String("bleibt"))
                setzeVersionsfeld(live, quint32(schemaSchritte().back().version + 1));
            if (fall == QLatin1String("keine"))
                machBeschädigt(p(kDatenbankLöschDatei), QStringLiteral("alt"));
            else
                machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        }
        auto meldungen = std::make_shared<MeldungenMitHaken>();
        setMessageService(meldungen);
        QStringList unterSperre;
        meldungen->haken = [&] {
            if (!OrdnerSperre(p(QString()), 0).gehalten())
                unterSperre << QString::number(meldungen->count() + 1);
        };
        if (tausch) {
            gSprache = 1;
            fnc_DatenbankTausch();
        } else {
            gSprache = 0;
            fnc_OpenDatabase();
        }
        QCOMPARE(meldungen->count(), kaesten);
        QVERIFY2(unterSperre.isEmpty(), qPrintable(QStringLiteral("boxes shown under the lock: ") + unterSperre.join(", ")));
    }

    // A start that shows a notice holds the folder no more: a second start
    // meanwhile opens the database at once and says nothing.
    void zweiterStartWartetNichtAufKasten()
    {
        machBeschädigt(p(kDatenbankDatei), QStringLiteral("neu"));
        machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        StartImKind erster(0.01, StartImKind::ImKasten);
        QVERIFY(erster.amHaltBinnen(30000));   // its put-back notice is open
        // Its wait for the folder would end long before the row's limit.
        StartImKind zweiter(0.05);
        QString m1, m2;
        QCOMPARE(zweiter.ende(m2), 0);
        QCOMPARE(m2, QString());
        erster.weiter();
        QCOMPARE(erster.ende(m1), 0);
        QVERIFY2(m1.startsWith(QStringLiteral("Die Datenbank Tamrix408.mdb hat die Prüfung beim Start nicht bestanden: ")),
                 qPrintable(m1));
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
    }

    // A working folder that holds none of the live file but other database
    // files of the program: no new database is created, which would hide
    // their data; the start names what lies there and ends.
    void keineNeueDatenbankNebenAnderenDateien_data()
    {
        QTest::addColumn<QStringList>("dateienDa");
        QTest::addColumn<QString>("genannt");
        QTest::newRow("a failed file") << QStringList{"Tamrix408_fehlerhaft.mdb"} << "Tamrix408_fehlerhaft.mdb";
        QTest::newRow("failed files") << QStringList{"Tamrix408_fehlerhaft.mdb", "Tamrix408_fehlerhaft_3.mdb"}
                                      << "Tamrix408_fehlerhaft.mdb, Tamrix408_fehlerhaft_3.mdb";
        QTest::newRow("the update's new file") << QStringList{"Tamrix408_empty.mdb"} << "Tamrix408_empty.mdb";
        QTest::newRow("a damaged ToDelete.mdb") << QStringList{"ToDelete.mdb"} << "ToDelete.mdb";
    }
    void keineNeueDatenbankNebenAnderenDateien()
    {
        QFETCH(QStringList, dateienDa);
        QFETCH(QString, genannt);
        for (const QString& d : dateienDa)
            if (d == kDatenbankLöschDatei)
                machBeschädigt(p(d), d);
            else
                machDatenbank(p(d), d);
        gSprache = 0;
        QCOMPARE(fnc_OpenDatabase(), 1);
        QVERIFY(!gDatenbank);
        QCOMPARE(dateien(p(QString())), dateienDa);
        QCOMPARE(m_umg->msg().count(), 1);
        const QString text = m_umg->msg().last().prompt;
        QVERIFY2(text.startsWith(QStringLiteral("Fehler 1002-")), qPrintable(text));
        if (dateienDa.first() != kDatenbankLöschDatei)
            QCOMPARE(text, QStringLiteral("Fehler 1002- 3024 Die Datenbank Tamrix408.mdb fehlt im Ordner %1, dort liegt "
                                          "aber: %2. Es wird keine leere Datenbank angelegt.")
                               .arg(QDir::toNativeSeparators(p(QString())), genannt));
        else
            QVERIFY2(text.contains(genannt), qPrintable(text));
        for (const QString& d : dateienDa)
            if (d != kDatenbankLöschDatei)
                QCOMPARE(markeVon(p(d)), d);
    }

    // The folder's lock needs no file of its own. Whatever lies under the
    // name of the lock file of former versions (a leftover, a link, a link
    // that leads nowhere, a file the program may not open), and in a folder
    // that cannot be written: a start makes a new database as usual, a
    // second start cannot reach its check while the first stands between its
    // check and its removal of ToDelete.mdb, and the entry stays as it was.
    void liegengebliebeneStartSperre_data()
    {
        QTest::addColumn<QString>("was");
        QTest::newRow("a leftover file") << "Datei";
        QTest::newRow("a link to a file elsewhere") << "Verweis";
        QTest::newRow("a link that leads nowhere") << "insLeere";
        QTest::newRow("a file the program may not open") << "gesperrt";
        QTest::newRow("a folder that cannot be written") << "Ordner";
    }
    void liegengebliebeneStartSperre()
    {
        OHNE_ROOT_AUSFUEHREN();
        QFETCH(QString, was);
        const QString name = p(QStringLiteral(".Tamrix408_start.lock"));
        QTemporaryDir anderswo;
        const QString ziel = anderswo.filePath(QStringLiteral("ziel"));
        if (was == QLatin1String("Datei") || was == QLatin1String("gesperrt"))
            schreibDatei(name, QByteArray("x"));
        if (was == QLatin1String("gesperrt"))
            QVERIFY(QFile::setPermissions(name, {}));
        if (was == QLatin1String("Verweis")) {
            schreibDatei(ziel, QByteArray("ziel"));
            QVERIFY(QFile::link(ziel, name));
        }
        if (was == QLatin1String("insLeere"))
            QVERIFY(QFile::link(anderswo.filePath(QStringLiteral("fehlt")), name));
        const bool nurLesen = was == QLatin1String("Ordner");
        if (nurLesen) {
            machDatenbank(p(kDatenbankDatei), QStringLiteral("live"));
        } else {
            QCOMPARE(fnc_OpenDatabase(), 0);
            QCOMPARE(m_umg->msg().count(), 0);
            fnc_CloseDatabase();
        }
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
        const QString marke = markeVon(p(kDatenbankDatei));
        machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        const QFileDevice::Permissions rechte = QFile::permissions(p(QString()));
        auto zurück = qScopeGuard([&] { QFile::setPermissions(p(QString()), rechte); });
        if (nurLesen)
            QVERIFY(QFile::setPermissions(p(QString()), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        StartImKind erster(0.01);
        QVERIFY(erster.amHaltBinnen(30000));
        StartImKind zweiter(0.5);
        QVERIFY2(!zweiter.amHaltBinnen(500), "the second start checked while the first stood");
        erster.weiter();
        QString m1, m2;
        QCOMPARE(erster.ende(m1), 0);
        // In the folder that cannot be written ToDelete.mdb stays, and the
        // second start, after its wait, finds it there again.
        zweiter.weiter();
        QCOMPARE(zweiter.ende(m2), 0);
        const QString entfernt = QStringLiteral("Die Datei ToDelete.mdb (die Datenbank vor dem letzten Update) ist "
                                                "neben der Datenbank Tamrix408.mdb liegen geblieben und wurde "
                                                "entfernt.\n");
        const QString bleibt = QStringLiteral("Die Datei ToDelete.mdb (die Datenbank vor dem letzten Update) liegt "
                                              "noch neben der Datenbank Tamrix408.mdb; sie bleibt liegen: ");
        if (nurLesen) {
            QVERIFY2(m1.startsWith(bleibt) && m2.startsWith(bleibt), qPrintable(m1 + m2));
            QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408.mdb", "ToDelete.mdb"}));
        } else {
            QCOMPARE(m1, entfernt);
            QCOMPARE(m2, QString());
            QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
        }
        QCOMPARE(markeVon(p(kDatenbankDatei)), marke);
        // The entry is as it was.
        const QFileInfo eintrag(name);
        if (was == QLatin1String("Verweis") || was == QLatin1String("insLeere")) {
            QVERIFY(eintrag.isSymLink());
            QCOMPARE(leseDatei(ziel), was == QLatin1String("Verweis") ? QByteArray("ziel") : QByteArray());
        } else if (was == QLatin1String("Ordner")) {
            QVERIFY(!eintrag.exists() && !eintrag.isSymLink());
        } else {
            QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner));
            QCOMPARE(leseDatei(name), QByteArray("x"));
        }
    }

    // The start's, the put-back's and the swap's boxes speak one language:
    // the descriptions of why a file failed come from the message table in
    // the program's language, and a reason inside a sentence ends with one
    // full stop. A file without the table System is of another program (put
    // back like a damaged one), not one that cannot be read.
    void eineSprache_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("satzDe");
        QTest::addColumn<QString>("satzEn");
        for (int sprache : {0, 2}) {
            const char* s = sprache == 2 ? " in English" : " auf Deutsch";
            QTest::addRow("damaged live file put back%s", s)
                << "beschaedigt" << sprache << "Die Datenbank Tamrix408.mdb ist beschädigt.\r"
                << "The database Tamrix408.mdb is damaged.\r";
            QTest::addRow("live file without System put back%s", s)
                << "ohneSystem" << sprache << "Die Datenbank Tamrix408.mdb enthält keine Tabelle 'System'.\r"
                << "The database Tamrix408.mdb holds no table 'System'.\r";
            QTest::addRow("live file without System in use%s", s)
                << "ohneSystemBenutzt" << sprache
                << "Die Datenbank Tamrix408.mdb enthält keine Tabelle 'System'. Sie wird aber"
                << "The database Tamrix408.mdb holds no table 'System'. It is in use";
            QTest::addRow("neither file sound%s", s)
                << "keine" << sprache
                << "Tamrix408.mdb (Die Datenbank Tamrix408.mdb enthält keine Tabelle 'System'); ToDelete.mdb (Die "
                   "Datenbank ToDelete.mdb ist beschädigt). Keine"
                << "Tamrix408.mdb (The database Tamrix408.mdb holds no table 'System'); ToDelete.mdb (The database "
                   "ToDelete.mdb is damaged). None";
            QTest::addRow("the exit's new file damaged%s", s)
                << "tauschBeschaedigt" << (sprache == 0 ? 1 : 2) << "Fehler 6005 -  3343 Die Datenbank Tamrix408_empty.mdb ist beschädigt."
                << "ERROR 6005 -  3343 The database Tamrix408_empty.mdb is damaged.";
            QTest::addRow("the exit's new file without System%s", s)
                << "tauschOhneSystem" << (sprache == 0 ? 1 : 2)
                << "Fehler 6005 -  3078 Die Datenbank Tamrix408_empty.mdb enthält keine Tabelle 'System'."
                << "ERROR 6005 -  3078 The database Tamrix408_empty.mdb holds no table 'System'.";
            // The engine's own words ("file is not a database") never reach
            // a German box, nor German words an English one.
            QTest::addRow("live file no database put back%s", s) << "keineDatenbank" << sprache << "" << "";
            // An error of the engine while the live file is read (a folder
            // where its journal goes): its description in the box's language.
            QTest::addRow("engine error beside ToDelete.mdb%s", s)
                << "journalOrdner" << sprache << "Tamrix408.mdb-journal ist keine Datei"
                << "Tamrix408.mdb-journal is not a file";
            // The check's finding in words, not the engine's signs and type names.
            QTest::addRow("live file of a foreign schema put back%s", s)
                << "fremdesSchema" << sprache
                << "Die Datenbank Tamrix408.mdb hat nicht das Schema dieses Programms: 'eins' (dieses Programm legt "
                   "das Objekt nicht an).\r"
                << "The database Tamrix408.mdb does not have this program's schema: 'eins' (this program does not "
                   "create this object).\r";
            // The system's error at the exit's swap (the live file a link
            // whose file is gone) in the box's language.
            QTest::addRow("the exit's live file a dangling link%s", s)
                << "tauschVerknuepfung" << (sprache == 0 ? 1 : 2) << "Fehler 6005 -  53 " << "ERROR 6005 -  53 ";
        }
    }
    void eineSprache()
    {
        QFETCH(QString, fall);
        QFETCH(int, sprache);
        QFETCH(QString, satzDe);
        QFETCH(QString, satzEn);
        const QString live = p(kDatenbankDatei);
        std::unique_ptr<DateiHalter> halter;
        if (fall.startsWith(QLatin1String("tausch"))) {
            updateVorbereiten();
            if (fall == QLatin1String("tauschBeschaedigt"))
                machBeschädigt(p(kDatenbankLeerDatei), QStringLiteral("neu"));
            else if (fall == QLatin1String("tauschVerknuepfung"))
                QVERIFY(QFile::remove(live) && QFile::link(p(QStringLiteral("weg.mdb")), live));
            else
                machOhneSystem(p(kDatenbankLeerDatei), QStringLiteral("neu"));
            gSprache = sprache;
            QVERIFY(!fnc_DatenbankTausch());
            if (fall == QLatin1String("tauschVerknuepfung"))
                QCOMPARE(markeVon(p(kDatenbankLeerDatei)), QStringLiteral("neu"));
            else
                QCOMPARE(markeVon(live), QStringLiteral("alt"));
        } else {
            if (fall == QLatin1String("journalOrdner")) {
                machDatenbank(live, QStringLiteral("neu"));
                QVERIFY(QDir().mkdir(live + QStringLiteral("-journal")));
            } else if (fall == QLatin1String("beschaedigt"))
                machBeschädigt(live, QStringLiteral("neu"));
            else if (fall == QLatin1String("keineDatenbank"))
                schreibDatei(live, QByteArray(8192, 'x'));
            else if (fall == QLatin1String("fremdesSchema"))
                machFremd(live, QStringLiteral("neu"));
            else
                machOhneSystem(live, QStringLiteral("neu"));
            if (fall == QLatin1String("keine"))
                machBeschädigt(p(kDatenbankLöschDatei), QStringLiteral("alt"));
            else
                machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
            if (fall == QLatin1String("ohneSystemBenutzt")) {
                halter = std::make_unique<DateiHalter>(live);
                QVERIFY(halter->ok());
            }
            gSprache = sprache;
            const bool zurückgelegt = fall == QLatin1String("beschaedigt") || fall == QLatin1String("ohneSystem")
                || fall == QLatin1String("keineDatenbank") || fall == QLatin1String("fremdesSchema");
            const int ergebnis = fnc_OpenDatabase();
            fnc_CloseDatabase();
            if (fall != QLatin1String("journalOrdner"))
                QCOMPARE(ergebnis, zurückgelegt ? 0 : 1);
            if (zurückgelegt) {
                QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408.mdb", "Tamrix408_fehlerhaft.mdb"}));
                QCOMPARE(markeVon(live), QStringLiteral("alt"));
            } else {
                QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408.mdb", "ToDelete.mdb"}));
            }
        }
        QVERIFY(m_umg->msg().count() >= 1);
        for (const RecordedPrompt& m : m_umg->msg().asked()) {
            if (sprache == 2)
                QVERIFY2(!hatDeutsch(m.prompt), qPrintable(m.prompt));
            else
                QVERIFY2(!hatEnglisch(m.prompt), qPrintable(m.prompt));
            QVERIFY2(!m.prompt.contains(QLatin1String("..")), qPrintable(m.prompt));
        }
        const QString alle = [&] {
            QStringList l;
            for (const RecordedPrompt& m : m_umg->msg().asked())
                l << m.prompt;
            return l.join(QLatin1Char('\n'));
        }();
        const QString satz = sprache == 2 ? satzEn : satzDe;
        QVERIFY2(alle.contains(satz), qPrintable(alle));
    }

    // A damaged file whose version field reads above the program's (a
    // newer version, the largest number, or damage in those bytes) is never
    // replaced, neither beside ToDelete.mdb nor alone, and the box says what
    // the check found as well.
    void beschaedigtUndNeuer_data()
    {
        QTest::addColumn<quint32>("version");
        QTest::addColumn<bool>("restdatei");
        QTest::addColumn<int>("sprache");
        const quint32 n = quint32(schemaSchritte().back().version);
        for (bool r : {false, true}) {
            const char* s = r ? ", ToDelete.mdb beside it" : "";
            QTest::addRow("one above%s", s) << n + 1 << r << 0;
            QTest::addRow("2147483647%s", s) << quint32(2147483647) << r << 0;
            QTest::addRow("damage in the version field%s, in English", s) << quint32(0x5AA55AA5) << r << 2;
        }
    }
    void beschaedigtUndNeuer()
    {
        QFETCH(quint32, version);
        QFETCH(bool, restdatei);
        QFETCH(int, sprache);
        const QString live = p(kDatenbankDatei);
        machBeschädigt(live, QStringLiteral("neu"));
        setzeVersionsfeld(live, version);
        if (restdatei)
            machDatenbank(p(kDatenbankLöschDatei), QStringLiteral("alt"));
        const QByteArray vorher = leseDatei(live);
        gSprache = sprache;
        QCOMPARE(fnc_OpenDatabase(), 1);
        QVERIFY(!gDatenbank);
        QCOMPARE(leseDatei(live), vorher);
        QCOMPARE(dateien(p(QString())),
                 (restdatei ? QStringList{"Tamrix408.mdb", "ToDelete.mdb"} : QStringList{"Tamrix408.mdb"}));
        QCOMPARE(m_umg->msg().count(), restdatei ? 2 : 1);
        const int n = schemaSchritte().back().version;
        const QString grund = sprache == 2
            ? QStringLiteral("The database Tamrix408.mdb comes from a newer program version (database version %1, this "
                             "program knows up to %2). It is not opened. The database Tamrix408.mdb is damaged.")
            : QStringLiteral("Die Datenbank Tamrix408.mdb stammt von einer neueren Programmversion (Datenbankversion %1, "
                             "dieses Programm kennt bis %2). Sie wird nicht geöffnet. Die Datenbank Tamrix408.mdb ist "
                             "beschädigt.");
        QCOMPARE(m_umg->msg().last().prompt,
                 (sprache == 2 ? QStringLiteral("Error 1002- 3343 ") : QStringLiteral("Fehler 1002- 3343 "))
                     + grund.arg(qint32(version)).arg(n));
        if (restdatei)
            QVERIFY2(m_umg->msg().asked().at(0).prompt.contains(grund.arg(qint32(version)).arg(n) + QLatin1Char('\r')),
                     qPrintable(m_umg->msg().asked().at(0).prompt));
    }

    // A start after a swap cut off between its renames, with a failed file
    // of an earlier put-back lying there: that older file is not the one
    // just moved aside. The earlier database goes back and the message is
    // the interrupted update's; a journal left under the live name belongs
    // to no failed file and is never joined to the older one: the files are
    // named and nothing is moved.
    void aelteresFehlerhaftIstNichtDasBeiseiteGelegte_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::newRow("no journal") << false;
        QTest::newRow("a journal under the live name") << true;
    }
    void aelteresFehlerhaftIstNichtDasBeiseiteGelegte()
    {
        QFETCH(bool, journal);
        machDatenbank(p(QStringLiteral("Tamrix408_fehlerhaft.mdb")), QStringLiteral("früher"));
        QThread::msleep(20);
        // The swap's first rename, after the older failed file was kept.
        machDatenbank(p(QStringLiteral("vorher.mdb")), QStringLiteral("alt"));
        QVERIFY(QFile::rename(p(QStringLiteral("vorher.mdb")), p(kDatenbankLöschDatei)));
        if (journal)
            schreibDatei(p(kDatenbankDatei + QStringLiteral("-journal")), QByteArray(512, 'j'));
        gSprache = 0;
        if (!journal) {
            QCOMPARE(fnc_OpenDatabase(), 0);
            fnc_CloseDatabase();
            QCOMPARE(m_umg->msg().count(), 1);
            QCOMPARE(m_umg->msg().last().prompt,
                     QStringLiteral("Das Update der Datenbank wurde unterbrochen. Die bisherige Datenbank ToDelete.mdb "
                                    "ist wieder Tamrix408.mdb."));
            QCOMPARE(dateien(p(QString())), (QStringList{"Tamrix408.mdb", "Tamrix408_fehlerhaft.mdb"}));
            QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
        } else {
            QCOMPARE(fnc_OpenDatabase(), 1);
            QCOMPARE(dateien(p(QString())),
                     (QStringList{"Tamrix408.mdb-journal", "Tamrix408_fehlerhaft.mdb", "ToDelete.mdb"}));
            QVERIFY2(m_umg->msg().last().prompt.contains(QStringLiteral("Tamrix408_fehlerhaft.mdb")),
                     qPrintable(m_umg->msg().last().prompt));
            QCOMPARE(leseDatei(p(kDatenbankDatei + QStringLiteral("-journal"))), QByteArray(512, 'j'));
        }
        QCOMPARE(markeVon(p(QStringLiteral("Tamrix408_fehlerhaft.mdb"))), QStringLiteral("früher"));
    }

    // A side file of the new file that stays (a folder under its name): the
    // swap stops with the error-75 message, and the error's description in
    // gFehlerText speaks the program's language.
    void journalBleibtBeimTausch_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("box");
        QTest::newRow("deutsch") << 1 << "Zur Datei %1 gehört noch ein Journal." << kFehler75De;
        QTest::newRow("englisch") << 2 << "A journal still belongs to the file %1." << kFehler75En;
    }
    void journalBleibtBeimTausch()
    {
        QFETCH(int, sprache);
        QFETCH(QString, text);
        QFETCH(QString, box);
        updateVorbereiten();
        QVERIFY(QDir().mkdir(p(kDatenbankLeerDatei) + QStringLiteral("-shm")));
        gSprache = sprache;
        QVERIFY(!fnc_DatenbankTausch());
        QCOMPARE(gFehlerNr, 75);
        QCOMPARE(gFehlerText, text.arg(QDir::toNativeSeparators(p(kDatenbankLeerDatei))));
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(m_umg->msg().last().prompt, box);
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
    }

    void liveDateiFehlt()
    {
        updateVorbereiten();
        gSprache = 1;
        QVERIFY(QFile::remove(p(kDatenbankDatei)));
        QVERIFY(!fnc_DatenbankTausch());
        QCOMPARE(gFehlerNr, fehler::kDateiNichtGefunden);
        QVERIFY(m_umg->msg().last().prompt.startsWith(QStringLiteral("Fehler 6005 -  53 ")));
        QCOMPARE(markeVon(p(kDatenbankLeerDatei)), QStringLiteral("neu"));
        QVERIFY(!QFile::exists(p(kDatenbankDatei)));
    }
};

QTEST_GUILESS_MAIN(TestDbConnection)
#include "tst_dbconnection.moc"
