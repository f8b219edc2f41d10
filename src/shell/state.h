#pragma once
// Program-wide state: one block of values shared by all windows and modules,
// reached by name. Every value starts as 0, "" or empty; flags hold -1 (true)
// and 0 (false). Identifiers are 32-bit.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

class Datenbank;

// ---- Application and user -------------------------------------------------
extern int gAppAktiv;            // -1 while the main window is loaded
extern int gSprache;             // 1 German, 2 English, other: no texts
extern QString gPrüfer;          // inspector's name from the login
extern QString gProduktName;     // product name (settings position 1)
extern QString gFehlerText;      // description of the last caught error
extern int32_t gFehlerNr;        // number of the last caught error
extern int gInitFehler;          // result of fnc_OpenDatabase at start-up
extern int gDatenbankUpdate;     // -1 when the database-file swap is due at exit
extern int gAntwortBeenden;      // answer to the exit question: 6 yes, 7 no
extern int gNächsterSchritt;     // next-step code run by the main window's Activate
extern int gVomDesktop;          // -1 when a New dialog was opened straight from the main window
extern int gRezeptAuswahl;       // -1 when the recipe list chooses the test recipe
extern int gEPModus;             // -1 while the final-inspection window is loaded

// ---- Objects ----------------------------------------------------------------
extern Datenbank* gDatenbank;    // the open live database (null when closed)

// ---- Current selection, protocol and printing -------------------------------
extern int32_t gKundenID;
extern int32_t gGerätID;
extern int32_t gRezeptID;
extern int32_t gToleranzID;
extern QString gRezeptToleranz;
extern QString gMessverfahren;
extern int32_t gEPRezeptID;
extern int32_t gEP_ID;
extern int gMessSchritte;
extern int32_t gProtokollID;
extern int32_t gVorhandenProtokollID;
extern QString gProtokollText;
extern int gProtokollWahl;
extern int gMesswerteNeuLaden;
extern int gDruckAntwort;
extern int32_t gBerichtProtokollID;
extern QString gBerichtProtokollName;
extern QString gPDFOrdner;
extern QString gDruckerPDF;
extern QString gPreviousPrinter;

// ---- Working standard and lever-arm calibration -----------------------------
extern QString gNormalSerienNr;
extern QString gNormal;
extern QVariant gKalibriertBis;
extern double gOffset, gGain_R, gGain_L;
extern double gGrenzwStreubreite;
extern int gAnzahlStreu;
extern QDate gHebelarmKalDatum;
extern QDate gHebelarmKalFällig;

// ---- Motor and running-in ---------------------------------------------------
extern int gDrehrichtung;        // 0 none, 1 right, 2 left
extern int gMotorEin;            // -1 while the rig motor runs
extern QDateTime gEinlaufStart;  // time the motor was switched on for running-in
extern double gEinlaufMin;
extern double gEinlaufSek;
extern double gEinlzeit2;        // running-in time mm.ss (settings position 3)
extern int gKalEinlaufMin;       // running-in minutes of the lever-arm calibration
extern double gEinlW;            // running-in load in W
extern int gEinlaufRestMin, gEinlaufRestSek;
extern QString gEinlaufAnzeige;
extern int gEingelaufen;

// ---- Device links -----------------------------------------------------------
extern int gInterfaceVorhanden;
extern int gSecondInterfaceVorhanden;
extern int gTimeoutRig;
extern int gTimeoutDrehzahl;
extern int gTimeoutErgometer;
extern int gKommFehler;
extern int gCommMeldungAus;

// ---- Measurement ------------------------------------------------------------
extern int gMessenAktiv;
extern int gMessZustand;
extern int gRezeptEnde;
extern int32_t gDynFrameCount;
extern std::array<std::array<double, 2>, 560> gDynMesswerte;
extern std::array<std::array<QVariant, 560>, 4> gChartLeistung;
extern std::array<std::array<QVariant, 560>, 4> gChartDrehzahl;
extern double gChartMaxLeistung, gChartMinLeistung, gChartMaxDrehzahl, gChartMinDrehzahl;
extern int gSkalaBeginn, gSkalaEnde;
extern double gSkalaTeilung, gSkalaErgebnis;
extern int gSkalaFertig, gSkalaChart;

// ---- Rig calibration --------------------------------------------------------
extern int gStatMessStufe;
extern int gKalibrierSchritt;
extern int gStatMessOK;
extern double gErdschwere;
extern double gErdschwereFaktor;
extern double gGainFaktor;
extern double gOffsetDrift, gGainDrift, gGainMittel, gNormalGain, gNormalOffset;
extern double gOffsetMittel, gNormalVK1;
extern double gMomentRechts, gMomentLinks;
extern double gReferenzLinks, gReferenzRechts;
extern int gStatMessenDirekt;

// ---- Recipes and final inspection -------------------------------------------
extern QString gRezNameVorwahl;
extern QVariant gRezeptMerk1, gRezeptMerk2;
extern int gEPErgebnis;

// Next-step codes run by the main window's Activate.
constexpr int kSchrittKeiner = 0;
constexpr int kSchrittGerät = 2;
constexpr int kSchrittRezept = 3;
constexpr int kSchrittStatMessen = 4;
constexpr int kSchrittMessen = 5;
constexpr int kSchrittBericht = 6;

// Motor directions.
constexpr int kDrehrichtungKeine = 0;
constexpr int kDrehrichtungRechts = 1;
constexpr int kDrehrichtungLinks = 2;

// Flags.
constexpr int kWahr = -1;
constexpr int kFalsch = 0;

// Puts every value back to its start value (tests use it between cases).
void fnc_ResetState();
