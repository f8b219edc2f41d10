/*
 * Builds the common "Weiter" dialog on a given window and returns its three widgets, so the caller
 * can set the texts and connect the button. The widgets are a large bold centred "Achtung!" label,
 * a bold word-wrapped title paragraph at least 420 px wide, and one Weiter button centred beneath
 * them.
 */
#include "calibration/ui/weiterdialog.h"
#include "platform/ui/controls.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WeiterDialog fnc_WeiterDialogBauen(Fenster& f, const QString& titel)
{
    f.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    WeiterDialog d;
    d.Label1 = fnc_Label(&f, "Label1", QStringLiteral("Achtung!"));
    QFont gross = d.Label1->font();
    gross.setPointSize(18);
    gross.setBold(true);
    d.Label1->setFont(gross);
    d.Label1->setAlignment(Qt::AlignCenter);
    d.lblTitle = fnc_Label(&f, "lblTitle", titel);
    QFont b = d.lblTitle->font();
    b.setBold(true);
    d.lblTitle->setFont(b);
    d.lblTitle->setWordWrap(true);
    d.lblTitle->setAlignment(Qt::AlignCenter);
    d.lblTitle->setMinimumWidth(420);
    d.pbOK = fnc_Knopf(&f, "pbOK", QStringLiteral("&Weiter"));
    d.pbOK->setAutoDefault(true);
    d.pbOK->setDefault(true);
    // The default button is also registered as the cancel button, so Esc presses Weiter just as
    // Enter does.
    f.setCancelButton(d.pbOK);
    auto* v = new QVBoxLayout(&f);
    v->addWidget(d.Label1);
    v->addWidget(d.lblTitle);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(d.pbOK);
    h->addStretch();
    v->addLayout(h);
    return d;
}
