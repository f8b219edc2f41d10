/*
 * Runs the report window over the open protocols: the list is filled from the working tables at
 * load, the last chosen protocol is shown again on activation, and a finished report other than
 * the cover sheet arms the archive question. That question runs when the list gets focus or the
 * window closes, and archiving refills the list, since the protocol leaves the working tables.
 */
#include "reports/frmBericht.h"
#include "kernel/errorreport.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/ereignisse.h"
#include "reports/ui/settexts_reports.h"
#include "texts/meldungen_reports.h"
#include <QComboBox>
#include <QPushButton>

frmBericht::frmBericht()
    : BerichtFenster("frmBericht", BerichtQuelle::Offen,
                     {QStringLiteral("1081"), QStringLiteral("1082"), QStringLiteral("1086"), QStringLiteral("1087"),
                      QStringLiteral("1084"), QStringLiteral("1085"), QStringLiteral("1087"), QStringLiteral("1080")})
{
    // Both typing and picking an item lead to cmbBericht_Change.
    connect(cmbBericht, &QComboBox::editTextChanged, this, [this](const QString&) { cmbBericht_Change(); });
    connect(cmbBericht, &QComboBox::activated, this, [this](int) { cmbBericht_Click(); });
    Ereignisse::an(cmbBericht)->gotFocus = [this] { cmbBericht_GotFocus(); };
}

void frmBericht::Form_Load()
{
    mSichern = kFalsch;
    gMessZustand = kMessZustandBereit;
    gNächsterSchritt = kSchrittKeiner;
    fnc_FillCmbBericht();
    // A print request 6, as set by the Ja button of frmBerichtSichern, becomes 7 once this window
    // loads.
    if (gDruckAntwort == 6)
        gDruckAntwort = 7;
}

void frmBericht::Form_Activate()
{
    try {
        if (gBerichtProtokollID > 0) {
            // A number no longer in the list leaves the text as it is, yet the print options and
            // OK are still enabled.
            const int i = cmbBericht->findData(gBerichtProtokollID);
            if (i >= 0)
                cmbBericht->setEditText(cmbBericht->itemText(i));
            fnc_EnableDruckOptionen();
            OKButton->setEnabled(true);
        }
    } catch (const AppError&) {
    }
    try {
        fnc_SetTexts_frmBericht();
    } catch (const AppError&) {
    }
    if (mKeineProtokolle == kWahr) {
        fnc_Meldung(MeldungBerichte::KeineProtokolle);
        Unload();
    }
}

void frmBericht::Form_QueryUnload(bool&)
{
    // Asked before the number is reset, because archiving uses gBerichtProtokollID.
    archivFrage();
    gBerichtProtokollID = 0;
    gBerichtProtokollName = QStringLiteral(" ");
}

void frmBericht::fnc_FillCmbBericht()
{
    try {
        fnc_ListeLeeren(cmbBericht);
        std::vector<ProtokollEintrag> liste = fnc_OffeneProtokolle(*gDatenbank);
        if (liste.empty()) {
            mKeineProtokolle = kWahr;
            return;
        }
        einträgeSetzen(cmbBericht, std::move(liste));
        // The first item is the highest protocol number.
        cmbBericht->setEditText(cmbBericht->itemText(0));
        mKeineProtokolle = kFalsch;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(m_codes.liste, e);
    }
}

void frmBericht::cmbBericht_Change()
{
    if (cmbBericht->currentText().isEmpty())
        return;
    fnc_EnableDruckOptionen();
    OKButton->setEnabled(true);
}

bool frmBericht::archivFrage()
{
    if (mGedruckt != kWahr)
        return false;
    // Cleared before asking, so each print asks once; answering no drops the question.
    mGedruckt = kFalsch;
    if (fnc_Meldung(MeldungBerichte::ArchivFrage) != mb::Yes)
        return false;
    try {
        fnc_ArchiveProtokoll(*gDatenbank, gBerichtProtokollID);
        return true;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1083"), e);
        return false;
    }
}

void frmBericht::cmbBericht_GotFocus()
{
    // The list is refilled only when the protocol was archived, and the window is then brought
    // back to the front after the message box.
    if (archivFrage())
        fnc_FillCmbBericht();
    raise();
    activateWindow();
}

void frmBericht::nachLauf(BerichtArt art)
{
    if (art != BerichtArt::Deckblatt)
        mGedruckt = kWahr;
}
