#include "calibration/frmNachStatNPK.h"
#include "calibration/frmStatMessen.h"
#include "calibration/uebergabe.h"
#include "calibration/ui/settexts_calibration.h"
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Achtung!"));
    QFont f = Label1->font();
    f.setPointSize(18);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    lblTitle = fnc_Label(this, "lblTitle", QString());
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
