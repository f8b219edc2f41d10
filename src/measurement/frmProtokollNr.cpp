/*
 * Runs the dialog that chooses the protocol for a measuring run: a new one (named, under a
 * proposed number), an existing one (picked or typed), or the last one matching the current test
 * setup. Loading disables the loaded measuring window, fills the list of existing protocols and
 * enables each choice only when it has something to offer. The radio buttons swap which input box
 * is visible. OK sets gProtokollID and creates or takes over the protocol in the database before
 * unloading; Cancel sets the end state. Unloading enables the measuring window again and writes
 * the protocol into its caption.
 */
#include "measurement/frmProtokollNr.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "measurement/protokollnummer.h"
#include "measurement/protokollwahl.h"
#include "measurement/ui/settexts_measurement.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/ereignisse.h"
#include "texts/meldungen_measurement.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Collects the current test setup from the globals, with today's date, for the last-protocol
// lookup, the takeover and the creation.
Prüfaufbau aufbau()
{
    Prüfaufbau a;
    a.kundenID = gKundenID;
    a.gerätID = gGerätID;
    a.drehrichtung = gDrehrichtung;
    a.toleranzID = gToleranzID;
    a.messverfahren = gMessverfahren;
    a.normalSerienNr = gNormalSerienNr;
    a.heute = QDate::currentDate();
    return a;
}

// A number beyond the range of protocol numbers selects no protocol.
int32_t nummerOderNull(const QString& text)
{
    // Reads the number at the front of entries built like those in obLetztes_Click, for example
    // "12-Name".
    try {
        return fnc_FührendeNummer(text);
    } catch (const AppError&) {
        return 0;
    }
}

// Accepts both the main Return key and the keypad Enter key.
bool istEnter(QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

}  // namespace

frmProtokollNr::frmProtokollNr()
{
    setObjectName("frmProtokollNr");
    setWindowTitle(QStringLiteral("Prüfprotokoll"));
    auto* g = new QGridLayout(this);
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Protokoll-Name"));
    lbProtokollID = fnc_Label(this, "lbProtokollID", QString());
    txtNeu = fnc_Feld(this, "txtNeu");
    cmbVorhanden = fnc_Liste(this, "cmbVorhanden");
    // Editable so that a protocol number can be typed and looked up with Enter.
    fnc_EditierbareListe(cmbVorhanden);
    cmbVorhanden->hide();
    Label2 = fnc_Label(this, "Label2", QString());
    Label2->hide();
    frChoice = new QGroupBox(this);
    frChoice->setObjectName("frChoice");
    auto* h = new QHBoxLayout(frChoice);
    obNeu = new QRadioButton(QStringLiteral("neu"), frChoice);
    obNeu->setObjectName("obNeu");
    obVorhanden = new QRadioButton(QStringLiteral("vorhanden"), frChoice);
    obVorhanden->setObjectName("obVorhanden");
    obLetztes = new QRadioButton(QStringLiteral("letztes"), frChoice);
    obLetztes->setObjectName("obLetztes");
    // Stays disabled until Form_Load finds a matching last protocol.
    obLetztes->setEnabled(false);
    // "neu" starts checked, matching the visible name box and the hidden list.
    obNeu->setChecked(true);
    for (QRadioButton* o : {obNeu, obVorhanden, obLetztes})
        h->addWidget(o);
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    g->addWidget(Label1, 0, 0, 1, 2);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(lbProtokollID);
    zeile->addWidget(txtNeu, 1);
    zeile->addWidget(cmbVorhanden, 1);
    g->addLayout(zeile, 1, 0, 1, 2);
    g->addWidget(frChoice, 2, 0, 1, 2);
    g->addWidget(pbOK, 3, 0);
    g->addWidget(pbexit, 3, 1);

    connect(obNeu, &QRadioButton::clicked, this, [this] { obNeu_Click(); });
    connect(obVorhanden, &QRadioButton::clicked, this, [this] { obVorhanden_Click(); });
    connect(obLetztes, &QRadioButton::clicked, this, [this] { obLetztes_Click(); });
    connect(cmbVorhanden, &QComboBox::editTextChanged, this, [this] { cmbVorhanden_Change(); });
    connect(cmbVorhanden, &QComboBox::activated, this, [this] { cmbVorhanden_Click(); });
    // Key presses go through the Ereignisse hooks rather than Qt signals.
    Ereignisse::an(cmbVorhanden)->keyPress = [this](QKeyEvent* k) { cmbVorhanden_KeyPress(k); };
    Ereignisse::an(txtNeu)->keyPress = [this](QKeyEvent* k) { txtNeu_KeyPress(k); };
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
}

