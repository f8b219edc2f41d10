#pragma once
// New customer: one row into Kunden, then the customer window's lists refilled.
#include "masterdata/ui/kundenmaske.h"

class frmNeuKunde : public KundenDialog {
public:
    frmNeuKunde();
    void Form_Load() override;
    void pbSave_Click() override;
    void pbexit_Click() override;
    bool CheckKunde();
    void fnc_InsertKunde();
    void fnc_RefillCmbKundenname();
    void fnc_RefillCmbOrt();
};
