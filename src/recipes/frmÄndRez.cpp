/*
 * Edits an existing recipe whose steps the list has copied into a buffer before opening. The
 * tolerance is written to the recipe as soon as a known tolerance name is chosen; steps are saved,
 * inserted and deleted in the buffer, whose rows the grid shows after each change. Focus handlers
 * keep each field's old value and set mGeändert when it changed. On closing, Form_QueryUnload
 * commits the buffer into the recipe or discards it according to mModus, asking first for the
 * close box; Form_Unload then enables the list again and reloads its grid and tolerance label.
 */
#include "recipes/frmÄndRez.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/datensteuerung.h"
#include "platform/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "platform/ui/ereignisse.h"
#include "recipes/frmRezepte.h"
#include "recipes/rezepte.h"
#include "recipes/ui/schrittrahmen.h"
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

namespace {
// Enter is kept from counting as a typed letter in the two combo boxes.
bool istEnter(QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }
// Builds the German and English headings of an error message from the two prefixes.
FehlerForm form_(const char* de, const char* en)
{
    return {QString::fromUtf8(de), QStringLiteral("!! Achtung Fehler !!"), QString::fromUtf8(en),
            QStringLiteral(" !! Attention !!")};
}
}  // namespace

frmÄndRez::frmÄndRez()
{
    setObjectName("frmÄndRez");
    label3 = fnc_Label(this, "label3", QStringLiteral("Rezeptname"));
    laRezName = fnc_Label(this, "laRezName", QString());
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Spezifikation"));
    cmbToleranz = fnc_Liste(this, "cmbToleranz");
    fnc_EditierbareListe(cmbToleranz);
    fnc_SchrittRahmen(this,
                      {"laPrSchritt", "Label2", "Label4", "pbSpeichern", "pbNeu", "pbVorheriger", "pbLetzter", "Zum"},
                      {Frame1, lbPrSchritt, laPrSchritt, lbDrehzahl, txtDrehzahl, Label2, lbLeistung, txtLeistung, Label4,
                       lbPrArt, cmbPrArt,
                       {&pbSpeichern, &pbNeu, &pbEinfuegen, &pbLoeschen, &pbFirst, &pbVorheriger, &pbNext, &pbLetzter}});
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    laInfo = fnc_Label(this, "laInfo", QString());
    const SchrittGitter g = fnc_SchrittGitter(this, "DBGridRez1", QStringLiteral("Messwerte"));
    DBGridRez1 = g.gitter;
    DataRez1 = g.daten;
    setCancelButton(pbexit);

    auto* v = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    kopf->addWidget(label3, 0, 0);
    kopf->addWidget(laRezName, 0, 1);
    kopf->addWidget(Label1, 1, 0);
    kopf->addWidget(cmbToleranz, 1, 1);
    kopf->setColumnStretch(1, 1);
    v->addLayout(kopf);
    v->addWidget(Frame1);
    v->addWidget(DBGridRez1, 1);
    v->addWidget(laInfo);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbOK);
    h->addWidget(pbexit);
    v->addLayout(h);
    setMinimumSize(620, 540);

    connect(cmbToleranz, &QComboBox::activated, this, [this] { cmbToleranz_Click(); });
    connect(cmbToleranz, &QComboBox::editTextChanged, this, [this] { cmbToleranz_Change(); });
    auto* t = Ereignisse::an(cmbToleranz);
    // Values saved on focus are compared on losing focus to decide whether anything changed.
    t->gotFocus = [this] { mAltToleranz = cmbToleranz->currentText(); };
    t->lostFocus = [this] { cmbToleranz_LostFocus(); };
    // Only a key that produces text arms the one-letter lookup in cmbToleranz_Change.
    t->keyPress = [this](QKeyEvent* k) {
        if (!k->text().isEmpty() && !istEnter(k))
            cmbToleranz_KeyPress(k->text().at(0));
    };
    connect(cmbPrArt, &QComboBox::editTextChanged, this, [this] { cmbPrArt_Change(); });
    auto* a = Ereignisse::an(cmbPrArt);
    a->gotFocus = [this] { mAltPrArt = cmbPrArt->currentText(); };
    a->lostFocus = [this] { cmbPrArt_LostFocus(); };
    a->keyPress = [this](QKeyEvent* k) {
        if (!k->text().isEmpty() && !istEnter(k))
            cmbPrArt_KeyPress(k->text().at(0));
    };
    auto* d = Ereignisse::an(txtDrehzahl);
    d->gotFocus = [this] { mAltDrehzahl = txtDrehzahl->text(); };
    d->lostFocus = [this] { txtDrehzahl_LostFocus(); };
    auto* l = Ereignisse::an(txtLeistung);
    l->gotFocus = [this] { mAltLeistung = txtLeistung->text(); };
    l->lostFocus = [this] { txtLeistung_LostFocus(); };
    connect(pbFirst, &QPushButton::clicked, this, [this] { pbFirst_Click(); });
    connect(pbVorheriger, &QPushButton::clicked, this, [this] { pbVorheriger_Click(); });
    connect(pbNext, &QPushButton::clicked, this, [this] { pbNext_Click(); });
    connect(pbLetzter, &QPushButton::clicked, this, [this] { pbLetzter_Click(); });
    connect(pbNeu, &QPushButton::clicked, this, [this] { pbNeu_Click(); });
    connect(pbSpeichern, &QPushButton::clicked, this, [this] { pbSpeichern_Click(); });
    connect(pbEinfuegen, &QPushButton::clicked, this, [this] { pbEinfuegen_Click(); });
    connect(pbLoeschen, &QPushButton::clicked, this, [this] { pbLoeschen_Click(); });
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
    // Moving to another row in the grid shows that step in the fields.
    DBGridRez1->beiZeilenwechsel = [this] { DBGridRez1_Click(); };
}

