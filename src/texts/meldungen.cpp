/*
 * Gathers every message table of the program into one register, each entry naming its subsystem
 * and the function that builds its table. The entries hold functions, not tables, so a table is
 * built only when its function is called.
 */
#include "texts/meldungen.h"
#include "texts/fehlertexte.h"
#include "texts/meldungen_calibration.h"
#include "texts/meldungen_devices.h"
#include "texts/meldungen_eprezepte.h"
#include "texts/meldungen_inspection.h"
#include "texts/meldungen_maintenance.h"
#include "texts/meldungen_masterdata.h"
#include "texts/meldungen_measurement.h"
#include "texts/meldungen_recipes.h"
#include "texts/meldungen_protocols.h"
#include "texts/meldungen_reports.h"
#include "texts/meldungen_shell.h"

const std::vector<MeldungRegister>& alleMeldungstabellen()
{
    // Built once on the first call and kept for the whole run, so the returned reference stays
    // valid; each of its 17 entries names a distinct subsystem.
    static const std::vector<MeldungRegister> r = {
        {"calibration", &meldungen_calibration},
        {"devices", &meldungen_devices},
        {"masterdata", &meldungen_masterdata},
        {"measurement", &meldungen_measurement},
        {"measurement_ep", &meldungen_measurement_ep},
        {"recipes", &meldungen_recipes},
        {"eprezepte", &meldungen_eprezepte},
        {"reports", &meldungen_reports},
        {"protocols", &meldungen_protocols},
        {"inspection", &meldungen_inspection},
        {"maintenance", &meldungen_maintenance},
        {"shell", &meldungen_shell},
        {"engine", &meldungen_engine},
        {"system", &meldungen_system},
        {"oeffner", &meldungen_öffner},
        {"mappe", &meldungen_mappe},
        {"laufzeit", &meldungen_laufzeit},
    };
    return r;
}
