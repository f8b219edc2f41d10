#include "shell/ui/runningin.h"

// Filled in with the device communication.
void fnc_pbDrehR_Click() {}
void fnc_pbMotein_Click() {}
void fnc_pbMotaus_Click() {}
void fnc_tiEinlauf_Timer() {}
