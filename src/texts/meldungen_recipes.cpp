/*
 * Builds the message table for the recipe list, new-recipe and change-recipe windows, and returns
 * one row for a MeldungRezepte key. A function-local static holds the rows and is built on the
 * first call. meldungsZeile indexes it with the enum value, so the rows must stay in the enum's
 * order. The rows for the new and change windows mirror each other under Neu and Änd names but
 * differ in style: the Neu input checks are Critical and the Änd ones Exclamation. Only the last
 * two rows, the count and the title, carry SonstSprache::Deutsch.
 */
#include "texts/meldungen_recipes.h"
#include "platform/messages.h"

namespace {
using K = MeldungRezepte;
// Gives the key's number and its enumerator name: ZEILE(Drehmoment) gives 9 and "Drehmoment".
#define ZEILE(k) int(K::k), #k
}  // namespace

// Each call returns the same table, so callers may keep the reference.
const MeldungTabelle& meldungen_recipes()
{
    // The two Unvollständig rows put %1 straight after "Sie" with no space, so their argument has
    // to bring its own leading space, and their English texts have no %1. The Drehmoment row's
    // title carries the 60Nm limit in both languages.
    static const MeldungTabelle t = {
        {ZEILE(RezNameVorhanden), mb::Critical,
         " Diesen Rezeptnamen gibt es bereits!\rWählen Sie einen anderen!", "Message",
         "This recipe name is already existent!\rChoose another name!", "MESSAGE"},
        {ZEILE(RezNameSpeichernFrage), mb::YesNo | mb::Question,
         "Wollen sie diesen Rezeptnamen speichern?", "Message!",
         "Do you want to save this recipe name?", "MESSAGE!"},
        {ZEILE(RezeptVerwerfenFrage), mb::YesNo | mb::Question,
         "Rezept wurde nicht gespeichert!\rSollen die Daten verworfen werden? ", "Message",
         "Recipe has not been saved! \rShall data be discarded?", "MESSAGE"},
        {ZEILE(ToleranzUnbekannt), mb::Exclamation,
         "Diese Spezifikation gibt es nicht!\rBitte wählen Sie eine Spezifikation aus der Liste.", "Eingabefehler",
         "This specification does not exist!\rPlease choose a specification from the list.", "Input Error"},
        {ZEILE(NeuDrehzahlKeineZahl), mb::Critical,
         "Drehzahl muss ein nummerischer Wert sein!", "Eingabefehler",
         "Number of revolutions has to be a numeric value!", "Input Error"},
        {ZEILE(NeuDrehzahlBereich), mb::Critical,
         "Drehzahl liegt außerhalb des gültigen Bereiches.", "Eingabefehler",
         "Number of revolution is outside the valid range.", "Input Error"},
        {ZEILE(NeuLeistungKeineZahl), mb::Critical,
         "Leistung muss ein nummerischer Wert sein!", "Eingabefehler",
         "Power has to be a numeric value!", "Input Error"},
        {ZEILE(NeuLeistungBereich), mb::Critical,
         "Leistung liegt außerhalb des gültigen Bereiches", "Eingabefehler",
         "Power is outside the valid range!", "Input Error"},
        {ZEILE(NeuUnvollständig), mb::Critical,
         "Die Angaben zum aktuellen Prüfschritt sind unvollständig!\rBitte ergänzen Sie%1!", "Achtung!",
         "The informations about the actual test step are incomplete!", "Attention!"},
        {ZEILE(Drehmoment), mb::OKOnly,
         "Das zulässige Drehmoment ist überschritten!\r\nBitte geben Sie andere Werte ein!", "Drehmoment<=60Nm",
         "The permissible torque has been exeeded!\r\nPlease enter other values!", "Torque<=60Nm"},
        {ZEILE(ÄndDrehzahlKeineZahl), mb::Exclamation,
         "Drehzahl muss ein nummerischer Wert sein!", "Eingabefehler",
         "Number of revolutions must be a numerical value!", "Input Error"},
        {ZEILE(ÄndDrehzahlBereich), mb::Exclamation,
         "Drehzahl liegt außerhalb des gültigen Bereiches!", "Eingabefehler",
         "Number of revolutions is outside the valid range!", "Input Error"},
        {ZEILE(ÄndLeistungKeineZahl), mb::Exclamation,
         "Leistung muss ein nummerischer Wert sein!", "Eingabefehler!",
         "Power must be a numerical value!", "Input Error!"},
        {ZEILE(ÄndLeistungBereich), mb::Exclamation,
         "Leistung liegt außerhalb des gültigen Bereiches!", "Eingabefehler!",
         "Power is outside the valid range!", "Input Error!"},
        {ZEILE(ÄndUnvollständig), mb::Exclamation,
         "Die Angaben zum aktuellen Prüfschritt sind unvollständig!\rBitte ergänzen Sie%1!", "Achtung!",
         "The information about the actual step are incomplete!\rPlease complete!", "Attention!"},
        {ZEILE(ÄndSpeichernFrage), mb::YesNo | mb::Question,
         "Änderungen in den Prüfschritten speichern?", "Message!",
         "Do you want to save the changes in the test steps?", "Message!"},
        {ZEILE(RezeptLöschenFrage), mb::YesNo | mb::Question,
         "Wollen sie die Tabelle %1 wirklich löschen?", "Achtung!",
         "Do you really want to delete the table '%1'?", "ATTENTION"},
        {ZEILE(Rezeptanzahl), mb::Information, "Rezeptanzahl: %1", "Rezepteditor", "Number Of Recipes: %1",
         "Recipe Editor", SonstSprache::Deutsch},
        {ZEILE(ÄnderungTitel), mb::Information, "Änderung im Rezept '%1'", "Rezepteditor", "Canges In Recipe '%1'",
         "Recipe Editor", SonstSprache::Deutsch},
    };
    // Static storage keeps the returned reference valid.
    return t;
}

// Rezeptanzahl is 17, so it returns the eighteenth row, whose %1 takes the number of recipes.
const MeldungZeile& meldungsZeile(MeldungRezepte key) { return meldungen_recipes().at(size_t(key)); }
