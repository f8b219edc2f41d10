#pragma once
// The change window: edits a copy of one recipe's steps in the edit buffer
// and, when it closes, writes the buffer back over the recipe's steps
// (commit, one transaction) or throws it away (discard). A tolerance picked
// here is written into the recipe's header at once.
#include "platform/ui/window.h"
#include "recipes/schritte.h"
#include "recipes/ui/schrittgitter.h"
#include "recipes/ui/schrittrahmen.h"   // declares the control classes

// The close decision (mModus).
constexpr int kÄndModusKeiner = 0;
constexpr int kÄndModusCommit = 1;
constexpr int kÄndModusDiscard = 2;
constexpr int kÄndModusNeuerSchritt = 3;

class frmÄndRez : public Fenster {
public:
    frmÄndRez();
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    void fnc_Fill_CmbToleranz();
    void cmbToleranz_Click();
    void cmbToleranz_KeyPress(QChar c);
    void cmbToleranz_Change();
    void cmbToleranz_LostFocus();
    void cmbPrArt_KeyPress(QChar c);
    void cmbPrArt_Change();
    void cmbPrArt_LostFocus();
    void txtDrehzahl_LostFocus();
    void txtLeistung_LostFocus();
    void fnc_ShowPrüfschritt();
    void DBGridRez1_Click();
    void pbFirst_Click();
    void pbVorheriger_Click();
    void pbNext_Click();
    void pbLetzter_Click();
    void pbNeu_Click();
    void pbSpeichern_Click();
    bool fnc_CheckPrüfschritt();
    void pbEinfuegen_Click();
    void pbLoeschen_Click();
    void pbok_Click();
    void pbexit_Click();
    void fnc_CommitÄndRez();
    void fnc_DiscardÄndRez();

    QComboBox *cmbToleranz, *cmbPrArt;
    QLabel *label3, *laRezName, *Label1, *lbPrSchritt, *laPrSchritt, *lbDrehzahl, *Label2, *lbLeistung, *Label4,
        *lbPrArt, *laInfo;
    QLineEdit *txtDrehzahl, *txtLeistung;
    QGroupBox* Frame1;
    QPushButton *pbSpeichern, *pbNeu, *pbEinfuegen, *pbLoeschen, *pbFirst, *pbVorheriger, *pbNext, *pbLetzter, *pbOK,
        *pbexit;
    DatenGitter* DBGridRez1;
    DatenSteuerung* DataRez1;

    int mGeändert = 0;
    int mModus = kÄndModusKeiner;
    QString mTaste;
    int mGetippt = 0;
    QString mAltToleranz, mAltDrehzahl, mAltLeistung, mAltPrArt;
    // The tolerance the recipe has now (shown at activation or written since).
    QString mToleranzJetzt;

private:
    void toleranzRegel();
    void gridNeu();
    void zeigeZeile(int k);
    template <class F>
    void navigiere(const QString& de, const QString& en, F bewegen);
    void fragen();
};
