#pragma once
// Moving the simulated rig from outside while it runs: one command per line,
// from standard input or from the FIFO DIR/control beside the links.
//
//   arm left | right | off     mount the lever arm on a side, move it, remove it
//   g <m/s²>                   local gravity: the arm puts reference × g ÷ 9.8108 on the shaft
//   torque <N m>               the arm's reference torque (default 98.1)
//   mode <n>                   the answer to "#" (7 = lever-arm mode)
//   zero-drift <units>         drift of the zero samples, sample units
//   gain-drift <units>         drift of the gain samples, sample units
//   auto on | off              the arm follows a lever-arm calibration by itself
//   load <W>                   the ergometer's brake load, as its "W" command sets it
//   power-factor <f>           the brake's error: the rig measures load × f
//   ergo-offset <1/min>        what the ergometer's display shows beyond the true speed
//   display                    the speed the ergometer's display shows now (to type in)
//   six-rounds on | off        the "6" stream sends one frame per six rounds of the shaft, as the
//                              controller does (on, the default), or one a second whatever the speed (off)
//   stream-tail <bytes>        bytes of a further frame still sent after "-" (0 to 9)
//   stream-drop <k> [rate] [n]     byte k (0 to 8) left out of frames of the "6" and "c" streams:
//                                  a share `rate` of the frames (default 1, every frame), n of them (default: no end)
//   stream-corrupt <k> [rate] [n]  byte k of such frames changed (XOR 5A)
//   stream-pause <frames> <ms>     each stream falls silent after that many frames, for ms
//   stream-gap <frames> <ms>       the frame after that many of each stream comes ms late
//   restart <ms>                   the rig goes away (as when this program ends) and comes back after ms on the same links
//   stream-faults off              every frame whole again, no silence, no late frame
//
// With auto on, the arm is mounted on the left once the correction frames
// ("p", "w") have arrived, moved to the right after the first lever-arm
// stream ("f") that follows, and removed after the second; a motor start in
// between (a test instead of a calibration) removes it too.
#include "rigsim.h"
#include <QString>

class RigSimSteuerung {
public:
    static constexpr double kNormG = 9.8108;

    explicit RigSimSteuerung(RigSimulator& sim);
    // Runs one command line; the answer begins with "ok" or "error:".
    QString befehl(const QString& zeile);
    // The simulator's event texts (setEventCallback) drive the automatic arm.
    void ereignis(const QString& text);
    void setAutomatik(bool an);
    bool automatik() const { return m_auto; }
    void setErdschwere(double g);
    // The torque the arm puts on the shaft now (N m, positive).
    double armMoment() const { return m_referenz * m_g / kNormG; }

private:
    void arm(RigSimulator::Hebelarm seite);
    RigSimulator& m_sim;
    RigSimulator::Hebelarm m_seite = RigSimulator::Hebelarm::None;
    double m_referenz = 98.1;
    double m_g = kNormG;
    bool m_auto = false;
    int m_phase = 0;   // 0 waiting for the correction, 1 left, 2 right
};
