#pragma once
// The messages of the report windows, the PDF filing and the PDF settings.
#include "kernel/meldung.h"

enum class MeldungBerichte {
    KeineProtokolle,
    ProtokollExistiertNicht,
    ArchivFrage,
    SichernDeckblatt,
    SichernMessergebnisse,
    SichernBlutdruck,
    SichernSecControl,
    KeinPdfOrdner,
    PdfDruckerEntfernt,
    LöschenFrage,
    KeinDrucker,
    PdfErsetzen,
    PdfOrdnerFehler,
    PdfDateiFehler,
    PdfGespeichert,           // %1 the protocol's folder the files of a save went into
    // Not boxes: the PDF settings window's line naming its printer.
    PdfDruckerAktuell,        // %1 the printer chosen
    PdfDruckerKeiner,
};

const MeldungTabelle& meldungen_reports();
const MeldungZeile& meldungsZeile(MeldungBerichte key);
