/*
 * Builds and runs the blood-pressure check window: a grid with one row per pressure level holding
 * rising, falling and uncertainty boxes, the working-standard block, and OK, Delete and Cancel
 * buttons. The window starts disabled. The protocol chooser fills it through fnc_WertSetzen, gives
 * it its protocol and enables it. Enter moves the focus in an order that fnc_EnterZiel_Blutdruck
 * gives by box name, and leaving a rising or falling box may strip group points. OK reads the
 * boxes as typed and then stores them, warns that the standard is missing, or deletes the check,
 * as fnc_OkEntscheiden and the user's answer decide.
 */
#include "protocols/frmBlutdruck.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/ereignisse.h"
#include "protocols/ui/settexts_protocols.h"
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmBlutdruck::frmBlutdruck() : PrüfFenster(Prüfart::Blutdruck)
{
    setObjectName(QStringLiteral("frmBlutdruck"));
    setWindowTitle(QStringLiteral("Messtechnische Kontrolle des integrierten Blutdruck-Systems"));
    // Stays disabled until the chooser's OK has given the window a protocol, so nothing can be
    // typed in before then.
    setEnabled(false);
    auto* haupt = new QVBoxLayout(this);

    auto* tabelle = new QGroupBox(this);
    auto* g = new QGridLayout(tabelle);
    Label8 = fnc_Label(tabelle, "Label8", QStringLiteral("Messwerte"));
    Label9 = fnc_Label(tabelle, "Label9", QStringLiteral("Anzeige des Prüfling"));
    Label14 = fnc_Label(tabelle, "Label14", QStringLiteral("Richtiger Wert"));
    Label7 = fnc_Label(tabelle, "Label7", QStringLiteral("Anzeige des Normals"));
    Label10 = fnc_Label(tabelle, "Label10", QStringLiteral("auf"));
    Label11 = fnc_Label(tabelle, "Label11", QStringLiteral("ab"));
    Label19 = fnc_Label(tabelle, "Label19", QStringLiteral("\rMessunsicherheit"));
    const char* einheiten[] = {"Label16", "Label17", "Label18"};
    for (int i = 0; i < 3; ++i)
        einheitLabel[i] = fnc_Label(tabelle, einheiten[i], QStringLiteral("in mmHg"));
    g->addWidget(Label8, 0, 0);
    g->addWidget(Label9, 1, 0);
    g->addWidget(einheitLabel[0], 2, 0);
    g->addWidget(Label14, 0, 1, 1, 2);
    g->addWidget(Label7, 1, 1, 1, 2);
    g->addWidget(einheitLabel[1], 2, 1, 1, 2);
    g->addWidget(Label10, 3, 1);
    g->addWidget(Label11, 3, 2);
    g->addWidget(Label19, 0, 3, 2, 1);
    g->addWidget(einheitLabel[2], 2, 3);
    // Each level k takes grid row k + 4, below the four header rows. Its boxes are named after the
    // level's value: level 50 gives txt50auf, txt50ab and txt50MU, and these are the names the
    // Enter order and the group-point rule are asked about.
    for (int k = 0; k < int(kBlutdruckStufen.size()); ++k) {
        const int s = kBlutdruckStufen[k];
        // Level labels are named by index (Label0 for the first level), not by value.
        stufenLabel[k] = fnc_Label(tabelle, QStringLiteral("Label%1").arg(k).toUtf8().constData(), QString::number(s));
        txtAuf[k] = fnc_Feld(tabelle, QStringLiteral("txt%1auf").arg(s).toUtf8().constData());
        txtAb[k] = fnc_Feld(tabelle, QStringLiteral("txt%1ab").arg(s).toUtf8().constData());
        txtMU[k] = fnc_Feld(tabelle, QStringLiteral("txt%1MU").arg(s).toUtf8().constData());
        g->addWidget(stufenLabel[k], k + 4, 0);
        g->addWidget(txtAuf[k], k + 4, 1);
        g->addWidget(txtAb[k], k + 4, 2);
        g->addWidget(txtMU[k], k + 4, 3);
        for (QLineEdit* t : {txtAuf[k], txtAb[k], txtMU[k]}) {
            auto* ereignisse = Ereignisse::an(t);
            // The box's name is captured when the handler is set up, so the handler needs no
            // lookup of which box sent the key.
            ereignisse->keyPress = [this, name = t->objectName()](QKeyEvent* e) { feld_KeyPress(name, e); };
            // The level 0 row and every uncertainty box get no leave handler. Only the rising and
            // falling boxes of non-zero levels can have group points stripped when the focus
            // leaves them.
            if (s != 0 && t != txtMU[k])
                ereignisse->lostFocus = [this, t] { feld_LostFocus(t); };
        }
    }
    haupt->addWidget(tabelle);

    normal = fnc_NormalRahmen(this, "Label12");
    // Enter in the standard block goes through the same name-based focus order as the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{normal.txtNormalNr, normal.txtKennNr, normal.txtkalibriertVon,
                                                      normal.dtpkalibriertBis, normal.txtKalScheinNr})
        Ereignisse::an(w)->keyPress = [this, name = w->objectName()](QKeyEvent* e) { feld_KeyPress(name, e); };
    haupt->addWidget(normal.Frame1);

    auto* knöpfe = new QHBoxLayout;
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("&Abbrechen"));
    pbDelete = fnc_Knopf(this, "pbDelete", QStringLiteral("&Löschen"));
    // Delete stays off until the chooser finds stored rows for an existing protocol.
    pbDelete->setEnabled(false);
    knöpfe->addWidget(pbOK);
    knöpfe->addWidget(pbDelete);
    knöpfe->addStretch();
    knöpfe->addWidget(pbexit);
    haupt->addLayout(knöpfe);
    setCancelButton(pbexit);

    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
    connect(pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
}

