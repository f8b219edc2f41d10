#pragma once
// Connects the rig routines' display hooks (rigAnzeige(), devices/modcom.h) to
// the windows: the Motor EIN / AUS buttons and the enabled state of the main
// window (through its DesktopZugriff, kernel/desktop.h), and the system beep.
// The main window calls it when it loads; a hook already set is kept, so a
// second call does no harm. A window that shows more (the static correction's
// status label) sets its own hook after this.
void fnc_RigAnzeigenVerbinden();
