/*
 * A dialog edits the running-in time and the ergometer load. Form_Load fills both boxes from
 * gEinlzeit2 and gEinlW as regional text, then sets the language texts. OK checks both texts with
 * fnc_EinlaufParameterPrüfen, writes each value that passed to table System and to its global, and
 * closes only when both passed. In each box the whole text is selected when it gets the focus, and
 * Enter moves the focus on from time to load to OK.
 */
#include "shell/frmEinlaufen.h"
#include "texts/meldungen_shell.h"
#include "platform/ui/controls.h"
#include "devices/einlauf.h"
#include "devices/modcom.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/messages.h"
#include "platform/ui/ereignisse.h"
#include "kernel/state.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmEinlaufen::frmEinlaufen()
{
    setObjectName("frmEinlaufen");
    setWindowTitle(QStringLiteral("Parameter im Einlaufen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = fnc_Label(this, "Label1", QString());
    Label2 = fnc_Label(this, "Label2", QString());
    Label3 = fnc_Label(this, "Label3", QStringLiteral("min"));
    Label4 = fnc_Label(this, "Label4", QStringLiteral("W"));
    txtZeit = fnc_Feld(this, "txtZeit", QStringLiteral("1"));
    txtW = fnc_Feld(this, "txtW", QStringLiteral("0"));
    QFont f = font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    pbok = fnc_Knopf(this, "pbok", QStringLiteral("&OK"));
    pbAbbrechen = fnc_Knopf(this, "pbAbbrechen", QStringLiteral("&Abbrechen"));
    for (QLineEdit* t : {txtZeit, txtW}) {
        t->setAlignment(Qt::AlignRight);
        t->setFont(f);
        // GotFocus selects the whole text, also when the window opens with
        // the focus in the box; Enter moves on to the next control.
        auto* e = Ereignisse::an(t);
        e->auchBeimFensterwechsel = true;
        // The selection is posted through a zero timer, so it runs only after the focus event has
        // returned rather than inside it.
        e->gotFocus = [t] { QTimer::singleShot(0, t, [t] { t->selectAll(); }); };
        // The Enter chain: txtZeit leads to txtW, and txtW leads to pbok.
        QWidget* nächstes = t == txtZeit ? static_cast<QWidget*>(txtW) : static_cast<QWidget*>(pbok);
        e->keyPress = [nächstes](QKeyEvent* k) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                nächstes->setFocus();
        };
    }
    setCancelButton(pbAbbrechen);
    auto* g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(txtZeit, 0, 1);
    g->addWidget(Label3, 0, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(txtW, 1, 1);
    g->addWidget(Label4, 1, 2);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbok);
    h->addWidget(pbAbbrechen);
    g->addLayout(h, 2, 0, 1, 3);
    connect(pbok, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] { pbAbbrechen_Click(); });
}

void fnc_SetTexts_frmEinlaufen()
{
    // This is a free function, so it can set the texts of a loaded dialog from elsewhere. It does
    // nothing while the dialog is not loaded or no language is set.
    if (!istGeladen<frmEinlaufen>() || !sprachGesetzt())
        return;
    frmEinlaufen& f = form<frmEinlaufen>();
    // Label3, Label4 and the OK caption keep the texts set in the constructor.
    f.setWindowTitle(tr2("Parameter im Einlaufen", "Running-in parameters "));
    f.Label1->setText(tr2("Einlaufzeit", "Running-in time"));
    f.Label2->setText(tr2("Leistung am Ergometer", "Power on the ergometer"));
    f.pbAbbrechen->setText(tr2("&Abbrechen", "&Cancel"));
}

void frmEinlaufen::Form_Load()
{
    txtZeit->setText(fnc_RegionalText(gEinlzeit2));
    txtW->setText(fnc_RegionalText(gEinlW));
    fnc_SetTexts_frmEinlaufen();
}

void frmEinlaufen::pbok_Click()
{
    try {
        // The checked numbers are stored, not the typed texts ("10,5" would
        // be read as 10 here but as 10.5 elsewhere).
        const EinlaufParameter p = fnc_EinlaufParameterPrüfen(txtZeit->text(), txtW->text());
        // Without an open database, the error goes to the catch below: nothing is stored and the
        // dialog stays open.
        if (!gDatenbank)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
        // Each value is stored on its own. A valid time is saved even when the load fails the
        // check, and the other way round.
        if (p.zeitOk) {
            gDatenbank->execute(QStringLiteral("UPDATE System SET Einlzeit2 = ?1"), {p.zeit});
            gEinlzeit2 = p.zeit;
        }
        if (p.lastOk) {
            gDatenbank->execute(QStringLiteral("UPDATE System SET EinlW = ?1"), {p.last});
            gEinlW = p.last;
        }
        // When either value failed, the user is told and the dialog stays open with the texts as
        // typed. The value that passed is already stored.
        if (!p.zeitOk || !p.lastOk) {
            fnc_Meldung(MeldungShell::EinlaufParameterNichtGespeichert);
            return;
        }
        Unload();
    } catch (const AppError& e) {
        // Any AppError from the steps above is reported under "frmEinl01" and leaves the dialog
        // open.
        fnc_Fehlermeldung(QStringLiteral("frmEinl01"), e);
    }
}

void frmEinlaufen::pbAbbrechen_Click()
{
    Unload();
}
