#pragma once
// The electrical safety check of the current device under one protocol:
// limit, measured value and uncertainty of the protective-conductor
// resistance, the insulation resistance and the equivalent leakage current,
// the measuring method and the working standard used. Texts are stored as
// typed; nothing is computed or judged.
#include "protocols/ui/pruefmaske.h"
#include <array>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmSecControl : public PrüfFenster {
public:
    frmSecControl();
    void Form_Load() override;
    void Form_Activate() override;
    void pbok_Click();
    void pbDelete_Click();
    void fnc_SaveSecControl();
    void fnc_WertSetzen(const Zuweisung& z) override;
    // Enter in a box of one of the three arrays.
    void array_KeyPress(const QString& array, QKeyEvent* e);

    // Index 0 limit, 1 measured value, 2 uncertainty.
    std::array<QLineEdit*, 3> txtOhm{}, txtMOhm{}, txtµA{};
    std::array<QLabel*, 3> Label5{};
    QLabel *Label1, *Label2, *Label3, *Label4;
    QPlainTextEdit* txtMessverfahren;
    NormalRahmen normal;
    QPushButton *pbOK, *pbExit;

protected:
    FehlerForm fehlerExit() const override { return fnc_PrüfFehlerForm(QStringLiteral("9902")); }
    FehlerForm fehlerOk() const override { return fnc_PrüfFehlerForm(QStringLiteral("9903")); }

private:
    QWidget* fnc_Control(const QString& name) const;
};
