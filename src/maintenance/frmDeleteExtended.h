#pragma once
// The bulk deletion of archived protocols ("Erweitertes Löschen"): the
// archived protocols with their customer and device, narrowed by protocol,
// customer, identification number, type and date, sorted by a marked column;
// every listed protocol is deleted at once, with its measured values and
// checks, after one question. Opened from the window of archived protocols.
#include "maintenance/ui/filterfenster.h"

class frmDeleteExtended : public FilterFenster {
public:
    frmDeleteExtended();
    void Form_Load() override;
    void pbDelete_Click();

    QComboBox *cmbID, *cmbKunde, *cmbIdent, *cmbTyp;
    QLabel *laOrt, *laKunde, *laHerst, *laTyp, *Label6, *Label7, *Label8, *laAnzProt;
    QPushButton* pbDelete;

protected:
    void nachAbfrage() override;
    void meldeSchliessFehler(const AppError& e) override;

private:
    // The number of listed protocols, also those the grid has not read yet,
    // counted by the database.
    int listenZahl();
};

// Shows the window (loading it when needed) or brings the open one forward;
// the opener of the archived protocols' button.
void fnc_DeleteExtendedZeigen();
