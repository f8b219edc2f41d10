// The database update from an update disc, without its window, from the
// disc to the new file: discs of every kind to their outcome (path,
// calibration, refusal, rollback), each with the live file unchanged byte for
// byte; altered discs (triggers, constraints, types, column order, views,
// foreign tables, bands) that must not reach the new file; refusals before
// anything is written (a leftover of an earlier swap, a read-only live file,
// no file where the disc should be); the layout test; the tables carried
// against the schema and by the names of their columns; archiving in the new
// file.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "reports/berichte.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "support/fifoschreiber.h"
#include "support/ohneroot.h"
#include "support/testsupport.h"
#include "support/updatecd.h"
#include "support/updatetestbett.h"
#include "texts/meldungen_maintenance.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <sys/stat.h>
#include <unistd.h>
#include <QtTest>

using namespace updatetest;

namespace {

// The schema of a file: every object with its definition, sorted.
QStringList schemaText(Datenbank& db)
{
    return sortiert(db, QStringLiteral("SELECT type || '|' || name || '|' || tbl_name || '|' || "
                                       "ifnull(sql, '') FROM sqlite_master"));
}

int neueste() { return schemaSchritte().back().version; }

QStringList frischesSchema()
{
    auto db = Datenbank::open(QStringLiteral(":memory:"), true);
    fnc_SchemaAnwenden(*db);
    return schemaText(*db);
}

// A table as an older file raised by the schema steps has it: `spalte` came
// later (ALTER TABLE ... ADD COLUMN) and stands last. The rows keep their
// values by name.
void spalteZuletzt(Datenbank& d, const QString& tabelle, const QString& spalte)
{
    const QString sql = d.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"),
                                 {tabelle})
                            .toString();
    const QRegularExpression def(QStringLiteral("[(,]\\s*(%1 [^,)]*)").arg(spalte));
    const QString definition = def.match(sql).captured(1).trimmed();
    QVERIFY2(!definition.isEmpty(), qPrintable(sql));
    QString ohne = sql;
    ohne.remove(QRegularExpression(QStringLiteral("\\s*%1,").arg(QRegularExpression::escape(definition))));
    ohne.replace(QRegularExpression(QStringLiteral("^CREATE TABLE [^(]*\\(")), QStringLiteral("CREATE TABLE umbau ("));
    QStringList andere = d.columnNames(tabelle);
    andere.removeAll(spalte);
    for (QString& s : andere)
        s = QLatin1Char('"') + s + QLatin1Char('"');
    Transaktion t(d);
    d.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    d.execute(ohne);
    d.execute(QStringLiteral("INSERT INTO umbau (rowid, %1) SELECT rowid, %1 FROM \"%2\"").arg(andere.join(QLatin1Char(',')), tabelle));
    d.execute(QStringLiteral("ALTER TABLE umbau ADD COLUMN %1").arg(definition));
    d.execute(QStringLiteral("UPDATE umbau SET \"%1\" = (SELECT \"%1\" FROM \"%2\" a WHERE a.rowid = umbau.rowid)")
                  .arg(spalte, tabelle));
    d.execute(QStringLiteral("DROP TABLE \"%1\"").arg(tabelle));
    d.execute(QStringLiteral("ALTER TABLE umbau RENAME TO \"%1\"").arg(tabelle));
    t.commit();
}

// The alterations of a valid disc that the tests try.
void cdVerändern(Datenbank& d, const QString& eingriff)
{
    if (eingriff == QLatin1String("triggerProtokoll")) {
        d.execute(QStringLiteral("CREATE TRIGGER weg AFTER INSERT ON Protokoll BEGIN DELETE FROM Protokoll; END"));
    } else if (eingriff == QLatin1String("triggerIgnore")) {
        d.execute(QStringLiteral("CREATE TRIGGER jedeZweite BEFORE INSERT ON Messwerte WHEN NEW.Protokollid % 2 = 0"
                                 " BEGIN SELECT RAISE(IGNORE); END"));
    } else if (eingriff == QLatin1String("triggerIstP")) {
        d.execute(QStringLiteral("CREATE TRIGGER setzen AFTER INSERT ON Messwerte BEGIN UPDATE Messwerte SET"
                                 " IST_P_tamrix = '0' WHERE rowid = NEW.rowid; END"));
    } else if (eingriff == QLatin1String("triggerTemp")) {
        d.execute(QStringLiteral("CREATE TRIGGER eins AFTER INSERT ON Messwerte_temp BEGIN UPDATE Messwerte_temp SET"
                                 " IST_P_tamrix = '1,0' WHERE rowid = NEW.rowid; END"));
    } else if (eingriff == QLatin1String("triggerHebel")) {
        d.execute(QStringLiteral("CREATE TRIGGER hebel AFTER INSERT ON Hebelarmkalibrierung BEGIN DELETE FROM"
                                 " Hebelarmkalibrierung WHERE ID <> NEW.ID; END"));
    } else if (eingriff == QLatin1String("uniqueMesswerte")) {
        umbauen(d, QStringLiteral("Messwerte"),
                [](const QString& s) { return ohneSchluss(s) + QStringLiteral(", UNIQUE(Protokollid) ON CONFLICT IGNORE)"); });
    } else if (eingriff == QLatin1String("uniqueOrt")) {
        umbauen(d, QStringLiteral("Kunden"),
                [](const QString& s) { return ohneSchluss(s) + QStringLiteral(", UNIQUE(Ort) ON CONFLICT REPLACE)"); });
    } else if (eingriff == QLatin1String("uniqueIndex")) {
        d.execute(QStringLiteral("CREATE UNIQUE INDEX einmal ON Messwerte (Protokollid)"));
    } else if (eingriff == QLatin1String("typen")) {
        umbauen(d, QStringLiteral("Messwerte"), [](QString s) {
            return s.replace(QStringLiteral("TEXT COLLATE DE"), QStringLiteral("NUMERIC"));
        });
        umbauen(d, QStringLiteral("Kunden"), [](QString s) {
            return s.replace(QStringLiteral("PLZ TEXT COLLATE DE"), QStringLiteral("PLZ REAL"));
        });
    } else if (eingriff == QLatin1String("reihenfolge")) {
        for (const QString& t : {QStringLiteral("Messwerte"), QStringLiteral("Messwerte_temp")})
            umbauen(d, t, [](QString s) {
                s.replace(QStringLiteral("Soll_n TEXT"), QStringLiteral("Platz TEXT"));
                s.replace(QStringLiteral("Soll_P TEXT"), QStringLiteral("Soll_n TEXT"));
                return s.replace(QStringLiteral("Platz TEXT"), QStringLiteral("Soll_P TEXT"));
            });
    } else if (eingriff == QLatin1String("fremdeTabelle")) {
        d.execute(QStringLiteral("CREATE TABLE Ballast (Daten BLOB)"));
        d.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                                 " INSERT INTO Ballast SELECT randomblob(4096) FROM n"));
    } else if (eingriff == QLatin1String("bandView")) {
        d.execute(QStringLiteral("DROP TABLE MU_Leistung"));
        d.execute(QStringLiteral("CREATE VIEW MU_Leistung AS SELECT 1 AS ID, 1000.0 AS Bis, 0.0 AS MU"));
    } else if (eingriff == QLatin1String("berichtView")) {
        d.execute(QStringLiteral("DROP TABLE Bericht1"));
        d.execute(QStringLiteral("CREATE VIEW Bericht1 AS SELECT * FROM Bericht1neu"));
    }
}

}  // namespace

