#pragma once
// The static zero-point and gain correction window: loads the working
// standard's reference values, runs the stages of the correction on its
// activations, shows drifts and bars, and goes on or cancels.
#include "platform/ui/window.h"

class DriftSkala;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmStatMessen : public Fenster {
public:
    frmStatMessen();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;
    void pbWeiter_Click();
    void pbAbbrechen_Click();

    // A wait of this window runs (a measurement, the motor stop, the pause of
    // Weiter): activations do nothing and a close request becomes the cancel.
    bool beschäftigt() const { return m_beschäftigt; }

    QLabel *Label3, *Label4, *Label5, *Label8, *Label2, *Label1, *Label7, *Label9;
    QLineEdit *txtOffset1, *txtOffset2, *txtGain1, *txtGain2;
    QLabel *lblOffsetDiff, *lblGainDiff;
    QGroupBox *Frame1, *Frame2;
    DriftSkala *skalaOffset, *skalaGain;
    QLabel* laMeldung;
    QLabel* laInfo;
    QPushButton *pbWeiter, *pbAbbrechen, *pbReset;

private:
    void anzeigeVerbinden();
    void abbruchNachWarten();
    bool m_beschäftigt = false;
    bool m_abbruchAngefordert = false;
    bool m_abgebrochen = false;
};
