#pragma once
// A small window for trying the ergometer link by hand: send a typed command,
// read the raw reply, send 200 W or 0 W.
#include "platform/ui/window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableWidget;

class frmTest : public Fenster {
public:
    frmTest();
    void Form_Load() override;
    void pbSend_Click();
    void pbSave_Click();   // "Antwort"
    void pbok_Click();     // "Command1"
    void pbexit_Click();
    void pbLeistung_Click();
    void pbNullLeistung_Click();
    void fnc_SendNullLeistung() { pbNullLeistung_Click(); }
    // The window's own expansion of "[n]" codes: an invalid text is reported
    // ("Fehler 1003 - ") and gives "" (nothing is sent).
    QString fnc_Transformation(const QString& text);

    QLineEdit* txtSSCode;
    QPushButton *pbSend, *pbSave, *pbok, *pbexit, *pbLeistung, *pbNullLeistung;
    QLabel *Label1, *Label2, *lbSSCode;
    QGroupBox* Frame1;
    QTableWidget* DBGrid1;
    QMenuBar* menu;
};
