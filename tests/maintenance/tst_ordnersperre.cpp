// The lock of the working folder over its database files as the update's
// backup and the start meet it: a start during another instance's backup
// waits and leaves the backup's part alone, no box of the backup is shown
// under the lock, a start that waits says so in the log, and a folder that
// cannot be locked is never worked on without the lock.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "platform/ordnersperre.h"
#include "platform/waits.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "support/kindprozess.h"
#include "support/ohneroot.h"
#include "support/startkind.h"
#include "support/testsupport.h"
#include "support/updatecd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>
#include <unistd.h>

namespace {

const QDate kHeute(2026, 12, 13);
const QString kSicherung = QStringLiteral("Tamrix408_13_12_2026.mdb");

QStringList dateien(const QString& ordner) { return QDir(ordner).entryList(QDir::Files, QDir::Name); }

}  // namespace

class TestOrdnerSperre : public QObject {
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_umg;

    QString p(const QString& datei = QString()) const { return m_umg->pfad(datei); }

    // A live database of the program and an update disc beside it.
    void liveUndDisc()
    {
        {
            auto db = Datenbank::open(p(kUpdateLiveDatei), true);
            fnc_SchemaAnwenden(*db);
        }
        fnc_UpdateCDErstellen(p(kUpdateNeuDatei), UpdateCD{}, schemaSchritte());
    }

private slots:
    void init()
    {
        m_umg = std::make_unique<TestUmgebung>();
        fnc_UpdateSchemaSetzen(&schemaSchritte);
        gSprache = 1;
    }
    void cleanup()
    {
        fnc_SicherungScheitertTest(false);
        fnc_SicherungSchrittTest({});
        fnc_CloseDatabase();
        m_umg.reset();
    }

