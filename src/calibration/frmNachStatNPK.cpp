#include "calibration/frmNachStatNPK.h"
#include "calibration/frmStatMessen.h"
#include "calibration/uebergabe.h"
#include "calibration/ui/settexts_calibration.h"
#include "calibration/ui/weiterdialog.h"
#include "kernel/state.h"
#include "platform/ui/controls.h"
#include "texts/tables_calibration.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmNachStatNPK::frmNachStatNPK()
{
    setObjectName("frmNachStatNPK");
    setWindowTitle(QStringLiteral("Ende der statischen Nullpunktkorrektur"));
    const WeiterDialog d = fnc_WeiterDialogBauen(*this, QString());
    Label1 = d.Label1;
    lblTitle = d.lblTitle;
    pbOK = d.pbOK;
    connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Click(); });
}

void frmNachStatNPK::Form_Load()
{
    fnc_SetTexts_frmNachStatNPK();
    const DialogText t = fnc_TextNachStatNPKSchritt(gSprache, gKalibrierSchritt);
    if (!t.caption.isNull())
        setzeText(t.caption, t.titel);
}

void frmNachStatNPK::setzeText(const QString& caption, const QString& titel)
{
    if (caption.isNull())
        return;
    setWindowTitle(caption);
    lblTitle->setText(titel);
}

void frmNachStatNPK::pbOK_Click()
{
    // Set before the close: the window that becomes active next acts on it.
    if (gKalibrierSchritt == kKalibrierSchrittMontage)
        gKalibrierSchritt = gMessZustand == kMessZustandFehler ? kKalibrierSchrittAbgebrochen
                                                                : kKalibrierSchrittBetriebsart;
    Unload();
}

void frmNachStatNPK::Form_Unload(bool&)
{
    // The correction window closes with this dialog (its own closing rule).
    bool zu = true;
    if (istGeladen<frmStatMessen>())
        zu = form<frmStatMessen>().Unload();
    // Only a correction that served a test hands over to the measuring window,
    // whatever the main window did to gKalibrierSchritt meanwhile.
    if (zu && gStatMessAuftrag == kStatMessFürMessen && gMessZustand != kMessZustandFehler &&
        gMessenAktiv == kWahr && gMessZustand == kMessZustandMessen) {
        gStatMessAuftrag = 0;
        fnc_MessenÜbergeben();
    }
}
