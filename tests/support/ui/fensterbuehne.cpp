#include "support/ui/fensterbuehne.h"
#include "platform/ui/window.h"

#include <QCoreApplication>

FensterBühne::~FensterBühne()
{
    // Work a closing queued for after its window (the measuring window's
    // rig and protocol work) belongs to this test: let it run while this
    // test's database, ports and message script are still there.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Fenster::unloadAll();
}