// ---- Activation and closing -----------------------------------------------------------------

void frmÄndRez::Form_Activate()
{
    try {
        fnc_SetTexts_frmÄndRez();
        fnc_Fill_CmbToleranz();
        auto& liste = form<frmRezepte>();
        // Disarmed first, so the following setEditText does not run the one-letter lookup.
        mGetippt = kFalsch;
        // Tolerance and name come from the list's label and box, not from the database.
        cmbToleranz->setEditText(liste.lbRezTol->text());
        // mToleranzJetzt is the text restored when a name is refused as unknown.
        mToleranzJetzt = cmbToleranz->currentText();
        laRezName->setText(liste.cmbRezeptname->currentText());
        gridNeu();
        // With no steps in the buffer, the step fields keep what they held.
        if (DataRez1->RecordCount() > 0) {
            DataRez1->MoveFirst();
            fnc_ShowPrüfschritt();
        }
        cmbToleranz->setFocus();
        mAltToleranz = cmbToleranz->currentText();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(form_("1122- ", "ERROR 1122 - "), e);
    }
}

void frmÄndRez::fragen()
{
    // Asks only after a change; without one the buffer is always discarded.
    if (mGeändert == kWahr)
        mModus = fnc_Meldung(MeldungRezepte::ÄndSpeichernFrage) == mb::Yes ? kÄndModusCommit : kÄndModusDiscard;
    else
        mModus = kÄndModusDiscard;
}

void frmÄndRez::Form_QueryUnload(bool&)
{
    // Without a database neither commit nor discard runs.
    if (!gDatenbank)
        return;
    // The close box acts as Abbrechen: the buffer never outlives the window.
    if (mModus != kÄndModusCommit && mModus != kÄndModusDiscard)
        fragen();
    if (mModus == kÄndModusCommit)
        fnc_CommitÄndRez();
    else
        fnc_DiscardÄndRez();
}

void frmÄndRez::Form_Unload(bool&)
{
    if (!istGeladen<frmRezepte>())
        return;
    auto& liste = form<frmRezepte>();
    liste.setEnabled(true);
    try {
        // The list's grid is read again from the recipe table; a failure is only skipped.
        fnc_SchrittQuelle(*liste.DataRez, fnc_SchrittAbfrage(QStringLiteral("Rezepte"), gRezeptID, gSprache));
    } catch (const AppError&) {
        // The list shows the recipe anew when it becomes active.
    }
    liste.lbRezTol->setText(cmbToleranz->currentText());
}

