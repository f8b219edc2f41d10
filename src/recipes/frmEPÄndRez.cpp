/*
 * Edits one existing final-inspection recipe, the one in gEPRezeptID, working on the buffer that
 * the list window fills before it opens this window; the grid reads the buffer table ÄndRez_temp.
 * A chosen class is written to the database at once. Each step field is checked when it loses
 * focus, and if it passes and differs from the value remembered on focus, it is written straight
 * into the buffer row of the step on screen. New steps are entered after Neu and appended by
 * Speichern. Edits set mGeändert; OK, Abbrechen or the close box set mEntscheid, and
 * Form_QueryUnload then commits or discards the buffer.
 */
#include "recipes/frmEPÄndRez.h"
#include "devices/modcom.h"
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
// Sends a caught error to the shared error report under this window's code, e.g. "EÄR_1".
void epFehler(const char* code, const AppError& e) { fnc_Fehlermeldung(QString::fromUtf8(code), e); }
Datenbank& db()
{
    if (!gDatenbank)
        throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
    return *gDatenbank;
}
// Treats both the main Return key and the keypad Enter as Enter.
bool istEnter(QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }
}  // namespace

frmEPÄndRez::frmEPÄndRez()
{
    setObjectName(QStringLiteral("frmEPÄndRez"));
    label3 = fnc_Label(this, "label3", QStringLiteral("Rezeptname"));
    laRezName = fnc_Label(this, "laRezName", QString());
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Toleranz"));
    cmbToleranz = fnc_Liste(this, "cmbToleranz");
    fnc_EditierbareListe(cmbToleranz);
    fnc_ListeAnhängen(cmbToleranz, fnc_EPKlassen());
    lbPrSchritt = fnc_Label(this, "lbPrSchritt", QStringLiteral("Prüfschritt"));
    laPrSchritt = fnc_Label(this, "laPrSchritt", QString());
    lbDrehzahl = fnc_Label(this, "lbDrehzahl", QStringLiteral("Drehzahl"));
    Label2 = fnc_Label(this, "Label2", QStringLiteral("1/min"));
    lbLeistung = fnc_Label(this, "lbLeistung", QStringLiteral("Leistung"));
    Label4 = fnc_Label(this, "Label4", QStringLiteral("W"));
    lbSSCode = fnc_Label(this, "lbSSCode", QStringLiteral("SSCode"));
    laMessSchritte = fnc_Label(this, "laMessSchritte", QStringLiteral("Messschritte"));
    txtDrehzahl = fnc_Feld(this, "txtDrehzahl");
    txtLeistung = fnc_Feld(this, "txtLeistung");
    txtSSCode = fnc_Feld(this, "txtSSCode");
    txtMessSchritte = fnc_Feld(this, "txtMessSchritte");
    // The step-count field and its label start hidden and disabled, and fnc_ShowMessSchritte shows
    // them when the window is activated.
    txtMessSchritte->hide();
    txtMessSchritte->setEnabled(false);
    laMessSchritte->hide();
    const SchrittGitter g = fnc_EPSchrittGitter(this, "DBGridRez1");
    DBGridRez1 = g.gitter;
    DataRez1 = g.daten;
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    pbFirst = fnc_Knopf(this, "pbFirst", QStringLiteral("Zum &Ersten"));
    pbVorheriger = fnc_Knopf(this, "pbVorheriger", QStringLiteral("Zum &Vorherigen"));
    pbNext = fnc_Knopf(this, "pbNext", QStringLiteral("Zum &Nächsten"));
    pbLetzter = fnc_Knopf(this, "pbLetzter", QStringLiteral("Zum &Letzten"));
    pbNeu = fnc_Knopf(this, "pbNeu", QStringLiteral("Ne&u"));
    pbSpeichern = fnc_Knopf(this, "pbSpeichern", QStringLiteral("&Speichern"));
    pbSpeichern->setEnabled(false);

    auto* v = new QVBoxLayout(this);
    auto* k = new QGridLayout;
    k->addWidget(label3, 0, 0);
    k->addWidget(laRezName, 0, 1, 1, 3);
    k->addWidget(Label1, 1, 0);
    k->addWidget(cmbToleranz, 1, 1, 1, 3);
    k->addWidget(lbPrSchritt, 2, 0);
    k->addWidget(laPrSchritt, 2, 1);
    k->addWidget(lbDrehzahl, 3, 0);
    k->addWidget(txtDrehzahl, 3, 1);
    k->addWidget(Label2, 3, 2);
    k->addWidget(lbLeistung, 4, 0);
    k->addWidget(txtLeistung, 4, 1);
    k->addWidget(Label4, 4, 2);
    k->addWidget(lbSSCode, 5, 0);
    k->addWidget(txtSSCode, 5, 1);
    k->addWidget(laMessSchritte, 6, 0);
    k->addWidget(txtMessSchritte, 6, 1);
    v->addLayout(k);
    v->addWidget(DBGridRez1, 1);
    auto* nav = new QHBoxLayout;
    for (auto* b : {pbFirst, pbVorheriger, pbNext, pbLetzter, pbNeu, pbSpeichern})
        nav->addWidget(b);
    v->addLayout(nav);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbOK);
    h->addWidget(pbexit);
    v->addLayout(h);
    setMinimumSize(640, 480);

    auto* kt = Ereignisse::an(cmbToleranz);
    // The class in the box when it gains focus is compared in cmbToleranz_LostFocus to decide
    // whether the class changed.
    kt->gotFocus = [this] { mKlasseMerk = cmbToleranz->currentText(); };
    kt->keyPress = [this](QKeyEvent* e) { cmbToleranz_KeyPress(e); };
    kt->lostFocus = [this] { cmbToleranz_LostFocus(); };
    connect(cmbToleranz, &QComboBox::editTextChanged, this, [this] { cmbToleranz_Change(); });
    connect(cmbToleranz, &QComboBox::activated, this, [this] { cmbToleranz_Click(); });

    // Builds a focus-gain callback that stores the field's text in its remembered-value member and
    // selects the text. Typing then replaces the value, and the lost-focus handler can compare
    // against what was there.
    auto merken = [](QLineEdit* t, QString* merk) {
        return [t, merk] {
            *merk = t->text();
            t->selectAll();
        };
    };
    Ereignisse::an(txtDrehzahl)->gotFocus = merken(txtDrehzahl, &mDrehzahlMerk);
    Ereignisse::an(txtDrehzahl)->lostFocus = [this] { txtDrehzahl_LostFocus(); };
    // Enter moves focus along Drehzahl, Leistung, SSCode, MessSchritte. The handlers of the field
    // being left run on that focus loss.
    Ereignisse::an(txtDrehzahl)->keyPress = [this](QKeyEvent* e) {
        if (istEnter(e))
            txtLeistung->setFocus();
    };
    Ereignisse::an(txtLeistung)->gotFocus = merken(txtLeistung, &mLeistungMerk);
    Ereignisse::an(txtLeistung)->lostFocus = [this] { txtLeistung_LostFocus(); };
    Ereignisse::an(txtLeistung)->keyPress = [this](QKeyEvent* e) {
        if (istEnter(e))
            txtSSCode->setFocus();
    };
    Ereignisse::an(txtSSCode)->gotFocus = [this] { txtSSCode_GotFocus(); };
    Ereignisse::an(txtSSCode)->lostFocus = [this] { txtSSCode_LostFocus(); };
    Ereignisse::an(txtSSCode)->keyPress = [this](QKeyEvent* e) {
        if (istEnter(e))
            txtMessSchritte->setFocus();
    };
    Ereignisse::an(txtMessSchritte)->gotFocus = merken(txtMessSchritte, &mMessSchritteMerk);
    Ereignisse::an(txtMessSchritte)->lostFocus = [this] { txtMessSchritte_LostFocus(); };
    Ereignisse::an(txtMessSchritte)->keyPress = [this](QKeyEvent* e) { txtMessSchritte_KeyPress(e); };
    connect(txtMessSchritte, &QLineEdit::textChanged, this, [this] { txtMessSchritte_Change(); });

    // Button-to-handler table; each click calls its member function through the stored pointer.
    const std::pair<QPushButton*, void (frmEPÄndRez::*)()> knöpfe[] = {
        {pbOK, &frmEPÄndRez::pbok_Click},       {pbexit, &frmEPÄndRez::pbexit_Click},
        {pbFirst, &frmEPÄndRez::pbFirst_Click}, {pbVorheriger, &frmEPÄndRez::pbVorheriger_Click},
        {pbNext, &frmEPÄndRez::pbNext_Click},   {pbLetzter, &frmEPÄndRez::pbLetzter_Click},
        {pbNeu, &frmEPÄndRez::pbNeu_Click},     {pbSpeichern, &frmEPÄndRez::pbSpeichern_Click}};
    for (const auto& [b, h2] : knöpfe)
        connect(b, &QPushButton::clicked, this, [this, h2 = h2] { (this->*h2)(); });
}

