/*
 * Test bed for the database update. aufbauen creates a live database from the current schema,
 * fills every table and makes it the program's database under German regional settings; abbauen
 * resets the test hooks and closes it. The free helpers build a disc, rebuild a table with a
 * changed definition, change one value on a disc, and read rows back as sorted, type-tagged
 * strings for comparison. Further helpers collect the messages and backup files and run the
 * startup loads and step judgements against a database.
 */
#include "support/updatetestbett.h"
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "measurement/urteil.h"
#include "platform/numbers.h"
#include "shell/desktoplogic.h"
#include "shell/schema.h"
#include "support/updatecd.h"
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

namespace updatetest {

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

// Takes the first column of each row and sorts, so comparisons ignore row order.
QStringList sortiert(Datenbank& db, const QString& sql)
{
    const auto rs = db.openSnapshot(sql);
    QStringList r;
    for (const auto& z : rs.rows())
        r << z[0].toString();
    r.sort();
    return r;
}

// Each row becomes one string of type:quoted value pairs joined by '|', e.g. integer 5 and text a
// give integer:5|text:'a', so a changed storage type also shows.
QStringList zeilen(Datenbank& db, const QString& tabelle, const QStringList& spalten)
{
    QStringList q;
    for (const QString& s : spalten)
        q << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(s);
    return sortiert(db, QStringLiteral("SELECT %1 FROM \"%2\"").arg(q.join(QStringLiteral(" || '|' || ")), tabelle));
}

// Gives every table except the three below one row of values chosen by declared column type: INT
// columns 4000+n, REAL columns 2.5+n, anything else the text 'live <table>'. n is the table's
// position in tableNames(). The three tables then get fixed rows.
void liveFüllen(Datenbank& db)
{
    Transaktion t(db);
    const QStringList eigene{QStringLiteral("Normalkalibrierdaten"), QStringLiteral("Hebelarmkalibrierung"),
                             QStringLiteral("Rezeptnamen")};
    int n = 0;
    for (const QString& tabelle : db.tableNames()) {
        // n counts before the skip, so skipped tables still shift the numbers of later ones.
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
            // Types are matched by substring, so INTEGER and BIGINT take the integer value; a type
            // with neither INT nor REAL, even an empty one, takes text.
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
    // Two calibrations of the standard; lever-arm rows 2 and 3 both belong to NK_ID 2.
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
    // e.g. i = 2 gives postcode 10002 in Ulm, i = 5 gives postcode 10005 in "Ort 5".
    for (int i = 1; i <= 6; ++i)
        db.execute(k, {i, QStringLiteral("Kunde %1").arg(i), QStringLiteral("%1").arg(10000 + i),
                       i <= 3 ? QStringLiteral("Ulm") : QStringLiteral("Ort %1").arg(i)});
    const QString p = QStringLiteral("INSERT INTO Protokoll (ProtokollID, ProtokollName, KundenID, ErstellDatum) VALUES (?1, 'P', ?2, '2025-03-01')");
    const QString m = QStringLiteral("INSERT INTO Messwerte (Protokollid, Prüfschritt, Soll_n, Soll_P, IST_n_tamrix, IST_P_tamrix,"
                                     " MU_Proz) VALUES (?1, ?2, ?3, ?4, '60,1', ?5, 1.5)");
    // Protocol id belongs to customer id; steps 1 to 3 get Soll_P 25·step and IST_P with a decimal
    // comma, e.g. step 2: 50 and "50,5".
    for (int id = 1; id <= 4; ++id) {
        db.execute(p, {id, id});
        for (int schritt = 1; schritt <= 3; ++schritt)
            db.execute(m, {id, QString::number(schritt), QStringLiteral("50"), QString::number(25 * schritt),
                           QStringLiteral("%1,5").arg(25 * schritt)});
    }
    // With the generic row from the loop above, these make three power bands; MU_Drehzahl keeps
    // only its generic row.
    const QString mu = QStringLiteral("INSERT INTO MU_Leistung (ID, Bis, MU) VALUES (?1, ?2, ?3)");
    db.execute(mu, {1, 50.0, 2.0});
    db.execute(mu, {2, 400.0, 0.8});
    const QString rz = QStringLiteral("INSERT INTO Rezeptnamen (RezeptID, RezName, ToleranzID, Toleranz) VALUES (?1, ?2, 7, ?3)");
    db.execute(rz, {1, QStringLiteral("Med"), QStringLiteral("medizinische Geräte")});
    db.execute(rz, {2, QStringLiteral("Ohne"), QStringLiteral("ohne Toleranz")});
    db.execute(rz, {3, QStringLiteral("Drei"), QStringLiteral("Toleranz 3%")});
    t.commit();
}

void discErstellen(const QString& pfad)
{
    UpdateCD cd;
    cd.kalibriertBis = QDate(2028, 6, 30);
    fnc_UpdateCDErstellen(pfad, cd, schemaSchritte());
}

// Rebuilds a table with a changed definition: its CREATE statement is renamed to umbau and passed
// through ändern. The new table is filled with the columns both tables share and then takes the
// old one's name.
void umbauen(Datenbank& d, const QString& tabelle, const std::function<QString(QString)>& ändern)
{
    QString sql = d.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"), {tabelle})
                      .toString();
    // e.g. CREATE TABLE "Kunden" ( becomes CREATE TABLE umbau (.
    sql = ändern(sql.replace(QRegularExpression(QStringLiteral("^CREATE TABLE [^(]*\\(")),
                             QStringLiteral("CREATE TABLE umbau (")));
    // Makes SQLite leave references in other schema objects untouched when umbau is renamed.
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

// e.g. CREATE TABLE t (a, b) gives CREATE TABLE t (a, b, dropping the last ')' and anything after
// it.
QString ohneSchluss(const QString& sql) { return sql.left(sql.lastIndexOf(QLatin1Char(')'))); }

// An empty column name empties the table. Otherwise the zeile-th row in rowid order, counted from
// 1, gets wert as raw SQL, so text needs its own quotes; e.g. zeile 2 uses OFFSET 1.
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

void startUndUrteil(Datenbank& db)
{
    // An AppError from the loads or judgements fails the test with its number and description
    // instead of escaping.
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
    // Files only; each ? matches one character.
    return QDir(ordner).entryList({QStringLiteral("Tamrix408_??_??_????*.mdb")}, QDir::Files);
}

void UpdateTestbett::aufbauen()
{
    // The environment comes first, since livePfad() reads it.
    env = std::make_unique<TestUmgebung>();
    live = Datenbank::open(livePfad(), true);
    fnc_SchemaAnwenden(*live);
    liveFüllen(*live);
    gDatenbank = live.get();
    gSprache = 1;
    gDatenbankUpdate = 0;
    gDatenbankUpdateStand.clear();
    // The update uses the same step function that discErstellen builds discs from.
    fnc_UpdateSchemaSetzen(&schemaSchritte);
    // Numbers and dates in the messages as a German workstation writes them.
    fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
    // Messages from the setup are dropped, so a test sees only its own.
    env->msg().clear();
}

void UpdateTestbett::abbauen()
{
    fnc_ResetRegionalLocale();
    // The test hooks are reset, so nothing carries over into the next test.
    fnc_SicherungScheitertTest(false);
    fnc_SicherungSchrittTest({});
    fnc_UpdateVorPrüfungTest({});
    // The global is cleared before the database is closed and freed, so it never points at either.
    gDatenbank = nullptr;
    if (live)
        live->Close();
    live.reset();
    env.reset();
}

QString UpdateTestbett::livePfad() const { return env->pfad(kUpdateLiveDatei); }

}  // namespace updatetest
