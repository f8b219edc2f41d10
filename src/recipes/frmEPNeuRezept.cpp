/*
 * Creates a final-inspection recipe in two phases. In the header phase the step fields are
 * read-only; the user enters a name and a class, and fnc_SaveRezName inserts the header, sets
 * gEPRezeptID and makes the step fields editable. In the step phase, lbStepCount holds the number
 * of the step being edited. Lost-focus handlers check each field, fnc_CheckPrüfschritt checks them
 * again before pbSave writes the step to EP_Rezepte, and the grid source dataRez is reloaded so
 * the navigation buttons can show saved steps. While this window is loaded, the recipe list window
 * is disabled; closing discards the recipe or keeps the step on screen.
 */
#include "recipes/frmEPNeuRezept.h"
#include "devices/modcom.h"
#include "kernel/language.h"
#include "kernel/errorreport.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/datensteuerung.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "platform/ui/ereignisse.h"
#include "recipes/ep_rezepte.h"
#include "recipes/frmEPRezepte.h"
#include "recipes/schritte.h"
#include "recipes/ui/settexts_recipes.h"
#include "texts/meldungen_eprezepte.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Prefixes the report with the handler's code, such as "ENR_9", so every catch below names where
// the error arose.
void epFehler(const char* code, const AppError& e) { fnc_Fehlermeldung(QString::fromUtf8(code), e); }
// Throws when no database is open, so each caller's catch reports the missing database instead of
// dereferencing null.
Datenbank& db()
{
    if (!gDatenbank)
        throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
    return *gDatenbank;
}
// Accepts both the main Return key and the keypad Enter key.
bool istEnter(QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }
}  // namespace

