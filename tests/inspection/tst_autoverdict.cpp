// The automatic verdict and storage of final-inspection steps against a
// stand-in of the measuring window: the limits in whole hundredths per class,
// the verdict words per language, a class without verdict, an unknown class,
// the end of a recipe on both ports, a step that cannot be judged and a
// repeated store call, and the grid order of the stored steps.
#include "inspection/autoendpruef.h"
#include "inspection/endpruef.h"
#include "devices/messwerte.h"
#include "devices/rigports.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "shell/dbconnection.h"
#include "support/testsupport.h"
#include "support/transporte.h"
#include <QtTest>

namespace {

// The measuring window as the store routine sees it: boxes, a recipe of
// `schritte` rows, the grid query and the notices shown.
struct Messfenster : EPMessfenster {
    QString schritt = QStringLiteral("1"), sN = QStringLiteral("60.0"), sP = QStringLiteral("100.0"),
            iN = QStringLiteral("60.00"), iD = QStringLiteral("15.92"), iP = QStringLiteral("100.00"),
            ergom = QStringLiteral("60"), art = QStringLiteral("Drehzahlmessung");
    int schritte = 3, pos = 0;
    int geleert = 0, meldungen = 0, meldungZustand = -1;
    bool gitterFehler = false;   // the grid refuses once (after the row was inserted)
    QString gitterSql, gitterSchritt;
    Params gitterParams;
    QString prSchritt() const override { return schritt; }
    QString sollN() const override { return sN; }
    QString sollP() const override { return sP; }
    QString istN() const override { return iN; }
    QString istD() const override { return iD; }
    QString istP() const override { return iP; }
    QString istErgom() const override { return ergom; }
    QString messArt() const override { return art; }
    void setIstErgom(const QString& t) override { ergom = t; }
    void anzeigeLeeren() override
    {
        ++geleert;
        iN.clear();
        iD.clear();
        iP.clear();
        ergom.clear();
    }
    void messwerteZeigen(const QString& sql, const Params& p, const QString& s) override
    {
        if (std::exchange(gitterFehler, false))
            throw AppError(3021, QStringLiteral("Kein aktueller Datensatz."));
        gitterSql = sql;
        gitterParams = p;
        gitterSchritt = s;
    }
    void rezeptWeiter() override { ++pos; }
    bool rezeptEnde() const override { return pos >= schritte; }
    void rezeptZurück() override { --pos; }
    void meldungZeigen() override
    {
        ++meldungen;
        meldungZustand = gMessZustand;
    }
};

QStringList zeilen(int32_t protokoll)
{
    QStringList l;
    const Recordset rs = gDatenbank->openSnapshot(
        QStringLiteral("SELECT Prüfschritt, Ist_n_ergom, ifnull(Toleranz, '<null>') FROM EP_Messwerte"
                       " WHERE ProtokollID = ?1 ORDER BY rowid"),
        {protokoll});
    for (const auto& z : rs.rows())
        l << z[0].toString() + "|" + z[1].toString() + "|" + z[2].toString();
    return l;
}

}  // namespace

class TestAutoVerdict : public QObject {
    Q_OBJECT
    std::unique_ptr<TestUmgebung> env;
    std::shared_ptr<FehlerGeraet> rig, ergo;
    std::unique_ptr<TransportEinsatz> einsatz;

private slots:
    void init()
    {
        env = std::make_unique<TestUmgebung>();
        QCOMPARE(fnc_OpenDatabase(), 0);
        gSprache = 1;
        gEP_ID = 7;
        gEPErgebnis = 0;
        gEPModus = kWahr;
        gRezeptEnde = 0;
        fnc_SetRegionalLocale(QLocale::c());
        rig = std::make_shared<FehlerGeraet>();
        ergo = std::make_shared<FehlerGeraet>();
        rig->nBytes = ergo->nBytes = 1 << 20;
        // Port 1 is opened first by the tests below, port 2 by the store routine.
        auto reihe = std::make_shared<int>(0);
        einsatz = std::make_unique<TransportEinsatz>([this, reihe]() -> std::unique_ptr<SerialTransport> {
            return std::make_unique<FehlerTransport>((*reihe)++ == 0 ? rig : ergo);
        });
        MSComm1().setCommPort(1);
        MSComm2().setCommPort(4);
        MSComm1().setPortOpen(true);
    }
    void cleanup()
    {
        MSComm1().setPortOpen(false);
        MSComm2().setPortOpen(false);
        einsatz.reset();
        fnc_CloseDatabase();
        env.reset();
        gRezeptToleranz.clear();
    }

