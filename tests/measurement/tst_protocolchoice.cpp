// The protocol of a test: which protocol counts as the last one to be
// continued, the protocols under way without steps, the lookup by number,
// and the rows that a new or an existing protocol leaves.
#include "measurement/protokollwahl.h"
#include "platform/database.h"
#include "platform/errors.h"
#include "shell/schema.h"
#include "support/testsupport.h"

#include <QtTest>

namespace {
// The fixed "today" of aufbau(); protocols dated 2026-12-14 match it, while the "gestern" row's
// 2026-12-13 does not.
const QDate kHeute(2026, 12, 14);

// The test setup that every check compares a protocol against. Its field values match what
// protokoll() writes, so a helper row matches it unless a data row changes one column. Its
// toleranzID 2 is compared with the row's PrüfungsArt 2, as "andere toleranz" shows.
Prüfaufbau aufbau()
{
    Prüfaufbau a;
    a.kundenID = 3;
    a.gerätID = 30;
    a.drehrichtung = 1;
    a.toleranzID = 2;
    // A two-line text with CR/LF; the "anderes verfahren" row replaces it with a different text
    // and expects a refusal.
    a.messverfahren = "Verfahren A\r\nZeile 2";
    // N-100 has calibration rows 4 and 5, so its newest is 5, the NK_ID that protokoll() stores.
    // The "neuere kalibrierung" row adds 7 under 'n-100' and expects a refusal, so the serial
    // number is matched regardless of case.
    a.normalSerienNr = "N-100";
    a.heute = kHeute;
    return a;
}
}  // namespace

class TstProtocolChoice : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void letztes_data();
    void letztes();
    void letztesOhneSchritte();
    void letztesOhneNormalzeile();
    void vorhandeneUndSuche();
    void neuesProtokoll();
    void vorhandenesUebernehmen();

private:
    void protokoll(int nr, int kunde, int gerät, const QString& datum, bool mitSchritten = true);
    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<Datenbank> m_db;
};

// Runs before every test function and every data row, so each case starts from an empty schema
// plus the three calibration rows.
void TstProtocolChoice::init()
{
    m_env = std::make_unique<TestUmgebung>();
    m_db = Datenbank::open(m_env->pfad("p.db"), true);
    fnc_SchemaAnwenden(*m_db);
    // N-100 gets 4 and 5 and N-200 gets 6. The highest NK_ID of the whole table, 6, is what
    // neuesProtokoll expects a new protocol to take.
    m_db->execute("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr) VALUES (4, 'N-100'), (5, 'N-100'), (6, 'N-200')");
}

void TstProtocolChoice::cleanup()
{
    // The database is released before the test environment that supplies its path.
    m_db.reset();
    m_env.reset();
}

// Writes one protocol under way that matches aufbau() in every compared column. Only the one
// Messwerte_temp row added when mitSchritten is true makes it count as a protocol with steps.
void TstProtocolChoice::protokoll(int nr, int kunde, int gerät, const QString& datum, bool mitSchritten)
{
    m_db->execute("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName, Prüfername, GerätID, KundenID, Drehrichtung,"
                  " PrüfungsArt, NK_ID, Messverfahren, ErstellDatum) VALUES (?1, ?2, 'Anna', ?3, ?4, 1, 2, 5, ?5, ?6)",
                  {nr, QStringLiteral("P%1").arg(nr), gerät, kunde, aufbau().messverfahren, datum});
    if (mitSchritten)
        m_db->execute("INSERT INTO Messwerte_temp (Protokollid, Prüfschritt) VALUES (?1, '1')", {nr});
}

