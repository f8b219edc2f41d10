// Storing the steps of a protocol: one row per recipe step, a new row per
// free-input step, the display order, and nothing half written; and what
// becomes of the protocol when the measuring window closes.
#include "measurement/messwerte.h"
#include "platform/database.h"
#include "platform/datensteuerung.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "shell/schema.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
MesswertZeile zeile(int protokoll, const QString& schritt, const QString& ist, const QString& soll = "60,0")
{
    MesswertZeile z;
    z.protokollID = protokoll;
    z.prüfschritt = schritt;
    z.sollN = soll;
    z.sollP = "100,0";
    z.istNTamrix = ist;
    z.istDTamrix = "15,90";
    z.istPTamrix = "99,80";
    z.istNErgom = "0";
    z.muOhne = "ja";
    z.muMit = "?";
    z.muProz = 2.0;
    return z;
}
}  // namespace

class TstStoreSteps : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rezeptschrittZweimal();
    void nurDieseZeileErneuert();
    void freieEingabeZweimal();
    void reihenfolge();
    void fehlschlagSchreibtNichts();
    void nullProzent();
    void zahlenOhneGruppen_data();
    void zahlenOhneGruppen();
    void beimSchliessen_data();
    void beimSchliessen();
    void beimSchliessenFehlschlag();

private:
    QStringList spalte(const QString& sql);
    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<Datenbank> m_db;
};

void TstStoreSteps::init()
{
    m_env = std::make_unique<TestUmgebung>();
    m_db = Datenbank::open(m_env->pfad("t.db"), true);
    fnc_SchemaAnwenden(*m_db);
}

void TstStoreSteps::cleanup()
{
    m_db.reset();
    m_env.reset();
}

QStringList TstStoreSteps::spalte(const QString& sql)
{
    QStringList r;
    const Recordset rs = m_db->openSnapshot(sql);
    for (const auto& z : rs.rows())
        r << z[0].toString();
    return r;
}

void TstStoreSteps::rezeptschrittZweimal()
{
    fnc_SchreibeMesswert(*m_db, zeile(7, "3", "60,10"));
    m_db->execute("UPDATE Messwerte_temp SET MDat = '2026-01-01 08:00:00'");
    MesswertZeile zweite = zeile(7, "3", "60,40", "61,0");
    zweite.muOhne = "nein";
    zweite.muMit = "nein";
    fnc_SchreibeMesswert(*m_db, zweite);
    // Another protocol's step 3 is its own row.
    fnc_SchreibeMesswert(*m_db, zeile(8, "3", "59,00"));
    const Recordset rs = m_db->openSnapshot("SELECT * FROM Messwerte_temp WHERE Protokollid = 7");
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs["IST_n_tamrix"].toString(), QString("60,40"));
    QCOMPARE(rs["MU_ohne"].toString(), QString("nein"));
    QCOMPARE(rs["Soll_n"].toString(), QString("60,0"));               // set-point of the first store
    QCOMPARE(rs["MDat"].toString(), QString("2026-01-01 08:00:00"));  // time of the first store
    QVERIFY(fnc_ExistsMesswert(*m_db, 7, "3"));
    QVERIFY(!fnc_ExistsMesswert(*m_db, 7, "4"));
    QVERIFY(!fnc_ExistsMesswert(*m_db, 9, "3"));
}

// Storing a step again touches its own row only: neither the protocol's
// other steps nor the same step of another protocol.
void TstStoreSteps::nurDieseZeileErneuert()
{
    fnc_SchreibeMesswert(*m_db, zeile(7, "1", "60,01"));
    fnc_SchreibeMesswert(*m_db, zeile(7, "2", "60,02"));
    fnc_SchreibeMesswert(*m_db, zeile(7, "3", "60,03"));
    fnc_SchreibeMesswert(*m_db, zeile(8, "3", "60,83"));
    MesswertZeile neu = zeile(7, "3", "61,33");
    neu.muOhne = "nein";
    fnc_SchreibeMesswert(*m_db, neu);
    QCOMPARE(spalte("SELECT Protokollid || '/' || Prüfschritt || ':' || IST_n_tamrix || ':' || MU_ohne"
                    " FROM Messwerte_temp ORDER BY rowid"),
             (QStringList{"7/1:60,01:ja", "7/2:60,02:ja", "7/3:61,33:nein", "8/3:60,83:ja"}));
}

