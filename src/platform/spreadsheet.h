#pragma once
// Spreadsheet export: the caller builds a workbook (sheets, cells, widths,
// formats, simple charts), it is written to a new .xlsx file and handed to the
// desktop's spreadsheet program. Numbers are always written with a decimal
// point, whatever the process locale says. Rows and columns count from 0
// (row 0 / column 0 is cell A1).
#include "platform/errors.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct ZellStil {
    bool fett = false;
    QString zahlenformat{};      // e.g. "0.00", "0.0000"; empty: General (dates: the built-in short date)
    // A built-in number format of the file format, which each spreadsheet
    // program shows in its user's regional form (kKurzdatum the short date,
    // kKurzdatumZeit the short date with hours and minutes); kKeinFormat
    // none. A built-in format stands before `zahlenformat`.
    int formatNummer = kKeinFormat;
    static constexpr int kKeinFormat = -1;
    static constexpr int kKurzdatum = 14;
    static constexpr int kKurzdatumZeit = 22;
    bool rahmen = false;         // thin lines on all four edges
    unsigned rahmenFarbe = 0xC0C0C0;   // kAutomatisch: the program's own line colour
    unsigned füllFarbe = kKeineFüllung;   // solid fill (RGB)
    static constexpr unsigned kAutomatisch = 0xFFFFFFFFu;
    static constexpr unsigned kKeineFüllung = 0xFFFFFFFFu;
    bool operator<(const ZellStil& o) const;
};

struct BlattDiagramm {
    enum class Art { Linie, Punkte };
    struct Reihe {
        QString name;
        int ersteZeile = 0, letzteZeile = 0;   // data rows of this sheet
        int kategorieSpalte = 0;               // x values / categories
        int wertSpalte = 1;                    // y values
    };
    Art art = Art::Linie;
    QString titel, xTitel, yTitel;
    std::vector<Reihe> reihen;
    int zeile = 0, spalte = 0;                 // top-left cell of the chart
    QVariant yMin, yMax;                       // value-axis limits; null = automatic
    // Where the category axis crosses the value axis; null: at yMin when
    // that is set (line charts), else automatic.
    QVariant xKreuzung;
    bool legende = true;
};

class Tabellenblatt {
public:
    explicit Tabellenblatt(QString name) : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }

    void schreibeText(int zeile, int spalte, const QString& text, const ZellStil& stil = {});
    void schreibeZahl(int zeile, int spalte, double zahl, const ZellStil& stil = {});
    void schreibeDatum(int zeile, int spalte, const QDateTime& zeit, const ZellStil& stil = {});
    void schreibeDatum(int zeile, int spalte, const QDate& datum, const ZellStil& stil = {});
    // By the value's type: numbers, dates, texts; a null value leaves the cell empty.
    void schreibe(int zeile, int spalte, const QVariant& wert, const ZellStil& stil = {});
    // Thin grey lines around every cell of the range (blank cells included).
    void rahmen(int zeile1, int spalte1, int zeile2, int spalte2, unsigned farbe = 0xC0C0C0);
    void fett(int zeile1, int spalte1, int zeile2, int spalte2);
    // A solid fill of the range (blank cells included).
    void füllen(int zeile1, int spalte1, int zeile2, int spalte2, unsigned farbe);
    // The cell selected when the sheet opens.
    void auswählen(int zeile, int spalte) { m_auswahl = {zeile, spalte}; }
    std::pair<int, int> auswahl() const { return m_auswahl; }
    void spaltenbreite(int ersteSpalte, int letzteSpalte, double breite);
    // Widths fitted to the longest text of each column (an approximation of AutoFit).
    void spaltenbreitenAnpassen();
    void diagramm(const BlattDiagramm& d) { m_diagramme.push_back(d); }
    void aktivieren() { m_aktiv = true; }

    struct Zelle {
        QVariant wert;   // QString, double, QDateTime; null: blank with format
        ZellStil stil;
    };
    const std::map<std::pair<int, int>, Zelle>& zellen() const { return m_zellen; }
    const std::map<int, double>& breiten() const { return m_breiten; }
    const std::vector<BlattDiagramm>& diagramme() const { return m_diagramme; }
    bool aktiv() const { return m_aktiv; }
    // The cell's value (null when empty), for tests and for callers reading back.
    QVariant wert(int zeile, int spalte) const;

