#pragma once
// The program's print output: a document goes to the print preview, to the
// program's current printer or into a PDF file. The program keeps its own
// current printer; the system's default printer is never changed.
#include "platform/errors.h"
#include <QString>
#include <QStringList>

class QTextDocument;

enum class DruckZiel { Vorschau, Drucker, Pdf };

// Puts the document out on A4 pages, each with its number at the foot
// ("%1 / %2" unless the caller gives a pattern such as "Seite %1 von %2"). Vorschau: the print preview (modal) on the current
// printer; Drucker: the current printer, false when no printer is known;
// Pdf: the file pdfDatei, written whole or not at all (false when it cannot be
// written; an earlier file of that name then stays as it was).
// True when the document went out; a PDF file that could not be written
// leaves the system's reason in `fehler` (when given): the system's error,
// its kind for the message tables (fnc_FehlerText), without the path.
bool fnc_DokumentAusgeben(QTextDocument& doc, DruckZiel ziel, const QString& titel,
                          const QString& pdfDatei = {}, const QString& seitenMuster = {},
                          AppError* fehler = nullptr);

// The width of a printed page's text, in points (the page less its margins).
double fnc_DruckBreitePt();

// The program's current printer: at first the default printer the print
// system lists (empty when it lists none), then the one last set.
QString fnc_AktuellerDrucker();
void fnc_SetAktuellerDrucker(const QString& name);
// The printers the print system knows, by name.
QStringList fnc_DruckerListe();

// Test seam: while a folder is set (non-empty), the preview and the printer
// write numbered PDF files into it (vorschau_1.pdf, drucker_1.pdf, ...)
// instead of opening a dialog or printing; the printer still needs a current
// printer. An empty folder ends the redirection; setting one starts the
// numbering and the list anew.
void fnc_DruckAusgabeUmleiten(const QString& ordner);
// The files written while redirected, in order (full paths).
QStringList fnc_UmgeleiteteAusgaben();
