/*
 * Declares the master-data message keys and the two functions that return the whole table and one
 * row of it.
 */
#pragma once
// The messages of the master-data windows: customers, units, tolerances.
#include "kernel/meldung.h"

// Each key's value is its row's index, counted from 0. A key added, moved or removed here needs
// the same change in the table's row list.
enum class MeldungStammdaten {
    KeinGerätMitID,
    GerätZuerstWählen,
    MehrereGeräte,
    RezeptWählenFrage,
    KeineDatenGefunden,
    KundeZuerstWählen,
    GerätWählenFrage,
    KundeZuerstWählenKritisch,
    GerätGelöscht,
    KundeGelöscht,
    IdentVergeben,
    DatenGespeichert,
    TolÄnderungenSpeichernWechsel,
    TolDatenSpeichernAbbrechen,
    TolUnvollständig,
    TolEingabenGeändert,
    TolEingabenGespeichert,
    TolLöschenFrage,
    TolNochVerwendet,   // %1 the number of recipes
    TolÄnderungenSpeichern,
    TolVorVerlassenSpeichern,
    TolDoppelt,
    DatenGeändert,
    KeineDatenZumSpeichern,
    KundeExistiert,
    TolBereichProzent,
    TolBereichWatt,
    TolBereich,
    TolKeineZahl,
    TolKeineZahlWatt,
    GerätDatenUnvollständig,   // %1 the missing fields (German only)
};

const MeldungTabelle& meldungen_masterdata();
const MeldungZeile& meldungsZeile(MeldungStammdaten key);
