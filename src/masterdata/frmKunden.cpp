/*
 * Lets the user pick a customer and hand it to the main window. The editable name list holds all
 * names, the names of one town (cmbOrt) or the hits of a name search. Street, postcode and town
 * show the customer found by name, which also sets gKundenID. mSchliessGrund records how the
 * window closes (0 by its frame, 1 Cancel, 2 taken over), and Form_QueryUnload acts on it.
 * mOrtFilter keeps a town-filtered list from being replaced on the next focus of the name box, and
 * change and delete re-read the customer before opening their dialogs.
 */
#include "masterdata/frmKunden.h"
#include "kernel/language.h"
#include "kernel/desktop.h"
#include "masterdata/frmLöschKunde.h"
#include "masterdata/frmNeuKunde.h"
#include "masterdata/frmÄndKund.h"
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
#include <algorithm>

namespace {
// The error raised when a name or a town finds no customer; each caller reports it under its own
// code.
AppError keinDatensatz() { return AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("No current record.")); }
}  // namespace

frmKunden::frmKunden()
{
    setObjectName("frmKunden");
    setWindowTitle(QStringLiteral("Kundendaten"));
    Label1 = fnc_Label(this, "Label1");
    Label2 = fnc_Label(this, "Label2");
    Label3 = fnc_Label(this, "Label3");
    Label4 = fnc_Label(this, "Label4");
    cmbKundenname = fnc_Liste(this, "cmbKundenname");
    fnc_EditierbareListe(cmbKundenname);
    cmbOrt = fnc_Liste(this, "cmbOrt");
    fnc_EditierbareListe(cmbOrt);
    txtStraße = fnc_Feld(this, "txtStraße");
    txtStraße->setReadOnly(true);
    txtPLZ = fnc_Feld(this, "txtPLZ");
    txtPLZ->setReadOnly(true);
    lbRecordCount = fnc_Label(this, "lbRecordCount");
    lbRecordCount->clear();
    pbExit = fnc_Knopf(this, "pbExit");
    pbAbbrechen = fnc_Knopf(this, "pbAbbrechen");
    pbSearch = fnc_Knopf(this, "pbSearch");
    pbNeuKunde = fnc_Knopf(this, "pbNeuKunde");
    pbchange = fnc_Knopf(this, "pbchange");
    pbDelete = fnc_Knopf(this, "pbDelete");
    // Cancel is pbAbbrechen; pbExit is the button that takes the customer over.
    setCancelButton(pbAbbrechen);

    auto* g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(cmbKundenname, 0, 1, 1, 3);
    g->addWidget(Label2, 1, 0);
    g->addWidget(txtStraße, 1, 1, 1, 3);
    g->addWidget(Label4, 2, 0);
    g->addWidget(txtPLZ, 2, 1);
    g->addWidget(Label3, 2, 2);
    // Postcode and town share row 2; column 3, which holds the name box, street and town, takes
    // the extra width.
    g->addWidget(cmbOrt, 2, 3);
    // The postcode is short, the town may be long.
    txtPLZ->setMaximumWidth(100);
    // The boxes take the width the window gives them, not that of the longest
    // name or town in their lists: one very long entry would otherwise widen
    // the window for as long as it is listed.
    for (auto* c : {cmbKundenname, cmbOrt}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
    }
    g->setColumnStretch(3, 1);
    g->addWidget(lbRecordCount, 3, 0, 1, 4);
    auto* h = new QHBoxLayout;
    for (auto* b : {pbExit, pbAbbrechen, pbSearch, pbNeuKunde, pbchange, pbDelete})
        h->addWidget(b);
    g->addLayout(h, 4, 0, 1, 4);
    fnc_Mindestbreite(g, 560);

    connect(cmbKundenname, &QComboBox::activated, this, [this] { cmbKundenname_Click(); });
    connect(cmbOrt, &QComboBox::activated, this, [this] { cmbOrt_Click(); });
    auto* e = Ereignisse::an(cmbKundenname);
    e->gotFocus = [this] { cmbKundenname_GotFocus(); };
    // Enter in the name box runs the search rather than a selection.
    e->keyPress = [this](QKeyEvent* k) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            pbSearch_Click();
    };
    connect(pbSearch, &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    connect(pbExit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] { pbAbbrechen_Click(); });
    connect(pbNeuKunde, &QPushButton::clicked, this, [this] { pbNeuKunde_Click(); });
    connect(pbchange, &QPushButton::clicked, this, [this] { pbchange_Click(); });
    connect(pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
}

