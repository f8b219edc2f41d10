/*
 * Changes a customer through the shared customer dialog. Form_Load disables the customer window
 * and takes its current name, town, street and postcode as start values. Save prepares the input,
 * tests the name against the other customers and writes the row. It then refills the name and town
 * lists before closing.
 */
#include "masterdata/frmÄndKund.h"
#include "masterdata/frmKunden.h"
#include "kernel/errorreport.h"
#include "texts/meldungen_masterdata.h"
#include "masterdata/stammdaten.h"
#include "masterdata/ui/kundenmaske.h"
#include "kernel/state.h"
#include "masterdata/ui/settexts_masterdata.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

frmÄndKund::frmÄndKund() : KundenDialog("frmÄndKund", QStringLiteral("rgb(255, 255, 192)")) {}

void frmÄndKund::Form_Load()
{
    fnc_SetTexts_frmÄndKund();
    if (istGeladen<frmKunden>()) {
        auto& k = form<frmKunden>();
        k.setEnabled(false);
        txtKundenname->setText(k.cmbKundenname->currentText());
        txtOrt->setText(k.cmbOrt->currentText());
        txtStraße->setText(k.txtStraße->text());
        txtPLZ->setText(k.txtPLZ->text());
    }
    // Save stays disabled when no name was taken over, for example when the customer window is not
    // loaded.
    pbSave->setEnabled(!txtKundenname->text().isEmpty());
}

bool frmÄndKund::fnc_UpdateKunde()
{
    try {
        // Both checks report to the user themselves. A false result here only stops the save.
        if (!eingabeVorbereiten())
            return false;
        if (!nameFrei(gKundenID))
            return false;
        fnc_KundeÄndern(*gDatenbank, gKundenID,
                        Kunde{gKundenID, txtKundenname->text(), txtStraße->text(), txtPLZ->text(), txtOrt->text()});
        fnc_Meldung(MeldungStammdaten::DatenGeändert);
        return true;
    } catch (const AppError& e) {
        // The code 1140 marks this failure in the error report, and the dialog stays open.
        fnc_Fehlermeldung(QStringLiteral("1140"), e);
        return false;
    }
}

void frmÄndKund::pbSave_Click()
{
    if (!fnc_UpdateKunde())
        return;   // refused: the dialog stays open for a correction or Cancel
    // The lists show the changed name and town at once, so no entry names a
    // row that is no longer there.
    fnc_RefillCmbKundenname();
    fnc_RefillCmbOrt();
    insKundenfenster();
    Unload();
}

void frmÄndKund::pbexit_Click() { Unload(); }
