#include "measurement/frmMeldung.h"
#include "kernel/errorreport.h"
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
        if (istGeladen<frmMessen>())
            form<frmMessen>().setEnabled(false);
        if (gMessZustand == kMessZustandBeenden) {
            if (gSprache == 1) {
                laMeldung1->setText(QStringLiteral("Beenden"));
                laMeldung2->setText(QStringLiteral("des Messens"));
            } else if (gSprache == 2) {
                laMeldung1->setText(QStringLiteral("Terminate"));
                laMeldung2->setText(QStringLiteral("the Measuring"));
            }
        } else if (gMessZustand == kMessZustandStart) {
            if (gSprache == 1) {
                laMeldung1->setText(QStringLiteral("Starten"));
                laMeldung2->setText(QStringLiteral("des Messens"));
            } else if (gSprache == 2) {
                laMeldung1->setText(QStringLiteral("Start"));
                laMeldung2->setText(QStringLiteral("the Measuring"));
            }
            gMessZustand = kMessZustandMessen;
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3033"), e);
    }
}

void frmMeldung::Form_Unload(bool& /*cancel*/)
{
    // When the measuring window has closed meanwhile, nothing to do.
    if (!istGeladen<frmMessen>())
        return;
    frmMessen& m = form<frmMessen>();
    m.setEnabled(true);
    if (fnc_MessartAusText(m.txtMessArt->text()) != 2)
        m.txtIST_n_ergom->hide();
    else if (m.txtIST_n_ergom->isVisible())
        m.txtIST_n_ergom->setFocus();
}
