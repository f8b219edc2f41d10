/*
 * The recipe list, in one of two modes fixed at Form_Load from gRezeptAuswahl: choosing the next
 * test's recipe, or editing with the new, change and delete buttons. Form_Load disables the main
 * window and keeps the global recipe fields in mMerk. Each show writes the shown recipe into those
 * globals and into mGezeigt and mGezeigtID, and knöpfe enables OK, change and delete from the box
 * text and mGezeigt. On closing, the globals are restored from mMerk (choosing without OK) or read
 * again for the name the main window shows (editing), and the main window is enabled again.
 */
#include "recipes/frmRezepte.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/datensteuerung.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "platform/ui/ereignisse.h"
#include "recipes/frmNeuRezept.h"
#include "recipes/frmÄndRez.h"
#include "recipes/rezepte.h"
#include "recipes/ui/settexts_recipes.h"
#include "texts/meldungen_recipes.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

frmRezepte::frmRezepte()
{
    setObjectName("frmRezepte");
    lbRezeptname = fnc_Label(this, "lbRezeptname", QStringLiteral("Rezeptauswahl"));
    cmbRezeptname = fnc_Liste(this, "cmbRezeptname");
    fnc_EditierbareListe(cmbRezeptname);
    lbToleranz = fnc_Label(this, "lbToleranz", QStringLiteral("Spezifikation:"));
    lbRezTol = fnc_Label(this, "lbRezTol", QString());
    laInfo = fnc_Label(this, "laInfo", QString());
    const SchrittGitter g = fnc_SchrittGitter(this, "DBGridRez", QStringLiteral("Messart"));
    DBGridRez = g.gitter;
    DataRez = g.daten;
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    pbNeuRezept = fnc_Knopf(this, "pbNeuRezept", QStringLiteral("Neues &Rezept"));
    pbÄndRez = fnc_Knopf(this, "pbÄndRez", QStringLiteral("Rezept &ändern"));
    pbDelete = fnc_Knopf(this, "pbDelete", QStringLiteral("Rezept &löschen"));
    setCancelButton(pbexit);

    auto* v = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    kopf->addWidget(lbRezeptname, 0, 0);
    kopf->addWidget(cmbRezeptname, 0, 1);
    kopf->addWidget(lbToleranz, 1, 0);
    kopf->addWidget(lbRezTol, 1, 1);
    kopf->setColumnStretch(1, 1);
    v->addLayout(kopf);
    v->addWidget(DBGridRez, 1);
    v->addWidget(laInfo);
    auto* h = new QHBoxLayout;
    for (auto* b : {pbOK, pbexit, pbNeuRezept, pbÄndRez, pbDelete})
        h->addWidget(b);
    v->addLayout(h);
    setMinimumSize(560, 420);

    // Every change of the text decides what is offered; a typed name is also
    // shown (a pick shows through its click).
    connect(cmbRezeptname, &QComboBox::editTextChanged, this, [this] { knöpfe(); });
    // textEdited fires only for typing, not for setEditText, so filling the list or listenText
    // never starts a lookup here.
    connect(cmbRezeptname->lineEdit(), &QLineEdit::textEdited, this, [this] { cmbRezeptname_Change(); });
    connect(cmbRezeptname, &QComboBox::activated, this, [this] { cmbRezeptname_Click(); });
    // Enter in the box only moves focus to an enabled OK; it does not press it.
    Ereignisse::an(cmbRezeptname)->keyPress = [this](QKeyEvent* k) {
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && pbOK->isEnabled())
            pbOK->setFocus();
    };
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
    connect(pbNeuRezept, &QPushButton::clicked, this, [this] { pbNeuRezept_Click(); });
    connect(pbÄndRez, &QPushButton::clicked, this, [this] { pbÄndRez_Click(); });
    connect(pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
}

void frmRezepte::Form_Load()
{
    try {
        // The main window stays disabled until Form_Unload enables it again.
        fnc_Desktop().fensterFreigeben(false);
        fnc_SetTexts_frmRezepte();
        // Any nonzero gRezeptAuswahl means choosing mode.
        mAuswahl = gRezeptAuswahl != 0;
        mOK = false;
        // Snapshot of the globals that every show overwrites, used by Form_Unload to restore them.
        mMerk = {gRezeptID, gToleranzID, gRezeptToleranz, gMessverfahren};
        // In choosing mode the edit buttons are hidden, not only disabled.
        for (auto* b : {pbÄndRez, pbNeuRezept, pbDelete})
            b->setVisible(!mAuswahl);
        // With nothing shown yet, knöpfe disables OK, change and delete.
        mGezeigt.clear();
        mGezeigtID = 0;
        knöpfe();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1014"), e);
    }
}