frmEPNeuRezept::frmEPNeuRezept()
{
    setObjectName(QStringLiteral("frmEPNeuRezept"));
    setWindowTitle(QStringLiteral("Neues Rezept hinzufügen"));
    lbRezName = fnc_Label(this, "lbRezName", QStringLiteral("Rezeptname"));
    txtRezName = fnc_Feld(this, "txtRezName");
    lbRezSaved = fnc_Label(this, "lbRezSaved", QString());
    lbToleranz = fnc_Label(this, "lbToleranz", QStringLiteral("Toleranz"));
    cmbToleranz = fnc_Liste(this, "cmbToleranz");
    fnc_EditierbareListe(cmbToleranz);
    fnc_ListeAnhängen(cmbToleranz, fnc_EPKlassen());
    lbToleranzSave = fnc_Label(this, "lbToleranzSave", QString());
    pbRezSave = fnc_Knopf(this, "pbRezSave", QStringLiteral("&Übernehmen"));
    pbRezSave->setEnabled(false);
    lbPrSchritt = fnc_Label(this, "lbPrSchritt", QStringLiteral("Prüfschritt"));
    lbStepCount = fnc_Label(this, "lbStepCount", QString());
    lbDrehzahl = fnc_Label(this, "lbDrehzahl", QStringLiteral("Drehzahl"));
    lbLeistung = fnc_Label(this, "lbLeistung", QStringLiteral("Leistung"));
    ibiSSCode = fnc_Label(this, "ibiSSCode", QStringLiteral("SSCode"));
    laMessSchritte = fnc_Label(this, "laMessSchritte", QStringLiteral("Anzahl der Messschritte"));
    txtDrehzahl = fnc_Feld(this, "txtDrehzahl");
    txtLeistung = fnc_Feld(this, "txtLeistung");
    txtSSCode = fnc_Feld(this, "txtSSCode");
    txtMessSchritte = fnc_Feld(this, "txtMessSchritte");
    // The read-only state of these fields is the phase flag tested by kopfPhase; fnc_SaveRezName
    // clears it.
    for (QLineEdit* t : {txtDrehzahl, txtLeistung, txtSSCode, txtMessSchritte})
        t->setReadOnly(true);
    pbSave = fnc_Knopf(this, "pbSave", QStringLiteral("&Speichern"));
    pbAddNew = fnc_Knopf(this, "pbAddNew", QStringLiteral("Neuer &Prüfschritt"));
    pbFirst = fnc_Knopf(this, "pbFirst", QStringLiteral("zum &Ersten"));
    pbPrevious = fnc_Knopf(this, "pbPrevious", QStringLiteral("zum &Vorherigen"));
    pbNext = fnc_Knopf(this, "pbNext", QStringLiteral("zum &Nächsten"));
    pbLast = fnc_Knopf(this, "pbLast", QStringLiteral("zum &Letzten"));
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    // Saving and navigating wait for a saved header and steps. pbAddNew stays hidden until a saved
    // step is shown.
    for (QPushButton* b : {pbSave, pbAddNew, pbFirst, pbPrevious, pbNext, pbLast})
        b->setEnabled(false);
    pbAddNew->hide();
    laInfo = fnc_Label(this, "laInfo", QString());
    // The grid and its data source come as a pair; dataRez is reloaded after every write.
    const SchrittGitter g = fnc_EPSchrittGitter(this, "DBGrid1");
    DBGrid1 = g.gitter;
    dataRez = g.daten;

    auto* v = new QVBoxLayout(this);
    auto* k = new QGridLayout;
    k->addWidget(lbRezName, 0, 0);
    k->addWidget(txtRezName, 0, 1);
    k->addWidget(lbRezSaved, 0, 2);
    k->addWidget(lbToleranz, 1, 0);
    k->addWidget(cmbToleranz, 1, 1);
    k->addWidget(lbToleranzSave, 1, 2);
    k->addWidget(pbRezSave, 1, 3);
    k->addWidget(lbPrSchritt, 2, 0);
    k->addWidget(lbStepCount, 2, 1);
    k->addWidget(lbDrehzahl, 3, 0);
    k->addWidget(txtDrehzahl, 3, 1);
    k->addWidget(lbLeistung, 4, 0);
    k->addWidget(txtLeistung, 4, 1);
    k->addWidget(ibiSSCode, 5, 0);
    k->addWidget(txtSSCode, 5, 1);
    k->addWidget(laMessSchritte, 6, 0);
    k->addWidget(txtMessSchritte, 6, 1);
    v->addLayout(k);
    auto* nav = new QHBoxLayout;
    for (auto* b : {pbSave, pbAddNew, pbFirst, pbPrevious, pbNext, pbLast})
        nav->addWidget(b);
    v->addLayout(nav);
    v->addWidget(DBGrid1, 1);
    v->addWidget(laInfo);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbOK);
    h->addWidget(pbexit);
    v->addLayout(h);
    setMinimumSize(640, 520);

    connect(txtRezName, &QLineEdit::textChanged, this, [this] { rezSaveFreigeben(); });
    // Enter saves when the name and the class are both set; otherwise it only moves focus on to
    // the class box.
    Ereignisse::an(txtRezName)->keyPress = [this](QKeyEvent* e) {
        if (!istEnter(e))
            return;
        if (pbRezSave->isEnabled())
            fnc_SaveRezName();
        else
            cmbToleranz->setFocus();
    };
    Ereignisse::an(cmbToleranz)->keyPress = [this](QKeyEvent* e) { cmbToleranz_KeyPress(e); };
    // Typed text is handled through mTaste, which the key handler has just set. Picking a class
    // from the list only re-evaluates the button.
    connect(cmbToleranz, &QComboBox::editTextChanged, this, [this] { cmbToleranz_Change(); });
    connect(cmbToleranz, &QComboBox::activated, this, [this] { rezSaveFreigeben(); });
    connect(pbRezSave, &QPushButton::clicked, this, [this] { fnc_SaveRezName(); });

    Ereignisse::an(txtDrehzahl)->keyPress = [this](QKeyEvent* e) {
        if (istEnter(e))
            txtLeistung->setFocus();
    };
    Ereignisse::an(txtDrehzahl)->lostFocus = [this] { txtDrehzahl_LostFocus(); };
    Ereignisse::an(txtLeistung)->keyPress = [this](QKeyEvent* e) { txtLeistung_KeyPress(e); };
    Ereignisse::an(txtLeistung)->lostFocus = [this] { txtLeistung_LostFocus(); };
    Ereignisse::an(txtSSCode)->keyPress = [this](QKeyEvent* e) {
        if (istEnter(e))
            txtMessSchritte->setFocus();
    };
    Ereignisse::an(txtMessSchritte)->keyPress = [this](QKeyEvent* e) {
        if (istEnter(e) && pbSave->isEnabled())
            pbSave->setFocus();
    };
    Ereignisse::an(txtMessSchritte)->lostFocus = [this] { txtMessSchritte_LostFocus(); };
    // Can only enable saving, never disable it; lost focus and fnc_CheckPrüfschritt still test the
    // value.
    connect(txtMessSchritte, &QLineEdit::textChanged, this, [this] {
        const QString t = txtMessSchritte->text();
        if (!t.isEmpty() && fnc_EPMessSchritteBefund(t) == EPBefund::Gut)
            pbSave->setEnabled(true);
    });

    // Pairs each button with its handler. The init-capture h2 = h2 copies the member pointer into
    // the lambda, because a structured binding cannot be captured directly before C++20.
    const std::pair<QPushButton*, void (frmEPNeuRezept::*)()> knöpfe[] = {
        {pbSave, &frmEPNeuRezept::pbSave_Click},       {pbAddNew, &frmEPNeuRezept::pbAddNew_Click},
        {pbFirst, &frmEPNeuRezept::pbFirst_Click},     {pbPrevious, &frmEPNeuRezept::pbPrevious_Click},
        {pbNext, &frmEPNeuRezept::pbNext_Click},       {pbLast, &frmEPNeuRezept::pbLast_Click},
        {pbOK, &frmEPNeuRezept::pbok_Click},           {pbexit, &frmEPNeuRezept::pbexit_Click}};
    for (const auto& [b, h2] : knöpfe)
        connect(b, &QPushButton::clicked, this, [this, h2 = h2] { (this->*h2)(); });
}

