#pragma once
// The dynamic measurement: the rig's "c" stream drawn live as speed and power.
//  - Frames: FF FE, speed word, torque word (big-endian, tenths of 1/min and
//    N m). A frame counts only when its payload is followed at once by the
//    FF FE of the next frame and its values lie in the rig's ranges; the last
//    frame of a stream is never stored.
//  - The rolling buffer gDynMesswerte holds the last 560 points; the charts
//    are redrawn every 20 points, and once full the buffer scrolls by 20.
//  - The receive loop sleeps until bytes or events come (no busy polling) and
//    ends when gMessZustand is 0 (the chart window ended it), when it is 4
//    (the measuring window closed or Beenden: the measurement is over, and
//    the chart window's closing then leaves 4), or when the main window has
//    gone (gAppAktiv 0).
#include <cstdint>
#include <functional>

// One byte at a time. feed() returns true when the byte completed a frame
// (the point is in speed()/power()). A frame is taken only when it is whole
// (its payload followed at once by FF FE) and its speed and torque lie within
// the rig's ranges (kRigDrehzahlMax, kRigMomentMax); a frame that begins and
// fails (no FF after the payload, FF without FE, a value out of range) is
// dropped and counted in gDynFrameCount; nothing is told for it.
class DynParser {
public:
    bool feed(uint8_t b);
    double speed() const { return m_punktSpeed; }   // of the frame completed last
    double power() const { return m_punktPower; }
    bool imFrame() const { return m_zustand == Zustand::Frame; }

private:
    void zählen();
    void verwerfen();
    enum class Zustand { Suche, ErwarteFE, Frame };
    Zustand m_zustand = Zustand::Suche;
    int m_zähler = 0;
    double m_hoch = 0;   // high byte of the word being read, times 256
    double m_speed = 0, m_power = 0;
    bool m_imBereich = true;
    double m_punktSpeed = 0, m_punktPower = 0;
};

// The write position into gDynMesswerte and the redraws: store() writes one
// point, calls `plot` after every 20th point, and scrolls the full buffer.
class DynPuffer {
public:
    // `plot` is told how many points from the buffer's front hold values of
    // this run (the rest not yet written, or the newest points of before a
    // scroll standing a second time at the end).
    explicit DynPuffer(std::function<void(int gemessen)> plot) : m_plot(std::move(plot)) {}
    void store(double speed, double power);
    int position() const { return m_p; }

private:
    std::function<void(int)> m_plot;
    int m_p = 0;
};

// Feeds a run of bytes to a parser and a buffer (a test's and a benchmark's
// entry; the receive loop feeds byte by byte between events).
void fnc_DynBytesVerarbeiten(DynParser& parser, DynPuffer& puffer, const uint8_t* bytes, int n);

// What the dynamic measurement needs from the chart window.
struct DynAnzeige {
    std::function<void(int gemessen)> plot;   // copy the buffer's measured points into both charts, redraw them
    std::function<void()> schließen;   // unload the chart window
};

// Port 1 open, "-", pause, "c", receive, "-", pause, the chart window closed.
// Errors: "Fehler 2001 - " (the steps left are skipped; the chart window
// stays open).
void fnc_RunDynMessung(const DynAnzeige& anzeige);
// The receive loop ("Fehler 2000 - " on a fault, then it ends). Returns the
// number of points stored.
long fnc_ReceiveDynMessung(const DynAnzeige& anzeige);

// How often the charts were redrawn since the program started (for the
// benchmark's redraws per second).
long fnc_DynPlotZähler();
