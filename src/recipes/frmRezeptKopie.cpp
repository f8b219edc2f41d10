/*
 * Fills the new recipe with the steps of another recipe chosen from an editable list. On
 * activation the list is filled, and a name preselected in gRezNameVorwahl is put into the box and
 * shown, then cleared. Picking a name shows that recipe's tolerance and steps in the grid and
 * records its ID in mQuelleID, the source of the copy. OK copies the steps from mQuelleID into
 * gRezeptID and, if any were copied, switches the new-recipe window from copying to adding steps.
 * Closing in any way re-enables the new-recipe window and refreshes its grid.
 */
#include "recipes/frmRezeptKopie.h"
#include "kernel/language.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/datensteuerung.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "recipes/frmNeuRezept.h"
#include "recipes/rezepte.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

frmRezeptKopie::frmRezeptKopie()
{
    setObjectName("frmRezeptKopie");
    setWindowTitle(QStringLiteral("Rezept kopieren"));
    lbRezeptname = fnc_Label(this, "lbRezeptname", QStringLiteral("Rezeptauswahl"));
    cmbRezeptname = fnc_Liste(this, "cmbRezeptname");
    fnc_EditierbareListe(cmbRezeptname);
    lbToleranz = fnc_Label(this, "lbToleranz", QStringLiteral("Grenzabweichung:"));
    lbRezTol = fnc_Label(this, "lbRezTol", QString());
    laInfo = fnc_Label(this, "laInfo", QString());
    const SchrittGitter g = fnc_SchrittGitter(this, "DBGridRez", QStringLiteral("Messart"));
    DBGridRez = g.gitter;
    DataRez = g.daten;
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    setCancelButton(pbexit);
    // Fixed German column headers in both languages.
    const char* köpfe[] = {"Prüfschritt", "Drehzahl in 1/min", "Leistung in W", "Prüfart"};
    for (int i = 0; i < 4; ++i)
        DBGridRez->setSpaltenkopf(i, QString::fromUtf8(köpfe[i]));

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
    h->addStretch();
    h->addWidget(pbOK);
    h->addWidget(pbexit);
    v->addLayout(h);
    setMinimumSize(520, 400);

    // Only the activated signal shows a recipe; this window reacts to no typing in the box.
    connect(cmbRezeptname, &QComboBox::activated, this, [this] { cmbRezeptname_Click(); });
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
}

void frmRezeptKopie::Form_Activate()
{
    try {
        fnc_FillCmbRezeptname();
        // Without a preselection, activation only refills the list.
        if (gRezNameVorwahl.isEmpty())
            return;
        cmbRezeptname->setEditText(gRezNameVorwahl);
        // The preselection is cleared only once the box holds it, so a later activation tries it
        // again.
        if (!cmbRezeptname->currentText().isEmpty()) {
            gRezNameVorwahl.clear();
            cmbRezeptname_Click();
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1013"), e);
    }
}

void frmRezeptKopie::Form_Unload(bool&)
{
    // With the new-recipe window already closed, there is nothing to re-enable or refresh.
    if (!istGeladen<frmNeuRezept>())
        return;
    auto& neu = form<frmNeuRezept>();
    neu.setEnabled(true);
    try {
        neu.fnc_GridNeu();
    } catch (const AppError&) {
        // The new-recipe window shows its steps when a step is saved.
    }
}

void frmRezeptKopie::fnc_FillCmbRezeptname()
{
    try {
        fnc_ListeLeeren(cmbRezeptname);
        QStringList namen = fnc_RezeptNamen(*gDatenbank);
        const int n = int(namen.size());
        // The count line is written only once a language has been chosen.
        if (sprachGesetzt())
            laInfo->setText(tr2("Rezeptanzahl: ", "Number Of Recipes: ") + QString::number(n));
        // Names are sorted with deutscherVergleich, not kept in the order the database gives.
        std::sort(namen.begin(), namen.end(),
                  [](const QString& a, const QString& b) { return deutscherVergleich(a, b) < 0; });
        fnc_ListeAnhängen(cmbRezeptname, namen);
        // With exactly one recipe it is chosen at once and focus goes to OK, so Enter copies it.
        if (n == 1) {
            cmbRezeptname->setEditText(namen.front());
            fnc_ShowRezept(namen.front());
            pbOK->setFocus();
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1016"), e);
    }
}

void frmRezeptKopie::fnc_ShowRezept(const QString& titel)
{
    try {
        // The recipe is looked up by the box text; titel only becomes the grid's caption. A name
        // with no recipe is reported as error 1015.
        const auto k = fnc_RezeptKopf(*gDatenbank, cmbRezeptname->currentText());
        if (!k)
            throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz."));
        // Besides showing the grid, this overwrites the global recipe, tolerance ID and tolerance
        // name with the looked-up recipe.
        gRezeptID = k->rezeptID;
        gToleranzID = k->toleranzID;
        gRezeptToleranz = k->bezeichnung;
        lbRezTol->setText(k->bezeichnung);
        // The last query argument here is true, while a click passes gSprache == 1.
        fnc_SchrittQuelle(*DataRez, fnc_SchrittAbfrage(QStringLiteral("Rezepte"), k->rezeptID, gSprache,
                                                       QStringLiteral("Messart"), true));
        mQuelleID = k->rezeptID;
        DBGridRez->setCaption(titel);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1015"), e);
    }
}

void frmRezeptKopie::cmbRezeptname_Click()
{
    try {
        const QString name = cmbRezeptname->currentText();
        // An empty box changes nothing: the grid and mQuelleID keep the recipe shown before.
        if (name.isEmpty())
            return;
        const auto k = fnc_RezeptKopf(*gDatenbank, name);
        if (!k)
            throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz."));
        lbRezTol->setText(k->bezeichnung);
        fnc_SchrittQuelle(*DataRez, fnc_SchrittAbfrage(QStringLiteral("Rezepte"), k->rezeptID, gSprache,
                                                       QStringLiteral("Messart"), gSprache == 1));
        // mQuelleID is set before the row check, so a recipe with no steps is still the copy
        // source, though the grid's caption and enabled state stay as they were.
        mQuelleID = k->rezeptID;
        if (DataRez->RecordCount() == 0)
            return;
        DBGridRez->setEnabled(true);
        DBGridRez->setCaption(name);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1012"), e);
    }
}

void frmRezeptKopie::pbok_Click()
{
    try {
        // Before any recipe has been shown, OK reports error 12008 and the window stays open,
        // because the throw skips Unload.
        if (mQuelleID == 0)
            throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Kein Rezept gewählt."));
        // All steps or none, with the source's numbers.
        const int n = fnc_SchritteKopieren(*gDatenbank, mQuelleID, gRezeptID);
        // A copy of zero steps leaves the new-recipe window's buttons as they were; the window
        // closes either way.
        if (n > 0 && istGeladen<frmNeuRezept>()) {
            auto& neu = form<frmNeuRezept>();
            neu.pbAddNew->setEnabled(true);
            neu.pbKopie->setEnabled(false);
        }
        Unload();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 12008 - "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("Error 12008 - "), QStringLiteral("!! Attention !!")},
                          e);
    }
}

void frmRezeptKopie::pbexit_Click() { Unload(); }
