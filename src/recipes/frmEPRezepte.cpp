/*
 * Runs the final-inspection recipe list: a name box filled from the database, the chosen recipe's
 * tolerance class, and its steps in a grid, with buttons for new, change and delete. Choosing or
 * typing a name looks up the recipe header, stores its ID and class in gEPRezeptID and
 * gRezeptToleranz for the change window to read, and points the grid at that recipe's steps. OK,
 * change and delete stay disabled through drei until a name resolves. Loading disables the caller
 * through the enable hook, and unloading re-enables it and then runs the hand-back hook.
 */
#include "recipes/frmEPRezepte.h"
#include "kernel/language.h"
#include "kernel/errorreport.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/datensteuerung.h"
#include "platform/messages.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "recipes/ep_rezepte.h"
#include "recipes/frmEPNeuRezept.h"
#include "recipes/frmEPÄndRez.h"
#include "recipes/ui/settexts_recipes.h"
#include "texts/meldungen_eprezepte.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Sends a caught error to the shared error report under this window's code, e.g. "ER_5".
void epFehler(const char* code, const AppError& e)
{
    fnc_Fehlermeldung(QString::fromUtf8(code), e);
}
// Every database access in this file goes through here, so a closed connection becomes an AppError
// that the calling handler reports under its own code.
Datenbank& db()
{
    if (!gDatenbank)
        throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
    return *gDatenbank;
}
}  // namespace

// A function-local static, so the program has exactly one hook. It stays empty until the
// final-inspection window assigns it, which is why each caller tests it first: calling an empty
// std::function throws std::bad_function_call.
std::function<void(bool)>& fnc_EPRezepteAufruferFreigeben()
{
    static std::function<void(bool)> f;
    return f;
}

// The same single-hook pattern, for the hand-back that Form_Unload runs last.
std::function<void()>& fnc_EPRezepteAbschluss()
{
    static std::function<void()> f;
    return f;
}

