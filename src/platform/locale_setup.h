#pragma once
// The process locale as the program needs it. Call once, right after the
// application object is created: Qt sets every category from the environment
// there, so under German settings printf-style output of C libraries (the
// spreadsheet writer among them) would write "25,75". Afterwards numbers are
// written with a point by every C routine; texts that the user sees are
// formatted explicitly by platform/numbers.h.
void fnc_LocaleEinrichten();