void frmKunden::Form_Load()
{
    fnc_SetTexts_frmKunden();
    // 0 until a button sets it, so a close by the frame counts as Cancel.
    mSchliessGrund = 0;
    // Restored by abbruchWirkung when the window is cancelled while the main window has a
    // customer.
    mKundenIDBeiÖffnung = gKundenID;
    fnc_Desktop().fensterFreigeben(false);
    // Exit stays off until a customer is shown, by a single listed name or by a click.
    pbExit->setEnabled(false);
    fnc_FillCmbKundenname();
    CmbOrtFüllen();
}

void frmKunden::Form_Activate()
{
    if (!cmbKundenname->currentText().isEmpty() && pbExit->isEnabled())
        pbExit->setFocus();
}

void frmKunden::fnc_Anzahl(int n)
{
    if (sprachGesetzt())
        lbRecordCount->setText(tr2("Kundenanzahl: ", "Number Of Customers In The List: ") + fnc_ZahlMitVorzeichen(n));
}

void frmKunden::CmbOrtFüllen()
{
    try {
        fnc_ListeAnhängen(cmbOrt, fnc_KundenOrte(*gDatenbank));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1070"), e);
    }
}

void frmKunden::fnc_FillCmbKundenname()
{
    try {
        const QStringList namen = fnc_KundenNamenSortiert(*gDatenbank);
        fnc_ListeAnhängen(cmbKundenname, namen);
        // A single customer is shown at once and can be taken over.
        if (namen.size() == 1) {
            cmbKundenname->setEditText(namen.front());
            fnc_ShowKunde();
            pbExit->setEnabled(true);
        }
        fnc_Anzahl(int(namen.size()));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1071"), e);
    }
}

bool frmKunden::fnc_ShowKunde()
{
    try {
        const QString name = cmbKundenname->currentText();
        // An empty name clears the address and sets gKundenID to -1; a name with no customer
        // raises the no-record error, shown as 1072.
        if (name.isEmpty()) {
            txtStraße->clear();
            cmbOrt->setEditText(QString());
            txtPLZ->clear();
            gKundenID = -1;
            return false;
        }
        const auto k = fnc_KundeNachName(*gDatenbank, name);
        if (!k)
            throw keinDatensatz();
        txtStraße->setText(k->straße);
        txtPLZ->setText(k->plz);
        cmbOrt->setEditText(k->ort);
        gKundenID = k->id;
        return true;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1072"), e);
        return false;
    }
}

void frmKunden::fnc_ClearKunde()
{
    try {
        fnc_ListeLeeren(cmbKundenname);
        fnc_ListeLeeren(cmbOrt);
        txtStraße->clear();
        txtPLZ->clear();
        gKundenID = -1;
        if (sprachGesetzt())
            lbRecordCount->setText(tr2("Kundenanzahl: 0", "Number Of Customers In The List: 0"));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1076"), e);
    }
}

void frmKunden::cmbKundenname_GotFocus()
{
    // Refills the full list and keeps the typed text, unless a town was just chosen. The flag is
    // reset, so only the first focus after a town choice is skipped. Example: a town gives 3 names
    // and focusing keeps them; a later focus lists all customers again.
    if (!mOrtFilter) {
        const QString text = cmbKundenname->currentText();
        fnc_ListeLeeren(cmbKundenname);
        cmbKundenname->setEditText(text);
        fnc_FillCmbKundenname();
    }
    mOrtFilter = false;
}

void frmKunden::cmbKundenname_Click()
{
    fnc_ShowKunde();
    pbExit->setEnabled(true);
    pbExit->setFocus();
}

void frmKunden::cmbOrt_Click()
{
    try {
        const QString ort = cmbOrt->currentText();
        fnc_ListeLeeren(cmbKundenname);
        txtStraße->clear();
        txtPLZ->clear();
        const QStringList namen = fnc_KundenNamenInOrtSortiert(*gDatenbank, ort);
        // A town with no customer is an error, shown as 1074.
        if (namen.isEmpty())
            throw keinDatensatz();
        // One name is shown at once and the list goes back to all names; several names replace the
        // list. The count line shows the town's number either way.
        if (namen.size() == 1) {
            cmbKundenname->setEditText(namen.front());
            fnc_ShowKunde();
            fnc_FillCmbKundenname();
        } else {
            fnc_ListeAnhängen(cmbKundenname, namen);
        }
        mOrtFilter = true;
        fnc_Anzahl(int(namen.size()));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1074"), e);
    }
}

