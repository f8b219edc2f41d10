#pragma once
// The torque check of the lever-arm calibration: each check it is asked for
// (its first showing, and the return from the mounting dialog) measures the
// side the lever arm hangs on; both sides accepted, the record is stored.
#include "calibration/kalibrierung.h"
#include "platform/ui/window.h"

class DriftSkala;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMomentKal : public Fenster {
public:
    frmMomentKal();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void pbWeiter_Click();
    void pbWiederholen_Click();
    void pbAbbrechen_Click();
    void txtOffset2_Change();

    // True while the record may be stored (both sides, each last check accepted).
    bool mSpeicherbar() const { return fnc_Speicherbar(m_stand); }
    const MomentKalStand& stand() const { return m_stand; }

    QLabel *Label8, *Label7, *Label1, *Label3, *Label9, *Label11, *laStreu;
    QLabel *Label10, *Label22, *Label44, *Label55;
    QLineEdit *txtOffset1_R, *txtOffset1_L, *txtOffset2_R, *txtOffset2_L;
    QLabel *laOffsetDiff_R, *laOffsetDiff_L, *laStreu_R, *laStreu_L;
    QGroupBox *Frame1, *Frame2;
    DriftSkala *skalaR, *skalaL;
    QLabel* lainfo;
    QPushButton *pbWeiter, *pbWiederholen, *pbAbbrechen, *pbReset;

private:
    void montageDialog(bool wiederholen);
    MomentKalStand m_stand;
    bool m_prüfen = false;          // the next activation runs a check
    bool m_beschäftigt = false;
    bool m_schliessenAngefordert = false;
    bool m_abbrechenAngefordert = false;
};
