// The main window's commands: the menu and button handlers, the start of a
// test and the query of the working standard's serial number.
#include "shell/frmDesktop.h"
#include "devices/frmInterface.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/schnittstelle.h"
#include "kernel/errorreport.h"
#include "masterdata/frmGerät.h"
#include "masterdata/frmKunden.h"
#include "masterdata/frmNeuGerät.h"
#include "masterdata/frmToleranzen.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/ui/helpwindow.h"
#include "platform/waits.h"
#include "shell/desktoplogic.h"
#include "kernel/state.h"
#include "shell/ui/runningin.h"
#include "shell/ui/settexts_shell.h"
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

const QString CR = QStringLiteral("\r");

// Parts of a warning joined by carriage returns, an empty line before the third.
QString warnText(const QStringList& teile)
{
    QString s;
    for (int i = 0; i < teile.size(); ++i) {
        if (i == 1)
            s += CR;
        else if (i == 2)
            s += CR + CR;
        else if (i > 2)
            s += CR;
        s += teile[i];
    }
    return s;
}

}  // namespace

// ---- Commands -----------------------------------------------------------------------------------

void frmDesktop::pbKunde_Click() { mnuKunden_Click(); }

void frmDesktop::mnuKunden_Click()
{
    form<frmKunden>().Show();
}

void frmDesktop::pbGerät_Click() { mnuGerät_Click(); }

void frmDesktop::mnuGerät_Click()
{
    try {
        const Recordset rs = gDatenbank->openSnapshot(QStringLiteral("SELECT * FROM Ergometer WHERE KundenID = ?1"),
                                                      {gKundenID});
        if (rs.RecordCount() != 0) {
            form<frmGerät>().Show();
            return;
        }
        gVomDesktop = kWahr;
        auto& neu = form<frmNeuGerät>();
        neu.Show();
        if (gSprache == 1)
            neu.Label1->setText(QStringLiteral("Noch kein Gerät vorhanden!"));
        else if (gSprache == 2)
            neu.Label1->setText(QStringLiteral("No Units existent yet!"));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("6000"), e);
    }
}

void frmDesktop::pbRezept_Click() { mnuRezept_Click(); }

// The recipe list (recipe choice) and the recipe editor with its new-recipe
// dialog come with the recipes; their commands stay disabled until then.
void frmDesktop::mnuRezept_Click() {}
void frmDesktop::mnuRezepte_Click() {}

void frmDesktop::mnuToleranzen_Click()
{
    form<frmToleranzen>().Show();
}

void frmDesktop::pbMessen_Click() { mnuStartMessen_Click(); }

void frmDesktop::mnuStartMessen_Click()
{
    gMessenAktiv = kWahr;
    gMessZustand = kMessZustandBereit;

    TestStartEntscheidung e = fnc_TestStartEntscheiden(gEingelaufen, gDrehrichtung, gSprache, mb::Yes);
    if (e.frage) {
        int antwort = mb::Yes;
        const int stil = mb::Exclamation | mb::YesNo | mb::DefaultButton2;
        if (gSprache == 1)
            antwort = MsgBox(QStringLiteral("Das Gerät ist noch nicht eingelaufen!") + CR +
                                 QStringLiteral("Wollen sie trotzdem die Messung beginnen ?"),
                             stil, QStringLiteral("Messen starten"));
        else
            antwort = MsgBox(QStringLiteral("The unit under test has not completed the run-up yet!") + CR +
                                 QStringLiteral("Do you still want to start the measurement?"),
                             stil, QStringLiteral("Start The Measurement"));
        e = fnc_TestStartEntscheiden(gEingelaufen, gDrehrichtung, gSprache, antwort);
    }

    switch (e.weg) {
    case TestStartWeg::Abbrechen:
        gMessenAktiv = kFalsch;
        return;
    case TestStartWeg::Drehrichtung:
        if (e.warnung) {
            if (gSprache == 1)
                MsgBox(QStringLiteral("Bitte wählen Sie zuerst eine Motor-Drehrichtung"), mb::Exclamation,
                       QStringLiteral("Vorbereiten der Messung"));
            else
                MsgBox(QStringLiteral("Please select a direction of rotation for the motor first!"), mb::Exclamation,
                       QStringLiteral("Preparation For The Measurement"));
        }
        // The direction dialog's OK sets the next step to the static correction.
        gMessenAktiv = kWahr;
        fnc_pbDrehR_Click();
        return;
    case TestStartWeg::StatMessen:
        gStatMessStufe = kStatMessStufeStart;
        tiEinlauf->stop();
        gEinlaufMin = gEinlzeit2;
        gEingelaufen = kWahr;
        // The static-correction window, from which the measurement goes on,
        // comes with the calibration.
        return;
    }
}

