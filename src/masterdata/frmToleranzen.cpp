/*
 * Maintains the tolerance entries: the top list holds the entries named in the current language,
 * picking one opens it for editing, and New opens an empty entry. The input group holds name,
 * percentage, watt, deviation, class and measuring method; each number box is read, range-checked
 * and rounded when left, and Save follows the input. The mode is held in mNeu and mBearbeiten,
 * where -1 means new or edit mode, and mGeändert marks an edited entry as changed; speichern
 * inserts or updates by mode and restores the mode when it stores nothing. OK asks about pending
 * input before closing, Exit closes at once.
 */
#include "masterdata/frmToleranzen.h"
#include "kernel/language.h"
#include "kernel/errorreport.h"
#include "texts/meldungen_masterdata.h"
#include "platform/ui/lesbarkeit.h"
#include "platform/ui/controls.h"
#include "platform/ui/ereignisse.h"
#include "kernel/state.h"
#include "masterdata/ui/settexts_masterdata.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Return and the keypad Enter are treated alike everywhere in this window.
bool istEnter(QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }
void tolFehler(const char* code, const AppError& e) { fnc_Fehlermeldung(QString::fromUtf8(code), e); }
}  // namespace

frmToleranzen::frmToleranzen()
{
    setObjectName("frmToleranzen");
    setWindowTitle(QStringLiteral("Spezifikation KE"));
    lbTolBez = fnc_Label(this, "lbTolBez");
    cmbBezTol = fnc_Liste(this, "cmbBezTol");
    fnc_EditierbareListe(cmbBezTol);

    eingabeGruppe = new QWidget(this);
    lbName = fnc_Label(eingabeGruppe, "lbName");
    txtTolBez = fnc_Feld(eingabeGruppe, "txtTolBez");
    frLMess = new QGroupBox(eingabeGruppe);
    frLMess->setObjectName("frLMess");
    lbTolProz = fnc_Label(frLMess, "lbTolProz");
    txtTolProz = fnc_Feld(frLMess, "txtTolProz");
    lbWatt = fnc_Label(frLMess, "lbWatt");
    txtTolWatt = fnc_Feld(frLMess, "txtTolWatt");
    frDMess = new QGroupBox(eingabeGruppe);
    frDMess->setObjectName("frDMess");
    laAbw = fnc_Label(frDMess, "laAbw");
    txtAbw = fnc_Feld(frDMess, "txtAbw");
    Label1 = fnc_Label(eingabeGruppe, "Label1");
    laGKlasse = fnc_Label(eingabeGruppe, "laGKlasse");
    cmbGKlasse = fnc_Liste(eingabeGruppe, "cmbGKlasse");
    fnc_EditierbareListe(cmbGKlasse);
    laMessverfahren = fnc_Label(eingabeGruppe, "laMessverfahren");
    txtMessverfahren = new QPlainTextEdit(eingabeGruppe);
    txtMessverfahren->setObjectName("txtMessverfahren");
    txtMessverfahren->setTabChangesFocus(true);

    pbOK = fnc_Knopf(this, "pbOK");
    pbExit = fnc_Knopf(this, "pbExit");
    pbNew = fnc_Knopf(this, "pbNew");
    pbDelete = fnc_Knopf(this, "pbDelete");
    pbSave = fnc_Knopf(this, "pbSave");
    pbEdit = fnc_Knopf(this, "pbEdit");
    // Edit mode is reached by picking an entry in the top list, which calls pbEdit_Click.
    pbEdit->setVisible(false);
    // Design-time tool tips, kept in both languages.
    pbEdit->setToolTip(QStringLiteral("Toleranzdaten bearbeiten"));
    pbDelete->setToolTip(QStringLiteral("Toleranzdaten löschen"));
    pbNew->setToolTip(QStringLiteral("Toleranzdaten neu eingeben und speichern"));
    pbExit->setToolTip(QStringLiteral("Formular verlassen"));
    setCancelButton(pbExit);

    auto* l = new QGridLayout(frLMess);
    l->addWidget(lbTolProz, 0, 0);
    l->addWidget(txtTolProz, 0, 1);
    l->addWidget(lbWatt, 1, 0);
    l->addWidget(txtTolWatt, 1, 1);
    auto* d = new QGridLayout(frDMess);
    d->addWidget(laAbw, 0, 0);
    d->addWidget(txtAbw, 0, 1);
    auto* eg = new QGridLayout(eingabeGruppe);
    eg->setContentsMargins(0, 0, 0, 0);
    eg->addWidget(lbName, 0, 0);
    eg->addWidget(txtTolBez, 0, 1, 1, 2);
    eg->addWidget(Label1, 1, 0);
    eg->addWidget(frLMess, 1, 1);
    eg->addWidget(frDMess, 1, 2);
    eg->addWidget(laGKlasse, 2, 0);
    eg->addWidget(cmbGKlasse, 2, 1, 1, 2);
    eg->addWidget(laMessverfahren, 3, 0);
    eg->addWidget(txtMessverfahren, 3, 1, 1, 2);
    auto* v = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(lbTolBez);
    oben->addWidget(cmbBezTol, 1);
    v->addLayout(oben);
    v->addWidget(eingabeGruppe);
    auto* h = new QHBoxLayout;
    for (auto* b : {pbOK, pbExit, pbNew, pbDelete, pbSave, pbEdit})
        h->addWidget(b);
    v->addLayout(h);
    fnc_Mindestbreite(v, 620);

    // activated is emitted only for a pick by the user, so setting the list text from code does
    // not open an entry.
    connect(cmbBezTol, &QComboBox::activated, this, [this] { cmbBezTol_Click(); });
    connect(cmbGKlasse, &QComboBox::editTextChanged, this, [this] { cmbGKlasse_Change(); });
    // Enter is passed on as character 13, which cmbGKlasse_KeyPress takes as the step to the
    // measuring method; keys without text, such as arrows, are not passed on.
    Ereignisse::an(cmbGKlasse)->keyPress = [this](QKeyEvent* k) {
        if (istEnter(k))
            cmbGKlasse_KeyPress(QChar(13));
        else if (!k->text().isEmpty())
            cmbGKlasse_KeyPress(k->text().at(0));
    };
    // Three parallel arrays: box i, the widget that takes the focus on Enter in it, and its leave
    // handler; Enter in the deviation box moves on to the class box.
    QLineEdit* reihe[] = {txtTolBez, txtTolProz, txtTolWatt, txtAbw};
    QWidget* nächste[] = {txtTolProz, txtTolWatt, txtAbw, cmbGKlasse};
    std::function<void()> verlassen[] = {[this] { txtTolBez_LostFocus(); }, [this] { txtTolProz_LostFocus(); },
                                         [this] { txtTolWatt_LostFocus(); }, [this] { txtAbw_LostFocus(); }};
    for (int i = 0; i < 4; ++i) {
        auto* e = Ereignisse::an(reihe[i]);
        QLineEdit* t = reihe[i];
        QWidget* n = nächste[i];
        // Each box records its text on focus in, for the change test when it is left.
        e->gotFocus = [this, t] { feld_GotFocus(t); };
        e->lostFocus = verlassen[i];
        e->keyPress = [n](QKeyEvent* k) {
            if (istEnter(k))
                n->setFocus();
        };
    }
    auto* m = Ereignisse::an(txtMessverfahren);
    m->lostFocus = [this] { txtMessverfahren_LostFocus(); };
    m->keyPress = [this](QKeyEvent* k) {
        if (istEnter(k))
            txtMessverfahren_KeyPress();
    };
    connect(pbNew, &QPushButton::clicked, this, [this] { pbNew_Click(); });
    connect(pbSave, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbExit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
    connect(pbEdit, &QPushButton::clicked, this, [this] { pbEdit_Click(); });
}

void frmToleranzen::Form_Load()
{
    fnc_SetTexts_frmToleranzen();
    // Starts in browse mode with no entry chosen, the group hidden and Delete and Save off.
    mNeu = mBearbeiten = 0;
    mToleranzID = 0;
    gruppeZeigen(false);
    pbDelete->setEnabled(false);
    pbSave->setEnabled(false);
    fnc_Fill_CmbBezTol();
    fnc_FillCmbGKlasse();
}

void frmToleranzen::gruppeZeigen(bool an)
{
    // The group is hidden outside new and edit mode and shown for either of them.
    eingabeGruppe->setVisible(an);
    // Showing the group makes the window grow to hold it; hiding it (after a
    // save or a delete) makes the window as small again as the list alone needs.
    if (!an && isVisible()) {
        // The layout is activated first so that sizeHint already leaves the hidden group out.
        layout()->activate();
        resize(width(), sizeHint().height());
    }
}

bool frmToleranzen::eingabeVollständig() const
{
    // Every field must be non-empty, class and measuring method included; whether the numbers can
    // be read is checked elsewhere.
    return !txtTolBez->text().isEmpty() && !txtTolProz->text().isEmpty() && !txtTolWatt->text().isEmpty() &&
           !txtAbw->text().isEmpty() && !cmbGKlasse->currentText().isEmpty() &&
           !txtMessverfahren->toPlainText().isEmpty();
}

void frmToleranzen::fnc_Fill_CmbBezTol()
{
    try {
        // The entries are kept so that fnc_GetToleranzID can map a list text back to its id.
        mRsToleranzen = fnc_ToleranzListe(*gDatenbank, gSprache);
        QStringList texte;
        for (const auto& e : mRsToleranzen)
            texte << e.text;
        fnc_ListeAnhängen(cmbBezTol, texte);
    } catch (const AppError& e) {
        tolFehler("Tol01", e);
    }
}

void frmToleranzen::listeNeu()
{
    fnc_ListeLeeren(cmbBezTol);
    fnc_Fill_CmbBezTol();
}

void frmToleranzen::fnc_FillCmbGKlasse()
{
    // The typed class text survives the refill, and signals are blocked so that clear and
    // setEditText do not run cmbGKlasse_Change and switch Save on.
    const QString text = cmbGKlasse->currentText();
    const bool b = cmbGKlasse->blockSignals(true);
    cmbGKlasse->clear();
    // Without a set language the list stays empty, but the text is kept.
    if (sprachGesetzt())
        cmbGKlasse->addItems({fnc_KlasseMedizin(gSprache), fnc_KlasseStationär(gSprache)});
    cmbGKlasse->setCurrentIndex(-1);
    cmbGKlasse->setEditText(text);
    cmbGKlasse->blockSignals(b);
}

void frmToleranzen::setzeKlasse(const QString& text)
{
    // Clears the typing flag so that text set from code is not mistaken for a typed letter in
    // cmbGKlasse_Change.
    mGetippt = false;
    cmbGKlasse->setEditText(text);
}

void frmToleranzen::fnc_GetToleranzID()
{
    const QString text = cmbBezTol->currentText();
    // Delete and New are enabled for any non-empty text, even one that matches no entry.
    if (!text.isEmpty()) {
        pbDelete->setEnabled(true);
        pbNew->setEnabled(true);
    }
    // The first entry with the same text gives the id; with no match mToleranzID keeps its earlier
    // value.
    for (const auto& e : mRsToleranzen)
        if (e.text == text) {
            mToleranzID = e.id;
            return;
        }
}

void frmToleranzen::ladeEintrag()
{
    const auto t = fnc_ToleranzLesen(*gDatenbank, mToleranzID);
    // With no row found the boxes stay as they are.
    if (!t)
        return;
    txtTolBez->setText(t->bezeichnung);
    txtTolProz->setText(fnc_ToleranzZahlText(t->prozent));
    txtTolWatt->setText(fnc_ToleranzZahlText(t->watt));
    txtAbw->setText(fnc_ToleranzZahlText(t->grenzAbw));
    setzeKlasse(t->gKlasse);
    txtMessverfahren->setPlainText(t->messverfahren);
    // The box that already has the focus remembers the loaded text, so that
    // leaving it unchanged is no change.
    for (auto* b : {txtTolBez, txtTolProz, txtTolWatt, txtAbw})
        if (b->hasFocus())
            feld_GotFocus(b);
}

void frmToleranzen::pbEdit_Click()
{
    // Edit mode starts unchanged; the boxes are cleared and the name box gets the focus before
    // loading, and ladeEintrag then refreshes the remembered text of the focused box.
    mBearbeiten = -1;
    mGeändert = 0;
    try {
        for (auto* t : {txtTolBez, txtTolProz, txtTolWatt, txtAbw})
            t->clear();
        txtMessverfahren->clear();
        gruppeZeigen(true);
        txtTolBez->setFocus();
        mNeu = 0;
        ladeEintrag();
    } catch (const AppError& e) {
        tolFehler("Tol07", e);
    }
}

void frmToleranzen::cmbBezTol_Click()
{
    try {
        // In edit mode an unchanged entry is just swapped for the picked one; a changed one asks
        // first, Yes saves and No drops the changes.
        if (mBearbeiten == -1) {
            if (mGeändert == 0) {
                fnc_GetToleranzID();
                ladeEintrag();
                return;
            }
            const int a = fnc_Meldung(MeldungStammdaten::TolÄnderungenSpeichernWechsel);
            if (a == mb::Yes) {
                // The picked text is kept across the save, which refills the list, and put back
                // afterwards.
                const QString gewählt = cmbBezTol->currentText();
                if (speichern() == Gespeichert::abgelehnt) {
                    cmbBezTol->setEditText(QString());   // the edited entry stays, unsaved
                    return;
                }
                cmbBezTol->setEditText(gewählt);
                fnc_GetToleranzID();
                // The save hid the group, so the picked entry is opened in edit mode again.
                pbEdit_Click();
            } else {
                mGeändert = 0;
                fnc_GetToleranzID();
                ladeEintrag();
            }
            return;
        }
        // In new mode with Save enabled the user is asked; Cancel stays in new mode, No falls
        // through and opens the picked entry without storing the new one.
        if (mNeu == -1 && pbSave->isEnabled()) {
            const int a = fnc_Meldung(MeldungStammdaten::TolDatenSpeichernAbbrechen);
            if (a == mb::Cancel) {
                cmbBezTol->setEditText(QString());
                txtTolBez->setFocus();
                return;
            }
            if (a == mb::Yes) {
                const QString gewählt = cmbBezTol->currentText();
                if (speichern() == Gespeichert::abgelehnt) {
                    cmbBezTol->setEditText(QString());   // the new entry stays, unsaved
                    return;
                }
                cmbBezTol->setEditText(gewählt);
            }
        }
        // Browse mode, or new mode left: edit the picked entry.
        fnc_GetToleranzID();
        pbEdit_Click();
    } catch (const AppError& e) {
        tolFehler("Tol07", e);
    }
}

void frmToleranzen::cmbGKlasse_KeyPress(QChar c)
{
    // The typed key is kept upper-cased for cmbGKlasse_Change; Enter clears the flag instead and
    // moves on to the measuring method.
    mTaste = QString(c).toUpper();
    mGetippt = true;
    if (c == QChar(13)) {
        mGetippt = false;
        txtMessverfahren->setFocus();
    }
}

void frmToleranzen::cmbGKlasse_Change()
{
    if (mGetippt) {
        mGetippt = false;
        // M or S typed as the box's whole text stands for a class; the class
        // is proposed with the rest selected, so that a text typed on (a
        // free class, "Fahrradergometer") stays exactly as typed.
        const QString text = cmbGKlasse->currentText();
        // Example: typing m into the empty box gives text "m" and key "M", which match, so the
        // medical class is proposed; typing on to "Mo" gives key "O", no match, and the text
        // stays.
        if (text.compare(mTaste, Qt::CaseInsensitive) == 0) {
            const QString klasse = mTaste == QStringLiteral("M")   ? fnc_KlasseMedizin(gSprache)
                                   : mTaste == QStringLiteral("S") ? fnc_KlasseStationär(gSprache)
                                                                   : QString();
            if (!klasse.isEmpty())
                fnc_ListeVorschlagen(cmbGKlasse, text, klasse);
        }
    }
    // Save is only switched on here, never off.
    if (eingabeVollständig())
        pbSave->setEnabled(true);
}

void frmToleranzen::pbNew_Click()
{
    try {
        // New mode; clearing mBearbeiten below keeps the change tracking of edit mode out of it.
        mNeu = -1;
        cmbBezTol->setEditText(QString());
        for (auto* t : {txtTolBez, txtTolProz, txtTolWatt, txtAbw})
            t->clear();
        txtMessverfahren->clear();
        setzeKlasse(QString());
        pbNew->setEnabled(false);
        pbDelete->setEnabled(false);
        gruppeZeigen(true);
        txtTolBez->setFocus();
        mBearbeiten = 0;
    } catch (const AppError& e) {
        tolFehler("Tol04", e);
    }
}

void frmToleranzen::unvollständigMeldung()
{
    fnc_Meldung(MeldungStammdaten::TolUnvollständig);
}

bool frmToleranzen::zahlenLesbar()
{
    // The first unreadable box gets its message, is reset and takes the focus; the rest are not
    // checked.
    for (auto* t : {txtTolProz, txtTolWatt, txtAbw}) {
        double v = 0;
        if (!fnc_LeseToleranzZahl(t->text(), v)) {
            keineZahl(t);
            return false;
        }
    }
    return true;
}

void frmToleranzen::pbSave_Click() { speichern(); }

frmToleranzen::Gespeichert frmToleranzen::speichern()
{
    // A save that stores nothing keeps the mode: Save can be pressed again and
    // OK still asks before the window closes.
    const int neu = mNeu, bearbeiten = mBearbeiten, geändert = mGeändert;
    // Restores the three mode values taken on entry; used only when an error is caught.
    auto modusZurück = [&] {
        mNeu = neu;
        mBearbeiten = bearbeiten;
        mGeändert = geändert;
    };
    try {
        // Throws on text that cannot be read as a number; the catch below turns that into a
        // refused save.
        auto lies = [](QLineEdit* t) {
            double v = 0;
            if (!fnc_LeseToleranzZahl(t->text(), v))
                throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Type mismatch"));
            return v;
        };
        if (mNeu == -1) {
            // Cleared before the checks and set back to -1 on each refusal, so an incomplete or
            // refused entry stays in new mode.
            mNeu = 0;
            if (!eingabeVollständig()) {
                unvollständigMeldung();
                mNeu = -1;
                return Gespeichert::unvollständig;
            }
            if (!zahlenLesbar()) {
                mNeu = -1;
                return Gespeichert::abgelehnt;
            }
            // The name test also runs here, in case the name box was never left.
            if (fnc_ToleranzNameVorhanden(*gDatenbank, txtTolBez->text())) {
                mNeu = -1;
                txtTolBez_LostFocus();
                return Gespeichert::abgelehnt;
            }
            // A new entry is stored with id 0.
            const Toleranz t{0, txtTolBez->text(), lies(txtTolProz), lies(txtTolWatt), lies(txtAbw),
                             cmbGKlasse->currentText(), txtMessverfahren->toPlainText()};
            fnc_ToleranzEinfügen(*gDatenbank, t);
            fnc_Meldung(MeldungStammdaten::TolEingabenGeändert);
            // After the insert the group is hidden, the list refilled and New enabled; mNeu stays
            // 0, so the window is back in browse mode.
            gruppeZeigen(false);
            listeNeu();
            pbNew->setEnabled(true);
            return Gespeichert::ja;
        }
        if (mBearbeiten == -1) {
            // A changed entry must be as complete as a new one: an entry
            // without a name could be neither found nor told apart.
            if (!eingabeVollständig()) {
                unvollständigMeldung();
                return Gespeichert::unvollständig;
            }
            if (!zahlenLesbar())
                return Gespeichert::abgelehnt;
            // Edit mode and the change mark end before the write; a database error restores them
            // through modusZurück.
            mBearbeiten = 0;
            mGeändert = 0;
            const Toleranz t{mToleranzID, txtTolBez->text(), lies(txtTolProz), lies(txtTolWatt), lies(txtAbw),
                             cmbGKlasse->currentText(), txtMessverfahren->toPlainText()};
            fnc_ToleranzÄndern(*gDatenbank, mToleranzID, t);
            fnc_Meldung(MeldungStammdaten::TolEingabenGespeichert);
            gruppeZeigen(false);
            listeNeu();
            pbSave->setEnabled(false);
            return Gespeichert::ja;
        }
        // Neither new nor edit mode: there is nothing to store.
        return Gespeichert::nichts;
    } catch (const AppError& e) {
        tolFehler("Tol08", e);
        modusZurück();
        // Save is enabled again after an error so that the same input can be saved once more.
        pbSave->setEnabled(true);
        return Gespeichert::abgelehnt;
    }
}

void frmToleranzen::pbDelete_Click()
{
    try {
        // Any answer but Yes keeps the entry; in edit mode the focus goes back to the name box.
        if (fnc_Meldung(MeldungStammdaten::TolLöschenFrage) != mb::Yes) {
            if (mBearbeiten == -1)
                txtTolBez->setFocus();
            return;
        }
        // A tolerance that recipes still refer to stays: they would lose their judging.
        const int n = fnc_ToleranzVerwendungen(*gDatenbank, mToleranzID);
        // The message gets the number of uses, and nothing is deleted.
        if (n > 0) {
            fnc_Meldung(MeldungStammdaten::TolNochVerwendet, QString::number(n));
            return;
        }
        // After the delete the list is refilled and Delete and Save are off; edit mode ends and
        // its group is hidden.
        fnc_ToleranzLöschen(*gDatenbank, mToleranzID);
        listeNeu();
        pbDelete->setEnabled(false);
        pbSave->setEnabled(false);
        if (mBearbeiten == -1) {
            mBearbeiten = 0;
            gruppeZeigen(false);
        }
    } catch (const AppError& e) {
        tolFehler("Tol06", e);
    }
}

void frmToleranzen::pbok_Click()
{
    // Only a Yes to the question of the current mode saves before closing; in browse mode nothing
    // is asked.
    bool fragen = false;
    if (mBearbeiten == -1)
        fragen = fnc_Meldung(MeldungStammdaten::TolÄnderungenSpeichern) == mb::Yes;
    else if (mNeu == -1)
        fragen = fnc_Meldung(MeldungStammdaten::TolVorVerlassenSpeichern) == mb::Yes;
    // A value that is no number or a database refusing the input keeps the
    // window with the input, so that it is not lost unasked; Cancel still leaves.
    if (fragen && speichern() == Gespeichert::abgelehnt)
        return;
    // Reached also after a save that returned nothing, done or incomplete; an incomplete entry
    // gets its message and the window still closes.
    Unload();
}

void frmToleranzen::pbexit_Click() { Unload(); }

// ---- Entry fields ---------------------------------------------------------------

void frmToleranzen::feld_GotFocus(QLineEdit* t)
{
    // The old text is recorded only in edit mode, the only mode that tracks changes.
    if (mBearbeiten == -1)
        mAlterText = t->text();
}

void frmToleranzen::änderungsTest(QLineEdit* t)
{
    // Any difference from the text at focus-in marks the entry changed and enables Save.
    if (mBearbeiten == -1 && t->text() != mAlterText) {
        mGeändert = -1;
        pbSave->setEnabled(true);
    }
}

void frmToleranzen::bereichsMeldung(QLineEdit* t)
{
    // The percentage and watt boxes have their own range messages; the deviation box gets the
    // general one.
    fnc_Meldung(t == txtTolProz   ? MeldungStammdaten::TolBereichProzent
                : t == txtTolWatt ? MeldungStammdaten::TolBereichWatt
                                  : MeldungStammdaten::TolBereich);
    // In edit mode the box returns to its text at focus-in; otherwise it is emptied, and it keeps
    // the focus.
    t->setText(mBearbeiten == -1 ? mAlterText : QString());
    t->setFocus();
}

void frmToleranzen::keineZahl(QLineEdit* t)
{
    fnc_Meldung(t == txtTolWatt ? MeldungStammdaten::TolKeineZahlWatt : MeldungStammdaten::TolKeineZahl);
    // Same reset as after a range error.
    t->setText(mBearbeiten == -1 ? mAlterText : QString());
    t->setFocus();
}

bool frmToleranzen::zumAbbrechen() const
{
    // The focus going to Cancel: the window closes unsaved, so a check with a
    // message would only stand in the way of that click.
    return QApplication::focusWidget() == pbExit;
}

void frmToleranzen::wertVerlassen(QLineEdit* t, double obergrenze, int schwelle)
{
    // An empty box is left without a message; completeness is checked when saving.
    if (t->text().isEmpty() || zumAbbrechen())
        return;
    double v = 0;
    if (!fnc_LeseToleranzZahl(t->text(), v)) {
        keineZahl(t);
    } else if (v < 0 || v > obergrenze) {
        bereichsMeldung(t);
    } else {
        // Each box is rounded by its own rule: percentage and watt through their helpers, the
        // deviation directly.
        QString text = t->text();
        if (t == txtTolProz)
            func_Round_Procent(text);
        else if (t == txtTolWatt)
            func_Round_Watt(text);
        else
            t->setText(fnc_ToleranzRunden(text, 0));
        // In new mode Save follows completeness and can be switched off again here.
        if (mNeu == -1)
            pbSave->setEnabled(eingabeVollständig());
    }
    // Runs after every outcome; a box reset to its old text does not count as changed.
    änderungsTest(t);
}

void frmToleranzen::func_Round_Procent(QString& text)
{
    try {
        // On a rounding error the box keeps its text as typed.
        txtTolProz->setText(fnc_ToleranzRunden(text, 5));
    } catch (const AppError& e) {
        tolFehler("Tol04", e);
    }
}

void frmToleranzen::func_Round_Watt(QString& text)
{
    try {
        txtTolWatt->setText(fnc_ToleranzRunden(text, 3));
    } catch (const AppError& e) {
        tolFehler("Tol05", e);
    }
}

void frmToleranzen::txtTolProz_LostFocus() { wertVerlassen(txtTolProz, kToleranzProzentMax, 5); }
void frmToleranzen::txtTolWatt_LostFocus() { wertVerlassen(txtTolWatt, kToleranzWattMax, 3); }
// The speed deviation is bounded by what the measuring window and the reports
// can read back.
void frmToleranzen::txtAbw_LostFocus() { wertVerlassen(txtAbw, kToleranzGrenzAbwMax, 0); }

void frmToleranzen::txtTolBez_LostFocus()
{
    if (zumAbbrechen())
        return;
    // Only in new mode is the name checked against the stored names.
    if (mNeu == -1) {
        try {
            // An empty name is no name to compare (it is refused as incomplete).
            if (!txtTolBez->text().isEmpty() && fnc_ToleranzNameVorhanden(*gDatenbank, txtTolBez->text())) {
                fnc_Meldung(MeldungStammdaten::TolDoppelt);
                txtTolBez->clear();
                txtTolBez->setFocus();
            } else {
                pbSave->setEnabled(eingabeVollständig());
            }
        } catch (const AppError& e) {
            tolFehler("Tol05", e);
            // After a database error no change test runs for the name.
            return;
        }
    }
    änderungsTest(txtTolBez);
}

void frmToleranzen::txtMessverfahren_LostFocus()
{
    if (zumAbbrechen())
        return;
    // Complete input enables Save and moves the focus to it; incomplete input leaves Save as it
    // is.
    if (eingabeVollständig()) {
        pbSave->setEnabled(true);
        pbSave->setFocus();
    }
}

void frmToleranzen::txtMessverfahren_KeyPress()
{
    // Enabled without a completeness test; speichern checks completeness when Save is pressed.
    pbSave->setEnabled(true);
    pbSave->setFocus();
}
