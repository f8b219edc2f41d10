#pragma once
// Program-wide state: one block of values shared by all windows and modules,
// reached by name. Every value is defined once, as a member of Programmzustand
// with its start value; the names g... below refer to the members of the one
// block gZustand, so fnc_ResetState() cannot miss a value. Every value starts
// as 0, "" or empty; flags hold -1 (true) and 0 (false). Identifiers are 32-bit.
// The open database (gDatenbank) is not part of the block: see below.
#include "kernel/statecodes.h"
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

class Datenbank;

using DynMesswerte = std::array<std::array<double, 2>, 560>;   // 0..559 x (speed, power)
using ChartPunkte = std::array<std::array<QVariant, 560>, 4>;  // label, value, upper, lower x 0..559

struct Programmzustand {
    // ---- Application and user -------------------------------------------------
    int gAppAktiv = 0;             // -1 while the main window is loaded
    // The program's end has begun (the system ends it, the last resort after
    // an error nobody caught, the exit confirmed): no window starts work of
    // its own any more, and the rig gets nothing but a stream's stop and the
    // end's own motor-off. Taken back only when the inspector keeps the
    // program after all (the motor could not be switched off).
    bool gEndeBegonnen = false;
    int gSprache = 0;              // 1 German, 2 English, other: no texts
    QString gPrüfer;               // inspector's name from the login
    QString gProduktName;          // product name (settings position 1)
    QString gFehlerText;           // description of the last caught error
    int32_t gFehlerNr = 0;         // number of the last caught error
    int gInitFehler = 0;           // result of fnc_OpenDatabase at start-up
    int gDatenbankUpdate = 0;      // -1 when the database-file swap is due at exit
    QByteArray gDatenbankUpdateStand;   // header of the live file when the update read it (empty: none)
    int gAntwortBeenden = 0;       // answer to the exit question: 6 yes, 7 no
    int gNächsterSchritt = 0;      // next-step code run by the main window's Activate (kSchritt...)
    int gVomDesktop = 0;           // -1 when a New dialog was opened straight from the main window
    int gRezeptAuswahl = 0;        // -1 when the recipe list chooses the test recipe
    int gEPModus = 0;              // -1 while the final-inspection window is loaded

    // ---- Current selection, protocol and printing -------------------------------
    int32_t gKundenID = 0;
    int32_t gGerätID = 0;
    int32_t gRezeptID = 0;
    int32_t gToleranzID = 0;
    QString gRezeptToleranz;
    QString gMessverfahren;
    int32_t gEPRezeptID = 0;
    int32_t gEP_ID = 0;
    int gMessSchritte = 0;
    int32_t gProtokollID = 0;
    int32_t gVorhandenProtokollID = 0;
    QString gProtokollText;
    int gProtokollWahl = 0;
    int gMesswerteNeuLaden = 0;
    int gDruckAntwort = 0;
    int32_t gBerichtProtokollID = 0;
    QString gBerichtProtokollName;
    QString gPDFOrdner;
    QString gDruckerPDF;
    QString gPreviousPrinter;

    // ---- Working standard and lever-arm calibration -----------------------------
    QString gNormalSerienNr;
    QString gNormal;
    QVariant gKalibriertBis;
    double gOffset = 0, gGain_R = 0, gGain_L = 0;
    double gGrenzwStreubreite = 0;
    int gAnzahlStreu = 0;
    QDate gHebelarmKalDatum;
    QDate gHebelarmKalFällig;

    // ---- Motor and running-in ---------------------------------------------------
    int gDrehrichtung = kDrehrichtungKeine;  // kDrehrichtung...
    int gMotorEin = 0;             // -1 while the rig motor runs
    bool gMotorUnbekannt = false;  // port 1 failed while the motor might turn; until a motor command goes through
    QDateTime gEinlaufStart;       // time the motor was switched on for running-in
    double gEinlaufMin = 0;
    double gEinlaufSek = 0;
    double gEinlzeit2 = 0;         // running-in time mm.ss (settings position 3)
    int gKalEinlaufMin = 0;        // running-in minutes of the lever-arm calibration
    double gEinlW = 0;             // running-in load in W
    int gEinlaufRestMin = 0, gEinlaufRestSek = 0;
    QString gEinlaufAnzeige;
    int gEingelaufen = 0;

    // ---- Device links -----------------------------------------------------------
    int gInterfaceVorhanden = 0;
    int gSecondInterfaceVorhanden = 0;
    int gTimeoutRig = 0;
    int gTimeoutDrehzahl = 0;
    int gTimeoutErgometer = 0;
    int gKommFehler = 0;
    int gCommMeldungAus = 0;

