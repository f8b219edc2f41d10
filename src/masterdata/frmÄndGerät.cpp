/*
 * Edits the type, maker, serial and ident number of the device gGerätID in a dialog built from the
 * shared device mask. While the dialog is open, the device window (if loaded) is disabled, and
 * Form_Unload enables it again. A click on Save first runs the completeness test. It then calls
 * fnc_UpdateGerät, which tests the ident number and writes the row. Only after the row is stored
 * are the texts copied back into the device window, its lists refilled, and the dialog closed.
 */
#include "masterdata/frmÄndGerät.h"
#include "masterdata/frmGerät.h"
#include "kernel/errorreport.h"
#include "texts/meldungen_masterdata.h"
#include "masterdata/stammdaten.h"
#include "masterdata/ui/geraetemaske.h"
#include "kernel/state.h"
#include "masterdata/ui/settexts_masterdata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmÄndGerät::frmÄndGerät()
{
    setObjectName("frmÄndGerät");
    setWindowTitle(QString());
    // The mask creates the widgets under the object names passed in. The handles it returns are
    // kept in the members that the save and copy-back code read.
    const auto m = fnc_GeräteMaske(this, "txtergotyp", "txthersteller", "pbSave", QStringLiteral("rgb(255, 255, 192)"));
    txtergotyp = m.typ;
    txthersteller = m.hersteller;
    txtSerNr = m.serNr;
    txtIdent = m.ident;
    lbErgoTyp = m.lbTyp;
    lbHersteller = m.lbHersteller;
    lbSerNr = m.lbSerNr;
    lbIdent = m.lbIdent;
    m.label1->hide();
    pbSave = m.save;
    pbexit = m.exit;
    setCancelButton(pbexit);
    connect(pbSave, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
}

void frmÄndGerät::Form_Load()
{
    // Disabling is done only when the device window is loaded, so closing this dialog through
    // Form_Unload has something to re-enable.
    if (istGeladen<frmGerät>())
        form<frmGerät>().setEnabled(false);
    fnc_SetTexts_frmÄndGerät();
}

void frmÄndGerät::Form_Unload(bool&)
{
    if (istGeladen<frmGerät>())
        form<frmGerät>().setEnabled(true);
}

bool frmÄndGerät::fnc_UpdateGerät()
{
    try {
        // If no stored row is found, the ident test is skipped and the change is written all the
        // same.
        const auto alt = fnc_GerätNachID(*gDatenbank, gGerätID);
        // An ident number stays unique among the customer's devices.
        if (alt && fnc_IdentVergeben(*gDatenbank, alt->kundenID, txtIdent->text(), gGerätID)) {
            fnc_Meldung(MeldungStammdaten::IdentVergeben);
            txtIdent->setFocus();
            return false;
        }
        fnc_GerätÄndern(*gDatenbank, gGerätID,
                        Gerät{-1, gGerätID, txtergotyp->text(), txthersteller->text(), txtSerNr->text(), txtIdent->text()});
        fnc_Meldung(MeldungStammdaten::DatenGeändert);
        return true;
    } catch (const AppError& e) {
        // The code 1150 marks this failure in the error report. Returning false keeps the dialog
        // open with the input.
        fnc_Fehlermeldung(QStringLiteral("1150"), e);
        return false;
    }
}

void frmÄndGerät::pbSave_Click()
{
    // Incomplete, an ident number taken or the database refusing: the dialog
    // stays open with the input, the device window unchanged.
    if (!fnc_GeräteEingabeVollständig(txtergotyp, txthersteller, txtSerNr, txtIdent))
        return;
    if (!fnc_UpdateGerät())
        return;
    // The stored texts are copied into the device window directly, so it shows the new values
    // before its lists are rebuilt.
    if (istGeladen<frmGerät>()) {
        auto& f = form<frmGerät>();
        f.cmbErgoTyp->setEditText(txtergotyp->text());
        f.txtHersteller->setText(txthersteller->text());
        f.txtSerNr->setText(txtSerNr->text());
        f.cmbIdent->setEditText(txtIdent->text());
        f.fnc_ListenNeu();
    }
    // Unloading runs Form_Unload, which enables the device window again.
    Unload();
}

void frmÄndGerät::pbexit_Click() { Unload(); }
