#pragma once
// Change customer: name and address of the customer gKundenID.
#include "masterdata/ui/kundenmaske.h"

class frmÄndKund : public KundenDialog {
public:
    frmÄndKund();
    void Form_Load() override;
    void pbSave_Click() override;
    void pbexit_Click() override;
    void fnc_UpdateKunde();
};
