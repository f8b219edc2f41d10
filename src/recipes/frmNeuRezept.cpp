/*
 * Creates a new final-inspection recipe in two phases inside one window. In the header phase the
 * user gives a name and a tolerance; fnc_SaveRezName checks both, stores the header, sets
 * gRezeptID, swaps the boxes for labels and unlocks the step fields. From then on schrittPhase()
 * is true, because it reads the read-only state of txtDrehzahl. In the step phase each step is
 * typed field by field, checked when a field loses focus and again on save, written to the
 * recipe's step table and shown in DBGrid1, whose data source fnc_GridNeu reloads after each
 * write. The window that opened this one is disabled on load and enabled again on unload.
 */
#include "recipes/frmNeuRezept.h"
#include "kernel/language.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/datensteuerung.h"
#include "platform/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "platform/ui/ereignisse.h"
#include "recipes/frmRezeptKopie.h"
#include "recipes/frmRezepte.h"
#include "recipes/rezepte.h"
#include "recipes/ui/settexts_recipes.h"
#include "texts/meldungen_recipes.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Both the main Return key and the keypad Enter key count as Enter.
bool istEnter(QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }
// Reads a step number from a label's text through Val and CInt; lbStepCount holds the number of
// the step being edited.
int schrittNummer(const QLabel* l) { return CInt(Val(l->text())); }
// Error form used when filling the tolerance list: a German and an English prefix and title, where
// most other handlers pass a bare code.
const FehlerForm kNR01{QStringLiteral("Fehler NR01- "), QStringLiteral("!! Achtung Fehler !!"),
                       QStringLiteral("ERROR NR01 - "), QStringLiteral(" !! Attention !!")};
// Shared by inserting and deleting a step, so both report under 1023E.
const FehlerForm k1023E{QStringLiteral("Fehler 1023E - "), QStringLiteral("!! Achtung Fehler !!"),
                        QStringLiteral("ERROR 1023E - "), QStringLiteral(" !! Attention !!")};
}  // namespace

