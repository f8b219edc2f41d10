#pragma once
// The change window of a final-inspection recipe: works on the recipe's
// steps in the edit buffer ÄndRez_temp, field by field; the class is written
// to the header at once. OK commits the buffer when something changed,
// Abbrechen (and the close box) asks first; both empty the buffer.
#include "platform/ui/window.h"
#include "recipes/ui/schrittgitter.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEPÄndRez : public Fenster {
public:
    frmEPÄndRez();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    void fnc_ShowPrüfschritt();
    void fnc_ShowMessSchritte();
    bool fnc_CheckPrüfschritt();
    bool fnc_CheckDrehmoment(const QString& drehzahl, const QString& leistung);
    void fnc_BuildSSCode(const QString& leistung);
    void fnc_UpdateÄndRezFeld(const QString& wert, const QString& spalte);
    void fnc_CommitÄndRez();
    void fnc_DiscardÄndRez();

    void cmbToleranz_KeyPress(QKeyEvent* k);
    void cmbToleranz_Change();
    void cmbToleranz_Click();
    void cmbToleranz_LostFocus();
    void txtDrehzahl_LostFocus();
    void txtLeistung_LostFocus();
    void txtSSCode_GotFocus();
    void txtSSCode_LostFocus();
    void txtMessSchritte_Change();
    void txtMessSchritte_KeyPress(QKeyEvent* k);
    void txtMessSchritte_LostFocus();
    void pbFirst_Click();
    void pbVorheriger_Click();
    void pbNext_Click();
    void pbLetzter_Click();
    void pbNeu_Click();
    void pbSpeichern_Click();
    void pbok_Click();
    void pbexit_Click();

    QLabel *label3, *laRezName, *Label1, *lbPrSchritt, *laPrSchritt, *lbDrehzahl, *lbLeistung, *lbSSCode,
        *laMessSchritte, *Label2, *Label4;
    QComboBox* cmbToleranz;
    QLineEdit *txtDrehzahl, *txtLeistung, *txtSSCode, *txtMessSchritte;
    DatenGitter* DBGridRez1;
    DatenSteuerung* DataRez1;
    QPushButton *pbOK, *pbexit, *pbFirst, *pbVorheriger, *pbNext, *pbLetzter, *pbNeu, *pbSpeichern;

    bool mGeändert = false;

private:
    enum class Entscheid { Keiner, Übernehmen, Verwerfen };
    Entscheid mEntscheid = Entscheid::Keiner;
    QString mKlasseMerk, mDrehzahlMerk, mLeistungMerk, mCodeMerk, mMessSchritteMerk;
    QString mTaste;
    bool mTasteOffen = false;
    int schrittNr() const;
    void navigiert();
};
