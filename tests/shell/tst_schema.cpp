// The database schema as the program creates it, compared line by line with
// tests/shell/data/schema.golden: every table with its columns in stored order
// (type, NOT NULL, default, primary key, collation), every index with its
// columns and their collation, views and triggers, and the user_version.
// Readers take columns by position, so a changed order is a changed file
// format and fails here.
//
// After a deliberate change (a new schema step), write the file anew and
// commit it with the step:
//     TAMRIX_UPDATE_GOLDEN=1 ctest -R shell/tst_schema
#include "platform/database.h"
#include "shell/schema.h"
#include "support/testsupport.h"
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <sqlite3.h>

namespace {

QString goldenPfad()
{
    // CTest names the source tree; __FILE__ may be relative under a compiler cache.
    const QString quellen = qEnvironmentVariable("TAMRIX_SOURCE_DIR");
    if (!quellen.isEmpty())
        return quellen + QStringLiteral("/tests/shell/data/schema.golden");
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/data/schema.golden");
}

QString wert(const QVariant& v) { return v.isNull() ? QStringLiteral("NULL") : v.toString(); }

// The dump of one database, one line per fact, in an order that depends only
// on the schema.
QStringList schemaAuszug(Datenbank& db)
{
    QStringList aus;
    aus << QStringLiteral("user_version %1").arg(db.userVersion());
    const auto tabellen = db.openSnapshot(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (const auto& t : tabellen.rows()) {
        const QString tabelle = t.at(0).toString();
        aus << QStringLiteral("table %1").arg(tabelle);
        const auto spalten = db.openSnapshot(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabelle));
        for (const auto& s : spalten.rows()) {
            const QString name = s.at(1).toString();
            const char* kollation = nullptr;
            sqlite3_table_column_metadata(db.handle(), "main", tabelle.toUtf8().constData(),
                                          name.toUtf8().constData(), nullptr, &kollation, nullptr, nullptr, nullptr);
            aus << QStringLiteral("  column %1 | type %2 | notnull %3 | default %4 | pk %5 | collate %6")
                       .arg(name, s.at(2).toString(), s.at(3).toString(), wert(s.at(4)), s.at(5).toString(),
                            QString::fromUtf8(kollation ? kollation : "BINARY"));
        }
        const auto indizes = db.openSnapshot(QStringLiteral(
            "SELECT name, \"unique\", origin FROM pragma_index_list(?1) ORDER BY name"), {tabelle});
        for (const auto& i : indizes.rows()) {
            QStringList teile;
            const auto spaltenDesIndex = db.openSnapshot(QStringLiteral(
                "SELECT name, \"desc\", coll FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"),
                {i.at(0)});
            for (const auto& s : spaltenDesIndex.rows())
                teile << QStringLiteral("%1 %2 COLLATE %3")
                             .arg(wert(s.at(0)), s.at(1).toInt() ? QStringLiteral("DESC") : QStringLiteral("ASC"),
                                  s.at(2).toString());
            aus << QStringLiteral("  index %1 | unique %2 | origin %3 | %4")
                       .arg(i.at(0).toString(), i.at(1).toString(), i.at(2).toString(), teile.join(QStringLiteral(", ")));
        }
    }
    const auto andere = db.openSnapshot(QStringLiteral(
        "SELECT type, name, sql FROM sqlite_master WHERE type IN ('view', 'trigger') ORDER BY type, name"));
    for (const auto& a : andere.rows())
        aus << QStringLiteral("%1 %2 | %3").arg(a.at(0).toString(), a.at(1).toString(),
                                                a.at(2).toString().simplified());
    return aus;
}

}  // namespace

class TestSchema : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;

private slots:
    void init() { env = std::make_unique<TestUmgebung>(); }
    void cleanup() { env.reset(); }

    // A fresh file through every schema step matches the committed dump.
    void frischeDateiWieGolden()
    {
        auto db = Datenbank::open(env->pfad(QStringLiteral("neu.mdb")), true);
        fnc_SchemaAnwenden(*db);
        const QString ist = schemaAuszug(*db).join(QLatin1Char('\n')) + QLatin1Char('\n');
        QFile golden(goldenPfad());
        if (qEnvironmentVariableIntValue("TAMRIX_UPDATE_GOLDEN") == 1) {
            QVERIFY2(golden.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(goldenPfad()));
            golden.write(ist.toUtf8());
            golden.close();
            qInfo("written: %s", qPrintable(goldenPfad()));
        }
        QVERIFY2(golden.open(QIODevice::ReadOnly),
                 qPrintable(goldenPfad() + QStringLiteral(" missing; TAMRIX_UPDATE_GOLDEN=1 writes it")));
        const QStringList soll = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
        const QStringList istZeilen = ist.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < std::max(soll.size(), istZeilen.size()); ++i) {
            const QString s = soll.value(i, QStringLiteral("<end>"));
            const QString a = istZeilen.value(i, QStringLiteral("<end>"));
            QVERIFY2(s == a, qPrintable(QStringLiteral("line %1 of %2\n   expected: %3\n   actual:   %4\n"
                                                       "(after a deliberate change: TAMRIX_UPDATE_GOLDEN=1)")
                                            .arg(i + 1).arg(goldenPfad(), s, a)));
        }
    }

    // Applying the steps to a file that has them all changes nothing.
    void zweimalAngewandtGleich()
    {
        auto db = Datenbank::open(env->pfad(QStringLiteral("neu.mdb")), true);
        fnc_SchemaAnwenden(*db);
        const QStringList einmal = schemaAuszug(*db);
        fnc_SchemaAnwenden(*db);
        QCOMPARE(schemaAuszug(*db), einmal);
    }

    // The dump sees what the file format depends on: the order of columns,
    // their type, a default, an index's collation.
    void auszugSiehtUnterschiede_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("column order") << "CREATE TABLE t (x INTEGER, y TEXT)" << "CREATE TABLE t (y TEXT, x INTEGER)";
        QTest::newRow("type") << "CREATE TABLE t (x INTEGER)" << "CREATE TABLE t (x REAL)";
        QTest::newRow("default") << "CREATE TABLE t (x INTEGER DEFAULT 0)" << "CREATE TABLE t (x INTEGER)";
        QTest::newRow("not null") << "CREATE TABLE t (x INTEGER NOT NULL)" << "CREATE TABLE t (x INTEGER)";
        QTest::newRow("column collation") << "CREATE TABLE t (x TEXT COLLATE NOCASE)" << "CREATE TABLE t (x TEXT)";
        QTest::newRow("index collation") << "CREATE TABLE t (x TEXT); CREATE INDEX i ON t (x COLLATE NOCASE)"
                                         << "CREATE TABLE t (x TEXT); CREATE INDEX i ON t (x)";
    }
    void auszugSiehtUnterschiede()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        auto dbA = Datenbank::open(env->pfad(QStringLiteral("a.db")), true);
        auto dbB = Datenbank::open(env->pfad(QStringLiteral("b.db")), true);
        dbA->execute(a);
        dbB->execute(b);
        QVERIFY(schemaAuszug(*dbA) != schemaAuszug(*dbB));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
