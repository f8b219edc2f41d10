// The database update from an update disc, without its window: discs of every
// kind to their outcome (path, calibration, refusal, rollback), each with the
// live file unchanged byte for byte; altered discs (triggers, constraints,
// types, column order, views, foreign tables, bands) that must not reach the
// new file; junk values in the disc's own rows and calibration dates that
// cannot be; refusals before anything is written (a leftover of an earlier
// swap, a read-only live file); the check before the commit; the tables
// carried against the schema; backup names under three locales and an
// interrupted backup; the swap after a change of the live file; archiving in
// the new file.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "measurement/urteil.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "reports/berichte.h"
#include "shell/dbconnection.h"
#include "texts/meldungen_maintenance.h"
#include "shell/desktoplogic.h"
#include "shell/schema.h"
#include "support/fifoschreiber.h"
#include "support/ohneroot.h"
#include "support/testsupport.h"
#include "support/updatecd.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QtTest>

namespace {

const QDate kHeute(2026, 12, 13);

// Faults planted in the new database (attached as "neu") before its check.
// Two rows with the same key in a unique index (entered while the index was
// declared without UNIQUE).
const char* const kDoppelterSchlüssel =
    "PRAGMA writable_schema = ON;"
    " UPDATE neu.sqlite_master SET sql = replace(sql, 'CREATE UNIQUE INDEX', 'CREATE INDEX')"
    " WHERE name = 'Rezeptnamen_RezName';"
    " PRAGMA writable_schema = RESET;"
    " INSERT INTO neu.Rezeptnamen (RezeptID, RezName, ToleranzID, Toleranz) VALUES (99, 'Med', 1, 'x');"
    " PRAGMA writable_schema = ON;"
    " UPDATE neu.sqlite_master SET sql = replace(sql, 'CREATE INDEX', 'CREATE UNIQUE INDEX')"
    " WHERE name = 'Rezeptnamen_RezName';"
    " PRAGMA writable_schema = RESET";
// Two tables of the disc on one page of the file (Bericht4's own page is lost).
const char* const kZweiTabellenEineSeite =
    "PRAGMA writable_schema = ON;"
    " UPDATE neu.sqlite_master SET rootpage = (SELECT rootpage FROM neu.sqlite_master WHERE name = 'Bericht3')"
    " WHERE name = 'Bericht4';"
    " PRAGMA writable_schema = RESET";

QByteArray bytes(const QString& pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Every row of a table, columns by name in the given order, each value with
// its storage type, sorted.
QStringList zeilen(Datenbank& db, const QString& tabelle, const QStringList& spalten)
{
    QStringList q;
    for (const QString& s : spalten)
        q << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(s);
    const auto rs = db.openSnapshot(QStringLiteral("SELECT %1 FROM \"%2\"").arg(q.join(QStringLiteral(" || '|' || ")), tabelle));
    QStringList r;
    for (const auto& z : rs.rows())
        r << z[0].toString();
    r.sort();
    return r;
}

// The schema of a file: every object with its definition, sorted.
QStringList schemaText(Datenbank& db)
{
    const auto rs = db.openSnapshot(QStringLiteral("SELECT type || '|' || name || '|' || tbl_name || '|' || "
                                                   "ifnull(sql, '') FROM sqlite_master"));
    QStringList r;
    for (const auto& z : rs.rows())
        r << z[0].toString();
    r.sort();
    return r;
}

// The live database: a row in every table, two calibrations of the working
// standard (the current one valid until 30 June 2026) with their lever-arm
// records, recipes with the old tolerance texts.
void liveFüllen(Datenbank& db)
{
    Transaktion t(db);
    const QStringList eigene{QStringLiteral("Normalkalibrierdaten"), QStringLiteral("Hebelarmkalibrierung"),
                             QStringLiteral("Rezeptnamen")};
    int n = 0;
    for (const QString& tabelle : db.tableNames()) {
        ++n;
        if (eigene.contains(tabelle))
            continue;
        const auto info = db.openSnapshot(QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"),
                                          {tabelle});
        QStringList namen, platz;
        Params werte;
        for (const auto& z : info.rows()) {
            namen << QLatin1Char('"') + z[0].toString() + QLatin1Char('"');
            platz << QStringLiteral("?");
            const QString typ = z[1].toString().toUpper();
            werte.push_back(typ.contains(QLatin1String("INT")) ? QVariant(4000 + n)
                            : typ.contains(QLatin1String("REAL")) ? QVariant(2.5 + n)
                                                                  : QVariant(QStringLiteral("live %1").arg(tabelle)));
        }
        db.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                       .arg(tabelle, namen.join(QLatin1Char(',')), platz.join(QLatin1Char(','))),
                   werte);
    }
    const QString nk = QStringLiteral("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr, Normal, kalibriertVon,"
                                      " kalibriertBis, Offset, Gain_R, Gain_L, VK1_R, VK1_L, HebelarmNr,"
                                      " GrenzwStreubreite, AnzahlStreu) VALUES (?1, 'LIVE-1', 'Normal', ?2, ?3,"
                                      " 0.1, 1.1, 1.2, 1.0, 1.0, 'HA-1', 0.04, 8)");
    db.execute(nk, {1, QStringLiteral("2022-07-01"), QStringLiteral("2024-06-30")});
    db.execute(nk, {2, QStringLiteral("2024-07-01"), QStringLiteral("2026-06-30")});
    const QString hk = QStringLiteral("INSERT INTO Hebelarmkalibrierung (ID, Prüfer, Prdatum, Erdschwere, Rechts, Links,"
                                      " Streu_R, Streu_L, NK_ID) VALUES (?1, 'Inspektor', ?2, 9.81, 50.1, 50.2,"
                                      " 0.02, 0.03, ?3)");
    db.execute(hk, {1, QStringLiteral("2023-01-10 09:00:00"), 1});
    db.execute(hk, {2, QStringLiteral("2025-01-10 09:00:00"), 2});
    db.execute(hk, {3, QStringLiteral("2025-07-10 09:00:00"), 2});
    // Customers sharing a town, protocols with several steps each, three
    // power bands and one speed band.
    const QString k = QStringLiteral("INSERT INTO Kunden (KundenID, Name, Straße, PLZ, Ort) VALUES (?1, ?2, 'Weg 1', ?3, ?4)");
    for (int i = 1; i <= 6; ++i)
        db.execute(k, {i, QStringLiteral("Kunde %1").arg(i), QStringLiteral("%1").arg(10000 + i),
                       i <= 3 ? QStringLiteral("Ulm") : QStringLiteral("Ort %1").arg(i)});
    const QString p = QStringLiteral("INSERT INTO Protokoll (ProtokollID, ProtokollName, KundenID, ErstellDatum) VALUES (?1, 'P', ?2, '2025-03-01')");
    const QString m = QStringLiteral("INSERT INTO Messwerte (Protokollid, Prüfschritt, Soll_n, Soll_P, IST_n_tamrix, IST_P_tamrix,"
                                     " MU_Proz) VALUES (?1, ?2, ?3, ?4, '60,1', ?5, 1.5)");
    for (int id = 1; id <= 4; ++id) {
        db.execute(p, {id, id});
        for (int schritt = 1; schritt <= 3; ++schritt)
            db.execute(m, {id, QString::number(schritt), QStringLiteral("50"), QString::number(25 * schritt),
                           QStringLiteral("%1,5").arg(25 * schritt)});
    }
    const QString mu = QStringLiteral("INSERT INTO MU_Leistung (ID, Bis, MU) VALUES (?1, ?2, ?3)");
    db.execute(mu, {1, 50.0, 2.0});
    db.execute(mu, {2, 400.0, 0.8});
    const QString rz = QStringLiteral("INSERT INTO Rezeptnamen (RezeptID, RezName, ToleranzID, Toleranz) VALUES (?1, ?2, 7, ?3)");
    db.execute(rz, {1, QStringLiteral("Med"), QStringLiteral("medizinische Geräte")});
    db.execute(rz, {2, QStringLiteral("Ohne"), QStringLiteral("ohne Toleranz")});
    db.execute(rz, {3, QStringLiteral("Drei"), QStringLiteral("Toleranz 3%")});
    t.commit();
}

int neueste() { return schemaSchritte().back().version; }

// The update disc of most cases at `pfad`: the program's schema, its
// calibration valid to 30.06.2028.
void discErstellen(const QString& pfad)
{
    UpdateCD cd;
    cd.kalibriertBis = QDate(2028, 6, 30);
    fnc_UpdateCDErstellen(pfad, cd, schemaSchritte());
}

QStringList frischesSchema()
{
    auto db = Datenbank::open(QStringLiteral(":memory:"), true);
    fnc_SchemaAnwenden(*db);
    return schemaText(*db);
}

// Builds a table of the disc anew from its own definition, changed by
// `ändern` (the rows go along by name).
void umbauen(Datenbank& d, const QString& tabelle, const std::function<QString(QString)>& ändern)
{
    QString sql = d.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"), {tabelle})
                      .toString();
    sql = ändern(sql.replace(QRegularExpression(QStringLiteral("^CREATE TABLE [^(]*\\(")),
                             QStringLiteral("CREATE TABLE umbau (")));
    d.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    d.execute(sql);
    QStringList gemeinsam;
    const QStringList neu = d.columnNames(QStringLiteral("umbau"));
    for (const QString& s : d.columnNames(tabelle))
        if (neu.contains(s))
            gemeinsam << QLatin1Char('"') + s + QLatin1Char('"');
    d.execute(QStringLiteral("INSERT INTO umbau (%1) SELECT %1 FROM \"%2\"").arg(gemeinsam.join(QLatin1Char(',')), tabelle));
    d.execute(QStringLiteral("DROP TABLE \"%1\"").arg(tabelle));
    d.execute(QStringLiteral("ALTER TABLE umbau RENAME TO \"%1\"").arg(tabelle));
}

QString ohneSchluss(const QString& sql) { return sql.left(sql.lastIndexOf(QLatin1Char(')'))); }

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


// Changes one value of a disc's table, in the row counted from 1 in key
// order; without a column, empties the table.
void cdWertSetzen(const QString& disc, const QString& tabelle, const QString& spalte, int zeile, const QString& wert)
{
    auto d = Datenbank::open(disc);
    if (spalte.isEmpty()) {
        d->execute(QStringLiteral("DELETE FROM \"%1\"").arg(tabelle));
        return;
    }
    d->execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = %3 WHERE rowid = (SELECT rowid FROM \"%1\" ORDER BY rowid "
                              "LIMIT 1 OFFSET %4)")
                   .arg(tabelle, spalte, wert)
                   .arg(zeile - 1));
}

