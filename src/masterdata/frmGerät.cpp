/*
 * Lets the user pick one of the current customer's (gKundenID) devices from an editable type list
 * and an editable ident list, with manufacturer and serial number shown read-only. Choosing a type
 * narrows the idents, and choosing or entering an ident loads that device and sets gGerätID. OK
 * writes type and ident to the main window, enables its next commands and marks the device as
 * taken over. On unload, a device not taken over gives gGerätID back the value it had at
 * Form_Load. Change and OK are enabled only while both boxes hold text (knopfRegel).
 */
#include "masterdata/frmGerät.h"
#include "kernel/language.h"
#include "kernel/desktop.h"
#include "masterdata/frmLöschGerät.h"
#include "masterdata/frmNeuGerät.h"
#include "masterdata/frmÄndGerät.h"
#include "kernel/errorreport.h"
#include "texts/meldungen_masterdata.h"
#include "masterdata/stammdaten.h"
#include "platform/ui/lesbarkeit.h"
#include "platform/ui/controls.h"
#include "platform/ui/ereignisse.h"
#include "kernel/state.h"
#include "masterdata/ui/settexts_masterdata.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Shows an AppError under the given code with German and English titles; the icon is Question
// unless the caller passes another.
void gerätFehler(const char* code, const AppError& e, int icon = mb::Question)
{
    fnc_Fehlermeldung(QString::fromUtf8(code), e, icon, QStringLiteral("Achtung Fehler!"),
                         QStringLiteral("ATTENTION !!"));
}
void keinGerätMeldung()
{
    fnc_Meldung(MeldungStammdaten::KeinGerätMitID);
}
}  // namespace

frmGerät::frmGerät()
{
    setObjectName("frmGerät");
    // The lists are editable so a type or ident can be typed, and the fields are read-only because
    // they only show the loaded device.
    auto combo = [this](const char* n) {
        QComboBox* c = fnc_Liste(this, n);
        fnc_EditierbareListe(c);
        return c;
    };
    auto feld = [this](const char* n) {
        QLineEdit* t = fnc_Feld(this, n);
        t->setReadOnly(true);
        return t;
    };
    lbErgoTyp = fnc_Label(this, "lbErgoTyp");
    lbHersteller = fnc_Label(this, "lbHersteller");
    lbSerNr = fnc_Label(this, "lbSerNr");
    lbIdent = fnc_Label(this, "lbIdent");
    lblRecordCount = fnc_Label(this, "lblRecordCount");
    lblRecordCount->clear();
    cmbErgoTyp = combo("cmbErgoTyp");
    cmbIdent = combo("cmbIdent");
    txtHersteller = feld("txtHersteller");
    txtSerNr = feld("txtSerNr");
    pbOK = fnc_Knopf(this, "pbOK");
    pbexit = fnc_Knopf(this, "pbexit");
    pbNeuGerät = fnc_Knopf(this, "pbNeuGerät");
    pbchange = fnc_Knopf(this, "pbchange");
    pbDelete = fnc_Knopf(this, "pbDelete");
    // Both stay off until knopfRegel sees text in both boxes.
    pbOK->setEnabled(false);
    pbchange->setEnabled(false);
    setCancelButton(pbexit);

    auto* g = new QGridLayout(this);
    int r = 0;
    // Label in column 0 and box or field in column 1 for rows 0–3; the count line and the button
    // row span both columns below.
    for (auto [l, w] : {std::pair<QLabel*, QWidget*>{lbErgoTyp, cmbErgoTyp}, {lbHersteller, txtHersteller},
                        {lbSerNr, txtSerNr}, {lbIdent, cmbIdent}}) {
        g->addWidget(l, r, 0);
        g->addWidget(w, r++, 1);
    }
    g->addWidget(lblRecordCount, r++, 0, 1, 2);
    auto* h = new QHBoxLayout;
    for (auto* b : {pbOK, pbexit, pbNeuGerät, pbchange, pbDelete})
        h->addWidget(b);
    g->addLayout(h, r, 0, 1, 2);
    fnc_Mindestbreite(g, 520);

    connect(cmbErgoTyp, &QComboBox::activated, this, [this] { cmbErgoTyp_Click(); });
    connect(cmbIdent, &QComboBox::activated, this, [this] { cmbIdent_Click(); });
    // Typing re-runs knopfRegel too, so emptying either box disables OK and change at once.
    connect(cmbErgoTyp, &QComboBox::editTextChanged, this, [this] { knopfRegel(); });
    connect(cmbIdent, &QComboBox::editTextChanged, this, [this] { knopfRegel(); });
    // Enter and keypad Enter are passed on as code 13.
    Ereignisse::an(cmbIdent)->keyPress = [this](QKeyEvent* k) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            cmbIdent_KeyPress(13);
    };
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
    connect(pbNeuGerät, &QPushButton::clicked, this, [this] { pbNeuGerät_Click(); });
    connect(pbchange, &QPushButton::clicked, this, [this] { pbchange_Click(); });
    connect(pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
}