    // Another instance runs the update; while its backup writes its part, a
    // start of the program in the same folder waits (it would remove the part
    // as the leftover of a backup cut off). The backup is named, the update
    // completes, and the start then opens the live file.
    void startWaehrendSicherung()
    {
        liveUndDisc();
        KindProzess update([this](int von, int an) {
            auto live = Datenbank::open(p(kUpdateLiveDatei));
            bool gehalten = false;
            fnc_SicherungSchrittTest([&](const QString&) {
                if (std::exchange(gehalten, true))
                    return;
                char c = 'g';
                if (::write(an, &c, 1) != 1 || ::read(von, &c, 1) < 0)
                    ::_exit(3);
            });
            const char c = fnc_UpdateAusführen(*live, UpdateLauf{p(), kUpdateNeuDatei, kHeute, {}}) ? 'j' : 'n';
            return ::write(an, &c, 1) == 1 ? 0 : 2;
        });
        QCOMPARE(update.lies(30000), 'g');
        QCOMPARE(QDir(p()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList{kSicherung + ".tmp"});
        StartImKind start(0.5);
        QString m;
        QCOMPARE(start.ende(m, 500), -1);   // it waits for the backup
        QVERIFY(QFileInfo::exists(p(kSicherung + ".tmp")));
        update.weiter();
        QCOMPARE(update.lies(30000), 'j');
        QCOMPARE(start.ende(m), 0);
        QCOMPARE(m, QString());
        QCOMPARE(dateien(p()), (QStringList{kUpdateLiveDatei, kSicherung, kUpdateLeerDatei, kUpdateNeuDatei}));
        auto kopie = Datenbank::openReadOnly(p(kSicherung));
        QCOMPARE(kopie->scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    }

    // The backup's report R_02 is shown once the lock is released: a box left
    // open keeps no start waiting. When another instance holds the folder for
    // the whole wait, R_02 says so and nothing is written.
    void sicherungsMeldungOhneSperre_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("the disk is full") << "voll";
        QTest::newRow("a folder lies under the part's name") << "ordner";
        QTest::newRow("another instance holds the folder throughout") << "besetzt";
    }
    void sicherungsMeldungOhneSperre()
    {
        QFETCH(QString, fall);
        liveUndDisc();
        auto live = Datenbank::open(p(kUpdateLiveDatei));
        std::unique_ptr<HaltendesKind> anderes;
        if (fall == QLatin1String("voll"))
            fnc_SicherungScheitertTest(true);
        else if (fall == QLatin1String("ordner"))
            QVERIFY(QDir(p()).mkdir(kSicherung + ".tmp"));
        else {
            anderes = std::make_unique<HaltendesKind>([this] {
                static OrdnerSperre sperre;   // the child's, until it ends
                sperre = OrdnerSperre(p(), 0);
                return sperre.gehalten();
            });
            QVERIFY(anderes->ok());
        }
        auto meldungen = std::make_shared<MeldungenMitHaken>();
        setMessageService(meldungen);
        QStringList unterSperre;
        meldungen->haken = [&] {
            if (!anderes && !OrdnerSperre(p(), 0).gehalten())
                unterSperre << QString::number(meldungen->count() + 1);
        };
        QVERIFY(!fnc_SecCopy(*live, p(), kHeute));
        QCOMPARE(meldungen->count(), 1);
        QVERIFY2(unterSperre.isEmpty(), "R_02 shown under the folder's lock");
        const QString text = meldungen->last().prompt;
        QVERIFY2(text.startsWith(QStringLiteral("Mitteilung R_02 - ")), qPrintable(text));
        QCOMPARE(meldungen->last().title, QStringLiteral("Mitteilung!"));
        if (anderes) {
            QVERIFY2(text.contains(QDir::toNativeSeparators(p())) && text.contains(QStringLiteral(" 70 ")), qPrintable(text));
            anderes->beenden();
        }
        QVERIFY(!QFileInfo::exists(p(kSicherung)));
        QCOMPARE(QFileInfo(p(kSicherung + ".tmp")).isDir(), fall == QLatin1String("ordner"));
    }

    // A start that finds the folder held says in the log that it waits, and
    // when it goes on; then it opens the database.
    void wartenImProtokoll()
    {
        KindProzess anderes([this](int, int an) {
            OrdnerSperre sperre(p(), 0);
            char c = sperre.gehalten() ? '1' : '0';
            if (::write(an, &c, 1) != 1)
                return 2;
            ::usleep(300 * 1000);
            return 0;
        });
        QCOMPARE(anderes.lies(30000), '1');
        const QString ordner = QRegularExpression::escape(QDir::toNativeSeparators(p()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("^tamrix408: %1: another instance of the program is working on the database files; waiting$").arg(ordner)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("^tamrix408: %1: the other instance is done after [0-9]+ ms$").arg(ordner)));
        setzeZeitFaktor(0.5);
        QCOMPARE(fnc_OpenDatabase(), 0);
        QCOMPARE(m_umg->msg().count(), 0);
    }

    // A folder that cannot be opened for reading cannot be locked: the start
    // refuses it with the folder named, creates nothing and renames nothing.
    void ordnerNichtSperrbar()
    {
        OHNE_ROOT_AUSFUEHREN();
        const QFileDevice::Permissions rechte = QFile::permissions(p());
        auto zurück = qScopeGuard([&] { QFile::setPermissions(p(), rechte); });
        QVERIFY(QFile::setPermissions(p(), QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        gSprache = 0;
        QCOMPARE(fnc_OpenDatabase(), 1);
        QVERIFY(!gDatenbank);
        QCOMPARE(m_umg->msg().count(), 1);
        QCOMPARE(m_umg->msg().last().prompt,
                 QStringLiteral("Fehler 1002- 75 Der Ordner %1 kann nicht gesperrt werden (Der Zugriff wurde verweigert).")
                     .arg(QDir::toNativeSeparators(p())));
        QVERIFY(QFile::setPermissions(p(), rechte));
        QCOMPARE(dateien(p()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestOrdnerSperre)
#include "tst_ordnersperre.moc"
