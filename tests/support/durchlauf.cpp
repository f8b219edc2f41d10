/*
 * EndeImDurchlauf posts a check from the ending event to a later event-loop pass; a wait still
 * running then is flagged and the waits are ended, which zurück() or the destructor allows again.
 * Vergleichsfrist's one-shot timer calls ereignis(); Notbremse ends the waits after a fixed time
 * unless zurück() came first.
 */
#include "support/durchlauf.h"
#include "platform/waits.h"
#include <QCoreApplication>

EndeImDurchlauf::~EndeImDurchlauf()
{
    if (m_beendet)
        fnc_WartenBeenden(false);
}

void EndeImDurchlauf::ereignis()
{
    if (m_zurück || m_gekommen)
        return;
    m_gekommen = true;
    // A posted call runs in a later pass than the one handling this event.
    QMetaObject::invokeMethod(
        &m_kontext,
        [this] {
            if (m_zurück)
                return;
            m_weitergeschlafen = true;
            m_beendet = true;
            fnc_WartenBeenden(true);
        },
        Qt::QueuedConnection);
}

void EndeImDurchlauf::zurück()
{
    m_zurück = true;
    // Runs a still-pending check now, where m_zurück makes it return without flagging the wait.
    QCoreApplication::sendPostedEvents(&m_kontext);
    if (m_beendet) {
        fnc_WartenBeenden(false);
        m_beendet = false;
    }
}

Vergleichsfrist::Vergleichsfrist(EndeImDurchlauf& ende)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [&ende] { ende.ereignis(); });
}

void Vergleichsfrist::starte(int ms)
{
    if (m_gestartet)
        return;
    m_gestartet = true;
    m_timer.start(ms);
}

Notbremse::Notbremse(int ms, std::function<void()> ausserdem)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, ausserdem = std::move(ausserdem)] {
        if (m_zurück)
            return;
        m_abgelaufen = true;
        fnc_WartenBeenden(true);
        if (ausserdem)
            ausserdem();
    });
    m_timer.start(ms);
}

Notbremse::~Notbremse()
{
    // Only undoes the end of waits that this brake itself caused.
    if (m_abgelaufen)
        fnc_WartenBeenden(false);
}
