// What the program's main does at its start (fnc_Programmstart), seen from
// outside: the built program runs as a child process in a working folder of
// the test, from its own main, operated by the test's plugin
// (tests/support/bediener: it logs in, clicks, and reads and answers every
// message box). Every other test sets the start up itself
// (support/testsupport), so only a test of the program as built sees what
// its main leaves out.
// Under each locale: engineErrorInTheBoxLanguage
#include "platform/database.h"
#include "platform/errors.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "support/pty_paar.h"
#include "support/testsupport.h"
#include "texts/fehlertexte.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <optional>

namespace {

// The longest a step of the program may take before the test gives up on it.
constexpr int kFrist = 20000;

// The login comes after the splash window's two seconds.
constexpr qint64 kSplashMs = 2000;

const QStringList kAnmelden = {QStringLiteral("frmLogin/txtUserName=Prüfer"), QStringLiteral("frmLogin/pbOK")};

struct Kasten {
    QString titel;
    QString text;
};

// The program as built, started in `ordner`; the plugin does `schritte`.
// Ends it at once when the test leaves it running.
class Programm {
public:
    Programm(const QString& ordner, const QStringList& schritte, const QString& portLog = QString())
    {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(TAMRIX_TESTPLUGINS));
        umgebung.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("tamrixbediener"));
        umgebung.insert(QStringLiteral("TAMRIX_BEDIENER_SCHRITTE"), schritte.join(u';'));
        if (portLog.isEmpty())
            umgebung.remove(QStringLiteral("TAMRIX_PORTLOG"));
        else
            umgebung.insert(QStringLiteral("TAMRIX_PORTLOG"), portLog);
        m_p.setProcessEnvironment(umgebung);
        m_p.setWorkingDirectory(ordner);
        m_p.start(QStringLiteral(TAMRIX_PROGRAMM), {});
    }
    ~Programm()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(kFrist);
        }
    }
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    // The first box whose text begins with `anfang`, once it has shown
    // within `ms`; none when it did not, or the program ended first.
    std::optional<Kasten> kasten(const QString& anfang, int ms = kFrist)
    {
        const QDeadlineTimer frist(ms);
        for (;;) {
            lies();
            for (const Kasten& k : m_kästen)
                if (k.text.startsWith(anfang))
                    return k;
            if (frist.hasExpired() || !m_p.waitForReadyRead(int(frist.remainingTime())))
                return std::nullopt;
        }
    }

    // Ends it as the system does (SIGTERM, as at shut-down). True when it
    // has ended of itself within `ms`, with exit code 0.
    bool beenden(int ms = kFrist)
    {
        if (m_p.state() != QProcess::NotRunning)
            m_p.terminate();
        return m_p.waitForFinished(ms) && m_p.exitStatus() == QProcess::NormalExit && m_p.exitCode() == 0;
    }

    // What the plugin reported and the program wrote to stderr, for a
    // failure's message.
    QString verlauf()
    {
        lies();
        return m_zeilen.join(u'\n') + QStringLiteral("\n-- stderr:\n") +
               QString::fromUtf8(m_p.readAllStandardError());
    }

private:
    void lies()
    {
        m_rest += m_p.readAllStandardOutput();
        qsizetype ende;
        while ((ende = m_rest.indexOf('\n')) >= 0) {
            const QByteArray zeile = m_rest.left(ende);
            m_rest.remove(0, ende + 1);
            m_zeilen << QString::fromUtf8(zeile);
            const QList<QByteArray> teile = zeile.split(' ');
            if (teile.size() == 3 && teile[0] == "kasten")
                m_kästen.push_back({QString::fromUtf8(QByteArray::fromPercentEncoding(teile[1])),
                                    QString::fromUtf8(QByteArray::fromPercentEncoding(teile[2]))});
        }
    }

    QProcess m_p;
    QByteArray m_rest;
    QList<Kasten> m_kästen;
    QStringList m_zeilen;
};

