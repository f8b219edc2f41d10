/*
 * Builds the table of messages for the customer, unit and tolerance windows of the master data,
 * and looks up one row by its key. meldungen_masterdata fills a function-local static table on its
 * first call and returns a reference to it. meldungsZeile indexes that table with the enum value.
 * Each row holds the key as a number and as its own name, the box's style flags, then the German
 * text and title, then the English text and title. Because the lookup goes by position, the rows
 * must stay in the enum's order.
 */
#include "texts/meldungen_masterdata.h"
#include "platform/messages.h"

namespace {
using K = MeldungStammdaten;
// Expands to the key's number and its enumerator name as a string literal, so a row's two leading
// fields always name the same key: ZEILE(GerätGelöscht) gives 8 and "GerätGelöscht". The namespace
// does not scope the macro, so it stays defined to the end of the file.
#define ZEILE(k) int(K::k), #k
}  // namespace

// Callers get a reference to the one static table. It lasts to the end of the program and needs no
// freeing.
const MeldungTabelle& meldungen_masterdata()
{
    // As a static local, the rows are built only on the first call, and C++ runs that
    // initialisation once even if several threads call at the same time. A style combines a button
    // set with an icon by bitwise or, as in mb::YesNo | mb::Question. Texts with %1 take one
    // argument. Several keys share a wording, such as the three range errors, but each keeps its
    // own row so that one can change without the others.
    static const MeldungTabelle t = {
        {ZEILE(KeinGerätMitID), mb::Critical,
         "Kunde besitzt kein Gerät mit dieser ID-Nummer!", "Achtung!",
         "The customer does not have a unit with this ID number!", "Attention!"},
        {ZEILE(GerätZuerstWählen), mb::Exclamation,
         "Wählen Sie zuerst ein Gerät aus!", "Meldung",
         "First, select a unit under test!", "Message"},
        {ZEILE(MehrereGeräte), mb::Exclamation,
         "Es gibt mehrere Geräte diesen Typs!\r"
         "Wählen sie zur genauen Bestimmung eine ID-Nummer aus!", "Achtung!",
         "There are several units of this type!\r"
         "Select an ID number in order to exactly define the unit!", "Attention!"},
        {ZEILE(RezeptWählenFrage), mb::YesNo | mb::Information,
         "Wollen Sie jetzt ein Rezept auswählen?", "Stammdaten auswählen",
         "Do you want to select a recipe now?", "Select Master Data"},
        {ZEILE(KeineDatenGefunden), mb::Exclamation,
         " Es wurden keine Daten gefunden! ", " Message ",
         " No data found! ", " MESSAGE "},
        {ZEILE(KundeZuerstWählen), mb::Exclamation,
         "Bitte wählen sie zuerst einen Kunden aus!", "Achtung!",
         "Please select a customer first!", "Attention"},
        {ZEILE(GerätWählenFrage), mb::YesNo | mb::Question,
         "Wollen Sie jetzt ein Gerät zu diesem Kunden auswählen?", "Stammdaten auswählen",
         "Do you want to select a unit for this customer now?", "Select Master Data"},
        {ZEILE(KundeZuerstWählenKritisch), mb::Critical,
         "Wählen sie zuerst einen Kunden aus!", "Meldung",
         "Please select a customer first!", "MESSAGE"},
        {ZEILE(GerätGelöscht), mb::Information,
         "Daten wurden gelöscht!", "Bestätigung",
         "Data have been deleted!", "Confirmation"},
        {ZEILE(KundeGelöscht), mb::Information,
         "Die Daten wurden gelöscht!", "Bestätigung",
         "Data have been deleted!", "Confirmation"},
        {ZEILE(IdentVergeben), mb::Exclamation,
         "Diese Identifikationsnummer ist bereits vergeben!", "Meldung",
         "This identification number has already been allocated!", "MESSAGE!"},
        {ZEILE(DatenGespeichert), mb::Information,
         "Daten wurden gespeichert!", "Bestätigung",
         "Data have been saved!", "MESSAGE"},
        {ZEILE(TolÄnderungenSpeichernWechsel), mb::YesNo | mb::Question,
         "Wollen Sie die Änderungen speichern?", "Änderungen speichern?",
         "Do you want to save the changes?", "Save changes?"},
        {ZEILE(TolDatenSpeichernAbbrechen), mb::YesNoCancel | mb::Exclamation,
         "Wollen Sie die Daten speichern?\r"
         "Klicken Sie auf Abbrechen, um ihre Eingabe zu beenden!", "Daten speichern?",
         "Shall data be saved?\r"
         "Push 'Cancel' to determine your input!", "Save data?"},
        {ZEILE(TolUnvollständig), mb::Exclamation,
         "Die Daten sind unvollständig.\r"
         "Bitte vervollständigen Sie ihre Angaben!", "Unvollständige Angaben",
         "Data are incomplete.\r"
         "Please complete it!", "Incomlete Data"},
        {ZEILE(TolEingabenGeändert), mb::Information,
         "Eingaben wurden gespeichert!", "Meldung",
         "Input data have been changed!", "Information"},
        {ZEILE(TolEingabenGespeichert), mb::Information,
         "Eingaben wurden gespeichert!", "Meldung",
         "Data have been saved!", "Information"},
        {ZEILE(TolLöschenFrage), mb::YesNo | mb::Question,
         "Sollen diese Daten jetzt gelöscht werden?", "Löschen",
         "Shall data be deleted?", "Delete"},
        {ZEILE(TolNochVerwendet), mb::Critical,
         "Diese Spezifikation wird noch von %1 Rezept(en) verwendet und kann nicht gelöscht werden!", "Löschen",
         "This specification is still used by %1 recipe(s) and cannot be deleted!", "Delete"},
        {ZEILE(TolÄnderungenSpeichern), mb::YesNo | mb::Exclamation,
         "Sollen die Änderungen gespeichert werden?", "Änderungen speichern?",
         "Shall changes be saved?", "Save changes?"},
        {ZEILE(TolVorVerlassenSpeichern), mb::YesNo | mb::Exclamation,
         "Sollen die Daten vor Verlassen den Formulars gespeichert werden?", "Daten speichern?",
         "Shall data be saved before exit?", "Save data?"},
        {ZEILE(TolDoppelt), mb::Critical,
         "Diese Bezeichnung für eine Toleranz gibt es bereits.\r"
         "Bitte wählen Sie eine andere!", "Doppelter Eintrag",
         "This name for a tolerance already exists!\r"
         "Please try again!", "Input Error"},
        {ZEILE(DatenGeändert), mb::Information,
         " Daten wurden geändert. ", " Bestätigung",
         " Data have been changed!", "Confirmation"},
        {ZEILE(KeineDatenZumSpeichern), mb::Information,
         " Keine Daten zum Speichern vorhanden! ", "Meldung",
         " No data to be saved! ", "MESSAGE"},
        {ZEILE(KundeExistiert), mb::Exclamation,
         "Dieser Kunde existiert schon!", "Meldung",
         " This customer is already existent!", "Message"},
        {ZEILE(TolBereichProzent), mb::Critical,
         "Der angegebene Wert liegt außerhalb des gültigen Bereichs!", "Eingabefehler!",
         "Value is not within the permissible interval!", "Input Error!"},
        {ZEILE(TolBereichWatt), mb::Critical,
         "Der angegebene Wert liegt außerhalb des gültigen Bereichs!", "Eingabfehler!",
         "Your indications are out of the permissible intervals!", "Input Error"},
        {ZEILE(TolBereich), mb::Critical,
         "Der angegebene Wert liegt außerhalb des gültigen Bereichs!", "Eingabfehler!",
         "The value is not within the permissible interval.", "Input Error!"},
        {ZEILE(TolKeineZahl), mb::Critical,
         "Der angegebene Wert ist keine Zahl!", "Eingabefehler!",
         "The value entered is not a number!", "Input Error!"},
        {ZEILE(TolKeineZahlWatt), mb::Critical,
         "Der angegebene Wert ist keine Zahl!", "Eingabfehler!",
         "The value entered is not a number!", "Input Error"},
        // The English text names no fields.
        {ZEILE(GerätDatenUnvollständig), mb::Critical,
         "Bitte ergänzen Sie %1!", "Achtung!",
         "Input is incomplete! Please complete!", "Attention!"},
    };
    // The returned reference stays valid after the call because t has static storage duration.
    return t;
}

// The key becomes its index: KundeGelöscht is 9, so the tenth row comes back. The result is right
// only while the row order matches the enum order, because a key is never matched against the name
// stored in its row.
const MeldungZeile& meldungsZeile(MeldungStammdaten key) { return meldungen_masterdata().at(size_t(key)); }
