#pragma once
// The calibration history as a workbook: one sheet per side ("Rechts"/"Links",
// English "Right"/"Left"), two heading rows, the calibrations from row 3 (A
// date, B absolute torque, C spread, D g, E lever arm, F inspector), the table
// grey with thin lines, and below it a chart of B over A whose value axis is
// fitted to that side's torques. Built in code into a new file and opened with
// the desktop's spreadsheet program.
#include "platform/database.h"
#include "platform/spreadsheet.h"
#include <QString>
#include <vector>

// The value axis of one side: from the largest and the smallest absolute
// torque, an axis 0.04 N m wide around their middle when they lie less than
// 0.03 N m apart, else twice their span with margins; limits cut to 1/1000.
struct AchsenGrenzen {
    double min = 0, max = 0;
};
AchsenGrenzen fnc_AchsenSkalierung(double größte, double kleinste);

// One row of the stored query Historie, the fields the export reads.
struct HistorieZeile {
    QVariant prdatum, erdschwere, nmRechts, streuR, nmLinks, streuL, hebelarmNr, prüfer;
};
std::vector<HistorieZeile> fnc_HistorieLesen(Datenbank& db);

// Fills the workbook with both sheets; `sprache` 2 names them in English.
// Nothing is added for an empty history.
void fnc_HistorieMappeFüllen(Arbeitsmappe& mappe, const std::vector<HistorieZeile>& zeilen, int sprache);

enum class ExportErgebnis { Leer, Geöffnet, Fehler };
// The whole export into a new file (fnc_NeuerExcelPfad): nothing at all for an
// empty history; on failure nothing half-written stays and nothing is opened,
// and `fehler` names the file and the reason. Geöffnet: the file is written
// and handed to the spreadsheet program; fnc_ExcelÖffnenFehler() says why
// none took it, when none did.
ExportErgebnis fnc_ExportHistorie(Datenbank& db, int sprache, QString* datei = nullptr, QString* fehler = nullptr);
