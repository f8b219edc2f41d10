#pragma once
// The step-entry frame of the recipe windows ("Prüfschritt"): the step
// number, the speed and power boxes with their units, the kind list, and
// eight buttons in two rows of four (save, new, insert, delete; first,
// previous, next, last). The windows name some of the controls differently;
// each gives its names.
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the windows name differently: the step number's label, the unit
// labels, four of the buttons, and the first word of the navigation buttons
// ("zum" or "Zum"). The others are pbEinfuegen, pbLoeschen, pbFirst, pbNext.
struct SchrittRahmenNamen {
    const char* nummer;
    const char* einheitDrehzahl;   // "1/min" beside the speed
    const char* einheitLeistung;   // "W" beside the power
    const char* speichern;         // "&Speichern"
    const char* neu;               // "Ne&u"
    const char* vorheriger;        // "… &Vorherigen"
    const char* letzter;           // "… &Letzten"
    const char* zum;
};

// The window's members the frame's controls go into.
struct SchrittRahmen {
    QGroupBox*& rahmen;   // "Frame1"
    QLabel*& lbPrSchritt;
    QLabel*& nummer;
    QLabel*& lbDrehzahl;
    QLineEdit*& txtDrehzahl;
    QLabel*& einheitDrehzahl;
    QLabel*& lbLeistung;
    QLineEdit*& txtLeistung;
    QLabel*& einheitLeistung;
    QLabel*& lbPrArt;
    QComboBox*& cmbPrArt;   // editable
    std::array<QPushButton**, 8> knöpfe;
};

// Builds the frame with its layout under `eltern`; the controls are made in
// the order above, which is their tab order.
void fnc_SchrittRahmen(QWidget* eltern, const SchrittRahmenNamen& namen, const SchrittRahmen& r);
