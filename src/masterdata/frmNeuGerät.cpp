/*
 * Enters a new device for the customer gKundenID. Save first checks that all four boxes are
 * filled, then that the ident is not yet used for this customer, then inserts the row; when the
 * customer now has exactly one device, that device becomes the main window's device and gGerätID.
 * When the device window is loaded, its boxes take the new input and its type and ident lists are
 * refilled from the database. gVomDesktop decides which window is locked while the dialog is open:
 * -1 locks the main window, any other value the device window, and unloading unlocks the same one.
 */
#include "masterdata/frmNeuGerät.h"
#include "kernel/desktop.h"
#include "masterdata/frmGerät.h"
#include "kernel/errorreport.h"
#include "texts/meldungen_masterdata.h"
#include "masterdata/stammdaten.h"
#include "platform/ui/controls.h"
#include "masterdata/ui/geraetemaske.h"
#include "kernel/state.h"
#include "masterdata/ui/settexts_masterdata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmNeuGerät::frmNeuGerät()
{
    setObjectName("frmNeuGerät");
    // The mask builder creates the labels, boxes and buttons and returns them; they are copied
    // into the members so the handlers can reach them.
    const auto m = fnc_GeräteMaske(this, "txtErgoTyp", "txtHersteller", "pbsave", QStringLiteral("rgb(255, 224, 192)"));
    txtErgoTyp = m.typ;
    txtHersteller = m.hersteller;
    txtSerNr = m.serNr;
    txtIdent = m.ident;
    lbErgoTyp = m.lbTyp;
    lbHersteller = m.lbHersteller;
    lbSerNr = m.lbSerNr;
    lbIdent = m.lbIdent;
    Label1 = m.label1;
    pbsave = m.save;
    pbexit = m.exit;
    setCancelButton(pbexit);
    connect(pbsave, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
}

void frmNeuGerät::Form_Load()
{
    fnc_SetTexts_frmNeuGerät();
    // The same test is repeated in Form_Unload, so the window locked here is the one unlocked
    // there.
    if (gVomDesktop == -1)
        fnc_Desktop().fensterFreigeben(false);
    else if (istGeladen<frmGerät>())
        form<frmGerät>().setEnabled(false);
}

void frmNeuGerät::Form_Unload(bool&)
{
    if (gVomDesktop == -1) {
        fnc_Desktop().fensterFreigeben(true);
        // Blood pressure and the second control are enabled only when both a customer and a device
        // id are shown; the two measuring commands need the txtRezept text as well.
        if (!fnc_Desktop().text(DesktopFeld::txtKunde).isEmpty()
            && !fnc_Desktop().text(DesktopFeld::txtGerätID).isEmpty()) {
            fnc_Desktop().befehlFreigeben(DesktopBefehl::pbBlutdruck, true);
            fnc_Desktop().befehlFreigeben(DesktopBefehl::pbSecControl, true);
            const bool rezept = !fnc_Desktop().text(DesktopFeld::txtRezept).isEmpty();
            fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMessen, rezept);
            fnc_Desktop().befehlFreigeben(DesktopBefehl::mnuStartMessen, rezept);
        }
        // Runs whether or not the commands above were enabled, so the main window always
        // recomputes from its current selection.
        fnc_Desktop().befehleNachAuswahl();
    } else if (istGeladen<frmGerät>()) {
        form<frmGerät>().setEnabled(true);
    }
}

void frmNeuGerät::pbSave_Click()
{
    // Nothing is stored while the input check fails.
    if (fnc_GeräteEingabeVollständig(txtErgoTyp, txtHersteller, txtSerNr, txtIdent))
        fnc_SaveGerät();
}

bool frmNeuGerät::fnc_CheckIdentNr()
{
    try {
        // A free ident gives true; a taken one clears the box and puts the focus there, and a
        // database error also gives false, so no insert follows either of them.
        if (!fnc_IdentVergeben(*gDatenbank, gKundenID, txtIdent->text()))
            return true;
        fnc_Meldung(MeldungStammdaten::IdentVergeben);
        txtIdent->clear();
        txtIdent->setFocus();
        return false;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1060"), e);
        return false;
    }
}

bool frmNeuGerät::fnc_InsertGerät()
{
    try {
        // The new row is tied to gKundenID with -1 as its device id.
        fnc_GerätEinfügen(*gDatenbank, Gerät{gKundenID, -1, txtErgoTyp->text(), txtHersteller->text(),
                                             txtSerNr->text(), txtIdent->text()});
        fnc_Meldung(MeldungStammdaten::DatenGespeichert);
        return true;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1061"), e);
        return false;
    }
}

void frmNeuGerät::fnc_SaveGerät()
{
    try {
        if (!fnc_CheckIdentNr())
            return;
        // A refused insert keeps the dialog open with the input in place.
        if (!fnc_InsertGerät())
            return;
        // Example: a customer without devices has one after this insert, so geräte.size() is 1 and
        // the new device becomes current; a customer with two or more keeps the current device
        // unchanged.
        const auto geräte = fnc_GeräteDesKunden(*gDatenbank, gKundenID);
        if (geräte.size() == 1) {
            fnc_Desktop().setText(DesktopFeld::txtGerät, txtErgoTyp->text());
            fnc_Desktop().setText(DesktopFeld::txtGerätID, txtIdent->text());
            gGerätID = geräte.front().gerätID;
        }
        // The device window shows the new input; its lists are emptied before the refill so that
        // entries do not appear twice.
        if (istGeladen<frmGerät>()) {
            auto& f = form<frmGerät>();
            fnc_ListeLeeren(f.cmbErgoTyp);
            fnc_ListeLeeren(f.cmbIdent);
            f.cmbErgoTyp->setEditText(txtErgoTyp->text());
            f.txtHersteller->setText(txtHersteller->text());
            f.txtSerNr->setText(txtSerNr->text());
            f.cmbIdent->setEditText(txtIdent->text());
            // The device window's remembered start id follows the same only-device rule as
            // gGerätID.
            if (geräte.size() == 1)
                f.mGerätIDBeiÖffnung = geräte.front().gerätID;
            // Both refill helpers use the device window without checking it, so they are called
            // only inside this loaded branch.
            fnc_RefillCmbErgoTyp();
            fnc_RefillCmbIdent();
        }
        // Reached only when every step succeeded; any thrown error skips it and keeps the dialog
        // with its input.
        Unload();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1062"), e);
    }
}

void frmNeuGerät::fnc_RefillCmbErgoTyp()
{
    try {
        fnc_ListeAnhängen(form<frmGerät>().cmbErgoTyp, fnc_GeräteTypen(*gDatenbank, gKundenID));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1063"), e, mb::Critical, QStringLiteral("Achtung Fehler!"),
                             QStringLiteral("ATTENTION !!"));
    }
}

void frmNeuGerät::fnc_RefillCmbIdent()
{
    try {
        auto& f = form<frmGerät>();
        const QStringList idents = fnc_GeräteIdents(*gDatenbank, gKundenID);
        fnc_ListeAnhängen(f.cmbIdent, idents);
        // The device window's count line takes the number of idents just read.
        f.fnc_Anzahl(int(idents.size()));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1064"), e, mb::Critical, QStringLiteral("Achtung Fehler!"),
                             QStringLiteral("ATTENTION !!"));
    }
}

void frmNeuGerät::pbexit_Click() { Unload(); }
