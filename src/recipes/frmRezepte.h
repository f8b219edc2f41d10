#pragma once
// The recipe list: choosing the recipe of the next test (gRezeptAuswahl -1)
// or the recipe editor (0) with new, change and delete. OK, change and delete
// act only on the recipe whose name the list shows.
#include "platform/ui/window.h"
#include "recipes/ui/schrittgitter.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmRezepte : public Fenster {
public:
    frmRezepte();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void fnc_FillCmbRezeptname();
    // Shows the recipe the list's text names; the automatic show after the
    // fill differs only in the grid's caption. Returns false when not shown.
    bool fnc_ShowRezept(bool automatisch);
    void cmbRezeptname_Change();
    void cmbRezeptname_Click();
    void pbok_Click();
    void pbexit_Click();
    void pbNeuRezept_Click();
    void pbÄndRez_Click();
    void pbDelete_Click();

    QLabel *lbRezeptname, *lbToleranz, *lbRezTol, *laInfo;
    QComboBox* cmbRezeptname;
    DatenGitter* DBGridRez;
    DatenSteuerung* DataRez;
    QPushButton *pbOK, *pbexit, *pbNeuRezept, *pbÄndRez, *pbDelete;

    // The recipe shown last (its stored name and ID), empty when none.
    QString mGezeigt;
    int32_t mGezeigtID = 0;

private:
    void knöpfe();
    void listenText(const QString& text);
    bool mAuswahl = false;   // opened to choose the test's recipe
    bool mOK = false;
    struct Merk {
        int32_t rezeptID = 0, toleranzID = 0;
        QString toleranz, messverfahren;
    } mMerk;
};
