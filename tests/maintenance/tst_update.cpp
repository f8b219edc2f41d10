// The database update from an update disc, without its window: discs of every
// kind to their outcome (path, calibration, refusal, rollback), each with the
// live file unchanged byte for byte; the tables carried against the schema;
// backup names under three locales; the swap after a change of the live file.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "shell/dbconnection.h"
#include "shell/schema.h"
#include "support/testsupport.h"
#include "support/updatecd.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtTest>

namespace {

const QDate kHeute(2026, 12, 13);

QByteArray bytes(const QString& pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QString wertText(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

// Every row of a table, columns by name in the live table's order, sorted.
QStringList zeilen(Datenbank& db, const QString& tabelle, const QStringList& spalten)
{
    QStringList q;
    for (const QString& s : spalten)
        q << QLatin1Char('"') + s + QLatin1Char('"');
    const auto rs = db.openSnapshot(QStringLiteral("SELECT %1 FROM \"%2\"").arg(q.join(QLatin1Char(',')), tabelle));
    QStringList r;
    for (const auto& z : rs.rows()) {
        QStringList t;
        for (const QVariant& v : z)
            t << wertText(v);
        r << t.join(QLatin1Char('|'));
    }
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
    const QString rz = QStringLiteral("INSERT INTO Rezeptnamen (RezeptID, RezName, ToleranzID, Toleranz) VALUES (?1, ?2, 7, ?3)");
    db.execute(rz, {1, QStringLiteral("Med"), QStringLiteral("medizinische Geräte")});
    db.execute(rz, {2, QStringLiteral("Ohne"), QStringLiteral("ohne Toleranz")});
    db.execute(rz, {3, QStringLiteral("Drei"), QStringLiteral("Toleranz 3%")});
    t.commit();
}

int neueste() { return schemaSchritte().back().version; }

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
    }
    void cleanup()
    {
        fnc_SicherungScheitertTest(false);
        gDatenbank = nullptr;
        if (live)
            live->Close();
        live.reset();
        env.reset();
    }

    // Update discs to their outcome. Every case leaves the live file as it
    // was, byte for byte; a failed or refused one leaves no new file, the flag
    // 0 and its message; a refused one writes nothing, not even the backup.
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
        QTest::addColumn<bool>("neueKal");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("sicherung");

        auto ok = [](const char* name, const char* code, const char* kal, bool alt, const char* pfad, bool neu) {
            QTest::newRow(name) << "cd" << code << kal << alt << "" << 0 << true << pfad << neu << "" << true;
        };
        ok("301 later calibration", "301", "later", false, "301", true);
        ok("302 same calibration", "302", "same", false, "301", false);
        ok("301 older calibration", "301", "older", false, "301", false);
        ok("301 two calibration rows", "301", "two", false, "301", false);
        ok("301 no calibration", "301", "none", false, "301", false);
        ok("301 calibration without date", "301", "nodate", false, "301", false);
        ok("203 new calibration, live with Version", "203", "later", false, "301", true);
        ok("203 same calibration, live with Version", "203", "same", false, "301", false);
        ok("203 new calibration, old live layout", "203", "later", true, "203", true);
        ok("203 same calibration, old live layout", "203", "same", true, "203", false);
        QTest::newRow("read-only disc") << "nurLesen" << "301" << "same" << false << "" << 0 << true << "301" << false
                                        << "" << true;
        QTest::newRow("older disc version") << "version3" << "301" << "later" << false << "" << 0 << true << "301"
                                            << true << "" << true;

        auto nein = [](const char* name, const char* variante, const char* code, const char* meldung, bool sicherung) {
            QTest::newRow(name) << variante << code << "later" << false << "" << 0 << false << "" << false << meldung
                                << sicherung;
        };
        nein("foreign file", "fremd", "301", "keine Datenbank dieses Programms", false);
        nein("damaged file", "kaputt", "301", "keine Datenbank dieses Programms", false);
        nein("the live file", "live", "301", "keine Update-Datenbank", false);
        nein("a backup", "sicherung", "301", "keine Update-Datenbank", false);
        nein("newer version", "neuer", "301", "neueren Programmversion", false);
        nein("unknown code", "cd", "999", "keine bekannte Update-Art", false);
        nein("no row with ja", "ohneJa", "301", "keine bekannte Update-Art", false);
        nein("missing file", "fehlt", "301", "R_09", false);
        nein("missing table", "ohneTabelle", "301", "Tabelle 'Kunden'", true);
        nein("missing column", "ohneSpalte", "301", "Spalte 'Straße'", true);
        nein("backup cannot be written", "ohneSicherung", "301", "R_02", false);
        QTest::newRow("statement in the path failing")
            << "cd" << "301" << "later" << false << "INSERT INTO \"neu\".\"Messwerte\"" << 0 << false << "" << false
            << "Mitteilung R_05 -  3000 Tabelle 'Messwerte'" << true;
        QTest::newRow("merge failing") << "cd" << "301" << "later" << false << "temp.tamrix_hebelarm_cd ORDER" << 0
                                       << false << "" << false << "Mitteilung R_06" << true;
        QTest::newRow("last statement failing")
            << "cd" << "301" << "later" << false << "DROP TABLE \"neu\".ToDo" << 0 << false << "" << false
            << "Fehler R_10" << true;
        QTest::newRow("cancel during the run")
            << "cd" << "301" << "later" << false << "" << 6 << false << "" << false << "abgebrochen" << true;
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
        QFETCH(bool, neueKal);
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
        } else if (variante == QLatin1String("live")) {
            quelle = livePfad();
        } else if (variante == QLatin1String("sicherung")) {
            QVERIFY(QFile::copy(livePfad(), env->pfad(QStringLiteral("Kopie.mdb"))));
            quelle = env->pfad(QStringLiteral("Kopie.mdb"));
        } else if (variante == QLatin1String("neuer")) {
            auto d = Datenbank::open(disc);
            d->setUserVersion(neueste() + 1);
        } else if (variante == QLatin1String("fehlt")) {
            quelle = QStringLiteral("nirgends.mdb");
        } else if (variante == QLatin1String("ohneTabelle")) {
            auto d = Datenbank::open(disc);
            d->execute(QStringLiteral("DROP TABLE Kunden"));
        } else if (variante == QLatin1String("ohneSpalte")) {
            auto d = Datenbank::open(disc);
            // An older disc's layout: no view reads the column yet.
            const Recordset views = d->openSnapshot(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"));
            for (const auto& z : views.rows())
                d->execute(QStringLiteral("DROP VIEW \"%1\"").arg(z[0].toString()));
            d->execute(QStringLiteral("ALTER TABLE Kunden DROP COLUMN Straße"));
        } else if (variante == QLatin1String("nurLesen")) {
            QFile::setPermissions(disc, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        } else if (variante == QLatin1String("ohneSicherung")) {
            fnc_SicherungScheitertTest(true);
        }
        if (!fehlerTeil.isEmpty())
            live->failStatementsContaining(fehlerTeil, 3000);

        // A left-over new file from an earlier run is no part of this one.
        QFile alt(env->pfad(kUpdateLeerDatei + QStringLiteral("-journal")));
        alt.open(QIODevice::WriteOnly);
        alt.write("stale");
        alt.close();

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
        QCOMPARE(QFileInfo::exists(env->pfad(kUpdateLeerDatei)), ok);
        QCOMPARE(live->scalar(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'neu'")).toInt(), 0);
        QCOMPARE(sicherungen(env->pfad()).size(), qsizetype(sicherung ? 1 : 0));
        if (!ok) {
            QVERIFY(gDatenbankUpdateStand.isEmpty());
            QVERIFY2(gefragt.contains(meldung), qPrintable(gefragt));
            return;
        }
        QVERIFY2(gefragt.isEmpty(), qPrintable(gefragt));
        QCOMPARE(bericht.pfad, pfad);
        QCOMPARE(bericht.neueKalibrierung, neueKal);
        QVERIFY(schritte > 10);

        QVERIFY(QFile::permissions(env->pfad(kUpdateLeerDatei)) & QFile::WriteOwner);
        auto neu = Datenbank::open(env->pfad(kUpdateLeerDatei));
        QCOMPARE(neu->userVersion(), neueste());
        QVERIFY(!neu->hasTable(QStringLiteral("ToDo")));
        QVERIFY(!neu->hasTable(QStringLiteral("Normalkalibrierdaten_neu")));
        // Every table the path carries ends with exactly the live rows.
        const QStringList& tabellen = pfad == QLatin1String("203") ? fnc_Pfad203Tabellen() : fnc_Pfad301Tabellen();
        for (const QString& t : tabellen) {
            if (!live->hasTable(t) || t == QLatin1String("Rezeptnamen") && pfad == QLatin1String("203"))
                continue;
            const QStringList sp = live->columnNames(t);
            QVERIFY2(zeilen(*neu, t, sp) == zeilen(*live, t, sp), qPrintable(t));
        }
        if (pfad == QLatin1String("203")) {
            QCOMPARE(zeilen(*neu, QStringLiteral("Rezeptnamen"),
                            {QStringLiteral("RezName"), QStringLiteral("Toleranz"), QStringLiteral("ToleranzID")}),
                     QStringList({QStringLiteral("Drei|Toleranz 3%|2"), QStringLiteral("Med|medizinische Geräte|1"),
                                  QStringLiteral("Ohne|stationäre Trainingsgeräte|2")}));
            // System and the tolerances stay as the disc brought them.
            QVERIFY(neu->columnNames(QStringLiteral("System")).contains(QStringLiteral("Version")));
        }
        // The calibration: the live rows, and the disc's as the current one
        // only when it is newer.
        const QStringList nkSp{QStringLiteral("NK_ID"), QStringLiteral("SerienNr"), QStringLiteral("kalibriertBis")};
        QStringList nkSoll = zeilen(*live, QStringLiteral("Normalkalibrierdaten"), nkSp);
        if (neueKal)
            nkSoll << QStringLiteral("3|CD-4711|2028-06-30");
        QCOMPARE(zeilen(*neu, QStringLiteral("Normalkalibrierdaten"), nkSp), nkSoll);
        const QStringList hkSp{QStringLiteral("ID"), QStringLiteral("Prüfer"), QStringLiteral("NK_ID")};
        QStringList hkSoll = zeilen(*live, QStringLiteral("Hebelarmkalibrierung"), hkSp);
        if (neueKal)
            hkSoll << QStringLiteral("4|CD|3") << QStringLiteral("5|CD|3");
        QCOMPARE(zeilen(*neu, QStringLiteral("Hebelarmkalibrierung"), hkSp), hkSoll);
        // What the disc brings and no path fills stays as the disc has it.
        QVERIFY(!zeilen(*neu, QStringLiteral("MU_Leistung"), neu->columnNames(QStringLiteral("MU_Leistung")))
                     .join(QString()).contains(QStringLiteral("live")));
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
        UpdateCD cd;
        cd.kalibriertBis = QDate(2028, 6, 30);
        fnc_UpdateCDErstellen(env->pfad(kUpdateNeuDatei), cd, schemaSchritte());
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
};

QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
