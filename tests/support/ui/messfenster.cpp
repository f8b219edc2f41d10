/*
 * Helpers that a window test's driver rounds call against the measuring window: they answer the
 * protocol dialog, read the rig's three value boxes and the stored step-1 rows, count messages,
 * quiet the simulated rig and set up a one-step final-inspection recipe. imFenster and
 * imFreienFenster begin a round and beiSchritt2Beenden ends it. schließenBeiFrist is meant as a
 * Treiber's limit callback, and vorDerFristZu waits on such a driver.
 */
#include "support/ui/messfenster.h"
#include "kernel/state.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "measurement/frmProtokollNr.h"
#include "platform/database.h"
#include "support/ui/treiber.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QtTest>

namespace messfenster {

bool protokollWählen(const QString& name)
{
    // Only a visible dialog is answered; a loaded but hidden one leaves the round to go on.
    if (istGeladen<frmProtokollNr>() && form<frmProtokollNr>().isVisible()) {
        form<frmProtokollNr>().txtNeu->setText(name);
        form<frmProtokollNr>().pbOK->click();
        return true;
    }
    return false;
}

frmMessen* fenster() { return istGeladen<frmMessen>() ? &form<frmMessen>() : nullptr; }

// A round that answered the dialog gets nullptr and does nothing more; the window is handled from
// the next round on.
frmMessen* imFenster(const QString& name) { return protokollWählen(name) ? nullptr : fenster(); }

frmMessen* imFreienFenster(const QString& name)
{
    frmMessen* m = imFenster(name);
    // A disabled window counts as no window.
    return m && m->isEnabled() ? m : nullptr;
}

bool beiSchritt2Beenden(frmMessen& m, int& phase)
{
    if (m.laPrSchritt->text() != "2" || !m.isEnabled())
        return false;
    ++phase;   // before the click: the driver's next rounds run under it
    m.pbAbbrechen->click();
    return true;
}

bool vorDerFristZu(const Treiber& t, int wartenMs)
{
    // The wait also ends when the limit passes, because schließenBeiFrist then unloads the window;
    // that case returns false.
    const bool zu = QTest::qWaitFor([&] { return !istGeladen<frmMessen>() || t.fristAbgelaufen(); }, wartenMs);
    return zu && !t.fristAbgelaufen();
}

void schließenBeiFrist()
{
    auto messfenster = [] {
        if (istGeladen<frmMeldung>())
            form<frmMeldung>().Unload();
        if (istGeladen<frmMessen>())
            form<frmMessen>().Unload();
    };
    // The chart window first: its closing ends the dynamic measurement; the
    // measuring window once that has returned, so that the test's own
    // closing of the measuring window is never what ends the measurement.
    if (istGeladen<frmGraphLite>()) {
        form<frmGraphLite>().Unload();
        // The message and measuring windows are unloaded 100 ms later from the event loop, after
        // the chart window's unloading has returned.
        QTimer::singleShot(100, messfenster);
        return;
    }
    messfenster();
}

bool grau(frmMessen& m)
{
    // True only when all three boxes carry the dynamic property "veraltet" set to true.
    return m.txtIST_n_tamrix->property("veraltet").toBool() && m.txtIST_D_tamrix->property("veraltet").toBool()
           && m.txtIST_P_tamrix->property("veraltet").toBool();
}

QString werte(frmMessen& m)
{
    return m.txtIST_n_tamrix->text() + "/" + m.txtIST_D_tamrix->text() + "/" + m.txtIST_P_tamrix->text();
}

QString gespeichert()
{
    const Recordset rs = gDatenbank->openSnapshot(
        "SELECT IST_n_tamrix, IST_D_tamrix, IST_P_tamrix FROM Messwerte_temp WHERE Prüfschritt = '1'");
    QStringList zeilen;
    // Each row becomes one "n/M/P" entry; no rows give an empty string.
    for (const auto& r : rs.rows())
        zeilen << r[0].toString() + "/" + r[1].toString() + "/" + r[2].toString();
    return zeilen.join(" | ");
}

int gefragt(RigBühne& b, const QString& anfang)
{
    int n = 0;
    for (const auto& f : b.env.msg().asked())
        n += f.prompt.startsWith(anfang) ? 1 : 0;
    return n;
}

void ruhigerRig(RigSimulator& sim)
{
    sim.setNoise(0);
    sim.setRampRate(1e6);
}

void rigWieController(RigSimulator& sim, double last)
{
    ruhigerRig(sim);
    sim.setSixRounds(true);
    sim.setErgoLoad(last);
}

EndprüfungAnbindung& endprüfungEinrichten(const QString& drehzahl, int prüfart, int messSchritte,
                                           const QString& toleranz)
{
    auto& db = *gDatenbank;
    // IF NOT EXISTS lets a second call reuse the table, but each call inserts another row for
    // recipe 4.
    db.execute("CREATE TABLE IF NOT EXISTS EP_Rezepte (RezeptID INTEGER, Prüfschritt TEXT, Drehzahl TEXT,"
               " Leistung TEXT, Prüfart INTEGER, SSCode TEXT, MessSchritte INTEGER)");
    db.execute("INSERT INTO EP_Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart, SSCode, MessSchritte)"
               " VALUES (4, '1', ?1, '50', ?2, 'W050[13]', ?3)",
               {drehzahl, prüfart, messSchritte});
    gEPModus = kWahr;
    // Must match the RezeptID inserted above.
    gEPRezeptID = 4;
    gRezeptToleranz = toleranz;
    gSecondInterfaceVorhanden = kWahr;
    auto& ep = fnc_EndprüfungAnbindung();
    // The binding's callbacks return fixed texts, and schließenMitDaten does nothing, so storing
    // stays with the caller.
    ep.seriennummer = [] { return QStringLiteral("SN-1"); };
    ep.rezeptName = [] { return QStringLiteral("EP"); };
    ep.drehrichtungText = [] { return QStringLiteral("rechts"); };
    ep.schließenMitDaten = [] {};
    return ep;
}

}  // namespace messfenster
