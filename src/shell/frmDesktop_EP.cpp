/*
 * Builds the final-inspection variant of the main window by reshaping the inherited frmDesktop in
 * its constructor and overriding load, shut-down, motor, running-in and several command handlers.
 * The constructor deletes or drops inherited widgets and menu items and sets their pointers to
 * null. Form_Load opens the database, registers this window and its dialog openers, then runs the
 * start-up steps through fnc_SchritteAusführen. The motor handlers disable the window around each
 * controller exchange and enable it again on every exit path, including exceptions. Errors are
 * reported through fehlerD with the codes D_1 to D_7.
 */
#include "shell/frmDesktop_EP.h"
#include "calibration/frmKalibrierung.h"
#include "calibration/frmStatMessen.h"
#include "calibration/uebergabe.h"
#include "devices/einlauf.h"
#include "devices/frmInterface.h"
#include "devices/modcom.h"
#include "devices/schnittstelle.h"
#include "devices/ui/rigdisplay.h"
#include "inspection/frmEndprüf.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "maintenance/frmDeleteExtended.h"
#include "masterdata/frmNeuGerät.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/waits.h"
#include "recipes/frmNeuRezept.h"
#include "recipes/frmRezepte.h"
#include "recipes/rezepte.h"
#include "reports/erweitertesloeschen.h"
#include "shell/dbconnection.h"
#include "shell/desktoplogic.h"
#include "shell/frmMotorDrehR.h"
#include "shell/ui/runningin.h"
#include "texts/meldungen_shell.h"
#include <QAction>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The window's error form: "Fehler D_n - ", or "ERROR D_n - " when English
// was chosen elsewhere; never an icon.
void fehlerD(const QString& de, int n, const AppError& e)
{
    // The English prefix is built from n, so the German text and n must name the same code; for
    // example, n = 3 gives "ERROR D_3 - ".
    fnc_Fehlermeldung(FehlerForm{de, QStringLiteral("!! Achtung Fehler !!"),
                                 QStringLiteral("ERROR D_%1 - ").arg(n), QStringLiteral(" !! Attention !!")},
                      e, 0);
}

}  // namespace

frmDesktop_EP::frmDesktop_EP()
{
    setObjectName("frmDesktop_EP");
    setWindowTitle(QStringLiteral("Tamrix 408"));
    Label12->setText(QStringLiteral("tamrix 408"));
    pbDrehR->setText(QStringLiteral("&Drehrichtung"));
    Label14->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The final-inspection protocol is a visible command, in smaller type.
    pbEndprüf->setText(QStringLiteral("Endprü&fprotokoll"));
    {
        QFont f = pbEndprüf->font();
        // The button uses 0.85 of the inherited size, so 10 pt becomes 8.5 pt.
        f.setPointSizeF(f.pointSizeF() * 0.85);
        pbEndprüf->setFont(f);
    }
    pbEndprüf->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{pbKunde, pbGerät, pbRezept, pbSecControl, pbBlutdruck,
                                                      pbMessen, pbEndprüf, pbProtokoll, pbBeenden, pbReset})
        m_befehlsSpalte->removeWidget(w);
    // All ten buttons are first removed and then inserted at positions 0 to 9, so they stand in
    // this order at the top of the column, whatever order the base layout had.
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{pbKunde, pbGerät, pbRezept, pbSecControl, pbBlutdruck,
                                                      pbMessen, pbEndprüf, pbProtokoll, pbBeenden, pbReset})
        m_befehlsSpalte->insertWidget(i++, w);

    // No lever-arm frame, no serial-number timer.
    delete FrHebelarm;
    // The frame, progress bar and timer pointers are set to null, so they read as null afterwards;
    // ProgressBar1 only has its pointer cleared, with no delete of its own.
    FrHebelarm = nullptr;
    ProgressBar1 = nullptr;
    delete Timer2;
    Timer2 = nullptr;

    // Menus: no PDF, running-in, tolerances or extras; the settings hold the
    // port-2 parameters only; a customers item without action.
    for (QAction** a : {&mnuPDF, &mnuEinlaufen, &mnuToleranzen, &mnuRoute, &mnuUpdate, &mnuSSParameter}) {
        // Each pointer is reached through its address, so the member itself reads null afterwards;
        // mnuSSParameter is deleted here and then pointed at the new submenu's action below.
        delete *a;
        *a = nullptr;
    }
    delete mnuExtras;
    mnuExtras = nullptr;
    mnuSettings->setTitle(QStringLiteral("Einstellungen"));
    // The submenu takes the place of the deleted item, and mnuSSParameter is pointed at its menu
    // action, so the member refers to an action again.
    mnuSSParameterMenü = mnuSettings->addMenu(QStringLiteral("Schnittstellen&parameter"));
    mnuSSParameterMenü->setObjectName("mnuSSParameter_Menü");
    mnuSSParameter = mnuSSParameterMenü->menuAction();
    mnuSSParameter->setObjectName("mnuSSParameter");
    // The text is a caption only; a click opens the port-2 settings window through mnuName_Click.
    mnuName = mnuSSParameterMenü->addAction(QStringLiteral("COM4 (4800,N,8,1)"));
    mnuName->setObjectName("mnuName");
    mnuKuVerw = mnuVerwaltung->addAction(QStringLiteral("&Kunden"));
    mnuKuVerw->setObjectName("mnuKuVerw");
    mnuKuVerw->setEnabled(false);
    // English stays disabled, and both language handlers are overridden with empty bodies in the
    // header.
    mnuEnglisch->setEnabled(false);
    connect(mnuName, &QAction::triggered, this, [this] { mnuName_Click(); });
    connect(mnuKuVerw, &QAction::triggered, this, [this] { mnuKuVerw_Click(); });

    // The same next-step dispatcher, but no exit after a database update.
    m_beendenNachUpdate = false;
    // The callback stops the motor through this class's motorAus and reports success only when
    // that returned true and gMotorEin is cleared.
    motorAusBeimBeenden = [this] { return motorAus() && gMotorEin == kFalsch; };
}

