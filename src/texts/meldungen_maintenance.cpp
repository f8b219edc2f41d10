/*
 * Holds the texts of the database update, the table export and the bulk deletion of protocols in
 * German and English, with titles and box flags, and hands out a row for a MeldungWartung key.
 * Besides whole boxes, the table holds fragments (result lines, reasons, descriptions of expected
 * values, kinds of file entry) that callers fill and then pass into a box's placeholders.
 * meldungen_maintenance builds the table on its first call, and meldungsZeile indexes it by the
 * key's position, so the rows follow the enumerators' order.
 */
#include "texts/meldungen_maintenance.h"
#include "platform/messages.h"

namespace {
using K = MeldungWartung;
// Gives each row its key as a number and, through #k, the enumerator's name as text.
// ZEILE(WertLeer), for example, gives int(K::WertLeer), "WertLeer".
#define ZEILE(k) int(K::k), #k
}  // namespace

// Returns a reference to one table that every caller shares, so nothing is copied per lookup.
const MeldungTabelle& meldungen_maintenance()
{
    // Placeholders are numbered, so each language can use them in its own order. In
    // UpdateWertUngültig the English text names %5 before %2, while callers still pass file,
    // table, column, row, value and expectation in that order. Fragments feed larger boxes:
    // ErwartetGanzzahl filled with 0 and 9 reads "a whole number from 0 to 9" and becomes that
    // box's %6, and KalibrierungVorBeginn or KalibrierungZuWeit becomes %4 of
    // UpdateKalibrierungUngültig. The ErgebnisKal and ErgebnisBänder rows fill %1 and %2 of
    // UpdateErgebnis. Rows that are not boxes still carry flags and a title, so every row has the
    // same shape.
    static const MeldungTabelle t = {
        {ZEILE(KeineUpdateDatenbank), mb::Critical,
         "Die ausgewählte Datenbank ist keine Update-Datenbank.\rDas Update kann nicht ausgeführt werden!", "Achtung!",
         "The chosen database can not be used for updating the database.\rChoose another database (on the update "
         "disc)!",
         "Attention!"},
        {ZEILE(UpdateFremdeDatei), mb::Critical,
         "Die Datei %1 ist keine Datenbank dieses Programms oder sie ist beschädigt (%2).\rDas Update kann nicht "
         "ausgeführt werden!",
         "Achtung!",
         "The file %1 is no database of this program, or it is damaged (%2).\rThe update can not be carried out!",
         "Attention!"},
        {ZEILE(UpdateNeuereVersion), mb::Critical,
         "Die Update-Datenbank %1 stammt von einer neueren Programmversion (Datenbankversion %2, dieses Programm "
         "kennt bis %3).\rDas Update kann nicht ausgeführt werden!",
         "Achtung!",
         "The update database %1 comes from a newer program version (database version %2, this program knows up to "
         "%3).\rThe update can not be carried out!",
         "Attention!"},
        {ZEILE(UpdateUnbekannterCode), mb::Critical,
         "Die Update-Datenbank %1 nennt keine bekannte Update-Art (gefunden: '%2').\rDas Update kann nicht "
         "ausgeführt werden!",
         "Achtung!",
         "The update database %1 names no known kind of update (found: '%2').\rThe update can not be carried out!",
         "Attention!"},
        {ZEILE(UpdateAbgebrochen), mb::Exclamation,
         "Das Update wurde abgebrochen. Die Datenbank bleibt unverändert in Gebrauch.", "Datenbank-Update",
         "The update was cancelled. The database stays in use unchanged.", "Database update"},
        {ZEILE(Neustart), mb::OKCancel | mb::Exclamation,
         "Bitte starten Sie das Programm neu, um die aktualisierte Datenbank zu aktivieren! ", "Achtung!",
         "To activate the new database restart the program, please!", "Restart"},
        {ZEILE(UpdateLiveGeändert), mb::Exclamation,
         "Die Datenbank wurde nach dem Update noch geändert. Die aktualisierte Datenbank wird nicht übernommen, "
         "damit diese Änderungen nicht verloren gehen.\rBitte führen Sie das Datenbank-Update erneut aus.",
         "Datenbank-Update",
         "The database was changed after the update. The updated database is not taken over, so that these changes "
         "are not lost.\rPlease run the database update again.",
         "Database update"},
        {ZEILE(LöschenFrageEins), mb::YesNo | mb::Question, "Soll dieses Protokoll jetzt gelöscht werden?",
         "Protokolle löschen", "Do you really want to delete this protocol?", "Delete Protocols"},
        {ZEILE(LöschenFrageViele), mb::YesNo | mb::Question, "Sollen jetzt diese %1 Protokolle gelöscht werden?",
         "Protokolle löschen", "Do you really want to delete these %1 protocols?", "Delete Protocols"},
        {ZEILE(ProtokolleGelöscht), mb::Information, "Protokolle wurden gelöscht!", "Meldung",
         "Protocols are deleted!", "Attention"},
        {ZEILE(LöschenFehlgeschlagen), mb::Critical,
         "Die Protokolle konnten nicht gelöscht werden, es wurde nichts gelöscht.\r%1", "!! Achtung Fehler !!",
         "The protocols could not be deleted, nothing was deleted.\r%1", " !! Attention !!"},
        {ZEILE(KeineProtokollnummer), mb::Exclamation,
         "'%1' beginnt nicht mit einer Protokollnummer. Es gilt weiter die gewählte Nummer %2.", "Meldung",
         "'%1' does not begin with a protocol number. The chosen number %2 stays in force.", "Attention"},
        {ZEILE(ExportFehler), mb::Critical,
         "Die Tabelle konnte nicht nach %1 exportiert werden (%2).", "!! Achtung Fehler !!",
         "The table could not be exported to %1 (%2).", " !! Attention !!"},
        {ZEILE(UpdateZielDatei), mb::Critical,
         "Die Datei %1 ist die neue Datenbank, die das Update selbst anlegt; sie kann nicht als Update-Datenbank "
         "dienen.\rBitte wählen Sie die Datenbank der Update-CD!",
         "Achtung!",
         "The file %1 is the new database that the update itself creates; it can not be used as the update "
         "database.\rChoose the database on the update disc, please!",
         "Attention!"},
        {ZEILE(UpdateTabelleFehlt), mb::Critical,
         "Der Update-Datenbank %1 fehlt die Tabelle '%2' ihrer Datenbankversion %3.\rDas Update kann nicht "
         "ausgeführt werden!",
         "Achtung!",
         "The update database %1 lacks the table '%2' of its database version %3.\rThe update can not be carried "
         "out!",
         "Attention!"},
        {ZEILE(UpdateSpalteFehlt), mb::Critical,
         "In der Update-Datenbank %1 fehlt der Tabelle '%2' die Spalte '%3'.\rDas Update kann nicht ausgeführt "
         "werden!",
         "Achtung!",
         "In the update database %1 the table '%2' lacks the column '%3'.\rThe update can not be carried out!",
         "Attention!"},
        {ZEILE(UpdatePrüfungFehler), mb::Critical,
         "Die neue Datenbank weicht bei '%1' von der laufenden ab (%2).\rDas Update wurde zurückgenommen, die "
         "Datenbank bleibt unverändert in Gebrauch.",
         "Datenbank-Update",
         "The new database differs from the live one at '%1' (%2).\rThe update was rolled back; the database stays "
         "in use unchanged.",
         "Database update"},
        {ZEILE(UpdateErgebnis), mb::Information,
         "Die Daten der laufenden Datenbank sind in die neue Datenbank übernommen.\r%1\r%2", "Datenbank-Update",
         "The data of the live database are carried into the new database.\r%1\r%2", "Database update"},
        {ZEILE(ErgebnisKalNeu), mb::Information,
         "Kalibrierung des Normals: die neue Kalibrierung der Update-CD (%1, gültig bis %2) wird übernommen.",
         "Datenbank-Update",
         "Working standard: the update disc's new calibration (%1, valid until %2) is taken over.",
         "Database update"},
        {ZEILE(ErgebnisKalÄlter), mb::Information,
         "Kalibrierung des Normals: die Kalibrierung der Update-CD (gültig bis %1) ist älter als die aktuelle "
         "(gültig bis %2); die aktuelle bleibt.",
         "Datenbank-Update",
         "Working standard: the update disc's calibration (valid until %1) is older than the current one (valid "
         "until %2); the current one is kept.",
         "Database update"},
        {ZEILE(ErgebnisKalGleich), mb::Information,
         "Kalibrierung des Normals: die Update-CD bringt die aktuelle Kalibrierung (gültig bis %1); sie bleibt.",
         "Datenbank-Update",
         "Working standard: the update disc brings the current calibration (valid until %1); it is kept.",
         "Database update"},
        {ZEILE(ErgebnisKalKeine), mb::Information,
         "Kalibrierung des Normals: die Update-CD bringt keine Kalibrierung; die aktuelle bleibt.", "Datenbank-Update",
         "Working standard: the update disc brings no calibration; the current one is kept.", "Database update"},
        {ZEILE(ErgebnisKalUnklar), mb::Information,
         "Kalibrierung des Normals: die Kalibrierung der Update-CD ist nicht eindeutig (mehrere Zeilen oder ohne "
         "Datum); die aktuelle bleibt.",
         "Datenbank-Update",
         "Working standard: the update disc's calibration is not unique (several rows or no date); the current one "
         "is kept.",
         "Database update"},
        {ZEILE(ErgebnisBänderNeu), mb::Information,
         "Messunsicherheit: die Bänder der Update-CD werden übernommen (%1 Leistungs-, %2 Drehzahlbänder).",
         "Datenbank-Update",
         "Measurement uncertainty: the update disc's bands are taken over (%1 power, %2 speed bands).",
         "Database update"},
        {ZEILE(ErgebnisBänderBleiben), mb::Information,
         "Messunsicherheit: die Update-CD bringt keine Bänder; die bisherigen bleiben (%1 Leistungs-, %2 "
         "Drehzahlbänder).",
         "Datenbank-Update",
         "Measurement uncertainty: the update disc brings no bands; the present ones are kept (%1 power, %2 speed "
         "bands).",
         "Database update"},
        {ZEILE(ErgebnisNurLeistungsbänder), mb::Information,
         "Messunsicherheit: die Leistungsbänder der Update-CD werden übernommen (%1); die Update-CD bringt keine "
         "Drehzahlbänder, die bisherigen bleiben (%2).",
         "Datenbank-Update",
         "Measurement uncertainty: the update disc's power bands are taken over (%1); the update disc brings no "
         "speed bands, the present ones are kept (%2).",
         "Database update"},
        {ZEILE(ErgebnisNurDrehzahlbänder), mb::Information,
         "Messunsicherheit: die Update-CD bringt keine Leistungsbänder, die bisherigen bleiben (%1); die "
         "Drehzahlbänder der Update-CD werden übernommen (%2).",
         "Datenbank-Update",
         "Measurement uncertainty: the update disc brings no power bands, the present ones are kept (%1); the "
         "update disc's speed bands are taken over (%2).",
         "Database update"},
        {ZEILE(UpdateWertUngültig), mb::Critical,
         "Mitteilung R_11 - Die Update-Datenbank %1 enthält in der Tabelle '%2', Spalte '%3', Zeile %4 den Wert "
         "%5; erwartet: %6.\rDas Update kann nicht ausgeführt werden!",
         "Mitteilung!",
         "ERROR R_11 - The update database %1 holds the value %5 in the table '%2', column '%3', row %4; "
         "expected: %6.\rThe update can not be carried out!",
         "Attention!"},
        {ZEILE(UpdateKalibrierungUngültig), mb::Critical,
         "Mitteilung R_12 - Die Update-Datenbank %1 bringt eine Kalibrierung des Normals (%2), die gültig bis "
         "%3 sein soll; %4. So kann keine Kalibrierung gültig sein.\rDas Update kann nicht ausgeführt werden, "
         "die aktuelle Kalibrierung bleibt in Gebrauch!",
         "Mitteilung!",
         "ERROR R_12 - The update database %1 brings a calibration of the working standard (%2) said to be "
         "valid until %3; %4. No calibration can be valid like that.\rThe update can not be carried out, the "
         "current calibration stays in use!",
         "Attention!"},
        {ZEILE(KalibrierungVorBeginn), mb::Information,
         "das liegt vor ihrem Beginn (kalibriert von %1)", "Datenbank-Update",
         "that is before its start (calibrated from %1)", "Database update"},
        {ZEILE(KalibrierungZuWeit), mb::Information,
         "das liegt mehr als zehn Jahre nach heute (%1)", "Datenbank-Update",
         "that is more than ten years after today (%1)", "Database update"},
        {ZEILE(UpdateSchreibgeschützt), mb::Critical,
         "Mitteilung R_13 - Die Datenbank %1 ist schreibgeschützt (Datei oder Ordner).\rDas Update kann nicht "
         "ausgeführt werden!",
         "Mitteilung!",
         "ERROR R_13 - The database %1 is read-only (file or folder).\rThe update can not be carried out!",
         "Attention!"},
        {ZEILE(UpdateRestdatei), mb::Critical,
         "Mitteilung R_14 - Im Ordner %2 liegt noch die Datei %1 von einem früheren Datenbank-Update (die "
         "Datenbank vor jenem Update).\rDas Update kann nicht ausgeführt werden, solange sie dort liegt. Bitte "
         "starten Sie das Programm neu oder wenden Sie sich an die Hotline!",
         "Mitteilung!",
         "ERROR R_14 - The folder %2 still holds the file %1 of an earlier database update (the database as it "
         "was before that update).\rThe update can not be carried out while it is there. Restart the program or "
         "contact the hotline for help, please!",
         "Attention!"},
        {ZEILE(WertLeer), mb::Information, "leer (NULL)", "Datenbank-Update", "empty (NULL)", "Database update"},
        {ZEILE(WertBinär), mb::Information, "Binärdaten (%1 Bytes)", "Datenbank-Update", "binary data (%1 bytes)",
         "Database update"},
        {ZEILE(ErwartetText), mb::Information, "ein Text", "Datenbank-Update", "a text", "Database update"},
        {ZEILE(ErwartetDatum), mb::Information, "ein Datum", "Datenbank-Update", "a date", "Database update"},
        {ZEILE(ErwartetGanzzahl), mb::Information, "eine ganze Zahl von %1 bis %2", "Datenbank-Update",
         "a whole number from %1 to %2", "Database update"},
        {ZEILE(ErwartetZahl), mb::Information, "eine Zahl", "Datenbank-Update", "a number", "Database update"},
        {ZEILE(ErwartetZahlAb), mb::Information, "eine Zahl ab %1", "Datenbank-Update", "a number from %1 up",
         "Database update"},
        {ZEILE(ErwartetZahlÜber), mb::Information, "eine Zahl über %1", "Datenbank-Update", "a number above %1",
         "Database update"},
        {ZEILE(ErwartetZahlBereich), mb::Information, "eine Zahl von %1 bis %2", "Datenbank-Update",
         "a number from %1 to %2", "Database update"},
        {ZEILE(ErwartetAufsteigend), mb::Information, "eine Obergrenze über der der Zeile davor (%1)",
         "Datenbank-Update", "an upper bound above that of the row before (%1)", "Database update"},
        {ZEILE(ExportGespeichert), mb::Information,
         "Die Tabelle wurde gespeichert:\r%1", "Export Excel",
         "The table has been saved:\r%1", "Export Excel"},
        {ZEILE(ExportNichtGeöffnet), mb::Exclamation,
         "Die Tabelle wurde gespeichert:\r%1\r\rSie konnte nicht mit einem Tabellenprogramm geöffnet werden:\r%2",
         "Export Excel",
         "The table has been saved:\r%1\r\rIt could not be opened with a spreadsheet program:\r%2", "Export Excel"},
        {ZEILE(ExportFortschritt), mb::Information, "%1 / %2 Zeilen", "Export Excel", "%1 / %2 rows", "Export Excel",
         SonstSprache::Deutsch},
        {ZEILE(DatumUngültig), mb::Exclamation,
         "\"%1\" ist kein gültiges Datum.\rBitte geben Sie das Datum ganz ein, z. B. %2 oder JJJJ-MM-TT.",
         "Eingabefehler",
         "\"%1\" is not a valid date.\rPlease enter the whole date, e.g. %2 or YYYY-MM-DD.", "Input Error"},
        {ZEILE(AnzahlProtokolleEins), mb::Information, "1 Protokoll", "Erweitertes Löschen", "1 Protocol",
         "Delete Extended"},
        {ZEILE(AnzahlProtokolle), mb::Information, "%1 Protokolle", "Erweitertes Löschen", "%1 Protocols",
         "Delete Extended"},
        {ZEILE(QuelleOrdner), mb::Information, "%1 ist ein Ordner, keine Datei.", "Datenbank-Update",
         "%1 is a folder, not a file.", "Database update"},
        {ZEILE(QuelleFifo), mb::Information, "%1 ist eine benannte Pipe (FIFO), keine Datei.", "Datenbank-Update",
         "%1 is a named pipe (FIFO), not a file.", "Database update"},
        {ZEILE(QuelleGerät), mb::Information, "%1 ist ein Gerät, keine Datei.", "Datenbank-Update",
         "%1 is a device, not a file.", "Database update"},
        {ZEILE(QuelleKeineDatei), mb::Information, "%1 ist keine Datei.", "Datenbank-Update", "%1 is not a file.",
         "Database update"},
    };
    // The static table lives to the end of the program. Texts break lines with \r, and
    // ExportNichtGeöffnet uses \r\r to leave an empty line between the saved file and the reason.
    // Rows such as Neustart or LöschenFrageEins combine a button set with an icon flag (OKCancel |
    // Exclamation, YesNo | Question) in one value.
    return t;
}

// Lookup by position: UpdateErgebnis is 17, the eighteenth row. The number stored by ZEILE plays
// no part, so a key inserted in the middle of the enum moves every later position, and its row
// must be inserted at the same place.
const MeldungZeile& meldungsZeile(MeldungWartung key) { return meldungen_maintenance().at(size_t(key)); }
