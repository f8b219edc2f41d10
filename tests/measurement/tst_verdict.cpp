// The verdict of a stored step, with and without the rig's measurement
// uncertainty, under the German number format of the live boxes.
#include "measurement/urteil.h"
#include "platform/database.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "support/testsupport.h"

#include <QtTest>

Q_DECLARE_METATYPE(UrteilMitMU)

namespace {
// Power bands: up to 50 W 1 W, up to 200 W 2 %, up to 800 W 3 %.
std::vector<MUBand> leistung() { return {{50, 1}, {200, 2}, {800, 3}}; }
// Speed bands: up to 100 1/min 1 %.
std::vector<MUBand> drehzahl() { return {{100, 1}}; }
}  // namespace

class TstVerdict : public QObject {
    Q_OBJECT
private slots:
    void init() { fnc_SetRegionalLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { fnc_SetRegionalLocale(QLocale::c()); }
    void hundertstel_data();
    void hundertstel();
    void urteil_data();
    void urteil();
    void fehler_data();
    void fehler();
    void woerter();
    void toleranzzeile_data();
    void toleranzzeile();
    void baenderNachPosition();
    void toleranzDesTests();
};

void TstVerdict::hundertstel_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("wert");
    QTest::newRow("0,29 bleibt") << "de_DE" << "0,29" << 0.29;
    QTest::newRow("drei stellen abgeschnitten") << "de_DE" << "12,345" << 12.34;
    QTest::newRow("negativ zur null") << "de_DE" << "-12,345" << -12.34;
    QTest::newRow("ganz") << "de_DE" << "230" << 230.0;
    QTest::newRow("punkt-locale auch abgeschnitten") << "en_US" << "12.345" << 12.34;
    QTest::newRow("punkt-locale 0.29") << "en_US" << "0.29" << 0.29;
    // The rig's boxes as each locale writes them, and a protocol's stored
    // text read under another locale than it was written in.
    QTest::newRow("C 50.04") << "C" << "50.04" << 50.04;
    QTest::newRow("C liest deutschen Text") << "C" << "50,04" << 50.04;
    QTest::newRow("en liest deutschen Text") << "en_US" << "1677,72" << 1677.72;
    QTest::newRow("de liest englischen Text") << "de_DE" << "62.01" << 62.01;
    // Typed with a comma where the format has no group separators.
    QTest::newRow("C getipptes Komma") << "C" << "1,250" << 1.25;
    QTest::newRow("en gruppiert mit Komma") << "en_US" << "1,250" << 1250.0;
}

void TstVerdict::hundertstel()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, wert);
    fnc_SetRegionalLocale(QLocale(locale));
    QCOMPARE(fnc_HundertstelLesen(text), wert);
}

