#pragma once
// What runs once as the program starts, called first thing from its main:
// nothing of it runs before main(), and every program that needs it says so
// where it starts.
void fnc_Programmstart();