// What the program reads of a file at its start and in a verdict works: the
// working standard, the last lever-arm calibration, power steps in each band
// and above them, and a speed step.
void startUndUrteil(Datenbank& db)
{
    try {
        QVERIFY(fnc_NormalkalibrierdatenLaden(db));
        QVERIFY(fnc_HebelarmkalibrierungLaden(db));
        const auto leistung = fnc_LeseMUBänder(db, QStringLiteral("MU_Leistung"));
        const auto drehzahl = fnc_LeseMUBänder(db, QStringLiteral("MU_Drehzahl"));
        const Toleranzwerte t{5, 3, 2};
        for (const char* soll : {"40", "150", "300", "5000"}) {
            const QString p = QString::fromLatin1(soll);
            fnc_UrteileSchritt({QStringLiteral("Leistungsmessung"), QStringLiteral("60"), p, QStringLiteral("60"), p,
                                QStringLiteral("60")},
                               t, leistung, drehzahl);
        }
        fnc_UrteileSchritt({QStringLiteral("Drehzahlmessung"), QStringLiteral("80"), QStringLiteral("0"),
                            QStringLiteral("81,5"), QStringLiteral("0"), QStringLiteral("80")},
                           t, leistung, drehzahl);
    } catch (const AppError& e) {
        QFAIL(qPrintable(QStringLiteral("%1 %2").arg(e.nummer()).arg(e.beschreibung())));
    }
}

QString alleMeldungen(ScriptedMessages& m)
{
    QStringList r;
    for (const auto& p : m.asked())
        r << p.title + QStringLiteral(": ") + p.prompt;
    return r.join(QLatin1Char('\n'));
}

QStringList sicherungen(const QString& ordner)
{
    return QDir(ordner).entryList({QStringLiteral("Tamrix408_??_??_????*.mdb")}, QDir::Files);
}

}  // namespace

