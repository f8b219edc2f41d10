#pragma once
// The extended deletion of archived protocols belongs to the database
// maintenance, above the reports: the shell installs the way to open it. The
// archived-protocols window keeps its button disabled while none is set.
#include <functional>

void fnc_ErweitertesLöschenÖffnerSetzen(std::function<void()> öffner);
bool fnc_ErweitertesLöschenVorhanden();
void fnc_ErweitertesLöschenÖffnen();
