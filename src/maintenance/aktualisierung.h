#pragma once
// The database update from an update disc: the live data go into a new file,
// which the main window swaps in at the next exit.
//
// The run is all or nothing. Before anything is written, the chosen file is
// checked: a database of this program (not foreign, not damaged, UTF-8), of a
// version this program knows, holding ToDo with a known code and every table
// and column its version has, and rows of its own whose values the program
// can read (numbers, dates, bands, a calibration that can be valid). The live
// file must be writable and no leftover of an earlier swap may lie beside it.
// Only then is a left-over new file removed and the live file backed up
// (SQLite's online backup under a temporary name, read back, then named).
//
// The new file Tamrix408_empty.mdb is built from the program's own schema
// steps, never from the disc's: no trigger, view, index, constraint, type or
// table of the disc reaches it. The disc contributes rows only, read by named
// columns into the program's tables: the new calibration of the working
// standard with its lever-arm records, the uncertainty bands, the report work
// tables and, on path 203, System and Toleranzen; the bands per kind (a kind
// the disc brings no rows of keeps the live bands). Everything else are the
// live rows, each table emptied and filled by an explicit list of the live
// table's columns (names, not positions).
//
// All of it runs in ONE transaction in the new file, attached to the live
// connection by a bound path (a failure or a cancel rolls it back). After its
// commit and before the new file is marked ready, it is checked: row counts
// and a checksum over the typed values of the named columns of every carried
// table against the live rows (the live rows' read while they are copied),
// the file's integrity (pages, b-trees, every index against its table) and
// foreign keys, the schema against a freshly built one. Any failure or
// difference reports the table and removes the new file: gDatenbankUpdate
// stays 0 and the live file is never written.
#include "platform/database.h"
#include "platform/ordnersperre.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

inline const QString kUpdateLeerDatei = QStringLiteral("Tamrix408_empty.mdb");
inline const QString kUpdateNeuDatei = QStringLiteral("Tamrix408_neu.mdb");
inline const QString kUpdateLiveDatei = QStringLiteral("Tamrix408.mdb");
// The former live file during the swap at exit; a leftover blocks the next swap.
inline const QString kUpdateLöschDatei = QStringLiteral("ToDelete.mdb");

// The schema steps the disc's copy is brought up with. The shell installs
// them (the steps live above this subsystem); without them the update refuses.
void fnc_UpdateSchemaSetzen(std::function<std::vector<SchemaSchritt>()> schritte);

// ---- The tables and what happens to them --------------------------------------
// Path 301, in order: every table the inspector's work lives in, those of the
// final inspection (the layer below this one) included. A table the live file
// does not have is skipped (it has no rows to carry); one the live holds and
// the new file lacks fails the run.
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
// open file) and reads the copy back. The copy is written under a temporary
// name and takes the day's name only when whole, so an interrupted backup
// never leaves a partial file under a backup's name. False after its report R_02.
bool fnc_SecCopy(Datenbank& live, const QString& ordner, const QDate& datum, QString* pfad = nullptr);
// Removes the parts of backups cut off earlier (a crash, a kill): the
// "Tamrix408_*.mdb.tmp" files of the folder, never a backup. Run before each
// backup and at start.
void fnc_TeilSicherungenEntfernen(const QString& ordner);
// Test seam: the next backups fail as a full disk would.
void fnc_SicherungScheitertTest(bool an);
// Test seam: called while the backup is written (after each page copied, once
// the copy is complete, once it was read back), with the temporary file.
void fnc_SicherungSchrittTest(std::function<void(const QString& teilPfad)> haken);

// ---- Checks --------------------------------------------------------------------
// Whether the live table System has a column Version. False without System,
// and false after the report R_07 when System cannot be read so (a System
// without Version among them).
bool fnc_TableSystemExists(Datenbank& live);

// Rows of one of the disc's tables, read by the names of the program's columns
// that the disc has.
struct CDTabelle {
    bool vorhanden = false;   // the disc has it as a table
    QStringList spalten;
    std::vector<std::vector<QVariant>> zeilen;
};

// What an update disc brings, read once before anything is written.
struct UpdateCDInhalt {
    QString code;                       // "203", "301" or "302"
    int version = 0;                    // the disc's schema version
    CDTabelle kalibrierung;             // Normalkalibrierdaten_neu, its 13 columns
    CDTabelle hebelarm;                 // its lever-arm records, without ID and NK_ID, in key order
    std::vector<std::pair<QString, CDTabelle>> tabellen;   // the disc's own tables (see fnc_UpdateTabellenDerCD), System, Toleranzen
    QString pfad;                       // the path taken ("203", "301"), once decided; empty before
    const CDTabelle* tabelle(const QString& name) const;
};

// Checks the disc's file and reads what it brings; reads the file only.
// False after the refusal was shown (not SQLite, damaged, another encoding,
// no System, no ToDo, a newer version, an unknown code, a table or column of
// its version missing).
bool fnc_UpdateDateiLesen(const QString& pfad, const std::vector<SchemaSchritt>& schema, UpdateCDInhalt& inhalt);

