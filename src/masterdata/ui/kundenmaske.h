#pragma once
// The base of the two customer dialogs (new, change): the four fields laid out
// the same in both, the save and exit buttons, and what both do with the
// customer window behind them.
#include "platform/ui/window.h"
#include <QString>
class QLabel;
class QLineEdit;
class QPushButton;

class KundenDialog : public Fenster {
public:
    // `farbe` is the fields' background.
    KundenDialog(const char* name, const QString& farbe);
    // The customer window behind the dialog becomes usable again.
    void Form_Unload(bool& cancel) override;
    virtual void pbSave_Click() = 0;
    virtual void pbexit_Click() = 0;

    QLineEdit *txtKundenname, *txtStraße, *txtOrt, *txtPLZ;
    QLabel *lbKundenname, *lbStraße, *lbOrt, *lbPLZ;
    QPushButton *pbSave, *pbexit;

protected:
    // False (with the message) when there is no name to save; else empty
    // address fields become a blank, as they are stored.
    bool eingabeVorbereiten();
    // The dialog's texts into the customer window's boxes, when it is loaded.
    void insKundenfenster();
};
