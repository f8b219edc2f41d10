#pragma once
// Whether a grid shows its columns readable: each shown column as wide as its
// heading (in bold where the header marks the current row's columns) and as
// each value of its rows, with the margins the style draws them with, and
// the columns together inside the grid's width or the grid scrolls to them.
#include <QStringList>
class QTableView;

// What is cut, one line per column and text; empty when all is readable.
QStringList fnc_GitterSpaltenAbgeschnitten(const QTableView* v);
