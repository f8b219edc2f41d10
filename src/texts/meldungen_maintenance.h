#pragma once
// The messages of the database maintenance: the database update, the customer
// query's export and the bulk deletion of archived protocols.
#include "kernel/meldung.h"

enum class MeldungWartung {
    KeineUpdateDatenbank,     // the chosen file has no ToDo (the live file, a backup)
    UpdateFremdeDatei,        // %1 file, %2 reason: no database of this program, or damaged
    UpdateNeuereVersion,      // %1 file, %2 its version, %3 the newest this program knows
    UpdateUnbekannterCode,    // %1 file, %2 the code found (may be empty)
    UpdateAbgebrochen,        // the inspector cancelled the run: nothing changed
    Neustart,                 // restart question after a completed update
    UpdateLiveGeändert,       // the swap keeps the live file: it changed after the update read it
    LöschenFrageEins,
    LöschenFrageViele,        // %1 the number of protocols
    ProtokolleGelöscht,
    LöschenFehlgeschlagen,    // %1 the error's description
    KeineProtokollnummer,     // %1 the text of the protocol list, %2 the number used instead
    ExportFehler,             // %1 file, %2 reason
    ExportGespeichert,        // %1 file: written and handed to the spreadsheet program
    ExportNichtGeöffnet,      // %1 file, %2 why no program opened it
};

const MeldungTabelle& meldungen_maintenance();
const MeldungZeile& meldungsZeile(MeldungWartung key);
