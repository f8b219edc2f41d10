#pragma once
// The messages of the start-up, the main window and its dialogs.
#include "kernel/meldung.h"

enum class MeldungShell {
    // At start-up gSprache is still 0: these speak German then, as the opening error does.
    UpdateAbgeschlossen,          // %1 the empty database's file, %2 the database's file
    UpdateZurückgenommen,         // %1 the previous database's file, %2 the database's file
    DatenbankSchreibgeschützt,    // %1 the database's file
    UpdateFehler75,
    UpdateDateiOffen,
    UpdateFehler75Restdatei,      // %1 the leftover's file, %2 the folder: the swap at exit is blocked by it
    RestdateiEntfernt,            // %1 the leftover's file, %2 the database's file
    RestdateiBleibt,              // %1 the leftover's file, %2 the database's file, %3 why it stays
    ProgrammBeenden,              // Yes/No; gSprache 0 asks in German
    MotorLäuftVielleichtNoch,     // Yes/No, No the default; German unless English is chosen
    NichtEingelaufen,             // Yes/No, No the default
    DrehrichtungWählen,
    SchnittstelleFehltMessung,
    MotorAusOderPortFehlt,
    SeriennummerFehlt,
    KeineKalibrierdaten,
    EinlaufParameterNichtGespeichert,
    AnmeldungUngültig,
    KeineDrehrichtung,
    EinlaufPortFehlt,
    MotorEinFehlgeschlagen,
    MotorAusFehlgeschlagen,
    // The German-only main window of the final inspection (no icons).
    EPInitialisierungsfehler,
    EPProgrammBeenden,            // Yes/No
    EPNichtEingelaufen,           // Yes/No, No the default
    EPDrehrichtungWählen,
    EPSchnittstelleFehlt,
    EPMotorEinFehlgeschlagen,
    EPMotorAusFehlgeschlagen,
    // The last resort's box: %1 the error's number, %2 its description;
    // shown under the product's name, not under the row's title.
    Laufzeitfehler,
    // Port 1's settings missing or unreadable at the main window's load: %1
    // the error's number (sign-reserving) and description.
    SchnittstelleNichtLesbar,
    // At start: the live file failed the check and the database before the
    // last update went back into its place. %1 the database's file, %2 why
    // it failed, %3 the previous database's file, %4 the name the failed
    // file is kept under.
    UnsoundeDatenbankErsetzt,
    // Not a box: the description of the start's refusal when no database
    // beside it passes the check. %1 the folder, %2 the files with why each
    // failed.
    KeineGesundeDatenbank,
    KeineGesundeDatenbankDatei,   // %1 the file, %2 why it failed: one item of that list
    // Not a box: the description of the start's refusal when the live file
    // failed the check but another program uses it, so that it is not
    // replaced. %1 the database's file, %2 why it failed, %3 the processes
    // that hold it, %4 the previous database's file.
    UnsoundeDatenbankInBenutzung,
    // Not boxes: descriptions of the start's errors and notices.
    // %1 the database's file, %2 its version, %3 the newest this program knows.
    StartNeuereVersion,
    StartKeineDatei,          // why a path cannot be the live database
    StartKeinFehler,          // a file's check found nothing
    // %1 the database's file, %2 the folder, %3 the files that lie there.
    StartDatenbankFehlt,
    StartNebendateiKeineDatei,   // %1 a side file that is no file (added to a reason)
    StartSchreibgeschuetztAlt,   // %1 the database's file
    // Not boxes: why a database file fails the start's check or a rename of
    // the start, the put-back or the swap fails (full sentences).
    StartBeschädigt,             // %1 the file: the integrity check found a fault
    StartKeineSystemTabelle,     // %1 the file
    StartFremdesSchema,          // %1 the file, %2 the objects of another schema, in words
    StartJournalBleibt,          // %1 the file
    StartUmbenennenFehler,       // %1 from, %2 to, %3 the system's reason
    StartLöschenFehler,          // %1 the file
    StartNichtLesbar,            // %1 the file
    StartDateiFehlt,             // %1 the file
    TauschDateiBenutzt,          // %1 the file
    TauschRestdateiDa,           // %1 the file
    StartOhneVersion,            // a foreign schema: the file carries no version of this program's
};

const MeldungTabelle& meldungen_shell();
const MeldungZeile& meldungsZeile(MeldungShell key);
