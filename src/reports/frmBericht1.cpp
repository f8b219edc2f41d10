/*
 * Runs the report window over the archived protocols: the customer list is filled at load and its
 * first customer's protocols are listed, and picking another customer refills the protocol list.
 * OK and Delete follow whether the protocol text is empty, and a protocol is named by the item's
 * stored number or by a typed text's leading number. Deleting refills the list and, when it
 * empties, turns the choices off.
 */
#include "reports/frmBericht1.h"
#include "kernel/errorreport.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "measurement/protokollwahl.h"
#include "platform/database.h"
#include "platform/ui/controls.h"
#include "reports/erweitertesloeschen.h"
#include "reports/ui/settexts_reports.h"
#include "texts/meldungen_reports.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmBericht1::frmBericht1()
    : BerichtFenster("frmBericht1", BerichtQuelle::Archiv,
                     {QStringLiteral("1112"), QStringLiteral("1113"), QStringLiteral("1086"), QStringLiteral("1087"),
                      QStringLiteral("1114"), QStringLiteral("1115"), QStringLiteral("1087"), QStringLiteral("1111")})
{
    Label2 = fnc_Label(this, "Label2", QStringLiteral("Kunde"));
    CmbKunde = fnc_Liste(this, "CmbKunde");
    fnc_EditierbareListe(CmbKunde);
    CmbKunde->setMinimumContentsLength(30);
    m_oben->insertWidget(0, Label2);
    m_oben->insertWidget(1, CmbKunde);
    for (QRadioButton* r : {rbDruck1, rbDruck2[0], rbDruck2[1], rbDruck3, rbDruck4})
        r->setEnabled(true);
    auto* knöpfe = new QHBoxLayout;
    pbDelete = fnc_Knopf(this, "pbDelete", QStringLiteral("&Löschen"));
    pbDelete->setEnabled(false);
    pbDeleteExt = fnc_Knopf(this, "pbDeleteExt", QStringLiteral("&erweitertes Löschen"));
    // Enabled only while an opener is installed, and checked again at each activation.
    pbDeleteExt->setEnabled(fnc_ErweitertesLöschenVorhanden());
    knöpfe->addWidget(pbDelete);
    knöpfe->addWidget(pbDeleteExt);
    static_cast<QVBoxLayout*>(layout())->addLayout(knöpfe);

    // The customer is taken only on a pick from the list, not on typed text.
    connect(CmbKunde, &QComboBox::activated, this, [this](int) { CmbKunde_Click(); });
    connect(cmbBericht, &QComboBox::editTextChanged, this, [this](const QString&) { cmbBericht_Change(); });
    connect(cmbBericht, &QComboBox::activated, this, [this](int) { cmbBericht_Change(); });
    connect(pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    connect(pbDeleteExt, &QPushButton::clicked, this, [this] { pbDeleteExt_Click(); });
}

void frmBericht1::Form_Load()
{
    mSichern = kFalsch;
    gMessZustand = kMessZustandBereit;
    gNächsterSchritt = kSchrittKeiner;
    fnc_FillCmbKunde();
}

void frmBericht1::Form_Activate()
{
    pbDeleteExt->setEnabled(fnc_ErweitertesLöschenVorhanden());
    try {
        fnc_SetTexts_frmBericht1();
    } catch (const AppError&) {
    }
    // Either empty list closes the window after the message.
    if (mKeineKunden == kWahr || mKeineProtokolle) {
        fnc_Meldung(MeldungBerichte::KeineProtokolle);
        Unload();
    }
}

void frmBericht1::Form_QueryUnload(bool&)
{
    // No archive question here, because these protocols are archived already.
    gBerichtProtokollID = 0;
    gBerichtProtokollName = QStringLiteral(" ");
}

void frmBericht1::fnc_FillCmbKunde()
{
    try {
        fnc_ListeLeeren(cmbBericht);
        fnc_ListeLeeren(CmbKunde);
        const std::vector<KundenEintrag> kunden = fnc_ArchivKunden(*gDatenbank);
        // With no customers, both lists stay empty and the flag makes Form_Activate close the
        // window.
        if (kunden.empty()) {
            mKeineKunden = kWahr;
            return;
        }
        // Signals are held while filling, and the first customer in name order is taken directly
        // instead of through CmbKunde_Click.
        const bool b = CmbKunde->blockSignals(true);
        for (const KundenEintrag& k : kunden)
            CmbKunde->addItem(k.name, k.id);
        CmbKunde->setCurrentIndex(0);
        CmbKunde->blockSignals(b);
        mKundenID = kunden.front().id;
        fnc_FillCmbBericht();
        mKeineKunden = kFalsch;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1110"), e);
    }
}

void frmBericht1::fnc_FillCmbBericht()
{
    try {
        fnc_ListeLeeren(cmbBericht);
        std::vector<ProtokollEintrag> liste = fnc_ArchivProtokolle(*gDatenbank, mKundenID);
        if (liste.empty()) {
            // Form_Activate closes the window while this flag is set.
            mKeineProtokolle = true;
            return;
        }
        einträgeSetzen(cmbBericht, std::move(liste));
        cmbBericht->setEditText(cmbBericht->itemText(0));
        mKeineProtokolle = false;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(m_codes.liste, e);
    }
}

void frmBericht1::knöpfeNachText()
{
    const bool text = !cmbBericht->currentText().isEmpty();
    OKButton->setEnabled(text);
    pbDelete->setEnabled(text);
}

void frmBericht1::CmbKunde_Click()
{
    const int i = CmbKunde->currentIndex();
    // No chosen item gives customer 0.
    mKundenID = i >= 0 ? CmbKunde->itemData(i).toInt() : 0;
    fnc_FillCmbBericht();
    knöpfeNachText();
}

void frmBericht1::cmbBericht_Change()
{
    knöpfeNachText();
    if (!cmbBericht->currentText().isEmpty())
        fnc_EnableDruckOptionen();
}

int32_t frmBericht1::nummerDesTexts() const
{
    // An item gives its stored number; otherwise the leading number of the typed text is used, so
    // a typed '17 - x' names protocol 17.
    const int i = eintragIndex();
    if (i >= 0)
        return cmbBericht->itemData(i).toInt();
    return fnc_FührendeNummer(cmbBericht->currentText());
}

void frmBericht1::pbDelete_Click()
{
    try {
        const int sprache = gSprache;
        // Only German (1) and English (2) have this question; in any other language nothing is
        // deleted.
        if (sprache != 1 && sprache != 2)
            return;
        const MeldungZeile& z = meldungsZeile(MeldungBerichte::LöschenFrage);
        const QString text = cmbBericht->currentText();
        // The question's title gets the protocol's text in place of %1.
        if (MsgBox(meldungsText(z, sprache), z.stil, meldungsTitel(z, sprache).replace(QStringLiteral("%1"), text)) !=
            mb::Yes)
            return;
        const int32_t n = nummerDesTexts();
        // The global number holds the protocol during the delete and is reset to 0 once the delete
        // succeeds.
        gBerichtProtokollID = n;
        fnc_LöscheArchivProtokoll(*gDatenbank, n);
        gBerichtProtokollID = 0;
        fnc_FillCmbBericht();
        if (!cmbBericht->currentText().isEmpty()) {
            OKButton->setEnabled(true);
            pbDelete->setEnabled(true);
        } else {
            OKButton->setEnabled(false);
            pbDelete->setEnabled(false);
            rbDruck2[0]->setChecked(true);
            rbDruck2[1]->setChecked(true);
            for (QRadioButton* r : {rbDruck1, rbDruck2[0], rbDruck2[1], rbDruck3, rbDruck4})
                r->setEnabled(false);
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1116"), e);
    }
}

// Does nothing when no opener is set.
void frmBericht1::pbDeleteExt_Click() { fnc_ErweitertesLöschenÖffnen(); }
