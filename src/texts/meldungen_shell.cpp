/*
 * Builds, once, the table of message rows for start-up, the main window and its dialogs, and looks
 * rows up by their MeldungShell key. meldungen_shell fills a function-local static MeldungTabelle.
 * For each key a row holds the box flags, the German text and title, the English text and title
 * and, on most rows, a SonstSprache value. meldungsZeile returns the row at the key's numeric
 * position. Because lookup goes by position, the rows must stay in exactly the enum's order: a key
 * added to the enum without a row at the same place moves every later lookup onto the wrong
 * message.
 */
#include "texts/meldungen_shell.h"
#include "platform/messages.h"

namespace {
using K = MeldungShell;
// ZEILE(k) expands to the first two fields of a row: the key converted to int and the key's
// spelling as a string literal. For example, ZEILE(UpdateFehler75) gives 3, "UpdateFehler75".
// Writing the key only once keeps the number and the name from drifting apart. A macro is not
// bound by the anonymous namespace it sits in, and there is no #undef, so ZEILE stays defined to
// the end of this file. K, by contrast, is an ordinary alias local to that namespace.
// meldungsZeile below reads neither the stored int nor the name.
#define ZEILE(k) int(K::k), #k
}  // namespace

// Returns the one table that every caller shares. The first call builds it, and later calls only
// hand back the reference. A function-local static is initialised exactly once, even if several
// threads make the first call together, and it lives until the program ends, so the returned
// reference does not dangle.
const MeldungTabelle& meldungen_shell()
{
    // Each brace is one row with a fixed field order: ZEILE's number and name, the box flags
    // joined with |, German text, German title, English text, English title, then an optional
    // SonstSprache value. Rows that stop after the English title leave that field to the row
    // type's default. \r or \n in a text breaks the line, and %1 to %4 are the slots listed beside
    // each key in meldungen_shell.h. Row i must belong to the key whose value is i, so add a key
    // and its row at the same place. The EP rows repeat the German wording in the English columns.
    static const MeldungTabelle t = {
        {ZEILE(UpdateAbgeschlossen), mb::Information,
         "Das unterbrochene Update der Datenbank wurde abgeschlossen: %1 ist jetzt %2.", "Datenbank-Update",
         "The interrupted update of the database has been finished: %1 is now %2.", "Database Update",
         SonstSprache::NullDeutsch},
        {ZEILE(UpdateZurückgenommen), mb::Information,
         "Das Update der Datenbank wurde unterbrochen. Die bisherige Datenbank %1 ist wieder %2.", "Datenbank-Update",
         "The update of the database was interrupted. The previous database %1 is %2 again.", "Database Update",
         SonstSprache::NullDeutsch},
        {ZEILE(DatenbankSchreibgeschützt), mb::Exclamation,
         "Die Datenbank %1 ist schreibgeschützt (Datei oder Ordner). Änderungen können nicht gespeichert werden.",
         "Datenbank",
         "The database %1 is read-only (file or folder). Changes cannot be saved.", "Database",
         SonstSprache::NullDeutsch},
        {ZEILE(UpdateFehler75), mb::Critical,
         "Fehler 75 - Update konnte nicht ordnungsgemäß abgeschlossen werden. "
         "Bitte wenden Sie sich an die Hotline!", "Datenbank-Update",
         "Error 75 - The update could not be finished correctly. "
         "Please contact the hotline for help!", " Database Update"},
        {ZEILE(UpdateDateiOffen), mb::Exclamation | mb::OKOnly,
         "Das Update der Datenbank kann nicht ausgeführt werden. Bitte schließen "
         "Sie alle Datenbanken und klicken auf 'OK'.", "Datenbank-Update",
         "The update of the database can not be finished. Please close all open "
         "databases and push 'OK'.", "Database Update"},
        {ZEILE(UpdateFehler75Restdatei), mb::Critical,
         "Fehler 75 - Update konnte nicht ordnungsgemäß abgeschlossen werden: Im Ordner %2 liegt noch die Datei %1 "
         "von einem früheren Update. Bitte wenden Sie sich an die Hotline!", "Datenbank-Update",
         "Error 75 - The update could not be finished correctly: the folder %2 still holds the file %1 of an "
         "earlier update. Please contact the hotline for help!", " Database Update"},
        {ZEILE(RestdateiEntfernt), mb::Information,
         "Die Datei %1 (die Datenbank vor dem letzten Update) ist neben der Datenbank %2 liegen geblieben und wurde "
         "entfernt.", "Datenbank-Update",
         "The file %1 (the database as it was before the last update) was left beside the database %2 and has "
         "been removed.", "Database Update", SonstSprache::NullDeutsch},
        {ZEILE(RestdateiBleibt), mb::Exclamation,
         "Die Datei %1 (die Datenbank vor dem letzten Update) liegt noch neben der Datenbank %2; sie bleibt "
         "liegen: %3\rSolange sie dort liegt, kann kein Update abgeschlossen werden.", "Datenbank-Update",
         "The file %1 (the database as it was before the last update) is still beside the database %2; it is "
         "left there: %3\rNo update can be finished while it is there.", "Database Update",
         SonstSprache::NullDeutsch},
        {ZEILE(ProgrammBeenden), mb::Question | mb::YesNo,
         "Wollen Sie das Programm wirklich beenden?", "Programmende",
         "Do you really want to terminate the program?", "End Of Program", SonstSprache::NullDeutsch},
        {ZEILE(MotorLäuftVielleichtNoch), mb::Exclamation | mb::YesNo | mb::DefaultButton2,
         "Der Motor konnte nicht ausgeschaltet werden und läuft möglicherweise noch!\r"
         "Wollen Sie das Programm trotzdem beenden?", "Programmende",
         "The motor could not be switched off and may still be running!\r"
         "Do you still want to terminate the program?", "End Of Program", SonstSprache::Deutsch},
        {ZEILE(NichtEingelaufen), mb::Exclamation | mb::YesNo | mb::DefaultButton2,
         "Das Gerät ist noch nicht eingelaufen!\rWollen sie trotzdem die Messung beginnen ?", "Messen starten",
         "The unit under test has not completed the run-up yet!\rDo you still want to start the measurement?",
         "Start The Measurement", SonstSprache::Englisch},
        {ZEILE(DrehrichtungWählen), mb::Exclamation,
         "Bitte wählen Sie zuerst eine Motor-Drehrichtung", "Vorbereiten der Messung",
         "Please select a direction of rotation for the motor first!", "Preparation For The Measurement",
         SonstSprache::Englisch},
        {ZEILE(SchnittstelleFehltMessung), mb::Critical,
         "Die eingestellte Schnittstelle gibt es nicht!\r"
         "Wenn Sie eine automatische Messung durchführen wollen, \r"
         "ändern Sie die Schnittstellenparameter!", "Achtung!",
         "The set interface does not exist!\r"
         "If you want to do an automatic measurement, \r"
         "change the interface parameters!", "Attention!", SonstSprache::Englisch},
        // Both titles are German, as they always were.
        {ZEILE(MotorAusOderPortFehlt), mb::Exclamation,
         "Der Motor ist noch nicht eingeschaltet oder \r"
         "die Schnittstellenparameter gibt es nicht!\r\r"
         "Bitte korrigieren Sie die Einstellungen!\r"
         "Bitte entfernen Sie ggf. kurzzeitig das Kabel an der USB-Schnittstelle!", "Achtung!",
         "The engine is not yet switched on or \r"
         "the interface parameters do not exist!\r\r"
         "Please correct the settings!\r"
         "Please remove the cable at the USB interface for a short time!", "Achtung!"},
        {ZEILE(SeriennummerFehlt), mb::Exclamation,
         "Der Motor ist noch nicht eingeschaltet, \r"
         "die Seriennummer konnte nicht ermittelt werden!\r\r"
         "Bitte korrigieren Sie die Einstellungen!", "Achtung!",
         "The engine is not yet switched on, \r"
         "the serial number could not be determined!\r\r"
         "Please correct the settings!", "Achtung!"},
        {ZEILE(KeineKalibrierdaten), mb::Critical,
         "Es existieren keine Kalibrierdaten zu diesem Gerät in der verwendeten Datenbank!", "!! Achtung Fehler !!",
         "There are no calibration data for this device in the database!", " !! Attention !!"},
        {ZEILE(EinlaufParameterNichtGespeichert), mb::Critical,
         "Mindestens ein Parameter konnte nicht gespeichert werden!", "Eingabefehler",
         "At least one parameter could not be saved!", "Attention"},
        {ZEILE(AnmeldungUngültig), mb::Critical,
         "Ungültige Anmeldung! Bitte versuchen Sie es noch einmal!", "Anmeldung",
         "Invalid registration! Please try it again!", "Registration"},
        {ZEILE(KeineDrehrichtung), mb::Exclamation,
         "Sie haben keine Drehrichtung gewählt!\r\nDer Motor kann nicht eingeschaltet werden.", "Meldung",
         "Please select a direction of rotation for the motor!\r\n"
         "It is not possible to switch the motor on.", "Message"},
        {ZEILE(EinlaufPortFehlt), mb::Exclamation,
         "Die Schnittstellenparameter gibt es nicht. \rBitte korrigieren Sie die Einstellungen!", "Achtung!",
         "The interface settings do not exist . \rPlease correct it!", "Attention!"},
        {ZEILE(MotorEinFehlgeschlagen), mb::Critical,
         "Motor konnte nicht eingeschaltet werden", "Motor ein",
         "It was not possible to switch the motor on.", "Motor On"},
        {ZEILE(MotorAusFehlgeschlagen), mb::Exclamation,
         "Fehler", "Motor aus",
         "Error", "Motor Off"},
        // The final inspection's main window speaks German only.
        {ZEILE(EPInitialisierungsfehler), mb::OKOnly,
         "Initialisierungsfehler!", "Error",
         "Initialisierungsfehler!", "Error", SonstSprache::Deutsch},
        {ZEILE(EPProgrammBeenden), mb::YesNo,
         "Wollen Sie das Programm wirklich beenden?", "Programmende",
         "Wollen Sie das Programm wirklich beenden?", "Programmende", SonstSprache::Deutsch},
        {ZEILE(EPNichtEingelaufen), mb::YesNo | mb::DefaultButton2,
         "Das Gerät ist noch nicht eingelaufen!\rWollen sie trotzdem die Messung beginnen ?", "Messen starten",
         "Das Gerät ist noch nicht eingelaufen!\rWollen sie trotzdem die Messung beginnen ?", "Messen starten",
         SonstSprache::Deutsch},
        {ZEILE(EPDrehrichtungWählen), mb::OKOnly,
         "Bitte wählen Sie zuerst eine Motor-Drehrichtung", "Vorbereiten der Messung",
         "Bitte wählen Sie zuerst eine Motor-Drehrichtung", "Vorbereiten der Messung", SonstSprache::Deutsch},
        {ZEILE(EPSchnittstelleFehlt), mb::OKOnly,
         "Die eingestellte Schnittstelle gibt es nicht!\r"
         "Wenn Sie eine automatische Messung durchführen wollen, \r"
         "ändern Sie die Schnittstellenparameter!", "Achtung!",
         "Die eingestellte Schnittstelle gibt es nicht!\r"
         "Wenn Sie eine automatische Messung durchführen wollen, \r"
         "ändern Sie die Schnittstellenparameter!", "Achtung!", SonstSprache::Deutsch},
        {ZEILE(EPMotorEinFehlgeschlagen), mb::OKOnly,
         "Motor konnte nicht eingeschaltet werden", "Motor ein",
         "Motor konnte nicht eingeschaltet werden", "Motor ein", SonstSprache::Deutsch},
        {ZEILE(EPMotorAusFehlgeschlagen), mb::OKOnly,
         "Fehler", "Motor aus",
         "Fehler", "Motor aus", SonstSprache::Deutsch},
        {ZEILE(Laufzeitfehler), mb::Critical,
         "Laufzeitfehler '%1':\n\n%2", "Laufzeitfehler",
         "Run-time error '%1':\n\n%2", "Run-time error", SonstSprache::Deutsch},
        {ZEILE(SchnittstelleNichtLesbar), mb::Critical,
         "Fehler D_6002 - %1\n\nDie Einstellungen der Schnittstelle 1 (Tabelle Interface) fehlen oder sind "
         "nicht lesbar.\nDer Prüfstand ist erst erreichbar, wenn die Schnittstellenparameter eingestellt sind.",
         "!! Achtung Fehler !!",
         "ERROR D_6002 - %1\n\nThe settings of interface 1 (table Interface) are missing or cannot be read.\n"
         "The calibration rig cannot be reached until the interface parameters are set.",
         " !! Attention !!", SonstSprache::Deutsch},
        {ZEILE(UnsoundeDatenbankErsetzt), mb::Exclamation,
         "Die Datenbank %1 hat die Prüfung beim Start nicht bestanden: %2\rDie Datenbank vor dem letzten Update "
         "(%3) ist wieder %1. Die fehlerhafte Datei bleibt als %4 erhalten; was nach dem Update darin gespeichert "
         "wurde, ist in der Datenbank nicht enthalten. Bitte wenden Sie sich an die Hotline!",
         "Datenbank-Update",
         "The database %1 failed the check at start: %2\rThe database as it was before the last update (%3) is %1 "
         "again. The faulty file is kept as %4; what was stored in it after the update is not in the database. "
         "Please contact the hotline for help!",
         "Database Update", SonstSprache::NullDeutsch},
        {ZEILE(KeineGesundeDatenbank), mb::Critical,
         "Keine Datenbank im Ordner %1 hat die Prüfung beim Start bestanden: %2. Keine von ihnen wird geöffnet "
         "und es wird keine leere Datenbank angelegt. Bitte wenden Sie sich an die Hotline!",
         "Fehler",
         "No database in the folder %1 passed the check at start: %2. None of them is opened and no empty "
         "database is created. Please contact the hotline for help!",
         "Error", SonstSprache::Deutsch},
        {ZEILE(KeineGesundeDatenbankDatei), mb::Critical, "%1 (%2)", "Fehler", "%1 (%2)", "Error",
         SonstSprache::Deutsch},
        {ZEILE(UnsoundeDatenbankInBenutzung), mb::Critical,
         "Die Datenbank %1 hat die Prüfung beim Start nicht bestanden: %2 Sie wird aber von einem anderen Programm "
         "benutzt (%3) und deshalb nicht ersetzt; die Datenbank vor dem letzten Update (%4) bleibt liegen. Bitte "
         "beenden Sie das andere Programm und starten Sie neu.",
         "Fehler",
         "The database %1 failed the check at start: %2 It is in use by another program (%3) and is therefore not "
         "replaced; the database as it was before the last update (%4) is left there. Please end the other program "
         "and start again.",
         "Error", SonstSprache::Deutsch},
        {ZEILE(StartNeuereVersion), mb::Critical,
         "Die Datenbank %1 stammt von einer neueren Programmversion (Datenbankversion %2, dieses Programm kennt "
         "bis %3). Sie wird nicht geöffnet.",
         "Fehler",
         "The database %1 comes from a newer program version (database version %2, this program knows up to %3). "
         "It is not opened.",
         "Error", SonstSprache::Deutsch},
        {ZEILE(StartKeineDatei), mb::Critical, "keine Datei", "Fehler", "not a file", "Error", SonstSprache::Deutsch},
        {ZEILE(StartKeinFehler), mb::Critical, "kein Fehler gefunden", "Fehler", "no fault found", "Error",
         SonstSprache::Deutsch},
        {ZEILE(StartDatenbankFehlt), mb::Critical,
         "Die Datenbank %1 fehlt im Ordner %2, dort liegt aber: %3. Es wird keine leere Datenbank angelegt.",
         "Fehler",
         "The database %1 is missing in the folder %2, which holds: %3. No empty database is created.",
         "Error", SonstSprache::Deutsch},
        {ZEILE(StartNebendateiKeineDatei), mb::Critical, " (%1 ist keine Datei)", "Fehler", " (%1 is not a file)",
         "Error", SonstSprache::Deutsch},
        {ZEILE(StartSchreibgeschuetztAlt), mb::Critical,
         "Die Datenbank %1 ist schreibgeschützt (Datei oder Ordner) und kann nicht auf den Stand dieses Programms "
         "gebracht werden.",
         "Fehler",
         "The database %1 is read-only (file or folder) and cannot be brought up to date for this program.",
         "Error", SonstSprache::Deutsch},
        {ZEILE(StartBeschädigt), mb::Critical, "Die Datenbank %1 ist beschädigt.", "Fehler",
         "The database %1 is damaged.", "Error", SonstSprache::Deutsch},
        {ZEILE(StartKeineSystemTabelle), mb::Critical, "Die Datenbank %1 enthält keine Tabelle 'System'.", "Fehler",
         "The database %1 holds no table 'System'.", "Error", SonstSprache::Deutsch},
        {ZEILE(StartFremdesSchema), mb::Critical, "Die Datenbank %1 hat nicht das Schema dieses Programms: %2.", "Fehler",
         "The database %1 does not have this program's schema: %2.", "Error", SonstSprache::Deutsch},
        {ZEILE(StartJournalBleibt), mb::Critical, "Zur Datei %1 gehört noch ein Journal.", "Fehler",
         "A journal still belongs to the file %1.", "Error", SonstSprache::Deutsch},
        {ZEILE(StartUmbenennenFehler), mb::Critical, "Die Datei %1 kann nicht in %2 umbenannt werden (%3).", "Fehler",
         "The file %1 cannot be renamed to %2 (%3).", "Error", SonstSprache::Deutsch},
        {ZEILE(StartLöschenFehler), mb::Critical, "Die Datei %1 kann nicht gelöscht werden.", "Fehler",
         "The file %1 cannot be deleted.", "Error", SonstSprache::Deutsch},
        {ZEILE(StartNichtLesbar), mb::Critical, "Die Datei %1 kann nicht gelesen werden.", "Fehler",
         "The file %1 cannot be read.", "Error", SonstSprache::Deutsch},
        {ZEILE(StartDateiFehlt), mb::Critical, "Die Datei %1 fehlt.", "Fehler",
         "The file %1 is missing.", "Error", SonstSprache::Deutsch},
        {ZEILE(TauschDateiBenutzt), mb::Critical, "Die Datei %1 wird von einem anderen Programm benutzt.", "Fehler",
         "The file %1 is in use by another program.", "Error", SonstSprache::Deutsch},
        {ZEILE(TauschRestdateiDa), mb::Critical, "Die Datei %1 ist bereits vorhanden.", "Fehler",
         "The file %1 already exists.", "Error", SonstSprache::Deutsch},
        {ZEILE(StartOhneVersion), mb::Critical, "die Datei trägt keine Datenbankversion dieses Programms", "Fehler",
         "the file carries no database version of this program", "Error", SonstSprache::Deutsch},
    };
    // This is the reference that meldungsZeile indexes. Callers may keep it, because the const
    // table is never rebuilt or changed after its first construction.
    return t;
}

// Converts the key to its underlying number and takes the row at that position with at(). The
// answer therefore depends only on the row order above, not on the int that ZEILE stored in each
// row. Example: UpdateFehler75 is the fourth enumerator, so size_t gives 3 and at(3) is the fourth
// row, the Critical error-75 box. This overload sits beside the meldungsZeile for MeldungBerichte
// and is chosen by the enum type of the argument.
const MeldungZeile& meldungsZeile(MeldungShell key) { return meldungen_shell().at(size_t(key)); }
