#pragma once
// The new-recipe window of the final inspection, in two phases: name and
// class taken over (the header is stored), then the steps one by one, each
// stored in EP_Rezepte when saved. OK hands the name back to the list; Cancel
// keeps or discards the recipe.
#include "platform/ui/window.h"
#include "recipes/ui/schrittgitter.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEPNeuRezept : public Fenster {
public:
    frmEPNeuRezept();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void fnc_SaveRezName();
    bool fnc_CheckRezName();
    bool fnc_CheckPrüfschritt();
    bool fnc_ExistsPrüfschritt();
    void fnc_SchrittSchreiben();
    void fnc_NextPrüfschritt();
    void fnc_EnableStepNavigation();
    void fnc_EnableSave();
    void fnc_ShowPrüfschritt();
    void fnc_BuildSSCode(const QString& leistung);
    bool fnc_IsPrüfschrittEmpty() const;
    void fnc_RefreshRezepte();

    void pbSave_Click();
    void pbAddNew_Click();
    void pbFirst_Click();
    void pbPrevious_Click();
    void pbNext_Click();
    void pbLast_Click();
    void pbok_Click();
    void pbexit_Click();
    void txtDrehzahl_LostFocus();
    void txtLeistung_KeyPress(QKeyEvent* k);
    void txtLeistung_LostFocus();
    void txtMessSchritte_LostFocus();
    void cmbToleranz_KeyPress(QKeyEvent* k);
    void cmbToleranz_Change();
    void rezSaveFreigeben();

    QLabel *lbRezName, *lbToleranz, *lbRezSaved, *lbToleranzSave, *lbPrSchritt, *lbStepCount, *lbDrehzahl,
        *lbLeistung, *ibiSSCode, *laMessSchritte, *laInfo;
    QLineEdit *txtRezName, *txtDrehzahl, *txtLeistung, *txtSSCode, *txtMessSchritte;
    QComboBox* cmbToleranz;
    QPushButton *pbRezSave, *pbSave, *pbAddNew, *pbFirst, *pbPrevious, *pbNext, *pbLast, *pbOK, *pbexit;
    DatenGitter* DBGrid1;
    DatenSteuerung* dataRez;

private:
    bool mNavigiert = false;
    QString mTaste;
    bool kopfPhase() const;
    void navigiert();
    bool bewahren();
};
