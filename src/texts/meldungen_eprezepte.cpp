/*
 * Holds the recipe editor's box texts and two non-box strings, each in German and English with its
 * own title and box flags, and hands out a row for a MeldungEPRezepte key. meldungen_eprezepte
 * builds the whole table once, and meldungsZeile picks a row from it by the key's position, so the
 * rows must stay in the enumerators' order. Callers fill the %1 placeholders themselves.
 */
#include "texts/meldungen_eprezepte.h"
#include "platform/messages.h"

namespace {
using K = MeldungEPRezepte;
// Expands to a row's first two fields, the key's number and, through #k, its name as a string
// literal: ZEILE(LöschenFrage) gives int(K::LöschenFrage), "LöschenFrage". A macro is not bound by
// the unnamed namespace and stays defined to the end of the file.
#define ZEILE(k) int(K::k), #k
}  // namespace

const MeldungTabelle& meldungen_eprezepte()
{
    // A function-local static is built on the first call only, and C++ makes that happen once even
    // when first calls run at the same time. Later calls get the same object, so the references
    // handed out stay valid for the rest of the program. Each row gives key, flags, German text
    // and title, then English text and title; only the last two rows add a SonstSprache value.
    static const MeldungTabelle t = {
        {ZEILE(LöschenFrage), mb::YesNo,
         "Wollen sie die Tabelle %1 wirklich löschen?", "Achtung!",
         "Do you really want to delete the table '%1'?", "ATTENTION"},
        {ZEILE(DrehzahlKeineZahl), mb::Critical,
         "Die Drehzahl muss ein nummerischer Wert sein!", "Eingabefehler",
         "Speed must be a numerical value!", "Error"},
        {ZEILE(DrehzahlBereich), mb::Critical,
         "Die Drehzahl liegt außerhalb des gültigen Bereiches", "Eingabefehler",
         "Speed is outside the valid range", "Error"},
        {ZEILE(LeistungKeineZahl), mb::Critical,
         "Die Leistung muss ein nummerischer Wert sein!", "Eingabefehler",
         "Power must be a numeric value!", "Error"},
        {ZEILE(LeistungBereich), mb::Critical,
         "Leistung liegt außerhalb des gültigen Bereiches", "Eingabefehler",
         "Power is outside the valid range", "Error"},
        {ZEILE(MessSchritteKeineZahl), mb::Exclamation,
         "Bitte geben Sie eine Zahl ein!", "Eingabefehler",
         "Please enter a numerical value!", "Error"},
        {ZEILE(MessSchritteNull), mb::Exclamation,
         "Es muss mindestens einmal sechs Runden gemessen werden!", "Eingabefehler",
         "It must be measured at least once six rounds!", "Error"},
        {ZEILE(Drehmoment), mb::OKOnly,
         "Das zulässige Drehmoment ist überschritten!\r\nBitte geben Sie andere Werte ein!", "Drehmoment<=70Nm",
         "The permissible torque is exceeded!\r\nPlease enter other values!", "Torque<=70Nm"},
        {ZEILE(Unvollständig), mb::Exclamation,
         "Die Angaben zum aktuellen Prüfschritt sind unvollständig!\rBitte ergänzen Sie%1!", "Achtung!",
         "The information on the current test step is incomplete!\rPlease complete%1!", "Attention!"},
        {ZEILE(NameVorhanden), mb::Critical,
         " Diesen Rezeptnamen gibt es bereits!\rWählen Sie einen anderen!", "Message",
         "This prescription name already exists!", "MESSAGE"},
        {ZEILE(NameSpeichernFrage), mb::YesNo,
         "Wollen sie diesen Rezeptnamen speichern?", "Message!",
         "Do you like to save this prescription name?", "MESSAGE!"},
        {ZEILE(VerwerfenFrage), mb::YesNo,
         "Rezept wurde nicht gespeichert!\rSollen die Daten verworfen werden? ", "Message",
         "Prescription has not been saved! \rShould dates be deleted?", "MESSAGE"},
        {ZEILE(ÄnderungenSpeichernFrage), mb::YesNo,
         "Änderungen in den Prüfschritten speichern?", "Message!",
         "Shall changes within the steps be saved?", "MESSAGE"},
        {ZEILE(KlasseUngültig), mb::Exclamation,
         "Bitte wählen Sie eine der Toleranzen der Liste!", "Eingabefehler",
         "Please choose one of the tolerances of the list!", "Error"},
        {ZEILE(Rezeptanzahl), mb::Information, "Rezeptanzahl: %1", "Rezepteditor", "Number of recipes: %1",
         "Recipe Editor", SonstSprache::Englisch},
        {ZEILE(ÄnderungTitel), mb::Information, "Änderung im Rezept '%1'", "Rezepteditor",
         "Change in the recipe '%1'", "Recipe Editor", SonstSprache::Englisch},
    };
    return t;
}

// Picks by position: size_t(ÄnderungTitel) is 15, the sixteenth row. The number stored by ZEILE
// plays no part here, so a new enumerator needs its row at the matching place.
const MeldungZeile& meldungsZeile(MeldungEPRezepte key) { return meldungen_eprezepte().at(size_t(key)); }