void frmÄndRez::pbok_Click()
{
    // OK commits without asking, and only when something changed.
    mModus = mGeändert == kWahr ? kÄndModusCommit : kÄndModusDiscard;
    Unload();
}

void frmÄndRez::pbexit_Click()
{
    fragen();
    Unload();
}

void frmÄndRez::fnc_CommitÄndRez()
{
    try {
        fnc_PufferÜbernehmen(*gDatenbank, gRezeptID);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(form_("1132- ", "ERROR 1132 - "), e);
    }
}

void frmÄndRez::fnc_DiscardÄndRez()
{
    try {
        fnc_PufferVerwerfen(*gDatenbank);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(form_("1131- ", "ERROR 1131 - "), e);
    }
}

// ---- Tolerance ------------------------------------------------------------------------------

void frmÄndRez::fnc_Fill_CmbToleranz()
{
    try {
        // The box text is kept across the refill and put back afterwards.
        const QString text = cmbToleranz->currentText();
        fnc_ListeLeeren(cmbToleranz);
        fnc_ListeAnhängen(cmbToleranz, fnc_ToleranzNamen(*gDatenbank));
        cmbToleranz->setEditText(text);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(form_("Fehler NR01- ", "ERROR NR01 - "), e);
    }
}

void frmÄndRez::cmbToleranz_Click() { toleranzRegel(); }

// The recipe gets the tolerance of exactly this name, at once; a name that no
// tolerance carries is refused and the box shows the recipe's tolerance again.
void frmÄndRez::toleranzRegel()
{
    try {
        const std::optional<int32_t> id = fnc_ToleranzIDVon(*gDatenbank, cmbToleranz->currentText());
        // Unknown name: message, the box returns to mToleranzJetzt, and disarming keeps that
        // setEditText from running the lookup.
        if (!id) {
            fnc_Meldung(MeldungRezepte::ToleranzUnbekannt);
            mGetippt = kFalsch;
            cmbToleranz->setEditText(mToleranzJetzt);
            return;
        }
        // This write goes at once to the recipe with gRezeptID, not to the step buffer.
        fnc_RezeptToleranzSetzen(*gDatenbank, gRezeptID, *id);
        mToleranzJetzt = cmbToleranz->currentText();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1120"), e);
    }
}

void frmÄndRez::cmbToleranz_KeyPress(QChar c)
{
    // Records the upper-cased key and arms the lookup for the editTextChanged signal that follows.
    mTaste = QString(c).toUpper();
    mGetippt = kWahr;
}

void frmÄndRez::cmbToleranz_Change()
{
    if (mGetippt != kWahr)
        return;
    // Disarmed before any setEditText below, so those edits do not run the lookup again.
    mGetippt = kFalsch;
    // A null result leaves the typed text; an empty one clears the box, with a beep for a key; any
    // other text replaces the box and is applied through toleranzRegel at once.
    const QString text = fnc_ToleranzTaste(mTaste, gSprache);
    if (!text.isNull()) {
        if (text.isEmpty()) {
            if (!mTaste.isEmpty())
                QApplication::beep();
            cmbToleranz->setEditText(QString());
        } else {
            cmbToleranz->setEditText(text);
            toleranzRegel();
        }
    }
    mTaste.clear();
}

void frmÄndRez::cmbToleranz_LostFocus()
{
    // A changed tolerance only sets mGeändert, so closing will ask or commit.
    if (cmbToleranz->currentText() != mAltToleranz)
        mGeändert = kWahr;
}

// ---- Entry checks ---------------------------------------------------------------------------

void frmÄndRez::cmbPrArt_KeyPress(QChar c)
{
    mTaste = QString(c).toUpper();
    mGetippt = kWahr;
}

