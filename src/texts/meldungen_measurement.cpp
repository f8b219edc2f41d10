/*
 * Holds two message tables for measuring. One serves the measuring window and its dialogs in
 * German and English. The other serves the older final-inspection window, and its rows are German
 * in both language slots. Each table is a function-local static built on the first call to its
 * function. Each meldungsZeile overload indexes its table by the enum value, so the rows must stay
 * in their enum's order. The key's enum type picks the overload, so MeldungMessen::MotorEinFehler
 * (1) and MeldungMessenEP::MotorEinFehler (0) reach different rows in different tables.
 */
#include "texts/meldungen_measurement.h"
#include "platform/messages.h"

namespace {
using K = MeldungMessen;
// Gives the key's number and its name as text: ZEILE(C0ZuLang) becomes 5, "C0ZuLang". It stays
// defined for the rest of the file, alongside ZEILE_EP.
#define ZEILE(k) int(K::k), #k
}  // namespace

// Returns a reference to the one MeldungMessen table, filled on first use.
const MeldungTabelle& meldungen_measurement()
{
    // The 23 rows follow the enum's order. The two communication rows repeat the German text and
    // title in the English slots, so English users see them in German. The ErgometerAntwort text
    // is only %1, so its box shows nothing but the argument it is given. The
    // DrehmomentÜberschritten title carries the 60Nm limit, while the EP table's row says 70Nm.
    static const MeldungTabelle t = {
        {ZEILE(RezeptAbgearbeitet), mb::Information,
         "Das Rezept ist abgearbeitet!\rBeenden Sie das Messen oder fahren Sie mit freier Eingabe fort!", "Meldung!",
         "The recipe has been run!\rTerminate the measuring, or continue with Free Input!", "Message!"},
        {ZEILE(MotorEinFehler), mb::Critical, "Fehler", "Motor ein", "Error", "Motor On"},
        {ZEILE(MotorAusFehler), mb::Critical, "Fehler", "Motor aus", "Error", "Motor Off"},
        {ZEILE(GerätOderKommunikation), mb::Critical,
         "Fehler im Gerät oder in der Kommunikation", "Fehler",
         "Error in the unit under test, or communication error", "Error"},
        {ZEILE(KeineDaten6Runden), mb::Critical,
         "Keine Daten bei ca. 3 x 6 Runden!", "Kommunikationsfehler",
         "No data at ca. 3 x 6 rounds!", "Communication Error"},
        {ZEILE(C0ZuLang), mb::Critical,
         "Dauer der Übertragung nach C0 zu lang!", "Kommunikationsfehler",
         "Transmission to C0 takes too long!", "Communication Error"},
        {ZEILE(DrehmomentÜberschritten), mb::Critical,
         "Das zulässige Drehmoment ist überschritten!\r\nBitte geben Sie andere Werte ein!", "Drehmoment<=60Nm",
         "The permissible torque has been exeeded!\r\nPlease enter other values!", "Torque<=60Nm"},
        {ZEILE(ProtokollLeerGelöscht), mb::Information,
         "Protokoll enthält keine Daten und wird gelöscht!", "Beenden",
         "Protocol does not contain data and is deleted!", "Message"},
        {ZEILE(ErgometerKeineZahl), mb::Exclamation,
         "Eingabe muss ein nummerischer Wert sein!", "Fehler",
         "Input must be a numerical value!", "Fehler"},
        {ZEILE(ProtokollGibtEsNicht), mb::Exclamation,
         "Dieses Protokoll gibt es nicht!", "Meldung",
         "This protocol does not exist!", "Message"},
        {ZEILE(ProtokollMehrdeutig), mb::Exclamation,
         "Es ist ein Fehler aufgetreten. Bitte suchen Sie das Protokoll in der Liste.", "Fehler!",
         "An error has occured. Please search the list for the protocol!", "Error!"},
        // The numbering failed when the dialog opened: no new protocol under an old number.
        {ZEILE(ProtokollOhneNummer), mb::Exclamation,
         "Es konnte keine neue Protokollnummer vergeben werden.\rEin neues Protokoll kann nicht angelegt werden.",
         "Meldung",
         "No new protocol number could be given.\rA new protocol cannot be created.", "Message"},
        // The developer's check of the ergometer's reply (German in both languages).
        {ZEILE(KeineKommunikationErgometer), mb::OKOnly,
         "Keine Kommunikation mit dem Ergometer!!", "Fehlermeldung",
         "Keine Kommunikation mit dem Ergometer!!", "Fehlermeldung"},
        {ZEILE(ÜbertragungDrehzahl), mb::OKOnly,
         "Fehler bei Übertragung der Drehzahl!", "Übertragungsfehler",
         "Fehler bei Übertragung der Drehzahl!", "Übertragungsfehler"},
        {ZEILE(ErgometerAntwort), mb::OKOnly, "%1", "tamrix 408", "%1", "tamrix 408"},   // the program's own title
        {ZEILE(DrehzahlKeineZahl), mb::Critical,
         "Drehzahl muss ein nummerischer Wert sein!", "Eingabefehler",
         "Number of revolutions must be a numeric value!", "Input Error"},
        {ZEILE(DrehzahlBereich), mb::Critical,
         "Drehzahl liegt außerhalb des gültigen Bereiches", "Eingabefehler",
         "The permissible number of revolutions has been exeeded!", "Input Error"},
        {ZEILE(LeistungKeineZahl), mb::Critical,
         "Leistung muss ein nummerischer Wert sein!", "Eingabefehler",
         "Power must be a numeric value!", "Input Error"},
        {ZEILE(LeistungBereich), mb::Critical,
         "Leistung liegt außerhalb des gültigen Bereiches", "Eingabefehler",
         "Permissible power has been exeeded!", "Input Error"},
        {ZEILE(SkalaBeginnKeineZahl), mb::Critical,
         "Skalenbeginn muss ein nummerischer Wert sein!", "Eingabefehler",
         "Beginning of scale has to be a numeric value!", "Input Error"},
        {ZEILE(SkalaBeginnBereich), mb::Critical,
         "Skalenbeginn liegt außerhalb des gültigen Bereiches", "Eingabefehler",
         "Beginning of scale is outside of the valid range.", "Input Error"},
        {ZEILE(SkalaEndeKeineZahl), mb::Critical,
         "Skalenende muss ein nummerischer Wert sein!", "Eingabefehler",
         "End of scale has to be a numeric value!", "Input Error"},
        {ZEILE(SkalaEndeBereich), mb::Critical,
         "Skalenende liegt außerhalb des gültigen Bereiches", "Eingabefehler",
         "End of scale is outside the valid range.", "Input Error"},
    };
    // t has static storage, so the returned reference outlives the call.
    return t;
}