// True until fnc_SaveRezName has made the step fields editable.
bool frmEPNeuRezept::kopfPhase() const { return txtDrehzahl->isReadOnly(); }

void frmEPNeuRezept::Form_Load()
{
    // Blocks the list window while a new recipe is being made; Form_Unload enables it again.
    if (istGeladen<frmEPRezepte>())
        form<frmEPRezepte>().setEnabled(false);
    fnc_SetTexts_frmEPNeuRezept();
    laInfo->setText(QStringLiteral("Bitte geben Sie einen Rezeptnamen ein und wählen Sie eine Toleranz."));
    // Resets the key and navigation flags in case the window is loaded again.
    mTaste.clear();
    mNavigiert = false;
    laMessSchritte->show();
    txtMessSchritte->setEnabled(true);
    txtMessSchritte->show();
}

void frmEPNeuRezept::Form_Activate()
{
    // Puts focus on the name while the name can still be entered.
    if (txtRezName->isVisible() || kopfPhase())
        txtRezName->setFocus();
}

void frmEPNeuRezept::Form_Unload(bool&)
{
    // Re-enables the list window disabled in Form_Load. The unload flag is not used.
    if (istGeladen<frmEPRezepte>())
        form<frmEPRezepte>().setEnabled(true);
}

// ---- Name and class --------------------------------------------------------------------------

void frmEPNeuRezept::rezSaveFreigeben()
{
    // Both a name and a class text are needed before the header can be saved.
    pbRezSave->setEnabled(!cmbToleranz->currentText().isEmpty() && !txtRezName->text().isEmpty());
}

void frmEPNeuRezept::cmbToleranz_KeyPress(QKeyEvent* k)
{
    // Keeps the upper-cased key so that cmbToleranz_Change, which runs when the typed key alters
    // the text, can turn it into a class.
    mTaste = k->text().toUpper();
    if (istEnter(k) && pbRezSave->isEnabled())
        fnc_SaveRezName();
}

void frmEPNeuRezept::cmbToleranz_Change()
{
    // Example: typing "s" leaves mTaste "S" and replaces the text with "stationäre
    // Trainingsgeräte". Typing "x" disables the button. A change with no key stored returns at
    // once. mTaste is cleared first, so each key is applied only once.
    const QString klasse = fnc_EPKlassenTaste(mTaste);
    const bool taste = !mTaste.isEmpty();
    mTaste.clear();
    if (!taste)
        return;
    if (klasse.isNull()) {
        pbRezSave->setEnabled(false);
        return;
    }
    {
        // The blocker stops setEditText from running this handler again on its own change.
        const QSignalBlocker b(cmbToleranz);
        cmbToleranz->setEditText(klasse);
    }
    // Enabled even with an empty name; fnc_SaveRezName rejects an empty name later.
    pbRezSave->setEnabled(true);
}

bool frmEPNeuRezept::fnc_CheckRezName()
{
    try {
        // Returns true only for an existing name, after showing the message. An error is reported
        // and returns false, so the caller goes on as if the name were new.
        if (!::fnc_CheckRezName(db(), txtRezName->text()))
            return false;
        fnc_Meldung(MeldungEPRezepte::NameVorhanden);
        return true;
    } catch (const AppError& e) {
        epFehler("ENR_22", e);
        return false;
    }
}