frmNeuRezept::frmNeuRezept()
{
    setObjectName("frmNeuRezept");
    lbRezName = fnc_Label(this, "lbRezName", QStringLiteral("Rezeptname"));
    txtRezName = fnc_Feld(this, "txtRezName");
    lbRezSaved = fnc_Label(this, "lbRezSaved", QString());
    lbToleranz = fnc_Label(this, "lbToleranz", QStringLiteral("Spezifikation"));
    cmbToleranz = fnc_Liste(this, "cmbToleranz");
    fnc_EditierbareListe(cmbToleranz);
    lbToleranzSave = fnc_Label(this, "lbToleranzSave", QString());
    pbRezSave = fnc_Knopf(this, "pbRezSave", QStringLiteral("Ü&bernehmen"));
    pbKopie = fnc_Knopf(this, "pbKopie", QStringLiteral("Rezept &kopieren"));
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    laInfo = fnc_Label(this, "laInfo", QString());
    Frame1 = new QGroupBox(QStringLiteral("Prüfschritt"), this);
    Frame1->setObjectName("Frame1");
    lbPrSchritt = fnc_Label(Frame1, "lbPrSchritt", QStringLiteral("Nummer"));
    lbStepCount = fnc_Label(Frame1, "lbStepCount", QString());
    lbDrehzahl = fnc_Label(Frame1, "lbDrehzahl", QStringLiteral("Drehzahl"));
    txtDrehzahl = fnc_Feld(Frame1, "txtDrehzahl");
    Label1 = fnc_Label(Frame1, "Label1", QStringLiteral("1/min"));
    lbLeistung = fnc_Label(Frame1, "lbLeistung", QStringLiteral("Leistung"));
    txtLeistung = fnc_Feld(Frame1, "txtLeistung");
    Label2 = fnc_Label(Frame1, "Label2", QStringLiteral("W"));
    lbPrArt = fnc_Label(Frame1, "lbPrArt", QStringLiteral("Prüfart"));
    cmbPrArt = fnc_Liste(Frame1, "cmbPrArt");
    fnc_EditierbareListe(cmbPrArt);
    pbSave = fnc_Knopf(Frame1, "pbSave", QStringLiteral("&Speichern"));
    pbAddNew = fnc_Knopf(Frame1, "pbAddNew", QStringLiteral("Ne&u"));
    pbEinfuegen = fnc_Knopf(Frame1, "pbEinfuegen", QStringLiteral("E&infügen"));
    pbLoeschen = fnc_Knopf(Frame1, "pbLoeschen", QStringLiteral("&Löschen"));
    pbFirst = fnc_Knopf(Frame1, "pbFirst", QStringLiteral("zum &Ersten"));
    pbPrevious = fnc_Knopf(Frame1, "pbPrevious", QStringLiteral("zum &Vorherigen"));
    pbNext = fnc_Knopf(Frame1, "pbNext", QStringLiteral("zum &Nächsten"));
    pbLast = fnc_Knopf(Frame1, "pbLast", QStringLiteral("zum &Letzten"));
    // fnc_SchrittGitter gives the grid together with its data control; dataRez is the record set
    // that navigation, zeigeZeile and fnc_ShowPrüfschritt move through.
    const SchrittGitter g = fnc_SchrittGitter(this, "DBGrid1", QStringLiteral("Messart"));
    DBGrid1 = g.gitter;
    dataRez = g.daten;
    setCancelButton(pbexit);

    auto* f = new QGridLayout(Frame1);
    f->addWidget(lbPrSchritt, 0, 0);
    f->addWidget(lbStepCount, 0, 1);
    f->addWidget(lbDrehzahl, 1, 0);
    f->addWidget(txtDrehzahl, 1, 1);
    f->addWidget(Label1, 1, 2);
    f->addWidget(lbLeistung, 2, 0);
    f->addWidget(txtLeistung, 2, 1);
    f->addWidget(Label2, 2, 2);
    f->addWidget(lbPrArt, 3, 0);
    f->addWidget(cmbPrArt, 3, 1, 1, 2);
    auto* fk = new QGridLayout;
    QPushButton* fknöpfe[] = {pbSave, pbAddNew, pbEinfuegen, pbLoeschen, pbFirst, pbPrevious, pbNext, pbLast};
    // Two rows of four: i / 4 picks the row and i % 4 the column, so pbFirst (i = 4) lands at row
    // 1, column 0.
    for (int i = 0; i < 8; ++i)
        fk->addWidget(fknöpfe[i], i / 4, i % 4);
    f->addLayout(fk, 4, 0, 1, 3);
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    // The stored name and tolerance take the places of the boxes.
    kopf->addWidget(lbRezName, 0, 0);
    kopf->addWidget(txtRezName, 0, 1);
    kopf->addWidget(lbRezSaved, 0, 1);
    kopf->addWidget(lbToleranz, 1, 0);
    kopf->addWidget(cmbToleranz, 1, 1);
    kopf->addWidget(lbToleranzSave, 1, 1);
    kopf->addWidget(pbRezSave, 0, 2);
    kopf->addWidget(pbKopie, 1, 2);
    kopf->setColumnStretch(1, 1);
    v->addLayout(kopf);
    v->addWidget(Frame1);
    v->addWidget(DBGrid1, 1);
    v->addWidget(laInfo);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbOK);
    h->addWidget(pbexit);
    v->addLayout(h);
    setMinimumSize(620, 560);

    // Design state: the step controls are inert until the header is stored.
    // The labels of the stored header are shown only then: lying over the
    // boxes before, they would take every click meant for them.
    lbRezSaved->setVisible(false);
    lbToleranzSave->setVisible(false);
    pbRezSave->setEnabled(false);
    pbKopie->setEnabled(false);
    // The read-only state of Drehzahl is the phase flag: schrittPhase() reads it, and only
    // fnc_SaveRezName lifts it.
    schritteSperren(true);
    // All eight step buttons start off; fnc_SpeichernFreigeben, fnc_ShowPrüfschritt,
    // fnc_NavigationFreigeben and pbLoeschen_Click switch them on later.
    for (auto* b : fknöpfe)
        b->setEnabled(false);

    connect(txtRezName, &QLineEdit::textChanged, this, [this] { txtRezName_Change(); });
    connect(cmbToleranz, &QComboBox::activated, this, [this] { cmbToleranz_Click(); });
    // Only Return and Enter call the header handlers; other keys are ignored here.
    Ereignisse::an(txtRezName)->keyPress = [this](QKeyEvent* k) {
        if (istEnter(k))
            txtRezName_KeyPress();
    };
    Ereignisse::an(cmbToleranz)->keyPress = [this](QKeyEvent* k) {
        if (istEnter(k))
            cmbToleranz_KeyPress();
    };
    connect(pbRezSave, &QPushButton::clicked, this, [this] { pbRezSave_Click(); });
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
    connect(pbKopie, &QPushButton::clicked, this, [this] { pbKopie_Click(); });

    // Printable keys other than Enter are recorded for cmbPrArt_Change, which maps the letter to a
    // kind of test; keys without text, such as arrows, are not recorded.
    Ereignisse::an(cmbPrArt)->keyPress = [this](QKeyEvent* k) {
        if (!k->text().isEmpty() && !istEnter(k))
            cmbPrArt_KeyPress(k->text().at(0));
    };
    connect(cmbPrArt, &QComboBox::editTextChanged, this, [this] { cmbPrArt_Change(); });
    connect(cmbPrArt, &QComboBox::activated, this, [this] { cmbPrArt_Click(); });
    auto* d = Ereignisse::an(txtDrehzahl);
    d->lostFocus = [this] { txtDrehzahl_LostFocus(); };
    // Enter moves focus along Drehzahl, Leistung, Prüfart; leaving a field fires its lost-focus
    // check, so each value is checked as the user moves on.
    d->keyPress = [this](QKeyEvent* k) {
        if (istEnter(k))
            txtLeistung->setFocus();
    };
    auto* l = Ereignisse::an(txtLeistung);
    l->lostFocus = [this] { txtLeistung_LostFocus(); };
    l->keyPress = [this](QKeyEvent* k) {
        if (istEnter(k))
            cmbPrArt->setFocus();
    };
    connect(pbSave, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(pbAddNew, &QPushButton::clicked, this, [this] { fnc_NextPrüfschritt(); });
    connect(pbEinfuegen, &QPushButton::clicked, this, [this] { pbEinfuegen_Click(); });
    connect(pbLoeschen, &QPushButton::clicked, this, [this] { pbLoeschen_Click(); });
    connect(pbFirst, &QPushButton::clicked, this, [this] { pbFirst_Click(); });
    connect(pbPrevious, &QPushButton::clicked, this, [this] { pbPrevious_Click(); });
    connect(pbNext, &QPushButton::clicked, this, [this] { pbNext_Click(); });
    connect(pbLast, &QPushButton::clicked, this, [this] { pbLast_Click(); });
    // A row change in the grid loads that step into the fields without switching on Neu.
    DBGrid1->beiZeilenwechsel = [this] { DBGrid1_Click(); };
}

