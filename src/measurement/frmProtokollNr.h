#pragma once
// The protocol dialog of a test: a new protocol (next number and a name), an
// existing one of the customer and device without measured values, or the
// last protocol when it may be continued. Its closing shows the measuring
// window again.
#include "platform/ui/window.h"
#include <cstdint>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmProtokollNr : public Fenster {
public:
    frmProtokollNr();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void fnc_FillCmbVorhanden();
    bool fnc_CheckLetztesProtokoll();
    void obNeu_Click();
    void obVorhanden_Click();
    void obLetztes_Click();
    void cmbVorhanden_Change();
    void cmbVorhanden_Click();
    void cmbVorhanden_KeyPress(QKeyEvent* k);
    void txtNeu_KeyPress(QKeyEvent* k);
    void pbok_Click();
    void pbexit_Click();

    QLabel *Label1, *lbProtokollID, *Label2;
    QLineEdit* txtNeu;
    QComboBox* cmbVorhanden;
    QGroupBox* frChoice;
    QRadioButton *obNeu, *obVorhanden, *obLetztes;
    QPushButton *pbOK, *pbexit;

    int32_t mLetzteProtokollID = 0;
    QString mLetzterProtokollName;

private:
    bool m_nummerVergeben = false;   // the numbering gave this dialog a number
};
