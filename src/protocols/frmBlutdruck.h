#pragma once
// The check of the device's built-in blood-pressure meter under one protocol:
// at the display levels 0 to 300 mmHg the readings of the working standard
// with rising and with falling pressure and the uncertainty, and the working
// standard used. Stored as typed in seven rows; nothing is computed or judged.
#include "protocols/ui/pruefmaske.h"
#include <array>

class QKeyEvent;
class QLabel;
class QLineEdit;

class frmBlutdruck : public PrüfFenster {
public:
    frmBlutdruck();
    void Form_Load() override;
    void pbok_Click();
    void pbDelete_Click();
    void fnc_SaveBlutdruck();
    void fnc_WertSetzen(const Zuweisung& z) override;
    // Enter in a box of the grid, of the standard block or in the date picker.
    void feld_KeyPress(const QString& name, QKeyEvent* e);
    // Leaving one of the rising or falling boxes.
    void feld_LostFocus(QLineEdit* t);

    // Per level (0, 50, ..., 300): rising, falling, uncertainty.
    std::array<QLineEdit*, 7> txtAuf{}, txtAb{}, txtMU{};
    std::array<QLabel*, 7> stufenLabel{};   // Label0 .. Label6
    QLabel *Label7, *Label8, *Label9, *Label10, *Label11, *Label14, *Label19;
    std::array<QLabel*, 3> einheitLabel{};  // Label16 .. Label18
    NormalRahmen normal;
    QPushButton *pbOK, *pbexit;

protected:
    FehlerForm fehlerExit() const override { return fnc_PrüfFehlerForm(QStringLiteral("9802")); }
    FehlerForm fehlerOk() const override { return fnc_PrüfFehlerForm(QStringLiteral("9803")); }
};
