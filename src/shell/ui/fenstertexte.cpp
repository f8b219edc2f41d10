/*
 * Builds one list of every subsystem's window texts by copying each subsystem's list, one after
 * the other, onto the end of a new list.
 */
#include "shell/ui/fenstertexte.h"
#include "calibration/ui/settexts_calibration.h"
#include "devices/ui/settexts_devices.h"
#include "inspection/ui/settexts_inspection.h"
#include "maintenance/ui/settexts_maintenance.h"
#include "masterdata/ui/settexts_masterdata.h"
#include "measurement/ui/settexts_measurement.h"
#include "protocols/ui/settexts_protocols.h"
#include "recipes/ui/settexts_recipes.h"
#include "reports/ui/settexts_reports.h"
#include "shell/ui/settexts_shell.h"

FensterTexteListe fnc_AlleFensterTexte()
{
    FensterTexteListe alle;
    // The array fixes the result's order, from devices first to shell last. A subsystem missing
    // from it has none of its texts in the result.
    const FensterTexteListe* listen[] = {
        &fensterTexte_devices(),
        &fensterTexte_masterdata(),
        &fensterTexte_recipes(),
        &fensterTexte_calibration(),
        &fensterTexte_measurement(),
        &fensterTexte_reports(),
        &fensterTexte_protocols(),
        &fensterTexte_inspection(),
        &fensterTexte_maintenance(),
        &fensterTexte_shell(),
    };
    for (const FensterTexteListe* liste : listen)
        alle.insert(alle.end(), liste->begin(), liste->end());
    return alle;
}