class TestUpdate : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;
    std::unique_ptr<Datenbank> live;

    QString livePfad() const { return env->pfad(kUpdateLiveDatei); }

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        live = Datenbank::open(livePfad(), true);
        fnc_SchemaAnwenden(*live);
        liveFüllen(*live);
        gDatenbank = live.get();
        gSprache = 1;
        gDatenbankUpdate = 0;
        gDatenbankUpdateStand.clear();
        fnc_UpdateSchemaSetzen(&schemaSchritte);
        // Numbers and dates in the messages as a German workstation writes them.
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        env->msg().clear();
    }
    void cleanup()
    {
        fnc_ResetRegionalLocale();
        fnc_SicherungScheitertTest(false);
        fnc_SicherungSchrittTest({});
        fnc_UpdateVorPrüfungTest({});
        gDatenbank = nullptr;
        if (live)
            live->Close();
        live.reset();
        env.reset();
    }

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

    // Junk in the disc's own rows: every value the program reads as a number
    // must be one, every date a date, bands ascend above 0 with uncertainties
    // from 0 to 100. A bad row refuses the disc before anything is written
    // (no backup, no new file, the live file byte for byte as it was), and
    // the message names the table, column and row. What is taken leaves a
    // file whose start and verdicts work. A kind of bands the disc lacks
    // keeps the live bands of that kind.
    void cdWerte_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("spalte");   // empty: the table emptied
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("wert");     // SQL
        QTest::addColumn<QString>("gezeigt");  // the value as the refusal shows it; taken: a part of the last word
        QTest::addColumn<QString>("erwartet"); // what the refusal expects; empty: taken

        auto nein = [](const char* name, const char* t, const char* sp, int z, const char* w, const char* gezeigt,
                       const char* erwartet) { QTest::newRow(name) << t << sp << z << w << gezeigt << erwartet; };
        auto ja = [](const char* name, const char* t, const char* sp, int z, const char* w, const char* teil) {
            QTest::newRow(name) << t << sp << z << w << teil << "";
        };
        const char* nk = "Normalkalibrierdaten_neu";
        const char* offsetBereich = "eine Zahl von 0 bis 1677721,5";
        const char* gainBereich = "eine Zahl von -1677721,5 bis 1677721,5";
        const char* streuBereich = "eine Zahl von 0 bis 110070";
        nein("calibration Offset NULL", nk, "Offset", 1, "NULL", "leer (NULL)", offsetBereich);
        nein("calibration Offset text", nk, "Offset", 1, "'fünf'", "'fünf'", offsetBereich);
        nein("calibration Gain_R decimal-comma text", nk, "Gain_R", 1, "'1,25'", "'1,25'", gainBereich);
        nein("calibration Gain_L blob", nk, "Gain_L", 1, "x'0102'", "Binärdaten (2 Bytes)", gainBereich);
        nein("calibration VK1_R negative", nk, "VK1_R", 1, "-1", "-1", "eine Zahl von 0,0001 bis 6,5535");
        nein("calibration VK1_L huge", nk, "VK1_L", 1, "1e999", "inf", "eine Zahl von 0,0001 bis 6,5535");
        nein("calibration GrenzwStreubreite negative", nk, "GrenzwStreubreite", 1, "-0.01", "-0,01", streuBereich);
        nein("calibration AnzahlStreu huge", nk, "AnzahlStreu", 1, "100000", "100000",
             "eine ganze Zahl von 1 bis 32767");
        nein("calibration AnzahlStreu with a fraction", nk, "AnzahlStreu", 1, "7.5", "7,5",
             "eine ganze Zahl von 1 bis 32767");
        nein("calibration AnzahlStreu text", nk, "AnzahlStreu", 1, "'zehn'", "'zehn'", "eine ganze Zahl von 1 bis 32767");
        nein("calibration SerienNr NULL", nk, "SerienNr", 1, "NULL", "leer (NULL)", "ein Text");
        nein("calibration Normal blob", nk, "Normal", 1, "x'4e6f726d616c'", "Binärdaten (6 Bytes)", "ein Text");
        nein("calibration kalibriertVon not a date", nk, "kalibriertVon", 1, "'gestern'", "'gestern'", "ein Datum");
        // The ranges the rig and the correction can take: a sample's range
        // for the zero, a difference of two samples for the gains, up to
        // the largest spread a sample set can show for the spread limit;
        // each bound itself is taken.
        const char* neu = "CD-4711, gültig bis 30.06.2028";
        nein("calibration Offset negative", nk, "Offset", 1, "-3.5", "-3,5", offsetBereich);
        ja("calibration Offset 0", nk, "Offset", 1, "0", neu);
        ja("calibration Offset at the largest sample", nk, "Offset", 1, "1677721.5", neu);
        nein("calibration Offset above the largest sample", nk, "Offset", 1, "1677721.6", "1677721,6", offsetBereich);
        nein("calibration Offset 1e9", nk, "Offset", 1, "1e9", "1000000000", offsetBereich);
        nein("calibration Offset 1e308", nk, "Offset", 1, "1e308", "1e+308", offsetBereich);
        ja("calibration Gain_R at the lowest difference", nk, "Gain_R", 1, "-1677721.5", neu);
        ja("calibration Gain_L at the highest difference", nk, "Gain_L", 1, "1677721.5", neu);
        nein("calibration Gain_R below", nk, "Gain_R", 1, "-1677721.6", "-1677721,6", gainBereich);
        nein("calibration Gain_L 1e9", nk, "Gain_L", 1, "1e9", "1000000000", gainBereich);
        nein("calibration Gain_R -1e308", nk, "Gain_R", 1, "-1e308", "-1e+308", gainBereich);
        ja("calibration GrenzwStreubreite 0", nk, "GrenzwStreubreite", 1, "0", neu);
        ja("calibration GrenzwStreubreite at the largest spread", nk, "GrenzwStreubreite", 1, "110070", neu);
        nein("calibration GrenzwStreubreite above it", nk, "GrenzwStreubreite", 1, "110070.001", "110070,001",
             streuBereich);
        nein("calibration GrenzwStreubreite 1e308", nk, "GrenzwStreubreite", 1, "1e308", "1e+308", streuBereich);
        // The values just outside each bound are refused, those on it and
        // just inside taken.
        const char* vk1Bereich = "eine Zahl von 0,0001 bis 6,5535";
        const char* anzahlBereich = "eine ganze Zahl von 1 bis 32767";
        nein("calibration VK1_R 0", nk, "VK1_R", 1, "0", "0", vk1Bereich);
        nein("calibration VK1_R just above its upper bound", nk, "VK1_R", 1, "6.5536", "6,5536", vk1Bereich);
        nein("calibration VK1_L just below its lower bound", nk, "VK1_L", 1, "0.0000999", "0,0000999", vk1Bereich);
        nein("calibration AnzahlStreu 0", nk, "AnzahlStreu", 1, "0", "0", anzahlBereich);
        nein("calibration AnzahlStreu just above its upper bound", nk, "AnzahlStreu", 1, "32768", "32768",
             anzahlBereich);
        ja("calibration AnzahlStreu 1", nk, "AnzahlStreu", 1, "1", neu);
        nein("calibration Gain_L just above the highest difference", nk, "Gain_L", 1, "1677721.6", "1677721,6",
             gainBereich);
        nein("calibration Offset just below 0", nk, "Offset", 1, "-0.1", "-0,1", offsetBereich);
        ja("calibration Offset just inside its upper bound", nk, "Offset", 1, "1677721.4", neu);
        ja("calibration VK1_R just inside its upper bound", nk, "VK1_R", 1, "6.5534", neu);
        nein("calibration GrenzwStreubreite just above it", nk, "GrenzwStreubreite", 1, "110070.1", "110070,1",
             streuBereich);
        // No infinite number, in the columns without an upper bound either.
        nein("calibration Offset infinite", nk, "Offset", 1, "1e999", "inf", offsetBereich);
        nein("calibration Gain_R minus infinite", nk, "Gain_R", 1, "-1e999", "-inf", gainBereich);
        nein("calibration GrenzwStreubreite infinite", nk, "GrenzwStreubreite", 1, "1e999", "inf", streuBereich);
        nein("calibration AnzahlStreu infinite", nk, "AnzahlStreu", 1, "1e999", "inf", anzahlBereich);
        // The upper bounds of the other rules are taken as well.
        ja("calibration VK1_R at its upper bound", nk, "VK1_R", 1, "6.5535", neu);
        ja("calibration VK1_L at its lower bound", nk, "VK1_L", 1, "0.0001", neu);
        ja("calibration AnzahlStreu at its upper bound", nk, "AnzahlStreu", 1, "32767", neu);
        ja("calibration kalibriertBis empty: kept", nk, "kalibriertBis", 1, "''",
           "die Kalibrierung der Update-CD ist nicht eindeutig (mehrere Zeilen oder ohne Datum); die aktuelle bleibt");
        nein("lever arm Prdatum empty", "Hebelarmkalibrierung", "Prdatum", 1, "''", "''", "ein Datum");
        ja("calibration Gain_R whole", nk, "Gain_R", 1, "2", "CD-4711, gültig bis 30.06.2028");
        ja("calibration SerienNr a number: taken as its text", nk, "SerienNr", 1, "4711", "4711, gültig bis 30.06.2028");
        const char* hk = "Hebelarmkalibrierung";
        nein("lever arm Prdatum NULL", hk, "Prdatum", 1, "NULL", "leer (NULL)", "ein Datum");
        nein("lever arm Prdatum not a date", hk, "Prdatum", 2, "'31.02.2025'", "'31.02.2025'", "ein Datum");
        nein("lever arm Prdatum a day number", hk, "Prdatum", 2, "45000", "'45000'", "ein Datum");
        nein("lever arm Prdatum with a signed year", hk, "Prdatum", 1, "'30.06.+203'", "'30.06.+203'", "ein Datum");
        nein("lever arm Rechts text", hk, "Rechts", 1, "'fünfzig'", "'fünfzig'", "eine Zahl");
        nein("lever arm Streu_R negative", hk, "Streu_R", 2, "-0.5", "-0,5", "eine Zahl ab 0");
        nein("lever arm Erdschwere 0", hk, "Erdschwere", 1, "0", "0", "eine Zahl über 0");
        nein("lever arm Rechts infinite", hk, "Rechts", 1, "1e999", "inf", "eine Zahl");
        nein("lever arm Links minus infinite", hk, "Links", 2, "-1e999", "-inf", "eine Zahl");
        nein("lever arm Erdschwere infinite", hk, "Erdschwere", 1, "1e999", "inf", "eine Zahl über 0");
        nein("lever arm Streu_L infinite", hk, "Streu_L", 2, "1e999", "inf", "eine Zahl ab 0");
        nein("lever arm Streu_R just below 0", hk, "Streu_R", 1, "-0.001", "-0,001", "eine Zahl ab 0");
        ja("lever arm Streu_R 0", hk, "Streu_R", 1, "0", neu);
        ja("lever arm Rechts 1e300", hk, "Rechts", 1, "1e300", neu);
        const char* ml = "MU_Leistung";
        nein("power band MU NULL", ml, "MU", 2, "NULL", "leer (NULL)", "eine Zahl von 0 bis 100");
        nein("power band MU text", ml, "MU", 1, "'fünf'", "'fünf'", "eine Zahl von 0 bis 100");
        nein("power band MU decimal-comma text", ml, "MU", 1, "'0,5'", "'0,5'", "eine Zahl von 0 bis 100");
        nein("power band MU blob", ml, "MU", 2, "x'00'", "Binärdaten (1 Bytes)", "eine Zahl von 0 bis 100");
        nein("power band MU negative", ml, "MU", 1, "-0.5", "-0,5", "eine Zahl von 0 bis 100");
        nein("power band MU huge", ml, "MU", 2, "1e6", "1000000", "eine Zahl von 0 bis 100");
        ja("power band MU at its upper bound", ml, "MU", 1, "100", "die Bänder der Update-CD werden übernommen (2 "
                                                                  "Leistungs-, 2 Drehzahlbänder)");
        nein("power band Bis NULL", ml, "Bis", 1, "NULL", "leer (NULL)", "eine Zahl über 0");
        nein("power band Bis 0", ml, "Bis", 1, "0", "0", "eine Zahl über 0");
        nein("power bands unordered", ml, "Bis", 2, "50", "50", "eine Obergrenze über der der Zeile davor (100)");
        nein("power bands with the same bound", ml, "Bis", 2, "100", "100",
             "eine Obergrenze über der der Zeile davor (100)");
        nein("power band MU just above 100", ml, "MU", 1, "100.1", "100,1", "eine Zahl von 0 bis 100");
        nein("power band MU infinite", ml, "MU", 1, "1e999", "inf", "eine Zahl von 0 bis 100");
        nein("power band Bis infinite", ml, "Bis", 2, "1e999", "inf", "eine Zahl über 0");
        ja("power band MU 0", ml, "MU", 2, "0", "die Bänder der Update-CD werden übernommen (2 Leistungs-, 2 "
                                                 "Drehzahlbänder)");
        ja("power band Bis huge", ml, "Bis", 2, "1e300", "die Bänder der Update-CD werden übernommen (2 Leistungs-, 2 "
                                                        "Drehzahlbänder)");
        const char* md = "MU_Drehzahl";
        nein("speed band MU decimal-comma text", md, "MU", 2, "'1,5'", "'1,5'", "eine Zahl von 0 bis 100");
        nein("speed band Bis negative", md, "Bis", 1, "-100", "-100", "eine Zahl über 0");
        nein("speed band Bis text", md, "Bis", 2, "'viel'", "'viel'", "eine Zahl über 0");
        nein("speed band Bis infinite", md, "Bis", 2, "1e999", "inf", "eine Zahl über 0");
        nein("speed band MU minus infinite", md, "MU", 1, "-1e999", "-inf", "eine Zahl von 0 bis 100");
        nein("speed bands unordered", md, "Bis", 2, "50", "50", "eine Obergrenze über der der Zeile davor (100)");
        nein("speed bands with the same bound", md, "Bis", 2, "100", "100",
             "eine Obergrenze über der der Zeile davor (100)");
        ja("power bands only", md, "", 0, "", "die Leistungsbänder der Update-CD werden übernommen (2); die Update-CD "
                                            "bringt keine Drehzahlbänder, die bisherigen bleiben (1).");
        ja("speed bands only", ml, "", 0, "", "die Update-CD bringt keine Leistungsbänder, die bisherigen bleiben (3); "
                                             "die Drehzahlbänder der Update-CD werden übernommen (2).");
        // The disc's settings row is taken on path 203 only (its refusals
        // there: pfadeNehmenIhreTabellen); this disc takes path 301.
        ja("settings KalEinlaufMin text, path 301", "System", "KalEinlaufMin", 1, "'zehn'", neu);
        ja("settings Sprache NULL, path 301", "System", "Sprache", 1, "NULL", neu);
        ja("settings Einlzeit2 NULL", "System", "Einlzeit2", 1, "NULL", "CD-4711, gültig bis 30.06.2028");
    }
    void cdWerte()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, spalte);
        QFETCH(int, zeile);
        QFETCH(QString, wert);
        QFETCH(QString, gezeigt);
        QFETCH(QString, erwartet);
        UpdateCD cd;
        cd.kalibriertBis = QDate(2028, 6, 30);
        cd.hebelarmZeilen = 2;
        cd.bänder = 2;
        const QString disc = env->pfad(kUpdateNeuDatei);
        fnc_UpdateCDErstellen(disc, cd, schemaSchritte());
        if (spalte == QLatin1String("SerienNr")) {
            // A disc whose column has no type holds a number as a number.
            auto d = Datenbank::open(disc);
            umbauen(*d, tabelle, [](QString s) { return s.replace(QStringLiteral("SerienNr TEXT"), QStringLiteral("SerienNr")); });
        }
        cdWertSetzen(disc, tabelle, spalte, zeile, wert);
        if (spalte == QLatin1String("SerienNr") && wert == QLatin1String("4711")) {
            auto d = Datenbank::openReadOnly(disc);
            QCOMPARE(d->scalar(QStringLiteral("SELECT typeof(SerienNr) FROM Normalkalibrierdaten_neu")).toString(),
                     QStringLiteral("integer"));
        }
        const QStringList dateienVorher = QDir(env->pfad()).entryList(QDir::Files);
        const QByteArray vorher = bytes(livePfad());

        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}});
        const QString gefragt = alleMeldungen(env->msg());
        QCOMPARE(bytes(livePfad()), vorher);
        QCOMPARE(fertig, erwartet.isEmpty());
        if (!fertig) {
            QCOMPARE(env->msg().count(), 1);
            QCOMPARE(env->msg().last().title, QStringLiteral("Mitteilung!"));
            QCOMPARE(env->msg().last().prompt,
                     QStringLiteral("Mitteilung R_11 - Die Update-Datenbank Tamrix408_neu.mdb enthält in der Tabelle '%1', Spalte '%2', "
                                    "Zeile %3 den Wert %4; erwartet: %5.\rDas Update kann nicht ausgeführt werden!")
                         .arg(tabelle, spalte, QString::number(zeile), gezeigt, erwartet));
            QCOMPARE(gDatenbankUpdate, 0);
            QCOMPARE(QDir(env->pfad()).entryList(QDir::Files), dateienVorher);   // no backup, no new file
            return;
        }
        QVERIFY2(gefragt.contains(gezeigt), qPrintable(gefragt));
        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        startUndUrteil(*neu);
        if (spalte == QLatin1String("SerienNr"))
            QCOMPARE(neu->scalar(QStringLiteral("SELECT typeof(SerienNr) || ':' || SerienNr FROM Normalkalibrierdaten "
                                                "ORDER BY NK_ID DESC LIMIT 1"))
                         .toString(),
                     QStringLiteral("text:4711"));
        // A kind of bands the disc does not bring stays as the live file has it.
        const QStringList sp{QStringLiteral("ID"), QStringLiteral("Bis"), QStringLiteral("MU")};
        if (spalte.isEmpty())
            QCOMPARE(zeilen(*neu, tabelle, sp), zeilen(*live, tabelle, sp));
    }

    // A calibration date that cannot be one refuses the disc: a validity
    // ending before its start, more than ten years ahead, or no date. The
    // current standard stays, and a sound disc after the refused one is
    // taken. An older calibration is kept with its message.
    void kalibrierDatum_data()
    {
        QTest::addColumn<QString>("bis");       // kalibriertBis as stored on the disc
        QTest::addColumn<QString>("von");       // kalibriertVon; empty: as the disc has it (2027-06-30)
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");   // the refusal; empty: taken or kept
        QTest::addColumn<int>("grund");         // when not refused
        QTest::addColumn<QString>("danach");    // a sound disc's date, run after the refused one
        const int neu = int(KalibrierGrund::Neuer), älter = int(KalibrierGrund::Älter);
        const QString zuWeit = QStringLiteral(
            "Mitteilung R_12 - Die Update-Datenbank Tamrix408_neu.mdb bringt eine Kalibrierung des Normals (CD-4711), "
            "die gültig bis %1 sein soll; das liegt mehr als zehn Jahre nach heute (13.12.2026). So kann keine Kalibrierung gültig "
            "sein.\rDas Update kann nicht ausgeführt werden, die aktuelle Kalibrierung bleibt in Gebrauch!");
        QTest::newRow("a year ahead: taken") << "2027-12-13" << "" << 1 << "" << neu << "";
        QTest::newRow("ten years ahead to the day: taken") << "2036-12-13" << "" << 1 << "" << neu << "";
        QTest::newRow("as dd.MM.yyyy: taken") << "30.06.2031" << "" << 1 << "" << neu << "";
        QTest::newRow("ten years and a day ahead: refused")
            << "2036-12-14" << "" << 1 << zuWeit.arg(QStringLiteral("14.12.2036")) << 0 << "";
        QTest::newRow("2099: refused, then 2031 taken")
            << "2099-12-31" << "" << 1 << zuWeit.arg(QStringLiteral("31.12.2099")) << 0 << "2031-06-30";
        QTest::newRow("2099 in English")
            << "2099-12-31" << "" << 2
            << "ERROR R_12 - The update database Tamrix408_neu.mdb brings a calibration of the working standard (CD-4711) said to "
               "be valid until 31.12.2099; that is more than ten years after today (13.12.2026). No calibration can "
               "be valid like that.\rThe update can not be carried out, the current calibration stays in use!"
            << 0 << "";
        QTest::newRow("older: kept") << "2025-06-30" << "2024-07-01" << 1 << "" << älter << "";
        QTest::newRow("ending on its start day: taken") << "2027-06-30" << "2027-06-30" << 1 << "" << neu << "";
        // A year is digits only: a sign makes no date.
        const QString keinDatum = QStringLiteral(
            "Mitteilung R_11 - Die Update-Datenbank Tamrix408_neu.mdb enthält in der Tabelle "
            "'Normalkalibrierdaten_neu', Spalte '%1', Zeile 1 den Wert '%2'; erwartet: ein Datum.\rDas Update kann "
            "nicht ausgeführt werden!");
        QTest::newRow("30.06.+203: refused, then 2031 taken")
            << "30.06.+203" << "" << 1 << keinDatum.arg(QStringLiteral("kalibriertBis"), QStringLiteral("30.06.+203"))
            << 0 << "2031-06-30";
        QTest::newRow("calibrated from 16.6.-991: refused")
            << "2028-06-30" << "16.6.-991" << 1
            << keinDatum.arg(QStringLiteral("kalibriertVon"), QStringLiteral("16.6.-991")) << 0 << "";
        QTest::newRow("31.02.2031: refused, then 2031 taken")
            << "31.02.2031" << "" << 1
            << "Mitteilung R_11 - Die Update-Datenbank Tamrix408_neu.mdb enthält in der Tabelle "
               "'Normalkalibrierdaten_neu', Spalte "
               "'kalibriertBis', Zeile 1 den Wert '31.02.2031'; erwartet: ein Datum.\rDas Update kann nicht "
               "ausgeführt werden!"
            << 0 << "2031-06-30";
        QTest::newRow("31.02.2031 in English")
            << "31.02.2031" << "" << 2
            << "ERROR R_11 - The update database Tamrix408_neu.mdb holds the value '31.02.2031' in the table "
               "'Normalkalibrierdaten_neu', column 'kalibriertBis', row 1; expected: a date.\rThe update can not be "
               "carried out!"
            << 0 << "";
        QTest::newRow("ending before its start: refused")
            << "2027-06-30" << "2028-01-01" << 1
            << "Mitteilung R_12 - Die Update-Datenbank Tamrix408_neu.mdb bringt eine Kalibrierung des Normals "
               "(CD-4711), die gültig bis 30.06.2027 sein soll; das liegt vor ihrem Beginn (kalibriert von 01.01.2028). So kann keine "
               "Kalibrierung gültig sein.\rDas Update kann nicht ausgeführt werden, die aktuelle Kalibrierung bleibt "
               "in Gebrauch!"
            << 0 << "";
    }
    void kalibrierDatum()
    {
        QFETCH(QString, bis);
        QFETCH(QString, von);
        QFETCH(int, sprache);
        QFETCH(QString, meldung);
        QFETCH(int, grund);
        QFETCH(QString, danach);
        gSprache = sprache;
        const QString disc = env->pfad(kUpdateNeuDatei);
        UpdateCD cd;
        cd.kalibriertBis = QDate(2028, 6, 30);
        fnc_UpdateCDErstellen(disc, cd, schemaSchritte());
        cdWertSetzen(disc, QStringLiteral("Normalkalibrierdaten_neu"), QStringLiteral("kalibriertBis"), 1,
                     QLatin1Char('\'') + bis + QLatin1Char('\''));
        if (!von.isEmpty())
            cdWertSetzen(disc, QStringLiteral("Normalkalibrierdaten_neu"), QStringLiteral("kalibriertVon"), 1,
                         QLatin1Char('\'') + von + QLatin1Char('\''));
        const QByteArray vorher = bytes(livePfad());
        UpdateBericht bericht;
        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}, &bericht);
        QCOMPARE(bytes(livePfad()), vorher);
        QCOMPARE(env->msg().count(), 1);
        if (!meldung.isEmpty()) {
            QVERIFY(!fertig);
            QCOMPARE(env->msg().last().prompt, meldung);
            QCOMPARE(env->msg().last().title, sprache == 1 ? QStringLiteral("Mitteilung!") : QStringLiteral("Attention!"));
            QCOMPARE(gDatenbankUpdate, 0);
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
            QVERIFY(sicherungen(env->pfad()).isEmpty());
            if (danach.isEmpty())
                return;
            // The next sound disc is taken: the refused one left nothing behind.
            cd.kalibriertBis = QDate::fromString(danach, Qt::ISODate);
            fnc_UpdateCDErstellen(disc, cd, schemaSchritte());
            QVERIFY(fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}, &bericht));
            QCOMPARE(int(bericht.grund), int(KalibrierGrund::Neuer));
            bis = danach;
        } else {
            QVERIFY(fertig);
            QCOMPARE(int(bericht.grund), grund);
            if (grund == int(KalibrierGrund::Älter))
                QVERIFY2(env->msg().last().prompt.contains(QStringLiteral(
                             "Kalibrierung des Normals: die Kalibrierung der Update-CD (gültig bis 30.06.2025) ist "
                             "älter als die aktuelle (gültig bis 30.06.2026); die aktuelle bleibt.")),
                         qPrintable(env->msg().last().prompt));
        }
        // The current standard of the new file: the disc's when taken, else the live one.
        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        const QDate aktuell = leseDatum(
            neu->scalar(QStringLiteral("SELECT kalibriertBis FROM Normalkalibrierdaten ORDER BY NK_ID DESC LIMIT 1")));
        QCOMPARE(aktuell, grund == int(KalibrierGrund::Älter) ? QDate(2026, 6, 30) : leseDatum(bis));
        startUndUrteil(*neu);
    }

    // Refused before anything is written: a leftover of an earlier swap (it
    // would stop this update's swap at exit) and a live file that cannot be
    // written (the swap would put a writable file in its place).
    void vorDemSchreibenAbgewiesen_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");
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

    // A backup cut off (a kill, a power loss) at any point leaves the day's
    // name either empty or holding a whole copy, never a part; the next
    // backup takes the day's name and leaves no part behind.
    void sicherungUnterbrochen_data()
    {
        QTest::addColumn<QString>("wann");
        QTest::newRow("after the first page") << "erste";
        QTest::newRow("halfway") << "mitte";
        QTest::newRow("copied, not read back") << "kopiert";
        QTest::newRow("read back, not named") << "gelesen";
    }
    void sicherungUnterbrochen()
    {
        QFETCH(QString, wann);
        // Enough pages that the copy has a middle.
        live->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Füllung (x)"));
        live->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                                     " INSERT INTO Füllung SELECT randomblob(2000) FROM n"));
        const int seiten = live->scalar(QStringLiteral("PRAGMA page_count")).toInt();
        QVERIFY(seiten > 50);
        // The copy calls the seam after each page but the last, once copied
        // and once read back.
        const int halt = wann == QLatin1String("erste") ? 1
            : wann == QLatin1String("mitte")            ? seiten / 2
            : wann == QLatin1String("kopiert")          ? seiten
                                                        : seiten + 1;
        const pid_t kind = ::fork();
        if (kind == 0) {
            int n = 0;
            fnc_SicherungSchrittTest([&](const QString&) {
                if (++n == halt)
                    ::_exit(0);   // cut off: nothing is cleaned up
            });
            auto db = Datenbank::openReadOnly(livePfad());
            fnc_SecCopy(*db, env->pfad(), QDate(2026, 3, 4));
            ::_exit(1);
        }
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);

        auto ganz = [&](const QString& pfad) {
            auto kopie = Datenbank::openReadOnly(pfad);
            QCOMPARE(kopie->scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(kopie->tableNames(), live->tableNames());
            QCOMPARE(kopie->scalar(QStringLiteral("SELECT count(*) FROM Füllung")).toInt(), 200);
        };
        const QString tagesName = env->pfad(QStringLiteral("Tamrix408_04_03_2026.mdb"));
        const bool schonDa = QFileInfo::exists(tagesName);
        if (schonDa)
            ganz(tagesName);
        QString pfad;
        QVERIFY(fnc_SecCopy(*live, env->pfad(), QDate(2026, 3, 4), &pfad));
        QCOMPARE(pfad, schonDa ? env->pfad(QStringLiteral("Tamrix408_04_03_2026_1.mdb")) : tagesName);
        // Every file of a backup's name is a whole copy; no part is left.
        const QStringList alle = QDir(env->pfad()).entryList(QDir::Files).filter(QStringLiteral("Tamrix408_"));
        QCOMPARE(alle, sicherungen(env->pfad()));
        for (const QString& d : alle)
            ganz(env->pfad(d));
        QCOMPARE(env->msg().count(), 0);
    }

    // The check before the new file is marked ready: whatever makes the new
    // file differ from the live rows or from the program's schema, or leaves
    // it unsound, withdraws the whole update and names the table or object
    // (and what was found, where given); the flag stays 0, no new file is left.
    void pruefungVorDemCommit_data()
    {
        QTest::addColumn<QString>("eingriff");
        QTest::addColumn<QString>("objekt");
        QTest::addColumn<QString>("was");
        // An index whose entries no longer match its table (built over
        // another column under the index's own name): the rows, the counts
        // and the schema are as they should be; only the file's integrity
        // check sees it.
        QTest::newRow("an index out of line with its table")
            << "PRAGMA writable_schema = ON;"
               " UPDATE neu.sqlite_master SET sql = replace(sql, '(Protokollid)', '(Prüfschritt)')"
               " WHERE name = 'Messwerte_Protokollid';"
               " PRAGMA writable_schema = RESET;"
               " REINDEX neu.Messwerte_Protokollid;"
               " PRAGMA writable_schema = ON;"
               " UPDATE neu.sqlite_master SET sql = replace(sql, '(Prüfschritt)', '(Protokollid)')"
               " WHERE name = 'Messwerte_Protokollid';"
               " PRAGMA writable_schema = RESET"
            << "Messwerte" << "der Index Messwerte_Protokollid passt nicht zu seiner Tabelle";
        // A row whose key points to no row.
        QTest::newRow("a dangling key")
            << "CREATE TABLE neu.Kette (ID INTEGER PRIMARY KEY, Vorgaenger INTEGER REFERENCES Kette (ID));"
               " INSERT INTO neu.Kette (ID, Vorgaenger) VALUES (1, 2)"
            << "Kette" << "ein Verweis zeigt auf keine Zeile";
        // A text turned into a blob of the same bytes: only the storage type
        // differs.
        QTest::newRow("a value turned into a blob of the same bytes")
            << "UPDATE neu.Kunden SET Name = CAST(Name AS BLOB) WHERE KundenID = 1" << "Kunden"
            << "der Inhalt der Zeilen weicht ab";
        // Two rows with the same key in a unique index (entered while the
        // index was declared without UNIQUE).
        QTest::newRow("duplicate keys in a unique index")
            << kDoppelterSchlüssel << "Rezeptnamen"
            << "der eindeutige Index Rezeptnamen_RezName enthält einen Wert mehrfach";
        // Two tables of the disc on one page of the file (the second's own
        // page is lost): both are empty, so their rows, the counts and the
        // schema are as they should be; only the file's own check sees it.
        QTest::newRow("the file damaged: two tables on one page")
            << kZweiTabellenEineSeite << "Tamrix408_empty.mdb" << "die Datei ist beschädigt";
        // A lever-arm record after the live ones (the disc's calibration is
        // not taken over here, so none may follow them): the carried rows up
        // to the live keys are the live ones, only their number differs.
        QTest::newRow("a carried table: a row after the live keys")
            << "INSERT INTO neu.Hebelarmkalibrierung (ID, NK_ID) SELECT max(ID) + 1000, 1 FROM neu.Hebelarmkalibrierung"
            << "Hebelarmkalibrierung" << "Zeilen statt";
        // A table of the disc with a row the disc did not bring.
        QTest::newRow("a table of the disc: a row more")
            << "INSERT INTO neu.Bericht1 (ProtokollName) VALUES ('fremd')" << "Bericht1" << "1 Zeilen statt 0";
        QTest::newRow("a measured row gone") << "DELETE FROM neu.Messwerte WHERE rowid = (SELECT max(rowid) FROM neu.Messwerte)"
                                             << "Messwerte" << "";
        QTest::newRow("two values swapped") << "UPDATE neu.Messwerte SET Soll_P = Soll_n, Soll_n = Soll_P" << "Messwerte" << "";
        QTest::newRow("a key turned into text") << "UPDATE neu.Protokoll SET KundenID = CAST(KundenID AS TEXT) || 'x'"
                                                << "Protokoll" << "";
        QTest::newRow("a live calibration altered")
            << "UPDATE neu.Normalkalibrierdaten SET Offset = 0 WHERE NK_ID = 1" << "Normalkalibrierdaten" << "";
        QTest::newRow("a customer added") << "INSERT INTO neu.Kunden (Name) VALUES ('X')" << "Kunden" << "";
        QTest::newRow("a trigger") << "CREATE TRIGGER neu.fremd AFTER INSERT ON Messwerte_temp BEGIN SELECT 1; END"
                                   << "fremd" << "";
        QTest::newRow("an index") << "CREATE INDEX neu.Fremd_PLZ ON Kunden (PLZ)" << "Fremd_PLZ" << "";
        QTest::newRow("a table") << "CREATE TABLE neu.Fremd (a)" << "Fremd" << "";
        QTest::newRow("a view") << "CREATE VIEW neu.Sicht AS SELECT 1" << "Sicht" << "";
    }
    void pruefungVorDemCommit()
    {
        QFETCH(QString, eingriff);
        QFETCH(QString, objekt);
        QFETCH(QString, was);
        discErstellen(env->pfad(kUpdateNeuDatei));
        fnc_UpdateVorPrüfungTest([&](Datenbank& db) { db.execute(eingriff); });
        const QByteArray vorher = bytes(livePfad());
        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}});
        fnc_UpdateVorPrüfungTest({});
        QVERIFY(!fertig);
        QCOMPARE(bytes(livePfad()), vorher);
        QCOMPARE(gDatenbankUpdate, 0);
        QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().title, QStringLiteral("Datenbank-Update"));
        QVERIFY2(env->msg().last().prompt.startsWith(
                     QStringLiteral("Die neue Datenbank weicht bei '%1' von der laufenden ab").arg(objekt)),
                 qPrintable(env->msg().last().prompt));
        QVERIFY2(env->msg().last().prompt.contains(was), qPrintable(env->msg().last().prompt));
        QCOMPARE(live->scalar(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'neu'")).toInt(), 0);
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

    // The backup's name is built from the date whatever the locale; two more
    // runs on the same day count on.
    void sicherungsNamen_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("German") << "de_DE";
        QTest::newRow("English (US)") << "en_US";
        QTest::newRow("Finnish") << "fi_FI";
    }
    void sicherungsNamen()
    {
        QFETCH(QString, locale);
        const QLocale alt;
        QLocale::setDefault(QLocale(locale));
        QStringList namen;
        for (int i = 0; i < 3; ++i) {
            QString pfad;
            QVERIFY(fnc_SecCopy(*live, env->pfad(), QDate(2026, 3, 4), &pfad));
            namen << QFileInfo(pfad).fileName();
            auto kopie = Datenbank::openReadOnly(pfad);
            QCOMPARE(kopie->scalar(QStringLiteral("SELECT count(*) FROM Hebelarmkalibrierung")).toInt(), 3);
        }
        QLocale::setDefault(alt);
        QCOMPARE(namen, QStringList({QStringLiteral("Tamrix408_04_03_2026.mdb"), QStringLiteral("Tamrix408_04_03_2026_1.mdb"),
                                     QStringLiteral("Tamrix408_04_03_2026_2.mdb")}));
    }

    // Each table's values are checked only on the paths that take that
    // table from the disc: System and Toleranzen on path 203 (code 203 on a
    // live file without System.Version) only. Path 301 keeps the live rows,
    // so a junk row of the disc there refuses nothing.
    void pfadeNehmenIhreTabellen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("altesLayout");
        QTest::addColumn<QString>("tabelle");   // the disc's junk row
        QTest::addColumn<QString>("pfad");      // the path taken; empty: refused
        QTest::addColumn<QString>("meldung");   // the refusal's detail
        const char* tol = "Toleranzen";
        const char* sys = "System";
        const char* tolNull =
            "Tabelle 'Toleranzen', Spalte 'Prozent', Zeile 1 den Wert leer (NULL); erwartet: eine Zahl von 0 bis 20";
        const char* sysNull = "Tabelle 'System', Spalte 'Sprache', Zeile 1 den Wert leer (NULL); erwartet: eine ganze "
                              "Zahl von -32768 bis 32767";
        QTest::newRow("301, an all-NULL Toleranzen row: taken") << "301" << false << tol << "301" << "";
        QTest::newRow("302, an all-NULL Toleranzen row: taken") << "302" << false << tol << "301" << "";
        QTest::newRow("203 on a live file with Version, all-NULL Toleranzen row: taken")
            << "203" << false << tol << "301" << "";
        QTest::newRow("203 on the old layout, all-NULL Toleranzen row: refused") << "203" << true << tol << "" << tolNull;
        QTest::newRow("301, System.Sprache NULL: taken") << "301" << false << sys << "301" << "";
        QTest::newRow("203 on a live file with Version, System.Sprache NULL: taken")
            << "203" << false << sys << "301" << "";
        QTest::newRow("203 on the old layout, System.Sprache NULL: refused") << "203" << true << sys << "" << sysNull;
        QTest::newRow("203 on the old layout, sound rows: taken") << "203" << true << "" << "203" << "";
    }
    void pfadeNehmenIhreTabellen()
    {
        QFETCH(QString, code);
        QFETCH(bool, altesLayout);
        QFETCH(QString, tabelle);
        QFETCH(QString, pfad);
        QFETCH(QString, meldung);
        if (altesLayout)
            live->execute(QStringLiteral("ALTER TABLE System DROP COLUMN Version"));
        UpdateCD cd;
        cd.code = code;
        cd.kalibriertBis = QDate(2028, 6, 30);
        const QString disc = env->pfad(kUpdateNeuDatei);
        fnc_UpdateCDErstellen(disc, cd, schemaSchritte());
        {
            auto d = Datenbank::open(disc);
            if (tabelle == QLatin1String("Toleranzen"))
                d->execute(QStringLiteral("INSERT INTO Toleranzen (Bezeichnung) VALUES (NULL)"));
            else if (tabelle == QLatin1String("System"))
                d->execute(QStringLiteral("UPDATE System SET Sprache = NULL"));
        }
        const QByteArray vorher = bytes(livePfad());
        UpdateBericht bericht;
        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}, &bericht);
        QCOMPARE(bytes(livePfad()), vorher);
        const QString gefragt = alleMeldungen(env->msg());
        QVERIFY2(fertig == !pfad.isEmpty(), qPrintable(gefragt));
        // The old layout's System without Version: the layout test reports
        // R_07 before anything else.
        if (altesLayout)
            QVERIFY2(env->msg().asked().front().prompt.startsWith(QStringLiteral("Mitteilung R_07 - ")),
                     qPrintable(gefragt));
        if (!fertig) {
            QCOMPARE(env->msg().count(), altesLayout ? 2 : 1);
            QVERIFY2(env->msg().last().prompt.startsWith(QStringLiteral("Mitteilung R_11 - ")), qPrintable(gefragt));
            QVERIFY2(env->msg().last().prompt.contains(meldung), qPrintable(gefragt));
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
            return;
        }
        QCOMPARE(bericht.pfad, pfad);
        // Path 301: the live settings and tolerances, whatever the disc brought.
        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        for (const QString& t : {QStringLiteral("System"), QStringLiteral("Toleranzen")}) {
            const QStringList sp = live->columnNames(t);
            if (pfad == QLatin1String("301"))
                QVERIFY2(zeilen(*neu, t, sp) == zeilen(*live, t, sp), qPrintable(t));
        }
        startUndUrteil(*neu);
    }

    // The disc's tolerances and settings on path 203 (code 203 on a live
    // file without System.Version): a percent and a minimum in W from 0 to
    // 20, as the tolerance window takes them; a speed deviation from 0 up to
    // 32767,4, the largest the measuring window and the reports read as
    // their 16-bit whole number; no infinite number anywhere. What is taken
    // is read by the measuring window without an error.
    void werteAufPfad203_data()
    {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QString>("wert");       // SQL
        QTest::addColumn<QString>("gezeigt");    // the value as the refusal shows it
        QTest::addColumn<QString>("erwartet");   // what the refusal expects; empty: taken
        auto nein = [](const char* name, const char* t, const char* sp, const char* w, const char* gezeigt,
                       const char* erwartet) { QTest::newRow(name) << t << sp << w << gezeigt << erwartet; };
        auto ja = [](const char* name, const char* t, const char* sp, const char* w) {
            QTest::newRow(name) << t << sp << w << "" << "";
        };
        const char* tol = "Toleranzen";
        const char* prozent = "eine Zahl von 0 bis 20";
        const char* abw = "eine Zahl von 0 bis 32767,4";
        ja("Prozent 0", tol, "Prozent", "0");
        ja("Prozent 20", tol, "Prozent", "20");
        nein("Prozent just above 20", tol, "Prozent", "20.1", "20,1", prozent);
        nein("Prozent just below 0", tol, "Prozent", "-0.1", "-0,1", prozent);
        nein("Prozent 1e308", tol, "Prozent", "1e308", "1e+308", prozent);
        nein("Prozent infinite", tol, "Prozent", "1e999", "inf", prozent);
        ja("Watt 0", tol, "Watt", "0");
        ja("Watt 20", tol, "Watt", "20");
        nein("Watt just above 20", tol, "Watt", "20.1", "20,1", prozent);
        nein("Watt just below 0", tol, "Watt", "-0.1", "-0,1", prozent);
        nein("Watt 1e308", tol, "Watt", "1e308", "1e+308", prozent);
        nein("Watt minus infinite", tol, "Watt", "-1e999", "-inf", prozent);
        ja("GrenzAbw 0", tol, "GrenzAbw", "0");
        ja("GrenzAbw 32767", tol, "GrenzAbw", "32767");
        ja("GrenzAbw 32767,4", tol, "GrenzAbw", "32767.4");
        nein("GrenzAbw 32767,5", tol, "GrenzAbw", "32767.5", "32767,5", abw);
        nein("GrenzAbw 32768", tol, "GrenzAbw", "32768", "32768", abw);
        nein("GrenzAbw just below 0", tol, "GrenzAbw", "-0.1", "-0,1", abw);
        nein("GrenzAbw infinite", tol, "GrenzAbw", "1e999", "inf", abw);
        nein("settings Einlzeit2 infinite", "System", "Einlzeit2", "1e999", "inf", "eine Zahl");
        nein("settings EinlW minus infinite", "System", "EinlW", "-1e999", "-inf", "eine Zahl");
        nein("settings KalEinlaufMin infinite", "System", "KalEinlaufMin", "1e999", "inf",
             "eine ganze Zahl von -32768 bis 32767");
    }
    void werteAufPfad203()
    {
        QFETCH(QString, tabelle);
        QFETCH(QString, spalte);
        QFETCH(QString, wert);
        QFETCH(QString, gezeigt);
        QFETCH(QString, erwartet);
        live->execute(QStringLiteral("ALTER TABLE System DROP COLUMN Version"));
        UpdateCD cd;
        cd.code = QStringLiteral("203");
        cd.kalibriertBis = QDate(2028, 6, 30);
        const QString disc = env->pfad(kUpdateNeuDatei);
        fnc_UpdateCDErstellen(disc, cd, schemaSchritte());
        {
            auto d = Datenbank::open(disc);
            d->execute(QStringLiteral("INSERT INTO Toleranzen (Bezeichnung, Prozent, Watt, GrenzAbw, GKlasse, "
                                      "Messverfahren) VALUES ('Klasse A', 5, 3, 2, 'Medizinische Geräte', 'DIN')"));
        }
        cdWertSetzen(disc, tabelle, spalte, 1, wert);
        const QByteArray vorher = bytes(livePfad());
        UpdateBericht bericht;
        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}, &bericht);
        const QString gefragt = alleMeldungen(env->msg());
        QCOMPARE(bytes(livePfad()), vorher);
        QVERIFY2(fertig == erwartet.isEmpty(), qPrintable(gefragt));
        // The old layout's System without Version: R_07 comes first.
        QVERIFY2(env->msg().asked().front().prompt.startsWith(QStringLiteral("Mitteilung R_07 - ")), qPrintable(gefragt));
        if (!fertig) {
            QCOMPARE(env->msg().count(), 2);
            QCOMPARE(env->msg().last().prompt,
                     QStringLiteral("Mitteilung R_11 - Die Update-Datenbank Tamrix408_neu.mdb enthält in der Tabelle '%1', Spalte '%2', "
                                    "Zeile 1 den Wert %3; erwartet: %4.\rDas Update kann nicht ausgeführt werden!")
                         .arg(tabelle, spalte, gezeigt, erwartet));
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
            QCOMPARE(sicherungen(env->pfad()), QStringList());
            return;
        }
        QCOMPARE(bericht.pfad, QStringLiteral("203"));
        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        const int id = neu->scalar(QStringLiteral("SELECT ID FROM Toleranzen WHERE Bezeichnung = 'Klasse A'")).toInt();
        try {
            const auto t = fnc_MessToleranzLesen(*neu, id);
            QVERIFY(t.has_value());
            QCOMPARE(t->werte.grenzAbw, spalte == QLatin1String("GrenzAbw") ? int(std::lround(wert.toDouble())) : 2);
        } catch (const AppError& e) {
            QFAIL(qPrintable(QStringLiteral("%1 %2").arg(e.nummer()).arg(e.beschreibung())));
        }
        startUndUrteil(*neu);
    }

    // The backup never writes through a link. A link of a part's name, one
    // that leads nowhere too, is removed by the start's clean-up of parts and
    // by the backup, never what it leads to; a folder or a named pipe of that
    // name stays and the backup refused names it (R_02). A link of the day's
    // backup name keeps it: the backup takes the next name.
    void sicherungOhneVerweis_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("name");     // the planted entry, in the work folder
        QTest::addColumn<bool>("bleibt");      // the start's clean-up leaves it
        QTest::addColumn<QString>("meldung");  // the refusal's detail; empty: the backup is made
        QTest::addColumn<QString>("sicherung"); // the backup's name
        const char* teil = "Tamrix408_04_03_2026.mdb.tmp";
        const char* tag = "Tamrix408_04_03_2026.mdb";
        QTest::newRow("part: a link that leads nowhere") << "insLeere" << teil << false << "" << tag;
        QTest::newRow("part: a link to a file") << "aufDatei" << teil << false << "" << tag;
        QTest::newRow("part: a link to a folder") << "aufOrdner" << teil << false << "" << tag;
        QTest::newRow("part of another day: a link that leads nowhere")
            << "insLeere" << "Tamrix408_01_01_2020.mdb.tmp" << false << "" << tag;
        QTest::newRow("the part's journal: a link that leads nowhere")
            << "insLeere" << "Tamrix408_04_03_2026.mdb.tmp-journal" << false << "" << tag;
        QTest::newRow("part: a folder") << "ordner" << teil << true << "Tamrix408_04_03_2026.mdb.tmp: dort liegt ein Ordner"
                                        << "";
        QTest::newRow("part: a named pipe")
            << "fifo" << teil << true << "Tamrix408_04_03_2026.mdb.tmp: dort liegt keine gewöhnliche Datei" << "";
        QTest::newRow("the day's name: a link that leads nowhere")
            << "insLeere" << tag << true << "" << "Tamrix408_04_03_2026_1.mdb";
    }
    void sicherungOhneVerweis()
    {
        QFETCH(QString, fall);
        QFETCH(QString, name);
        QFETCH(bool, bleibt);
        QFETCH(QString, meldung);
        QFETCH(QString, sicherung);
        const QString eintrag = env->pfad(name);
        const QString ziel = env->pfad(QStringLiteral("woanders"));
        QVERIFY(QDir().mkpath(ziel));
        const QString zielDatei = ziel + QStringLiteral("/fremd.mdb");
        const QByteArray fremd("fremde Daten");
        if (fall == QLatin1String("aufDatei")) {
            QFile f(zielDatei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fremd);
        }
        const QByteArray e = QFile::encodeName(eintrag);
        if (fall == QLatin1String("insLeere") || fall == QLatin1String("aufDatei"))
            QCOMPARE(::symlink(QFile::encodeName(zielDatei).constData(), e.constData()), 0);
        else if (fall == QLatin1String("aufOrdner"))
            QCOMPARE(::symlink(QFile::encodeName(ziel).constData(), e.constData()), 0);
        else if (fall == QLatin1String("ordner"))
            QVERIFY(QDir().mkdir(eintrag));
        else if (fall == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(e.constData(), 0644), 0);
        auto daIst = [&] {
            struct stat st {};
            return ::lstat(e.constData(), &st) == 0;
        };
        // What lies where the links lead stays as it was.
        auto zielUnberührt = [&] {
            QCOMPARE(QDir(ziel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     fall == QLatin1String("aufDatei") ? QStringList{QStringLiteral("fremd.mdb")} : QStringList());
            if (fall == QLatin1String("aufDatei"))
                QCOMPARE(bytes(zielDatei), fremd);
        };

        // The start's clean-up of parts.
        fnc_TeilSicherungenEntfernen(env->pfad());
        QCOMPARE(daIst(), bleibt);
        zielUnberührt();

        // The backup, with the entry planted again.
        if (!daIst())
            QCOMPARE(::symlink(QFile::encodeName(zielDatei).constData(), e.constData()), 0);
        QString pfad;
        const bool gemacht = fnc_SecCopy(*live, env->pfad(), QDate(2026, 3, 4), &pfad);
        zielUnberührt();
        const QString gefragt = alleMeldungen(env->msg());
        QVERIFY2(gemacht == meldung.isEmpty(), qPrintable(gefragt));
        if (!gemacht) {
            QCOMPARE(env->msg().count(), 1);
            QVERIFY2(env->msg().last().prompt.startsWith(QStringLiteral("Mitteilung R_02 - ")), qPrintable(gefragt));
            QVERIFY2(env->msg().last().prompt.contains(env->pfad(meldung.section(QLatin1Char(':'), 0, 0))),
                     qPrintable(gefragt));
            QVERIFY2(env->msg().last().prompt.contains(meldung.section(QLatin1String(": "), 1)), qPrintable(gefragt));
            QVERIFY(daIst());   // named, not removed
            QCOMPARE(sicherungen(env->pfad()), QStringList());
            return;
        }
        QCOMPARE(env->msg().count(), 0);
        QCOMPARE(pfad, env->pfad(sicherung));
        QVERIFY(QFileInfo(pfad).isFile() && !QFileInfo(pfad).isSymLink());
        auto kopie = Datenbank::openReadOnly(pfad);
        QCOMPARE(kopie->scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(kopie->tableNames(), live->tableNames());
        // Nothing of the part's name is left, unless it was the day's name.
        QCOMPARE(daIst(), bleibt);
    }

    // A backup whose read-back fails (the copy was spoilt after it was
    // written) is no backup: the day's name holds nothing, the part is
    // removed, R_02 names the backup.
    void sicherungRuecklesenScheitert()
    {
        const int seiten = live->scalar(QStringLiteral("PRAGMA page_count")).toInt();
        int n = 0;
        fnc_SicherungSchrittTest([&](const QString& teil) {
            // The call once the copy is complete, before it is read back.
            if (++n != seiten)
                return;
            QFile f(teil);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.write(QByteArray(100, 'x'));
        });
        QString pfad;
        QVERIFY(!fnc_SecCopy(*live, env->pfad(), QDate(2026, 3, 4), &pfad));
        fnc_SicherungSchrittTest({});
        QCOMPARE(n, seiten);   // never read back
        QVERIFY(!QFileInfo::exists(env->pfad(QStringLiteral("Tamrix408_04_03_2026.mdb"))));
        QCOMPARE(QDir(env->pfad()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
        QCOMPARE(env->msg().count(), 1);
        QVERIFY2(env->msg().last().prompt.startsWith(QStringLiteral("Mitteilung R_02 - ")), qPrintable(env->msg().last().prompt));
        QVERIFY2(env->msg().last().prompt.contains(env->pfad(QStringLiteral("Tamrix408_04_03_2026.mdb"))),
                 qPrintable(env->msg().last().prompt));
    }

    // Parts of backups cut off earlier are removed by the next backup,
    // whatever day's name they carry; backups and other files stay.
    void teilSicherungenAndererNamen()
    {
        const QStringList teile{QStringLiteral("Tamrix408_01_01_2020.mdb.tmp"),
                                QStringLiteral("Tamrix408_04_03_2026_3.mdb.tmp"),
                                QStringLiteral("Tamrix408_31_12_2025.mdb.tmp")};
        const QStringList bleiben{QStringLiteral("Tamrix408_01_01_2020.mdb"), QStringLiteral("andere.mdb.tmp"),
                                  QStringLiteral("Tamrix408.mdb.tmp.txt")};
        for (const QString& d : teile + bleiben) {
            QFile f(env->pfad(d));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Teil");
        }
        QVERIFY(fnc_SecCopy(*live, env->pfad(), QDate(2026, 3, 4)));
        for (const QString& d : teile)
            QVERIFY2(!QFileInfo::exists(env->pfad(d)), qPrintable(d));
        for (const QString& d : bleiben)
            QVERIFY2(QFileInfo::exists(env->pfad(d)), qPrintable(d));
        QVERIFY(QFileInfo::exists(env->pfad(QStringLiteral("Tamrix408_04_03_2026.mdb"))));
    }

    // A full disk while the new file is written: the report names the new
    // file, as the backup's report names the backup; nothing is left.
    void neueDateiVoll()
    {
        discErstellen(env->pfad(kUpdateNeuDatei));
        // The file may not grow: SQLite answers as on a full disk.
        fnc_UpdateVorPrüfungTest([](Datenbank& db) {
            db.execute(QStringLiteral("PRAGMA neu.max_page_count = 1"));
            db.execute(QStringLiteral("INSERT INTO neu.Bericht1 (ProtokollName) SELECT hex(randomblob(50000))"));
        });
        const QByteArray vorher = bytes(livePfad());
        QVERIFY(!fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}));
        fnc_UpdateVorPrüfungTest({});
        QCOMPARE(bytes(livePfad()), vorher);
        QCOMPARE(env->msg().count(), 1);
        QCOMPARE(env->msg().last().prompt,
                 QStringLiteral("Fehler R_10 -  3000 %1: Der Datenträger ist voll.").arg(env->pfad(kUpdateLeerDatei)));
        QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
        QCOMPARE(gDatenbankUpdate, 0);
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

    // The swap at exit: after the update the new file takes the live file's
    // place; when the live file changed after the update read it (the exit
    // question was answered No and work went on), the live file stays, and
    // the program says so.
    void tauschNachAenderung_data()
    {
        QTest::addColumn<bool>("geändert");
        QTest::newRow("unchanged: swapped") << false;
        QTest::newRow("changed after the update: kept") << true;
    }
    void tauschNachAenderung()
    {
        QFETCH(bool, geändert);
        gDatenbank = nullptr;
        live->Close();
        live.reset();
        QCOMPARE(fnc_OpenDatabase(), 0);
        discErstellen(env->pfad(kUpdateNeuDatei));
        QVERIFY(fnc_UpdateAusführen(*gDatenbank, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}));
        if (geändert)
            gDatenbank->execute(QStringLiteral("INSERT INTO Kunden (KundenID, Name) VALUES (77, 'Nachher')"));
        env->msg().clear();
        QVERIFY(fnc_DatenbankTausch());
        auto db = Datenbank::open(livePfad());
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Kunden WHERE KundenID = 77")).toInt(), geändert ? 1 : 0);
        QCOMPARE(db->scalar(QStringLiteral("SELECT MAX(NK_ID) FROM Normalkalibrierdaten")).toInt(), geändert ? 2 : 3);
        QCOMPARE(QFileInfo::exists(env->pfad(kUpdateLeerDatei)), false);
        QCOMPARE(QFileInfo::exists(env->pfad(kUpdateNeuDatei)), geändert);
        QCOMPARE(env->msg().count(), geändert ? 1 : 0);
        if (geändert)
            QVERIFY(env->msg().last().prompt.contains(QStringLiteral("nach dem Update noch geändert")));
        QCOMPARE(gDatenbankUpdate, geändert ? 0 : -1);
    }
    // Every description in the update's boxes is in the program's language:
    // an English box holds no German, a German one none of the engine's
    // English (the engine's words and the check's findings go to the log).
    void eineSprache_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("meldung");   // the box's text begins so; %N the new file, %T the backup's part
        for (const int sp : {1, 2}) {
            const bool de = sp == 1;
            auto zeile = [&](const char* name, const char* fall, const char* deutsch, const char* englisch) {
                QTest::addRow("%s, %s", name, de ? "German" : "English")
                    << QString::fromLatin1(fall) << sp << QString::fromUtf8(de ? deutsch : englisch);
            };
            zeile("a full disk", "voll", "Fehler R_10 -  3000 %N: Der Datenträger ist voll.",
                  "ERROR R_10 -  3000 %N: The disk is full.");
            zeile("a damaged disc", "kaputt",
                  "Die Datei Tamrix408_neu.mdb ist keine Datenbank dieses Programms oder sie ist beschädigt (",
                  "The file Tamrix408_neu.mdb is no database of this program, or it is damaged (");
            zeile("duplicate keys in a unique index", "doppelt",
                  "Die neue Datenbank weicht bei 'Rezeptnamen' von der laufenden ab (der eindeutige Index "
                  "Rezeptnamen_RezName enthält einen Wert mehrfach).",
                  "The new database differs from the live one at 'Rezeptnamen' (the unique index Rezeptnamen_RezName "
                  "holds a value more than once).");
            zeile("the new file damaged", "seite",
                  "Die neue Datenbank weicht bei 'Tamrix408_empty.mdb' von der laufenden ab (die Datei ist beschädigt).",
                  "The new database differs from the live one at 'Tamrix408_empty.mdb' (the file is damaged).");
            zeile("a folder under the backup's part", "ordner", "Mitteilung R_02 -  75 %T: dort liegt ein Ordner",
                  "ERROR R_02 -  75 %T: a folder lies there");
        }
    }
    void eineSprache()
    {
        QFETCH(QString, fall);
        QFETCH(int, sprache);
        QFETCH(QString, meldung);
        gSprache = sprache;
        const QString disc = env->pfad(kUpdateNeuDatei);
        discErstellen(disc);
        const QString teil = fnc_SicherungsPfad(env->pfad(), kHeute) + QStringLiteral(".tmp");
        if (fall == QLatin1String("kaputt")) {
            QByteArray b = bytes(disc);
            for (int i = 200; i < b.size(); i += 7)
                b[i] = char(0xA5);
            QFile f(disc);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b);
        } else if (fall == QLatin1String("ordner")) {
            QVERIFY(QDir().mkdir(teil));
        }
        fnc_UpdateVorPrüfungTest([&](Datenbank& db) {
            if (fall == QLatin1String("voll")) {
                db.execute(QStringLiteral("PRAGMA neu.max_page_count = 1"));
                db.execute(QStringLiteral("INSERT INTO neu.Bericht1 (ProtokollName) SELECT hex(randomblob(50000))"));
            } else if (fall == QLatin1String("doppelt")) {
                db.execute(QString::fromUtf8(kDoppelterSchlüssel));
            } else if (fall == QLatin1String("seite")) {
                db.execute(QString::fromUtf8(kZweiTabellenEineSeite));
            }
        });
        QVERIFY(!fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}}));
        fnc_UpdateVorPrüfungTest({});
        QCOMPARE(env->msg().count(), 1);
        const auto& m = env->msg().last();
        meldung.replace(QLatin1String("%N"), env->pfad(kUpdateLeerDatei)).replace(QLatin1String("%T"), teil);
        QVERIFY2(m.prompt.startsWith(meldung), qPrintable(m.prompt));
        // The folder's path aside (it is the test's, not the program's).
        QString text = m.title + QLatin1Char('\n') + m.prompt;
        text.remove(env->pfad());
        if (sprache == 2) {
            static const QRegularExpression deutsch(
                QStringLiteral("[äöüÄÖÜß]|\\b(die|der|das|ist|nicht|kann|keine?|dort|liegt|Datei|Datenbank|"
                               "Ordner|wurde|Tabelle|Zeilen|Fehler|Mitteilung)\\b"));
            QVERIFY2(!deutsch.match(text).hasMatch(), qPrintable(deutsch.match(text).captured() + QLatin1String(": ") + text));
        } else {
            for (const char* englisch : {"database", "disk image", "malformed", "full", "integrity", "checksum",
                                         "non-unique", "I/O", "readonly", "unable", "locked", "file is",
                                         "No such", "denied", "error"})
                QVERIFY2(!text.contains(QLatin1String(englisch), Qt::CaseInsensitive),
                         qPrintable(QLatin1String(englisch) + QLatin1String(": ") + text));
        }
    }

    // A side file of the new file that is a link leading nowhere is removed
    // by the update's clean-up, and nothing comes into being where it leads:
    // one lying there before the run (the run's journal would be written
    // through it), one put there during a run that fails.
    void nebendateiVerweis_data()
    {
        QTest::addColumn<QString>("endung");
        QTest::addColumn<bool>("vorher");
        QTest::newRow("journal, before the run") << "-journal" << true;
        QTest::newRow("WAL, before the run") << "-wal" << true;
        QTest::newRow("WAL, during a failed run") << "-wal" << false;
        QTest::newRow("shared memory, during a failed run") << "-shm" << false;
    }
    void nebendateiVerweis()
    {
        QFETCH(QString, endung);
        QFETCH(bool, vorher);
        QVERIFY(QDir().mkpath(env->pfad(QStringLiteral("woanders"))));
        const QByteArray ziel = QFile::encodeName(env->pfad(QStringLiteral("woanders/fremd")));
        const QByteArray verweis = QFile::encodeName(env->pfad(kUpdateLeerDatei) + endung);
        auto daIst = [&] {
            struct stat st {};
            return ::lstat(verweis.constData(), &st) == 0;
        };
        discErstellen(env->pfad(kUpdateNeuDatei));
        if (vorher) {
            QCOMPARE(::symlink(ziel.constData(), verweis.constData()), 0);
        } else {
            fnc_UpdateVorPrüfungTest([&](Datenbank& db) {
                QCOMPARE(::symlink(ziel.constData(), verweis.constData()), 0);
                (void)db;
                throw AppError(fehler::kDatenbankFehler, QStringLiteral("Testfehler"));
            });
        }
        const bool fertig = fnc_UpdateAusführen(*live, UpdateLauf{env->pfad(), kUpdateNeuDatei, kHeute, {}});
        fnc_UpdateVorPrüfungTest({});
        QCOMPARE(fertig, vorher);
        QVERIFY(!daIst());
        QVERIFY(!QFileInfo::exists(QFile::decodeName(ziel)));
        QCOMPARE(QFileInfo::exists(env->pfad(kUpdateLeerDatei)), vorher);
        // The swap's clean-up of a new file that is not taken over.
        if (vorher) {
            QCOMPARE(::symlink(ziel.constData(), verweis.constData()), 0);
            QVERIFY(fnc_NeueDateiEntfernen(env->pfad()));
            QVERIFY(!daIst());
            QVERIFY(!QFileInfo::exists(env->pfad(kUpdateLeerDatei)));
        }
    }
};

QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
