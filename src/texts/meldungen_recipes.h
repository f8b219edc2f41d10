#pragma once
// The messages of the recipe windows: recipe list, new recipe, change recipe.
#include "kernel/meldung.h"

enum class MeldungRezepte {
    RezNameVorhanden,
    RezNameSpeichernFrage,
    RezeptVerwerfenFrage,
    ToleranzUnbekannt,
    NeuDrehzahlKeineZahl,
    NeuDrehzahlBereich,
    NeuLeistungKeineZahl,
    NeuLeistungBereich,
    NeuUnvollständig,        // %1 the missing items (German only)
    Drehmoment,
    ÄndDrehzahlKeineZahl,
    ÄndDrehzahlBereich,
    ÄndLeistungKeineZahl,
    ÄndLeistungBereich,
    ÄndUnvollständig,        // %1 the missing items (German only)
    ÄndSpeichernFrage,
    RezeptLöschenFrage,      // %1 the recipe's name
    // Not boxes: the recipe list's count and the change window's title.
    Rezeptanzahl,            // %1 the number of recipes
    ÄnderungTitel,           // %1 the recipe's name
};

const MeldungTabelle& meldungen_recipes();
const MeldungZeile& meldungsZeile(MeldungRezepte key);
