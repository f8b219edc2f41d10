/*
 * Holds the final-inspection window's box texts in German and English, with titles and box flags,
 * and hands out a row for a MeldungEndprüfung key. meldungen_inspection builds the table on its
 * first call, and meldungsZeile indexes it by the key's position, so the rows follow the
 * enumerators' order.
 */
#include "texts/meldungen_inspection.h"
#include "platform/messages.h"

namespace {
using K = MeldungEndprüfung;
// Gives each row its key twice: as a number and, through #k, as the enumerator's name in text.
#define ZEILE(k) int(K::k), #k
}  // namespace

const MeldungTabelle& meldungen_inspection()
{
    // Built once on the first call and shared afterwards. Flags combine with |, so
    // NichtEingelaufen carries YesNo and DefaultButton2 in one value. Some rows add
    // SonstSprache::Englisch or SonstSprache::Deutsch after the English title, and the others
    // leave that member out. The English columns may repeat the German words, as
    // NichtEingelaufen's title "Messen starten" does.
    static const MeldungTabelle t = {
        {ZEILE(DatumFalsch), mb::OKOnly,
         "Das eingetragene Datum ist falsch!", "!! Achtung Fehler !!",
         "Invalid date!", " !! Attention !!"},
        {ZEILE(ÜberschreibenFrage), mb::OKCancel,
         "Zu dieser Seriennummer existiert bereits ein Protokoll.\rDie vorhandenen Daten werden überschrieben!",
         "Endprüfprotokoll",
         "There already exists a protocol for this serial number.\rThe existing data will be overwritten!",
         "Final test protocol", SonstSprache::Englisch},
        {ZEILE(SpeichernFrage), mb::YesNo,
         "Sollen die Daten gespeichert werden?", "tamrix 408",
         "Should the data be saved?", "tamrix 408"},   // no title of its own: the program's
        {ZEILE(DatenEintragen), mb::Information,
         "Tragen Sie Daten ein oder speichern Sie diese!", "Seriennummer",
         "Please enter or save data!", "Serial number", SonstSprache::Englisch},
        {ZEILE(NichtEingelaufen), mb::YesNo | mb::DefaultButton2,
         "Das Gerät ist noch nicht eingelaufen!\rWollen sie trotzdem die Messung beginnen?", "Messen starten",
         "The device has not warmed up yet!\rDo you still want to start the measurement?", "Messen starten"},
        {ZEILE(DrehrichtungWählen), mb::Exclamation,
         "Bitte wählen Sie zuerst eine Motor-Drehrichtung", "Vorbereiten der Messung",
         "Please first select a motor direction of rotation", "Preparing the measurement"},
        {ZEILE(MotorEinFehler), mb::Critical,
         "Motor konnte nicht eingeschaltet werden", "Motor ein",
         "Engine could not be switched on", "Engine on", SonstSprache::Englisch},
        {ZEILE(MotorAusFehler), mb::Critical,
         "Fehler", "Motor aus",
         "Error", "Engine off", SonstSprache::Englisch},
        {ZEILE(KeineBerichtsdaten), mb::Critical,
         "Keine Berichtsdaten vorhanden!", "Bericht drucken",
         "No report data available!", "Print report", SonstSprache::Englisch},
        {ZEILE(ProtokollOhneDaten), mb::Information,
         "Protokoll enthält keine Daten und wird gelöscht!", "Beenden",
         "Protocol does not contain data and is deleted!", "Message"},
        {ZEILE(KeinDrucker), mb::Critical,
         "Es ist kein Drucker eingerichtet.", "Bericht drucken",
         "No printer is set up.", "Print report", SonstSprache::Englisch},
        {ZEILE(BerichtKeineProtokolle), mb::OKOnly,
         "Es existieren keine Protokolle!", "Meldung",
         "No protocols exist!", "Message", SonstSprache::Deutsch},
        {ZEILE(BerichtLöschen), mb::YesNo,
         "Wollen Sie dieses Protokoll wirklich löschen?", "Protokoll  löschen",
         "Do you really want to delete the protocol?", "Delete protocol", SonstSprache::Deutsch},
        {ZEILE(BerichtInOrdnung), mb::YesNo,
         "Ist das Protokoll in Ordnung?", "Druck des Protokolls",
         "Is the protocol all right?", "Printing the protocol", SonstSprache::Deutsch},
    };
    return t;
}

// Lookup by position: BerichtInOrdnung is 13, the fourteenth row. Moving a row or an enumerator
// alone makes every later key return another key's text.
const MeldungZeile& meldungsZeile(MeldungEndprüfung key) { return meldungen_inspection().at(size_t(key)); }
