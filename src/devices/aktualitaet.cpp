#include "devices/aktualitaet.h"
#include "devices/rigprotokoll.h"
#include "platform/waits.h"
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

namespace {
qint64 steadyMs()
{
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
    m_überfällig = false;
}

void Aktualität::frameGenommen(double drehzahl)
{
    m_frame = true;
    m_verworfen = false;
    m_überfällig = false;
    m_portAusfall = false;
    m_genommenUm = jetzt();
    m_fristMs = double(fnc_FrameÜberfälligMs(drehzahl)) * zeitFaktor();
}

void Aktualität::frameVerworfen() { m_verworfen = true; }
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
    return std::max<qint64>(0, qint64(std::ceil(m_fristMs)) - (jetzt() - m_genommenUm));
}
