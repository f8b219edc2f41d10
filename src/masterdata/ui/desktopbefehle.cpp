/*
 * Opens the master-data windows from the main window's commands. The device command shows the
 * device list or the new-device dialog, depending on whether the customer gKundenID has any device
 * type, and reports an AppError through fnc_Fehlermeldung.
 */
#include "masterdata/ui/desktopbefehle.h"
#include "masterdata/frmGerät.h"
#include "masterdata/frmKunden.h"
#include "masterdata/frmNeuGerät.h"
#include "masterdata/frmToleranzen.h"
#include "masterdata/stammdaten.h"
#include "platform/messages.h"
#include "shell/state.h"
#include <QLabel>

void fnc_mnuKunden_Click() { form<frmKunden>().Show(); }

void fnc_mnuGerät_Click()
{
    try {
        if (!fnc_GeräteTypen(*gDatenbank, gKundenID).isEmpty()) {
            form<frmGerät>().Show();
            return;
        }
        gVomDesktop = -1;
        auto& f = form<frmNeuGerät>();
        f.Show();
        // The label is set after Show. For languages other than 1 and 2 it keeps its existing
        // text.
        if (gSprache == 1)
            f.Label1->setText(QStringLiteral("Noch kein Gerät vorhanden!"));
        else if (gSprache == 2)
            f.Label1->setText(QStringLiteral("No Units existent yet!"));
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("6000"), e);
    }
}

void fnc_mnuToleranzen_Click() { form<frmToleranzen>().Show(); }
