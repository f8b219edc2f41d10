/*
 * Keeps the installed opener in a function-local static; fnc_MessenÜbergeben calls it, or ends the
 * test when none is set.
 */
#include "calibration/uebergabe.h"
#include "kernel/state.h"

namespace {
std::function<void()>& öffner()
{
    static std::function<void()> f;
    return f;
}
}  // namespace

void fnc_MessfensterÖffnerSetzen(std::function<void()> f) { öffner() = std::move(f); }

void fnc_MessenÜbergeben()
{
    if (öffner()) {
        öffner()();
        return;
    }
    gMessenAktiv = kFalsch;
}