void frmDesktop::pbDrehR_Click() { fnc_pbDrehR_Click(); }
void frmDesktop::pbMotein_Click() { fnc_pbMotein_Click(); }
void frmDesktop::pbMotaus_Click() { fnc_pbMotaus_Click(); }
void frmDesktop::tiEinlauf_Timer() { fnc_tiEinlauf_Timer(); }

// The lever-arm calibration window comes with the calibration.
void frmDesktop::mnuKalibrierung_Click() {}

// The report windows (open and archived protocols, the PDF printer) come with
// the reports.
void frmDesktop::pbProtokoll_Click() { mnuProtokoll_Click(); }
void frmDesktop::mnuProtokoll_Click() {}
void frmDesktop::mnuProtVerw_Click() {}
void frmDesktop::mnuPDF_Click() {}

// The safety-check and blood-pressure windows with their protocol chooser come
// with the protocols.
void frmDesktop::pbSecControl_Click() {}
void frmDesktop::pbBlutdruck_Click() {}

void frmDesktop::mnuSSParameter_Click()
{
    form<frmInterface>().Show();
}

// The running-in parameters are edited nowhere from this window.
void frmDesktop::mnuEinlaufen_Click() {}

void frmDesktop::mnuDeutsch_Click() { fnc_SpracheUmschalten(1); }
void frmDesktop::mnuEnglisch_Click() { fnc_SpracheUmschalten(2); }

// The customer query and the database update come with the database
// maintenance.
void frmDesktop::mnuRoute_Click() {}
void frmDesktop::mnuUpdate_Click() {}

void frmDesktop::mnuHelp_Click() { fnc_HilfeZeigen(gSprache); }

void frmDesktop::pbBeenden_Click() { Unload(); }
void frmDesktop::mnuBeenden_Click() { Unload(); }

// The final inspection needs port 2; the button stays invisible in this edition.
void frmDesktop::pbEndprüf_Click()
{
    fnc_TestSecondInterface();
    if (gSecondInterfaceVorhanden == kWahr) {
        // The final-inspection window comes with the final inspection.
        return;
    }
    if (gSprache == 1)
        MsgBox(QStringLiteral("Die eingestellte Schnittstelle gibt es nicht!") + CR +
                   QStringLiteral("Wenn Sie eine automatische Messung durchführen wollen, ") + CR +
                   QStringLiteral("ändern Sie die Schnittstellenparameter!"),
               mb::Critical, QStringLiteral("Achtung!"));
    else
        MsgBox(QStringLiteral("The set interface does not exist!") + CR +
                   QStringLiteral("If you want to do an automatic measurement, ") + CR +
                   QStringLiteral("change the interface parameters!"),
               mb::Critical, QStringLiteral("Attention!"));
}

// Resets the rig controller; the button stays invisible in this edition.
void frmDesktop::pbReset_Click()
{
    setEnabled(false);
    fnc_ResetRig();
    setEnabled(true);
}

// ---- Serial-number query --------------------------------------------------------------------------