// ---- Load ----------------------------------------------------------------------------------

void frmDesktop_EP::Form_Load()
{
    // German is fixed before anything is shown.
    gSprache = 1;
    // A non-zero result means the database did not open; the window then unloads at once, and
    // m_initFehler makes Form_QueryUnload skip its questions.
    gInitFehler = fnc_OpenDatabase();
    if (gInitFehler != 0) {
        fnc_Meldung(MeldungShell::EPInitialisierungsfehler);
        m_initFehler = true;
        Unload();
        return;
    }
    // This runs only after a successful open, so a failed start leaves no desktop registered and
    // no openers set.
    fnc_DesktopInstallieren(this);
    fnc_MessfensterÖffnerSetzen([] { fnc_MessenZeigen(); });
    fnc_ErweitertesLöschenÖffnerSetzen([] { fnc_DeleteExtendedZeigen(); });
    fnc_RigAnzeigenVerbinden();
    fnc_RigAnzeigenEndprüfung();
    // The calibration and final-inspection direction dialogs both open the same motor-direction
    // window.
    fnc_KalDrehrichtungDialog() = [] { form<frmMotorDrehR>().Show(); };
    fnc_EPDrehrichtungsDialog() = [] { form<frmMotorDrehR>().Show(); };

    // The port-1 settings are not applied here; caption and texts stay as designed.
    const std::vector<std::function<void()>> schritte = {
        [] {
            gAppAktiv = kWahr;
            gMotorEin = kFalsch;
            gKalibrierSchritt = kKalibrierSchrittKeiner;
            gEingelaufen = kFalsch;
        },
        [this] { txtPrüfer->setText(gPrüfer); },
        [] {
            gEPModus = kFalsch;
            gDatenbankUpdate = kFalsch;
        },
        // The working standard, by column name.
        [this] {
            if (!gDatenbank)
                throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
            fnc_NormalkalibrierdatenLadenEP(*gDatenbank);
            // The label is built after the load from gNormal and gNormalSerienNr; for example,
            // "N1" and "42" give "N1 SerienNr. 42".
            txtNormal->setText(gNormal + QStringLiteral(" SerienNr. ") + gNormalSerienNr);
        },
        [this] {
            txtKalDat->setText(fnc_KalibriertBisText());
            txtDatum->setText(fnc_RegionalDatum(heute()));
        },
        [] {
            // The running-in values are reset here; motorEin sets gEinlaufStart again when the
            // motor starts.
            gEinlaufStart = QDateTime();
            gEinlaufMin = 0;
            gEinlaufSek = 0;
        },
        [] {
            // Port 2's settings are applied before its presence test runs.
            fnc_ApplySecondInterface();
            fnc_TestSecondInterface();
        },
    };
    // An error returned by the step runner is reported as D_3.
    if (auto e = fnc_SchritteAusführen(schritte))
        fehlerD(QStringLiteral("Fehler D_3 - "), 3, *e);
}


// ---- Shut-down -------------------------------------------------------------------------------