void frmEPNeuRezept::fnc_SaveRezName()
{
    try {
        // The duplicate lookup runs first; a duplicate, empty name or empty class clears the name
        // and stays in the header phase.
        const bool vorhanden = fnc_CheckRezName();
        const QString name = txtRezName->text();
        const QString klasse = cmbToleranz->currentText();
        if (name.isEmpty() || klasse.isEmpty() || vorhanden) {
            txtRezName->clear();
            txtRezName->setFocus();
            return;
        }
        // Only the four classes: a recipe of another class could never store a step.
        if (!fnc_EPKlasseGültig(klasse)) {
            fnc_Meldung(MeldungEPRezepte::KlasseUngültig);
            cmbToleranz->setFocus();
            return;
        }
        int antwort = mb::No;
        // The question is asked only when a language is set. Otherwise the answer stays No, and
        // the form is cleared without saving anything.
        if (sprachGesetzt())
            antwort = fnc_Meldung(MeldungEPRezepte::NameSpeichernFrage);
        if (antwort != mb::Yes) {
            {
                const QSignalBlocker b(cmbToleranz);
                cmbToleranz->setEditText(QString());
            }
            txtRezName->clear();
            txtRezName->setFocus();
            return;
        }
        // From here on, every step statement and pbexit_Click's delete use this RezeptID.
        gEPRezeptID = fnc_EPRezeptKopfEinfügen(db(), name, klasse);
        DBGrid1->setCaption(name);
        txtRezName->hide();
        lbRezSaved->setText(name);
        cmbToleranz->hide();
        lbToleranzSave->setText(klasse);
        // The first step of a new recipe is number 1. The read-only fields become editable, which
        // ends the header phase.
        lbStepCount->setText(QStringLiteral("1"));
        for (QLineEdit* t : {txtDrehzahl, txtLeistung, txtSSCode, txtMessSchritte})
            t->setReadOnly(false);
        pbRezSave->hide();
        txtDrehzahl->setFocus();
    } catch (const AppError& e) {
        epFehler("ENR_9", e);
    }
}

// ---- Step fields -------------------------------------------------------------------------------

void frmEPNeuRezept::fnc_BuildSSCode(const QString& leistung)
{
    // Writes an empty code for a power text longer than three characters.
    txtSSCode->setText(::fnc_BuildSSCode(leistung));
}

void frmEPNeuRezept::txtDrehzahl_LostFocus()
{
    try {
        // Group points are removed before the check, so the check reads the text that will be
        // stored.
        txtDrehzahl->setText(fnc_OhneGruppenpunkte(txtDrehzahl->text()));
        // After a navigation button has put focus here, the next focus loss skips the check once,
        // so leaving a shown step raises no message.
        if (mNavigiert) {
            mNavigiert = false;
            return;
        }
        const EPBefund b = fnc_EPDrehzahlBefund(txtDrehzahl->text(), EPFenster::NeuRezept);
        // An empty field is left alone; fnc_CheckPrüfschritt reports it as missing when saving.
        if (b == EPBefund::Leer)
            return;
        if (b == EPBefund::Gut) {
            fnc_EnableSave();
            return;
        }
        fnc_Meldung(b == EPBefund::KeineZahl ? MeldungEPRezepte::DrehzahlKeineZahl : MeldungEPRezepte::DrehzahlBereich);
        txtDrehzahl->clear();
        txtDrehzahl->setFocus();
    } catch (const AppError& e) {
        epFehler("ENR_19", e);
    }
}

// Enter builds the code from the power as the check accepts it, so the code
// always matches the power stored.
void frmEPNeuRezept::txtLeistung_KeyPress(QKeyEvent* k)
{
    if (!istEnter(k))
        return;
    // Group points are removed before the check; a power that fails the check leaves the code
    // field unchanged.
    txtLeistung->setText(fnc_OhneGruppenpunkte(txtLeistung->text()));
    if (fnc_EPLeistungBefund(txtLeistung->text()) == EPBefund::Gut)
        fnc_BuildSSCode(txtLeistung->text());
    txtSSCode->setFocus();
    txtSSCode->selectAll();
}

