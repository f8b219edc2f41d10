#pragma once
// The messages of the rig calibration: the static correction, the lever-arm
// calibration and its history.
#include "kernel/meldung.h"

enum class MeldungKalibrierung {
    StatMessAbgebrochen,       // the finish after a failed measurement
    NullpunktAbgebrochen,      // the cancel of the correction window
    MotorNichtEin,
    DrehrichtungZuerst,
    FalscheBetriebsart,
    KeineZahl,                 // gravity entry
    AusserhalbBereich,         // gravity entry
    KalibrierFehler,           // the torque check got no complete readings
    KalibrierungAbgebrochen,
    ReferenzNichtLöschbar,
    DatensatzLöschen,          // OK/Cancel, Cancel the default
    ExportFehlgeschlagen,      // %1 the file, %2 the reason
    ExportGespeichert,         // %1 the file: written and handed to the spreadsheet program
    ExportNichtGeöffnet,       // %1 the file, %2 why no program opened it
};

const MeldungTabelle& meldungen_calibration();
const MeldungZeile& meldungsZeile(MeldungKalibrierung key);