void TstVerdict::urteil_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("sollN");
    QTest::addColumn<QString>("sollP");
    QTest::addColumn<QString>("istN");
    QTest::addColumn<QString>("istP");
    QTest::addColumn<QString>("ergo");
    QTest::addColumn<double>("prozent");
    QTest::addColumn<double>("watt");
    QTest::addColumn<int>("grenz");
    QTest::addColumn<double>("band");   // > 0: one band of this percent in place of the tables above
    QTest::addColumn<int>("ohne");
    QTest::addColumn<UrteilMitMU>("mit");
    QTest::addColumn<double>("mu");     // the uncertainty judged, W or 1/min
    QTest::addColumn<QVariant>("muProz");
    const auto ja = UrteilMitMU::Ja, fr = UrteilMitMU::Unentschieden, nein = UrteilMitMU::Nein;
    const QString L = "Leistungsmessung", D = "Drehzahlmessung";
    // 3 % of 230 W is 6.90 W: a deviation of exactly that passes.
    QTest::newRow("grenze gleich 3% von 230") << L << "60,0" << "230,0" << "60,00" << "236,90" << "" << 3.0 << 0.0 << 0 << 0.0 << -1 << fr << 6.9 << QVariant(3.0);
    QTest::newRow("ueber grenze 230") << L << "60,0" << "230,0" << "60,00" << "236,91" << "" << 3.0 << 0.0 << 0 << 0.0 << 0 << fr << 6.9 << QVariant(3.0);
    QTest::newRow("dritte stelle zaehlt nicht") << L << "60,0" << "230,0" << "60,00" << "236,909" << "" << 3.0 << 0.0 << 0 << 0.0 << -1 << fr << 6.9 << QVariant(3.0);
    // Floor against percent: 5 % and 3 W.
    QTest::newRow("50 W: boden 3 W, erstes band 1 W") << L << "60,0" << "50,0" << "60,00" << "53,00" << "" << 5.0 << 3.0 << 0 << 0.0 << -1 << fr << 1.0 << QVariant(2.0);
    QTest::newRow("100 W: 5 W") << L << "60,0" << "100,0" << "60,00" << "105,00" << "" << 5.0 << 3.0 << 0 << 0.0 << -1 << fr << 2.0 << QVariant(2.0);
    QTest::newRow("100 W: klar drin") << L << "60,0" << "100,0" << "60,00" << "102,00" << "" << 5.0 << 3.0 << 0 << 0.0 << -1 << ja << 2.0 << QVariant(2.0);
    // d + MU exactly the limit passes: 3 W off, 2 % of 100 W is 2 W, the limit 5 W.
    QTest::newRow("100 W: d+MU gleich grenze") << L << "60,0" << "100,0" << "60,00" << "103,00" << "" << 5.0 << 3.0 << 0 << 0.0 << -1 << ja << 2.0 << QVariant(2.0);
    QTest::newRow("100 W: d+MU ueber grenze") << L << "60,0" << "100,0" << "60,00" << "103,01" << "" << 5.0 << 3.0 << 0 << 0.0 << -1 << fr << 2.0 << QVariant(2.0);
    QTest::newRow("prozent 0, boden 2 W") << L << "60,0" << "300,0" << "60,00" << "302,00" << "" << 0.0 << 2.0 << 0 << 0.0 << -1 << fr << 9.0 << QVariant(3.0);
    // d - MU exactly the limit is undecided, beyond it outside.
    QTest::newRow("d-MU gleich grenze") << L << "60,0" << "100,0" << "60,00" << "107,00" << "" << 5.0 << 3.0 << 0 << 0.0 << 0 << fr << 2.0 << QVariant(2.0);
    QTest::newRow("d-MU ueber grenze") << L << "60,0" << "100,0" << "60,00" << "107,01" << "" << 5.0 << 3.0 << 0 << 0.0 << 0 << nein << 2.0 << QVariant(2.0);
    // Band edges: 40 W in the first band (1 W = 2.5 %), 150 W in the second.
    QTest::newRow("40 W erstes band") << L << "60,0" << "40,0" << "60,00" << "40,00" << "" << 5.0 << 3.0 << 0 << 0.0 << -1 << ja << 1.0 << QVariant(2.5);
    QTest::newRow("150 W zweites band") << L << "60,0" << "150,0" << "60,00" << "150,00" << "" << 5.0 << 3.0 << 0 << 0.0 << -1 << ja << 3.0 << QVariant(2.0);
    QTest::newRow("200 W gehoert zu 200") << L << "60,0" << "200,0" << "60,00" << "200,00" << "" << 5.0 << 3.0 << 0 << 0.0 << -1 << ja << 4.0 << QVariant(2.0);
    // Above every band: no uncertainty, never undecided.
    QTest::newRow("kein band drin") << L << "60,0" << "900,0" << "60,00" << "910,00" << "" << 3.0 << 0.0 << 0 << 0.0 << -1 << ja << 0.0 << QVariant(0.0);
    QTest::newRow("kein band draussen") << L << "60,0" << "900,0" << "60,00" << "930,00" << "" << 3.0 << 0.0 << 0 << 0.0 << 0 << nein << 0.0 << QVariant(0.0);
    // The zero step after a power step: 0 W in the first band, no percent.
    QTest::newRow("0 W") << L << "0,0" << "0,0" << "0,00" << "0,50" << "" << 3.0 << 2.0 << 0 << 0.0 << -1 << ja << 1.0 << QVariant();
    QTest::newRow("englische art unter deutsch") << "Power Measurement" << "60,0" << "100,0" << "60,00" << "102,00" << "" << 5.0 << 3.0 << 0 << 0.0 << -1 << ja << 2.0 << QVariant(2.0);
    // Speed: ergometer 80, rig 81.5, 2 1/min, band 1 %: MU 0.8.
    QTest::newRow("drehzahl 81,5 gegen 80") << D << "80,0" << "0,0" << "81,50" << "0,00" << "80" << 5.0 << 3.0 << 2 << 0.0 << -1 << fr << 0.8 << QVariant(1.0);
    QTest::newRow("drehzahl 84 gegen 80") << D << "80,0" << "0,0" << "84,00" << "0,00" << "80" << 5.0 << 3.0 << 2 << 0.0 << 0 << nein << 0.8 << QVariant(1.0);
    QTest::newRow("drehzahl genau") << D << "80,0" << "0,0" << "80,00" << "0,00" << "80" << 5.0 << 3.0 << 2 << 0.0 << -1 << ja << 0.8 << QVariant(1.0);
    QTest::newRow("drehzahl ueber alle baender") << D << "120,0" << "0,0" << "122,00" << "0,00" << "120" << 5.0 << 3.0 << 2 << 0.0 << -1 << ja << 0.0 << QVariant(0.0);
    // The speed's uncertainty is a percent of what the ergometer shows, not
    // of the rig's speed: 1 % of 100 is 1, so 1 + 1 reaches the limit 2
    // exactly (1 % of the rig's 101 would make it undecided).
    QTest::newRow("drehzahl MU vom ergometer") << D << "100,0" << "0,0" << "101,00" << "0,00" << "100" << 5.0 << 3.0 << 2 << 0.0 << -1 << ja << 1.0 << QVariant(1.0);
    // Third decimals of MU and L count: they are compared exactly, never
    // rounded to hundredths first.
    // 1,5 % of 85 is 1,275: 0,73 + 1,275 = 2,005 lies beyond 2.
    QTest::newRow("MU 1,275 nicht gerundet") << D << "85,0" << "0,0" << "85,73" << "0,00" << "85" << 5.0 << 3.0 << 2 << 1.5 << -1 << fr << 1.275 << QVariant(1.5);
    QTest::newRow("MU 1,275: 0,72 noch ja") << D << "85,0" << "0,0" << "85,72" << "0,00" << "85" << 5.0 << 3.0 << 2 << 1.5 << -1 << ja << 1.275 << QVariant(1.5);
    // 1 % of 40,4 W is 0,404: 2,6 + 0,404 lies beyond the floor of 3 W.
    QTest::newRow("MU 0,404 am boden 3 W") << L << "60,0" << "40,4" << "60,00" << "43,00" << "" << 5.0 << 3.0 << 0 << 1.0 << -1 << fr << 0.404 << QVariant(1.0);
    // 5 % of 33,3 W is 1,665: a deviation of 1,67 is outside, 1,66 inside.
    QTest::newRow("L 1,665: 1,67 draussen") << L << "60,0" << "33,3" << "60,00" << "34,97" << "" << 5.0 << 0.0 << 0 << 1.0 << 0 << fr << 0.333 << QVariant(1.0);
    QTest::newRow("L 1,665: 1,66 drin") << L << "60,0" << "33,3" << "60,00" << "34,96" << "" << 5.0 << 0.0 << 0 << 1.0 << -1 << fr << 0.333 << QVariant(1.0);
    // 0,1 % steps: 0,3 % of 1000 W is 3 W exactly, a deviation of 3 passes.
    QTest::newRow("0,3 % von 1000 W") << L << "60,0" << "1000,0" << "60,00" << "1003,00" << "" << 0.3 << 0.0 << 0 << 0.1 << -1 << fr << 1.0 << QVariant(0.1);
}