void frmÄndRez::cmbPrArt_Change()
{
    if (mGetippt != kWahr)
        return;
    mGetippt = kFalsch;
    // Like the tolerance lookup, but the kind found is only put into the box; it is stored when
    // the step is saved.
    const QString text = fnc_PrüfartTaste(mTaste, gSprache);
    if (!text.isNull()) {
        if (text.isEmpty() && !mTaste.isEmpty())
            QApplication::beep();
        cmbPrArt->setEditText(text);
    }
    mTaste.clear();
}

void frmÄndRez::cmbPrArt_LostFocus()
{
    try {
        if (cmbPrArt->currentText() != mAltPrArt)
            mGeändert = kWahr;
        // Leaving the kind field of a new step ends new-step mode and moves focus to Speichern.
        if (mModus == kÄndModusNeuerSchritt) {
            mModus = kÄndModusKeiner;
            pbSpeichern->setFocus();
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(form_("1134 - ", "ERROR 1134 - "), e);
    }
}

void frmÄndRez::txtDrehzahl_LostFocus()
{
    try {
        // An unchanged value skips the checks and does not count as a change.
        if (txtDrehzahl->text() == mAltDrehzahl)
            return;
        const Feldbefund b = fnc_DrehzahlBefund(txtDrehzahl->text(), SchrittFenster::ÄndRez);
        // An emptied field is accepted quietly and not counted as a change.
        if (b == Feldbefund::Leer)
            return;
        // A value that is no number or out of range is reported, replaced by the old value, and
        // focus returns to the field.
        if (b != Feldbefund::Gut) {
            fnc_Meldung(b == Feldbefund::KeineZahl ? MeldungRezepte::ÄndDrehzahlKeineZahl
                                                   : MeldungRezepte::ÄndDrehzahlBereich);
            txtDrehzahl->setText(mAltDrehzahl);
            txtDrehzahl->setFocus();
            return;
        }
        mGeändert = kWahr;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1135"), e);
    }
}

void frmÄndRez::txtLeistung_LostFocus()
{
    try {
        if (txtLeistung->text() == mAltLeistung)
            return;
        const Feldbefund b = fnc_LeistungBefund(txtLeistung->text(), SchrittFenster::ÄndRez);
        if (b == Feldbefund::Leer)
            return;
        if (b != Feldbefund::Gut) {
            fnc_Meldung(b == Feldbefund::KeineZahl ? MeldungRezepte::ÄndLeistungKeineZahl
                                                   : MeldungRezepte::ÄndLeistungBereich);
            txtLeistung->setText(mAltLeistung);
            txtLeistung->setFocus();
            return;
        }
        mGeändert = kWahr;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1136"), e);
    }
}

// ---- Steps ----------------------------------------------------------------------------------

void frmÄndRez::gridNeu()
{
    // The grid reads the buffer table ÄndRez_temp for this recipe, with Messwerte as the kind
    // column.
    fnc_SchrittQuelle(*DataRez1,
                      fnc_SchrittAbfrage(QStringLiteral("ÄndRez_temp"), gRezeptID, gSprache, QStringLiteral("Messwerte")));
}

// Moves to the k-th row counted from 1; for example k = 3 moves two rows past the first. Nothing
// moves when the grid is empty.
void frmÄndRez::zeigeZeile(int k)
{
    if (DataRez1->RecordCount() == 0)
        return;
    DataRez1->MoveFirst();
    DataRez1->Move(k - 1);
}

void frmÄndRez::fnc_ShowPrüfschritt()
{
    try {
        laPrSchritt->setText(DataRez1->field(QStringLiteral("Prüfschritt")).toString());
        txtDrehzahl->setText(fnc_SchrittZahlText(DataRez1->field(QStringLiteral("Drehzahl"))));
        txtLeistung->setText(fnc_SchrittZahlText(DataRez1->field(QStringLiteral("Leistung"))));
        cmbPrArt->setEditText(DataRez1->field(QStringLiteral("Messwerte")).toString());
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1121"), e);
    }
}

void frmÄndRez::DBGridRez1_Click()
{
    // An empty grid or a position before the first or past the last row shows nothing.
    if (DataRez1->RecordCount() == 0 || DataRez1->EOF_() || DataRez1->BOF())
        return;
    fnc_ShowPrüfschritt();
}

// Each navigation button moves, shows the step and puts focus on Drehzahl; only the error headings
// differ.
template <class F>
void frmÄndRez::navigiere(const QString& de, const QString& en, F bewegen)
{
    try {
        bewegen();
        fnc_ShowPrüfschritt();
        txtDrehzahl->setFocus();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{de, QStringLiteral("!! Achtung Fehler !!"), en, QStringLiteral(" !! Attention !!")},
                          e);
    }
}

