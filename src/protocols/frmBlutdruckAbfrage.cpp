/*
 * Runs the protocol chooser that opens in front of a check window. It either proposes the next
 * protocol number with a name box, or lists the protocols under way for the current customer and
 * device. On load it calls fensterFreigeben(false) on the desktop, and on unload
 * fensterFreigeben(true). The mode in Label2 selects which loaded check window it serves. OK
 * checks the choice through fnc_AuswahlEntscheiden, prefills the check window from the newest
 * check, then creates the new protocol or loads the existing one's values over the prefill, and
 * hands the protocol to the window before closing. Cancel unloads the check window as well.
 */
#include "protocols/frmBlutdruckAbfrage.h"
#include "measurement/protokollwahl.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "measurement/protokollnummer.h"
#include "platform/ui/controls.h"
#include "platform/ui/ereignisse.h"
#include "protocols/frmBlutdruck.h"
#include "protocols/frmSecControl.h"
#include "protocols/ui/settexts_protocols.h"
#include "texts/meldungen_protocols.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Error headers, in German and English, for errors raised by Enter in the protocol list and by OK.
const FehlerForm kFehlerEnter{QStringLiteral("Fehler 9703- "), QStringLiteral("!! Achtung Fehler !!"),
                              QStringLiteral("ERROR 9703 - "), QStringLiteral(" !! Attention !!")};
const FehlerForm kFehlerOk{QStringLiteral("Fehler 9704B- "), QStringLiteral("!! Achtung Fehler !!"),
                           QStringLiteral("ERROR 9704 - "), QStringLiteral(" !! Attention !!")};
}  // namespace

