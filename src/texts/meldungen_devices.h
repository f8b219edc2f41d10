#pragma once
// The messages of the ports, the rig controller and the ergometer.
#include "kernel/meldung.h"

enum class MeldungGeräte {
    KeineKommunikationErgometer,
    PortFehlerI1001,              // %1 description and number of the error
    MotorLäuftPortFest,
    SchnittstelleFehlt,
    SchnittstelleReserviert,      // %1 the port number
    SchnittstelleFehltÄndern,     // Yes/No: change the parameters now?
    KeinEmpfang18,
    KeinEmpfang15,
    KeinEmpfang15NachByte,
    HebelarmUngültig,
    HebelarmStreuUndWertGrenze,
    HebelarmStreuGrenze,
    HebelarmWertGrenze,
    ControllerBeschäftigt,
    KeineKommunikationController,
    SolldrehzahlUngültig,         // %1 the set speed
    MotorNichtStill,
    KeineDaten,
    KeinReset,
    EinstellungNichtAnwendbar,    // %1 the setting the driver refuses (or the text in quotes)
    // Port 1 failed while the motor may turn.
    MotorZustandUnbekannt,
    // Port 2 failed while the program runs.
    ErgometerVerbindungUnterbrochen,
};

const MeldungTabelle& meldungen_devices();
const MeldungZeile& meldungsZeile(MeldungGeräte key);
