// The lock of the working folder over its database files as the update's
// backup and the start meet it: a start during another instance's backup
// waits and leaves the backup's part alone, no box of the backup is shown
// under the lock, a start that waits says so in the log, a wait longer than a
// moment shows a notice that goes by itself, and a folder that cannot be
// locked is never worked on without the lock.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "platform/ordnersperre.h"
#include "platform/waits.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "support/dateihalter.h"
#include "support/kindprozess.h"
#include "support/ohneroot.h"
#include "support/startkind.h"
#include "support/testsupport.h"
#include "support/updatecd.h"
#include "support/updatetestbett.h"
#include "texts/meldungen_maintenance.h"
#include "texts/meldungen_shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>
#include <ctime>
#include <poll.h>
#include <unistd.h>

namespace {

const QDate kHeute(2026, 12, 13);
const QString kSicherung = QStringLiteral("Tamrix408_13_12_2026.mdb");

QStringList dateien(const QString& ordner) { return QDir(ordner).entryList(QDir::Files, QDir::Name); }

// The notice of a wait for the folder, in German and in English.
const QString kHinweisDe = QStringLiteral(
    "Im Ordner %1 arbeitet gerade ein anderes Exemplar des Programms an den Datenbankdateien. Bitte warten Sie "
    "einen Moment; es geht von selbst weiter.");
const QString kHinweisEn = QStringLiteral(
    "Another instance of the program is working on the database files in the folder %1. Please wait a moment; "
    "the program goes on by itself.");

// A moment: a wait longer than that shows the notice.
int moment() { return skaliert(1000); }

std::chrono::milliseconds threadZeit()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(t.tv_sec)
                                                                 + std::chrono::nanoseconds(t.tv_nsec));
}

// Also notes the time the thread worked while the notice showed.
class MeldungenMitArbeitszeit : public ScriptedMessages {
public:
    std::chrono::milliseconds arbeitBeimZeigen{}, arbeitBeimSchließen{};
    int hinweisZeigen(const QString& text, const QString& title) override
    {
        arbeitBeimZeigen = threadZeit();
        return ScriptedMessages::hinweisZeigen(text, title);
    }
    void hinweisSchließen(int nummer) override
    {
        arbeitBeimSchließen = threadZeit();
        ScriptedMessages::hinweisSchließen(nummer);
    }
};

qint64 msZwischen(std::chrono::steady_clock::time_point von, std::chrono::steady_clock::time_point bis)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(bis - von).count();
}

// The two lines in the log of a wait for the folder (the second once it is done).
void warteZeilenErwarten(const QString& ordner, bool fertig)
{
    const QString o = QRegularExpression::escape(QDir::toNativeSeparators(ordner));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
        QStringLiteral("^tamrix408: %1: another instance of the program is working on the database files; waiting$").arg(o)));
    if (fertig)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("^tamrix408: %1: the other instance is done after [0-9]+ ms$").arg(o)));
}

