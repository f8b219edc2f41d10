// The database connection and the file swap at shut-down, in a temporary
// working folder.
#include "platform/database.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "kernel/state.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <functional>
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

// Another process that keeps a file open (as its standard input).
class Halter {
public:
    explicit Halter(const QString& pfad)
    {
        m_p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec sleep 30 < \"$0\""), pfad});
        m_ok = m_p.waitForStarted(5000);
        QElapsedTimer t;
        t.start();
        while (m_ok && !fnc_FileInUse(pfad) && t.elapsed() < 5000)
            QThread::msleep(10);
    }
    ~Halter() { beenden(); }
    bool ok() const { return m_ok; }
    void beenden()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }

private:
    QProcess m_p;
    bool m_ok = false;
};

// Scripted answers, with something to do when a message shows.
class MeldungenMitHaken : public ScriptedMessages {
public:
    std::function<void()> haken;
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        if (haken)
            haken();
        return ScriptedMessages::msgBox(prompt, style, title);
    }
};

QStringList dateien(const QString& ordner)
{
    QStringList l = QDir(ordner).entryList(QDir::Files, QDir::Name);
    return l;
}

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
        QCOMPARE(gFehlerText, QStringLiteral("file is not a database"));
        if (präfix.isEmpty()) {
            QCOMPARE(m_umg->msg().count(), 0);
        } else {
            QCOMPARE(m_umg->msg().count(), 1);
            QCOMPARE(m_umg->msg().last().prompt, präfix + QStringLiteral(" 3343 file is not a database"));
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
            Halter h(pfad);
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
        Halter h(p(kDatenbankDatei));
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
        Halter h(p(kDatenbankDatei));
        QVERIFY(h.ok());
        meldungen->haken = [&] { h.beenden(); };   // the user closes the other program, then OK
        QVERIFY(fnc_DatenbankTausch());
        QCOMPARE(meldungen->count(), 1);
        QCOMPARE(meldungen->last().prompt, kWarnungDe);
        QCOMPARE(dateien(p(QString())), QStringList{"Tamrix408.mdb"});
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("neu"));
    }

    void vorhandeneToDeleteWirdNichtUeberschrieben()
    {
        updateVorbereiten();
        gSprache = 2;
        schreibDatei(p(kDatenbankLöschDatei), "Reste");
        QVERIFY(!fnc_DatenbankTausch());
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(m_umg->msg().last().prompt, kFehler75En);
        QCOMPARE(leseDatei(p(kDatenbankLöschDatei)), QByteArray("Reste"));
        QCOMPARE(markeVon(p(kDatenbankDatei)), QStringLiteral("alt"));
        QCOMPARE(markeVon(p(kDatenbankLeerDatei)), QStringLiteral("neu"));
    }

    void zweitesUmbenennenScheitert()
    {
        updateVorbereiten();
        gSprache = 1;
        QVERIFY(QFile::remove(p(kDatenbankLeerDatei)));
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

    // A journal beside a file must never be separated from it by a rename:
    // an interrupted transaction is rolled back, a stale journal removed.
    void journaleWerdenVorDemTauschAufgeraeumt()
    {
        updateVorbereiten();
        gSprache = 1;
        // A process dies in the middle of a write transaction on the new file.
        const pid_t kind = ::fork();
        if (kind == 0) {
            try {
                auto db = Datenbank::open(p(kDatenbankLeerDatei));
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
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFile::exists(p(kDatenbankLeerDatei) + QStringLiteral("-journal")));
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
