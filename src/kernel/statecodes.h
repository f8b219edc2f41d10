#pragma once
// Named values of the numbered program-wide state (kernel/state.h): flags,
// next-step codes, motor directions, the measuring states, the stages of the
// static correction and the steps of the lever-arm calibration.

// Flags hold -1 for true and 0 for false.
constexpr int kWahr = -1;
constexpr int kFalsch = 0;

// Next-step codes (gNächsterSchritt), run and reset by the main window's Activate.
constexpr int kSchrittKeiner = 0;
constexpr int kSchrittGerät = 2;        // the device command
constexpr int kSchrittRezept = 3;       // the recipe choice
constexpr int kSchrittStatMessen = 4;   // the static-correction window
constexpr int kSchrittMessen = 5;       // the test start
constexpr int kSchrittBericht = 6;      // the report window

// Motor directions (gDrehrichtung).
constexpr int kDrehrichtungKeine = 0;
constexpr int kDrehrichtungRechts = 1;   // the motor command carries the sign "-"
constexpr int kDrehrichtungLinks = 2;

// Measuring states (gMessZustand).
constexpr int kMessZustandMessen = 0;         // measure the current step; a running receive loop goes on
constexpr int kMessZustandSpeichern = 1;      // store the current step
constexpr int kMessZustandFreieEingabe = 2;   // leave the running cycle for free input
constexpr int kMessZustandDynMessung = 3;     // leave the running cycle for the dynamic measurement
constexpr int kMessZustandBeenden = 4;        // end of measuring: motor to speed 0
constexpr int kMessZustandFehler = 5;         // error or abort (also a cancelled static correction)
constexpr int kMessZustandBereit = 6;         // idle: a measuring cycle does nothing
constexpr int kMessZustandNeuGeladen = 8;     // idle, the measuring window loaded after an end or error
constexpr int kMessZustandStart = 10;         // start prompt of the step notice

// Stages of the static correction (gStatMessStufe).
constexpr int kStatMessStufeStart = 0;         // not started; every opener sets it
constexpr int kStatMessStufeVorbereitung = 1;  // motor being stopped, instruction dialog open
constexpr int kStatMessStufeBereit = 2;        // instruction confirmed
constexpr int kStatMessStufeGemessen = 3;      // offset and gain measured; the finish runs

// Whom a static correction serves, recorded when its window loads
// (gStatMessAuftrag): the test that follows it, or the lever-arm calibration.
constexpr int kStatMessFürMessen = 1;
constexpr int kStatMessFürKalibrierung = 2;

// Steps of the lever-arm calibration (gKalibrierSchritt).
constexpr int kKalibrierSchrittKeiner = 0;        // no lever-arm calibration in progress
constexpr int kKalibrierSchrittGewählt = 1;       // chosen, not running
constexpr int kKalibrierSchrittBereit = 2;        // window loaded, start offered
constexpr int kKalibrierSchrittEinlaufen = 3;     // motor on, running-in
constexpr int kKalibrierSchrittNullpunkt = 4;     // running-in over, static correction
constexpr int kKalibrierSchrittMontage = 5;       // mount the lever arm and enter g
constexpr int kKalibrierSchrittBetriebsart = 6;   // query the rig's operating mode
constexpr int kKalibrierSchrittErsteSeite = 7;    // rig in lever-arm mode, first side
constexpr int kKalibrierSchrittZweiteSeite = 8;   // one side accepted, the other to measure
constexpr int kKalibrierSchrittFertig = 9;        // both sides accepted, record stored
constexpr int kKalibrierSchrittAbgebrochen = 10;  // cancelled
