/*
 * Damages a database file in place. It finds the System table's root page and a row through the
 * engine, writes one header byte of that page straight into the file, then checks through a new
 * connection that schema and row still read while quick_check reports something other than ok.
 */
#include "support/schadhaftedb.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "shell/schema.h"
#include <QFile>
#include <QtTest>

void kippeBitImKopfVonSystem(const QString& pfad)
{
    qint64 kopf = 0;
    QString marke;
    {
        auto db = Datenbank::openReadOnly(pfad);
        const int seite = db->scalar(QStringLiteral("PRAGMA page_size")).toInt();
        const int wurzel = db->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'System'")).toInt();
        QVERIFY(wurzel > 1);
        // Pages are numbered from 1, so with 4096-byte pages, root page 3 starts at byte 8192.
        kopf = qint64(wurzel - 1) * seite;
        marke = db->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString();
    }
    {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(kopf));
        const QByteArray k = f.read(8);
        QCOMPARE(k.at(0), char(13));   // a leaf of a table
        QCOMPARE(k.at(7), char(0));    // no fragment bytes
        QVERIFY(f.seek(kopf + 7));
        QVERIFY(f.putChar(char(2)));
    }
    auto db = Datenbank::openReadOnly(pfad);
    QVERIFY(db->hasTable(QStringLiteral("System")));
    QCOMPARE(fnc_SchemaAbweichungen(*db, schemaSchritte()), QStringList());
    QCOMPARE(db->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString(), marke);
    const QString befund = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    QVERIFY2(befund != QLatin1String("ok"), qPrintable(befund));
}
