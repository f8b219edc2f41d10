#pragma once
// The program's application object. It is the top of the event dispatch: an
// error that escapes an event handler (an AppError or any other exception)
// ends here instead of in Qt's event loop, which cannot carry exceptions.
// The last resort that it calls is installed by the program (the runtime-error
// message, the rig put into its safe state, the orderly end); the platform
// knows nothing of the rig or the main window.
#include "platform/errors.h"
#include <QApplication>
#include <QString>
#include <cstdint>
#include <functional>

class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);

    // The error as it was raised (any other exception as an AppError with
    // fehler::kInternerFehler and its text). Without a handler the error is
    // only written to the log.
    using LetzteInstanz = std::function<void(const AppError& fehler)>;
    static void setLetzteInstanz(LetzteInstanz handler);

    bool notify(QObject* empfänger, QEvent* ereignis) override;

    // What notify does with an error it caught; public for code that runs
    // events without the application object's notify (a test's own loop).
    static void fehlerAbfangen(const AppError& fehler);
};