void frmKunden::nameFarbe(bool gelb)
{
    // Yellow marks a search in progress, white a customer found.
    cmbKundenname->setStyleSheet(gelb ? QStringLiteral("QComboBox { background-color: rgb(255, 255, 192); }")
                                      : QStringLiteral("QComboBox { background-color: white; }"));
}

void frmKunden::pbSearch_Click()
{
    nameFarbe(true);
    if (!cmbKundenname->hasFocus()) {
        cmbKundenname->setFocus();
        if (!cmbKundenname->hasFocus())   // no focus event while the window is not active
            cmbKundenname_GotFocus();
    }
    // While an address is shown, a click only resets lists and fields and shows the hint; the next
    // click with a typed name searches. Example: customer shown, first click clears, user types
    // "Mü", second click searches.
    if (!txtStraße->text().isEmpty() || !cmbOrt->currentText().isEmpty() || !txtPLZ->text().isEmpty()) {
        fnc_ClearKunde();
        fnc_FillCmbKundenname();
        CmbOrtFüllen();
        if (sprachGesetzt())
            lbRecordCount->setText(tr2("Bitte geben Sie den Suchtext im Feld Kundenname ein!",
                                       "To search, enter the text into the field 'Customer'!"));
        return;
    }
    // An empty name runs no search.
    if (!cmbKundenname->currentText().isEmpty())
        fnc_SearchKunde(cmbKundenname->currentText());
}

void frmKunden::fnc_SearchKunde(const QString& anfang)
{
    try {
        const auto treffer = fnc_KundenSuchenSortiert(*gDatenbank, anfang);
        // No hit shows the message, then resets lists and fields as the first search click does
        // and leaves the box yellow.
        if (treffer.empty()) {
            lbRecordCount->setText(QStringLiteral("Keine Daten gefunden"));
            fnc_Meldung(MeldungStammdaten::KeineDatenGefunden);
            fnc_ClearKunde();
            fnc_FillCmbKundenname();
            CmbOrtFüllen();
            nameFarbe(true);
            return;
        }
        fnc_ListeLeeren(cmbKundenname);
        fnc_Anzahl(int(treffer.size()));
        // The hit shown is the first stored; the list holds all in German order.
        const Kunde& k = *std::min_element(treffer.begin(), treffer.end(),
                                           [](const Kunde& a, const Kunde& b) { return a.id < b.id; });
        gKundenID = k.id;
        cmbKundenname->setEditText(k.name);
        txtStraße->setText(k.straße);
        txtPLZ->setText(k.plz);
        cmbOrt->setEditText(k.ort);
        QStringList namen;
        for (const auto& t : treffer)
            namen << t.name;
        fnc_ListeAnhängen(cmbKundenname, namen);
        nameFarbe(false);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1077"), e);
    }
}

void frmKunden::pbexit_Click()
{
    try {
        const QString name = cmbKundenname->currentText();
        // A typed name that no customer has is refused before the main window changes.
        const auto k = name.isEmpty() ? std::nullopt : fnc_KundeNachName(*gDatenbank, name);
        if (!k) {
            fnc_Meldung(MeldungStammdaten::KundeZuerstWählen);
            return;
        }
        // A customer other than the main window's drops the chosen device and disables the
        // commands that need one.
        if (name != fnc_Desktop().text(DesktopFeld::txtKunde)) {
            fnc_Desktop().setText(DesktopFeld::txtGerät, QString());
            fnc_Desktop().setText(DesktopFeld::txtGerätID, QString());
            gGerätID = -1;
            for (DesktopBefehl b : {DesktopBefehl::pbMessen, DesktopBefehl::mnuStartMessen,
                                      DesktopBefehl::pbSecControl, DesktopBefehl::pbBlutdruck})
                fnc_Desktop().befehlFreigeben(b, false);
        }
        fnc_Desktop().setText(DesktopFeld::txtKunde, name);
        fnc_Desktop().befehlFreigeben(DesktopBefehl::mnuGerät, true);
        fnc_Desktop().befehlFreigeben(DesktopBefehl::pbGerät, true);
        gKundenID = k->id;
        // Measuring opens only with both a prescription and a device id. After a customer change
        // the device id was just cleared, so this holds only when the customer stays the same.
        if (!fnc_Desktop().text(DesktopFeld::txtRezept).isEmpty()
            && !fnc_Desktop().text(DesktopFeld::txtGerätID).isEmpty()) {
            fnc_Desktop().befehlFreigeben(DesktopBefehl::mnuStartMessen, true);
            fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMessen, true);
        }
        fnc_Desktop().befehleNachAuswahl();
        // 2 makes Form_QueryUnload ask about a device instead of undoing the choice.
        mSchliessGrund = 2;
        Unload();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1075"), e);
    }
}

