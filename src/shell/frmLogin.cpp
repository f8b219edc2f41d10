/*
 * A login dialog asks only for the inspector's name. OK stores the trimmed name in gPrüfer,
 * unloads the splash window if it is loaded, unloads this dialog and shows the desktop. Cancel and
 * the close box both unload the splash without a login. While the login is loaded, Form_Load keeps
 * the splash disabled, and m_angemeldet tells Form_Unload whether the close followed a login.
 */
#include "shell/frmLogin.h"
#include "texts/meldungen_shell.h"
#include "platform/ui/lesbarkeit.h"
#include "platform/ui/controls.h"
#include "platform/messages.h"
#include "shell/frmDesktop.h"
#include "shell/frmSplash.h"
#include "kernel/state.h"
#include "shell/ui/settexts_shell.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmLogin::frmLogin()
{
    setObjectName("frmLogin");
    setWindowTitle(QStringLiteral("Anmeldung"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblLabels0 = fnc_Label(this, "lblLabels", QStringLiteral("Prüfername:"));
    lblLabels0->setProperty("Index", 0);
    txtUserName = fnc_Feld(this, "txtUserName");
    lblLabels0->setBuddy(txtUserName);
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("OK"));
    pbOK->setAutoDefault(true);
    // With OK as the default button, Enter in the name box presses OK.
    pbOK->setDefault(true);   // Enter logs in
    pbCancel = fnc_Knopf(this, "pbCancel", QStringLiteral("Abbrechen"));
    setCancelButton(pbCancel);

    auto* g = new QGridLayout(this);
    g->addWidget(lblLabels0, 0, 0);
    g->addWidget(txtUserName, 0, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbOK);
    h->addWidget(pbCancel);
    g->addLayout(h, 1, 0, 1, 2);
    fnc_Mindestbreite(g, 360);

    connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Click(); });
    connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Click(); });
}

void frmLogin::Form_Load()
{
    fnc_SetTexts_frmLogin();
    if (istGeladen<frmSplash>())
        form<frmSplash>().setEnabled(false);
}

void frmLogin::pbOK_Click()
{
    // The name goes into every protocol: blanks around it are dropped, and
    // a name of blanks only is no name.
    const QString name = txtUserName->text().trimmed();
    if (!name.isEmpty()) {
        gPrüfer = name;
        // This is set before Unload, so Form_Unload does not treat this close as a cancel.
        m_angemeldet = true;
        if (istGeladen<frmSplash>())
            form<frmSplash>().Unload();
        Unload();
        // The desktop is shown only after the login and the splash are unloaded.
        form<frmDesktop>().Show();
        return;
    }
    // An empty name shows a message, clears the box and puts the focus back, and the dialog stays
    // open.
    fnc_Meldung(MeldungShell::AnmeldungUngültig);
    txtUserName->clear();
    txtUserName->setFocus();
}

void frmLogin::pbCancel_Click()
{
    if (istGeladen<frmSplash>())
        form<frmSplash>().Unload();
    Unload();
}

void frmLogin::Form_Unload(bool&)
{
    // Closing the login by its close box ends the program as Abbrechen does.
    if (!m_angemeldet && istGeladen<frmSplash>())
        form<frmSplash>().Unload();
}