// The step number is read back from its label, so every buffer write goes to the step on screen,
// including a new one numbered by pbNeu_Click.
int frmEPÄndRez::schrittNr() const { return int(Val(laPrSchritt->text())); }

void frmEPÄndRez::Form_Load()
{
    // Resets the state of one editing session (no change, no decision, no pending key), so an
    // earlier session's choice cannot reach Form_QueryUnload.
    mGeändert = false;
    mEntscheid = Entscheid::Keiner;
    mTaste.clear();
    mTasteOffen = false;
    fnc_SetTexts_frmEPÄndRez();
}

void frmEPÄndRez::fnc_ShowMessSchritte()
{
    txtMessSchritte->setEnabled(true);
    txtMessSchritte->show();
    laMessSchritte->show();
}

void frmEPÄndRez::Form_Activate()
{
    try {
        fnc_ShowMessSchritte();
        // The name and class come from the list window when it is loaded. The blocker keeps
        // setting the class from running the class handlers.
        if (istGeladen<frmEPRezepte>()) {
            frmEPRezepte& l = form<frmEPRezepte>();
            const QSignalBlocker b(cmbToleranz);
            cmbToleranz->setEditText(l.lbRezTol->text());
            laRezName->setText(l.cmbRezeptname->currentText());
        }
        fnc_EPSchrittQuelle(*DataRez1, gEPRezeptID, true);
        // The first step is shown only if the buffer holds steps; otherwise the step fields keep
        // their contents.
        if (DataRez1->RecordCount() > 0) {
            DataRez1->MoveFirst();
            fnc_ShowPrüfschritt();
        }
        cmbToleranz->setFocus();
        // Also set directly, so the comparison starts from the loaded class even if setFocus
        // delivers no focus event.
        mKlasseMerk = cmbToleranz->currentText();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral(" Fehler EÄR_3 - "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR EÄR_3 - "), QStringLiteral(" !! Attention !!")},
                          e);
    }
}

