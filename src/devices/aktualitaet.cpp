/*
 * Decides whether the rig's live values and the ergometer's speed are current, and times the watch
 * so that time spent in message boxes is left out. Aktualität keeps one flag per reported event,
 * plus the moment and the scaled deadline of the last whole frame. grund() checks these in a fixed
 * order: a port-1 failure outweighs every frame state, and an ergometer failure shows only while
 * the rig itself is current. Both classes take injectable clocks and otherwise share one
 * process-wide elapsed timer.
 */
#include "devices/aktualitaet.h"
#include "devices/rigprotokoll.h"
#include "platform/messages.h"
#include "platform/waits.h"
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

namespace {
qint64 steadyMs()
{
    // The timer starts on first use and every caller shares it, so all values count milliseconds
    // since that first call.
    static QElapsedTimer uhr = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return uhr.elapsed();
}
}  // namespace

Aktualität::Aktualität(Uhr uhr) : m_uhr(std::move(uhr)) {}

qint64 Aktualität::jetzt() const { return m_uhr ? m_uhr() : steadyMs(); }

void Aktualität::neuerStrom()
{
    m_frame = false;
    m_verworfen = false;
    m_unvollständig = false;
    m_überfällig = false;
}

void Aktualität::frameGenommen(double drehzahl)
{
    m_frame = true;
    m_verworfen = false;
    m_unvollständig = false;
    m_überfällig = false;
    // Only a whole frame clears a port-1 failure; neuerStrom leaves it set.
    m_portAusfall = false;
    m_genommenUm = jetzt();
    m_fristMs = double(fnc_FrameÜberfälligMs(drehzahl)) * zeitFaktor();
}

void Aktualität::frameVerworfen() { m_verworfen = true; }
void Aktualität::frameUnvollständig() { m_unvollständig = true; }
void Aktualität::überfällig() { m_überfällig = true; }
void Aktualität::portAusgefallen() { m_portAusfall = true; }
void Aktualität::ergometerAusgefallen() { m_ergometerAusfall = true; }
void Aktualität::ergometerGelesen() { m_ergometerAusfall = false; }

Aktualität::Grund Aktualität::grund() const
{
    if (m_portAusfall)
        return Grund::PortAusfall;
    if (!m_frame)
        return Grund::KeinFrame;
    if (m_verworfen)
        return Grund::Verworfen;
    if (m_unvollständig)
        return Grund::Unvollständig;
    // Example: with a 2500 ms deadline and a frame taken at 10000, the values are overdue from
    // 12500 on, even if no watch has called überfällig.
    if (m_überfällig || double(jetzt() - m_genommenUm) >= m_fristMs)
        return Grund::Überfällig;
    if (m_ergometerAusfall)
        return Grund::ErgometerAusfall;
    return Grund::Aktuell;
}

bool Aktualität::rigAktuell() const
{
    const Grund g = grund();
    return g == Grund::Aktuell || g == Grund::ErgometerAusfall;
}

qint64 Aktualität::restMs() const
{
    if (!rigAktuell())
        return -1;
    // Example: a deadline of 2500.4 ms rounds up to 2501; at 1000 ms after the frame, 1501
    // remains.
    return std::max<qint64>(0, qint64(std::ceil(m_fristMs)) - (jetzt() - m_genommenUm));
}

Wachfrist::Wachfrist(Uhr uhr, Uhr boxZeit) : m_uhr(std::move(uhr)), m_boxZeit(std::move(boxZeit)) {}

qint64 Wachfrist::gezählt() const
{
    const qint64 jetzt = m_uhr ? m_uhr() : steadyMs();
    const qint64 box = m_boxZeit ? m_boxZeit() : fnc_ZeitInMeldungenMs();
    // Example: 20 s elapsed, of which 5 s were spent in boxes, counts as 15 s towards the watch.
    return (jetzt - m_start) - (box - m_boxStart);
}

void Wachfrist::starten(qint64 fristMs)
{
    m_frist = fristMs;
    m_start = m_uhr ? m_uhr() : steadyMs();
    m_boxStart = m_boxZeit ? m_boxZeit() : fnc_ZeitInMeldungenMs();
}

qint64 Wachfrist::restMs() const
{
    return std::max<qint64>(0, m_frist - gezählt());
}
