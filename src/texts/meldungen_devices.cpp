/*
 * Holds the texts for the ergometer, the motor controller, the rig and the serial ports, and turns
 * two kinds of device fault into words. portFehlerZeile matches a port object's error kind to one
 * of the Port rows, and fnc_PortFehlerText reads that row out. fnc_EinstellungMangelText turns the
 * shortcoming of serial settings that serialSettingsMangel names into an Einstellung row, with the
 * offending value filled in. Every row is reached through meldungsZeile, which indexes the table
 * by the enumerator, so the table's order must follow MeldungGeräte.
 */
#include "texts/meldungen_devices.h"
#include "platform/messages.h"

namespace {
using K = MeldungGeräte;
// Gives a row its enumerator's number and name: ZEILE(PortLesefehler) becomes
// int(K::PortLesefehler), "PortLesefehler".
#define ZEILE(k) int(K::k), #k
}  // namespace

const MeldungTabelle& meldungen_devices()
{
    // Built once on the first call, and the rows must keep the order of MeldungGeräte. %1 marks a
    // value the caller passes, such as the port number after COM in the two rig rows or the speed
    // in SolldrehzahlUngültig. The Port rows are short descriptions that stand in for a port
    // object's own description. The Einstellung rows begin in lower case, which suits a place
    // inside another sentence, such as the bracket of EinstellungNichtAnwendbar.
    static const MeldungTabelle t = {
        {ZEILE(KeineKommunikationErgometer), mb::Critical,
         "Keine Kommunikation mit dem Ergometer!!", "!! Achtung Fehler !!",
         "No communication with this ergometer!", "!! Attention !!", SonstSprache::Englisch},
        {ZEILE(PortFehlerI1001), mb::Critical,
         "Fehler I_1001 - %1", "!! Achtung Fehler !!",
         "ERROR I_1001 - %1", "!! Attention !!"},
        {ZEILE(MotorLäuftPortFest), mb::Exclamation,
         "Die Schnittstelle des Controllers kann nicht geändert werden, solange der Motor läuft.\r"
         "Bitte schalten Sie zuerst den Motor aus.", "Achtung!",
         "The controller's interface cannot be changed while the motor is running.\r"
         "Please switch the motor off first.", "Attention!"},
        {ZEILE(SchnittstelleFehlt), mb::Exclamation,
         "Diese Schnittstelle gibt es nicht!\rBitte ändern Sie die Einstellungen", "Achtung!",
         "This interface does not exist!\rChange the settings, please!", "!Attention!"},
        {ZEILE(SchnittstelleReserviert), mb::Critical,
         "Die Schnittstelle %1 ist reserviert!", "Ändern der Schnittstelle",
         "This interface %1 is reserved!", "Change the interface"},
        {ZEILE(SchnittstelleFehltÄndern), mb::YesNo,
         "Diese Schnittstelle gibt es nicht!\rSie können keine automatische Messung vornehmen!\r"
         "Wollen Sie die Schnittstellenparameter jetzt ändern?", "Achtung!",
         "This interface does not exist!\rYou can not make an automatic measurement!\r"
         "Do you want to change the interface parameters now?", "Attention!"},
        {ZEILE(KeinEmpfang18), mb::Exclamation,
         "Nach 18 Sek kein Empfang", "Meldung",
         "No reception after 18 sec", "Message"},
        {ZEILE(KeinEmpfang15), mb::Exclamation,
         "Nach 15 Sek kein Empfang", "Meldung",
         "No reception after 15 sec", "Mesage"},
        {ZEILE(KeinEmpfang15NachByte), mb::Exclamation,
         "Nach 15 Sek kein Empfang", "Meldung",
         "No reception after 15 sec!", "Message"},
        {ZEILE(HebelarmUngültig), mb::Critical,
         "Es konnten keine gültigen Messwerte ermittelt werden.\r"
         "Der Hebelarm ist falsch oder gar nicht montiert.", "Ungültige Messung",
         "It was not possible to ascertain valid measuring values.\r"
         "The lever arm is either wrongly mounted or not mounted at all.", "Invalid Measurement"},
        {ZEILE(HebelarmStreuUndWertGrenze), mb::Critical,
         "Die Streubreite liegt außerhalb des zulässigen Grenzwertes.\r"
         "Der Messwert liegt außerhalb des zulässigen Grenzwertes.\r"
         "Bitte überprüfen Sie die Montage des Hebelarms.\r"
         "Bei wiederholter Überschreitung rufen Sie bitte den Service an!", "Grenzwertüberschreitung",
         "The spread is out of range.\r"
         "The measuring value is out of range.\r"
         "Please check lever arm installation.\r"
         "In case of repeated deviations please call the service!", "Out of range"},
        {ZEILE(HebelarmStreuGrenze), mb::Critical,
         "Die Streubreite liegt außerhalb des zulässigen Grenzwertes.\r"
         "Bitte überprüfen Sie die Montage des Hebelarms.\r"
         "Bei wiederholter Überschreitung rufen Sie bitte den Service an!", "Grenzwertüberschreitung",
         "The spread is out of range.\r"
         "Please check lever arm installation.\r"
         "In case of repeated deviations please call the service!", "Out of range"},
        {ZEILE(HebelarmWertGrenze), mb::Critical,
         "Der Messwert liegt außerhalb des zulässigen Grenzwertes.\r"
         "Bitte überprüfen Sie die Montage des Hebelarms.\r"
         "Bei wiederholter Überschreitung rufen Sie bitte den Service an!", "Grenzwertüberschreitung",
         "The measuring value is out of range.\r"
         "Please check lever arm installation.\r"
         "In case of repeated deviations please call the service!", "Out of range"},
        {ZEILE(ControllerBeschäftigt), mb::Exclamation,
         "Der Controller ist noch mit einem anderen Befehl beschäftigt.\r"
         "Bitte warten Sie, bis dieser beendet ist.", "Meldung",
         "The controller is still busy with another command.\r"
         "Please wait until it has finished.", "Message"},
        {ZEILE(KeineKommunikationController), mb::Critical,
         "1 - Keine Kommunikation mit dem Controller möglich!", "Fehlermeldung",
         "Communication with the controller is not possible!", "Error Message"},
        {ZEILE(SolldrehzahlUngültig), mb::Critical,
         "Die Solldrehzahl \"%1\" kann nicht an den Motor gesendet werden.\r"
         "Erlaubt sind 0 bis 285,71 1/min.", "Fehlermeldung",
         "The set speed \"%1\" cannot be sent to the motor.\r"
         "Allowed are 0 to 285.71 1/min.", "Error Message"},
        {ZEILE(MotorNichtStill), mb::Exclamation,
         "Der Motor stand nach 12 Sekunden noch nicht still.\r"
         "Er wurde trotzdem ausgeschaltet.", "Meldung",
         "The motor had not come to a standstill after 12 seconds.\r"
         "It was switched off all the same.", "Message"},
        {ZEILE(KeineDaten), mb::Exclamation,
         "Keine Daten empfangen!", "Meldung",
         "No data received!", "Message"},
        {ZEILE(KeinReset), mb::Exclamation,
         "Kein Reset möglich!", "Meldung",
         "'Reset' is not possible!", "Message"},
        {ZEILE(EinstellungNichtAnwendbar), mb::Exclamation,
         "Diese Schnittstellenparameter lassen sich an diesem Rechner nicht einstellen (%1).\r"
         "Bitte wählen Sie andere Einstellungen.", "Achtung!",
         "These interface parameters cannot be set on this computer (%1).\rPlease choose other settings.",
         "Attention!"},
        {ZEILE(MotorZustandUnbekannt), mb::Critical,
         "Die Verbindung zum Prüfstand ist unterbrochen.\r"
         "Der Zustand des Motors ist unbekannt: er kann noch drehen!\r"
         "Bitte schalten Sie den Motor am Prüfstand aus und prüfen Sie das Kabel zum Prüfstand.\r"
         "Steht die Verbindung wieder, schaltet \"Motor AUS\" den Motor aus, "
         "und \"Ausführen\" misst den Prüfschritt neu.", "Kommunikationsfehler",
         "The connection to the rig is lost.\r"
         "The state of the motor is unknown: it may still be turning!\r"
         "Please switch the motor off at the rig and check the cable to the rig.\r"
         "Once the connection is back, \"Motor OFF\" switches the motor off, "
         "and \"Execute\" measures the test step again.", "Communication Error"},
        {ZEILE(ErgometerVerbindungUnterbrochen), mb::Critical,
         "Die Verbindung zum Ergometer ist unterbrochen.\r"
         "Bitte prüfen Sie das Kabel zum Ergometer.\r"
         "Steht die Verbindung wieder, kann der Prüfschritt neu gemessen werden.", "Kommunikationsfehler",
         "The connection to the ergometer is lost.\r"
         "Please check the cable to the ergometer.\r"
         "Once the connection is back, the test step can be measured again.", "Communication Error"},
        {ZEILE(RigPortNichtZuÖffnen), mb::Critical,
         "Die Schnittstelle COM%1 zum Prüfstand lässt sich nicht öffnen.\r"
         "Bitte prüfen Sie das Kabel zum Prüfstand und die Schnittstellenparameter.", "Error",
         "The interface COM%1 to the rig cannot be opened.\r"
         "Please check the cable to the rig and the interface parameters.", "Error"},
        {ZEILE(RigPortBelegt), mb::Critical,
         "Die Schnittstelle COM%1 zum Prüfstand ist bereits geöffnet: ein anderes Programm benutzt sie.\r"
         "Bitte beenden Sie das andere Programm oder prüfen Sie die Schnittstellenparameter.", "Error",
         "The interface COM%1 to the rig is already open: another program uses it.\r"
         "Please end the other program or check the interface parameters.", "Error"},
        {ZEILE(PortUngültigeNummer), mb::Critical, "Ungültige Schnittstellennummer", "!! Achtung Fehler !!", "Invalid Port Number", " !! Attention !!"},
        {ZEILE(PortBereitsOffen), mb::Critical, "Die Schnittstelle ist bereits geöffnet", "!! Achtung Fehler !!", "Port already open", " !! Attention !!"},
        {ZEILE(PortBaudNichtUnterstützt), mb::Critical, "Die Baudrate wird vom Gerät nicht unterstützt", "!! Achtung Fehler !!", "The device's baud rate is unsupported", " !! Attention !!"},
        {ZEILE(PortBytegrößeUngültig), mb::Critical, "Die angegebene Anzahl der Datenbits ist ungültig", "!! Achtung Fehler !!", "The specified byte size is invalid", " !! Attention !!"},
        {ZEILE(PortCommStateFehler), mb::Critical, "Die Schnittstellenparameter lassen sich nicht einstellen", "!! Achtung Fehler !!", "Could not set comm state", " !! Attention !!"},
        {ZEILE(PortNichtOffen), mb::Critical, "Nur bei geöffneter Schnittstelle möglich", "!! Achtung Fehler !!", "Operation valid only when the port is open", " !! Attention !!"},
        {ZEILE(PortLesefehler), mb::Critical, "Fehler beim Lesen von der Schnittstelle", "!! Achtung Fehler !!", "Error reading comm device", " !! Attention !!"},
        {ZEILE(PortSchreibfehler), mb::Critical, "Fehler beim Schreiben auf die Schnittstelle", "!! Achtung Fehler !!", "Error writing comm device", " !! Attention !!"},
        {ZEILE(PortEigenschaftswert), mb::Critical, "Ungültiger Eigenschaftswert", "!! Achtung Fehler !!", "Invalid property value", " !! Attention !!"},
        {ZEILE(EinstellungBaudrate), mb::Exclamation,
         "die Baudrate %1 wird nicht unterstützt", "Achtung!",
         "baud rate %1 is not supported", "Attention!"},
        {ZEILE(EinstellungDatenbits), mb::Exclamation,
         "%1 Datenbits werden nicht unterstützt", "Achtung!",
         "%1 data bits are not supported", "Attention!"},
        {ZEILE(EinstellungStoppbits), mb::Exclamation,
         "1,5 Stoppbits werden nicht unterstützt", "Achtung!",
         "1.5 stop bits are not supported", "Attention!"},
        {ZEILE(EinstellungParität), mb::Exclamation,
         "die Paritäten Markierung und Leerzeichen werden nicht unterstützt", "Achtung!",
         "mark and space parity are not supported", "Attention!"},
    };
    // The reference stays valid for the whole run, which is what lets portFehlerZeile hand out
    // pointers into the table.
    return t;
}