void frmKunden::Form_QueryUnload(bool&)
{
    // 1 (Cancel) needs nothing more here, since pbAbbrechen_Click already ran abbruchWirkung.
    if (mSchliessGrund == 2) {
        if (fnc_Meldung(MeldungStammdaten::GerätWählenFrage) == mb::Yes)
            gNächsterSchritt = kSchrittGerät;
    } else if (mSchliessGrund == 0) {
        abbruchWirkung();   // closed by its frame: as Cancel
    }
}

void frmKunden::abbruchWirkung()
{
    // Without a customer in the main window, its customer-dependent commands are disabled and
    // gKundenID is cleared. Otherwise the id from opening is restored, so browsing here does not
    // change it.
    if (fnc_Desktop().text(DesktopFeld::txtKunde).isEmpty()) {
        for (DesktopBefehl b : {DesktopBefehl::pbGerät, DesktopBefehl::pbSecControl,
                                  DesktopBefehl::pbBlutdruck, DesktopBefehl::pbMessen})
            fnc_Desktop().befehlFreigeben(b, false);
        gKundenID = -1;
    } else {
        gKundenID = mKundenIDBeiÖffnung;
    }
}

void frmKunden::pbAbbrechen_Click()
{
    abbruchWirkung();
    // Set before Unload so that Form_QueryUnload does not run abbruchWirkung a second time.
    mSchliessGrund = 1;
    Unload();
}

// Paired with fensterFreigeben(false) in Form_Load.
void frmKunden::Form_Unload(bool&) { fnc_Desktop().fensterFreigeben(true); }

void frmKunden::pbNeuKunde_Click()
{
    gVomDesktop = 0;
    // The window is cleared and gKundenID set to -1 before the new-customer dialog opens.
    fnc_ClearKunde();
    form<frmNeuKunde>().Show();
}

bool frmKunden::kundeZumBearbeiten()
{
    // Re-reads the typed name so the address fields and gKundenID match it before a dialog opens;
    // an empty or unknown name gives the critical choose-first message.
    auto meldung = [] {
        fnc_Meldung(MeldungStammdaten::KundeZuerstWählenKritisch);
    };
    const QString name = cmbKundenname->currentText();
    if (name.isEmpty()) {
        meldung();
        return false;
    }
    try {
        const auto k = fnc_KundeNachName(*gDatenbank, name);
        if (!k) {
            meldung();
            return false;
        }
        txtStraße->setText(k->straße);
        txtPLZ->setText(k->plz);
        cmbOrt->setEditText(k->ort);
        gKundenID = k->id;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1072"), e);
        return false;
    }
    cmbKundenname->setFocus();
    return true;
}

void frmKunden::pbchange_Click()
{
    if (kundeZumBearbeiten())
        form<frmÄndKund>().Show();
}

void frmKunden::pbDelete_Click()
{
    if (!kundeZumBearbeiten())
        return;
    // Deleting the main window's customer first clears its customer and device fields there.
    if (cmbKundenname->currentText() == fnc_Desktop().text(DesktopFeld::txtKunde)) {
        fnc_Desktop().setText(DesktopFeld::txtKunde, QString());
        fnc_Desktop().setText(DesktopFeld::txtGerät, QString());
        fnc_Desktop().setText(DesktopFeld::txtGerätID, QString());
        fnc_Desktop().befehleNachAuswahl();
    }
    // This window stays disabled while the delete dialog is open.
    setEnabled(false);
    form<frmLöschKunde>().Show();
}