void TstVerdict::urteil()
{
    QFETCH(QString, art);
    QFETCH(QString, sollN);
    QFETCH(QString, sollP);
    QFETCH(QString, istN);
    QFETCH(QString, istP);
    QFETCH(QString, ergo);
    QFETCH(double, prozent);
    QFETCH(double, watt);
    QFETCH(int, grenz);
    QFETCH(double, band);
    QFETCH(int, ohne);
    QFETCH(UrteilMitMU, mit);
    QFETCH(double, mu);
    QFETCH(QVariant, muProz);
    // One percent band: power behind a first row in W that no set-point here reaches.
    const std::vector<MUBand> l = band > 0 ? std::vector<MUBand>{{1, 1}, {2000, band}} : leistung();
    const std::vector<MUBand> n = band > 0 ? std::vector<MUBand>{{2000, band}} : drehzahl();
    const SchrittUrteil u = fnc_UrteileSchritt({art, sollN, sollP, istN, istP, ergo}, {prozent, watt, grenz}, l, n);
    QCOMPARE(u.leistungsschritt, art != "Drehzahlmessung");
    QCOMPARE(u.ergebnisOhneMU, ohne);
    QCOMPARE(u.ergebnisMitMU, mit);
    QCOMPARE(u.unsicherheit, mu);
    QCOMPARE(u.muProzent.isNull(), muProz.isNull());
    if (!muProz.isNull())
        QCOMPARE(u.muProzent.toDouble(), muProz.toDouble());
}