class TestUpdateAblauf : public QObject, UpdateTestbett {
    Q_OBJECT

private slots:
    void init() { aufbauen(); }
    void cleanup() { abbauen(); }

    // Update discs to their outcome. Every case leaves the live file as it
    // was, byte for byte; a failed or refused one leaves no new file, the flag
    // 0 and its message; a refused one writes nothing, not even the backup.
    // A completed one ends with the message of what the disc brought.
    void ablauf_data()
    {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("kal");   // none, later, same, older, two, nodate
        QTest::addColumn<bool>("altesLayout");
        QTest::addColumn<QString>("fehlerTeil");
        QTest::addColumn<int>("abbruchBei");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("grund");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("sicherung");

        const int neu = int(KalibrierGrund::Neuer), gleich = int(KalibrierGrund::Gleich),
                  älter = int(KalibrierGrund::Älter), keine = int(KalibrierGrund::Keine),
                  unklar = int(KalibrierGrund::Unklar);
        auto ok = [](const char* name, const char* code, const char* kal, bool alt, const char* pfad, int grund) {
            QTest::newRow(name) << "cd" << code << kal << alt << "" << 0 << true << pfad << grund << "" << true;
        };
        ok("301 later calibration", "301", "later", false, "301", neu);
        ok("302 same calibration", "302", "same", false, "301", gleich);
        ok("301 older calibration", "301", "older", false, "301", älter);
        ok("301 two calibration rows", "301", "two", false, "301", unklar);
        ok("301 no calibration", "301", "none", false, "301", keine);
        ok("301 calibration without date", "301", "nodate", false, "301", unklar);
        ok("203 new calibration, live with Version", "203", "later", false, "301", neu);
        ok("203 same calibration, live with Version", "203", "same", false, "301", gleich);
        ok("203 new calibration, old live layout", "203", "later", true, "203", neu);
        ok("203 same calibration, old live layout", "203", "same", true, "203", gleich);
        QTest::newRow("read-only disc") << "nurLesen" << "301" << "same" << false << "" << 0 << true << "301" << gleich
                                        << "" << true;
        QTest::newRow("older disc version") << "version3" << "301" << "later" << false << "" << 0 << true << "301"
                                            << neu << "" << true;

        auto nein = [](const char* name, const char* variante, const char* code, const char* meldung, bool sicherung) {
            QTest::newRow(name) << variante << code << "later" << false << "" << 0 << false << "" << 0 << meldung
                                << sicherung;
        };
        nein("foreign file", "fremd", "301", "keine Datenbank dieses Programms", false);
        nein("damaged file", "kaputt", "301", "keine Datenbank dieses Programms", false);
        nein("UTF-16 file", "utf16", "301", "Zeichenkodierung UTF-16", false);
        nein("the live file", "live", "301", "keine Update-Datenbank", false);
        nein("a link to the live file", "symlink", "301", "keine Update-Datenbank", false);
        nein("a hard link to the live file", "hardlink", "301", "keine Update-Datenbank", false);
        nein("a backup", "sicherung", "301", "keine Update-Datenbank", false);
        nein("the update's own new file", "ziel", "301", "die neue Datenbank, die das Update selbst anlegt", false);
        nein("newer version", "neuer", "301", "neueren Programmversion", false);
        nein("unknown code", "cd", "999", "keine bekannte Update-Art", false);
        nein("no row with ja", "ohneJa", "301", "keine bekannte Update-Art", false);
        nein("missing file", "fehlt", "301", "R_09", false);
        nein("missing table", "ohneTabelle", "301", "Tabelle 'Kunden'", false);
        nein("renamed table", "umbenannt", "301", "Tabelle 'Kunden'", false);
        nein("missing column", "ohneSpalte", "301", "Spalte 'Straße'", false);
        nein("calibration without a column", "kalOhneSpalte", "301", "Spalte 'kalibriertBis'", false);
        nein("backup cannot be written", "ohneSicherung", "301", "R_02", false);
        QTest::newRow("statement in the path failing")
            << "cd" << "301" << "later" << false << "INSERT INTO \"neu\".\"Messwerte\"" << 0 << false << "" << 0
            << "Mitteilung R_05 -  3000 Tabelle 'Messwerte'" << true;
        QTest::newRow("merge failing") << "cd" << "301" << "later" << false << "\"Normalkalibrierdaten\" (\"SerienNr\""
                                       << 0 << false << "" << 0 << "Mitteilung R_06" << true;
        QTest::newRow("check failing") << "cd" << "301" << "later" << false << "quick_check" << 0 << false << ""
                                       << 0 << "Fehler R_10" << true;
        QTest::newRow("cancel during the run")
            << "cd" << "301" << "later" << false << "" << 6 << false << "" << 0 << "abgebrochen" << true;
    }
    void ablauf()
    {
        QFETCH(QString, variante);
        QFETCH(QString, code);
        QFETCH(QString, kal);
        QFETCH(bool, altesLayout);
        QFETCH(QString, fehlerTeil);
        QFETCH(int, abbruchBei);
        QFETCH(bool, ok);
        QFETCH(QString, pfad);
        QFETCH(int, grund);
        QFETCH(QString, meldung);
        QFETCH(bool, sicherung);

        if (altesLayout)
            live->execute(QStringLiteral("ALTER TABLE System DROP COLUMN Version"));

        UpdateCD cd;
        cd.code = code;
        if (kal == QLatin1String("later"))
            cd.kalibriertBis = QDate(2028, 6, 30);
        else if (kal == QLatin1String("same"))
            cd.kalibriertBis = QDate(2026, 6, 30);
        else if (kal == QLatin1String("older"))
            cd.kalibriertBis = QDate(2025, 6, 30);
        else if (kal == QLatin1String("two")) {
            cd.kalibriertBis = QDate(2028, 6, 30);
            cd.kalibrierZeilen = 2;
        } else if (kal == QLatin1String("nodate"))
            cd.kalibriertBis = QDate();
        cd.hebelarmZeilen = 2;
        if (variante == QLatin1String("version3"))
            cd.version = 3;
        if (variante == QLatin1String("ohneJa"))
            cd.ja = false;
        const QString disc = env->pfad(kUpdateNeuDatei);
        fnc_UpdateCDErstellen(disc, cd, schemaSchritte());
        QString quelle = kUpdateNeuDatei;
        if (variante == QLatin1String("fremd")) {
            QFile f(disc);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write("Kunden;PLZ;Ort\n");
        } else if (variante == QLatin1String("kaputt")) {
            QByteArray b = bytes(disc);
            for (int i = 200; i < b.size(); i += 7)
                b[i] = char(0xA5);
            QFile f(disc);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(b);
        } else if (variante == QLatin1String("utf16")) {
            QFile::remove(disc);
            auto d = Datenbank::open(disc, true);
            d->execute(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
            migrate(*d, schemaSchritte());
            d->execute(QStringLiteral("CREATE TABLE ToDo (Funktion TEXT, ja INTEGER)"));
            d->execute(QStringLiteral("INSERT INTO ToDo VALUES ('301', -1)"));
        } else if (variante == QLatin1String("live")) {
            quelle = livePfad();
        } else if (variante == QLatin1String("symlink") || variante == QLatin1String("hardlink")) {
            QFile::remove(disc);
            const QByteArray von = QFile::encodeName(livePfad()), nach = QFile::encodeName(disc);
            QCOMPARE(variante == QLatin1String("symlink") ? ::symlink(von.constData(), nach.constData())
                                                          : ::link(von.constData(), nach.constData()),
                     0);
        } else if (variante == QLatin1String("sicherung")) {
            QVERIFY(QFile::copy(livePfad(), env->pfad(QStringLiteral("Kopie.mdb"))));
            quelle = env->pfad(QStringLiteral("Kopie.mdb"));
        } else if (variante == QLatin1String("ziel")) {
            QVERIFY(QFile::rename(disc, env->pfad(kUpdateLeerDatei)));
            quelle = kUpdateLeerDatei;
        } else if (variante == QLatin1String("neuer")) {
            auto d = Datenbank::open(disc);
            d->setUserVersion(neueste() + 1);
        } else if (variante == QLatin1String("fehlt")) {
            quelle = QStringLiteral("nirgends.mdb");
        } else if (variante == QLatin1String("ohneTabelle")) {
            auto d = Datenbank::open(disc);
            d->execute(QStringLiteral("DROP TABLE Kunden"));
        } else if (variante == QLatin1String("umbenannt")) {
            auto d = Datenbank::open(disc);
            d->execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
            d->execute(QStringLiteral("ALTER TABLE Kunden RENAME TO Kundschaft"));
        } else if (variante == QLatin1String("ohneSpalte")) {
            auto d = Datenbank::open(disc);
            // An older disc's layout: no view reads the column yet.
            const Recordset views = d->openSnapshot(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"));
            for (const auto& z : views.rows())
                d->execute(QStringLiteral("DROP VIEW \"%1\"").arg(z[0].toString()));
            // ... nor an index.
            const Recordset indizes = d->openSnapshot(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Kunden' AND sql IS NOT NULL"));
            for (const auto& z : indizes.rows())
                d->execute(QStringLiteral("DROP INDEX \"%1\"").arg(z[0].toString()));
            d->execute(QStringLiteral("ALTER TABLE Kunden DROP COLUMN Straße"));
        } else if (variante == QLatin1String("kalOhneSpalte")) {
            auto d = Datenbank::open(disc);
            d->execute(QStringLiteral("ALTER TABLE Normalkalibrierdaten_neu RENAME COLUMN kalibriertBis TO gueltigBis"));
        } else if (variante == QLatin1String("nurLesen")) {
            QFile::setPermissions(disc, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        } else if (variante == QLatin1String("ohneSicherung")) {
            fnc_SicherungScheitertTest(true);
        }
        if (!fehlerTeil.isEmpty())
            live->failStatementsContaining(fehlerTeil, 3000);

        // A left-over new file from an earlier run is no part of this one.
        const QByteArray zielVorher = bytes(env->pfad(kUpdateLeerDatei));
        if (variante != QLatin1String("ziel")) {
            QFile alt(env->pfad(kUpdateLeerDatei + QStringLiteral("-journal")));
            alt.open(QIODevice::WriteOnly);
            alt.write("stale");
            alt.close();
        }

        // A pending update of an earlier run is no part of this one either.
        gDatenbankUpdate = -1;
        gDatenbankUpdateStand = "alt";
        const QByteArray vorher = bytes(livePfad());
        UpdateLauf lauf{env->pfad(), quelle, kHeute, {}};
        int schritte = 0;
        lauf.fortschritt = [&](int s, int, const QString&) {
            schritte = s;
            return abbruchBei == 0 || s < abbruchBei;
        };
        UpdateBericht bericht;
        const bool fertig = fnc_UpdateAusführen(*live, lauf, &bericht);
        live->failStatementsContaining(QString());

        const QString gefragt = alleMeldungen(env->msg());
        QCOMPARE(fertig, ok);
        QCOMPARE(bytes(livePfad()), vorher);
        QCOMPARE(gDatenbankUpdate, ok ? -1 : 0);
        QVERIFY2(!QFileInfo::exists(env->pfad(kUpdateLeerDatei + QStringLiteral("-journal"))), "journal left");
        if (variante == QLatin1String("ziel"))   // the chosen file stays as it was
            QCOMPARE(bytes(env->pfad(kUpdateLeerDatei)), zielVorher);
        else
            QCOMPARE(QFileInfo::exists(env->pfad(kUpdateLeerDatei)), ok);
        QCOMPARE(live->scalar(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'neu'")).toInt(), 0);
        QCOMPARE(sicherungen(env->pfad()).size(), qsizetype(sicherung ? 1 : 0));
        if (!ok) {
            QVERIFY(gDatenbankUpdateStand.isEmpty());
            QVERIFY2(gefragt.contains(meldung), qPrintable(gefragt));
            return;
        }
        QCOMPARE(bericht.pfad, pfad);
        QCOMPARE(int(bericht.grund), grund);
        const bool neueKal = grund == int(KalibrierGrund::Neuer);
        QCOMPARE(bericht.neueKalibrierung, neueKal);
        QVERIFY(schritte > 10);

        // The last word says what came of the calibration and of the bands.
        using K = MeldungWartung;
        const K kalZeile = neueKal ? K::ErgebnisKalNeu
            : grund == int(KalibrierGrund::Gleich) ? K::ErgebnisKalGleich
            : grund == int(KalibrierGrund::Älter)  ? K::ErgebnisKalÄlter
            : grund == int(KalibrierGrund::Keine)  ? K::ErgebnisKalKeine
                                                   : K::ErgebnisKalUnklar;
        const QStringList kalArgs = neueKal ? QStringList{QStringLiteral("CD-4711"), QStringLiteral("30.06.2028")}
            : grund == int(KalibrierGrund::Gleich) ? QStringList{QStringLiteral("30.06.2026")}
            : grund == int(KalibrierGrund::Älter)  ? QStringList{QStringLiteral("30.06.2025"), QStringLiteral("30.06.2026")}
                                                   : QStringList{};
        // A live System without Version: the layout test reports R_07 first,
        // and the update goes on by path 203.
        QCOMPARE(env->msg().count(), altesLayout ? 2 : 1);
        if (altesLayout) {
            QVERIFY2(env->msg().asked().front().prompt.startsWith(QStringLiteral("Mitteilung R_07 - ")),
                     qPrintable(env->msg().asked().front().prompt));
            QCOMPARE(env->msg().asked().front().title, QStringLiteral("Mitteilung!"));
        }
        QCOMPARE(env->msg().last().title, QStringLiteral("Datenbank-Update"));
        QCOMPARE(env->msg().last().prompt,
                 meldungsText(meldungsZeile(K::UpdateErgebnis), 1,
                              {meldungsText(meldungsZeile(kalZeile), 1, kalArgs),
                               meldungsText(meldungsZeile(K::ErgebnisBänderBleiben), 1,
                                            {QStringLiteral("3"), QStringLiteral("1")})}));

        QVERIFY(QFile::permissions(env->pfad(kUpdateLeerDatei)) & QFile::WriteOwner);
        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        QCOMPARE(neu->userVersion(), neueste());
        QCOMPARE(schemaText(*neu), frischesSchema());
        // Every table the path carries ends with exactly the live rows.
        const QStringList& tabellen = pfad == QLatin1String("203") ? fnc_Pfad203Tabellen() : fnc_Pfad301Tabellen();
        for (const QString& t : tabellen) {
            if (!live->hasTable(t) || (t == QLatin1String("Rezeptnamen") && pfad == QLatin1String("203")))
                continue;
            const QStringList sp = live->columnNames(t);
            QVERIFY2(zeilen(*neu, t, sp) == zeilen(*live, t, sp), qPrintable(t));
        }
        if (pfad == QLatin1String("203")) {
            QCOMPARE(zeilen(*neu, QStringLiteral("Rezeptnamen"),
                            {QStringLiteral("RezName"), QStringLiteral("Toleranz"), QStringLiteral("ToleranzID")}),
                     QStringList({QStringLiteral("text:'Drei'|text:'Toleranz 3%'|integer:2"),
                                  QStringLiteral("text:'Med'|text:'medizinische Geräte'|integer:1"),
                                  QStringLiteral("text:'Ohne'|text:'stationäre Trainingsgeräte'|integer:2")}));
            // System and the tolerances are the disc's.
            QCOMPARE(neu->scalar(QStringLiteral("SELECT Firmenname FROM System")).toString(),
                     QStringLiteral("Ergometer-Kalibrierdienst"));
            QCOMPARE(neu->scalar(QStringLiteral("SELECT count(*) FROM Toleranzen")).toInt(), 0);
        }
        // The calibration: the live rows, and the disc's as the current one
        // only when it is newer.
        const QStringList nkSp{QStringLiteral("NK_ID"), QStringLiteral("SerienNr"), QStringLiteral("kalibriertBis")};
        QStringList nkSoll = zeilen(*live, QStringLiteral("Normalkalibrierdaten"), nkSp);
        if (neueKal)
            nkSoll << QStringLiteral("integer:3|text:'CD-4711'|text:'2028-06-30'");
        QCOMPARE(zeilen(*neu, QStringLiteral("Normalkalibrierdaten"), nkSp), nkSoll);
        const QStringList hkSp{QStringLiteral("ID"), QStringLiteral("Prüfer"), QStringLiteral("NK_ID")};
        QStringList hkSoll = zeilen(*live, QStringLiteral("Hebelarmkalibrierung"), hkSp);
        if (neueKal)
            hkSoll << QStringLiteral("integer:4|text:'CD'|integer:3") << QStringLiteral("integer:5|text:'CD'|integer:3");
        QCOMPARE(zeilen(*neu, QStringLiteral("Hebelarmkalibrierung"), hkSp), hkSoll);
        // A disc without bands leaves the live ones.
        for (const QString& t : {QStringLiteral("MU_Leistung"), QStringLiteral("MU_Drehzahl")})
            QCOMPARE(zeilen(*neu, t, live->columnNames(t)), zeilen(*live, t, live->columnNames(t)));
    }

    // Altered discs, each made from a valid one. None of them changes, drops
    // or adds a live row, a type or a schema object in the new file: every
    // carried table equals the live rows by named columns and types, the
    // schema equals a freshly built one, and what is stored afterwards is
    // stored as written. The bands are the disc's when it brings any, else
    // the live ones.
    void discs_data()
    {
        QTest::addColumn<QString>("eingriff");
        QTest::addColumn<int>("bänder");
        QTest::addColumn<QString>("refusal");   // empty: the update completes
        QTest::newRow("valid disc") << "" << 0 << "";
        QTest::newRow("valid disc with bands") << "" << 2 << "";
        QTest::newRow("trigger deleting protocols") << "triggerProtokoll" << 0 << "";
        QTest::newRow("trigger ignoring every other measured row") << "triggerIgnore" << 0 << "";
        QTest::newRow("trigger setting IST_P_tamrix") << "triggerIstP" << 0 << "";
        QTest::newRow("trigger on Messwerte_temp") << "triggerTemp" << 2 << "";
        QTest::newRow("trigger on the lever-arm records") << "triggerHebel" << 0 << "";
        QTest::newRow("UNIQUE(Protokollid) ON CONFLICT IGNORE on Messwerte") << "uniqueMesswerte" << 0 << "";
        QTest::newRow("UNIQUE(Ort) ON CONFLICT REPLACE on Kunden") << "uniqueOrt" << 0 << "";
        QTest::newRow("unique index on Messwerte") << "uniqueIndex" << 0 << "";
        QTest::newRow("text columns NUMERIC, PLZ REAL") << "typen" << 0 << "";
        QTest::newRow("Messwerte with two columns swapped") << "reihenfolge" << 0 << "";
        QTest::newRow("a foreign table") << "fremdeTabelle" << 2 << "";
        QTest::newRow("bands as a view") << "bandView" << 0 << "Tabelle 'MU_Leistung'";
        QTest::newRow("Bericht1 as a view") << "berichtView" << 0 << "Tabelle 'Bericht1'";
    }
    void discs()
    {
        QFETCH(QString, eingriff);
        QFETCH(int, bänder);
        QFETCH(QString, refusal);
        UpdateCD cd;
        cd.kalibriertBis = QDate(2028, 6, 30);
        cd.hebelarmZeilen = 2;
        cd.bänder = bänder;
        const QString disc = env->pfad(kUpdateNeuDatei);
        fnc_UpdateCDErstellen(disc, cd, schemaSchritte());
        {
            auto d = Datenbank::open(disc);
            cdVerändern(*d, eingriff);
        }
        const QByteArray vorher = bytes(livePfad());
        UpdateBericht bericht;
        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}, &bericht);
        const QString gefragt = alleMeldungen(env->msg());
        QCOMPARE(bytes(livePfad()), vorher);
        QCOMPARE(fertig, refusal.isEmpty());
        if (!fertig) {
            QVERIFY2(gefragt.contains(refusal), qPrintable(gefragt));
            QCOMPARE(gDatenbankUpdate, 0);
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
            QVERIFY(sicherungen(env->pfad()).isEmpty());
            return;
        }
        QVERIFY2(gefragt.contains(bänder ? QStringLiteral("die Bänder der Update-CD werden übernommen (%1 Leistungs-, %1 "
                                                          "Drehzahlbänder)").arg(bänder)
                                         : QStringLiteral("keine Bänder; die bisherigen bleiben (3 Leistungs-, 1 "
                                                          "Drehzahlbänder)")),
                 qPrintable(gefragt));
        QVERIFY(bericht.neueKalibrierung);

        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        QCOMPARE(schemaText(*neu), frischesSchema());
        QStringList getragen = fnc_Pfad301Tabellen();
        for (const QString& t : getragen) {
            if (!live->hasTable(t))
                continue;
            const QStringList sp = live->columnNames(t);
            QVERIFY2(zeilen(*neu, t, sp) == zeilen(*live, t, sp), qPrintable(t));
        }
        QCOMPARE(neu->scalar(QStringLiteral("SELECT count(*) FROM Messwerte")).toInt(), 13);
        QCOMPARE(neu->scalar(QStringLiteral("SELECT count(*) FROM Kunden")).toInt(), 7);
        // The live lever-arm records and the disc's two after them.
        QCOMPARE(neu->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt(), 5);
        for (const QString& t : {QStringLiteral("MU_Leistung"), QStringLiteral("MU_Drehzahl")}) {
            const QStringList sp{QStringLiteral("ID"), QStringLiteral("Bis"), QStringLiteral("MU")};
            if (bänder) {
                auto d = Datenbank::openReadOnly(disc);
                QCOMPARE(zeilen(*neu, t, sp), zeilen(*d, t, sp));
            } else {
                QCOMPARE(zeilen(*neu, t, sp), zeilen(*live, t, sp));
            }
        }
        // What is stored later is stored as written.
        neu->execute(QStringLiteral("INSERT INTO Messwerte_temp (Protokollid, Prüfschritt, IST_P_tamrix) VALUES (77, '1', '99,9')"));
        QCOMPARE(zeilen(*neu, QStringLiteral("Messwerte_temp"), {QStringLiteral("IST_P_tamrix")}).filter(QStringLiteral("99")),
                 QStringList{QStringLiteral("text:'99,9'")});
    }

    // Refused before anything is written, not even the backup: a leftover of
    // an earlier swap (it would stop this update's swap at exit), a live file
    // that cannot be written (the swap would put a writable file in its
    // place), and a left-over new file of an earlier run (or its journal)
    // that cannot be removed (here a folder under its name).
    void vorDemSchreibenAbgewiesen_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");
        // R_09 with the row of a file that cannot be removed, naming the new
        // file in the folder %1.
        auto nichtLöschbar = [](int sprache) {
            return (sprache == 1 ? QStringLiteral("Mitteilung R_09 -  75 ") : QStringLiteral("ERROR R_09 -  75 "))
                + meldungsText(meldungsZeile(MeldungWartung::DateiNichtLöschbar), sprache,
                               {QStringLiteral("%1/") + kUpdateLeerDatei});
        };
        QTest::newRow("leftover ToDelete.mdb")
            << "rest" << 1
            << "Mitteilung R_14 - Im Ordner %1 liegt noch die Datei ToDelete.mdb von einem früheren Datenbank-Update (die Datenbank vor "
               "jenem Update).\rDas Update kann nicht ausgeführt werden, solange sie dort liegt. Bitte starten Sie "
               "das Programm neu oder wenden Sie sich an die Hotline!";
        const QString nurLesen = QStringLiteral(
            "Mitteilung R_13 - Die Datenbank Tamrix408.mdb ist schreibgeschützt (Datei oder Ordner).\rDas Update "
            "kann nicht ausgeführt werden!");
        QTest::newRow("leftover ToDelete.mdb as a dangling link")
            << "link" << 1
            << "Mitteilung R_14 - Im Ordner %1 liegt noch die Datei ToDelete.mdb von einem früheren Datenbank-Update (die Datenbank vor "
               "jenem Update).\rDas Update kann nicht ausgeführt werden, solange sie dort liegt. Bitte starten Sie "
               "das Programm neu oder wenden Sie sich an die Hotline!";
        QTest::newRow("read-only live file") << "datei" << 1 << nurLesen;
        QTest::newRow("read-only folder") << "ordner" << 1 << nurLesen;
        QTest::newRow("leftover, in English")
            << "rest" << 2
            << "ERROR R_14 - The folder %1 still holds the file ToDelete.mdb of an earlier database update (the "
               "database as it was before that update).\rThe update can not be carried out while it is there. "
               "Restart the program or contact the hotline for help, please!";
        QTest::newRow("read-only live file, in English")
            << "datei" << 2
            << "ERROR R_13 - The database Tamrix408.mdb is read-only (file or folder).\rThe update can not be carried "
               "out!";
        QTest::newRow("left-over new file that cannot be removed") << "leer" << 1 << nichtLöschbar(1);
        QTest::newRow("left-over journal of the new file that cannot be removed") << "leerJournal" << 1 << nichtLöschbar(1);
        QTest::newRow("left-over new file that cannot be removed, in English") << "leer" << 2 << nichtLöschbar(2);
    }
    void vorDemSchreibenAbgewiesen()
    {
        OHNE_ROOT_AUSFUEHREN();
        QFETCH(QString, fall);
        QFETCH(int, sprache);
        QFETCH(QString, meldung);
        gSprache = sprache;
        discErstellen(env->pfad(kUpdateNeuDatei));
        if (fall == QLatin1String("rest")) {
            QFile f(env->pfad(kUpdateLöschDatei));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Reste");
        } else if (fall == QLatin1String("link")) {
            QVERIFY(QFile::link(env->pfad(QStringLiteral("nirgends.mdb")), env->pfad(kUpdateLöschDatei)));
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLöschDatei)));
        } else if (fall.startsWith(QLatin1String("leer"))) {
            QVERIFY(QDir().mkdir(env->pfad(kUpdateLeerDatei + (fall == QLatin1String("leerJournal") ? "-journal" : ""))));
        }
        const QString ziel = fall == QLatin1String("datei") ? livePfad() : env->pfad();
        const QFileDevice::Permissions rechte = QFile::permissions(ziel);
        auto zurück = qScopeGuard([&] { QFile::setPermissions(ziel, rechte); });
        if (fall == QLatin1String("datei") || fall == QLatin1String("ordner")) {
            gDatenbank = nullptr;
            live->Close();
            live.reset();
            QVERIFY(QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            live = Datenbank::open(livePfad());
            gDatenbank = live.get();
        }
        const QStringList dateienVorher = QDir(env->pfad()).entryList(QDir::Files);
        const QByteArray vorher = bytes(livePfad());
        QVERIFY(!fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}));
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, meldung.arg(QDir::toNativeSeparators(env->pfad())));
        QCOMPARE(env->msg().last().title, sprache == 1 ? QStringLiteral("Mitteilung!") : QStringLiteral("Attention!"));
        QCOMPARE(gDatenbankUpdate, 0);
        QCOMPARE(bytes(livePfad()), vorher);
        QCOMPARE(QDir(env->pfad()).entryList(QDir::Files), dateienVorher);
    }

    // What lies where the update database should be is named: a folder, a
    // FIFO (never opened: reading it would wait for a writer), a device.
    // The FIFO has a writer at its other end during the test: opened all the
    // same, it gives bytes that are no database, not a wait without end.
    void keineDateiAlsQuelle_data()
    {
        QTest::addColumn<QString>("was");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");   // %1 the path
        QTest::newRow("a folder") << "ordner" << 1 << "Mitteilung R_09 -  75 %1 ist ein Ordner, keine Datei.";
        QTest::newRow("a FIFO") << "fifo" << 1 << "Mitteilung R_09 -  75 %1 ist eine benannte Pipe (FIFO), keine Datei.";
        QTest::newRow("a device") << "geraet" << 1 << "Mitteilung R_09 -  75 %1 ist ein Gerät, keine Datei.";
        QTest::newRow("a folder, in English") << "ordner" << 2 << "ERROR R_09 -  75 %1 is a folder, not a file.";
        QTest::newRow("a FIFO, in English") << "fifo" << 2 << "ERROR R_09 -  75 %1 is a named pipe (FIFO), not a file.";
        QTest::newRow("a device, in English") << "geraet" << 2 << "ERROR R_09 -  75 %1 is a device, not a file.";
        QTest::newRow("nothing") << "nichts" << 1 << "Mitteilung R_09 -  53 Datei nicht gefunden: %1";
    }
    void keineDateiAlsQuelle()
    {
        QFETCH(QString, was);
        QFETCH(int, sprache);
        QFETCH(QString, meldung);
        gSprache = sprache;
        const QString quelle = env->pfad(kUpdateNeuDatei);
        std::optional<FifoSchreiber> gegenüber;
        if (was == QLatin1String("ordner")) {
            QVERIFY(QDir().mkpath(quelle));
        } else if (was == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(quelle).constData(), 0600), 0);
            gegenüber.emplace(quelle, QByteArrayLiteral("no database"));
        } else if (was == QLatin1String("geraet")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), quelle));
        }
        const QByteArray vorher = bytes(livePfad());
        QVERIFY(!fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}));
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt, meldung.arg(quelle));
        QCOMPARE(bytes(livePfad()), vorher);
        QVERIFY(sicherungen(env->pfad()).isEmpty());
        QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
    }

    // The layout test: System with Version is the newer layout; without
    // System the older one, silently; a System without Version is the older
    // one after the report R_07, in the window's language.
    void layoutTest_data()
    {
        QTest::addColumn<QString>("änderung");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("neuer");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("titel");
        QTest::newRow("System with Version") << "" << 1 << true << "" << "";
        QTest::newRow("no System") << "DROP TABLE System" << 1 << false << "" << "";
        QTest::newRow("System without Version, German")
            << "ALTER TABLE System DROP COLUMN Version" << 1 << false << "Mitteilung R_07 - " << "Mitteilung!";
        QTest::newRow("System without Version, English")
            << "ALTER TABLE System DROP COLUMN Version" << 2 << false << "ERROR R_07 - " << "Attention!";
        QTest::newRow("System without Version, language 3")
            << "ALTER TABLE System DROP COLUMN Version" << 3 << false << "" << "";
    }
    void layoutTest()
    {
        QFETCH(QString, änderung);
        QFETCH(int, sprache);
        QFETCH(bool, neuer);
        QFETCH(QString, meldung);
        QFETCH(QString, titel);
        if (!änderung.isEmpty())
            live->execute(änderung);
        gSprache = sprache;
        QCOMPARE(fnc_TableSystemExists(*live), neuer);
        if (meldung.isEmpty()) {
            QCOMPARE(env->msg().count(), 0);
            return;
        }
        QCOMPARE(env->msg().count(), 1);
        QVERIFY2(env->msg().last().prompt.startsWith(meldung), qPrintable(env->msg().last().prompt));
        QCOMPARE(env->msg().last().title, titel);
        QCOMPARE(mb::icon(env->msg().last().style), int(mb::Critical));
    }

    // A live file raised by the schema steps from an older layout has some
    // columns in other places than a fresh file: the update carries each
    // value into the column of its name.
    void liveSpaltenfolge_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("spalte");
        QTest::newRow("Messwerte, Soll_n last") << "Messwerte" << "Soll_n";
        QTest::newRow("Kunden, PLZ last") << "Kunden" << "PLZ";
        QTest::newRow("Protokoll, KundenID last") << "Protokoll" << "KundenID";
    }
    void liveSpaltenfolge()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, spalte);
        const QStringList vorher = live->columnNames(tabelle);
        const QStringList werteVorher = zeilen(*live, tabelle, vorher);
        spalteZuletzt(*live, tabelle, spalte);
        QCOMPARE(live->columnNames(tabelle).last(), spalte);
        QVERIFY(live->columnNames(tabelle) != vorher);
        QCOMPARE(zeilen(*live, tabelle, vorher), werteVorher);

        discErstellen(env->pfad(kUpdateNeuDatei));
        QVERIFY2(fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}),
                 qPrintable(alleMeldungen(env->msg())));
        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        QCOMPARE(neu->columnNames(tabelle), vorher);
        QCOMPARE(zeilen(*neu, tabelle, vorher), werteVorher);
        for (const QString& t : fnc_Pfad301Tabellen()) {
            if (!live->hasTable(t))
                continue;
            const QStringList sp = live->columnNames(t);
            QVERIFY2(zeilen(*neu, t, sp) == zeilen(*live, t, sp), qPrintable(t));
        }
    }

    // Every table of the schema is either carried by the update or named as
    // the disc's own, so a table added later cannot slip through unnoticed.
    void jedeTabelleGetragen()
    {
        auto db = Datenbank::open(env->pfad(QStringLiteral("frisch.mdb")), true);
        fnc_SchemaAnwenden(*db);
        QStringList getragen = fnc_Pfad301Tabellen();
        getragen << fnc_KalibrierTabellen();
        for (const QString& t : db->tableNames())
            QVERIFY2(getragen.contains(t) || fnc_UpdateTabellenDerCD().contains(t),
                     qPrintable(t + QStringLiteral(": neither carried by the update nor named as the disc's")));
        // Path 203 carries no table of the program that path 301 does not.
        for (const QString& t : fnc_Pfad203Tabellen())
            QVERIFY2(fnc_Pfad301Tabellen().contains(t), qPrintable(t));
    }

    // Archiving in the file that went live after an update from a disc whose
    // measured-value tables have their columns in another order: every value
    // stays in its column.
    void archivierenNachUpdate()
    {
        UpdateCD cd;
        fnc_UpdateCDErstellen(env->pfad(kUpdateNeuDatei), cd, schemaSchritte());
        {
            auto d = Datenbank::open(env->pfad(kUpdateNeuDatei));
            cdVerändern(*d, QStringLiteral("reihenfolge"));
            QVERIFY(d->columnNames(QStringLiteral("Messwerte_temp")).indexOf(QStringLiteral("Soll_P"))
                    < d->columnNames(QStringLiteral("Messwerte_temp")).indexOf(QStringLiteral("Soll_n")));
        }
        QVERIFY(fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}));
        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        neu->execute(QStringLiteral("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName) VALUES (90, 'neu')"));
        neu->execute(QStringLiteral("INSERT INTO Messwerte_temp (Protokollid, Prüfschritt, Soll_n, Soll_P, IST_n_tamrix,"
                                    " IST_P_tamrix) VALUES (90, '1', '60', '150', '60,2', '149,5')"));
        fnc_ArchiveProtokoll(*neu, 90);
        QCOMPARE(zeilen(*neu, QStringLiteral("Messwerte"),
                        {QStringLiteral("Soll_n"), QStringLiteral("Soll_P"), QStringLiteral("IST_n_tamrix"),
                         QStringLiteral("IST_P_tamrix")})
                     .filter(QStringLiteral("'149,5'")),
                 QStringList{QStringLiteral("text:'60'|text:'150'|text:'60,2'|text:'149,5'")});
        QCOMPARE(neu->scalar(QStringLiteral("SELECT count(*) FROM Messwerte_temp")).toInt(), 1);   // the live row
    }
};

QTEST_GUILESS_MAIN(TestUpdateAblauf)
#include "tst_update_ablauf.moc"
