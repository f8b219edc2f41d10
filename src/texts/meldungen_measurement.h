#pragma once
// The messages of the measuring window, its step notice and its protocol dialog.
#include "kernel/meldung.h"

enum class MeldungMessen {
    RezeptAbgearbeitet,
    MotorEinFehler,
    MotorAusFehler,
    GerätOderKommunikation,
    KeineDaten6Runden,
    C0ZuLang,
    DrehmomentÜberschritten,
    ProtokollLeerGelöscht,
    ErgometerKeineZahl,
    ProtokollGibtEsNicht,
    ProtokollMehrdeutig,
    ProtokollOhneNummer,
    KeineKommunikationErgometer,
    ÜbertragungDrehzahl,
    ErgometerAntwort,      // %1 the reply in hexadecimal, or the speed read from it
    // A typed set-point refused when its box loses the focus, or when it is run.
    DrehzahlKeineZahl,
    DrehzahlBereich,
    LeistungKeineZahl,
    LeistungBereich,
    // The scale dialog of the charts.
    SkalaBeginnKeineZahl,
    SkalaBeginnBereich,
    SkalaEndeKeineZahl,
    SkalaEndeBereich,
};

const MeldungTabelle& meldungen_measurement();
const MeldungZeile& meldungsZeile(MeldungMessen key);

// The older final-inspection measuring window: German whatever the language.
enum class MeldungMessenEP {
    MotorEinFehler,
    MotorAusFehler,
    GerätOderKommunikation,   // a plain box
    KeineDaten6Runden,
    C0ZuLang,
    DrehmomentÜberschritten,   // the limit 70 N m, a plain box
    ErgometerKeineZahl,
    DrehzahlKeineZahl,
    DrehzahlBereich,
    LeistungKeineZahl,
    LeistungBereich,
    DruckenFrage,              // Yes/No at closing with stored steps
    ProtokollLeerGelöscht,     // a plain box
};

const MeldungTabelle& meldungen_measurement_ep();
const MeldungZeile& meldungsZeile(MeldungMessenEP key);
