/*
 * Builds the message table for the protocol chooser and for the safety and blood-pressure check
 * windows, and looks up a row by its MeldungProtokolle key. The table is a function-local static
 * built on first use. The lookup indexes it by the enum value, so the rows keep the enum's order.
 * Every row from StkGespeichert onward ends in SonstSprache::Deutsch, while the three chooser rows
 * do not.
 */
#include "texts/meldungen_protocols.h"
#include "platform/messages.h"

namespace {
using K = MeldungProtokolle;
// Gives the key's number and its name as text, for example ZEILE(StkGelöscht) gives 6 and
// "StkGelöscht".
#define ZEILE(k) int(K::k), #k
}  // namespace

const MeldungTabelle& meldungen_protocols()
{
    // The Stk and Bd rows share wording but have separate keys, so either window's text can change
    // without the other's.
    static const MeldungTabelle t = {
        {ZEILE(ProtokollGibtEsNicht), mb::Exclamation,
         "Dieses Protokoll gibt es nicht!", "Meldung",
         "This protocol does not exist!", "Message"},
        {ZEILE(ProtokollMehrdeutig), mb::Exclamation,
         "Es ist ein Fehler aufgetreten. Bitte suchen Sie das Protokoll in der Liste.", "Fehler!",
         "An error has occured. Please search the list for the protocol.", "Error!"},
        {ZEILE(KeineProtokollNr), mb::Exclamation,
         "Für ein neues Protokoll konnte keine Nummer vergeben werden. Es wird kein Protokoll angelegt.", "Meldung",
         "No number could be given to a new protocol. No protocol is created.", "Message"},
        {ZEILE(StkGespeichert), mb::Information,
         " Daten wurden gespeichert. ", " Bestätigung",
         " Data have been saved. ", " Confirmation", SonstSprache::Deutsch},
        {ZEILE(StkNormalFehlt), mb::Exclamation,
         "Um das Protokoll speichern zu können, ist die Nummer des verwendeten Normals erforderlich!", "Message!",
         "In order to be able to save the protocol, the number of the working standard has to be provided!",
         "Message!", SonstSprache::Deutsch},
        {ZEILE(StkSpeichernFrage), mb::YesNo | mb::Question,
         "Soll das Protokoll gespeichert werden?", "Protokoll speichern",
         "Shall the protocol be saved?", "Save", SonstSprache::Deutsch},
        {ZEILE(StkGelöscht), mb::Information,
         "Daten wurden gelöscht!", "Meldung",
         "Data have been deleted!", "Message", SonstSprache::Deutsch},
        {ZEILE(BdGespeichert), mb::Information,
         " Daten wurden gespeichert. ", " Bestätigung",
         "Data have been saved!", "Confirmation!", SonstSprache::Deutsch},
        {ZEILE(BdNormalFehlt), mb::Exclamation,
         "Um das Protokoll speichern zu können ist die Nummer des Normals erforderlich!", "Message!",
         "In order to be able to save the protocol, the number of the working standard has to be provided!",
         "Message!", SonstSprache::Deutsch},
        {ZEILE(BdSpeichernFrage), mb::YesNo | mb::Question,
         "Soll das Protokoll gespeichert werden?", "Protokoll speichern",
         "Shall the protocol be saved?", "Save", SonstSprache::Deutsch},
        {ZEILE(BdGelöscht), mb::Information,
         "Daten wurden gelöscht!", "Bestätigung!",
         "Data have been deleted!", "Confirmation!", SonstSprache::Deutsch},
        {ZEILE(DatumUngültig), mb::Exclamation,
         "\"%1\" ist kein gültiges Datum.\rBitte geben Sie das Datum ganz ein, z. B. %2 oder JJJJ-MM-TT.",
         "Eingabefehler",
         "\"%1\" is not a valid date.\rPlease enter the whole date, e.g. %2 or YYYY-MM-DD.", "Input Error",
         SonstSprache::Deutsch},
    };
    // t is static, so the returned reference survives the call.
    return t;
}

// KeineProtokollNr is 2, so it returns the third row. DatumUngültig, the last key, is 11 and
// returns the twelfth row.
const MeldungZeile& meldungsZeile(MeldungProtokolle key) { return meldungen_protocols().at(size_t(key)); }
