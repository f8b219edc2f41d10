#pragma once
// The print request after a finished protocol: "Ja" asks the main window to
// open the report window (next-step code 6, print request 6) and stays
// open; "Ja mit Sichern" does the same with the request 11 and closes;
// "Nein" does nothing. No window of the program shows it.
#include "platform/ui/window.h"

class QLabel;
class QPushButton;

class frmBerichtSichern : public Fenster {
public:
    frmBerichtSichern();
    void vbYes_Click();
    void vbSec_Click();

    QLabel* Label1;
    QPushButton *vbYes, *vbSec, *vbNo;
};
