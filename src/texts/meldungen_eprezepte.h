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
};

const MeldungTabelle& meldungen_eprezepte();
const MeldungZeile& meldungsZeile(MeldungEPRezepte key);
