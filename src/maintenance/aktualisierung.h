#pragma once
// The database update from an update disc: the live data go into a copy of
// the disc's database, which the main window swaps in at the next exit.
//
// The run is all or nothing. Before anything is written, the chosen file is
// checked: a database of this program (not foreign, not damaged), of a
// version this program knows, holding ToDo with a known code. Then the disc
// is copied to Tamrix408_empty.mdb (made writable), the live file is backed up
// (SQLite's online backup, read back), the copy is brought to the program's
// schema version by its own steps, and then the calibration merge, the copy
// path and the dropping of ToDo run in ONE transaction in the new file,
// attached to the live connection by a bound path. Any failure, a table or
// column the live holds and the new file lacks, or a cancel rolls back,
// reports the table, and removes the new file: gDatenbankUpdate stays 0 and
// the live file is never written.
//
// Every copied table is emptied in the new file first and then receives the
// live rows by an explicit list of the live table's columns (names, not
// positions), so it ends with exactly the live rows.
#include "platform/database.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

inline const QString kUpdateLeerDatei = QStringLiteral("Tamrix408_empty.mdb");
inline const QString kUpdateNeuDatei = QStringLiteral("Tamrix408_neu.mdb");
inline const QString kUpdateLiveDatei = QStringLiteral("Tamrix408.mdb");

// The schema steps the disc's copy is brought up with. The shell installs
// them (the steps live above this subsystem); without them the update refuses.
void fnc_UpdateSchemaSetzen(std::function<std::vector<SchemaSchritt>()> schritte);

// ---- The tables and what happens to them --------------------------------------
// Path 301, in order: every table the inspector's work lives in. A table the
// live file does not have is skipped (the final-inspection tables before that
// subsystem exists); one the live holds and the new file lacks fails the run.
const QStringList& fnc_Pfad301Tabellen();
// Path 203 (a live file of the older layout without System.Version): its
// tables in order; Rezeptnamen with the tolerance mapping. System and
// Toleranzen stay as the disc brings them.
const QStringList& fnc_Pfad203Tabellen();
// Carried by the calibration merge.
const QStringList& fnc_KalibrierTabellen();
// Tables the disc brings and no path fills: they reach the live system as the
// disc has them (uncertainty tables, work tables).
const QStringList& fnc_UpdateTabellenDerCD();

// ---- Backup -----------------------------------------------------------------
// The first free name Tamrix408_dd_mm_yyyy.mdb, then _1, _2, ... in the folder,
// built from the date's digits whatever the locale.
QString fnc_SicherungsPfad(const QString& ordner, const QDate& datum);
// Backs the live database up into the first free name (online backup of the
// open file) and reads the copy back. False after its report R_02.
bool fnc_SecCopy(Datenbank& live, const QString& ordner, const QDate& datum, QString* pfad = nullptr);
// Test seam: the next backups fail as a full disk would.
void fnc_SicherungScheitertTest(bool an);

// ---- Checks --------------------------------------------------------------------
// Whether the live table System has a column Version (false without System).
bool fnc_TableSystemExists(Datenbank& live);
// The migration code of an update database ("203", "301", "302"), or a refusal
// shown to the user (empty result). Reads the file only.
QString fnc_UpdateDateiPrüfen(const QString& pfad, int neuesteVersion);

// ---- The migration -----------------------------------------------------------
// Progress: called before each statement with its number, the count and the
// table; false cancels the run (rolled back, reported).
using UpdateFortschritt = std::function<bool(int schritt, int schritte, const QString& tabelle)>;

struct UpdateBericht {
    QString pfad;                 // "203" or "301": the path taken
    bool neueKalibrierung = false;  // the disc's calibration became current
};

// Merge, path and dropping ToDo in one transaction on `live` with the new file
// attached. True when committed; false after its report (nothing changed).
bool fnc_CopyTableContent(Datenbank& live, const QString& neuPfad, const QString& code,
                          const UpdateFortschritt& fortschritt = {}, UpdateBericht* bericht = nullptr);

// The whole run of the update window's button: folder is the working
// directory, quelle the disc's file (relative to it or absolute). True when
// the new file is ready for the swap (gDatenbankUpdate -1); false after a
// report, with gDatenbankUpdate 0, no new file left and the live untouched.
struct UpdateLauf {
    QString ordner;
    QString quelle;
    QDate heute;
    UpdateFortschritt fortschritt;
};
bool fnc_UpdateAusführen(Datenbank& live, const UpdateLauf& lauf, UpdateBericht* bericht = nullptr);

// Removes a left-over new file with its journal; false when it cannot.
bool fnc_NeueDateiEntfernen(const QString& ordner);

// The header of a database file (its change counter moves with every written
// transaction), for the check at the swap.
QByteArray fnc_DatenbankStand(const QString& pfad);
// Whether the live file changed after the update read it (gDatenbankUpdateStand).
bool fnc_LiveSeitUpdateGeändert(const QString& livePfad);
