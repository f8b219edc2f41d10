#include "platform/ui/anwendung.h"
#include "platform/errors.h"
#include "platform/ui/lesbarkeit.h"
#include <QPalette>
#include <exception>

namespace {
Anwendung::LetzteInstanz& handler()
{
    static Anwendung::LetzteInstanz h;
    return h;
}
// True while the last resort runs: an error inside it (or in an event that
// its message box lets through) is written to the log, not handled again.
bool g_inLetzterInstanz = false;
}  // namespace

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv)
{
    // Disabled boxes and lists show their text in a readable grey.
    setPalette(fnc_LesbarGesperrt(palette()));
}

void Anwendung::setLetzteInstanz(LetzteInstanz h) { handler() = std::move(h); }

void Anwendung::fehlerAbfangen(const AppError& fehler)
{
    qCritical("tamrix408: run-time error %d not handled: %s", int(fehler.nummer()),
              qUtf8Printable(fehler.beschreibung()));
    if (g_inLetzterInstanz || !handler())
        return;
    g_inLetzterInstanz = true;
    try {
        handler()(fehler);
    } catch (const std::exception& e) {
        qCritical("tamrix408: error in the last resort: %s", e.what());
    } catch (...) {
        qCritical("tamrix408: error in the last resort");
    }
    g_inLetzterInstanz = false;
}

bool Anwendung::notify(QObject* empfänger, QEvent* ereignis)
{
    try {
        return QApplication::notify(empfänger, ereignis);
    } catch (const AppError& e) {
        fehlerAbfangen(e);
    } catch (const std::exception& e) {
        fehlerAbfangen(AppError(fehler::kInternerFehler, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        fehlerAbfangen(AppError(fehler::kInternerFehler, QStringLiteral("Unknown error")));
    }
    return false;
}
