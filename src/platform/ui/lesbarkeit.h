#pragma once
// What keeps the windows' texts readable beyond the sizes the style gives
// each control: a least window width that never squeezes the controls, and
// disabled texts that stay readable.
class QFont;
class QLayout;
class QPalette;
class QWidget;

// Makes the window of `layout` at least `breite` wide, and never narrower
// than its controls need for their texts. (A least width set on the window
// itself replaces the controls' own: on a small screen, where a window
// opens at most two thirds of the screen wide, the layout then squeezes its
// commands below their captions.)
void fnc_Mindestbreite(QLayout* layout, int breite);

// The width a window needs to show its title whole in its frame: the title
// in the bold type of title bars, with the frame's buttons (close, and
// minimise and maximise where the window has them) and its icon on both
// sides, as a centred title has them, each a title bar's height wide.
int fnc_TitelBreite(const QWidget* fenster);

// How far the dots of capital umlauts ("ÄÖÜ") reach above the font's
// ascent, in pixels (0 when the ascent holds them): a line of text keeps
// this much room above the line the font's height gives it, and as much
// below when it is centred.
int fnc_UmlautÜberstand(const QFont& schrift);

// `p` with the disabled texts (boxes, lists, check boxes, captions) in a
// grey that reads on the disabled backs, where the system's own grey is too
// faint to read; texts the system already shows readable stay as they are.
QPalette fnc_LesbarGesperrt(QPalette p);
