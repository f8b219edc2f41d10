#pragma once
// The lever-arm calibration's sequence window: running-in, static correction,
// mounting and gravity entry, the rig's mode query and the torque check, each
// step run when the window becomes active (gKalibrierSchritt).
#include "platform/ui/window.h"
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

class frmKalibrierung : public Fenster {
public:
    frmKalibrierung();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;
    void pbStart_Click();
    void pbAbbrechen_Click();
    void pbHistory_Click();

    QLabel* laMitteilung;
    QGroupBox* Frame1;
    QLabel *Label2, *Label3, *Label4, *Label6;
    QLabel *Label7, *Label8, *Label9, *Label10;   // check marks
    QLabel *Label1, *laDrehrichtung, *Label5, *lbEinlauf, *laInfo;
    QPushButton *pbStart, *pbAbbrechen, *pbHistory;

private:
    void montage();
    void abbrechenOhneSchliessen();
    void betriebsart();
    bool m_beschäftigt = false;
    bool m_schliessenAngefordert = false;
    bool m_abbruchLäuft = false;
};

// The motor-direction dialog belongs to the main window's side; the shell
// installs the way to show it. Its OK sets step 3 and writes laDrehrichtung,
// its closing enables this window again.
std::function<void()>& fnc_KalDrehrichtungDialog();

// Run when the calibration window closes: the main window shows the date of
// the newest calibration (installed by the main window).
std::function<void()>& fnc_KalibrierungBeendet();
