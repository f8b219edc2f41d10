#include "platform/errors.h"
#include <QDir>
#include <cstring>

QString fnc_SystemWorte(int code)
{
    const char* d = ::strerrordesc_np(code);
    return d ? QString::fromUtf8(d) : QStringLiteral("errno %1").arg(code);
}

AppError fnc_SystemFehler(int32_t nummer, int code, const QString& pfad)
{
    // The system's own words, the same under every locale; a box describes
    // the kind anew in its language.
    const QString worte = fnc_SystemWorte(code);
    const QString beschreibung = pfad.isEmpty()
        ? worte
        : worte + QStringLiteral(" (") + QDir::toNativeSeparators(pfad) + QLatin1Char(')');
    return AppError(nummer, beschreibung).mitSystemCode(code, worte);
}