private:
    Zelle& zelle(int zeile, int spalte);
    QString m_name;
    std::map<std::pair<int, int>, Zelle> m_zellen;
    std::map<int, double> m_breiten;
    std::vector<BlattDiagramm> m_diagramme;
    bool m_aktiv = false;
    std::pair<int, int> m_auswahl{-1, -1};
};

class Arbeitsmappe {
public:
    // The sheet of that name, added at the end when there is none yet. Names are
    // made valid for the file format (no []:*?/\, at most 31 characters).
    Tabellenblatt& blatt(const QString& name);
    Tabellenblatt* findeBlatt(const QString& name);
    const std::vector<std::unique_ptr<Tabellenblatt>>& blätter() const { return m_blätter; }
    // Writes a new .xlsx file; false with the reason when it cannot: the
    // system's error (AppError::systemCode) where the file cannot be created
    // (a folder that refuses it, a path through a file), else the writer's
    // (AppError::mappenCode). The writer's own words go to the log.
    bool speichern(const QString& pfad, AppError* fehler = nullptr) const;

private:
    std::vector<std::unique_ptr<Tabellenblatt>> m_blätter;
};

// A valid sheet name for the file format.
QString fnc_GültigerBlattname(const QString& name);

// ---- The program's spreadsheet link -----------------------------------------
// The workbook of the last export and the file it goes to. Replaced by every
// fnc_OpenExcelWorkbook; never cleared.
extern std::shared_ptr<Arbeitsmappe> gExcelWorkbook;
extern QString gExcelPfad;

// Starts a new, empty workbook that will be written to `pfad` (a new .xlsx file)
// and keeps it in gExcelWorkbook; the caller builds its sheets.
Arbeitsmappe& fnc_OpenExcelWorkbook(const QString& pfad);
// Writes gExcelWorkbook to its file and opens that file with the desktop's
// spreadsheet program. Shows no message. False when the file could not be
// written, with the reason in fnc_ExcelFehler(); true once it is written,
// whether or not a program took it: fnc_ExcelÖffnenFehler() then says why
// none did (nothing when it opened, or is still coming up). The reasons are
// errors by their kind, for the message tables to describe (fnc_FehlerText).
bool fnc_ExcelAnzeigen();
std::optional<AppError> fnc_ExcelÖffnenFehler();
// Ends the program's use of the spreadsheet program when an export window
// closes. The written file belongs to the spreadsheet program, which runs on
// its own: nothing is asked to quit and no keys are sent to any window. The
// result is -1 ("no spreadsheet instance of ours to reach"), so the close
// rules of the export windows let the close through.
int fnc_ActivateExcel();
std::optional<AppError> fnc_ExcelFehler();

// Writes a workbook to `pfad` and opens it. False with the reason when it
// cannot be written; a written file that no program took is true, with the
// reason in `öffnenFehler` (nothing there when one took it).
bool fnc_ExcelSchreibenUndÖffnen(const Arbeitsmappe& mappe, const QString& pfad, AppError* fehler = nullptr,
                                 std::optional<AppError>* öffnenFehler = nullptr);
// A new file name in the working folder: <basis>_yyyyMMdd_hhmmss.xlsx, with a
// counter when that exists already.
QString fnc_NeuerExcelPfad(const QString& basis);
// Opens a file with the desktop's spreadsheet program (xdg-open); tests install
// their own opener so that nothing is launched. An opener answers nothing
// when a program took the file, else why none did. nullptr restores the default.
void setzeTabellenÖffner(std::function<std::optional<AppError>(const QString& pfad)> öffner);
// The default opener: hands the file to xdg-open, which runs on its own, and
// waits up to `wartenMs` (real time) for its verdict. Nothing when it opened
// the file or is still at it when the wait ends; else the reason by its kind:
// xdg-open's exit code (AppError::öffnerCode, öffnerCode::) when it reported
// that no program opened the file, kNichtGefunden when it is not installed,
// kNichtStartbar when it could not be started; the system's error when the
// folder for its report cannot be made. xdg-open's own words and its code go
// to the log.
std::optional<AppError> fnc_DesktopÖffnen(const QString& pfad, int wartenMs = 2000);