// ---- Class -------------------------------------------------------------------------------

void frmEPÄndRez::cmbToleranz_KeyPress(QKeyEvent* k)
{
    // Stores the key upper-cased and marks it pending, so the next text change is handled as a
    // class shortcut rather than as free typing.
    mTaste = k->text().toUpper();
    mTasteOffen = true;
    if (istEnter(k))
        txtDrehzahl->setFocus();
}

// Runs one class lookup per key press. fnc_EPKlassenTaste maps the key to a class name, or to a
// null string when no class has that key, which only beeps. A hit replaces the edit text with the
// class and writes it at once through cmbToleranz_Click.
void frmEPÄndRez::cmbToleranz_Change()
{
    if (!mTasteOffen)
        return;
    mTasteOffen = false;
    const QString klasse = fnc_EPKlassenTaste(mTaste);
    mTaste.clear();
    if (klasse.isNull()) {
        fnc_Beep();
        return;
    }
    {
        // Blocked so that putting in the class does not run this handler again.
        const QSignalBlocker b(cmbToleranz);
        cmbToleranz->setEditText(klasse);
    }
    cmbToleranz_Click();
}

void frmEPÄndRez::cmbToleranz_Click()
{
    try {
        // Only the four classes are written: a free text could never judge a step.
        if (!fnc_EPKlasseGültig(cmbToleranz->currentText()))
            return;
        // Writes the class by recipe ID, then moves on to Drehzahl with its text selected.
        fnc_EPToleranzSetzen(db(), gEPRezeptID, cmbToleranz->currentText());
        txtDrehzahl->setFocus();
        txtDrehzahl->selectAll();
    } catch (const AppError& e) {
        epFehler("EÄR_1", e);
    }
}

