#pragma once
// The rig's measuring streams: the six-round value stream that feeds the
// measuring window's live boxes, and the lever-arm torque sampling of the
// lever-arm calibration. The windows they write into are given as hooks, so
// the routines run (and are tested) without those windows.
#include "devices/aktualitaet.h"
#include "devices/rigprotokoll.h"
#include "platform/errors.h"
#include <QString>
#include <functional>

// ---- Six-round value stream ("6") -------------------------------------------------
struct MesswertAnzeige {
    // The three live boxes, written together once a frame has been taken
    // ("0.00" in the regional format, fnc_MesswertText).
    std::function<void(const QString&)> drehzahl, moment, leistung;
    std::function<void()> frameFertig;        // a frame was taken (its values are in the boxes)
    // The rule whether the values are current (devices/aktualitaet.h): told
    // of the stream's start, of every frame taken or dropped and of a port
    // failure, before the boxes and the hooks hear of it. Optional.
    Aktualität* aktualität = nullptr;
    // Port 1 failed while the stream ran, or port 2 while the ergometer's
    // speed was read (final inspection): the values are no longer current.
    std::function<void()> portAusfall;
    // A frame was dropped as damaged (`anzahl` counts the drops of this
    // stream, those confirmed too late included): the boxes keep the last
    // values taken, which are old now. A frame confirmed too late is told to
    // the rule (aktualität) only: the values were overdue before it came.
    std::function<void(int anzahl)> verworfen;
    // The line went quiet inside a frame begun (its FF FF read) that is not
    // whole: the boxes keep the last values taken, which are old from now
    // until a frame is taken. Told to the rule (aktualität) first.
    std::function<void()> unvollständig;
    // The 18 s watch: (re)started (true) at the stream's start and at every
    // frame taken, so it measures the time since the last one; stopped
    // (false) when the loop ends. Bytes that make no frame never restart it.
    std::function<void(bool an)> wache;
    std::function<void(int zähler, int gesamt)> messSchritte;   // reading counter "2/5"
    std::function<void()> ergometerLesen;     // final inspection: the ergometer's speed
    std::function<void()> schrittSpeichern;   // final inspection: store the step
    std::function<bool()> abbrechen;          // ends the loop when it turns true (the window's cycle rule)
};
// Writes "6", then a short pause. Port 1 must be open.
void fnc_StartMesswertStream();
// Receives frames until gMessZustand rises above 0, the main window closes,
// the rig time-out flag rises or the caller's abbrechen() turns true. Only
// frames the parser takes (whole and within the rig's range, MesswertParser)
// reach the boxes: a frame is taken once the line has been quiet for the
// quiet time after its values (the wait sleeps on the port with that
// deadline) or the next frame's FF FF has followed. A frame begun that is not
// whole when the line has been quiet for that time makes the values old at
// once (a frame that lost a byte: not one period later, when the next frame
// shows the loss). In final-inspection mode
// with port 2 present, every frame taken is one reading: the ergometer's
// speed is read, and after gMessSchritte readings the step is stored. A reading counts only while the values are
// current (aktualität): a speed query that failed on port 2 is none. Returns
// the number of frames taken.
int fnc_ReceiveMesswerte(MesswertAnzeige& anzeige);
// A new cycle begins while the stream runs on (a store, Ausführen): the
// running loop takes its frames only from bytes read from now on (what waits
// in the port and a frame begun are dropped), the values are old until the
// next frame is taken, and the watch starts again.
void fnc_MesswerteNeuBeginnen();
// The quiet time after a frame's values at port 1's settings (fnc_RahmenRuheMs).
int fnc_MesswertRuheMs();
// Port 1 failed (told by the port as it happens, before any message): the
// values of a running stream are no longer current.
void fnc_MesswertePortAusfall();
// Port 2 failed: in the final inspection, where every frame's reading reads
// the ergometer's speed over it, that speed is no longer current.
void fnc_MesswerteErgometerAusfall();
// The shown values are watched while no receive loop runs (the dynamic
// measurement uses port 1 for its own stream): a failure of port 1 in that
// time makes them not current at once, as inside the loop. For the scope of
// the object; the anzeige must outlive it.
class MesswertBeobachtung {
public:
    explicit MesswertBeobachtung(MesswertAnzeige& anzeige);
    ~MesswertBeobachtung();
    MesswertBeobachtung(const MesswertBeobachtung&) = delete;
    MesswertBeobachtung& operator=(const MesswertBeobachtung&) = delete;

private:
    MesswertAnzeige* m_vorher;
};
// Whether an error is a failure of the port itself (it cannot be opened, is
// closed, or its device failed or went away).
bool fnc_IstPortFehler(const AppError& e);
// The live boxes' number text: two decimals with the decimal separator of the
// user's regional format (a comma in German, a point in English and "C"), the
// format in which the verdicts read the boxes back.
QString fnc_MesswertText(double wert);

// ---- Lever-arm torque sampling ("f") ------------------------------------------------
constexpr int kHebelarmAbbruch = 0;     // no complete sample set, or an error
constexpr int kHebelarmFertig = 1;      // complete, within every limit
constexpr int kHebelarmGrenzwert = 2;   // complete, a limit exceeded or no valid side: repeat

struct HebelarmErgebnis {
    int code = kHebelarmAbbruch;
    int proben = 0;               // samples stored
    double mittel = 0, streu = 0;
    HebelarmUrteil urteil;
};
struct HebelarmAnzeige {
    std::function<void(const QString&)> info;          // status label of the calibration window
    std::function<void(const QString&)> statMessenInfo;
    // Fills one side's boxes: measured torque, spread, difference, bar.
    std::function<void(const HebelarmErgebnis&)> seiteFüllen;
};
// Collects gAnzahlStreu samples within 15 s, converts them (gOffsetMittel,
// gNormalVK1, gErdschwereFaktor), judges mean and spread against the side's
// reference and gGrenzwStreubreite, and shows the limit or invalid message.
// Port 1 must be open. An invalid measurement (mean between -20 and 20 N m)
// gives kHebelarmGrenzwert: it is not a result the calibration may keep. A
// set whose spread cannot be formed (fewer than two samples) is reported
// ("Error 13004-") and gives kHebelarmAbbruch: no side is filled and
// gMomentRechts / gMomentLinks keep their values.
HebelarmErgebnis fnc_MeasureHebelarm(HebelarmAnzeige& anzeige);
// Converts the readings in place into torques (gOffsetMittel, gNormalVK1,
// gErdschwereFaktor), writes gMomentRechts / gMomentLinks and returns the
// mean. Errors (no samples) go to the caller.
double fnc_CalcMittelwert(std::vector<double>& werte);
// The spread as the calibration shows it, with the report of an impossible
// spread (fewer than two samples: "Error 13004-" and 0; `ok` then false).
double fnc_CalcStreubreite(const std::vector<double>& werte, double mittel, bool* ok = nullptr);