void frmEPNeuRezept::txtLeistung_LostFocus()
{
    try {
        // An empty power is left for fnc_CheckPrüfschritt to report.
        if (txtLeistung->text().isEmpty())
            return;
        txtLeistung->setText(fnc_OhneGruppenpunkte(txtLeistung->text()));
        const EPBefund b = fnc_EPLeistungBefund(txtLeistung->text());
        if (b == EPBefund::Gut) {
            fnc_BuildSSCode(txtLeistung->text());
            fnc_EnableSave();
            return;
        }
        fnc_Meldung(b == EPBefund::KeineZahl ? MeldungEPRezepte::LeistungKeineZahl : MeldungEPRezepte::LeistungBereich);
        txtLeistung->clear();
        // The code is cleared with the rejected power, so no stale code stays on screen.
        txtSSCode->clear();
        txtLeistung->setFocus();
    } catch (const AppError& e) {
        epFehler("ENR_20", e);
    }
}

void frmEPNeuRezept::txtMessSchritte_LostFocus()
{
    try {
        // Unlike speed and power, this text keeps its group points.
        const QString t = txtMessSchritte->text();
        if (t.isEmpty())
            return;
        const EPBefund b = fnc_EPMessSchritteBefund(t);
        if (b == EPBefund::Gut) {
            fnc_EnableSave();
            return;
        }
        fnc_Meldung(b == EPBefund::KeineZahl ? MeldungEPRezepte::MessSchritteKeineZahl
                                             : MeldungEPRezepte::MessSchritteNull);
        txtMessSchritte->clear();
        txtMessSchritte->setFocus();
    } catch (const AppError& e) {
        epFehler("ENR_21", e);
    }
}

void frmEPNeuRezept::fnc_EnableSave()
{
    // Saving is offered only when all three numbers are filled in; the button is never disabled
    // here.
    if (!txtDrehzahl->text().isEmpty() && !txtLeistung->text().isEmpty() && !txtMessSchritte->text().isEmpty()) {
        pbSave->setEnabled(true);
        pbSave->setFocus();
        laInfo->setText(QStringLiteral("Sie könnenden Prüfschritt speichern!"));
    }
}

// ---- Saving a step ---------------------------------------------------------------------------------

bool frmEPNeuRezept::fnc_CheckPrüfschritt()
{
    try {
        const QString fehlt =
            fnc_EPFehlendeAngaben(txtDrehzahl->text(), txtLeistung->text(), txtMessSchritte->text(), gSprache);
        if (!fehlt.isEmpty()) {
            // The list of missing fields is shown only when a language is set, but the step is
            // refused in every case.
            if (sprachGesetzt())
                fnc_Meldung(MeldungEPRezepte::Unvollständig, fehlt);
            return false;
        }
        // Only values the field checks accept are stored, and the torque the rig can take.
        const QString n = fnc_OhneGruppenpunkte(txtDrehzahl->text()), p = fnc_OhneGruppenpunkte(txtLeistung->text());
        if (fnc_EPDrehzahlBefund(n, EPFenster::NeuRezept) != EPBefund::Gut) {
            fnc_Meldung(MeldungEPRezepte::DrehzahlBereich);
            txtDrehzahl->setFocus();
            return false;
        }
        if (fnc_EPLeistungBefund(p) != EPBefund::Gut) {
            fnc_Meldung(MeldungEPRezepte::LeistungBereich);
            txtLeistung->setFocus();
            return false;
        }
        if (fnc_EPMessSchritteBefund(txtMessSchritte->text()) != EPBefund::Gut) {
            fnc_Meldung(MeldungEPRezepte::MessSchritteNull);
            txtMessSchritte->setFocus();
            return false;
        }
        // Speed is 0 only if fnc_EPDrehzahlBefund failed above, so this limit is reached only with
        // a positive speed. Power 800 at speed 50 gives about 152.9 and is refused.
        if (!fnc_EPDrehmomentZulässig(n, p)) {
            fnc_Meldung(MeldungEPRezepte::Drehmoment);
            txtDrehzahl->setFocus();
            return false;
        }
        return true;
    } catch (const AppError& e) {
        epFehler("ENR_3", e);
        return false;
    }
}

bool frmEPNeuRezept::fnc_ExistsPrüfschritt()
{
    try {
        // The step number is read from the label. An error is reported and returns false, which
        // pbSave_Click treats as a new step.
        return fnc_EPSchrittVorhanden(db(), gEPRezeptID, int(Val(lbStepCount->text())));
    } catch (const AppError& e) {
        epFehler("ENR_13", e);
        return false;
    }
}

