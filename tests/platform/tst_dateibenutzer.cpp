// Who else holds a file: other processes' locks of every kind are seen by
// asking the file itself, this process's own locks are neither counted nor
// given up by the question, and devices are never opened for it.
#include "platform/dateibenutzer.h"
#include "platform/database.h"
#include "platform/errors.h"
#include "support/kindprozess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int öffne(const QString& pfad, int art = O_RDWR) { return ::open(QFile::encodeName(pfad).constData(), art); }

bool fcntlSperre(const QString& pfad, int befehl, short typ, off_t start, off_t länge)
{
    const int fd = öffne(pfad);
    struct flock l {};
    l.l_type = typ;
    l.l_whence = SEEK_SET;
    l.l_start = start;
    l.l_len = länge;
    return fd >= 0 && ::fcntl(fd, befehl, &l) == 0;
}

// Whether another process can lock the whole file for writing now (at once,
// without waiting): not while any lock of SQLite's is held. The child asks
// with a plain lock, as SQLite's state copied by fork() would answer for it.
bool andererSperrtSofort(const QString& pfad)
{
    const pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(fcntlSperre(pfad, F_SETLK, F_WRLCK, 0, 0) ? 0 : 1);
    int status = 0;
    return kind > 0 && ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

class TestDateiBenutzer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pfad;

private slots:
    void init()
    {
        m_pfad = m_dir.filePath(QStringLiteral("Tamrix408.mdb"));
        QFile::remove(m_pfad);
        auto db = Datenbank::open(m_pfad, true);
        db->execute(QStringLiteral("CREATE TABLE System (x)"));
        db->execute(QStringLiteral("INSERT INTO System VALUES (1)"));
    }

    // Each kind of lock another process holds is seen by asking the file,
    // also where /proc could not tell the file (another device number, a
    // process of another user): the lock's process where the lock names
    // one, else -1.
    void sperreAndererProzesse_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("mitProzess");
        QTest::newRow("POSIX read lock of one byte") << 0 << true;
        QTest::newRow("POSIX write lock at SQLite's pending byte") << 1 << true;
        QTest::newRow("OFD read lock over the whole file") << 2 << false;
        QTest::newRow("OFD write lock of one byte") << 3 << false;
        QTest::newRow("flock shared") << 4 << false;
        QTest::newRow("flock exclusive") << 5 << false;
        QTest::newRow("SQLite read transaction") << 6 << true;
        QTest::newRow("SQLite write transaction (reserved)") << 7 << true;
    }
    void sperreAndererProzesse()
    {
        QFETCH(int, art);
        QFETCH(bool, mitProzess);
        const QString pfad = m_pfad;
        std::unique_ptr<Datenbank> db;
        // A child process that takes the lock and keeps it until `kind` ends.
        HaltendesKind kind([&]() -> bool {
            switch (art) {
            case 0: return fcntlSperre(pfad, F_SETLK, F_RDLCK, 100, 1);
            case 1: return fcntlSperre(pfad, F_SETLK, F_WRLCK, 0x40000000, 1);
            case 2: return fcntlSperre(pfad, F_OFD_SETLK, F_RDLCK, 0, 0);
            case 3: return fcntlSperre(pfad, F_OFD_SETLK, F_WRLCK, 7, 1);
            case 4: return ::flock(öffne(pfad, O_RDONLY), LOCK_SH) == 0;
            case 5: return ::flock(öffne(pfad, O_RDONLY), LOCK_EX) == 0;
            default:
                db = Datenbank::open(pfad, false);
                db->execute(art == 6 ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
                db->scalar(QStringLiteral("SELECT count(*) FROM System"));
                return true;
            }
        });
        QVERIFY(kind.ok());
        const QList<long> halter = fnc_DateiGesperrtVon(m_pfad);
        QCOMPARE(halter, QList<long>{mitProzess ? kind.pid() : -1L});
        QVERIFY(fnc_FileInUse(m_pfad));
        QVERIFY(fnc_DateiBenutzer(m_pfad).join(QLatin1Char(',')).contains(QString::number(kind.pid())));
        // The question took no lock that stays.
        QVERIFY(fnc_DateiGesperrtVon(m_pfad) == halter);
    }

    // Nobody: nothing, and after the question another process can take
    // SQLite's exclusive lock at once.
    void niemandHaeltDieDatei()
    {
        QVERIFY(fnc_DateiGesperrtVon(m_pfad).isEmpty());
        QVERIFY(!fnc_FileInUse(m_pfad));
        QVERIFY(andererSperrtSofort(m_pfad));
    }

    // This process's own SQLite connection in a transaction: its locks are
    // not another's, and the question never gives them up (closing any
    // descriptor of the file would): another process still cannot write.
    void eigeneSperrenBleibenUndZaehlenNicht_data()
    {
        QTest::addColumn<bool>("schreibend");
        QTest::newRow("read transaction") << false;
        QTest::newRow("write transaction") << true;
    }
    void eigeneSperrenBleibenUndZaehlenNicht()
    {
        QFETCH(bool, schreibend);
        auto db = Datenbank::open(m_pfad, false);
        db->execute(schreibend ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        db->scalar(QStringLiteral("SELECT count(*) FROM System"));
        QVERIFY(!andererSperrtSofort(m_pfad));
        QVERIFY(fnc_DateiGesperrtVon(m_pfad).isEmpty());
        QVERIFY(!fnc_FileInUse(m_pfad));
        QVERIFY(fnc_DateiBenutzer(m_pfad).isEmpty());
        QVERIFY2(!andererSperrtSofort(m_pfad), "the question gave up this process's lock");
        db->execute(QStringLiteral("COMMIT"));
        QVERIFY(andererSperrtSofort(m_pfad));
    }

    // A flock of this process on a descriptor of its own is not counted.
    void eigenerFlockZaehltNicht()
    {
        const int fd = öffne(m_pfad, O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        QVERIFY(fnc_DateiGesperrtVon(m_pfad).isEmpty());
        QVERIFY(!fnc_FileInUse(m_pfad));
        ::close(fd);
    }

    // A serial port's device: another process holding it open is seen, the
    // file itself is not asked (no lock is tried on a device), and this process's own open
    // does not count.
    void zeichengeraet()
    {
        int master = -1, slave = -1;
        char name[256] = {};
        QCOMPARE(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        const QString geraet = QString::fromLocal8Bit(name);
        QVERIFY(fnc_DateiGesperrtVon(geraet).isEmpty());
        QVERIFY(!fnc_FileInUse(geraet));
        {
            HaltendesKind kind([&] { return ::open(name, O_RDWR | O_NOCTTY) >= 0; });
            QVERIFY(kind.ok());
            QVERIFY(fnc_FileInUse(geraet));
            QVERIFY(fnc_DateiGesperrtVon(geraet).isEmpty());
        }
        QVERIFY(!fnc_FileInUse(geraet));
        ::close(slave);
        ::close(master);
        bool fehlt = false;
        try {
            fnc_FileInUse(m_dir.filePath(QStringLiteral("fehlt.mdb")));
        } catch (const AppError& e) {
            fehlt = e.nummer() == fehler::kDateiNichtGefunden;
        }
        QVERIFY(fehlt);
    }
};

QTEST_GUILESS_MAIN(TestDateiBenutzer)
#include "tst_dateibenutzer.moc"
