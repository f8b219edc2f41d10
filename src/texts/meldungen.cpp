#include "texts/meldungen.h"
#include "texts/meldungen_devices.h"
#include "texts/meldungen_masterdata.h"
#include "texts/meldungen_protocols.h"
#include "texts/meldungen_shell.h"

const std::vector<MeldungRegister>& alleMeldungstabellen()
{
    static const std::vector<MeldungRegister> r = {
        {"devices", &meldungen_devices},
        {"masterdata", &meldungen_masterdata},
        {"protocols", &meldungen_protocols},
        {"shell", &meldungen_shell},
    };
    return r;
}
