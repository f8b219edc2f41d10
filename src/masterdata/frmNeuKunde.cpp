/*
 * A new-customer dialog on the shared customer mask: loading disables the customer window. Save
 * prepares the input, refuses a name that is not free, inserts one Kunde row, then refills the
 * name and town lists, passes the customer to the customer window, enables its Exit button and
 * unloads. Exit unloads and refills both lists as well.
 */
#include "masterdata/frmNeuKunde.h"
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

frmNeuKunde::frmNeuKunde() : KundenDialog("frmNeuKunde", QStringLiteral("rgb(255, 224, 192)")) {}

void frmNeuKunde::Form_Load()
{
    fnc_SetTexts_frmNeuKunde();
    if (istGeladen<frmKunden>())
        form<frmKunden>().setEnabled(false);
}

bool frmNeuKunde::CheckKunde()
{
    try {
        // A database error while checking counts as not free, so nothing is inserted.
        return nameFrei(-1);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1053"), e, mb::Question);
        return false;
    }
}

bool frmNeuKunde::fnc_InsertKunde()
{
    try {
        if (!eingabeVorbereiten())
            return false;
        if (!CheckKunde())
            return false;
        // The new row carries -1 as its customer id.
        fnc_KundeEinfügen(*gDatenbank, Kunde{-1, txtKundenname->text(), txtStraße->text(), txtPLZ->text(), txtOrt->text()});
        fnc_Meldung(MeldungStammdaten::DatenGespeichert);
        return true;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1050"), e);
        return false;
    }
}

void frmNeuKunde::pbSave_Click()
{
    // Nothing stored: the dialog stays open with the input, and the customer
    // window shows nothing that is not in the table.
    if (!fnc_InsertKunde())
        return;
    fnc_RefillCmbKundenname();
    fnc_RefillCmbOrt();
    // Runs only after a stored row, so the customer window never gets a customer that is not in
    // the table.
    insKundenfenster();
    if (istGeladen<frmKunden>())
        form<frmKunden>().pbExit->setEnabled(true);
    Unload();
}

void frmNeuKunde::pbexit_Click()
{
    // The lists are refilled after Unload even though nothing was saved on this path.
    Unload();
    fnc_RefillCmbKundenname();
    fnc_RefillCmbOrt();
}
