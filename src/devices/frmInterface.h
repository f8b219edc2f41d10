#pragma once
// The two port-settings dialogs: frmInterface for port 1 (the rig, table
// Interface, MSComm1) and frmSecondInterface for port 2 (the ergometer, table
// SecondInterface, MSComm2). They share their controls (SchnittstellenDialog).
#include "platform/ui/window.h"
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// The COM number's vertical scroll bar. The highest number sits at the top:
// the up arrow, the track above the handle, the Up key and the wheel turned up
// raise the number, their counterparts lower it. value() is the number itself.
// (A Qt scroll bar has its minimum at the top, so the bar inside holds the
// number negated.)
class NummernLeiste : public QWidget {
public:
    explicit NummernLeiste(QWidget* parent);
    int value() const;
    void setValue(int nummer);
    void setRange(int min, int max);
    int minimum() const;
    int maximum() const;
    // Runs on every change of the number, by the user or by setValue().
    void onChange(std::function<void()> f) { m_change = std::move(f); }
    // Ends a press the bar still holds: no repeat of a held arrow or track
    // click follows, and a release that never reaches the bar (a message box
    // took it) is not waited for.
    void loslassen();
    QScrollBar* bar() const { return m_bar; }

private:
    QScrollBar* m_bar;
    std::function<void()> m_change;
};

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
    NummernLeiste* SbCOM;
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

protected:
    // The close box is Cancel: the port goes back to the stored number.
    void closeEvent(QCloseEvent* e) override;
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
