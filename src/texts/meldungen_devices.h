#pragma once
// The messages of the ports, the rig controller and the ergometer.
#include "kernel/meldung.h"
#include "platform/serial.h"
#include <cstdint>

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
    // Port 1 cannot be opened (%1 the port number): the description in the
    // error report of a rig routine.
    RigPortNichtZuÖffnen,
    // Port 1's device is open in another program (%1 the port number): the
    // description in the error report of a rig routine.
    RigPortBelegt,
    // The descriptions of the port object's errors by their kind, in the
    // error report.
    PortUngültigeNummer,          // 8002
    PortBereitsOffen,             // 8005
    PortBaudNichtUnterstützt,     // 8007
    PortBytegrößeUngültig,        // 8008
    PortCommStateFehler,          // 8015
    PortNichtOffen,               // 8018
    PortLesefehler,               // 8020, the device went
    PortSchreibfehler,            // 8020, a write refused
    PortEigenschaftswert,         // 380
    // Why this machine's driver cannot apply settings (in EinstellungNichtAnwendbar).
    EinstellungBaudrate,          // %1 the baud rate
    EinstellungDatenbits,         // %1 the data bits
    EinstellungStoppbits,         // 1.5 stop bits
    EinstellungParität,           // mark or space parity
};

const MeldungTabelle& meldungen_devices();
const MeldungZeile& meldungsZeile(MeldungGeräte key);

// The description of an error in the language `sprache` (1 German, 2
// English): a port object's error is described by its kind; any other error,
// or another language, keeps the error's own description.
QString fnc_PortFehlerText(const AppError& e, int sprache);

// Why this machine's driver cannot apply `s`, in the language `sprache`
// (2 English, any other German); empty when it can apply them.
QString fnc_EinstellungMangelText(const SerialSettings& s, int sprache);
