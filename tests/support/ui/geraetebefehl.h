#pragma once
// The device command of the main window and of its final-inspection variant:
// the device list when the current customer has devices, else the
// new-device dialog with its note.
#include "kernel/state.h"
#include "masterdata/frmGerät.h"
#include "masterdata/frmNeuGerät.h"
#include "platform/database.h"
#include "platform/ui/window.h"
#include "shell/frmDesktop.h"
#include <QLabel>
#include <QtTest>

// Customers 7 ('Meier') and 8, a device of customer 8, and with `mitGerät`
// a device of customer 7.
inline void fnc_KundenFürGerätebefehl(bool mitGerät)
{
    gDatenbank->execute("INSERT INTO Kunden (KundenID, Name) VALUES (7, 'Meier'), (8, 'Andere')");
    gDatenbank->execute("INSERT INTO Ergometer (KundenID, Gerätetyp, IdentNr) VALUES (8, 'Fremd', 'X')");
    if (mitGerät)
        gDatenbank->execute("INSERT INTO Ergometer (KundenID, Gerätetyp, IdentNr) VALUES (7, 'Ergo', 'ID-1')");
}

// Runs the command of `f` for customer 7 and checks which window opened;
// the new-device dialog shows `hinweis`.
inline void fnc_GerätebefehlPrüfen(frmDesktop& f, bool mitGerät, const QString& hinweis)
{
    gKundenID = 7;
    gVomDesktop = 0;
    f.mnuGerät_Click();
    QCOMPARE(istGeladen<frmGerät>(), mitGerät);
    QCOMPARE(istGeladen<frmNeuGerät>(), !mitGerät);
    if (!mitGerät) {
        QCOMPARE(gVomDesktop, -1);
        QCOMPARE(form<frmNeuGerät>().control<QLabel>("Label1")->text(), hinweis);
    }
}
