#pragma once
// The main window: the program's hub. It shows what is chosen for the next
// test (inspector, customer, device, recipe, working standard), the due date of
// the next lever-arm calibration, the motor and running-in controls and the
// commands; it runs the next-step code each time it becomes active again, and
// its unload ends the program.
//
// Other windows reach what they use of it (the selection boxes txtKunde,
// txtGerät, txtGerätID, txtRezept, the commands that follow them, the
// direction and running-in controls lbDrehrichtung, lbEinlauf, pbDrehR,
// pbMotein, pbMotaus, tiEinlauf, and DesktopButton_Freigeben) through
// DesktopZugriff (kernel/desktop.h), which it installs when it loads, together
// with the rig routines' display hooks.
#include "kernel/desktop.h"
#include "platform/ui/window.h"
#include <functional>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;
class frmNeuGerät;

class frmDesktop : public Fenster, public DesktopZugriff {
public:
    frmDesktop();
    ~frmDesktop() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    // ---- Public methods ------------------------------------------------------------
    // Asks the rig for the serial number of its working standard ("N" on
    // port 1); the reply, read 2000 ms later, selects the standard's row.
    void Seriennummer_ermitteln();
    // Applies the availability rules of the commands from the selection boxes.
    void DesktopButton_Freigeben();

    // ---- What other windows touch (DesktopZugriff) -----------------------------------
    QString text(DesktopFeld feld) const override;
    void setText(DesktopFeld feld, const QString& text) override;
    void befehlFreigeben(DesktopBefehl befehl, bool an) override;
    void fensterFreigeben(bool an) override;
    void befehleNachAuswahl() override { DesktopButton_Freigeben(); }
    void setAnzeige(DesktopAnzeige anzeige, const QString& text) override;
    QString anzeige(DesktopAnzeige anzeige) const override;
    void fokusAuf(DesktopBefehl befehl) override;
    void einlaufTimerStarten(int intervallMs) override;
    void einlaufTimerStoppen() override;

    // ---- Commands --------------------------------------------------------------------
    void pbKunde_Click();
    void mnuKunden_Click();
    void pbGerät_Click();
    virtual void mnuGerät_Click();
    void pbRezept_Click();
    void mnuRezept_Click();
    virtual void mnuRezepte_Click();
    void mnuToleranzen_Click();
    void pbMessen_Click();
    virtual void mnuStartMessen_Click();
    void pbDrehR_Click();
    virtual void pbMotein_Click();
    virtual void pbMotaus_Click();
    void mnuKalibrierung_Click();
    void pbProtokoll_Click();
    void mnuProtokoll_Click();
    void mnuProtVerw_Click();
    void pbSecControl_Click();
    void pbBlutdruck_Click();
    void mnuPDF_Click();
    void mnuSSParameter_Click();
    void mnuEinlaufen_Click();
    virtual void mnuDeutsch_Click();
    virtual void mnuEnglisch_Click();
    void mnuRoute_Click();
    void mnuUpdate_Click();
    virtual void mnuHelp_Click();
    void pbBeenden_Click();
    void mnuBeenden_Click();
    virtual void pbEndprüf_Click();
    void pbReset_Click();
    virtual void tiEinlauf_Timer();
    void Timer2_Timer();

    // Loading routines of the serial-number query.
    bool fnc_LoadNormalkalibrierdaten();
    void fnc_ShowHebelarmkalibrierung();

    // Switches the rig motor off at exit; true when it is off. The program
    // uses the main window's motor-off command; tests replace it.
    std::function<bool()> motorAusBeimBeenden;

    // The close when the system ends the program (a signal, a log-off that
    // allows no questions): no exit question, the motor off when it runs,
    // then the usual end. Nobody can answer, so a motor that does not stop
    // does not keep the program. False while another close of this window is
    // still under way (it is then tried again later by the caller).
    bool SystemEnde();
    // The inspector's exit, confirmed while a routine of the program held
    // the rig: once that routine has ended, the close without the exit
    // question (it was answered), the motor off when it runs, and the
    // question whether to end all the same when the motor does not stop.
    // False when the inspector kept the program, or another close is under way.
    bool BeendenBestätigt();