// The values of what the disc brings, checked before anything is written:
// every column the program reads as a number holds a number (no text, no
// blob, no NULL), every date a date in a stored form, the uncertainty bands
// ascending bounds above 0 with uncertainties from 0 to 100, and the disc's
// calibration a validity after its start and at most ten years after
// `heute`. A table is checked only when the path taken (`pfad`, "203" or
// "301", see fnc_UpdatePfad) takes its rows from the disc: System and
// Toleranzen on path 203 only. False after the refusal naming the table,
// column and row (`name` is the disc's file name).
bool fnc_UpdateWertePrüfen(const QString& name, const UpdateCDInhalt& inhalt, const QDate& heute,
                           const QString& pfad);
// The path a disc's code takes on the live file: "203" only for code 203 on
// a live file without System.Version, else "301".
QString fnc_UpdatePfad(Datenbank& live, const QString& code);

// What differs between the schema of `db`'s database `datenbank` ("main" or
// an attached name) and a database freshly built by `schema`: each entry
// names an object (a trigger, view, index or table the steps did not create,
// or one they create that is missing or defined otherwise). Empty when equal.
QStringList fnc_SchemaAbweichungen(Datenbank& db, const std::vector<SchemaSchritt>& schema,
                                   const QString& datenbank = QStringLiteral("main"));
// One entry of fnc_SchemaAbweichungen in words for a box, as the update's
// check says it, in `sprache` (1 German, 2 English, other values German):
// "'eins' (dieses Programm legt das Objekt nicht an)".
QString fnc_SchemaAbweichungInWorten(const QString& abweichung, int sprache);

// ---- The migration -----------------------------------------------------------
// Progress: called before each statement with its number, the count and the
// table; false cancels the run (rolled back, reported).
using UpdateFortschritt = std::function<bool(int schritt, int schritte, const QString& tabelle)>;

// Why the working standard's calibration was taken from the disc or kept.
enum class KalibrierGrund {
    Neuer,    // the disc's is newer than the current one (or there is none): taken
    Keine,    // the disc brings none: kept
    Gleich,   // the disc brings the current one: kept
    Älter,    // the disc's ends before the current one: kept
    Unklar,   // several rows or no date on the disc, or no date on the current one: kept
};

struct UpdateBericht {
    QString pfad;                   // "203" or "301": the path taken
    bool neueKalibrierung = false;  // the disc's calibration became current
    KalibrierGrund grund = KalibrierGrund::Keine;
    QDate cdBis, liveBis;           // calibrated-until of the disc's and of the current one
    QString cdSerie;                // the disc's working standard
    bool bänderVonCD = false;       // some of the disc's uncertainty bands were taken
    bool leistungVonCD = false, drehzahlVonCD = false;   // per kind: the disc's (else the live ones kept)
    int bänderLeistung = 0, bänderDrehzahl = 0;   // rows of the bands in the new file
};

// The copy in one transaction on `live` with the new file (built by the
// program's schema) attached, and the check of the committed result. True
// when the new file passed; false after its report: the new file is then not
// to be used (the caller removes it), the live file is unchanged.
bool fnc_CopyTableContent(Datenbank& live, const QString& neuPfad, const UpdateCDInhalt& cd,
                          const std::vector<SchemaSchritt>& schema, const UpdateFortschritt& fortschritt = {},
                          UpdateBericht* bericht = nullptr);
// Test seam: runs inside the transaction after the copy, before the check.
void fnc_UpdateVorPrüfungTest(std::function<void(Datenbank&)> eingriff);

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

// ---- The lock of the working folder ----------------------------------------------
// Every rename and removal of the folder's database files is one step of one
// program at a time: the start's check, put-back and renames, the swap at the
// program's end from before its question whether another program holds the
// file to its last rename, the update's backup while it writes its part, and
// the making and each removal of the update's new file.
// Takes the folder's lock (platform/ordnersperre.h) for such a step, waiting
// for another holder at most a minute (scaled); a wait is said in the log,
// and one longer than a moment (a second, scaled) in a notice without a
// button (OrdnerWarten) that goes as soon as the lock is taken or the wait
// runs out. While it shows the wait lets events through but no user input.
// Raises AppError 70 naming the folder when the wait runs out, 75 when the
// folder cannot be opened. No box is ever shown while it is held: what must
// be said is collected, the lock released, and then it is shown.
OrdnerSperre fnc_DatenbankOrdnerSperren(const QString& ordner);

// Leftovers of an earlier update in the folder that block this one (the
// former live file of an interrupted swap): their names, empty when none.
QStringList fnc_UpdateRestdateien(const QString& ordner);

// Removes a left-over new file with its journal, as one step under the
// folder's lock; false when it cannot (the lock's wait ran out among them).
bool fnc_NeueDateiEntfernen(const QString& ordner);

// The header of a database file (its change counter moves with every written
// transaction), for the check at the swap.
QByteArray fnc_DatenbankStand(const QString& pfad);
// Whether the live file changed after the update read it (gDatenbankUpdateStand).
bool fnc_LiveSeitUpdateGeändert(const QString& livePfad);