// The newest protocol with steps (9) is changed in one column; it is offered
// only when every column agrees or is empty.
void TstProtocolChoice::letztes_data()
{
    QTest::addColumn<QString>("aenderung");
    QTest::addColumn<bool>("angeboten");
    QTest::newRow("alles gleich") << "" << true;
    QTest::newRow("anderer kunde") << "UPDATE Protokoll_temp SET KundenID = 4 WHERE ProtokollID = 9" << false;
    QTest::newRow("anderes geraet") << "UPDATE Protokoll_temp SET GerätID = 31 WHERE ProtokollID = 9" << false;
    QTest::newRow("andere richtung") << "UPDATE Protokoll_temp SET Drehrichtung = 2 WHERE ProtokollID = 9" << false;
    QTest::newRow("andere toleranz") << "UPDATE Protokoll_temp SET PrüfungsArt = 1 WHERE ProtokollID = 9" << false;
    QTest::newRow("anderes verfahren") << "UPDATE Protokoll_temp SET Messverfahren = 'verfahren a' WHERE ProtokollID = 9" << false;
    QTest::newRow("neuere kalibrierung") << "INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr) VALUES (7, 'n-100')" << false;
    QTest::newRow("kalibrierung anderer serie egal") << "INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr) VALUES (8, 'N-300')" << true;
    QTest::newRow("gestern") << "UPDATE Protokoll_temp SET ErstellDatum = '2026-12-13' WHERE ProtokollID = 9" << false;
    QTest::newRow("leere richtung") << "UPDATE Protokoll_temp SET Drehrichtung = NULL WHERE ProtokollID = 9" << true;
    QTest::newRow("leeres verfahren") << "UPDATE Protokoll_temp SET Messverfahren = NULL WHERE ProtokollID = 9" << true;
    QTest::newRow("leeres datum") << "UPDATE Protokoll_temp SET ErstellDatum = NULL WHERE ProtokollID = 9" << true;
    QTest::newRow("leere kalibrierung") << "UPDATE Protokoll_temp SET NK_ID = NULL WHERE ProtokollID = 9" << true;
    // The newest protocol with steps of all customers decides.
    QTest::newRow("neuestes gehoert anderem") << "INSERT INTO Protokoll_temp (ProtokollID, KundenID, GerätID) VALUES (10, 8, 80);"
                                                 "INSERT INTO Messwerte_temp (Protokollid) VALUES (10)" << false;
    // A newer protocol without steps does not count.
    QTest::newRow("neueres ohne schritte") << "INSERT INTO Protokoll_temp (ProtokollID, KundenID, GerätID) VALUES (10, 8, 80)" << true;
}

void TstProtocolChoice::letztes()
{
    QFETCH(QString, aenderung);
    QFETCH(bool, angeboten);
    // Two matching protocols on the same day; 9 is expected, and in the last two rows a row
    // numbered 10 without a date decides instead, so the highest number with steps wins.
    protokoll(8, 3, 30, "2026-12-14");
    protokoll(9, 3, 30, "2026-12-14");
    // Splitting on ';' lets one row run two statements. SkipEmptyParts makes the empty "alles
    // gleich" row run nothing.
    for (const QString& s : aenderung.split(';', Qt::SkipEmptyParts))
        m_db->execute(s);
    const auto l = fnc_CheckLetztesProtokoll(*m_db, aufbau());
    QCOMPARE(l.has_value(), angeboten);
    if (angeboten) {
        QCOMPARE(l->protokollID, 9);
        QCOMPARE(l->name, QString("P9"));
    }
}

void TstProtocolChoice::letztesOhneSchritte()
{
    QVERIFY(!fnc_CheckLetztesProtokoll(*m_db, aufbau()));   // no protocol at all
    // Same customer, device and day, but with no step row it is still not offered.
    protokoll(9, 3, 30, "2026-12-14", false);
    QVERIFY(!fnc_CheckLetztesProtokoll(*m_db, aufbau()));
}