void TstStoreSteps::freieEingabeZweimal()
{
    fnc_SchreibeMesswert(*m_db, zeile(7, "FR", "40,00"));
    fnc_SchreibeMesswert(*m_db, zeile(7, "FR", "45,00"));
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM Messwerte_temp WHERE Prüfschritt = 'FR'").toInt(), 2);
    // The grid stands on the newer one: the last "FR" row in display order.
    DatenSteuerung d(m_db.get());
    fnc_MesswerteAnzeigen(d, 7);
    QVERIFY(d.FindLast("Prüfschritt", "FR"));
    QCOMPARE(d["IST_n_tamrix"].toString(), QString("45,00"));
}

void TstStoreSteps::reihenfolge()
{
    // Stored out of order, two "FR" rows in the same second.
    int n = 0;
    for (const char* s : {"12", "FR", "2", "10", "1", "FR", "11", "9"})
        fnc_SchreibeMesswert(*m_db, zeile(5, s, QStringLiteral("%1-%2").arg(QLatin1String(s)).arg(n++)));
    for (int i = 3; i <= 8; ++i)
        fnc_SchreibeMesswert(*m_db, zeile(5, QString::number(i), QString::number(i)));
    DatenSteuerung d(m_db.get());
    fnc_MesswerteAnzeigen(d, 5);
    QStringList folge;
    for (int i = 0; i < d.RecordCount(); ++i)
        folge << d.wert(i, "Prüfschritt").toString();
    QCOMPARE(folge, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "FR", "FR"}));
    QCOMPARE(d.wert(12, "IST_n_tamrix").toString(), QString("FR-1"));   // the older FR first
    QCOMPARE(d.wert(13, "IST_n_tamrix").toString(), QString("FR-5"));
}

// A failing update, insert, or look for the step's row: nothing is written.
// A look that fails is no answer "not there": inserting then would give a
// stored step a second row.
void TstStoreSteps::fehlschlagSchreibtNichts()
{
    fnc_SchreibeMesswert(*m_db, zeile(7, "1", "60,10"));
    m_db->failStatementsContaining("UPDATE Messwerte_temp", 3051);
    QVERIFY_THROWS_EXCEPTION(AppError, fnc_SchreibeMesswert(*m_db, zeile(7, "1", "99,99")));
    m_db->failStatementsContaining("INSERT INTO Messwerte_temp", 3051);
    QVERIFY_THROWS_EXCEPTION(AppError, fnc_SchreibeMesswert(*m_db, zeile(7, "2", "99,99")));
    m_db->failStatementsContaining("SELECT 1 FROM Messwerte_temp", 3051);
    QVERIFY_THROWS_EXCEPTION(AppError, fnc_SchreibeMesswert(*m_db, zeile(7, "1", "99,99")));
    m_db->failStatementsContaining(QString());
    QCOMPARE(spalte("SELECT IST_n_tamrix FROM Messwerte_temp"), QStringList({"60,10"}));
    QVERIFY(!m_db->inTransaction());
}

void TstStoreSteps::nullProzent()
{
    MesswertZeile z = zeile(7, "1", "0,00");
    z.muProz = QVariant();
    fnc_SchreibeMesswert(*m_db, z);
    QVERIFY(m_db->scalar("SELECT MU_Proz IS NULL FROM Messwerte_temp").toBool());
}

// A set-point typed in a free-input step with the regional group separator
// is stored without it, so that the stored text reads back to the value the
// step was judged by under every locale; the live values, as the boxes
// write them, are stored as they stand.
void TstStoreSteps::zahlenOhneGruppen_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("soll");
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<double>("wert");
    QTest::newRow("German group") << "de_DE" << "1.000" << "1000" << 1000.0;
    QTest::newRow("German comma") << "de_DE" << "62,5" << "62,5" << 62.5;
    QTest::newRow("English group and point") << "en_US" << "1,000.5" << "1000.5" << 1000.5;
    QTest::newRow("English point") << "en_US" << "0.125" << "0.125" << 0.125;
    // No group separators under C: a typed comma is the decimal comma.
    QTest::newRow("C comma") << "C" << "1,000" << "1,000" << 1.0;
}

