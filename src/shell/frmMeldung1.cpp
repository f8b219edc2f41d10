#include "shell/frmMeldung1.h"

frmMeldung1::frmMeldung1() : Hinweisfenster("frmMeldung1", QStringLiteral("Achtung!"), QStringLiteral("Nächster Prüfschritt!")) {}

// Runs from the load, as a timer enabled at design does.
void frmMeldung1::Form_Load() { timerStarten(); }