// Lets `kind` go (and waits for its end) as soon as this process logs that
// it waits for the folder: from inside that wait, which sleeps without
// letting events through until its notice shows.
class LosBeimWarten {
public:
    explicit LosBeimWarten(KindProzess& kind)
    {
        s_kind = &kind;
        s_gegeben = false;
        s_vorher = qInstallMessageHandler(&LosBeimWarten::zeile);
    }
    ~LosBeimWarten()
    {
        qInstallMessageHandler(s_vorher);
        s_kind = nullptr;
    }
    LosBeimWarten(const LosBeimWarten&) = delete;
    LosBeimWarten& operator=(const LosBeimWarten&) = delete;
    bool gegeben() const { return s_gegeben; }

private:
    static void zeile(QtMsgType typ, const QMessageLogContext& ort, const QString& text)
    {
        if (s_kind && !s_gegeben && text.endsWith(QLatin1String("; waiting"))) {
            s_gegeben = true;
            s_kind->beenden();
        }
        s_vorher(typ, ort, text);
    }
    static inline KindProzess* s_kind = nullptr;
    static inline QtMessageHandler s_vorher = nullptr;
    static inline bool s_gegeben = false;
};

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
        // The wait's notice, when there was one, went before the report.
        QCOMPARE(meldungen->last().offeneHinweise, 0);
        if (anderes) {
            QVERIFY2(text.contains(QDir::toNativeSeparators(p())) && text.contains(QStringLiteral(" 70 ")), qPrintable(text));
            QCOMPARE(int(meldungen->notices().size()), 1);
            QCOMPARE(meldungen->notices().front().boxenBeimSchließen, 0);
            anderes->beenden();
        }
        QVERIFY(!QFileInfo::exists(p(kSicherung)));
        QCOMPARE(QFileInfo(p(kSicherung + ".tmp")).isDir(), fall == QLatin1String("ordner"));
    }

    // Each step on the folder's files that waits longer than a moment for
    // another holder shows one notice in the language of the moment (German
    // before a language is chosen), lets events through meanwhile without
    // keeping a core busy (here the holder lets go in a timer's event), and
    // closes it once the lock is taken, before any box of its own. Then the
    // step does its work.
    void wartenMitHinweis_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        QTest::newRow("the start, no language yet") << "start" << 0 << kHinweisDe << "Bitte warten";
        QTest::newRow("the update's backup, English") << "sicherung" << 2 << kHinweisEn << "Please wait";
        QTest::newRow("the swap at the end, German") << "tausch" << 1 << kHinweisDe << "Bitte warten";
    }
    void wartenMitHinweis()
    {
        QFETCH(QString, schritt);
        QFETCH(int, sprache);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        liveUndDisc();
        if (schritt == QLatin1String("start")) {
            // A leftover the start removes, and tells of in a box of its own.
            QVERIFY(QFile::copy(p(kDatenbankDatei), p(kDatenbankLöschDatei)));
        } else if (schritt == QLatin1String("tausch")) {
            auto live = Datenbank::open(p(kUpdateLiveDatei));
            QVERIFY(fnc_UpdateAusführen(*live, UpdateLauf{p(), kUpdateNeuDatei, kHeute, {}}));
        }
        auto meldungen = std::make_shared<MeldungenMitArbeitszeit>();
        setMessageService(meldungen);
        gSprache = sprache;
        setzeZeitFaktor(0.2);

        OrdnerSperre anderer(p(), 0);
        QVERIFY(anderer.gehalten());
        warteZeilenErwarten(p(), true);
        // Ends with the test, fired or not; never before its time.
        QTimer los;
        los.setSingleShot(true);
        los.setTimerType(Qt::PreciseTimer);
        connect(&los, &QTimer::timeout, [&anderer] { anderer.freigeben(); });
        const auto anfang = std::chrono::steady_clock::now();
        los.start(3 * moment());
        if (schritt == QLatin1String("start")) {
            QCOMPARE(fnc_OpenDatabase(), 0);
            QVERIFY(gDatenbank);
            QVERIFY(!QFileInfo::exists(p(kDatenbankLöschDatei)));
        } else if (schritt == QLatin1String("sicherung")) {
            auto live = Datenbank::open(p(kUpdateLiveDatei));
            QVERIFY(fnc_SecCopy(*live, p(), kHeute));
            QVERIFY(QFileInfo::exists(p(kSicherung)));
        } else {
            QVERIFY(fnc_DatenbankTausch());
            QCOMPARE(dateien(p()), (QStringList{kUpdateLiveDatei, kSicherung}));
        }
        QVERIFY(!anderer.gehalten());

        QCOMPARE(int(meldungen->notices().size()), 1);
        const RecordedNotice& h = meldungen->notices().front();
        QCOMPARE(h.text, text.arg(QDir::toNativeSeparators(p())));
        QCOMPARE(h.title, titel);
        QVERIFY2(!h.offen(), "the notice is still open");
        QCOMPARE(h.boxenVorher, 0);
        QCOMPARE(h.boxenBeimSchließen, 0);
        QVERIFY2(msZwischen(anfang, h.gezeigt) >= moment(), "shown before a moment had passed");
        QVERIFY2(msZwischen(anfang, h.geschlossen) >= 3 * moment(), "closed while the other held the lock");
        for (const RecordedPrompt& a : meldungen->asked())
            QVERIFY2(a.offeneHinweise == 0, qPrintable(a.prompt));
        if (schritt == QLatin1String("start")) {
            QCOMPARE(meldungen->count(), 1);
            QVERIFY2(meldungen->last().prompt.startsWith(QStringLiteral("Die Datei ToDelete.mdb ")),
                     qPrintable(meldungen->last().prompt));
        } else {
            QCOMPARE(meldungen->count(), 0);
        }
        // The wait slept between its looks at the lock and at the events.
        const qint64 arbeit = (meldungen->arbeitBeimSchließen - meldungen->arbeitBeimZeigen).count();
        const qint64 dauer = msZwischen(h.gezeigt, h.geschlossen);
        QVERIFY2(arbeit * 4 < dauer, qPrintable(QStringLiteral("%1 ms of work in %2 ms").arg(arbeit).arg(dauer)));
    }

    // The swap at the end lets go of the folder for its warning that another
    // program holds the live file. Another instance that takes the folder
    // under that box keeps the swap waiting after it: the swap takes the
    // folder again before it looks at the live file anew and renames
    // anything. While the other holds it the files lie as they did; once the
    // other lets go (here when the wait's notice shows) the swap completes.
    // When the other holds the folder for the whole wait, the swap renames
    // nothing and names the folder in its error.
    void tauschNachWarnungWartet_data()
    {
        QTest::addColumn<bool>("losLassen");
        QTest::newRow("the other lets go while the swap waits") << true;
        QTest::newRow("the other holds the folder throughout the wait") << false;
    }
    void tauschNachWarnungWartet()
    {
        QFETCH(bool, losLassen);
        liveUndDisc();
        {
            auto live = Datenbank::open(p(kUpdateLiveDatei));
            QVERIFY(fnc_UpdateAusführen(*live, UpdateLauf{p(), kUpdateNeuDatei, kHeute, {}}));
        }
        const QStringList vorher = dateien(p());
        const QByteArray liveVorher = updatetest::bytes(p(kUpdateLiveDatei));
        auto meldungen = std::make_shared<MeldungenMitHaken>();
        setMessageService(meldungen);
        // The wait: long enough that its notice shows well before it runs
        // out, or one that runs out soon.
        setzeZeitFaktor(losLassen ? 0.2 : 0.02);
        DateiHalter halter(p(kUpdateLiveDatei));
        QVERIFY(halter.ok());
        std::unique_ptr<HaltendesKind> anderes;
        meldungen->haken = [&] {
            if (meldungen->count() > 0)
                return;
            // Under the warning the other program closes the file, and
            // another instance takes the folder.
            halter.beenden();
            anderes = std::make_unique<HaltendesKind>([this] {
                static OrdnerSperre sperre;   // the child's, until it ends
                sperre = OrdnerSperre(p(), 0);
                return sperre.gehalten();
            });
        };
        bool andererHielt = false;
        QStringList beimWarten;
        meldungen->hinweisHaken = [&] {
            andererHielt = anderes && anderes->ok();
            beimWarten = dateien(p());
            if (losLassen && anderes)
                anderes->beenden();
        };
        warteZeilenErwarten(p(), losLassen);
        QCOMPARE(fnc_DatenbankTausch(), losLassen);
        QVERIFY2(andererHielt, "after its warning the swap did not wait for the folder");
        QCOMPARE(beimWarten, vorher);

        QCOMPARE(meldungen->count(), losLassen ? 1 : 2);
        QCOMPARE(meldungen->asked().front().prompt, meldungsText(meldungsZeile(MeldungShell::UpdateDateiOffen), 1));
        QCOMPARE(int(meldungen->notices().size()), 1);
        const RecordedNotice& h = meldungen->notices().front();
        QCOMPARE(h.text, kHinweisDe.arg(QDir::toNativeSeparators(p())));
        QCOMPARE(h.boxenVorher, 1);
        QCOMPARE(h.boxenBeimSchließen, 1);
        if (losLassen) {
            QCOMPARE(dateien(p()), (QStringList{kUpdateLiveDatei, kSicherung}));
            return;
        }
        anderes->beenden();
        QCOMPARE(meldungen->last().prompt,
                 QStringLiteral("Fehler 6005 -  70 ")
                     + meldungsText(meldungsZeile(MeldungWartung::OrdnerBesetzt), 1, {QDir::toNativeSeparators(p())}));
        QCOMPARE(meldungen->last().offeneHinweise, 0);
        QCOMPARE(dateien(p()), vorher);
        QCOMPARE(updatetest::bytes(p(kUpdateLiveDatei)), liveVorher);
    }

    // The update's new file is made and removed as a step of its own on the
    // folder's files: while another holder has the folder, the step waits,
    // and the file lies as it did (or is not there yet) until the holder lets
    // go (here in a timer's event, three moments on). Each row's step is the
    // only one that waits.
    void neueDateiUnterSperre_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<bool>("liegt");   // the new file, while the other holds the folder
        QTest::newRow("the removal of a left-over new file before the run") << "rest" << true;
        QTest::newRow("the removal of the new file after a failed copy") << "kopie" << true;
        QTest::newRow("the removal of a new file not taken") << "verworfen" << true;
        QTest::newRow("the making of the new file after the backup") << "machen" << false;
    }
    void neueDateiUnterSperre()
    {
        QFETCH(QString, schritt);
        QFETCH(bool, liegt);
        liveUndDisc();
        auto meldungen = std::make_shared<ScriptedMessages>();
        setMessageService(meldungen);
        setzeZeitFaktor(0.2);
        auto live = Datenbank::open(p(kUpdateLiveDatei));
        auto vorPrüfung = qScopeGuard([] { fnc_UpdateVorPrüfungTest({}); });

        OrdnerSperre anderer;
        std::unique_ptr<HaltendesKind> teilhaber;   // the other holder of the making's row
        bool dateiBeimLoslassen = false, losgelassen = false;
        QTimer los;
        los.setSingleShot(true);
        los.setTimerType(Qt::PreciseTimer);
        connect(&los, &QTimer::timeout, [&] {
            dateiBeimLoslassen = QFileInfo::exists(p(kUpdateLeerDatei));
            anderer.freigeben();
            if (teilhaber)
                teilhaber->beenden();
            losgelassen = true;
        });
        auto festhalten = [&] {
            anderer = OrdnerSperre(p(), 0);
            los.start(3 * moment());
        };
        warteZeilenErwarten(p(), true);
        if (schritt == QLatin1String("rest")) {
            QFile rest(p(kUpdateLeerDatei));
            QVERIFY(rest.open(QIODevice::WriteOnly) && rest.write("rest") == 4);
            rest.close();
            festhalten();
            QVERIFY(anderer.gehalten());
            QVERIFY(fnc_UpdateAusführen(*live, UpdateLauf{p(), kUpdateNeuDatei, kHeute, {}}));
            QVERIFY(QFileInfo(p(kUpdateLeerDatei)).size() > 4);
        } else if (schritt == QLatin1String("kopie")) {
            fnc_UpdateVorPrüfungTest([&](Datenbank&) {
                festhalten();
                throw AppError(fehler::kDatenbankFehler, QStringLiteral("planted"));
            });
            QVERIFY(!fnc_UpdateAusführen(*live, UpdateLauf{p(), kUpdateNeuDatei, kHeute, {}}));
            QVERIFY(!QFileInfo::exists(p(kUpdateLeerDatei)));
        } else if (schritt == QLatin1String("verworfen")) {
            QVERIFY(fnc_UpdateAusführen(*live, UpdateLauf{p(), kUpdateNeuDatei, kHeute, {}}));
            festhalten();
            QVERIFY(anderer.gehalten());
            QVERIFY(fnc_NeueDateiEntfernen(p()));
            QVERIFY(!QFileInfo::exists(p(kUpdateLeerDatei)));
        } else {
            // A child forked while the backup holds the folder shares the
            // backup's open folder and with it the lock (a lock of flock()
            // belongs to the open folder, not to one process): it still holds
            // the folder when the backup has let go and the update goes on to
            // make its new file.
            fnc_SicherungSchrittTest([&](const QString&) {
                if (teilhaber)
                    return;
                teilhaber = std::make_unique<HaltendesKind>([] { return true; });
                los.start(3 * moment());
            });
            QVERIFY(fnc_UpdateAusführen(*live, UpdateLauf{p(), kUpdateNeuDatei, kHeute, {}}));
            QVERIFY(teilhaber && teilhaber->ok());
            QVERIFY(QFileInfo::exists(p(kUpdateLeerDatei)));
        }
        QVERIFY2(losgelassen, "the step did not wait for the other holder");
        QVERIFY2(dateiBeimLoslassen == liegt, liegt ? "the new file was removed while another held the folder"
                                                    : "the new file was made while another held the folder");
        for (const RecordedPrompt& a : meldungen->asked())
            QVERIFY2(a.offeneHinweise == 0, qPrintable(a.prompt));
    }

    // A wait that runs out closes the notice before the time-out's box; the
    // start touches nothing.
    void hinweisVorDemFehler()
    {
        liveUndDisc();
        QVERIFY(QFile::copy(p(kDatenbankDatei), p(kDatenbankLöschDatei)));
        gSprache = 0;
        setzeZeitFaktor(0.02);
        OrdnerSperre anderer(p(), 0);
        QVERIFY(anderer.gehalten());
        warteZeilenErwarten(p(), false);
        QCOMPARE(fnc_OpenDatabase(), 1);
        QVERIFY(!gDatenbank);
        QCOMPARE(m_umg->msg().count(), 1);
        QVERIFY2(m_umg->msg().last().prompt.startsWith(
                     QStringLiteral("Fehler 1002- 70 Im Ordner %1 arbeitet gerade ein anderes Exemplar")
                         .arg(QDir::toNativeSeparators(p()))),
                 qPrintable(m_umg->msg().last().prompt));
        QCOMPARE(m_umg->msg().last().offeneHinweise, 0);
        QCOMPARE(int(m_umg->msg().notices().size()), 1);
        const RecordedNotice& h = m_umg->msg().notices().front();
        QCOMPARE(h.text, kHinweisDe.arg(QDir::toNativeSeparators(p())));
        QCOMPARE(h.boxenVorher, 0);
        QCOMPARE(h.boxenBeimSchließen, 0);
        QVERIFY(QFileInfo::exists(p(kDatenbankLöschDatei)));
    }

    // A start that finds the folder held says in the log that it waits, and
    // when it goes on; then it opens the database. A wait shorter than a
    // moment shows nothing.
    void wartenImProtokoll()
    {
        KindProzess anderes([this](int von, int an) {
            OrdnerSperre sperre(p(), 0);
            char c = sperre.gehalten() ? '1' : '0';
            if (::write(an, &c, 1) != 1)
                return 2;
            // Held until the go; a start that never says it waits gets
            // none, and the lock goes after 20 s.
            pollfd f{von, POLLIN, 0};
            ::poll(&f, 1, 20000);
            return 0;
        });
        QCOMPARE(anderes.lies(30000), '1');
        warteZeilenErwarten(p(), true);
        // The other lets go once the start has said that it waits, however
        // late either process runs; it is gone long before a moment (10 s
        // here) would bring the notice.
        LosBeimWarten los(anderes);
        setzeZeitFaktor(10.0);
        QCOMPARE(fnc_OpenDatabase(), 0);
        QVERIFY(los.gegeben());
        QCOMPARE(m_umg->msg().count(), 0);
        QCOMPARE(int(m_umg->msg().notices().size()), 0);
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
