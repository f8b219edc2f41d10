#pragma once
// The start of every master-data window test: a fresh working folder and
// database, German texts, the inspector logged in, the main window shown and
// no message asked yet. Returns false (after a failed check) when the
// database did not open.
#include "platform/ui/window.h"
#include "kernel/state.h"
#include "shell/dbconnection.h"
#include "shell/frmDesktop.h"
#include "support/testsupport.h"
#include <QTest>
#include <memory>

inline bool hauptfensterBereit(std::unique_ptr<TestUmgebung>& env)
{
    env = std::make_unique<TestUmgebung>();
    Fenster::setProgramEndHandler([] {});
    if (fnc_OpenDatabase() != 0)
        return QTest::qVerify(false, "fnc_OpenDatabase() == 0", "the database did not open", __FILE__, __LINE__);
    gSprache = 1;
    gPrüfer = "Anna";
    form<frmDesktop>().Show();
    env->msg().clear();
    return true;
}
