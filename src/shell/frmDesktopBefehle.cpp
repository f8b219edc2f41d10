// The main window's commands: the menu and button handlers, the start of a
// test and the query of the working standard's serial number.
#include "shell/frmDesktop.h"
#include "inspection/frmEndprüf.h"
#include "calibration/frmKalibrierung.h"
#include "calibration/frmStatMessen.h"
#include "texts/meldungen_shell.h"
#include "devices/frmInterface.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/schnittstelle.h"
#include "kernel/language.h"
#include "kernel/errorreport.h"
#include "maintenance/aktualisierung.h"
#include "maintenance/frmRefresh.h"
#include "maintenance/frmSort.h"
#include "masterdata/frmGerät.h"
#include "masterdata/frmKunden.h"
#include "masterdata/frmNeuGerät.h"
#include "masterdata/frmToleranzen.h"
#include "masterdata/stammdaten.h"
#include "recipes/frmNeuRezept.h"
#include "reports/frmBericht.h"
#include "reports/frmBericht1.h"
#include "reports/frmPrinterPDF.h"
#include "recipes/frmRezepte.h"
#include "recipes/rezepte.h"
#include "platform/database.h"
#include "protocols/frmBlutdruck.h"
#include "protocols/frmBlutdruckAbfrage.h"
#include "protocols/frmSecControl.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/ui/helpwindow.h"
#include "platform/waits.h"
#include "shell/desktoplogic.h"
#include "shell/schema.h"
#include "kernel/state.h"
#include "shell/ui/runningin.h"
#include "shell/ui/settexts_shell.h"
#include <QLabel>
#include <QLineEdit>
#include <QTimer>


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
        frmNeuGerät* neu = gerätOderNeuesGerätZeigen();
        if (neu && sprachGesetzt())
            neu->Label1->setText(tr2("Noch kein Gerät vorhanden!", "No Units existent yet!"));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("6000"), e);
    }
}

frmNeuGerät* frmDesktop::gerätOderNeuesGerätZeigen()
{
    if (fnc_KundeHatGeräte(*gDatenbank, gKundenID)) {
        form<frmGerät>().Show();
        return nullptr;
    }
    gVomDesktop = kWahr;
    auto& neu = form<frmNeuGerät>();
    neu.Show();
    return &neu;
}

void frmDesktop::pbRezept_Click() { mnuRezept_Click(); }

// The recipe list, opened to choose the recipe of the next test.
void frmDesktop::mnuRezept_Click()
{
    gRezeptAuswahl = kWahr;
    form<frmRezepte>().Show();
}

// The recipe editor: the list, or the new-recipe window while no recipe exists.
void frmDesktop::mnuRezepte_Click()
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
        fnc_Fehlermeldung(QStringLiteral("6001"), e);
    }
}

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
        const int antwort = fnc_Meldung(MeldungShell::NichtEingelaufen);
        e = fnc_TestStartEntscheiden(gEingelaufen, gDrehrichtung, gSprache, antwort);
    }

    switch (e.weg) {
    case TestStartWeg::Abbrechen:
        gMessenAktiv = kFalsch;
        return;
    case TestStartWeg::Drehrichtung:
        if (e.warnung) {
            fnc_Meldung(MeldungShell::DrehrichtungWählen);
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
        form<frmStatMessen>().Show();
        return;
    }
}

void frmDesktop::pbDrehR_Click() { fnc_pbDrehR_Click(); }
void frmDesktop::pbMotein_Click() { fnc_pbMotein_Click(); }
void frmDesktop::pbMotaus_Click() { fnc_pbMotaus_Click(); }
void frmDesktop::tiEinlauf_Timer() { fnc_tiEinlauf_Timer(); }

void frmDesktop::mnuKalibrierung_Click()
{
    if (gDrehrichtung > kDrehrichtungKeine)
        gKalibrierSchritt = kKalibrierSchrittGewählt;
    form<frmKalibrierung>().Show();
}

// The report windows (open and archived protocols) and the PDF settings open
// beside the main window; one already open comes to the front.
void frmDesktop::pbProtokoll_Click() { mnuProtokoll_Click(); }
void frmDesktop::mnuProtokoll_Click() { form<frmBericht>().Show(); }
void frmDesktop::mnuProtVerw_Click() { form<frmBericht1>().Show(); }
void frmDesktop::mnuPDF_Click() { form<frmPrinterPDF>().Show(); }

// The check window opens disabled: the chooser in front of it is answered
// first, and its OK enables it. The mode goes into the chooser's hidden label.
void frmDesktop::pbSecControl_Click()
{
    auto& f = form<frmSecControl>();
    f.Show();
    f.setEnabled(false);
    auto& wahl = form<frmBlutdruckAbfrage>();
    wahl.Show();
    wahl.Label2->setText(QStringLiteral("2"));
}

void frmDesktop::pbBlutdruck_Click()
{
    auto& f = form<frmBlutdruck>();
    f.Show();
    f.setEnabled(false);
    auto& wahl = form<frmBlutdruckAbfrage>();
    wahl.Show();
    wahl.Label2->setText(QStringLiteral("1"));
}

void frmDesktop::mnuSSParameter_Click()
{
    form<frmInterface>().Show();
}

// The running-in parameters are edited nowhere from this window.
void frmDesktop::mnuEinlaufen_Click() {}

void frmDesktop::mnuDeutsch_Click() { fnc_SpracheUmschalten(1); }
void frmDesktop::mnuEnglisch_Click() { fnc_SpracheUmschalten(2); }

// The customer query and the database update (its schema steps are the shell's).
void frmDesktop::mnuRoute_Click() { form<frmSort>().Show(); }

void frmDesktop::mnuUpdate_Click()
{
    fnc_UpdateSchemaSetzen(&schemaSchritte);
    form<frmRefresh>().Show();
}

void frmDesktop::mnuHelp_Click() { fnc_HilfeZeigen(gSprache); }

void frmDesktop::pbBeenden_Click() { Unload(); }
void frmDesktop::mnuBeenden_Click() { Unload(); }

// The final inspection needs port 2; the button stays invisible in this edition.
void frmDesktop::pbEndprüf_Click()
{
    fnc_TestSecondInterface();
    if (gSecondInterfaceVorhanden == kWahr) {
        form<frmEndprüf>().Show();
        return;
    }
    fnc_Meldung(MeldungShell::SchnittstelleFehltMessung);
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
                fnc_Meldung(MeldungShell::MotorAusOderPortFehlt);
            }
            return;
        }
        // The query goes through the rig's exchange like every command: not
        // between the bytes of another one, nor once the program is ending.
        RigSperre sperre;
        if (!sperre.frei())
            return;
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
                fnc_Meldung(MeldungShell::SeriennummerFehlt);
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
        fnc_Meldung(MeldungShell::KeineKalibrierdaten);
        return false;
    }
    txtKalDat->setText(fnc_KalibriertBisText());
    txtDatum->setText(fnc_RegionalDatum(heute()));
    return true;
}

void frmDesktop::fnc_ShowHebelarmkalibrierung()
{
    if (!gDatenbank)
        throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
    if (::fnc_HebelarmkalibrierungLaden(*gDatenbank))
        hebelarmAnzeigen();
}