void frmEPÄndRez::cmbToleranz_LostFocus()
{
    // A change is flagged only when focus leaves with a class different from the one at focus
    // gain.
    if (cmbToleranz->currentText() != mKlasseMerk)
        mGeändert = true;
}

// ---- A step --------------------------------------------------------------------------------

void frmEPÄndRez::fnc_ShowPrüfschritt()
{
    try {
        // Fills the fields from the current row. The shown step is already stored, so Neu is
        // enabled and Speichern disabled.
        laPrSchritt->setText(DataRez1->field(QStringLiteral("Prüfschritt")).toString());
        txtDrehzahl->setText(fnc_SchrittZahlText(DataRez1->field(QStringLiteral("Drehzahl"))));
        txtLeistung->setText(fnc_SchrittZahlText(DataRez1->field(QStringLiteral("Leistung"))));
        txtSSCode->setText(DataRez1->field(QStringLiteral("SSCode")).toString());
        txtMessSchritte->setText(DataRez1->field(QStringLiteral("MessSchritte")).toString());
        pbNeu->setEnabled(true);
        pbSpeichern->setEnabled(false);
    } catch (const AppError& e) {
        epFehler("EÄR_2", e);
    }
}

// Shared by all four navigation buttons: show the now-current row, then start editing at Drehzahl.
void frmEPÄndRez::navigiert()
{
    fnc_ShowPrüfschritt();
    txtDrehzahl->setFocus();
}

void frmEPÄndRez::pbFirst_Click()
{
    try {
        DataRez1->MoveFirst();
        navigiert();
    } catch (const AppError& e) {
        epFehler("EÄR_4", e);
    }
}

void frmEPÄndRez::pbLetzter_Click()
{
    try {
        DataRez1->MoveLast();
        navigiert();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("EÄR_5 - "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR EÄR_5 - "), QStringLiteral(" !! Attention !!")},
                          e);
    }
}

void frmEPÄndRez::pbNext_Click()
{
    try {
        // Moving past the last row reaches EOF, which is pulled back to the last row so a step is
        // always current. For example, on the last of 3 steps Next shows step 3 again.
        if (!DataRez1->EOF_()) {
            DataRez1->MoveNext();
            if (DataRez1->EOF_())
                DataRez1->MoveLast();
        }
        navigiert();
    } catch (const AppError& e) {
        epFehler("EÄR_8", e);
    }
}

void frmEPÄndRez::pbVorheriger_Click()
{
    try {
        // The same at the start: moving before the first row falls back to the first row.
        if (!DataRez1->BOF()) {
            DataRez1->MovePrevious();
            if (DataRez1->BOF())
                DataRez1->MoveFirst();
        }
        navigiert();
    } catch (const AppError& e) {
        epFehler("EÄR_11", e);
    }
}

void frmEPÄndRez::pbNeu_Click()
{
    try {
        for (QLineEdit* t : {txtDrehzahl, txtLeistung, txtSSCode, txtMessSchritte})
            t->clear();
        // With Neu disabled the shown step counts as new. The lost-focus handlers then skip their
        // checks and writes, and Speichern checks the step as a whole instead.
        pbNeu->setEnabled(false);
        pbSpeichern->setEnabled(true);
        if (DataRez1->RecordCount() > 0)
            DataRez1->MoveLast();
        // The next number after the highest one, whatever the grid's order.
        laPrSchritt->setText(QString::number(fnc_EPHöchsterSchritt(db(), gEPRezeptID, true) + 1));
        txtDrehzahl->setFocus();
    } catch (const AppError& e) {
        epFehler("EÄR_7", e);
    }
}

