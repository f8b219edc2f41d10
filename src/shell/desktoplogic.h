#pragma once
// The main window's decisions that need no window: the lever-arm due date and
// its bar, the next-step dispatcher, the test-start decision, the reply of the
// rig's serial-number query, and the load of the working standard and the last
// lever-arm calibration into the program-wide state.
#include "platform/errors.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Datenbank;

// ---- Lever-arm calibration due date --------------------------------------------
// The next lever-arm calibration is due six calendar months after the last one
// (a month end stays within its month: 31 Aug -> 28/29 Feb). The bar shows the
// share of that period that has passed, 0 to 100: passed and period are whole
// days (rounded to the nearest, halves to even), passed is held between 0 and
// the period. Overdue: today is after the due date.
struct HebelarmStand {
    QDate fällig;
    int periode = 0;      // days from the calibration to the due date
    int vergangen = 0;    // days from the calibration to today, 0..periode
    float wert = 0;       // bar value 0..100
    bool überfällig = false;
};
HebelarmStand fnc_HebelarmStand(const QDate& kalibriert, const QDate& heute);

// ---- Next-step dispatcher --------------------------------------------------------
enum class DesktopSchritt { Keiner, Gerät, Rezept, StatMessen, Messen, Bericht };
// Takes the code (2 device command, 3 recipe choice, 4 static correction,
// 5 test start, 6 report window; anything else: nothing) and sets it to 0
// before the step runs, so each code runs once.
DesktopSchritt fnc_NächsterSchrittNehmen(int& code);

// ---- Test start -------------------------------------------------------------------
enum class TestStartWeg {
    Abbrechen,      // the inspector declined to start without running-in
    Drehrichtung,   // no direction chosen: warn and open the direction dialog
    StatMessen,     // go on with the static correction
};
struct TestStartEntscheidung {
    bool frage = false;     // ask "not run in yet, start anyway?"
    bool warnung = false;   // show "choose a direction first"
    TestStartWeg weg = TestStartWeg::StatMessen;
};
// eingelaufen: gEingelaufen; drehrichtung: gDrehrichtung; sprache: gSprache;
// antwort: the answer to the question when it is asked (mb::Yes / mb::No).
// The question is asked only for German and English; otherwise it counts as
// Yes. A test never starts without a direction, run in or not.
TestStartEntscheidung fnc_TestStartEntscheiden(int eingelaufen, int drehrichtung, int sprache, int antwort);

// ---- Serial-number query of the rig ------------------------------------------------
// The reply to "N": every byte one character in arrival order (Latin-1);
// line ends, NULs and blanks around the number are dropped.
QString fnc_SeriennummerAusAntwort(const QByteArray& antwort);

// ---- Load steps ------------------------------------------------------------------------
// Runs the steps in order. A step that fails with 3265 (item not found, e.g. a
// column position the table does not have) is skipped and the next one runs;
// any other error ends the run and is returned.
std::optional<AppError> fnc_SchritteAusführen(const std::vector<std::function<void()>>& schritte);

// The newest row (highest id) of Normalkalibrierdaten into gNormalSerienNr,
// gNormal, gKalibriertBis, gOffset, gGain_R, gGain_L, gGrenzwStreubreite and
// gAnzahlStreu, by position (1, 2, 4, 6, 7, 8, 12, 13); each position is its
// own step (a missing column keeps its value). With `serienNr` set, only rows
// of that serial number count and position 1 is not read. Returns false when
// there is no such row (nothing is changed). Other errors are raised.
bool fnc_NormalkalibrierdatenLaden(Datenbank& db, const std::optional<QString>& serienNr = std::nullopt);
// The working standard of the final inspection's main window: the first row
// of Normalkalibrierdaten into gNormalSerienNr, gNormal and gKalibriertBis,
// read by column name (SerienNr, Normal, kalibriertBis), so that a table with
// or without the key column in front gives the same standard. Nothing else is
// read. False when the table has no row (nothing is changed).
bool fnc_NormalkalibrierdatenLadenEP(Datenbank& db);
// The date (position 2) of the newest row of Hebelarmkalibrierung into
// gHebelarmKalDatum and the due date into gHebelarmKalFällig. Returns false
// when the table has no row. A Null or a value that is not a date raises 13.
bool fnc_HebelarmkalibrierungLaden(Datenbank& db);
// gKalibriertBis as the main window shows it (short date, or the text as stored).
QString fnc_KalibriertBisText();