void TstVerdict::fehler_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("istP");
    QTest::addColumn<QString>("ergo");
    QTest::addColumn<bool>("bandOhneWert");
    QTest::newRow("leistung keine zahl") << "Leistungsmessung" << "abc" << "" << false;
    QTest::newRow("ergometer leer") << "Drehzahlmessung" << "0" << "" << false;
    QTest::newRow("band ohne unsicherheit") << "Leistungsmessung" << "100" << "" << true;
}

void TstVerdict::fehler()
{
    QFETCH(QString, art);
    QFETCH(QString, istP);
    QFETCH(QString, ergo);
    QFETCH(bool, bandOhneWert);
    std::vector<MUBand> l = leistung();
    if (bandOhneWert)
        l[1].unsicherheit = QVariant();
    bool geworfen = false;
    try {
        fnc_UrteileSchritt({art, "60", "100", "60", istP, ergo}, {5, 3, 2}, l, drehzahl());
    } catch (const AppError&) {
        geworfen = true;
    }
    QVERIFY(geworfen);
}

// The tolerance row as the measuring window reads it: GrenzAbw is a 16-bit
// whole number rounded to the nearest (halves to even), never cut; what
// cannot be one is an error, not a silent 0.
void TstVerdict::toleranzzeile_data()
{
    QTest::addColumn<QVariant>("grenzAbw");
    QTest::addColumn<int>("erwartet");   // the whole number used
    QTest::addColumn<int>("fehler");     // 0: none
    QTest::newRow("2,7 -> 3") << QVariant(2.7) << 3 << 0;
    QTest::newRow("2,5 -> 2 (gerade)") << QVariant(2.5) << 2 << 0;
    QTest::newRow("3,5 -> 4 (gerade)") << QVariant(3.5) << 4 << 0;
    QTest::newRow("2,49 -> 2") << QVariant(2.49) << 2 << 0;
    QTest::newRow("ganz 2") << QVariant(2) << 2 << 0;
    QTest::newRow("text 2.7") << QVariant(QStringLiteral("2.7")) << 3 << 0;
    QTest::newRow("-0,5 -> 0") << QVariant(-0.5) << 0 << 0;
    QTest::newRow("32767,4") << QVariant(32767.4) << 32767 << 0;
    QTest::newRow("32767,5 ueberlauf") << QVariant(32767.5) << 0 << int(fehler::kUeberlauf);
    QTest::newRow("-32768,6 ueberlauf") << QVariant(-32768.6) << 0 << int(fehler::kUeberlauf);
    QTest::newRow("1e300 ueberlauf") << QVariant(1e300) << 0 << int(fehler::kUeberlauf);
    QTest::newRow("null") << QVariant() << 0 << int(fehler::kUngueltigeNutzungNull);
    QTest::newRow("keine zahl") << QVariant(QStringLiteral("zwei")) << 0 << int(fehler::kTypUnvertraeglich);
}