// Locks or unlocks the three step fields together; the header fields are not touched.
void frmNeuRezept::schritteSperren(bool gesperrt)
{
    txtDrehzahl->setReadOnly(gesperrt);
    txtLeistung->setReadOnly(gesperrt);
    cmbPrArt->setEnabled(!gesperrt);
}

// True once the header is stored, since only fnc_SaveRezName makes txtDrehzahl writable.
bool frmNeuRezept::schrittPhase() const { return !txtDrehzahl->isReadOnly(); }

void frmNeuRezept::info(const char* de, const char* en)
{
    // Hints appear only when a language is set; tr2 gets both texts.
    if (sprachGesetzt())
        laInfo->setText(tr2(de, en));
}

// ---- Load, activation, unload ---------------------------------------------------------------

void frmNeuRezept::Form_Load()
{
    // Texts are set and the tolerance list is filled before the window is used.
    fnc_SetTexts_frmNeuRezept();
    fnc_Fill_CmbToleranz();
    // The caller is locked while this window is open: the desktop windows when opened from there,
    // else frmRezepte if it is loaded; Form_Unload undoes exactly this choice.
    if (gVomDesktop == kWahr)
        fnc_Desktop().fensterFreigeben(false);
    else if (istGeladen<frmRezepte>())
        form<frmRezepte>().setEnabled(false);
    info("Bitte geben Sie einen Rezeptnamen ein und wählen Sie eine Spezifikation.",
         "Please enter a recipe name and choose a specification.");
    mTaste.clear();
    // mGetippt starts raised with no key yet; cmbPrArt_Change also needs a non-empty mTaste, so
    // nothing is applied until a key comes.
    mGetippt = kWahr;
}

void frmNeuRezept::Form_Activate()
{
    try {
        // Before the header is stored, activation only returns focus to the name.
        if (!schrittPhase()) {
            txtRezName->setFocus();
            return;
        }
        // Back from the copy window.
        fnc_NavigationFreigeben();
        // Every activation in the step phase, such as coming back from the copy window that
        // pbKopie_Click opened with this window disabled, enables navigation, drops the typed-key
        // flag and shows the first step.
        mGetippt = kFalsch;
        pbFirst_Click();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3039"), e);
    }
}

void frmNeuRezept::Form_Unload(bool&)
{
    if (gVomDesktop == kWahr)
        fnc_Desktop().fensterFreigeben(true);
    else if (istGeladen<frmRezepte>())
        form<frmRezepte>().setEnabled(true);
}

// ---- Header phase ---------------------------------------------------------------------------

void frmNeuRezept::fnc_Fill_CmbToleranz()
{
    try {
        // The list is rebuilt from the tolerance names in the database; an error is reported with
        // kNR01.
        fnc_ListeLeeren(cmbToleranz);
        fnc_ListeAnhängen(cmbToleranz, fnc_ToleranzNamen(*gDatenbank));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(kNR01, e);
    }
}