void frmEPNeuRezept::fnc_SchrittSchreiben()
{
    const QString p = fnc_OhneGruppenpunkte(txtLeistung->text());
    // The code stored is the one of the power stored.
    const QString code = txtSSCode->text().isEmpty() || txtSSCode->text() == ::fnc_BuildSSCode(p)
                             ? ::fnc_BuildSSCode(p)
                             : txtSSCode->text();
    fnc_EPSchrittSchreiben(db(), gEPRezeptID,
                           EPSchritt{int(Val(lbStepCount->text())), fnc_OhneGruppenpunkte(txtDrehzahl->text()), p, code,
                                     txtMessSchritte->text()});
    // The field then shows the built code again, even when an edited code was stored.
    fnc_BuildSSCode(p);
}

void frmEPNeuRezept::fnc_NextPrüfschritt()
{
    try {
        // The next number is the highest saved step plus one: with steps 1 to 3 saved, it is 4.
        lbStepCount->setText(QString::number(fnc_EPHöchsterSchritt(db(), gEPRezeptID) + 1));
        for (QLineEdit* t : {txtDrehzahl, txtLeistung, txtSSCode, txtMessSchritte})
            t->clear();
        txtDrehzahl->setFocus();
        pbAddNew->hide();
        pbSave->setEnabled(false);
        laInfo->setText(QStringLiteral("Geben Sie bitte die Daten für den neuen Prüfschritt ein!"));
    } catch (const AppError& e) {
        epFehler("ENR_11", e);
    }
}

void frmEPNeuRezept::fnc_EnableStepNavigation()
{
    // Enables the buttons once steps exist; it never disables them.
    if (dataRez->RecordCount() > 0)
        for (QPushButton* b : {pbFirst, pbLast, pbNext, pbPrevious})
            b->setEnabled(true);
}

void frmEPNeuRezept::pbSave_Click()
{
    try {
        if (!fnc_CheckPrüfschritt())
            return;
        // Checked before writing, because afterwards the step always exists. Only a new step moves
        // the label on to the next number.
        const bool vorhanden = fnc_ExistsPrüfschritt();
        fnc_SchrittSchreiben();
        if (!vorhanden)
            fnc_NextPrüfschritt();
        txtDrehzahl->setFocus();
        // Reloads the grid from EP_Rezepte so that it shows the step just written.
        fnc_EPSchrittQuelle(*dataRez, gEPRezeptID, false);
        // The row of the number on screen: an updated step's own row; after an
        // insert the label shows the next number, no row has it, and the first
        // row stays current.
        dataRez->FindFirst(QStringLiteral("Prüfschritt"), lbStepCount->text());
        fnc_EnableStepNavigation();
    } catch (const AppError& e) {
        epFehler("ENR_12", e);
    }
}

// Leaves a shown step and offers a blank form for the next number.
void frmEPNeuRezept::pbAddNew_Click() { fnc_NextPrüfschritt(); }

void frmEPNeuRezept::fnc_ShowPrüfschritt()
{
    try {
        // Field order follows fnc_EPSchrittSQL: Prüfschritt, Drehzahl, Leistung, SSCode,
        // MessSchritte.
        lbStepCount->setText(dataRez->field(0).toString());
        txtDrehzahl->setText(fnc_SchrittZahlText(dataRez->field(1)));
        txtLeistung->setText(fnc_SchrittZahlText(dataRez->field(2)));
        txtSSCode->setText(dataRez->field(3).toString());
        txtMessSchritte->setText(dataRez->field(4).toString());
        // Shown only after a saved step is on screen, as the way back to entering a new step.
        pbAddNew->show();
        pbAddNew->setEnabled(true);
    } catch (const AppError& e) {
        epFehler("ENR_4", e);
    }
}

void frmEPNeuRezept::navigiert()
{
    fnc_ShowPrüfschritt();
    // Set before the focus move, so the next focus loss of txtDrehzahl skips its check.
    mNavigiert = true;
    txtDrehzahl->setFocus();
    laInfo->setText(QStringLiteral("Sie können die Daten für diesen Prüfschritt ändern!"));
}

