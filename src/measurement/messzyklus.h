#pragma once
// The measuring window's cycle, one at a time.
// Every cycle starts from the window's activation: in state 0 it sets the
// step up and receives the rig's values until the state changes, then (in
// any state) it runs its end actions. While a cycle runs, an activation
// never starts a second one:
//  - during the receive loop in state 0 it ends the loop, and the cycle
//    starts again from its set-up (the next step after a store, a new
//    set-point), without end actions;
//  - any other activation is remembered (several count as one) and handled
//    when the running cycle has ended;
//  - a closing of the window ends the receive loop at once, drops the
//    remembered activation, skips the end actions; what the closing must do
//    on the rig runs after the cycle has unwound (nachSchließen).
// Once the program ends (gAppAktiv 0: the main window closes, or the system
// ends the program; or its end has begun, gEndeBegonnen) no step is set up
// any more: a cycle, a restart or a remembered activation ends before its
// set-up, without end actions. A receive loop that ends once the end has
// begun stops its stream and does nothing else.
// The restarts and remembered activations are loops here, not calls: no
// call chain grows with the number of steps measured.
#include <functional>

class Messzyklus {
public:
    struct Aktionen {
        // State 4 or 5 at an activation: the window closes.
        std::function<void()> schließen;
        // The first activation after the load (protocol choice still open):
        // header, tolerance, recipe. Returns true when a cycle may follow at
        // once (final inspection), false when the activation ends here.
        std::function<bool()> ersteAktivierung;
        // Set-up of a step (load, lock, motor, stream start). False when it
        // failed (it has reported why): the cycle then ends at once, without
        // receiving and without end actions, and the state stays.
        std::function<bool()> einrichten;
        // The receive loop; it returns when the state rises above 0, the rig
        // times out, the program ends, or `abbrechen` turns true.
        std::function<void(const std::function<bool()>& abbrechen)> empfangen;
        // End actions: "-" to the rig, then what the state asks for.
        std::function<void()> endeAktionen;
        // The end actions once the program's end has begun: the stream's stop.
        std::function<void()> stromStoppen;
        // A closing during a cycle: runs once the cycle has unwound.
        std::function<void()> nachSchließen;
    };

    explicit Messzyklus(Aktionen a) : m_a(std::move(a)) {}

    // The window's activation.
    void aktivieren();
    // The window closes. Returns true when a cycle is running: then the
    // cycle unwinds first and nachSchließen runs after it; false: nothing
    // runs, the caller does its closing work itself.
    bool schließen();
    // An activation remembered during the running cycle is dropped: the
    // window waits for a command when the cycle has ended.
    void gemerkteVergessen() { m_gemerkt = false; }

    bool läuft() const { return m_läuft; }
    bool imEmpfang() const { return m_imEmpfang; }
    bool geschlossen() const { return m_geschlossen; }
    // An activation asked the receive loop to start the next step; it has not yet.
    bool neustartAngefordert() const { return m_imEmpfang && m_neustart; }
    // How deep activations are nested right now (the tests check it stays 1).
    int tiefe() const { return m_tiefe; }

private:
    void zyklus();
    Aktionen m_a;
    bool m_läuft = false;
    bool m_imEmpfang = false;
    bool m_neustart = false;
    bool m_gemerkt = false;
    bool m_geschlossen = false;
    int m_tiefe = 0;
};