void frmGerät::Form_Load()
{
    try {
        // gGerätID is saved before the lists are filled, since FillCmbIdent overwrites it when the
        // customer has a single device.
        mGerätIDBeiÖffnung = gGerätID;
        mÜbernommen = false;
        // Paired with fensterFreigeben(true) in Form_Unload.
        fnc_Desktop().fensterFreigeben(false);
        fnc_SetTexts_frmGerät();
        FillCmbErgoTyp();
        FillCmbIdent();
    } catch (const AppError& e) {
        gerätFehler("1100", e);
    }
}

void frmGerät::Form_Activate()
{
    // Focus goes to OK only when an ident is shown and OK is enabled.
    if (!cmbIdent->currentText().isEmpty() && pbOK->isEnabled())
        pbOK->setFocus();
}

void frmGerät::Form_Unload(bool&)
{
    // Without OK taking a device over, a device loaded while browsing here is undone.
    if (!mÜbernommen)
        gGerätID = mGerätIDBeiÖffnung;
    fnc_Desktop().fensterFreigeben(true);
}

void frmGerät::knopfRegel()
{
    // Example: type filled and ident empty turns both buttons off.
    const bool an = !cmbErgoTyp->currentText().isEmpty() && !cmbIdent->currentText().isEmpty();
    pbchange->setEnabled(an);
    pbOK->setEnabled(an);
}

void frmGerät::FillCmbErgoTyp()
{
    try {
        fnc_ListeAnhängen(cmbErgoTyp, fnc_GeräteTypen(*gDatenbank, gKundenID));
    } catch (const AppError& e) {
        gerätFehler("1095", e);
    }
}

void frmGerät::FillCmbIdent()
{
    try {
        // The list reads the ident numbers only; a single device's row is read whole.
        const QStringList idents = fnc_GeräteIdents(*gDatenbank, gKundenID);
        fnc_ListeAnhängen(cmbIdent, idents);
        // With exactly one ident, the customer's device rows are written into the boxes and
        // gGerätID, and the last row read stays shown.
        if (idents.size() == 1) {
            for (const Gerät& g : fnc_GeräteDesKunden(*gDatenbank, gKundenID)) {
                cmbIdent->setEditText(g.identNr);
                txtHersteller->setText(g.hersteller);
                txtSerNr->setText(g.serienNr);
                cmbErgoTyp->setEditText(g.typ);
                gGerätID = g.gerätID;
            }
        }
        // The count line shows how many idents are listed.
        fnc_Anzahl(int(idents.size()));
    } catch (const AppError& e) {
        gerätFehler("1094", e);
    }
}

void frmGerät::fnc_Anzahl(int n)
{
    if (sprachGesetzt())
        lblRecordCount->setText(tr2("Ergometeranzahl: ", "Number Of Units In The List: ") + QString::number(n));
}

void frmGerät::fnc_ListenNeu()
{
    // The texts are read before the lists are cleared and written back afterwards, so the boxes
    // keep showing what they showed.
    const QString typ = cmbErgoTyp->currentText(), ident = cmbIdent->currentText();
    fnc_ListeLeeren(cmbErgoTyp);
    fnc_ListeLeeren(cmbIdent);
    cmbErgoTyp->setEditText(typ);
    cmbIdent->setEditText(ident);
    FillCmbErgoTyp();
    FillCmbIdent();
}

bool frmGerät::fnc_ShowGerät()
{
    try {
        const QString ident = cmbIdent->currentText();
        // An empty ident returns false without a message; an unknown one gives the no-device
        // message.
        if (ident.isEmpty())
            return false;
        const auto g = fnc_GerätNachIdent(*gDatenbank, gKundenID, ident);
        if (!g) {
            keinGerätMeldung();
            return false;
        }
        txtSerNr->setText(g->serienNr);
        txtHersteller->setText(g->hersteller);
        cmbErgoTyp->setEditText(g->typ);
        gGerätID = g->gerätID;
        return true;
    } catch (const AppError& e) {
        gerätFehler("1096", e);
        return false;
    }
}

void frmGerät::cmbErgoTyp_Click()
{
    try {
        // The ident list is first refilled with all the customer's idents and only then narrowed
        // by type.
        knopfRegel();
        txtHersteller->clear();
        txtSerNr->clear();
        fnc_ListeLeeren(cmbIdent);
        FillCmbIdent();
        const QString typ = cmbErgoTyp->currentText();
        if (typ.isEmpty())
            return;
        // Device rows are read only when the type has exactly one ident.
        const QStringList idents = fnc_GeräteIdentsNachTyp(*gDatenbank, gKundenID, typ);
        const auto geräte = idents.size() == 1 ? fnc_GeräteNachTyp(*gDatenbank, gKundenID, typ) : std::vector<Gerät>{};
        // Example: a type with 3 idents replaces the list with those 3 and leaves manufacturer and
        // serial empty. A type with 1 ident whose rows give one device shows it and enables OK and
        // change. 0 idents, or rows that are not exactly one, raise the no-record error shown as
        // 1093.
        if (idents.size() >= 2) {
            fnc_ListeLeeren(cmbIdent);
            fnc_ListeAnhängen(cmbIdent, idents);
        } else if (geräte.size() == 1) {
            const Gerät& g = geräte.front();
            txtHersteller->setText(g.hersteller);
            txtSerNr->setText(g.serienNr);
            cmbIdent->setEditText(g.identNr);
            gGerätID = g.gerätID;
            pbchange->setEnabled(true);
            pbOK->setEnabled(true);
        } else {
            throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("No current record."));
        }
    } catch (const AppError& e) {
        gerätFehler("1093", e);
    }
}