void frmÄndRez::pbFirst_Click()
{
    navigiere(QStringLiteral("1123- "), QStringLiteral("ERROR 1123 - "), [this] { DataRez1->MoveFirst(); });
}

void frmÄndRez::pbLetzter_Click()
{
    navigiere(QStringLiteral("1124- "), QStringLiteral("ERROR 1124 - "), [this] { DataRez1->MoveLast(); });
}

void frmÄndRez::pbNext_Click()
{
    navigiere(QStringLiteral("1127- "), QStringLiteral("ERROR 1127 - "), [this] {
        // On the last row MoveNext reaches EOF and MoveLast returns, so Next stays on the last
        // step.
        if (!DataRez1->EOF_())
            DataRez1->MoveNext();
        if (DataRez1->EOF_())
            DataRez1->MoveLast();
    });
}

void frmÄndRez::pbVorheriger_Click()
{
    navigiere(QStringLiteral("1130- "), QStringLiteral("ERROR 1130 - "), [this] {
        // On the first row MovePrevious reaches BOF and MoveFirst returns, so Previous stays on
        // the first step.
        if (!DataRez1->BOF())
            DataRez1->MovePrevious();
        if (DataRez1->BOF())
            DataRez1->MoveFirst();
    });
}

void frmÄndRez::pbNeu_Click()
{
    try {
        txtDrehzahl->clear();
        txtLeistung->clear();
        cmbPrArt->setEditText(QString());
        // Neu stays disabled until the new step has been saved.
        pbNeu->setEnabled(false);
        pbSpeichern->setEnabled(true);
        if (DataRez1->RecordCount() > 0) {
            // The new number is the last row's step number plus one, e.g. 4 gives 5; an empty
            // buffer gives 1. Nothing is stored yet.
            DataRez1->MoveLast();
            laPrSchritt->setText(QString::number(DataRez1->field(QStringLiteral("Prüfschritt")).toInt() + 1));
        } else {
            laPrSchritt->setText(QStringLiteral("1"));
        }
        txtDrehzahl->setFocus();
        // This mode makes the close box ask, and cmbPrArt_LostFocus ends it.
        mModus = kÄndModusNeuerSchritt;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1126"), e);
    }
}

bool frmÄndRez::fnc_CheckPrüfschritt()
{
    try {
        // Each finding except Gut shows its message and, for a bad number, puts focus on the field
        // at fault.
        const SchrittPrüfung p = fnc_SchrittPrüfen(
            {txtDrehzahl->text(), txtLeistung->text(), cmbPrArt->currentText()}, SchrittFenster::ÄndRez, gSprache);
        switch (p.befund) {
        case SchrittBefund::Gut:
            return true;
        case SchrittBefund::Unvollständig:
            fnc_Meldung(MeldungRezepte::ÄndUnvollständig, p.fehlend);
            return false;
        case SchrittBefund::DrehzahlKeineZahl:
        case SchrittBefund::DrehzahlBereich:
            fnc_Meldung(p.befund == SchrittBefund::DrehzahlKeineZahl ? MeldungRezepte::ÄndDrehzahlKeineZahl
                                                                      : MeldungRezepte::ÄndDrehzahlBereich);
            txtDrehzahl->setFocus();
            return false;
        case SchrittBefund::LeistungKeineZahl:
        case SchrittBefund::LeistungBereich:
            fnc_Meldung(p.befund == SchrittBefund::LeistungKeineZahl ? MeldungRezepte::ÄndLeistungKeineZahl
                                                                      : MeldungRezepte::ÄndLeistungBereich);
            txtLeistung->setFocus();
            return false;
        case SchrittBefund::Drehmoment:
            fnc_Meldung(MeldungRezepte::Drehmoment);
            txtDrehzahl->setFocus();
            return false;
        }
        // Reached only for a finding no case above handles.
        return false;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1125"), e);
        return false;
    }
}

