// updatedisc: makes the database of an update disc.
//   updatedisc FILE [--code 203|301|302] [--calibrated-until yyyy-MM-dd]
//              [--serial TEXT] [--lever-arm-rows N] [--bands N] [--version N]
// FILE is written anew: a database of this program at schema version N (the
// newest by default) with ToDo holding the code (301 by default) and, with
// --calibrated-until, a new calibration of the working standard
// (Normalkalibrierdaten_neu) with N lever-arm rows that belong to it (1),
// and with --bands N rows in each uncertainty-band table (none: the live
// bands stay).
#include "shell/schema.h"
#include "support/updatecd.h"
#include "texts/fehlertexte.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Errors the program's code reports are told in the program's words.
    fnc_FehlertexteEinrichten();
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Makes the database of an update disc."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("file"), QStringLiteral("the disc's database to write"));
    const QCommandLineOption code(QStringLiteral("code"), QStringLiteral("migration code 203, 301 or 302"),
                                  QStringLiteral("code"), QStringLiteral("301"));
    const QCommandLineOption bis(QStringLiteral("calibrated-until"),
                                 QStringLiteral("a new calibration of the working standard, valid until this date"),
                                 QStringLiteral("yyyy-MM-dd"));
    const QCommandLineOption serie(QStringLiteral("serial"), QStringLiteral("serial number of the working standard"),
                                   QStringLiteral("text"), QStringLiteral("CD-4711"));
    const QCommandLineOption hebel(QStringLiteral("lever-arm-rows"), QStringLiteral("lever-arm rows of the calibration"),
                                   QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption bänder(QStringLiteral("bands"), QStringLiteral("rows of each uncertainty-band table"),
                                    QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("schema version (newest by default)"),
                                     QStringLiteral("n"), QStringLiteral("-1"));
    p.addOptions({code, bis, serie, hebel, bänder, version});
    p.process(app);
    if (p.positionalArguments().size() != 1)
        p.showHelp(1);
    UpdateCD cd;
    cd.code = p.value(code);
    cd.version = p.value(version).toInt();
    cd.seriennummer = p.value(serie);
    cd.hebelarmZeilen = p.value(hebel).toInt();
    cd.bänder = p.value(bänder).toInt();
    if (p.isSet(bis)) {
        const QDate d = QDate::fromString(p.value(bis), Qt::ISODate);
        if (!d.isValid()) {
            std::fprintf(stderr, "updatedisc: not a date: %s\n", qPrintable(p.value(bis)));
            return 1;
        }
        cd.kalibriertBis = d;
    }
    try {
        fnc_UpdateCDErstellen(p.positionalArguments().at(0), cd, schemaSchritte());
    } catch (const AppError& e) {
        std::fprintf(stderr, "updatedisc: %s\n", qPrintable(e.beschreibung()));
        return 1;
    }
    return 0;
}