void frmNeuRezept::txtRezName_Change()
{
    // Save is offered only with both a name and a tolerance; a tolerance typed but not picked from
    // the list does not call this, since only name edits and list activation are connected.
    pbRezSave->setEnabled(!txtRezName->text().isEmpty() && !cmbToleranz->currentText().isEmpty());
}

void frmNeuRezept::cmbToleranz_Click() { txtRezName_Change(); }

void frmNeuRezept::txtRezName_KeyPress()
{
    // Enter on the name saves when ready, else moves on to pick a tolerance.
    if (pbRezSave->isEnabled())
        fnc_SaveRezName();
    else
        cmbToleranz->setFocus();
}

void frmNeuRezept::cmbToleranz_KeyPress()
{
    if (pbRezSave->isEnabled())
        fnc_SaveRezName();
}

void frmNeuRezept::pbRezSave_Click() { fnc_SaveRezName(); }

bool frmNeuRezept::fnc_CheckRezName()
{
    try {
        // True means the name is taken and has been reported; false means free, and also comes
        // after a query error reported under 1041.
        if (!fnc_RezeptNameVorhanden(*gDatenbank, txtRezName->text()))
            return false;
        fnc_Meldung(MeldungRezepte::RezNameVorhanden);
        return true;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1041"), e);
        return false;
    }
}

void frmNeuRezept::fnc_SaveRezName()
{
    try {
        const QString t = cmbToleranz->currentText();
        const QString n = txtRezName->text();
        // The name is looked up before the emptiness test, so an empty name is queried too; each
        // of the three cases empties the name and puts focus back on it.
        const bool vorhanden = fnc_CheckRezName();
        if (n.isEmpty() || t.isEmpty() || vorhanden) {
            txtRezName->clear();
            txtRezName->setFocus();
            return;
        }
        // A header is never stored with a tolerance that does not exist.
        const std::optional<int32_t> tolID = fnc_ToleranzIDVon(*gDatenbank, t);
        // An unknown tolerance keeps the name and leaves focus on the tolerance box.
        if (!tolID) {
            fnc_Meldung(MeldungRezepte::ToleranzUnbekannt);
            cmbToleranz->setFocus();
            return;
        }
        // Declining the question empties both header boxes and starts over at the name.
        if (fnc_Meldung(MeldungRezepte::RezNameSpeichernFrage) != mb::Yes) {
            cmbToleranz->setEditText(QString());
            txtRezName->clear();
            txtRezName->setFocus();
            return;
        }
        // gRezeptID then names the new recipe for every later step write, grid query and, on
        // Cancel, deletion.
        gRezeptID = fnc_RezeptKopfEinfügen(*gDatenbank, n, *tolID);
        mRezName = n;
        DBGrid1->setCaption(n);
        // The boxes are hidden and the labels in the same grid cells are shown, so the header
        // cannot be edited again.
        txtRezName->setVisible(false);
        lbRezSaved->setText(n);
        lbRezSaved->setVisible(true);
        cmbToleranz->setVisible(false);
        lbToleranzSave->setText(t);
        lbToleranzSave->setVisible(true);
        // Step numbering begins at 1 and the step fields unlock; the step buttons stay off until
        // the fields are filled.
        mSchrittNr = 1;
        lbStepCount->setText(QStringLiteral("1"));
        schritteSperren(false);
        pbRezSave->setVisible(false);
        // Copying is offered only now, with a header but no saved step; a save or insert turns it
        // off, and only this method turns it on.
        pbKopie->setEnabled(true);
        txtDrehzahl->setFocus();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1030"), e);
    }
}

void frmNeuRezept::pbok_Click()
{
    // gRezNameVorwahl gets the new name only when a header was stored; OK before that leaves it as
    // it was.
    if (schrittPhase())
        gRezNameVorwahl = mRezName;
    Unload();
}

int frmNeuRezept::fnc_AskDiscardRezept()
{
    // Unless gSprache is 1 or 2, no question is shown and 0 comes back, which pbexit_Click
    // compares to mb::Yes.
    if (gSprache != 1 && gSprache != 2)
        return 0;
    return fnc_Meldung(MeldungRezepte::RezeptVerwerfenFrage);
}

bool frmNeuRezept::fnc_IsPrüfschrittEmpty() const
{
    // True only when all three step fields are empty; a shown, unchanged stored step counts as not
    // empty.
    return txtDrehzahl->text().isEmpty() && txtLeistung->text().isEmpty() && cmbPrArt->currentText().isEmpty();
}

