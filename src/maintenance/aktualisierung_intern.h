#pragma once
// What the stages of the database update share, and nothing other code
// needs: the names of the calibration tables, the reports in the update
// window's form, small helpers for SQL names and the folder's files, and
// the building of the new file. The stages: reading the disc and its value
// rules (cdlesen.cpp), the backup (sicherung.cpp), building and copying
// the new file (neuedatei.cpp), its check (neuepruefung.cpp), the swap and
// the leftovers (tausch.cpp); the run itself is aktualisierung.cpp.
#include "maintenance/aktualisierung.h"
#include "platform/errors.h"
#include "texts/meldungen_maintenance.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace aktualisierung_intern {

inline const QString kNk = QStringLiteral("Normalkalibrierdaten");
inline const QString kNkNeu = QStringLiteral("Normalkalibrierdaten_neu");
inline const QString kHk = QStringLiteral("Hebelarmkalibrierung");
inline const QStringList kNkSpalten{QStringLiteral("SerienNr"), QStringLiteral("Normal"), QStringLiteral("kalibriertVon"),
                                    QStringLiteral("kalibriertBis"), QStringLiteral("KalScheinNr"), QStringLiteral("Offset"),
                                    QStringLiteral("Gain_R"), QStringLiteral("Gain_L"), QStringLiteral("VK1_R"),
                                    QStringLiteral("VK1_L"), QStringLiteral("HebelarmNr"),
                                    QStringLiteral("GrenzwStreubreite"), QStringLiteral("AnzahlStreu")};
inline const QString kMuLeistung = QStringLiteral("MU_Leistung");
inline const QString kMuDrehzahl = QStringLiteral("MU_Drehzahl");

// The report of the update window's procedure `code` ("R_01" .. "R_10"):
// German for 1 (R_01, R_04, R_05 also for 0), English for 2.
void melde(const QString& code, const AppError& e);

// A text of the maintenance table in the language of the update's boxes (2
// English, any other value German): every description an error of the
// update carries into a box.
QString wText(MeldungWartung k, const QStringList& args = {});
// The error with another description (which may hold the former one): the
// engine's code and words, and whether it was told already, stay, so that
// the box describes the engine's part in its language (fnc_FehlerText).
AppError mitBeschreibung(const AppError& e, const QString& beschreibung);
// An error's description in the boxes' language, to stand inside a message
// (no full stop of its own): described by its kind (fnc_FehlerText).
QString beschreibung(const AppError& e);
// The system's refusal of a file operation (an errno value) in the boxes'
// language, from the table of system errors (fnc_FehlerText), without a full
// stop; the system's own words go to the log.
QString systemText(int fehlerCode);

// A name quoted for SQL.
QString q(const QString& name);
// Whether the database `schema` has `tabelle` as a table (not a view).
bool hatTabelle(Datenbank& db, const QString& schema, const QString& tabelle);
// The columns of a table in their order.
QStringList spalten(Datenbank& db, const QString& schema, const QString& tabelle);
// The name a column has in `vorhanden` (any case), or a null string.
QString gefunden(const QStringList& vorhanden, const QString& spalte);
// Quoted names joined by ", ".
QString liste(const QStringList& namen);
// "?1, ?2, ..., ?n".
QString platzhalter(qsizetype n);
// An error of one table: its name goes into the description.
[[noreturn]] void tabellenFehler(const QString& tabelle, const AppError& e);
// An empty database in memory built by the schema steps.
std::unique_ptr<Datenbank> frischeDatenbank(const std::vector<SchemaSchritt>& schema);

QString imOrdner(const QString& ordner, const QString& datei);

// Builds the new file at `pfad` by the program's own schema steps, nothing of
// the disc's. Raises AppError.
void neueDateiBauen(const QString& pfad, const std::vector<SchemaSchritt>& schema);

}  // namespace aktualisierung_intern
