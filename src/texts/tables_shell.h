#pragma once
// The texts of the start-up windows, the main window, the motor-direction
// dialog and the port-settings dialog of port 1.
#include "texts/texttable.h"
#include <QDate>
#include <QString>

const TextTabelle& texte_frmSplash();
const TextTabelle& texte_frmLogin();
// Static texts of the main window: button captions, tool tips, menus, labels
// and frames. The working-standard box, the lever-arm frame and the direction
// label are built from state (below).
const TextTabelle& texte_frmDesktop();
const TextTabelle& texte_frmMotorDrehR();
const TextTabelle& texte_frmInterface();

// Main-window texts built from state, for `sprache` 1 or 2 (null QString for
// any other value):
// gNormal + " SerienNr. " / " Serial No. " + gNormalSerienNr
QString fnc_TextNormal(int sprache, const QString& normal, const QString& serienNr);
// "Nächste Hebelarmkalibrierung fällig am " / "Next lever arm calibration: "
// followed by the due date as a short date (empty when there is none).
QString fnc_TextHebelarmFällig(int sprache, const QDate& fällig);
// The direction word of the main window translated in place: with 1 "Right"
// and "Left" become "Rechtslauf" and "Linkslauf", with 2 the other way round.
// Exact, case-sensitive; every other text (empty included) comes back as is.
QString fnc_DrehrichtungÜbersetzen(const QString& wort, int sprache);
