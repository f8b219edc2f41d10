#include "shell/programmstart.h"
#include "platform/serial.h"
#include "texts/fehlertexte.h"

void fnc_Programmstart()
{
    // The port log's time base counts from here.
    fnc_ProgrammuhrStarten();
    // The serial ports linked in the working directory the program starts
    // in: they stay those links for the whole run, also while a link is gone.
    portLinksMerken();
    // Every error a box tells is described in the language of its box.
    fnc_FehlertexteEinrichten();
}
