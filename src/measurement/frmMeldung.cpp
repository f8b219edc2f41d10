/*
 * Shows the step notice between measuring cycles. Loading sets its texts, disables the measuring
 * window if one is loaded, and for the start or end of measuring replaces the two lines with
 * "Start"/"Terminate" and "the Measuring". Unloading enables the measuring window again and sets
 * its ergometer box for the step's kind.
 */
#include "measurement/frmMeldung.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "kernel/state.h"
#include "measurement/frmMessen.h"
#include "measurement/ui/settexts_measurement.h"
#include "texts/texttable.h"
#include <QLabel>
#include <QLineEdit>

frmMeldung::frmMeldung() : Hinweisfenster("frmMeldung", QStringLiteral("Achtung!"), QStringLiteral("Nächster Prüfschritt!")) {}

void frmMeldung::Form_Load()
{
    timerStarten();
    try {
        fnc_SetTexts_frmMeldung();
        if (frmMessen* m = fnc_GeladenesMessfenster())
            m->setEnabled(false);
        // The end and start of measuring replace the default lines.
        if ((gMessZustand == kMessZustandBeenden || gMessZustand == kMessZustandStart) && sprachGesetzt()) {
            const bool ende = gMessZustand == kMessZustandBeenden;
            laMeldung1->setText(ende ? tr2("Beenden", "Terminate") : tr2("Starten", "Start"));
            laMeldung2->setText(tr2("des Messens", "the Measuring"));
        }
        // This runs after the texts are chosen, so a start notice still shows the "Starten" line
        // before the state becomes measuring.
        if (gMessZustand == kMessZustandStart)
            gMessZustand = kMessZustandMessen;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3033"), e);
    }
}

void frmMeldung::Form_Unload(bool& /*cancel*/)
{
    // When the measuring window has closed meanwhile, nothing to do.
    if (!fnc_GeladenesMessfenster())
        return;
    frmMessen& m = *fnc_GeladenesMessfenster();
    m.setEnabled(true);
    // Only kind 2 keeps the ergometer box, and a visible box gets the focus. Any other kind hides
    // the box.
    if (fnc_MessartAusText(m.txtMessArt->text()) != 2)
        m.txtIST_n_ergom->hide();
    else if (m.txtIST_n_ergom->isVisible())
        m.txtIST_n_ergom->setFocus();
}