void frmDesktop_EP::Form_QueryUnload(bool& cancel)
{
    // After a failed start, no confirmation or motor question is asked.
    if (m_initFehler)
        return;
    // Only No cancels; any other answer goes on to the motor question, which can also set cancel.
    if (fnc_Meldung(MeldungShell::EPProgrammBeenden) == mb::No) {
        cancel = true;
        return;
    }
    motorBeimBeendenFragen(cancel);
}

// Ends the program; no swap of the database file.
void frmDesktop_EP::Form_Unload(bool&)
{
    try {
        fnc_DesktopEntfernen(this);
        // The flag is cleared before the timer stops, so a tick that is still pending stops the
        // timer itself, since tiEinlauf_Timer checks gAppAktiv.
        gAppAktiv = kFalsch;
        tiEinlauf->stop();
        fnc_CloseDatabase();
        Fenster::unloadAll();
    } catch (const AppError& e) {
        fehlerD(QStringLiteral("Fehler D_4 - "), 4, e);
    }
}

// ---- Commands ----------------------------------------------------------------------------------

void frmDesktop_EP::pbEndprüf_Click()
{
    // Port 2 is tested again on each click, so a port connected after start-up is found.
    fnc_TestSecondInterface();
    if (gSecondInterfaceVorhanden == kWahr) {
        form<frmEndprüf>().Show();
        return;
    }
    fnc_Meldung(MeldungShell::EPSchnittstelleFehlt);
}

void frmDesktop_EP::mnuName_Click() { form<frmSecondInterface>().Show(); }

void frmDesktop_EP::mnuGerät_Click()
{
    try {
        // The helper returns the new-unit window only when the customer has no unit; its label is
        // set in German.
        if (frmNeuGerät* neu = gerätOderNeuesGerätZeigen())
            neu->Label1->setText(QStringLiteral("Noch kein Gerät vorhanden!"));
    } catch (const AppError& e) {
        fehlerD(QStringLiteral("Fehler D_5 - "), 5, e);
    }
}

void frmDesktop_EP::mnuRezepte_Click()
{
    try {
        gRezeptAuswahl = kFalsch;
        if (fnc_RezeptAnzahl(*gDatenbank) == 0) {
            gVomDesktop = kWahr;
            form<frmNeuRezept>().Show();
        } else {
            form<frmRezepte>().Show();
        }
    } catch (const AppError& e) {
        fehlerD(QStringLiteral("Fehler D_6 - "), 6, e);
    }
}

void frmDesktop_EP::mnuStartMessen_Click()
{
    gMessenAktiv = kWahr;
    gMessZustand = kMessZustandBereit;
    // Language 1 is passed both times; the first call with Yes decides whether a question is
    // needed, and the second uses the operator's answer.
    TestStartEntscheidung e = fnc_TestStartEntscheiden(gEingelaufen, gDrehrichtung, 1, mb::Yes);
    if (e.frage)
        e = fnc_TestStartEntscheiden(gEingelaufen, gDrehrichtung, 1, fnc_Meldung(MeldungShell::EPNichtEingelaufen));
    switch (e.weg) {
    case TestStartWeg::Abbrechen:
        gMessenAktiv = kFalsch;
        return;
    case TestStartWeg::Drehrichtung:
        if (e.warnung)
            fnc_Meldung(MeldungShell::EPDrehrichtungWählen);
        gMessenAktiv = kWahr;
        fnc_pbDrehR_Click();
        return;
    case TestStartWeg::StatMessen:
        gStatMessStufe = kStatMessStufeStart;
        tiEinlauf->stop();
        // Ten minutes count as the running-in here, where the base window uses gEinlzeit2.
        gEinlaufMin = 10;
        gEingelaufen = kWahr;
        form<frmStatMessen>().Show();
        return;
    }
}

void frmDesktop_EP::pbMotein_Click() { motorEin(); }
void frmDesktop_EP::pbMotaus_Click() { motorAus(); }

