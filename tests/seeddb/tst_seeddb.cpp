// The seeding of a working folder for a run against the simulator
// (tools/seeddb), run as ./run.sh runs it: a database it cannot work with is
// left exactly as it lies to the program's start, with one line on stderr and
// exit code 0, so that the start script goes on to start the program.
#include "platform/database.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "support/dateihalter.h"
#include "support/ohneroot.h"
#include "support/schadhaftedb.h"
#include "support/testsupport.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <unistd.h>

namespace {

void machDatenbank(const QString& pfad)
{
    auto db = Datenbank::open(pfad, true);
    fnc_SchemaAnwenden(*db);
}

void schreibDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Every entry of the folder with its content (a folder as such).
QMap<QString, QByteArray> stand(const QString& ordner)
{
    QMap<QString, QByteArray> r;
    const QDir dir(ordner);
    for (const QFileInfo& f : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile datei(f.filePath());
        r.insert(f.fileName(), f.isFile() && datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<folder>"));
    }
    return r;
}

struct Lauf {
    int rc = -1;
    QString aus;
    QString fehler;
};

// A row run as another user cannot reach a build folder that only its owner
// may enter: the owner hands it a copy of the tool in a folder every user may
// read.
const char* const kKopieVariable = "TAMRIX_SEEDDB_KOPIE";

QString werkzeug()
{
    const QString kopie = qEnvironmentVariable(kKopieVariable);
    return kopie.isEmpty() ? QStringLiteral(SEEDDB_EXECUTABLE) : kopie;
}

Lauf seeddb(const QString& ordner)
{
    QProcess p;
    p.start(werkzeug(), {ordner});
    Lauf l;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return l;
    l.rc = p.exitCode();
    l.aus = QString::fromLocal8Bit(p.readAllStandardOutput());
    l.fehler = QString::fromLocal8Bit(p.readAllStandardError());
    return l;
}

int zahl(Datenbank& db, const char* tabelle)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabelle))).toInt();
}

}  // namespace

class TestSeedDb : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

    QString p(const QString& datei) const { return env->pfad(datei); }

