/*
 * Sets the splash and login windows' texts directly with literal strings that match their rows in
 * tables_shell.cpp, chosen by gSprache. Any value other than 1 or 2 leaves the controls unchanged.
 */
#include "texts/ui/settexts.h"
#include "shell/frmDesktop.h"
#include "shell/frmLogin.h"
#include "shell/frmSplash.h"
#include "shell/state.h"
#include <QLabel>
#include <QPushButton>

void fnc_SetTexts_frmSplash()
{
    auto& f = form<frmSplash>();
    if (gSprache == 1)
        f.lblTagline->setText(QStringLiteral("Messen und Kalibrieren mit"));
    else if (gSprache == 2)
        f.lblTagline->setText(QStringLiteral("Measure And Calibrate With"));
}

void fnc_SetTexts_frmLogin()
{
    auto& f = form<frmLogin>();
    if (gSprache == 1) {
        f.setWindowTitle(QStringLiteral("Anmeldung"));
        f.pbCancel->setText(QStringLiteral("&Abbrechen"));
        f.pbOK->setText(QStringLiteral("&OK"));
        f.lblLabels0->setText(QStringLiteral("Prüfername"));
    } else if (gSprache == 2) {
        f.setWindowTitle(QStringLiteral("Registration"));
        f.pbCancel->setText(QStringLiteral("&Cancel"));
        // "&OK" reads the same in both languages but is still set, so both branches write all four
        // controls.
        f.pbOK->setText(QStringLiteral("&OK"));
        f.lblLabels0->setText(QStringLiteral("Inspector's Name"));
    }
}

void fnc_SetTexts_frmDesktop() {}
