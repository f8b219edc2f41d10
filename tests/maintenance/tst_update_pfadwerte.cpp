// The database update from an update disc, without its window: the values
// of the disc's tables checked on the paths that take those tables from the
// disc, and the tolerances and settings path 203 takes, read by the
// measuring window afterwards.
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "measurement/urteil.h"
#include "platform/database.h"
#include "shell/schema.h"
#include "support/testsupport.h"
#include "support/updatecd.h"
#include "support/updatetestbett.h"
#include <QFileInfo>
#include <cmath>
#include <QtTest>

using namespace updatetest;

class TestUpdatePfadWerte : public QObject, UpdateTestbett {
    Q_OBJECT

private slots:
    void init() { aufbauen(); }
    void cleanup() { abbauen(); }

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
};

QTEST_GUILESS_MAIN(TestUpdatePfadWerte)
#include "tst_update_pfadwerte.moc"