    // ---- Measurement ------------------------------------------------------------
    int gMessenAktiv = 0;
    int gMessZustand = 0;          // kMessZustand...; starts at 0, as every value does
    int gRezeptEnde = 0;
    int32_t gDynFrameCount = 0;
    DynMesswerte gDynMesswerte{};
    ChartPunkte gChartLeistung{};
    ChartPunkte gChartDrehzahl{};
    double gChartMaxLeistung = 0, gChartMinLeistung = 0, gChartMaxDrehzahl = 0, gChartMinDrehzahl = 0;
    int gSkalaBeginn = 0, gSkalaEnde = 0;
    double gSkalaTeilung = 0, gSkalaErgebnis = 0;
    int gSkalaFertig = 0, gSkalaChart = 0;

    // ---- Rig calibration --------------------------------------------------------
    int gStatMessStufe = kStatMessStufeStart;          // kStatMessStufe...
    int gKalibrierSchritt = kKalibrierSchrittKeiner;   // kKalibrierSchritt...
    int gStatMessOK = 0;
    double gErdschwere = 0;
    double gErdschwereFaktor = 0;
    double gGainFaktor = 0;
    double gOffsetDrift = 0, gGainDrift = 0, gGainMittel = 0, gNormalGain = 0, gNormalOffset = 0;
    double gOffsetMittel = 0, gNormalVK1 = 0;
    double gMomentRechts = 0, gMomentLinks = 0;
    double gReferenzLinks = 0, gReferenzRechts = 0;
    int gStatMessenDirekt = 0;
    int gStatMessAuftrag = kStatMessFürMessen;         // whom the open correction serves (kStatMessFür...)

    // ---- Recipes and final inspection -------------------------------------------
    QString gRezNameVorwahl;
    QVariant gRezeptMerk1, gRezeptMerk2;
    int gEPErgebnis = 0;
};

// The one block of program-wide values.
extern Programmzustand gZustand;

// The names the program uses: each refers to its member of gZustand.
inline int& gAppAktiv = gZustand.gAppAktiv;
inline bool& gEndeBegonnen = gZustand.gEndeBegonnen;
inline int& gSprache = gZustand.gSprache;
inline QString& gPrüfer = gZustand.gPrüfer;
inline QString& gProduktName = gZustand.gProduktName;
inline QString& gFehlerText = gZustand.gFehlerText;
inline int32_t& gFehlerNr = gZustand.gFehlerNr;
inline int& gInitFehler = gZustand.gInitFehler;
inline int& gDatenbankUpdate = gZustand.gDatenbankUpdate;
inline QByteArray& gDatenbankUpdateStand = gZustand.gDatenbankUpdateStand;
inline int& gAntwortBeenden = gZustand.gAntwortBeenden;
inline int& gNächsterSchritt = gZustand.gNächsterSchritt;
inline int& gVomDesktop = gZustand.gVomDesktop;
inline int& gRezeptAuswahl = gZustand.gRezeptAuswahl;
inline int& gEPModus = gZustand.gEPModus;

inline int32_t& gKundenID = gZustand.gKundenID;
inline int32_t& gGerätID = gZustand.gGerätID;
inline int32_t& gRezeptID = gZustand.gRezeptID;
inline int32_t& gToleranzID = gZustand.gToleranzID;
inline QString& gRezeptToleranz = gZustand.gRezeptToleranz;
inline QString& gMessverfahren = gZustand.gMessverfahren;
inline int32_t& gEPRezeptID = gZustand.gEPRezeptID;
inline int32_t& gEP_ID = gZustand.gEP_ID;
inline int& gMessSchritte = gZustand.gMessSchritte;
inline int32_t& gProtokollID = gZustand.gProtokollID;
inline int32_t& gVorhandenProtokollID = gZustand.gVorhandenProtokollID;
inline QString& gProtokollText = gZustand.gProtokollText;
inline int& gProtokollWahl = gZustand.gProtokollWahl;
inline int& gMesswerteNeuLaden = gZustand.gMesswerteNeuLaden;
inline int& gDruckAntwort = gZustand.gDruckAntwort;
inline int32_t& gBerichtProtokollID = gZustand.gBerichtProtokollID;
inline QString& gBerichtProtokollName = gZustand.gBerichtProtokollName;
inline QString& gPDFOrdner = gZustand.gPDFOrdner;
inline QString& gDruckerPDF = gZustand.gDruckerPDF;
inline QString& gPreviousPrinter = gZustand.gPreviousPrinter;

inline QString& gNormalSerienNr = gZustand.gNormalSerienNr;
inline QString& gNormal = gZustand.gNormal;
inline QVariant& gKalibriertBis = gZustand.gKalibriertBis;
inline double& gOffset = gZustand.gOffset;
inline double& gGain_R = gZustand.gGain_R;
inline double& gGain_L = gZustand.gGain_L;
inline double& gGrenzwStreubreite = gZustand.gGrenzwStreubreite;
inline int& gAnzahlStreu = gZustand.gAnzahlStreu;
inline QDate& gHebelarmKalDatum = gZustand.gHebelarmKalDatum;
inline QDate& gHebelarmKalFällig = gZustand.gHebelarmKalFällig;

