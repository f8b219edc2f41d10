// seeddb WORKDIR
// Opens (or creates) WORKDIR/Tamrix408.mdb with the program's schema and, when
// the calibration tables are empty, fills them for a run against the rig
// simulator: the simulator's working standard as the one row of
// Normalkalibrierdaten, and the lever-arm reference row (ID 1, the reference
// torques the simulator's lever arm hangs with) dated three months back, so
// that the main window shows a standard and a due date; and example bands of
// the rig's measurement uncertainty, so that the verdicts show "?" near the
// limits. Tables that already hold rows are left alone.
//
// It works only on a database the program's start would take as it lies, by
// the start's own rules (shell/dbconnection.h): a Tamrix408.mdb alone (no
// ToDelete.mdb and no journal beside it) that no other program uses, that
// passes the start's check (sound, of this program's schema and of a version
// it knows), and writable; or a new one where a first start makes one (the
// folder holds none of the program's database files). Anything else (a file
// of a newer program version, a damaged or foreign one, one in use, an
// update's swap to finish, failed files with no live one) it leaves exactly
// as it is to the program's start, which says what it finds: one line on
// stderr, exit code 0, so that a start script goes on to start the program.
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/dateibenutzer.h"
#include "rigsim.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "texts/fehlertexte.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <cstdio>

namespace {

const char* const kNebendateien[] = {"-journal", "-wal", "-shm"};

bool liegtDa(const QString& pfad)
{
    const QFileInfo f(pfad);
    return f.exists() || f.isSymLink();
}

// Why the live file in the working directory is not one to seed; empty when
// it is. Whether the start would take it as it lies is the start's own check;
// what the start would first set right (an update's swap to finish, a
// journal to roll back) and what it cannot write are left to it as well.
// Reads the file without writing to it.
QString hindernis()
{
    const QString live = kDatenbankDatei;
    if (liegtDa(kDatenbankLöschDatei))
        return QStringLiteral("%1 lies beside it (an update's swap to finish)").arg(kDatenbankLöschDatei);
    for (const char* n : kNebendateien)
        if (liegtDa(live + QLatin1String(n)))
            return QStringLiteral("%1 lies beside it").arg(kDatenbankDatei + QLatin1String(n));
    if (const QStringList benutzer = fnc_DateiBenutzer(live); !benutzer.isEmpty())
        return QStringLiteral("another program uses it (%1)").arg(benutzer.join(QStringLiteral(", ")));
    if (const QString mangel = fnc_MangelAlsLiveDatei(); !mangel.isEmpty())
        return mangel;
    if (!Datenbank::open(live)->schreibbar())
        return QStringLiteral("it cannot be written");
    return {};
}

QStringList säen(Datenbank& db)
{
    Transaktion t(db);
    QStringList getan;
    if (db.scalar(QStringLiteral("SELECT count(*) FROM Normalkalibrierdaten")).toInt() == 0) {
        const RigSimStandard s = rigsimStandard();
        db.execute(QStringLiteral("INSERT INTO Normalkalibrierdaten (SerienNr, Normal, kalibriertVon,"
                                  " kalibriertBis, KalScheinNr, Offset, Gain_R, Gain_L, VK1_R, VK1_L,"
                                  " HebelarmNr, GrenzwStreubreite, AnzahlStreu)"
                                  " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)"),
                   {s.serienNr, s.normal, s.kalibriertVon, s.kalibriertBis, s.kalScheinNr, s.offset, s.gainR,
                    s.gainL, s.vk1R, s.vk1L, s.hebelarmNr, s.grenzwStreubreite, s.anzahlStreu});
        getan << QStringLiteral("working standard %1").arg(s.serienNr);
    }
    if (db.scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt() == 0) {
        // The simulator's lever arm gives 98.1 N m; right-hand torques are
        // positive, left-hand ones negative.
        const double moment = 98.1;
        const QVariant nk = db.scalar(QStringLiteral("SELECT max(NK_ID) FROM Normalkalibrierdaten"));
        const QDateTime datum(QDate::currentDate().addMonths(-3), QTime(9, 0));
        db.execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Prdatum, Erdschwere, Rechts,"
                                  " Links, Streu_R, Streu_L, NK_ID) VALUES (1, ?1, ?2, ?3, ?4, ?5, 0, 0, ?6)"),
                   {QStringLiteral("Referenz"), datum, 9.8108, moment, -moment, nk});
        getan << QStringLiteral("lever-arm reference row of %1").arg(datum.date().toString(Qt::ISODate));
    }
    if (db.scalar(QStringLiteral("SELECT count(*) FROM MU_Leistung")).toInt() == 0) {
        // Up to 50 W 0.5 W, then 1 % up to 400 W and 1.5 % up to 800 W.
        db.execute(QStringLiteral("INSERT INTO MU_Leistung (Bis, MU) VALUES (50, 0.5), (400, 1), (800, 1.5)"));
        getan << QStringLiteral("uncertainty bands of power");
    }
    if (db.scalar(QStringLiteral("SELECT count(*) FROM MU_Drehzahl")).toInt() == 0) {
        // 0.5 % of the speed the ergometer shows, up to 130 1/min.
        db.execute(QStringLiteral("INSERT INTO MU_Drehzahl (Bis, MU) VALUES (130, 0.5)"));
        getan << QStringLiteral("uncertainty bands of speed");
    }
    t.commit();
    return getan;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Errors the program's code reports are told in the program's words.
    fnc_FehlertexteEinrichten();
    if (argc != 2) {
        std::fprintf(stderr, "usage: seeddb WORKDIR\n");
        return 2;
    }
    // The start's rules look at the working directory, as the program
    // started there will.
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "seeddb: no such folder: %s\n", argv[1]);
        return 2;
    }
    // The start's reasons in English, as this tool's other lines.
    gSprache = 2;
    const QString live = kDatenbankDatei;
    const bool neu = !liegtDa(live);
    // What goes wrong is said in the one line below, not by the layers.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QString grund;
    if (neu) {
        if (const QStringList andere = fnc_DatenbankdateienOhneLiveDatei(); !andere.isEmpty())
            grund = QStringLiteral("no %1 made beside %2: left to the program's start")
                        .arg(kDatenbankDatei, andere.join(QStringLiteral(", ")));
    } else {
        try {
            grund = hindernis();
        } catch (const AppError& e) {
            grund = QStringLiteral("it cannot be read (%1 %2)").arg(e.nummer()).arg(e.beschreibung());
        }
        if (!grund.isEmpty())
            grund = QStringLiteral("%1 left as it is for the program's start: %2").arg(kDatenbankDatei, grund);
    }
    if (!grund.isEmpty()) {
        std::fprintf(stderr, "seeddb: %s\n", qPrintable(grund.simplified()));
        return 0;
    }
    try {
        auto db = Datenbank::open(live, neu);
        fnc_SchemaAnwenden(*db);
        const QStringList getan = säen(*db);
        std::printf("seeddb: %s\n", getan.isEmpty() ? "calibration tables already filled"
                                                    : qPrintable(getan.join(QStringLiteral(", "))));
        return 0;
    } catch (const AppError& e) {
        // A database made here and left half-built goes again: the
        // program's start makes its own.
        if (neu) {
            QFile::remove(live);
            for (const char* n : kNebendateien)
                QFile::remove(live + QLatin1String(n));
        }
        std::fprintf(stderr, "seeddb: error %d %s\n", int(e.nummer()), qPrintable(e.beschreibung().simplified()));
        return 1;
    }
}