// Looks the row up by position: PortUngültigeNummer is the 25th row of the table, so its
// enumerator must have the value 24 for the lookup to find it.
const MeldungZeile& meldungsZeile(MeldungGeräte key) { return meldungen_devices().at(size_t(key)); }

namespace {
// The row that describes a port object's error of this kind; nullptr for
// PortFehlerArt::Keine.
const MeldungZeile* portFehlerZeile(PortFehlerArt art)
{
    // Each named kind maps to its own row. The pointer points into the static table, so it stays
    // valid after the call.
    switch (art) {
    // No error kind means no row, and the caller then keeps the error's own description.
    case PortFehlerArt::Keine: return nullptr;
    case PortFehlerArt::UngueltigeNummer: return &meldungsZeile(K::PortUngültigeNummer);
    case PortFehlerArt::BereitsOffen: return &meldungsZeile(K::PortBereitsOffen);
    case PortFehlerArt::BaudNichtUnterstuetzt: return &meldungsZeile(K::PortBaudNichtUnterstützt);
    case PortFehlerArt::BytegroesseUngueltig: return &meldungsZeile(K::PortBytegrößeUngültig);
    case PortFehlerArt::CommState: return &meldungsZeile(K::PortCommStateFehler);
    case PortFehlerArt::NichtOffen: return &meldungsZeile(K::PortNichtOffen);
    case PortFehlerArt::Lesefehler: return &meldungsZeile(K::PortLesefehler);
    case PortFehlerArt::Schreibfehler: return &meldungsZeile(K::PortSchreibfehler);
    case PortFehlerArt::Eigenschaftswert: return &meldungsZeile(K::PortEigenschaftswert);
    }
    // Reached only by a value of PortFehlerArt that no case names, and that value too falls back
    // to the description.
    return nullptr;
}
}  // namespace

