#pragma once
// The messages of the safety and blood-pressure checks and their protocol
// chooser. No message is shown for a language other than German or English.
#include "kernel/meldung.h"

enum class MeldungProtokolle {
    // The chooser.
    ProtokollGibtEsNicht,
    ProtokollMehrdeutig,
    KeineProtokollNr,
    // The safety check window.
    StkGespeichert,
    StkNormalFehlt,
    StkSpeichernFrage,
    StkGelöscht,
    // The blood-pressure check window.
    BdGespeichert,
    BdNormalFehlt,
    BdSpeichernFrage,
    BdGelöscht,
};

const MeldungTabelle& meldungen_protocols();
const MeldungZeile& meldungsZeile(MeldungProtokolle key);