// Checks the Drehzahl and Leistung pair with fnc_EPDrehmomentZulässig. A refused pair shows the
// torque message and returns focus to Drehzahl.
bool frmEPÄndRez::fnc_CheckDrehmoment(const QString& drehzahl, const QString& leistung)
{
    if (fnc_EPDrehmomentZulässig(drehzahl, leistung))
        return true;
    fnc_Meldung(MeldungEPRezepte::Drehmoment);
    txtDrehzahl->setFocus();
    return false;
}

// Stops at the first failure with one message, in this order: missing entries, Drehzahl range,
// Leistung range, step count, torque. The SSCode is not checked. An exception is reported as EÄR_6
// and counts as a failure.
bool frmEPÄndRez::fnc_CheckPrüfschritt()
{
    try {
        const QString fehlt =
            fnc_EPFehlendeAngaben(txtDrehzahl->text(), txtLeistung->text(), txtMessSchritte->text(), gSprache);
        if (!fehlt.isEmpty()) {
            fnc_Meldung(MeldungEPRezepte::Unvollständig, fehlt);
            return false;
        }
        // Only values the field checks accept are saved.
        if (fnc_EPDrehzahlBefund(txtDrehzahl->text(), EPFenster::ÄndRez) != EPBefund::Gut) {
            fnc_Meldung(MeldungEPRezepte::DrehzahlBereich);
            return false;
        }
        if (fnc_EPLeistungBefund(txtLeistung->text()) != EPBefund::Gut) {
            fnc_Meldung(MeldungEPRezepte::LeistungBereich);
            return false;
        }
        if (fnc_EPMessSchritteBefund(txtMessSchritte->text()) != EPBefund::Gut) {
            fnc_Meldung(MeldungEPRezepte::MessSchritteNull);
            return false;
        }
        return fnc_CheckDrehmoment(txtDrehzahl->text(), txtLeistung->text());
    } catch (const AppError& e) {
        epFehler("EÄR_6", e);
        return false;
    }
}

void frmEPÄndRez::pbSpeichern_Click()
{
    try {
        if (!fnc_CheckPrüfschritt()) {
            txtDrehzahl->setFocus();
            return;
        }
        // The step is appended with an empty SSCode. The code built from Leistung is then put in
        // the field, and it reaches the buffer when the SSCode field next gains or loses focus
        // while Neu is enabled.
        EPSchritt s{schrittNr(), txtDrehzahl->text(), txtLeistung->text(), QString(), txtMessSchritte->text()};
        fnc_EPPufferSchrittAnfügen(db(), gEPRezeptID, s);
        mGeändert = true;
        txtSSCode->setText(::fnc_BuildSSCode(txtLeistung->text()));
        pbNeu->setEnabled(true);
        pbSpeichern->setEnabled(false);
        pbNeu->setFocus();
        // Re-queried so the grid shows the appended step.
        DataRez1->Refresh();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler EÄR_10- "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR EÄR_10 - "), QStringLiteral(" !! Attention !!")},
                          e);
    }
}

// ---- Field checks and immediate writes ------------------------------------------------------

void frmEPÄndRez::fnc_UpdateÄndRezFeld(const QString& wert, const QString& spalte)
{
    try {
        ::fnc_UpdateÄndRezFeld(db(), gEPRezeptID, schrittNr(), spalte, wert);
        DataRez1->setRecordSource(QStringLiteral("SELECT Prüfschritt, Drehzahl, Leistung, SSCode, MessSchritte"
                                                 " FROM ÄndRez_temp"));
        DataRez1->Refresh();
        // The step on screen stays the current row (a new step not yet in
        // the buffer leaves the first row current).
        DataRez1->FindFirst(QStringLiteral("Prüfschritt"), schrittNr());
    } catch (const AppError& e) {
        epFehler("EÄR_14", e);
    }
}

void frmEPÄndRez::fnc_BuildSSCode(const QString& leistung)
{
    try {
        const QString code = ::fnc_BuildSSCode(leistung);
        ::fnc_UpdateÄndRezFeld(db(), gEPRezeptID, schrittNr(), QStringLiteral("SSCode"), code);
        txtSSCode->setText(code);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("EÄR_18 - "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR EÄR_18 - "), QStringLiteral(" !! Attention !!")},
                          e);
    }
}