QString inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A database of the program's schema in `pfad`, its language `sprache`,
// without the table of the working standard's calibrations.
void ohneNormaltabelle(const QString& pfad, int sprache)
{
    auto db = Datenbank::open(pfad, true);
    fnc_SchemaAnwenden(*db);
    db->execute(QStringLiteral("DROP TABLE Normalkalibrierdaten"));
    db->execute(QStringLiteral("UPDATE System SET Sprache = ?1"), {sprache});
    db->Close();
}

}  // namespace

class TestProgrammstart : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void init() { env = std::make_unique<TestUmgebung>(); }
    void cleanup() { env.reset(); }

    // An error of the database engine in the common error report (the main
    // window's load misses a table) is described in the box's language, in
    // the words of the table of engine errors, not in the engine's English
    // ("no such table: ..."): the program's start installs the descriptions.
    void engineErrorInTheBoxLanguage_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("anfang");
        QTest::addColumn<QString>("titel");
        QTest::newRow("German") << 1 << QStringLiteral("Fehler D_6002 - ")
                                << QStringLiteral("!! Achtung Fehler !!");
        QTest::newRow("English") << 2 << QStringLiteral("ERROR D_6002 - ") << QStringLiteral(" !! Attention !!");
    }
    void engineErrorInTheBoxLanguage()
    {
        QFETCH(int, sprache);
        QFETCH(QString, anfang);
        QFETCH(QString, titel);
        ohneNormaltabelle(env->pfad(kDatenbankDatei), sprache);
        Programm programm(env->pfad(), kAnmelden);
        const std::optional<Kasten> k = programm.kasten(anfang);
        QVERIFY2(k, qPrintable(programm.verlauf()));
        const QString beschreibung =
            meldungsText(meldungsZeile(MeldungEngine::TabelleFehlt), sprache, {QStringLiteral("Normalkalibrierdaten")});
        // The number has a place for its sign: a blank before it.
        QCOMPARE(k->text, anfang + QStringLiteral(" %1 ").arg(fehler::kTabelleNichtGefunden) + beschreibung +
                              QLatin1Char('.'));
        QCOMPARE(k->titel, titel);
        QVERIFY2(programm.beenden(), qPrintable(programm.verlauf()));
    }

    // The port log counts its time from the program's start: its first
    // bytes, sent once the inspector has logged in after the splash window's
    // two seconds and started the motor, are stamped later than those.
    void portLogCountsFromTheProgramStart()
    {
        PtyPaar rig;
        QVERIFY2(rig.verlinkeAlsPort(1), qPrintable(rig.fehler()));
        // The program appends to the log: the test watches it from the start.
        const QString log = env->pfad(QStringLiteral("ports.log"));
        QVERIFY(QFile(log).open(QIODevice::WriteOnly));
        QFileSystemWatcher wächter({log});
        QSignalSpy geändert(&wächter, &QFileSystemWatcher::fileChanged);
        Programm programm(env->pfad(),
                          kAnmelden + QStringList{QStringLiteral("frmDesktop/pbDrehR"),
                                                  QStringLiteral("frmMotorDrehR/obRechts"),
                                                  QStringLiteral("frmMotorDrehR/pbOK"),
                                                  QStringLiteral("frmDesktop/pbMotein")},
                          log);
        // Its head and its first line, each with the milliseconds since the start.
        const QRegularExpression anfang(QStringLiteral("^# port log .*, ms since start (\\d+)\n(\\d+) COM1 > "));
        const QDeadlineTimer frist(kFrist);
        QRegularExpressionMatch treffer = anfang.match(inhalt(log));
        while (!treffer.hasMatch() && !frist.hasExpired()) {
            geändert.wait(int(qMax<qint64>(1, frist.remainingTime())));
            treffer = anfang.match(inhalt(log));
        }
        QVERIFY2(treffer.hasMatch(), qPrintable(programm.verlauf()));
        QVERIFY2(programm.beenden(), qPrintable(programm.verlauf()));
        QVERIFY2(treffer.captured(1).toLongLong() >= kSplashMs, qPrintable(treffer.captured(0)));
        QVERIFY2(treffer.captured(2).toLongLong() >= kSplashMs, qPrintable(treffer.captured(0)));
    }
};

QTEST_GUILESS_MAIN(TestProgrammstart)
#include "tst_programmstart.moc"
