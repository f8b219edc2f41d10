#pragma once
// The step grid of the recipe windows: a read-only data-bound grid with its
// data control, four columns bound by name (step, speed, power, kind text).
#include "recipes/rezepte.h"

class DatenGitter;
class DatenSteuerung;
class QWidget;

struct SchrittGitter {
    DatenSteuerung* daten = nullptr;
    DatenGitter* gitter = nullptr;
};
// Builds the grid `name` and its data control under `eltern`; the kind column
// is bound to `kindSpalte` ("Messart", or "Messwerte" in the change window).
SchrittGitter fnc_SchrittGitter(QWidget* eltern, const char* name, const QString& kindSpalte);
// Gives the data control the statement and fetches its rows. An empty
// statement leaves the grid empty.
void fnc_SchrittQuelle(DatenSteuerung& daten, const SchrittAbfrage& abfrage);

// The step grid of the final-inspection recipe windows: step, speed, power,
// load command and readings per step, bound by name.
SchrittGitter fnc_EPSchrittGitter(QWidget* eltern, const char* name);
// Gives the data control the five step columns of the recipe (of EP_Rezepte
// or of the buffer) by step number, and fetches its rows.
void fnc_EPSchrittQuelle(DatenSteuerung& daten, int32_t rezeptID, bool puffer);
