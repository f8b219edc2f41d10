#pragma once
// The new-recipe window: first the header (name and tolerance), then the
// steps, written into Rezepte at once, or copied from another recipe. Opened
// from the recipe list (gVomDesktop 0) or, while no recipe exists, from the
// main window (gVomDesktop -1); the opener is disabled while it is open.
#include "platform/ui/window.h"
#include "recipes/schritte.h"
#include "recipes/ui/schrittgitter.h"
#include "recipes/ui/schrittrahmen.h"   // declares the control classes

class frmNeuRezept : public Fenster {
public:
    frmNeuRezept();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    // Header phase.
    void fnc_Fill_CmbToleranz();
    void txtRezName_Change();
    void cmbToleranz_Click();
    void txtRezName_KeyPress();
    void cmbToleranz_KeyPress();
    void pbRezSave_Click();
    void fnc_SaveRezName();
    bool fnc_CheckRezName();
    void pbok_Click();
    void pbexit_Click();
    int fnc_AskDiscardRezept();
    bool fnc_IsPrüfschrittEmpty() const;
    void fnc_RefreshRezepte();

    // Step phase.
    void cmbPrArt_KeyPress(QChar c);
    void cmbPrArt_Change();
    void cmbPrArt_Click();
    void txtDrehzahl_LostFocus();
    void txtLeistung_LostFocus();
    void fnc_SpeichernFreigeben();
    bool fnc_CheckPrüfschritt();
    bool fnc_ExistsPrüfschritt();
    void pbSave_Click();
    void fnc_NextPrüfschritt();
    void pbEinfuegen_Click();
    void pbLoeschen_Click();
    void fnc_ShowPrüfschritt(bool auswahl = false);
    void DBGrid1_Click();
    void pbFirst_Click();
    void pbPrevious_Click();
    void pbNext_Click();
    void pbLast_Click();
    void fnc_NavigationFreigeben();
    void pbKopie_Click();
    // Sets the grid's statement for the recipe anew and fetches its rows.
    void fnc_GridNeu();

    bool schrittPhase() const;

    QLabel *lbRezName, *lbToleranz, *lbRezSaved, *lbToleranzSave, *laInfo;
    QLineEdit* txtRezName;
    QComboBox* cmbToleranz;
    QPushButton *pbRezSave, *pbKopie, *pbOK, *pbexit;
    QGroupBox* Frame1;
    QLabel *lbPrSchritt, *lbStepCount, *lbDrehzahl, *Label1, *lbLeistung, *Label2, *lbPrArt;
    QLineEdit *txtDrehzahl, *txtLeistung;
    QComboBox* cmbPrArt;
    QPushButton *pbSave, *pbAddNew, *pbEinfuegen, *pbLoeschen, *pbFirst, *pbPrevious, *pbNext, *pbLast;
    DatenGitter* DBGrid1;
    DatenSteuerung* dataRez;

    int mSchrittNr = 0;
    int mPrüfart = 0;
    QString mTaste;
    int mGetippt = 0;
    int mNavigiert = 0;
    QString mRezName;

private:
    void schritteSperren(bool gesperrt);
    void info(const char* de, const char* en);
    bool schrittSpeichern(bool nächster);
    void zeigeZeile(int k);
};
