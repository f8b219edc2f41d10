#include "measurement/messzyklus.h"
#include "kernel/state.h"

void Messzyklus::aktivieren()
{
    if (m_geschlossen)
        return;
    if (m_tiefe > 0) {
        // Inside a cycle, or inside a wait of the first activation.
        if (m_imEmpfang && gMessZustand == kMessZustandMessen)
            m_neustart = true;
        else
            m_gemerkt = true;
        return;
    }
    ++m_tiefe;
    do {
        m_gemerkt = false;
        if (gMessZustand == kMessZustandBeenden || gMessZustand == kMessZustandFehler) {
            if (m_a.schließen)
                m_a.schließen();
            break;
        }
        if (gProtokollWahl == kWahr) {
            if (!m_a.ersteAktivierung || !m_a.ersteAktivierung())
                continue;   // the activation ends here; one remembered meanwhile still counts
        }
        if (gProtokollWahl != 0)
            continue;
        zyklus();
    } while (m_gemerkt && !m_geschlossen);
    --m_tiefe;
    if (m_geschlossen && m_a.nachSchließen && m_tiefe == 0) {
        auto nach = m_a.nachSchließen;
        m_a.nachSchließen = nullptr;
        nach();
    }
}

void Messzyklus::zyklus()
{
    m_läuft = true;
    for (;;) {
        if (gMessZustand != kMessZustandMessen)
            break;
        // The program is ending (the main window closes, the system ends
        // it, or its end has begun): no step is set up any more. An
        // activation remembered meanwhile (the chart window's closing after
        // the dynamic measurement) or a restart asked for in the receive
        // loop ends here, without end actions: the rig gets nothing but the
        // motor-off of the end.
        if (gAppAktiv == 0 || gEndeBegonnen) {
            m_neustart = false;
            gMessenAktiv = kFalsch;
            m_läuft = false;
            return;
        }
        m_neustart = false;
        gMessenAktiv = kWahr;
        if (m_a.einrichten && !m_a.einrichten()) {
            gMessenAktiv = kFalsch;
            m_läuft = false;
            return;
        }
        if (m_geschlossen)
            break;
        m_imEmpfang = true;
        if (m_a.empfangen)
            m_a.empfangen([this] { return m_neustart || m_geschlossen; });
        m_imEmpfang = false;
        gMessenAktiv = kFalsch;
        if (m_geschlossen || !m_neustart)
            break;
        // An activation in state 0 during the loop: the next step, at once.
    }
    if (!m_geschlossen) {
        // Once the program is ending, the stream this cycle started stops,
        // and nothing that the state asks for starts any more.
        const auto& ende = gEndeBegonnen ? m_a.stromStoppen : m_a.endeAktionen;
        if (ende)
            ende();
    }
    m_läuft = false;
}

bool Messzyklus::schließen()
{
    m_geschlossen = true;
    m_gemerkt = false;
    return m_läuft || m_tiefe > 0;
}