void TstProtocolChoice::letztesOhneNormalzeile()
{
    // A serial number without calibration rows counts as calibration 0.
    Prüfaufbau a = aufbau();
    a.normalSerienNr = "N-999";
    protokoll(9, 3, 30, "2026-12-14");
    QVERIFY(!fnc_CheckLetztesProtokoll(*m_db, a));
    m_db->execute("UPDATE Protokoll_temp SET NK_ID = 0");
    QVERIFY(fnc_CheckLetztesProtokoll(*m_db, a));
}

void TstProtocolChoice::vorhandeneUndSuche()
{
    protokoll(4, 3, 30, "2026-12-01", false);   // only a safety check, say
    protokoll(5, 3, 30, "2026-12-01", true);    // has steps
    protokoll(6, 3, 31, "2026-12-01", false);   // other device
    protokoll(7, 4, 40, "2026-12-01", false);   // other customer
    // An empty name still gets the "<number> - " prefix, giving "4 - ".
    m_db->execute("UPDATE Protokoll_temp SET ProtokollName = '' WHERE ProtokollID = 4");
    // Only 4 remains: 5 has steps, 6 has device 31, and 7 belongs to customer 4.
    QCOMPARE(fnc_VorhandeneProtokolle(*m_db, 3, 30), QStringList({"4 - "}));
    // The lookup by number finds any protocol under way, with or without steps.
    QCOMPARE(fnc_ProtokollSuchen(*m_db, 7), QStringList({"7 - P7"}));
    QCOMPARE(fnc_ProtokollSuchen(*m_db, 5), QStringList({"5 - P5"}));
    // An unknown number yields an empty list, not an error.
    QVERIFY(fnc_ProtokollSuchen(*m_db, 99).isEmpty());
}

void TstProtocolChoice::neuesProtokoll()
{
    // An empty name is stored as a single space, as the next check expects.
    fnc_NeuesProtokollAnlegen(*m_db, 12, "", "Anna", aufbau());
    const Recordset rs = m_db->openSnapshot("SELECT * FROM Protokoll_temp WHERE ProtokollID = 12");
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs["ProtokollName"].toString(), QString(" "));
    QCOMPARE(rs["NK_ID"].toInt(), 6);   // the highest of the whole table
    QCOMPARE(rs["PrüfungsArt"].toInt(), 2);
    QCOMPARE(rs["Messverfahren"].toString(), aufbau().messverfahren);
    QCOMPARE(rs["ErstellDatum"].toString(), QDate::currentDate().toString(Qt::ISODate));   // the day alone
    // Without a calibration row no protocol can be made.
    m_db->execute("DELETE FROM Normalkalibrierdaten");
    // With no calibration rows left, creation throws AppError. The count staying at 1 shows
    // protocol 13 was not written.
    QVERIFY_THROWS_EXCEPTION(AppError, fnc_NeuesProtokollAnlegen(*m_db, 13, "x", "Anna", aufbau()));
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM Protokoll_temp").toInt(), 1);
}

void TstProtocolChoice::vorhandenesUebernehmen()
{
    // The row has no direction and no PrüfungsArt. The takeover fills them from aufbau() (1 and 2)
    // and keeps the name STK.
    m_db->execute("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName, KundenID, GerätID, NK_ID) VALUES (4, 'STK', 3, 30, 5)");
    QVERIFY(fnc_VorhandenesProtokollÜbernehmen(*m_db, 4, aufbau()));
    const Recordset rs = m_db->openSnapshot("SELECT * FROM Protokoll_temp WHERE ProtokollID = 4");
    QCOMPARE(rs["Drehrichtung"].toInt(), 1);
    QCOMPARE(rs["PrüfungsArt"].toInt(), 2);
    QCOMPARE(rs["ProtokollName"].toString(), QString("STK"));
    // A number without a row is refused.
    QVERIFY(!fnc_VorhandenesProtokollÜbernehmen(*m_db, 77, aufbau()));
}

// A QCoreApplication is enough, since these checks only touch the database.
QTEST_GUILESS_MAIN(TstProtocolChoice)
#include "tst_protocolchoice.moc"
