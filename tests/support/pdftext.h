#pragma once
// A PDF file read back as text (pdftotext -layout), for comparing reports with
// small expected files. Empty when the file cannot be read.
#include <QString>

QString fnc_PdfText(const QString& datei, bool layout = false);
// The text with runs of blanks made one blank and blank lines dropped, so that
// a comparison does not hang on the layout's spacing.
QString fnc_TextVerdichtet(const QString& text);
