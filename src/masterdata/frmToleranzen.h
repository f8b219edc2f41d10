#pragma once
// The tolerance editor: list, new, change and delete of the tolerance
// specifications, with the entry rules of the value boxes. It leaves the main
// window enabled and hands nothing back.
#include "masterdata/toleranzen.h"
#include "platform/ui/window.h"
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmToleranzen : public Fenster {
public:
    frmToleranzen();
    void Form_Load() override;

    void fnc_Fill_CmbBezTol();
    void fnc_FillCmbGKlasse();
    void fnc_GetToleranzID();
    void pbEdit_Click();
    void cmbBezTol_Click();
    void cmbGKlasse_KeyPress(QChar c);
    void cmbGKlasse_Change();
    void pbNew_Click();
    void pbSave_Click();
    void pbDelete_Click();
    void pbok_Click();
    void pbexit_Click();

    // Entry fields.
    void feld_GotFocus(QLineEdit* t);
    void txtTolBez_LostFocus();
    void txtTolProz_LostFocus();
    void txtTolWatt_LostFocus();
    void txtAbw_LostFocus();
    void txtMessverfahren_LostFocus();
    void txtMessverfahren_KeyPress();
    void func_Round_Procent(QString& text);
    void func_Round_Watt(QString& text);

    bool eingabeVollständig() const;

    QComboBox *cmbBezTol, *cmbGKlasse;
    QLineEdit *txtTolBez, *txtTolProz, *txtTolWatt, *txtAbw;
    QPlainTextEdit* txtMessverfahren;
    QGroupBox *frLMess, *frDMess;
    QLabel *lbName, *lbTolBez, *lbTolProz, *lbWatt, *laAbw, *Label1, *laGKlasse, *laMessverfahren;
    QPushButton *pbOK, *pbExit, *pbNew, *pbDelete, *pbSave, *pbEdit;
    QWidget* eingabeGruppe;

    int mNeu = 0, mBearbeiten = 0, mGeändert = 0;
    int32_t mToleranzID = 0;
    QString mAlterText, mTaste;

private:
    // What a save came to: stored; refused as incomplete (the message said so,
    // a pick or OK goes on); refused otherwise (a value that is no number, a
    // name taken, the database refusing: the input stays for a correction);
    // nothing to save (browse mode).
    enum class Gespeichert { ja, unvollständig, abgelehnt, nichts };
    Gespeichert speichern();
    void unvollständigMeldung();
    bool zahlenLesbar();
    void keineZahl(QLineEdit* t);
    bool zumAbbrechen() const;
    void ladeEintrag();
    void gruppeZeigen(bool an);
    void setzeKlasse(const QString& text);
    void listeNeu();
    void wertVerlassen(QLineEdit* t, double obergrenze, int schwelle);
    void änderungsTest(QLineEdit* t);
    void bereichsMeldung(QLineEdit* t);

    std::vector<ToleranzEintrag> mRsToleranzen;
    bool mGetippt = false;
    bool mKlasseSetzen = false;
};
