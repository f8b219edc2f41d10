#pragma once
// The report window for open protocols (the working tables): pick a
// protocol and a kind, or Komplett, then Druck, Vorschau or Sichern. After a
// report of measuring results, safety check or blood pressure it asks, at
// the next focus on the list or at closing, whether to archive the protocol.
#include "reports/ui/berichtfenster.h"

class frmBericht : public BerichtFenster {
public:
    frmBericht();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    void cmbBericht_Change();
    void cmbBericht_Click() { cmbBericht_Change(); }
    void cmbBericht_GotFocus();

    void fnc_FillCmbBericht();
    // The archive question when due; true when the protocol was archived.
    bool archivFrage();

    int mGedruckt = 0;
    int mKeineProtokolle = 0;

protected:
    void nachLauf(BerichtArt art) override;
};
