#pragma once
// Change customer: name and address of the customer gKundenID. The new name
// is tested against the other customers as a new customer's is; a refused
// save keeps the dialog open, a stored one refills the customer window's lists.
#include "masterdata/ui/kundenmaske.h"

class frmÄndKund : public KundenDialog {
public:
    frmÄndKund();
    void Form_Load() override;
    void pbSave_Click() override;
    void pbexit_Click() override;
    // True when the row was stored.
    bool fnc_UpdateKunde();
};
