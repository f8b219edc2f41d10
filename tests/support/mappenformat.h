#pragma once
// The number format of a cell in a written workbook, read from the file's
// sheet and styles XML as a spreadsheet program reads it.
#include <QString>

struct ZellFormat {
    int id = -1;     // the number format's id: 0 General, 14 the built-in short date, ...; -1 no such cell
    QString code;    // the format code of a format of the file's own (ids from 164); empty for built-in ones
};

// One member of a zip file as text (unzip when installed, else Python's zipfile).
QString fnc_ZipTeil(const QString& zip, const QString& member);
// The format of cell `zelle` ("E2") on sheet `blatt` (1 the first) of the workbook.
ZellFormat fnc_ZellFormat(const QString& xlsx, int blatt, const QString& zelle);
