/*
 * Detects at compile time which windows opened by the main window's commands have headers
 * available. It includes each header it finds and defines a HAT_ flag as 1 or 0 for it. Every flag
 * is defined in both branches, so code can test it with a plain #if and needs no defined() check.
 * It also gives each including file a carriage-return string constant.
 */
#pragma once
// Shared by the files of the main window (frmDesktop*.cpp) only.
#include "kernel/state.h"
#include <QString>

// The windows the commands open. A command whose window is not part of the
// program yet stays disabled; it is wired as soon as the window's header is.
#if __has_include("masterdata/frmKunden.h")
#include "masterdata/frmKunden.h"
#define HAT_FRMKUNDEN 1
#else
#define HAT_FRMKUNDEN 0
#endif
#if __has_include("masterdata/frmGerät.h") && __has_include("masterdata/frmNeuGerät.h")
#include "masterdata/frmGerät.h"
#include "masterdata/frmNeuGerät.h"
// Set only when both headers exist, because the unit command shows either the unit list or the
// new-unit window, depending on whether the customer already has units.
#define HAT_FRMGERAET 1
#else
#define HAT_FRMGERAET 0
#endif
#if __has_include("masterdata/frmToleranzen.h")
#include "masterdata/frmToleranzen.h"
#define HAT_FRMTOLERANZEN 1
#else
#define HAT_FRMTOLERANZEN 0
#endif
#if __has_include("recipes/frmRezepte.h")
#include "recipes/frmRezepte.h"
#define HAT_FRMREZEPTE 1
#else
#define HAT_FRMREZEPTE 0
#endif
#if __has_include("recipes/frmRezepte.h") && __has_include("recipes/frmNeuRezept.h")
#include "recipes/frmNeuRezept.h"
// Also requires frmRezepte.h, because the recipe editor switches between the list and the
// new-recipe window; the block above includes the list header when it exists.
#define HAT_FRMNEUREZEPT 1
#else
#define HAT_FRMNEUREZEPT 0
#endif
#if __has_include("calibration/frmStatMessen.h")
#include "calibration/frmStatMessen.h"
#define HAT_FRMSTATMESSEN 1
#else
#define HAT_FRMSTATMESSEN 0
#endif
#if __has_include("calibration/frmKalibrierung.h")
#include "calibration/frmKalibrierung.h"
#define HAT_FRMKALIBRIERUNG 1
#else
#define HAT_FRMKALIBRIERUNG 0
#endif
#if __has_include("reports/frmBericht.h")
#include "reports/frmBericht.h"
#define HAT_FRMBERICHT 1
#else
#define HAT_FRMBERICHT 0
#endif
#if __has_include("reports/frmBericht1.h")
#include "reports/frmBericht1.h"
#define HAT_FRMBERICHT1 1
#else
#define HAT_FRMBERICHT1 0
#endif
#if __has_include("reports/frmPrinterPDF.h")
#include "reports/frmPrinterPDF.h"
#define HAT_FRMPRINTERPDF 1
#else
#define HAT_FRMPRINTERPDF 0
#endif
#if __has_include("protocols/frmBlutdruckAbfrage.h") && __has_include("protocols/frmSecControl.h")
#include "protocols/frmBlutdruckAbfrage.h"
#include "protocols/frmSecControl.h"
// Both protocol windows open behind the chooser frmBlutdruckAbfrage, so each of the two flags also
// requires the chooser's header.
#define HAT_FRMSECCONTROL 1
#else
#define HAT_FRMSECCONTROL 0
#endif
#if __has_include("protocols/frmBlutdruckAbfrage.h") && __has_include("protocols/frmBlutdruck.h")
#include "protocols/frmBlutdruck.h"
#define HAT_FRMBLUTDRUCK 1
#else
#define HAT_FRMBLUTDRUCK 0
#endif
#if __has_include("devices/frmInterface.h")
#include "devices/frmInterface.h"
#define HAT_FRMINTERFACE 1
#else
#define HAT_FRMINTERFACE 0
#endif
#if __has_include("inspection/frmEndprüf.h")
#include "inspection/frmEndprüf.h"
#define HAT_FRMENDPRUEF 1
#else
#define HAT_FRMENDPRUEF 0
#endif
#if __has_include("maintenance/frmSort.h")
#include "maintenance/frmSort.h"
#define HAT_FRMSORT 1
#else
#define HAT_FRMSORT 0
#endif
#if __has_include("maintenance/frmRefresh.h")
#include "maintenance/frmRefresh.h"
#define HAT_FRMREFRESH 1
#else
#define HAT_FRMREFRESH 0
#endif

namespace {

// It sits in an anonymous namespace, so each file that includes this header gets its own copy and
// the linker sees no duplicate symbol.
const QString CR = QStringLiteral("\r");

}  // namespace
