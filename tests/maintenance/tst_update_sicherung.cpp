// The backup of the live database before an update, without a window: its
// names under three locales, a backup cut off at any point, links, folders
// and pipes where the backup is written, a read-back that fails, and the
// clean-up of parts of earlier backups.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "shell/schema.h"
#include "support/testsupport.h"
#include "support/updatecd.h"
#include "support/updatetestbett.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QtTest>

using namespace updatetest;

class TestUpdateSicherung : public QObject, UpdateTestbett {
    Q_OBJECT

private slots:
    void init() { aufbauen(); }
    void cleanup() { abbauen(); }

    // A backup cut off (a kill, a power loss) at any point leaves the day's
    // name either empty or holding a whole copy, never a part; the next
    // backup takes the day's name and leaves no part behind.
    void sicherungUnterbrochen_data()
    {
        QTest::addColumn<QString>("wann");
        QTest::newRow("after the first page") << "erste";
        QTest::newRow("halfway") << "mitte";
        QTest::newRow("copied, not read back") << "kopiert";
        QTest::newRow("read back, not named") << "gelesen";
    }
    void sicherungUnterbrochen()
    {
        QFETCH(QString, wann);
        // Enough pages that the copy has a middle.
        live->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Füllung (x)"));
        live->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                                     " INSERT INTO Füllung SELECT randomblob(2000) FROM n"));
        const int seiten = live->scalar(QStringLiteral("PRAGMA page_count")).toInt();
        QVERIFY(seiten > 50);
        // The copy calls the seam after each page but the last, once copied
        // and once read back.
        const int halt = wann == QLatin1String("erste") ? 1
            : wann == QLatin1String("mitte")            ? seiten / 2
            : wann == QLatin1String("kopiert")          ? seiten
                                                        : seiten + 1;
        const pid_t kind = ::fork();
        if (kind == 0) {
            int n = 0;
            fnc_SicherungSchrittTest([&](const QString&) {
                if (++n == halt)
                    ::_exit(0);   // cut off: nothing is cleaned up
            });
            auto db = Datenbank::openReadOnly(livePfad());
            fnc_SecCopy(*db, env->pfad(), QDate(2026, 3, 4));
            ::_exit(1);
        }
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);

        auto ganz = [&](const QString& pfad) {
            auto kopie = Datenbank::openReadOnly(pfad);
            QCOMPARE(kopie->scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(kopie->tableNames(), live->tableNames());
            QCOMPARE(kopie->scalar(QStringLiteral("SELECT count(*) FROM Füllung")).toInt(), 200);
        };
        const QString tagesName = env->pfad(QStringLiteral("Tamrix408_04_03_2026.mdb"));
        const bool schonDa = QFileInfo::exists(tagesName);
        if (schonDa)
            ganz(tagesName);
        QString pfad;
        QVERIFY(fnc_SecCopy(*live, env->pfad(), QDate(2026, 3, 4), &pfad));
        QCOMPARE(pfad, schonDa ? env->pfad(QStringLiteral("Tamrix408_04_03_2026_1.mdb")) : tagesName);
        // Every file of a backup's name is a whole copy; no part is left.
        const QStringList alle = QDir(env->pfad()).entryList(QDir::Files).filter(QStringLiteral("Tamrix408_"));
        QCOMPARE(alle, sicherungen(env->pfad()));
        for (const QString& d : alle)
            ganz(env->pfad(d));
        QCOMPARE(env->msg().count(), 0);
    }

    // The backup's name is built from the date whatever the locale; two more
    // runs on the same day count on.
    void sicherungsNamen_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("German") << "de_DE";
        QTest::newRow("English (US)") << "en_US";
        QTest::newRow("Finnish") << "fi_FI";
    }
    void sicherungsNamen()
    {
        QFETCH(QString, locale);
        const QLocale alt;
        QLocale::setDefault(QLocale(locale));
        QStringList namen;
        for (int i = 0; i < 3; ++i) {
            QString pfad;
            QVERIFY(fnc_SecCopy(*live, env->pfad(), QDate(2026, 3, 4), &pfad));
            namen << QFileInfo(pfad).fileName();
            auto kopie = Datenbank::openReadOnly(pfad);
            QCOMPARE(kopie->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt(), 3);
        }
        QLocale::setDefault(alt);
        QCOMPARE(namen, QStringList({QStringLiteral("Tamrix408_04_03_2026.mdb"), QStringLiteral("Tamrix408_04_03_2026_1.mdb"),
                                     QStringLiteral("Tamrix408_04_03_2026_2.mdb")}));
    }

    // The backup never writes through a link. A link of a part's name, one
    // that leads nowhere too, is removed by the start's clean-up of parts and
    // by the backup, never what it leads to; a folder or a named pipe of that
    // name stays and the backup refused names it (R_02). A link of the day's
    // backup name keeps it: the backup takes the next name.
    void sicherungOhneVerweis_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("name");     // the planted entry, in the work folder
        QTest::addColumn<bool>("bleibt");      // the start's clean-up leaves it
        QTest::addColumn<QString>("meldung");  // the refusal's detail; empty: the backup is made
        QTest::addColumn<QString>("sicherung"); // the backup's name
        const char* teil = "Tamrix408_04_03_2026.mdb.tmp";
        const char* tag = "Tamrix408_04_03_2026.mdb";
        QTest::newRow("part: a link that leads nowhere") << "insLeere" << teil << false << "" << tag;
        QTest::newRow("part: a link to a file") << "aufDatei" << teil << false << "" << tag;
        QTest::newRow("part: a link to a folder") << "aufOrdner" << teil << false << "" << tag;
        QTest::newRow("part of another day: a link that leads nowhere")
            << "insLeere" << "Tamrix408_01_01_2020.mdb.tmp" << false << "" << tag;
        QTest::newRow("the part's journal: a link that leads nowhere")
            << "insLeere" << "Tamrix408_04_03_2026.mdb.tmp-journal" << false << "" << tag;
        QTest::newRow("part: a folder") << "ordner" << teil << true << "Tamrix408_04_03_2026.mdb.tmp: dort liegt ein Ordner"
                                        << "";
        QTest::newRow("part: a named pipe")
            << "fifo" << teil << true << "Tamrix408_04_03_2026.mdb.tmp: dort liegt keine gewöhnliche Datei" << "";
        QTest::newRow("the day's name: a link that leads nowhere")
            << "insLeere" << tag << true << "" << "Tamrix408_04_03_2026_1.mdb";
    }
    void sicherungOhneVerweis()
    {
        QFETCH(QString, fall);
        QFETCH(QString, name);
        QFETCH(bool, bleibt);
        QFETCH(QString, meldung);
        QFETCH(QString, sicherung);
        const QString eintrag = env->pfad(name);
        const QString ziel = env->pfad(QStringLiteral("woanders"));
        QVERIFY(QDir().mkpath(ziel));
        const QString zielDatei = ziel + QStringLiteral("/fremd.mdb");
        const QByteArray fremd("fremde Daten");
        if (fall == QLatin1String("aufDatei")) {
            QFile f(zielDatei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fremd);
        }
        const QByteArray e = QFile::encodeName(eintrag);
        if (fall == QLatin1String("insLeere") || fall == QLatin1String("aufDatei"))
            QCOMPARE(::symlink(QFile::encodeName(zielDatei).constData(), e.constData()), 0);
        else if (fall == QLatin1String("aufOrdner"))
            QCOMPARE(::symlink(QFile::encodeName(ziel).constData(), e.constData()), 0);
        else if (fall == QLatin1String("ordner"))
            QVERIFY(QDir().mkdir(eintrag));
        else if (fall == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(e.constData(), 0644), 0);
        auto daIst = [&] {
            struct stat st {};
            return ::lstat(e.constData(), &st) == 0;
        };
        // What lies where the links lead stays as it was.
        auto zielUnberührt = [&] {
            QCOMPARE(QDir(ziel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     fall == QLatin1String("aufDatei") ? QStringList{QStringLiteral("fremd.mdb")} : QStringList());
            if (fall == QLatin1String("aufDatei"))
                QCOMPARE(bytes(zielDatei), fremd);
        };

        // The start's clean-up of parts.
        fnc_TeilSicherungenEntfernen(env->pfad());
        QCOMPARE(daIst(), bleibt);
        zielUnberührt();

        // The backup, with the entry planted again.
        if (!daIst())
            QCOMPARE(::symlink(QFile::encodeName(zielDatei).constData(), e.constData()), 0);
        QString pfad;
        const bool gemacht = fnc_SecCopy(*live, env->pfad(), QDate(2026, 3, 4), &pfad);
        zielUnberührt();
        const QString gefragt = alleMeldungen(env->msg());
        QVERIFY2(gemacht == meldung.isEmpty(), qPrintable(gefragt));
        if (!gemacht) {
            QCOMPARE(env->msg().count(), 1);
            QVERIFY2(env->msg().last().prompt.startsWith(QStringLiteral("Mitteilung R_02 - ")), qPrintable(gefragt));
            QVERIFY2(env->msg().last().prompt.contains(env->pfad(meldung.section(QLatin1Char(':'), 0, 0))),
                     qPrintable(gefragt));
            QVERIFY2(env->msg().last().prompt.contains(meldung.section(QLatin1String(": "), 1)), qPrintable(gefragt));
            QVERIFY(daIst());   // named, not removed
            QCOMPARE(sicherungen(env->pfad()), QStringList());
            return;
        }
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(pfad, env->pfad(sicherung));
        QVERIFY(QFileInfo(pfad).isFile() && !QFileInfo(pfad).isSymLink());
        auto kopie = Datenbank::openReadOnly(pfad);
        QCOMPARE(kopie->scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(kopie->tableNames(), live->tableNames());
        // Nothing of the part's name is left, unless it was the day's name.
        QCOMPARE(daIst(), bleibt);
    }

    // A backup whose read-back fails (the copy was spoilt after it was
    // written) is no backup: the day's name holds nothing, the part is
    // removed, R_02 names the backup.
    void sicherungRuecklesenScheitert()
    {
        const int seiten = live->scalar(QStringLiteral("PRAGMA page_count")).toInt();
        int n = 0;
        fnc_SicherungSchrittTest([&](const QString& teil) {
            // The call once the copy is complete, before it is read back.
            if (++n != seiten)
                return;
            QFile f(teil);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.write(QByteArray(100, 'x'));
        });
        QString pfad;
        QVERIFY(!fnc_SecCopy(*live, env->pfad(), QDate(2026, 3, 4), &pfad));
        fnc_SicherungSchrittTest({});
        QCOMPARE(n, seiten);   // never read back
        QVERIFY(!QFileInfo::exists(env->pfad(QStringLiteral("Tamrix408_04_03_2026.mdb"))));
        QCOMPARE(QDir(env->pfad()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
        QCOMPARE(env->msg().count(), 1);
        QVERIFY2(env->msg().last().prompt.startsWith(QStringLiteral("Mitteilung R_02 - ")), qPrintable(env->msg().last().prompt));
        QVERIFY2(env->msg().last().prompt.contains(env->pfad(QStringLiteral("Tamrix408_04_03_2026.mdb"))),
                 qPrintable(env->msg().last().prompt));
    }

    // Parts of backups cut off earlier are removed by the next backup,
    // whatever day's name they carry; backups and other files stay.
    void teilSicherungenAndererNamen()
    {
        const QStringList teile{QStringLiteral("Tamrix408_01_01_2020.mdb.tmp"),
                                QStringLiteral("Tamrix408_04_03_2026_3.mdb.tmp"),
                                QStringLiteral("Tamrix408_31_12_2025.mdb.tmp")};
        const QStringList bleiben{QStringLiteral("Tamrix408_01_01_2020.mdb"), QStringLiteral("andere.mdb.tmp"),
                                  QStringLiteral("Tamrix408.mdb.tmp.txt")};
        for (const QString& d : teile + bleiben) {
            QFile f(env->pfad(d));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Teil");
        }
        QVERIFY(fnc_SecCopy(*live, env->pfad(), QDate(2026, 3, 4)));
        for (const QString& d : teile)
            QVERIFY2(!QFileInfo::exists(env->pfad(d)), qPrintable(d));
        for (const QString& d : bleiben)
            QVERIFY2(QFileInfo::exists(env->pfad(d)), qPrintable(d));
        QVERIFY(QFileInfo::exists(env->pfad(QStringLiteral("Tamrix408_04_03_2026.mdb"))));
    }
};

QTEST_GUILESS_MAIN(TestUpdateSicherung)
#include "tst_update_sicherung.moc"
