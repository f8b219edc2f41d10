#include "masterdata/frmNeuKunde.h"
#include "masterdata/frmKunden.h"
#include "masterdata/meldungen.h"
#include "masterdata/stammdaten.h"
#include "masterdata/ui/ereignisse.h"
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
        if (!fnc_KundeExistiert(*gDatenbank, txtKundenname->text()))
            return true;
        fnc_Meldung(mb::Exclamation, QStringLiteral("Dieser Kunde existiert schon!"), QStringLiteral("Meldung"),
                    QStringLiteral(" This customer is already existent!"), QStringLiteral("Message"));
        txtKundenname->clear();
        return false;
    } catch (const AppError& e) {
        fnc_StammdatenFehler(QStringLiteral("1053"), e, mb::Question);
        return false;
    }
}

void frmNeuKunde::fnc_InsertKunde()
{
    try {
        if (!eingabeVorbereiten())
            return;
        if (!CheckKunde())
            return;
        fnc_KundeEinfügen(*gDatenbank, Kunde{-1, txtKundenname->text(), txtStraße->text(), txtPLZ->text(), txtOrt->text()});
        fnc_Meldung(mb::Information, QStringLiteral("Daten wurden gespeichert!"), QStringLiteral("Bestätigung"),
                    QStringLiteral("Data have been saved!"), QStringLiteral("MESSAGE"));
    } catch (const AppError& e) {
        fnc_StammdatenFehler(QStringLiteral("1050"), e);
    }
}

void frmNeuKunde::fnc_RefillCmbKundenname()
{
    if (!istGeladen<frmKunden>())
        return;
    auto& k = form<frmKunden>();
    try {
        fnc_ListeLeeren(k.cmbKundenname);
        const QStringList namen = fnc_DeutschSortiert(fnc_KundenNamen(*gDatenbank));
        fnc_ListeAnhängen(k.cmbKundenname, namen);
        k.fnc_Anzahl(int(namen.size()));
    } catch (const AppError& e) {
        fnc_StammdatenFehler(QStringLiteral("1052"), e, mb::Question);
    }
}

void frmNeuKunde::fnc_RefillCmbOrt()
{
    if (!istGeladen<frmKunden>())
        return;
    auto& k = form<frmKunden>();
    try {
        fnc_ListeLeeren(k.cmbOrt);
        fnc_ListeAnhängen(k.cmbOrt, fnc_KundenOrte(*gDatenbank));
    } catch (const AppError& e) {
        fnc_StammdatenFehler(QStringLiteral("1051"), e, mb::Question);
    }
}

void frmNeuKunde::pbSave_Click()
{
    fnc_InsertKunde();
    fnc_RefillCmbKundenname();
    fnc_RefillCmbOrt();
    insKundenfenster();
    if (istGeladen<frmKunden>())
        form<frmKunden>().pbExit->setEnabled(true);
    Unload();
}

void frmNeuKunde::pbexit_Click()
{
    Unload();
    fnc_RefillCmbKundenname();
    fnc_RefillCmbOrt();
}
