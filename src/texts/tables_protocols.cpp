/*
 * Holds the German and English captions of the safety-check window, the blood-pressure window and
 * the protocol chooser. Each window has one static table that is built on its first call and
 * returned by reference. Only captions occur, through the single alias C.
 */
#include "texts/tables_protocols.h"

namespace {
constexpr auto C = TextArt::Caption;
}

// pbOK and the head "Normal" of the standard keep their layout texts in both
// languages; the chooser appends the protocol number to the caption.
const TextTabelle& texte_frmSecControl()
{
    // Label5 appears three times with indices 0, 1 and 2, so the index, not the name alone, tells
    // these rows apart. The rows from Frame1 through Label23 repeat word for word in
    // texte_frmBlutdruck, so a wording change belongs in both tables.
    static const TextTabelle t{
        {"", -1, C, "Elektrosicherheitskontrolle von Kurbelergometern",
         "Electrical Safety Testing On Foot Crank Ergometers"},
        {"pbDelete", -1, C, "&Löschen", "&Delete"},
        {"pbExit", -1, C, "&Abbrechen", "&Cancel"},
        {"Label5", 0, C, "Grenzwert", "Limit Value"},
        {"Label5", 1, C, "Messwert", "Measuring Values"},
        {"Label5", 2, C, "Messunsicherheit", "Meas. uncertainty"},
        {"Label1", -1, C, "Schutzleiterwiderstand in Ohm", "Protective Conductor Resistance in Ohm"},
        {"Label2", -1, C, "Isolationswiderstand in MOhm", "Insulation resistance in MOhm"},
        {"Label3", -1, C, "Ersatz-Geräteableitstrom in mA", "Equivalent Leakage Current in mA"},
        {"Label4", -1, C, "Messverfahren nach:", "Desired Value"},
        {"Frame1", -1, C, "Verwendetes Normal", "Working standard used"},
        {"Label20", -1, C, "Kenn-Nr.", "Serial No."},
        {"Label21", -1, C, "kalibriert von", "Calibrated by"},
        {"Label22", -1, C, "kalibriert bis", "Calibrated until"},
        {"Label23", -1, C, "Kalibrierschein-Nr.", "Calib.certificate No."},
    };
    return t;
}

// The German head of the uncertainty column begins with a line break: its
// first line stays empty.
const TextTabelle& texte_frmBlutdruck()
{
    // Unlike texte_frmSecControl, this table also has a pbOK row, captioned &OK in both languages.
    static const TextTabelle t{
        {"", -1, C, "Messtechnische Kontrolle des integrierten Blutdruck-Systems",
         "Testing / Diagnosis of defects in / the integrated blood pressure system"},
        {"pbDelete", -1, C, "&Löschen", "&Delete"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbOK", -1, C, "&OK", "&OK"},
        {"Label8", -1, C, "Messwerte", "Measuring Values"},
        {"Label9", -1, C, "Anzeige des Prüflings", "Display of the unit under test"},
        {"Label14", -1, C, "Richtiger Wert", "Correct Values"},
        {"Label7", -1, C, "Anzeige des Normals", "Display on the working standard"},
        {"Label10", -1, C, "auf", "Up"},
        {"Label11", -1, C, "ab", "Down"},
        {"Label19", -1, C, "\rMessunsicherheit", "Measurment uncertainty"},
        {"Frame1", -1, C, "Verwendetes Normal", "Working standard used"},
        {"Label20", -1, C, "Kenn-Nr.", "Serial No."},
        {"Label21", -1, C, "kalibriert von", "Calibrated by"},
        {"Label22", -1, C, "kalibriert bis", "Calibrated until"},
        {"Label23", -1, C, "Kalibrierschein-Nr.", "Calib.certificate No."},
    };
    return t;
}

// lbProtokollID carries the proposed number; the hidden Label2 the mode.
const TextTabelle& texte_frmBlutdruckAbfrage()
{
    // obNeu and obVorhanden carry no & in either language, unlike the two button captions pbexit
    // and pbOK.
    static const TextTabelle t{
        {"", -1, C, "Wahl des Protokolls", "Selection Of The Protocol"},
        {"pbexit", -1, C, "&Abbrechen", "&Cancel"},
        {"pbOK", -1, C, "&OK", "&OK"},
        {"obNeu", -1, C, "neu", "New"},
        {"obVorhanden", -1, C, "vorhanden", "Existing"},
        {"Label1", -1, C, "Protokoll-Name", "Protocol Name"},
    };
    return t;
}
