#pragma once
// The hand-over from a successful static correction to the measuring window.
// The measuring window lies in the layer above calibration, which this layer
// may not include: the shell installs the way to show it. Without one the
// test ends as a closed measuring window would end it (gMessenAktiv 0).
#include <functional>

void fnc_MessenÜbergeben();
// nullptr: the test ends instead.
void fnc_MessfensterÖffnerSetzen(std::function<void()> öffner);
