#pragma once
// Applies a window's text table. Controls are found by objectName below the
// window (widgets, menus and actions); a control array's members carry their
// index in the dynamic property "Index".
#include "texts/texttable.h"
#include <QStringList>

class QObject;
class QWidget;

// Sets every row's text of `sprache` (1 German, 2 English); any other value
// sets nothing. Rows whose language is not set leave their control alone.
void fnc_TexteAnwenden(QWidget& fenster, const TextTabelle& tabelle, int sprache);
// The control of a row, or nullptr.
QObject* fnc_TextControl(QWidget& fenster, const char* name, int index);
// The text a row's control shows now for the row's property (for tests).
QString fnc_TextLesen(QWidget& fenster, const TextZeile& zeile);
// Problems of a table against its window: a control that does not exist, an
// index out of range, a property the control does not have. Empty when sound.
QStringList fnc_TextTabellePrüfen(QWidget& fenster, const TextTabelle& tabelle);
