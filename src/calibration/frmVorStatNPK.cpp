#include "calibration/frmVorStatNPK.h"
#include "calibration/ui/settexts_calibration.h"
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Achtung!"));
    QFont f = Label1->font();
    f.setPointSize(18);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    lblTitle = fnc_Label(this, "lblTitle", fnc_VorStatNPKEntwurf());
    QFont b = lblTitle->font();
    b.setBold(true);
    lblTitle->setFont(b);
    lblTitle->setWordWrap(true);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setMinimumWidth(420);
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&Weiter"));
    pbOK->setAutoDefault(true);
    pbOK->setDefault(true);
    setCancelButton(pbOK);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(lblTitle);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbOK);
    h->addStretch();
    v->addLayout(h);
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
