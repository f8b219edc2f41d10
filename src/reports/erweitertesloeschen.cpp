/*
 * Holds one process-wide opener in a function-local static; setting replaces it, and opening calls
 * it only while one is set.
 */
#include "reports/erweitertesloeschen.h"

namespace {
std::function<void()>& öffner()
{
    static std::function<void()> f;
    return f;
}
}  // namespace

void fnc_ErweitertesLöschenÖffnerSetzen(std::function<void()> f) { öffner() = std::move(f); }
bool fnc_ErweitertesLöschenVorhanden() { return bool(öffner()); }
void fnc_ErweitertesLöschenÖffnen()
{
    if (öffner())
        öffner()();
}
