#pragma once
// The messages of the final-inspection recipe windows (list, change window,
// new-recipe window).
#include "kernel/meldung.h"

enum class MeldungEPRezepte {
    LöschenFrage,             // %1 the name
    DrehzahlKeineZahl,
    DrehzahlBereich,
    LeistungKeineZahl,
    LeistungBereich,
    MessSchritteKeineZahl,
    MessSchritteNull,
    Drehmoment,
    Unvollständig,            // %1 the list of what is missing
    NameVorhanden,
    NameSpeichernFrage,
    VerwerfenFrage,
    ÄnderungenSpeichernFrage,
    KlasseUngültig,
    // Not boxes: the recipe list's count and the change window's title.
    Rezeptanzahl,             // %1 the number of recipes
    ÄnderungTitel,            // %1 the recipe's name
};

const MeldungTabelle& meldungen_eprezepte();
const MeldungZeile& meldungsZeile(MeldungEPRezepte key);
