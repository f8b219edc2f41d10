#pragma once
// The final-inspection report: the protocol in EP_Bericht5 (header and judged
// steps of one serial number) as a document, German or English.
#include "platform/database.h"

class QTextDocument;

// Fills the document from EP_Bericht5; sprache 1 German, any other English.
// False when the buffer holds no row.
bool fnc_EPBerichtDokument(Datenbank& db, QTextDocument& doc, int sprache);
// Builds the report and shows it in the print preview.
bool fnc_EPBerichtZeigen(Datenbank& db, int sprache);
