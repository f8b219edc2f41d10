#include "texts/meldungen_maintenance.h"
#include "platform/messages.h"

namespace {
using K = MeldungWartung;
#define ZEILE(k) int(K::k), #k
}  // namespace

const MeldungTabelle& meldungen_maintenance()
{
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
        {ZEILE(ExportGespeichert), mb::Information,
         "Die Tabelle wurde gespeichert:\r%1", "Export Excel",
         "The table has been saved:\r%1", "Export Excel"},
        {ZEILE(ExportNichtGeöffnet), mb::Exclamation,
         "Die Tabelle wurde gespeichert:\r%1\r\rSie konnte nicht mit einem Tabellenprogramm geöffnet werden:\r%2",
         "Export Excel",
         "The table has been saved:\r%1\r\rIt could not be opened with a spreadsheet program:\r%2", "Export Excel"},
    };
    return t;
}

const MeldungZeile& meldungsZeile(MeldungWartung key) { return meldungen_maintenance().at(size_t(key)); }
