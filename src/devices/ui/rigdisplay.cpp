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
    if (!a.beep)
        a.beep = [] {
            if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                QApplication::beep();
        };
}
