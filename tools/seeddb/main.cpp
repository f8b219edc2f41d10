// seeddb WORKDIR
// Opens (or creates) WORKDIR/Tamrix408.mdb with the program's schema and, when
// the calibration tables are empty, fills them for a run against the rig
// simulator: the simulator's working standard as the one row of
// Normalkalibrierdaten, and the lever-arm reference row (ID 1, the reference
// torques the simulator's lever arm hangs with) dated three months back, so
// that the main window shows a standard and a due date; and example bands of
// the rig's measurement uncertainty, so that the verdicts show "?" near the
// limits. Tables that already hold rows are left alone.
#include "platform/database.h"
#include "rigsim.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: seeddb WORKDIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "seeddb: no such folder: %s\n", argv[1]);
        return 2;
    }
    try {
        auto db = Datenbank::open(dir.filePath(kDatenbankDatei), true);
        fnc_SchemaAnwenden(*db);
        Transaktion t(*db);
        QStringList getan;
        if (db->scalar(QStringLiteral("SELECT count(*) FROM Normalkalibrierdaten")).toInt() == 0) {
            const RigSimStandard s = rigsimStandard();
            db->execute(QStringLiteral("INSERT INTO Normalkalibrierdaten (SerienNr, Normal, kalibriertVon,"
                                       " kalibriertBis, KalScheinNr, Offset, Gain_R, Gain_L, VK1_R, VK1_L,"
                                       " HebelarmNr, GrenzwStreubreite, AnzahlStreu)"
                                       " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)"),
                        {s.serienNr, s.normal, s.kalibriertVon, s.kalibriertBis, s.kalScheinNr, s.offset, s.gainR,
                         s.gainL, s.vk1R, s.vk1L, s.hebelarmNr, s.grenzwStreubreite, s.anzahlStreu});
            getan << QStringLiteral("working standard %1").arg(s.serienNr);
        }
        if (db->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt() == 0) {
            // The simulator's lever arm gives 98.1 N m; right-hand torques are
            // positive, left-hand ones negative.
            const double moment = 98.1;
            const QVariant nk = db->scalar(QStringLiteral("SELECT max(NK_ID) FROM Normalkalibrierdaten"));
            const QDateTime datum(QDate::currentDate().addMonths(-3), QTime(9, 0));
            db->execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Prdatum, Erdschwere, Rechts,"
                                       " Links, Streu_R, Streu_L, NK_ID) VALUES (1, ?1, ?2, ?3, ?4, ?5, 0, 0, ?6)"),
                        {QStringLiteral("Referenz"), datum, 9.8108, moment, -moment, nk});
            getan << QStringLiteral("lever-arm reference row of %1").arg(datum.date().toString(Qt::ISODate));
        }
        if (db->scalar(QStringLiteral("SELECT count(*) FROM MU_Leistung")).toInt() == 0) {
            // Up to 50 W 0.5 W, then 1 % up to 400 W and 1.5 % up to 800 W.
            db->execute(QStringLiteral("INSERT INTO MU_Leistung (Bis, MU) VALUES (50, 0.5), (400, 1), (800, 1.5)"));
            getan << QStringLiteral("uncertainty bands of power");
        }
        if (db->scalar(QStringLiteral("SELECT count(*) FROM MU_Drehzahl")).toInt() == 0) {
            // 0.5 % of the speed the ergometer shows, up to 130 1/min.
            db->execute(QStringLiteral("INSERT INTO MU_Drehzahl (Bis, MU) VALUES (130, 0.5)"));
            getan << QStringLiteral("uncertainty bands of speed");
        }
        t.commit();
        std::printf("seeddb: %s\n", getan.isEmpty() ? "calibration tables already filled"
                                                    : qPrintable(getan.join(QStringLiteral(", "))));
        return 0;
    } catch (const AppError& e) {
        std::fprintf(stderr, "seeddb: error %d %s\n", int(e.nummer()), qPrintable(e.beschreibung()));
        return 1;
    }
}
