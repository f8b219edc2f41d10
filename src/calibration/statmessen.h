#pragma once
// The static zero-point and gain correction of the rig's torque channel: the
// arithmetic of the two sample streams ("f" zero point, "t" gain), the drift
// bars and the tolerance, the two correction frames ("p", "w"), and the stage
// procedures the correction window runs. Nothing here touches a window: what
// the procedures show goes through the hooks of statMessAnzeige(), which the
// correction window connects.
#include "devices/rigprotokoll.h"
#include "platform/database.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// ---- Counting and averaging -----------------------------------------------------------
constexpr int kProbenÜbergangen = 150;   // frames passed over before the average
constexpr int kProbenGemittelt = 25;     // frames averaged
constexpr int kStatMessTimeoutMs = 15000;   // the whole measurement (unscaled)

// Counts the frames of one measurement: 1 to 150 are passed over, the values
// of 151 to 175 summed; with frame 175 the mean is ready.
class Probenmittel {
public:
    // Takes the value of one counted frame; true when it completed the mean.
    bool zähle(double wert);
    int gezählt() const { return m_gezählt; }
    // Frames used for the mean so far (0 to 25): the status line shows it.
    int benutzt() const;
    bool fertig() const { return m_gezählt >= kProbenÜbergangen + kProbenGemittelt; }
    double mittel() const { return m_summe / kProbenGemittelt; }

private:
    int m_gezählt = 0;
    double m_summe = 0;
};

// ---- Drifts --------------------------------------------------------------------------
// Offset drift in N m: (mean - Z) / 50 * S.
double fnc_OffsetDriftNm(double offsetMittel, double normalOffset, double vk1);
struct GainDrift {
    double referenz = 0;   // G / 50 * S
    double gemessen = 0;   // (gain mean - zero mean) / 50 * S
    double differenz() const { return gemessen - referenz; }
};
GainDrift fnc_GainDrift(double gainMittel, double offsetMittel, double normalGain, double vk1);
// The tolerance: both drifts within 300 mN m (300 itself passes).
constexpr double kDriftToleranzMilliNm = 300;
bool fnc_DriftInToleranz(double offsetDriftMilliNm, double gainDriftMilliNm);

// ---- Bars on the -300..300 mN m scale (window units, 12 per mN m) ----------------------
constexpr int kSkalaNull = 3720;   // the zero mark
constexpr int kEinheitenJeMilliNm = 12;
struct DriftBalken {
    int links = kSkalaNull;
    int breite = 0;
    bool rot = false;   // the bar turns red; below the limit it keeps its colour
};
// The widest bar: far beyond any frame, which clips it, so the bar looks as
// its width says; it only keeps a drift the rig's readings allow (some 2e8
// mN m, 2.6e9 units) from overflowing an int.
constexpr int kBalkenMax = 100000000;
// Width |floor(12 * D)| (at most kBalkenMax), from the zero mark to the right
// for D >= 0, ending at it for D < 0; red from |D| >= rotAb.
DriftBalken fnc_DriftBalken(double driftMilliNm, double rotAb = 150);

// ---- Correction frames -----------------------------------------------------------------
// "p" and the zero in tenths of a sample, three bytes, most significant first
// (the mean rounded to one decimal, halves to even).
QByteArray fnc_NullpunktFrame(double offsetMittel);
// "w" and the scale factor times 10000 (halves to even), two bytes; nullopt
// when the two bytes cannot carry it (0 or below, or above 65535): a scale of
// 0 would switch the channel off.
std::optional<QByteArray> fnc_SkalaFrame(double vk1);

// ---- The working standard ---------------------------------------------------------------
// What the correction can take of the standard's calibration (an update disc
// bringing other numbers is refused):
// - Z (Offset) is compared with the zero mean, which like every sample of the
//   "f" stream lies in 0 .. kProbeMax (three bytes in tenths); the "p" frame
//   sends it back in the same three bytes. A Z outside can never be read, and
//   every correction would end out of tolerance.
// - G (Gain_R, Gain_L) is compared with a gain mean less a zero mean, the
//   difference of two such samples: -kProbeMax .. kProbeMax.
// - S (VK1_R, VK1_L) goes out in the "w" frame times 10000 in two bytes,
//   0.0001 .. 6.5535 (0 would switch the channel off).
// With these the drifts (difference / 50 * S) stay below 2.2e5 N m.
constexpr double kNormalOffsetMin = 0;
constexpr double kNormalOffsetMax = kProbeMax;
constexpr double kNormalGainMin = -kProbeMax;
constexpr double kNormalGainMax = kProbeMax;
constexpr double kNormalVK1Min = 0.0001;
constexpr double kNormalVK1Max = 6.5535;
struct Normalwerte {
    double offset = 0, gain = 0, vk1 = 0;
};
// Positions 6 to 10 of the last row of Normalkalibrierdaten: Z, and G and S of
// the direction (1 right: Gain_R / VK1_R, any other: Gain_L / VK1_L). Raises
// AppError when the table has no row, a read column is Null, or the scale
// factor cannot go out in the "w" frame.
Normalwerte fnc_NormalwerteLesen(Datenbank& db, int drehrichtung);

// ---- Stage procedures (port 1, under the rig lock) ----------------------------------------
struct StatMessAnzeige {
    std::function<void(const QString&)> info;                  // laInfo
    std::function<void(double nm)> offset;                     // txtOffset2, lblOffsetDiff, bar
    std::function<void(const GainDrift&)> gain;                // txtGain1/2, lblGainDiff, bar
    std::function<void()> vorbereitungZeigen;                  // the instruction dialog
    std::function<void()> toleranzZeigen;                      // the end dialog with the tolerance text
    std::function<void()> fertig;                              // notice on, laInfo empty, Weiter on
    std::function<void()> abgebrochen;                         // Weiter off, focus on Cancel
    std::function<bool()> abbruchGewünscht;                    // a close request during a measurement
};
StatMessAnzeige& statMessAnzeige();

// Stops the running-in countdown and the motor; unless gMessZustand is 5 shows
// the instruction dialog. A stop the rig did not confirm sets gMessZustand 5:
// no zero is measured while the shaft may still turn.
void fnc_PrepareStatMessen();
// Offset, then gain, then the tolerance test (only when both succeeded).
void fnc_RunStatMessen();
// Sends the corrections and enables the way on, or reports the abort.
void fnc_FinishStatMessen();
// One sample measurement with the tag's stream; -1 success, 0 failure.
int fnc_MeasureOffsetGain(uint8_t tag);
// The "p" and "w" frames; false when nothing could go out.
bool fnc_SendKorrekturwerte();

// ---- The stage machine --------------------------------------------------------------------
// What one activation of the correction window does, decided before the work:
// the new stage and the work of the first half.
enum class StatMessArbeit { Keine, Vorbereiten, Messen };
struct StatMessPlan {
    int stufe;
    StatMessArbeit arbeit;
};
// `beschäftigt`: a wait of this window runs (the activation is a hand-back
// during it): nothing at all happens.
StatMessPlan fnc_StatMessPlan(int stufe, bool beschäftigt);
// And after the work: cancel when gMessZustand is 5, else the finish at stage 3.
enum class StatMessDanach { Nichts, Abbrechen, Abschliessen };
StatMessDanach fnc_StatMessDanach(int stufe, int messZustand);
