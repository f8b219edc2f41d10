#pragma once
// The German and English texts of a window, as data: one row per text.
// A language column may be "not set" (nullptr): then that language leaves the
// control as it is. An empty text "" is a text and is set. Strings are UTF-8
// and kept byte for byte (trailing blanks, "\r", indents).
#include <QString>
#include <vector>

enum class TextArt {
    Caption,        // window title (control "" or the window's name), label, button, frame, menu, check/option box
    ToolTip,
    ColumnHeader,   // grid column header; index = column
    GridTitle,      // caption above a grid
    ListItem,       // combo box or list entry; index = position
    Text,           // the text of a text box
};

struct TextZeile {
    const char* control;   // objectName; "" = the window itself
    int index;             // control-array index, grid column or list position; -1 = none
    TextArt art;
    const char* de;        // nullptr = not set
    const char* en;        // nullptr = not set
};

using TextTabelle = std::vector<TextZeile>;

// The text of a row for a language (1 German, 2 English); a null QString when
// not set or for any other language.
QString textFür(const TextZeile& z, int sprache);

// The measurement kinds, defined once: list items standing for power (1) and
// speed (2), compared as text by recipes, measurement and final inspection.
QString fnc_Messart_Leistung(int sprache);   // "Leistungsmessung" / "Power Measurement"
QString fnc_Messart_Drehzahl(int sprache);   // "Drehzahlmessung" / "Speed Measurement"
// 1 power, 2 speed, 0 when the text is neither, in either language.
int fnc_MessartAusText(const QString& text);