void frmEPNeuRezept::pbFirst_Click()
{
    try {
        // Returns with no rows, since there is no step to show.
        if (dataRez->RecordCount() == 0)
            return;
        dataRez->MoveFirst();
        navigiert();
    } catch (const AppError& e) {
        epFehler("ENR_5", e);
    }
}

void frmEPNeuRezept::pbLast_Click()
{
    try {
        if (dataRez->RecordCount() == 0)
            return;
        dataRez->MoveLast();
        navigiert();
    } catch (const AppError& e) {
        epFehler("ENR_6", e);
    }
}

void frmEPNeuRezept::pbNext_Click()
{
    try {
        if (!dataRez->EOF_()) {
            dataRez->MoveNext();
            // Moving past the last row lands on EOF; the handler steps back to the last row and
            // beeps, so a valid row is always shown.
            if (dataRez->EOF_()) {
                dataRez->MoveLast();
                fnc_Beep();
            }
        }
        navigiert();
    } catch (const AppError& e) {
        epFehler("ENR_7", e);
    }
}

void frmEPNeuRezept::pbPrevious_Click()
{
    try {
        if (!dataRez->BOF()) {
            dataRez->MovePrevious();
            // Same as pbNext_Click at the other end: moving before the first row falls back to the
            // first row with a beep.
            if (dataRez->BOF()) {
                dataRez->MoveFirst();
                fnc_Beep();
            }
        }
        navigiert();
    } catch (const AppError& e) {
        epFehler("ENR_8", e);
    }
}

// ---- Closing --------------------------------------------------------------------------------------

bool frmEPNeuRezept::fnc_IsPrüfschrittEmpty() const
{
    // The readings count is not tested, since it may hold a value while no step has been begun.
    return txtDrehzahl->text().isEmpty() && txtLeistung->text().isEmpty();
}

// Keeps the step on screen: checked and written, the list refreshed, the window closed.
bool frmEPNeuRezept::bewahren()
{
    // A failed check keeps the window open so the fields can be corrected.
    if (!fnc_CheckPrüfschritt())
        return false;
    fnc_SchrittSchreiben();
    fnc_RefreshRezepte();
    Unload();
    return true;
}

void frmEPNeuRezept::pbexit_Click()
{
    try {
        // In the header phase no header row exists yet, so closing has nothing to delete.
        if (kopfPhase()) {
            Unload();
            return;
        }
        auto frage = [] {
            // Without a language set, the question is not asked and counts as No, so nothing is
            // discarded.
            return sprachGesetzt() && fnc_Meldung(MeldungEPRezepte::VerwerfenFrage) == mb::Yes;
        };
        const bool mitSchritten = fnc_EPHöchsterSchritt(db(), gEPRezeptID) > 0;
        // With no saved step, empty fields or a confirmed discard delete the header, so no recipe
        // without steps remains. Otherwise the step on screen is kept.
        if (!mitSchritten) {
            if (fnc_IsPrüfschrittEmpty() || frage()) {
                fnc_EPRezeptLöschen(db(), gEPRezeptID);
                Unload();
                return;
            }
            bewahren();
            return;
        }
        // With saved steps, a confirmed discard deletes the whole recipe. Otherwise empty fields
        // close the window and keep the steps, and a filled form is saved first.
        if (frage()) {
            fnc_EPRezeptLöschen(db(), gEPRezeptID);
            Unload();
            return;
        }
        if (fnc_IsPrüfschrittEmpty()) {
            Unload();
            return;
        }
        bewahren();
    } catch (const AppError& e) {
        epFehler("ENR_2", e);
    }
}

void frmEPNeuRezept::fnc_RefreshRezepte()
{
    // Only a loaded list window is refreshed: its names are reloaded, the new recipe is selected,
    // and its steps are shown.
    if (!istGeladen<frmEPRezepte>())
        return;
    frmEPRezepte& l = form<frmEPRezepte>();
    fnc_ListeLeeren(l.cmbRezeptname);
    fnc_ListeAnhängen(l.cmbRezeptname, fnc_EPRezeptNamen(db()));
    l.cmbRezeptname->setEditText(txtRezName->text());
    fnc_EPSchrittQuelle(*l.DataRez, gEPRezeptID, false);
    l.DBGridRez->setCaption(txtRezName->text());
}

void frmEPNeuRezept::pbok_Click()
{
    // Hands the name to the list window's preselection and closes. The step on screen is not
    // written.
    gRezNameVorwahl = txtRezName->text();
    Unload();
}
