#pragma once
// The wait cursor of the wait layer (platform/waits.h, Wartezeiger) shown by
// the application: the hourglass over every window of the program while the
// program waits, the pointer as before once it is done.
void fnc_WartezeigerVerbinden();
