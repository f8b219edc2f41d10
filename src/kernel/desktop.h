#pragma once
// What the other windows touch of the main window: its selection boxes, the
// enabled state of its commands and of the window itself, its availability
// rule, and its direction and running-in displays. The main window implements
// DesktopZugriff and installs itself when it loads; boxes and commands are
// named by enum values that carry the controls' names, so a misspelt name does
// not compile.
//
// While no main window is installed, fnc_Desktop() answers in its place: the
// boxes read "", everything else does nothing.
#include <QString>

// The selection boxes other windows write (and read back).
enum class DesktopFeld { txtKunde, txtGerät, txtGerätID, txtRezept, txtPrüfer };

// The commands other windows enable and disable: the buttons and their menu
// items that follow the selection, and the direction and motor buttons.
enum class DesktopBefehl {
    pbGerät, mnuGerät,
    pbSecControl, pbBlutdruck,
    pbMessen, mnuStartMessen,
    pbDrehR, pbMotein, pbMotaus,
    pbProtokoll,
};

// The labels of the running-in frame: the chosen direction and the countdown.
enum class DesktopAnzeige { lbDrehrichtung, lbEinlauf };

class DesktopZugriff {
public:
    virtual ~DesktopZugriff() = default;

    virtual QString text(DesktopFeld feld) const = 0;
    virtual void setText(DesktopFeld feld, const QString& text) = 0;

    // Enables or disables a command (button or menu item).
    virtual void befehlFreigeben(DesktopBefehl befehl, bool an) = 0;
    // The window as a whole: disabled while a window opened from it works.
    virtual void fensterFreigeben(bool an) = 0;
    // The availability rule: enables the commands that the selection boxes
    // allow and disables the others (the main window's DesktopButton_Freigeben).
    virtual void befehleNachAuswahl() = 0;

    virtual void setAnzeige(DesktopAnzeige anzeige, const QString& text) = 0;
    virtual QString anzeige(DesktopAnzeige anzeige) const = 0;
    // Gives the command the focus (the main window becomes the active one).
    virtual void fokusAuf(DesktopBefehl befehl) = 0;
    // The one-second running-in timer tiEinlauf: started at the interval
    // given, or stopped.
    virtual void einlaufTimerStarten(int intervallMs) = 0;
    virtual void einlaufTimerStoppen() = 0;
};

// The main window while it is installed, else the stand-in.
DesktopZugriff& fnc_Desktop();
bool fnc_DesktopInstalliert();
// The main window installs itself when it loads; it goes when it unloads or
// is destroyed (only the installed one is removed).
void fnc_DesktopInstallieren(DesktopZugriff* desktop);
void fnc_DesktopEntfernen(DesktopZugriff* desktop);