void frmNeuRezept::pbexit_Click()
{
    // Before the header is stored nothing is in the database, so Cancel closes at once.
    if (!schrittPhase()) {
        Unload();
        return;
    }
    try {
        // The highest stored step number tells whether the recipe has steps; 0 means none.
        const bool mitSchritten = fnc_HöchsterSchritt(*gDatenbank, SchrittTabelle::Rezepte, gRezeptID) > 0;
        const bool leer = fnc_IsPrüfschrittEmpty();
        // The question is shown only when fnc_NeuAbbruchFragt asks for it for this pair; otherwise
        // the && skips it and ja stays false.
        const bool ja = fnc_NeuAbbruchFragt(mitSchritten, leer) && fnc_AskDiscardRezept() == mb::Yes;
        // fnc_NeuAbbruch turns the three facts into one decision; outcomes other than the two
        // handled below just close the window and keep the stored recipe.
        const NeuAbbruch was = fnc_NeuAbbruch(mitSchritten, leer, ja);
        if (was == NeuAbbruch::RezeptLöschen)
            fnc_RezeptLöschen(*gDatenbank, gRezeptID);
        // The step on screen is checked and written without moving on to a next step; a failed
        // check or write returns with the window open, and only success refreshes frmRezepte (when
        // not opened from the desktop) and hands the name on.
        if (was == NeuAbbruch::SchrittSpeichern) {
            // Keep the recipe and save the step on screen.
            if (!fnc_CheckPrüfschritt())
                return;
            if (!schrittSpeichern(false))
                return;
            if (gVomDesktop == kFalsch)
                fnc_RefreshRezepte();
            gRezNameVorwahl = mRezName;
        }
        Unload();
    } catch (const AppError& e) {
        // Nothing was removed (one transaction): the window stays open, so
        // the recipe is not left half deleted behind a closed window. Cancel
        // has a code of its own, next to the window's others.
        fnc_Fehlermeldung(QStringLiteral("1043"), e);
    }
}

void frmNeuRezept::fnc_RefreshRezepte()
{
    try {
        // Nothing to refresh when the recipe list window is not loaded.
        if (!istGeladen<frmRezepte>())
            return;
        auto& liste = form<frmRezepte>();
        QStringList namen = fnc_RezeptNamen(*gDatenbank);
        // Names are sorted with deutscherVergleich, a three-way compare whose sign gives the
        // order.
        std::sort(namen.begin(), namen.end(),
                  [](const QString& a, const QString& b) { return deutscherVergleich(a, b) < 0; });
        fnc_ListeLeeren(liste.cmbRezeptname);
        fnc_ListeAnhängen(liste.cmbRezeptname, namen);
        // The list shows the new recipe, and its grid is pointed at that recipe's steps.
        liste.cmbRezeptname->setEditText(mRezName);
        liste.DBGridRez->setEnabled(true);
        fnc_SchrittQuelle(*liste.DataRez, fnc_SchrittAbfrage(QStringLiteral("Rezepte"), gRezeptID, gSprache));
        liste.DBGridRez->setCaption(mRezName);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1037"), e);
    }
}

// ---- Step phase -----------------------------------------------------------------------------

void frmNeuRezept::cmbPrArt_KeyPress(QChar c)
{
    // Only the first character is kept, upper-cased, so 'm' becomes 'M'.
    mTaste = QString(c).toUpper();
    mGetippt = kWahr;
}

void frmNeuRezept::cmbPrArt_Change()
{
    // Only a typed key is applied: the flag raised at load with no key yet
    // would otherwise empty the first kind picked from the list.
    if (mGetippt == kWahr && !mTaste.isEmpty()) {
        // fnc_PrüfartTaste maps the key to a kind's text for the language; a null string means no
        // mapping and leaves the box as typed, while an empty one beeps and clears the box.
        const QString text = fnc_PrüfartTaste(mTaste, gSprache);
        if (!text.isNull()) {
            // The flag drops before setEditText because that call fires editTextChanged and
            // re-enters this handler, which then only runs fnc_SpeichernFreigeben.
            mGetippt = kFalsch;
            if (text.isEmpty() && !mTaste.isEmpty())
                QApplication::beep();
            cmbPrArt->setEditText(text);
            mPrüfart = fnc_PrüfartAusText(text);
        }
        // The key and the flag are used up either way, so the next edit without a key press is
        // taken as it is.
        mTaste.clear();
        mGetippt = kFalsch;
    }
    fnc_SpeichernFreigeben();
}

void frmNeuRezept::cmbPrArt_Click()
{
    const QString t = cmbPrArt->currentText();
    // A picked text that maps to kind 0 leaves mPrüfart unchanged, unless the text is empty, in
    // which case mPrüfart takes the empty text's value.
    if (t.isEmpty() || fnc_PrüfartAusText(t) != 0)
        mPrüfart = fnc_PrüfartAusText(t);
    fnc_SpeichernFreigeben();
}

