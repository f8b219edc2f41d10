// The older protocol dialog: the next number alone, a new protocol's row as
// the protocol choice makes it, the measuring window's caption, and a failed
// insert that leaves the dialog open.
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr_1.h"
#include "platform/database.h"
#include "support/ui/fensterbuehne.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
void aufbau(bool mitKalibrierung)
{
    auto& db = *gDatenbank;
    db.execute("INSERT INTO Protokoll (ProtokollID, ProtokollName) VALUES (41, 'alt')");
    db.execute("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName) VALUES (40, 'offen')");
    if (mitKalibrierung)
        db.execute("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr) VALUES (3, 'N3'), (5, 'N5')");
    gKundenID = 2;
    gGerätID = 9;
    gDrehrichtung = kDrehrichtungLinks;
    gToleranzID = 4;
    gMessverfahren = "M";
    gPrüfer = "Anna";
}
}  // namespace

class TstOlderProtocolDialog : public QObject {
    Q_OBJECT
private slots:
    void neuesProtokoll();
    void ohneKalibrierung();
    void abbrechen();
};

// OK with an empty name: the row with " " and the nine columns of a new
// protocol; state 0; the caption gets the nine-blank prefix, the number,
// " - " and the blank.
void TstOlderProtocolDialog::neuesProtokoll()
{
    FensterBühne b(0.02, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    aufbau(true);
    auto& m = form<frmMessen>();
    const QString titel = m.windowTitle();
    gMessZustand = kMessZustandBereit;
    auto& d = form<frmProtokollNr_1>();
    QCOMPARE(d.lbProtokollID->text(), QString("42"));
    QCOMPARE(d.windowTitle(), QString("Prüfprotokoll"));
    QCOMPARE(d.lbProtoName->text(), QString("Protokollname: "));
    QVERIFY(!m.isEnabled());
    d.pbOK->click();
    QVERIFY(!istGeladen<frmProtokollNr_1>());
    QCOMPARE(gMessZustand, kMessZustandMessen);
    QCOMPARE(gProtokollWahl, 0);
    QVERIFY(m.isEnabled());
    QCOMPARE(m.windowTitle(), titel + "         Prüfprotokoll: 42 -  ");
    const Recordset rs = gDatenbank->openSnapshot(
        "SELECT ProtokollName, Prüfername, GerätID, KundenID, Drehrichtung, PrüfungsArt, NK_ID, Messverfahren"
        " FROM Protokoll_temp WHERE ProtokollID = 42");
    QCOMPARE(rs.RecordCount(), 1);
    const QVariantList erwartet{" ", "Anna", 9, 2, kDrehrichtungLinks, 4, 5, "M"};
    for (int i = 0; i < erwartet.size(); ++i)
        QCOMPARE(rs.field(i).toString(), erwartet.at(i).toString());
    m.Unload();
}

// No calibration row: the insert fails with 1021, the dialog stays open and
// the state as it was.
void TstOlderProtocolDialog::ohneKalibrierung()
{
    FensterBühne b(0.02, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    aufbau(false);
    gMessZustand = kMessZustandBereit;
    auto& d = form<frmProtokollNr_1>();
    d.txtProtoName->setText("Test");
    b.env.msg().clear();
    d.pbOK->click();
    QVERIFY(istGeladen<frmProtokollNr_1>());
    QCOMPARE(gMessZustand, kMessZustandBereit);
    QCOMPARE(b.env.msg().asked().size(), 1);
    QVERIFY2(b.env.msg().last().prompt.startsWith("Fehler 1021 - "), qPrintable(b.env.msg().last().prompt));
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll_temp WHERE ProtokollID = 42").toInt(), 0);
    d.Unload();
}

// Cancel (button or Esc): state 4, nothing stored.
void TstOlderProtocolDialog::abbrechen()
{
    FensterBühne b(0.02, true);
    QVERIFY2(b.ok, qPrintable(b.sim.errorString()));
    aufbau(true);
    gMessZustand = kMessZustandBereit;
    auto& d = form<frmProtokollNr_1>();
    d.Show();
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!istGeladen<frmProtokollNr_1>());
    QCOMPARE(gMessZustand, kMessZustandBeenden);
    QCOMPARE(gDatenbank->scalar("SELECT COUNT(*) FROM Protokoll_temp").toInt(), 1);
}

QTEST_MAIN(TstOlderProtocolDialog)
#include "tst_olderprotocoldialog.moc"
