/*
 * Holds the rig calibration's message table. Each row gives a box's style and buttons, then its
 * German text and title, then its English text and title, with %1 and %2 for values the caller
 * fills in. meldungsZeile finds a row by its enumerator's position, so the rows stand in the order
 * of MeldungKalibrierung. The register in meldungen.cpp lists the table as "calibration".
 */
#include "texts/meldungen_calibration.h"
#include "platform/messages.h"

namespace {
using K = MeldungKalibrierung;
// Expands to the enumerator's number and its name as a string, the first two fields of a row:
// ZEILE(KeineZahl) gives int(K::KeineZahl), "KeineZahl", so a row's number and name come from the
// same enumerator.
#define ZEILE(k) int(K::k), #k
}  // namespace

const MeldungTabelle& meldungen_calibration()
{
    // A function-local static, built on the first call only. Inside the texts \r breaks the box's
    // line, and ExportNichtGeöffnet uses \r\r to leave an empty line between the saved file and
    // the reason.
    static const MeldungTabelle t = {
        {ZEILE(StatMessAbgebrochen), mb::Exclamation,
         "Statische Nullpunkt-Korrektur abgebrochen", "Meldung",
         "Static zero-point correction has been discontinued!", "Message"},
        {ZEILE(NullpunktAbgebrochen), mb::Critical,
         "Die Nullpunkt-Korrektur wurde abgebrochen!", "Fehler",
         "The zero-point correction has been discontinued!", "Error"},
        {ZEILE(MotorNichtEin), mb::Critical,
         "Motor konnte nicht eingeschaltet werden", "Motor ein",
         "It was not possible to switch the motor on.", "Motor On"},
        {ZEILE(DrehrichtungZuerst), mb::Exclamation,
         "Bitte wählen Sie zuerst eine Motor-Drehrichtung", "Vorbereiten der Messung",
         "Please select a direction of rotation for the motor first!", "Preparations For The Measurement"},
        {ZEILE(FalscheBetriebsart), mb::Critical,
         "Falsche Betriebsart", "Fehler",
         "Wrong mode of operation!", "Error"},
        {ZEILE(KeineZahl), mb::Critical,
         "Es muss ein nummerischer Wert sein!", "Eingabefehler",
         "Input must be a numeric value!", "Input Error"},
        {ZEILE(AusserhalbBereich), mb::Critical,
         "Wert liegt außerhalb des gültigen Bereiches", "Eingabefehler",
         "Value is outside the valid range!", "Input Error"},
        {ZEILE(KalibrierFehler), mb::Critical,
         "Fehler beim Kalibrieren! Bitte überprüfen Sie das Gerät.", "Fehler",
         "Error in calibrating! Please inspect the unit under test.", "Error"},
        {ZEILE(KalibrierungAbgebrochen), mb::Critical,
         "Die Kalibrierung wurde abgebrochen", "Hebelarmkalibrierung",
         "Calibration has been discontinued", "Calibration"},
        {ZEILE(ReferenzNichtLöschbar), mb::Exclamation | mb::OKOnly,
         "Die Referenzdaten können nicht gelöscht werden!", "Achtung!",
         "The reference data can not be deleted!", "Attention!"},
        {ZEILE(DatensatzLöschen), mb::Exclamation | mb::OKCancel | mb::DefaultButton2,
         "Wollen Sie den Datensatz wirklich löschen?", "Datensatz löschen",
         "Do you really want to delete this data record?", "Delete Record"},
        {ZEILE(ExportFehlgeschlagen), mb::Critical,
         "Die Arbeitsmappe %1 konnte nicht geschrieben werden: %2", "Export Excel",
         "The workbook %1 could not be written: %2", "Export Excel"},
        {ZEILE(ExportGespeichert), mb::Information,
         "Die Arbeitsmappe wurde gespeichert:\r%1", "Export Excel",
         "The workbook has been saved:\r%1", "Export Excel"},
        {ZEILE(ExportNichtGeöffnet), mb::Exclamation,
         "Die Arbeitsmappe wurde gespeichert:\r%1\r\rSie konnte nicht mit einem Tabellenprogramm geöffnet "
         "werden:\r%2",
         "Export Excel",
         "The workbook has been saved:\r%1\r\rIt could not be opened with a spreadsheet program:\r%2",
         "Export Excel"},
    };
    return t;
}

// Takes the row at the enumerator's position: KalibrierFehler, the eighth enumerator, is index 7,
// so adding or moving a row without the same change to MeldungKalibrierung makes a key show
// another message's text.
const MeldungZeile& meldungsZeile(MeldungKalibrierung key) { return meldungen_calibration().at(size_t(key)); }