private slots:
    void init() { env = std::make_unique<TestUmgebung>(); }
    void cleanup() { env.reset(); }

    // An empty folder gets a new database with the simulator's rows; an
    // older one of the program is brought up to date, as the start would,
    // and seeded. A second run finds the tables filled and adds nothing.
    void seedsWhatTheStartWouldTake_data()
    {
        QTest::addColumn<bool>("älter");
        QTest::newRow("an empty folder") << false;
        QTest::newRow("a database of an earlier version") << true;
    }
    void seedsWhatTheStartWouldTake()
    {
        QFETCH(bool, älter);
        const int neueste = schemaSchritte().back().version;
        if (älter) {
            std::vector<SchemaSchritt> schritte = schemaSchritte();
            schritte.pop_back();
            auto db = Datenbank::open(p(kDatenbankDatei), true);
            migrate(*db, schritte);
            QCOMPARE(db->userVersion(), neueste - 1);
        }
        Lauf l = seeddb(p(QString()));
        QCOMPARE(l.rc, 0);
        QCOMPARE(l.fehler, QString());
        QVERIFY2(l.aus.startsWith("seeddb: working standard "), qPrintable(l.aus));
        QCOMPARE(stand(p(QString())).keys(), QStringList{kDatenbankDatei});
        {
            auto db = Datenbank::open(p(kDatenbankDatei));
            QCOMPARE(db->userVersion(), neueste);
            QCOMPARE(zahl(*db, "Normalkalibrierdaten"), 1);
            QCOMPARE(zahl(*db, "Hebelarmkalibrierung"), 1);
            QCOMPARE(zahl(*db, "MU_Leistung"), 3);
            QCOMPARE(zahl(*db, "MU_Drehzahl"), 1);
        }
        const auto vorher = stand(p(QString()));
        l = seeddb(p(QString()));
        QCOMPARE(l.rc, 0);
        QCOMPARE(l.aus, QString("seeddb: calibration tables already filled\n"));
        QCOMPARE(stand(p(QString())), vorher);
    }

    // A database the program's start has to judge is neither created nor
    // changed: every entry of the folder stays as it was, and no new one
    // comes. One line on stderr says why; the exit code is 0.
    void leavesToTheStartWhatItCannotWorkWith_data()
    {
        QTest::addColumn<QString>("lage");
        QTest::addColumn<QString>("grund");   // a part of the line
        QTest::newRow("a newer program version") << "neuer" << "newer program version";
        QTest::newRow("a damaged page") << "beschädigt" << "damaged";
        QTest::newRow("damage only the integrity check finds") << "gekippt" << "damaged";
        QTest::newRow("a foreign trigger") << "fremd" << "schema";
        QTest::newRow("a database without table System") << "ohne System" << "System";
        QTest::newRow("no database") << "müll" << "is damaged";
        QTest::newRow("held by another program") << "benutzt" << "another program";
        QTest::newRow("ToDelete.mdb beside it") << "ToDelete daneben" << "ToDelete.mdb";
        QTest::newRow("a journal beside it") << "Journal daneben" << "Tamrix408.mdb-journal";
        QTest::newRow("a folder of its name") << "Ordner" << "not a file";
        QTest::newRow("read-only") << "schreibgeschützt" << "cannot be written";
        QTest::newRow("only ToDelete.mdb") << "nur ToDelete" << "ToDelete.mdb";
        QTest::newRow("only a failed file") << "nur fehlerhaft" << "Tamrix408_fehlerhaft.mdb";
    }
    void leavesToTheStartWhatItCannotWorkWith()
    {
        QFETCH(QString, lage);
        QFETCH(QString, grund);
        if (lage == "schreibgeschützt") {
            std::optional<QTemporaryDir> kopieOrdner;
            if (::geteuid() == 0 && !qEnvironmentVariableIsSet(kKopieVariable)) {
                kopieOrdner.emplace(QStringLiteral("/tmp/tamrix-seeddb-XXXXXX"));
                const QString kopie = kopieOrdner->filePath(QStringLiteral("seeddb"));
                QVERIFY(kopieOrdner->isValid() && QFile::copy(QStringLiteral(SEEDDB_EXECUTABLE), kopie));
                const auto alle = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                  | QFileDevice::ExeOther;
                QVERIFY(QFile::setPermissions(kopieOrdner->path(), alle) && QFile::setPermissions(kopie, alle));
                qputenv(kKopieVariable, QFile::encodeName(kopie));
            }
            const auto aufräumen = qScopeGuard([&] {
                if (kopieOrdner)
                    qunsetenv(kKopieVariable);
            });
            OHNE_ROOT_AUSFUEHREN();
        }
        const QString live = p(kDatenbankDatei);
        std::unique_ptr<DateiHalter> halter;
        if (lage == "neuer") {
            machDatenbank(live);
            Datenbank::open(live)->setUserVersion(schemaSchritte().back().version + 1);
        } else if (lage == "beschädigt") {
            machDatenbank(live);
            {
                auto db = Datenbank::open(live);
                db->execute("CREATE TABLE Füllung (x)");
                db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
                            " INSERT INTO Füllung SELECT randomblob(3000) FROM n");
            }
            QFile f(live);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(f.size() - 4096));
            f.write(QByteArray(4096, '\xA5'));
        } else if (lage == "gekippt") {
            machDatenbank(live);
            kippeBitImKopfVonSystem(live);
        } else if (lage == "fremd") {
            machDatenbank(live);
            Datenbank::open(live)->execute("CREATE TRIGGER eins AFTER INSERT ON Messwerte_temp BEGIN UPDATE "
                                           "Messwerte_temp SET IST_P_tamrix = '1,0' WHERE rowid = NEW.rowid; END");
        } else if (lage == "ohne System") {
            Datenbank::open(live, true)->execute("CREATE TABLE Kunden (x)");
        } else if (lage == "müll") {
            schreibDatei(live, QByteArray(8192, 'x'));
        } else if (lage == "benutzt") {
            machDatenbank(live);
            halter = std::make_unique<DateiHalter>(live);
            QVERIFY(halter->ok());
        } else if (lage == "ToDelete daneben") {
            machDatenbank(live);
            machDatenbank(p(kDatenbankLöschDatei));
        } else if (lage == "Journal daneben") {
            machDatenbank(live);
            schreibDatei(live + "-journal", QByteArray(512, '\0'));
        } else if (lage == "Ordner") {
            QVERIFY(QDir(p(QString())).mkdir(kDatenbankDatei));
        } else if (lage == "schreibgeschützt") {
            machDatenbank(live);
            QVERIFY(QFile::setPermissions(live, QFileDevice::ReadOwner));
        } else if (lage == "nur ToDelete") {
            machDatenbank(p(kDatenbankLöschDatei));
        } else if (lage == "nur fehlerhaft") {
            machDatenbank(p("Tamrix408_fehlerhaft.mdb"));
        }
        const auto vorher = stand(p(QString()));
        const Lauf l = seeddb(p(QString()));
        QCOMPARE(l.rc, 0);
        QCOMPARE(l.aus, QString());
        QVERIFY2(l.fehler.startsWith("seeddb: ") && l.fehler.endsWith('\n') && l.fehler.count('\n') == 1
                     && l.fehler.contains(grund),
                 qPrintable(l.fehler));
        QVERIFY(stand(p(QString())) == vorher);
        if (lage == "schreibgeschützt")
            QFile::setPermissions(live, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

QTEST_GUILESS_MAIN(TestSeedDb)
#include "tst_seeddb.moc"
