/*
 * Hands the wait layer a hook that sets Qt's override wait cursor when waiting starts and restores
 * it when it ends.
 */
#include "platform/ui/wartezeiger.h"
#include "platform/waits.h"
#include <QApplication>

void fnc_WartezeigerVerbinden()
{
    fnc_WartezeigerEinrichten([](bool an) {
        // Only a widget application has a cursor: with a plain core application or none, the hook
        // does nothing.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        if (an)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}
