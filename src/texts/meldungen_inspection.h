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
    // The older report window (German in every language).
    BerichtKeineProtokolle,
    BerichtLöschen,
    BerichtInOrdnung,
};

const MeldungTabelle& meldungen_inspection();
const MeldungZeile& meldungsZeile(MeldungEndprüfung key);
