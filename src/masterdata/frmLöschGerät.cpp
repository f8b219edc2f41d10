/*
 * Asks once whether the device gGerätID and its protocols should be deleted, naming the type
 * chosen in the device window and the number of protocols, and deletes both on Yes. After a
 * successful delete, the main window loses the device if it showed the same type, gGerätID falls
 * back to -1, and the device window, when loaded, gets its type and ident lists refilled and its
 * fields emptied. A failed delete changes nothing and lets Yes be pressed again. Every unload
 * enables the device window again, whether it follows Yes or No.
 */
#include "masterdata/frmLöschGerät.h"
#include "kernel/desktop.h"
#include "masterdata/frmGerät.h"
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

namespace {
// Reports a database error of this dialog as a critical message under the given code, with a
// German and an English title.
void gerätFehler(const char* code, const AppError& e)
{
    fnc_Fehlermeldung(QString::fromUtf8(code), e, mb::Critical, QStringLiteral("Achtung Fehler!"),
                         QStringLiteral("ATTENTION !!"));
}
}  // namespace

frmLöschGerät::frmLöschGerät()
{
    setObjectName("frmLöschGerät");
    Label1 = fnc_Label(this, "Label1", QString());
    pbYes = fnc_Knopf(this, "pbYes");
    pbNo = fnc_Knopf(this, "pbNo");
    fnc_LöschMaske(this, Label1, pbYes, pbNo);
    setCancelButton(pbNo);
    connect(pbYes, &QPushButton::clicked, this, [this] { pbYes_Click(); });
    connect(pbNo, &QPushButton::clicked, this, [this] { pbNo_Click(); });
}

void frmLöschGerät::Form_Load()
{
    fnc_SetTexts_frmLöschGerät();
    fnc_CountGerätDaten();
}

void frmLöschGerät::Form_Unload(bool&)
{
    // Runs on every unload, after Yes as well as after No, so the device window is usable again
    // however the question ends.
    if (istGeladen<frmGerät>())
        form<frmGerät>().setEnabled(true);
}

void frmLöschGerät::fnc_CountGerätDaten()
{
    try {
        // Without a loaded device window the question is built with an empty type.
        const QString typ = istGeladen<frmGerät>() ? form<frmGerät>().cmbErgoTyp->currentText() : QString();
        Label1->setText(fnc_GerätLöschFrage(gSprache, typ, fnc_ZähleGerätProtokolle(*gDatenbank, gGerätID)));
    } catch (const AppError& e) {
        gerätFehler("31001", e);
    }
}

void frmLöschGerät::pbYes_Click()
{
    // Yes stays disabled while the delete runs and is enabled again only on the failure path.
    pbYes->setEnabled(false);
    // The id is kept apart so that every later step compares against the deleted device, not
    // against whatever gGerätID holds by then.
    const int32_t gelöscht = gGerätID;
    QString typ;
    try {
        // The type must be read before the delete, because the row is gone afterwards; an unknown
        // id leaves the type empty.
        const auto g = fnc_GerätNachID(*gDatenbank, gelöscht);
        typ = g ? g->typ : QString();
        fnc_GerätLöschenMitProtokollen(*gDatenbank, gelöscht);
    } catch (const AppError& e) {
        // Nothing was deleted: the window stays open for another try or No.
        gerätFehler("31002", e);
        pbYes->setEnabled(true);
        return;
    }
    // The main window is touched only when its device text equals the deleted type; an empty type
    // never matches, so an unreadable row leaves it alone.
    if (!typ.isEmpty() && typ == fnc_Desktop().text(DesktopFeld::txtGerät)) {
        fnc_Desktop().setText(DesktopFeld::txtGerät, QString());
        fnc_Desktop().setText(DesktopFeld::txtGerätID, QString());
        for (DesktopBefehl b : {DesktopBefehl::pbBlutdruck, DesktopBefehl::pbSecControl,
                                  DesktopBefehl::mnuStartMessen, DesktopBefehl::pbMessen})
            fnc_Desktop().befehlFreigeben(b, false);
        // With the device gone, the four measuring commands are off, and the main window
        // recomputes its commands from what is still selected.
        fnc_Desktop().befehleNachAuswahl();
    }
    // The deleted device is nobody's current device any more.
    if (gGerätID == gelöscht)
        gGerätID = -1;
    frmGerät* f = istGeladen<frmGerät>() ? &form<frmGerät>() : nullptr;
    if (f) {
        // The device window's remembered start id must not point at the deleted row.
        if (f->mGerätIDBeiÖffnung == gelöscht)
            f->mGerätIDBeiÖffnung = -1;
        // Both lists are emptied before the refill so that no entry appears twice.
        fnc_ListeLeeren(f->cmbErgoTyp);
        f->FillCmbErgoTyp();
        fnc_ListeLeeren(f->cmbIdent);
        f->FillCmbIdent();
    }
    Unload();
    fnc_Meldung(MeldungStammdaten::GerätGelöscht);
    // Checked again after Unload and the message, and the window is fetched again, since the
    // pointer from above is not reused here.
    if (istGeladen<frmGerät>()) {
        f = &form<frmGerät>();
        f->cmbErgoTyp->setEditText(QString());
        f->cmbIdent->setEditText(QString());
        f->txtHersteller->clear();
        f->txtSerNr->clear();
    }
}

void frmLöschGerät::pbNo_Click() { Unload(); }