void frmRezepte::Form_Activate()
{
    try {
        fnc_FillCmbRezeptname();
        // After a change, pbÄndRez_Click has left the edited recipe's name here, so the list shows
        // it again once it is active again.
        if (!gRezNameVorwahl.isEmpty()) {
            listenText(gRezNameVorwahl);
            if (!cmbRezeptname->currentText().isEmpty()) {
                gRezNameVorwahl.clear();
                cmbRezeptname_Click();
            }
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1013"), e);
    }
}

void frmRezepte::Form_Unload(bool&)
{
    // Choosing closed without OK: the globals return to their values from Form_Load.
    if (mAuswahl && !mOK) {
        // Closed without OK: the test keeps the recipe it had.
        gRezeptID = mMerk.rezeptID;
        gToleranzID = mMerk.toleranzID;
        gRezeptToleranz = mMerk.toleranz;
        gMessverfahren = mMerk.messverfahren;
    } else if (!mAuswahl) {
        // The editor's shows moved the globals: the test's recipe is the one
        // the main window names, read anew (its tolerance may have changed);
        // a recipe that is gone (or cannot be shown) leaves the box.
        const QString name = fnc_Desktop().text(DesktopFeld::txtRezept);
        if (!name.isEmpty() && gDatenbank) {
            std::optional<RezeptKopf> k;
            try {
                // A lookup error is reported and then handled like a recipe that is gone: k stays
                // empty and the main window's field is cleared.
                k = fnc_RezeptKopf(*gDatenbank, name);
            } catch (const AppError& e) {
                fnc_Fehlermeldung(QStringLiteral("1015"), e);
            }
            if (k) {
                gRezeptID = k->rezeptID;
                gToleranzID = k->toleranzID;
                gRezeptToleranz = k->bezeichnung;
                gMessverfahren = k->messverfahren;
            } else {
                fnc_Desktop().setText(DesktopFeld::txtRezept, QString());
                gRezeptID = 0;
                gToleranzID = 0;
                gRezeptToleranz.clear();
                gMessverfahren.clear();
            }
        } else {
            gRezeptID = mMerk.rezeptID;
            gToleranzID = mMerk.toleranzID;
            gRezeptToleranz = mMerk.toleranz;
            gMessverfahren = mMerk.messverfahren;
        }
        // In edit mode this always runs on closing; in choosing mode only OK runs it.
        fnc_Desktop().befehleNachAuswahl();
    }
    fnc_Desktop().fensterFreigeben(true);
}

// OK, change and delete only while the shown recipe is the one the list names.
void frmRezepte::knöpfe()
{
    const bool an = fnc_ListeBietetAn(cmbRezeptname->currentText(), mGezeigt);
    pbOK->setEnabled(an);
    pbÄndRez->setEnabled(an);
    pbDelete->setEnabled(an);
}

void frmRezepte::listenText(const QString& text)
{
    cmbRezeptname->setEditText(text);
}

void frmRezepte::fnc_FillCmbRezeptname()
{
    try {
        fnc_ListeLeeren(cmbRezeptname);
        QStringList namen = fnc_RezeptNamen(*gDatenbank);
        const int n = int(namen.size());
        const MeldungZeile& anzahl = meldungsZeile(MeldungRezepte::Rezeptanzahl);
        // The count line comes from the message table in the language meldungsSprache picks, and
        // is written whatever the language.
        laInfo->setText(meldungsText(anzahl, meldungsSprache(anzahl, gSprache), {QString::number(n)}));
        std::sort(namen.begin(), namen.end(),
                  [](const QString& a, const QString& b) { return deutscherVergleich(a, b) < 0; });
        fnc_ListeAnhängen(cmbRezeptname, namen);
        // A single recipe is shown automatically, so its grid gets a caption even when it has no
        // steps, and errors are reported as 1015.
        if (n == 1) {
            listenText(namen.front());
            fnc_ShowRezept(true);
            pbOK->setFocus();
        }
        // The refill may have changed the box text, so the buttons are decided again.
        knöpfe();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1016"), e);
    }
}

bool frmRezepte::fnc_ShowRezept(bool automatisch)
{
    try {
        // The lookup uses the box text; mGezeigt then takes the stored name k->name.
        const std::optional<RezeptKopf> k = fnc_RezeptKopf(*gDatenbank, cmbRezeptname->currentText());
        if (!k)
            throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz."));
        gRezeptID = k->rezeptID;
        gToleranzID = k->toleranzID;
        gRezeptToleranz = k->bezeichnung;
        gMessverfahren = k->messverfahren;
        lbRezTol->setText(k->bezeichnung);
        mGezeigt = k->name;
        mGezeigtID = k->rezeptID;
        knöpfe();
        fnc_SchrittQuelle(*DataRez, fnc_SchrittAbfrage(QStringLiteral("Rezepte"), k->rezeptID, gSprache));
        // Example: picking a recipe with no steps loads an empty grid but leaves its enabled state
        // and caption as they were.
        if (automatisch || DataRez->RecordCount() > 0) {
            DBGridRez->setEnabled(true);
            DBGridRez->setCaption(k->name);
        }
        return true;
    } catch (const AppError& e) {
        // Nothing of another recipe may stay offered under this name.
        mGezeigt.clear();
        knöpfe();
        // The error number tells an automatic show (1015) from a pick or typed name (1012).
        fnc_Fehlermeldung(automatisch ? QStringLiteral("1015") : QStringLiteral("1012"), e);
        return false;
    }
}

void frmRezepte::cmbRezeptname_Change()
{
    try {
        const QString text = cmbRezeptname->currentText();
        // A typed name is shown as a click shows it; a name that is no recipe
        // offers nothing.
        if (!text.isEmpty() && deutscherVergleich(text, mGezeigt) != 0
            && fnc_RezeptNameVorhanden(*gDatenbank, text))
            fnc_ShowRezept(false);
        knöpfe();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1011"), e);
    }
}

void frmRezepte::cmbRezeptname_Click()
{
    // An empty pick shows nothing and only decides the buttons again.
    if (cmbRezeptname->currentText().isEmpty()) {
        knöpfe();
        return;
    }
    fnc_ShowRezept(false);
}

void frmRezepte::pbok_Click()
{
    try {
        // In choosing mode OK clears gRezeptAuswahl, sets mOK so Form_Unload keeps the globals,
        // and writes the shown name into the main window's recipe field.
        if (mAuswahl) {
            gRezeptAuswahl = 0;
            mOK = true;
            fnc_Desktop().setText(DesktopFeld::txtRezept, mGezeigt);
            fnc_Desktop().befehleNachAuswahl();
        }
        Unload();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1019"), e);
    }
}

void frmRezepte::pbexit_Click() { Unload(); }

void frmRezepte::pbNeuRezept_Click()
{
    // Marks the new-recipe window as opened from this list.
    gVomDesktop = 0;
    form<frmNeuRezept>().Show();
}

void frmRezepte::pbÄndRez_Click()
{
    try {
        // The list stays disabled while the change window is open; that window's Form_Unload
        // enables it again.
        setEnabled(false);
        // The buffer is filled from the shown recipe's ID before the change window opens, and that
        // window reads its name and tolerance from this list's controls.
        fnc_PufferFüllen(*gDatenbank, mGezeigtID);
        gRezeptID = mGezeigtID;
        auto& änd = form<frmÄndRez>();
        änd.Show();
        const MeldungZeile& titel = meldungsZeile(MeldungRezepte::ÄnderungTitel);
        änd.setWindowTitle(meldungsText(titel, meldungsSprache(titel, gSprache), {mGezeigt}));
        gRezNameVorwahl = mGezeigt;
    } catch (const AppError& e) {
        // Once the change window has loaded, its own unload re-enables the list, so it is done
        // here only otherwise.
        if (!istGeladen<frmÄndRez>())
            setEnabled(true);
        fnc_Fehlermeldung(QStringLiteral("1017"), e);
    }
}

void frmRezepte::pbDelete_Click()
{
    try {
        const QString name = mGezeigt;
        const int32_t id = mGezeigtID;
        // Name and ID are taken before the question; only Yes deletes the recipe and empties the
        // grid.
        if (fnc_Meldung(MeldungRezepte::RezeptLöschenFrage, name) == mb::Yes) {
            fnc_RezeptLöschen(*gDatenbank, id);
            fnc_SchrittQuelle(*DataRez, {});
            mGezeigt.clear();
            mGezeigtID = 0;
        }
        // After either answer the box, tolerance and caption are cleared and the list is refilled,
        // so nothing stays offered; a single remaining recipe is shown at once.
        listenText(QString());
        lbRezTol->clear();
        DBGridRez->setCaption(QString());
        knöpfe();
        fnc_FillCmbRezeptname();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1018"), e);
    }
}
