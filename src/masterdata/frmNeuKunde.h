#pragma once
// New customer: one row into Kunden, then the customer window's lists refilled.
// A refused save (no name, a name already stored, the database refusing)
// keeps the dialog open and leaves the customer window as it was.
#include "masterdata/ui/kundenmaske.h"

class frmNeuKunde : public KundenDialog {
public:
    frmNeuKunde();
    void Form_Load() override;
    void pbSave_Click() override;
    void pbexit_Click() override;
    bool CheckKunde();
    // True when the row was stored.
    bool fnc_InsertKunde();
};
