/*
 * Collects a line for each clock request the program reports through the fnc_ZeitbuchEinrichten
 * hook while a Zeitbuch lives; the destructor unhooks it. pauseZeile and timerZeile build the
 * expected lines with the same scaling. RestFrist compares a timer's remaining time across looks
 * to detect a restart.
 */
#include "support/zeitbuch.h"
#include "platform/waits.h"
#include "devices/rigports.h"
#include <QTimer>

Zeitbuch::Zeitbuch()
{
    // The hook captures this, so the destructor must clear it before the object goes.
    fnc_ZeitbuchEinrichten([this](const Zeitwunsch& w) {
        switch (w.art) {
        case Zeitart::Pause: zeilen << QStringLiteral("Pause %1").arg(w.ms); break;
        case Zeitart::Frist: zeilen << QStringLiteral("Frist %1").arg(w.ms); break;
        case Zeitart::Wecker: zeilen << QStringLiteral("Wecker %1").arg(w.ms); break;
        case Zeitart::Timer: zeilen << QStringLiteral("%1 %2").arg(w.wer).arg(w.ms); break;
        }
    });
}

Zeitbuch::~Zeitbuch() { fnc_ZeitbuchEinrichten({}); }

QStringList Zeitbuch::mit(const QString& anfang) const
{
    QStringList l;
    for (const QString& z : zeilen)
        if (z.startsWith(anfang))
            l << z;
    return l;
}

QString pauseZeile(int ms) { return QStringLiteral("Pause %1").arg(skaliert(ms)); }

QString timerZeile(const char* name, int ms)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(skaliert(ms));
}

RestFrist::RestFrist() : m_timer(&Timer1()) {}
RestFrist::RestFrist(QTimer& timer) : m_timer(&timer) {}

void RestFrist::probe()
{
    if (!m_timer->isActive())
        return;
    const int rest = m_timer->remainingTime();
    // The first look while the timer runs fixes the baseline; later looks compare against it.
    if (!m_uhr.isValid()) {
        m_uhr.start();
        m_rest0 = rest;
        return;
    }
    // Both clocks count whole ms: a millisecond or two is their rounding.
    if (rest > m_rest0 - int(m_uhr.elapsed()) + 2)
        m_neu = true;
}