void TstVerdict::toleranzzeile()
{
    QFETCH(QVariant, grenzAbw);
    QFETCH(int, erwartet);
    QFETCH(int, fehler);
    try {
        const Toleranzwerte t = fnc_ToleranzAusZeile(5.5, 3.25, grenzAbw);
        QCOMPARE(fehler, 0);
        QCOMPARE(t.grenzAbw, erwartet);
        QCOMPARE(t.prozent, 5.5);
        QCOMPARE(t.watt, 3.25);
    } catch (const AppError& e) {
        QCOMPARE(int(e.nummer()), fehler);
    }
}

void TstVerdict::woerter()
{
    QCOMPARE(fnc_UrteilWortOhneMU(-1, 1), QString("ja"));
    QCOMPARE(fnc_UrteilWortOhneMU(0, 1), QString("nein"));
    QCOMPARE(fnc_UrteilWortOhneMU(-1, 2), QString("yes"));
    QCOMPARE(fnc_UrteilWortOhneMU(0, 2), QString("no"));
    QCOMPARE(fnc_UrteilWortMitMU(UrteilMitMU::Unentschieden, 1), QString("?"));
    QCOMPARE(fnc_UrteilWortMitMU(UrteilMitMU::Nein, 2), QString("no"));
    QCOMPARE(fnc_UrteilWortMitMU(UrteilMitMU::Ja, 1), QString("ja"));
}

void TstVerdict::baenderNachPosition()
{
    TestUmgebung env;
    auto db = Datenbank::open(env.pfad("mu.db"), true);
    // Read by position, whatever the columns are called; stored order.
    db->execute("CREATE TABLE MU_Leistung (Nr INTEGER, Bis REAL, Wert REAL)");
    db->execute("INSERT INTO MU_Leistung VALUES (3, 800, 3), (1, 50, 1), (2, NULL, 9), (4, 200, 2)");
    const auto b = fnc_LeseMUBänder(*db, "MU_Leistung");
    QCOMPARE(int(b.size()), 4);
    QCOMPARE(b[0].obergrenze.toDouble(), 800.0);
    QVERIFY(b[2].obergrenze.isNull());
    // The walk takes the first row in stored order that covers the set-point:
    // 100 W lies in the first stored row (bound 800), an amount in W.
    const auto u = fnc_UrteileSchritt({"Leistungsmessung", "60", "100", "60", "100", ""}, {5, 3, 2}, b, {});
    QCOMPARE(u.muProzent.toDouble(), 3.0);   // 3 W of 100 W
}

// The measuring window's tolerance: the row of the given ID only, its name
// and values as the verdict takes them; no row, no tolerance; a row the
// verdict cannot take is raised.
void TstVerdict::toleranzDesTests()
{
    TestUmgebung env;
    auto db = Datenbank::open(env.pfad("tol.db"), true);
    db->execute("CREATE TABLE Toleranzen (ID INTEGER PRIMARY KEY, Bezeichnung TEXT, Prozent REAL, Watt REAL,"
                " GrenzAbw REAL, GKlasse TEXT)");
    db->execute("INSERT INTO Toleranzen VALUES (1, 'T1', 1, 1, 1, 'x'), (4, 'Klasse A', 5.5, 3.25, 2.5, 'x'),"
                " (7, 'T7', 2, 1, 2.7, 'x'), (9, 'ohne Watt', 5, NULL, 2, 'x')");
    const auto t = fnc_MessToleranzLesen(*db, 4);
    QVERIFY(t.has_value());
    QCOMPARE(t->bezeichnung, QString("Klasse A"));
    QCOMPARE(t->werte.prozent, 5.5);
    QCOMPARE(t->werte.watt, 3.25);
    QCOMPARE(t->werte.grenzAbw, 2);   // halves to even
    QCOMPARE(fnc_MessToleranzLesen(*db, 7)->werte.grenzAbw, 3);
    QVERIFY(!fnc_MessToleranzLesen(*db, 5).has_value());
    try {
        fnc_MessToleranzLesen(*db, 9);
        QFAIL("a Null value was taken");
    } catch (const AppError& e) {
        QCOMPARE(int(e.nummer()), 94);
    }
}

QTEST_GUILESS_MAIN(TstVerdict)
#include "tst_verdict.moc"
