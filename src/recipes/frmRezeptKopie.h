#pragma once
// The copy window: fills the new recipe (gRezeptID) with the steps of another
// recipe. Its texts are German in both languages; only the count line, the
// grid's kind texts and the messages follow the language.
#include "platform/ui/window.h"
#include "recipes/ui/schrittgitter.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmRezeptKopie : public Fenster {
public:
    frmRezeptKopie();
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void fnc_FillCmbRezeptname();
    void fnc_ShowRezept(const QString& titel);
    void cmbRezeptname_Click();
    void pbok_Click();
    void pbexit_Click();

    QLabel *lbRezeptname, *lbToleranz, *lbRezTol, *laInfo;
    QComboBox* cmbRezeptname;
    DatenGitter* DBGridRez;
    DatenSteuerung* DataRez;
    QPushButton *pbOK, *pbexit;

    // The recipe the grid shows, the source of the copy; 0 before any show.
    int32_t mQuelleID = 0;
};
