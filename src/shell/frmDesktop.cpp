#include "shell/frmDesktop.h"
#include "platform/messages.h"
#include "shell/dbconnection.h"
#include "shell/state.h"
#include "texts/ui/settexts.h"
#include <QFormLayout>
#include <QLineEdit>

frmDesktop::frmDesktop()
{
    setObjectName("frmDesktop");
    setWindowTitle(QStringLiteral("Tamrix 408"));
    setWindowFlags(Qt::Window);
    txtPrüfer = new QLineEdit(this);
    txtPrüfer->setObjectName("txtPrüfer");
    txtPrüfer->setEnabled(false);
    auto* l = new QFormLayout(this);
    l->addRow(QStringLiteral("Prüfer"), txtPrüfer);
    resize(640, 400);
}

void frmDesktop::Form_Load()
{
    setWindowTitle(gProduktName);
    gAppAktiv = kWahr;
    txtPrüfer->setText(gPrüfer);
    gEPModus = 0;
    gDatenbankUpdate = 0;
    fnc_SetTexts_frmDesktop();
}

void frmDesktop::Form_QueryUnload(bool& cancel)
{
    if (gSprache == 0 || gSprache == 1)
        gAntwortBeenden = MsgBox(QStringLiteral("Wollen Sie das Programm wirklich beenden?"),
                                 mb::Question | mb::YesNo, QStringLiteral("Programmende"));
    else if (gSprache == 2)
        gAntwortBeenden = MsgBox(QStringLiteral("Do you really want to terminate the program?"),
                                 mb::Question | mb::YesNo, QStringLiteral("End Of Program"));
    if (gAntwortBeenden == mb::No)
        cancel = true;
}

void frmDesktop::Form_Unload(bool&)
{
    gAppAktiv = kFalsch;
    fnc_CloseDatabase();
    fnc_DatenbankTausch();
}
