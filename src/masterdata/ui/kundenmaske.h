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
    // The customer window's lists filled anew from the table, its count line
    // with them (both empty their box's text first).
    void fnc_RefillCmbKundenname();
    void fnc_RefillCmbOrt();

    QLineEdit *txtKundenname, *txtStraße, *txtOrt, *txtPLZ;
    QLabel *lbKundenname, *lbStraße, *lbOrt, *lbPLZ;
    QPushButton *pbSave, *pbexit;

protected:
    // False (with the message) when there is no name to save; else the name
    // is put into its stored Unicode form and empty address fields become a
    // blank, as they are stored.
    bool eingabeVorbereiten();
    // False (with the message, the name field emptied and focused) when another
    // customer than `außer` has the name; raises AppError when the test fails.
    bool nameFrei(int32_t außer);
    // The dialog's texts into the customer window's boxes, when it is loaded.
    void insKundenfenster();
};