frmBlutdruckAbfrage::frmBlutdruckAbfrage()
{
    setObjectName(QStringLiteral("frmBlutdruckAbfrage"));
    setWindowTitle(QStringLiteral("Wahl des Protokolls"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* haupt = new QVBoxLayout(this);
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Protokoll-Name"));
    haupt->addWidget(Label1);
    auto* zeile = new QHBoxLayout;
    lbProtokollID = fnc_Label(this, "lbProtokollID", QString());
    txtNeu = fnc_Feld(this, "txtNeu");
    cmbVorhanden = fnc_Liste(this, "cmbVorhanden");
    // The list is editable so that a number can be typed into it. It shares the row with the name
    // box and starts hidden because new is preselected.
    fnc_EditierbareListe(cmbVorhanden);
    cmbVorhanden->setMinimumContentsLength(24);
    cmbVorhanden->hide();
    zeile->addWidget(lbProtokollID);
    zeile->addWidget(txtNeu, 1);
    zeile->addWidget(cmbVorhanden, 1);
    haupt->addLayout(zeile);

    frChoice = new QGroupBox(this);
    frChoice->setObjectName(QStringLiteral("frChoice"));
    auto* wahl = new QHBoxLayout(frChoice);
    obNeu = new QRadioButton(QStringLiteral("neu"), frChoice);
    obNeu->setObjectName(QStringLiteral("obNeu"));
    obNeu->setChecked(true);
    obVorhanden = new QRadioButton(QStringLiteral("vorhanden"), frChoice);
    obVorhanden->setObjectName(QStringLiteral("obVorhanden"));
    wahl->addWidget(obNeu);
    wahl->addWidget(obVorhanden);
    haupt->addWidget(frChoice);

    auto* knöpfe = new QHBoxLayout;
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    knöpfe->addWidget(pbOK);
    knöpfe->addStretch();
    knöpfe->addWidget(pbexit);
    haupt->addLayout(knöpfe);
    // Hidden. Its text is what prüfFenster and pbok_Click turn into the check type.
    Label2 = fnc_Label(this, "Label2", QString());
    Label2->hide();
    setCancelButton(pbexit);

    connect(obNeu, &QRadioButton::clicked, this, [this] { obNeu_Click(); });
    connect(obVorhanden, &QRadioButton::clicked, this, [this] { obVorhanden_Click(); });
    connect(cmbVorhanden, &QComboBox::activated, this, [this](int) { cmbVorhanden_Click(); });
    connect(cmbVorhanden, &QComboBox::editTextChanged, this, [this](const QString&) { cmbVorhanden_Change(); });
    Ereignisse::an(cmbVorhanden)->keyPress = [this](QKeyEvent* e) { cmbVorhanden_KeyPress(e); };
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
}

void frmBlutdruckAbfrage::Form_Load()
{
    fnc_SetTexts_frmBlutdruckAbfrage();
    mAbbruch = false;
    // A number is proposed only when a next number could be produced; it is read from gProtokollID
    // after that call.
    if (const auto text = fnc_GetNextProtokollID()) {
        mVorgeschlagen = gProtokollID;
        lbProtokollID->setText(*text);
    }
    // Form_Unload undoes this with fensterFreigeben(true).
    fnc_Desktop().fensterFreigeben(false);
}

void frmBlutdruckAbfrage::Form_Activate()
{
    // The list is rebuilt on every activation, so it reflects the protocols under way at that
    // moment.
    fnc_FillCmbVorhanden();
    if (obNeu->isChecked())
        txtNeu->setFocus();
}

void frmBlutdruckAbfrage::Form_Unload(bool&)
{
    // Only a cancel takes the check window down together with the chooser; after a successful OK
    // the check window stays.
    if (mAbbruch)
        if (PrüfFenster* f = prüfFenster(); f && f->isLoaded())
            f->Unload();
    fnc_Desktop().fensterFreigeben(true);
}

PrüfFenster* frmBlutdruckAbfrage::prüfFenster() const
{
    // Unknown mode text gives null. Blutdruck gives frmBlutdruck, and any other known mode gives
    // frmSecControl, in each case only while that window is loaded.
    const auto art = fnc_PrüfartAusModus(Label2->text());
    if (!art)
        return nullptr;
    if (*art == Prüfart::Blutdruck)
        return istGeladen<frmBlutdruck>() ? &form<frmBlutdruck>() : nullptr;
    return istGeladen<frmSecControl>() ? &form<frmSecControl>() : nullptr;
}

void frmBlutdruckAbfrage::fnc_FillCmbVorhanden()
{
    // Emptied first so that repeated activations do not duplicate entries.
    fnc_ListeLeeren(cmbVorhanden);
    try {
        const QStringList liste = fnc_ProtokolleUnterwegs(*gDatenbank, gKundenID, gGerätID);
        if (liste.isEmpty()) {
            // With nothing under way the existing choice is disabled, and no path here enables it
            // again.
            obVorhanden->setEnabled(false);
            return;
        }
        fnc_ListeAnhängen(cmbVorhanden, liste);
        // A single protocol is preselected, so OK can be pressed at once.
        if (liste.size() == 1) {
            cmbVorhanden->setEditText(liste.front());
            pbOK->setEnabled(true);
            pbOK->setFocus();
        }
    } catch (const AppError& e) {
        // A load error is reported under 9701, and the list keeps whatever was filled before it.
        fnc_Fehlermeldung(QStringLiteral("9701"), e);
    }
}

// The list of existing protocols takes the place of the proposed number
// and the name box.
void frmBlutdruckAbfrage::obNeu_Click()
{
    lbProtokollID->show();
    txtNeu->show();
    txtNeu->setFocus();
    cmbVorhanden->hide();
    pbOK->setEnabled(true);
}

void frmBlutdruckAbfrage::obVorhanden_Click()
{
    lbProtokollID->hide();
    txtNeu->hide();
    cmbVorhanden->show();
    // With more than one protocol, OK is held off until an entry is picked or confirmed by Enter.
    // With one entry, the preselection from fnc_FillCmbVorhanden has already enabled OK.
    if (cmbVorhanden->count() > 1) {
        cmbVorhanden->setFocus();
        pbOK->setEnabled(false);
    }
}

// A leading number beyond the range of protocol numbers names no protocol: 0.
void frmBlutdruckAbfrage::vorhandenNummerSetzen()
{
    try {
        gVorhandenProtokollID = fnc_FührendeNummer(cmbVorhanden->currentText());
    } catch (const AppError&) {
        gVorhandenProtokollID = 0;
    }
}

void frmBlutdruckAbfrage::cmbVorhanden_Click()
{
    // Picking an entry both records its number and enables OK.
    vorhandenNummerSetzen();
    pbOK->setEnabled(true);
}

// Typing only updates the number; OK keeps its current state.
void frmBlutdruckAbfrage::cmbVorhanden_Change() { vorhandenNummerSetzen(); }

void frmBlutdruckAbfrage::cmbVorhanden_KeyPress(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return;
    try {
        const QString text = cmbVorhanden->currentText();
        // An empty box is left alone without a message.
        if (text.isEmpty())
            return;
        // If fnc_FührendeNummer throws, gVorhandenProtokollID keeps its old value and the error is
        // reported under 9703.
        const int32_t n = fnc_FührendeNummer(text);
        gVorhandenProtokollID = n;
        // The number of matches picks the branch. None gives a message and disables OK. Exactly
        // one replaces the typed text with the match. Several clear the box, because the number is
        // ambiguous.
        const QStringList gefunden = fnc_ProtokollSuchen(*gDatenbank, n);
        if (gefunden.isEmpty()) {
            fnc_Meldung(MeldungProtokolle::ProtokollGibtEsNicht);
            cmbVorhanden->setFocus();
            pbOK->setEnabled(false);
        } else if (gefunden.size() == 1) {
            cmbVorhanden->setEditText(gefunden.front());
            pbOK->setEnabled(true);
            pbOK->setFocus();
        } else {
            // Clearing the text fires editTextChanged, so cmbVorhanden_Change recomputes the
            // number from the empty text.
            cmbVorhanden->setEditText(QString());
            pbOK->setEnabled(false);
            fnc_Meldung(MeldungProtokolle::ProtokollMehrdeutig);
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(kFehlerEnter, e);
    }
}

void frmBlutdruckAbfrage::fnc_PrefillFromLastProtokoll(Prüfart art)
{
    PrüfFenster* f = prüfFenster();
    if (!f)
        return;
    // The source is the proposed number, or else the current gProtokollID. pbok_Click calls this
    // before it overwrites gProtokollID, so an existing protocol chosen without a proposal
    // prefills from the previous number.
    const Zuweisungen z = fnc_PrefillWerte(*gDatenbank, art, mVorgeschlagen.value_or(gProtokollID));
    for (const Zuweisung& w : z.werte)
        f->fnc_WertSetzen(w);
    // Values applied so far stay in the window. A load error is only reported, not thrown, so OK
    // goes on.
    if (z.fehler)
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler BD 1 - "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR BD 1 - "), QStringLiteral(" !! Attention !!")},
                          *z.fehler);
}