void frmDesktop::Seriennummer_ermitteln()
{
    if (m_seriennummerAufrufe < 32767)
        ++m_seriennummerAufrufe;
    try {
        // Presence of port 1 (an absent port gives 0 without a message; other
        // port errors are reported there and leave the flag as it was).
        fnc_TestInterface();
        if (gInterfaceVorhanden == kFalsch) {
            if (m_seriennummerAufrufe > 1) {
                if (gSprache == 1)
                    MsgBox(warnText({QStringLiteral("Der Motor ist noch nicht eingeschaltet oder "),
                                     QStringLiteral("die Schnittstellenparameter gibt es nicht!"),
                                     QStringLiteral("Bitte korrigieren Sie die Einstellungen!"),
                                     QStringLiteral("Bitte entfernen Sie ggf. kurzzeitig das Kabel an der "
                                                    "USB-Schnittstelle!")}),
                           mb::Exclamation, QStringLiteral("Achtung!"));
                else if (gSprache == 2)
                    MsgBox(warnText({QStringLiteral("The engine is not yet switched on or "),
                                     QStringLiteral("the interface parameters do not exist!"),
                                     QStringLiteral("Please correct the settings!"),
                                     QStringLiteral("Please remove the cable at the USB interface for a short time!")}),
                           mb::Exclamation, QStringLiteral("Achtung!"));
            }
            return;
        }
        fnc_OpenRigPort();
        // Bytes left over from an earlier exchange would be taken for the number.
        MSComm1().discardInput();
        MSComm1().Output(QByteArray("N"));
        Timer2->start(skaliert(2000));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("6002neu"), e);
    }
}

void frmDesktop::Timer2_Timer()
{
    Timer2->stop();
    try {
        if (MSComm1().PortOpen() && MSComm1().InBufferCount() > 0)
            gNormalSerienNr = fnc_SeriennummerAusAntwort(MSComm1().Input());
        if (gNormalSerienNr.isEmpty()) {
            if (m_seriennummerAufrufe > 1) {
                if (gSprache == 1)
                    MsgBox(warnText({QStringLiteral("Der Motor ist noch nicht eingeschaltet, "),
                                     QStringLiteral("die Seriennummer konnte nicht ermittelt werden!"),
                                     QStringLiteral("Bitte korrigieren Sie die Einstellungen!")}),
                           mb::Exclamation, QStringLiteral("Achtung!"));
                else if (gSprache == 2)
                    MsgBox(warnText({QStringLiteral("The engine is not yet switched on, "),
                                     QStringLiteral("the serial number could not be determined!"),
                                     QStringLiteral("Please correct the settings!")}),
                           mb::Exclamation, QStringLiteral("Achtung!"));
            }
            return;
        }
        if (fnc_LoadNormalkalibrierdaten())
            fnc_ShowHebelarmkalibrierung();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("6008"), e);
    }
}

bool frmDesktop::fnc_LoadNormalkalibrierdaten()
{
    if (!gDatenbank)
        throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
    if (!::fnc_NormalkalibrierdatenLaden(*gDatenbank, gNormalSerienNr)) {
        if (gSprache == 1)
            MsgBox(QStringLiteral("Es existieren keine Kalibrierdaten zu diesem Gerät in der verwendeten Datenbank!"),
                   mb::Critical, QStringLiteral("!! Achtung Fehler !!"));
        else if (gSprache == 2)
            MsgBox(QStringLiteral("There are no calibration data for this device in the database!"), mb::Critical,
                   QStringLiteral(" !! Attention !!"));
        return false;
    }
    txtKalDat->setText(fnc_KalibriertBisText());
    txtDatum->setText(kurzDatum(heute()));
    return true;
}

void frmDesktop::fnc_ShowHebelarmkalibrierung()
{
    if (!gDatenbank)
        throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
    if (::fnc_HebelarmkalibrierungLaden(*gDatenbank))
        hebelarmAnzeigen();
}
