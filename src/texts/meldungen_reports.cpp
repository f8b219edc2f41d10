#include "texts/meldungen_reports.h"
#include "platform/messages.h"

namespace {
using K = MeldungBerichte;
#define ZEILE(k) int(K::k), #k
}  // namespace

// The filing boxes come after each file was written; the question before a
// file of an earlier save is replaced, the note that no printer is set up,
// the reports of a PDF folder or file that cannot be made (with the folder
// or file and the system's reason), and the closing word of a save that
// names the folder its files went into, are this program's own.
const MeldungTabelle& meldungen_reports()
{
    static const MeldungTabelle t = {
        {ZEILE(KeineProtokolle), mb::Exclamation,
         "Es existieren keine Protokolle!", "Meldung",
         "There are no protocols!", "Message"},
        {ZEILE(ProtokollExistiertNicht), mb::Exclamation,
         "Dieses Protokoll existiert nicht!", "Eingabefehler",
         "This protocol does not exist!", "Input Error"},
        {ZEILE(ArchivFrage), mb::YesNo | mb::Question,
         "Kann das Protokoll archiviert werden?", "Druck des Protokolls",
         "Is the protocol o.k.?", "Printing The Protocol"},
        {ZEILE(SichernDeckblatt), mb::Information,
         "Berichtsseite Deckblatt wird erstellt!", "Sichern",
         "'Cover Sheet' created!", "Save"},
        {ZEILE(SichernMessergebnisse), mb::Information,
         "Berichtsseite Messergebnisse wird erstellt!", "Sichern",
         "'Measuring Results' created!", "Save"},
        {ZEILE(SichernBlutdruck), mb::Information,
         "Berichtsseite Blutdruck wird erstellt!", "Sichern",
         "'Blood Pressure' created!", "Save"},
        {ZEILE(SichernSecControl), mb::Information,
         "Berichtsseite STK wird erstellt!", "Sichern",
         "'EST' created!", "Save"},
        {ZEILE(KeinPdfOrdner), mb::Exclamation,
         "Kein PDF-Ordner angegeben!\rBitte ändern Sie die Einstellungen!", "Achtung",
         "No folder selected!", "Attention"},
        {ZEILE(PdfDruckerEntfernt), mb::Critical,
         "Bisheriger PDF-Drucker wurde entfernt! - Gibt es nicht mehr.", "Meldung",
         "PDF printer has been removed or is not available anymore.", "PDF printer"},
        {ZEILE(LöschenFrage), mb::YesNo,
         "Wollen Sie dieses Protokoll wirklich löschen?", "Protokoll %1 löschen",
         "Do you really want to delete the protocol?", "Delete Protocol %1"},
        {ZEILE(KeinDrucker), mb::Exclamation,
         "Es ist kein Drucker eingerichtet. Es wurde nichts gedruckt.", "Meldung",
         "No printer is set up. Nothing has been printed.", "Message"},
        {ZEILE(PdfErsetzen), mb::YesNo | mb::Question | mb::DefaultButton2,
         "Die Datei %1 gibt es schon.\nSoll sie ersetzt werden?", "Sichern",
         "The file %1 already exists.\nShall it be replaced?", "Save"},
        {ZEILE(PdfOrdnerFehler), mb::Critical,
         "Der Ordner %1 für die PDF-Dateien kann nicht angelegt werden:\n%2", "Sichern",
         "The folder %1 for the PDF files cannot be created:\n%2", "Save"},
        {ZEILE(PdfDateiFehler), mb::Critical,
         "Die PDF-Datei %1 kann nicht geschrieben werden:\n%2", "Sichern",
         "The PDF file %1 cannot be written:\n%2", "Save"},
        {ZEILE(PdfGespeichert), mb::Information,
         "Die PDF-Dateien wurden im Ordner gespeichert:\r%1", "Sichern",
         "The PDF files have been saved in the folder:\r%1", "Save"},
        {ZEILE(PdfDruckerAktuell), mb::Information, "Aktueller PDF-Drucker:   %1", "Auswahl des PDF-Druckers",
         "Current PDF printer:   %1", "PDF Printer"},
        {ZEILE(PdfDruckerKeiner), mb::Information, "Kein PDF-Drucker ausgewählt!", "Auswahl des PDF-Druckers",
         "No PDF printer selected! ", "PDF Printer"},
    };
    return t;
}

const MeldungZeile& meldungsZeile(MeldungBerichte key) { return meldungen_reports().at(size_t(key)); }
