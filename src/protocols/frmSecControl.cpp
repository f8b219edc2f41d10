/*
 * Builds and runs the electrical-safety check window. It holds a three-by-three grid of limit,
 * current value and uncertainty for protective-conductor resistance, insulation resistance and
 * leakage current, a free-text measuring method, and the working-standard block. Like the
 * blood-pressure window it starts disabled, and the chooser fills it, gives it a protocol and
 * enables it. The boxes of one grid row share an object name and differ only by an Index property.
 * Enter handling therefore passes a row name, which fnc_EnterZiel_SecControl turns into a target
 * of the form name(index) that fnc_Control resolves. Values go in and out by numbered positions 1
 * to 15, which fnc_WertSetzen and fnc_SaveSecControl map the same way.
 */
#include "protocols/frmSecControl.h"
#include "kernel/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/ereignisse.h"
#include "protocols/ui/settexts_protocols.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSecControl::frmSecControl() : PrüfFenster(Prüfart::SecControl)
{
    setObjectName(QStringLiteral("frmSecControl"));
    setWindowTitle(QStringLiteral("Elektrosicherheitskontrolle von Kurbelergometern"));
    setEnabled(false);
    auto* haupt = new QVBoxLayout(this);

    auto* tabelle = new QGroupBox(this);
    auto* g = new QGridLayout(tabelle);
    // Column i + 1 holds index i: 0 is the limit, 1 the current value, 2 the uncertainty. All
    // three headers share the name Label5 and carry their index as a property.
    const char* köpfe[] = {"Grenzwert", "Aktueller Wert", "Messunsicherheit"};
    for (int i = 0; i < 3; ++i) {
        Label5[i] = fnc_Label(tabelle, "Label5", QString::fromUtf8(köpfe[i]));
        Label5[i]->setProperty("Index", i);
        g->addWidget(Label5[i], 0, i + 1);
    }
    Label1 = fnc_Label(tabelle, "Label1", QStringLiteral("Schutzleiterwiderstand  in Ohm"));
    Label2 = fnc_Label(tabelle, "Label2", QStringLiteral("Isolationswiderstand in MOhm"));
    Label3 = fnc_Label(tabelle, "Label3", QStringLiteral("Ersatz-Geräteableitstrom in mA"));
    // Rows are in the order Ohm, MOhm, µA; fnc_WertSetzen and fnc_SaveSecControl use the same
    // order.
    const std::array<std::pair<const char*, std::array<QLineEdit*, 3>*>, 3> reihen{
        {{"txtOhm", &txtOhm}, {"txtMOhm", &txtMOhm}, {"txtµA", &txtµA}}};
    const std::array<QLabel*, 3> zeilenKöpfe{Label1, Label2, Label3};
    for (int r = 0; r < 3; ++r) {
        g->addWidget(zeilenKöpfe[r], r + 1, 0);
        const QString name = QString::fromUtf8(reihen[r].first);
        for (int i = 0; i < 3; ++i) {
            // The three boxes of a row get the same object name, so only their Index property or
            // their slot in the array tells them apart.
            QLineEdit* t = fnc_Feld(tabelle, reihen[r].first);
            t->setProperty("Index", i);
            (*reihen[r].second)[i] = t;
            g->addWidget(t, r + 1, i + 1);
            // Only the row name reaches the handler, not the box's index.
            Ereignisse::an(t)->keyPress = [this, name](QKeyEvent* e) { array_KeyPress(name, e); };
        }
    }
    haupt->addWidget(tabelle);

    auto* verfahren = new QGroupBox(this);
    auto* v = new QHBoxLayout(verfahren);
    Label4 = fnc_Label(verfahren, "Label4", QStringLiteral("Messverfahren nach:"));
    txtMessverfahren = new QPlainTextEdit(verfahren);
    txtMessverfahren->setObjectName(QStringLiteral("txtMessverfahren"));
    txtMessverfahren->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(Label4);
    v->addWidget(txtMessverfahren);
    haupt->addWidget(verfahren);

    normal = fnc_NormalRahmen(this, "Label9");
    haupt->addWidget(normal.Frame1);

    auto* knöpfe = new QHBoxLayout;
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbExit = fnc_Knopf(this, "pbExit", QStringLiteral("&Abbrechen"));
    pbDelete = fnc_Knopf(this, "pbDelete", QStringLiteral("&Löschen"));
    // Delete stays off until the chooser finds stored rows for an existing protocol.
    pbDelete->setEnabled(false);
    knöpfe->addWidget(pbOK);
    knöpfe->addWidget(pbDelete);
    knöpfe->addStretch();
    knöpfe->addWidget(pbExit);
    haupt->addLayout(knöpfe);
    setCancelButton(pbExit);

    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbExit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
    connect(pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
}

void frmSecControl::Form_Load()
{
    fnc_SetTexts_frmSecControl();
    normal.dtpkalibriertBis->setDate(QDate::currentDate());
    mGespeichert = false;
}

void frmSecControl::Form_Activate()
{
    // When the first row already holds a limit, for example after a prefill, the focus starts on
    // that row's current value if that box is enabled.
    if (!txtOhm[0]->text().isEmpty() && txtOhm[1]->isEnabled())
        txtOhm[1]->setFocus();
}

QWidget* frmSecControl::fnc_Control(const QString& name) const
{
    if (name == QLatin1String("pbOK"))
        return pbOK;
    // Parses name(i). For txtMOhm(1) the index is 1 and the array name is txtMOhm, which gives
    // txtMOhm[1]. A name without a parenthesis gives index 0 and is compared as a whole.
    const int i = name.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
    const QString array = name.section(QLatin1Char('('), 0, 0);
    if (array == QLatin1String("txtOhm"))
        return txtOhm[i];
    if (array == QLatin1String("txtMOhm"))
        return txtMOhm[i];
    if (array == QStringLiteral("txtµA"))
        return txtµA[i];
    // Any other name gives null, which array_KeyPress ignores.
    return nullptr;
}

void frmSecControl::array_KeyPress(const QString& array, QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return;
    QWidget* ziel = fnc_Control(fnc_EnterZiel_SecControl(array));
    // A disabled or unknown target leaves the focus where it is.
    if (ziel && ziel->isEnabled())
        ziel->setFocus();
}

void frmSecControl::fnc_WertSetzen(const Zuweisung& z)
{
    const QString& w = z.wert;
    // Positions 1 to 5 are the standard block, 6 the method text, and 7 to 15 the grid; other
    // positions are ignored. The row field of the assignment is not read here.
    switch (z.position) {
    case 1: normal.txtNormalNr->setText(w); break;
    case 2: normal.txtKennNr->setText(w); break;
    case 3: normal.txtkalibriertVon->setText(w); break;
    case 4: fnc_DatumAnzeigen(normal.dtpkalibriertBis, w); break;
    case 5: normal.txtKalScheinNr->setText(w); break;
    case 6: txtMessverfahren->setPlainText(w); break;
    case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: {
        // 7-9 measured values, 10-12 limits, 13-15 uncertainties; by quantity.
        const int index = z.position <= 9 ? 1 : z.position <= 12 ? 0 : 2;
        // Worked example: position 11 gives index 0 (a limit) and row (11 - 7) % 3 = 1, so
        // txtMOhm[0]; position 15 gives index 2 and row 2, so txtµA[2].
        const int reihe = (z.position - 7) % 3;
        const std::array<std::array<QLineEdit*, 3>*, 3> reihen{&txtOhm, &txtMOhm, &txtµA};
        (*reihen[reihe])[index]->setText(w);
        break;
    }
    default: break;
    }
}

void frmSecControl::fnc_SaveSecControl()
{
    // Slots 1 to 15 mirror the positions fnc_WertSetzen reads, so saved data loads back into the
    // same boxes.
    SicherheitsWerte w;
    w[1] = normal.txtNormalNr->text();
    w[2] = normal.txtKennNr->text();
    w[3] = normal.txtkalibriertVon->text();
    w[4] = fnc_DatumText(normal.dtpkalibriertBis);
    w[5] = normal.txtKalScheinNr->text();
    w[6] = txtMessverfahren->toPlainText();
    for (int r = 0; r < 3; ++r) {
        const std::array<std::array<QLineEdit*, 3>*, 3> reihen{&txtOhm, &txtMOhm, &txtµA};
        // The current value (index 1) goes to slots 7 to 9, the limit (index 0) to 10 to 12, and
        // the uncertainty (index 2) to 13 to 15.
        w[7 + r] = (*reihen[r])[1]->text();
        w[10 + r] = (*reihen[r])[0]->text();
        w[13 + r] = (*reihen[r])[2]->text();
    }
    // Needs a protocol; pbok_Click returns before this when there is none.
    fnc_SicherheitSpeichern(*gDatenbank, *protokoll(), w);
    mGespeichert = true;
    // The confirmation is shown before the window closes.
    fnc_Meldung(MeldungProtokolle::StkGespeichert);
    Unload();
}

void frmSecControl::pbok_Click()
{
    // Without a protocol there is nothing to store or delete.
    if (!protokoll())
        return;
    try {
        // Only the current values count as filled; limits or uncertainties on their own do not.
        const bool gefüllt = !txtOhm[1]->text().isEmpty() || !txtMOhm[1]->text().isEmpty()
                             || !txtµA[1]->text().isEmpty();
        OkWeg weg = fnc_OkEntscheiden(gefüllt, !normal.txtKennNr->text().isEmpty());
        if (weg == OkWeg::Fragen)
            weg = fnc_OkNachFrage(fnc_Meldung(MeldungProtokolle::StkSpeichernFrage));
        switch (weg) {
        case OkWeg::Speichern:
            fnc_SaveSecControl();
            return;
        case OkWeg::Warnung:
            fnc_Meldung(MeldungProtokolle::StkNormalFehlt);
            normal.txtNormalNr->setFocus();
            return;
        case OkWeg::Löschen:
        // An answer that stays Fragen is handled like Löschen: the check's rows for this protocol
        // are deleted and the window closes.
        case OkWeg::Fragen:
            fnc_PrüfungLöschen(*gDatenbank, Prüfart::SecControl, *protokoll());
            Unload();
            return;
        }
    } catch (const AppError& e) {
        // An error is reported with the window's OK error form. Unload is not reached in that
        // case, so the window stays open.
        fnc_Fehlermeldung(fehlerOk(), e);
    }
}

void frmSecControl::pbDelete_Click()
{
    // Delete reports its errors under form 9901.
    löschenUndSchließen(fnc_PrüfFehlerForm(QStringLiteral("9901")), MeldungProtokolle::StkGelöscht);
}