void frmGerät::cmbIdent_Click()
{
    try {
        knopfRegel();
        fnc_ShowGerät();
    } catch (const AppError& e) {
        gerätFehler("1097", e);
    }
}

void frmGerät::cmbIdent_KeyPress(int taste)
{
    if (taste != 13)
        return;
    const QString text = cmbIdent->currentText();
    if (text.isEmpty())
        return;
    // Only an exact match with a listed ident loads the device; text not in the list gives the
    // message, and focus ends in the ident box.
    for (int i = 0; i < cmbIdent->count(); ++i)
        if (cmbIdent->itemText(i) == text) {
            fnc_ShowGerät();
            return;
        }
    cmbErgoTyp->setFocus();
    keinGerätMeldung();
    cmbIdent->setFocus();
}

void frmGerät::pbNeuGerät_Click()
{
    gVomDesktop = 0;
    form<frmNeuGerät>().Show();
}

bool frmGerät::gerätGewählt()
{
    // Both boxes must hold text; the device is then reloaded so gGerätID matches the typed ident
    // before a dialog uses it.
    if (cmbErgoTyp->currentText().isEmpty() || cmbIdent->currentText().isEmpty()) {
        fnc_Meldung(MeldungStammdaten::GerätZuerstWählen);
        return false;
    }
    return fnc_ShowGerät();
}

void frmGerät::pbchange_Click()
{
    try {
        if (!gerätGewählt())
            return;
        // The change dialog gets the values shown; type and ident come from the boxes' texts,
        // which may have been typed.
        auto& d = form<frmÄndGerät>();
        d.txtergotyp->setText(cmbErgoTyp->currentText());
        d.txthersteller->setText(txtHersteller->text());
        d.txtSerNr->setText(txtSerNr->text());
        d.txtIdent->setText(cmbIdent->currentText());
        d.Show();
    } catch (const AppError& e) {
        gerätFehler("1101", e, mb::Critical);
    }
}

void frmGerät::pbDelete_Click()
{
    if (!gerätGewählt())
        return;
    cmbErgoTyp->setFocus();
    // This window stays disabled while the delete dialog is open.
    setEnabled(false);
    form<frmLöschGerät>().Show();
}

void frmGerät::pbok_Click()
{
    try {
        const QString typ = cmbErgoTyp->currentText(), ident = cmbIdent->currentText();
        // With no type there is nothing to take over: the window closes, and Form_Unload restores
        // gGerätID.
        if (typ.isEmpty()) {
            Unload();
            return;
        }
        // A type without an ident is refused with the several-devices message.
        if (ident.isEmpty()) {
            fnc_Meldung(MeldungStammdaten::MehrereGeräte);
            return;
        }
        const auto g = fnc_GerätNachIdent(*gDatenbank, gKundenID, ident);
        if (!g) {
            keinGerätMeldung();
            return;
        }
        fnc_Desktop().setText(DesktopFeld::txtGerät, typ);
        fnc_Desktop().setText(DesktopFeld::txtGerätID, ident);
        gGerätID = g->gerätID;
        // Marks the device as taken over so that Form_Unload keeps gGerätID.
        mÜbernommen = true;
        // Further commands open only when the main window also has a customer. Measuring also
        // needs a prescription; without one the user is asked, and Yes makes the prescription the
        // next step.
        if (!fnc_Desktop().text(DesktopFeld::txtKunde).isEmpty()) {
            fnc_Desktop().befehlFreigeben(DesktopBefehl::pbBlutdruck, true);
            fnc_Desktop().befehlFreigeben(DesktopBefehl::pbSecControl, true);
            if (fnc_Desktop().text(DesktopFeld::txtRezept).isEmpty()) {
                if (fnc_Meldung(MeldungStammdaten::RezeptWählenFrage) == mb::Yes)
                    gNächsterSchritt = kSchrittRezept;
            } else {
                fnc_Desktop().befehlFreigeben(DesktopBefehl::mnuStartMessen, true);
                fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMessen, true);
            }
        }
        fnc_Desktop().befehleNachAuswahl();
        Unload();
    } catch (const AppError& e) {
        gerätFehler("1102", e, mb::Critical);
    }
}

void frmGerät::pbexit_Click() { Unload(); }