void frmBlutdruck::Form_Load()
{
    fnc_SetTexts_frmBlutdruck();
    // The calibration date starts at today; a stored or prefilled date replaces it through
    // position 8 of fnc_WertSetzen.
    normal.dtpkalibriertBis->setDate(QDate::currentDate());
    // Marks the window as unsaved until fnc_SaveBlutdruck sets the flag.
    mGespeichert = false;
}

void frmBlutdruck::feld_KeyPress(const QString& name, QKeyEvent* e)
{
    // Only Return or Enter move the focus; other keys are ignored here.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return;
    const QString ziel = fnc_EnterZiel_Blutdruck(name);
    // An empty target means the box has no successor, so the focus stays where it is.
    if (ziel.isEmpty())
        return;
    // The target is looked up by object name among this window's children; a name that matches no
    // widget leaves the focus unchanged.
    if (auto* w = findChild<QWidget*>(ziel))
        w->setFocus();
}

void frmBlutdruck::feld_LostFocus(QLineEdit* t)
{
    // Whether group points are stripped depends on the box's name and the language; the text is
    // rewritten only when that check says so.
    if (fnc_PunkteStreichen(t->objectName(), gSprache))
        t->setText(fnc_OhneGruppenpunkte(t->text()));
}

void frmBlutdruck::fnc_WertSetzen(const Zuweisung& z)
{
    // The row is checked for every position, including those of the standard block, so a standard
    // assignment whose row lies outside the levels is dropped.
    if (z.zeile < 0 || z.zeile >= int(kBlutdruckStufen.size()))
        return;
    const QString& w = z.wert;
    // Positions 2 to 4 are the level's rising, falling and uncertainty boxes, and 5 to 9 the
    // standard block. Any other position is ignored.
    switch (z.position) {
    case 2: txtAuf[z.zeile]->setText(w); break;
    case 3: txtAb[z.zeile]->setText(w); break;
    case 4: txtMU[z.zeile]->setText(w); break;
    case 5: normal.txtNormalNr->setText(w); break;
    case 6: normal.txtKennNr->setText(w); break;
    case 7: normal.txtkalibriertVon->setText(w); break;
    case 8: fnc_DatumAnzeigen(normal.dtpkalibriertBis, w); break;
    case 9: normal.txtKalScheinNr->setText(w); break;
    default: break;
    }
}

void frmBlutdruck::fnc_SaveBlutdruck()
{
    BlutdruckWerte w;
    for (int k = 0; k < int(kBlutdruckStufen.size()); ++k)
        w.stufen[k] = {txtAuf[k]->text(), txtAb[k]->text(), txtMU[k]->text()};
    w.normal = {normal.txtNormalNr->text(), normal.txtKennNr->text(), normal.txtkalibriertVon->text(),
                fnc_DatumText(normal.dtpkalibriertBis), normal.txtKalScheinNr->text()};
    // Needs a protocol; pbok_Click returns before this when there is none.
    fnc_BlutdruckSpeichern(*gDatenbank, *protokoll(), w);
    mGespeichert = true;
    // The window closes before the confirmation is shown.
    Unload();
    fnc_Meldung(MeldungProtokolle::BdGespeichert);
}

void frmBlutdruck::pbok_Click()
{
    // Without a protocol there is nothing to store or delete.
    if (!protokoll())
        return;
    // Clicking OK takes the focus from the box it was in: that box is left
    // before the values are read.
    if (auto* t = qobject_cast<QLineEdit*>(QApplication::focusWidget()); t && t->window() == this)
        feld_LostFocus(t);
    try {
        // Only the rising and falling boxes count as filled; an uncertainty on its own does not.
        bool gefüllt = false;
        for (int k = 0; k < int(kBlutdruckStufen.size()); ++k)
            gefüllt = gefüllt || !txtAuf[k]->text().isEmpty() || !txtAb[k]->text().isEmpty();
        // A Fragen result asks the user, and fnc_OkNachFrage turns the answer into one of the
        // other ways.
        OkWeg weg = fnc_OkEntscheiden(gefüllt, !normal.txtKennNr->text().isEmpty());
        if (weg == OkWeg::Fragen)
            weg = fnc_OkNachFrage(fnc_Meldung(MeldungProtokolle::BdSpeichernFrage));
        switch (weg) {
        case OkWeg::Speichern:
            fnc_SaveBlutdruck();
            return;
        case OkWeg::Warnung:
            fnc_Meldung(MeldungProtokolle::BdNormalFehlt);
            normal.txtNormalNr->setFocus();
            return;
        // An answer that stays Fragen is handled like Löschen: the check's rows for this protocol
        // are deleted and the window closes.
        case OkWeg::Löschen:
        case OkWeg::Fragen:
            fnc_PrüfungLöschen(*gDatenbank, Prüfart::Blutdruck, *protokoll());
            Unload();
            return;
        }
    } catch (const AppError& e) {
        // An error from deciding, saving or deleting is reported with the window's OK error form.
        // Unload is not reached in that case, so the window stays open.
        fnc_Fehlermeldung(fehlerOk(), e);
    }
}

void frmBlutdruck::pbDelete_Click()
{
    // Delete reports its errors under form 9801.
    löschenUndSchließen(fnc_PrüfFehlerForm(QStringLiteral("9801")), MeldungProtokolle::BdGelöscht);
}
