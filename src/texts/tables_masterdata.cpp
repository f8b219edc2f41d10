/*
 * Holds the German and English texts of the master-data windows, one function and one static table
 * per window, each built on first use and returned by reference. Only captions occur here, so the
 * single alias C serves every row and every row has the index -1. Several windows repeat the same
 * labels with slightly different English, such as "ZIP Code" against "Zip Code", so each table
 * stays separate and an edit in one does not reach the others.
 */
#include "texts/tables_masterdata.h"

namespace {
constexpr auto C = TextArt::Caption;
}

const TextTabelle& texte_frmKunden()
{
    // The access-key letters differ by language, as with &Ändern against C&hange. Within this
    // table no two captions of the same language share a key letter.
    static const TextTabelle t{
        {"", -1, C, "Kundendaten", "Customer Data"},
        {"pbExit", -1, C, "&OK", "&OK"},
        {"pbNeuKunde", -1, C, "&Neuer Kunde", "&New"},
        {"pbchange", -1, C, "&Ändern", "C&hange"},
        {"pbSearch", -1, C, "&Suchen", "&Search"},
        {"pbAbbrechen", -1, C, "&Abbrechen", "&Cancel"},
        {"pbDelete", -1, C, "Kunden &löschen", "&Delete"},
        {"Label1", -1, C, "Kundenname", "Customer"},
        {"Label2", -1, C, "Straße", "Street Address"},
        {"Label3", -1, C, "Ort", "City, Town"},
        {"Label4", -1, C, "PLZ", "ZIP Code"},
    };
    return t;
}

const TextTabelle& texte_frmNeuKunde()
{
    // Control names keep each window's own case: pbexit here against pbExit in texte_frmKunden,
    // and pbSave in texte_frmÄndGerät against pbsave in texte_frmNeuGerät.
    static const TextTabelle t{
        {"", -1, C, "Neuen Kunden hinzufügen", "New Customer"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbSave", -1, C, "&Speichern", "&Save"},
        {"lbKundenname", -1, C, "Kunde", "Customer"},
        {"lbOrt", -1, C, "Ort", "City, Town"},
        {"lbStraße", -1, C, "Straße", "Street Address"},
        {"lbPLZ", -1, C, "PLZ", "ZIP Code"},
    };
    return t;
}

const TextTabelle& texte_frmÄndKund()
{
    static const TextTabelle t{
        {"", -1, C, "Kundendaten ändern", "Change Customer Data"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbSave", -1, C, "&Speichern", "&Save"},
        {"lbKundenname", -1, C, "Kundenname", "Customer"},
        {"lbStraße", -1, C, "Straße", "Street Address"},
        {"lbOrt", -1, C, "Ort", "City, Town"},
        {"lbPLZ", -1, C, "PLZ", "Zip Code"},
    };
    return t;
}

const TextTabelle& texte_frmLöschKunde()
{
    static const TextTabelle t{
        {"", -1, C, "Kunden löschen", "Delete Customer Data"},
        {"pbCancel", -1, C, "&Nein", "&No"},
        {"pbOK", -1, C, "&Ja", "&Yes"},
    };
    return t;
}

const TextTabelle& texte_frmGerät()
{
    // The German string ends in a space and the English one does not; the space is part of the
    // stored text.
    static const TextTabelle t{
        {"", -1, C, "Gerätedaten zu ", "Unit Data"},
        {"pbOK", -1, C, "&OK", "&OK"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbNeuGerät", -1, C, "&Neues Gerät", "&New Unit"},
        {"pbchange", -1, C, "Daten &ändern", "C&hange Unit Data"},
        {"pbDelete", -1, C, "Gerät &löschen", "&Delete Unit Data"},
        {"lbErgoTyp", -1, C, "Typ des Ergometers", "Unit Under Test / Type"},
        {"lbHersteller", -1, C, "Hersteller", "Manufacturer"},
        {"lbSerNr", -1, C, "Serien-Nr.", "Serial Number"},
        {"lbIdent", -1, C, "Ident.-Nr.", "Identification Number"},
    };
    return t;
}

const TextTabelle& texte_frmNeuGerät()
{
    static const TextTabelle t{
        {"", -1, C, "Neue Gerätedaten hinzufügen", "New Unit Data"},
        {"pbsave", -1, C, "&Speichern", "&Save"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"lbErgoTyp", -1, C, "Typ des Gerät", "Unit / Type"},
        {"lbHersteller", -1, C, "Hersteller", "Manufacturer"},
        {"lbSerNr", -1, C, "Serien-Nr.", "Serial Number"},
        {"lbIdent", -1, C, "Ident.-Nr.", "Identification Number"},
    };
    return t;
}

const TextTabelle& texte_frmÄndGerät()
{
    // This table has six rows and, unlike the other tables here, none with an empty control name.
    static const TextTabelle t{
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbSave", -1, C, "&Speichern", "&Save"},
        {"lbErgoTyp", -1, C, "Typ des Ergometers", "Unit Under Test / Type"},
        {"lbHersteller", -1, C, "Hersteller", "Manufacturer"},
        {"lbSerNr", -1, C, "Serien-Nr.", "Serial Number"},
        {"lbIdent", -1, C, "Ident.-Nr.", "Identification Number"},
    };
    return t;
}

const TextTabelle& texte_frmLöschGerät()
{
    static const TextTabelle t{
        {"", -1, C, "Gerät löschen", "Delete Unit Data"},
        {"pbNo", -1, C, "&Nein", "&No"},
        {"pbYes", -1, C, "&Ja", "&Yes"},
    };
    return t;
}

const TextTabelle& texte_frmToleranzen()
{
    // The English of Label1 is the abbreviation MPE, far shorter than the German. laAbw and lbWatt
    // differ only in their unit: 1/min or rpm for speed, and W for power.
    static const TextTabelle t{
        {"", -1, C, "Spezifikation", "Specification"},
        {"pbDelete", -1, C, "&Löschen", "&Delete"},
        {"pbEdit", -1, C, "&Bearbeiten", "&Edit"},
        {"pbExit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbNew", -1, C, "&Neu", "&New"},
        {"pbOK", -1, C, "&OK", "&OK"},
        {"pbSave", -1, C, "&Speichern", "&Save"},
        {"laAbw", -1, C, "absolut in 1/min:", "absolute in rpm:"},
        {"laGKlasse", -1, C, "Gerätetyp", "Type Of Device"},
        {"laMessverfahren", -1, C, "Messverfahren", "Measuring Method"},
        {"lbName", -1, C, "Bezeichnung", "Description"},
        {"lbTolBez", -1, C, "Name", "Name"},
        {"lbTolProz", -1, C, "relativ in %:", "relative in %:"},
        {"lbWatt", -1, C, "absolut in W:", "absolute in W:"},
        {"Label1", -1, C, "zulässige Grenzabweichung", "MPE"},
        {"frLMess", -1, C, "Leistungsmessung", "Power Measurement"},
        {"frDMess", -1, C, "Drehzahlmessung", "Speed Measurement"},
    };
    return t;
}