void frmEPÄndRez::txtDrehzahl_LostFocus()
{
    const QString t = txtDrehzahl->text();
    if (t == mDrehzahlMerk || !pbNeu->isEnabled())
        return;   // unchanged, or a new step (checked at its save)
    // KeineZahl and Leer share one message and Bereich has its own. Only a value in range goes on
    // to the torque check with the current Leistung. Any refusal puts back the remembered value
    // and keeps focus here.
    const EPBefund b = fnc_EPDrehzahlBefund(t, EPFenster::ÄndRez);
    bool ok = b == EPBefund::Gut;
    if (b == EPBefund::KeineZahl || b == EPBefund::Leer)
        fnc_Meldung(MeldungEPRezepte::DrehzahlKeineZahl);
    else if (b == EPBefund::Bereich)
        fnc_Meldung(MeldungEPRezepte::DrehzahlBereich);
    else
        ok = fnc_CheckDrehmoment(t, txtLeistung->text());
    if (!ok) {
        txtDrehzahl->setText(mDrehzahlMerk);
        txtDrehzahl->setFocus();
        return;
    }
    // Only an accepted value is flagged and written at once.
    mGeändert = true;
    fnc_UpdateÄndRezFeld(t, QStringLiteral("Drehzahl"));
}

void frmEPÄndRez::txtLeistung_LostFocus()
{
    const QString t = txtLeistung->text();
    if (t == mLeistungMerk || !pbNeu->isEnabled())
        return;
    const EPBefund b = fnc_EPLeistungBefund(t);
    bool ok = b == EPBefund::Gut;
    if (b == EPBefund::KeineZahl || b == EPBefund::Leer)
        fnc_Meldung(MeldungEPRezepte::LeistungKeineZahl);
    else if (b == EPBefund::Bereich)
        fnc_Meldung(MeldungEPRezepte::LeistungBereich);
    else
        ok = fnc_CheckDrehmoment(txtDrehzahl->text(), t);
    if (!ok) {
        txtLeistung->setText(mLeistungMerk);
        txtLeistung->setFocus();
        return;
    }
    mGeändert = true;
    // A new Leistung also rebuilds and writes the SSCode. mCodeMerk is updated so that the rebuilt
    // code by itself does not count as a typed change when the SSCode field is left.
    fnc_UpdateÄndRezFeld(t, QStringLiteral("Leistung"));
    fnc_BuildSSCode(t);
    mCodeMerk = txtSSCode->text();
    txtSSCode->setFocus();
}

void frmEPÄndRez::txtSSCode_GotFocus()
{
    // For a stored step, entering the field rebuilds the code from the current Leistung and writes
    // it to the buffer before the user can type.
    if (pbNeu->isEnabled())
        fnc_BuildSSCode(txtLeistung->text());
    mCodeMerk = txtSSCode->text();
    txtSSCode->selectAll();
}

void frmEPÄndRez::txtSSCode_LostFocus()
{
    // For a new step nothing is written here; Speichern stores the step.
    if (!pbNeu->isEnabled())
        return;
    try {
        ::fnc_UpdateÄndRezFeld(db(), gEPRezeptID, schrittNr(), QStringLiteral("SSCode"), txtSSCode->text());
        // A typed code is a change like any other.
        if (txtSSCode->text() != mCodeMerk)
            mGeändert = true;
    } catch (const AppError& e) {
        epFehler("EÄR_18", e);
    }
}

void frmEPÄndRez::txtMessSchritte_Change()
{
    try {
        const QString t = txtMessSchritte->text();
        // Enables Speichern only for a valid step count on a step number not yet in the buffer,
        // which means a new step. This handler never disables it.
        if (!t.isEmpty() && fnc_EPMessSchritteBefund(t) == EPBefund::Gut &&
            !fnc_EPSchrittVorhanden(db(), gEPRezeptID, schrittNr(), true))
            pbSpeichern->setEnabled(true);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("EÄR_17 - "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR EÄR_17 - "), QStringLiteral(" !! Attention !!")},
                          e);
    }
}