void frmProtokollNr::Form_Load()
{
    try {
        // Cleared on each load; only the "letztes" choice in pbok_Click sets it again.
        gMesswerteNeuLaden = 0;
        fnc_SetTexts_frmProtokollNr();
        // The measuring window stays disabled while this dialog is open; Form_Unload enables it
        // again.
        if (frmMessen* m = fnc_GeladenesMessfenster())
            m->setEnabled(false);
        fnc_FillCmbVorhanden();
        obLetztes->setEnabled(fnc_CheckLetztesProtokoll());
        // The proposed number is optional. Without it m_nummerVergeben stays false, and OK with
        // "neu" is refused.
        if (const auto text = fnc_GetNextProtokollID()) {
            lbProtokollID->setText(*text);
            m_nummerVergeben = true;
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 9705- "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR 9705 - "), QStringLiteral(" !! Attention !!")},
                          e);
    }
}

void frmProtokollNr::fnc_FillCmbVorhanden()
{
    try {
        // Cleared first so that repeated calls from obVorhanden_Click do not append the same
        // entries twice.
        cmbVorhanden->clear();
        const QStringList l = fnc_VorhandeneProtokolle(*gDatenbank, gKundenID, gGerätID);
        if (l.isEmpty()) {
            // When the customer and device have no protocols, the "vorhanden" choice is disabled
            // and the list stays empty.
            obVorhanden->setEnabled(false);
            return;
        }
        fnc_ListeAnhängen(cmbVorhanden, l);
        // A single protocol is prefilled, so OK can be used without picking it.
        if (l.size() == 1)
            cmbVorhanden->setEditText(l.first());
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("9701"), e);
    }
}

bool frmProtokollNr::fnc_CheckLetztesProtokoll()
{
    // Disabled first, so it stays off when there is no match or the lookup fails; Form_Load then
    // sets it from the return value.
    obLetztes->setEnabled(false);
    try {
        const auto l = ::fnc_CheckLetztesProtokoll(*gDatenbank, aufbau());
        if (!l)
            return false;
        // Kept for obLetztes_Click, which builds the list entry, and for pbok_Click, which takes
        // over the ID.
        mLetzteProtokollID = l->protokollID;
        mLetzterProtokollName = l->name;
        return true;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 97011 - "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR 97011 - "), QStringLiteral(" !! Attention !!")},
                          e);
        return false;
    }
}

void frmProtokollNr::obNeu_Click()
{
    lbProtokollID->show();
    txtNeu->show();
    cmbVorhanden->hide();
    pbOK->setEnabled(true);
    txtNeu->setFocus();
}

void frmProtokollNr::obVorhanden_Click()
{
    // The combo box covers the proposed number and the name box.
    lbProtokollID->hide();
    txtNeu->hide();
    // The old text is cleared before refilling. When no single protocol gets prefilled, the text
    // stays empty and OK is disabled until one is chosen.
    cmbVorhanden->setEditText(QString());
    fnc_FillCmbVorhanden();
    cmbVorhanden->show();
    cmbVorhanden->setFocus();
    if (cmbVorhanden->currentText().isEmpty())
        pbOK->setEnabled(false);
}

void frmProtokollNr::obLetztes_Click()
{
    lbProtokollID->hide();
    txtNeu->hide();
    cmbVorhanden->show();
    // The list is emptied so that it holds only the last protocol's entry.
    fnc_ListeLeeren(cmbVorhanden);
    const QString text = QString::number(mLetzteProtokollID) + QLatin1Char('-') + mLetzterProtokollName;
    fnc_ListeAnhängen(cmbVorhanden, {text});
    cmbVorhanden->setEditText(text);
    pbOK->setEnabled(true);
    pbOK->setFocus();
}

// Each edit parses the number again; the state of OK is left unchanged here.
void frmProtokollNr::cmbVorhanden_Change() { gVorhandenProtokollID = nummerOderNull(cmbVorhanden->currentText()); }

void frmProtokollNr::cmbVorhanden_Click()
{
    gVorhandenProtokollID = nummerOderNull(cmbVorhanden->currentText());
    pbOK->setEnabled(true);
}

