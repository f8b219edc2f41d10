/*
 * Fills the empty display hooks of rigAnzeige() with functions that switch the main window's Motor
 * EIN and AUS commands and its enabled state through fnc_Desktop(). A hook that is already set is
 * kept. The unknown-motor hook also stops the running-in timer and shows fnc_MotorUnbekanntText()
 * in the direction label.
 */
#include "devices/ui/rigdisplay.h"
#include "devices/modcom.h"
#include "kernel/desktop.h"

#include <QApplication>

void fnc_RigAnzeigenVerbinden()
{
    RigAnzeige& a = rigAnzeige();
    if (!a.motorEinFreigeben)
        a.motorEinFreigeben = [] { fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMotein, true); };
    if (!a.motorAusgeschaltet)
        a.motorAusgeschaltet = [] {
            fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMotein, true);
            fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMotaus, false);
        };
    if (!a.aufruferFreigeben)
        a.aufruferFreigeben = [] { fnc_Desktop().fensterFreigeben(true); };
    if (!a.motorUnbekannt)
        a.motorUnbekannt = [] {
            DesktopZugriff& d = fnc_Desktop();
            d.einlaufTimerStoppen();
            d.setAnzeige(DesktopAnzeige::lbDrehrichtung, fnc_MotorUnbekanntText());
            // Motor AUS stays to stop it once the rig answers again.
            d.befehlFreigeben(DesktopBefehl::pbMotein, false);
            d.befehlFreigeben(DesktopBefehl::pbMotaus, true);
        };
    if (!a.beep)
        a.beep = [] {
            // Beeps only when the application instance is a QApplication, so a core-only instance
            // makes no GUI call.
            if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                QApplication::beep();
        };
}