void frmBlutdruckAbfrage::pbok_Click()
{
    // Reset so that the unload at the end of a successful OK leaves the check window open.
    mAbbruch = false;
    const auto art = fnc_PrüfartAusModus(Label2->text());
    PrüfFenster* f = prüfFenster();
    // An unknown mode or an unloaded check window makes OK do nothing.
    if (!art || !f)
        return;
    try {
        const bool neu = obNeu->isChecked();
        int32_t nr = 0;
        bool unterwegs = false;
        if (neu) {
            // A new protocol uses the proposed number, or 0 when none was proposed.
            nr = mVorgeschlagen.value_or(0);
        } else {
            // The list text is read again here, since typing after the last Enter may have changed
            // it.
            vorhandenNummerSetzen();
            nr = gVorhandenProtokollID;
            // An existing choice counts only with a non-zero number that fnc_ProtokollSuchen
            // finds.
            unterwegs = nr != 0 && !fnc_ProtokollSuchen(*gDatenbank, nr).isEmpty();
        }
        // KeineNummer and GibtEsNicht show a message and keep the chooser open; Neu and Vorhanden
        // go on.
        switch (fnc_AuswahlEntscheiden(neu, mVorgeschlagen, unterwegs)) {
        case AuswahlWeg::KeineNummer:
            fnc_Meldung(MeldungProtokolle::KeineProtokollNr);
            return;
        case AuswahlWeg::GibtEsNicht:
            fnc_Meldung(MeldungProtokolle::ProtokollGibtEsNicht);
            cmbVorhanden->setFocus();
            return;
        case AuswahlWeg::Neu:
        case AuswahlWeg::Vorhanden:
            break;
        }

        // The prefill runs first so that the stored values of an existing protocol, applied below,
        // overwrite it. It also runs before gProtokollID changes, because the prefill may read
        // that value.
        fnc_PrefillFromLastProtokoll(*art);
        gProtokollID = nr;
        if (neu) {
            fnc_NeuesPrüfprotokoll(*gDatenbank, *art, nr, txtNeu->text(), gPrüfer, gKundenID, gGerätID);
        } else {
            // Found values are applied before a load error is thrown. The window may then show
            // part of the protocol while it stays disabled, and the chooser stays open with the
            // error reported under 9704.
            const Zuweisungen v = fnc_VorhandenWerte(*gDatenbank, *art, nr);
            for (const Zuweisung& w : v.werte)
                f->fnc_WertSetzen(w);
            if (v.fehler)
                throw *v.fehler;
            // Delete is offered only when stored rows exist. A safety check without rows gets its
            // row made sure of instead.
            if (v.zeilenGefunden)
                f->pbDelete->setEnabled(true);
            else if (*art == Prüfart::SecControl)
                fnc_SicherheitszeileSicherstellen(*gDatenbank, nr);
        }
        // The protocol is handed over with whether it was chosen from the existing ones, and the
        // window is enabled only afterwards.
        f->fnc_ProtokollZuweisen(nr, !neu);
        f->setEnabled(true);
        // The protocol number is appended to the caption in the current language.
        f->setWindowTitle(f->windowTitle() + fnc_CaptionZusatz(gSprache, nr));
        Unload();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(kFehlerOk, e);
    }
}

void frmBlutdruckAbfrage::pbexit_Click()
{
    // Marks a cancel, so Form_Unload also checks whether the check window needs unloading.
    mAbbruch = true;
    if (PrüfFenster* f = prüfFenster(); f && f->isLoaded())
        f->Unload();
    Unload();
}
