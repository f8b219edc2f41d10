#pragma once
// The messages of the safety and blood-pressure checks and their protocol
// chooser. The chooser shows no message for a language other than German or
// English; the check windows show theirs in German then, so that their
// question is asked and a check is never deleted unasked.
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
    // The calibrated-until picker of both windows.
    DatumUngültig,            // %1 the typed text, %2 the date the field keeps
};

const MeldungTabelle& meldungen_protocols();
const MeldungZeile& meldungsZeile(MeldungProtokolle key);