    // The boxes' numbers are stored without the regional group separators
    // (a set-point typed as "1.000" in German is 1000), the decimal mark as
    // the box shows it; with and without a verdict.
    void boxNumbersStoredWithoutGroups()
    {
        fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany));
        Messfenster f;
        f.sN = "1.000";
        f.sP = "1.234,5";
        f.iN = "0,125";
        f.iD = "0.125";   // no German number with a group: stored as it stands
        f.iP = "-1.000.000";
        f.ergom = "60";
        const QStringList erwartet{"1000", "1234,5", "0,125", "0.125", "-1000000", "60"};
        for (const EPAnweisung& a : {fnc_BuildEPMesswerteSQL(f), fnc_BuildEPMesswerteSQLOhneToleranz(f)}) {
            QStringList gespeichert;
            for (int i = 2; i <= 7; ++i)
                gespeichert << a.params[i].toString();
            QCOMPARE(gespeichert, erwartet);
        }
        fnc_SetRegionalLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        f.sN = "1,000";
        f.sP = "0,125";
        QCOMPARE(fnc_BuildEPMesswerteSQL(f).params[2].toString(), QString("1000"));
        QCOMPARE(fnc_BuildEPMesswerteSQL(f).params[3].toString(), QString("0,125"));
    }

    // The limits of each class in whole hundredths: a deviation equal to the
    // limit passes, one hundredth more fails; the speed only where the class
    // judges it, an empty ergometer box counting as 0.
    void verdicts_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("sollP");
        QTest::addColumn<QString>("istP");
        QTest::addColumn<QString>("istN");
        QTest::addColumn<QString>("ergom");
        QTest::addColumn<int>("ergebnis");
        const QString med = QStringLiteral("medizinische Geräte"), stat = QStringLiteral("stationäre Trainingsgeräte");
        QTest::newRow("med 100 W, 95.00") << med << "100.0" << "95.00" << "60.00" << "60" << -1;
        QTest::newRow("med 100 W, 94.99") << med << "100.0" << "94.99" << "60.00" << "60" << 0;
        QTest::newRow("med 100 W, 105.00") << med << "100.0" << "105.00" << "60.00" << "60" << -1;
        QTest::newRow("med 40 W, 37.00 (3 W minimum)") << med << "40.0" << "37.00" << "60.00" << "60" << -1;
        QTest::newRow("med 40 W, 36.99") << med << "40.0" << "36.99" << "60.00" << "60" << 0;
        QTest::newRow("med speed 62.00 vs 60") << med << "100.0" << "100.00" << "62.00" << "60" << -1;
        QTest::newRow("med speed 62.01 vs 60") << med << "100.0" << "100.00" << "62.01" << "60" << 0;
        QTest::newRow("med no ergometer reply") << med << "100.0" << "100.00" << "60.00" << "" << 0;
        QTest::newRow("stat 100 W, 90.00") << stat << "100.0" << "90.00" << "60.00" << "60" << -1;
        QTest::newRow("stat 100 W, 89.99") << stat << "100.0" << "89.99" << "60.00" << "60" << 0;
        QTest::newRow("stat 30 W, 25.00 (5 W minimum)") << stat << "30.0" << "25.00" << "60.00" << "60" << -1;
        QTest::newRow("stat speed 65.00 vs 60") << stat << "100.0" << "100.00" << "65.00" << "60" << -1;
        QTest::newRow("stat speed 65.01 vs 60") << stat << "100.0" << "100.00" << "65.01" << "60" << 0;
        QTest::newRow("3% 200 W, 194.00") << "Toleranz 3%" << "200.0" << "194.00" << "60.00" << "60" << -1;
        QTest::newRow("3% 200 W, 193.99") << "Toleranz 3%" << "200.0" << "193.99" << "60.00" << "60" << 0;
        // The percentage limit is exact: 5 % of 60,1 W is 3,005 W.
        QTest::newRow("med 60.1 W, 57.09 (limit 3.005)") << med << "60.1" << "57.09" << "60.00" << "60" << 0;
        QTest::newRow("med 60.1 W, 57.10") << med << "60.1" << "57.10" << "60.00" << "60" << -1;
        QTest::newRow("med 60.1 W, 63.11") << med << "60.1" << "63.11" << "60.00" << "60" << 0;
        QTest::newRow("3% 100.5 W, 97.48 (limit 3.015)") << "Toleranz 3%" << "100.5" << "97.48" << "60.00" << "60" << 0;
        QTest::newRow("3% 100.5 W, 97.49") << "Toleranz 3%" << "100.5" << "97.49" << "60.00" << "60" << -1;
        QTest::newRow("3% 60 W, 57.00 speed ignored") << "Tolerance 3%" << "60.0" << "57.00" << "90.00" << "" << -1;
    }
    void verdicts()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, sollP);
        QFETCH(QString, istP);
        QFETCH(QString, istN);
        QFETCH(QString, ergom);
        QFETCH(int, ergebnis);
        const auto k = fnc_EPToleranzKlasse(klasse);
        QVERIFY(k && k->art == EPToleranzKlasse::Urteil);
        QCOMPARE(fnc_EPUrteil(sollP, istP, istN, ergom, k->prozent, k->minWatt, k->drehzahlTol), ergebnis);
    }

    // The boxes as the program writes them in each locale (set-points with
    // one decimal, the rig's values with two, the ergometer's speed as its
    // digits), judged by the same limits: the locale changes no verdict.
    void verdictsInEachLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("sollP");
        QTest::addColumn<double>("istP");
        QTest::addColumn<double>("istN");
        QTest::addColumn<QString>("ergom");
        QTest::addColumn<int>("ergebnis");
        for (const char* l : {"de_DE", "en_US", "C"}) {
            QTest::addRow("%s 100 W, 95.00", l) << l << 100.0 << 95.0 << 60.0 << "060" << -1;
            QTest::addRow("%s 100 W, 94.99", l) << l << 100.0 << 94.99 << 60.0 << "060" << 0;
            QTest::addRow("%s 40 W, 37.00", l) << l << 40.0 << 37.0 << 60.0 << "060" << -1;
            QTest::addRow("%s speed 62.00 vs 60", l) << l << 100.0 << 100.0 << 62.0 << "060" << -1;
            QTest::addRow("%s speed 62.01 vs 60", l) << l << 100.0 << 100.0 << 62.01 << "060" << 0;
            QTest::addRow("%s speed 57.99 vs 60", l) << l << 100.0 << 100.0 << 57.99 << "060" << 0;
        }
    }
    void verdictsInEachLocale()
    {
        QFETCH(QString, locale);
        QFETCH(double, sollP);
        QFETCH(double, istP);
        QFETCH(double, istN);
        QFETCH(QString, ergom);
        QFETCH(int, ergebnis);
        fnc_SetRegionalLocale(QLocale(locale));
        const auto k = fnc_EPToleranzKlasse(QStringLiteral("medizinische Geräte"));
        QCOMPARE(fnc_EPUrteil(fnc_RegionalFormat(sollP, "0.0"), fnc_MesswertText(istP), fnc_MesswertText(istN), ergom,
                              k->prozent, k->minWatt, k->drehzahlTol),
                 ergebnis);
    }

    // Only the exact class texts are known; a differing letter is no class.
    void classTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bekannt");
        QTest::newRow("without verdict, German") << "ohne Toleranzen" << true;
        QTest::newRow("without verdict, English") << "without Tolerances" << true;
        QTest::newRow("capital M") << "Medizinische Geräte" << false;
        QTest::newRow("singular") << "ohne Toleranz" << false;
        QTest::newRow("empty") << "" << false;
    }
    void classTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, bekannt);
        QCOMPARE(fnc_EPToleranzKlasse(text).has_value(), bekannt);
    }

    // A stored step carries the verdict word of the language of the moment;
    // the display is emptied and the next step announced.
    void storesVerdictInLanguage_data()
    {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QString>("istP");
        QTest::addColumn<QString>("wort");
        QTest::newRow("German pass") << 1 << "100.00" << "OK";
        QTest::newRow("English pass") << 2 << "100.00" << "OK";
        QTest::newRow("German fail") << 1 << "90.00" << "Außer Toleranz";
        QTest::newRow("English fail") << 2 << "90.00" << "Out of tolerance";
    }
    void storesVerdictInLanguage()
    {
        QFETCH(int, sprache);
        QFETCH(QString, istP);
        QFETCH(QString, wort);
        gSprache = sprache;
        gRezeptToleranz = QStringLiteral("medizinische Geräte");
        Messfenster f;
        f.iP = istP;
        gMessZustand = kMessZustandSpeichern;
        fnc_StoreEPPrüfschritt(f);
        QCOMPARE(zeilen(7), QStringList{"1|60|" + wort});
        QCOMPARE(gMessZustand, kMessZustandMessen);
        QCOMPARE(f.meldungZustand, kMessZustandMessen);
        QCOMPARE(f.pos, 1);
        QCOMPARE(f.geleert, 1);
        QVERIFY(f.iP.isEmpty() && f.ergom.isEmpty());
        QCOMPARE(f.gitterSchritt, QStringLiteral("1"));
        QVERIFY(ergo->geschrieben.isEmpty());   // port 2 untouched between steps
        QCOMPARE(env->msg().count(), 0);
    }

    // The class without verdict stores no Toleranz, and a power step's
    // ergometer speed as "0".
    void classWithoutVerdict()
    {
        gRezeptToleranz = QStringLiteral("ohne Toleranzen");
        Messfenster f;
        f.art = QStringLiteral("Leistungsmessung");
        f.ergom.clear();
        fnc_StoreEPPrüfschritt(f);
        QCOMPARE(zeilen(7), QStringList{"1|0|<null>"});
    }

    // An unknown class stores nothing, leaves the run and the state where they
    // were and reports 3016.
    void unknownClassStoresNothing()
    {
        gRezeptToleranz = QStringLiteral("Medizinische Geräte");
        Messfenster f;
        gMessZustand = kMessZustandSpeichern;
        fnc_StoreEPPrüfschritt(f);
        QVERIFY(zeilen(7).isEmpty());
        QCOMPARE(gMessZustand, kMessZustandSpeichern);
        QCOMPARE(f.pos, 0);
        QCOMPARE(f.meldungen, 0);
        QCOMPARE(env->msg().count(), 1);
        QVERIFY(env->msg().last().prompt.startsWith(QStringLiteral("Fehler 3016 - ")));
    }

    // A step whose check fails (a rig power that is no number) is stored out
    // of tolerance, not with the verdict of the step before.
    void uncheckableStepStoredOutOfTolerance()
    {
        gRezeptToleranz = QStringLiteral("medizinische Geräte");
        gEPErgebnis = -1;   // the step before passed
        Messfenster f;
        f.iP = QStringLiteral("--");
        fnc_StoreEPPrüfschritt(f);
        QCOMPARE(zeilen(7), QStringList{"1|60|Außer Toleranz"});
        QCOMPARE(env->msg().count(), 1);
        QVERIFY(env->msg().last().prompt.startsWith(QStringLiteral("Fehler 3018 - ")));
    }

    // The measuring cycle calls again after a failure further on: the row
    // that the failed call inserted is replaced, not stored twice.
    void repeatedCallAfterFailureAddsNoRow()
    {
        gRezeptToleranz = QStringLiteral("medizinische Geräte");
        Messfenster f;
        f.gitterFehler = true;
        fnc_StoreEPPrüfschritt(f);
        QCOMPARE(zeilen(7), QStringList{"1|60|OK"});
        QVERIFY(env->msg().last().prompt.startsWith(QStringLiteral("Fehler 3016 - ")));
        QCOMPARE(f.pos, 0);   // the run did not move on
        f.iP = QStringLiteral("90.00");
        fnc_StoreEPPrüfschritt(f);
        QCOMPARE(zeilen(7), QStringList{"1|60|Außer Toleranz"});
        QCOMPARE(f.pos, 1);
    }

    // The same step stored by several calls in a row, each with its rig
    // power; "!" marks a call that fails after its row was inserted (the
    // grid refuses). Only the repeated call after such a failure replaces a
    // row, and only that failed call's row: the step's earlier rows (of this
    // run or an earlier one) stay, and a row of a call that ran to its end is
    // never replaced.
    void repeatedStoreReplacesOnlyTheFailedRow_data()
    {
        QTest::addColumn<QStringList>("aufrufe");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("failed, repeated") << QStringList{"100.00!", "96.00"} << QStringList{"96.00"};
        QTest::newRow("earlier rows of the step stay")
            << QStringList{"100.00", "99.00", "90.00!", "96.00"} << QStringList{"100.00", "99.00", "96.00"};
        QTest::newRow("a stored row is not replaced") << QStringList{"100.00", "98.00"}
                                                      << QStringList{"100.00", "98.00"};
        QTest::newRow("the repeat's row is not replaced later")
            << QStringList{"90.00!", "100.00", "97.00"} << QStringList{"100.00", "97.00"};
        QTest::newRow("failed twice") << QStringList{"100.00", "90.00!", "91.00!", "96.00"}
                                      << QStringList{"100.00", "96.00"};
    }
    void repeatedStoreReplacesOnlyTheFailedRow()
    {
        QFETCH(QStringList, aufrufe);
        QFETCH(QStringList, zeilen);
        gRezeptToleranz = QStringLiteral("medizinische Geräte");
        Messfenster f;
        f.schritte = 10;
        for (const QString& a : aufrufe) {
            f.iN = QStringLiteral("60.00");
            f.iP = QString(a).remove(QLatin1Char('!'));
            f.ergom = QStringLiteral("60");
            f.gitterFehler = a.endsWith(QLatin1Char('!'));
            const int vorher = env->msg().count();
            fnc_StoreEPPrüfschritt(f);
            QCOMPARE(env->msg().count(), vorher + (a.endsWith(QLatin1Char('!')) ? 1 : 0));
        }
        QStringList l;
        const Recordset rs = gDatenbank->openSnapshot(
            QStringLiteral("SELECT Ist_P_tamrix FROM EP_Messwerte WHERE ProtokollID = 7 AND Prüfschritt = '1'"
                           " ORDER BY rowid"));
        for (const auto& z : rs.rows())
            l << z[0].toString();
        QCOMPARE(l, zeilen);
    }

    // A second run of the same protocol (started without a new header save)
    // adds its rows: the first run's rows stay.
    void secondRunKeepsTheFirstRunsRows()
    {
        gRezeptToleranz = QStringLiteral("medizinische Geräte");
        for (const char* leistung : {"100.00", "90.00"}) {
            Messfenster f;
            f.schritte = 2;
            f.iP = QString::fromLatin1(leistung);
            fnc_StoreEPPrüfschritt(f);
            f.schritt = QStringLiteral("2");
            f.iN = QStringLiteral("60.00");
            f.iP = QString::fromLatin1(leistung);
            f.ergom = QStringLiteral("60");
            fnc_StoreEPPrüfschritt(f);
            QCOMPARE(gMessZustand, kMessZustandBeenden);
        }
        QCOMPARE(zeilen(7), (QStringList{"1|60|OK", "2|60|OK", "1|60|Außer Toleranz", "2|60|Außer Toleranz"}));
        QCOMPARE(env->msg().count(), 0);
    }

    // The last step: the rig's stream ends ("-"), the ergometer gets 0 W and
    // its port is closed, the state is the end, and the run stays on the last row.
    void lastStepEndsTheRun()
    {
        gRezeptToleranz = QStringLiteral("Toleranz 3%");
        Messfenster f;
        f.schritte = 1;
        gMessZustand = kMessZustandSpeichern;
        fnc_StoreEPPrüfschritt(f);
        QCOMPARE(gMessZustand, kMessZustandBeenden);
        QCOMPARE(gRezeptEnde, kWahr);
        QCOMPARE(f.meldungZustand, kMessZustandBeenden);
        QCOMPARE(f.pos, 0);
        QCOMPARE(rig->geschrieben, QByteArray("-"));
        QCOMPARE(ergo->geschrieben, QByteArray("W000\r"));
        QVERIFY(!MSComm2().PortOpen());
    }

    // Outside the final inspection (the older window's Speichern in normal
    // mode) no row is written; the run still moves on and ends.
    void normalModeWritesNoRow()
    {
        gEPModus = kFalsch;
        gRezeptToleranz = QStringLiteral("medizinische Geräte");
        Messfenster f;
        f.schritte = 2;
        fnc_StoreEPPrüfschritt(f);
        QVERIFY(zeilen(7).isEmpty());
        QCOMPARE(f.pos, 1);
        QCOMPARE(gMessZustand, kMessZustandMessen);
        QCOMPARE(gRezeptEnde, 0);
        f.iP = QStringLiteral("100.00");   // the next step's readings
        f.ergom = QStringLiteral("60");
        fnc_StoreEPPrüfschritt(f);
        QVERIFY(zeilen(7).isEmpty());
        QCOMPARE(gMessZustand, kMessZustandBeenden);
        QCOMPARE(gRezeptEnde, kWahr);
        QCOMPARE(env->msg().count(), 0);
    }

    // Steps stored in any order list as 1..9 before 10..12 (the grid's query).
    void gridOrder()
    {
        gRezeptToleranz = QStringLiteral("ohne Toleranzen");
        const int reihe[] = {10, 2, 12, 1, 9, 11, 3, 4, 5, 6, 7, 8};
        Messfenster f;
        f.schritte = 100;
        for (int s : reihe) {
            f.schritt = QString::number(s);
            fnc_StoreEPPrüfschritt(f);
        }
        QCOMPARE(f.gitterParams, Params{7});
        const Recordset rs = gDatenbank->openSnapshot(f.gitterSql, f.gitterParams);
        QStringList l;
        for (const auto& z : rs.rows())
            l << z[size_t(rs.fieldNames().indexOf("Prüfschritt"))].toString();
        QCOMPARE(l, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    }
};

QTEST_GUILESS_MAIN(TestAutoVerdict)
#include "tst_autoverdict.moc"
