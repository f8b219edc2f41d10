#pragma once
// What the measuring window does differently in the final inspection.
#include <QString>

// The record source of the recipe's steps: the test recipe (bound ?1 =
// RezeptID) or the final-inspection recipe with its port-2 command and its
// readings per step. The steps come in their numeric order.
QString fnc_RezeptQuelle(bool endprüfung);

// The window's caption in the final inspection: "ENDPRÜFUNG '" in German,
// "FINALTEST '" otherwise, the serial number and "'".
QString fnc_EPFensterTitel(int sprache, const QString& seriennummer);
