#pragma once
// The database update ("Datenbank-Update"): the inspector names the update
// disc's database (a Tamrix408_neu.mdb in the working folder is proposed) and
// one click carries the live data into a copy of it, which the main window
// swaps in at the next exit (maintenance/aktualisierung.h).
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmRefresh : public Fenster {
public:
    frmRefresh();
    void Form_Load() override;
    void pbSearch_Click();
    void txtDb_neu_Change();
    void pbUpdateDb_Click();

    QString arbeitsordner() const { return m_ordner; }

    QLabel* LaDBleer;
    QLineEdit* txtDb_neu;
    QPushButton *pbSearch, *pbUpdateDb;

private:
    QString m_ordner;
    QString m_letzteWahl;
    bool m_imLauf = false;   // a run is under way
};
