#pragma once
// Reading the settings row of table System at start-up.
#include <QString>

class Datenbank;

struct SystemZeile {
    QString firmenname;     // position 0
    bool firmaGelesen = false;
    bool produktGelesen = false;
    bool fehler = false;        // the reading ended at a failing field
};

// Reads the first row of System by position in the order 0, 1, 2, 3, 8, 6 into
// the program-wide state (gProduktName, gKalEinlaufMin, gEinlaufRestMin/-Sek,
// gEinlzeit2, gEinlW, gSprache). The first failing field (missing table or
// column, Null where none is allowed, a value that does not convert) ends the
// reading without a message; the fields before it keep their values and
// gSprache becomes 1 when it is still 0. An empty table reads nothing.
SystemZeile fnc_SystemEinstellungenLesen(Datenbank& db);
