#pragma once
// The final inspection's data side, without any window: the protocol header
// per serial number (table EP), the final-inspection recipe choice and its
// last-used mark, the running-in load command for the ergometer, the old
// steps of a protocol and the report buffer.
#include "platform/database.h"
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// ---- Protocol header ----------------------------------------------------------------
// The eleven optional columns, in the order the save builds them.
inline constexpr std::array<const char*, 11> kEPZusatzSpalten = {
    "GeräteableitI", "IsolationsR", "SchutzleiterR", "auf0", "auf50", "auf100", "auf150",
    "auf200", "auf250", "auf300", "Ablassrate"};

// The optional parts: per column whether it is set (its box not empty) and its text.
struct EPZusatz {
    std::array<QString, 11> text;
    bool gesetzt(size_t i) const { return !text[i].isEmpty(); }
};

// The header as the boxes hold it; every value is stored as typed.
struct EPKopf {
    QString serienNr, prüfer, kalibriertBis, prüfdatum, messkopf, kunde, gerätetyp;
    EPZusatz zusatz;
};

// The optional parts from the eleven boxes, in the order of kEPZusatzSpalten:
// µA (GeräteableitI), MOhm (IsolationsR), Ohm (SchutzleiterR), the seven
// levels 0..300, deflation rate.
EPZusatz fnc_BuildEPZusatzSql(const QString& txtµA, const QString& txtMOhm, const QString& txtOhm,
                              const std::array<QString, 7>& stufen, const QString& txtAblass);

// EP_ID of the header of a serial number (compared as names), if any.
std::optional<int32_t> fnc_EPIDZuSerienNr(Datenbank& db, const QString& serienNr);
// Inserts the header (set optional columns only) and returns its EP_ID. One
// transaction; raises AppError.
int32_t fnc_InsertEP(Datenbank& db, const EPKopf& k);
// Overwrites the header of the serial number (all but SerienNr and Messkopf;
// unset optional columns become Null) and tells whether protocol `epID`
// already has stored steps. Raises AppError.
bool fnc_UpdateEP(Datenbank& db, const EPKopf& k, int32_t epID);
// Gerätetyp of the newest header, when it has one (empty and Null do not count).
std::optional<QString> fnc_LetzterGerätetyp(Datenbank& db);

// The calibrated-until text of a test date: the month's full name (month
// names of the regional settings), a blank and the year + 2; nullopt when
// the text is no date.
std::optional<QString> fnc_KalibriertBisText(const QString& prüfdatum);
// Today as the short date text the boxes show.
QString fnc_HeuteText();

// ---- Final-inspection recipes --------------------------------------------------------
struct EPRezeptWahl {
    QStringList namen;                       // every recipe name, in table order
    std::optional<int32_t> rezeptID;         // the preselected recipe, if any
    QString text;                            // its name ("" when none)
};
// The list and its preselection: the only recipe, else the first one marked
// as used last, else none.
EPRezeptWahl fnc_EPRezeptListe(Datenbank& db);
// Whether a recipe name matches the typed text taken as a pattern.
bool fnc_EPRezeptPasst(Datenbank& db, const QString& text);
// RezeptID of the recipe of that exact name (as names compare).
std::optional<int32_t> fnc_EPRezeptIDZuName(Datenbank& db, const QString& name);
// The recipe taken over at the save: sets `rezeptID` and `toleranz` from the
// named recipe and moves the used-last mark to it (one transaction). A name
// that is no recipe changes nothing; a recipe without a class raises AppError
// and changes nothing.
void fnc_SetEPRezept(Datenbank& db, const QString& name, int32_t& rezeptID, QString& toleranz);
// The class text of a recipe ("" when none).
QString fnc_EPRezeptToleranz(Datenbank& db, int32_t rezeptID);

// ---- Running-in load ------------------------------------------------------------------
// The watt text of the running-in load: rounded, no leading zeros, "" for 0.
QString fnc_EinlaufLastText(double watt);
// "W" + three digits + "[13]"; a text of 0 or more than 3 characters gives "W000[13]".
QString fnc_FormatLeistungBefehl(const QString& wattText);

// ---- Steps and report ----------------------------------------------------------------
bool fnc_EPHatMesswerte(Datenbank& db, int32_t protokollID);
void fnc_EPMesswerteLöschen(Datenbank& db, int32_t protokollID);
// Empties EP_Bericht5 and fills it with the report rows of the protocol (one
// transaction). Returns the number of rows.
int fnc_EPBerichtFüllen(Datenbank& db, int32_t protokollID);
