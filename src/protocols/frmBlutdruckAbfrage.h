#pragma once
// The protocol chooser in front of the safety check and the blood-pressure
// check: a new protocol under the next number and a typed name, or a protocol
// under way. Its OK prefills the check window from the newest check of its
// kind, creates or loads the protocol's rows, gives the check window its
// protocol and enables it. The opener writes the mode into the hidden Label2:
// "1" blood pressure, "2" safety check.
#include "protocols/pruefprotokolle.h"
#include "platform/ui/window.h"
#include <cstdint>
#include <optional>

class PrüfFenster;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmBlutdruckAbfrage : public Fenster {
public:
    frmBlutdruckAbfrage();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void obNeu_Click();
    void obVorhanden_Click();
    void cmbVorhanden_Click();
    void cmbVorhanden_Change();
    void cmbVorhanden_KeyPress(QKeyEvent* e);
    void pbok_Click();
    void pbexit_Click();

    void fnc_FillCmbVorhanden();
    void fnc_PrefillFromLastProtokoll(Prüfart art);

    // The number proposed when the chooser opened; none after a failed numbering.
    std::optional<int32_t> vorgeschlagen() const { return mVorgeschlagen; }

    QLabel *Label1, *lbProtokollID, *Label2;
    QLineEdit* txtNeu;
    QComboBox* cmbVorhanden;
    QGroupBox* frChoice;
    QRadioButton *obNeu, *obVorhanden;
    QPushButton *pbOK, *pbexit;

private:
    // The check window of the mode (loaded), or null for an unknown mode.
    PrüfFenster* prüfFenster() const;
    void vorhandenNummerSetzen();

    bool mAbbruch = false;
    std::optional<int32_t> mVorgeschlagen;
};