void TstStoreSteps::zahlenOhneGruppen()
{
    QFETCH(QString, locale);
    QFETCH(QString, soll);
    QFETCH(QString, gespeichert);
    QFETCH(double, wert);
    fnc_SetRegionalLocale(QLocale(locale));
    MesswertZeile z = zeile(7, "FR", "60,10", soll);
    z.sollP = soll;
    fnc_SchreibeMesswert(*m_db, z);
    fnc_ResetRegionalLocale();
    QCOMPARE(spalte("SELECT Soll_n FROM Messwerte_temp"), QStringList{gespeichert});
    QCOMPARE(spalte("SELECT Soll_P FROM Messwerte_temp"), QStringList{gespeichert});
    QCOMPARE(spalte("SELECT IST_n_tamrix || ' ' || IST_D_tamrix || ' ' || IST_P_tamrix FROM Messwerte_temp"),
             QStringList{"60,10 15,90 99,80"});
    for (const char* leser : {"de_DE", "en_US", "C"}) {
        fnc_SetRegionalLocale(QLocale(QString::fromLatin1(leser)));
        QCOMPARE(fnc_GespeichertLesen(gespeichert).value_or(-1), wert);
    }
    fnc_ResetRegionalLocale();
}

// Protocol 7 holds what the row names, protocol 8 holds measured values and
// both checks: the closing of 7 keeps it or deletes it, and leaves 8 whole.
void TstStoreSteps::beimSchliessen_data()
{
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<int>("erwartet");
    const QString mw = "INSERT INTO Messwerte_temp (Protokollid, Prüfschritt) VALUES (7, '1')";
    const QString sc = "INSERT INTO SecControl_temp (ProtokollID) VALUES (7)";
    const QString bd = "INSERT INTO Blutdruck_temp (ProtokollID, Normalanzeige) VALUES (7, 50)";
    QTest::newRow("measured values") << QStringList{mw} << int(ProtokollBeimSchließen::MitMesswerten);
    QTest::newRow("measured values and a check") << QStringList{mw, sc} << int(ProtokollBeimSchließen::MitMesswerten);
    QTest::newRow("safety check") << QStringList{sc} << int(ProtokollBeimSchließen::MitPrüfungen);
    QTest::newRow("blood-pressure check") << QStringList{bd} << int(ProtokollBeimSchließen::MitPrüfungen);
    QTest::newRow("nothing") << QStringList{} << int(ProtokollBeimSchließen::Gelöscht);
}

void TstStoreSteps::beimSchliessen()
{
    QFETCH(QStringList, zeilen);
    QFETCH(int, erwartet);
    m_db->execute("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName) VALUES (7, 'P7'), (8, 'P8')");
    for (const char* sql : {"INSERT INTO Messwerte_temp (Protokollid, Prüfschritt) VALUES (8, '1')",
                            "INSERT INTO SecControl_temp (ProtokollID) VALUES (8)",
                            "INSERT INTO Blutdruck_temp (ProtokollID, Normalanzeige) VALUES (8, 50)"})
        m_db->execute(QString::fromUtf8(sql));
    for (const QString& sql : zeilen)
        m_db->execute(sql);

    QCOMPARE(int(fnc_ProtokollBeimSchließen(*m_db, 7)), erwartet);
    const bool bleibt = erwartet != int(ProtokollBeimSchließen::Gelöscht);
    QCOMPARE(spalte("SELECT ProtokollID FROM Protokoll_temp ORDER BY ProtokollID"),
             bleibt ? QStringList({"7", "8"}) : QStringList({"8"}));
    QCOMPARE(spalte("SELECT count(*) FROM Messwerte_temp WHERE Protokollid = 8"), QStringList{"1"});
}

// A failing look is raised (the window reports it), and nothing is deleted.
void TstStoreSteps::beimSchliessenFehlschlag()
{
    m_db->execute("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName) VALUES (7, 'P7')");
    for (const char* teil : {"FROM Messwerte_temp", "FROM Blutdruck_temp", "DELETE FROM Protokoll_temp"}) {
        m_db->failStatementsContaining(QString::fromUtf8(teil), 3051);
        QVERIFY_THROWS_EXCEPTION(AppError, fnc_ProtokollBeimSchließen(*m_db, 7));
        QCOMPARE(spalte("SELECT ProtokollID FROM Protokoll_temp"), QStringList{"7"});
    }
    m_db->failStatementsContaining(QString());
}

QTEST_GUILESS_MAIN(TstStoreSteps)
#include "tst_storesteps.moc"
