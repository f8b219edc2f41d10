#pragma once
// What keeps the windows' texts readable beyond the sizes the style gives
// each control: a least window width that never squeezes the controls, and
// disabled texts that stay readable.
class QLayout;
class QPalette;

// Makes the window of `layout` at least `breite` wide, and never narrower
// than its controls need for their texts. (A least width set on the window
// itself replaces the controls' own: on a small screen, where a window
// opens at most two thirds of the screen wide, the layout then squeezes its
// commands below their captions.)
void fnc_Mindestbreite(QLayout* layout, int breite);

// `p` with the disabled texts (boxes, lists, check boxes, captions) in a
// grey that reads on the disabled backs, where the system's own grey is too
// faint to read; texts the system already shows readable stay as they are.
QPalette fnc_LesbarGesperrt(QPalette p);