void frmEPÄndRez::txtMessSchritte_KeyPress(QKeyEvent* k)
{
    // Enter goes to Speichern if it is enabled. Otherwise it goes to Neu when the shown step
    // number equals the row count (e.g. step 3 of 3), or else to Next.
    if (!istEnter(k))
        return;
    if (pbSpeichern->isEnabled())
        pbSpeichern->setFocus();
    else if (schrittNr() == DataRez1->RecordCount() && pbNeu->isEnabled())
        pbNeu->setFocus();
    else if (pbNext->isEnabled())
        pbNext->setFocus();
}

void frmEPÄndRez::txtMessSchritte_LostFocus()
{
    const QString t = txtMessSchritte->text();
    // Empty text is skipped without a message. Unlike Drehzahl and Leistung, an invalid count is
    // cleared rather than replaced by the remembered value.
    if (t == mMessSchritteMerk || t.isEmpty() || !pbNeu->isEnabled())
        return;
    const EPBefund b = fnc_EPMessSchritteBefund(t);
    if (b != EPBefund::Gut) {
        fnc_Meldung(b == EPBefund::KeineZahl ? MeldungEPRezepte::MessSchritteKeineZahl
                                             : MeldungEPRezepte::MessSchritteNull);
        txtMessSchritte->clear();
        txtMessSchritte->setFocus();
        return;
    }
    mGeändert = true;
    fnc_UpdateÄndRezFeld(t, QStringLiteral("MessSchritte"));
}

// ---- Closing ------------------------------------------------------------------------------------

void frmEPÄndRez::pbok_Click()
{
    // OK without changes discards the buffer, since there is nothing to take over.
    mEntscheid = mGeändert ? Entscheid::Übernehmen : Entscheid::Verwerfen;
    Unload();
}

void frmEPÄndRez::pbexit_Click()
{
    mEntscheid = Entscheid::Verwerfen;
    // Asks only when something changed; Yes turns Abbrechen into a commit.
    if (mGeändert && fnc_Meldung(MeldungEPRezepte::ÄnderungenSpeichernFrage) == mb::Yes)
        mEntscheid = Entscheid::Übernehmen;
    Unload();
}

void frmEPÄndRez::Form_QueryUnload(bool&)
{
    // The close box acts as Abbrechen: the buffer is never left filled.
    if (mEntscheid == Entscheid::Keiner) {
        mEntscheid = Entscheid::Verwerfen;
        if (mGeändert && fnc_Meldung(MeldungEPRezepte::ÄnderungenSpeichernFrage) == mb::Yes)
            mEntscheid = Entscheid::Übernehmen;
    }
    // Every way of closing reaches this point with a single decision, so the buffer is either
    // taken over or discarded.
    if (mEntscheid == Entscheid::Übernehmen)
        fnc_CommitÄndRez();
    else
        fnc_DiscardÄndRez();
}

void frmEPÄndRez::fnc_CommitÄndRez()
{
    try {
        // If the commit fails, the buffer is still discarded so it is not left filled. A second
        // error is ignored because the first one was already reported.
        fnc_EPPufferÜbernehmen(db(), gEPRezeptID);
    } catch (const AppError& e) {
        epFehler("EÄR_13", e);
        try {
            fnc_PufferVerwerfenEP(db());
        } catch (const AppError&) {
        }
    }
}

void frmEPÄndRez::fnc_DiscardÄndRez()
{
    try {
        fnc_PufferVerwerfenEP(db());
    } catch (const AppError& e) {
        epFehler("EÄR_12", e);
    }
}

void frmEPÄndRez::Form_Unload(bool&)
{
    // Nothing to hand back if the list window is no longer loaded.
    if (!istGeladen<frmEPRezepte>())
        return;
    frmEPRezepte& l = form<frmEPRezepte>();
    l.setEnabled(true);
    l.DataRez->Refresh();
    // The list shows the class from this window's box; it is not read again from the database.
    l.lbRezTol->setText(cmbToleranz->currentText());
}