inline int& gDrehrichtung = gZustand.gDrehrichtung;
inline int& gMotorEin = gZustand.gMotorEin;
inline bool& gMotorUnbekannt = gZustand.gMotorUnbekannt;
inline QDateTime& gEinlaufStart = gZustand.gEinlaufStart;
inline double& gEinlaufMin = gZustand.gEinlaufMin;
inline double& gEinlaufSek = gZustand.gEinlaufSek;
inline double& gEinlzeit2 = gZustand.gEinlzeit2;
inline int& gKalEinlaufMin = gZustand.gKalEinlaufMin;
inline double& gEinlW = gZustand.gEinlW;
inline int& gEinlaufRestMin = gZustand.gEinlaufRestMin;
inline int& gEinlaufRestSek = gZustand.gEinlaufRestSek;
inline QString& gEinlaufAnzeige = gZustand.gEinlaufAnzeige;
inline int& gEingelaufen = gZustand.gEingelaufen;

inline int& gInterfaceVorhanden = gZustand.gInterfaceVorhanden;
inline int& gSecondInterfaceVorhanden = gZustand.gSecondInterfaceVorhanden;
inline int& gTimeoutRig = gZustand.gTimeoutRig;
inline int& gTimeoutDrehzahl = gZustand.gTimeoutDrehzahl;
inline int& gTimeoutErgometer = gZustand.gTimeoutErgometer;
inline int& gKommFehler = gZustand.gKommFehler;
inline int& gCommMeldungAus = gZustand.gCommMeldungAus;

inline int& gMessenAktiv = gZustand.gMessenAktiv;
inline int& gMessZustand = gZustand.gMessZustand;
inline int& gRezeptEnde = gZustand.gRezeptEnde;
inline int32_t& gDynFrameCount = gZustand.gDynFrameCount;
inline DynMesswerte& gDynMesswerte = gZustand.gDynMesswerte;
inline ChartPunkte& gChartLeistung = gZustand.gChartLeistung;
inline ChartPunkte& gChartDrehzahl = gZustand.gChartDrehzahl;
inline double& gChartMaxLeistung = gZustand.gChartMaxLeistung;
inline double& gChartMinLeistung = gZustand.gChartMinLeistung;
inline double& gChartMaxDrehzahl = gZustand.gChartMaxDrehzahl;
inline double& gChartMinDrehzahl = gZustand.gChartMinDrehzahl;
inline int& gSkalaBeginn = gZustand.gSkalaBeginn;
inline int& gSkalaEnde = gZustand.gSkalaEnde;
inline double& gSkalaTeilung = gZustand.gSkalaTeilung;
inline double& gSkalaErgebnis = gZustand.gSkalaErgebnis;
inline int& gSkalaFertig = gZustand.gSkalaFertig;
inline int& gSkalaChart = gZustand.gSkalaChart;

inline int& gStatMessStufe = gZustand.gStatMessStufe;
inline int& gKalibrierSchritt = gZustand.gKalibrierSchritt;
inline int& gStatMessOK = gZustand.gStatMessOK;
inline double& gErdschwere = gZustand.gErdschwere;
inline double& gErdschwereFaktor = gZustand.gErdschwereFaktor;
inline double& gGainFaktor = gZustand.gGainFaktor;
inline double& gOffsetDrift = gZustand.gOffsetDrift;
inline double& gGainDrift = gZustand.gGainDrift;
inline double& gGainMittel = gZustand.gGainMittel;
inline double& gNormalGain = gZustand.gNormalGain;
inline double& gNormalOffset = gZustand.gNormalOffset;
inline double& gOffsetMittel = gZustand.gOffsetMittel;
inline double& gNormalVK1 = gZustand.gNormalVK1;
inline double& gMomentRechts = gZustand.gMomentRechts;
inline double& gMomentLinks = gZustand.gMomentLinks;
inline double& gReferenzLinks = gZustand.gReferenzLinks;
inline double& gReferenzRechts = gZustand.gReferenzRechts;
inline int& gStatMessenDirekt = gZustand.gStatMessenDirekt;
inline int& gStatMessAuftrag = gZustand.gStatMessAuftrag;

inline QString& gRezNameVorwahl = gZustand.gRezNameVorwahl;
inline QVariant& gRezeptMerk1 = gZustand.gRezeptMerk1;
inline QVariant& gRezeptMerk2 = gZustand.gRezeptMerk2;
inline int& gEPErgebnis = gZustand.gEPErgebnis;

// ---- The open database ------------------------------------------------------------
// The live database while it is open, else null. The database connection owns
// it (it opens, closes and swaps the file) and keeps this pointer in step;
// nothing else writes it.
extern Datenbank* gDatenbank;

// Puts every value of gZustand back to its start value (tests use it between
// cases). gDatenbank is left as it is: an open database stays open and
// reachable, for its owner to close; the reset neither drops the last
// pointer to it nor leaves a pointer to one that is gone.
void fnc_ResetState();
