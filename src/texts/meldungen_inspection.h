#pragma once
// The messages of the final-inspection window and its start, running-in and
// report.
#include "kernel/meldung.h"

enum class MeldungEndprüfung {
    DatumFalsch,
    ÜberschreibenFrage,
    SpeichernFrage,
    DatenEintragen,
    NichtEingelaufen,
    DrehrichtungWählen,
    MotorEinFehler,
    MotorAusFehler,
    KeineBerichtsdaten,
    ProtokollOhneDaten,
    KeinDrucker,
};

const MeldungTabelle& meldungen_inspection();
const MeldungZeile& meldungsZeile(MeldungEndprüfung key);