// The index is the enum value: ProtokollOhneNummer is 11 and returns the twelfth row.
const MeldungZeile& meldungsZeile(MeldungMessen key) { return meldungen_measurement().at(size_t(key)); }

namespace {
using E = MeldungMessenEP;
// Works like ZEILE but takes MeldungMessenEP keys, so the EP rows get their numbers from their own
// enum.
#define ZEILE_EP(k) int(E::k), #k
// One German row shown in every language.
#define DEUTSCH(k, stil, text, titel) {ZEILE_EP(k), stil, text, titel, text, titel, SonstSprache::Deutsch}
}  // namespace

// Returns the EP table, built once on the first call. Every row goes through DEUTSCH, which writes
// each text and title into both language slots and adds SonstSprache::Deutsch, so a German wording
// needs changing in one place only. The three mb::OKOnly rows carry no icon flag, unlike the
// Critical rows, and DruckenFrage has buttons but no icon.
const MeldungTabelle& meldungen_measurement_ep()
{
    // A box without a title of its own shows the program's name.
    static const MeldungTabelle t = {
        DEUTSCH(MotorEinFehler, mb::Critical, "Fehler", "Motor ein"),
        DEUTSCH(MotorAusFehler, mb::Critical, "Fehler", "Motor aus"),
        DEUTSCH(GerätOderKommunikation, mb::OKOnly, "Fehler im Gerät oder in der Kommunikation", "tamrix 408"),
        DEUTSCH(KeineDaten6Runden, mb::Critical, "Keine Daten bei ca. 3 x 6 Runden!", "Kommunikationsfehler"),
        DEUTSCH(C0ZuLang, mb::Critical, "Dauer der Übertragung nach C0 zu lang!", "Kommunikationsfehler"),
        DEUTSCH(DrehmomentÜberschritten, mb::OKOnly,
                "Das zulässige Drehmoment ist überschritten!\r\nBitte geben Sie andere Werte ein!", "Drehmoment<=70Nm"),
        DEUTSCH(ErgometerKeineZahl, mb::Critical, "Eingabe muss ein nummerischer Wert sein!", "Fehler"),
        DEUTSCH(DrehzahlKeineZahl, mb::Critical, "Drehzahl muss ein nummerischer Wert sein!", "Eingabefehler"),
        DEUTSCH(DrehzahlBereich, mb::Critical, "Drehzahl liegt außerhalb des gültigen Bereiches", "Eingabefehler"),
        DEUTSCH(LeistungKeineZahl, mb::Critical, "Leistung muss ein nummerischer Wert sein!", "Eingabefehler"),
        DEUTSCH(LeistungBereich, mb::Critical, "Leistung liegt außerhalb des gültigen Bereiches", "Eingabefehler"),
        DEUTSCH(DruckenFrage, mb::YesNo, "Soll das Protokoll jetzt gedruckt werden?", "Messen beendet"),
        DEUTSCH(ProtokollLeerGelöscht, mb::OKOnly, "Protokoll enthält keine Daten und wird gelöscht!", "tamrix 408"),
    };
    // This table has the same static lifetime as the first one, so the reference stays valid.
    return t;
}

// DruckenFrage is 11 here and returns the twelfth of the 13 rows. Shared names have different
// numbers than in MeldungMessen: ErgometerKeineZahl is 8 there and 6 here.
const MeldungZeile& meldungsZeile(MeldungMessenEP key) { return meldungen_measurement_ep().at(size_t(key)); }
