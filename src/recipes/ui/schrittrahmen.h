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

struct SchrittRahmenNamen {
    const char* nummer;            // the label that shows the step's number
    const char* einheitDrehzahl;   // "1/min" beside the speed
    const char* einheitLeistung;   // "W" beside the power
    struct Knopf {
        const char* name;
        const char* text;
    };
    std::array<Knopf, 8> knöpfe;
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
