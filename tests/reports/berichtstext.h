#pragma once
// A protocol's report as the inspector gets it: filled from the open tables,
// drawn, written as a PDF file and read back as text.
#include "platform/ui/druckausgabe.h"
#include "reports/berichte.h"
#include "reports/ui/berichtsdokumente.h"
#include "support/pdftext.h"
#include <QTextDocument>

// The report of one kind for the open protocol, written into the file `pdf`
// and read back with its blanks compacted; false when no PDF was written.
inline bool fnc_BerichtAlsText(Datenbank& db, BerichtArt art, int32_t protokollID, int sprache, bool konform,
                               const QString& pdf, QString& text)
{
    const BerichtQuelle q = BerichtQuelle::Offen;
    switch (art) {
    case BerichtArt::Deckblatt: fnc_FillBericht1(db, q, protokollID); break;
    case BerichtArt::Messergebnisse: fnc_FillBericht2(db, q, protokollID, konform, sprache); break;
    case BerichtArt::SecControl: fnc_FillBericht3(db, q, protokollID); break;
    case BerichtArt::Blutdruck: fnc_FillBericht4(db, q, protokollID); break;
    }
    auto doc = fnc_BerichtDokument(db, art, protokollID, sprache, fnc_GetGKlasse(db, q, protokollID));
    if (!fnc_DokumentAusgeben(*doc, DruckZiel::Pdf, fnc_BerichtTitel(art, sprache), pdf, fnc_SeitenMuster(sprache)))
        return false;
    text = fnc_TextVerdichtet(fnc_PdfText(pdf, true));
    return true;
}
