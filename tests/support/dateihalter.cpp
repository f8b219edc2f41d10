/*
 * Starts a shell that replaces itself with a 60-second sleep holding the file as standard input,
 * then polls every 10 ms until the file shows as in use.
 */
#include "support/dateihalter.h"
#include "platform/dateibenutzer.h"
#include "platform/errors.h"
#include <QDeadlineTimer>
#include <QThread>

DateiHalter::DateiHalter(const QString& pfad)
{
    m_p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec sleep 60 < \"$0\""), pfad});
    if (!m_p.waitForStarted(5000))
        return;
    const QDeadlineTimer frist(5000);
    while (!frist.hasExpired()) {
        try {
            if (fnc_FileInUse(pfad)) {
                m_ok = true;
                return;
            }
        } catch (const AppError&) {
            // An error from the check ends the wait with ok() left false.
            return;
        }
        QThread::msleep(10);
    }
}

DateiHalter::~DateiHalter() { beenden(); }

void DateiHalter::beenden()
{
    if (m_p.state() == QProcess::NotRunning)
        return;
    m_p.kill();
    m_p.waitForFinished(5000);
}
