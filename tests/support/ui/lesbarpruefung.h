#pragma once
// Readability checks shared by the window sweeps.
//
// Whether a grid shows its columns readable: each shown column as wide as its
// heading (in bold where the header marks the current row's columns) and as
// each value of its rows, with the margins the style draws them with, and
// the columns together inside the grid's width or the grid scrolls to them.
#include <QStringList>
class QLabel;
class QTableView;

// What is cut, one line per column and text; empty when all is readable.
QStringList fnc_GitterSpaltenAbgeschnitten(const QTableView* v);

// The pixels that a label lacks to draw a line of capital umlauts whole:
// where it places its text (its contents, its alignment), the font's ascent
// of "ÄÖÜ" above the first line's baseline and its descent below the last
// must lie inside the label. -1: the label shows no plain text.
int fnc_UmlautFehlt(const QLabel* l);