void frmProtokollNr::cmbVorhanden_KeyPress(QKeyEvent* k)
{
    // Only Enter with non-empty text starts the lookup.
    if (!istEnter(k) || cmbVorhanden->currentText().isEmpty())
        return;
    try {
        gVorhandenProtokollID = nummerOderNull(cmbVorhanden->currentText());
        // No hit gives a message and disables OK; one hit replaces the text with the found entry;
        // several hits clear the text and report the ambiguity.
        const QStringList treffer = fnc_ProtokollSuchen(*gDatenbank, gVorhandenProtokollID);
        if (treffer.isEmpty()) {
            fnc_Meldung(MeldungMessen::ProtokollGibtEsNicht);
            cmbVorhanden->setFocus();
            pbOK->setEnabled(false);
        } else if (treffer.size() == 1) {
            cmbVorhanden->setEditText(treffer.first());
            pbOK->setEnabled(true);
            pbOK->setFocus();
        } else {
            cmbVorhanden->setEditText(QString());
            pbOK->setEnabled(false);
            fnc_Meldung(MeldungMessen::ProtokollMehrdeutig);
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 9703- "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR 9703 - "), QStringLiteral(" !! Attention !!")},
                          e);
    }
}

void frmProtokollNr::txtNeu_KeyPress(QKeyEvent* k)
{
    if (istEnter(k) && pbOK->isEnabled())
        pbOK->setFocus();
}

void frmProtokollNr::pbok_Click()
{
    try {
        if (obVorhanden->isChecked()) {
            // Only a protocol under way: a number typed without Enter that
            // names none is refused as the lookup refuses it.
            if (fnc_ProtokollSuchen(*gDatenbank, gVorhandenProtokollID).isEmpty()) {
                fnc_Meldung(MeldungMessen::ProtokollGibtEsNicht);
                pbOK->setEnabled(false);
                cmbVorhanden->setFocus();
                return;
            }
            gProtokollID = gVorhandenProtokollID;
            // The existing protocol is taken over with the current test setup.
            fnc_VorhandenesProtokollÜbernehmen(*gDatenbank, gProtokollID, aufbau());
        } else if (obLetztes->isChecked()) {
            gProtokollID = mLetzteProtokollID;
            // Only this choice sets the reload flag that Form_Load cleared.
            gMesswerteNeuLaden = kWahr;
        } else {
            if (!m_nummerVergeben) {
                fnc_Meldung(MeldungMessen::ProtokollOhneNummer);
                return;
            }
            // An empty name is replaced by a single space before the protocol is created.
            if (txtNeu->text().isEmpty())
                txtNeu->setText(QStringLiteral(" "));
            fnc_NeuesProtokollAnlegen(*gDatenbank, gProtokollID, txtNeu->text(), gPrüfer, aufbau());
        }
        // Form_Unload reads this state to decide whether to write the protocol text into the
        // measuring window's caption.
        gMessZustand = kMessZustandMessen;
        Unload();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 9704- "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR 9704 - "), QStringLiteral(" !! Attention !!")},
                          e);
    }
}

void frmProtokollNr::pbexit_Click()
{
    // With the end state set, the measuring window's activation closes it instead of running a
    // step.
    gMessZustand = kMessZustandBeenden;
    Unload();
}

void frmProtokollNr::Form_Unload(bool& /*cancel*/)
{
    // The protocol choice is reset on every unload, after OK and after Cancel alike.
    gProtokollWahl = 0;
    if (!fnc_GeladenesMessfenster())
        return;
    frmMessen& m = *fnc_GeladenesMessfenster();
    m.setEnabled(true);
    if (gMessZustand == kMessZustandMessen) {
        // For a new protocol the text is built from the number and the name, for example 12 and
        // "Pumpe" give "12 - Pumpe"; otherwise the combo box's text is used.
        if (obNeu->isChecked())
            gProtokollText = QString::number(gProtokollID) + QStringLiteral(" - ") + txtNeu->text();
        else
            gProtokollText = cmbVorhanden->currentText();
        // The protocol is appended to the measuring window's current caption, only when a language
        // is set.
        if (sprachGesetzt())
            m.setWindowTitle(m.windowTitle() + tr2("       Prüfprotokoll: ", "       Test Protocol: ") + gProtokollText);
    }
    // The measuring window is shown; enabled again, it is the one control
    // goes back to once this dialog has gone, and its activation runs the
    // first step (or closes it after Cancel).
}
