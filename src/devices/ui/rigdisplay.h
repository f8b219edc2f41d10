#pragma once
// Connects the rig routines' display hooks (rigAnzeige(), devices/modcom.h) to
// the windows: the Motor EIN / AUS buttons and the enabled state of the main
// window, and the system beep. Safe to call more than once; the main window
// calls it when it loads, and the motor controls call it before they drive
// the rig. A window that shows more (the static correction's status label)
// sets its own hook after this.
void fnc_RigAnzeigenVerbinden();
