#include "shell/ui/fenstertexte.h"
#include "devices/ui/settexts_devices.h"
#include "masterdata/ui/settexts_masterdata.h"
#include "protocols/ui/settexts_protocols.h"
#include "shell/ui/settexts_shell.h"

FensterTexteListe fnc_AlleFensterTexte()
{
    FensterTexteListe alle;
    for (const FensterTexteListe* liste : {&fensterTexte_devices(), &fensterTexte_masterdata(), &fensterTexte_protocols(),
                                             &fensterTexte_shell()})
        alle.insert(alle.end(), liste->begin(), liste->end());
    return alle;
}
