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
    UpdateZielDatei,          // %1 file: the chosen file is the update's own new file
    UpdateTabelleFehlt,       // %1 file, %2 table, %3 the disc's version
    UpdateSpalteFehlt,        // %1 file, %2 table, %3 column
    UpdatePrüfungFehler,      // %1 table or object, %2 what differs: rolled back
    UpdateErgebnis,           // the run's last message: %1 the calibration, %2 the bands (rows below)
    ErgebnisKalNeu,           // %1 serial number, %2 calibrated until
    ErgebnisKalÄlter,         // %1 the disc's date, %2 the current one's
    ErgebnisKalGleich,        // %1 calibrated until
    ErgebnisKalKeine,
    ErgebnisKalUnklar,
    ErgebnisBänderNeu,        // %1 power bands, %2 speed bands
    ErgebnisBänderBleiben,    // %1 power bands, %2 speed bands
    ErgebnisNurLeistungsbänder,   // %1 power bands (the disc's), %2 speed bands (kept)
    ErgebnisNurDrehzahlbänder,    // %1 power bands (kept), %2 speed bands (the disc's)
    UpdateWertUngültig,       // %1 file, %2 table, %3 column, %4 row, %5 the value found, %6 what is expected
    UpdateKalibrierungUngültig,   // %1 file, %2 serial number, %3 valid until, %4 why it cannot be (rows below)
    KalibrierungVorBeginn,    // %1 calibrated from
    KalibrierungZuWeit,       // %1 today
    UpdateSchreibgeschützt,   // %1 the live database's file
    UpdateRestdatei,          // %1 the leftover's file, %2 the folder
    // Not boxes: parts of the refusal of a value.
    WertLeer,
    WertBinär,                // %1 bytes
    ErwartetText,
    ErwartetDatum,
    ErwartetGanzzahl,         // %1 lowest, %2 highest
    ErwartetZahl,
    ErwartetZahlAb,           // %1 lowest
    ErwartetZahlÜber,         // %1 the bound it must exceed
    ErwartetZahlBereich,      // %1 lowest, %2 highest
    ErwartetAufsteigend,      // %1 the bound of the row before
    ExportGespeichert,        // %1 file: written and handed to the spreadsheet program
    ExportNichtGeöffnet,      // %1 file, %2 why no program opened it
    ExportFortschritt,        // the progress dialog's line: %1 rows written, %2 rows in all
    DatumUngültig,            // %1 the typed text, %2 the date the field keeps
    // Not boxes: the bulk deletion's count of the protocols listed.
    AnzahlProtokolleEins,
    AnzahlProtokolle,         // %1 the number of protocols
    // Not boxes: what lies where the update database should be (R_09).
    QuelleOrdner,             // %1 the path
    QuelleFifo,               // %1 the path
    QuelleGerät,              // %1 the path
    QuelleKeineDatei,         // %1 the path (a socket or another kind of entry)
    // Not boxes: descriptions of the update's errors, in the language of its
    // boxes (the engine's and the system's own words go to the log).
    TabelleMitFehler,         // %1 the table, %2 the error's description
    LiveOhneTabelle,          // the live database lacks the table
    NeuOhneTabelle,           // the new database lacks the table
    NeuOhneSpalte,            // %1 the column the new database lacks
    AbgebrochenBei,           // %1 the table the inspector cancelled at
    DateiNichtGefunden,       // %1 the path
    DateiNichtLöschbar,       // %1 the path
    SchemaschritteFehlen,
    DateiNichtLesbar,
    KeineSqliteDatenbank,
    DateiBeschädigt,
    Zeichenkodierung,         // %1 the encoding
    KeineTabelleSystem,
    // What lies under a name the backup needs for itself.
    DortOrdner,
    DortVerweis,
    DortDatei,
    DortSonstiges,
    SicherungNichtLesbar,
    // What the check of the new file found (%2 of UpdatePrüfungFehler).
    PrüfBeschädigt,
    PrüfIndexDoppelt,         // %1 the index
    PrüfIndexPasstNicht,      // %1 the index
    PrüfZeilen,               // %1 rows found, %2 rows expected
    PrüfInhalt,
    PrüfVerweis,
    PrüfFremdesObjekt,
    PrüfAnderesObjekt,
    PrüfObjektFehlt,
    // Not boxes: why the lock of the working folder over its database files
    // could not be taken (the start, the swap at exit, the update's backup).
    OrdnerBesetzt,            // %1 the folder: another instance holds its lock
    OrdnerNichtSperrbar,      // %1 the folder, %2 the system's refusal
    // Not a box: the notice while such a step waits for the lock longer than
    // a moment (no button, it goes by itself).
    OrdnerWarten,             // %1 the folder
};

const MeldungTabelle& meldungen_maintenance();
const MeldungZeile& meldungsZeile(MeldungWartung key);
