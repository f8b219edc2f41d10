#pragma once
// The window side of the filter lists (maintenance/filterliste.h), shared by
// the customer query and the bulk deletion: the slots' lists with their count
// labels, the two date pickers, the grid on its data control, the sort and
// reset buttons and the close rule. A window builds its controls, names them,
// and hands them over with its configuration.
#include "kernel/errorreport.h"
#include "maintenance/filterliste.h"
#include "platform/datensteuerung.h"
#include "platform/ui/window.h"
#include <array>

class DatenGitter;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

class FilterFenster : public Fenster {
public:
    explicit FilterFenster(FilterKonfig k);

    // ---- The machinery, named as the windows name it ----
    void fnc_FillCombos();
    void fnc_FillCmb(int slot);   // one list and its count label
    void fnc_SetDates();
    void fnc_Abfrage();

    // ---- Handlers ----
    void listeClick(int slot, int index);    // the user picked entry `index` of a slot's list
    void dtp_GotFocus(QDateEdit* picker);
    void dtp_Change(QDateEdit* picker);      // Change and Click
    void DBGrid1_HeadClick(int spalte);
    void pbAufsteigend_Click();
    void pbAbsteigend_Click();
    void pbBack_Click();
    void pbOK_Click() { Unload(); }
    void Form_QueryUnload(bool& cancel) override;

    FilterListe& filter() { return m_f; }
    DatenSteuerung dataSort;
    DatenGitter* DBGrid1 = nullptr;
    QDateEdit *dtpVon = nullptr, *dtpBis = nullptr;
    QPushButton *pbOK = nullptr, *pbBack = nullptr, *pbAufsteigend = nullptr, *pbAbsteigend = nullptr;
    std::array<QComboBox*, 6> listen{};
    std::array<QLabel*, 6> zähler{};

protected:
    // Builds pickers, grid and the common buttons; the window adds its own
    // lists (setzeListe) and lays everything out.
    void grundControls();
    void setzeListe(int slot, QComboBox* liste, QLabel* label);
    void verbinden();
    // Load: the state reset and everything filled unfiltered.
    void laden();
    // After each re-query of the grid (the bulk deletion counts its rows).
    virtual void nachAbfrage() {}
    // The error forms of the window: code "B1_01" etc., and the close's 13005.
    virtual FehlerForm fehlerForm(const QString& code) const;
    virtual void meldeSchliessFehler(const AppError& e);
    void spiegeln();   // the controls' values into the filter state

private:
    void pickerSetzen(QDateEdit* p, const QDate& d);
    FilterListe m_f;
};
