#pragma once
// The two port-settings dialogs: frmInterface for port 1 (the rig, table
// Interface, MSComm1) and frmSecondInterface for port 2 (the ergometer, table
// SecondInterface, MSComm2). They share their controls (SchnittstellenDialog).
#include "platform/ui/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class SchnittstellenDialog : public Fenster {
public:
    explicit SchnittstellenDialog(int portIndex);

    QLabel* Label1;   // "COM"
    QLabel* Label2;   // presence status
    QLabel* Label3;   // heading
    QLabel* lbBaud;
    QLabel* lbDatenbits;
    QLabel* lbParitaet;
    QLabel* lbStopbits;
    QComboBox* cmbBaud;
    QComboBox* cmbDatenbits;
    QComboBox* cmbParitaet;
    QComboBox* cmbStoppbits;
    QLineEdit* txtCOM;
    QScrollBar* SbCOM;
    QPushButton* pbOK;
    QPushButton* pbExit;

    virtual void SbCOM_Change() = 0;
    virtual void pbok_Click() = 0;
    virtual void pbexit_Click() = 0;

    // Puts a stored settings text into the four boxes.
    void felderSetzen(const QString& parameter);

protected:
    // The bar's bounds: above 16 it goes back to 16, an empty number box takes
    // the bar's value. True when that handled the change.
    bool nummerBegrenzen(int wert);
    // Green "Vorhanden." / red "Nicht vorhanden!".
    void statusZeigen(bool vorhanden, const char* fehltEnglisch = "Not existing!");
    // Sets the bar without running the change handler.
    void barOhneHandler(int wert);
    bool m_ohneHandler = false;
};

class frmInterface : public SchnittstellenDialog {
public:
    frmInterface();
    void Form_Load() override;
    void SbCOM_Change() override;
    void pbok_Click() override;
    void pbexit_Click() override;
    void pbSS2_Click();

    QPushButton* pbSS2;
};

class frmSecondInterface : public SchnittstellenDialog {
public:
    frmSecondInterface();
    void Form_Load() override;
    void SbCOM_Change() override;
    void pbok_Click() override;
    void pbexit_Click() override;
    void pbSS1_Click();

    QLabel* Label4;   // "Keine automatische Messung möglich!"
    QPushButton* pbSS1;

private:
    int m_startNummer = 2;
};

// Port 1's settings into the controls of frmInterface.
void fnc_LoadInterface();
// Port 2's settings text into the four boxes of frmSecondInterface.
void fnc_LoadSecondInterface();
void fnc_FillCmbBaud();
void fnc_FillCmbDatenbits();
void fnc_FillCmbParitaet();
void fnc_FillCmbStoppbits();
void fnc_FillCmbBaudSecond();
void fnc_FillCmbDatenbitsSecond();
void fnc_FillCmbParitaetSecond();
void fnc_FillCmbStoppbitsSecond();