void frmNeuRezept::txtDrehzahl_LostFocus()
{
    try {
        // The text goes through fnc_OhneGruppenpunkte first, even when the check below is skipped.
        txtDrehzahl->setText(fnc_OhneGruppenpunkte(txtDrehzahl->text()));
        // After navigiere shows a stored step it raises mNavigiert; the next focus loss skips the
        // check once and lowers the flag.
        if (mNavigiert == kWahr) {
            mNavigiert = kFalsch;
            return;
        }
        const Feldbefund b = fnc_DrehzahlBefund(txtDrehzahl->text(), SchrittFenster::NeuRezept);
        // An empty field gives no message here; missing values are reported by
        // fnc_CheckPrüfschritt at save.
        if (b == Feldbefund::Leer)
            return;
        // A value that is not a number and one out of range have their own messages; in both cases
        // the field is emptied and keeps focus.
        if (b != Feldbefund::Gut) {
            fnc_Meldung(b == Feldbefund::KeineZahl ? MeldungRezepte::NeuDrehzahlKeineZahl
                                                   : MeldungRezepte::NeuDrehzahlBereich);
            txtDrehzahl->clear();
            txtDrehzahl->setFocus();
            return;
        }
        fnc_SpeichernFreigeben();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1039"), e);
    }
}

void frmNeuRezept::txtLeistung_LostFocus()
{
    try {
        // Unlike Drehzahl, an empty Leistung returns before cleaning, and no navigation flag is
        // checked.
        if (txtLeistung->text().isEmpty())
            return;
        txtLeistung->setText(fnc_OhneGruppenpunkte(txtLeistung->text()));
        const Feldbefund b = fnc_LeistungBefund(txtLeistung->text(), SchrittFenster::NeuRezept);
        if (b != Feldbefund::Gut) {
            fnc_Meldung(b == Feldbefund::KeineZahl ? MeldungRezepte::NeuLeistungKeineZahl
                                                   : MeldungRezepte::NeuLeistungBereich);
            txtLeistung->clear();
            txtLeistung->setFocus();
            return;
        }
        fnc_SpeichernFreigeben();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1040"), e);
    }
}

void frmNeuRezept::fnc_SpeichernFreigeben()
{
    // Guards the header phase, when the step fields are locked.
    if (!schrittPhase())
        return;
    // Save is only switched on here, never off; fnc_NextPrüfschritt and pbLoeschen_Click switch it
    // off.
    if (!cmbPrArt->currentText().isEmpty() && !txtLeistung->text().isEmpty() && !txtDrehzahl->text().isEmpty()) {
        pbSave->setEnabled(true);
        pbSave->setFocus();
        info("Sie können den Prüfschritt speichern!", "You can save the test step!");
    }
}

bool frmNeuRezept::fnc_CheckPrüfschritt()
{
    try {
        // fnc_SchrittPrüfen checks all three texts at once and gives one finding; each bad finding
        // shows its message and puts focus on the field concerned.
        const SchrittPrüfung p = fnc_SchrittPrüfen(
            {txtDrehzahl->text(), txtLeistung->text(), cmbPrArt->currentText()}, SchrittFenster::NeuRezept, gSprache);
        switch (p.befund) {
        case SchrittBefund::Gut:
            return true;
        case SchrittBefund::Unvollständig:
            // p.fehlend is passed into the message.
            fnc_Meldung(MeldungRezepte::NeuUnvollständig, p.fehlend);
            return false;
        case SchrittBefund::DrehzahlKeineZahl:
        case SchrittBefund::DrehzahlBereich:
            fnc_Meldung(p.befund == SchrittBefund::DrehzahlKeineZahl ? MeldungRezepte::NeuDrehzahlKeineZahl
                                                                      : MeldungRezepte::NeuDrehzahlBereich);
            txtDrehzahl->setFocus();
            return false;
        case SchrittBefund::LeistungKeineZahl:
        case SchrittBefund::LeistungBereich:
            fnc_Meldung(p.befund == SchrittBefund::LeistungKeineZahl ? MeldungRezepte::NeuLeistungKeineZahl
                                                                      : MeldungRezepte::NeuLeistungBereich);
            txtLeistung->setFocus();
            return false;
        // A torque finding sends focus to Drehzahl.
        case SchrittBefund::Drehmoment:
            fnc_Meldung(MeldungRezepte::Drehmoment);
            txtDrehzahl->setFocus();
            return false;
        }
        // Reached for any finding not listed above, which counts as failed.
        return false;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1024"), e);
        return false;
    }
}

bool frmNeuRezept::fnc_ExistsPrüfschritt()
{
    // The number comes from lbStepCount, so this asks about the step shown, not the grid's current
    // row.
    return fnc_SchrittVorhanden(*gDatenbank, SchrittTabelle::Rezepte, gRezeptID, schrittNummer(lbStepCount));
}

