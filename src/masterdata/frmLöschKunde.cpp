/*
 * Asks once whether the customer gKundenID should be deleted, naming the customer chosen in the
 * customer window and the count of data stored for it, and deletes the customer with its protocols
 * on OK. After a successful delete the customer window, when loaded, gets its name and town lists
 * and its post code and street boxes emptied, the town and name lists refilled, the count line
 * updated and gKundenID set to -1. A failed delete keeps the dialog open. Every unload enables the
 * customer window again.
 */
#include "masterdata/frmLöschKunde.h"
#include "masterdata/frmKunden.h"
#include "kernel/errorreport.h"
#include "texts/meldungen_masterdata.h"
#include "masterdata/stammdaten.h"
#include "platform/ui/controls.h"
#include "masterdata/ui/loeschmaske.h"
#include "kernel/state.h"
#include "masterdata/ui/settexts_masterdata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmLöschKunde::frmLöschKunde()
{
    setObjectName("frmLöschKunde");
    lbProtocollCount = fnc_Label(this, "lbProtocollCount", QString());
    pbOK = fnc_Knopf(this, "pbOK");
    pbCancel = fnc_Knopf(this, "pbCancel");
    fnc_LöschMaske(this, lbProtocollCount, pbOK, pbCancel);
    setCancelButton(pbCancel);
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Click(); });
}

void frmLöschKunde::Form_Load() { fnc_CountKundenDaten(); }

void frmLöschKunde::Form_Unload(bool&)
{
    // Runs on every unload, after OK and after Cancel, so the customer window is usable again
    // either way.
    if (istGeladen<frmKunden>())
        form<frmKunden>().setEnabled(true);
}

void frmLöschKunde::fnc_CountKundenDaten()
{
    fnc_SetTexts_frmLöschKunde();
    try {
        // Without a loaded customer window the question is built with an empty name.
        const QString name = istGeladen<frmKunden>() ? form<frmKunden>().cmbKundenname->currentText() : QString();
        lbProtocollCount->setText(
            fnc_KundenLöschFrage(gSprache, name, fnc_ZähleKundenDaten(*gDatenbank, gKundenID)));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("LK 1"), e);
    }
}

void frmLöschKunde::pbok_Click()
{
    // Cancel is disabled while the delete runs and enabled again only on the failure path; on
    // success the dialog unloads.
    pbCancel->setEnabled(false);
    try {
        fnc_KundeLöschenMitProtokollen(*gDatenbank, gKundenID);
    } catch (const AppError& e) {
        // Nothing was deleted: the window stays open for another try or No.
        fnc_Fehlermeldung(QStringLiteral("LK 1"), e);
        pbCancel->setEnabled(true);
        return;
    }
    // Unload comes first, so the customer window is already enabled again when its lists are
    // rebuilt.
    Unload();
    if (istGeladen<frmKunden>()) {
        auto& k = form<frmKunden>();
        // The lists are emptied before the refill so that no entry appears twice.
        fnc_ListeLeeren(k.cmbKundenname);
        fnc_ListeLeeren(k.cmbOrt);
        k.txtPLZ->clear();
        k.txtStraße->clear();
        k.CmbOrtFüllen();
        // The deleted name leaves the name list too, and no customer is shown any more.
        try {
            const QStringList namen = fnc_KundenNamenSortiert(*gDatenbank);
            fnc_ListeAnhängen(k.cmbKundenname, namen);
            // The count line takes the number of names just read.
            k.fnc_Anzahl(int(namen.size()));
        } catch (const AppError& e) {
            fnc_Fehlermeldung(QStringLiteral("1071"), e);
        }
        // Reset here, inside the loaded-window branch, after the lists are refilled.
        gKundenID = -1;
    }
    fnc_Meldung(MeldungStammdaten::KundeGelöscht);
}

void frmLöschKunde::pbCancel_Click() { Unload(); }
