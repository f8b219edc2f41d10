// The program starts with its splash window; everything else follows from its
// Load event. The working directory holds the database and the program's files.
#include "kernel/state.h"
#include "platform/locale_setup.h"
#include "platform/ui/anwendung.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/qtmessages.h"
#include "platform/ui/wartezeiger.h"
#include "platform/ui/window.h"
#include "shell/frmSplash.h"
#include "shell/programmstart.h"
#include "shell/ui/programmende.h"
#include <QApplication>

int main(int argc, char* argv[])
{
    fnc_Programmstart();
    Anwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tamrix 408"));
    QApplication::setQuitOnLastWindowClosed(false);   // windows decide when the program ends
    fnc_LocaleEinrichten();
    // Message boxes and dialogs speak the program's language, not the desktop's.
    setMessageService(std::make_shared<QtMessages>([] { return int(gSprache); }));
    fnc_HilfeTasteEinrichten([] { return gSprache; });
    // A wait for the rig that can take seconds shows the hourglass.
    fnc_WartezeigerVerbinden();
    // Shut-down, log-off and signals close the main window as its close box does.
    fnc_ProgrammEndeEinrichten();
    // An error that no handler caught: the message, the motor off, the end.
    Anwendung::setLetzteInstanz(fnc_LetzteInstanz);
    form<frmSplash>().Show();
    const int rc = app.exec();
    Fenster::unloadAll();
    return rc;
}
