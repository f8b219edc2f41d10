#pragma once
// Damaged databases for the tests of the start's check.
#include <QString>

// Flips a bit in the header of the page of table System in the database of
// the program's schema at `pfad`: the page then counts fragment bytes it does
// not have. The file opens, its schema reads as the program's, its rows read;
// only the integrity check finds the fault, as a finding of its own, not as
// an error of the engine. Checks all of that (a QTest failure otherwise).
void kippeBitImKopfVonSystem(const QString& pfad);
