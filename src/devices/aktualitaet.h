#pragma once
// Whether the live values may be stored: the one rule that the measuring
// window's greying, its Speichern and the final inspection's automatic store
// all ask. A live value is current only while
//  - a frame of the running stream has been taken whole (MesswertParser), no
//    frame was dropped after it, and no frame begun after it was found open
//    (not whole) when the line went quiet;
//  - the next frame is not overdue: fnc_FrameÜberfälligMs of the last frame's
//    speed (1.5 frame periods plus 1 s, at most the 18 s watch), scaled like
//    every time-out, counted from the moment that frame was taken;
//  - its port works: a failure of port 1 makes the rig's values old at once,
//    a failure of port 2 the ergometer's speed read over it.
// Only a new whole frame makes the values current again (a new stream starts
// with none); a new speed read over port 2 makes the ergometer's speed
// current again.
#include <QtGlobal>
#include <functional>

class Aktualität {
public:
    // Steady milliseconds; the program's monotonic clock unless a test gives one.
    using Uhr = std::function<qint64()>;
    explicit Aktualität(Uhr uhr = {});

    enum class Grund { Aktuell, KeinFrame, Verworfen, Unvollständig, Überfällig, PortAusfall, ErgometerAusfall };

    void neuerStrom();                       // a stream starts: nothing taken in it yet
    void frameGenommen(double drehzahl);     // a whole frame taken, at that speed (1/min)
    // A frame dropped after the last one taken: damaged, or whole but
    // confirmed too late.
    void frameVerworfen();
    // The line went quiet inside a frame begun after the last one taken: the
    // values are old until a frame is taken (that one, should its remaining
    // bytes come whole).
    void frameUnvollständig();
    void überfällig();                       // a watch saw the time run out
    void portAusgefallen();                  // port 1 failed
    void ergometerAusgefallen();             // port 2 failed while its speed was read
    void ergometerGelesen();                 // a speed was read over port 2

    Grund grund() const;
    bool aktuell() const { return grund() == Grund::Aktuell; }
    // The rig's values alone, and the ergometer's speed alone.
    bool rigAktuell() const;
    bool ergometerAktuell() const { return !m_ergometerAusfall; }
    // Milliseconds (scaled, on the clock) until the rig's values are overdue;
    // -1 when they are not current now.
    qint64 restMs() const;

private:
    qint64 jetzt() const;
    Uhr m_uhr;
    bool m_frame = false;
    bool m_verworfen = false;
    bool m_unvollständig = false;
    bool m_überfällig = false;
    bool m_portAusfall = false;
    bool m_ergometerAusfall = false;
    qint64 m_genommenUm = 0;
    double m_fristMs = 0;   // scaled
};

// The 18 s watch counts only time in which the receive loop can read: the
// time the program spends in its own message boxes (the loop waits under
// them, and the rig's bytes wait in the port) does not count.
class Wachfrist {
public:
    // Steady milliseconds, and the time spent in the program's boxes so far
    // (platform/messages.h) unless a test gives its own.
    using Uhr = std::function<qint64()>;
    explicit Wachfrist(Uhr uhr = {}, Uhr boxZeit = {});
    void starten(qint64 fristMs);
    // Milliseconds still to go; 0 when the time has run out.
    qint64 restMs() const;

private:
    qint64 gezählt() const;
    Uhr m_uhr, m_boxZeit;
    qint64 m_frist = 0, m_start = 0, m_boxStart = 0;
};
