#pragma once
// The final-inspection recipe list: shows a recipe's class and steps, opens
// the new-recipe and the change window, deletes a recipe. Change and delete
// act on the recipe whose name the box shows. Closing hands the recipe list
// back to the final-inspection window (through the hooks it sets).
#include "platform/ui/window.h"
#include "recipes/ui/schrittgitter.h"
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class frmEPRezepte : public Fenster {
public:
    frmEPRezepte();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void fnc_FillCmbRezeptname();
    void fnc_ShowRezept(const QString& name);
    void cmbRezeptname_Change();
    void cmbRezeptname_Click();
    void pbok_Click();
    void pbexit_Click();
    void pbNeuRezept_Click();
    void pbÄndRez_Click();
    void pbDelete_Click();

    QLabel *lbRezeptname, *lbToleranz, *lbRezTol, *laInfo;
    QComboBox* cmbRezeptname;
    DatenGitter* DBGridRez;
    DatenSteuerung* DataRez;
    QPushButton *pbOK, *pbexit, *pbNeuRezept, *pbÄndRez, *pbDelete;

private:
    void drei(bool an);
    void leeresGitter();
};

// Set by the final-inspection window before it shows the list: its enabled
// state while the list is open, and the hand-back when the list closes.
std::function<void(bool)>& fnc_EPRezepteAufruferFreigeben();
std::function<void()>& fnc_EPRezepteAbschluss();