    // ---- Controls --------------------------------------------------------------------
    QMenuBar* menuBar;
    QMenu* mnuDatei;
    QAction* mnuProtokoll;
    QAction* mnuBeenden;
    QMenu* mnuSettings;
    QAction* mnuPDF;
    QAction* mnuSSParameter;
    QAction* mnuEinlaufen;
    QMenu* mnuStammdaten;
    QAction* mnuKunden;
    QAction* mnuGerät;
    QAction* mnuRezept;
    QMenu* mnuVerwaltung;
    QAction* mnuProtVerw;
    QAction* mnuToleranzen;
    QAction* mnuRezepte;
    QAction* mnuStartMessen;
    QAction* mnuKalibrierung;
    QMenu* mnuSprache;
    QAction* mnuDeutsch;
    QAction* mnuEnglisch;
    QMenu* mnuExtras;
    QAction* mnuRoute;
    QAction* mnuUpdate;
    QAction* mnuHelp;

    QGroupBox* fraAuswahl;
    QLabel* Label1;
    QLineEdit* txtPrüfer;
    QLabel* Label2;
    QLineEdit* txtKunde;
    QLabel* Label3;
    QLineEdit* txtGerät;
    QLabel* Label4;
    QLineEdit* txtGerätID;
    QLabel* Label8;
    QLineEdit* txtDatum;
    QLabel* Label7;
    QLineEdit* txtRezept;
    QLabel* Label6;
    QLineEdit* txtNormal;
    QLabel* txtRezName;   // a label, named so in the layout
    QLineEdit* txtKalDat;

    QGroupBox* FrHebelarm;
    QProgressBar* ProgressBar1;

    QLabel* Label12;
    QLabel* Label11;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;

    QGroupBox* Frame1;
    QPushButton* pbDrehR;
    QPushButton* pbMotein;
    QPushButton* pbMotaus;
    QLabel* Label17;
    QLabel* Label16;
    QLabel* lbDrehrichtung;
    QLabel* Label5;
    QLabel* lbEinlauf;
    QLabel* Label9;
    QLabel* Label10;
    QTimer* tiEinlauf;
    QTimer* Timer2;

    QPushButton* pbKunde;
    QPushButton* pbGerät;
    QPushButton* pbRezept;
    QPushButton* pbEndprüf;
    QPushButton* pbSecControl;
    QPushButton* pbBlutdruck;
    QPushButton* pbMessen;
    QPushButton* pbProtokoll;
    QPushButton* pbReset;
    QPushButton* pbBeenden;
    QLabel* laInfo;

protected:
    // The device command of both main windows: the device list when the
    // current customer has devices, else the new-device window, which is
    // returned (the caller writes its note). Raises the database's error.
    frmNeuGerät* gerätOderNeuesGerätZeigen();
    // The end of the exit question of both main windows, once the exit is
    // answered: a running motor is switched off; when that fails, the
    // inspector is asked whether the program ends all the same (No cancels).
    void motorBeimBeendenFragen(bool& cancel);

    // The column of command buttons (a variant of the window orders it anew).
    QVBoxLayout* m_befehlsSpalte = nullptr;
    // The exit after a database update when the window becomes active again.
    bool m_beendenNachUpdate = true;

private:
    void hebelarmAnzeigen();
    void ladeFehler(const AppError& e);
    void interfaceFehler(const AppError& e);
    QLineEdit* feldControl(DesktopFeld feld) const;
    QObject* befehlControl(DesktopBefehl befehl) const;
    QLabel* anzeigeControl(DesktopAnzeige anzeige) const;
    // Enables or disables a button or menu item.
    void freigeben(QObject* befehl, bool an);


    int m_seriennummerAufrufe = 0;   // calls of Seriennummer_ermitteln, never reset
    bool m_systemEnde = false;       // the close was asked for by the system
    bool m_beendenBestätigt = false; // the exit question was answered Yes before this close
};