// Describes a port object's error in the box's language by its kind, keeping the error's own
// description whenever no row applies.
QString fnc_PortFehlerText(const AppError& e, int sprache)
{
    // Only language 1 or 2 looks up a row; any other value leaves z null, just as kind Keine does.
    // For example, sprache 2 with kind Lesefehler gives "Error reading comm device", while sprache
    // 0 gives the error's beschreibung() unchanged.
    const MeldungZeile* z = sprache == 1 || sprache == 2 ? portFehlerZeile(e.portArt()) : nullptr;
    return z ? meldungsText(*z, sprache) : e.beschreibung();
}

// Describes what in the serial settings s cannot be used, in the words of one Einstellung row, or
// gives an empty string when serialSettingsMangel reports no shortcoming.
QString fnc_EinstellungMangelText(const SerialSettings& s, int sprache)
{
    // The language passes through beschreibungsSprache before it picks a row's column, unlike
    // fnc_PortFehlerText, which tests for 1 and 2 itself.
    const int sp = beschreibungsSprache(sprache);
    // The text names a single setting, the one shortcoming that serialSettingsMangel returns.
    switch (serialSettingsMangel(s)) {
    // No shortcoming leaves the switch and ends in the empty string below.
    case SettingsMangel::Keiner: break;
    // The value fills %1: with s.baud = 256000, the English column gives "baud rate 256000 is not
    // supported".
    case SettingsMangel::Baudrate: return meldungsText(meldungsZeile(K::EinstellungBaudrate), sp, {QString::number(s.baud)});
    case SettingsMangel::Datenbits:
        return meldungsText(meldungsZeile(K::EinstellungDatenbits), sp, {QString::number(s.dataBits)});
    // The stop-bit and parity rows have no %1 because their text names the unsupported value
    // itself, so no argument is passed.
    case SettingsMangel::Stoppbits: return meldungsText(meldungsZeile(K::EinstellungStoppbits), sp);
    case SettingsMangel::Paritaet: return meldungsText(meldungsZeile(K::EinstellungParität), sp);
    }
    // Reached for Keiner or a value no case names; an empty result tells the caller there is
    // nothing to report.
    return QString();
}