frmEPRezepte::frmEPRezepte()
{
    setObjectName(QStringLiteral("frmEPRezepte"));
    setWindowTitle(QStringLiteral("Rezepteditor"));
    lbRezeptname = fnc_Label(this, "lbRezeptname", QStringLiteral("Rezeptauswahl"));
    cmbRezeptname = fnc_Liste(this, "cmbRezeptname");
    fnc_EditierbareListe(cmbRezeptname);
    lbToleranz = fnc_Label(this, "lbToleranz", QStringLiteral("Toleranz:"));
    lbRezTol = fnc_Label(this, "lbRezTol", QString());
    laInfo = fnc_Label(this, "laInfo", QString());
    // The grid and its data control are built together by one helper, so this list and the change
    // window show steps in the same layout.
    const SchrittGitter g = fnc_EPSchrittGitter(this, "DBGridRez");
    DBGridRez = g.gitter;
    DataRez = g.daten;
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    pbNeuRezept = fnc_Knopf(this, "pbNeuRezept", QStringLiteral("Neues &Rezept"));
    pbÄndRez = fnc_Knopf(this, "pbÄndRez", QStringLiteral("Rezept än&dern"));
    pbDelete = fnc_Knopf(this, "pbDelete", QStringLiteral("Rezept lö&schen"));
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
    setMinimumSize(620, 420);

    // editTextChanged fires on every typed character and on any unblocked setEditText, which
    // drives the search. activated fires only when an entry is picked from the list.
    connect(cmbRezeptname, &QComboBox::editTextChanged, this, [this] { cmbRezeptname_Change(); });
    connect(cmbRezeptname, &QComboBox::activated, this, [this] { cmbRezeptname_Click(); });
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
    connect(pbNeuRezept, &QPushButton::clicked, this, [this] { pbNeuRezept_Click(); });
    connect(pbÄndRez, &QPushButton::clicked, this, [this] { pbÄndRez_Click(); });
    connect(pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    // Starts with OK, change and delete disabled. Only a name that resolves to a recipe turns them
    // on.
    drei(false);
}

// Switches only the three buttons that need a chosen recipe; the new-recipe button is never
// touched here.
void frmEPRezepte::drei(bool an)
{
    for (QPushButton* b : {pbDelete, pbÄndRez, pbOK})
        b->setEnabled(an);
}

// Used when no recipe is chosen: the grid is rebound to the step query with the bound value -1 and
// its caption is cleared.
void frmEPRezepte::leeresGitter()
{
    DataRez->setDatenbank(gDatenbank);
    DataRez->setRecordSource(fnc_EPSchrittSQL(true), {-1});
    DataRez->Refresh();
    DBGridRez->setCaption(QString());
}

void frmEPRezepte::Form_Load()
{
    try {
        // Disables the calling window while the list is open. The call is skipped when no hook is
        // set.
        if (fnc_EPRezepteAufruferFreigeben())
            fnc_EPRezepteAufruferFreigeben()(false);
        fnc_SetTexts_frmEPRezepte();
    } catch (const AppError& e) {
        epFehler("ER_5", e);
    }
}

void frmEPRezepte::Form_Activate()
{
    try {
        lbRezTol->clear();
        fnc_FillCmbRezeptname();
        // gRezNameVorwahl is set by pbÄndRez_Click, so coming back from the change window selects
        // the edited recipe again. The preset is cleared only if the box took the text, and the
        // early return keeps the grid that this selection showed.
        if (!gRezNameVorwahl.isEmpty()) {
            cmbRezeptname->setEditText(gRezNameVorwahl);
            if (!cmbRezeptname->currentText().isEmpty()) {
                gRezNameVorwahl.clear();
                cmbRezeptname_Click();
            }
            return;
        }
        // No recipe to show again: the grid is empty and change and delete
        // wait for a name to be picked (the only recipe's name included).
        leeresGitter();
        pbÄndRez->setEnabled(false);
        pbDelete->setEnabled(false);
    } catch (const AppError& e) {
        epFehler("ER_4", e);
    }
}

void frmEPRezepte::fnc_FillCmbRezeptname()
{
    try {
        // Clearing the box and disabling the buttons first means a failed lookup cannot leave an
        // old name with its buttons still enabled.
        fnc_ListeLeeren(cmbRezeptname);
        drei(false);
        QStringList namen = fnc_EPRezeptNamen(db());
        const MeldungZeile& anzahl = meldungsZeile(MeldungEPRezepte::Rezeptanzahl);
        // The count is taken from the unsorted list; for example, 7 names put "7" into the
        // message, in the language chosen for gSprache.
        laInfo->setText(meldungsText(anzahl, meldungsSprache(anzahl, gSprache), {QString::number(namen.size())}));
        // Names are ordered with deutscherVergleich rather than by code point.
        std::sort(namen.begin(), namen.end(),
                  [](const QString& a, const QString& b) { return deutscherVergleich(a, b) < 0; });
        fnc_ListeAnhängen(cmbRezeptname, namen);
        // With exactly one recipe it is shown at once. The setEditText here is not blocked, so the
        // search handler also runs and can enable OK through drei(true); focus moves to OK only if
        // that happened.
        if (namen.size() == 1) {
            cmbRezeptname->setEditText(namen[0]);
            fnc_ShowRezept(namen[0]);
            if (pbOK->isEnabled())
                pbOK->setFocus();
        }
    } catch (const AppError& e) {
        epFehler("ER_7", e);
    }
}

// Loads the named recipe's header, and a name with no header is reported as ER_6. On success it
// publishes the ID and class, binds the grid to the steps and enables change and delete, but it
// leaves OK as it is.
void frmEPRezepte::fnc_ShowRezept(const QString& name)
{
    try {
        const auto k = fnc_EPRezeptKopf(db(), name);
        if (!k)
            throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz."));
        gEPRezeptID = k->rezeptID;
        gRezeptToleranz = k->toleranz;
        lbRezTol->setText(k->toleranz);
        fnc_EPSchrittQuelle(*DataRez, k->rezeptID, false);
        DBGridRez->setCaption(name);
        pbDelete->setEnabled(true);
        pbÄndRez->setEnabled(true);
    } catch (const AppError& e) {
        epFehler("ER_6", e);
    }
}

// Search while typing: a text that names one stored recipe (as a pattern, or
// its name in any letter case) becomes that name and shows it, so change and
// delete always act on the recipe the box names.
void frmEPRezepte::cmbRezeptname_Change()
{
    try {
        const QString text = cmbRezeptname->currentText();
        // Empty text skips the database search and counts as no match.
        const QStringList treffer = text.isEmpty() ? QStringList() : fnc_EPRezeptSuche(db(), text);
        if (treffer.isEmpty()) {
            drei(false);
            return;
        }
        if (treffer.size() == 1) {
            if (treffer[0] != text) {
                // The blocker keeps setEditText from running this handler again. For example,
                // typing "abc" when "ABC" is stored replaces the text with "ABC" once.
                const QSignalBlocker b(cmbRezeptname);
                cmbRezeptname->setEditText(treffer[0]);
            }
            fnc_ShowRezept(treffer[0]);
        }
        drei(true);
    } catch (const AppError& e) {
        epFehler("ER_2", e);
    }
}

// Unlike the search, this looks up the exact text with fnc_EPRezeptKopf and reports a miss as
// ER_3. The grid is enabled and captioned only when the recipe has steps.
void frmEPRezepte::cmbRezeptname_Click()
{
    try {
        const QString text = cmbRezeptname->currentText();
        if (text.isEmpty()) {
            drei(false);
            return;
        }
        const auto k = fnc_EPRezeptKopf(db(), text);
        if (!k)
            throw AppError(fehler::kKeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz."));
        gEPRezeptID = k->rezeptID;
        lbRezTol->setText(k->toleranz);
        gRezeptToleranz = k->toleranz;
        drei(true);
        fnc_EPSchrittQuelle(*DataRez, k->rezeptID, false);
        if (DataRez->RecordCount() > 0) {
            DBGridRez->setEnabled(true);
            DBGridRez->setCaption(text);
        }
    } catch (const AppError& e) {
        epFehler("ER_3", e);
    }
}

// OK and Abbrechen both just unload. The hooks run in Form_Unload either way.
void frmEPRezepte::pbok_Click() { Unload(); }
void frmEPRezepte::pbexit_Click() { Unload(); }

void frmEPRezepte::pbNeuRezept_Click()
{
    gVomDesktop = kFalsch;
    form<frmEPNeuRezept>().Show();
}

void frmEPRezepte::pbÄndRez_Click()
{
    try {
        // The recipe the box names, nothing else.
        const QString name = cmbRezeptname->currentText();
        const auto k = fnc_EPRezeptKopf(db(), name);
        // A name with no recipe behind it does nothing and shows no message.
        if (!k)
            return;
        gEPRezeptID = k->rezeptID;
        lbRezTol->setText(k->toleranz);
        gRezeptToleranz = k->toleranz;
        // The copy first: this window is disabled only once the change window can open.
        fnc_EPPufferFüllen(db(), k->rezeptID);
        setEnabled(false);
        frmEPÄndRez& ä = form<frmEPÄndRez>();
        ä.Show();
        const MeldungZeile& titel = meldungsZeile(MeldungEPRezepte::ÄnderungTitel);
        ä.setWindowTitle(meldungsText(titel, meldungsSprache(titel, gSprache), {name}));
        // Remembered so that Form_Activate selects this recipe again when the list becomes active
        // after the change window.
        gRezNameVorwahl = name;
    } catch (const AppError& e) {
        // The error may come after setEnabled(false), so the list is enabled again instead of
        // being left disabled.
        setEnabled(true);
        epFehler("ER_9", e);
    }
}

void frmEPRezepte::pbDelete_Click()
{
    try {
        const QString name = cmbRezeptname->currentText();
        int antwort = mb::No;
        // When no language is set, no question is asked and the answer stays No: nothing is
        // deleted, but the box is still cleared and refilled.
        if (sprachGesetzt())
            antwort = fnc_Meldung(MeldungEPRezepte::LöschenFrage, name);
        if (antwort == mb::Yes) {
            // The recipe the question names, nothing else.
            if (const auto k = fnc_EPRezeptKopf(db(), name)) {
                fnc_EPRezeptLöschen(db(), k->rezeptID);
                DataRez->Refresh();
            }
        }
        {
            // Blocked so that clearing the text does not run the search handler.
            const QSignalBlocker b(cmbRezeptname);
            cmbRezeptname->setEditText(QString());
        }
        drei(false);
        lbRezTol->clear();
        DBGridRez->setCaption(QString());
        // Refilling shows the last recipe again when only one remains.
        fnc_FillCmbRezeptname();
    } catch (const AppError& e) {
        epFehler("ER_10", e);
    }
}

// Enables the caller again, then runs the hand-back. Each hook runs only if it has been set.
void frmEPRezepte::Form_Unload(bool&)
{
    if (fnc_EPRezepteAufruferFreigeben())
        fnc_EPRezepteAufruferFreigeben()(true);
    if (fnc_EPRezepteAbschluss())
        fnc_EPRezepteAbschluss()();
}
