#pragma once
// The final-inspection window: the protocol header of one new ergometer per
// serial number (table EP), the final-inspection recipe, the running-in under
// a load set over port 2, the start of the automatic measurement and the
// report. While it is loaded the program is in final-inspection mode
// (gEPModus -1).
#include "inspection/endpruef.h"
#include "platform/ui/window.h"
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEndprüf : public Fenster {
public:
    frmEndprüf();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    // Header and flags.
    void fnc_LoadLastGerätetyp();
    void fnc_EnableSpeichern();
    void fnc_SetKalibriertBis();
    EPZusatz fnc_BuildEPZusatzSql() const;
    bool fnc_InsertEP();
    bool fnc_UpdateEP();
    // Recipe.
    void fnc_FillCmbEPRezName();
    void fnc_SetEPRezept();
    // Running-in.
    void fnc_SendEinlaufLeistung();

    // Commands.
    void pbok_Click();
    void pbok_KeyPress(QKeyEvent* k);
    void pbEingNeu_Click();
    void pbBeenden_Click();
    void pbRezept_Click();
    void pbDrehR_Click();
    void pbMotein_Click();
    void pbMotaus_Click();
    void pbMessen_Click();
    void pbProtokoll_Click();
    void Command1_Click();

    // The recipe box.
    void cmbRezName_Change();
    void cmbRezName_Click();
    void cmbRezName_KeyPress(QKeyEvent* k);
    void cmbRezName_LostFocus();

    // The recipe editor has closed: the list is filled again.
    void fnc_RefillEndprüfRezepte();

    // Controls.
    QGroupBox *Frame1, *frBlutdruck, *frSecControl, *Frame3;
    QLabel *Label4, *Label3, *Label11, *lbKundenname, *lbPrüfer, *lbPrüDatum, *lbKalibriertBis;
    QLineEdit *txtGerätetyp, *txtSerNr, *txtMesskopf, *txtKundenName, *txtPrüfer, *txtPrüfDat, *txtKalDat;
    QLabel *Label7, *Label8, *Label9, *lbAblass;
    std::array<QLabel*, 7> stufenKopf{};   // Label10, Label16, Label15, Label13, Label12, Label5, Label6
    QLineEdit *txt0auf, *txt50auf, *txt100auf, *txt150auf, *txt200auf, *txt250auf, *txt300auf, *txtAblass;
    QLabel *Label18, *Label19, *Label17;
    QLineEdit *txtMOhm, *txtOhm, *txtµA;
    QLabel* lbRezepte;
    QComboBox* cmbRezName;
    QLabel *Label2, *Label14, *lbDrehrichtung, *lbEinlauf;
    QPushButton *pbOK, *pbEingNeu, *pbDrehR, *pbMotein, *pbMotaus, *pbRezept, *pbProtokoll, *pbMessen, *pbBeenden,
        *Command1;

    // Window state (lasts as long as the program runs).
    int mRezeptGültig = 0;
    bool mSerienNrOk = false, mPrüfDatOk = false, mKalDatOk = false;
    static int& alteMesswerte();        // -1: the protocol just overwritten has stored steps
    static int& speichernDannNeu();     // -1: the next save is followed by a new entry

private:
    std::array<QLineEdit*, 7> stufen() const;
    void speichern(const QString& fehlerCode);
    void kopfLeeren();
    EPKopf kopf() const;
    void desktopKnopf(int befehl, bool an);
};

// Hooks the shell installs: the direction dialog (it lives above this window).
std::function<void()>& fnc_EPDrehrichtungsDialog();
// Whether the window is loaded and its controls reachable.
bool fnc_EndprüfGeladen();
frmEndprüf& fnc_Endprüf();
