#pragma once
// The main window of the final inspection: the main window frmDesktop in
// German only, with the final-inspection protocol on a visible button and
// the port-2 settings in its settings menu. It opens the database itself and
// takes the working standard from the first row of Normalkalibrierdaten. No
// command of the program shows it.
//
// It is the main window with these differences: no lever-arm frame, no
// serial-number timer, no PDF, running-in, tolerance or extras menu items;
// the running-in always counts down 10:00 and only outside the final
// inspection; German messages without icons and its own error codes D_1..D_7.
#include "shell/frmDesktop.h"

class frmDesktop_EP : public frmDesktop {
public:
    frmDesktop_EP();
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    void pbEndprüf_Click() override;
    void mnuGerät_Click() override;
    void mnuRezepte_Click() override;
    void mnuStartMessen_Click() override;
    void pbMotein_Click() override;
    void pbMotaus_Click() override;
    void tiEinlauf_Timer() override;
    void mnuDeutsch_Click() override {}
    void mnuEnglisch_Click() override {}
    void mnuName_Click();
    void mnuKuVerw_Click() {}

    // Motor EIN and Motor AUS; true when the motor runs, resp. has stopped.
    bool motorEin();
    bool motorAus();

    QMenu* mnuSSParameterMenü;
    QAction* mnuName;
    QAction* mnuKuVerw;

private:
    bool m_initFehler = false;
};
