/*
 * Shows the instruction before the static correction, with a layout built by
 * fnc_WeiterDialogBauen; its OK marks the correction stage as ready and closes the dialog, so the
 * correction window measures on its next activation.
 */
#include "calibration/frmVorStatNPK.h"
#include "calibration/ui/settexts_calibration.h"
#include "calibration/ui/weiterdialog.h"
#include "kernel/state.h"
#include "platform/ui/controls.h"
#include "texts/tables_calibration.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmVorStatNPK::frmVorStatNPK()
{
    setObjectName("frmVorStatNPK");
    setWindowTitle(QStringLiteral("Vorbereitung der statischen Nullpunktkorrektur"));
    // The builder creates the controls on this window and returns them, and they are kept as
    // members for the text setup and the click.
    const WeiterDialog d = fnc_WeiterDialogBauen(*this, fnc_VorStatNPKEntwurf());
    Label1 = d.Label1;
    lblTitle = d.lblTitle;
    pbOK = d.pbOK;
    connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Click(); });
}

void frmVorStatNPK::Form_Load()
{
    fnc_SetTexts_frmVorStatNPK();
}

void frmVorStatNPK::pbOK_Click()
{
    // The correction window becomes active again and measures.
    gStatMessStufe = kStatMessStufeBereit;
    Unload();
}