// Writes the checked step on screen; true when written.
bool frmNeuRezept::schrittSpeichern(bool nächster)
{
    // The texts are parsed again only for their numbers; no finding is tested here, so callers run
    // fnc_CheckPrüfschritt first.
    const SchrittPrüfung p = fnc_SchrittPrüfen({txtDrehzahl->text(), txtLeistung->text(), cmbPrArt->currentText()},
                                               SchrittFenster::NeuRezept, gSprache);
    const Schritt s{schrittNummer(lbStepCount), p.drehzahl, p.leistung, fnc_PrüfartAusText(cmbPrArt->currentText())};
    bool neu = false;
    bool vorhanden = false;
    try {
        // Looked up first only to choose the error code of the write.
        vorhanden = fnc_ExistsPrüfschritt();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1034"), e);
        return false;
    }
    try {
        neu = fnc_SchrittSpeichern(*gDatenbank, SchrittTabelle::Rezepte, gRezeptID, s);
    } catch (const AppError& e) {
        // The update reports as 1035, the insert as 1036.
        fnc_Fehlermeldung(vorhanden ? QStringLiteral("1035") : QStringLiteral("1036"), e);
        return false;
    }
    // Only a newly added step moves on to the next number; updating a stored step stays on it.
    if (neu && nächster)
        fnc_NextPrüfschritt();
    return true;
}

void frmNeuRezept::pbSave_Click()
{
    try {
        if (!fnc_CheckPrüfschritt())
            return;
        // The number before saving tells afterwards whether fnc_NextPrüfschritt moved on.
        const int nr = schrittNummer(lbStepCount);
        if (!schrittSpeichern(true))
            return;
        pbKopie->setEnabled(false);
        txtDrehzahl->setFocus();
        fnc_GridNeu();
        // Example: updating step 3 keeps lbStepCount at 3, so row 3 is shown; adding step 4 moves
        // the label to 5, so 0 puts the grid on no row, matching the emptied fields.
        zeigeZeile(nr == schrittNummer(lbStepCount) ? nr : 0);
        fnc_NavigationFreigeben();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1033"), e);
    }
}

// Makes step k the grid's current row (k - 1 rows on from the first); 0: none.
void frmNeuRezept::zeigeZeile(int k)
{
    if (dataRez->RecordCount() == 0)
        return;
    dataRez->MoveFirst();
    if (k == 0)
        dataRez->Move(dataRez->RecordCount());
    else
        dataRez->Move(k - 1);
}

void frmNeuRezept::fnc_NextPrüfschritt()
{
    try {
        // The next number is one past the highest stored: steps 1 to 4 give 5, no steps give 1.
        mSchrittNr = fnc_HöchsterSchritt(*gDatenbank, SchrittTabelle::Rezepte, gRezeptID) + 1;
        lbStepCount->setText(QString::number(mSchrittNr));
        txtDrehzahl->clear();
        txtLeistung->clear();
        cmbPrArt->setEditText(QString());
        txtDrehzahl->setFocus();
        // These stay off until the fields are filled or a stored step is shown again.
        for (auto* b : {pbAddNew, pbEinfuegen, pbLoeschen, pbSave})
            b->setEnabled(false);
        info("Geben Sie bitte die Daten für den neuen Prüfschritt ein!", "Please enter data for the actual test step!");
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1032"), e);
    }
}

void frmNeuRezept::pbEinfuegen_Click()
{
    try {
        // The inserted step takes the number shown in lbStepCount.
        const int k = CInt(Val(lbStepCount->text()));
        // The step inserted passes the checks of a save.
        if (!fnc_CheckPrüfschritt())
            return;
        // Parsed again for the numbers, which the check does not return.
        const SchrittPrüfung p = fnc_SchrittPrüfen(
            {txtDrehzahl->text(), txtLeistung->text(), cmbPrArt->currentText()}, SchrittFenster::NeuRezept, gSprache);
        mPrüfart = fnc_PrüfartAusText(cmbPrArt->currentText());
        fnc_SchrittEinfügen(*gDatenbank, SchrittTabelle::Rezepte, gRezeptID, {k, p.drehzahl, p.leistung, mPrüfart});
        pbKopie->setEnabled(false);
        fnc_GridNeu();
        // The grid goes to row k, then the fields show that row's stored values.
        zeigeZeile(k);
        fnc_ShowPrüfschritt();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(k1023E, e);
    }
}

