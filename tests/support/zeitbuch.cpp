#include "support/zeitbuch.h"
#include "platform/waits.h"

Zeitbuch::Zeitbuch()
{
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
