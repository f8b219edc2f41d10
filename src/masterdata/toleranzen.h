#pragma once
// Tolerance specifications: the table's rows, the list texts, and the entry
// rules for the three numbers (reading with comma or point, rounding to one
// decimal on the decimal digits, the half steps from the threshold up).
#include "platform/database.h"
#include <optional>
#include <vector>

// The largest percent, minimum in W and speed deviation in 1/min the
// tolerance window takes (all from 0) and an update disc may bring. The
// measuring window and the reports read the speed deviation as a 16-bit whole
// number (halves to even): of the values with one decimal, 32767,4 is the
// largest they can read.
constexpr double kToleranzProzentMax = 20;
constexpr double kToleranzWattMax = 20;
constexpr double kToleranzGrenzAbwMax = 32767.4;

struct Toleranz {
    int32_t id = 0;
    QString bezeichnung;
    double prozent = 0, watt = 0, grenzAbw = 0;
    QString gKlasse, messverfahren;
};

struct ToleranzEintrag {
    int32_t id = 0;
    QString text;   // name, three blanks, "(5% ; 3W ; 2 1/min)" or "... rpm)"
};

// The device-class texts of a language (1 German, 2 English); empty otherwise.
QString fnc_KlasseMedizin(int sprache);     // "Medizinische Geräte" / "Medical Devices"
QString fnc_KlasseStationär(int sprache);   // "Stationäre Trainingsgeräte" / "Stationary Devices"

std::vector<ToleranzEintrag> fnc_ToleranzListe(Datenbank& db, int sprache);   // ascending by name
std::optional<Toleranz> fnc_ToleranzLesen(Datenbank& db, int32_t id);
bool fnc_ToleranzNameVorhanden(Datenbank& db, const QString& name);
int32_t fnc_ToleranzEinfügen(Datenbank& db, const Toleranz& t);
void fnc_ToleranzÄndern(Datenbank& db, int32_t id, const Toleranz& t);
// How many recipes (normal and final inspection) refer to the tolerance;
// recipe tables that do not exist count as none.
int fnc_ToleranzVerwendungen(Datenbank& db, int32_t id);
void fnc_ToleranzLöschen(Datenbank& db, int32_t id);

// ---- Numbers of the entry fields -------------------------------------------------
// Reads a typed number with a comma or a point as decimal separator (blanks
// around it allowed). Nothing else is a number.
bool fnc_LeseToleranzZahl(const QString& text, double& wert);
// The same, rounded to tenths on the decimal digits, halves to the even tenth
// (5,25 -> 52, 5,35 -> 54, 0,05 -> 0). Result in tenths.
bool fnc_ZehntelGerundet(const QString& text, long long& zehntel);
// A number as the boxes show it: a whole value without decimals, otherwise
// with a decimal comma and the decimals it has.
QString fnc_ToleranzZahlText(double wert);
// The text after leaving a value box: rounded to tenths, then, from the
// threshold up, snapped to whole and half values written "n,0"/"n,5". A
// threshold of 0 or less means no snapping (the speed box). Raises AppError 13
// when the text is no number.
QString fnc_ToleranzRunden(const QString& text, int schwelle);