void frmNeuRezept::pbLoeschen_Click()
{
    try {
        const int k = CInt(Val(lbStepCount->text()));
        // The returned number decides what follows: at most 1 empties the fields and leaves only
        // Neu on; equal to k goes to the last row; otherwise row k is shown.
        const int höchster = fnc_SchrittLöschen(*gDatenbank, SchrittTabelle::Rezepte, gRezeptID, k);
        fnc_GridNeu();
        if (höchster <= 1) {
            txtDrehzahl->clear();
            txtLeistung->clear();
            cmbPrArt->setEditText(QString());
            for (auto* b : {pbEinfuegen, pbLoeschen, pbSave})
                b->setEnabled(false);
            pbAddNew->setEnabled(true);
            return;
        }
        if (k == höchster)
            dataRez->MoveLast();
        else
            zeigeZeile(k);
        fnc_ShowPrüfschritt();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(k1023E, e);
    }
}

void frmNeuRezept::fnc_ShowPrüfschritt(bool auswahl)
{
    try {
        // Does nothing when no row is current, for example after zeigeZeile(0) moved past the last
        // row, so the fields keep their contents.
        if (dataRez->RecordCount() == 0 || dataRez->EOF_() || dataRez->BOF())
            return;
        lbStepCount->setText(dataRez->field(QStringLiteral("Prüfschritt")).toString());
        txtDrehzahl->setText(fnc_SchrittZahlText(dataRez->field(QStringLiteral("Drehzahl"))));
        txtLeistung->setText(fnc_SchrittZahlText(dataRez->field(QStringLiteral("Leistung"))));
        cmbPrArt->setEditText(dataRez->field(QStringLiteral("Messart")).toString());
        // A grid selection does not switch Neu on; the move buttons and a delete do.
        if (!auswahl)
            pbAddNew->setEnabled(true);
        pbEinfuegen->setEnabled(true);
        pbLoeschen->setEnabled(true);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1025"), e);
    }
}

void frmNeuRezept::DBGrid1_Click() { fnc_ShowPrüfschritt(true); }

namespace {
// Shared by the four move buttons: runs the move, shows the row, raises mNavigiert before focusing
// Drehzahl so its next focus loss skips the check, and reports failures under the button's code.
template <class F>
void navigiere(frmNeuRezept& w, const char* code, F bewegen)
{
    try {
        bewegen();
        w.fnc_ShowPrüfschritt();
        w.mNavigiert = kWahr;
        w.txtDrehzahl->setFocus();
        if (sprachGesetzt())
            w.laInfo->setText(tr2("Sie können die Daten für diesen Prüfschritt ändern!",
                                  "It is possible to change data for this test step!"));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QString::fromUtf8(code), e);
    }
}
}  // namespace

void frmNeuRezept::pbFirst_Click()
{
    navigiere(*this, "1026", [this] {
        if (dataRez->RecordCount() > 0)
            dataRez->MoveFirst();
    });
}

void frmNeuRezept::pbLast_Click()
{
    navigiere(*this, "1027", [this] {
        if (dataRez->RecordCount() > 0)
            dataRez->MoveLast();
    });
}

void frmNeuRezept::pbNext_Click()
{
    navigiere(*this, "1028", [this] {
        if (dataRez->RecordCount() == 0)
            return;
        // Moving past the end goes back to the last row with a beep, so a row stays current.
        if (!dataRez->EOF_())
            dataRez->MoveNext();
        if (dataRez->EOF_()) {
            dataRez->MoveLast();
            QApplication::beep();
        }
    });
}

void frmNeuRezept::pbPrevious_Click()
{
    navigiere(*this, "1029", [this] {
        if (dataRez->RecordCount() == 0)
            return;
        if (!dataRez->BOF())
            dataRez->MovePrevious();
        // Moving before the start goes back to the first row with a beep, so a row stays current.
        if (dataRez->BOF()) {
            dataRez->MoveFirst();
            QApplication::beep();
        }
    });
}

void frmNeuRezept::fnc_NavigationFreigeben()
{
    try {
        // The buttons are only switched on, and only when the grid has rows; nothing here switches
        // them off.
        if (dataRez->RecordCount() > 0)
            for (auto* b : {pbFirst, pbLast, pbNext, pbPrevious})
                b->setEnabled(true);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1031"), e);
    }
}

void frmNeuRezept::pbKopie_Click()
{
    try {
        // This window is disabled while the copy window is open; on the next activation
        // Form_Activate shows the first step.
        form<frmRezeptKopie>().Show();
        setEnabled(false);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("9016"), e);
    }
}

void frmNeuRezept::fnc_GridNeu()
{
    // Reloads the grid from the step query for gRezeptID in the current language; called after
    // each write so the grid and the row moves see the change.
    fnc_SchrittQuelle(*dataRez, fnc_SchrittAbfrage(QStringLiteral("Rezepte"), gRezeptID, gSprache));
}
