#include "devices/ui/rigdisplay.h"
#include "devices/modcom.h"
#include "shell/frmDesktop.h"

#include <QApplication>
#include <QPushButton>

namespace {
QPushButton* desktopKnopf(const char* name)
{
    if (!istGeladen<frmDesktop>())
        return nullptr;
    return form<frmDesktop>().findChild<QPushButton*>(QString::fromLatin1(name));
}

void setze(const char* name, bool an)
{
    if (QPushButton* b = desktopKnopf(name))
        b->setEnabled(an);
}
}  // namespace

void fnc_RigAnzeigenVerbinden()
{
    RigAnzeige& a = rigAnzeige();
    if (!a.motorEinFreigeben)
        a.motorEinFreigeben = [] { setze("pbMotein", true); };
    if (!a.motorAusgeschaltet)
        a.motorAusgeschaltet = [] {
            setze("pbMotein", true);
            setze("pbMotaus", false);
        };
    if (!a.aufruferFreigeben)
        a.aufruferFreigeben = [] {
            if (istGeladen<frmDesktop>())
                form<frmDesktop>().setEnabled(true);
        };
    if (!a.beep)
        a.beep = [] {
            if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                QApplication::beep();
        };
}
