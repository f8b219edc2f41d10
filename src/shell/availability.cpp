/*
 * Turns the selection boxes' texts into enabled commands; the device box counts by its ID.
 */
#include "shell/availability.h"

DesktopFreigabe fnc_DesktopFreigabe(const DesktopAuswahl& a)
{
    DesktopFreigabe f;
    const bool kunde = !a.kunde.isEmpty();
    const bool gerät = kunde && !a.gerätID.isEmpty();
    f.gerät = kunde;
    f.secControl = gerät;
    f.blutdruck = gerät;
    f.messen = gerät && !a.rezept.isEmpty();
    return f;
}
