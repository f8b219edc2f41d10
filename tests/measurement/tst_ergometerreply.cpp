// The ergometer's speed reply as the developer's check reads it.
#include "measurement/ergometerantwort.h"
#include <QtTest>

// Checks fnc_ErgometerAntwortLesen row by row: lesen_data lists each raw reply with its expected
// transmission-error flag and value text, and lesen parses the reply and compares both fields.
class TstErgometerReply : public QObject {
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("fehler");
        QTest::addColumn<QString>("wert");
        QTest::newRow("n085") << QByteArray("n085") << false << "85";
        QTest::newRow("n123 CR") << QByteArray("n123\r") << false << "123";
        // Only two digits are expected to read as "120", not "12"; a bare "n" gives "0" with no
        // error, while a reply without the leading n is flagged and reads "000".
        QTest::newRow("nur zwei ziffern") << QByteArray("n12") << false << "120";
        QTest::newRow("kein n") << QByteArray("x123") << true << "000";
        QTest::newRow("nur n") << QByteArray("n") << false << "0";
    }
    void lesen()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, fehler);
        QFETCH(QString, wert);
        const ErgometerAntwort a = fnc_ErgometerAntwortLesen(antwort);
        QCOMPARE(a.übertragungsfehler, fehler);
        QCOMPARE(a.wert, wert);
    }
};

QTEST_APPLESS_MAIN(TstErgometerReply)
#include "tst_ergometerreply.moc"
