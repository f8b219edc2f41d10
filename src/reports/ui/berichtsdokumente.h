#pragma once
// The report layouts, drawn by the program from the work tables in the UI
// language: cover sheet (Bericht1), measuring results (Bericht2, with or
// without the conformity statement as its Konform column says), safety check
// (Bericht3), blood pressure (Bericht4). Cover sheet and results carry the
// device class in their heading; a protocol of no known class (0) gets the
// heading without a class.
#include "reports/berichte.h"
#include <QString>
#include <memory>

class QTextDocument;

// The document of one kind for the protocol's rows of its work table.
std::unique_ptr<QTextDocument> fnc_BerichtDokument(Datenbank& db, BerichtArt art, int32_t protokollID, int sprache,
                                                   int gKlasse);
// The report's title (window of the preview, PDF title).
QString fnc_BerichtTitel(BerichtArt art, int sprache);
// The page numbers' pattern: "Seite %1 von %2" / "Page %1 of %2".
QString fnc_SeitenMuster(int sprache);