// Motor on at 60 1/min without a presence test of port 1; the running-in
// always counts down 10:00, and only outside the final inspection.
bool frmDesktop_EP::motorEin()
{
    try {
        pbMotein->setEnabled(false);
        pbDrehR->setEnabled(false);
        setEnabled(false);
        // The command "E" is sent with the direction and speed 60; the motor-off command sends
        // "00".
        const bool ok = fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("60"));
        if (ok) {
            gMotorEin = kWahr;
            pbMotaus->setEnabled(true);
            // The running-in starts only outside the final-inspection mode, but the start time is
            // recorded in either case.
            if (gEPModus == 0)
                fnc_EinlaufStarten(10, 0);
            gEinlaufStart = jetzt();
        } else {
            // A refused call leaves gMotorEin as it was, and a failure that was already reported
            // gets no second message.
            if (!fnc_LetzterAufrufAbgelehnt()) {
                if (!fnc_LetzterAufrufGemeldet())
                    fnc_Meldung(MeldungShell::EPMotorEinFehlgeschlagen);
                gMotorEin = kFalsch;
            }
            pbMotein->setEnabled(true);
            pbDrehR->setEnabled(true);
            // Motor-off stays enabled only while the motor is still flagged as running.
            pbMotaus->setEnabled(gMotorEin != 0);
        }
        setEnabled(true);
        return ok;
    } catch (const AppError& e) {
        // The window is enabled again first, so an exception does not leave it disabled; pbMotein
        // and pbDrehR stay disabled on this path.
        setEnabled(true);
        fehlerD(QStringLiteral("Fehler D_2 - "), 2, e);
        return false;
    }
}

// Motor off; the window is enabled again whatever the controller answers.
bool frmDesktop_EP::motorAus()
{
    try {
        pbMotein->setEnabled(false);
        pbDrehR->setEnabled(false);
        pbMotaus->setEnabled(false);
        setEnabled(false);
        // The running-in stops before the command is sent, even if the command then fails.
        tiEinlauf->stop();
        const bool ok = fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("00"));
        if (ok) {
            gMotorEin = kFalsch;
            pbMotein->setEnabled(true);
            pbDrehR->setEnabled(true);
            // fnc_Laufzeit gets the seconds since gEinlaufStart, for example 754 after 12 min 34
            // s, together with gEinlaufMin and gEinlaufSek.
            fnc_Laufzeit(double(gEinlaufStart.secsTo(jetzt())), gEinlaufMin, gEinlaufSek);
            gMessZustand = kMessZustandBereit;
        } else {
            if (!fnc_LetzterAufrufGemeldet())
                fnc_Meldung(MeldungShell::EPMotorAusFehlgeschlagen);
            pbMotaus->setEnabled(true);
        }
        setEnabled(true);
        return ok;
    } catch (const AppError& e) {
        setEnabled(true);
        // Motor-off is enabled again after an exception, so the command can be tried once more.
        pbMotaus->setEnabled(true);
        fehlerD(QStringLiteral("Fehler D_1- "), 1, e);
        return false;
    }
}

// One second of the running-in. The time goes to one label only: the
// calibration window's during a lever-arm calibration, else the final
// inspection's in its mode, else this window's.
void frmDesktop_EP::tiEinlauf_Timer()
{
    try {
        // The timer stops itself once the application is inactive or the end has begun.
        if (gAppAktiv == 0 || gEndeBegonnen) {
            tiEinlauf->stop();
            return;
        }
        EinlaufZeit z{gEinlaufRestMin, gEinlaufRestSek};
        // fnc_EinlaufTick updates z in place and reports when the time is over; the remaining time
        // is written back to the globals on every tick.
        const bool vorbei = fnc_EinlaufTick(z);
        gEinlaufRestMin = z.min;
        gEinlaufRestSek = z.sek;
        if (vorbei) {
            tiEinlauf->stop();
            gEingelaufen = kWahr;
            // A calibration in progress moves on to its zero-point step when the running-in ends.
            if (gKalibrierSchritt > kKalibrierSchrittKeiner)
                gKalibrierSchritt = kKalibrierSchrittNullpunkt;
            fnc_Beep();
            frmMeldung& m = form<frmMeldung>();
            m.laMeldung1->setText(QStringLiteral("Die Einlaufzeit"));
            m.laMeldung2->setText(QStringLiteral("ist beendet."));
            m.Show();
        }
        // The display text is built on the final tick as well, so the last value is shown.
        gEinlaufAnzeige = fnc_EinlaufAnzeige(z);
        if (gKalibrierSchritt != kKalibrierSchrittKeiner && istGeladen<frmKalibrierung>())
            form<frmKalibrierung>().lbEinlauf->setText(gEinlaufAnzeige);
        else if (gEPModus == kWahr && fnc_EndprüfGeladen())
            fnc_Endprüf().lbEinlauf->setText(gEinlaufAnzeige);
        else
            lbEinlauf->setText(gEinlaufAnzeige);
    } catch (const AppError& e) {
        fehlerD(QStringLiteral("Fehler D_7- "), 7, e);
    }
}