void frmÄndRez::pbSpeichern_Click()
{
    try {
        if (!fnc_CheckPrüfschritt())
            return;
        // Run again for the parsed speed and power the check did not return.
        const SchrittPrüfung p = fnc_SchrittPrüfen(
            {txtDrehzahl->text(), txtLeistung->text(), cmbPrArt->currentText()}, SchrittFenster::ÄndRez, gSprache);
        const int nr = CInt(Val(laPrSchritt->text()));
        // Whether the buffer already holds this number decides between changing that step and
        // adding a new one.
        const bool vorhanden = fnc_SchrittVorhanden(*gDatenbank, SchrittTabelle::Puffer, gRezeptID, nr);
        // An existing step takes its kind from the whole text, a new one from the first letter.
        const int art = vorhanden ? fnc_PrüfartAusText(cmbPrArt->currentText())
                                  : fnc_PrüfartAusAnfang(cmbPrArt->currentText());
        // Saving does not set mGeändert itself; the field focus handlers do.
        fnc_SchrittSpeichern(*gDatenbank, SchrittTabelle::Puffer, gRezeptID, {nr, p.drehzahl, p.leistung, art});
        // After adding a new step, Neu can be used again.
        if (!vorhanden) {
            pbNeu->setEnabled(true);
            pbNeu->setFocus();
        }
        txtDrehzahl->setFocus();
        // The grid is read again, then moved to the step just saved.
        gridNeu();
        zeigeZeile(nr);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(form_("11282- ", "ERROR 11282 - "), e);
    }
}

void frmÄndRez::pbEinfuegen_Click()
{
    try {
        // The insert uses the number of the step shown in the fields.
        const int k = CInt(Val(laPrSchritt->text()));
        // The inserted step passes the checks of a save.
        if (!fnc_CheckPrüfschritt())
            return;
        const SchrittPrüfung p = fnc_SchrittPrüfen(
            {txtDrehzahl->text(), txtLeistung->text(), cmbPrArt->currentText()}, SchrittFenster::ÄndRez, gSprache);
        fnc_SchrittEinfügen(*gDatenbank, SchrittTabelle::Puffer, gRezeptID,
                            {k, p.drehzahl, p.leistung, fnc_PrüfartAusAnfang(cmbPrArt->currentText())});
        mGeändert = kWahr;
        gridNeu();
        zeigeZeile(k);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(form_("1123E- ", "ERROR 1123E - "), e);
    }
}

void frmÄndRez::pbLoeschen_Click()
{
    try {
        const int k = CInt(Val(laPrSchritt->text()));
        // Counted as a change before the delete, so closing asks even when the delete fails.
        mGeändert = kWahr;
        const int höchster = fnc_SchrittLöschen(*gDatenbank, SchrittTabelle::Puffer, gRezeptID, k);
        gridNeu();
        // When the returned number is at most 1, the fields are cleared and only Neu stays
        // enabled; otherwise the last row is shown if k equals it, else the row at k.
        if (höchster <= 1) {
            txtDrehzahl->clear();
            txtLeistung->clear();
            cmbPrArt->setEditText(QString());
            for (auto* b : {pbEinfuegen, pbLoeschen, pbSpeichern})
                b->setEnabled(false);
            pbNeu->setEnabled(true);
            return;
        }
        if (k == höchster)
            DataRez1->MoveLast();
        else
            zeigeZeile(k);
        fnc_ShowPrüfschritt();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(form_("Fehler 1023E - ", "ERROR 1023E - "), e);
    }
}
