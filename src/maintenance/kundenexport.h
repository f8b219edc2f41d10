#pragma once
// The customer list's export: the grid's rows as filtered and sorted into a
// new workbook named after the language's template, sheet "Kunden" /
// "Customers", row 1 the nine column captions, from row 2 the rows (the
// customer key is not exported), the filled range A1:I(n+1) with thin grey
// lines and fitted columns, A1 selected; opened with the desktop's program.
#include "platform/database.h"
#include <QString>
#include <QStringList>
#include <functional>

// "KundenSort" / "CustomerOrder" for German / English, "" otherwise.
QString fnc_ExportVorlage(int sprache);
QString fnc_ExportBlatt(int sprache);

// Fills gExcelWorkbook from the statement (fields 0..8) and writes it to
// `pfad`, then opens it. False with the reason when it cannot be written or
// opened: a file that could not be written completely is not left behind and
// not opened.
// `fortschritt`, when given, is told the rows written so far every few
// hundred rows (so a window can show that the export goes on).
bool fnc_ExportExcel(Datenbank& db, const QString& sql, const Params& params, int sprache, const QStringList& köpfe,
                     const QString& pfad, QString* fehler = nullptr,
                     const std::function<void(int)>& fortschritt = nullptr);
