// The one block of program-wide values and its reset.
#include "kernel/state.h"

Programmzustand gZustand;
Datenbank* gDatenbank{};

void fnc_ResetState()
{
    // A fresh block: every member takes the start value it is defined with.
    // gDatenbank stays as it is (see state.h).
    gZustand = Programmzustand{};
}
